// The order list's search dialog against a fresh clone of the demo database:
// the criteria it binds on the list's orders and totals, the rancher codes
// that exclude each other and the codes of the wrong type it refuses.

#include "purchaseorders/TF_OrdemCompra.h"
#include "tests/purchaseorders/ListaOrdensTeste.h"
#include "purchaseorders/TF_OrdemCompraPesquisa.h"

#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;

namespace {

class PesquisaOrdemTest : public ListaOrdensTeste {
protected:
    // The list and its search dialog, shown.
    TF_OrdemCompraPesquisa* Abre() {
        Application->CreateForm(Application, &F_OrdemCompra);
        F_OrdemCompra->Show();
        EXPECT_TRUE(F_OrdemCompra->B_Pesquisa_Principal->Visible());
        EXPECT_TRUE(Application->Click(F_OrdemCompra->B_Pesquisa_Principal));
        return F_OrdemCompra->F_OrdemCompraPesquisa;
    }

    // A new order of company 1, line 1, slaughtered `dias` from today; answers its key.
    std::string Ordem(int dias, const std::string& situacao = "PE", int pecuarista = 201,
                      const std::string& agente = "null") {
        return testDb.Scalar(
            "insert into talpo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, "
            "data_compra, data_abate, situacao, id_entidade_proprietario, id_entidade_acessor, id_propriedade_rural, "
            "usuario, cabeca, id_destino_abate) values (nextval('talpo_pec.sq_ordem_compra_gado'), 1, 1, "
            "current_date + " + std::to_string(dias - 5) + ", current_date + " + std::to_string(dias) + ", '" +
            situacao + "', " + std::to_string(pecuarista) + ", " + agente +
            ", 301, 'COMPRADOR', 30, 1) returning id_ordem_compra_gado");
    }

    std::set<std::string> Chaves() {
        std::set<std::string> keys;
        TQuery* table = F_OrdemCompra->MainTable;
        for (table->First(); !table->Eof(); table->Next())
            keys.insert(table->FieldByName("Número Ordem Compra")->AsString());
        return keys;
    }

    // The keys found among `entre` by the search.
    std::set<std::string> Encontradas(TF_OrdemCompraPesquisa* p, const std::set<std::string>& entre) {
        EXPECT_TRUE(Application->Click(p->SpeedButton1));
        EXPECT_TRUE(F_OrdemCompra->Q_TotalOrdemCompra->Active());
        std::set<std::string> achadas;
        for (const std::string& k : Chaves())
            if (entre.count(k)) achadas.insert(k);
        return achadas;
    }

};

} // namespace

TEST_F(PesquisaOrdemTest, SituationsDatesNumberAndAgentNarrowTheListAndItsTotals) {
    // Ninety days ahead, far from the list's planner and from the demo orders.
    const std::string pendente = Ordem(90, "PE", 201, "101"), fechada = Ordem(91, "FE", 202),
                      aprovada = Ordem(92, "AP", 202), cancelada = Ordem(95, "CA", 201);
    const std::set<std::string> todas{pendente, fechada, aprovada, cancelada};
    TF_OrdemCompraPesquisa* p = Abre();
    EXPECT_EQ(p->FormStyle(), fsStayOnTop);
    EXPECT_EQ(p->Position(), poScreenCenter);
    EXPECT_EQ(p->AdrockDateTimeEdit1->Date(), hoje);
    EXPECT_EQ(p->DBLookupComboBox1->Text(), "<Todas>");
    EXPECT_FALSE(p->RadioGroup1->Enabled());

    // "Selecionar Data" unticked: no date limits the search, whatever the dates show.
    EXPECT_EQ(Encontradas(p, todas), (std::set<std::string>{pendente, fechada}));

    // No situation ticked finds nothing; the approved and cancelled ones when ticked.
    ASSERT_TRUE(Application->SelectTab(p->TabSheet3));
    for (TCheckBox* b : {p->CheckBox1, p->CheckBox2, p->CheckBox3}) ASSERT_TRUE(Application->Click(b));
    EXPECT_TRUE(Encontradas(p, todas).empty());
    EXPECT_TRUE(Chaves().empty());
    for (TCheckBox* b : {p->CheckBox1, p->CheckBox2, p->CheckBox5, p->CheckBox6}) ASSERT_TRUE(Application->Click(b));
    EXPECT_EQ(Encontradas(p, todas), todas);

    // A slaughter period: ticking enables the period on today's date.
    ASSERT_TRUE(Application->SelectTab(p->TabSheet2));
    ASSERT_TRUE(Application->Click(p->CheckBox7));
    EXPECT_TRUE(p->RadioGroup1->Enabled());
    EXPECT_EQ(p->AdrockDateTimeEdit2->Date(), hoje);
    EXPECT_TRUE(Encontradas(p, todas).empty());
    p->AdrockDateTimeEdit1->SetDate(hoje + 91);
    p->AdrockDateTimeEdit2->SetDate(hoje + 92);
    EXPECT_EQ(Encontradas(p, todas), (std::set<std::string>{fechada, aprovada}));
    // By purchase date (five days before slaughter) the same period holds other orders.
    ASSERT_TRUE(Application->SelectItem(p->RadioGroup1, 0));
    p->AdrockDateTimeEdit1->SetDate(hoje + 85);
    p->AdrockDateTimeEdit2->SetDate(hoje + 86);
    EXPECT_EQ(Encontradas(p, todas), (std::set<std::string>{pendente, fechada}));
    // Unticking empties and disables the dates.
    ASSERT_TRUE(Application->Click(p->CheckBox7));
    EXPECT_EQ(p->AdrockDateTimeEdit1->Text(), "");
    EXPECT_FALSE(p->AdrockDateTimeEdit2->Enabled());
    EXPECT_EQ(Encontradas(p, todas), todas);

    // Order number, then agent 1001 (entity 101).
    ASSERT_TRUE(Application->SelectTab(p->TabSheet1));
    ASSERT_TRUE(Application->TypeText(p->NumEdit6, aprovada));
    EXPECT_EQ(Encontradas(p, todas), (std::set<std::string>{aprovada}));
    ASSERT_TRUE(Application->TypeText(p->NumEdit6, "0"));
    ASSERT_TRUE(Application->TypeText(p->NumEdit4, "1001"));
    ASSERT_TRUE(Application->Leave(p->NumEdit4));
    EXPECT_EQ(p->Label6->Caption(), "Antônio Carlos Bezerra");
    EXPECT_EQ(p->assessor, 101);
    EXPECT_EQ(Encontradas(p, todas), (std::set<std::string>{pendente}));
    EXPECT_EQ(F_OrdemCompra->Q_TotalOrdemCompra->Params().ParamByName("ASSESSOR")->AsFloat(), 101);
}

TEST_F(PesquisaOrdemTest, TheRancherCodesExcludeEachOtherAndCodesOfTheWrongTypeAreEmptied) {
    const std::string de201 = Ordem(90, "PE", 201), de202 = Ordem(91, "PE", 202);
    TF_OrdemCompraPesquisa* p = Abre();

    ASSERT_TRUE(Application->TypeText(p->NumEdit5, "2002"));
    ASSERT_TRUE(Application->Leave(p->NumEdit5));
    EXPECT_FALSE(p->NumEdit1->Enabled());
    EXPECT_FALSE(p->SpeedButton4->Enabled());
    EXPECT_EQ(p->proprietario, 202);
    EXPECT_EQ(Encontradas(p, {de201, de202}), (std::set<std::string>{de202}));
    EXPECT_EQ(F_OrdemCompra->MainTable->Params().ParamByName("PROPRIETARIO_NOTA")->AsFloat(), 0);

    // Clearing it gives the other code back.
    ASSERT_TRUE(Application->TypeText(p->NumEdit5, "0"));
    ASSERT_TRUE(Application->Leave(p->NumEdit5));
    EXPECT_EQ(p->Label7->Caption(), "<Todos>");
    EXPECT_TRUE(p->NumEdit1->Enabled());
    EXPECT_TRUE(p->SpeedButton4->Enabled());
    EXPECT_EQ(Encontradas(p, {de201, de202}), (std::set<std::string>{de201, de202}));

    // "Pecuarista Nota" greys "Pecuarista OC" and searches the invoices' supplier.
    ASSERT_TRUE(Application->TypeText(p->NumEdit1, "2001"));
    ASSERT_TRUE(Application->Leave(p->NumEdit1));
    EXPECT_FALSE(p->NumEdit5->Enabled());
    EXPECT_FALSE(p->SpeedButton3->Enabled());
    ASSERT_TRUE(Application->Click(p->SpeedButton1));
    EXPECT_EQ(F_OrdemCompra->MainTable->Params().ParamByName("PROPRIETARIO_NOTA")->AsFloat(), 1);
    EXPECT_EQ(F_OrdemCompra->MainTable->Params().ParamByName("PROPRIETARIO")->AsFloat(), 201);
    ASSERT_TRUE(Application->TypeText(p->NumEdit1, "0"));
    ASSERT_TRUE(Application->Leave(p->NumEdit1));

    // An agent's code is no rancher, a rancher's no agent, an unknown code neither.
    struct Caso {
        TNumEdit* edit;
        TLabel* nome;
        const char* codigo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {p->NumEdit5, p->Label7, "1001", "O Código selecionado não é um pecuarista válido!"},
        {p->NumEdit1, p->Label8, "1002", "O Código selecionado não é um pecuarista válido!"},
        {p->NumEdit4, p->Label6, "2001", "O Código selecionado não é um assessor válido!"},
        {p->NumEdit4, p->Label6, "987654", "O Código selecionado não é um assessor válido!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        ASSERT_TRUE(Application->TypeText(c.edit, c.codigo));
        ui.Answer(mrOk, c.mensagem);
        ASSERT_TRUE(Application->Leave(c.edit));
        EXPECT_EQ(c.edit->Text(), "");
        EXPECT_EQ(c.nome->Caption(), "");
        EXPECT_EQ(p->ActiveControl(), c.edit);
        EXPECT_TRUE(p->NumEdit5->Enabled());
        EXPECT_TRUE(p->NumEdit1->Enabled());
    }
    EXPECT_EQ(p->assessor, 0);
    EXPECT_EQ(p->proprietario, 0);
    // A refused code searches as none.
    EXPECT_EQ(Encontradas(p, {de201, de202}), (std::set<std::string>{de201, de202}));
}

TEST_F(PesquisaOrdemTest, TheDialogIsUsedOverTheModalListAndKeepsItsCriteria) {
    const std::string pendente = Ordem(90, "PE"), aprovada = Ordem(91, "AP");
    Application->CreateForm(Application, &F_OrdemCompra);
    // The list is modal; the dialog shown from it takes the user's actions
    // while the list waits, and F9 searches.
    ui.When("TF_OrdemCompra").Click("B_Pesquisa_Principal").Click("B_Sair");
    ui.When("TF_OrdemCompraPesquisa").Tab("TabSheet3").Click("CheckBox5").Click("CheckBox1").Key("F9").Key("Esc");
    F_OrdemCompra->ShowModal();
    TF_OrdemCompraPesquisa* p = F_OrdemCompra->F_OrdemCompraPesquisa;
    EXPECT_FALSE(p->Visible());
    EXPECT_EQ(F_OrdemCompra->MainTable->Params().ParamByName("SITUACAO5")->AsString(), "AP");
    EXPECT_EQ(F_OrdemCompra->MainTable->Params().ParamByName("SITUACAO1")->AsString(), "");
    // Shown again: the situations stay, the codes start over.
    p->NumEdit4->SetValue(1001);
    p->Show();
    EXPECT_TRUE(p->CheckBox5->Checked());
    EXPECT_EQ(p->NumEdit4->Value(), 0);
    (void)pendente;
    (void)aprovada;
}

// A period date that cannot be is refused as the filter refuses one: the
// message, the dialog open with what was typed, and the list as it was (no
// search of the server's date in its place).
TEST_F(PesquisaOrdemTest, ADateThatCannotBeIsRefusedWithTheDialogOpen) {
    TF_OrdemCompraPesquisa* p = Abre();
    ASSERT_TRUE(Application->SelectTab(p->TabSheet2));
    ASSERT_TRUE(Application->Click(p->CheckBox7));
    ASSERT_TRUE(Application->TypeText(p->AdrockDateTimeEdit1, "01/12/2026"));
    ASSERT_TRUE(Application->SelectItem(p->RadioGroup1, 2)); // "Fechamento"
    const Variant inicio = F_OrdemCompra->MainTable->Params().ParamByName("DATA_INICIO")->Value();
    for (const char* data : {"31/13/2026", "31/02/2026"}) {
        SCOPED_TRACE(data);
        ASSERT_TRUE(Application->TypeText(p->AdrockDateTimeEdit2, data));
        ui.Answer(mrOk, "Data Inválida!\n\rFormato válido : DD/MM/AAAA");
        EXPECT_TRUE(Application->Click(p->SpeedButton1));
        ui.Finish();
        EXPECT_TRUE(p->Visible());
        EXPECT_EQ(p->AdrockDateTimeEdit2->Text(), data);
        EXPECT_TRUE(p->AdrockDateTimeEdit2->Focused());
        EXPECT_TRUE(F_OrdemCompra->MainTable->Active());
        EXPECT_EQ(F_OrdemCompra->MainTable->Params().ParamByName("FECHAMENTO")->AsFloat(), 0) << "not searched";
        EXPECT_EQ(F_OrdemCompra->MainTable->Params().ParamByName("DATA_INICIO")->Value(), inicio);
    }
    // Mended, the period searches.
    ASSERT_TRUE(Application->TypeText(p->AdrockDateTimeEdit2, "31/12/2026"));
    EXPECT_TRUE(Application->Click(p->SpeedButton1));
    EXPECT_EQ(F_OrdemCompra->MainTable->Params().ParamByName("FECHAMENTO")->AsFloat(), 1);
    EXPECT_EQ(DateToStr(F_OrdemCompra->MainTable->Params().ParamByName("DATA_FIM")->AsDateTime()), "31/12/2026");
}
