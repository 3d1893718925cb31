// The order detail's items against the real server: the item dialog opened
// from the item buttons, the price situation by the daily quota, the checks
// that refuse an item and the order totals the stored items give.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraItens.h"
#include "framework/TF_PesquisaGlobal.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/purchaseorders/OrdemDetalheTeste.h"
#include "tests/support/TestDatabase.h"
#include "helpers/U_TALPO.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/DrawnGrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Order 11 (company 1, pending) holds one item: 40 cows.
constexpr const char* kOrdem = "11";

class ItensTest : public OrdemDetalheTeste {
protected:
    // The company's daily quota: the cash price for every state on the
    // order's slaughter date.
    void Cota(const char* metodo, const char* precoAVista) {
        testDb.Exec(std::string("update talpo_pec.parametro_ordem_compra_gado set validar_cota_oc = 1, "
                                "validar_cota_metodo = '") + metodo + "' where codigo_empresa = 1");
        if (!precoAVista) return;
        testDb.Exec("insert into talpo_pec.cota_compra_gado (id_cota_compra_gado, codigo_empresa, data) "
                    "select 900, 1, data_abate from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = " +
                    std::string(kOrdem));
        testDb.Exec(std::string("insert into talpo_pec.item_cota_compra_gado (id_cota_compra_gado, id_especie_gado, uf, "
                                "preco_avista, preco_aprazo) select 900, 1, uf, ") +
                    precoAVista + ", 280 from (select distinct uf from talpo_fin.cidade) u");
    }

    // Opens order 11 in the detail, runs `during`, and leaves with Sair.
    void NoDetalhe(const std::function<void(TF_OrdemCompraDetalhe&)>& during) {
        Application->CreateForm(Application, &F_OrdemCompra);
        F_OrdemCompra->Show();
        ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(11.0)));
        ui.When("TF_OrdemCompraDetalhe")
            .Do([&](TCustomForm& f) {
                during(static_cast<TF_OrdemCompraDetalhe&>(f));
                ui.Answer(mrNo, "Dados alterados"); // the totals are not stored on leaving
            })
            .Click("B_Sair");
        Application->Click(F_OrdemCompra->B_Altera);
    }

    // A bull item typed in the dialog and saved with its Grava. A refused
    // item keeps the dialog open: its Sair then drops the item.
    void NovoItem(TF_OrdemCompraDetalhe& d, const char* preco, const char* especie = "1", const char* recusa = "") {
        if (*recusa) ui.Answer(mrOk, recusa).Answer(mrNo, "Dados alterados");
        auto& script = ui.When("TF_OrdemCompraItens")
            .Do([=](TCustomForm& f) {
                TQuery& item = *static_cast<TF_OrdemCompraItens&>(f).MainTable;
                item.FieldByName("CODIGO_RACA")->SetAsString("1");
                item.FieldByName("Código")->SetAsString(especie);
                item.FieldByName("Quantidade")->SetAsFloat(40);
                item.FieldByName("Média de Peso")->SetAsFloat(18.5);
                item.FieldByName("Valor Arroba")->SetAsFloat(std::stod(preco));
            })
            .Click("B_Grava");
        if (*recusa) script.Click("B_Sair");
        Application->Click(d.SpeedButton6);
    }

    std::string Item(const std::string& coluna, const char* especie = "1") {
        return testDb.Scalar("select coalesce(" + coluna +
                             "::text, '-') from talpo_pec.item_ordem_compra_gado where id_ordem_compra_gado = " +
                             kOrdem + " and id_especie_gado = " + especie);
    }
    std::string UltimaMensagem() {
        const auto mensagens = ui.Messages();
        return mensagens.empty() ? std::string() : mensagens.back().text;
    }
};

TEST_F(ItensTest, TheDailyQuotaDecidesTheCashPriceSituation) {
    struct Caso {
        const char* metodo;
        const char* cota; // nullptr: no quota of the day
        const char* preco;
        const char* situacao; // "-": refused
        const char* mensagem;
    };
    const Caso casos[] = {
        {"G", "300.00", "300.00", "O", ""},
        {"G", "300.00", "300.01", "-", "Valor ultrapassa a Cota! O Valor à Vista permitido é 300,00"},
        {"G", nullptr, "300.00", "-", "Não existe Cota para esta data! "},
        {"S", nullptr, "300.00", "A", ""},
        {"S", "300.00", "299.99", "O", ""},
        {"S", "300.00", "300.01", "A", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.metodo) + " " + caso.preco);
        testDb.Exec("delete from talpo_pec.item_ordem_compra_gado where id_especie_gado = 1 and id_ordem_compra_gado = " +
                    std::string(kOrdem));
        testDb.Exec("delete from talpo_pec.item_cota_compra_gado; delete from talpo_pec.cota_compra_gado");
        Cota(caso.metodo, caso.cota);
        ui.ClearTranscript();
        NoDetalhe([&](TF_OrdemCompraDetalhe& d) { NovoItem(d, caso.preco, "1", caso.mensagem); });
        EXPECT_EQ(Item("max(situacao)"), caso.situacao) << ui.TranscriptText();
        if (*caso.mensagem) {
            EXPECT_NE(ui.TranscriptText().find(caso.mensagem), std::string::npos) << ui.TranscriptText();
        }
        Application->FreeOwnedComponents();
    }
}

TEST_F(ItensTest, TheTotalsFollowTheStoredItemsAndTheRatesReadZero) {
    std::string total, cabecas, aliquotas, parcelas;
    NoDetalhe([&](TF_OrdemCompraDetalhe& d) {
        NovoItem(d, "315.00");
        TQuery& ordem = *d.MainTable;
        total = ordem.FieldByName("Valor Total")->AsString();
        cabecas = ordem.FieldByName("CABECA")->AsString();
        aliquotas = ordem.FieldByName("ALIQUOTA_ICMS")->AsString() + "|" + ordem.FieldByName("REDUCAO_ICMS")->AsString() +
                    "|" + ordem.FieldByName("ALIQUOTA_FUNRURAL")->AsString();
    });
    const std::string esperado = testDb.Scalar(
        "select sum(peso_medio * valor_arroba * quantidade)::numeric(15,2) from talpo_pec.item_ordem_compra_gado "
        "where id_ordem_compra_gado = " + std::string(kOrdem));
    EXPECT_EQ(Item("max(situacao)"), "O") << ui.TranscriptText();
    EXPECT_EQ(Item("max(forma_pagamento)"), "VI");
    EXPECT_EQ(std::stod(total), std::stod(esperado)) << ui.TranscriptText();
    EXPECT_EQ(cabecas, "80");
    EXPECT_EQ(aliquotas, "0|0|0");
}

// ICMS per group of schedule rows: the state's rate on the reference total,
// reduced to the row's DESCONTO_ICMS percent when it is not 0; a species
// without a schedule row of the state adds no ICMS.
TEST_F(ItensTest, TheICMSFollowsTheScheduleRowsDiscount) {
    struct Caso {
        const char* nome;
        const char* preparo; // on the bulls' MS schedule row
        const char* icms;    // the cows (40 x 285,00) and the bulls (40 x 310,00) at 12 %
    };
    const Caso casos[] = {
        {"DESCONTO_ICMS 0", "", "2856.00"},
        {"DESCONTO_ICMS 40", "update talpo_pec.pauta_compra_gado set desconto_icms = 40 where uf = 'MS' and id_especie_gado = 1",
         "1963.20"},
        {"no schedule row", "delete from talpo_pec.pauta_compra_gado where uf = 'MS' and id_especie_gado = 1", "1368.00"},
    };
    testDb.Exec("update talpo_mat.estado set aliquota_icms_gado = 12 where uf = 'MS'");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        testDb.Exec("delete from talpo_pec.item_ordem_compra_gado where id_especie_gado = 1 and id_ordem_compra_gado = " +
                    std::string(kOrdem));
        if (*caso.preparo) testDb.Exec(caso.preparo);
        std::string icms;
        NoDetalhe([&](TF_OrdemCompraDetalhe& d) {
            NovoItem(d, "315.00");
            icms = d.MainTable->FieldByName("VALOR_ICMS")->AsDecimal().Round(2).ToString();
        });
        EXPECT_EQ(icms, caso.icms) << ui.TranscriptText();
        Application->FreeOwnedComponents();
    }
}

TEST_F(ItensTest, ASecondItemOfTheSameSpeciesIsRefused) {
    NoDetalhe([&](TF_OrdemCompraDetalhe& d) {
        NovoItem(d, "280.00", "2", "Atenção: A espécie informada já foi cadastrada para esta ordem de compra.");
    });
    EXPECT_NE(ui.TranscriptText().find("Atenção: A espécie informada já foi cadastrada para esta ordem de compra."),
              std::string::npos)
        << ui.TranscriptText();
    EXPECT_EQ(testDb.Scalar("select count(*) from talpo_pec.item_ordem_compra_gado where id_ordem_compra_gado = " +
                            std::string(kOrdem)),
              "1");
}

TEST_F(ItensTest, AnItemRefusedLateLeavesTheDiscountTablesAsTheyWere) {
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set controle_desconto = 1 where codigo_empresa = 1");
    testDb.Exec("insert into talpo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, descricao, de_classificacao, "
                "para_classificacao, percentual_desconto) values (900, 1, 'Vaca leve', 3, 3, 2)");
    testDb.Exec("insert into talpo_pec.ordem_compra_tabela_desconto (id_ordem_compra_gado, id_tabela_desconto, "
                "percentual_desconto) values (" + std::string(kOrdem) + ", 900, 2)");
    // The cow item changed to heifers, which have no weighing classification.
    NoDetalhe([&](TF_OrdemCompraDetalhe& d) {
        ui.Answer(mrOk, "Não existe classificação pesagem").Answer(mrNo, "Dados alterados");
        ui.When("TF_OrdemCompraItens")
            .Do([](TCustomForm& f) {
                static_cast<TF_OrdemCompraItens&>(f).MainTable->FieldByName("Código")->SetAsString("3");
            })
            .Click("B_Grava")
            .Click("B_Sair");
        Application->Click(d.SpeedButton11);
    });
    EXPECT_NE(ui.TranscriptText().find("Atenção! Não existe classificação pesagem para a Espécie Informada!"),
              std::string::npos)
        << ui.TranscriptText();
    EXPECT_EQ(testDb.Scalar("select count(*) from talpo_pec.ordem_compra_tabela_desconto where id_ordem_compra_gado = " +
                            std::string(kOrdem) + " and id_tabela_desconto = 900"),
              "1");
    EXPECT_EQ(Item("max(id_especie_gado)", "2"), "2");
}

// Heads, weight and price typed below zero: the save is refused with a
// message naming the field, nothing is stored, and Sair leaves the dialog.
TEST_F(ItensTest, ANegativeQuantityWeightOrPriceIsRefused) {
    struct Caso {
        const char* edit;
        const char* campo;
    };
    for (const Caso caso : {Caso{"DBEdit2", "Quantidade"}, Caso{"DBEdit3", "Média de Peso"},
                            Caso{"DBEditValorUnitario", "Valor Arroba"}}) {
        SCOPED_TRACE(caso.campo);
        ui.ClearTranscript();
        NoDetalhe([&](TF_OrdemCompraDetalhe& d) {
            ui.Answer(mrOk, std::string("O campo ") + caso.campo + " não pode ser negativo!").Answer(mrNo, "Dados alterados");
            ui.When("TF_OrdemCompraItens")
                .Do([](TCustomForm& f) {
                    TQuery& item = *static_cast<TF_OrdemCompraItens&>(f).MainTable;
                    item.FieldByName("CODIGO_RACA")->SetAsString("1");
                    item.FieldByName("Código")->SetAsString("1");
                    item.FieldByName("Quantidade")->SetAsFloat(40);
                    item.FieldByName("Média de Peso")->SetAsFloat(18.5);
                    item.FieldByName("Valor Arroba")->SetAsFloat(300);
                })
                .Type(caso.edit, "-40")
                .Click("B_Grava")
                .Do([](TCustomForm& f) { EXPECT_TRUE(f.Visible()) << "the refused save keeps the dialog"; })
                .Click("B_Sair");
            Application->Click(d.SpeedButton6);
        });
        EXPECT_EQ(Item("count(*)"), "0") << ui.TranscriptText();
        Application->FreeOwnedComponents();
    }
}

// Letters typed into a number: Sair, and Esc, leave the dialog and drop them.
TEST_F(ItensTest, SairAndEscLeaveADialogWhoseNumberHoldsText) {
    for (const char* saida : {"Sair", "Esc"}) {
        SCOPED_TRACE(saida);
        ui.ClearTranscript();
        // A dialog its script leaves open fails the test.
        NoDetalhe([&](TF_OrdemCompraDetalhe& d) {
            ui.Answer(mrNo, "Dados alterados"); // the new item's defaults
            auto& script = ui.When("TF_OrdemCompraItens").Type("DBEdit2", "abc");
            if (std::string(saida) == "Esc") script.Key("Esc");
            else script.Click("B_Sair");
            Application->Click(d.SpeedButton6);
        });
        EXPECT_EQ(ui.TranscriptText().find("is not a valid"), std::string::npos) << ui.TranscriptText();
        EXPECT_EQ(Item("count(*)"), "0");
        Application->FreeOwnedComponents();
    }
}

// The demo's pending order 9 (its agent earns a rate per species): the
// eight captioned columns, the heads highlighted in bold, and the ox item
// awaiting a price release drawn in red while the cow item is not. An order
// whose agent earns no such rate hides the rate column, also after the items
// are read again.
TEST_F(ItensTest, TheItemGridShowsItsColumnsAndAnItemAwaitingReleaseInRed) {
    testDb.Exec("insert into talpo_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado, id_raca, "
                "quantidade, peso_medio, valor_arroba, situacao) values (9, 2, 1, 10, 13.5, 280, 'O')");
    std::vector<std::string> titulos;
    DrawnCell boi, vaca, cabecas;
    NoDetalheDaOrdem(9, [&](TF_OrdemCompraDetalhe& d) {
        const TDBGridColumns& colunas = d.DBGrid13->Columns();
        for (int c = 0; c < colunas.Count(); ++c)
            if (colunas[c]->Visible) titulos.push_back(colunas[c]->DisplayCaption());
        boi = ui.CellAsDrawn(d, "DBGrid13", 1, "Espécie do Gado");
        vaca = ui.CellAsDrawn(d, "DBGrid13", 2, "Espécie do Gado");
        cabecas = ui.CellAsDrawn(d, "DBGrid13", 2, "Quantidade");
        if (u_talpo::RegistroAlterado(d.MainTable)) ui.Answer(mrNo, "Dados alterados");
    });
    EXPECT_EQ(titulos, (std::vector<std::string>{"Código", "Espécie do Gado", "Quantidade", "Média de Peso",
                                                 "Valor Pauta", "Valor Unitário", "Situação Preço", "Comissão (%)"}));
    EXPECT_EQ(boi.text, "Boi") << ui.TranscriptText();
    EXPECT_EQ(boi.font, clRed);
    EXPECT_NE(vaca.font, clRed);
    EXPECT_EQ(cabecas.text, "10");
    EXPECT_TRUE(cabecas.bold);
    EXPECT_EQ(cabecas.background, clInfoBk);
    EXPECT_FALSE(vaca.bold);

    bool comissaoVisivel = true;
    NoDetalheDaOrdem(7, [&](TF_OrdemCompraDetalhe& d) {
        d.AtivaQuery();
        const int coluna = d.DBGrid13->ColumnIndexByName("Comissão (%)");
        comissaoVisivel = coluna < 0 || d.DBGrid13->Columns()[coluna]->Visible;
        if (u_talpo::RegistroAlterado(d.MainTable)) ui.Answer(mrNo, "Dados alterados");
    });
    EXPECT_FALSE(comissaoVisivel);
}

// "Novo" while the negotiated prices are asked for and the order has none,
// with or without a price table: the warning, the user taken to the
// negotiated term, and no item dialog nor error.
TEST_F(ItensTest, ANewItemWithoutNegotiatedPricesTakesTheUserToThem) {
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set validar_cota_oc = 2, informar_preco_tabela_oc = 1 "
                "where codigo_empresa = 1; update talpo_pec.preco_originacao set utiliza_preco_dias_prazo = 1");
    for (const double ordem : {11.0, 7.0}) {
        SCOPED_TRACE(ordem);
        ui.ClearTranscript();
        bool focado = false;
        ui.Answer(mrOk, "Atenção! Preços negociados não informados!");
        // Leaving the empty term on the way out, its own check speaks.
        ui.Answer(mrOk, "Atenção! Prazo de pagamento precisa ser maior ou igual a 1 dia");
        NoDetalheDaOrdem(ordem, [&](TF_OrdemCompraDetalhe& d) {
            ASSERT_TRUE(d.PageControl2->SelectPageByUser(d.TabSheet2));
            ASSERT_TRUE(d.pageControlItens->SelectPageByUser(d.tabItens));
            EXPECT_TRUE(Application->Click(d.SpeedButton6));
            focado = d.ActiveControl() == d.DBEdit5;
            if (u_talpo::RegistroAlterado(d.MainTable)) ui.Answer(mrNo, "Dados alterados");
        });
        EXPECT_TRUE(focado) << ui.TranscriptText();
        const auto mensagens = ui.Messages();
        ASSERT_EQ(mensagens.size(), 2u) << ui.TranscriptText();
        EXPECT_EQ(mensagens[0].text, "Atenção! Preços negociados não informados!");
        EXPECT_EQ(ui.TranscriptText().find("TF_OrdemCompraItens"), std::string::npos) << ui.TranscriptText();
        EXPECT_EQ(ui.TranscriptText().find("TF_Erro"), std::string::npos) << ui.TranscriptText();
    }
}

// The order's buyer: an inactive employee's entity is refused, an unknown code
// cleared, and the search writes the chosen employee with his name.
TEST_F(ItensTest, TheBuyerMustBeAnActiveEmployee) {
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set informar_comprador_oc = 1 where codigo_empresa = 1");
    testDb.Exec("update talpo_pec.ordem_compra_gado set codigo_funcionario = null where id_ordem_compra_gado = " +
                std::string(kOrdem));
    Application->CreateForm(Application, &F_PesquisaGlobal);
    std::string depoisDoDesconhecido, escolhido;
    ui.Answer(mrOk, "Atenção! Esse Comprador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    ui.Answer(mrOk, "O Código selecionado não é um Funcionário Comprador válido! ");
    ui.When("TF_PesquisaGlobal").Type("Word_Search", "carlos").Click("B_Pesquisa").Click("B_OK");
    NoDetalhe([&](TF_OrdemCompraDetalhe& d) {
        Application->TypeText(d.DBEdit7, "11");
        Application->Leave(d.DBEdit7);
        Application->TypeText(d.DBEdit7, "99");
        Application->Leave(d.DBEdit7);
        depoisDoDesconhecido = d.MainTable->FieldByName("Código Funcionário")->AsString() + "|" +
                               d.MainTable->FieldByName("Comprador Ordem Compra")->AsString();
        Application->Click(d.SpeedButton14);
        escolhido = d.MainTable->FieldByName("Código Funcionário")->AsString() + "|" +
                    d.MainTable->FieldByName("Comprador Ordem Compra")->AsString();
    });
    F_PesquisaGlobal = nullptr;
    EXPECT_EQ(depoisDoDesconhecido, "|");
    EXPECT_EQ(escolhido, "10|Carlos Eduardo Comprador") << ui.TranscriptText();
}

} // namespace
