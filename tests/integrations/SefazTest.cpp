// The taxpayer-registry lookup against a stand-in electronic-document manager
// on 127.0.0.1 and the real database: the answers it reads, the one-day cache on
// the host's session, what goes on the wire, and the interactive dialog.

#include "tests/integrations/CepStandIn.h"
#include "integrations/SefazConsulta.h"
#include "integrations/TF_SEFAZ.h"
#include "platform/data/Database.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "tests/support/StubHttpServer.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiFixture.h"

#include <fstream>
#include <map>

using namespace platform;
using testsupport::StubHttpServer;
using testsupport::StubRequest;
using testsupport::StubResponse;

namespace {

const char* const kCaminho = "/ManagerAPIWeb/nfe/conscad";

// ---- Answers of the registry, in the tax authority's format ----------------

std::string Endereco(const std::string& xLgr, const std::string& xMun, const std::string& cMun,
                     const std::string& cep, const std::string& extra = "") {
    // The values are joined in as they are, so a caller has to pass text already escaped for XML.
    // extra lands between the number and the district, which is where one answer places its xCpl
    // complement.
    return "<ender><xLgr>" + xLgr + "</xLgr><nro>1500</nro>" + extra + "<xBairro>Centro</xBairro><cMun>" + cMun +
           "</cMun><xMun>" + xMun + "</xMun><CEP>" + cep + "</CEP></ender>";
}

// cSit "1" is an active registration and "0" an inactive one, which the lookup reports as 0 and 1.
// The CNPJ inside the block is the same whichever one was asked for, so only the test that asks
// for 11111111000111 can compare it.
std::string Cadastro(const std::string& cSit, const std::string& ie, const std::string& nome,
                     const std::string& ender = Endereco("Rua das Flores", "Campo Grande", "5002704", "79100000")) {
    return "<infCad><IE>" + ie + "</IE><CNPJ>11111111000111</CNPJ><UF>MS</UF><cSit>" + cSit +
           "</cSit><indCredNFe>1</indCredNFe><xNome>" + nome + "</xNome><xFant>Fazenda Boa Vista</xFant>"
           "<xRegApur>NORMAL - REGIME PERIODICO DE APURACAO</xRegApur><CNAE>151201</CNAE>" + ender + "</infCad>";
}

// blocos goes inside infCons, where the registrations are read. preenchimento goes after it, still
// inside the root, so a test can make the answer longer or deeper without touching the
// registration data.
std::string Resposta(const std::string& cStat, const std::string& xMotivo, const std::string& blocos,
                     const std::string& preenchimento = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
           "<verAplic>MS-NFE-2.00</verAplic><cStat>" + cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo>"
           "<UF>MS</UF><CNPJ>11111111000111</CNPJ><dhCons>2024-05-02T10:11:12-04:00</dhCons><cUF>50</cUF>" +
           blocos + "</infCons>" + preenchimento + "</retConsCad>";
}

// Each CNPJ of the stand-in manager answers one form.
std::map<std::string, StubResponse> Respostas() {
    const std::string umaOcorrencia = "Consulta cadastro com uma ocorrência";
    const std::string varias = "Consulta cadastro com mais de uma ocorrência";
    // The less obvious entries work in pairs. 12121212000112 has "-" for a city but a known
    // municipality code, so the name can come from the code; 13131313000113 has neither.
    // 14141414000114 carries a comment of 4100 characters to make a good answer too long for the
    // cache. 15151515000115 waits 3000 ms, well beyond the 500 ms read limit NovaJanela sets.
    return {
        {"11111111000111",
         {.body = Resposta("111", umaOcorrencia,
                           Cadastro("1", "283456789", "Agropecu&aacute;ria S&amp;A &#8211; Matriz",
                                    Endereco("Rua Get&uacute;lio Vargas", "Campo Grande", "5002704", "79100-000",
                                             "<xCpl>Sala 2</xCpl>")))}},
        {"22222222000122", {.body = Resposta("111", umaOcorrencia, Cadastro("0", "283456790", "Pecuaria Baixada"))}},
        {"33333333000133",
         {.body = Resposta("112", varias,
                           Cadastro("0", "100000001", "Filial Antiga") + Cadastro("1", "100000002", "Filial Nova"))}},
        {"44444444000144",
         {.body = Resposta("112", varias,
                           Cadastro("0", "123456", "Filial do Cliente") + Cadastro("1", "100000003", "Outra Filial"))}},
        {"55555555000155",
         {.body = Resposta("112", varias,
                           Cadastro("0", "100000004", "Baixada Um") + Cadastro("0", "100000005", "Baixada Dois"))}},
        {"66666666000166", {.body = Resposta("112", varias, "")}},
        {"77777777000177",
         {.body = Resposta("259", "Rejeicao: CNPJ da consulta nao cadastrado como contribuinte na UF", "")}},
        {"88888888000188",
         {.status = 500, .body = "EspdManNFeException|Falha ao consultar o cadastro;EXCEPTION: tempo esgotado"}},
        {"99999999000199", {.body = "<retConsCad><infCons><cStat>111</cStat><xMotivo>Consulta cad"}},
        {"12121212000112",
         {.body = Resposta("111", umaOcorrencia,
                           Cadastro("1", "283456791", "Sitio Sem Cidade", Endereco("Estrada MS-080", "-", "5002704", "79100000")))}},
        {"13131313000113",
         {.body = Resposta("111", umaOcorrencia,
                           Cadastro("1", "283456792", "Sitio Municipio Desconhecido",
                                    Endereco("Estrada MS-080", "", "9999999", "79100000")))}},
        {"14141414000114",
         {.body = Resposta("111", umaOcorrencia, Cadastro("1", "283456793", "Resposta Longa"),
                           "<!--" + std::string(4100, 'x') + "-->")}},
        {"15151515000115", {.body = Resposta("111", umaOcorrencia, Cadastro("1", "1", "Lenta")),
                            .delay = std::chrono::milliseconds(3000)}},
    };
}

// The postal-code service as the dialog meets it through TF_CEP: the
// registry's CEP found (0), unknown (-1) or the service failing (9).
StubResponse RespostaCEP(int resultado) {
    // Any value other than 9 and 0 leaves the list empty, and a well-formed answer without
    // addresses is how the service says that the CEP is unknown.
    if (resultado == 9) return ceptest::Falha();
    std::vector<ceptest::Endereco> enderecos;
    if (resultado == 0)
        enderecos.push_back({"5002704", "79100000", "Avenida Afonso Pena", "MS", "Campo Grande", "Centro"});
    return {.body = ceptest::Resposta("ConsultaCep", enderecos), .contentType = "text/xml; charset=utf-8"};
}

class SefazTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        respostas = Respostas();
        // The handler searches respostas at each request instead of copying it, so a test may add
        // an answer after SetUp. A CNPJ that is not in the map gets a 404.
        server.On("GET", kCaminho, [this](const StubRequest& request) {
            const auto resposta = respostas.find(request.Query("CNPJConsCad"));
            return resposta == respostas.end() ? StubResponse{.status = 404, .body = "nao encontrado"} : resposta->second;
        });
        conexao = testDb.Connect();
        database.SetDatabaseName("Data_Base");
        // database only borrows the connection; conexao owns it. The handle has to be attached
        // before the first Execute below.
        database.AttachHandle(conexao.get());
        database.Execute("select pkg_talpo.set_empresa(1)");
        ConfiguraManager("127.0.0.1", std::to_string(server.Port()));
        // resultadoCEP is read when the request arrives, so a test can set it at any time before
        // the dialog asks for the postal address.
        servidorCEP.On("POST", ceptest::kCaminho, [this](const StubRequest&) { return RespostaCEP(resultadoCEP); });
    }
    // The borrowed handle is detached while conexao is still alive, after the UI fixture has
    // finished its own teardown.
    void TearDown() override {
        UiTest::TearDown();
        database.DetachHandle();
    }

    // Replaces the settings, so it can be called again in the middle of a test and still leave a
    // single row. The values are bound as parameters, which lets a group with line breaks be
    // stored exactly as given.
    void ConfiguraManager(const std::string& host, const std::string& porta, const std::string& grupo = "GRUPO1") {
        database.Execute("delete from talpo_nfe.parametros");
        database.Execute("insert into talpo_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo,"
                         " edoc_usuario, edoc_senha) values (1, $1, $2, $3, 'edoc', 'S3gr3d0!')",
                         std::vector<Variant>{Variant(host), Variant(porta), Variant(grupo)});
    }

    // The 500 ms read limit makes the 3000 ms answer fail quickly. A test that needs a slow or
    // large answer raises it on its own window.
    TF_SEFAZ* NovaJanela() {
        TF_SEFAZ* janela = NewForm<TF_SEFAZ>(Application);
        janela->Consulta().TempoLeitura = std::chrono::milliseconds(500);
        return janela;
    }

    // Rows of the cache as the host's session sees them.
    std::string LinhasCache(const std::string& cnpj) {
        // Counts the rows of a CNPJ across states and returns the number as text, so callers
        // compare with "0" or "1".
        return database.Execute("select count(*) from talpo.cache_cadastro where cnpj = $1", std::vector<Variant>{Variant(cnpj)})
            ->Text(0, 0);
    }

    testsupport::TestDatabase testDb;
    testsupport::PgConnPtr conexao;
    TDatabase database;
    StubHttpServer server;
    std::map<std::string, StubResponse> respostas;
    int resultadoCEP = 0;
    StubHttpServer servidorCEP;
    // Must stay below servidorCEP: its initializer asks that server for its address, and members
    // are built in the order they are declared.
    ceptest::Configuracao configuracaoCEP{servidorCEP.BaseUrl()};
};

} // namespace

TEST_F(SefazTest, EachFormOfAnswerGivesItsResultAndOnlyUsableAnswersAreCached) {
    // resultado is 0 for an active registration, 1 for an inactive one and -1 when there is none
    // to show. With several blocks, the one whose IE matches the customer row wins: 44444444000144
    // gives the inactive block 123456 because the customer has 123.456, so punctuation does not
    // count. Otherwise the active block wins, and if none is active the last one does ("Baixada
    // Dois"). A clear negative such as 259, or 112 without blocks, is still cached; transport
    // errors, broken XML and the overlong answer are not.
    struct Caso {
        const char* cnpj;
        int resultado;
        const char* cStat;
        const char* motivo; // a part of MotivoRetorno
        const char* nome;
        const char* cidade;
        bool cacheado;
    } casos[] = {
        {"11111111000111", 0, "111", "uma ocorrência", "Agropecuária S&A – Matriz", "Campo Grande", true},
        {"22222222000122", 1, "111", "uma ocorrência", "Pecuaria Baixada", "Campo Grande", true},
        {"33333333000133", 0, "112", "mais de uma", "Filial Nova", "Campo Grande", true},
        {"44444444000144", 1, "112", "mais de uma", "Filial do Cliente", "Campo Grande", true},
        {"55555555000155", 1, "112", "mais de uma", "Baixada Dois", "Campo Grande", true},
        {"66666666000166", -1, "112", "mais de uma", "", "", true},
        {"77777777000177", -1, "259", "nao cadastrado como contribuinte", "", "", true},
        {"88888888000188", -1, "", "Falha ao consultar o cadastro: tempo esgotado", "", "", false},
        {"99999999000199", -1, "", "não é um XML válido", "", "", false},
        {"12121212000112", 0, "111", "uma ocorrência", "Sitio Sem Cidade", "Campo Grande", true},
        {"13131313000113", 0, "111", "uma ocorrência", "Sitio Municipio Desconhecido", "", true},
        {"14141414000114", 0, "111", "uma ocorrência", "Resposta Longa", "Campo Grande", false},
        {"15151515000115", -1, "", "", "", "", false},
        {"00000000000000", -1, "", "status HTTP 404", "", "", false},
    };
    // The customer registry holds the registration that decides among several.
    database.Execute("insert into talpo_fin.cliente (codigo_cliente, razao_social, cgc, inscricao_estadual)"
                     " values (1, 'Cliente Quatro', '44.444.444/0001-44', '123.456')");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cnpj);
        TF_SEFAZ* janela = NovaJanela();
        EXPECT_EQ(janela->ConsultaCNPJ(1, caso.cnpj, "MS"), caso.resultado);
        const sefaz::TXMLCadastro& c = janela->XMLCadastro;
        EXPECT_EQ(c.SituacaoRetorno, caso.cStat);
        // An empty motivo is found in any text, so the timeout row leaves the wording open. For
        // the HTTP 500 answer the expected part shows the clean-up: the exception name before "|"
        // is dropped and ";EXCEPTION:" becomes a colon.
        EXPECT_NE(c.MotivoRetorno.find(caso.motivo), std::string::npos) << c.MotivoRetorno;
        EXPECT_EQ(c.Nome, caso.nome);
        EXPECT_EQ(c.Cidade, caso.cidade);
        EXPECT_EQ(LinhasCache(caso.cnpj), caso.cacheado ? "1" : "0");
        Free(janela);
    }
    // Each CNPJ appears once in the table, so the equal count means one request per lookup: a
    // failed one is not retried.
    EXPECT_EQ(server.RequestCount(), std::size(casos));
}

TEST_F(SefazTest, OneActiveRegistrationFillsTheResultFromTheRequestTheManagerExpects) {
    TF_SEFAZ* janela = NovaJanela();
    ASSERT_EQ(janela->ConsultaCNPJ(1, "11111111000111", "MS"), 0);

    const StubRequest pedido = server.LastRequest();
    EXPECT_EQ(pedido.path, kCaminho);
    // The whole target is compared, which fixes the order of the parameters too. cnpj is the
    // company that asks and CNPJConsCad the one asked about.
    EXPECT_EQ(pedido.target, std::string(kCaminho) +
                                 "?grupo=GRUPO1&cnpj=12345678000195&CNPJConsCad=11111111000111&UF=MS");
    // The group and the asking CNPJ travel twice, in the query and as headers.
    EXPECT_EQ(pedido.Header("encode"), "true");
    EXPECT_EQ(pedido.Header("cnpj"), "12345678000195");
    EXPECT_EQ(pedido.Header("grupo"), "GRUPO1");
    EXPECT_EQ(pedido.basicAuthUser, "edoc");
    EXPECT_EQ(pedido.basicAuthPassword, "S3gr3d0!");

    const sefaz::TXMLCadastro& c = janela->XMLCadastro;
    // The answer is kept as received, entities included; only the fields taken from it are
    // decoded.
    EXPECT_EQ(c.XML, respostas["11111111000111"].body);
    EXPECT_EQ(c.SituacaoCadastro, "1");
    EXPECT_EQ(c.Fantasia, "Fazenda Boa Vista");
    EXPECT_EQ(c.CNPJ, "11111111000111");
    EXPECT_EQ(c.IE, "283456789");
    // The street and the complement are joined with a comma: xLgr "Rua Getúlio Vargas" and xCpl
    // "Sala 2". The number stays in its own field and comes in again only in the label's text.
    EXPECT_EQ(c.Endereco, "Rua Getúlio Vargas, Sala 2");
    EXPECT_EQ(c.Numero, "1500");
    EXPECT_EQ(c.Bairro, "Centro");
    EXPECT_EQ(c.CEP, "79100-000");
    EXPECT_EQ(c.UF, "MS");
    EXPECT_EQ(c.RegimeApuracao, "NORMAL - REGIME PERIODICO DE APURACAO");
    EXPECT_EQ(c.CNAE, "151201");
    EXPECT_EQ(janela->lblNome->Caption(), "Agropecuária S&A – Matriz");
    EXPECT_EQ(janela->lblEndereco->Caption(), "Rua Getúlio Vargas, Sala 2 1500 Centro Campo Grande - MS");
    EXPECT_EQ(janela->lblCEP->Caption(), "79100-000");
    EXPECT_EQ(janela->lblProgresso->Caption(), "Retorno: 111 - Consulta cadastro com uma ocorrência");
}

TEST_F(SefazTest, SeveralRegistrationsShowTheBlockThatDecides) {
    TF_SEFAZ* janela = NovaJanela();
    EXPECT_EQ(janela->ConsultaCNPJ(1, "33333333000133", "MS"), 0);
    EXPECT_EQ(janela->XMLCadastro.IE, "100000002");
    EXPECT_EQ(janela->lblNome->Caption(), "Filial Nova");
    // This answer carries 79100000, so the hyphen is added on reading. The answer of the test
    // above already had it and does not get a second one.
    EXPECT_EQ(janela->XMLCadastro.CEP, "79100-000");

    // Without a customer row the inactive block of the same IE does not decide: the active one does.
    EXPECT_EQ(janela->ConsultaCNPJ(1, "44444444000144", "MS"), 0);
    // Both customer columns may be written with or without punctuation: here the CNPJ is plain and
    // the IE dotted, the reverse of the table test, and 12.34.56 still matches 123456.
    database.Execute("insert into talpo_fin.cliente (codigo_cliente, razao_social, cgc, inscricao_estadual)"
                     " values (1, 'Cliente Quatro', '44444444000144', '12.34.56')");
    // The same CNPJ gave 0 two statements earlier. The deciding block is chosen at every lookup
    // and not stored with the cached answer, so a new customer row takes effect at once.
    EXPECT_EQ(janela->ConsultaCNPJ(1, "44444444000144", "MS"), 1);
    EXPECT_EQ(janela->lblNome->Caption(), "Filial do Cliente");
}

TEST_F(SefazTest, ASecondLookupWithinADaySendsNoRequestAndOldRowsGoWhenAnAnswerIsCached) {
    TF_SEFAZ* janela = NovaJanela();
    ASSERT_EQ(janela->ConsultaCNPJ(1, "22222222000122", "MS"), 1);
    // The result and the name must be the same as from the network, because the cached XML is read
    // again to fill them.
    EXPECT_EQ(janela->ConsultaCNPJ(1, "22222222000122", "MS"), 1);
    EXPECT_EQ(janela->XMLCadastro.Nome, "Pecuaria Baixada");
    EXPECT_EQ(server.RequestCount(), 1u);
    // Another state is another entry.
    janela->ConsultaCNPJ(1, "22222222000122", "GO");
    EXPECT_EQ(server.RequestCount(), 2u);

    // A day and a second later the answer is asked again and replaces the old row.
    database.Execute("update talpo.cache_cadastro set data = talpo.data_servidor() - interval '1 day 1 second'");
    // Rows written at or before the start of the day two days back are purged; later ones stay.
    database.Execute("insert into talpo.cache_cadastro (cnpj, uf, xml, data) values"
                     " ('1', 'SP', 'x', date_trunc('day', talpo.data_servidor() - interval '2 days')),"
                     " ('2', 'SP', 'x', date_trunc('day', talpo.data_servidor() - interval '2 days') + interval '1 second')");
    // If the server's clock says day 10 at 15:00, the cached rows now date from day 9 at 14:59:59,
    // just too old to be used. The purge limit is day 8 at 00:00:00: row '1' lies exactly on it
    // and goes, row '2' is one second later and stays.
    EXPECT_EQ(janela->ConsultaCNPJ(1, "22222222000122", "MS"), 1);
    EXPECT_EQ(server.RequestCount(), 3u);
    // The filter keeps the fresh row and the two planted ones. The GO row is too old to answer a
    // lookup but too young for the purge, so it is left out of the comparison.
    EXPECT_STREQ(database.Execute("select string_agg(cnpj || '/' || uf, ',' order by cnpj, uf) from talpo.cache_cadastro"
                                  " where data >= talpo.data_servidor() - interval '1 minute' or cnpj in ('1', '2')")
                     ->Text(0, 0),
                 "2/SP,22222222000122/MS");
}

TEST_F(SefazTest, ARolledBackSaveLeavesNoCacheRow) {
    TF_SEFAZ* janela = NovaJanela();
    database.StartTransaction();
    ASSERT_EQ(janela->ConsultaCNPJ(1, "11111111000111", "MS"), 0);
    // The host's session sees its own uncommitted row, while testDb, on another connection, does
    // not. The cache is therefore written inside the host's transaction and shares its fate.
    EXPECT_EQ(LinhasCache("11111111000111"), "1");
    EXPECT_EQ(testDb.Scalar("select count(*) from talpo.cache_cadastro"), "0") << "nothing committed yet";
    database.Rollback();
    EXPECT_EQ(testDb.Scalar("select count(*) from talpo.cache_cadastro"), "0");

    // The next lookup asks the manager again.
    EXPECT_EQ(janela->ConsultaCNPJ(1, "11111111000111", "MS"), 0);
    // Two requests for two lookups: after the rollback nothing is left to answer the second from.
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(SefazTest, ValuesSentToTheManagerCannotChangeTheRequest) {
    // The stored group goes in a header too: a line break there cannot add one.
    const std::string grupo = "GRUPO 1&cnpj=0#\r\nX-Injetado: 2";
    ConfiguraManager(" 127.0.0.1 ", std::to_string(server.Port()), grupo);
    const std::string cnpj = "11111111000111&UF=SP#x\r\nX-Injetado: 1";
    const std::string uf = "M&S\n";
    TF_SEFAZ* janela = NovaJanela();
    // The result is -1 because no entry of respostas has this CNPJ and the server answers 404.
    // What matters is what arrived, checked below.
    EXPECT_EQ(janela->ConsultaCNPJ(1, cnpj, uf), -1);

    ASSERT_EQ(server.RequestCount(), 1u);
    const StubRequest pedido = server.LastRequest();
    EXPECT_EQ(pedido.path, kCaminho);
    // A raw "&" in a value would split it into more parameters, and a raw "#" would cut the rest
    // off. Exactly four parameters, each equal to its original text, show that every value was
    // encoded.
    EXPECT_EQ(pedido.query.size(), 4u);
    EXPECT_EQ(pedido.Query("grupo"), grupo);
    EXPECT_EQ(pedido.Query("cnpj"), "12345678000195");
    EXPECT_EQ(pedido.Query("CNPJConsCad"), cnpj);
    EXPECT_EQ(pedido.Query("UF"), uf);
    EXPECT_EQ(pedido.Header("grupo"), grupo) << "sent encoded, decoded by the server";
    // A header that did not arrive reads as an empty text, so this checks that neither line break
    // started a header of its own.
    EXPECT_EQ(pedido.Header("X-Injetado"), "");
    EXPECT_EQ(LinhasCache(cnpj), "0");
}

TEST_F(SefazTest, FailuresBeforeAndDuringTheExchangeGiveMinusOneWithTheirText) {
    TF_SEFAZ* janela = NovaJanela();

    // Without a settings row there is no address to call, so the lookup ends with its own message
    // before any request.
    database.Execute("delete from talpo_nfe.parametros");
    EXPECT_EQ(janela->ConsultaCNPJ(1, "11111111000111", "MS"), -1);
    EXPECT_EQ(janela->XMLCadastro.MotivoRetorno, "Parametros NFE não configurado para a empresa");
    EXPECT_EQ(server.RequestCount(), 0u);

    // Nothing listens on this port. The failure has no cStat, and its wording is only required not
    // to be empty.
    ConfiguraManager("127.0.0.1", std::to_string(StubHttpServer::UnusedPort()));
    EXPECT_EQ(janela->ConsultaCNPJ(1, "11111111000111", "MS"), -1);
    EXPECT_EQ(janela->XMLCadastro.SituacaoRetorno, "");
    EXPECT_FALSE(janela->XMLCadastro.MotivoRetorno.empty());

    // The settings cannot be read at all.
    database.Execute("alter table talpo_nfe.parametros rename to parametros_antigos");
    // The failing query must not escape as an exception: the caller gets the usual -1 and the
    // progress label tells what happened.
    EXPECT_EQ(janela->ConsultaCNPJ(1, "11111111000111", "MS"), -1);
    EXPECT_EQ(janela->lblProgresso->Caption(), "Conexão com eDoc falhou");
    EXPECT_EQ(janela->XMLCadastro.SituacaoRetorno, "");
}

TEST_F(SefazTest, AnHttpsManagerKeepsItsSchemeAndItsCertificateIsVerified) {
    // A second server is needed because the fixture's own one speaks plain HTTP. It only knows the
    // one answer given here.
    StubHttpServer seguro(StubHttpServer::Scheme::Https);
    seguro.On("GET", kCaminho, respostas["11111111000111"]);
    ConfiguraManager("https://127.0.0.1", std::to_string(seguro.Port()));

    TF_SEFAZ* janela = NovaJanela();
    EXPECT_EQ(janela->ConsultaCNPJ(1, "11111111000111", "MS"), -1) << "an untrusted certificate is refused";
    // The refusal comes during the TLS handshake, so the request with its credentials is never
    // sent.
    EXPECT_EQ(seguro.RequestCount(), 0u);

    const std::string arquivo = ::testing::TempDir() + "sefaz_ca.pem";
    // The stream is a temporary, destroyed at the end of this statement, so the file is complete
    // and closed before the lookup reads it.
    std::ofstream(arquivo) << seguro.CertificatePem();
    janela->Consulta().ArquivoCertificados = arquivo;
    EXPECT_EQ(janela->ConsultaCNPJ(1, "11111111000111", "MS"), 0);
    EXPECT_EQ(seguro.RequestCount(), 1u);
    // The plain server stayed untouched: a refused certificate does not lead to a second try over
    // HTTP.
    EXPECT_EQ(server.RequestCount(), 0u);

    // A host without a scheme gets http, one with a scheme keeps it, and surrounding spaces are
    // dropped.
    EXPECT_EQ(sefaz::EnderecoBase("edoc.interno", "8080"), "http://edoc.interno:8080");
    EXPECT_EQ(sefaz::EnderecoBase(" https://edoc.interno ", "8443"), "https://edoc.interno:8443");
}

// ---- The dialog -----------------------------------------------------------

TEST_F(SefazTest, TheDialogOffersThePostalAddressForTheRegistrysCEP) {
    // cep is what the postal service does and resultado what the dialog returns. They differ for
    // an unknown CEP: -1 from the service becomes 3, and the user can still confirm with the
    // registry's address.
    struct Caso {
        int cep;
        int resultado;
        const char* progresso;
        bool escolheCorreios;
        const char* endereco;
    } casos[] = {
        {0, 0, "Escolha o endereço e clique em \"Confirmar\".", true, "Avenida Afonso Pena"},
        {0, 0, "Escolha o endereço e clique em \"Confirmar\".", false, "Rua Getúlio Vargas, Sala 2"},
        {-1, 3, "CEP não encontrado!", false, "Rua Getúlio Vargas, Sala 2"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.progresso + std::string(caso.escolheCorreios ? " correios" : ""));
        resultadoCEP = caso.cep;
        TF_SEFAZ* janela = NovaJanela();
        // Measured before the dialog opens, because it starts reduced by the height of the hidden
        // lower panel and grows back once there is an answer.
        const int alturaTotal = janela->Height();
        // The steps are registered first and run while ConsultaNovoCNPJ blocks in its modal loop;
        // registering them after the call would leave the window waiting. The lambdas capture by
        // reference, which holds because the call ends within this iteration.
        ui.When("TF_SEFAZ")
            .Do([&](TCustomForm&) {
                EXPECT_EQ(janela->lblDocumento->Caption(), "CNPJ");
                EXPECT_EQ(janela->edtDocumento->Text(), "11111111000111");
                EXPECT_FALSE(janela->pnlInferior->Visible());
                EXPECT_EQ(janela->Height(), alturaTotal - janela->pnlInferior->Height());
                EXPECT_EQ(janela->cbxUF->Items.Count(), 27);
            })
            .Item("cbxUF", 11)
            .Click("btnProsseguir")
            .Do([&](TCustomForm&) {
                // Confirms that item 11 of the combo box is MS, the state the scripted answers are
                // written for.
                EXPECT_EQ(server.LastRequest().Query("UF"), "MS");
                EXPECT_EQ(janela->lblProgresso->Caption(), caso.progresso);
                EXPECT_TRUE(janela->pnlInferior->Visible());
                EXPECT_EQ(janela->Height(), alturaTotal);
                // The postal option can be chosen only when the service found an address;
                // otherwise its caption carries the reason.
                EXPECT_EQ(janela->rbEnderecoCEP->Enabled(), caso.cep == 0);
                if (caso.cep == 0)
                    EXPECT_EQ(janela->rbEnderecoCEP->Caption(), "Avenida Afonso Pena Centro Campo Grande - MS");
                else
                    EXPECT_EQ(janela->rbEnderecoCEP->Caption(), "CEP não encontrado!");
                // Without this click the registry's address remains the choice, as the second case
                // shows.
                if (caso.escolheCorreios)
                    Application->Click(janela->rbEnderecoCEP);
            })
            .Click("btnConfirmar");
        EXPECT_EQ(janela->ConsultaNovoCNPJ(1, "11111111000111"), caso.resultado);
        EXPECT_EQ(janela->ModalResult(), mrOk);
        EXPECT_EQ(janela->XMLCadastro.Endereco, caso.endereco);
        // The postal address brings no house number, so choosing it empties Numero instead of
        // keeping the registry's 1500 beside another street.
        EXPECT_EQ(janela->XMLCadastro.Numero, caso.escolheCorreios ? "" : "1500");
        Free(janela);
    }
}

TEST_F(SefazTest, TheDialogOffersANewLookupAfterAFailure) {
    // The postal service fails: 9.
    resultadoCEP = 9;
    TF_SEFAZ* janela = NovaJanela();
    // After the failure and the answer Yes, the window stays open with the focus back on the state
    // and nothing to confirm. The script has to close it itself.
    ui.When("TF_SEFAZ").Item("cbxUF", 11).Click("btnProsseguir").Do([&](TCustomForm&) {
        EXPECT_EQ(janela->lblProgresso->Caption(),
                  "Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e tente consultar "
                  "novamente.");
        EXPECT_EQ(janela->ActiveControl(), janela->cbxUF);
        EXPECT_FALSE(janela->btnConfirmar->Enabled());
    }).Close();
    // The answer is queued before the call because the question appears while the dialog is
    // running.
    ui.Answer(mrYes, "Deseja efetuar nova consulta?");
    // The failure's code outlives the closing of the window: the caller gets 9 although the user
    // was offered another try.
    EXPECT_EQ(janela->ConsultaNovoCNPJ(1, "11111111000111"), 9);

    // The registry fails: No closes the window with Cancel.
    ui.When("TF_SEFAZ").Item("cbxUF", 11).Click("btnProsseguir");
    // This script has no Close step: answering No must end the modal loop by itself, or the call
    // below would not return.
    ui.Answer(mrNo, "Deseja efetuar nova consulta?");
    EXPECT_EQ(janela->ConsultaNovoCNPJ(1, "88888888000188"), -1);
    EXPECT_EQ(janela->ModalResult(), mrCancel);
}

// An answer from outside nested far deeper than any registry answer is the
// lookup's error, not a crash of the walk that reads it; nor is it cached.
TEST_F(SefazTest, AnAnswerNestedTooDeepIsTheLookupsError) {
    // Each level adds 7 characters, "<a>" and "</a>", so 200000 levels make 1.4 million.
    const int niveis = 200000;
    std::string aninhado;
    for (int i = 0; i < niveis; ++i) aninhado += "<a>";
    for (int i = 0; i < niveis; ++i) aninhado += "</a>";
    // The nested part follows a complete, active registration that would give 0 by itself, so the
    // depth alone causes the error.
    respostas["16161616000116"] = {.body = Resposta("111", "Consulta cadastro com uma ocorrência",
                                                    Cadastro("1", "283456794", "Profunda"), aninhado)};
    TF_SEFAZ* janela = NovaJanela();
    janela->Consulta().TempoLeitura = std::chrono::seconds(20); // 1.4 MB, also under the sanitizers
    EXPECT_EQ(janela->ConsultaCNPJ(1, "16161616000116", "MS"), -1);
    EXPECT_EQ(janela->XMLCadastro.SituacaoRetorno, "");
    // rfind with position 0 tests for a prefix; what follows the colon is the detail of the error
    // and is left open.
    EXPECT_EQ(janela->XMLCadastro.MotivoRetorno.rfind("Retorno do eDoc não é um XML válido: ", 0), 0u)
        << janela->XMLCadastro.MotivoRetorno;
    EXPECT_EQ(LinhasCache("16161616000116"), "0");
}

// Entities are decoded in one pass: a long run of "&" without ";" is read as
// written, in time proportional to its length (a search for each ";" to the
// text's end made this one take over twenty minutes).
TEST(SefazLeitura, HTMLDecodeKeepsEverythingThatIsNoEntity) {
    // Named, decimal and hexadecimal forms are decoded, while "&Aacute" at the end lacks its ";"
    // and stays as written.
    EXPECT_EQ(sefaz::HTMLDecode("S&amp;A &#8211; &aacute;&#x41;&Aacute"), "S&A – áA&Aacute");
    // In "&amp&lt;" a new "&" comes before any ";", so the first name is kept as text and only
    // "&lt;" is decoded. Unknown names, the character number 0 and a bare "& ;" also pass through
    // unchanged.
    EXPECT_EQ(sefaz::HTMLDecode("&amp&lt; &desconhecida; &#0; & ;"), "&amp< &desconhecida; &#0; & ;");
    const std::string longo(8000000, '&');
    // The entity after eight million plain "&" must still be decoded, so giving up early on a long
    // run would fail here as well.
    EXPECT_EQ(sefaz::HTMLDecode(longo + "&lt;"), longo + "<");
}
