// The order detail's receiving-order link against the real server: the
// lookup offers only receiving orders nobody holds, linking moves their
// receptions to the order and unlinking moves them back, and a lot released
// for invoicing locks the link. The receiving property checks its owner and
// property on exit and stores them with the order.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/TF_PesquisaGlobal5.h"
#include "purchaseorders/TF_OrdemCompra.h"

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
#include <string>
#include <vector>
#include <set>

using namespace platform;

namespace {

// Receiving orders 600 (origin "Fazenda Ponte Alta", one reception of 35
// head) and 601 (already tied to order 12); the purchase order is 11.
constexpr const char* kPreparo =
    "update talpo.config_talpo set utiliza_ordem_recebimento = 1;"
    "insert into talpo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_compra, "
    "tipo_registro, procedencia, tipo_procedencia) values "
    "(600, 1, current_date, 'R', 'Fazenda Ponte Alta', 'P'), "
    "(601, 1, current_date, 'R', 'Sítio Boa Esperança', 'P');"
    "update talpo_pec.ordem_compra_gado set id_ordem_recebimento = 601 where id_ordem_compra_gado = 12;"
    "insert into talpo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, numero, "
    "data_emissao, conferente) values (700, 600, 9001, current_date, 'Zé');"
    "insert into talpo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, "
    "id_especie_gado, quantidade) values (9701, 700, 1, 20), (9702, 700, 1, 15)";

class RecebimentoTest : public OrdemDetalheComPesquisaTeste {
protected:
    RecebimentoTest() : OrdemDetalheComPesquisaTeste(kPreparo) {}

    void NoDetalhe(const std::function<void(ScriptedDriver::Script&)>& during) {
        NaAbaDaOrdem(11, "", during, [](TCustomForm&) { F_OrdemCompra->MainTable->Cancel(); });
    }
    static TF_OrdemCompraDetalhe& Detalhe(TCustomForm& f) { return static_cast<TF_OrdemCompraDetalhe&>(f); }
    std::string Estado() {
        return testDb.Scalar("select coalesce(o.id_ordem_recebimento::text, '-') || ':' || r.id_ordem_compra_gado "
                             "from talpo_pec.ordem_compra_gado o, talpo_pec.recebimento_gado r "
                             "where o.id_ordem_compra_gado = 11 and r.id_recebimento_gado = 700");
    }
};

// The main road: the lookup offers 600 but not 601; linking moves the
// reception to the order (shown with its head and cattle); unlinking moves it
// back and clears the code and origin.
TEST_F(RecebimentoTest, LinkingMovesTheReceptionsAndUnlinkingMovesThemBack) {
    std::set<int> oferecidas;
    ui.When("TF_PesquisaGlobal5")
        .Do([&](TCustomForm&) {
            TQuery* q = F_PesquisaGlobal5->Query;
            for (q->First(); !q->Eof(); q->Next()) oferecidas.insert(q->Fields(0)->AsInteger());
            ASSERT_TRUE(q->Locate("Código", Variant(int64_t{600})));
        })
        .Click("B_OK");
    std::string antes, ligado, recebido, desligado;
    bool especieLida = false;
    NoDetalhe([&](ScriptedDriver::Script& s) {
        s.Do([&](TCustomForm& f) {
             antes = Detalhe(f).b_vincularOrdemRecebimento->Caption();
             // The producer invoice of cows the receiving order brings along.
             testDb.Exec("insert into talpo_pec.nota_fiscal_produtor (id_ordem_compra_gado, numero_nota, "
                         "id_especie_gado, quantidade) values (11, '4411', 2, 35)");
         })
            .Click("bPesquisaOrdemRecebimento")
            .Click("b_vincularOrdemRecebimento")
            .Do([&](TCustomForm& f) {
                auto& d = Detalhe(f);
                ligado = d.b_vincularOrdemRecebimento->Caption() + ":" +
                         F_OrdemCompra->MainTable->FieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO")->AsString();
                recebido = d.Q_Recebimento->FieldByName("Quantidade")->AsString() + ":" +
                           d.Q_GadoRecebido->FieldByName("Quantidade")->AsString();
                especieLida = d.Q_EspecieGado->Locate("ID_ESPECIE_GADO", Variant(int64_t{2}));
            })
            .Do([&](TCustomForm&) { EXPECT_EQ(Estado(), "600:11"); })
            .Click("b_vincularOrdemRecebimento")
            .Do([&](TCustomForm& f) {
                auto& d = Detalhe(f);
                desligado = d.b_vincularOrdemRecebimento->Caption() + ":" +
                            F_OrdemCompra->MainTable->FieldByName("id_ordem_recebimento")->AsString() + ":" +
                            F_OrdemCompra->MainTable->FieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO")->AsString();
            });
    });
    EXPECT_EQ(oferecidas.count(600), 1u);
    EXPECT_EQ(oferecidas.count(601), 0u);
    EXPECT_EQ(antes, "Vincular Recebimento");
    EXPECT_EQ(ligado, "Desfazer Vínculo:Fazenda Ponte Alta") << ui.TranscriptText();
    EXPECT_EQ(recebido, "35:35");
    EXPECT_TRUE(especieLida) << "the species of the order's producer invoices are read again";
    EXPECT_EQ(desligado, "Vincular Recebimento::");
    EXPECT_EQ(Estado(), "-:600");
}

// Linking without a code, or with a code another order holds, links nothing.
TEST_F(RecebimentoTest, ARefusedLinkChangesNothing) {
    ui.Answer(mrOk, "Informe a Ordem de Recebimento!")
        .Answer(mrOk, "Ordem de Recebimento 601 já vinculada a outra Ordem de Compra!");
    std::string legenda;
    NoDetalhe([&](ScriptedDriver::Script& s) {
        s.Click("b_vincularOrdemRecebimento")
            .Type("DBEditOrdemRecebimento", "601")
            .Leave()
            .Click("b_vincularOrdemRecebimento")
            .Do([&](TCustomForm& f) { legenda = Detalhe(f).b_vincularOrdemRecebimento->Caption(); });
    });
    EXPECT_EQ(legenda, "Vincular Recebimento");
    EXPECT_EQ(Estado(), "-:600");
}

// A lot released for invoicing locks the link: the button warns and changes nothing.
TEST_F(RecebimentoTest, AReleasedLotLocksTheLink) {
    testDb.Exec("update talpo_pec.ordem_compra_gado set id_ordem_recebimento = 600 where id_ordem_compra_gado = 11");
    testDb.Exec("insert into talpo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, data_liberacao_fat) "
                "values (8800, 11, current_date, current_date)");
    bool travado = false;
    ui.Answer(mrOk, "Operação não permitida! Ordem de Compra Liberada para Faturamento!");
    NoDetalhe([&](ScriptedDriver::Script& s) {
        s.Do([&](TCustomForm& f) {
            auto& d = Detalhe(f);
            travado = !d.b_vincularOrdemRecebimento->Enabled() && !d.DBEditOrdemRecebimento->Enabled() &&
                      d.b_vincularOrdemRecebimento->Caption() == "Desfazer Vínculo";
            d.b_vincularOrdemRecebimento->SetEnabled(true); // a stale button still pressed
        });
        s.Click("b_vincularOrdemRecebimento");
    });
    EXPECT_TRUE(travado);
    EXPECT_EQ(testDb.Scalar("select id_ordem_recebimento from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = 11"),
              "600");
}

// The receiving property's owner: the lookup offers owner ranchers; one shows its name; an entity
// without the owner relationship is told apart and its name emptied; an
// inactive one is refused; code 0 clears the owner.
TEST_F(RecebimentoTest, TheReceivingOwnerIsCheckedOnExit) {
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set utiliza_integracao_niceplanet = 1");
    ui.Answer(mrOk, "O Código selecionado não é um pecuarista válido! ")
        .Answer(mrOk, "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    std::set<int> oferecidos;
    ui.When("TF_PesquisaGlobal5")
        .Do([&](TCustomForm&) {
            TQuery* q = F_PesquisaGlobal5->Query;
            for (q->First(); !q->Eof(); q->Next()) oferecidos.insert(q->Fields(0)->AsInteger());
            ASSERT_TRUE(q->Locate("Entidade", Variant(int64_t{2003})));
        })
        .Click("B_OK");
    std::vector<std::string> vistos;
    auto dono = [&](TCustomForm&) {
        TQuery& o = *F_OrdemCompra->MainTable;
        vistos.push_back(o.FieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB")->AsString() + ":" +
                         o.FieldByName("NOME_ENTIDADE_RECEB")->AsString());
    };
    NoDetalhe([&](ScriptedDriver::Script& s) {
        s.Tab("TabSheet2").Tab("tbPropriedadeRecebimento");
        s.Click("btnPecuaristaReceb").Do(dono);
        s.Type("edtPecuaristaReceb", "1001").Leave().Do(dono);
        s.Type("edtPecuaristaReceb", "0").Leave().Do(dono);
        s.Type("edtPecuaristaReceb", "2005").Leave().Do(dono);
    });
    // Ranchers with the owner relationship only: not the agents nor the carrier.
    EXPECT_EQ(oferecidos, (std::set<int>{2001, 2002, 2003, 2004, 2005}));
    EXPECT_EQ(vistos, (std::vector<std::string>{"203:Maria Aparecida O'Connor", "101:", ":", "205:"}))
        << ui.TranscriptText();
}

// The property lookup asks for the owner first, then offers only the owner's
// unblocked properties; a property of another owner and one under a pending
// block are refused, one whose block was approved is accepted; the three
// columns are stored with the order.
TEST_F(RecebimentoTest, TheReceivingPropertyIsLookedUpCheckedAndStored) {
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set utiliza_integracao_niceplanet = 1");
    // 204's second property (blocked, pending) and 203's 304 (blocked, approved).
    testDb.Exec("insert into talpo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) "
                "select 397, 204, 'Retiro Pendente'");
    testDb.Exec("insert into talpo_pec.historico_bloqueio_propriedade (id_historico_bloqueio, id_propriedade_rural, "
                "data, tipo, situacao_aprovacao, motivo) values "
                "(91, 397, current_date, 'B', 'P', 'Área embargada'), (92, 304, current_date, 'B', 'A', 'Aprovado')");
    std::set<int> oferecidas;
    ui.Answer(mrOk, "Informe o pecuarista!!");
    ui.When("TF_PesquisaGlobal5")
        .Do([&](TCustomForm&) {
            TQuery* q = F_PesquisaGlobal5->Query;
            for (q->First(); !q->Eof(); q->Next()) oferecidas.insert(q->Fields(0)->AsInteger());
            ASSERT_TRUE(q->Locate("Propriedade Rural", Variant(int64_t{305})));
        })
        .Click("B_OK");
    ui.Answer(mrOk, "não pertence a este produtor")
        .Answer(mrOk, "Atenção! Propriedade Rural Bloqueada!\rMotivo: Área embargada");
    std::vector<std::string> vistos;
    auto descricao = [&](TCustomForm&) {
        vistos.push_back(F_OrdemCompra->MainTable->FieldByName("ID_PROPRIEDADE_RURAL_RECEB")->AsString() + ":" +
                         F_OrdemCompra->MainTable->FieldByName("DESC_PROPRIEDADE_RECEBIMENTO")->AsString());
    };
    Application->CreateForm(Application, &F_OrdemCompra);
    F_OrdemCompra->Show();
    ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(11.0)));
    ui.When("TF_OrdemCompraDetalhe")
        .Tab("TabSheet2")
        .Tab("tbPropriedadeRecebimento")
        .Click("btnPropriedadeReceb")
        .Type("edtPecuaristaReceb", "2004")
        .Leave()
        .Click("btnPropriedadeReceb")
        .Do(descricao)
        .Type("edtPropriedadeReceb", "301")
        .Leave()
        .Type("edtPropriedadeReceb", "397")
        .Leave()
        .Do(descricao)
        .Type("edtPropriedadeReceb", "0") // a refused property keeps the focus until it is mended
        .Leave()
        .Type("edtPecuaristaReceb", "2003")
        .Leave()
        .Type("edtPropriedadeReceb", "304")
        .Leave()
        .Do(descricao)
        .Type("edtMonitTacReceb", "MT-77")
        .Click("B_Grava");
    Application->Click(F_OrdemCompra->B_Altera);
    EXPECT_EQ(oferecidas, (std::set<int>{305})) << ui.TranscriptText();
    EXPECT_EQ(vistos, (std::vector<std::string>{"305:Fazenda Boa Vista", "397:Fazenda Boa Vista",
                                                "304:Fazenda Três Irmãos"}));
    EXPECT_EQ(testDb.Scalar("select id_entidade_proprietario_receb || ':' || id_propriedade_rural_receb || ':' || "
                            "numero_monit_tac_receb from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = 11"),
              "203:304:MT-77")
        << ui.TranscriptText();
}

} // namespace
