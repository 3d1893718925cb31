// The checks every save of an order header passes through, against a fresh
// clone of the demo database as the host's session and a stand-in
// electronic-document manager on 127.0.0.1 for the taxpayer registry. The
// order detail is played by a small stand-in that types into the list's row
// and saves it the way the record-edit protocol does: post, apply and commit
// in one transaction, rolled back when the post is refused.

#include "purchaseorders/TF_OrdemCompra.h"

#include "platform/core/FormatFloat.h"
#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/cxControls.h"
#include "tests/support/StubHttpServer.h"
#include "tests/support/DatabaseUiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

using namespace platform;
using testsupport::StubHttpServer;
using testsupport::StubRequest;
using testsupport::StubResponse;

namespace {

// The fixture registers its answers under this path, so the lookup has to ask for exactly this one
// to reach them.
const char* const kCaminhoCadastro = "/ManagerAPIWeb/nfe/conscad";

// The registry's answer with one registration in the situation given ("1" active).
StubResponse Cadastro(const std::string& cnpj, const std::string& cSit) {
    // Only the taxpayer number and the situation vary. The number is written twice, at the head of
    // the answer and inside the registration, so the two always agree. A situation of "0" is what
    // the tests below expect to be refused as not active.
    return {.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                    "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
                    "<cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência</xMotivo><UF>MS</UF><CNPJ>" +
                    cnpj + "</CNPJ><infCad><IE>284000201</IE><CNPJ>" + cnpj + "</CNPJ><UF>MS</UF><cSit>" + cSit +
                    "</cSit><xNome>Agropecuaria Santa Helena</xNome><ender><xLgr>Rodovia MS-340</xLgr><nro>60</nro>"
                    "<xBairro>Zona Rural</xBairro><xMun>Ribas do Rio Pardo</xMun><CEP>79180000</CEP></ender>"
                    "</infCad></infCons></retConsCad>"};
}

// What the stand-in detail does and what it saw.
struct Detalhe {
    // Called once the row is in insert or edit state and before the transaction begins, so it can
    // also change the database behind the row's back.
    std::function<void(TQuery*)> digita; // what the user types before saving
    bool atualizando = false;            // the write-back flag
    bool mostrando = true;
    // The fields the checks asked to focus, in order. Salva empties it before every save.
    std::vector<TCampoOrdem> focos;
};

// Keeps a reference to the test's Detalhe instead of its own state. The list creates this object
// through a factory, so the shared struct is how a test sets its behaviour beforehand and reads
// the requested focus afterwards. The struct has to outlive the object.
class DetalheDeTeste : public TOrdemCompraDetalheAcoes {
public:
    explicit DetalheDeTeste(Detalhe& d) : d_(d) {}

    void NovoRegistro(TQuery*& M) override {
        M->Insert();
        Grava(M);
    }
    void AlteraRegistro(TQuery*& M) override {
        M->Edit();
        Grava(M);
    }
    // Deletes the current row and writes it out without typing anything or opening a transaction
    // here. Whatever must be removed before the order is left to the list's own handling of the
    // delete.
    void ExcluiRegistro(TQuery*& M, bool, int) override {
        M->Delete();
        M->ApplyUpdates();
        M->CommitUpdates();
    }
    bool Fechar(TQuery*&) override { return false; }
    bool Cancelar(TQuery*&) override { return false; }
    bool Aprovar(TQuery*&) override { return false; }
    // Reads the test's own flag, so a test can switch the write-back on before a save and off
    // after it.
    bool AtualizandoSituacao() const override { return d_.atualizando; }
    void SetAtualizandoSituacao(bool value) override { d_.atualizando = value; }
    bool Modifica() const override { return false; }
    bool HabilitaBotaoInclui() const override { return false; }
    void SetIdModificaOC(double) override {}
    bool Mostrando() const override { return d_.mostrando; }
    void FocaCampo(TCampoOrdem campo) override { d_.focos.push_back(campo); }

private:
    // The shared save of new and changed rows. The transaction starts before Post because the
    // checks run inside Post and may write, for example a cached registration or the receptions'
    // new property; the rollback takes those writes back with the order. CommitUpdates comes after
    // Commit, so the pending changes are dropped only once the database has them. The exception
    // goes on to the caller, and a refused row stays in insert or edit state.
    void Grava(TQuery* M) {
        if (d_.digita) d_.digita(M);
        TDatabase& db = M->Database();
        db.StartTransaction();
        try {
            M->Post();
            M->ApplyUpdates();
            db.Commit();
            M->CommitUpdates();
        } catch (...) {
            db.Rollback();
            throw;
        }
    }
    Detalhe& d_;
};

class ValidacaoTest : public testsupport::DatabaseUiTest {
protected:
    // The order counts: the base comes first, then the company and the registry's address, and the
    // clock and the detail's factory are in place before the list form is created and shown.
    void SetUp() override {
        DatabaseUiTest::SetUp();
        db.Execute("select pkg_talpo.set_empresa(1)");
        db.Execute("delete from talpo_nfe.parametros");
        // The stub's port is known only at run time, so it is bound as a parameter, in text form.
        db.Execute("insert into talpo_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario,"
                   " edoc_senha) values (1, '127.0.0.1', $1, 'GRUPO1', 'edoc', 'S3gr3d0!')",
                   std::vector<Variant>{Variant(std::to_string(registro.Port()))});
        // Answers by the taxpayer number in the query string. The map is consulted on each
        // request, so a test may add answers after set-up; a number without an entry gets a 404.
        registro.On("GET", kCaminhoCadastro, [this](const StubRequest& pedido) {
            const auto r = respostas.find(pedido.Query("CNPJConsCad"));
            return r == respostas.end() ? StubResponse{.status = 404, .body = "nao encontrado"} : r->second;
        });
        // Taken from the database and not from the machine, so that hoje + n here and current_date
        // + n in the statements are the same day.
        hoje = IsoToDateTime(testDb.Scalar("select current_date"));
        // The clock stands at 09:36, 0.4 of a day. With a time part in it, a limit computed
        // without cutting the time off would refuse the day hoje - 45, which lies before hoje +
        // 0.4 - 45.
        workstation::SetClock([this] { return hoje + 0.4; });
        // Each call builds a new detail object around the same Detalhe.
        DetalheOrdemCompra = [this](TComponent*) { return std::make_unique<DetalheDeTeste>(detalhe); };
        lista = nullptr;
        Application->CreateForm(Application, &F_OrdemCompra);
        lista = F_OrdemCompra;
        lista->Show();
    }
    // The factory and the clock both capture this fixture, so leaving them set would let a later
    // test call into a destroyed object.
    void TearDown() override {
        DatabaseUiTest::TearDown();
        DetalheOrdemCompra = nullptr;
        workstation::SetClock({});
    }

    // An order of the first plant, committed, slaughtered tomorrow; answers its key.
    std::string Ordem(int pecuarista = 201, int propriedade = 301) {
        // The defaults are chosen to pass the checks: a natural-person rancher with one of his
        // properties, a slaughter date inside the window and a destination filled in. A test then
        // breaks one thing at a time. The key comes from the sequence, so orders made in a loop do
        // not collide.
        return testDb.Scalar(
            "insert into talpo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, "
            "data_compra, data_emissao, data_abate, situacao, id_entidade_proprietario, id_propriedade_rural, usuario, "
            "cabeca, id_destino_abate) values (nextval('talpo_pec.sq_ordem_compra_gado'), 1, 1, current_date, "
            "current_date, current_date + 1, 'PE', " + std::to_string(pecuarista) + ", " +
            std::to_string(propriedade) + ", 'COMPRADOR', 30, 1) returning id_ordem_compra_gado");
    }

    // The list re-read, its row on the order.
    void Posiciona(const std::string& id) {
        // The order was inserted through another connection, so the list must search again before
        // it can find the row. Locate uses the column's display name and a numeric key.
        ASSERT_TRUE(Application->Click(lista->B_Localiza));
        ASSERT_TRUE(lista->MainTable->Locate("Número Ordem Compra", Variant(std::stod(id))));
    }

    // Saves the order (new when id is empty) through the detail, typing as given.
    void Salva(const std::string& id, std::function<void(TQuery*)> digita) {
        // Set before the click, because the whole save, typing included, happens inside it. An
        // existing order is positioned first, since B_Altera works on the list's current row.
        detalhe.digita = std::move(digita);
        detalhe.focos.clear();
        if (id.empty()) {
            ASSERT_TRUE(Application->Click(lista->B_Novo));
        } else {
            Posiciona(id);
            ASSERT_TRUE(Application->Click(lista->B_Altera));
        }
    }

    // The column text is pasted into the statement, so a whole expression such as "data_abate ||
    // '/' || id_propriedade_rural" may be passed. It reads through the test's connection and
    // therefore sees what has been committed.
    std::string Coluna(const std::string& id, const std::string& coluna) {
        return testDb.Scalar("select " + coluna + " from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = " + id);
    }

    StubHttpServer registro;
    // Keyed by the taxpayer number, digits only, as it arrives in the request.
    std::map<std::string, StubResponse> respostas;
    TDateTime hoje;
    Detalhe detalhe;
    // Points at the form the application created; the fixture does not own it.
    TF_OrdemCompra* lista = nullptr;
};

// The parties of a new order as the detail's exit handlers fill them.
void Partes(TQuery* m, int codigo, int entidade, int propriedade) {
    // The rancher's code and his entity key are different numbers, such as 2001 and 201, and the
    // entity goes into two fields.
    m->FieldByName("Código Pecuarista")->SetAsFloat(codigo);
    m->FieldByName("ID_ENTIDADE_PROPRIETARIO")->SetAsFloat(entidade);
    m->FieldByName("ID_PECUARISTA")->SetAsFloat(entidade);
    m->FieldByName("ID_PROPRIEDADE_RURAL")->SetAsFloat(propriedade);
    // Entities 202 and 204 are marked "J" and have their registration looked up; the others are
    // marked "F" and skip the lookup.
    m->FieldByName("TIPO_ENTIDADE")->SetAsString(entidade == 202 || entidade == 204 ? "J" : "F");
    m->FieldByName("ID_DESTINO_ABATE")->SetAsFloat(1);
    m->FieldByName("SIGLA")->SetAsString("MI");
}

} // namespace

// Runs each refusal as a case of its own: save, expect one message, then look at the typed row,
// the requested focus and the database.
TEST_F(ValidacaoTest, EachRefusalShowsItsMessageKeepsTheTypedRowInEditAndWritesNothing) {
    respostas["45678912000214"] = Cadastro("45678912000214", "0"); // Fazenda Santa Helena: not active
    // Makes the lookup itself fail, which has to give the connection message and not the one for
    // an inactive registration.
    respostas["11222333000262"] = {.status = 500,
                                   .body = "EspdManNFeException|Falha ao consultar o cadastro;EXCEPTION: tempo esgotado"};
    // A property of the first rancher, blocked.
    testDb.Exec("insert into talpo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep) "
                "values (307, 201, 'Retiro Bloqueado', '79200-000')");
    // Two entries for the same property, a release three days ago and a block yesterday. The later
    // one must win, and its reason is the text the blocked-property case expects.
    testDb.Exec("insert into talpo_pec.historico_bloqueio_propriedade (id_propriedade_rural, data, tipo, "
                "situacao_aprovacao, motivo) values (307, current_date - 3, 'D', 'A', 'Liberada'), "
                "(307, current_date - 1, 'B', 'P', 'Embargo do órgão ambiental')");
    // The window is 45 days to either side of today, and both date cases quote it in their
    // message.
    const std::string limites =
        FormatDateTime("dd/mm/yyyy", hoje - 45) + " A " + FormatDateTime("dd/mm/yyyy", hoje + 45);

    struct Caso {
        const char* nome;
        bool novo;
        // For a new order the id is empty, as its key is not known to the test at that point.
        std::function<void(TQuery*, const std::string& id)> digita; // besides the typed observation
        std::string mensagem;
        TMsgDlgType tipo = mtWarning;
        const char* titulo = nullptr; // a message box's own title
        // Left empty where the refusal must not move the focus.
        std::optional<TCampoOrdem> foco = std::nullopt;
    };
    // Builds the typing step for a slaughter date some days from today. The days are captured by
    // value because the returned function outlives this call.
    auto data = [&](int dias) {
        return [this, dias](TQuery* m, const std::string&) { m->FieldByName("Data Abate")->SetAsDateTime(hoje + dias); };
    };
    const std::vector<Caso> casos = {
        {"sem pecuarista", true, [](TQuery*, const std::string&) {}, "ATENÇÃO! É necessário informar o Pecuarista!",
         mtWarning, nullptr, TCampoOrdem::Pecuarista},
        {"sem propriedade", true,
         [](TQuery* m, const std::string&) {
             // The parties are filled in completely and the property then cleared, so that the
             // rancher's check passes and the property's is the one that refuses.
             Partes(m, 2001, 201, 301);
             m->FieldByName("ID_PROPRIEDADE_RURAL")->Clear();
         },
         "ATENÇÃO! É necessário informar a Propriedade Rural!", mtWarning, nullptr, TCampoOrdem::Propriedade},
        {"situação mudada por outro processo", false,
         [this](TQuery*, const std::string& id) {
             // Runs between Edit and Post, so the database says "FE" while the row still holds the
             // "PE" it was read with.
             testDb.Exec("update talpo_pec.ordem_compra_gado set situacao = 'FE' where id_ordem_compra_gado = " + id);
         },
         "ATENÇÃO! Operação Cancelada, a situação desta Ordem de Compra foi atualizada por Outro processo!"},
        {"recebimento do pecuarista principal", false,
         [this](TQuery*, const std::string& id) {
             // The reception is marked with pecuarista_principal = 1; a later test inserts one
             // without that mark and gets a question in place of this refusal.
             testDb.Exec("insert into talpo_pec.recebimento_gado (id_ordem_compra_gado, id_propriedade_rural, "
                         "id_entidade_proprietario, pecuarista_principal) values (" + id + ", 301, 201, 1)");
         },
         "Já existe Recebimento para essa Ordem de Compra !\r\nPara alterar o Pecuarista e/ou Propriedade da Ordem de "
         "Compra, desmarque primeiro o flag de Fornecedor diferente no Recebimento!",
         mtWarning, "Atenção"},
        {"cadastro do CNPJ inativo", true, [](TQuery* m, const std::string&) { Partes(m, 2002, 202, 303); },
         "ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e tente novamente.", mtWarning, nullptr,
         TCampoOrdem::Pecuarista},
        {"consulta do CNPJ falhou", true, [](TQuery* m, const std::string&) { Partes(m, 2004, 204, 305); },
         "ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de conexão ocorreu. Por favor, tente "
         "novamente mais tarde."},
        {"todos os lotes faturados", false,
         [this](TQuery*, const std::string& id) {
             // The final select pairs one released settlement with both lots, giving two rows, so
             // no lot of the order is left uninvoiced.
             testDb.Exec("with l as (insert into talpo_pec.lote_abate (id_ordem_compra_gado, codigo_empresa) select " +
                         id + ", 1 from generate_series(1, 2) returning id_lote_abate), "
                         "a as (insert into talpo_pec.acerto (id_ordem_compra_gado, cancelado, data_liberacao_fat) "
                         "values (" + id + ", null, current_date) returning id_acerto) "
                         "insert into talpo_pec.acerto_lote select a.id_acerto, l.id_lote_abate from a, l");
         },
         "Operação não Permitida!\r\nOrdem de Compra Faturada!"},
        {"propriedade bloqueada", false,
         [](TQuery* m, const std::string&) { m->FieldByName("ID_PROPRIEDADE_RURAL")->SetAsFloat(307); },
         "Atenção! Propriedade Rural Bloqueada!\rMotivo: Embargo do órgão ambiental", mtWarning, "Atenção"},
        {"propriedade do recebimento bloqueada", false,
         [](TQuery* m, const std::string&) { m->FieldByName("ID_PROPRIEDADE_RURAL_RECEB")->SetAsFloat(306); },
         "Atenção! Propriedade Rural Bloqueada!\rMotivo: Sobreposição com área de preservação permanente", mtWarning,
         "Atenção"},
        {"abate um dia depois do limite", false, data(46), "A Data do Abate deve estar entre: " + limites, mtWarning,
         nullptr, TCampoOrdem::DataAbate},
        {"abate um dia antes do limite", false, data(-46), "A Data do Abate deve estar entre: " + limites, mtWarning,
         nullptr, TCampoOrdem::DataAbate},
        {"sem procedência para a União Européia", false,
         [](TQuery* m, const std::string&) { m->FieldByName("ID_DESTINO_ABATE")->Clear(); },
         "A empresa da Ordem de Compra está com o parâmetro \"Habilitado Exportação para União Européia\" marcado.\r"
         "É obrigatório informar a PROCEDÊNCIA neste caso.",
         mtWarning, nullptr, TCampoOrdem::Procedencia},
        {"assessor inativo", false,
         [](TQuery* m, const std::string&) { m->FieldByName("ID_ENTIDADE_ACESSOR")->SetAsFloat(103); },
         "Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades!",
         mtError},
        {"recebimento na propriedade da nova ordem", true,
         [](TQuery* m, const std::string&) {
             Partes(m, 2001, 201, 302);
             m->FieldByName("ID_PROPRIEDADE_RURAL_RECEB")->SetAsFloat(302);
         },
         "Atenção! A Propriedade Rural do Recebimento não pode ser igual a da Negociação. Por favor verifique!",
         mtError},
        // Whatever the new property, the one as read decides.
        {"recebimento na propriedade lida", false,
         [](TQuery* m, const std::string&) {
             // The order was read with property 301. The new property 302 differs from the
             // receiving 301, yet the save is refused, because 301 is compared with the value as
             // read.
             m->FieldByName("ID_PROPRIEDADE_RURAL")->SetAsFloat(302);
             m->FieldByName("ID_PROPRIEDADE_RURAL_RECEB")->SetAsFloat(301);
         },
         "Atenção! A Propriedade Rural do Recebimento não pode ser igual a da Negociação. Por favor verifique!",
         mtError},
    };

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh order per case, since several cases leave a changed situation, a reception or a
        // settlement behind that would disturb the next one.
        const std::string id = c.novo ? std::string() : Ordem();
        const std::string antes = c.novo ? "" : Coluna(id, "data_abate || '/' || id_propriedade_rural");
        // Without clearing, the messages of earlier cases would be counted below.
        ui.ClearTranscript();
        ui.Answer(mrOk, c.mensagem);
        // The observation is typed in every case, giving a value whose survival in the row, and
        // absence from the table, can be checked afterwards.
        Salva(id, [&](TQuery* m) {
            m->FieldByName("Observação")->SetAsString("digitado");
            c.digita(m, id);
        });
        TQuery* m = lista->MainTable;
        const auto mensagens = ui.Messages();
        // One message means the checks stop at the first refusal. The size is asserted first
        // because the next lines index the vector.
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0].text, c.mensagem);
        EXPECT_EQ(mensagens[0].messageKind, c.tipo);
        if (c.titulo) {
            EXPECT_EQ(mensagens[0].caption, c.titulo);
        }
        // Compares the whole list, so a second focus request, or one where none is expected, fails
        // as well.
        EXPECT_EQ(detalhe.focos, c.foco ? std::vector<TCampoOrdem>{*c.foco} : std::vector<TCampoOrdem>{});

        EXPECT_EQ(m->State(), c.novo ? TDataSetState::dsInsert : TDataSetState::dsEdit);
        EXPECT_EQ(m->FieldByName("Observação")->AsString(), "digitado");
        // A refused new order already carries its key in the row, which lets the test ask the
        // table for exactly that order.
        const std::string chave = m->FieldByName("Número Ordem Compra")->AsString();
        if (c.novo) {
            EXPECT_EQ(testDb.Scalar("select count(*) from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = " +
                                    chave),
                      "0");
        } else {
            // The observation was null when the order was inserted, so it must still show as "-",
            // followed by the date and property noted before the save.
            EXPECT_EQ(Coluna(id, "coalesce(observacao, '-') || '/' || data_abate || '/' || id_propriedade_rural"),
                      "-/" + antes);
        }
        // Leaves insert or edit state, so that the next case can search the list again or start a
        // new row.
        m->Cancel();
    }
    // Two of the refused saves asked the registry; nothing they may have stored outlives their
    // rollback.
    EXPECT_EQ(testDb.Scalar("select count(*) from talpo.cache_cadastro"), "0");
}

TEST_F(ValidacaoTest, TheSlaughterWindowsBoundsAndALotNotYetInvoicedAreAcceptedAndThePlannerFieldsFollow) {
    const std::string id = Ordem();
    // One lot invoiced in a live settlement, one in a cancelled settlement.
    testDb.Exec("with l as (insert into talpo_pec.lote_abate (id_ordem_compra_gado, codigo_empresa) select " + id +
                ", 1 from generate_series(1, 2) returning id_lote_abate), "
                "n as (select id_lote_abate, row_number() over (order by id_lote_abate) n from l), "
                "a as (insert into talpo_pec.acerto (id_ordem_compra_gado, cancelado, data_liberacao_fat) values "
                "(" + id + ", 0, current_date), (" + id + ", 1, current_date) returning id_acerto, cancelado) "
                "insert into talpo_pec.acerto_lote select a.id_acerto, n.id_lote_abate from a join n on n.n = a.cancelado + 1");
    int atual = 1; // the order's slaughter day, where the list looks for it
    // Both bounds belong to the window: 45 and -45 are saved here, while 46 and -46 are refused in
    // the test above.
    for (int dias : {45, -45}) {
        SCOPED_TRACE(dias);
        // The list searches by this date, so it has to follow the order: tomorrow in the first
        // round, today + 45 in the second. Otherwise Salva would not find the row.
        lista->cxDatePeriodo->SetDate(hoje + atual);
        atual = dias;
        // Counted before the save, while the order still stands on another day, so the order
        // itself is not included. CAMPO_RESOURCE must show this same number afterwards.
        const std::string outras = testDb.Scalar(
            "select count(*) from talpo_pec.ordem_compra_gado where data_abate::date = current_date + " +
            std::to_string(dias));
        Salva(id, [&](TQuery* m) {
            m->FieldByName("Data Abate")->SetAsDateTime(hoje + dias);
            m->FieldByName("Código Assessor")->SetAsFloat(1002);
            m->FieldByName("ID_ENTIDADE_ACESSOR")->SetAsFloat(102);
        });
        TQuery* m = lista->MainTable;
        EXPECT_EQ(m->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(Coluna(id, "data_abate::date - current_date"), std::to_string(dias));
        EXPECT_EQ(m->FieldByName("CAMPO_RESOURCE")->AsString(), outras);
        // The text is put together from the order's number, the rancher, the adviser just typed
        // and the 30 head that Ordem inserts.
        EXPECT_EQ(m->FieldByName("NUMERO_DESCRICAO_OC")->AsString(),
                  "O.C: Nº " + id + "\r\nPec: João Batista Rezende\r\nAss: Marcos D'Ávila Asses\r\nCabeças: 30");
    }
    // A natural-person rancher is never looked up in the registry.
    Salva("", [](TQuery* m) { Partes(m, 2001, 201, 302); });
    EXPECT_EQ(lista->MainTable->State(), TDataSetState::dsBrowse);
    // Covers all three saves of this test, the two edits as well as the new order.
    EXPECT_EQ(registro.RequestCount(), 0u);
}

TEST_F(ValidacaoTest, TheWriteBackFlagSkipsTheChecksAndAPostWithoutTheDetailMovesNoFocusAndSkipsTheValidityDate) {
    testDb.Exec("update talpo_pec.parametros set utiliza_validade_oc = 1 where codigo_empresa = 1");
    const std::string id = Ordem();
    // The detail writing a situation it has just read back: no check runs, not
    // even the concurrent-change one.
    detalhe.atualizando = true;
    // Two things here would refuse an ordinary save: the situation changed by another connection
    // and the emptied destination. Both reach the table because the flag is on.
    Salva(id, [this, &id](TQuery* m) {
        testDb.Exec("update talpo_pec.ordem_compra_gado set situacao = 'FE' where id_ordem_compra_gado = " + id);
        m->FieldByName("Situação")->SetAsString("FE");
        m->FieldByName("ID_DESTINO_ABATE")->Clear();
    });
    EXPECT_EQ(Coluna(id, "situacao || '/' || coalesce(id_destino_abate::text, '-')"), "FE/-");
    detalhe.atualizando = false;

    // With the detail showing, an empty validity date refuses the save.
    ui.Answer(mrOk, "A Data do Abate não poderá ser maior que a Data de Validade da Ordem de Compra!");
    // Filling the destination again removes the other ground for refusal, so the message must come
    // from the validity date, which Ordem leaves empty.
    Salva(id, [](TQuery* m) { m->FieldByName("ID_DESTINO_ABATE")->SetAsFloat(1); });
    EXPECT_EQ(lista->MainTable->State(), TDataSetState::dsEdit);
    lista->MainTable->Cancel();

    // The planner's item move posts with no detail window: the validity date
    // is not looked at, the other checks are, and no focus moves.
    Posiciona(id);
    TQuery* m = lista->MainTable;
    m->Edit();
    // Needed again because the refused save above did not reach the table, and the order still has
    // no destination there.
    m->FieldByName("ID_DESTINO_ABATE")->SetAsFloat(1);
    m->FieldByName("Data Abate")->SetAsDateTime(hoje + 46);
    ui.Answer(mrOk, "A Data do Abate deve estar entre: ");
    // Post is called directly, so the refusal surfaces as EAbort here. The row stays in edit
    // state, which is why the date can be corrected and posted again below without another Edit.
    EXPECT_THROW(m->Post(), EAbort);
    m->FieldByName("Data Abate")->SetAsDateTime(hoje + 2);
    m->Post();
    m->ApplyUpdates();
    m->CommitUpdates();
    EXPECT_EQ(Coluna(id, "data_abate::date - current_date"), "2");
    // The list of fields was last emptied by the save refused for its validity date, so this
    // covers that refusal as well as the direct post.
    EXPECT_TRUE(detalhe.focos.empty());
}

TEST_F(ValidacaoTest, ALegalEntityIsLookedUpOnceInThePropertysStateAndAFailedSaveLeavesNoCacheRow) {
    respostas["45678912000214"] = Cadastro("45678912000214", "1");
    // Refused after the lookup: the receiving property is the property itself.
    ui.Answer(mrOk, "A Propriedade Rural do Recebimento não pode ser igual a da Negociação");
    // The cache as the host's session sees it while the refused save runs.
    int cacheDuranteGravacao = -1;
    const auto validacao = lista->MainTable->BeforePost;
    // Wraps the list's own checks to look at the cache at the moment of refusal, while the
    // transaction is still open. The count goes through db because the row is not committed, and
    // another session could not see it. The exception is thrown on so that the save is still
    // refused.
    lista->MainTable->BeforePost = [&](TDataSet* d) {
        try {
            validacao(d);
        } catch (const EAbort&) {
            cacheDuranteGravacao = std::stoi(
                db.Execute("select count(*) from talpo.cache_cadastro where cnpj = '45678912000214'")->Text(0, 0));
            throw;
        }
    };
    Salva("", [](TQuery* m) {
        Partes(m, 2002, 202, 303);
        m->FieldByName("ID_PROPRIEDADE_RURAL_RECEB")->SetAsFloat(303);
    });
    // Puts the original handler back before the next save; the wrapper is of use only for the
    // refused one.
    lista->MainTable->BeforePost = validacao;
    ASSERT_EQ(registro.RequestCount(), 1u);
    // The state asked for must be that of property 303.
    EXPECT_EQ(registro.LastRequest().Query("UF"), "MS");
    // One row during the save and none after it: the lookup was stored in the order's transaction
    // and disappeared with the rollback.
    EXPECT_EQ(cacheDuranteGravacao, 1);
    EXPECT_EQ(testDb.Scalar("select count(*) from talpo.cache_cadastro"), "0");

    // The same order saved: the registration is looked up again and cached with the order.
    lista->MainTable->Cancel();
    Salva("", [](TQuery* m) { Partes(m, 2002, 202, 303); });
    EXPECT_EQ(lista->MainTable->State(), TDataSetState::dsBrowse);
    // The second request follows from that rollback, as there was no stored registration left to
    // answer from.
    EXPECT_EQ(registro.RequestCount(), 2u);
    EXPECT_EQ(testDb.Scalar("select uf from talpo.cache_cadastro where cnpj = '45678912000214'"), "MS");

    // An edit that keeps the property does not look it up.
    const std::string id = lista->MainTable->FieldByName("Número Ordem Compra")->AsString();
    Salva(id, [](TQuery* m) { m->FieldByName("CABECA")->SetAsFloat(12); });
    EXPECT_EQ(Coluna(id, "cabeca"), "12");
    EXPECT_EQ(registro.RequestCount(), 2u);
}

TEST_F(ValidacaoTest, ANewPropertyIsCarriedToTheReceptionsAndProducerInvoicesOnlyWithTheUsersConsent) {
    const std::string id = Ordem();
    // The reception is not marked as the main rancher's, so changing the property leads to the
    // question and not to the refusal tested earlier.
    testDb.Exec("insert into talpo_pec.recebimento_gado (id_ordem_compra_gado, id_propriedade_rural, "
                "id_entidade_proprietario) values (" + id + ", 301, 201)");
    testDb.Exec("insert into talpo_pec.nota_fiscal_produtor (id_ordem_compra_gado, id_propriedade_rural, id_entidade) "
                "values (" + id + ", 301, 201)");
    // The order has one reception and one producer invoice, so the join gives a single row such as
    // "301/301", first the reception's property, then the invoice's.
    auto recebimentoENota = [&] {
        return testDb.Scalar("select r.id_propriedade_rural || '/' || n.id_propriedade_rural from "
                             "talpo_pec.recebimento_gado r, talpo_pec.nota_fiscal_produtor n "
                             "where r.id_ordem_compra_gado = " + id + " and n.id_ordem_compra_gado = " + id);
    };
    const std::string pergunta = "Será necessário atualizar o Pecuarista e/ou Propriedade em todos os Recebimentos e "
                                 "Notas Fiscais desta Ordem de Compra. Deseja continuar?";
    auto mudaPropriedade = [](TQuery* m) { m->FieldByName("ID_PROPRIEDADE_RURAL")->SetAsFloat(302); };

    // Saying no refuses the save as a whole: the row stays in edit state, and the order keeps 301
    // like its documents.
    ui.Answer(mrNo, pergunta);
    Salva(id, mudaPropriedade);
    EXPECT_EQ(lista->MainTable->State(), TDataSetState::dsEdit);
    EXPECT_EQ(recebimentoENota(), "301/301");
    EXPECT_EQ(Coluna(id, "id_propriedade_rural"), "301");
    lista->MainTable->Cancel();

    // Consent given, but a later check refuses: the updates go with the save.
    ui.Answer(mrYes, pergunta);
    // Two answers are queued because two dialogs appear in this save, the question and then the
    // refusal of a date 60 days ahead, outside the 45 allowed.
    ui.Answer(mrOk, "A Data do Abate deve estar entre");
    Salva(id, [&](TQuery* m) {
        mudaPropriedade(m);
        m->FieldByName("Data Abate")->SetAsDateTime(hoje + 60);
    });
    EXPECT_EQ(recebimentoENota(), "301/301");
    lista->MainTable->Cancel();

    ui.Answer(mrYes, pergunta);
    Salva(id, mudaPropriedade);
    EXPECT_EQ(recebimentoENota(), "302/302");
    EXPECT_EQ(Coluna(id, "id_propriedade_rural"), "302");

    // Once settled, the order's receptions are left alone without asking.
    testDb.Exec("insert into talpo_pec.acerto (id_ordem_compra_gado) values (" + id + ")");
    // No answer is queued, as no question is expected. The order goes back to 301 while the
    // reception and the invoice stay at 302.
    Salva(id, [](TQuery* m) { m->FieldByName("ID_PROPRIEDADE_RURAL")->SetAsFloat(301); });
    EXPECT_EQ(Coluna(id, "id_propriedade_rural"), "301");
    EXPECT_EQ(recebimentoENota(), "302/302");
}

TEST_F(ValidacaoTest, DeletingAnOrderRemovesItsModificationRecordsFirst) {
    const std::string id = Ordem();
    // One record in each of the three modification tables, all tied to the order that is about to
    // be deleted.
    testDb.Exec("insert into talpo_pec.modifica_oc (id_modifica_oc, id_ordem_compra_gado) values (9001, " + id + ")");
    testDb.Exec("insert into talpo_pec.modifica_oc_item (id_modifica_oc, id_ordem_compra_gado, "
                "id_item_ordem_compra_gado) values (9001, " + id + ", 1)");
    testDb.Exec("insert into talpo_pec.modifica_oc_prazo (id_modifica_oc, id_ordem_compra_gado, "
                "id_forma_pagamen_ordem_compra) values (9001, " + id + ", 1)");
    Posiciona(id);
    ASSERT_TRUE(Application->Click(lista->B_Exclui));
    // Adds up the rows left in the three modification tables and in the orders table, so "0" means
    // that each of the four is empty for this order.
    EXPECT_EQ(testDb.Scalar("select (select count(*) from talpo_pec.modifica_oc where id_ordem_compra_gado = " + id +
                            ") + (select count(*) from talpo_pec.modifica_oc_item where id_ordem_compra_gado = " + id +
                            ") + (select count(*) from talpo_pec.modifica_oc_prazo where id_ordem_compra_gado = " + id +
                            ") + (select count(*) from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = " + id +
                            ")"),
              "0");
}
