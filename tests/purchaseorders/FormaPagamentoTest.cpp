// The order detail's payment terms against the real server: rows typed in the
// grid and stored as each post succeeds, the checks that refuse a row, the due
// date the payment form gives, and the daily purchase cash window.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/TF_PesquisaGlobal5.h"
#include "purchaseorders/TF_DisponibilidadeCaixaDetalhe.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/cxControls.h"
#include "tests/purchaseorders/OrdemDetalheTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace platform;
using ordemcompra::JanelaDoPasso;

namespace {

// Order 11 (company 1, pending) has one item and no payment terms.
constexpr const char* kOrdem = "11";

class FormaPagamentoTest : public OrdemDetalheComPesquisaTeste {
protected:
    // Opens order 11 in the detail on its payment tab, runs `during`, drops
    // a row still being typed and leaves with Sair.
    void NoDetalhe(const std::function<void(ScriptedDriver::Script&)>& during) {
        NaAbaDaOrdem(11, "tabFormaPagamento", during,
                     [](TCustomForm& f) { static_cast<TF_OrdemCompraDetalhe&>(f).Q_Forma_Pagamento->Cancel(); });
    }
    // A new row typed cell by cell.
    static void NovaLinha(ScriptedDriver::Script& s, const char* forma, const char* percentual, const char* especie = "dup") {
        s.Click("SpeedButton15");
        if (*forma) s.Cell("grd_FormaPagamento", "Código", forma);
        if (*especie) s.Cell("grd_FormaPagamento", "Espécie", especie);
        s.Cell("grd_FormaPagamento", "Percentual", percentual);
    }
    static void Posta(ScriptedDriver::Script& s) {
        s.Do([](TCustomForm& f) { static_cast<TF_OrdemCompraDetalhe&>(f).Q_Forma_Pagamento->Post(); });
    }
    void Grava(const std::string& valores) {
        testDb.Exec("insert into talpo_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento, "
                    "porcentagem, data, sequencial_especie_titulo, forma_pagamento) select " + std::string(kOrdem) +
                    ", f.codigo, f.pct, o.data_abate, 1, 'VI' from talpo_pec.ordem_compra_gado o, (values " + valores +
                    ") f(codigo, pct) where o.id_ordem_compra_gado = " + kOrdem);
    }
    std::string Linhas() {
        return testDb.Scalar("select coalesce(string_agg(codigo_forma_pagamento || ':' || porcentagem::numeric(7,2) || ':' || "
                             "coalesce(forma_pagamento, '-') || ':' || (data::date - o.data_abate::date) || ':' || "
                             "coalesce(sequencial_especie_titulo, 0), ' ' order by codigo_forma_pagamento), '') "
                             "from talpo_pec.forma_pagamento_ordem_compra p join talpo_pec.ordem_compra_gado o "
                             "using (id_ordem_compra_gado) where id_ordem_compra_gado = " + std::string(kOrdem));
    }
    // A date of the server, as the windows hold it.
    TDateTime DataBaseDe(const std::string& expressao) {
        return TDateTime(std::stod(testDb.Scalar("select (" + expressao + ")::date - date '1899-12-30'")));
    }
    std::string Mensagens() {
        std::string todas;
        for (const auto& m : ui.Messages()) todas += m.text + "\n";
        return todas;
    }
};

// The main road: two rows typed in the grid, each stored when the next is
// added or the window left; the form gives its kind and the due date.
TEST_F(FormaPagamentoTest, RowsTypedInTheGridAreStoredWithTheirFormsKindAndDueDate) {
    NoDetalhe([&](ScriptedDriver::Script& s) {
        NovaLinha(s, "1", "60");
        NovaLinha(s, "3", "40");
        Posta(s);
    });
    EXPECT_EQ(Linhas(), "1:60.00:VI:0:1 3:40.00:PR:30:1") << ui.TranscriptText();
}

// A share typed above 100 reads "> 100" in its cell until the post refuses it.
TEST_F(FormaPagamentoTest, AShareAbove100ReadsAsSuchWhileTyped) {
    DrawnCell acima, normal;
    ui.Answer(mrOk, "Soma do Percentual não deve ultrapassar 100%");
    NoDetalhe([&](ScriptedDriver::Script& s) {
        NovaLinha(s, "1", "150");
        s.Do([&](TCustomForm& f) { acima = ui.CellAsDrawn(f, "grd_FormaPagamento", 1, "Percentual"); });
        Posta(s);
        s.Cell("grd_FormaPagamento", "Percentual", "60");
        s.Do([&](TCustomForm& f) { normal = ui.CellAsDrawn(f, "grd_FormaPagamento", 1, "Percentual"); });
    });
    EXPECT_EQ(acima.text, "> 100") << ui.TranscriptText();
    EXPECT_EQ(normal.text, "60,00%");
}

// The share of each row and of the order: a refused row stays unstored.
TEST_F(FormaPagamentoTest, TheSharesStayWithinAHundredPercent) {
    struct Caso {
        const char* nome;
        std::function<void(ScriptedDriver::Script&)> digita;
        const char* mensagem; // empty: accepted
        const char* linhas;
    };
    const Caso casos[] = {
        {"a third row of 1 %", [](auto& s) { NovaLinha(s, "2", "1"); Posta(s); },
         "Soma do Percentual não deve ultrapassar 100%", "1:60.00:VI:0:1 3:40.00:VI:0:1"},
        {"60 changed to 70 beside 40",
         [](auto& s) {
             s.Row("grd_FormaPagamento", 1).Cell("grd_FormaPagamento", "Percentual", "70").Key("Tab");
             Posta(s);
         },
         "Soma do Percentual não deve ultrapassar 100%", "1:60.00:VI:0:1 3:40.00:VI:0:1"},
        {"60 changed to 55", [](auto& s) { s.Row("grd_FormaPagamento", 1).Cell("grd_FormaPagamento", "Percentual", "55"); Posta(s); },
         "", "1:55.00:VI:0:1 3:40.00:VI:0:1"},
        {"0 %", [](auto& s) { NovaLinha(s, "2", "0"); Posta(s); }, "Atenção, Percentual é um campo necessário",
         "1:60.00:VI:0:1 3:40.00:VI:0:1"},
        {"a share without a form", [](auto& s) { NovaLinha(s, "", "5", ""); Posta(s); },
         "Atenção, Forma de Pagamento é um campo necessário", "1:60.00:VI:0:1 3:40.00:VI:0:1"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        testDb.Exec("delete from talpo_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = " + std::string(kOrdem));
        Grava("(1, 60), (3, 40)");
        ui.ClearTranscript();
        if (*caso.mensagem) ui.Answer(mrOk, caso.mensagem);
        NoDetalhe(caso.digita);
        EXPECT_EQ(Linhas(), caso.linhas) << ui.TranscriptText();
        if (*caso.mensagem) {
            EXPECT_NE(Mensagens().find(caso.mensagem), std::string::npos) << ui.TranscriptText();
        }
        Application->FreeOwnedComponents();
        Application->CreateForm(Application, &F_PesquisaGlobal5);
    }
}

// The due date: the slaughter day passes, a day before is refused on leaving
// the column; choosing the same form again keeps a typed date, another form's
// days recompute it.
TEST_F(FormaPagamentoTest, TheDueDateFollowsTheFormAndNeverPrecedesTheSlaughter) {
    const std::string abate = testDb.Scalar("select to_char(data_abate, 'dd/mm/yyyy') from talpo_pec.ordem_compra_gado "
                                            "where id_ordem_compra_gado = " + std::string(kOrdem));
    const std::string vespera = testDb.Scalar("select to_char(data_abate - interval '1 day', 'dd/mm/yyyy') from "
                                              "talpo_pec.ordem_compra_gado where id_ordem_compra_gado = " + std::string(kOrdem));
    const std::string depois = testDb.Scalar("select to_char(data_abate + interval '3 days', 'dd/mm/yyyy') from "
                                             "talpo_pec.ordem_compra_gado where id_ordem_compra_gado = " + std::string(kOrdem));
    ui.Answer(mrOk, "A Data do Pagamento não pode ser menor do que a Data do Abate !");
    NoDetalhe([&](ScriptedDriver::Script& s) {
        NovaLinha(s, "3", "100");
        s.Cell("grd_FormaPagamento", "Vencimento Previsto", vespera).Key("Tab");
        s.Cell("grd_FormaPagamento", "Vencimento Previsto", abate).Key("Tab");
        s.Cell("grd_FormaPagamento", "Vencimento Previsto", depois);
        s.Cell("grd_FormaPagamento", "Código", "3");
        s.Do([&](TCustomForm& f) {
            EXPECT_EQ(static_cast<TF_OrdemCompraDetalhe&>(f).Q_Forma_Pagamento->FieldByName("Data")->AsString().substr(0, 10),
                      depois);
        });
        s.Cell("grd_FormaPagamento", "Código", "1");
        Posta(s);
    });
    EXPECT_EQ(Linhas(), "1:100.00:VI:0:1") << ui.TranscriptText();
}

// A negotiated minimum term of 30 days: the lookup offers the forms of 30 days
// or more (the days bound), and a typed 15-day form is refused at post.
TEST_F(FormaPagamentoTest, ANegotiatedTermLimitsTheFormsOffered) {
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set validar_cota_oc = 2, informar_preco_tabela_oc = 1 "
                "where codigo_empresa = 1");
    testDb.Exec("update talpo_pec.ordem_compra_gado set dias_prazo_negociado = 30 where id_ordem_compra_gado = " +
                std::string(kOrdem));
    std::set<long long> oferecidas;
    ui.When("TF_PesquisaGlobal5")
        .Do([&](TCustomForm&) {
            TQuery* q = F_PesquisaGlobal5->Query;
            for (q->First(); !q->Eof(); q->Next()) oferecidas.insert(q->Fields(0)->AsInteger());
            q->First();
        })
        .Click("B_OK");
    const char* recusa = "Atenção! Forma de Pagamento não permitida. Esta forma de pagamento possui 15 dias de prazo e "
                         "o Prazo Mínimo negociado é de 30 dias";
    ui.Answer(mrOk, recusa);
    NoDetalhe([&](ScriptedDriver::Script& s) {
        s.Click("SpeedButton15").Key("Ctrl+Enter");
        s.Cell("grd_FormaPagamento", "Espécie", "DUP").Cell("grd_FormaPagamento", "Percentual", "50");
        Posta(s);
        NovaLinha(s, "2", "50");
        Posta(s);
    });
    EXPECT_EQ(oferecidas, (std::set<long long>{3, 4}));
    EXPECT_EQ(Linhas(), "3:50.00:PR:30:1") << ui.TranscriptText();
    EXPECT_NE(Mensagens().find(recusa), std::string::npos) << ui.TranscriptText();
}

// A cash row takes the cash commitment: when it needs 5 days, a 0-day form is
// refused with the message naming it; the company's default alone passes a
// row whose days equal it.
TEST_F(FormaPagamentoTest, TheCommitmentsMinimumTermRefusesAShorterForm) {
    testDb.Exec("update talpo.config_talpo set empenho_a_vista = 3101, empenho_a_prazo = 3102");
    testDb.Exec("update talpo_fin.parametros set dias_minimo_vencimento = 30 where codigo_empresa = 1");
    testDb.Exec("insert into talpo_fin.parametros_empenho (id_parametro, codigo_empenho, dias_conta) values (1, 3101, 5)");
    const char* recusa = "Para a conta contabil 3101 a data informada deverá ser maior que 5 dias! Por favor, verifique a "
                         "configuração nos Parametros Financeiros, Guia Vencimentos!";
    ui.Answer(mrOk, recusa);
    NoDetalhe([&](ScriptedDriver::Script& s) {
        NovaLinha(s, "3", "50");
        Posta(s);
        NovaLinha(s, "1", "50");
        Posta(s);
    });
    EXPECT_EQ(Linhas(), "3:50.00:PR:30:1") << ui.TranscriptText();
    EXPECT_NE(Mensagens().find(std::string("A forma de pagamento nao será gravada!\r") + recusa), std::string::npos)
        << ui.TranscriptText();
}

// Under purchase-authority control the due date is the finance package's
// working day, and an instalment above its day's cash reads "Excedido", red.
TEST_F(FormaPagamentoTest, UnderPurchaseAuthorityAnExceededInstalmentIsRed) {
    testDb.Exec("update talpo_pec.parametros set ativa_alcada_compra = 1 where codigo_empresa = 1");
    testDb.Exec("update talpo_pec.ordem_compra_gado set data_abate = date_trunc('week', current_date) + interval '10 days' "
                "where id_ordem_compra_gado = " + std::string(kOrdem));
    // Slaughter + 30 is a Saturday: the instalment falls on the Monday after.
    testDb.Exec("delete from talpo_pec.alcada_compra_diaria where codigo_empresa = 1");
    testDb.Exec("insert into talpo_pec.alcada_compra_diaria (codigo_empresa, data, caixa_disponivel) values "
                "(1, date_trunc('week', current_date) + interval '42 days', 10)");
    std::string status, semana, caixa;
    TColor cor = clNone;
    ui.When("TF_DisponibilidadeCaixaDetalhe")
        .Do([&](TCustomForm& f) {
            auto& janela = static_cast<TF_DisponibilidadeCaixaDetalhe&>(f);
            TQuery& dias = *janela.Q_AlcadaCompraDiaria;
            caixa = std::to_string(static_cast<int>(janela.vCodigoEmpresa)) + ":" +
                    std::to_string(static_cast<int>(janela.DataBase().value - DataBaseDe("date_trunc('week', current_date) + interval '42 days'").value)) +
                    ":" + dias.FieldByName("CAIXA_DISPONIVEL")->AsString();
        })
        .Click("B_Sair");
    NoDetalhe([&](ScriptedDriver::Script& s) {
        NovaLinha(s, "3", "100");
        Posta(s);
        s.Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
            status = d.Q_Forma_Pagamento->FieldByName("STATUS_CX")->AsString();
            cor = d.view_FormaPagamento->CellColors(1, d.view_FormaPagamentoCodigo).font;
        });
        s.Click("btnDisponibilidadeCaixa");
    });
    EXPECT_EQ(caixa, "1:0:10");
    semana = testDb.Scalar("select extract(isodow from data)::text || ':' || (caixa_disponivel = 10)::text || ':' || "
                           "(valor_parcela > 10)::text from talpo_pec.forma_pagamento_ordem_compra "
                           "where id_ordem_compra_gado = " + std::string(kOrdem));
    EXPECT_EQ(semana, "1:true:true") << ui.TranscriptText();
    EXPECT_EQ(status, "Excedido");
    EXPECT_EQ(cor, clRed);
}

// The order's totals changed: every row's instalment is its share of the new
// total, and its cash the day's as read when the rows opened.
TEST_F(FormaPagamentoTest, NewTotalsRewriteEveryInstalment) {
    Grava("(1, 60), (3, 40)");
    std::string total;
    ui.Answer(mrNo, "Dados alterados");
    NoDetalhe([&](ScriptedDriver::Script& s) {
        s.Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
            d.CalculaTotais();
            total = d.MainTable->FieldByName("Valor Total")->AsDecimal().ToString();
        });
    });
    ASSERT_FALSE(total.empty());
    EXPECT_EQ(testDb.Scalar("select string_agg((valor_parcela = round(" + total + " * porcentagem / 100, 2))::text || ':' || "
                            "(caixa_disponivel = 1500000)::text, ' ' order by porcentagem) "
                            "from talpo_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = " + kOrdem),
              "true:true true:true")
        << total;
}

// ---- The daily purchase cash --------------------------------------------------------

class DisponibilidadeCaixaTest : public FormaPagamentoTest {};

// Twenty stored days from a Saturday base (one of them a holiday, one working
// day without figures): exactly the next seven working days, each with its
// own figures or zeros, and the footer sums what is listed.
TEST_F(DisponibilidadeCaixaTest, ASaturdayBaseListsTheNextSevenWorkingDaysAndTheFooterSumsThem) {
    const std::string sabado = "date_trunc('week', current_date) + interval '12 days'";
    testDb.Exec("delete from talpo_pec.alcada_compra_diaria where codigo_empresa = 1");
    testDb.Exec("insert into talpo_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto, valor_comprado, "
                "valor_faturado, caixa_disponivel) select 1, " + sabado + " + n * interval '1 day', 1000 + n, n, 2 * n, "
                "500 + n from generate_series(0, 19) n where n <> 3");
    testDb.Exec("insert into talpo.feriado_empresa (codigo_empresa, data) values (1, (" + sabado + " + interval '4 days')::date)");
    const TDateTime base = DataBaseDe(sabado);
    std::vector<std::string> lidos;
    std::string rodape;
    ui.When("TF_DisponibilidadeCaixaDetalhe")
        .Type("cxDatalInicioVigencia", testDb.Scalar("select to_char(" + sabado + ", 'dd/mm/yyyy')"))
        .Leave("cxDatalInicioVigencia")
        .Click("B_Localiza")
        .Do([&](TCustomForm& f) {
            TQuery& dias = *static_cast<TF_DisponibilidadeCaixaDetalhe&>(f).Q_AlcadaCompraDiaria;
            for (dias.First(); !dias.Eof(); dias.Next())
                lidos.push_back(std::to_string(static_cast<int>(dias.FieldByName("DATA")->AsDateTime().value - base.value)) +
                                ":" + dias.FieldByName("CAIXA_PREVISTO")->AsString() + ":" +
                                dias.FieldByName("VALOR_TOTAL")->AsString());
            for (const char* coluna : {"Caixa Previsto", "Total a Pagar", "Caixa Disponível"})
                rodape += ui.FooterAsDrawn(f, "cxGridCompraDiaria", coluna) + "|";
        })
        .Click("B_Sair");
    JanelaDoPasso<TF_DisponibilidadeCaixaDetalhe> janela(NewForm<TF_DisponibilidadeCaixaDetalhe>(Application));
    janela->vCodigoEmpresa = 1;
    janela->ShowModal();
    // Monday (2) to Friday (6) less Wednesday's holiday, then Monday to
    // Wednesday; Tuesday (3) has no figures.
    EXPECT_EQ(lidos, (std::vector<std::string>{"2:1002:6", "3:0:0", "5:1005:15", "6:1006:18", "9:1009:27",
                                               "10:1010:30", "11:1011:33"}));
    EXPECT_EQ(rodape, "6.043,00|129,00|3.043,00|") << ui.TranscriptText();
}

// A day without a stored row shows zeros; yesterday as base date is refused
// and the date goes back to today.
TEST_F(DisponibilidadeCaixaTest, ADayWithoutFiguresShowsZerosAndYesterdayIsRefused) {
    testDb.Exec("delete from talpo_pec.alcada_compra_diaria where codigo_empresa = 1");
    const std::string ontem = testDb.Scalar("select to_char(current_date - 1, 'dd/mm/yyyy')");
    std::string base, zeros;
    ui.Answer(mrOk, "A Data Base não pode ser menor que a data de hoje!");
    ui.When("TF_DisponibilidadeCaixaDetalhe")
        .Type("cxDatalInicioVigencia", ontem)
        .Leave("cxDatalInicioVigencia")
        .Click("B_Localiza")
        .Do([&](TCustomForm& f) {
            auto& janela = static_cast<TF_DisponibilidadeCaixaDetalhe&>(f);
            base = std::to_string(static_cast<long>(janela.DataBase().value));
            TQuery& dias = *janela.Q_AlcadaCompraDiaria;
            zeros = std::to_string(dias.RecordCount()) + ":" + ui.FooterAsDrawn(f, "cxGridCompraDiaria", "Caixa Disponível");
        })
        .Click("B_Sair");
    JanelaDoPasso<TF_DisponibilidadeCaixaDetalhe> janela(NewForm<TF_DisponibilidadeCaixaDetalhe>(Application));
    janela->ShowModal();
    EXPECT_EQ(base, std::to_string(static_cast<long>(DataBaseDe("current_date").value)));
    EXPECT_EQ(zeros, "7:0,00");
}

} // namespace
