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

#include <gtest/gtest.h>

#include <functional>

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
