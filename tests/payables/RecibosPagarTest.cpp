// The payables list's receipts, cheque request and payment-date dialog
// against the real server: the layout the setting picks and how many receipts
// it prints, the stops with their messages, the figures of known payments,
// what is marked when the request prints and when it fails, the dialog's OK
// and the dates a receipt takes.

#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_DataPagamento.h"

#include "framework/TF_Preview.h"

#include "framework/TF_PesquisaGlobal.h"
#include "helpers/U_TALPO.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ReportDevices.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/support/PrintSpool.h"
#include "tests/payables/TitulosPagarTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <algorithm>
#include <vector>
#include <string>
#include <unistd.h>

using namespace platform;

namespace {

// Drives the receipt button, the cheque request and the payment-date dialog of the payables list,
// with a scripted driver answering the windows that open. SetUp stores titles 970 to 972 and sends
// the print spool to a private folder where printed files can be counted. A test adds payments,
// selects 970 and 972, writes the layout setting and queues its scripts and answers before the
// click, because the click runs the windows to their end. Receipts are checked through the texts
// of the preview pages, the cheque request through the spool folder and the pedido_cheque column.
class RecibosPagarTest : public TitulosPagarTeste {
public:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time out of one
        // another's folder, where foreign files would falsify the count made by Impressos.
        spool = std::filesystem::temp_directory_path() / ("spool_cheque_" + std::to_string(::getpid()));
        std::filesystem::create_directories(spool);
        testsupport::RedirectPrintSpool(spool.string() + "/");
        ConnectReportDevicesToDriver();
        // The three titles start alike: one supplier, value 1500, issued ten days ago, due in
        // five, unpaid and without a cheque request. Tests change just what their case needs.
        for (int chave : {970, 971, 972})
            testDb.Exec("INSERT INTO talpo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                        "codigo_fornecedor, numero_titulo, data_emissao, data_vencimento_original, data_vencimento, "
                        "codigo_indice, origem, valor, sequencial_especie_titulo, usuario_criacao) VALUES (" +
                        std::to_string(chave) + ", 1, 1, 5202, 'NF-" + std::to_string(chave) +
                        "', current_date - 10, current_date + 5, current_date + 5, 1, 'D', 1500, 1, upper(session_user))");
        TitulosPagarTeste::SetUp();
    }
    // The base fixture comes down first and the folder goes last, so the spool still exists while
    // the forms are being closed.
    void TearDown() override {
        TitulosPagarTeste::TearDown();
        workstation::SetEnvironment({});
        std::filesystem::remove_all(spool);
    }
    // The three titles in the list, 970 and 972 selected in the grid.
    void SelecionaDois() {
        // The cursor ends on 972, the last title located. A test whose receipt depends on the
        // current title must locate it again afterwards. The ASSERT in the loop leaves this
        // helper, not the calling test.
        AbreLista(*F_Titulo_Pagar, 0);
        TQuery& t = *F_Titulo_Pagar->Q_TituloPagar;
        for (int chave : {970, 972}) {
            ASSERT_TRUE(t.Locate("SEQUENCIAL_TITULO_PAGAR", Variant(static_cast<double>(chave)), {}));
            F_Titulo_Pagar->DBGrid1->SelectedRows().SetCurrentRowSelected(true);
        }
    }
    std::string Pedidos() {
        // A null mark reads as 0 and the keys are sorted, so the result compares as one string:
        // "970:1,971:0,972:1" means that 970 and 972 were requested and 971 was not.
        return testDb.Scalar("SELECT string_agg(sequencial_titulo_pagar || ':' || coalesce(pedido_cheque, 0), ',' "
                             "ORDER BY sequencial_titulo_pagar) FROM talpo_fin.titulo_pagar "
                             "WHERE sequencial_titulo_pagar IN (970, 971, 972)");
    }
    // A payment of the title `dias` days ago, of kind 2 ("Transferência").
    void Paga(int chave, const std::string& valor, int dias = 1) {
        // The counter lives as long as the process, so ids start at 97001 and are not reused
        // between tests. A payment inserted by hand needs an id outside that range, such as 96999.
        static int proximo = 97000;
        const std::string id = std::to_string(++proximo);
        testDb.Exec("INSERT INTO talpo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, valor, data, "
                    "codigo_tipo_baixa, tipo_movimento, numero_documento) VALUES (" + id + ", " +
                    std::to_string(chave) + ", " + valor + ", current_date - " + std::to_string(dias) +
                    ", 2, 'TED', '" + id + "')");
    }
    void Layout(const std::string& layout) {
        testDb.Exec("UPDATE talpo.config_talpo SET imprime_recibo_pagar = '" + layout + "'");
    }
    // Clicks "Recibo"; a stop is the silent abort. The texts of every page
    // the viewer shows land in `textos`, the viewer then closes.
    void Recibo(std::vector<std::string>* textos = nullptr) {
        // Without `textos` no script is queued for the preview, which suits the calls that are
        // expected to stop before printing.
        if (textos)
            ui.When("TF_Preview")
                .Do([textos](TCustomForm& f) {
                    // The texts are copied while the viewer is open, since the document is reached
                    // through the form that "B_Sair" then closes.
                    const report::TRenderedDocument* documento = static_cast<TF_Preview&>(f).ppViewer1->Document();
                    ASSERT_NE(documento, nullptr);
                    for (const auto& pagina : documento->pages)
                        for (const report::TPageText& t : pagina.texts) textos->push_back(t.Text());
                })
                .Click("B_Sair");
        // Only the silent abort is swallowed. Another exception leaves the helper and fails the
        // test.
        try {
            F_Titulo_Pagar->B_ReciboClick(F_Titulo_Pagar->B_Recibo);
        } catch (const EAbort&) {
        }
    }
    static int Conta(const std::vector<std::string>& textos, const std::string& texto) {
        // Compares whole texts: "R$ 1.234,56" does not count the longer "a importância líquida de
        // R$ 1.234,56", so both can be counted apart on one page.
        return static_cast<int>(std::count(textos.begin(), textos.end(), texto));
    }
    // How many texts hold `trecho`, lines joined with a space.
    static int ContaTrecho(const std::vector<std::string>& textos, const std::string& trecho) {
        // The text is taken by value, so joining its lines leaves the caller's vector as it was. A
        // text that holds the fragment twice still counts once.
        return static_cast<int>(std::count_if(textos.begin(), textos.end(), [&](std::string t) {
            std::replace(t.begin(), t.end(), '\n', ' ');
            return t.find(trecho) != std::string::npos;
        }));
    }
    static bool Tem(const std::vector<std::string>& textos, const std::string& trecho) {
        return ContaTrecho(textos, trecho) > 0;
    }
    int Impressos() const {
        int n = 0;
        // Looks at the folder's own entries without descending, and a subfolder adds nothing to
        // the count.
        for (const auto& entrada : std::filesystem::directory_iterator(spool)) n += entrada.is_regular_file();
        return n;
    }

    std::filesystem::path spool;
};

TEST_F(RecibosPagarTest, APrintedChequeRequestMarksTheSelectedTitlesOnly) {
    // Leaves the cursor on 972, away from 970, so the row number checked at the end depends on the
    // handler moving the cursor.
    SelecionaDois();
    ui.ConfirmPrint(true);
    F_Titulo_Pagar->b_solicitacaoClick(F_Titulo_Pagar->b_solicitacao);
    // Two selected titles make one printed file, not one for each title.
    EXPECT_EQ(Impressos(), 1);
    EXPECT_EQ(Pedidos(), "970:1,971:0,972:1");
    EXPECT_EQ(F_Titulo_Pagar->Q_TituloPagar->RecNo(), 1) << "back on the first row";
}

TEST_F(RecibosPagarTest, AFailedOrCancelledPrintMarksNothing) {
    SelecionaDois();
    // Declining the print is an ordinary return: the handler raises nothing, and the titles keep
    // their null marks, read as 0.
    ui.ConfirmPrint(false);
    F_Titulo_Pagar->b_solicitacaoClick(F_Titulo_Pagar->b_solicitacao);
    EXPECT_EQ(Pedidos(), "970:0,971:0,972:0");

    testsupport::RedirectPrintSpool("/dev/null/spool/"); // no folder can be made there
    ui.ConfirmPrint(true);
    // Here the print itself fails and the error must reach the caller. Marking the titles before
    // printing would leave 970 and 972 at 1 after this throw.
    EXPECT_ANY_THROW(F_Titulo_Pagar->b_solicitacaoClick(F_Titulo_Pagar->b_solicitacao));
    EXPECT_EQ(Pedidos(), "970:0,971:0,972:0");
}

// Titles 970 and 972 of two payees, both paid: the payee layouts print one
// receipt per payee (in two copies but "LAYOUT_D"'s one), any other setting
// one receipt per title.
TEST_F(RecibosPagarTest, TheSettingPicksTheLayoutAndTwoPayeesGetTwoReceipts) {
    // With one supplier for both titles a payee layout would join them in a single receipt. Two
    // payees in two copies give the 4 headings expected for "LAYOUT_B", and in one copy the 2 of
    // "LAYOUT_D".
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET codigo_fornecedor = 5201 WHERE sequencial_titulo_pagar = 972");
    // Both payments fall on the same day, so the date proposed by the dialog covers both payees in
    // the layouts that ask for one.
    Paga(970, "1500");
    Paga(972, "1500");
    SelecionaDois();
    const struct {
        const char* layout;
        const char* marca;  // the text each copy prints once
        int copias;
        const char* proprio; // a text only this layout prints
    } casos[] = {{"LAYOUT_B", "  Recibo", 4, "referente ao pagamento do(s):"},
                 {"LAYOUT_C", "  Recibo", 4, "Observações:"},
                 {"LAYOUT_D", "  Recibo", 2, "Através das formas de pagamento:"},
                 {"LAYOUT_E", "  Recibo", 4, "Vencimento(s): "},
                 {"LAYOUT_F", "  Recibo", 4, "ter recebido da empresa "},
                 {"LAYOUT_A", "R E C I B O", 2, "LÍQUIDO..................."},
                 {"", "R E C I B O", 2, "A Importância de :"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.layout);
        Layout(c.layout);
        // These two layouts ask for the payment date before the preview opens. OK takes the date
        // the dialog proposes.
        if (std::string(c.layout) == "LAYOUT_C" || std::string(c.layout) == "LAYOUT_D")
            ui.When("TF_Titulo_Pagar_DataPagamento").Click("B_OK");
        std::vector<std::string> textos;
        Recibo(&textos);
        EXPECT_EQ(Conta(textos, c.marca), c.copias);
        EXPECT_TRUE(Tem(textos, c.proprio));
        // The heading also tells the two families apart: the payee layouts share "  Recibo" and
        // print this name line, while the receipts per title must not contain it.
        EXPECT_EQ(Tem(textos, "Nome: João Batista Rezende"), std::string(c.marca) == "  Recibo");
    }
}

TEST_F(RecibosPagarTest, TheReceiptStopsWithItsMessages) {
    TQuery& t = *F_Titulo_Pagar->Q_TituloPagar;
    // The cases below build on one another: the selection stays, and payments are added step by
    // step, so their order matters.
    SelecionaDois();
    // The current row must be among the selected ones.
    ASSERT_TRUE(t.Locate("SEQUENCIAL_TITULO_PAGAR", Variant(971.0), {}));
    ui.Answer(mrOk, "ATENÇÃO: É necessário selecionar o(s) Título(s) !");
    Recibo();
    EXPECT_TRUE(F_Titulo_Pagar->DBGrid1->Focused());

    ASSERT_TRUE(t.Locate("SEQUENCIAL_TITULO_PAGAR", Variant(970.0), {}));
    // Still unpaid, the title stops this layout by its number. "LAYOUT_C" meets the same state
    // with a message about the date instead.
    Layout("LAYOUT_B");
    ui.Answer(mrOk, "Não existe pagamento para o título NF-970!");
    Recibo();

    Layout("LAYOUT_C");
    ui.Answer(mrOk, "Não existe Pagamento nesta data!");
    Recibo();

    // A payment of another kind (not a real payment) does not date the receipt.
    testDb.Exec("INSERT INTO talpo_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo) VALUES (97, 'Compensação', 1, 'X')");
    // The row is dated today and belongs to 970, so its kind, whose tipo is 'X', is the one reason
    // left for the refusal.
    testDb.Exec("INSERT INTO talpo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, valor, data, "
                "codigo_tipo_baixa) VALUES (96999, 970, 10, current_date, 97)");
    ui.Answer(mrOk, "Não existe Pagamento nesta data!");
    Recibo();

    // Cancelling the date prints nothing.
    Paga(970, "500");
    // With a real payment stored the dialog now opens. In the earlier cases the message came
    // without a dialog being scripted.
    ui.When("TF_Titulo_Pagar_DataPagamento").Click("B_Cancel");
    Recibo();
    int previas = 0;
    // The whole message log is searched, so the stops before the cancel are covered as well.
    for (const auto& m : ui.Messages()) previas += m.window == "TF_Preview";
    EXPECT_EQ(previas, 0);
}

// 970 paid 1.234,56 yesterday and 265,44 three days ago: the receipt of
// yesterday's date prints that day's total, in words, as a partial payment.
TEST_F(RecibosPagarTest, AReceiptOfOneDatePrintsThatDaysPayments) {
    // The two payments add up to 1234.56 + 265.44 = 1500, the full value of the title. The receipt
    // still has to say "parcial", because it covers yesterday's 1234.56 alone.
    Paga(970, "1234.56", 1);
    Paga(970, "265.44", 3);
    testDb.Exec("UPDATE talpo_fin.pagamento_titulo SET observacao = 'Parcela de dezembro' WHERE valor = 1234.56");
    SelecionaDois();
    // The selection left the cursor on 972, which has no payment. The receipt has to start from
    // 970.
    ASSERT_TRUE(F_Titulo_Pagar->Q_TituloPagar->Locate("SEQUENCIAL_TITULO_PAGAR", Variant(970.0), {}));
    Layout("LAYOUT_C");
    // Yesterday is taken from the server's clock, the same clock that dated the payment through
    // current_date. The workstation's date could differ near midnight.
    const TDateTime ontem = DateOf(u_talpo::DataServidor()) - 1;
    ui.When("TF_Titulo_Pagar_DataPagamento")
        .Do([ontem](TCustomForm& f) {
            EXPECT_EQ(static_cast<TF_Titulo_Pagar_DataPagamento&>(f).data_pagamento->Date(), ontem)
                << "the latest payment dates the dialog";
        })
        .Click("B_OK");
    std::vector<std::string> textos;
    Recibo(&textos);
    // Two copies for one payee, so each fixed text is expected twice.
    EXPECT_EQ(Conta(textos, "R$ 1.234,56"), 2);
    EXPECT_EQ(Conta(textos, "a importância líquida de R$ 1.234,56"), 2);
    EXPECT_EQ(Conta(textos, "(MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS)"), 2);
    EXPECT_EQ(Conta(textos, "referente ao pagamento parcial do(s):"), 2);
    EXPECT_EQ(Conta(textos, "Título(s): NF-970"), 2) << "972 had no payment that day";
    EXPECT_TRUE(Tem(textos, "Transferência"));
    EXPECT_TRUE(Tem(textos, "Título No. NF-970: Parcela de dezembro"));
    const DateParts d = DecodeDateTime(ontem);
    const char* meses[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro",
                           "outubro", "novembro", "dezembro"};
    // The leading comma and space belong to the search: without them, day 5 would also be found
    // inside "15 de" or "25 de". The day has no leading zero, as in ", 5 de dezembro de 2026".
    EXPECT_TRUE(Tem(textos, ", " + std::to_string(d.day) + " de " + meses[d.month - 1] + " de " + std::to_string(d.year)))
        << "dated with the payment's date";
}

// A date typed before 1970 goes as null: the receipt takes today's payments
// and is dated today.
TEST_F(RecibosPagarTest, AReceiptOfADateBefore1970IsOneOfToday) {
    // Two amounts tell the outcomes apart: 700,00 means today's payment alone, while 1.000,00
    // would mean that the null date had removed the date filter.
    Paga(970, "700", 0);
    Paga(970, "300", 2);
    SelecionaDois();
    ASSERT_TRUE(F_Titulo_Pagar->Q_TituloPagar->Locate("SEQUENCIAL_TITULO_PAGAR", Variant(970.0), {}));
    Layout("LAYOUT_D");
    ui.When("TF_Titulo_Pagar_DataPagamento").Type("data_pagamento", "31/12/1969").Click("B_OK");
    std::vector<std::string> textos;
    Recibo(&textos);
    EXPECT_EQ(Conta(textos, "a importância líquida de R$ 700,00"), 1);
    // The expected wording comes from the database's own date function, so the test needs no month
    // names and follows the server's day.
    const std::string hoje = testDb.Scalar("SELECT talpo.data_por_extenso(talpo.data_servidor())");
    EXPECT_TRUE(Tem(textos, ", " + hoje)) << hoje;
}

// The settled titles of one payee: "LAYOUT_F" declares full discharge; the
// paid sum prints in figures and the same sum in words.
TEST_F(RecibosPagarTest, APayeeReceiptPrintsThePaidSumInFiguresAndWords) {
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET data_baixa = current_date WHERE sequencial_titulo_pagar IN (970, 972)");
    // The amount differs from the title's 1500 on purpose: 1.480,50 on the receipt can come only
    // from the payment. Title 972 is settled too but adds no payment.
    Paga(970, "1480.50");
    SelecionaDois();
    ASSERT_TRUE(F_Titulo_Pagar->Q_TituloPagar->Locate("SEQUENCIAL_TITULO_PAGAR", Variant(970.0), {}));
    Layout("LAYOUT_F");
    std::vector<std::string> textos;
    Recibo(&textos);
    EXPECT_EQ(Conta(textos, "a importância líquida de R$ 1.480,50"), 2);
    EXPECT_EQ(Conta(textos, "(MIL QUATROCENTOS E OITENTA REAIS E CINQUENTA CENTAVOS)"), 2);
    // The clause is long enough to be broken into lines, so it is searched with the line breaks
    // turned into spaces.
    EXPECT_EQ(ContaTrecho(textos, "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável "
                                  "quitação, nada mais tendo a receber."),
              2);
    EXPECT_EQ(ContaTrecho(textos, "ter recebido da empresa "), 2);
    EXPECT_TRUE(Tem(textos, "Valor : 1.480,50"));
}

// An overdue title: fine 30,00 and 2,00 a day for 5 days, rebate 15,00.
TEST_F(RecibosPagarTest, ATitleReceiptPrintsItsAdditionsDiscountsAndNetValue) {
    // Additions are 30 + 5 x 2 = 40 and the discount is 15, so the net value is 1500 + 40 - 15 =
    // 1525. No payment is stored: this layout prints without one.
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET data_vencimento_original = current_date - 5, "
                "data_vencimento = current_date - 5, multa = 30, mora_diaria = 2, abatimento = 15 "
                "WHERE sequencial_titulo_pagar = 970");
    SelecionaDois();
    ASSERT_TRUE(F_Titulo_Pagar->Q_TituloPagar->Locate("SEQUENCIAL_TITULO_PAGAR", Variant(970.0), {}));
    Layout("LAYOUT_A");
    std::vector<std::string> textos;
    Recibo(&textos);
    // Returns the text that follows a label, since label and value are separate texts on the page.
    // The first match wins, which is the first receipt of the two. A missing label, or one at the
    // very end, gives an empty string and fails the comparison.
    const auto depois = [&](const std::string& rotulo) {
        const auto i = std::find(textos.begin(), textos.end(), rotulo);
        return i == textos.end() || i + 1 == textos.end() ? std::string() : *(i + 1);
    };
    EXPECT_EQ(depois("VALOR ....................."), "1.500,00");
    EXPECT_EQ(depois("ACRÉSCIMOS.........."), "40,00");
    EXPECT_EQ(depois("DESCONTOS..........."), "15,00");
    EXPECT_EQ(depois("LÍQUIDO..................."), "1.525,00");
    // Both receipts spell out 1.500,00, the value of the title. The net 1.525,00 of title 970
    // appears in figures only.
    EXPECT_EQ(Conta(textos, "(MIL E QUINHENTOS REAIS)"), 2);
    EXPECT_EQ(Conta(textos, "Título NF-970"), 1);
}

TEST_F(RecibosPagarTest, TheDateDialogRefusesAnEmptyDateAndClosesWithOkOnADate) {
    TF_Titulo_Pagar_DataPagamento& dialogo = *F_Titulo_Pagar_DataPagamento;
    EXPECT_EQ(dialogo.Caption(), "Informe a data");
    EXPECT_EQ(dialogo.v_lista_valor_liquidado, "N");
    ui.Answer(mrOk, "Informe uma data válida !");
    // The steps run inside ShowModal below. The first OK meets an empty date and shows the
    // message, and the second one, after the typing, ends the dialog.
    ui.When("TF_Titulo_Pagar_DataPagamento")
        .Click("B_OK")
        .Do([](TCustomForm& f) {
            auto& d = static_cast<TF_Titulo_Pagar_DataPagamento&>(f);
            EXPECT_EQ(d.ModalResult(), mrNone) << "the dialog stays open";
            EXPECT_TRUE(d.data_pagamento->Focused());
        })
        .Type("data_pagamento", "15/12/2026")
        .Click("B_OK");
    EXPECT_EQ(dialogo.ShowModal(), mrOk);
}

TEST_F(RecibosPagarTest, AReceiptIsDatedWithTheTypedDateOnlyFrom1970UpToTenYearsAhead) {
    TF_Titulo_Pagar_DataPagamento& dialogo = *F_Titulo_Pagar_DataPagamento;
    const TDateTime hoje = DateOf(u_talpo::DataServidor());
    const struct {
        TDateTime data;
        // Both limits are inclusive, and the ten years are counted as 3650 days, so leap days make
        // the upper limit fall a little short of the same calendar day.
        bool aceita;
    } casos[] = {{EncodeDate(1969, 12, 31), false},
                 {EncodeDate(1970, 1, 1), true},
                 {hoje + 3650, true},
                 {hoje + 3651, false}};
    for (const auto& c : casos) {
        dialogo.data_pagamento->SetDate(c.data);
        // A refused date comes back as null rather than as an error. That null is what turns a
        // receipt typed for 1969 into one of today.
        const Variant data = dialogo.DataRecibo();
        EXPECT_EQ(data.IsNull(), !c.aceita) << FormatDateTime("dd/mm/yyyy", c.data);
    }
}

} // namespace
