// The settlement release of a contract-priced order from the order detail,
// against the real server: the quotes frozen at the release and deleted by
// its undo, the release columns stored with the order, where the release
// stops; whether settlements are grouped by age; and the invoicing release
// refusing an order whose settlement is not released.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "purchaseorders/TF_Acerto.h"

#include "helpers/U_TALPO.h"
#include "purchaseorders/TF_OrdemCompra.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/purchaseorders/OrdemDetalheTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Order 3 (company 1, property 302, approved, slaughter this month) priced by
// the demo's supply contract 1, which here also covers property 302.
constexpr double kOrdem = 3;

constexpr const char* kPreparo =
    "insert into talpo_pec.contrato_mp_propriedades (id_contrato_mp_propriedade, id_contrato_mp, id_pecuarista,"
    " id_propriedade_rural, principal) values (90, 1, 2, 302, 0);"
    "update talpo_pec.ordem_compra_gado set id_contrato_mp = 1, liberado_para_acerto = 0 where id_ordem_compra_gado = 3;"
    "update talpo_pec.parametro_ordem_compra_gado set utiliza_contrato_mp = 1 where codigo_empresa = 1";

// Three quotes of the contract's indexes, one of them without a region.
constexpr const char* kIndicadores = R"(select m.id_indice_preco_mp_movimento, m.data_indicador, m.uf,
       m.id_regiao_compra_materia_prima, m.valor_macho, m.valor_femea
  from talpo_pec.indice_preco_mp_movimento m
 where m.id_indice_preco_mp_movimento in (select min(x.id_indice_preco_mp_movimento)
                                            from talpo_pec.indice_preco_mp_movimento x
                                           group by x.id_indice_preco_mp, coalesce(x.id_regiao_compra_materia_prima, 0))
 order by m.id_indice_preco_mp_movimento
 limit 3)";

const char* const kConfirmaLiberar = "Confirma a Liberação do Acerto?";
const char* const kConfirmaDesfazer = "Confirma Desfazer a Liberação do Acerto?";

class LiberacaoAcertoTest : public OrdemDetalheTeste {
protected:
    LiberacaoAcertoTest() : OrdemDetalheTeste(kPreparo) {}

    // Opens order 3 in the detail on the sub-tab of the release button, runs
    // `during` there and saves.
    void NaOrdem(const std::function<void(TF_OrdemCompraDetalhe&)>& during) {
        NosLotesDaOrdem(
            kOrdem,
            [&](TF_OrdemCompraDetalhe& d) {
                // The sub-tab that holds the release button, however deep.
                TTabSheet* aba = nullptr;
                for (auto* c = d.btnLiberarAcerto->Parent(); c && !aba; c = c->Parent())
                    aba = dynamic_cast<TTabSheet*>(c);
                ASSERT_TRUE(aba && d.pgContratos->SelectPageByUser(aba));
                during(d);
            },
            "B_Grava");
    }

    // The quote grid of the contract-price tab: the window's own when it has
    // one, else one placed here as the tab would, holding `sql`'s quotes.
    static TDataSet& Indicadores(TF_OrdemCompraDetalhe& d, const std::string& sql = kIndicadores) {
        auto* indices = dynamic_cast<TQuery*>(d.FindComponent("Q_Indice"));
        if (!indices) {
            indices = new TQuery(&d);
            indices->SetName("Q_Indice");
            indices->SetDatabaseName("Data_Base");
            indices->SQL().SetText(sql);
            indices->Open();
        }
        return *indices;
    }

    std::string Congelados() {
        return testDb.Scalar("select count(*) || ':' || count(id_regiao_compra_materia_prima) from "
                             "talpo_pec.ordem_compra_gado_indicador where id_ordem_compra_gado = 3");
    }
    std::string Usuario() { return testDb.Scalar("select upper(session_user)"); }
    std::string Liberacao() {
        return testDb.Scalar("select coalesce(liberado_para_acerto::text, '-') || ',' || "
                             "coalesce(usuario_liberacao_acerto, '-') || ',' || "
                             "case when data_liberacao_acerto is null then '-' else 'data' end "
                             "from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = 3");
    }
    // Clicks the release button answering its question, then OK to `aviso`.
    void Clica(TF_OrdemCompraDetalhe& d, const char* pergunta, int resposta = mrYes, const std::string& aviso = {}) {
        ui.Answer(resposta, pergunta);
        if (!aviso.empty()) ui.Answer(mrOk, aviso);
        Application->Click(d.btnLiberarAcerto);
    }

};

} // namespace

TEST_F(LiberacaoAcertoTest, ReleaseFreezesTheQuotesAndTheSavedOrderKeepsItsRelease) {
    int quantidade = 0;
    int comRegiao = 0;
    NaOrdem(
        [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_EQ(d.btnLiberarAcerto->Caption(), "Liberar Acerto");
            TDataSet& indices = Indicadores(d);
            quantidade = indices.RecordCount();
            for (indices.First(); !indices.Eof(); indices.Next())
                if (!indices.FieldByName("ID_REGIAO_COMPRA_MATERIA_PRIMA")->IsNull()) ++comRegiao;
            Clica(d, kConfirmaLiberar);
            EXPECT_EQ(d.btnLiberarAcerto->Caption(), "Desfazer Liberação Acerto");
            EXPECT_EQ(d.MainTable->State(), TDataSetState::dsEdit);
            EXPECT_EQ(d.MainTable->FieldByName("usuario_liberacao_acerto")->AsString(), Usuario());
        });
    ASSERT_GT(quantidade, 0);
    EXPECT_EQ(Congelados(), std::to_string(quantidade) + ":" + std::to_string(comRegiao))
        << "a quote without a region is frozen without one";
    EXPECT_EQ(testDb.Scalar("select count(*) from talpo_pec.ordem_compra_gado_indicador g"
                            " join talpo_pec.indice_preco_mp_movimento m"
                            "   on m.id_indice_preco_mp_movimento = g.id_indice_preco_mp_movimento"
                            "  and m.data_indicador = g.data_indicador and m.uf = g.uf"
                            "  and m.valor_macho = g.valor_macho and m.valor_femea = g.valor_femea"
                            " where g.id_ordem_compra_gado = 3"),
              std::to_string(quantidade));
    EXPECT_EQ(Liberacao(), "1," + Usuario() + ",data") << ui.TranscriptText();

    // Shown again, the window offers the undo; saved, the undo deletes the
    // quotes with the order's release.
    NaOrdem(
        [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_EQ(d.btnLiberarAcerto->Caption(), "Desfazer Liberação Acerto");
            Clica(d, kConfirmaDesfazer);
            EXPECT_EQ(d.btnLiberarAcerto->Caption(), "Liberar Acerto");
        });
    EXPECT_EQ(Liberacao(), "0,-,-") << ui.TranscriptText();
    EXPECT_EQ(Congelados(), "0:0");
}

// The release is stored with the order and only with it: closed without
// saving, nothing of it remains; released again after an undo in the same
// window, each quote is frozen once.
TEST_F(LiberacaoAcertoTest, TheReleaseIsStoredOnlyWithTheOrderAndNeverTwice) {
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.pgContratos->SelectPageByUser(d.TabSheet1));
        Indicadores(d);
        Clica(d, kConfirmaLiberar);
        EXPECT_EQ(Congelados(), "0:0") << "nothing is stored before the order";
        ui.Answer(mrNo, "Dados alterados");
    });
    EXPECT_EQ(Liberacao(), "0,-,-") << ui.TranscriptText();
    EXPECT_EQ(Congelados(), "0:0");

    int quantidade = 0;
    NaOrdem([&](TF_OrdemCompraDetalhe& d) {
        quantidade = Indicadores(d).RecordCount();
        Clica(d, kConfirmaLiberar);
    });
    NaOrdem([&](TF_OrdemCompraDetalhe& d) {
        Indicadores(d);
        Clica(d, kConfirmaDesfazer);
        Clica(d, kConfirmaLiberar);
    });
    ASSERT_GT(quantidade, 0);
    EXPECT_EQ(Liberacao(), "1," + Usuario() + ",data") << ui.TranscriptText();
    EXPECT_EQ(testDb.Scalar("select count(*) || ':' || count(distinct id_indice_preco_mp_movimento) from "
                            "talpo_pec.ordem_compra_gado_indicador where id_ordem_compra_gado = 3"),
              std::to_string(quantidade) + ":" + std::to_string(quantidade));
}

// A save whose commit fails rolls the frozen quotes back; the release stays
// pending, and the next save stores it with its quotes.
TEST_F(LiberacaoAcertoTest, AReleaseWhoseCommitFailsIsStoredByTheNextSave) {
    testDb.Exec("create table falha_no_commit (x int); insert into falha_no_commit values (1);"
                "create function falha_no_commit() returns trigger language plpgsql as $$ begin"
                " if exists (select 1 from falha_no_commit) then raise exception 'commit recusado'; end if;"
                " return null; end $$;"
                "create constraint trigger falha_no_commit after insert on talpo_pec.ordem_compra_gado_indicador"
                " deferrable initially deferred for each row execute function falha_no_commit()");
    int quantidade = 0;
    NaOrdem([&](TF_OrdemCompraDetalhe& d) {
        quantidade = Indicadores(d).RecordCount();
        Clica(d, kConfirmaLiberar);
        ui.Answer(mrOk, "commit recusado");
        Application->Click(d.B_Grava);
        EXPECT_EQ(Congelados(), "0:0");
        testDb.Exec("delete from falha_no_commit");
    });
    ASSERT_GT(quantidade, 0);
    EXPECT_EQ(Liberacao(), "1," + Usuario() + ",data") << ui.TranscriptText();
    EXPECT_EQ(testDb.Scalar("select count(*) from talpo_pec.ordem_compra_gado_indicador where id_ordem_compra_gado = 3"),
              std::to_string(quantidade));
}

TEST_F(LiberacaoAcertoTest, ReleaseStopsWithoutContractQuotesOrConfirmationAndStoresNothing) {
    struct Caso {
        const char* nome;
        const char* preparo;
        bool semIndicadores;
        int resposta;
        std::string aviso; // empty: none
    };
    const std::string abate = testDb.Scalar(
        "select to_char(data_abate, 'DD/MM/YYYY') from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = 3");
    const Caso casos[] = {
        {"answered No", "", false, mrNo, ""},
        {"no valid contract on the slaughter date",
         "update talpo_pec.contrato_mp set data_vigencia_final = current_date - 60 where id_contrato_mp = 1", false, mrYes,
         "Atenção! Não foi localizado contrato vigente em " + abate},
        {"no quotes in the window", "", true, mrYes, "Atenção! Indicadores não Localizado!"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        testDb.Exec("update talpo_pec.contrato_mp set data_vigencia_final = current_date + 275 where id_contrato_mp = 1");
        if (*caso.preparo) testDb.Exec(caso.preparo);
        ui.ClearTranscript();
        NaOrdem([&](TF_OrdemCompraDetalhe& d) {
            TDataSet& indices = Indicadores(d);
            if (caso.semIndicadores) indices.Close();
            Clica(d, kConfirmaLiberar, caso.resposta, caso.aviso);
            EXPECT_EQ(d.btnLiberarAcerto->Caption(), "Liberar Acerto");
            EXPECT_EQ(d.MainTable->FieldByName("liberado_para_acerto")->AsFloat(), 0);
        });
        EXPECT_EQ(Congelados(), "0:0");
        EXPECT_EQ(ui.Messages().size(), caso.aviso.empty() ? 1u : 2u) << ui.TranscriptText();
        if (!caso.aviso.empty()) {
            EXPECT_EQ(ui.Messages().back().text, caso.aviso);
        }
    }
}

// The package refuses when the order is saved: the save is undone whole, and
// leaving without saving stores no quote and no release.
TEST_F(LiberacaoAcertoTest, AFailingPackageLeavesTheOrderUnreleasedWithoutFrozenQuotes) {
    testDb.Exec("create or replace function pkg_ordem_compra_gado.liberar_acerto(p_id_ordem_compra_gado numeric) returns void "
                "language plpgsql as $$ begin raise exception 'acerto recusado'; end $$");
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.pgContratos->SelectPageByUser(d.TabSheet1));
        Indicadores(d);
        Clica(d, kConfirmaLiberar);
        ui.Answer(mrOk, "acerto recusado");
        Application->Click(d.B_Grava);
        EXPECT_EQ(Congelados(), "0:0");
        EXPECT_EQ(Liberacao(), "0,-,-");
        ui.Answer(mrNo, "Dados alterados");
    });
    EXPECT_NE(ui.TranscriptText().find("acerto recusado"), std::string::npos) << ui.TranscriptText();
    EXPECT_EQ(Liberacao(), "0,-,-");
    EXPECT_EQ(Congelados(), "0:0") << "no quote stays frozen for an order not released";
}

TEST_F(LiberacaoAcertoTest, GroupingByAgeFollowsTheCompanysPurchaseParameter) {
    struct Caso {
        const char* preparo;
        bool agrupa;
    };
    const Caso casos[] = {
        {"update talpo_pec.parametro_ordem_compra_gado set acerto_por_idade_animal = 1 where codigo_empresa = 1", true},
        {"update talpo_pec.parametro_ordem_compra_gado set acerto_por_idade_animal = 2 where codigo_empresa = 1", false},
        {"update talpo_pec.parametro_ordem_compra_gado set acerto_por_idade_animal = null where codigo_empresa = 1", false},
        {"update talpo_pec.parametro_ordem_compra_gado set acerto_por_idade_animal = 1, codigo_empresa = 99"
         " where codigo_empresa = 1",
         false},
    };
    NaOrdem([&](TF_OrdemCompraDetalhe& d) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.preparo);
            testDb.Exec(caso.preparo);
            EXPECT_EQ(d.AgruparPorIdade(), caso.agrupa);
        }
        testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set codigo_empresa = 1 where codigo_empresa = 99");
    });
}

// Grouped by age, the lot grid shows each lot's age ranges, read from its prices.
TEST_F(LiberacaoAcertoTest, GroupedByAgeTheLotGridShowsTheLotsAgeRanges) {
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set acerto_por_idade_animal = 1 where codigo_empresa = 1;"
                "update talpo_pec.lote_abate_preco set id_idade = 1 where id_lote_abate = 3");
    DrawnCell faixa;
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        faixa = ui.CellAsDrawn(d, "cxGrid2", 1, "Faixa Idade");
        if (u_talpo::RegistroAlterado(d.MainTable)) ui.Answer(mrNo, "Dados alterados");
    });
    EXPECT_EQ(faixa.text, "Até 24 meses") << ui.TranscriptText();
}

// The settlement button opens the list of the order's settlements and
// releases it when it closes.
TEST_F(LiberacaoAcertoTest, TheSettlementButtonListsTheOrdersSettlements) {
    testDb.Exec("insert into talpo_pec.acerto (id_ordem_compra_gado, situacao_acerto) values (3, 'C'), (3, 'C'), (1, 'C')");
    int acertos = 0;
    ui.When("TF_Acerto")
        .Do([&](TCustomForm&) {
            ASSERT_TRUE(F_Acerto);
            acertos = F_Acerto->MainTable->RecordCount();
        })
        .Click("B_Sair");
    NaOrdem([](TF_OrdemCompraDetalhe& d) { d.btnAcertoClick(d.btnAcerto); });
    EXPECT_EQ(acertos, 2);
    EXPECT_EQ(F_Acerto, nullptr);
}
