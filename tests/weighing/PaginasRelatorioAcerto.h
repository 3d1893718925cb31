#pragma once
// Shared by the settlement statement tests: a copy of the test database with
// the test's orders, opening the window on some of their lots, previewing it
// once per set of choices and reading the pages by component name.

#include "weighing/TF_OrdemCompraDetalheRelAdiantamento.h"

#include "platform/core/Component.h"
#include "platform/report/Report.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/support/DatabaseUiTest.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <functional>
#include <string>
#include <vector>

namespace relatorioacertoteste {

using TEscolha = std::function<void(TF_OrdemCompraDetalheRelAdiantamento&)>;

// The lot list belongs to the window's own session.
inline void ListaLotes(PGconn* conexao, const std::vector<int>& lotes) {
    for (int lote : lotes) {
        const std::string sql = "INSERT INTO talpo.clausula_in_all (sessao, chave, numero) VALUES (pg_backend_pid(), 1, " +
                                std::to_string(lote) + ")";
        PQclear(PQexec(conexao, sql.c_str()));
    }
}

// Shows the window; before each preview `escolhas` sets its controls; returns
// the pages `relatorio` rendered at each preview.
inline std::vector<platform::report::TRenderedDocument>
Visualiza(platform::ScriptedDriver& ui, TF_OrdemCompraDetalheRelAdiantamento* janela,
          const std::vector<TEscolha>& escolhas,
          std::function<platform::report::TReport*(TF_OrdemCompraDetalheRelAdiantamento&)> relatorio) {
    using Janela = TF_OrdemCompraDetalheRelAdiantamento;
    std::vector<platform::report::TRenderedDocument> paginas;
    auto& script = ui.When("F_OrdemCompraDetalheRelAdiantamento");
    for (const auto& escolha : escolhas) {
        script.Do([escolha](platform::TCustomForm& f) { escolha(static_cast<Janela&>(f)); })
            .Click("B_Visualiza")
            .Do([&paginas, relatorio](platform::TCustomForm& f) {
                paginas.push_back(relatorio(static_cast<Janela&>(f))->Pages());
            });
        ui.When("TF_Preview").Click("B_Sair");
    }
    script.Click("B_Sair");
    janela->ShowModal();
    return paginas;
}

// The database copy, with `preparo` run on it before each test, and the
// scripted driver.
class JanelaAcertoTeste : public testsupport::DatabaseUiTest {
protected:
    explicit JanelaAcertoTeste(std::string preparo) : preparo_(std::move(preparo)) {}

    void SetUp() override {
        DatabaseUiTest::SetUp();
        testDb.Exec(preparo_);
    }

    // A new window, not shown yet, on the lots listed of order `ordem`, with
    // Funrural at 1.50 %.
    TF_OrdemCompraDetalheRelAdiantamento* NovaJanela(double ordem, const std::vector<int>& lotes) {
        ListaLotes(host.get(), lotes);
        auto* janela = platform::CreateComponent<TF_OrdemCompraDetalheRelAdiantamento>(platform::Application, "");
        janela->vORDEM_COMPRA = ordem;
        janela->vFILTRA_LOTE_ABATE = 1;
        janela->CaptionFunrural = "1,50";
        janela->v_aliquota_funrural = 1.5;
        return janela;
    }

private:
    std::string preparo_;
};

inline std::string Texto(const platform::report::TRenderedDocument& d, const std::string& nome) {
    for (const auto& p : d.pages)
        if (const platform::report::TPageText* t = p.FindByName(nome)) return t->Text();
    return "<nenhum " + nome + ">";
}

inline int Conta(const platform::report::TRenderedDocument& d, const std::string& nome) {
    int n = 0;
    for (const auto& p : d.pages)
        for (const auto& t : p.texts) n += t.name == nome;
    return n;
}

} // namespace relatorioacertoteste
