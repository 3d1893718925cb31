// A payable title's occurrences and attachments through the title detail
// window, against the real server: adding, refusing and deleting
// occurrences; storing, changing and opening attachments; the entry
// invoice's attachments and due dates.

#include "payables/ArquivoAnexo.h"
#include "platform/core/PrivateFiles.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/TF_Titulo_Pagar_Ocorrencia.h"
#include "payables/TF_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "framework/TF_PesquisaGlobal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/payables/TitulosPagarTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The usual test queues steps for each window with `ui.When`, replies with `ui.Answer` and files
// with `ui.ChooseFile`, then calls AbreDetalhe, which opens title 950 and plays them. A dialog
// opened by a click runs inside that click, so its steps must be queued beforehand as well, and
// the steps after the click see its outcome. Results are read back with SQL, from values the steps
// captured, or from the transcript. SetUp gives each test the title and six occurrence types;
// AnexosTest adds a temporary folder for the files.
class OcorrenciasAnexosTest : public TitulosPagarTeste {
public:
    void SetUp() override {
        // The rows go in before the base set-up and before the list is opened, so the windows find
        // them from the start.
        testDb.Exec("INSERT INTO talpo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                    "codigo_fornecedor, numero_titulo, numero_titulo_banco, data_emissao, data_vencimento_original, "
                    "data_vencimento, codigo_indice, origem, valor, sequencial_especie_titulo, usuario_criacao) VALUES "
                    "(950, 1, 1, 5201, 'NF-950', 'BB-77', current_date - 10, current_date + 5, current_date + 5, 1, 'D', "
                    "1500, 1, upper(session_user))");
        // Types: 1 a text filled with the title's number, 2 without complement,
        // 3 a date, 4 reserved for someone else, 5 and 6 change the title.
        testDb.Exec("DELETE FROM talpo_fin.ocorrencia_pagar");
        // Types 5 and 6 have the complement flag set but also `campo_modificacao` 'G'; the tests
        // below show such a type keeping its complement box disabled and storing ".".
        testDb.Exec("INSERT INTO talpo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, "
                    "tipo_complemento, campo_modificacao, atualiza_titulo) VALUES "
                    "(1, 'Número do título', 1, 'C', 'U', 0), (2, 'Cobrança suspensa', 0, NULL, NULL, 0), "
                    "(3, 'Nova data', 1, 'D', NULL, 0), (4, 'Protesto', 0, NULL, NULL, 0), "
                    "(5, 'Prorrogação', 1, 'C', 'G', 1), (6, 'Desconto', 1, 'C', 'G', 1)");
        // Type 4 belongs to one named user, so the test's own session is refused. The types
        // without a row here are accepted from that session.
        testDb.Exec("INSERT INTO talpo_fin.ocorrencia_pagar_usuario VALUES (4, 'OUTRO')");
        TitulosPagarTeste::SetUp();
        // Needs the main window created by the base set-up, so it comes last.
        Abre(950);
    }

    TQuery& Titulos() { return *F_Titulo_Pagar->Q_TituloPagar; }

    void Abre(double chave) { AbreLista(*F_Titulo_Pagar, chave); }

    // Opens the title for change, lets `acoes` act on the detail, then leaves without saving.
    ScriptedDriver::Script& Detalhe() { return ui.When("TF_Titulo_Pagar_Detalhe"); }
    // Presses the change button of the list. The call comes back when the detail window has
    // closed, so checks placed after it see the final rows.
    void AbreDetalhe() { F_Titulo_Pagar->B_AlteraClick(nullptr); }

    // The title's occurrences in the order of their ids, as "1:NF-950" joined by commas. No rows
    // give an empty text instead of NULL, which lets a test compare with "".
    std::string Ocorrencias() {
        return testDb.Scalar("SELECT coalesce(string_agg(id_ocorrencia_pagar || ':' || complemento, ',' ORDER BY "
                             "id_historico_ocorrencia), '') FROM talpo_fin.historico_ocorrencia WHERE "
                             "sequencial_titulo_pagar = 950");
    }

    std::string UltimaMensagem() const {
        const auto mensagens = ui.Messages();
        return mensagens.empty() ? std::string() : mensagens.back().text;
    }
};

// ---- Occurrences -------------------------------------------------------------------

TEST_F(OcorrenciasAnexosTest, AnOccurrenceIsAddedWithTheTitlesNumberServerDayUserAndCommittedApartFromTheTitle) {
    // The step after the add button runs when the dialog has already saved and closed. The title
    // must still be in edit at that point, with the new occurrence listed. Leaving by B_Sair keeps
    // the title itself out of the save.
    Detalhe().Tab("TabSheet5").Click("b_add_ocorrencia").Do([](TCustomForm& f) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        EXPECT_EQ(d.MainTable->State(), TDataSetState::dsEdit);
        EXPECT_EQ(d.Q_HistoricoOcorrencia->RecordCount(), 1);
        EXPECT_EQ(d.Q_HistoricoOcorrencia->FieldByName("DESCRICAO_OCORRENCIA")->AsString(), "Número do título");
    }).Click("B_Sair");
    ui.When("TF_Titulo_Pagar_Detalhe_Ocorrencia")
        .Do([](TCustomForm& f) {
            auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
            EXPECT_FALSE(o.AdrockDBDateTimeEdit1->Enabled());
        })
        .Type("DBEdit1", "1")
        .Leave("DBEdit1")
        .Do([](TCustomForm& f) {
            auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
            // Leaving the code field is what fills the complement and the description; nothing was
            // typed into either.
            EXPECT_EQ(o.AdrockMaskEdit1->Text(), "NF-950");
            EXPECT_EQ(o.DBText3->Caption(), "Número do título");
        })
        .Type("DBMemo1", "Conferido com a nota")
        .Click("B_Grava");
    AbreDetalhe();
    // The title was left without saving, so finding the row here shows that the dialog committed
    // it by itself.
    EXPECT_EQ(Ocorrencias(), "1:NF-950") << ui.TranscriptText();
    // The date must be the creation moment cut to its day, and the user the session's own in upper
    // case. Booleans joined to text read "true", hence the expected string.
    EXPECT_EQ(testDb.Scalar("SELECT (data = date_trunc('day', data_criacao)) || '|' || (usuario = upper(session_user)) || "
                            "'|' || observacao || '|' || (data_criacao IS NOT NULL) FROM talpo_fin.historico_ocorrencia"),
              "true|true|Conferido com a nota|true");
    // Eleven characters are the length of "Chave: 950;", so just the start of the log is compared.
    EXPECT_EQ(F_Titulo_Pagar->Log_Talpo.substr(0, 11), "Chave: 950;");
}

TEST_F(OcorrenciasAnexosTest, TheDescriptionCellOfARowWithARemarkShowsTheRemarkInItsViewer) {
    // Two rows of the same type that differ in the remark: the first has one, the second has NULL.
    testDb.Exec("INSERT INTO talpo_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar, "
                "sequencial_titulo_pagar, data, usuario, complemento, observacao, data_criacao) VALUES "
                "(1, 2, 950, current_date, 'ANA', 'x', 'Fornecedor pediu prazo', current_date + interval '1 hour'), "
                "(2, 2, 950, current_date, 'ANA', 'y', NULL, current_date + interval '2 hour')");
    // Three rows are picked below and one pick alone should open the viewer: the row with the
    // remark, while column index 4 is selected.
    int vistos = 0;
    std::string observacao;
    Detalhe()
        .Tab("TabSheet5")
        .Do([](TCustomForm& f) { static_cast<TF_Titulo_Pagar_Detalhe&>(f).DBGrid4->SetSelectedIndex(4); })
        .Row("DBGrid4", 2) // no remark: nothing to show
        .Row("DBGrid4", 1)
        .Do([](TCustomForm& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            d.DBGrid4->SetSelectedIndex(3);
        })
        .Row("DBGrid4", 1) // another column: nothing either
        .Click("B_Sair");
    ui.When("F_Titulo_Pagar_Ocorrencia").Do([&](TCustomForm& f) {
        ++vistos;
        observacao = static_cast<TF_Titulo_Pagar_Ocorrencia&>(f).mObservacao->Lines().Text();
    }).Close();
    AbreDetalhe();
    EXPECT_EQ(vistos, 1) << ui.TranscriptText();
    // Compared as a prefix so that a line break at the end of the memo's text does not matter.
    EXPECT_EQ(observacao.rfind("Fornecedor pediu prazo", 0), 0u) << observacao;
}

TEST_F(OcorrenciasAnexosTest, ComplementsFollowTheirTypeAndADateKeepsOnlyItsDigits) {
    // One occurrence type, what is typed as its complement, what must be stored, and whether the
    // box accepts typing.
    struct Caso {
        const char* tipo;
        const char* digitado; // nullptr: nothing typed
        const char* guardado;
        bool habilitado;
    };
    const Caso casos[] = {{"2", nullptr, "2:.", false}, {"3", "31/12/2026", "3:31122026", true}, {"5", nullptr, "5:.", false}};
    for (const Caso& c : casos) {
        // Each case starts with no occurrences, so the text read back holds its row alone.
        testDb.Exec("DELETE FROM talpo_fin.historico_ocorrencia");
        Detalhe().Tab("TabSheet5").Click("b_add_ocorrencia").Click("B_Sair");
        // The script is kept by reference because the typing step is added further down, and just
        // for the case that has something to type.
        auto& dialogo = ui.When("TF_Titulo_Pagar_Detalhe_Ocorrencia").Type("DBEdit1", c.tipo).Leave("DBEdit1");
        dialogo.Do([&](TCustomForm& f) {
            auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
            EXPECT_EQ(o.AdrockMaskEdit1->Enabled(), c.habilitado) << c.tipo;
            if (std::string(c.tipo) == "3") {
                // The 0 in the mask's second part means that the separators are not kept with the
                // text, so "31/12/2026" is stored as "31122026".
                EXPECT_EQ(o.AdrockMaskEdit1->EditMask(), "!99/99/0000;0;");
            }
        });
        if (c.digitado) dialogo.Type("AdrockMaskEdit1", c.digitado);
        dialogo.Click("B_Grava");
        AbreDetalhe();
        EXPECT_EQ(Ocorrencias(), c.guardado) << ui.TranscriptText();
    }
    // The same mask with 1 in that place keeps the separators, so the date comes back with its
    // slashes.
    EXPECT_EQ(TextoComplemento("!99/99/0000;1;", "31/12/2026"), "31/12/2026");
}

TEST_F(OcorrenciasAnexosTest, AForbiddenUnknownOrEmptyTypeOrAnEmptyComplementIsRefusedAndNothingIsWritten) {
    // The message names the session's user, so the expected text is built with the name the server
    // reports.
    const std::string proibido = "Operação não permitida! Usuário: \"" + testDb.Scalar("SELECT upper(session_user)") +
                                 "\", não tem permissão na oocorrencia a pagar: \"Protesto\".  Por favor, verifique!";
    // Typed by code and left: refused on the exit.
    Detalhe().Tab("TabSheet5").Click("b_add_ocorrencia").Click("B_Sair");
    ui.When("TF_Titulo_Pagar_Detalhe_Ocorrencia")
        .Type("DBEdit1", "4")
        .Leave("DBEdit1")
        .Do([](TCustomForm& f) {
            // After the refusal the focus must be back on the code field and not on the next
            // control.
            EXPECT_EQ(static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f).ActiveControl()->Name(), "DBEdit1");
        })
        .Close();
    ui.Answer(mrOk, proibido);
    // Closing the dialog with a changed row raises a question, answered "no" so that nothing is
    // saved.
    ui.Answer(mrNo, "Dados alterados");
    AbreDetalhe();
    EXPECT_EQ(Ocorrencias(), "");

    // Saved straight away: the checks before the post refuse, the dialog stays open.
    struct Caso {
        const char* tipo;
        const char* mensagem;
    };
    // "4" is reserved, "99" has no type row, the empty one sets no type, and "3" asks for a date
    // that is not given. The text for "4" is just a piece of the full message checked above.
    for (const Caso& c : {Caso{"4", "não tem permissão na oocorrencia a pagar"}, Caso{"99", "Por Favor informe a Ocorrência!"},
                          Caso{"", "Por Favor informe a Ocorrência!"}, Caso{"3", "Por Favor informe o Complemento!"}}) {
        // Clears what the previous round recorded before this one is played.
        ui.ClearTranscript();
        Detalhe().Tab("TabSheet5").Click("b_add_ocorrencia").Click("B_Sair");
        ui.When("TF_Titulo_Pagar_Detalhe_Ocorrencia")
            .Do([&](TCustomForm& f) {
                auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
                // The code goes straight into the field instead of being typed, so no exit from
                // DBEdit1 refuses it first and the save's own checks are the ones tested.
                if (*c.tipo) o.MainTable->FieldByName("ID_OCORRENCIA_PAGAR")->SetAsString(c.tipo);
            })
            .Click("B_Grava")
            .Do([](TCustomForm& f) { EXPECT_TRUE(f.Visible()); })
            .Close();
        ui.Answer(mrOk, c.mensagem);
        ui.Answer(mrNo, "Dados alterados");
        AbreDetalhe();
        EXPECT_EQ(Ocorrencias(), "") << c.tipo;
    }
}

TEST_F(OcorrenciasAnexosTest, ARebateTakesTheDecimalCommaIntoTheTitlesSaveAndTextIsRefusedWhenTyped) {
    // A numeric complement ('N') that changes the title; the save below adds it to the title's
    // `abatimento` column.
    testDb.Exec("INSERT INTO talpo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, tipo_complemento, "
                "campo_modificacao, tipo_modificacao, atualiza_titulo) VALUES (7, 'Abatimento', 1, 'N', 'A', 'A', 1)");
    // Text is refused as it is left and the focus stays; "12,50" typed over it
    // is stored as typed, and the title's save reads it as its rebate.
    Detalhe().Tab("TabSheet5").Click("b_add_ocorrencia").Click("B_Grava");
    ui.When("TF_Titulo_Pagar_Detalhe_Ocorrencia")
        .Type("DBEdit1", "7")
        .Leave("DBEdit1")
        .Type("AdrockMaskEdit1", "abc")
        .Leave("AdrockMaskEdit1")
        .Do([](TCustomForm& f) {
            // The text was refused on leaving, and the focus must be back in the box for the next
            // value to replace it.
            EXPECT_EQ(static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f).ActiveControl()->Name(), "AdrockMaskEdit1");
        })
        .Type("AdrockMaskEdit1", "12,50")
        .Click("B_Grava");
    // One reply for one refusal: "abc" is refused and "12,50" must pass without a message.
    ui.Answer(mrOk, MensagemComplementoNumerico);
    AbreDetalhe();
    // The occurrence keeps the decimal comma as typed; the conversion shows up in the title's
    // column, read next as 12.50.
    EXPECT_EQ(Ocorrencias(), "7:12,50") << ui.TranscriptText();
    EXPECT_EQ(testDb.Scalar("SELECT abatimento FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 950"), "12.50");

    struct Caso {
        const char* complemento;
        bool valido;
    };
    // The comma is the decimal mark and needs digits on both sides. Points may just split
    // thousands: one to three digits, then groups of exactly three. So "1.250,00" passes, "12.50"
    // fails with two digits after the point, and "1250.000" fails with four before it. Blanks
    // around the number are accepted, a sign is not.
    for (const Caso& c : {Caso{"12,50", true}, Caso{" 7 ", true}, Caso{"0,5", true}, Caso{"1.250,00", true},
                          Caso{"1.250.000", true}, Caso{"12.50", false}, Caso{"1.25", false}, Caso{"1250.000", false},
                          Caso{".250", false}, Caso{"1..250", false}, Caso{",5", false}, Caso{"5,", false},
                          Caso{"-3", false}, Caso{"2100abc", false}})
        EXPECT_EQ(ComplementoNumericoValido(c.complemento), c.valido) << c.complemento;
}

// Rebates stored before the typed check: one written with a point between the
// thousands is read as typed ones are; one that is no number stops the
// title's save with a message naming it, never with the database's error.
TEST_F(OcorrenciasAnexosTest, StoredRebatesAreReadAsTypedOnesOrTheSaveNamesTheOccurrence) {
    testDb.Exec("INSERT INTO talpo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, tipo_complemento, "
                "campo_modificacao, tipo_modificacao, atualiza_titulo) VALUES (7, 'Abatimento', 1, 'N', 'A', 'A', 1)");
    // Two rebates on the same title are summed by its save: 1.250,00 and 10,5 give 1260.50.
    testDb.Exec("INSERT INTO talpo_fin.historico_ocorrencia (id_historico_ocorrencia, sequencial_titulo_pagar, "
                "id_ocorrencia_pagar, complemento, data_criacao) VALUES (31, 950, 7, '1.250,00', now()), "
                "(32, 950, 7, '10,5', now())");
    Detalhe().Type("DBEdit1", "NF-950-A").Click("B_Grava");
    AbreDetalhe();
    EXPECT_EQ(testDb.Scalar("SELECT numero_titulo || '|' || abatimento FROM talpo_fin.titulo_pagar "
                            "WHERE sequencial_titulo_pagar = 950"),
              "NF-950-A|1260.50")
        << ui.TranscriptText();

    // The second rebate now has a point followed by two digits, which the rules for typed values
    // refuse.
    testDb.Exec("UPDATE talpo_fin.historico_ocorrencia SET complemento = '12.50' WHERE id_historico_ocorrencia = 32");
    // The save must leave the window open with the change unsaved; it is then closed and the
    // question answered "no".
    Detalhe().Type("DBEdit1", "NF-950-B").Click("B_Grava").Do([](TCustomForm& f) { EXPECT_TRUE(f.Visible()); }).Close();
    const std::string mensagem = "Atenção! O Complemento \"12.50\" da Ocorrência 32 (Abatimento) não é um valor numérico. "
                                 "Por favor, exclua esta ocorrência e inclua-a com o valor correto!";
    // Told as the window opens (it saves the title's amount left to pay) and again at the save.
    ui.Answer(mrOk, mensagem).Answer(mrOk, mensagem);
    ui.Answer(mrNo, "Dados alterados");
    AbreDetalhe();
    int vezes = 0;
    // Each comparison adds 0 or 1, so this counts how often the exact message appeared.
    for (const auto& m : ui.Messages()) vezes += m.text == mensagem;
    EXPECT_EQ(vezes, 2) << ui.TranscriptText();
    // The number typed in the refused save did not reach the database; the one from the first save
    // is still there.
    EXPECT_EQ(testDb.Scalar("SELECT numero_titulo FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 950"),
              "NF-950-A");
    // Looks for a word of the server's own conversion error, which must not reach the user.
    for (const auto& m : ui.Messages()) EXPECT_EQ(m.text.find("numeric"), std::string::npos) << m.text;

    // The occurrence it names is deleted from the window although the title
    // cannot be saved before; the title is saved after the delete, with what
    // was typed meanwhile and the rebate that is left.
    testDb.Exec("INSERT INTO talpo_rh.funcionario (codigo_funcionario, nome, username, permite_excluir_ocorrencia) "
                "VALUES (98, 'Financeiro', upper(session_user), 1)");
    // One reply this time: the message comes as the window opens, and the faulty row is gone
    // before the title is next saved.
    ui.Answer(mrOk, mensagem); // as the window opens
    ui.Answer(mrYes, "Deseja excluir registro?");
    // Grid row 2 is occurrence 32, the one the message names. There is no click on B_Grava, so the
    // saved number checked below comes from the delete.
    Detalhe().Type("DBEdit1", "NF-950-C").Tab("TabSheet5").Row("DBGrid4", 2).Click("b_del_ocorrencia").Click("B_Sair");
    AbreDetalhe();
    // Just the readable rebate is left, and the title's total falls from 1260.50 to 1250.00.
    EXPECT_EQ(Ocorrencias(), "7:1.250,00") << ui.TranscriptText();
    EXPECT_EQ(testDb.Scalar("SELECT numero_titulo || '|' || abatimento FROM talpo_fin.titulo_pagar "
                            "WHERE sequencial_titulo_pagar = 950"),
              "NF-950-C|1250.00");
}

TEST_F(OcorrenciasAnexosTest, DeletingNeedsTheEmployeesRightRefusesLogisticsAndAutomaticRowsAndGoesNewestFirst) {
    // The rows prepare one reason each: 1 and 2 are of the title-changing types 5 and 6, one day
    // apart; 3 is automatic, with origin 'A' and a "(CVF)" remark; 4 is an ordinary row that the
    // next statement ties to logistics.
    testDb.Exec("INSERT INTO talpo_fin.historico_ocorrencia (id_historico_ocorrencia, sequencial_titulo_pagar, "
                "id_ocorrencia_pagar, complemento, data_criacao, sequencial_nota_entrada, origem, observacao) VALUES "
                "(1, 950, 5, '.', '2026-01-01 10:00', NULL, NULL, NULL), (2, 950, 6, '.', '2026-01-02 10:00', NULL, NULL, NULL), "
                "(3, 950, 2, '.', '2026-01-03 10:00', 77, 'A', '(CVF) vencimento fixo'), "
                "(4, 950, 2, '.', '2026-01-04 10:00', NULL, NULL, NULL)");
    // Ties occurrence 4 to logistics occurrence 31, the number the refusal must show.
    testDb.Exec("INSERT INTO talpo_fin.ocorrencia_logistica VALUES (4, 31)");
    // Opens the detail window anew for each attempt, so `linha` counts the rows left at that
    // moment. With these rows the grid order matches the ids.
    auto exclui = [&](int linha) {
        Detalhe().Tab("TabSheet5").Row("DBGrid4", linha).Click("b_del_ocorrencia").Click("B_Sair");
        AbreDetalhe();
    };

    // No employee row: no right.
    ui.Answer(mrOk, "Usuário não possui permissão para excluir a Ocorrência !");
    // No reply to the delete question is queued, because the missing right is reported before
    // anything is asked.
    exclui(1);
    testDb.Exec("INSERT INTO talpo_rh.funcionario (codigo_funcionario, nome, username, permite_excluir_ocorrencia) "
                "VALUES (98, 'Financeiro', upper(session_user), 1)");

    // The older title-changing occurrence waits for the newer one.
    ui.Answer(mrYes, "Deseja excluir registro?");
    // This refusal comes after the question was answered "yes": the order of creation is checked
    // once the user has confirmed.
    ui.Answer(mrOk, "devem ser excluídas de acordo com a ordem de criação");
    exclui(1);
    // The title-changing pair is still complete, and so are the other two.
    EXPECT_EQ(Ocorrencias(), "5:.,6:.,2:.,2:.");
    // The automatic row of a fixed-day due-date rule, and the logistics one.
    ui.Answer(mrYes, "Deseja excluir registro?");
    ui.Answer(mrOk, "Regra de Vencimento em dias Fixo");
    // The automatic row is also refused after the confirmation.
    exclui(3);
    ui.Answer(mrOk, "pertence a Ocorrência de Logística (31)");
    // The logistics row is refused without a question, so one reply is enough.
    exclui(4);
    EXPECT_EQ(Ocorrencias(), "5:.,6:.,2:.,2:.");
    // Newest first goes through.
    ui.Answer(mrYes, "Deseja excluir registro?");
    // Row 2 is the newer of the two title-changing occurrences, so nothing newer stands in its
    // way.
    exclui(2);
    ui.Answer(mrYes, "Deseja excluir registro?");
    // The same row that was refused earlier; it can go now that the newer one has been deleted.
    exclui(1);
    EXPECT_EQ(Ocorrencias(), "2:.,2:.") << ui.TranscriptText();
}

TEST_F(OcorrenciasAnexosTest, TheCancelledSettlementsShowNewestFirstWithTheirFormat) {
    // The third row has the same document number but kind 'R', so it must not be listed for this
    // payable title. That leaves two.
    testDb.Exec("INSERT INTO talpo_fin.historico_cancelamento_liquida (tipo, id_documento, data, valor, usuario, "
                "data_criacao) VALUES ('P', 950, '2026-01-05', 1234.5, 'ANA', '2026-01-06'), "
                "('P', 950, '2026-02-05', 10, 'RUI', '2026-02-06'), ('R', 950, '2026-03-05', 1, 'X', '2026-03-06')");
    Detalhe().Do([](TCustomForm& f) {
        TQuery& q = *static_cast<TF_Titulo_Pagar_Detalhe&>(f).Q_HistoricoCancelamento;
        // Inside a lambda this leaves just the step, which is enough to keep the reads below away
        // from an unexpected result.
        ASSERT_EQ(q.RecordCount(), 2);
        q.First();
        // RUI's row is the later one, so it has to come first although it was inserted second.
        EXPECT_EQ(q.FieldByName("USUARIO")->AsString(), "RUI");
        q.Last();
        // The display text is checked, not the value: 1234.5 must show a point for thousands, a
        // comma and two decimals.
        EXPECT_EQ(q.FieldByName("VALOR")->DisplayText(), "1.234,50");
    }).Click("B_Sair");
    AbreDetalhe();
}

// ---- Attachments ---------------------------------------------------------------------

class AnexosTest : public OcorrenciasAnexosTest {
public:
    // The folder carries the process id, so test processes running side by side do not share
    // files. TMPDIR points to it before a test asks for the attachments folder, which therefore
    // lies inside it and goes away with it.
    void SetUp() override {
        OcorrenciasAnexosTest::SetUp();
        pasta = fs::path(::testing::TempDir()) / ("anexos-" + std::to_string(::getpid()));
        fs::create_directories(pasta);
        setenv("TMPDIR", pasta.c_str(), 1);
    }
    // The windows are taken down first, while the folder still exists; then the variable is
    // cleared and the folder removed with its contents.
    void TearDown() override {
        OcorrenciasAnexosTest::TearDown();
        unsetenv("TMPDIR");
        fs::remove_all(pasta);
    }
    // Written in binary so the bytes stay as given. The stream is a temporary that closes at the
    // end of its statement, so the file is complete when the path is returned.
    std::string Arquivo(const std::string& nome, const std::string& conteudo) {
        const fs::path caminho = pasta / nome;
        std::ofstream(caminho, std::ios::binary) << conteudo;
        return caminho.string();
    }
    // A file that cannot be opened reads as an empty text.
    static std::string Le(const std::string& caminho) {
        std::ifstream entrada(caminho, std::ios::binary);
        return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
    }
    // One entry per attachment as description, file name and contents, in the order of the ids.
    // The bytes are turned into readable text, and "-" marks a row without contents.
    std::string Anexos() {
        return testDb.Scalar("SELECT coalesce(string_agg(descricao || ':' || nome_arquivo || ':' || "
                             "coalesce(encode(arquivo, 'escape'), '-'), ',' ORDER BY id_titulo_pagar_anexos), '') "
                             "FROM talpo_fin.titulo_pagar_anexos WHERE sequencial_titulo_pagar = 950");
    }
    // Holds both the source files a test creates and, through TMPDIR, the copies made when
    // attachments are opened.
    fs::path pasta;
};

TEST_F(AnexosTest, TheChosenFilesBytesAreStoredAndADescriptionOnlyChangeKeepsThem) {
    // The length is given because the data has a zero byte in the middle; without it the string
    // would end after "PDF".
    const std::string bytes("PDF\0\x01\xff", 6);
    const std::string caminho = Arquivo("boleto.pdf", bytes);
    // Change is disabled while the title has no attachment, and change and delete become available
    // once the first is saved.
    Detalhe().Tab("tabAnexos").Do([](TCustomForm& f) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        EXPECT_TRUE(d.B_AdicionaAnexos->Enabled());
        EXPECT_FALSE(d.B_ModificaAnexos->Enabled());
    }).Click("B_AdicionaAnexos").Do([](TCustomForm& f) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        EXPECT_TRUE(d.B_ModificaAnexos->Enabled());
        EXPECT_TRUE(d.B_ExcluiAnexos->Enabled());
    }).Click("B_ModificaAnexos").Click("B_Sair");
    // Two scripts are queued for the same dialog and used in order: this one when the add button
    // opens it, the next when the change button does.
    ui.When("TF_Titulo_Pagar_Detalhe_Anexos").Click("B_Anexo").Type("edtDescricao", "Boleto").Click("B_Grava");
    ui.ChooseFile(caminho);
    // This round does not touch the file button, so the bytes must survive a save that changes
    // just the description.
    ui.When("TF_Titulo_Pagar_Detalhe_Anexos").Type("edtDescricao", "Boleto de março").Click("B_Grava");
    AbreDetalhe();
    // Compared inside the database with the six bytes in hexadecimal, so a cut at the zero byte or
    // a change to 0xff would show as false.
    EXPECT_EQ(testDb.Scalar("SELECT descricao || ':' || nome_arquivo || ':' || (arquivo = decode('5044460001ff', 'hex')) "
                            "FROM talpo_fin.titulo_pagar_anexos"),
              "Boleto de março:boleto.pdf:true")
        << ui.TranscriptText();
}

TEST_F(AnexosTest, NoFileOrNoDescriptionRefusesTheSaveAndAnUnreadableFileRollsBack) {
    // With a description but no file, the save must be refused and the dialog closed without a
    // row.
    Detalhe().Tab("tabAnexos").Click("B_AdicionaAnexos").Click("B_Sair");
    ui.When("TF_Titulo_Pagar_Detalhe_Anexos").Type("edtDescricao", "Sem arquivo").Click("B_Grava").Close();
    ui.Answer(mrOk, "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
    ui.Answer(mrNo, "Dados alterados");
    AbreDetalhe();

    Detalhe().Tab("tabAnexos").Click("B_AdicionaAnexos").Click("B_Sair");
    // The opposite case: a file is chosen and the description left empty.
    ui.When("TF_Titulo_Pagar_Detalhe_Anexos").Click("B_Anexo").Click("B_Grava").Close();
    ui.ChooseFile(Arquivo("a.txt", "x"));
    ui.Answer(mrOk, "É Obrigatório informar a Descrição do Arquivo");
    ui.Answer(mrNo, "Dados alterados");
    AbreDetalhe();

    // A file gone before the save: nothing stays, and another file saves the row.
    Detalhe().Tab("tabAnexos").Click("B_AdicionaAnexos").Click("B_Sair");
    ui.When("TF_Titulo_Pagar_Detalhe_Anexos")
        .Click("B_Anexo")
        .Type("edtDescricao", "Sumiu")
        .Do([&](TCustomForm&) {
            // The file is deleted between being chosen and being saved, so the failure comes when
            // the save reads it.
            fs::remove(pasta / "b.txt");
            ASSERT_TRUE(F_Titulo_Pagar->Q_TituloPagar->Active());
        })
        .Click("B_Grava")
        .Do([&](TCustomForm&) { EXPECT_EQ(Anexos(), ""); })
        .Click("B_Anexo")
        .Click("B_Grava");
    // Both files are created while the script is being queued, before the window opens. They are
    // handed out in order: the first click on the file button gets b.txt, the second c.txt.
    ui.ChooseFile(Arquivo("b.txt", "y"));
    ui.Answer(mrOk, "Não foi possível ler o arquivo");
    ui.ChooseFile(Arquivo("c.txt", "z"));
    AbreDetalhe();
    // The description typed before the failed save is still used, with the second file's name and
    // contents.
    EXPECT_EQ(Anexos(), "Sumiu:c.txt:z") << ui.TranscriptText();
}

TEST_F(AnexosTest, AStoredFileOpensInsideThePrivateFolderWhateverItsNameAndNeverThroughALink) {
    // Each stored name tries something different: parent folders with backslashes, an absolute
    // path, a step up in the middle, a plain name equal to the first one's last part, a name
    // ending in "..", and a row with no contents.
    testDb.Exec("INSERT INTO talpo_fin.titulo_pagar_anexos VALUES (1, 950, 'a', '..\\..\\x.pdf', 'um'), "
                "(2, 950, 'b', '/etc/passwd', 'dois'), (3, 950, 'c', 'a/../b', 'tres'), (4, 950, 'd', 'x.pdf', 'quatro'), "
                "(5, 950, 'e', 'dir/..', 'cinco'), (6, 950, 'f', 'vazio.txt', NULL)");
    // Asked for before an attachment is opened, so the folder exists and the test can put a link
    // into it.
    const std::string privada = payables::PastaAnexos();
    EXPECT_EQ(privada, ProcessTemporaryFolder() + "anexos/");
    EXPECT_EQ(privada.rfind(pasta.string() + "/talpo-", 0), 0u) << "a folder of a name nobody can guess";
    struct stat info {};
    ASSERT_EQ(::lstat(privada.c_str(), &info), 0);
    // The owner alone may enter, list or change the folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // A link planted where the file goes is replaced, not followed.
    const std::string alvo = Arquivo("alvo.txt", "intocado");
    // Row 3 is called "a/../b" and is reduced to "b", so its copy goes exactly where this link
    // stands.
    fs::create_symlink(alvo, privada + "b");

    auto abre = [&](int linha) {
        Detalhe().Tab("tabAnexos").Row("cxGridAnexosDBTV", linha).Do([](TCustomForm& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            // Calls the grid's click handler with the column at index 1, on the row the script has
            // just selected.
            d.cxGridAnexosDBTV->OnCellClick(d.cxGridAnexosDBTV->Columns()[1]);
        }).Click("B_Sair");
        AbreDetalhe();
    };
    ui.Answer(mrOk, "Nome de arquivo inválido!");
    // Six rows and one queued reply: the fifth, "dir/..", ends in ".." and is the one refused.
    for (int linha = 1; linha <= 6; ++linha) abre(linha);
    std::vector<std::string> abertos;
    // Opened documents are taken from the transcript, so the paths can be checked without a
    // viewer.
    for (const TranscriptEntry& e : ui.Transcript())
        if (e.kind == TranscriptEntry::Kind::OpenDocument) abertos.push_back(e.text);
    // Five paths for six rows. "..\..\x.pdf" and "x.pdf" both end up as x.pdf, and "/etc/passwd"
    // becomes a file named passwd inside the folder.
    EXPECT_EQ(abertos, (std::vector<std::string>{privada + "x.pdf", privada + "passwd", privada + "b", privada + "x.pdf",
                                                 privada + "vazio.txt"}))
        << ui.TranscriptText();
    EXPECT_EQ(Le(privada + "x.pdf"), "quatro"); // the same name is overwritten
    EXPECT_EQ(Le(privada + "b"), "tres");
    // The link itself has been replaced by an ordinary file.
    EXPECT_FALSE(fs::is_symlink(privada + "b"));
    // If the copy had been written through the link, this file would now read "tres".
    EXPECT_EQ(Le(alvo), "intocado");
    EXPECT_EQ(Le(privada + "vazio.txt"), "");
    ASSERT_EQ(::lstat((privada + "passwd").c_str(), &info), 0);
    // The copy can be read and written by its owner alone, whatever the stored name was.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(AnexosTest, TheInvoiceWindowListsTheInvoicesAndEveryRelatedTitlesFilesOrWarns) {
    // Title 950 is tied to invoice 700 by its own column, the first of three ways a title can
    // belong to an invoice here.
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET sequencial_nota_entrada = 700 WHERE sequencial_titulo_pagar = 950");
    testDb.Exec("INSERT INTO talpo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, numero_titulo, origem, valor) "
                "VALUES (951, 1, 'DUP-951', 'M', 10), (952, 1, 'DUP-952', 'M', 20)");
    // The second way: title 951 through the invoice's due dates.
    testDb.Exec("INSERT INTO talpo_mat.vencimentos_nota VALUES (951, 700)");
    // The third way: settlement 90 has invoice 700 on one side and title 952 among its forms of
    // payment on the other.
    testDb.Exec("INSERT INTO talpo_pec.acerto (id_acerto, id_ordem_compra_gado) VALUES (90, 1)");
    testDb.Exec("INSERT INTO talpo_pec.acerto_nota_fiscal (id_acerto, id_nota_entrada) VALUES (90, 700)");
    testDb.Exec("INSERT INTO talpo_pec.acerto_forma_pagamento (id_acerto, sequencial_titulo_pagar) VALUES (90, 952)");
    testDb.Exec("INSERT INTO talpo_mat.nota_entrada_anexos (id_nota_entrada_anexos, sequencial_nota_entrada, descricao, "
                "nome_arquivo, arquivo) VALUES (10, 700, 'XML', 'nota.xml', 'xml')");
    // One file for each of the three titles, so a relation that is not followed shows as a missing
    // entry.
    testDb.Exec("INSERT INTO talpo_fin.titulo_pagar_anexos VALUES (20, 950, 'T950', 'a.pdf', 'a'), "
                "(21, 951, 'T951', 'b.pdf', 'b'), (22, 952, 'T952', 'c.pdf', 'c')");
    std::string linhas;
    ui.When("TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada").Do([&](TCustomForm& f) {
        auto& j = static_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada&>(f);
        TQuery& q = *j.Q_NotaEntradaAnexos;
        for (q.First(); !q.Eof(); q.Next())
            linhas += q.FieldByName("ORIGEM")->AsString() + "=" + q.FieldByName("DESCRICAO")->AsString() + ";";
        q.First();
        // Opens the first row and then the last. One file is stored with the invoice and the other
        // with a title, so both sources of contents are exercised.
        j.cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(nullptr);
        q.Last();
        j.cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(nullptr);
    }).Click("B_Sair");
    // Called directly with the invoice's number, without going through the title detail window.
    TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::Mostra(Variant(700));
    // The invoice's own file comes first, followed by the titles' files, each origin naming its
    // title.
    EXPECT_EQ(linhas, "Nota Entrada=XML;Título - NF-950=T950;Título - DUP-951=T951;Título - DUP-952=T952;");
    EXPECT_EQ(Le(payables::PastaAnexos() + "nota.xml"), "xml");
    EXPECT_EQ(Le(payables::PastaAnexos() + "c.pdf"), "c");

    ui.Answer(mrOk, "ATENÇÃO! A Nota Fiscal selecionada não possue anexos.");
    // No steps are queued for the window here: without attachments the warning is all that is
    // expected.
    TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::Mostra(Variant(701));
}

TEST_F(AnexosTest, TheInvoiceTabOpensTheCurrentInvoicesDueDatesAndAttachments) {
    testDb.Exec("INSERT INTO talpo_mat.nota_entrada (id_nota_entrada, codigo_empresa, valor_total) VALUES (700, 1, 1500)");
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET sequencial_nota_entrada = 700, origem = 'M' "
                "WHERE sequencial_titulo_pagar = 950");
    testDb.Exec("INSERT INTO talpo_mat.nota_entrada_anexos (id_nota_entrada_anexos, sequencial_nota_entrada, descricao, "
                "nome_arquivo, arquivo) VALUES (10, 700, 'XML', 'nota.xml', 'xml')");
    // The list was opened in SetUp, before the title was tied to the invoice, so it is opened
    // again to pick up the change.
    Abre(950);
    std::vector<int> vencimentos;
    std::string anexos;
    Detalhe()
        .Tab("TabSheet6")
        .Do([](TCustomForm& f) { EXPECT_TRUE(static_cast<TF_Titulo_Pagar_Detalhe&>(f).B_AnexosNotaEntrada->Enabled()); })
        .Click("SpeedButton6")
        .Click("Vencimentos1")
        .Click("B_AnexosNotaEntrada")
        .Click("B_Sair");
    // The due dates window is opened twice, by the button and by the menu item, so it needs two
    // scripts. Each one records the invoice number it was given.
    for (int vez = 0; vez < 2; ++vez)
        ui.When("TF_Titulo_Pagar_Vencimentos_Notas_Entrada").Do([&](TCustomForm& f) {
            // While the window is open, the global pointer must be this very window; it is checked
            // again for null at the end.
            EXPECT_EQ(F_Titulo_Pagar_Vencimentos_Notas_Entrada, &f);
            vencimentos.push_back(static_cast<TF_Titulo_Pagar_Vencimentos_Notas_Entrada&>(f).pb_Sequencial_Nota_Entrada);
        }).Click("B_Sair");
    ui.When("TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada").Do([&](TCustomForm& f) {
        anexos = static_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada&>(f).Q_NotaEntradaAnexos->FieldByName("DESCRICAO")->AsString();
    }).Click("B_Sair");
    AbreDetalhe();
    // Both ways of opening must pass the current title's invoice.
    EXPECT_EQ(vencimentos, (std::vector<int>{700, 700})) << ui.TranscriptText();
    EXPECT_EQ(anexos, "XML");
    EXPECT_EQ(F_Titulo_Pagar_Vencimentos_Notas_Entrada, nullptr);
}

TEST_F(AnexosTest, TheInvoicesDueDatesListItsTitlesWithOpenAndSettledAmounts) {
    // P1 is tied to invoice 800 by its own column and is partly settled. P2 has no invoice of its
    // own and is tied by the due dates row inserted next.
    testDb.Exec("INSERT INTO talpo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, numero_titulo, origem, valor, "
                "valor_pago, data_emissao, data_vencimento, sequencial_especie_titulo, sequencial_nota_entrada) VALUES "
                "(961, 1, 'P1', 'M', 1000, 250, '2026-01-01', '2026-02-01', 1, 800), "
                "(962, 1, 'P2', 'A', 500, 0, '2026-01-01', '2026-01-15', 1, NULL)");
    testDb.Exec("INSERT INTO talpo_mat.vencimentos_nota VALUES (962, 800)");
    std::string linhas;
    ui.When("TF_Titulo_Pagar_Vencimentos_Notas_Entrada").Do([&](TCustomForm& f) {
        TQuery& q = *static_cast<TF_Titulo_Pagar_Vencimentos_Notas_Entrada&>(f).Q_VencimentosNotaEntrada;
        for (q.First(); !q.Eof(); q.Next())
            linhas += q.FieldByName("ORIGEM")->AsString() + "|" + q.FieldByName("NUMERO_TITULO")->AsString() + "|" +
                      q.FieldByName("VALOR")->DisplayText() + "|" + q.FieldByName("VALOR_LIQUIDADO")->DisplayText() + ";";
    }).Click("B_Sair");
    // The test creates the window itself, so the pointer carries a deleter that calls Free and
    // releases it at the end of the test.
    std::unique_ptr<TF_Titulo_Pagar_Vencimentos_Notas_Entrada, void (*)(TComponent*)> janela(
        NewForm<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(nullptr), [](TComponent* c) { Free(c); });
    // Set before the window is shown, since it tells which invoice's titles to list.
    janela->pb_Sequencial_Nota_Entrada = 800;
    janela->ShowModal();
    // The origin codes 'A' and 'M' are shown as words, a settled amount of zero reads "0,00", and
    // P2, due in January, comes before P1, due in February.
    EXPECT_EQ(linhas, "Adiantamentos|P2|500,00|0,00;Notas de Entradas|P1|1.000,00|250,00;");
}

} // namespace
