// The postal-code lookup against a stand-in SOAP service on 127.0.0.1 and a
// real test database: what it sends, what it writes into the address
// tables, its failures and the search window.

#include "integrations/TF_CEP.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/Database.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/integrations/CepStandIn.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace platform;
using testsupport::StubRequest;
using testsupport::StubResponse;

namespace {

const ceptest::Endereco kNova{"5300108", "70040010", "Esplanada dos Ministérios", "DF", "Brasília", "Zona Cívico-Administrativa"};
const ceptest::Endereco kCampoGrande{"5002704", "79002000", "Rua 14 de Julho", "MS", "Campo Grande", "Centro"};

class CepTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui.OnFailure = [](const std::string& m) { ADD_FAILURE() << "ui: " << m; };
        database.SetDatabaseName("Data_Base");
        database.AttachHandle(conexao.get());
        database.Execute("select pkg_talpo.set_empresa(1)");
        janela = NewForm<TF_CEP>(Application);
        janela->ReadTimeout = std::chrono::milliseconds(800);
    }
    void TearDown() override {
        Free(janela);
        ui.Finish();
        database.DetachHandle();
    }
    void Responde(const std::vector<ceptest::Endereco>& enderecos, const std::string& operacao = "ConsultaCep") {
        server.On("POST", ceptest::kCaminho, StubResponse{.body = ceptest::Resposta(operacao, enderecos),
                                                          .contentType = "text/xml; charset=utf-8"});
    }
    // The text of an argument of the request's operation.
    static std::string Argumento(const StubRequest& pedido, const char* nome) {
        pugi::xml_document xml;
        EXPECT_TRUE(xml.load_string(pedido.body.c_str())) << pedido.body;
        const auto no = xml.select_node((std::string("//*[local-name()='") + nome + "']").c_str());
        return no ? no.node().text().as_string() : "(ausente)";
    }
    std::string Contagem() const {
        return testDb.Scalar("select (select count(*) from talpo_fin.cidade) || '/' || (select count(*) from talpo_fin.cep)");
    }

    testsupport::TestDatabase testDb;
    testsupport::PgConnPtr conexao = testDb.Connect();
    TDatabase database;
    testsupport::StubHttpServer server;
    ceptest::Configuracao configuracao{server.BaseUrl()};
    ScriptedDriver ui;
    TF_CEP* janela = nullptr;
};

TEST_F(CepTest, AHyphenatedCepIsSentAsDigitsAndAnUnknownCityIsAddedWithIt) {
    Responde({kNova});
    EXPECT_EQ(janela->Consulta("70040-010"), 0);

    const StubRequest pedido = server.LastRequest();
    EXPECT_EQ(pedido.Header("SOAPAction"), "\"urn:U_KDM-IKDMCep#ConsultaCep\"");
    EXPECT_NE(pedido.Header("Content-Type").find("text/xml"), std::string::npos);
    EXPECT_EQ(Argumento(pedido, "cep"), "70040010");
    EXPECT_EQ(Argumento(pedido, "pHashAut").size(), 32u);
    EXPECT_EQ(Argumento(pedido, "pInfo").rfind("SR:", 0), 0u) << Argumento(pedido, "pInfo");

    EXPECT_EQ(janela->Dados.CEP, "70040-010");
    EXPECT_EQ(janela->Dados.Municipio, "Brasília");
    EXPECT_EQ(janela->Dados.CodigoMunicipio, "5300108");
    EXPECT_GE(janela->Dados.IDCidade, 1000) << "new cities are numbered above the hand-made ones";
    EXPECT_EQ(testDb.Scalar("select c.id_cidade || ' ' || c.codigo || ' ' || c.uf || ' ' || c.codigo_municipio_ibge"
                            "  from talpo_fin.cep e join talpo_fin.cidade c on c.id_cidade = e.id_cidade"
                            " where e.cep = '70040-010' and e.logradouro = 'Esplanada dos Ministérios'"),
              std::to_string(int(janela->Dados.IDCidade)) + " " + std::to_string(int(janela->Dados.IDCidade)) +
                  " DF 5300108");
    // A CEP sent in another form goes as it is.
    EXPECT_EQ(janela->Consulta("7004001"), 0);
    EXPECT_EQ(Argumento(server.LastRequest(), "cep"), "7004001");
}

TEST_F(CepTest, AKnownCityAddsOnlyTheCepAndAKnownCepNothing) {
    Responde({kCampoGrande});
    const std::string antes = testDb.Scalar("select count(*) from talpo_fin.cidade");
    EXPECT_EQ(janela->Consulta("79002-000"), 0);
    EXPECT_EQ(janela->Dados.IDCidade, 1);
    EXPECT_EQ(testDb.Scalar("select count(*) from talpo_fin.cidade"), antes);
    EXPECT_EQ(testDb.Scalar("select id_cidade || ' ' || bairro from talpo_fin.cep where cep = '79002-000'"), "1 Centro");
    const std::string depois = Contagem();
    EXPECT_EQ(janela->Consulta("79002000"), 0);
    EXPECT_EQ(Contagem(), depois);
}

TEST_F(CepTest, AnEmptyAnswerIsNotFoundAndEveryFailureIsNineWithNothingWritten) {
    Responde({kNova});
    ASSERT_EQ(janela->Consulta("70040-010"), 0);
    Responde({});
    EXPECT_EQ(janela->Consulta("01001-000"), -1);
    EXPECT_EQ(janela->Dados.CEP, "");
    EXPECT_EQ(janela->Dados.IDCidade, 0);

    const std::string antes = Contagem();
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
    } casos[] = {
        {"SOAP fault", [&] { server.On("POST", ceptest::kCaminho, ceptest::Falha()); }},
        {"not XML", [&] { server.On("POST", ceptest::kCaminho, StubResponse{.body = "<html>erro"}); }},
        {"an address nested far too deep",
         [&] {
             std::string corpo;
             for (int i = 0; i < 100000; ++i) corpo += "<a>";
             corpo += "<item><cod_munic>1</cod_munic><cep>79002000</cep></item>";
             for (int i = 0; i < 100000; ++i) corpo += "</a>";
             server.On("POST", ceptest::kCaminho, StubResponse{.body = corpo});
         }},
        {"time-out",
         [&] {
             server.On("POST", ceptest::kCaminho,
                       StubResponse{.body = ceptest::Resposta("ConsultaCep", {kCampoGrande}),
                                    .delay = std::chrono::milliseconds(2000)});
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        caso.prepara();
        EXPECT_EQ(janela->Consulta("79002-000"), 9);
        EXPECT_EQ(janela->Dados.CEP, "");
    }
    {
        ceptest::Configuracao recusa(testsupport::StubHttpServer::RefusingUrl(""));
        EXPECT_EQ(janela->Consulta("79002-000"), 9);
    }
    EXPECT_EQ(Contagem(), antes);

    // Without an address nothing is sent.
    ceptest::Configuracao semEndereco("");
    server.ClearRequests();
    EXPECT_EQ(janela->Consulta("79002-000"), 9);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(CepTest, TheDigestFollowsTheFixedPiecesTheDatabaseAndTheCompany) {
    Responde({});
    janela->Consulta("01001-000");
    const std::string esperado = testDb.Scalar(
        "select upper(md5('07' || upper('" + testDb.Name() +
        "') || (select regexp_replace(cgc, '[^0-9]', '', 'g') from talpo_fis.empresa where codigo_empresa = 1)"
        " || 'C' || '1234567'))");
    EXPECT_EQ(Argumento(server.LastRequest(), "pHashAut"), esperado);
    EXPECT_EQ(janela->HashAutenticacao(), esperado);
}

TEST_F(CepTest, TheSearchSendsTheFiltersEscapedAndASecondSearchReplacesTheFirst) {
    server.On("POST", ceptest::kCaminho, [](const StubRequest& pedido) {
        const bool segunda = pedido.body.find("SEGUNDA") != std::string::npos;
        return StubResponse{.body = ceptest::Resposta("ConsultaEndereco", segunda ? std::vector{kNova}
                                                                                 : std::vector{kCampoGrande, kNova}),
                            .contentType = "text/xml"};
    });
    ui.When("TF_CEP")
        .Type("edtEndereco", "rua <&a>")
        .Type("edtUF", "ms")
        .Click("btnLocalizar")
        .Do([&](TCustomForm&) {
            const StubRequest pedido = server.LastRequest();
            EXPECT_EQ(pedido.Header("SOAPAction"), "\"urn:U_KDM-IKDMCep#ConsultaEndereco\"");
            EXPECT_NE(pedido.body.find("RUA &lt;&amp;A&gt;"), std::string::npos) << pedido.body;
            EXPECT_EQ(Argumento(pedido, "endereco"), "RUA <&A>");
            EXPECT_EQ(Argumento(pedido, "uf"), "MS");
            EXPECT_EQ(Argumento(pedido, "limit"), "30");
            EXPECT_EQ(janela->cdsCEP->RecordCount(), 2);
            EXPECT_EQ(janela->cdsCEP->FieldByName("Cep")->AsString(), "79002-000");
        })
        .Type("edtBairro", "segunda")
        .Click("btnLocalizar")
        .Do([&](TCustomForm&) {
            EXPECT_EQ(janela->cdsCEP->RecordCount(), 1);
            EXPECT_EQ(janela->cdsCEP->FieldByName("Municipio")->AsString(), "Brasília");
            Responde({kNova});
        })
        .Click("btnOK");
    EXPECT_EQ(janela->Pesquisa(), 0);
    EXPECT_EQ(janela->Dados.CEP, "70040-010");

    ui.When("TF_CEP").Click("btnCancela");
    EXPECT_EQ(janela->Pesquisa(), -2);
}

TEST_F(CepTest, ASearchThatFailsReachesTheErrorHandlingWithoutTheDigest) {
    server.On("POST", ceptest::kCaminho, ceptest::Falha());
    std::string digest;
    ui.When("TF_CEP").Do([&](TCustomForm&) { digest = janela->HashAutenticacao(); }).Click("btnLocalizar").Click("btnCancela");
    ui.Answer(mrOk, "Falha na pesquisa de CEP");
    EXPECT_EQ(janela->Pesquisa(), -2);
    const std::string transcript = ui.TranscriptText();
    EXPECT_NE(transcript.find("Falha na pesquisa de CEP"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find(digest), std::string::npos);
    EXPECT_EQ(transcript.find("1234567"), std::string::npos);
}

} // namespace
