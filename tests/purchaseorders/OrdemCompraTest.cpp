// The order list against a fresh clone of the demo database, as the host's
// session. The order detail window is played by a small stand-in that does
// what the list asks of it (the record-edit protocol on the list's row, the
// package call of a situation action and the write-back of the situation).

#include "purchaseorders/TF_OrdemCompra.h"
#include "tests/purchaseorders/ListaOrdensTeste.h"

#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ConsoleDriver.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Planner.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/cxControls.h"
#include "purchaseorders/TCF_Login.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <map>
#include <set>
#include <sstream>

using namespace platform;

namespace {

// What the stand-in detail was asked to do.
struct Chamadas {
    int novo = 0, altera = 0, exclui = 0, fechar = 0, cancelar = 0, aprovar = 0;
    bool atualizandoDuranteGravacao = false;
};

class DetalheDeTeste : public TOrdemCompraDetalheAcoes {
public:
    explicit DetalheDeTeste(Chamadas& chamadas) : chamadas_(chamadas) {}

    // Leaves the row in insert and saves nothing, so a test can look at the defaults the list
    // filled in and then post the row itself.
    void NovoRegistro(TQuery*& MTable) override {
        ++chamadas_.novo;
        MTable->Insert();
    }
    void AlteraRegistro(TQuery*& MTable) override {
        ++chamadas_.altera;
        MTable->Edit();
    }
    // Unlike NovoRegistro and AlteraRegistro, this one finishes its work: the delete is applied
    // and committed here, so no pending change is left for the caller.
    void ExcluiRegistro(TQuery*& MTable, bool, int) override {
        ++chamadas_.exclui;
        MTable->Delete();
        MTable->ApplyUpdates();
        MTable->CommitUpdates();
    }
    // Passes Acao the situation that means the order is already closed, and the package functions
    // for both directions. The counter rises for an undo as well, so a close followed by its undo
    // counts 2. Cancelar and Aprovar work the same way.
    bool Fechar(TQuery*& M) override {
        ++chamadas_.fechar;
        return Acao(M, "FE", "fechar", "desfazer_fechar");
    }
    bool Cancelar(TQuery*& M) override {
        ++chamadas_.cancelar;
        return Acao(M, "CA", "cancelar", "desfazer_cancelar");
    }
    bool Aprovar(TQuery*& M) override {
        ++chamadas_.aprovar;
        return Acao(M, "AP", "aprovar", "desfazer_aprovar");
    }
    bool AtualizandoSituacao() const override { return atualizando_; }
    void SetAtualizandoSituacao(bool value) override { atualizando_ = value; }
    bool Modifica() const override { return false; }
    bool HabilitaBotaoInclui() const override { return false; }
    void SetIdModificaOC(double value) override { idModifica_ = value; }

    double idModifica_ = -1;

private:
    // The package call, then the stored situation written back into the row
    // (without the list's checks), saved, and the row left in edit.
    bool Acao(TQuery* M, const std::string& desfeitaEm, const std::string& faz, const std::string& desfaz) {
        const double id = M->FieldByName("Número Ordem Compra")->AsFloat();
        // The row's present situation picks the direction. For Fechar, a row in "PE" calls fechar,
        // and a row already in "FE" calls desfazer_fechar. This must be read before the package
        // call, since the row is rewritten further down.
        const bool desfazendo = M->FieldByName("Situação")->AsString() == desfeitaEm;
        TQuery q;
        q.SetDatabaseName("Data_Base");
        // A function name cannot be a bound parameter, so it is joined into the text from the
        // literals passed by the three callers. The key is a value and is bound.
        q.SQL().SetText("select pkg_ordem_compra_gado." + (desfazendo ? desfaz : faz) + "(:ID)");
        q.ParamByName("ID")->SetAsFloat(id);
        q.Open();
        q.Close();
        // The new situation is read back from the table rather than assumed, because an undo does
        // not name its result: undoing an approval is expected to give "FE", undoing a
        // cancellation "PE".
        q.SQL().SetText("select situacao from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = :ID");
        q.ParamByName("ID")->SetAsFloat(id);
        q.Open();
        // Edit is called only from browse. A row that is already in edit or insert keeps its state
        // and its unsaved values.
        if (M->State() == TDataSetState::dsBrowse) M->Edit();
        // The flag must be up before the field is assigned and stay up until the save is through,
        // because the list can ask AtualizandoSituacao at any point in between to tell this write
        // from a user's.
        atualizando_ = true;
        M->FieldByName("Situação")->SetAsString(q.FieldByName("SITUACAO")->AsString());
        M->Post();
        M->ApplyUpdates();
        M->CommitUpdates();
        atualizando_ = false;
        M->Edit();
        return true;
    }

    Chamadas& chamadas_;
    bool atualizando_ = false;
};

class OrdemCompraTest : public ListaOrdensTeste {
protected:
    // DetalheOrdemCompra is a global whose factory captures this fixture. It is cleared after the
    // base teardown, so that no later test calls a factory pointing at a destroyed fixture.
    void TearDown() override {
        ListaOrdensTeste::TearDown();
        DetalheOrdemCompra = nullptr;
    }

    void ComDetalhe() {
        DetalheOrdemCompra = [this](TComponent*) { return std::make_unique<DetalheDeTeste>(chamadas); };
    }

    // The form belongs to Application and is also reached through the global F_OrdemCompra.
    // Showing it already reads the orders around today, so tests can use MainTable without
    // pressing B_Localiza. Tests that open it in a loop free it with FreeOwnedComponents between
    // passes.
    TF_OrdemCompra* Abre() {
        Application->CreateForm(Application, &F_OrdemCompra);
        F_OrdemCompra->Show();
        return F_OrdemCompra;
    }

    // The list shown on the base date 40 days ahead, on the order with this key.
    TF_OrdemCompra* AbreNaOrdem(const std::string& id) {
        TF_OrdemCompra* f = Abre();
        f->cxDatePeriodo->SetDate(hoje + 40);
        // EXPECT is used here and not ASSERT, because gtest's ASSERT macros return without a value
        // and this method has to return the form. The caller therefore goes on even when the order
        // is not found.
        EXPECT_TRUE(Application->Click(f->B_Localiza));
        EXPECT_TRUE(f->MainTable->Locate("Número Ordem Compra", Variant(std::stod(id))));
        return f;
    }

    // A new order, committed; answers its key.
    std::string Ordem(int empresa, int linha, int dias, const std::string& situacao = "PE", int pecuarista = 201,
                      const std::string& extra = {}) {
        // The purchase date is five days before the slaughter date: dias 40 gives today + 35 and
        // today + 40. `extra` is one "column=value" pair split at its first equals sign, so
        // "id_entidade_acessor=101" adds that column to the list and 101 to the values. Everything
        // is joined in as SQL text, so a text value in `extra` would need its own quotes.
        return testDb.Scalar(
            "insert into talpo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, "
            "data_compra, data_abate, situacao, id_entidade_proprietario, id_propriedade_rural, usuario, cabeca, "
            "id_destino_abate" +
            std::string(extra.empty() ? "" : ", " + extra.substr(0, extra.find('='))) + ") values (" +
            "nextval('talpo_pec.sq_ordem_compra_gado'), " + std::to_string(empresa) + ", " + std::to_string(linha) +
            ", current_date + " + std::to_string(dias - 5) + ", current_date + " + std::to_string(dias) + ", '" +
            situacao + "', " + std::to_string(pecuarista) + ", 301, 'COMPRADOR', 30, 1" +
            std::string(extra.empty() ? "" : ", " + extra.substr(extra.find('=') + 1)) +
            ") returning id_ordem_compra_gado");
    }

    // Walks the whole table and so moves the cursor to the last row; a test that needs a certain
    // order must locate it again afterwards. The set ignores the order of the rows and would hide
    // a key listed twice.
    std::set<std::string> Chaves(TQuery* table) {
        std::set<std::string> keys;
        for (table->First(); !table->Eof(); table->Next())
            keys.insert(table->FieldByName("Número Ordem Compra")->AsString());
        return keys;
    }

    // The same expression is used in the permission rows the tests insert, so this is the name to
    // expect in the user columns. The query runs while the fixture is constructed, before SetUp.
    const std::string usuario = testDb.Scalar("select upper(session_user)");
    Chamadas chamadas;
};

} // namespace

TEST_F(OrdemCompraTest, RefreshReadsTheLinesOrdersWithin14DaysOfTheBaseDateShownLeftmost) {
    // Inserted before the form opens, because the list reads the approval permission when it is
    // shown and does not read it again when the line changes.
    testDb.Exec("insert into talpo_pec.permissao_aprovacao (codigo_empresa, usuario) values (1, upper(session_user))");
    // Forty days ahead, away from the demo orders.
    const std::string antes = Ordem(1, 1, 40 - 15), primeiro = Ordem(1, 1, 40 - 14), base = Ordem(1, 1, 40),
                      ultimo = Ordem(1, 1, 40 + 14), depois = Ordem(1, 1, 40 + 15), outraLinha = Ordem(1, 2, 40),
                      outraEmpresa = Ordem(2, 3, 40, "PE", 203);
    TF_OrdemCompra* f = Abre();
    EXPECT_EQ(f->DataBase(), hoje);
    EXPECT_EQ(f->DBPlanner2->LeftDate(), hoje);
    // 14 days before the base date, the date itself and 14 days after make 29 columns.
    EXPECT_EQ(f->DBPlanner2->ColumnCount(), 29);
    EXPECT_EQ(f->form, "O");
    EXPECT_TRUE(f->PermissaoAprovacao());

    f->cxDatePeriodo->SetDate(hoje + 40);
    ASSERT_TRUE(Application->Click(f->B_Localiza));
    EXPECT_EQ(Chaves(f->MainTable), (std::set<std::string>{primeiro, base, ultimo}));
    EXPECT_EQ(f->DBPlanner2->LeftDate(), hoje + 40);
    // LeftDate is the base date, yet the columns start 14 days earlier: column 0 is day 26, column
    // 14 is day 40 and column 28 is day 54. The orders on days 25 and 55 fall just outside, those
    // on 26 and 54 just inside.
    EXPECT_EQ(f->DBPlanner2->ColumnDate(0), hoje + 26);
    EXPECT_EQ(f->DBPlanner2->ColumnDate(28), hoje + 54);
    EXPECT_EQ(f->DBPlanner2->ItemCount(), 3);
    // Takes the key from the row on which Chaves left the cursor. Any of the three orders will do,
    // since all were created pending and for the same owner.
    TPlannerItem* item = f->DBPlanner2->FindItemByKey(f->MainTable->FieldByName("Número Ordem Compra")->AsVariant());
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->PlainText().find("Pec: João Batista Rezende"), std::string::npos) << item->PlainText();
    EXPECT_EQ(item->Color, RGB(255, 255, 128));

    // Another line of the same company, then a line of the other company: the
    // list follows the line, the approval permission stays the one read at show.
    ASSERT_TRUE(Application->SelectItem(f->DBLookupComboBox1, 1));
    EXPECT_EQ(f->LinhaProducao(), 2);
    EXPECT_EQ(Chaves(f->MainTable), (std::set<std::string>{outraLinha}));
    ASSERT_TRUE(Application->SelectItem(f->DBLookupComboBox1, 2));
    EXPECT_EQ(f->Empresa(), 2);
    EXPECT_EQ(Chaves(f->MainTable), (std::set<std::string>{outraEmpresa}));
    EXPECT_EQ(f->Q_Parametros->FieldByName("APROVACAO_ORDEM_COMPRA")->AsInteger(), 0);
    EXPECT_TRUE(f->PermissaoAprovacao());
    (void)antes;
    (void)depois;
}

// As a person at the console sees the list: every order the planner counts,
// on whichever day of the 29 it falls, and each item in its situation's colour
// named as the legend under the planner names it.
TEST_F(OrdemCompraTest, TheConsoleListsEveryOrderThePlannerCountsInItsSituationsLegendColour) {
    TF_OrdemCompra* f = Abre();
    const std::string text = ConsoleDriver::Render(*f);
    const int count = f->DBPlanner2->ItemCount();
    ASSERT_GT(count, 7) << "the demo orders lie on more days than the seven shown";
    EXPECT_NE(text.find("DBPlanner2 (TDBPlanner) \"" + DateToStr(hoje) + ", " + std::to_string(count) + " items\""),
              std::string::npos)
        << text;
    // Maps each situation to the start of the text the console prints for its item: colour, then
    // legend name. The lookup below uses at(), so an item in a situation that is not listed here
    // throws and fails the test.
    const std::map<std::string, std::string> legenda = {
        {"PE", "{clBlack \"Pendentes\" / "}, {"FE", "{clRed \"Fechadas\" / "},     {"RE", "{clGreen \"Recebidas\" / "},
        {"AP", "{clBlue \"Aprovadas\" / "},  {"AC", "{clPurple \"Calculadas\" / "}, {"CA", "{clFuchsia \"Canceladas\" / "}};
    std::set<std::string> situacoes;
    for (int i = 0; i < count; ++i) {
        const TPlannerItem* item = f->DBPlanner2->Items(i);
        // Looks the situation up by the item's key, so the check does not depend on planner items
        // and table rows being in the same order.
        const std::string situacao = f->MainTable->Lookup("Número Ordem Compra", item->DBKey, "Situação").AsString();
        situacoes.insert(situacao);
        std::string linha;
        std::istringstream in(text);
        // Finds the printed line carrying this item's index. The closing bracket keeps "[1] " from
        // matching "[11] ". If several lines match, the last one counts; if none does, linha stays
        // empty and the expectation below fails.
        for (std::string l; std::getline(in, l);)
            if (l.find("[" + std::to_string(i) + "] ") != std::string::npos) linha = l;
        EXPECT_NE(linha.find(legenda.at(situacao)), std::string::npos) << "item " << i << " (" << situacao << "):\n" << text;
    }
    EXPECT_TRUE(situacoes.count("AP")) << text;
}

TEST_F(OrdemCompraTest, CriteriaAreBoundSoQuotesAndHostileTextsAreJustValues) {
    // The doubled quote is SQL's way to write one quote inside a literal, so the stored name is
    // José D'Ávila, as the field is expected to show it.
    testDb.Exec("update talpo_ven.entidade set nome = 'José D''Ávila' where id_entidade = 201");
    testDb.Exec("update talpo_ven.entidade set nome = 'Assessor O''Brien' where id_entidade = 101");
    const std::string comAgente = Ordem(1, 1, 40, "PE", 201, "id_entidade_acessor=101");
    Ordem(1, 1, 41, "FE", 202);
    TF_OrdemCompra* f = Abre();
    f->cxDatePeriodo->SetDate(hoje + 40);
    ASSERT_TRUE(Application->Click(f->B_Localiza));
    ASSERT_EQ(f->MainTable->RecordCount(), 2);
    ASSERT_TRUE(f->MainTable->Locate("Número Ordem Compra", Variant(std::stod(comAgente))));
    EXPECT_EQ(f->MainTable->FieldByName("Pecuarista")->AsString(), "José D'Ávila");
    EXPECT_EQ(f->MainTable->FieldByName("Assessor Pecuário")->AsString(), "Assessor O'Brien");
    EXPECT_NE(f->DBPlanner2->FindItemByKey(Variant(std::stod(comAgente)))->PlainText().find("Ass: Assessor O'Brien"),
              std::string::npos);

    // The agent and a situation text that would break a spliced statement.
    f->MainTable->Close();
    f->MainTable->ParamByName("ASSESSOR")->SetAsFloat(101);
    f->MainTable->Open();
    EXPECT_EQ(Chaves(f->MainTable), (std::set<std::string>{comAgente}));
    f->MainTable->Close();
    // The agent criterion is put back to 0 before the situations are tried, so that the agent 101
    // of the previous step no longer narrows the list. All six situation parameters then get the
    // same text; as a bound value it equals no order's situation, and the list comes back empty.
    f->MainTable->ParamByName("ASSESSOR")->SetAsFloat(0);
    for (int i = 1; i <= 6; ++i)
        f->MainTable->ParamByName("SITUACAO" + std::to_string(i))->SetAsString("PE') or ('1' = '1");
    f->MainTable->Open();
    EXPECT_TRUE(f->MainTable->IsEmpty());
}

TEST_F(OrdemCompraTest, NewOrderTakesItsDefaultsAndIsWrittenBackWithEveryColumn) {
    // Three orders of any company already on today's slaughter date.
    const int jaNoDia = std::stoi(testDb.Scalar(
        "select count(*) from talpo_pec.ordem_compra_gado where data_abate >= current_date "
        "and data_abate < current_date + 1"));
    ComDetalhe();
    TF_OrdemCompra* f = Abre();
    // Predicts the key the click will draw: PostgreSQL's last_value is the last number handed out,
    // so the next is one higher. This holds only if nothing else draws from the sequence in
    // between, hence the reading right before the click.
    const double proxima = std::stod(testDb.Scalar("select last_value + 1 from talpo_pec.sq_ordem_compra_gado"));
    ASSERT_TRUE(Application->Click(f->B_Novo));
    EXPECT_EQ(chamadas.novo, 1);
    TQuery* m = f->MainTable;
    ASSERT_EQ(m->State(), TDataSetState::dsInsert);
    EXPECT_EQ(m->FieldByName("Número Ordem Compra")->AsFloat(), proxima);
    EXPECT_EQ(m->FieldByName("ID_ORDEM_COMPRA_GADO")->AsFloat(), proxima);
    EXPECT_EQ(m->FieldByName("Empresa")->AsInteger(), 1);
    EXPECT_EQ(m->FieldByName("ID_LINHA_PRODUCAO")->AsInteger(), 1);
    EXPECT_EQ(m->FieldByName("Situação")->AsString(), "PE");
    EXPECT_EQ(m->FieldByName("Comprador")->AsString(), usuario);
    for (const char* data : {"Data", "DATA_EMISSAO", "Data Embarque", "Data Abate"})
        EXPECT_EQ(m->FieldByName(data)->AsDateTime(), hoje) << data;
    for (const char* um : {"Peso Morto", "Pesar Balança", "VALOR_ICMS", "Código Moeda"})
        EXPECT_EQ(m->FieldByName(um)->AsFloat(), 1) << um;
    EXPECT_EQ(m->FieldByName("Tipo Frete")->AsString(), "C");
    EXPECT_EQ(m->FieldByName("TIPO_ABATE")->AsString(), "P");
    for (const char* zero : {"Funrural", "VALOR_FUNRURAL", "CABECA", "NEGOCIACAO_MERCADO_FUTURO", "VALOR_BASE_MACHO",
                             "RASTREADO", "PRIORIDADE_SOLICITACAO", "IMPRIMIR_ETIQUETA_COURO"}) {
        // Null is checked separately, since an empty field may also read as 0 and would then pass
        // for a default that was really set.
        EXPECT_FALSE(m->FieldByName(zero)->IsNull()) << zero;
        EXPECT_EQ(m->FieldByName(zero)->AsFloat(), 0) << zero;
    }
    EXPECT_EQ(m->FieldByName("CAMPO_RESOURCE")->AsInteger(), jaNoDia);

    // The row reaches the database through the list's write statements, once
    // the parties the save requires are given as the detail would fill them.
    m->FieldByName("Código Pecuarista")->SetAsFloat(2001);
    m->FieldByName("ID_ENTIDADE_PROPRIETARIO")->SetAsFloat(201);
    m->FieldByName("ID_PECUARISTA")->SetAsFloat(201);
    m->FieldByName("ID_PROPRIEDADE_RURAL")->SetAsFloat(301);
    m->FieldByName("ID_DESTINO_ABATE")->SetAsFloat(1);
    m->FieldByName("CABECA")->SetAsFloat(42);
    m->Post();
    m->ApplyUpdates();
    m->CommitUpdates();
    const std::string chave = m->FieldByName("Número Ordem Compra")->AsString();
    // In SQL, joining with a null gives null, so a single column left unwritten would spoil the
    // whole text. The 42 shows that the head count given above replaced the default 0.
    EXPECT_EQ(testDb.Scalar("select situacao || '/' || cabeca || '/' || tipo_frete || '/' || id_linha_producao || '/' "
                            "|| usuario from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = " + chave),
              "PE/42/C/1/" + usuario);
    // The row exists by now, so this second save goes through the update statement, where the
    // first one went through the insert. The quote in the text must arrive unchanged.
    m->Edit();
    m->FieldByName("Observação")->SetAsString("Gado d'água");
    m->Post();
    m->ApplyUpdates();
    m->CommitUpdates();
    EXPECT_EQ(testDb.Scalar("select observacao from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = " + chave),
              "Gado d'água");
}

TEST_F(OrdemCompraTest, SituationButtonsFollowTheSituationTheApprovalSwitchAndThePermission) {
    struct Caso {
        const char* situacao;
        bool fechar, cancelar, aprovar; // aprovar: with approval on and the permission held
        // Counts from 1 while the loop below counts from 0, so 4 for "AP" means botoes[3]. With 0
        // no button matches, and the null hint of "PE" and "RE" is never read.
        int desfazer;                   // the button with the undo glyph (1-4), 0 none
        const char* dica;
    } casos[] = {
        {"PE", true, true, false, 0, nullptr},
        {"FE", true, false, true, 1, "Desfazer fechamento"},
        {"CA", false, true, false, 2, "Desfazer cancelamento"},
        {"AC", false, false, false, 3, "Desfazer calculo de acerto"},
        {"AP", false, false, true, 4, "Desfazer aprovação"},
        {"RE", false, false, false, 0, nullptr},
    };
    // One order per situation, all on a day and line without others, so that locating by situation
    // below finds exactly the order of that case.
    for (const Caso& c : casos) Ordem(1, 1, 40, c.situacao);
    for (bool permissao : {true, false}) {
        SCOPED_TRACE(permissao ? "with the permission" : "without the permission");
        if (permissao)
            testDb.Exec("insert into talpo_pec.permissao_aprovacao (codigo_empresa, usuario) values (1, upper(session_user))");
        else
            testDb.Exec("delete from talpo_pec.permissao_aprovacao where usuario = upper(session_user)");
        TF_OrdemCompra* f = Abre();
        f->cxDatePeriodo->SetDate(hoje + 40);
        ASSERT_TRUE(Application->Click(f->B_Localiza));
        TSpeedButton* botoes[] = {f->SpeedButton1, f->SpeedButton2, f->SpeedButton3, f->SpeedButton4};
        const char* normais[] = {"Fecha Ordem Compra", "Cancela Aprovação", "Calcula Ordem Compra", "Aprova Ordem Compra"};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.situacao);
            // Moving to the row is all that happens before the buttons are checked: they have to
            // follow the cursor without any click.
            ASSERT_TRUE(f->MainTable->Locate("Situação", Variant(c.situacao)));
            EXPECT_EQ(f->SpeedButton1->Enabled(), c.fechar);
            EXPECT_EQ(f->SpeedButton2->Enabled(), c.cancelar);
            EXPECT_FALSE(f->SpeedButton3->Enabled());
            EXPECT_EQ(f->SpeedButton4->Enabled(), c.aprovar && permissao);
            for (int i = 0; i < 4; ++i) {
                // The undo glyph and hint depend on the situation alone. Without the permission,
                // SpeedButton4 on an approved order is disabled but still shows them.
                EXPECT_EQ(botoes[i]->Glyph() == "Retorna", c.desfazer == i + 1) << i;
                EXPECT_EQ(botoes[i]->Hint(), c.desfazer == i + 1 ? c.dica : normais[i]) << i;
            }
        }
        // Frees the list, so that the next pass opens a new one and reads the changed permission
        // at show.
        Application->FreeOwnedComponents();
    }
    // The other company has approval off: no one approves there.
    const std::string fechada = Ordem(2, 3, 40, "FE", 203);
    // The permission is granted for company 2 as well, and the order is closed, so the company's
    // approval switch is the only thing left that can keep SpeedButton4 disabled.
    testDb.Exec("insert into talpo_pec.permissao_aprovacao (codigo_empresa, usuario) values (2, upper(session_user))");
    TF_OrdemCompra* f = Abre();
    f->cxDatePeriodo->SetDate(hoje + 40);
    ASSERT_TRUE(Application->SelectItem(f->DBLookupComboBox1, 2));
    ASSERT_TRUE(f->MainTable->Locate("Número Ordem Compra", Variant(std::stod(fechada))));
    EXPECT_TRUE(f->SpeedButton1->Enabled());
    EXPECT_FALSE(f->SpeedButton4->Enabled());
}

TEST_F(OrdemCompraTest, CloseRefusesPaymentTermsBelow100PercentWithoutAskingTheDetail) {
    // The first case adds up to 60 + 39.5 = 99.5, shown with a decimal comma as "99,5". The second
    // has no payment rows at all, which must count as 0 and not as missing.
    struct Caso {
        const char* parcelas; // percentages of the payment rows
        const char* mostrado;
    } casos[] = {{"60, 39.5", "99,5"}, {"", "0"}};
    ComDetalhe();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mostrado);
        const std::string id = Ordem(1, 1, 40);
        if (*c.parcelas)
            testDb.Exec("insert into talpo_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, "
                        "codigo_forma_pagamento, porcentagem) select " + id + ", 1, p from unnest(array[" +
                        c.parcelas + "]::numeric[]) p");
        TF_OrdemCompra* f = Abre();
        f->cxDatePeriodo->SetDate(hoje + 40);
        ASSERT_TRUE(Application->Click(f->B_Localiza));
        ASSERT_TRUE(f->MainTable->Locate("Número Ordem Compra", Variant(std::stod(id))));
        // Messages from the previous pass are dropped, so that exactly one message can be expected
        // after the click. The answer is then registered before the click, because the dialog
        // opens inside it; it names only the end of the full text.
        ui.ClearTranscript();
        ui.Answer(mrOk, "Percentual informado na Ordem de Compra: " + std::string(c.mostrado) + "%!");
        ASSERT_TRUE(Application->Click(f->SpeedButton1));
        const auto mensagens = ui.Messages();
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0].messageKind, mtError);
        EXPECT_EQ(mensagens[0].text,
                  "Somente é permitido fazer o fechamento da ordem de compra caso o percentual de pagamento seja "
                  "igual a 100%! \rPercentual informado na Ordem de Compra: " + std::string(c.mostrado) + "%!");
        EXPECT_EQ(chamadas.fechar, 0);
        EXPECT_EQ(testDb.Scalar("select situacao from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = " + id),
                  "PE");
        Application->FreeOwnedComponents();
    }
}

TEST_F(OrdemCompraTest, CloseRefusesAnInstalmentAboveThatDaysPurchaseCash) {
    testDb.Exec("update talpo_pec.parametros set ativa_alcada_compra = 1 where codigo_empresa = 1");
    const std::string id = Ordem(1, 1, 40);
    // The update on conflict makes the amount certain even if the database already holds a row for
    // that company and day.
    testDb.Exec("insert into talpo_pec.alcada_compra_diaria (codigo_empresa, data, caixa_disponivel) values "
                "(1, current_date + 45, 1234.5) on conflict (codigo_empresa, data) do update set caixa_disponivel = 1234.5");
    // The percentages make 100, so the payment terms check lets the order through to the cash
    // check. The second instalment, 2500.75, exceeds the day's 1234.50. The row's own
    // caixa_disponivel of 2000 differs on purpose: the message must quote the daily table.
    testDb.Exec("insert into talpo_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento, "
                "porcentagem, data, valor_parcela, caixa_disponivel) values (" + id + ", 1, 50, current_date + 40, "
                "1000, 5000), (" + id + ", 3, 50, current_date + 45, 2500.75, 2000)");
    ComDetalhe();
    TF_OrdemCompra* f = AbreNaOrdem(id);
    ui.Answer(mrOk, "Não foi possível fechar a Ordem de Compra, porque o \"Valor da Parcela\" com vencimento " +
                        DateToStr(hoje + 45) + " excedeu o \"Caixa Disponível\" para esta data na empresa 1!\r\n"
                        "Valor Parcela: 2.500,75, Caixa Disponível: 1.234,50");
    ASSERT_TRUE(Application->Click(f->SpeedButton1));
    EXPECT_EQ(chamadas.fechar, 0);
}

TEST_F(OrdemCompraTest, CloseCancelAndApproveFromTheListLeaveSituationDatesAndHistory) {
    testDb.Exec("insert into talpo_pec.permissao_aprovacao (codigo_empresa, usuario) values (1, upper(session_user))");
    const std::string id = Ordem(1, 1, 40);
    const std::string outra = Ordem(1, 1, 41);
    // Both orders get terms of 50 + 50 = 100 percent, so closing is not refused over the
    // percentage.
    for (const std::string& o : {id, outra})
        testDb.Exec("insert into talpo_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento, "
                    "porcentagem) values (" + o + ", 1, 50), (" + o + ", 3, 50)");
    ComDetalhe();
    TF_OrdemCompra* f = Abre();
    f->cxDatePeriodo->SetDate(hoje + 40);
    ASSERT_TRUE(Application->Click(f->B_Localiza));
    auto linha = [&](const std::string& key) {
        return f->MainTable->Locate("Número Ordem Compra", Variant(std::stod(key)));
    };
    // Reads the saved order from the database and not the list's row, which could still hold
    // unsaved values. Nulls become "-", because one null would turn the whole joined text into
    // null.
    auto gravado = [&](const std::string& key) {
        return testDb.Scalar("select situacao || '/' || coalesce(to_char(data_fechamento, 'YYYY-MM-DD'), '-') || '/' || "
                             "coalesce(usuario_fechamento, '-') from talpo_pec.ordem_compra_gado "
                             "where id_ordem_compra_gado = " + key);
    };
    const std::string dataServidor = testDb.Scalar("select to_char(current_date, 'YYYY-MM-DD')");

    // Close: the detail's package call, then the list's closing steps.
    ASSERT_TRUE(linha(id));
    ASSERT_TRUE(Application->Click(f->SpeedButton1));
    EXPECT_EQ(chamadas.fechar, 1);
    EXPECT_EQ(f->MainTable->FieldByName("Situação")->AsString(), "FE");
    EXPECT_EQ(f->MainTable->FieldByName("Descrição Situação")->AsString(), "Fechada");
    EXPECT_EQ(gravado(id), "FE/" + dataServidor + "/" + usuario);
    EXPECT_TRUE(f->SpeedButton4->Enabled());

    // Approve and undo: the login is confirmed by the user; history rows AP then CA.
    auto confirma = [](TCustomForm& login) {
        // Both settings are made in place of typing a user and password: conectou reports a
        // successful login, and the modal result closes the window.
        static_cast<TCF_Login&>(login).conectou = true;
        login.SetModalResult(mrOk);
    };
    ui.When("TF_LoginOrdemCompra").Do(confirma);
    ASSERT_TRUE(Application->Click(f->SpeedButton4));
    EXPECT_EQ(chamadas.aprovar, 1);
    EXPECT_EQ(f->MainTable->FieldByName("Situação")->AsString(), "AP");
    EXPECT_EQ(f->MainTable->FieldByName("Descrição Situação")->AsString(), "Aprovada");
    ui.When("TF_LoginOrdemCompra").Do(confirma);
    ASSERT_TRUE(Application->Click(f->SpeedButton4));
    EXPECT_EQ(f->MainTable->FieldByName("Situação")->AsString(), "FE");
    EXPECT_EQ(f->MainTable->FieldByName("Descrição Situação")->AsString(), "Fechada");
    EXPECT_EQ(f->MainTable->FieldByName("DATA_FECHAMENTO")->AsDateTime(), hoje);
    EXPECT_EQ(f->MainTable->FieldByName("USUARIO_FECHAMENTO")->AsString(), usuario);
    EXPECT_EQ(testDb.Scalar("select string_agg(tipo, ',' order by id_historico_aprovacao_compra) from "
                            "talpo_pec.historico_aprovacao_compra where id_ordem_compra_gado = " + id),
              "AP,CA");

    // A refused login stops before the detail is asked.
    ui.When("TF_LoginOrdemCompra").Close();
    ui.Answer(mrOk, "Usuário e Senha não conferem!");
    ASSERT_TRUE(Application->Click(f->SpeedButton4));
    EXPECT_EQ(chamadas.aprovar, 2);

    // Cancel and undo on the other order.
    ASSERT_TRUE(linha(outra));
    ASSERT_TRUE(Application->Click(f->SpeedButton2));
    EXPECT_EQ(f->MainTable->FieldByName("Situação")->AsString(), "CA");
    EXPECT_EQ(f->MainTable->FieldByName("Descrição Situação")->AsString(), "Cancelada");
    EXPECT_TRUE(f->MainTable->FieldByName("DATA_FECHAMENTO")->IsNull());
    EXPECT_EQ(f->SpeedButton2->Glyph(), "Retorna");
    ASSERT_TRUE(Application->Click(f->SpeedButton2));
    EXPECT_EQ(f->MainTable->FieldByName("Situação")->AsString(), "PE");
    EXPECT_EQ(f->MainTable->FieldByName("Descrição Situação")->AsString(), "Pendente");
    EXPECT_EQ(chamadas.cancelar, 2);
}

// The list's closing steps save the row inside a transaction the host holds
// open and leave that transaction to the host.
TEST_F(OrdemCompraTest, ClosingInsideTheHostsTransactionLeavesItToTheHost) {
    const std::string id = Ordem(1, 1, 40);
    testDb.Exec("insert into talpo_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento, "
                "porcentagem) values (" + id + ", 1, 100)");
    ComDetalhe();
    TF_OrdemCompra* f = AbreNaOrdem(id);
    // Opened directly on the connection the list works with, so the list finds a transaction it
    // did not start. PQclear frees the result, which libpq leaves to the caller.
    PQclear(PQexec(host.get(), "begin"));
    ASSERT_TRUE(Application->Click(f->SpeedButton1));
    EXPECT_EQ(f->MainTable->FieldByName("Situação")->AsString(), "FE") << ui.TranscriptText();
    // PQTRANS_INTRANS means the transaction is still open and no statement in it has failed; a
    // failed one would show as PQTRANS_INERROR. The rollback then has to bring "PE" back, which it
    // could not do if the list had committed on the way.
    EXPECT_EQ(PQtransactionStatus(host.get()), PQTRANS_INTRANS);
    PQclear(PQexec(host.get(), "rollback"));
    EXPECT_EQ(testDb.Scalar("select situacao from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = " + id),
              "PE");
}

// Two decimals for money, rates, quantities and distances only: flags and
// counts of days or trips show as they are.
TEST_F(OrdemCompraTest, OnlyMoneyRatesQuantitiesAndDistancesShowTwoDecimals) {
    Ordem(1, 1, 0);
    TF_OrdemCompra* f = Abre();
    ASSERT_FALSE(f->MainTable->IsEmpty());
    // Weights at origin have three decimals and the Funrural surcharge rate one, while CABECA, a
    // head count, is shown with two. An empty format means the value appears as it is, so Peso
    // Morto reads "1" and not "1.00".
    const std::pair<const char*, const char*> formatos[] = {
        {"Valor Total", "##,###,##0.00"},     {"ALIQUOTA_ICMS", "##,###,##0.00"},
        {"VALOR_COMISSAO", "##,###,##0.00"},  {"CABECA", "##,###,##0.00"},
        {"Distância Total", "##,###,##0.00"}, {"KM_FRETE", "##,###,##0.00"},
        {"PESO_ORIGEM", "##,###,##0.000"},    {"PERCENTUAL_ACRESCIMO_FUNRURAL", "##,###,##0.0"},
        {"Peso Morto", ""},                   {"Pesar Balança", ""},
        {"Funrural", ""},                     {"RASTREADO", ""},
        {"NEGOCIACAO_MERCADO_FUTURO", ""},    {"DIAS_PRAZO_NEGOCIADO", ""},
        {"DIAS_MEDIA_INDICADORES", ""},       {"PRIORIDADE_SOLICITACAO", ""},
        {"Viagens", ""},                      {"Código Moeda", ""},
    };
    for (const auto& [campo, formato] : formatos)
        EXPECT_EQ(f->MainTable->FieldByName(campo)->DisplayFormat(), formato) << campo;
    EXPECT_EQ(f->MainTable->FieldByName("Peso Morto")->DisplayText(), "1");
}

TEST_F(OrdemCompraTest, ActionsOfLaterBuildsSayTheyAreNotAvailable) {
    const std::string id = Ordem(1, 1, 0);
    TF_OrdemCompra* f = Abre();
    ASSERT_TRUE(f->MainTable->Locate("Número Ordem Compra", Variant(std::stod(id))));
    // ComDetalhe is not called here, so no detail factory is installed. Each click opens its own
    // message and needs its own registered answer.
    for (TControl* botao : std::initializer_list<TControl*>{f->B_Novo, f->B_Altera, f->SpeedButton1}) {
        SCOPED_TRACE(botao->Name());
        ui.Answer(mrOk, "não está disponível nesta versão");
        ASSERT_TRUE(Application->Click(botao));
    }
}

TEST_F(OrdemCompraTest, MovingAnItemChangesTheSlaughterDateAndDoubleClickChanges) {
    const std::string id = Ordem(1, 1, 40);
    ComDetalhe();
    TF_OrdemCompra* f = Abre();
    f->cxDatePeriodo->SetDate(hoje + 40);
    ASSERT_TRUE(Application->Click(f->B_Localiza));
    TPlannerItem* item = f->DBPlanner2->FindItemByKey(Variant(std::stod(id)));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(f->DBPlanner2->MoveItemByUser(item, 16, 0)); // read-only items by default
    item->ReadOnly = false;
    // Column 0 is day 26 when the base date is day 40, so column 16 is 26 + 16 = 42, two days
    // after the order's column 14. The move has to be stored at once, since the date is read from
    // the database next.
    ASSERT_TRUE(f->DBPlanner2->MoveItemByUser(item, 16, 0));
    EXPECT_EQ(testDb.Scalar("select data_abate::date - current_date from talpo_pec.ordem_compra_gado "
                            "where id_ordem_compra_gado = " + id),
              "42");
    // The item is looked up again by key instead of reusing the earlier pointer, as the planner
    // may have rebuilt its items after the move.
    ASSERT_TRUE(f->DBPlanner2->DblClickItemByUser(f->DBPlanner2->FindItemByKey(Variant(std::stod(id)))));
    EXPECT_EQ(chamadas.altera, 1);
}
