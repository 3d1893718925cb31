// Supply contracts: the contract price rule, the situation changes with the
// stored PDF, the validity conflicts, the principal supplier row and the
// generation of bonus rows.

#include "masterdata/PrecoContrato.h"
#include "masterdata/RelatorioContratoMP.h"
#include "masterdata/TF_ContratoFornecimentoMP.h"
#include "masterdata/TF_ContratoFornecimentoMPDetalhe.h"
#include "masterdata/TF_ContratoFornecimentoMPDetalheBonificacao.h"

#include "platform/core/DateTime.h"
#include "platform/core/Workstation.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/cxControls.h"
#include "tests/masterdata/MasterdataFixture.h"

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

// Checks contract prices by calling the price functions directly, and the contract windows by
// driving them with scripts against a test database. The price tests store contract 10 with
// `ContratoDeTeste` and calculate through `Precos`. The window tests open the list with `Lista`,
// queue steps and answers in `ui`, and then call `Altera`, during whose click they are played, so
// everything must be queued first. Results are read back from the database with `Contrato` and
// `Scalar`, on a session other than the host's, so they show committed data only.
class ContratoMPTest : public MasterdataTest {
protected:
    // Contract 10 of company 1 on index 10, quoted on `quotes` ("date", male, female).
    void ContratoDeTeste(const std::string& cotacoes, int vezes = 1) {
        // Both indexes are created, but only index 10 is linked to the contract here; a test that
        // needs index 11 adds the link itself. The validity covers all of 2026, so the base date
        // used by `Precos` falls inside it.
        testDb.Exec("insert into talpo_pec.indice_preco_mp values (10, 'Teste', 'E'), (11, 'Outro', 'E');"
                    "insert into talpo_pec.contrato_mp (id_contrato_mp, codigo_empresa, id_pecuarista, "
                    "id_propriedade_rural, data_vigencia_inicial, data_vigencia_final) "
                    "values (10, 1, 3, 304, date '2026-01-01', date '2026-12-31')");
        // With `vezes` at 2, links 100 and 101 differ only in their id, which is how a contract
        // lists the same index twice.
        for (int i = 0; i < vezes; ++i)
            testDb.Exec("insert into talpo_pec.contrato_mp_indice_preco_mp values (" + std::to_string(100 + i) +
                        ", 10, 10, 'MS', null)");
        // Each tuple is index, date, male price and female price. The check is needed because a
        // `values` list without rows is not valid SQL; an empty text therefore means a contract
        // without quotes. Quote ids count up from 5001.
        if (!cotacoes.empty())
            testDb.Exec("insert into talpo_pec.indice_preco_mp_movimento (id_indice_preco_mp_movimento, "
                        "id_indice_preco_mp, data_indicador, uf, valor_macho, valor_femea) "
                        "select 5000 + row_number() over (), i, d::date, 'MS', m, f from (values " +
                        cotacoes + ") q(i, d, m, f)");
    }

    // Uses the same adjustment and type for males and females, with Monday 2026-03-16 as the base
    // date. The numbers come in as text and go through `Decimal::Parse`, so no binary rounding
    // takes place before the calculation.
    masterdata::PrecosContrato Precos(const std::string& ajuste, const std::string& tipo, const std::string& funrural,
                                      int dias = 2) {
        return masterdata::CalculaPrecos(Application, 10, 1, IsoToDateTime("2026-03-16"), dias, Decimal::Parse(ajuste),
                                         tipo, Decimal::Parse(ajuste), tipo, Decimal::Parse(funrural));
    }

    // Opens the list window and runs its search, so `MainTable` is filled when the window is
    // returned. The click is checked with `EXPECT` because GoogleTest's `ASSERT` macros work only
    // in functions that return void.
    TF_ContratoFornecimentoMP* Lista() {
        Application->CreateForm(Application, &F_ContratoFornecimentoMP);
        F_ContratoFornecimentoMP->Show();
        // Contract 1 began 90 days ago: the validity period lists both demo contracts.
        F_ContratoFornecimentoMP->rgPeriodo->SetItemIndex(1);
        // 120 days reach back past the start of contract 1, 90 days ago; the search takes the date
        // only at the click that follows.
        F_ContratoFornecimentoMP->edtDataInicial->SetDate(DateOf(workstation::Now()) - 120);
        EXPECT_TRUE(Application->Click(F_ContratoFornecimentoMP->B_Localiza));
        return F_ContratoFornecimentoMP;
    }

    // Opens contract `id` in the edit window, where `script` acts.
    void Altera(TF_ContratoFornecimentoMP* lista, int id) {
        // A failed `ASSERT` leaves only this function: the calling test goes on, and its later
        // checks fail as well.
        ASSERT_TRUE(lista->MainTable->Locate("id_contrato_mp", id));
        // The click returns after the script has closed the edit window, so a test may check the
        // stored row right after `Altera`.
        ASSERT_TRUE(Application->Click(lista->B_Altera));
    }

    // `colunas` may be any SQL expression, and the tests join several values into one text. In
    // PostgreSQL a null operand makes the whole joined text null, so columns that may be null are
    // tested with "is null". A boolean reads "true" when joined to a text but "t" when selected
    // alone, which is why both forms are expected below.
    std::string Contrato(int id, const std::string& colunas) {
        return Scalar("select " + colunas + " from talpo_pec.contrato_mp where id_contrato_mp = " + std::to_string(id));
    }
};

// Quotes on Thursday the 12th and Friday the 13th; the base is Monday the 16th.
TEST_F(ContratoMPTest, ThePriceRuleRoundsInExactDecimalsHalfToEven) {
    // The window has two business days, so the quote of 99 on Wednesday the 11th must stay out.
    // The male average is (10 + 11) / 2 = 10.50; with the 99 it would be 40.00.
    ContratoDeTeste("(10, '2026-03-12', 10.00, 9.00), (10, '2026-03-13', 11.00, 9.50), (10, '2026-03-11', 99, 99)");
    // "P" adds a percentage and "V" an amount, and then the Funrural percentage is added. First
    // case: 10.50 x 1.02 = 10.71, x 1.015 = 10.87065, so 10.87. The second shows that only the end
    // result is rounded: 10.833 x 1.015 = 10.995495 gives 11.00, while rounding to 10.83 on the
    // way would give 10.99.
    const struct {
        const char* ajuste;
        const char* tipo;
        const char* funrural;
        const char* media;
        const char* prazo;
    } casos[] = {
        {"2", "P", "1.5", "10.50", "10.87"},   // 10.71 after the adjustment, 10.87065 rounded
        {"0.333", "V", "1.5", "10.50", "11.00"}, // 10.833, not rounded; 10.995495 rounded
        {"0", "V", "0", "10.50", "10.50"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.ajuste) + c.tipo);
        const masterdata::PrecosContrato p = Precos(c.ajuste, c.tipo, c.funrural);
        EXPECT_TRUE(p.TemCotacao);
        EXPECT_EQ(p.MediaMacho.Round(2).ToString(), c.media);
        EXPECT_EQ(p.PrazoMacho.ToString(), c.prazo);
        // Two business days back from Monday skip the weekend and end on Thursday the 12th.
        EXPECT_EQ(DateTimeToIso(p.Inicio).substr(0, 10), "2026-03-12");
    }
    // 280.035 goes to the even 280.04, where binary floating point gives 280.03.
    testDb.Exec("update talpo_pec.indice_preco_mp_movimento set valor_macho = case data_indicador "
                "when date '2026-03-12' then 280.03 else 280.04 end");
    // With adjustment and Funrural at zero, the average of 280.03 and 280.04 is rounded directly.
    // The update also set the quote of the 11th to 280.04, but that day is still outside the
    // window.
    EXPECT_EQ(Precos("0", "P", "0").PrazoMacho.ToString(), "280.04");
}

TEST_F(ContratoMPTest, AnIndexListedTwiceWeighsTwiceAndNoQuoteGivesZero) {
    // Index 10 is linked twice and the next statement links index 11 once, so the average is (10 +
    // 10 + 13) / 3 = 11.00. Counting index 10 once would give 11.50.
    ContratoDeTeste("(10, '2026-03-13', 10.00, 0), (11, '2026-03-13', 13.00, 0)", 2);
    testDb.Exec("insert into talpo_pec.contrato_mp_indice_preco_mp values (200, 10, 11, 'GO', null)");
    EXPECT_EQ(Precos("0", "V", "0").MediaMacho.Round(2).ToString(), "11.00");
    // Only the quotes go; the links stay, so the contract still has indexes but no price for them.
    testDb.Exec("delete from talpo_pec.indice_preco_mp_movimento where id_indice_preco_mp in (10, 11)");
    const masterdata::PrecosContrato vazio = Precos("2", "P", "1.5");
    // The prices are zero in this case, so `TemCotacao` is what tells a missing quote from a price
    // that really is zero.
    EXPECT_FALSE(vazio.TemCotacao);
    EXPECT_EQ(vazio.PrazoMacho, Decimal());
    EXPECT_EQ(vazio.MediaFemea, Decimal());
}

TEST_F(ContratoMPTest, TheWindowCountsBusinessDaysBackAndGivesUpOnAnEmptyCalendar) {
    // Five business days before Monday the 16th start on Monday the 9th.
    EXPECT_EQ(DateTimeToIso(masterdata::InicioJanelaIndicadores(Application, 1, IsoToDateTime("2026-03-16"), 5)),
              "2026-03-09 00:00:00");
    // A holiday on Wednesday pushes it to the Friday before.
    testDb.Exec("insert into talpo.feriado_empresa values (1, date '2026-03-11', 'Teste')");
    // Without the 11th the five days are the 13th, 12th, 10th, 9th and 6th.
    EXPECT_EQ(DateTimeToIso(masterdata::InicioJanelaIndicadores(Application, 1, IsoToDateTime("2026-03-16"), 5)),
              "2026-03-06 00:00:00");
    // Every day a holiday: a bounded search and its message, no endless loop.
    testDb.Exec("insert into talpo.feriado_empresa select 2, d::date, 'Todo dia' "
                "from generate_series(date '2024-01-01', date '2026-12-31', interval '1 day') d");
    // These holidays belong to company 2, so the calendar of company 1 is untouched. Going back
    // 371 days from 2026-03-16 ends in March 2025, well inside the generated range, so the search
    // meets no business day at all.
    try {
        masterdata::InicioJanelaIndicadores(Application, 2, IsoToDateTime("2026-03-16"), 5);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // The message names the number of days asked for, here 5, and the limit of the search.
        EXPECT_EQ(e.Message(), "Atenção! Não foram encontrados 5 dias úteis nos 371 dias anteriores à Data Base. "
                               "Por favor verifique o calendário de feriados da empresa!");
    }
}

TEST_F(ContratoMPTest, ClosingStoresTheRowThenApprovesWithItsPdfAndReopeningClearsIt) {
    TF_ContratoFornecimentoMP* lista = Lista();
    EXPECT_EQ(lista->MainTable->RecordCount(), 2);
    // The typed change reaches the stored row before the PDF is printed.
    ui.When("TF_ContratoFornecimentoMPDetalhe")
        .Tab("tsInformacoesGerais")
        .Type("DBMemo_observacoes_gerais", "Pagamento em 30 dias.")
        .Click("btnFechar")
        .Do([](TCustomForm& f) {
            EXPECT_EQ(static_cast<TSpeedButton*>(f.FindComponent("btnFechar"))->Caption(), "&Reabrir");
        })
        .Click("B_Sair");
    // This answers the question that the click on "btnFechar" raises. The step after that click
    // already finds the button renamed to "&Reabrir", so the change shows without reopening the
    // window.
    ui.Answer(mrYes, "Deseja fechar o contrato?");
    Altera(lista, 2);
    // One text shows the whole closed state: approved, by the current user in upper case, with a
    // date, a PDF and the typed remark. PostgreSQL's escape encoding leaves printable bytes as
    // they are, so the first four characters are the PDF's own signature.
    EXPECT_EQ(Contrato(2, "situacao_aprovacao || ' ' || (usuario_aprovacao = upper(current_user)) || ' ' || "
                          "(data_aprovacao is not null) || ' ' || substr(encode(pdf_relatorio, 'escape'), 1, 4) || ' ' || "
                          "observacoes_gerais"),
              "A true true %PDF Pagamento em 30 dias.");
    // Reads the list's table and not the database, so the list must have been refreshed after the
    // edit window closed.
    EXPECT_EQ(lista->MainTable->FieldByName("descricao_situacao")->AsString(), "Aprovado");

    // The same button now reopens the contract, because its situation is approved.
    ui.When("TF_ContratoFornecimentoMPDetalhe").Click("btnFechar").Click("B_Sair");
    ui.Answer(mrYes, "Deseja reabrir o contrato?");
    Altera(lista, 2);
    EXPECT_EQ(Contrato(2, "situacao_aprovacao || ' ' || (data_aprovacao is null) || ' ' || (pdf_relatorio is null)"),
              "D true true");

    // With the approval workflow the contract waits for it, and only an approved one may end.
    testDb.Exec("update talpo_ger.workflow set ativo = 1 where id_tabela_base = 33");
    // With the workflow active, closing leads to "P" and not to "A". The click on "btnEncerrar"
    // still asks its question first and refuses after the yes, so three answers are needed, in
    // this order.
    ui.When("TF_ContratoFornecimentoMPDetalhe").Click("btnFechar").Click("btnEncerrar").Click("B_Sair");
    ui.Answer(mrYes, "Deseja fechar o contrato?");
    ui.Answer(mrYes, "Deseja encerrar o contrato?");
    ui.Answer(mrOk, "Operação não permitida! Será possível encerrar somente contratos aprovados.");
    Altera(lista, 2);
    // The PDF is stored as soon as the contract is closed, while the approving user stays empty
    // until somebody approves.
    EXPECT_EQ(Contrato(2, "situacao_aprovacao || ' ' || (usuario_aprovacao is null) || ' ' || "
                          "substr(encode(pdf_relatorio, 'escape'), 1, 4)"),
              "P true %PDF");
}

TEST_F(ContratoMPTest, TheLegendAndThePanelShowTheSituationColoursAndALockedContractCannotBeSimulated) {
    TF_ContratoFornecimentoMP* lista = Lista();
    // In the legend the colour is that of the font; on the situation panel below the same colour
    // is the background, with white text.
    const struct {
        const char* caixa;
        TColor cor;
    } legenda[] = {{"cbDigitacao", RGB(255, 153, 0)},
                   {"cbAguardandoAprovacao", RGB(43, 120, 228)},
                   {"cbAprovado", RGB(56, 118, 29)},
                   {"cbReprovado", RGB(204, 0, 0)},
                   {"cbEncerrado", RGB(153, 153, 153)}};
    for (const auto& l : legenda) EXPECT_EQ(ui.ControlAsDrawn(*lista, l.caixa).font, l.cor) << l.caixa;

    // Builds a script step that runs later, inside the edit window, when the parameters of this
    // lambda are gone. The inner lambda therefore captures them by value; `texto` points to a
    // string literal, which stays valid.
    auto painel = [this](TColor fundo, const char* texto, bool simula) {
        return [this, fundo, texto, simula](TCustomForm& f) {
            const DrawnCell situacao = ui.ControlAsDrawn(f, "pnlSituacao");
            EXPECT_EQ(situacao.text, texto);
            EXPECT_EQ(situacao.font, clWhite);
            EXPECT_EQ(situacao.background, fundo);
            // The base date and the calculate button are usable only while the contract is being
            // typed; closing it must disable both at once.
            for (const char* controle : {"edtDataBase", "btnCalcular"})
                EXPECT_EQ(static_cast<TControl*>(f.FindComponent(controle))->Enabled(), simula) << controle;
        };
    };
    ui.When("TF_ContratoFornecimentoMPDetalhe")
        .Do(painel(RGB(255, 153, 0), "Digitação", true))
        .Click("btnFechar")
        .Do(painel(RGB(56, 118, 29), "Aprovado", false))
        .Click("B_Sair");
    ui.Answer(mrYes, "Deseja fechar o contrato?");
    Altera(lista, 2);
}

// A sequence is not rolled back with the statement that used it. `is_called` therefore turns true
// with the first refused PDF and stays so, and from then on the second trigger refuses every
// update of a contract.
TEST_F(ContratoMPTest, AFailedCloseOrReopenShowsItsOwnErrorAndStoresNothingAgain) {
    // Storing the PDF fails, and from then on any storing of a contract fails too:
    // a window that stored the old row again would show that error instead.
    testDb.Exec("create sequence public.tentativas;"
                "create function public.recusa_pdf() returns trigger language plpgsql as "
                "$$ begin perform nextval('public.tentativas'); raise exception 'PDF recusado'; end $$;"
                "create trigger recusa_pdf before update of pdf_relatorio on talpo_pec.contrato_mp for each row "
                "execute function public.recusa_pdf();"
                "create function public.recusa_de_novo() returns trigger language plpgsql as "
                "$$ begin if (select is_called from public.tentativas) then "
                "raise exception 'gravado de novo'; end if; return new; end $$;"
                "create trigger recusa_de_novo before update on talpo_pec.contrato_mp for each row "
                "execute function public.recusa_de_novo()");
    TF_ContratoFornecimentoMP* lista = Lista();
    const std::string antes = Contrato(2, "situacao_aprovacao || ' ' || (usuario_aprovacao is null)");
    // The error window opens during the click on "btnFechar", so its script must be waiting before
    // the contract is opened. It has to show the trigger's first message, not "gravado de novo".
    ui.When("TF_Erro")
        .Do([this](TCustomForm& f) { EXPECT_NE(ui.ControlAsDrawn(f, "Memo1").text.find("PDF recusado"), std::string::npos); })
        .Click("SpeedButton1");
    ui.When("TF_ContratoFornecimentoMPDetalhe")
        .Click("btnFechar")
        .Do([this](TCustomForm& f) {
            // After the failure the window must be back in its former state, with the button
            // offering to close again.
            EXPECT_EQ(ui.ControlAsDrawn(f, "pnlSituacao").text, "Digitação");
            EXPECT_EQ(static_cast<TSpeedButton*>(f.FindComponent("btnFechar"))->Caption(), "&Fechar");
        })
        .Click("B_Sair");
    ui.Answer(mrYes, "Deseja fechar o contrato?");
    Altera(lista, 2);
    EXPECT_EQ(Contrato(2, "situacao_aprovacao || ' ' || (usuario_aprovacao is null)"), antes);
    // The list must not show a situation that was never stored.
    EXPECT_EQ(lista->MainTable->FieldByName("situacao")->AsString(), "D");
    // A second try at storing the PDF would make this 2. A sequence that was never used also reads
    // 1, so it is the error window above that proves the first try.
    EXPECT_EQ(Scalar("select last_value from public.tentativas"), "1");
}

// The host may hold a transaction open on its session: closing and reopening
// then work inside it, leaving its end to the host.
TEST_F(ContratoMPTest, CloseAndReopenJoinATransactionTheHostHoldsOpen) {
    TF_ContratoFornecimentoMP* lista = Lista();
    const std::string antes = Contrato(2, "situacao_aprovacao || ' ' || (pdf_relatorio is null)");
    // Opens the transaction on the raw connection of the host, the way a host program would.
    // `PQexec` hands its result to the caller, so it has to be cleared even when it is not needed.
    PQclear(PQexec(host.get(), "BEGIN"));
    // Close, reopen and close again all run in the one transaction, so each step has to see the
    // uncommitted result of the step before.
    ui.When("TF_ContratoFornecimentoMPDetalhe")
        .Click("btnFechar")
        .Do([this](TCustomForm& f) {
            EXPECT_EQ(ui.ControlAsDrawn(f, "pnlSituacao").text, "Aprovado");
            // `PQTRANS_INTRANS` excludes both ways this could go wrong: a commit would leave the
            // session idle, and a failed statement would leave it in the error state.
            EXPECT_EQ(PQtransactionStatus(host.get()), PQTRANS_INTRANS);
        })
        .Click("btnFechar")
        .Do([this](TCustomForm& f) { EXPECT_EQ(ui.ControlAsDrawn(f, "pnlSituacao").text, "Digitação"); })
        .Click("btnFechar")
        .Click("B_Sair");
    ui.Answer(mrYes, "Deseja fechar o contrato?");
    ui.Answer(mrYes, "Deseja reabrir o contrato?");
    ui.Answer(mrYes, "Deseja fechar o contrato?");
    Altera(lista, 2);
    ASSERT_EQ(PQtransactionStatus(host.get()), PQTRANS_INTRANS);
    // Nothing reached another session before the host's end; its rollback takes it all back.
    EXPECT_EQ(Contrato(2, "situacao_aprovacao || ' ' || (pdf_relatorio is null)"), antes);
    PQclear(PQexec(host.get(), "ROLLBACK"));
    // Had a step committed on its own, the approval and the PDF would still be there after the
    // rollback.
    EXPECT_EQ(Contrato(2, "situacao_aprovacao || ' ' || (pdf_relatorio is null)"), antes);
}

TEST_F(ContratoMPTest, AnEndedContractKeepsItsApprovalAndReopensOnlyWithoutConflict) {
    TF_ContratoFornecimentoMP* lista = Lista();
    // Contract 1 starts approved. Ending it succeeds, and the click on "btnFechar" that follows is
    // refused, because an ended contract must have its ending undone first.
    ui.When("TF_ContratoFornecimentoMPDetalhe").Click("btnEncerrar").Click("btnFechar").Click("B_Sair");
    ui.Answer(mrYes, "Deseja encerrar o contrato?");
    ui.Answer(mrYes, "Deseja reabrir o contrato?");
    ui.Answer(mrOk, "Operação não permitida! O Contrato 1 já está encerrado.");
    Altera(lista, 1);
    // Ending is kept in columns of its own: the stored approval stays "A", while the list, checked
    // next, shows "E" for the contract.
    EXPECT_EQ(Contrato(1, "situacao_aprovacao || ' ' || (usuario_encerramento is not null)"), "A true");
    EXPECT_EQ(lista->MainTable->FieldByName("situacao")->AsString(), "E");

    // Another open contract of the same supplier and property now overlaps.
    testDb.Exec("insert into talpo_pec.contrato_mp (id_contrato_mp, codigo_empresa, id_pecuarista, id_propriedade_rural, "
                "data_vigencia_inicial, data_vigencia_final, situacao_aprovacao) "
                "values (7, 1, 2, 303, current_date, current_date + 30, 'D')");
    // On an ended contract "btnEncerrar" asks to undo the ending. Contract 7 is still being typed,
    // but it runs from today for 30 days inside the validity of contract 1, and that is enough to
    // refuse.
    ui.When("TF_ContratoFornecimentoMPDetalhe").Click("btnEncerrar").Click("B_Sair");
    ui.Answer(mrYes, "Deseja desfazer encerrar o contrato?");
    ui.Answer(mrOk, "Operação não permitida! O Contrato 7 possui vigência conflitante com este contrato que "
                    "encontra-se encerrado.");
    Altera(lista, 1);
    EXPECT_EQ(Contrato(1, "(usuario_encerramento is not null)"), "t");

    // Removing contract 7 clears the conflict, and a purchase order is then tied to contract 1.
    // Undoing the ending must work now, while reopening the approval must be refused because the
    // contract is in use.
    testDb.Exec("delete from talpo_pec.contrato_mp where id_contrato_mp = 7;"
                "update talpo_pec.ordem_compra_gado set id_contrato_mp = 1 where id_ordem_compra_gado = "
                "(select min(id_ordem_compra_gado) from talpo_pec.ordem_compra_gado)");
    ui.When("TF_ContratoFornecimentoMPDetalhe").Click("btnEncerrar").Click("btnFechar").Click("B_Sair");
    ui.Answer(mrYes, "Deseja desfazer encerrar o contrato?");
    ui.Answer(mrYes, "Deseja reabrir o contrato?");
    ui.Answer(mrOk, "Operação não permitida! O Contrato 1 já está sendo utilizado em uma Ordem de Compra.");
    Altera(lista, 1);
    // The ending is gone, but the refused reopening left the approval at "A".
    EXPECT_EQ(Contrato(1, "situacao_aprovacao || ' ' || (usuario_encerramento is null)"), "A true");
    EXPECT_EQ(lista->MainTable->FieldByName("historico_situacao")->AsString().substr(0, 5), "TALPO");
}

TEST_F(ContratoMPTest, ANewContractIsCheckedAndItsPrincipalSupplierFollowsIt) {
    TF_ContratoFornecimentoMP* lista = Lista();
    // Santa Rita is under contract 2 until 180 days from now.
    auto& script = ui.When("TF_ContratoFornecimentoMPDetalhe");
    // Each wrong entry is corrected before the next one is met. Property 303 is refused on leaving
    // the field and replaced by 301; the end date before the start date is refused on saving; the
    // end in 2099 then meets contract 2 on the same property. With property 302 the last save goes
    // through.
    script.Type("DBEditCodigoPecuarista", "2001")
        .Leave("DBEditCodigoPecuarista")
        .Type("DBEditPropriedade", "303")
        .Leave("DBEditPropriedade")
        .Type("DBEditPropriedade", "301")
        .Leave("DBEditPropriedade")
        .Type("DBDateEditVigenciaInicial", "01/01/2026")
        .Type("DBDateEditVigenciaFinal", "31/12/2025")
        .Click("B_Grava")
        .Type("DBDateEditVigenciaFinal", "31/12/2099")
        .Click("B_Grava")
        .Type("DBEditPropriedade", "302")
        .Leave("DBEditPropriedade")
        .Click("B_Grava");
    // The three messages are queued in the order in which the steps above bring them up; the last
    // save must raise none.
    ui.Answer(mrOk, "ATENÇÃO! A proriedade rural informada não pertence a este produtor.");
    ui.Answer(mrOk, "Atenção! Data Vigência Inicial não pode ser maior que a Final!");
    ui.Answer(mrOk, "Atenção o Fornecedor 2001 - João Batista Rezende, Propriedade Rural 301 - Fazenda Santa Rita "
                    "possui o contrato 2 com mesmo período de vigência do contrato 3 em edição no momento.");
    ASSERT_TRUE(Application->Click(lista->B_Novo));
    // The typed code 2001 is stored as supplier id 1. The one day and the type "P" were never
    // typed, so they are the defaults of a new contract.
    EXPECT_EQ(Contrato(3, "situacao_aprovacao || ' ' || id_pecuarista || ' ' || id_propriedade_rural || ' ' || "
                          "dias_media_indicadores || ' ' || tp_ajuste_preco_macho_aprazo"),
              "D 1 302 1 P");
    // Saving the contract also created its supplier row, marked as principal. Were there more
    // rows, `string_agg` would list them all, so the check also proves that there is just one.
    EXPECT_EQ(Scalar("select string_agg(id_pecuarista || '/' || id_propriedade_rural || '/' || principal, ',') "
                     "from talpo_pec.contrato_mp_propriedades where id_contrato_mp = 3"),
              "1/302/1");

    // Moving the contract to Santa Rita after contract 2 ends moves its principal row too.
    ui.When("TF_ContratoFornecimentoMPDetalhe")
        .Type("DBDateEditVigenciaInicial", "01/01/2099")
        .Type("DBEditPropriedade", "301")
        .Leave("DBEditPropriedade")
        .Click("B_Grava");
    // No answer is queued: from 2099 on contract 2 is over, so the save must raise no conflict.
    Altera(lista, 3);
    // Property 301 has replaced 302 in the same principal row; a second row beside the old one
    // would show up here.
    EXPECT_EQ(Scalar("select string_agg(id_pecuarista || '/' || id_propriedade_rural || '/' || principal, ',') "
                     "from talpo_pec.contrato_mp_propriedades where id_contrato_mp = 3"),
              "1/301/1");
}

TEST_F(ContratoMPTest, BonusRowsAreGeneratedOnceForEveryChosenCombination) {
    TF_ContratoFornecimentoMP* lista = Lista();
    // Queues a script for the bonus dialog: the caller's choices first, then the weight range 270
    // to 330, a value of 2,5 with a decimal comma, and the save. It returns the script so that a
    // caller can add steps, as the failing run below does.
    auto gera = [this](std::function<void(ScriptedDriver::Script&)> escolhe) -> ScriptedDriver::Script& {
        auto& dialogo = ui.When("TF_ContratoFornecimentoMPDetalheBonificacao");
        escolhe(dialogo);
        return dialogo.Type("edtPesoInicial", "270").Type("edtPesoFinal", "330").Type("edtValor", "2,5").Click("B_Grava");
    };
    auto linhas = [this] {
        return Scalar("select count(*) from talpo_pec.contrato_mp_bonificacao where id_contrato_mp = 2");
    };
    // Other demo data adds carcass qualities of its own: every one of them counts.
    const int qualidades = std::stoi(Scalar("select count(*) from talpo_pec.qualidade_carcaca"));
    // Two sexes, four ages and three lines are fixed numbers of the demo data; only the qualities
    // are counted. With five qualities this makes 2 x 4 x 5 x 3 = 120 rows.
    const std::string todas = std::to_string(2 * 4 * qualidades * 3);
    // The later run with a single sex, age and line adds one row for each quality: 120 + 5 = 125
    // with five qualities.
    const std::string comIdade5 = std::to_string(2 * 4 * qualidades * 3 + qualidades);
    // Nothing chosen: every sex, age, quality and line.
    gera([](ScriptedDriver::Script&) {});
    // The dialog opens from within this script, so its own script was queued by `gera` beforehand.
    ui.When("TF_ContratoFornecimentoMPDetalhe").Tab("tsBonificacoes").Click("btnBonificacaoAdiciona").Click("B_Sair");
    Altera(lista, 2);
    EXPECT_EQ(linhas(), todas); // 2 sexes x 4 ages x every quality x 3 lines

    // Again: every combination is there; nothing is generated and nothing kept.
    gera([](ScriptedDriver::Script&) {});
    // The dialog gets the same weights and value as before, so each combination it would generate
    // already exists for the contract.
    ui.When("TF_ContratoFornecimentoMPDetalhe").Tab("tsBonificacoes").Click("btnBonificacaoAdiciona").Click("B_Sair");
    Altera(lista, 2);
    EXPECT_EQ(linhas(), todas);

    // Only the chosen age, though another age's description is part of its own.
    testDb.Exec("insert into talpo_pec.idade values (5, '12 Dentes')");
    // List positions count from zero: 0 is the male sex, 4 the age just added and 2 the third
    // line. No quality is chosen, which stands for all of them.
    gera([](ScriptedDriver::Script& s) { s.Item("lstSexo", 0).Item("lstIdade", 4).Item("lstLinha", 2); });
    ui.When("TF_ContratoFornecimentoMPDetalhe").Tab("tsBonificacoes").Click("btnBonificacaoAdiciona").Click("B_Sair");
    Altera(lista, 2);
    // "M5/3" is sex, age id and line id. With `distinct`, a row of any other sex or line would add
    // a second entry to the text.
    EXPECT_EQ(Scalar("select count(*) || ' ' || string_agg(distinct sexo || id_idade || '/' || id_linha_abate, ',') "
                     "from talpo_pec.contrato_mp_bonificacao where id_contrato_mp = 2 and id_idade = 5"),
              std::to_string(qualidades) + " M5/3");
    EXPECT_EQ(linhas(), comIdade5);

    // A failure midway keeps none of the run's rows.
    testDb.Exec("create function public.recusa() returns trigger language plpgsql as "
                "$$ begin if new.sexo = 'F' then raise exception 'linha recusada'; end if; return new; end $$;"
                "create trigger recusa before insert on talpo_pec.contrato_mp_bonificacao "
                "for each row execute function public.recusa()");
    // The refused insert opens the error window, whose script has to be waiting.
    ui.When("TF_Erro").Click("SpeedButton1");
    // After the fifth age was added, the chosen quality lacks M rows for two lines and F rows for
    // all three, so the run has both accepted and refused rows to insert. The failed save leaves
    // the dialog open; "B_Sair" closes it, and the question about saving is answered with no.
    gera([](ScriptedDriver::Script& s) { s.Item("lstQualidade", 1); }).Click("B_Sair");
    ui.Answer(mrNo, "Deseja gravar");
    ui.When("TF_ContratoFornecimentoMPDetalhe").Tab("tsBonificacoes").Click("btnBonificacaoAdiciona").Click("B_Sair");
    Altera(lista, 2);
    // The count is that of the run before, so the M rows that the trigger let through were taken
    // back as well.
    EXPECT_EQ(linhas(), comIdade5);
}

TEST_F(ContratoMPTest, TheContractPrintsToTheViewerWithEverySection) {
    TF_ContratoFornecimentoMP* lista = Lista();
    ASSERT_TRUE(lista->MainTable->Locate("id_contrato_mp", 1));
    // The viewer opens inside the click on "B_Print", so the step that closes it is queued first.
    ui.When("TF_Preview").Click("B_Sair");
    ASSERT_TRUE(Application->Click(lista->B_Print));
    // The rendered pages stay with the report after the viewer has closed and can be searched
    // here.
    const report::TRenderedDocument& termo = lista->RelatorioContrato->Relatorio->Pages();
    ASSERT_GE(termo.PageCount(), 1);
    // Each text ends with a line break, and the search below includes it. An expected text must
    // therefore stand at the end of a printed text: "Contrato: 1" does not match "Contrato: 12".
    std::string textos;
    for (const report::TRenderedPage& pagina : termo.pages)
        for (const report::TPageText& t : pagina.texts) textos += t.Text() + "\n";
    for (const std::string& esperado : std::vector<std::string>{"Termo da Negociação de Compra de Bovinos", "Contrato: 1", "Fornecedores", "Agropecuária Santa Helena Ltda",
          "Preço médio referente à 5 dias anteriores à data de abate dos seguintes indicadores:",
          "-Indicador Boi Gordo Estadual", "-Indicador Boi Gordo Regional", "Acréscimo Funrural: 1.5000",
          "Bonificações", "Sexo", "Fêmea", "Classificação", "Bonificação adicional por Habilitação", "UE", "Desclassificações",
          "CIS", "KESTROVA Software", "Página 1 de " + std::to_string(termo.PageCount())})
        EXPECT_NE(textos.find(esperado + "\n"), std::string::npos) << esperado << "\n" << textos;
    // The report prints the user who ran it, in upper case.
    EXPECT_NE(textos.find(Scalar("select upper(current_user)") + "\n"), std::string::npos);
}

TEST_F(ContratoMPTest, ThePdfIsWrittenInAPrivateFolderNeverUnderTheSharedName) {
    TF_ContratoFornecimentoMP* lista = Lista();
    // Another user plants the name the contract's PDF would take.
    const std::string pasta = testing::TempDir() + "contrato-pdf-" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(pasta);
    // Replaces the lookup of environment variables: the three names for the temporary folder lead
    // to `pasta` and all others count as unset. `pasta` is captured by value because the function
    // is kept beyond this statement.
    workstation::SetEnvironment([pasta](const std::string& nome) -> std::optional<std::string> {
        if (nome == "TMPDIR" || nome == "TEMP" || nome == "TMP") return pasta;
        return std::nullopt;
    });
    const std::string vitima = pasta + "vitima";
    // The link points to a file that does not exist yet. Writing the PDF under this name would
    // follow the link and create `vitima`.
    std::filesystem::create_symlink(vitima, pasta + "ContratoFornecimentoMP_2.pdf");
    // "F" prints the contract and stores the PDF in its row, as closing does; "R", used at the
    // end, empties the column again.
    lista->AtualizaPDF("F", 2);
    // Must be undone before the test ends, since the replacement is global and would lead later
    // code to a deleted folder.
    workstation::SetEnvironment({});
    // `exists` follows links, so false means that the target of the planted link was never
    // created.
    EXPECT_FALSE(std::filesystem::exists(vitima));
    EXPECT_EQ(Contrato(2, "substr(encode(pdf_relatorio, 'escape'), 1, 4)"), "%PDF");
    // Nothing is left behind but the planted link.
    int entradas = 0;
    // The iterator lists the link itself, even though its target is missing, so the clean result
    // is one entry and not zero.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(pasta)) ++entradas;
    EXPECT_EQ(entradas, 1);
    std::filesystem::remove_all(pasta);
    lista->AtualizaPDF("R", 2);
    EXPECT_EQ(Contrato(2, "(pdf_relatorio is null)"), "t");
}

TEST_F(ContratoMPTest, TheDialogsAddSuppliersIndexesAndDestinationBonuses) {
    // The index dialog takes the state from the quotes inside the contract's validity, so contract
    // 2 is made to begin 30 days ago.
    testDb.Exec("update talpo_pec.contrato_mp set data_vigencia_inicial = current_date - 30 where id_contrato_mp = 2");
    testDb.Exec("insert into talpo_pec.contrato_mp_bonificacao (id_contrato_mp_bonificacao, id_contrato_mp, sexo, "
                "peso_inicial, peso_final, valor, tipo_valor) values (9001, 2, 'M', 300, 1234.5, 2, 'P')");
    TF_ContratoFornecimentoMP* lista = Lista();
    // The supplier dialog offers only Sítio Boa Esperança (Santa Rita is held); Cancelar leaves nothing.
    ui.When("TF_ContratoFornecimentoMPDetalheFornecedor").Do([](TCustomForm& f) {
        auto* q = static_cast<TQuery*>(f.FindComponent("Q_Propriedades"));
        ASSERT_EQ(q->RecordCount(), 1);
        EXPECT_EQ(q->FieldByName("id_propriedade_rural")->AsInteger(), 302);
    }).Click("btnCancelar");
    // Scripts for the same window are used one per opening, in the order queued: the first opening
    // is cancelled and this second one is confirmed.
    ui.When("TF_ContratoFornecimentoMPDetalheFornecedor").Click("btnOk");
    // The regional index needs a region; its quotes in the validity come from MS alone.
    ui.When("TF_ContratoFornecimentoMPDetalheIndicadores")
        .Type("DBEditIndice", "2")
        .Leave("DBEditIndice")
        .Do([](TCustomForm& f) {
            // The state is filled in on leaving the index field, without having been typed.
            EXPECT_EQ(static_cast<TQuery*>(static_cast<TF_DetailGrid5&>(f).MainTable)->FieldByName("uf")->AsString(), "MS");
        })
        .Click("B_Grava")
        .Type("DBEditRegiao", "2")
        .Leave("DBEditRegiao")
        .Click("B_Grava");
    // The first save comes without a region and is refused; the dialog stays open, and the second
    // save succeeds.
    ui.Answer(mrOk, "Atenção! É Necessário informar a Região!");
    // "HL" is not found and brings a message on leaving the field; "UE" then takes its place
    // before the value is typed and saved.
    ui.When("TF_ContratoFornecimentoMPDetalheHabilitacao")
        .Type("DBEditSigla", "HL")
        .Leave("DBEditSigla")
        .Type("DBEditSigla", "UE")
        .Leave("DBEditSigla")
        .Type("DBEditValorMacho", "4")
        .Click("B_Grava");
    ui.Answer(mrOk, "Atenção! Destino não localizado!");
    // "btnFornecedorAdiciona" is clicked twice because two scripts wait for the supplier dialog.
    // Each dialog runs to its end inside its click, so the grids hold the new rows by the time the
    // last step reads them.
    ui.When("TF_ContratoFornecimentoMPDetalhe")
        .Tab("tsFornecedores")
        .Click("btnFornecedorAdiciona")
        .Click("btnFornecedorAdiciona")
        .Tab("tsNegociacao")
        .Click("btnIndiceAdiciona")
        .Tab("tsBonificacoes")
        .Tab("tsAdicionalHabilitacao")
        .Click("btnHabilitacaoAdiciona")
        .Do([this](TCustomForm& f) {
            auto& d = static_cast<TF_ContratoFornecimentoMPDetalhe&>(f);
            // The suppliers stand under the bands of the rancher and of the property.
            const auto banda = [](const TcxGridDBBandedTableView* view, const char* campo) {
                // A column knows its band only by number, so the caption is looked up in the
                // view's list of bands.
                const auto* coluna = static_cast<const TcxGridBandedColumn*>(view->GetColumnByFieldName(campo));
                return view->Bands[coluna->Position.BandIndex];
            };
            EXPECT_EQ(banda(d.cxGridFornecedorView, "nome_pecuarista"), "Fornecedor");
            EXPECT_EQ(banda(d.cxGridFornecedorView, "descricao_propriedade"), "Propriedade Rural");
            EXPECT_EQ(banda(d.cxGridBonificacaoView, "peso_final"), "Faixa Peso");
            EXPECT_EQ(banda(d.cxGridBonificacaoView, "valor"), "Bônus/Desconto");
            // The stored 1234.5 is drawn the Brazilian way, with a point for thousands, a comma
            // for decimals and two decimal places.
            EXPECT_EQ(ui.CellAsDrawn(f, "cxGridBonificacao", 1, "colPesoFinal").text, "1.234,50");
            EXPECT_EQ(ui.CellAsDrawn(f, "cxGridBonificacao", 1, "colValor").text, "2,00");
            EXPECT_EQ(ui.CellAsDrawn(f, "DBGridHabilitacao", 1, "Macho").text, "4,00");
        })
        .Click("B_Sair");
    Altera(lista, 2);
    // The added supplier row 302 is not principal, and the former row 301 keeps its mark. A row
    // left by the cancelled dialog would appear here too.
    EXPECT_EQ(Scalar("select string_agg(id_propriedade_rural || '/' || principal, ',' order by principal) "
                     "from talpo_pec.contrato_mp_propriedades where id_contrato_mp = 2"),
              "302/0,301/1");
    // Each entry joins index id, state and region id, with 0 for no region: "2MS2" is the new row
    // for index 2 in MS with region 2.
    EXPECT_EQ(Scalar("select string_agg(id_indice_mp || uf || coalesce(id_regiao_compra_materia_prima, 0), ',' "
                     "order by id_contrato_mp_indice_preco_mp) from talpo_pec.contrato_mp_indice_preco_mp "
                     "where id_contrato_mp = 2"),
              "1MS0,2MS2");
    // The destination typed as "UE" is stored as id 2. The value comes back with four decimals,
    // and "V" is the type the dialog sets without being asked.
    EXPECT_EQ(Scalar("select id_destino_abate || ' ' || valor_macho || ' ' || tipo_valor "
                     "from talpo_pec.contrato_mp_bonifica_destino where id_contrato_mp = 2"),
              "2 4.0000 V");
}

} // namespace
