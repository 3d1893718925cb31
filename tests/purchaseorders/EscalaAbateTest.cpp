// The slaughter-schedule dialogs of the order list against a fresh clone of
// the demo database: reprogramming an order to a new date and closing or
// reopening the slaughter forecast of a line and day.

#include "purchaseorders/TF_OrdemCompra.h"
#include "tests/purchaseorders/ListaOrdensTeste.h"
#include "purchaseorders/TF_OrdemCompraFecharPrevisaoEscala.h"
#include "purchaseorders/TF_OrdemCompraReprogramar.h"

#include "platform/core/DateTime.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/cxControls.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Shared ground for the tests below: the helpers insert orders and lots straight into the database
// and hand back their keys as text, ready to be spliced into further SQL. The window helpers
// return a shown window that the calling test must release with Free.
class EscalaAbateTest : public ListaOrdensTeste {
protected:
    // A new order of company 1 on `linha`, slaughtered `dias` from today; answers its key.
    std::string Ordem(int dias, const std::string& situacao = "PE", int linha = 1) {
        // Only line, slaughter day and status vary; the purchase date is today, so `dias` of 0
        // gives an order bought and slaughtered on the same day.
        return testDb.Scalar(
            "insert into talpo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, "
            "data_compra, data_abate, situacao, id_entidade_proprietario, id_propriedade_rural, usuario, cabeca, "
            "id_destino_abate) values (nextval('talpo_pec.sq_ordem_compra_gado'), 1, " + std::to_string(linha) +
            ", current_date, current_date + " + std::to_string(dias) + ", '" + situacao +
            "', 201, 301, 'COMPRADOR', 30, 1) returning id_ordem_compra_gado");
    }
    // `extra` goes unquoted into data_fechamento as an SQL expression: the default "null" leaves
    // the lot open, "now()" closes it. The sequence doubles as the lot number.
    std::string Lote(const std::string& ordem, int dias, int sequencia, const std::string& extra = "null") {
        return testDb.Scalar("insert into talpo_pec.lote_abate (id_ordem_compra_gado, codigo_empresa, data, sequencia, "
                             "numero_lote, data_fechamento) values (" + ordem + ", 1, current_date + " +
                             std::to_string(dias) + ", " + std::to_string(sequencia) + ", " +
                             std::to_string(sequencia) + ", " + extra + ") returning id_lote_abate");
    }

    // Answers the reprogram dialog for the order with these dates.
    TF_OrdemCompraReprogramar* Reprogramar(const std::string& ordem, TDateTime abate, TDateTime embarque) {
        // The key is passed as a number and need not belong to an existing order, which the
        // failure step relies on. Show is not modal, so the test gets the window back and can
        // script the answers before clicking.
        auto* janela = new TF_OrdemCompraReprogramar(Application, std::stod(ordem));
        janela->EnsureCreated();
        janela->edtDataAbate->SetDate(abate);
        janela->edtDataEmbarque->SetDate(embarque);
        janela->Show();
        return janela;
    }

    // One button serves both ways: the caption given in `botao` goes with the closing or the
    // reopening question. Day and line are set before Show, since the date edit already holds the
    // day once the window is up.
    TF_OrdemCompraFecharPrevisaoEscala* Previsao(int dias, const char* botao, int linha = 1) {
        auto* janela = NewForm<TF_OrdemCompraFecharPrevisaoEscala>(Application);
        janela->vDataAbate = hoje + dias;
        janela->vIdLinhaProducao = linha;
        janela->btnFechar->SetCaption(botao);
        janela->Show();
        return janela;
    }
    // Asks the package itself rather than the window; the tests read "P" before a closing and
    // after a reopening, and "F" while closed.
    std::string SituacaoPrevisao(int dias, int linha = 1) {
        return testDb.Scalar("select pkg_escala_ordem_compra.situacao_previsao_empresa(" + std::to_string(linha) +
                             ", current_date + " + std::to_string(dias) + ")");
    }

};

} // namespace

TEST_F(EscalaAbateTest, ReprogrammingChecksDatesStartedSlaughterAndAcceptedFuturesInOrder) {
    // One order goes through all the cases, so what a case stores is the starting point of the
    // next.
    const std::string ordem = Ordem(90);
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set aceite_negociacao_futura = 1 where codigo_empresa = 1");
    struct Caso {
        const char* nome;
        TDateTime abate, embarque;
        const char* preparo;
        const char* mensagem; // empty: accepted
    };
    // Order matters here. Each refused case has one thing wrong, so its message can have no other
    // cause. The accepted negotiation 'A' stays on the order until the next case sets it to null,
    // while negociacao_mercado_futuro remains 1: a futures order not yet accepted may move. The
    // last two cases take the slaughter date from today + 90 to today + 3, then to today.
    const Caso casos[] = {
        {"no slaughter date", TDateTime(), hoje, "", "É obrigatório informar a Nova Data de Abate!"},
        {"yesterday", hoje - 1, hoje, "", "A Nova Data de Abate não pode ser menor que HOJE!"},
        {"no loading date", hoje + 3, TDateTime(), "", "É obrigatório informar a Data Embarque!"},
        {"loading yesterday", hoje + 3, hoje - 1, "", "A Data Embarque não pode ser menor que HOJE!"},
        {"futures accepted", hoje + 3, hoje + 1,
         "update talpo_pec.ordem_compra_gado set negociacao_mercado_futuro = 1, situacao_negociacao_m_futuro = 'A'",
         "Operação não permitida! A Negociação Mercado Futuro já foi aceita pelo produtor!"},
        {"futures only pending", hoje + 3, hoje + 1,
         "update talpo_pec.ordem_compra_gado set situacao_negociacao_m_futuro = null", ""},
        {"today", hoje, hoje, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The statements in `preparo` carry no where clause; it is appended here and keeps the
        // update to this order. An empty text means no preparation.
        if (*c.preparo) testDb.Exec(std::string(c.preparo) + " where id_ordem_compra_gado = " + ordem);
        // This holds the query, not a date: it runs before and after the click so that both
        // readings are comparable.
        const std::string dataAbate =
            "select data_abate::date from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = " + ordem;
        const std::string antes = testDb.Scalar(dataAbate);
        TF_OrdemCompraReprogramar* janela = Reprogramar(ordem, c.abate, c.embarque);
        // A refusal is expected instead of the confirmation, not after it, so one answer is
        // scripted per case.
        if (*c.mensagem)
            ui.Answer(mrOk, c.mensagem);
        else
            ui.Answer(mrYes, "Deseja mover a ordem de compra para nova data informada?");
        ASSERT_TRUE(Application->Click(janela->btnReprogramar));
        // A refusal leaves mrNone and the stored date as it was; an accepted move ends in mrOk
        // with the typed date stored, for instance today + 3 in place of today + 90.
        EXPECT_EQ(janela->ModalResult(), *c.mensagem ? mrNone : mrOk);
        EXPECT_EQ(testDb.Scalar(dataAbate), *c.mensagem ? antes : FormatDateTime("yyyy-mm-dd", c.abate));
        Free(janela);
    }
    // The loop compares the slaughter date alone; this also checks that the loading date was
    // stored, both being today after the last case.
    EXPECT_EQ(testDb.Scalar("select data_abate::date = current_date and data_embarque::date = current_date "
                            "from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = " + ordem),
              "t");

    // Started slaughter: one slaughter record of a lot of the order.
    const std::string lote = Lote(ordem, 0, 1);
    testDb.Exec("insert into talpo_pec.registro_abate (id_registro_abate, id_lote_abate, data_inicio) values (9901, " +
                lote + ", now())");
    // Both dates are valid and the negotiation is no longer accepted, so the slaughter record is
    // the one remaining reason to refuse.
    TF_OrdemCompraReprogramar* janela = Reprogramar(ordem, hoje + 5, hoje + 4);
    ui.Answer(mrOk, "Operação não permitida! O Abate da Ordem de Compra já foi iniciado!");
    ASSERT_TRUE(Application->Click(janela->btnReprogramar));
    EXPECT_EQ(testDb.Scalar("select data_abate::date = current_date from talpo_pec.ordem_compra_gado "
                            "where id_ordem_compra_gado = " + ordem),
              "t");
    Free(janela);

    // Saying No changes nothing; a failing package call leaves the window open.
    janela = Reprogramar("987654", hoje + 5, hoje + 4);
    // The answers give just the start of the expected text. The same window takes both clicks,
    // which also shows that No leaves it usable.
    ui.Answer(mrNo, "Deseja mover");
    ASSERT_TRUE(Application->Click(janela->btnReprogramar));
    ui.Answer(mrYes, "Deseja mover").Answer(mrOk, "Falha ao Reprogramar a Ordem de Compra!\rErro: ");
    ASSERT_TRUE(Application->Click(janela->btnReprogramar));
    EXPECT_EQ(janela->ModalResult(), mrNone);
    // The fixed words of the failure are followed by the error itself, recognised here by the
    // order key it mentions.
    EXPECT_NE(ui.Messages().back().text.find("987654"), std::string::npos) << ui.TranscriptText();
    Free(janela);
}

TEST_F(EscalaAbateTest, TheListReprogramsItsCurrentOrderAndRefreshes) {
    const std::string ordem = Ordem(0);
    Application->CreateForm(Application, &F_OrdemCompra);
    F_OrdemCompra->Show();
    ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(std::stod(ordem))));
    // The script has to be in place before the click on the list's button, because the dialog is
    // filled in and confirmed while that click is still running.
    ui.When("TF_OrdemCompraReprogramar")
        .Do([this](TCustomForm& f) {
            auto& janela = static_cast<TF_OrdemCompraReprogramar&>(f);
            janela.edtDataAbate->SetDate(hoje + 1);
            janela.edtDataEmbarque->SetDate(hoje + 1);
        })
        .Click("btnReprogramar");
    ui.Answer(mrYes, "Deseja mover");
    ASSERT_TRUE(Application->Click(F_OrdemCompra->btnReprogramar));
    // The order is looked up again before reading, so the check does not depend on which row is
    // current after the refresh. The date is then read from the list, not from the database: a
    // stale list would still show today.
    ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(std::stod(ordem))));
    EXPECT_EQ(DateOf(F_OrdemCompra->MainTable->FieldByName("Data Abate")->AsDateTime()), hoje + 1);
}

TEST_F(EscalaAbateTest, TheForecastClosesOnlyWhenNoOrderOfTheLineAndDayIsPendingOrCalculated) {
    // No closing question is scripted: the missing date is reported before it would be asked.
    ui.Answer(mrOk, "É Necessário informar a Data do Abate!");
    TF_OrdemCompraFecharPrevisaoEscala* janela = Previsao(90, "&Fechar Previsão Abate");
    EXPECT_EQ(janela->edtDataAbate->Date(), hoje + 90);
    // A default TDateTime stands for an emptied edit; the window had opened with the day it was
    // given.
    janela->edtDataAbate->SetDate(TDateTime());
    ASSERT_TRUE(Application->Click(janela->btnFechar));
    Free(janela);

    // No order that day.
    ui.Answer(mrYes, "Deseja Fechar a Previsão da Escala de Abate?")
        .Answer(mrOk, "Não possui ordem de compra para esta data informada!");
    janela = Previsao(90, "&Fechar Previsão Abate");
    ASSERT_TRUE(Application->Click(janela->btnFechar));
    Free(janela);

    // "AP", "FE", "RE" and "CA" do not block; one "PE" or "AC" does; another line's does not.
    for (const char* s : {"AP", "FE", "RE", "CA"}) Ordem(90, s);
    Ordem(90, "PE", 2);
    for (const char* bloqueia : {"PE", "AC"}) {
        SCOPED_TRACE(bloqueia);
        // The blocking order is deleted at the end of each round. Otherwise the "PE" one would
        // hide whether "AC" blocks by itself, and the closing further down would be refused.
        const std::string ordem = Ordem(90, bloqueia);
        ui.Answer(mrYes, "Deseja Fechar")
            .Answer(mrOk, "É Necessário que todas as Ordens de Compra estejam fechadas, aprovadas ou recebidas!");
        janela = Previsao(90, "&Fechar Previsão Abate");
        ASSERT_TRUE(Application->Click(janela->btnFechar));
        // The question comes first and the check after the Yes, and a refusal keeps the window
        // open.
        EXPECT_TRUE(janela->Visible());
        Free(janela);
        testDb.Exec("delete from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = " + ordem);
    }
    EXPECT_EQ(SituacaoPrevisao(90), "P");
    // After No the forecast is still "P" and the same window can be clicked again; the Yes that
    // follows closes both forecast and window.
    ui.Answer(mrNo, "Deseja Fechar");
    janela = Previsao(90, "&Fechar Previsão Abate");
    ASSERT_TRUE(Application->Click(janela->btnFechar));
    EXPECT_EQ(SituacaoPrevisao(90), "P");
    ui.Answer(mrYes, "Deseja Fechar");
    ASSERT_TRUE(Application->Click(janela->btnFechar));
    EXPECT_FALSE(janela->Visible());
    EXPECT_EQ(SituacaoPrevisao(90), "F");
    EXPECT_EQ(SituacaoPrevisao(90, 2), "P");
    Free(janela);
}

TEST_F(EscalaAbateTest, TheForecastReopensUnlessTheScheduleIsClosedAndFailuresKeepTheWindowOpen) {
    const std::string ordem = Ordem(90, "AP");
    // The forecast is closed through the package, so this test does not depend on the closing
    // window. The lot that follows has a closing time, which is what makes the schedule count as
    // closed.
    testDb.Exec("select pkg_escala_ordem_compra.fechar_previsao_escala(1, current_date + 90)");
    const std::string lote = Lote(ordem, 90, 1, "now()");
    ui.Answer(mrYes, "Deseja Reabrir a Previsão da Escala de Abate?")
        .Answer(mrOk, "Não é permitido reabrir a previsão de abate, pois a escala já está fechada!");
    TF_OrdemCompraFecharPrevisaoEscala* janela = Previsao(90, "&Reabrir Previsão Abate");
    ASSERT_TRUE(Application->Click(janela->btnFechar));
    EXPECT_EQ(SituacaoPrevisao(90), "F");

    // The failure of the block is shown with the closing's words, for the reopening too.
    testDb.Exec("update talpo_pec.lote_abate set data_fechamento = null where id_lote_abate = " + lote);
    // With the lot open again the reopening gets past the schedule check and reaches its update of
    // previsao_escala, where this trigger raises an error. That gives a database failure with a
    // text the test can recognise.
    testDb.Exec(R"(create function talpo_pec.recusa_previsao() returns trigger language plpgsql as
                   $$ begin raise exception 'previsão bloqueada'; end $$;
                   create trigger recusa_previsao before update on talpo_pec.previsao_escala
                   for each row execute function talpo_pec.recusa_previsao())");
    ui.Answer(mrYes, "Deseja Reabrir").Answer(mrOk, "Erro ao Fechar Escala: ");
    ASSERT_TRUE(Application->Click(janela->btnFechar));
    // The exception's own text must reach the user after the fixed words, and the window stays
    // open for another try.
    EXPECT_NE(ui.Messages().back().text.find("previsão bloqueada"), std::string::npos) << ui.TranscriptText();
    EXPECT_TRUE(janela->Visible());

    // With the trigger gone, the same window succeeds on the next click, so the failed attempt
    // left nothing behind that prevents a retry.
    testDb.Exec("drop trigger recusa_previsao on talpo_pec.previsao_escala");
    ui.Answer(mrYes, "Deseja Reabrir");
    ASSERT_TRUE(Application->Click(janela->btnFechar));
    EXPECT_FALSE(janela->Visible());
    EXPECT_EQ(SituacaoPrevisao(90), "P");
    Free(janela);
}
