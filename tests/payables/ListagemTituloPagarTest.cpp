// The payable titles list's print against the real server: the header shows
// the list's state boxes and company, one line per title shown, and the
// totals of the amounts.

#include "payables/TF_Titulo_Pagar.h"

#include "framework/TF_Preview.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/report/PageModel.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/payables/TitulosPagarTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;

namespace {

class ListagemTituloPagarTest : public TitulosPagarTeste {
public:
    ListagemTituloPagarTest() : TitulosPagarTeste("1", false) {}

    void SetUp() override {
        // Three titles of the test's user: open, settled, overdue; the demo's go.
        testDb.Exec("DELETE FROM talpo_fin.titulo_pagar_aprovacao WHERE sequencial_titulo_pagar > 9000");
        testDb.Exec("DELETE FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar > 9000");
        testDb.Exec("INSERT INTO talpo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                    "codigo_fornecedor, numero_titulo, data_emissao, data_vencimento_original, data_vencimento, "
                    "codigo_indice, origem, valor, sequencial_especie_titulo, usuario_criacao, data_baixa, valor_pago) "
                    "VALUES "
                    "(9101, 1, 1, 5201, 'NF-A', current_date - 10, current_date + 5, current_date + 5, 1, 'D', 1500, 1, "
                    " upper(session_user), NULL, NULL), "
                    "(9102, 1, 1, 5201, 'NF-B', current_date - 10, current_date - 5, current_date - 5, 1, 'D', 2000.50, 1, "
                    " upper(session_user), current_date - 2, 2000.50), "
                    "(9103, 1, 1, 5201, 'NF-C', current_date - 10, current_date - 3, current_date - 3, 1, 'D', 0.25, 1, "
                    " upper(session_user), NULL, NULL)");
        TitulosPagarTeste::SetUp();
        F_Titulo_Pagar->Combo_Empresa->SetKeyValue(Variant(0));
    }

    // Prints the list as shown and returns the texts of the listing's pages.
    std::vector<std::string> Imprime() {
        std::vector<std::string> textos;
        ui.When("TF_Preview")
            .Do([&textos](TCustomForm& f) {
                const report::TRenderedDocument* listagem = static_cast<TF_Preview&>(f).ppViewer1->Document();
                ASSERT_NE(listagem, nullptr);
                for (const auto& pagina : listagem->pages)
                    for (const report::TPageText& t : pagina.texts) textos.push_back(t.Text());
            })
            .Click("B_Sair");
        // The list is not shown on this road: its print action runs as the button's.
        F_Titulo_Pagar->B_PrintClick(F_Titulo_Pagar->B_Print);
        return textos;
    }
};

TEST_F(ListagemTituloPagarTest, TheListingShowsTheBoxesTheTitlesAndTheirTotals) {
    F_Titulo_Pagar->CheckBox1->SetChecked(true);
    F_Titulo_Pagar->CheckBox2->SetChecked(true);
    F_Titulo_Pagar->CheckBox3->SetChecked(true);
    F_Titulo_Pagar->B_PesquisaClick(nullptr);
    TQuery& titulos = *F_Titulo_Pagar->Q_TituloPagar;
    ASSERT_EQ(titulos.RecordCount(), 3);
    titulos.Last();
    const std::string atual = titulos.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString();

    const std::vector<std::string> textos = Imprime();
    auto tem = [&](const std::string& texto) { return std::count(textos.begin(), textos.end(), texto); };
    EXPECT_EQ(tem("Listagem de Títulos a Pagar"), 1) << ui.TranscriptText();
    EXPECT_EQ(tem("[X] Abertos") + tem("[X] Liquidados") + tem("[X] Vencidos") + tem("[ ] PagFor"), 4);
    EXPECT_EQ(tem("Empresa: <Todas>"), 1);
    for (const char* chave : {"9101", "9102", "9103"}) EXPECT_EQ(tem(chave), 1) << chave;
    EXPECT_EQ(tem("2.000,50"), 3); // its value, what it paid, and the total paid
    EXPECT_EQ(tem("3.500,75"), 1); // the total of the values
    const std::string aberto = testDb.Scalar(
        "SELECT translate(to_char(sum(pkg_titulo_pagar.valor_aberto(sequencial_titulo_pagar, current_date)), "
        "'FM999,990.00'), ',.', '.,') "
        "FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar IN (9101, 9102, 9103)");
    EXPECT_GE(tem(aberto), 1) << aberto; // the open total (the updated one may agree)
    EXPECT_EQ(tem("TALPO - Sistemas Corporativos"), 1);
    // The list keeps its row and shows its data again.
    EXPECT_EQ(titulos.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString(), atual);
}

TEST_F(ListagemTituloPagarTest, OnlyThePrintButtonPrintsAndTheBoxesFollowTheList) {
    F_Titulo_Pagar->CheckBox2->SetChecked(false);
    F_Titulo_Pagar->B_PesquisaClick(nullptr);
    F_Titulo_Pagar->B_PrintClick(nullptr); // no preview: the button is not the sender
    const std::vector<std::string> textos = Imprime();
    auto tem = [&](const std::string& texto) { return std::count(textos.begin(), textos.end(), texto); };
    EXPECT_EQ(tem("[ ] Liquidados"), 1) << ui.TranscriptText();
    EXPECT_EQ(tem("9102"), 0);
}

} // namespace
