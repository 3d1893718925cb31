// The order detail's contract prices against the real server: the quote
// window before the slaughter, the base price from quotes and hedge
// applications, the settlement price, and adding and removing hedge
// applications.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "purchaseorders/TF_OrdemCompra.h"

#include "framework/TF_Erro.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/purchaseorders/OrdemDetalheTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Order 3 (company 1, rancher entity 201 = supplier 5201, property 302) has
// lot 3, closed, with ten carcasses. Here it is slaughtered on this week's
// Monday (the list shows orders around today) under supply contract 10, whose
// index 10 is quoted on the Thursday and Friday before (270 and 290) and
// outside its two-business-day window on the Wednesday and on the slaughter
// day. The company has no holidays.
constexpr double kOrdem = 3;

constexpr const char* kContrato =
    "update talpo_pec.parametro_ordem_compra_gado set utiliza_contrato_mp = 1 where codigo_empresa = 1;"
    "delete from talpo.feriado_empresa where codigo_empresa = 1;"
    "insert into talpo_pec.indice_preco_mp values (10, 'Teste', 'E');"
    "insert into talpo_pec.contrato_mp (id_contrato_mp, codigo_empresa, id_pecuarista, id_propriedade_rural, "
    "  data_vigencia_inicial, data_vigencia_final, situacao_aprovacao, dias_media_indicadores, "
    "  ajuste_preco_macho_aprazo, tp_ajuste_preco_macho_aprazo, acrescimo_percentual_funrural) "
    "  values (10, 1, 1, 302, date '2000-01-01', date '2100-12-31', 'A', 2, 2, 'P', 1.5);"
    "insert into talpo_pec.contrato_mp_propriedades values (10, 302, 10, 1, 1);"
    "insert into talpo_pec.contrato_mp_indice_preco_mp values (100, 10, 10, 'MS', null);"
    "insert into talpo_pec.indice_preco_mp_movimento (id_indice_preco_mp_movimento, id_indice_preco_mp, "
    "  data_indicador, uf, valor_macho, valor_femea) values (9001, 10, date_trunc('week', current_date) - interval '5 days', 'MS', 999, 0), "
    "  (9002, 10, date_trunc('week', current_date) - interval '4 days', 'MS', 270, 0), "
    "  (9003, 10, date_trunc('week', current_date) - interval '3 days', 'MS', 290, 0), "
    "  (9004, 10, date_trunc('week', current_date), 'MS', 999, 0);"
    "update talpo_pec.ordem_compra_gado set data_abate = date_trunc('week', current_date) + interval '7 hours', id_contrato_mp = 10, "
    "  liberado_para_acerto = 0 where id_ordem_compra_gado = 3;"
    // 100 arrobas slaughtered: ten carcasses of 150 kg.
    "update talpo_pec.carcaca_pesagem set peso1 = 75, peso2 = 75 where id_lote_abate = 3;"
    "update talpo_pec.forma_pagamento_ordem_compra set forma_pagamento = 'PR' where id_ordem_compra_gado = 3;"
    // Two released hedges of supplier 5201: 2 contracts (660 @) released at 300 and 3 (990 @) at 310.
    "insert into talpo_pec.contrato_hedge values (50, 1, 5201, date '2026-03-31', 'BGIH26', 'L', 0);"
    "insert into talpo_pec.contrato_hedge_negociado (id_contrato_hedge_negociado, id_contrato_hedge, data_trava, "
    "  valor_arroba, desconto_arroba, quantidade_contratos, valor_arroba_liberado) values "
    "  (51, 50, current_date - 30, 300, 0, 2, 300), (52, 50, current_date - 30, 310, 0, 3, 310)";

class PrecoContratualTest : public OrdemDetalheTeste {
protected:
    PrecoContratualTest() : OrdemDetalheTeste(kContrato) {}

    void SetUp() override {
        OrdemDetalheTeste::SetUp();
        Application->CreateForm(Application, &F_Erro);
        Application->CreateForm(Application, &F_PesquisaGlobal5);
    }
    void TearDown() override {
        OrdemDetalheTeste::TearDown();
        F_Erro = nullptr;
        F_PesquisaGlobal5 = nullptr;
    }

    // Opens the order in the detail on its contract prices, runs `during`, leaves with Sair.
    void NoContrato(const std::function<void(TF_OrdemCompraDetalhe&)>& during) {
        NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
            ASSERT_TRUE(d.pgContratos->SelectPageByUser(d.TabSheet1));
            during(d);
            // The recomputed prices are not saved.
            F_OrdemCompra->MainTable->Cancel();
            F_OrdemCompra->MainTable->CancelUpdates();
        });
    }

    // A value of the order row the detail edits.
    static std::string Campo(const TF_OrdemCompraDetalhe&, const char* nome) {
        TField* f = F_OrdemCompra->MainTable->FieldByName(nome);
        if (f->IsNull()) return "null";
        std::string texto = f->AsDecimal().ToString();
        if (texto.find('.') != std::string::npos) {
            texto.erase(texto.find_last_not_of('0') + 1);
            if (texto.back() == '.') texto.pop_back();
        }
        return texto;
    }
    static std::string Precos(const TF_OrdemCompraDetalhe& d) {
        std::string texto;
        for (const char* nome : {"media_indicadores", "peso_aplicado_indicadores", "media_hedge",
                                 "PESO_APLICADO_CONTRATO", "VALOR_BASE_MACHO", "AJUSTE_MACHO_PRAZO",
                                 "PERCENTUAL_ACRESCIMO_FUNRURAL", "valor_fat_acerto"})
            texto += (texto.empty() ? "" : " ") + Decimal::Parse(Campo(d, nome)).Round(2).ToString();
        return texto;
    }
    // The day this many days from this week's Monday, as the window's dates read.
    std::string Dia(int dias) {
        return testDb.Scalar("select to_char(date_trunc('week', current_date) + interval '" + std::to_string(dias) +
                             " days', 'YYYY-MM-DD HH24:MI:SS')");
    }
    std::string Aplicacoes() {
        return testDb.Scalar("select coalesce(string_agg(id_contrato_hedge_negociado || ':' || trim_scale(peso_utilizado), "
                             "' ' order by id_contrato_hedge_negociado_oc), '-') "
                             "from talpo_pec.contrato_hedge_negociado_oc where id_ordem_compra_gado = 3");
    }

};

} // namespace

TEST_F(PrecoContratualTest, TheBasePriceWeighsTheQuoteAverageAgainstTheHedgesAndAddsTheContractTerms) {
    // 40 of the 100 arrobas priced by hedge 51 at 300, the rest at the quotes' 280.
    testDb.Exec("insert into talpo_pec.contrato_hedge_negociado_oc values (1, 51, 3, 40)");
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* precos; // media, weight, hedge media, hedge weight, base, adjustment, Funrural, settlement
    };
    const Caso casos[] = {
        {"percentage on term", "", "280.00 60.00 300.00 40.00 288.00 2.00 1.50 298.08"},
        {"amount on term", "update talpo_pec.contrato_mp set tp_ajuste_preco_macho_aprazo = 'V'",
         "280.00 60.00 300.00 40.00 288.00 2.00 1.50 294.32"},
        // Cash shows no adjustment, but the settlement price keeps the contract's.
        {"cash", "update talpo_pec.forma_pagamento_ordem_compra set forma_pagamento = 'VI'",
         "280.00 60.00 300.00 40.00 288.00 0.00 1.50 294.32"},
        // No quote in the window: everything is 0, the applications notwithstanding.
        {"no quotes", "delete from talpo_pec.indice_preco_mp_movimento where id_indice_preco_mp_movimento in (9002, 9003)",
         "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        testDb.Exec(std::string(caso.preparo) + (*caso.preparo ? ";" : "") + "select 1");
        NoContrato([&](TF_OrdemCompraDetalhe& d) {
            EXPECT_EQ(Precos(d), caso.precos);
            // The window ends on the Sunday and reaches back over the weekend to two business days.
            EXPECT_EQ(DateTimeToIso(d.InicioIndicadores), Dia(-4));
            EXPECT_EQ(DateTimeToIso(d.FimIndicadores), Dia(-1));
        });
    }
}

TEST_F(PrecoContratualTest, WithoutContractsInUseNothingIsComputedAndTheSubTabIsHidden) {
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set utiliza_contrato_mp = 0 where codigo_empresa = 1;"
                "update talpo_pec.ordem_compra_gado set valor_base_macho = 123.45 where id_ordem_compra_gado = 3");
    Application->CreateForm(Application, &F_OrdemCompra);
    F_OrdemCompra->Show();
    ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(kOrdem)));
    ui.When("TF_OrdemCompraDetalhe")
        .Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
            EXPECT_FALSE(d.TabSheet1->TabVisible());
            d.atualizaPrecosContratos();
            EXPECT_EQ(Campo(d, "VALOR_BASE_MACHO"), "123.45");
            EXPECT_FALSE(d.Q_Indice->Active());
            F_OrdemCompra->MainTable->Cancel();
        })
        .Click("B_Sair");
    Application->Click(F_OrdemCompra->B_Altera);
}

TEST_F(PrecoContratualTest, AddingAppliesTheOpenWeightUpToTheContractsCapacity) {
    // 1,000 arrobas slaughtered.
    testDb.Exec("update talpo_pec.carcaca_pesagem set peso1 = 750, peso2 = 750 where id_lote_abate = 3");
    std::vector<std::string> oferecidos;
    auto escolhe = [&](int id) {
        ui.When("TF_PesquisaGlobal5")
            .Do([&, id](TCustomForm&) {
                TQuery* q = F_PesquisaGlobal5->Query;
                oferecidos.clear();
                for (q->First(); !q->Eof(); q->Next()) oferecidos.push_back(q->FieldByName("ID")->AsString());
                ASSERT_TRUE(q->Locate("ID", Variant(id)));
            })
            .Click("B_OK");
    };
    escolhe(51);
    escolhe(52);
    NoContrato([&](TF_OrdemCompraDetalhe& d) {
        // The open lot stops the first try.
        testDb.Exec("update talpo_pec.lote_abate set data_encerramento = null where id_lote_abate = 3");
        ui.Answer(mrOk, "Atenção! É Necessário encerrar o abate para que seja possível incluir Contratos Hedge!");
        Application->Click(d.btnAddContrato);
        testDb.Exec("update talpo_pec.lote_abate set data_encerramento = current_date where id_lote_abate = 3");

        ASSERT_TRUE(Application->Click(d.btnAddContrato)); // 660 of the 1,000 open arrobas
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"51", "52"}));
        ASSERT_TRUE(Application->Click(d.btnAddContrato)); // the remaining 340
        // Contract 51's 660 no longer exceed the 660 applied.
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"52"}));
        EXPECT_EQ(Campo(d, "PESO_APLICADO_CONTRATO"), "1000");
        EXPECT_EQ(d.Q_ContratoHedge->RecordCount(), 2);
    });
    EXPECT_EQ(Aplicacoes(), "51:660 52:340");
}

TEST_F(PrecoContratualTest, RemovingAsksAndAReleasedSettlementRefusesBothButtons) {
    testDb.Exec("insert into talpo_pec.contrato_hedge_negociado_oc values (1, 51, 3, 40), (2, 52, 3, 10)");
    NoContrato([&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.Q_ContratoHedge->Locate("id_contrato_hedge_negociado", Variant(51)));
        ui.Answer(mrYes, "Deseja Excluir o registro?");
        ASSERT_TRUE(Application->Click(d.btnExcluirContrato));
        EXPECT_EQ(Campo(d, "PESO_APLICADO_CONTRATO"), "10");
        EXPECT_EQ(Campo(d, "media_hedge").substr(0, 3), "310");

        F_OrdemCompra->MainTable->FieldByName("liberado_para_acerto")->SetAsFloat(1);
        ui.Answer(mrOk, "Atenção! Acerto liberado!");
        ui.Answer(mrOk, "Atenção! Acerto liberado!");
        Application->Click(d.btnAddContrato);
        Application->Click(d.btnExcluirContrato);
        F_OrdemCompra->MainTable->FieldByName("liberado_para_acerto")->SetAsFloat(0);
    });
    EXPECT_EQ(Aplicacoes(), "52:10");
}

TEST_F(PrecoContratualTest, ASalesContractLinkIsDeletedOnlyAfterTheSituationCheckAndTheQuestion) {
    testDb.Exec("update talpo_pec.ordem_compra_gado set situacao = 'FE' where id_ordem_compra_gado = 3;"
                "insert into talpo_pec.ordem_compra_gado_contrato values (700, 3, 70), (701, 3, 71)");
    const auto links = [this] {
        return testDb.Scalar("select string_agg(id_contrato::text, ' ' order by id_contrato) "
                             "from talpo_pec.ordem_compra_gado_contrato where id_ordem_compra_gado = 3");
    };
    NoContrato([&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.Q_ContratoVenda->Locate("id_contrato", Variant(70)));
        ui.Answer(mrNo, "Deseja excluir registro?");
        d.b_exclui_contratoClick(nullptr);
        EXPECT_EQ(links(), "70 71");
        ui.Answer(mrYes, "Deseja excluir registro?");
        d.b_exclui_contratoClick(nullptr);
        EXPECT_EQ(links(), "71");
        EXPECT_EQ(d.Q_ContratoVenda->RecordCount(), 1);
    });
}

// The order's sales-contract links show the production contract: its client
// and trader, its situation and kind as text, and its value in the mask of
// its currency (",0.00" when the currency has none).
TEST_F(PrecoContratualTest, ASalesContractLinkShowsItsProductionContract) {
    testDb.Exec("insert into talpo_fin.indice (codigo_indice, descricao, sigla, mascara) values "
                "(91, 'Dólar', 'US$', ',0.000'), (92, 'Euro', 'EUR', null);"
                "insert into talpo_pcp.contrato (id_contrato, descricao, data, valor, id_entidade_cliente, "
                "id_entidade_trader, situacao, tipo, codigo_indice) values "
                "(70, 'Dianteiro congelado - Hong Kong', current_date, 125000.5, 201, 202, 2, 'E', 91),"
                "(71, 'Traseiro resfriado', current_date, 2000, 202, null, 9, 'X', 92);"
                "insert into talpo_pec.ordem_compra_gado_contrato values (700, 3, 70), (701, 3, 71)");
    std::vector<std::string> lidos;
    NoContrato([&](TF_OrdemCompraDetalhe& d) {
        TQuery& links = *d.Q_ContratoVenda;
        for (links.First(); !links.Eof(); links.Next())
            lidos.push_back(links.FieldByName("descricao")->AsString() + "|" + links.FieldByName("cliente")->AsString() +
                            "|" + links.FieldByName("trader")->AsString() + "|" +
                            links.FieldByName("descricao_situacao")->AsString() + "|" +
                            links.FieldByName("descricao_tipo")->AsString() + "|" +
                            links.FieldByName("VALOR")->DisplayText());
    });
    const std::string rancher201 = testDb.Scalar("select nome from talpo_ven.entidade where id_entidade = 201");
    const std::string rancher202 = testDb.Scalar("select nome from talpo_ven.entidade where id_entidade = 202");
    EXPECT_EQ(lidos, (std::vector<std::string>{
                         "Dianteiro congelado - Hong Kong|" + rancher201 + "|" + rancher202 +
                             "|Em Produção|Exportação|125.000,500",
                         "Traseiro resfriado|" + rancher202 + "|||" + "|2.000,00"}));
}


// What the show computes of the contract prices is no change of the user's:
// any order of the list, with a contract (order 3) or without, opened and
// left at once asks nothing and stores nothing.
TEST_F(PrecoContratualTest, OpeningAnyOrderAndLeavingAtOnceAsksNothing) {
    Application->CreateForm(Application, &F_OrdemCompra);
    F_OrdemCompra->Show();
    std::vector<double> ordens;
    TQuery& lista = *F_OrdemCompra->MainTable;
    for (lista.First(); !lista.Eof(); lista.Next()) ordens.push_back(lista.FieldByName("Número Ordem Compra")->AsFloat());
    ASSERT_NE(std::find(ordens.begin(), ordens.end(), kOrdem), ordens.end());
    const auto guardadas = [&] {
        return testDb.Scalar("select string_agg(id_ordem_compra_gado || ':' || coalesce(valor_base_macho::text, '-') || "
                             "':' || coalesce(peso_aplicado_contrato::text, '-') || ':' || coalesce(tipo_ajuste_macho_prazo, '-'), ' ' order by id_ordem_compra_gado) "
                             "from talpo_pec.ordem_compra_gado");
    };
    const std::string antes = guardadas();
    for (const double ordem : ordens) {
        SCOPED_TRACE(ordem);
        ui.ClearTranscript();
        NoDetalheDaOrdem(ordem, [](TF_OrdemCompraDetalhe&) {});
        EXPECT_TRUE(ui.Messages().empty()) << ui.TranscriptText();
    }
    EXPECT_EQ(guardadas(), antes);
    // A change of the user's is asked about once; No stores nothing.
    ui.ClearTranscript();
    ui.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
    NoDetalheDaOrdem(kOrdem, [](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(Application->SelectTab(d.TabSheet3));
        EXPECT_TRUE(Application->TypeText(d.DBMemoGeral, "Pesar de manhã"));
    });
    EXPECT_EQ(ui.Messages().size(), 1u) << ui.TranscriptText();
    EXPECT_EQ(guardadas(), antes);
}

// A price recomputed by the user's removal of a hedge application is a change:
// leaving asks, and Yes stores it.
TEST_F(PrecoContratualTest, APriceAHedgeRemovalRecomputedIsAskedAboutAndStored) {
    testDb.Exec("insert into talpo_pec.contrato_hedge_negociado_oc values (1, 51, 3, 40), (2, 52, 3, 10)");
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.pgContratos->SelectPageByUser(d.TabSheet1));
        ASSERT_TRUE(d.Q_ContratoHedge->Locate("id_contrato_hedge_negociado", Variant(51)));
        ui.Answer(mrYes, "Deseja Excluir o registro?");
        ASSERT_TRUE(Application->Click(d.btnExcluirContrato));
        ui.Answer(mrYes, "Dados alterados. Deseja gravar o registro?");
    });
    EXPECT_EQ(testDb.Scalar("select trim_scale(peso_aplicado_contrato) from talpo_pec.ordem_compra_gado "
                            "where id_ordem_compra_gado = 3"),
              "10")
        << ui.TranscriptText();
}
