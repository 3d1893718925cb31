// The order detail window against the real server: the order list is shown
// (non-modal) on a clone of the demo database, and its New and Change open the
// detail through the list's hook, as the host's road does.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "purchaseorders/TF_Acerto.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TCF_Login.h"

#include "helpers/U_TALPO.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/cxControls.h"
#include "tests/purchaseorders/OrdemDetalheTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace platform;

namespace {

class DetalheTest : public OrdemDetalheTeste {
protected:
    void AbreLista() {
        Application->CreateForm(Application, &F_OrdemCompra);
        F_OrdemCompra->Show();
        ASSERT_TRUE(F_OrdemCompra->MainTable->Active());
    }
    // The session setting the database packages read while a detail is open.
    std::string GerarRegistros() {
        PGresult* r = PQexec(host.get(), "select current_setting('pkg_lote_abate_preco.g_gerar_registros', true)");
        const std::string value = PQgetisnull(r, 0, 0) ? "" : PQgetvalue(r, 0, 0);
        PQclear(r);
        return value;
    }
    // Opens the order of the list in the given situation for change, running
    // `during` while the detail is shown, then leaves it with Sair.
    void Altera(const char* situacao, const std::function<void(TF_OrdemCompraDetalhe&)>& during) {
        ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("SITUACAO", Variant(situacao))) << situacao;
        ui.When("TF_OrdemCompraDetalhe")
            .Do([&](TCustomForm& f) { during(static_cast<TF_OrdemCompraDetalhe&>(f)); })
            .Click("B_Sair");
        Application->Click(F_OrdemCompra->B_Altera);
    }
};

TEST_F(DetalheTest, ANewOrderTypedInTheDetailIsSavedWithTheListsDefaults) {
    AbreLista();
    std::string duranteAJanela;
    ui.When("TF_OrdemCompraDetalhe")
        .Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
            duranteAJanela = GerarRegistros();
            EXPECT_EQ(d.MainTable->State(), TDataSetState::dsInsert);
            // What the header's look-ups write once the user picks the parties.
            TQuery& ordem = *d.MainTable;
            ordem.FieldByName("Código Pecuarista")->SetAsFloat(2001);
            ordem.FieldByName("ID_ENTIDADE_PROPRIETARIO")->SetAsFloat(201);
            ordem.FieldByName("ID_PECUARISTA")->SetAsFloat(201);
            ordem.FieldByName("ID_PROPRIEDADE_RURAL")->SetAsFloat(301);
            ordem.FieldByName("ID_DESTINO_ABATE")->SetAsFloat(1);
        })
        .Click("B_Grava");
    Application->Click(F_OrdemCompra->B_Novo);

    EXPECT_EQ(duranteAJanela, "1");
    EXPECT_EQ(GerarRegistros(), "0");
    EXPECT_EQ(testDb.Scalar("select count(*) from talpo_pec.ordem_compra_gado where situacao = 'PE' and "
                            "id_propriedade_rural = 301 and usuario = upper(session_user) and tipo_frete = 'C' and "
                            "peso_morto = 1 and data_compra is not null"),
              "1")
        << ui.TranscriptText();
}

TEST_F(DetalheTest, AFailingSaveLeavesTheChildrenUnpostedAndTheWindowOpenInEdit) {
    AbreLista();
    testDb.Exec("create function talpo_pec.recusa() returns trigger language plpgsql as "
                "$$ begin if new.observacao = 'alterada' then raise exception 'gravação recusada'; end if; "
                "return new; end $$;"
                "create trigger recusa before update on talpo_pec.ordem_compra_gado "
                "for each row execute function talpo_pec.recusa()");
    ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("SITUACAO", Variant("PE")));
    const std::string id = F_OrdemCompra->MainTable->FieldByName("Número Ordem Compra")->AsString();
    const std::string pagamentos =
        testDb.Scalar("select count(*) from talpo_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = " + id);
    std::string duranteAJanela;
    ui.When("TF_OrdemCompraDetalhe")
        .Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
            d.MainTable->FieldByName("Observação")->SetAsString("alterada");
            d.Q_Forma_Pagamento->Append();
            d.Q_Forma_Pagamento->FieldByName("ID_FORMA_PAGAMEN_ORDEM_COMPRA")->SetAsFloat(990001);
            d.Q_Forma_Pagamento->FieldByName("ID_ORDEM_COMPRA_GADO")->SetAsString(id);
            d.Q_Forma_Pagamento->FieldByName("Código")->SetAsFloat(1);
            d.Q_Forma_Pagamento->FieldByName("Percentual")->SetAsFloat(100);
        })
        .Click("B_Grava")
        .Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
            EXPECT_TRUE(f.Visible());
            EXPECT_EQ(d.MainTable->State(), TDataSetState::dsEdit);
            EXPECT_EQ(d.MainTable->FieldByName("Observação")->AsString(), "alterada");
            EXPECT_EQ(d.Q_Forma_Pagamento->State(), TDataSetState::dsInsert);
            duranteAJanela = GerarRegistros();
        })
        .Click("B_Sair");
    ui.Answer(mrOk, "gravação recusada");
    ui.Answer(mrNo, "Deseja gravar");
    Application->Click(F_OrdemCompra->B_Altera);

    EXPECT_NE(ui.TranscriptText().find("gravação recusada"), std::string::npos) << ui.TranscriptText();
    EXPECT_EQ(testDb.Scalar("select count(*) from talpo_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = " +
                            id),
              pagamentos);
    EXPECT_EQ(duranteAJanela, "1");
    EXPECT_EQ(GerarRegistros(), "0");
}

// Which tabs the company's parameters show (every flag counts only when it is 1).
TEST_F(DetalheTest, TheTabsFollowTheCompanysParameters) {
    struct Case {
        const char* sql;
        std::vector<std::pair<const char*, bool>> tabs;
    } cases[] = {
        {"update talpo_pec.parametro_ordem_compra_gado set visualiza_negociacao_peso_vivo = 0, "
         "negociacao_peso_vivo_lote = 1, utiliza_integracao_niceplanet = 0, informar_preco_tabela_oc = 0, "
         "controle_desconto = 0, utiliza_contrato_mp = 0, conta_bancaria_favorecido = 0, "
         "informar_guia_recolhimento = 0 where codigo_empresa = 1",
         {{"TabPesoVivo", false}, {"TabPesoVivoLote", false}, {"tbPropriedadeRecebimento", false},
          {"tabMonitoramento", false}, {"TabSheetPrecosNegociados", false}, {"tabTabelaDesconto", false},
          {"TabSheet1", false}, {"tabContaBancaria", false}, {"TbS_GuiaRecolhimentoICMS", false},
          {"tabItens", true}, {"TabSheet3", true}, {"TabSheet12", true}}},
        {"update talpo_pec.parametro_ordem_compra_gado set visualiza_negociacao_peso_vivo = 1, "
         "negociacao_peso_vivo_lote = 0, utiliza_integracao_niceplanet = 1, informar_preco_tabela_oc = 1, "
         "controle_desconto = 1, utiliza_contrato_mp = 2, conta_bancaria_favorecido = 1, "
         "informar_guia_recolhimento = 1 where codigo_empresa = 1",
         {{"TabPesoVivo", true}, {"TabPesoVivoLote", false}, {"tbPropriedadeRecebimento", true},
          {"tabMonitoramento", true}, {"TabSheetPrecosNegociados", true}, {"tabTabelaDesconto", true},
          {"TabSheet1", true}, {"tabContaBancaria", true}, {"TbS_GuiaRecolhimentoICMS", true}}},
        {"update talpo_pec.parametro_ordem_compra_gado set visualiza_negociacao_peso_vivo = 1, "
         "negociacao_peso_vivo_lote = 1, utiliza_contrato_mp = 3, controle_desconto = 2 where codigo_empresa = 1",
         {{"TabPesoVivo", false}, {"TabPesoVivoLote", true}, {"TabSheet1", false}, {"tabTabelaDesconto", false}}},
    };
    AbreLista();
    for (const Case& c : cases) {
        testDb.Exec(c.sql);
        // The contract prices the opening computes are no change: leaving asks nothing.
        Altera("PE", [&](TF_OrdemCompraDetalhe& d) {
            for (const auto& [name, shown] : c.tabs) {
                auto* tab = dynamic_cast<TTabSheet*>(d.FindComponent(name));
                ASSERT_NE(tab, nullptr) << name;
                EXPECT_EQ(tab->TabVisible(), shown) << name << " after " << c.sql;
            }
        });
    }
}

// The opening names the situation in its own words; that is no change of
// the user's, so leaving any order of the list at once asks nothing. A typed
// change still asks.
TEST_F(DetalheTest, LeavingAnOrderNobodyChangedAsksNothing) {
    AbreLista();
    std::vector<double> ordens;
    TQuery& lista = *F_OrdemCompra->MainTable;
    for (lista.First(); !lista.Eof(); lista.Next()) ordens.push_back(lista.FieldByName("Número Ordem Compra")->AsFloat());
    ASSERT_GE(ordens.size(), 5u);
    std::set<std::string> situacoes;
    for (const double ordem : ordens) {
        SCOPED_TRACE(ordem);
        ui.ClearTranscript();
        NoDetalheDaOrdem(ordem, [&](TF_OrdemCompraDetalhe& d) {
            situacoes.insert(d.MainTable->FieldByName("Situação")->AsString());
        });
        EXPECT_TRUE(ui.Messages().empty()) << ui.TranscriptText();
        Application->FreeOwnedComponents();
        F_OrdemCompra = nullptr;
    }
    EXPECT_EQ(situacoes, (std::set<std::string>{"AC", "AP", "CA", "FE", "PE", "RE"}));

    ui.ClearTranscript();
    ui.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
    NoDetalheDaOrdem(11, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(Application->SelectTab(d.TabSheet3));
        ASSERT_TRUE(Application->TypeText(d.DBMemoGeral, "digitada"));
    });
}

// The session user here is TALPO_ADMIN: a LIKE match would take the rights of
// TALPOXADMIN, whose row forbids the lots tab and allows cancelling.
TEST_F(DetalheTest, TheEmployeeRightsMatchTheSessionUserExactly) {
    testDb.Exec("insert into talpo_rh.funcionario (codigo_funcionario, nome, username, permissao_ordem_compra_gado, "
                "cancelar_ordem_compra_gado, altera_tab_desconto_gado) values (90, 'Outro', 'TALPOXADMIN', 0, 1, 1)");
    AbreLista();
    Altera("FE", [](TF_OrdemCompraDetalhe& d) {
        EXPECT_TRUE(d.TabSheet12->TabVisible());
        EXPECT_FALSE(d.SpeedButton28->Enabled());
        EXPECT_TRUE(d.Q_Funcionario->IsEmpty());
    });
    testDb.Exec("insert into talpo_rh.funcionario (codigo_funcionario, nome, username, permissao_ordem_compra_gado, "
                "cancelar_ordem_compra_gado) values (91, 'Eu', 'TALPO_ADMIN', 0, 1)");
    Altera("FE", [](TF_OrdemCompraDetalhe& d) {
        EXPECT_FALSE(d.TabSheet12->TabVisible());
        EXPECT_TRUE(d.SpeedButton28->Enabled());
    });
}

// The situation table of the toolbar, with cancel and discount rights and the
// approval permission held.
TEST_F(DetalheTest, TheSituationButtonsFollowTheSituationAndTheRights) {
    testDb.Exec("insert into talpo_rh.funcionario (codigo_funcionario, nome, username, cancelar_ordem_compra_gado, "
                "altera_tab_desconto_gado) values (91, 'Eu', 'TALPO_ADMIN', 1, 0);"
                "update talpo_pec.parametros set aprovacao_ordem_compra = 1, bloq_negociacao_oc_aprovada = 0 "
                "where codigo_empresa = 1;"
                "insert into talpo_pec.permissao_aprovacao (codigo_empresa, usuario) values (1, 'TALPO_ADMIN')");
    struct Case {
        const char* situacao;
        Variant modifica;
        bool fechar, cancelar, aprovar, modificar, desconto, futuro;
        const char *glifos, *dicas;
    } cases[] = {
        {"PE", Variant(), true, true, false, false, true, true, "Fechar Cancelar Aprovar",
         "Fecha Ordem Compra|Cancela Aprovação|Aprova Ordem Compra"},
        {"FE", Variant(), true, true, true, false, false, false, "Retorna Cancelar Aprovar",
         "Desfazer fechamento|Cancela Aprovação|Aprova Ordem Compra"},
        {"CA", Variant(), false, true, false, false, true, false, "Fechar Retorna Aprovar",
         "Fecha Ordem Compra|Desfazer cancelamento|Aprova Ordem Compra"},
        {"AC", Variant(), false, false, false, false, true, false, "Fechar Cancelar Aprovar",
         "Fecha Ordem Compra|Cancela Aprovação|Aprova Ordem Compra"},
        {"FE", Variant(5.0), false, true, true, false, false, false, "Fechar Cancelar Aprovar",
         "Desfazer fechamento|Cancela Aprovação|Aprova Ordem Compra"},
        {"AP", Variant(), false, true, true, true, false, false, "Fechar Cancelar Retorna",
         "Fecha Ordem Compra|Cancela Aprovação|Desfazer aprovação"},
        {"RE", Variant(), false, false, false, true, false, false, "Fechar Cancelar Aprovar",
         "Fecha Ordem Compra|Cancela Aprovação|Aprova Ordem Compra"},
    };
    AbreLista();
    Altera("PE", [&](TF_OrdemCompraDetalhe& d) {
        TQuery* ordem = d.MainTable;
        for (const Case& c : cases) {
            // A known state first: every button the opposite of what the row expects.
            for (TControl* b : std::initializer_list<TControl*>{d.SpeedButton25, d.SpeedButton28, d.SpeedButton38,
                                                                d.btnModificar})
                b->SetEnabled(false);
            d.btnModificar->SetEnabled(!c.modificar);
            ordem->FieldByName("Situação")->SetAsString(c.situacao);
            ordem->FieldByName("ID_MODIFICA_OC")->SetValue(c.modifica);
            d.AtivaBotoes(ordem);
            const std::string linha = std::string(c.situacao) + " " + c.modifica.AsString();
            EXPECT_EQ(d.SpeedButton25->Enabled(), c.fechar) << linha;
            EXPECT_EQ(d.SpeedButton28->Enabled(), c.cancelar) << linha;
            EXPECT_EQ(d.SpeedButton38->Enabled(), c.aprovar) << linha;
            EXPECT_EQ(d.btnModificar->Enabled(), c.modificar || std::string(c.situacao) == "PE") << linha;
            EXPECT_EQ(d.btnIncluirTabelaDesconto->Enabled(), c.desconto) << linha;
            EXPECT_EQ(d.ckbNegociacaoMercadoFuturo->Enabled(), c.futuro) << linha;
            EXPECT_EQ(d.SpeedButton25->Glyph() + " " + d.SpeedButton28->Glyph() + " " + d.SpeedButton38->Glyph(),
                      c.glifos)
                << linha;
            EXPECT_EQ(d.SpeedButton25->Hint() + "|" + d.SpeedButton28->Hint() + "|" + d.SpeedButton38->Hint(), c.dicas)
                << linha;
        }
        // "FE" with a modification id of 0 matches no row: the buttons keep their state.
        d.SpeedButton25->SetEnabled(true);
        d.SpeedButton38->SetEnabled(false);
        ordem->FieldByName("Situação")->SetAsString("FE");
        ordem->FieldByName("ID_MODIFICA_OC")->SetAsFloat(0);
        d.AtivaBotoes(ordem);
        EXPECT_TRUE(d.SpeedButton25->Enabled());
        EXPECT_FALSE(d.SpeedButton38->Enabled());
        ordem->Cancel();
    });
}

// "RE" with approval on and negotiation not blocked keeps the payment terms
// editable after AtivaBotoes, but not after the show handler's lock.
TEST_F(DetalheTest, TheShowHandlersApprovalLockIsStricterThanAtivaBotoes) {
    testDb.Exec("update talpo_pec.parametros set aprovacao_ordem_compra = 1, bloq_negociacao_oc_aprovada = 0 "
                "where codigo_empresa = 1");
    AbreLista();
    Altera("RE", [](TF_OrdemCompraDetalhe& d) {
        EXPECT_FALSE(d.view_FormaPagamento->OptionsData.Editing);
        EXPECT_FALSE(d.AdrockDBRadioGroup1->Enabled());
        EXPECT_FALSE(d.DBEdit2->Enabled());
        EXPECT_TRUE(d.DBCheckBox2->Enabled());
        d.AtivaBotoes(d.MainTable);
        EXPECT_TRUE(d.view_FormaPagamento->OptionsData.Editing);
        EXPECT_TRUE(d.SpeedButton15->Enabled());
        EXPECT_FALSE(d.AdrockDBDateTimeEdit2->Enabled());
    });
}

// Under purchase-authority control only a pending order's items and payment
// terms can be edited; without it the other situations leave them as they are.
TEST_F(DetalheTest, ThePurchaseAuthorityLockFreezesItemsAndPaymentsOfAnOrderNotPending) {
    testDb.Exec("update talpo_pec.parametros set aprovacao_ordem_compra = 0 where codigo_empresa = 1");
    AbreLista();
    for (const int alcada : {0, 1}) {
        testDb.Exec("update talpo_pec.parametros set ativa_alcada_compra = " + std::to_string(alcada) +
                    " where codigo_empresa = 1");
        for (const char* situacao : {"PE", "FE", "AP", "CA"}) {
            const bool pendente = std::string(situacao) == "PE";
            const bool livre = alcada == 0 || pendente;
            Altera(situacao, [&](TF_OrdemCompraDetalhe& d) {
                const std::string caso = std::string(situacao) + " alcada " + std::to_string(alcada);
                // The item grid is read-only as the window defines it; only the lock opens it.
                EXPECT_EQ(d.DBGrid13->ReadOnly(), !(alcada == 1 && pendente)) << caso;
                EXPECT_EQ(d.view_FormaPagamento->OptionsData.Editing, livre) << caso;
                EXPECT_EQ(d.cxGridDBTableView1ValorNegociado->Options.Editing, livre) << caso;
                for (TControl* botao : std::initializer_list<TControl*>{d.SpeedButton6, d.SpeedButton11, d.SpeedButton13,
                                                                        d.cxButtonAlteraPrecoNegociado, d.SpeedButton15,
                                                                        d.SpeedButton16})
                    EXPECT_EQ(botao->Enabled(), livre) << caso << " " << botao->Name();
            });
        }
    }
    // The cancel button locks them, and undoing the cancel opens them again.
    const auto itens = [](TF_OrdemCompraDetalhe& d) {
        return std::to_string(d.SpeedButton6->Enabled()) + std::to_string(d.SpeedButton15->Enabled()) +
               std::to_string(d.view_FormaPagamento->OptionsData.Editing);
    };
    ui.When("TF_JustificativaOrdemCompraGado").Close();
    ui.Answer(mrYes, "Deseja cancelar a ordem selecionada?").Answer(mrYes, "Deseja desfazer o cancelamento?");
    std::vector<std::string> vistos;
    Altera("PE", [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(Application->Click(d.SpeedButton28));
        vistos.push_back(d.MainTable->FieldByName("Situação")->AsString() + ":" + itens(d));
        ASSERT_TRUE(Application->Click(d.SpeedButton28));
        vistos.push_back(d.MainTable->FieldByName("Situação")->AsString() + ":" + itens(d));
    });
    EXPECT_EQ(vistos, (std::vector<std::string>{"CA:000", "PE:111"})) << ui.TranscriptText();
}

// With invoicing from the order, the settlement button of a settled order
// ("AC") opens when a lot price is complete and the order's first settlement
// (by its greatest entry invoice) is closed or has no invoice yet.
TEST_F(DetalheTest, TheSettlementButtonFollowsTheLotPricesAndTheFirstSettlement) {
    testDb.Exec("update talpo.config_talpo set gera_faturamento_ordem_compra = 1");
    // Order 1 ("AC"): settlement 1, closed, with entry invoice 1501; its lot
    // prices lack the invoice species and the tax-list species.
    const char* completa = "update talpo_pec.lote_abate_preco set id_especie_gado_nota = 1, especie_pauta = 1 "
                           "where id_lote_abate_preco = 3";
    struct Caso {
        const char* nome;
        const char* preparo;
        bool habilitado;
    } casos[] = {
        {"no complete lot price", "", false},
        {"closed settlement with an invoice", completa, true},
        {"open settlement with an invoice", "update talpo_pec.acerto set encerrado = 0 where id_acerto = 1", false},
        {"open settlement without an invoice", "delete from talpo_pec.acerto_nota_fiscal where id_acerto = 1", true},
        // The open group sorts first by its invoice 1400.
        {"an open settlement's lower invoice comes first",
         "insert into talpo_pec.acerto_nota_fiscal (id_acerto, id_nota_entrada) values (1, 1400);"
         "insert into talpo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) values (90, 1, 1, 0);"
         "insert into talpo_pec.acerto_nota_fiscal (id_acerto, id_nota_entrada) values (90, 1501)",
         false},
        {"a closed settlement's lower invoice comes first",
         "update talpo_pec.acerto_nota_fiscal set id_nota_entrada = 1600 where id_acerto = 1", true},
        {"no settlement", "update talpo_pec.acerto set id_ordem_compra_gado = 2 where id_acerto in (1, 90)", false},
        {"not settled", "update talpo_pec.acerto set id_ordem_compra_gado = 1 where id_acerto in (1, 90);"
                        "update talpo_pec.ordem_compra_gado set situacao = 'RE' where id_ordem_compra_gado = 1",
         false},
        {"without invoicing from the order",
         "update talpo_pec.ordem_compra_gado set situacao = 'AC' where id_ordem_compra_gado = 1;"
         "update talpo.config_talpo set gera_faturamento_ordem_compra = 0",
         false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (*caso.preparo) testDb.Exec(caso.preparo);
        NoDetalheDaOrdem(1, [&](TF_OrdemCompraDetalhe& d) { EXPECT_EQ(d.btnAcerto->Enabled(), caso.habilitado); });
    }
    // Enabled, it opens the order's settlements.
    testDb.Exec("update talpo.config_talpo set gera_faturamento_ordem_compra = 1");
    int acertos = 0;
    ui.When("TF_Acerto").Do([&](TCustomForm&) { acertos = F_Acerto->MainTable->RecordCount(); }).Click("B_Sair");
    NosLotesDaOrdem(1, [&](TF_OrdemCompraDetalhe& d) { EXPECT_TRUE(Application->Click(d.btnAcerto)); });
    EXPECT_EQ(acertos, 2) << ui.TranscriptText();
}

// A rancher code that names no entity any more (renumbered since the list
// read the row) is refused on opening like a code that names no rancher.
TEST_F(DetalheTest, OpeningAnOrderWhoseRancherCodeNamesNoEntitySaysSo) {
    AbreLista();
    ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("SITUACAO", Variant("PE")));
    const std::string codigo = F_OrdemCompra->MainTable->FieldByName("Código Pecuarista")->AsString();
    ASSERT_FALSE(codigo.empty());
    testDb.Exec("update talpo_ven.entidade set codigo_entidade = 987654 where codigo_entidade = " + codigo);
    ui.Answer(mrOk, "O Código selecionado não é um pecuarista válido! ");
    std::string pecuarista = "?", focado;
    Altera("PE", [&](TF_OrdemCompraDetalhe& d) {
        pecuarista = d.MainTable->FieldByName("Pecuarista")->AsString();
        focado = d.FocusedControl() ? d.FocusedControl()->Name() : "";
        // The code names the rancher again, so leaving the field finds it.
        testDb.Exec("update talpo_ven.entidade set codigo_entidade = " + codigo + " where codigo_entidade = 987654");
    });
    EXPECT_EQ(pecuarista, "");
    EXPECT_EQ(focado, "DBEdit2");
}

// Entering the lots tab shows the commission value when it is typed per
// order (digita_comissao) and hides it otherwise, whatever it showed before.
TEST_F(DetalheTest, EnteringTheLotsTabShowsTheCommissionValueOnlyWhenTyped) {
    AbreLista();
    Altera("PE", [&](TF_OrdemCompraDetalhe& d) {
        // Out of the agent's field first: leaving it sets the flag from the agent.
        ASSERT_TRUE(d.DBEdit4->CanFocus());
        d.DBEdit4->SetFocus();
        for (const bool digitada : {true, false}) {
            d.digita_comissao = digitada;
            d.lb_Comissao->SetVisible(!digitada);
            d.DBE_Comissao->SetVisible(!digitada);
            ASSERT_TRUE(Application->SelectTab(d.TabSheet12));
            EXPECT_EQ(d.lb_Comissao->Visible(), digitada);
            EXPECT_EQ(d.DBE_Comissao->Visible(), digitada);
            ASSERT_TRUE(Application->SelectTab(d.TabSheet2));
        }
    });
    EXPECT_TRUE(ui.Messages().empty()) << ui.TranscriptText();
}

// A settlement is cancelled only when its "cancelado" is 1: a null flag is
// not cancelled, as the advances read it.
TEST_F(DetalheTest, ASettlementWithoutTheCancelledFlagCountsAsNotCancelled) {
    AbreLista();
    ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("SITUACAO", Variant("PE")));
    const std::string id = F_OrdemCompra->MainTable->FieldByName("Número Ordem Compra")->AsString();
    for (const std::string cancelado : {"null", "1", "0"}) {
        testDb.Exec("delete from talpo_pec.acerto where id_ordem_compra_gado = " + id +
                    "; insert into talpo_pec.acerto (id_ordem_compra_gado, cancelado) values (" + id + ", " +
                    cancelado + ")");
        Altera("PE", [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_EQ(d.DBCheckDesconsideraDespesaAcessoria->Enabled(), cancelado == "1") << cancelado;
        });
    }
}

} // namespace

TEST_F(DetalheTest, ARefusedSaveTakesTheUserToTheFieldToFill) {
    AbreLista();
    std::string focado;
    ui.When("TF_OrdemCompraDetalhe")
        .Type("DBEdit1", "1001")
        .Click("B_Grava")
        .Do([&](TCustomForm& f) {
            EXPECT_TRUE(f.Visible());
            focado = f.FocusedControl() ? f.FocusedControl()->Name() : "";
        })
        .Click("B_Sair");
    ui.Answer(mrOk, "É necessário informar o Pecuarista");
    ui.Answer(mrNo, "Deseja gravar");
    Application->Click(F_OrdemCompra->B_Novo);
    EXPECT_EQ(focado, "DBEdit2") << ui.TranscriptText();
}

// The tabs' grids and menus answer to their own names, as a person at the
// console types them: the items take the base's Adiciona1/Modifica1/Exclui1,
// the advances Adiciona2/Modifica2/Exclui2 on DBGrid15, the payee accounts
// cxGrid3.
TEST_F(DetalheTest, TheTabsGridsAndMenusAnswerToTheirNames) {
    AbreLista();
    Altera("PE", [&](TF_OrdemCompraDetalhe& d) {
        auto* itens = dynamic_cast<TDBGrid*>(d.FindComponent("DBGrid13"));
        auto* adiantamentos = dynamic_cast<TDBGrid*>(d.FindComponent("DBGrid15"));
        ASSERT_TRUE(itens && adiantamentos);
        EXPECT_NE(dynamic_cast<TDBGrid*>(d.FindComponent("cxGrid3")), nullptr);
        for (const char* nome : {"Adiciona1", "Modifica1", "Exclui1"})
            EXPECT_EQ(d.FindComponent(nome)->Owner(), &d) << nome;
        EXPECT_EQ(itens->PopupMenu(), d.PopupMenu2);
        EXPECT_EQ(adiantamentos->PopupMenu(), d.PopupMenuAdiantamento);
        EXPECT_EQ(d.Adiciona2->Name(), "Adiciona2");
        EXPECT_EQ(d.FindComponent("Adiciona4"), nullptr);
        if (u_talpo::RegistroAlterado(d.MainTable)) ui.Answer(mrNo, "Dados alterados");
    });
}

// Opening an order asks the server in a few round trips, whatever the number
// of datasets the show opens; a dataset whose statement fails still fails
// where the show opens it, with the server's message.
TEST_F(DetalheTest, OpeningTheDetailTakesFewRoundTripsAndAFailingOpenFailsInItsPlace) {
    AbreLista();
    int64_t idas = -1;
    const int64_t antes = db.RoundTrips();
    Altera("PE", [&](TF_OrdemCompraDetalhe&) { idas = db.RoundTrips() - antes; });
    EXPECT_GE(idas, 1);
    EXPECT_LE(idas, 8);

    testDb.Exec("alter table talpo_pec.propriedade_rural rename column roteiro to roteiro_antigo");
    // The failure reaches the error box with the server's message, as when the
    // statement ran alone; the window then shows with what was loaded.
    ui.Answer(mrOk, "column p.roteiro does not exist.");
    ui.When("TF_OrdemCompraDetalhe").Click("B_Sair");
    ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("SITUACAO", Variant("PE")));
    Application->Click(F_OrdemCompra->B_Altera);
    EXPECT_NE(ui.TranscriptText().find("column p.roteiro does not exist."), std::string::npos) << ui.TranscriptText();
}

// The advances' buttons follow the lots' slaughter schedule when the lots tab
// selects a lot, and the situation again when the advances tab opens.
TEST_F(DetalheTest, TheAdvancesPanelWaitsForAClosedSlaughterSchedule) {
    testDb.Exec("update talpo_pec.parametros set aprovacao_ordem_compra = 0 where codigo_empresa = 1");
    AbreLista();
    for (const bool fechada : {true, false}) {
        testDb.Exec(std::string("update talpo_pec.lote_abate set data_fechamento = ") +
                    (fechada ? "current_date" : "null") + " where id_ordem_compra_gado = 3");
        ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(3)));
        std::string depoisDosLotes, depoisDosAdiantamentos;
        const auto botoes = [](TF_OrdemCompraDetalhe& d) {
            std::string estado;
            for (const TSpeedButton* b : {d.SpeedButton18, d.SpeedButton19, d.SpeedButton20})
                estado += b->Enabled() ? '1' : '0';
            return estado;
        };
        ui.When("TF_OrdemCompraDetalhe")
            .Tab("TabSheet12")
            .Do([&](TCustomForm& f) { depoisDosLotes = botoes(static_cast<TF_OrdemCompraDetalhe&>(f)); })
            .Tab("TabSheet5")
            .Do([&](TCustomForm& f) { depoisDosAdiantamentos = botoes(static_cast<TF_OrdemCompraDetalhe&>(f)); })
            .Click("B_Sair");
        Application->Click(F_OrdemCompra->B_Altera);
        EXPECT_EQ(depoisDosLotes, fechada ? "111" : "000") << fechada;
        EXPECT_EQ(depoisDosAdiantamentos, "111") << fechada;
    }
}

// Saving an order unchanged, closing it from the list and approving it in the
// detail each ask the server in a few round trips, however many checks and
// questions each runs. The order is a plain one: no agent, no futures deal.
TEST_F(DetalheTest, SavingClosingAndApprovingTakeFewRoundTrips) {
    testDb.Exec("insert into talpo_pec.permissao_aprovacao (codigo_empresa, usuario) values (1, upper(session_user))");
    testDb.Exec("update talpo_pec.ordem_compra_gado set id_entidade_acessor = null, negociacao_mercado_futuro = 0 "
                "where id_ordem_compra_gado = 9");
    AbreLista();
    ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(9)));
    int64_t antes = 0;
    const auto conta = [&] { antes = db.RoundTrips(); };

    ui.When("TF_OrdemCompraDetalhe").Do([&](TCustomForm&) { conta(); }).Click("B_Grava");
    Application->Click(F_OrdemCompra->B_Altera);
    EXPECT_LE(db.RoundTrips() - antes, 6) << "save";

    ui.Answer(mrYes, "Deseja fechar a ordem selecionada?");
    conta();
    Application->Click(F_OrdemCompra->SpeedButton1);
    EXPECT_EQ(testDb.Scalar("select situacao from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = 9"), "FE");
    EXPECT_LE(db.RoundTrips() - antes, 8) << "close";

    ui.When("TF_LoginOrdemCompra").Do([](TCustomForm& login) {
        static_cast<TCF_Login&>(login).conectou = true;
        login.SetModalResult(mrOk);
    });
    ui.Answer(mrYes, "Deseja aprovar a ordem selecionada?");
    int64_t aprovacao = -1;
    ui.When("TF_OrdemCompraDetalhe")
        .Do([&](TCustomForm&) { conta(); })
        .Click("SpeedButton38")
        .Do([&](TCustomForm&) { aprovacao = db.RoundTrips() - antes; })
        .Do([](TCustomForm& f) {
            auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
            if (d.MainTable->State() != TDataSetState::dsBrowse) d.MainTable->Cancel();
        })
        .Click("B_Sair");
    Application->Click(F_OrdemCompra->B_Altera);
    EXPECT_EQ(testDb.Scalar("select situacao from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = 9"), "AP");
    EXPECT_GE(aprovacao, 1);
    EXPECT_LE(aprovacao, 6) << "approve";
}

// A check of the save whose question failed while it travelled with the
// others fails where the check runs, with the server's message, in the
// detail, and nothing of the save is written.
TEST_F(DetalheTest, AFailingCheckOfTheSaveFailsInItsPlaceAndWritesNothing) {
    AbreLista();
    ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(9)));
    const std::string linha = "select o::text from talpo_pec.ordem_compra_gado o where id_ordem_compra_gado = 9";
    const std::string antes = testDb.Scalar(linha);
    testDb.Exec("alter table talpo_pec.historico_bloqueio_propriedade rename column motivo to motivo_antigo");
    ui.Answer(mrOk, "column h.motivo does not exist.");
    bool aindaAberta = false;
    ui.When("TF_OrdemCompraDetalhe")
        .Click("B_Grava")
        .Do([&](TCustomForm& f) {
            aindaAberta = f.Visible();
            auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
            if (d.MainTable->State() != TDataSetState::dsBrowse) d.MainTable->Cancel();
        })
        .Click("B_Sair");
    Application->Click(F_OrdemCompra->B_Altera);
    EXPECT_NE(ui.TranscriptText().find("column h.motivo does not exist."), std::string::npos) << ui.TranscriptText();
    EXPECT_TRUE(aindaAberta);
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(testDb.Scalar(linha), antes);
}

// Two buyers on order 9: the other one saves between this window's reading of
// the order and its save. A save that would overwrite what the other stored is
// refused and writes nothing; a change of another field keeps both; the
// window's own second save goes through.
TEST_F(DetalheTest, ASaveThatWouldOverwriteAnotherBuyersChangeIsRefused) {
    struct Caso {
        const char* nome;
        const char* doOutro; // the other buyer's save, while this window is open
        bool recusado;
        const char* embarque;   // stored after the window's save
        const char* observacao; // idem
    };
    const Caso casos[] = {
        {"same field", "data_embarque = '2026-12-26'", true, "26/12/2026", ""},
        {"different fields", "observacao = 'Embarque pela manhã'", false, "24/12/2026", "Embarque pela manhã"},
        {"the window's own second save", "", false, "24/12/2026", "digitada"},
    };
    const std::string ordem = " from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = 9";
    AbreLista();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        testDb.Exec("update talpo_pec.ordem_compra_gado set data_embarque = '2026-12-19', observacao = null "
                    "where id_ordem_compra_gado = 9");
        ui.ClearTranscript();
        F_OrdemCompra->MainTable->Close();
        F_OrdemCompra->MainTable->Open();
        ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(9.0)));
        // "Grava" saves and closes the detail; the own second save opens it again.
        auto& janela = ui.When("TF_OrdemCompraDetalhe");
        if (*caso.doOutro)
            janela.Do([&](TCustomForm&) {
                testDb.Exec(std::string("set local statement_timeout = '10s'; update talpo_pec.ordem_compra_gado set ") +
                            caso.doOutro + " where id_ordem_compra_gado = 9");
            });
        janela.Type("AdrockDBDateTimeEdit1", "24/12/2026").Click("B_Grava");
        if (caso.recusado) {
            janela.Click("B_Sair");
            ui.Answer(mrOk, kRowChangedByAnother);
            ui.Answer(mrNo, "Deseja gravar");
        }
        Application->Click(F_OrdemCompra->B_Altera);
        if (!*caso.doOutro) {
            ui.When("TF_OrdemCompraDetalhe").Tab("TabSheet3").Type("DBMemoGeral", "digitada").Click("B_Grava");
            Application->Click(F_OrdemCompra->B_Altera);
        }

        EXPECT_TRUE(ui.Finish()) << ui.TranscriptText();
        EXPECT_EQ(ui.TranscriptText().find(kRowChangedByAnother) != std::string::npos, caso.recusado)
            << ui.TranscriptText();
        EXPECT_EQ(testDb.Scalar("select to_char(data_embarque, 'dd/mm/yyyy')" + ordem), caso.embarque);
        EXPECT_EQ(testDb.Scalar("select coalesce(observacao, '')" + ordem), caso.observacao);
    }

    // The refusal's advice works: the order closed and opened again from the
    // same list shows what the other buyer stored, and its save goes through.
    testDb.Exec("update talpo_pec.ordem_compra_gado set data_embarque = '2026-12-19' where id_ordem_compra_gado = 9");
    ui.ClearTranscript();
    F_OrdemCompra->MainTable->Close();
    F_OrdemCompra->MainTable->Open();
    ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(9.0)));
    ui.When("TF_OrdemCompraDetalhe")
        .Do([&](TCustomForm&) {
            testDb.Exec("set local statement_timeout = '10s'; update talpo_pec.ordem_compra_gado "
                        "set data_embarque = '2026-12-26' where id_ordem_compra_gado = 9");
        })
        .Type("AdrockDBDateTimeEdit1", "24/12/2026")
        .Click("B_Grava")
        .Click("B_Sair");
    ui.Answer(mrOk, kRowChangedByAnother);
    ui.Answer(mrNo, "Deseja gravar");
    Application->Click(F_OrdemCompra->B_Altera);
    std::string mostrada;
    ui.When("TF_OrdemCompraDetalhe")
        .Do([&](TCustomForm& f) { mostrada = ui.ControlAsDrawn(f, "AdrockDBDateTimeEdit1").text; })
        .Type("AdrockDBDateTimeEdit1", "24/12/2026")
        .Click("B_Grava");
    Application->Click(F_OrdemCompra->B_Altera);
    EXPECT_TRUE(ui.Finish()) << ui.TranscriptText();
    EXPECT_EQ(mostrada.substr(0, 10), "26/12/2026");
    EXPECT_EQ(testDb.Scalar("select to_char(data_embarque, 'dd/mm/yyyy')" + ordem), "24/12/2026");
}
