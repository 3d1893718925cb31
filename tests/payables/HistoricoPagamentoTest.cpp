// The title detail's payment history against the real server: reversals and
// pending invoice payments, the sum paid outside the instructions, the
// currency captions of the summary, and the print.

#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "framework/TF_PesquisaGlobal.h"
#include "framework/TF_Preview.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/payables/TitulosPagarTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Fixture for the history tab: tests store rows with Titulo and Pagamento, then open the detail
// through NoDetalhe and check what it shows. Rows go straight into the tables by SQL, so they must
// be stored before NoDetalhe is called, since the window reads them when it opens.
class HistoricoPagamentoTest : public TitulosPagarTeste {
public:
    // A stored title of the first plant in currency `indice`.
    void Titulo(int chave, int indice = 1) {
        // The value is always 1500 and the due date five days ahead, so a test varies only key and
        // currency. The number is built from the key: 960 gives NF-960, the text the history and
        // the print are searched for. The creator is the session's own user, since a user may be
        // limited to seeing their own titles.
        testDb.Exec("INSERT INTO talpo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                    "codigo_fornecedor, numero_titulo, data_emissao, data_vencimento_original, data_vencimento, "
                    "codigo_indice, origem, valor, sequencial_especie_titulo, usuario_criacao) VALUES (" +
                    std::to_string(chave) + ", 1, 1, 5202, 'NF-" + std::to_string(chave) +
                    "', current_date - 10, current_date + 5, current_date + 5, " + std::to_string(indice) +
                    ", 'D', 1500, 1, upper(session_user))");
    }
    // A payment of `valor` from the company's account by movement `movimento`.
    void Pagamento(int titulo, int movimento, const char* valor, const char* moeda = "1", const char* modalidade = "NULL",
                   int dias = 3) {
        // One number serves as movement id, payment id and document: 9601 is listed as "(CHQ)
        // D9601". Use a different number for each payment.
        const std::string m = std::to_string(movimento);
        // The movement goes in first because the payment row refers to it. Both carry the same
        // date, `dias` days back, which decides the payment's place in the history.
        testDb.Exec("INSERT INTO talpo_fin.movimento_bancario (id_movimento_bancario, sequencial_conta_corrente, especie, "
                    "documento, situacao, data) VALUES (" + m + ", 7701, 'CHQ', 'D" + m + "', 'C', current_date - " +
                    std::to_string(dias) + ")");
        // `valor`, `moeda` and `modalidade` are pasted in as SQL text, not quoted: the default
        // "NULL" becomes a real null, a payment outside any instruction, while "1" ties it to
        // instruction 1. The same `valor` fills both the net and the gross amount.
        testDb.Exec("INSERT INTO talpo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, valor, data, "
                    "id_movimento_bancario, codigo_tipo_baixa, valor_bruto, moeda_pagamento, id_titulo_pagar_modalidade, "
                    "usuario) VALUES (" + m + ", " + std::to_string(titulo) + ", " + valor + ", current_date - " +
                    std::to_string(dias) + ", " + m + ", 1, " + valor + ", " + moeda + ", " + modalidade + ", 'ANA')");
    }

    void Abre(double chave) { AbreLista(*F_Titulo_Pagar, chave); }
    // Opens title `chave` in the detail, runs `olha` on it and leaves.
    void NoDetalhe(int chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& olha) {
        Abre(chave);
        // The steps are scripted before the click below, because the detail opens and closes
        // within that click. Whatever `olha` captures by reference is therefore filled in once
        // NoDetalhe returns.
        ui.When("TF_Titulo_Pagar_Detalhe")
            .Tab("TabSheet3")
            .Do([&](TCustomForm& f) { olha(static_cast<TF_Titulo_Pagar_Detalhe&>(f)); })
            .Click("B_Sair");
        F_Titulo_Pagar->B_AlteraClick(nullptr);
    }

    // Text of the latest message shown, or an empty string when there was none, so a comparison
    // fails plainly instead of reading past an empty list.
    std::string UltimaMensagem() const {
        const auto mensagens = ui.Messages();
        return mensagens.empty() ? std::string() : mensagens.back().text;
    }
};

// A title paid once by cheque outside any instruction (500,00) and once through
// an instruction (200,00); a third payment of 300,00 was reversed; an invoice
// payment of 100,00 awaits approval.
class TituloComEstornoTest : public HistoricoPagamentoTest {
public:
    void SetUp() override {
        HistoricoPagamentoTest::SetUp();
        Titulo(960);
        Pagamento(960, 9601, "500");
        // Two days back instead of the default three, so this payment lists after 9601.
        Pagamento(960, 9602, "200", "1", "1", 2);
        // Payment and reversal movements share document 871 and differ by kind, CHQ and EST. The
        // reversed payment gets no row in pagamento_titulo; the history finds it through the
        // reversal rows below.
        testDb.Exec("INSERT INTO talpo_fin.movimento_bancario (id_movimento_bancario, sequencial_conta_corrente, "
                    "especie, documento, situacao, data, usuario_criacao) VALUES "
                    "(9603, 7701, 'CHQ', '871', NULL, current_date - 4, 'ANA'), "
                    "(9604, 7701, 'EST', '871', NULL, current_date - 1, 'BETO')");
        testDb.Exec("INSERT INTO talpo_fin.estorno_pagamento (id_estorno_pagamento, id_movimento_bancario, "
                    "id_movimento_estorno, data, usuario_criacao) VALUES (960, 9603, 9604, current_date - 1, 'BETO')");
        // This single row yields two lines of the history, one for the payment of 300 and one for
        // its reversal.
        testDb.Exec("INSERT INTO talpo_fin.estorno_pagamento_titulo (id_estorno_pagamento, sequencial_titulo_pagar, "
                    "valor_bruto, valor_liquido, moeda_pagamento) VALUES (960, 960, 300, 300, 1)");
        // Situation 'P' is what the history shows as "Aguardando Aprovação"; the line takes its
        // document from the title's number, "(DUP) NF-960".
        testDb.Exec("INSERT INTO talpo_ger.pagamento_fatura_wf (sequencial_titulo_pagar, situacao, data, valor_bruto, "
                    "valor_liquido) VALUES (960, 'P', current_date, 100, 100)");
    }
};

TEST_F(TituloComEstornoTest, AReversalShowsTwiceOnlyItsReversalLineRedAndPendingPaymentsDoNotCount) {
    NoDetalhe(960, [](TF_Titulo_Pagar_Detalhe& d) {
        TQuery& baixa = *d.Q_Baixa;
        ASSERT_EQ(baixa.RecordCount(), 5);
        std::string linhas;
        // Record numbers start at 1. The font colour is taken from one column, as the sample for
        // its line.
        for (int recNo = 1; recNo <= baixa.RecordCount(); ++recNo) {
            const auto cor = d.DBGrid1->CellColors(recNo, d.DBGrid1->Columns().Items(2)).font;
            linhas += baixa.DisplayTextAt(recNo, baixa.FieldByName("DOCUMENTO")) + "|" +
                      baixa.DisplayTextAt(recNo, baixa.FieldByName("SITUACAO")) + "|" +
                      baixa.DisplayTextAt(recNo, baixa.FieldByName("VALOR_LIQUIDO")) + "|" +
                      (cor == clRed ? "red" : cor == clBlack ? "black" : "other") + "\n";
        }
        // The lines run by date: 871 four days ago, D9601 three, D9602 two, the reversal yesterday
        // and the invoice payment today.
        EXPECT_EQ(linhas, "(CHQ) 871|Aprovado|300,00|black\n"
                          "(CHQ) D9601|Aprovado|500,00|black\n"
                          "(CHQ) D9602|Aprovado|200,00|black\n"
                          "(EST) 871|Aprovado|300,00|red\n"
                          "(DUP) NF-960|Aguardando Aprovação|100,00|black\n");
        // The reversed payment and its reversal cancel out; the pending one is left out.
        EXPECT_EQ(baixa.FieldByName("VALOR_LIQUIDADO")->AsDecimal(), Decimal::Parse("700"));
        EXPECT_TRUE(d.b_imprimir->Enabled());
    });
}

TEST_F(TituloComEstornoTest, TheSumWithoutInstructionSubtractsReversalsAndThePageStillListsEveryPayment) {
    NoDetalhe(960, [](TF_Titulo_Pagar_Detalhe& d) {
        // 500 by cheque, the reversed 300 out and back, and the 100 of the
        // invoice payment that will settle the title; the 200 of the instruction is left out.
        EXPECT_EQ(d.ValorBaixadoSemModalidade(), Decimal::Parse("600"));
        EXPECT_EQ(d.Q_Baixa->RecordCount(), 5) << "the history is not narrowed by the sum";
        // The row count covers the result already open; the SQL text is checked too, as a
        // condition left in it would narrow the history at its next opening.
        EXPECT_EQ(d.Q_Baixa->SQL().Text().find("id_titulo_pagar_modalidade is null"), std::string::npos);
    });
}

TEST_F(TituloComEstornoTest, ThePrintListsTheHistoryWithItsSummary) {
    std::string pagina;
    // The preview opens while the detail is still open, so its script must be in place before
    // NoDetalhe runs. The page text is copied out before the preview closes.
    ui.When("TF_Preview").Do([&](TCustomForm& f) { pagina = static_cast<TF_Preview&>(f).ppViewer1->PageText(); }).Close();
    NoDetalhe(960, [](TF_Titulo_Pagar_Detalhe& d) { d.b_imprimirClick(d.b_imprimir); });
    for (const char* texto : {"Histórico Pagamento", "N° Título:", "NF-960", "(EST) 871", "(DUP) NF-960", "Em Aberto",
                              "Liquidado", "TALPO - Sistemas Corporativos"})
        EXPECT_NE(pagina.find(texto), std::string::npos) << texto << "\n" << pagina;
}

TEST_F(HistoricoPagamentoTest, ATitleWithoutPaymentsShowsItsUpdatedValueOpenAndCannotBePrinted) {
    Titulo(963);
    ui.Answer(mrOk, "Não há Dados para Imprimir! ");
    NoDetalhe(963, [](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.Q_Baixa->IsEmpty());
        EXPECT_FALSE(d.b_imprimir->Enabled());
        EXPECT_EQ(d.DBText11->DataField(), "VALOR_ATUALIZADO");
        EXPECT_EQ(d.DBText11->Caption(), d.MainTable->FieldByName("VALOR_ATUALIZADO")->DisplayText());
        // The button is disabled, so the handler is called directly to reach its own check for an
        // empty history.
        d.b_imprimirClick(d.b_imprimir);
    });
    EXPECT_EQ(UltimaMensagem(), "Não há Dados para Imprimir! ");
}

TEST_F(HistoricoPagamentoTest, ANationalTitlePaidInTheNationalCurrencyShowsNoForeignLinesOrPanels) {
    // No foreign line may come from the configuration either; title and payment both use currency
    // 1.
    testDb.Exec("UPDATE talpo.config_talpo SET moeda_estrangeira1 = NULL, conta_moeda_internacional = 0");
    Titulo(961);
    Pagamento(961, 9611, "1500");
    NoDetalhe(961, [](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.lbMoedaNacional->Caption(), "Moeda Nacional (R$) ");
        // The list's type is spelled out because the controls are of different classes.
        for (TControl* c : std::initializer_list<TControl*>{d.LbEstrangeira1, d.DBText27, d.LbEstrangeira2, d.DBText15,
                                                            d.pCotacao, d.pMoedaEstrangeira})
            EXPECT_FALSE(c->Visible()) << c->Name();
        EXPECT_TRUE(d.pMoedaNacional->Visible());
        // Without the foreign panels the national one is 608 wide, against 409 when they are
        // visible.
        EXPECT_EQ(d.pMoedaNacional->Width(), 608);
        EXPECT_EQ(d.DBText10->Caption(), "1.500,00");
    });
}

TEST_F(HistoricoPagamentoTest, PaymentsInTwoForeignCurrenciesGiveTwoCaptionedLines) {
    // The caption uses the symbol stored here, "€", and not the abbreviation EUR.
    testDb.Exec("INSERT INTO talpo_fin.indice (codigo_indice, descricao, sigla, cifra) VALUES (3, 'Euro', 'EUR', '€')");
    testDb.Exec("UPDATE talpo.config_talpo SET conta_moeda_internacional = 1");
    Titulo(962, 2);
    Pagamento(962, 9621, "400", "2", "NULL", 3);
    Pagamento(962, 9622, "250", "3", "NULL", 2);
    NoDetalhe(962, [](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.LbEstrangeira1->Caption(), "Liquidado (US$) ");
        EXPECT_EQ(d.LbEstrangeira2->Caption(), "Liquidado (€) ");
        for (TControl* c : std::initializer_list<TControl*>{d.LbEstrangeira1, d.DBText27, d.LbEstrangeira2, d.DBText15,
                                                            d.pCotacao, d.pMoedaEstrangeira})
            EXPECT_TRUE(c->Visible()) << c->Name();
        EXPECT_EQ(d.DBText27->Caption(), "400,00");
        EXPECT_EQ(d.DBText15->Caption(), "250,00");
        // Neither foreign payment is converted into the national line, which stays at zero.
        EXPECT_EQ(d.DBText10->Caption(), "0,00");
        EXPECT_EQ(d.pMoedaNacional->Left(), 185);
        EXPECT_EQ(d.pMoedaNacional->Width(), 409);
    });
}

} // namespace
