// The order detail's slaughter lots against the real server: what a move to
// a lot enables, the checks a price line's post runs, the lot totals and the
// services other windows call.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/TF_PesquisaGlobal5.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraDetalheJustificativa.h"

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/cxControls.h"
#include "tests/purchaseorders/OrdemDetalheTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <libpq-fe.h>

using namespace platform;

namespace {

// Order 3 (company 1, approved, bought by carcass weight) has lot 3, its
// weighing closed and not released, with two carcass lines: one of 15 cows
// and one of 35 bulls (their ids are found by species).
constexpr double kOrdem = 3;
constexpr const char* kLote = "3";

class LotesTest : public OrdemDetalheTeste {
protected:
    void SetUp() override {
        OrdemDetalheTeste::SetUp();
        vacas_ = LinhaDaEspecie(2);
        touros_ = LinhaDaEspecie(1);
    }

    // Posts the current price line as a move to another line would; a refusal
    // ends in a silent abort.
    static bool Grava(TDataSet& linha) {
        try {
            linha.Post();
            return true;
        } catch (const EAbort&) {
            return false;
        }
    }
    static void VaiParaLinha(TDataSet& linha, double id) {
        ASSERT_TRUE(linha.Locate("ID_LOTE_ABATE_PRECO", Variant(id))) << id;
    }
    std::string Linha(const char* coluna, int id) {
        return testDb.Scalar(std::string("select coalesce(") + coluna + "::text, '-') from talpo_pec.lote_abate_preco "
                             "where id_lote_abate_preco = " + std::to_string(id));
    }

    int LinhaDaEspecie(int especie) {
        return std::stoi(testDb.Scalar("select id_lote_abate_preco from talpo_pec.lote_abate_preco where id_lote_abate = " +
                                       std::string(kLote) + " and id_especie_gado = " + std::to_string(especie)));
    }

    int vacas_ = 0;
    int touros_ = 0;
};

TEST_F(LotesTest, TheLotActionsFollowTheWeighingTheReleaseAndTheSettlement) {
    struct Caso {
        const char* nome;
        const char* preparo;
        bool precos;      // SpeedButton1 "Altera Preços do Lote "
        bool liberacao;   // b_LiberaFaturamento
        bool gera;        // SpeedButton2
        const char* dica; // of b_LiberaFaturamento, when it is enabled
    };
    const Caso casos[] = {
        {"weighing closed", "", true, true, true, "Libera Ordem de Compra para o Faturamento."},
        {"weighing open", "update talpo_pec.lote_abate set data_encerramento = null where id_lote_abate = 3", false,
         false, true, ""},
        {"weighing open, live weight",
         "update talpo_pec.lote_abate set data_encerramento = null where id_lote_abate = 3;"
         "update talpo_pec.ordem_compra_gado set peso_morto = 0 where id_ordem_compra_gado = 3",
         true, true, true, "Libera Ordem de Compra para o Faturamento."},
        {"released, no settlement", "update talpo_pec.lote_abate set data_liberacao_fat = now() where id_lote_abate = 3",
         false, true, true, "Desfaz Liberação da Ordem de Compra para o Faturamento."},
        {"released, open settlement",
         "update talpo_pec.lote_abate set data_liberacao_fat = now() where id_lote_abate = 3;"
         "insert into talpo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado) values (900, 3, 0);"
         "insert into talpo_pec.acerto_lote (id_acerto, id_lote_abate) values (900, 3)",
         false, false, true, ""},
        {"closed settlement",
         "insert into talpo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado) values (900, 3, 1);"
         "insert into talpo_pec.acerto_lote (id_acerto, id_lote_abate) values (900, 3)",
         false, false, false, ""},
        // A weighed lot keeps its weighings: they go first.
        {"no lot",
         "delete from talpo_pec.carcaca_pesagem where id_lote_abate = 3;"
         "delete from talpo_pec.registro_abate where id_lote_abate = 3;"
         "delete from talpo_pec.lote_abate where id_lote_abate = 3",
         false, false, false, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (*caso.preparo) testDb.Exec(caso.preparo);
        NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_EQ(d.SpeedButton1->Enabled(), caso.precos);
            EXPECT_EQ(d.b_LiberaFaturamento->Enabled(), caso.liberacao);
            EXPECT_EQ(d.SpeedButton2->Enabled(), caso.gera);
            if (caso.liberacao) {
                EXPECT_EQ(d.b_LiberaFaturamento->Hint(), caso.dica);
            }
            const bool temLote = !d.Q_LoteAbate->IsEmpty();
            EXPECT_EQ(d.SpeedButton3->Enabled(), temLote);
            if (temLote) {
                EXPECT_EQ(d.Q_LoteAbatePreco->RecordCount(), 2);
                EXPECT_EQ(d.Q_PesagemCarcaca->FieldByName("Lote")->AsString(), kLote);
                EXPECT_EQ(d.Q_LoteAbatePreco->FieldByName("QUANTIDADE_TOTAL")->AsFloat(), 50);
            }
        });
        testDb.Exec("delete from talpo_pec.acerto_lote where id_acerto = 900; delete from talpo_pec.acerto where id_acerto = 900");
        testDb.Exec("update talpo_pec.lote_abate set data_liberacao_fat = null, data_encerramento = now() "
                    "where id_lote_abate = 3; update talpo_pec.ordem_compra_gado set peso_morto = 1 "
                    "where id_ordem_compra_gado = 3");
    }
}

TEST_F(LotesTest, APriceLinePaysNoMoreHeadsThanTheLotHas) {
    // 40 heads, 38 paid: the cows' line pays 10 of 10, the bulls' line 28 of 30.
    testDb.Exec("update talpo_pec.lote_abate_preco set quantidade = 10, quantidade_acerto = 10 where id_lote_abate_preco = " +
                std::to_string(vacas_) + ";update talpo_pec.lote_abate_preco set quantidade = 30, quantidade_acerto = 28 "
                "where id_lote_abate_preco = " + std::to_string(touros_));
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        TQuery& linha = *d.Q_LoteAbatePreco;
        VaiParaLinha(linha, vacas_);
        linha.Edit();
        linha.FieldByName("QUANTIDADE_ACERTO")->SetAsFloat(12);
        EXPECT_TRUE(Grava(linha));
        EXPECT_EQ(Linha("quantidade_acerto", vacas_), "12");
        // Typing the stored value back and again more still counts the lot's other lines.
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            ui.Answer(mrOk, "Quantidade maior que a permitida! ");
            VaiParaLinha(linha, vacas_);
            linha.Edit();
            linha.FieldByName("QUANTIDADE_ACERTO")->SetAsFloat(13);
            EXPECT_FALSE(Grava(linha));
            EXPECT_EQ(linha.State(), TDataSetState::dsEdit);
            linha.Cancel();
        }
        EXPECT_EQ(Linha("quantidade_acerto", vacas_), "12");
    });
}

TEST_F(LotesTest, AReleasedLotsLineIsNotChanged) {
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        testDb.Exec("update talpo_pec.lote_abate set data_liberacao_fat_wf = now() where id_lote_abate = 3");
        TQuery& linha = *d.Q_LoteAbatePreco;
        VaiParaLinha(linha, vacas_);
        linha.Edit();
        linha.FieldByName("QUANTIDADE_ACERTO")->SetAsFloat(1);
        ui.Answer(mrOk, "o lote ja foi liberado para o Faturamento");
        EXPECT_FALSE(Grava(linha));
        EXPECT_EQ(linha.State(), TDataSetState::dsBrowse);
        EXPECT_EQ(linha.FieldByName("QUANTIDADE_ACERTO")->AsFloat(), 15);
    });
    EXPECT_EQ(Linha("quantidade_acerto", vacas_), "15");
}

TEST_F(LotesTest, ANewInvoiceSpeciesRepricesTheLineFromTheOrdersItem) {
    // Cows of order 3 at 250.00 per arroba; the typification discounts 12.5 %.
    testDb.Exec("update talpo_pec.item_ordem_compra_gado set valor_arroba = 250 where id_ordem_compra_gado = 3 "
                "and id_especie_gado = 2; update talpo_pec.tipificacao_gado set percentual_desconto = 12.5 "
                "where id_tipificacao_gado = 1");
    struct Caso {
        const char* tipoBonus;
        const char* bonus;
        const char* unitario; // stored before
        const char* esperado;
    };
    const Caso casos[] = {
        {"V", "0", "0", "218.7500"},
        {"V", "3", "0", "221.7500"},
        {"P", "2", "0", "223.7500"},
        {"V", "0", "300", "300.0000"}, // a line with a price keeps it
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.tipoBonus) + caso.bonus + "/" + caso.unitario);
        testDb.Exec(std::string("update talpo_pec.lote_abate_preco set id_especie_gado_nota = null, tipo_bonus = '") +
                    caso.tipoBonus + "', valor_bonus = " + caso.bonus + ", valor_unitario = " + caso.unitario +
                    " where id_lote_abate_preco = " + std::to_string(vacas_));
        NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
            TQuery& linha = *d.Q_LoteAbatePreco;
            VaiParaLinha(linha, vacas_);
            linha.Edit();
            linha.FieldByName("ID_ESPECIE_GADO_NOTA")->SetAsFloat(2);
            EXPECT_TRUE(Grava(linha));
        });
        EXPECT_EQ(Linha("valor_unitario", vacas_), caso.esperado);
        EXPECT_EQ(Linha("valor_unitario_original", vacas_), "250.0000");
    }
}

// A change of the tax-list species alone runs the same lookup: the invoice
// species when the line has one, else the tax-list species.
TEST_F(LotesTest, ANewTaxListSpeciesRepricesFromTheInvoiceSpeciesFirst) {
    testDb.Exec("update talpo_pec.item_ordem_compra_gado set valor_arroba = 250 where id_ordem_compra_gado = 3 "
                "and id_especie_gado = 2; update talpo_pec.item_ordem_compra_gado set valor_arroba = 320 "
                "where id_ordem_compra_gado = 3 and id_especie_gado = 1");
    struct Caso {
        const char* nota; // invoice species as stored
        const char* original;
    };
    for (const Caso& caso : {Caso{"2", "250.0000"}, Caso{"null", "320.0000"}}) {
        SCOPED_TRACE(caso.nota);
        testDb.Exec(std::string("update talpo_pec.lote_abate_preco set id_especie_gado_nota = ") + caso.nota +
                    ", especie_pauta = null, valor_unitario_original = 1 where id_lote_abate_preco = " +
                    std::to_string(vacas_));
        NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
            TQuery& linha = *d.Q_LoteAbatePreco;
            VaiParaLinha(linha, vacas_);
            linha.Edit();
            linha.FieldByName("ESPECIE_PAUTA")->SetAsFloat(1);
            EXPECT_TRUE(Grava(linha));
        });
        EXPECT_EQ(Linha("valor_unitario_original", vacas_), caso.original);
        EXPECT_EQ(Linha("valor_unitario", vacas_), "19.3000") << "the unit price stays";
    }
}

// A contract order negotiates from the contract's base: 300.00 per arroba
// plus 1.5 % Funrural and a 2 % term adjustment make 310.50; the line adds
// 10.00 and 1 % of the base for its destination: 323.61, whatever the
// line's original price.
TEST_F(LotesTest, AContractLineIsNegotiatedFromTheContractsBase) {
    testDb.Exec("update talpo_pec.ordem_compra_gado set id_contrato_mp = 1, valor_base_macho = 300,"
                " percentual_acrescimo_funrural = 1.5, ajuste_macho_prazo = 2, tipo_ajuste_macho_prazo = 'P'"
                " where id_ordem_compra_gado = 3;"
                "update talpo_pec.lote_abate_preco set valor_unitario_original = 250, valor_bonus_desconto = 10,"
                " tipo_valor = 'V', acrescimo_habilitacao = 1, tp_acrescimo_habilitacao = 'P', desconto = 0,"
                " valor_bonus = 0 where id_lote_abate_preco = " + std::to_string(vacas_));
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        TQuery& linha = *d.Q_LoteAbatePreco;
        VaiParaLinha(linha, vacas_);
        const int recNo = linha.RecNo();
        EXPECT_EQ(ui.CellAsDrawn(d, "cxGrid1", recNo, "Valor Base").text, "310,50");
        EXPECT_EQ(ui.CellAsDrawn(d, "cxGrid1", recNo, "Unit. Negociado").text, "323,61");
        // The calculated price follows from the negotiated one, less the typification's discount.
        const Decimal negociado = Decimal::Parse("323.61");
        EXPECT_EQ(linha.FieldByName("UNITARIO_CALCULADO")->AsDecimal(),
                  negociado - (negociado * linha.FieldByName("DESCONTO")->AsDecimal()).Divide(Decimal(100), 2));
    });
}

TEST_F(LotesTest, AChangedUnitPriceAsksItsReason) {
    testDb.Exec("update talpo_pec.parametros set utiliza_motivo_reclassificacao = 1 where codigo_empresa = 1;"
                "delete from talpo_pec.motivo_reclassificacao; "
                "insert into talpo_pec.motivo_reclassificacao values (7, 'Erro de digitação')");
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        TQuery& linha = *d.Q_LoteAbatePreco;
        VaiParaLinha(linha, vacas_);
        linha.Edit();
        linha.FieldByName("VALOR_UNITARIO")->SetAsFloat(21.5);
        // Cancel: the line stays in edit and nothing is stored.
        ui.When("TF_OrdemCompraDetalheJustificativa").Click("SpeedButton1");
        ui.Answer(mrOk, "Para alterar o Valor unitário, é necessário informar a Justificativa! ");
        EXPECT_FALSE(Grava(linha));
        EXPECT_EQ(linha.State(), TDataSetState::dsEdit);
        // OK without a reason keeps the dialog open; then a reason is chosen.
        ui.Answer(mrOk, "É necessário informar a Justificativa! ");
        ui.When("TF_OrdemCompraDetalheJustificativa").Click("SpeedButton2").Item("DBLookupComboBox1", 0).Click("SpeedButton2");
        EXPECT_TRUE(Grava(linha));
    });
    EXPECT_EQ(Linha("valor_unitario", vacas_), "21.5000");
    EXPECT_EQ(Linha("id_motivo_reclassificacao", vacas_), "7");
}

TEST_F(LotesTest, TheWindowsServicesForOtherWindows) {
    // 250.2 + 248.9 and 260.0 + 259.1 kg are 67.9 arrobas.
    testDb.Exec("delete from talpo_pec.carcaca_pesagem where id_lote_abate = 3;"
                "insert into talpo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, peso1, peso2) "
                "values (901, 3, 1, 250.2, 248.9), (902, 3, 2, 260.0, 259.1)");
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_DOUBLE_EQ(d.pesoAbateArroba(), 67.9);
        // A lot exists: refused; an order without receivings or lots may have one.
        ui.Answer(mrOk, "Já existe um Lote Abate lançado para esta Ordem de Compra");
        EXPECT_FALSE(d.LancarLoteAbatePreco(kOrdem));
        EXPECT_TRUE(d.LancarLoteAbatePreco(11));
        // Received: refused whatever the lots.
        testDb.Exec("insert into talpo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, "
                    "id_especie_gado, quantidade) select 900, id_recebimento_gado, 1, 10 from talpo_pec.recebimento_gado "
                    "where id_ordem_compra_gado = 2");
        ui.Answer(mrOk, "Esta Ordem de Compra já foi recebida.");
        EXPECT_FALSE(d.LancarLoteAbatePreco(2));
    });
}

TEST_F(LotesTest, ALotsPostStoresItsFlagAndRecomputesTheDailyBalance) {
    testDb.Exec("update talpo_pec.parametros set ativa_alcada_compra = 1 where codigo_empresa = 1;"
                "update talpo_pec.propriedade_rural set habilitado_ue = 1 where id_propriedade_rural = "
                "(select id_propriedade_rural from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = 3);"
                "update talpo_pec.alcada_compra_diaria set valor_comprometido = -1 where codigo_empresa = 1");
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.cxGrid2->TickCellByUser("HABILITADO_UE"));
        EXPECT_EQ(d.Q_LoteAbate->State(), TDataSetState::dsBrowse);
    });
    EXPECT_EQ(testDb.Scalar("select habilitado_ue from talpo_pec.lote_abate where id_lote_abate = 3"), "1");
    EXPECT_EQ(testDb.Scalar("select count(*) from talpo_pec.alcada_compra_diaria where codigo_empresa = 1 "
                            "and valor_comprometido = -1 and data in (select date_trunc('day', data) from "
                            "talpo_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = 3)"),
              "0");
}

TEST_F(LotesTest, TheNetWeightTotalAndFunruralOfALine) {
    // Live weight: 450 kg less 2 % applied and 3 kg; else less the typification's 1 %.
    testDb.Exec("update talpo_pec.ordem_compra_gado set peso_morto = 0 where id_ordem_compra_gado = 3;"
                "update talpo_pec.tipificacao_gado set percentual_desconto = 1 where id_tipificacao_gado = 1");
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        TQuery& linha = *d.Q_LoteAbatePreco;
        VaiParaLinha(linha, vacas_);
        linha.Edit();
        linha.FieldByName("PESO")->SetAsFloat(450);
        linha.FieldByName("DESCONTO_PESO")->SetAsFloat(3);
        linha.FieldByName("DESCONTO EFETUADO")->SetAsFloat(2);
        d.AtualizaPesoLiquido();
        EXPECT_EQ(linha.FieldByName("PESO_LIQUIDO")->AsDecimal(), Decimal(438));
        linha.FieldByName("DESCONTO EFETUADO")->SetAsFloat(0);
        d.AtualizaPesoLiquido();
        EXPECT_EQ(linha.FieldByName("PESO_LIQUIDO")->AsDecimal(), Decimal::Parse("442.5"));
        linha.Cancel();
    });
    // Carcass weight: the three earliest matching weighings of the heads paid.
    testDb.Exec("update talpo_pec.ordem_compra_gado set peso_morto = 1 where id_ordem_compra_gado = 3;"
                "update talpo_pec.parametros set digita_funrural_ordem_compra = 1 where codigo_empresa = 1;"
                "delete from talpo_pec.carcaca_pesagem where id_lote_abate = 3;"
                "insert into talpo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, peso1, peso2, "
                "id_especie_gado, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca) values "
                "(904, 3, 4, 300, 300, 2, 3, 1, 1), (901, 3, 1, 250, 248, 2, 3, 1, 1), "
                "(902, 3, 2, 260, 259, 2, 3, 1, 1), (903, 3, 3, 240, 238, 2, 3, 1, 1), (905, 3, 5, 200, 200, 1, 3, 1, 1)");
    for (const char* unidade : {"A", "KG"}) {
        SCOPED_TRACE(unidade);
        testDb.Exec(std::string("update talpo_pec.parametro_ordem_compra_gado set unidade_compra = '") + unidade +
                    "' where codigo_empresa = 1");
        NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
            TQuery& linha = *d.Q_LoteAbatePreco;
            VaiParaLinha(linha, vacas_);
            linha.Edit();
            linha.FieldByName("QUANTIDADE_ACERTO")->SetAsFloat(3);
            linha.FieldByName("ID_ESPECIE_GADO")->SetAsFloat(2);
            linha.FieldByName("ID_CLASSIFICACAO_PESAGEM")->SetAsFloat(3);
            linha.FieldByName("ID_QUALIDADE_CARCACA")->SetAsFloat(1);
            d.AtualizaPesoLiquido();
            EXPECT_EQ(linha.FieldByName("PESO_LIQUIDO")->AsDecimal(), Decimal(1495));
            linha.FieldByName("VALOR_UNITARIO")->SetAsFloat(std::string(unidade) == "A" ? 300 : 20);
            d.cxGrid1DBBandedTableView1VALOR_UNITARIOPropertiesValidate(nullptr);
            EXPECT_EQ(linha.FieldByName("TOTAL")->AsDecimal(), Decimal(29900));
            // Funrural at the default 2.3 % when the order has no rate.
            d.v_aliquota_funrural = 0;
            linha.FieldByName("TOTAL")->SetAsFloat(10000);
            EXPECT_EQ(d.CalculaFunruralPreco(), Decimal(230));
            linha.Cancel();
        });
    }
}

// The price-change mode needs the session user's password: these tests run
// as a login role of their own.
class ModoPrecosTest : public LotesTest {
protected:
    void SetUp() override {
        host.reset(PQconnectdb((testDb.ConnInfo() + " user=" + role.Name() + " password=segredo").c_str()));
        ASSERT_EQ(PQstatus(host.get()), CONNECTION_OK) << PQerrorMessage(host.get());
        testDb.Exec("insert into talpo_rh.funcionario (codigo_funcionario, nome, username, codigo_empresa, "
                    "permite_alterar_precos_lote) values (990, 'Conferente', '" + role.UpperName() + "', 1, 1)");
        LotesTest::SetUp();
    }
    testsupport::TestLoginRole role{"precos_t", "segredo"};
};

TEST_F(ModoPrecosTest, TheModeOpensTheCellsTheOrderAndTheLineAllow) {
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set validar_cota_oc = 0, controle_desconto = 0 "
                "where codigo_empresa = 1");
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        auto editavel = [&](const char* campo) { return d.ColunaPreco(campo)->Options.Editing; };
        EXPECT_FALSE(editavel("VALOR_UNITARIO"));
        // A cancelled login leaves every cell as it was.
        ui.When("TF_LoginOrdemCompra").Click("B_Cancel");
        Application->Click(d.SpeedButton1);
        EXPECT_FALSE(d.ModoAlteracaoPrecos());
        EXPECT_FALSE(editavel("QUANTIDADE_ACERTO"));
        // With the password: a carcass-weight order opens the unit price to a user who may change it.
        ui.When("TF_LoginOrdemCompra").Type("Edit2", "segredo").Click("B_Ok");
        Application->Click(d.SpeedButton1);
        ASSERT_TRUE(d.ModoAlteracaoPrecos());
        EXPECT_EQ(d.Q_LoteAbatePreco->State(), TDataSetState::dsEdit);
        for (const char* campo : {"VALOR_UNITARIO", "QUANTIDADE_ACERTO", "ID_ESPECIE_GADO_NOTA", "VALOR_DESCONTO_FUNRURAL"})
            EXPECT_TRUE(editavel(campo)) << campo;
        for (const char* campo : {"CLASSIFICACAO", "TIPIFICACAO", "QUANTIDADE", "PESO", "PESO_LIQUIDO", "TOTAL"})
            EXPECT_FALSE(editavel(campo)) << campo;
        // Typing the paid heads recalculates the line at once.
        d.Q_LoteAbatePreco->FieldByName("VALOR_UNITARIO")->SetAsFloat(21);
        d.cxGrid1DBBandedTableView1VALOR_UNITARIOPropertiesValidate(nullptr);
        EXPECT_EQ(d.Q_LoteAbatePreco->FieldByName("TOTAL")->AsDecimal(),
                  TF_OrdemCompraDetalhe::ArredondaValor(
                      (d.Q_LoteAbatePreco->FieldByName("PESO_LIQUIDO")->AsDecimal() * Decimal(21)).Divide(Decimal(15), 12)));
        d.Q_LoteAbatePreco->Cancel();
    });
}

// Order 3 bought by live weight: its lot has the two carcass lines and two
// live lines of the same animals at twice the weight and a yield of 50 %.
constexpr const char* kPesoVivo =
    "update talpo_pec.ordem_compra_gado set peso_morto = 0 where id_ordem_compra_gado = 3;"
    "insert into talpo_pec.lote_abate_preco (id_lote_abate, id_especie_gado, id_classificacao_pesagem,"
    " id_tipificacao_gado, id_qualidade_carcaca, tipo_peso, quantidade, quantidade_acerto, peso, peso_liquido,"
    " valor_unitario, valor_unitario_original, percentual_aproveitamento)"
    " select id_lote_abate, id_especie_gado, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca,"
    " 'Vivo', quantidade, quantidade_acerto, peso * 2, peso_liquido, valor_unitario, valor_unitario_original, 50"
    " from talpo_pec.lote_abate_preco where id_lote_abate = 3";

TEST_F(LotesTest, EachPriceTabOfALiveWeightOrderListsItsOwnLines) {
    testDb.Exec(kPesoVivo);
    struct Caso {
        const char* aba;
        const char* tipo;  // of the lines listed
        int largura;       // of the band "Pesagem"
        bool colunasMorto; // "Clas.", "Qualid", "Idade", "Bônus"...
    };
    const Caso casos[] = {{"TabSheetPesoVivo", "Vivo", 397, false}, {"TabSheetPesoMorto", "Morto", 696, true}};
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.TabSheetPesoVivo->TabVisible());
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.aba);
            auto* aba = dynamic_cast<TTabSheet*>(d.FindComponent(caso.aba));
            ASSERT_TRUE(Application->SelectTab(aba));
            ASSERT_EQ(d.Q_LoteAbatePreco->RecordCount(), 2);
            for (int linha = 1; linha <= 2; ++linha) {
                EXPECT_TRUE(Application->ClickCell(d.cxGrid1, linha, "Espécie", false)) << linha;
                EXPECT_EQ(d.Q_LoteAbatePreco->FieldByName("TIPO_PESO")->AsString(), caso.tipo);
                EXPECT_NE(ui.CellAsDrawn(d, "cxGrid1", linha, "Espécie").text, "");
            }
            EXPECT_EQ(d.cxGrid1DBBandedTableView1->BandWidths[0], caso.largura);
            for (const char* campo : {"CLASSIFICACAO", "DESCONTO_CLASSIFICACAO", "DESCRICAO", "DESC_IDADE", "RASTREADO",
                                      "VALOR_BONUS", "UNIDADE_BONUS"})
                EXPECT_EQ(d.ColunaPreco(campo)->Visible, caso.colunasMorto) << campo;
            EXPECT_EQ(d.ColunaPreco("DESCONTO_PESO")->Visible, !caso.colunasMorto);
        }
    });
}

TEST_F(ModoPrecosTest, TheHeadsTypedOnALiveLineAreStored) {
    testDb.Exec(kPesoVivo);
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set validar_cota_oc = 0, controle_desconto = 0 "
                "where codigo_empresa = 1");
    const std::string vivas = testDb.Scalar("select id_lote_abate_preco from talpo_pec.lote_abate_preco "
                                            "where id_lote_abate = 3 and tipo_peso = 'Vivo' and id_especie_gado = 2");
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        // The mode puts the live tab in front itself.
        ui.When("TF_LoginOrdemCompra").Type("Edit2", "segredo").Click("B_Ok");
        Application->Click(d.SpeedButton1);
        ASSERT_TRUE(d.ModoAlteracaoPrecos());
        EXPECT_EQ(d.PageControlPrecosLote->ActivePage(), d.TabSheetPesoVivo);
        ASSERT_EQ(d.Q_LoteAbatePreco->RecordCount(), 2);
        int linha = 1;
        while (linha <= 2 && ui.CellAsDrawn(d, "cxGrid1", linha, "Qtde").text != "15,0") ++linha;
        ASSERT_LE(linha, 2);
        ASSERT_TRUE(Application->ClickCell(d.cxGrid1, linha, "QUANTIDADE", false));
        ASSERT_TRUE(Application->TypeCell(d.cxGrid1, "QUANTIDADE", "12"));
        // Moving to the other line posts this one, its net weight with the
        // line's yield, which leaving then finds agreeing.
        ASSERT_TRUE(Application->ClickCell(d.cxGrid1, 3 - linha, "Espécie", false));
    });
    EXPECT_EQ(Linha("quantidade", std::stoi(vivas)) + "/" + Linha("quantidade_acerto", std::stoi(vivas)), "12/12")
        << ui.TranscriptText();
}

// The helpers of the tests below, run inside the open detail.
namespace modo {

// Enters the price-change mode with the role's password.
void Entra(ScriptedDriver& ui, TF_OrdemCompraDetalhe& d) {
    ui.When("TF_LoginOrdemCompra").Type("Edit2", "segredo").Click("B_Ok");
    Application->Click(d.SpeedButton1);
    ASSERT_TRUE(d.ModoAlteracaoPrecos());
}

// The grid row whose paid heads are drawn as `cabecas`, 0 when none is.
int LinhaComCabecas(ScriptedDriver& ui, TF_OrdemCompraDetalhe& d, const char* cabecas) {
    for (int linha = 1; linha <= d.Q_LoteAbatePreco->RecordCount(); ++linha)
        if (ui.CellAsDrawn(d, "cxGrid1", linha, "QUANTIDADE_ACERTO").text == cabecas) return linha;
    return 0;
}

} // namespace modo

// The paid heads of a line count against the lot's paid heads as stored,
// less what the line paid before the change: a line whose count did not
// change passes whatever the other lines of the lot are; a count raised
// past the lot's heads is refused. The lot of 40 heads paying 38 takes a
// line from 10 to 12, not to 13.
TEST_F(ModoPrecosTest, APriceLinesPaidHeadsCountAgainstTheLotsStoredHeads) {
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set validar_cota_oc = 0, controle_desconto = 0 "
                "where codigo_empresa = 1");
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* aba;     // the price tab the line is on
        const char* cabecas; // the line's paid heads as drawn
        std::vector<std::pair<const char*, const char*>> celulas;
        bool recusa;
        const char* guardado; // invoice species / unit price / heads paid, as stored afterwards
        // Leaving then asks about the weighings' weights (answered No): a
        // recounted carcass line weighs anew from the lot's weighings, which
        // hold none of its kind here, so its net weight leaves its weight.
        bool divergencia = false;
    };
    const std::string carcaca40 =
        "update talpo_pec.lote_abate_preco set quantidade = 10, quantidade_acerto = 10 where id_lote_abate_preco = " +
        std::to_string(vacas_) + ";update talpo_pec.lote_abate_preco set quantidade = 30, quantidade_acerto = 28 "
                                 "where id_lote_abate_preco = " + std::to_string(touros_);
    const Caso casos[] = {
        {"live weight, carcass line: species and price", kPesoVivo, "TabSheetPesoMorto", "35",
         {{"ID_ESPECIE_GADO_NOTA", "2"}, {"VALOR_UNITARIO", "21,5"}}, false, "2/21.5000/35"},
        {"live weight, live line: heads unchanged, price", kPesoVivo, "TabSheetPesoVivo", "35",
         {{"QUANTIDADE_ACERTO", "35"}, {"VALOR_UNITARIO", "21,5"}}, false, "-/21.5000/35"},
        {"live weight, live line: heads past the lot", kPesoVivo, "TabSheetPesoVivo", "35",
         {{"QUANTIDADE_ACERTO", "36"}}, true, "-/19.3000/35"},
        {"live weight, carcass line: heads past the lot", kPesoVivo, "TabSheetPesoMorto", "35",
         {{"QUANTIDADE_ACERTO", "36"}}, true, "-/19.3000/35"},
        {"40 heads paying 38: 10 to 12", carcaca40.c_str(), "TabSheetPesoMorto", "10", {{"QUANTIDADE_ACERTO", "12"}},
         false, "-/19.3000/12", true},
        {"40 heads paying 38: 10 to 13", carcaca40.c_str(), "TabSheetPesoMorto", "10", {{"QUANTIDADE_ACERTO", "13"}},
         true, "-/19.3000/10", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        testDb.Exec("delete from talpo_pec.lote_abate_preco where id_lote_abate = 3 and tipo_peso = 'Vivo';"
                    "update talpo_pec.ordem_compra_gado set peso_morto = 1 where id_ordem_compra_gado = 3;"
                    "update talpo_pec.lote_abate_preco set id_especie_gado_nota = null, valor_unitario = 19.3,"
                    " quantidade = case id_especie_gado when 1 then 35 else 15 end,"
                    " quantidade_acerto = case id_especie_gado when 1 then 35 else 15 end where id_lote_abate = 3");
        testDb.Exec(caso.preparo);
        std::string linhaId;
        NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
            modo::Entra(ui, d);
            ASSERT_TRUE(Application->SelectTab(dynamic_cast<TTabSheet*>(d.FindComponent(caso.aba))));
            const int linha = modo::LinhaComCabecas(ui, d, caso.cabecas);
            ASSERT_GT(linha, 0);
            ASSERT_TRUE(Application->ClickCell(d.cxGrid1, linha, "Espécie", false));
            linhaId = d.Q_LoteAbatePreco->FieldByName("ID_LOTE_ABATE_PRECO")->AsString();
            for (const auto& [coluna, texto] : caso.celulas) EXPECT_TRUE(Application->TypeCell(d.cxGrid1, coluna, texto)) << coluna;
            // Moving to the other line posts this one.
            if (caso.recusa) ui.Answer(mrOk, "Quantidade maior que a permitida! ");
            Application->ClickCell(d.cxGrid1, linha == 1 ? 2 : 1, "Espécie", false);
            if (caso.recusa) {
                EXPECT_EQ(d.Q_LoteAbatePreco->State(), TDataSetState::dsEdit);
                EXPECT_EQ(d.cxGrid1DBBandedTableView1->FocusedColumn(), d.ColunaPreco("QUANTIDADE_ACERTO"));
                d.Q_LoteAbatePreco->Cancel();
            }
            if (caso.divergencia) ui.Answer(mrNo, "peso(s) divergente(s)");
        });
        ASSERT_FALSE(linhaId.empty());
        EXPECT_EQ(Linha("id_especie_gado_nota", std::stoi(linhaId)) + "/" + Linha("valor_unitario", std::stoi(linhaId)) +
                      "/" + Linha("quantidade_acerto", std::stoi(linhaId)),
                  caso.guardado)
            << ui.TranscriptText();
    }
}

// With the prices validated against the price table (VALIDAR_COTA_OC 2) a
// posted line is neither repriced by its new invoice species, nor tested for
// its heads, nor asked the reason of its new unit price.
TEST_F(ModoPrecosTest, WithPricesValidatedAgainstThePriceTableAPostedLineIsStoredAsTyped) {
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set validar_cota_oc = 2, controle_desconto = 0 "
                "where codigo_empresa = 1;"
                "update talpo_pec.parametros set utiliza_motivo_reclassificacao = 1 where codigo_empresa = 1;"
                "update talpo_pec.item_ordem_compra_gado set valor_arroba = 250 where id_ordem_compra_gado = 3");
    const std::string original = Linha("valor_unitario_original", touros_);
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        modo::Entra(ui, d);
        // The mode opens the unit price of the line it starts on, the bulls'.
        ASSERT_EQ(d.Q_LoteAbatePreco->FieldByName("ID_LOTE_ABATE_PRECO")->AsInteger(), touros_);
        EXPECT_TRUE(Application->TypeCell(d.cxGrid1, "QUANTIDADE_ACERTO", "99"));
        EXPECT_TRUE(Application->TypeCell(d.cxGrid1, "VALOR_UNITARIO", "21,5"));
        // The invoice species is posted at once.
        EXPECT_TRUE(Application->TypeCell(d.cxGrid1, "ID_ESPECIE_GADO_NOTA", "2"));
        EXPECT_EQ(d.Q_LoteAbatePreco->State(), TDataSetState::dsBrowse);
        ui.Answer(mrNo, "peso(s) divergente(s)");
    });
    EXPECT_EQ(Linha("quantidade_acerto", touros_) + "/" + Linha("valor_unitario", touros_) + "/" +
                  Linha("id_especie_gado_nota", touros_) + "/" + Linha("valor_unitario_original", touros_),
              "99/21.5000/2/" + original)
        << ui.TranscriptText();
    EXPECT_EQ(Linha("id_motivo_reclassificacao", touros_), "-");
}

// F3 presses the picker button of the focused column, which a read-only cell
// does not offer: outside the mode, once it was left and on a line from a
// condemnation nothing is chosen and nothing stored; on a plain line in the
// mode the chosen typification is stored.
TEST_F(ModoPrecosTest, F3PicksATypificationOnlyWhereTheCellIsEditable) {
    testDb.Exec(kPesoVivo);
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set validar_cota_oc = 0, controle_desconto = 0 "
                "where codigo_empresa = 1;"
                "update talpo_pec.lote_abate_preco set id_lote_abate_preco_condenacao = id_lote_abate_preco "
                "where id_lote_abate = 3 and tipo_peso = 'Vivo' and id_especie_gado = 2");
    const int touros = std::stoi(testDb.Scalar("select id_lote_abate_preco from talpo_pec.lote_abate_preco "
                                               "where id_lote_abate = 3 and tipo_peso = 'Vivo' and id_especie_gado = 1"));
    const int vacas = std::stoi(testDb.Scalar("select id_lote_abate_preco from talpo_pec.lote_abate_preco "
                                              "where id_lote_abate = 3 and tipo_peso = 'Vivo' and id_especie_gado = 2"));
    enum class Estado { ForaDoModo, ModoDeixado, NoModo };
    struct Caso {
        const char* nome;
        Estado estado;
        const char* cabecas; // of the line the F3 is pressed on
        bool escolhe;        // the picker opens and typification 2 is chosen
    };
    const Caso casos[] = {
        {"never in the mode", Estado::ForaDoModo, "35", false},
        {"the mode left", Estado::ModoDeixado, "35", false},
        {"a condemnation line in the mode", Estado::NoModo, "15", false},
        {"a plain line in the mode", Estado::NoModo, "35", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        testDb.Exec("update talpo_pec.lote_abate_preco set id_tipificacao_gado = 1 where id_lote_abate = 3");
        NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
            for (const char* campo : {"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO"})
                EXPECT_TRUE(d.ColunaPreco(campo)->Properties.OnButtonClick) << campo << " shows its picker button";
            if (caso.estado != Estado::ForaDoModo) modo::Entra(ui, d);
            ASSERT_TRUE(Application->SelectTab(d.TabSheetPesoVivo));
            const int touro = modo::LinhaComCabecas(ui, d, "35");
            ASSERT_GT(touro, 0);
            // The typification cell of the plain line takes the focus where it can.
            ASSERT_TRUE(Application->ClickCell(d.cxGrid1, touro, "Tipif.", false));
            if (caso.estado == Estado::ModoDeixado) {
                ASSERT_TRUE(Application->SelectTab(d.TabSheet2));
                ASSERT_TRUE(Application->SelectTab(d.TabSheet12));
                ASSERT_TRUE(Application->SelectTab(d.TabSheetPesoVivo));
                EXPECT_FALSE(d.ModoAlteracaoPrecos());
            }
            const int linha = modo::LinhaComCabecas(ui, d, caso.cabecas);
            ASSERT_TRUE(Application->ClickCell(d.cxGrid1, linha, "Tipif.", false));
            if (caso.estado != Estado::ForaDoModo) {
                // The focus stays on the cell, read-only now.
                EXPECT_EQ(d.cxGrid1DBBandedTableView1->FocusedColumn(), d.ColunaPreco("TIPIFICACAO"));
            }
            if (caso.escolhe) {
                ui.When("TF_PesquisaGlobal5")
                    .Do([](TCustomForm& f) {
                        EXPECT_TRUE(static_cast<TF_PesquisaGlobal5&>(f).Query->Locate("Código", Variant(int64_t{2})));
                    })
                    .Click("B_OK");
            }
            ASSERT_TRUE(Application->PressKey(&d, "F3"));
            if (caso.escolhe) {
                EXPECT_EQ(ui.CellAsDrawn(d, "cxGrid1", linha, "Tipif.").text, "Con");
            }
            // Moving to the other line posts this one.
            Application->ClickCell(d.cxGrid1, 3 - linha, "Espécie", false);
        });
        EXPECT_EQ(Linha("id_tipificacao_gado", touros) + "/" + Linha("id_tipificacao_gado", vacas),
                  caso.escolhe ? "2/1" : "1/1")
            << ui.TranscriptText();
    }
}

// Choosing nothing in the typification picker raises nothing and still
// recalculates the net weight of the line, which a move had posted (at the
// lot's yield): 1,000 kg less the applied 2 %.
TEST_F(ModoPrecosTest, ACancelledTypificationPickerStillRecalculatesTheNetWeight) {
    testDb.Exec(kPesoVivo);
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set validar_cota_oc = 0, controle_desconto = 0 "
                "where codigo_empresa = 1;"
                "update talpo_pec.lote_abate_preco set peso = 1000, desconto = 2, desconto_peso = 0, peso_liquido = 1 "
                "where id_lote_abate = 3 and tipo_peso = 'Vivo' and id_especie_gado = 1");
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        modo::Entra(ui, d);
        const int touro = modo::LinhaComCabecas(ui, d, "35");
        ASSERT_GT(touro, 0);
        ASSERT_TRUE(Application->ClickCell(d.cxGrid1, touro, "Tipif.", false));
        ASSERT_TRUE(Application->ClickCell(d.cxGrid1, 3 - touro, "Espécie", false));
        ASSERT_TRUE(Application->ClickCell(d.cxGrid1, touro, "Espécie", false));
        ASSERT_EQ(d.Q_LoteAbatePreco->State(), TDataSetState::dsBrowse);
        ui.When("TF_PesquisaGlobal5").Click("B_Cancela");
        ASSERT_TRUE(Application->PressKey(&d, "F3"));
        EXPECT_EQ(ui.CellAsDrawn(d, "cxGrid1", touro, "Peso Líq.(Kg)").text, "980,00");
        EXPECT_EQ(ui.CellAsDrawn(d, "cxGrid1", touro, "Tipif.").text, "Nor");
        d.Q_LoteAbatePreco->Cancel();
        ui.Answer(mrNo, "peso(s) divergente(s)");
    });
    for (const TranscriptEntry& e : ui.Transcript()) EXPECT_NE(e.kind, TranscriptEntry::Kind::Exception) << e.ToString();
}

// The invoice species and the tax-list species show their names, also once
// the order is opened again.
TEST_F(LotesTest, TheInvoiceAndTaxListSpeciesShowTheirNames) {
    testDb.Exec("update talpo_pec.lote_abate_preco set id_especie_gado_nota = id_especie_gado, "
                "especie_pauta = id_especie_gado where id_lote_abate = 3");
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
            for (int linha = 1; linha <= 2; ++linha) {
                const std::string especie = ui.CellAsDrawn(d, "cxGrid1", linha, "Espécie").text;
                EXPECT_TRUE(especie == "Boi" || especie == "Vaca") << especie;
                EXPECT_EQ(ui.CellAsDrawn(d, "cxGrid1", linha, "Espécie Nota").text, especie);
                EXPECT_EQ(ui.CellAsDrawn(d, "cxGrid1", linha, "Espécie Pauta").text, especie);
            }
        });
    }
}

TEST(ArredondaValor, HalvesGoToTheEvenNeighbour) {
    const std::pair<const char*, const char*> casos[] = {
        {"0.125", "0.12"}, {"0.135", "0.14"}, {"218.745", "218.74"}, {"0.1251", "0.13"}, {"-0.125", "-0.12"}};
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(TF_OrdemCompraDetalhe::ArredondaValor(Decimal::Parse(valor)), Decimal::Parse(esperado)) << valor;
}

} // namespace
