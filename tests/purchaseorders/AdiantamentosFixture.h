#pragma once
// The fixture of the order detail's advances tests: the order list shown, a
// pending order that has one advance, and helpers that open it on the
// advances tab and script the advance dialog.

#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraAdiantamento.h"
#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/TF_Preview.h"
#include "platform/data/Database.h"
#include "platform/report/PageModel.h"
#include "platform/ui/ReportViewer.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/support/DatabaseUiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

class AdiantamentosFixture : public testsupport::DatabaseUiTest {
protected:
    void SetUp() override {
        testDb.Exec("INSERT INTO talpo_fin.especie_titulo_usuario (usuario, sequencial_especie_titulo) "
                    "VALUES (upper(session_user), 1), (upper(session_user), 2)");
        DatabaseUiTest::SetUp();
        ordemcompradetalhe::Instala();
        Application->CreateForm(Application, &F_OrdemCompra);
        F_OrdemCompra->Show();
        ordem = testDb.Scalar("SELECT id_ordem_compra_gado FROM talpo_pec.adiantamento_compra_gado a "
                              "JOIN talpo_pec.ordem_compra_gado o USING (id_ordem_compra_gado) WHERE o.situacao = 'PE'");
        ASSERT_FALSE(ordem.empty());
    }
    // Opens the order on its advances tab, runs `durante` and leaves.
    void NaOrdem(const std::function<void(TF_OrdemCompraDetalhe&)>& durante) {
        ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(std::stod(ordem))));
        ui.When("TF_OrdemCompraDetalhe")
            .Tab("TabSheet5")
            .Do([&](TCustomForm& f) { durante(static_cast<TF_OrdemCompraDetalhe&>(f)); })
            .Click("B_Sair");
        Application->Click(F_OrdemCompra->B_Altera);
    }

    // The dialog runs `preenche` on the advance and saves; a refused save
    // keeps the dialog open, whose Sair then drops the change.
    void NoDialogo(const std::function<void(TF_OrdemCompraAdiantamento&, TQuery&)>& preenche, bool recusado = false) {
        auto& script = ui.When("TF_OrdemCompraAdiantamento")
                           .Do([=](TCustomForm& f) {
                               auto& d = static_cast<TF_OrdemCompraAdiantamento&>(f);
                               preenche(d, *d.MainTable);
                           })
                           .Click("B_Grava");
        if (recusado) script.Click("B_Sair");
    }

    // The texts of the one-page preview the next report shows, then closes it.
    void LePrevia(std::vector<std::string>& textos) {
        ui.When("TF_Preview")
            .Do([&textos](TCustomForm& f) {
                const report::TRenderedDocument* documento = static_cast<TF_Preview&>(f).ppViewer1->Document();
                ASSERT_NE(documento, nullptr);
                ASSERT_EQ(documento->PageCount(), 1);
                for (const report::TPageText& t : documento->pages[0].texts) textos.push_back(t.Text());
            })
            .Click("B_Sair");
    }

    std::string Sql(const std::string& sql) { return testDb.Scalar(sql); }
    std::string Adiantamentos() {
        return Sql("SELECT count(*) FROM talpo_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = " + ordem);
    }
    int Vezes(const std::string& texto) {
        int n = 0;
        for (const auto& m : ui.Messages()) n += m.text.find(texto) != std::string::npos;
        return n;
    }

    std::string ordem;
};

