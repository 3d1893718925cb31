#pragma once
// What the order-detail tests share: the database copy and the scripted
// driver, the detail's parts installed, and
// opening one order of the list in the detail on its lots tab or, with the
// global search at hand, on any other tab.

#include "framework/TF_PesquisaGlobal5.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "platform/core/Variant.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/support/DatabaseUiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class OrdemDetalheTeste : public testsupport::DatabaseUiTest {
protected:
    // `preparo`: statements run on the copy before each test.
    explicit OrdemDetalheTeste(std::string preparo = {}) : preparo_(std::move(preparo)) {}

    void SetUp() override {
        DatabaseUiTest::SetUp();
        ordemcompradetalhe::Instala();
        if (!preparo_.empty()) testDb.Exec(preparo_);
    }

    // Opens order `ordem` of the list in the detail (in edit, as "Altera"
    // does), runs `during` there and leaves the detail with the button named
    // `saida`.
    void NoDetalheDaOrdem(double ordem, const std::function<void(TF_OrdemCompraDetalhe&)>& during,
                          const char* saida = "B_Sair") {
        using namespace platform;
        if (!F_OrdemCompra) {
            Application->CreateForm(Application, &F_OrdemCompra);
            F_OrdemCompra->Show();
        }
        F_OrdemCompra->MainTable->Close();
        F_OrdemCompra->MainTable->Open();
        ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(ordem))) << ordem;
        ui.When("TF_OrdemCompraDetalhe")
            .Do([&](TCustomForm& f) { during(static_cast<TF_OrdemCompraDetalhe&>(f)); })
            .Click(saida);
        Application->Click(F_OrdemCompra->B_Altera);
    }
    // The same on the order's lots tab.
    void NosLotesDaOrdem(double ordem, const std::function<void(TF_OrdemCompraDetalhe&)>& during,
                         const char* saida = "B_Sair") {
        NoDetalheDaOrdem(
            ordem,
            [&](TF_OrdemCompraDetalhe& d) {
                ASSERT_TRUE(d.PageControl2->SelectPageByUser(d.TabSheet12));
                during(d);
            },
            saida);
    }

private:
    std::string preparo_;
};

// The tabs whose lookups run through the global search dialog need it created.
class OrdemDetalheComPesquisaTeste : public OrdemDetalheTeste {
protected:
    using OrdemDetalheTeste::OrdemDetalheTeste;

    void SetUp() override {
        OrdemDetalheTeste::SetUp();
        platform::Application->CreateForm(platform::Application, &F_PesquisaGlobal5);
    }
    void TearDown() override {
        OrdemDetalheTeste::TearDown();
        F_PesquisaGlobal5 = nullptr;
    }

    // Shows a new order list, opens order `ordem` in the detail on the tab
    // named `aba` (empty: the one it opens on), runs `during`, then
    // `antesDeSair` on the detail, and leaves with Sair.
    void NaAbaDaOrdem(double ordem, const char* aba, const std::function<void(platform::ScriptedDriver::Script&)>& during,
                      const std::function<void(platform::TCustomForm&)>& antesDeSair = {}) {
        using namespace platform;
        Application->CreateForm(Application, &F_OrdemCompra);
        F_OrdemCompra->Show();
        ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(ordem)));
        auto& script = ui.When("TF_OrdemCompraDetalhe");
        if (*aba) script.Tab(aba);
        during(script);
        if (antesDeSair) script.Do(antesDeSair);
        script.Click("B_Sair");
        Application->Click(F_OrdemCompra->B_Altera);
    }
};
