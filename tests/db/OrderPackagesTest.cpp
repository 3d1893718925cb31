// SQL-level checks of the order packages whose results the order windows read
// back: the stored situation after each action, the refusals, the modification
// of an approved order and the planner's look-ups.

#include "tests/db/PgSession.h"

#include <gtest/gtest.h>

#include <string>

using dbtest::PgSession;
using testsupport::TestDatabase;

namespace {

// Held as text because it is both spliced into SQL strings and bound as $1. The refusal messages
// expected further down spell out 900001, so they must change together with this value.
const std::string kOrdem = "900001";

// One order of its own with payment terms summing to PERCENT, in SITUACAO.
void CriaOrdem(const TestDatabase& db, const std::string& situacao, const std::string& percent = "100") {
    db.Exec("INSERT INTO talpo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, "
            "data_compra, data_abate, situacao) VALUES (" + kOrdem + ", 1, 1, current_date, current_date, '" +
            situacao + "')");
    // This is the order's only payment term, so percent is also the total that closing checks:
    // "100" lets the order close, "99.5" makes it refuse. The value is spliced in without quotes
    // and must be a plain SQL number.
    db.Exec("INSERT INTO talpo_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento, "
            "porcentagem) VALUES (" + kOrdem + ", 1, " + percent + ")");
}

// A missing order reads as "", so it shows up as a failed comparison and not as an exception.
std::string Situacao(PgSession& s) {
    return s.Text("SELECT situacao FROM talpo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = $1", {kOrdem});
}

// Every row builds its own TestDatabase and order, so none starts from the situation an earlier
// row left behind.
TEST(PkgOrdemCompraGado, EachActionMovesTheStoredSituation) {
    const struct {
        // Written straight into the order without passing through the package. Two blanks are a
        // stored value too, and closing accepts them just as it accepts PE.
        const char* de;
        const char* acao;
        const char* para;
    } cases[] = {
        {"PE", "fechar", "FE"},   {"  ", "fechar", "FE"},          {"FE", "desfazer_fechar", "PE"},
        {"PE", "cancelar", "CA"}, {"FE", "cancelar", "CA"},        {"CA", "desfazer_cancelar", "PE"},
        {"FE", "aprovar", "AP"},  {"AP", "desfazer_aprovar", "FE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.de) + " " + c.acao);
        TestDatabase db;
        CriaOrdem(db, c.de);
        PgSession s(db);
        // A function name cannot be a bound parameter, so it is concatenated and only the order
        // number is bound. If the package refuses, Exec throws and the remaining rows do not run.
        s.Exec("SELECT pkg_ordem_compra_gado." + std::string(c.acao) + "($1)", {kOrdem});
        EXPECT_EQ(Situacao(s), c.para);
    }
}

// The order is inserted already approved with no closing day or user, so the values found after
// the first undo must have been written by desfazer_aprovar.
TEST(PkgOrdemCompraGado, ClosingAndUndoingAnApprovalRecordTheClosingDayAndUser) {
    TestDatabase db;
    CriaOrdem(db, "AP");
    PgSession s(db);
    s.Exec("SELECT pkg_ordem_compra_gado.desfazer_aprovar($1)", {kOrdem});
    // concat_ws prints booleans as t or f and skips nulls. Were the closing day and user both
    // still null, their comparisons would be null as well and the text would be "FE|t", which
    // fails against "FE|t|t|t".
    EXPECT_EQ(s.Text("SELECT concat_ws('|', situacao, data_fechamento = current_date, "
                     "usuario_fechamento = upper(session_user), usuario_aprovacao IS NULL) "
                     "FROM talpo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = $1", {kOrdem}),
              "FE|t|t|t");
    // Continues from the FE that the previous undo left, so the two calls cannot be swapped.
    s.Exec("SELECT pkg_ordem_compra_gado.desfazer_fechar($1)", {kOrdem});
    // Here null is the expected answer, and concat_ws would drop it without a trace, so coalesce
    // turns each cleared column into a visible '-'.
    EXPECT_EQ(s.Text("SELECT concat_ws('|', situacao, coalesce(data_fechamento::text, '-'), "
                     "coalesce(usuario_fechamento, '-')) FROM talpo_pec.ordem_compra_gado "
                     "WHERE id_ordem_compra_gado = $1", {kOrdem}),
              "PE|-|-");
}

TEST(PkgOrdemCompraGado, ActionsOutOfTheirSituationAreRefusedAndChangeNothing) {
    const struct {
        const char* de;
        const char* acao;
        // Only the second row departs from 100. Its order is pending, which closing otherwise
        // accepts, so that refusal can come only from the sum of the payment terms.
        const char* percent;
        const char* mensagem;
    } cases[] = {
        {"AP", "fechar", "100", "Operação \"Fechar\" não permitida: a Ordem de Compra 900001 está aprovada."},
        {"PE", "fechar", "99.5", "A soma dos percentuais das formas de pagamento da Ordem de Compra 900001 é 99.5%, deve ser 100%."},
        {"PE", "aprovar", "100", "Operação \"Aprovar\" não permitida: a Ordem de Compra 900001 está pendente."},
        {"AC", "cancelar", "100", "Operação \"Cancelar\" não permitida: a Ordem de Compra 900001 está calculada."},
        {"PE", "gera_log_modificao_oc", "100", "Operação \"Modificar\" não permitida: a Ordem de Compra 900001 está pendente."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.de) + " " + c.acao);
        TestDatabase db;
        CriaOrdem(db, c.de, c.percent);
        PgSession s(db);
        // ErrorOf binds no parameters, hence the concatenated order number. It throws if the
        // action is accepted, so a missing refusal cannot pass unnoticed.
        const std::string erro = s.ErrorOf("SELECT pkg_ordem_compra_gado." + std::string(c.acao) + "(" + kOrdem + ")");
        // The raw text holds more than the message, such as the severity prefix, so the package
        // reduces it before the comparison. The session stays usable after the failure because no
        // transaction block is open.
        EXPECT_EQ(s.Text("SELECT pkg_erro.mensagem_erro($1)", {erro}), c.mensagem);
        EXPECT_EQ(Situacao(s), c.de);
    }
    TestDatabase db;
    PgSession s(db);
    // No order is created for this number. The raw error is only searched for a fragment, so it
    // needs no pass through mensagem_erro.
    EXPECT_NE(s.ErrorOf("SELECT pkg_ordem_compra_gado.fechar(123456789)").find("não encontrada"), std::string::npos);
}

// Follows one modification through both tables: the order goes AP, FE, AP while its modifica_oc
// row reaches P and then C. Each step relies on the situation left by the one before.
TEST(PkgOrdemCompraGado, ModifyingAnApprovedOrderKeepsItsSituationUntilApprovedAgain) {
    TestDatabase db;
    CriaOrdem(db, "AP");
    // min without GROUP BY yields one row even from an empty table, with null in it. HAVING drops
    // that row, so without any species the order simply gets no item.
    db.Exec("INSERT INTO talpo_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado, quantidade) "
            "SELECT " + kOrdem + ", min(id_especie_gado), 10 FROM talpo_pec.especie_gado "
            "HAVING min(id_especie_gado) IS NOT NULL");
    PgSession s(db);
    // The returned id is the key for the later checks: it must match the link stored on the order
    // and it selects the modifica_oc rows.
    const std::string id = s.Text("SELECT pkg_ordem_compra_gado.gera_log_modificao_oc($1)", {kOrdem});
    EXPECT_EQ(s.Text("SELECT id_modifica_oc FROM talpo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = $1", {kOrdem}), id);
    EXPECT_EQ(Situacao(s), "AP") << "the window writes the closed situation itself";
    // CriaOrdem gave the order one payment term, hence one row here.
    EXPECT_EQ(s.Text("SELECT count(*) FROM talpo_pec.modifica_oc_prazo WHERE id_modifica_oc = $1", {id}), "1");

    // Plays the window's part: logging the modification left the order at AP, and the approval
    // below has to start from FE.
    s.Exec("UPDATE talpo_pec.ordem_compra_gado SET situacao = 'FE' WHERE id_ordem_compra_gado = $1", {kOrdem});
    s.Exec("SELECT pkg_ordem_compra_gado.gera_aprov_modificacao_oc($1)", {kOrdem});
    EXPECT_EQ(s.Text("SELECT situacao FROM talpo_pec.modifica_oc WHERE id_modifica_oc = $1", {id}), "P");
    s.Exec("SELECT pkg_ordem_compra_gado.aprovar($1)", {kOrdem});
    // Both tables are pinned by their ids, so the join gives at most one row. The '-' shows that
    // approving cleared the order's link, while the modification itself remains with situation C.
    EXPECT_EQ(s.Text("SELECT concat_ws('|', o.situacao, coalesce(o.id_modifica_oc::text, '-'), m.situacao) "
                     "FROM talpo_pec.ordem_compra_gado o, talpo_pec.modifica_oc m "
                     "WHERE o.id_ordem_compra_gado = $1 AND m.id_modifica_oc = $2", {kOrdem, id}),
              "AP|-|C");
}

// The row that blocks the deletion is the payment term inserted by CriaOrdem, which is why the
// expected message speaks of formas de pagamento.
TEST(PkgOrdemCompraGado, DeletingAnOrderWithItemsShowsWhatHoldsIt) {
    TestDatabase db;
    CriaOrdem(db, "PE");
    PgSession s(db);
    const std::string erro =
        s.ErrorOf("DELETE FROM talpo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = " + kOrdem);
    EXPECT_EQ(s.Text("SELECT pkg_erro.mensagem_erro($1)", {erro}),
              "Não é possível excluir a Ordem de Compra: existem formas de pagamento lançadas para ela.");
}

TEST(OrderLookups, SituationTextsScheduleForecastAndMonitoringStatus) {
    TestDatabase db;
    CriaOrdem(db, "PE");
    PgSession s(db);
    // Expected words follow the order of the array, with two blanks read as Pendente like PE. The
    // longest words have nine letters, so the cut at ten still reveals a longer text.
    EXPECT_EQ(s.Text("SELECT string_agg(substr(pkg_ordem_compra_gado.descricao_situacao(x), 1, 10), ',') "
                     "FROM unnest(ARRAY['PE','FE','CA','AC','AP','RE','  ']) x"),
              "Pendente,Fechada,Cancelada,Calculada,Aprovada,Recebida,Pendente");

    // Asks with a time of 10:30 while closing and reopening pass the bare date, so the forecast
    // has to be matched by day.
    const char* previsao = "SELECT pkg_escala_ordem_compra.situacao_previsao_empresa(77, current_date + time '10:30')";
    EXPECT_EQ(s.Text(previsao), "P");
    s.Exec("SELECT pkg_escala_ordem_compra.fechar_previsao_escala(77, current_date)");
    EXPECT_EQ(s.Text(previsao), "F");
    s.Exec("SELECT pkg_escala_ordem_compra.reabrir_previsao_escala(77, current_date)");
    EXPECT_EQ(s.Text(previsao), "P");

    const char* status = "SELECT pkg_ordem_compra_monitoramento.status_monitoramento($1)";
    EXPECT_EQ(s.Text(status, {kOrdem}), "Não Solicitado");
    // CriaOrdem leaves the property unset, and the status depends on it, so it must be filled
    // before the requests can count for the order.
    s.Exec("UPDATE talpo_pec.ordem_compra_gado SET id_propriedade_rural = 55 WHERE id_ordem_compra_gado = $1", {kOrdem});
    // Only the middle row may decide. Ignoring the property would pick tomorrow's request for 56,
    // and taking the oldest would pick the one from two days ago; both carry 3, whereas today's
    // request for 55 carries 1, shown as Liberado.
    s.Exec("INSERT INTO talpo_pec.ordem_compra_monitoramento (id_ordem_compra_gado, id_propriedade_rural, "
           "data_solicitacao, situacao_monitoramento) VALUES ($1, 55, current_date - 2, 3), ($1, 55, current_date, 1), "
           "($1, 56, current_date + 1, 3)", {kOrdem});
    EXPECT_EQ(s.Text(status, {kOrdem}), "Liberado") << "the latest request for the order's own property";
}

} // namespace
