// The payables list and its title row against the real server: the criteria
// blocks and the search, the insert defaults, the save and delete rules, and
// the title detail window's save.

#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "platform/core/DateTime.h"
#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Menus.h"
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

// The fixture seeds titles by SQL, brings them into the list by key or through the search, and
// reads results back from the table, the list's dataset or the messages shown. List and detail
// window work on the same current row: a test edits it through the list's query and the detail's
// save stores it. A message the code will show needs its answer queued before the action that
// raises it. A derived fixture further down adds a settable clock and decimal helpers for the
// amounts.
class TituloPagarTest : public TitulosPagarTeste {
public:
    // The test's user may issue duplicates and advances.
    TituloPagarTest() : TitulosPagarTeste("1, 2", false) {}

    void SetUp() override {
        // These tests count and list the titles they make: the demo's own go.
        testDb.Exec("DELETE FROM talpo_fin.titulo_pagar_aprovacao WHERE sequencial_titulo_pagar > 9000");
        // The approvals above go first because they point at these titles by key. The keys the
        // tests pass to Titulo stay below 1000, clear of the demo's range.
        testDb.Exec("DELETE FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar > 9000");
        // The base setup runs last, so whatever it reads meets the table already without the
        // demo's titles.
        TitulosPagarTeste::SetUp();
    }

    // This is the list's own query, not a copy: moving, editing or cancelling here changes the row
    // the detail window saves.
    TQuery& Titulos() { return *F_Titulo_Pagar->Q_TituloPagar; }

    // A stored title of the demo's first plant, created by `usuario`.
    void Titulo(int chave, const std::string& campos = "", const std::string& valores = "",
                const std::string& usuario = "upper(session_user)") {
        // The texts are spliced into the statement. `campos` and `valores` must each begin with a
        // comma and match in number, and `usuario` is an SQL expression, so a literal name brings
        // its own quotes, as in "'OUTRO'". A column already listed here cannot be named again in
        // `campos`, since PostgreSQL refuses a column given twice; that is why tests change the
        // due date, origin or value with an UPDATE afterwards.
        testDb.Exec("INSERT INTO talpo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                    "codigo_fornecedor, numero_titulo, data_emissao, data_vencimento_original, data_vencimento, "
                    "codigo_indice, origem, valor, sequencial_especie_titulo, usuario_criacao" +
                    campos + ") VALUES (" + std::to_string(chave) +
                    ", 1, 1, 5201, 'NF-" + std::to_string(chave) +
                    "', current_date - 10, current_date + 5, current_date + 5, 1, 'D', 1500, 1, " + usuario + valores +
                    ")");
    }

    // Opens the list as the order detail does.
    void Abre(double chave, const char* aberto = nullptr, const char* liquidado = nullptr,
              const char* vencido = nullptr) {
        AbreLista(*F_Titulo_Pagar, chave, aberto, liquidado, vencido);
    }

    // The titles the search lists for the three state boxes.
    std::string Pesquisa(bool abertos, bool liquidados, bool vencidos) {
        // The boxes must be set before the click, because the handler builds the criteria from
        // them. Field, operator and search text are left as the caller set them, so a test can
        // combine them with any state.
        F_Titulo_Pagar->CheckBox1->SetChecked(abertos);
        F_Titulo_Pagar->CheckBox2->SetChecked(liquidados);
        F_Titulo_Pagar->CheckBox3->SetChecked(vencidos);
        F_Titulo_Pagar->B_PesquisaClick(nullptr);
        return Chaves();
    }
    // Joins the keys in list order, so a comparison with the result checks the sorting as well as
    // the selection; an empty list gives an empty string.
    std::string Chaves() {
        std::string chaves;
        // The loop leaves the cursor at the end of the list. A test that needs a certain row
        // afterwards has to locate it or open the list again.
        for (Titulos().First(); !Titulos().Eof(); Titulos().Next())
            chaves += (chaves.empty() ? "" : ",") + Titulos().FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString();
        return chaves;
    }

    // A new title as the list's insert leaves it, ready to save.
    void NovoTitulo() {
        // Key 1 matches no title, so the insert starts from an empty list and its defaults cannot
        // come from a neighbouring row.
        Abre(1);
        Titulos().Insert();
        Titulos().FieldByName("CODIGO_FORNECEDOR")->SetAsFloat(5202);
        // The supplier's name is set by hand next to its code because the save refuses a title
        // whose supplier name is empty, as the refusal cases below show.
        Titulos().FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("Agropecuária Santa Helena Ltda");
        Titulos().FieldByName("NUMERO_TITULO")->SetAsString("123");
        // Due date and original due date are set alike. The issue date is left as the insert
        // filled it in.
        Titulos().FieldByName("DATA_VENCIMENTO")->SetAsDateTime(IncDay(DateOf(workstation::Date()), 10));
        Titulos().FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(IncDay(DateOf(workstation::Date()), 10));
        Titulos().FieldByName("VALOR")->SetAsFloat(750.25);
        Titulos().FieldByName("CODIGO_INDICE")->SetAsInteger(1);
    }

    // Saves through the title detail's Grava; true when it went through.
    bool Grava() {
        // Only EAbort counts as a refusal by the save rules. Another exception, such as an error
        // from the server, passes through and fails the test instead of looking like an expected
        // refusal.
        try {
            F_Titulo_Pagar_Detalhe->Grava();
            return true;
        } catch (const EAbort&) {
            return false;
        }
    }

    // Gives an empty string when nothing was shown, so a missing message fails the comparison
    // instead of reading the back of an empty list.
    std::string UltimaMensagem() const {
        const auto mensagens = ui.Messages();
        return mensagens.empty() ? std::string() : mensagens.back().text;
    }
};

// ---- Opening: the key, the state blocks, the user's titles ----------------------------

TEST_F(TituloPagarTest, OpeningOnAKeyThatIsNotThereGivesAnEmptyListIntoWhichTheInsertStillWorks) {
    Abre(1);
    EXPECT_TRUE(Titulos().IsEmpty());
    Titulos().Insert();
    // The key is assigned on insert, before anything is saved. Other tests rely on this when they
    // read the key first and look the stored row up by it afterwards.
    EXPECT_GT(Titulos().FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat(), 0);
    EXPECT_EQ(Titulos().FieldByName("ORIGEM")->AsString(), "D");
    EXPECT_EQ(Titulos().FieldByName("CODIGO_ESPECIE")->AsString(), "DUP"); // preferred over "ADT"
    EXPECT_EQ(Titulos().FieldByName("TIPO_DESCONTO")->AsString(), "P");
    EXPECT_EQ(Titulos().FieldByName("DESC_TIPO_DESCONTO")->AsString(), "%");
    EXPECT_EQ(Titulos().FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "00");
    EXPECT_EQ(Titulos().FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger(), 1);
    // The lower-case names reach the same fields as the upper-case ones used elsewhere, so the
    // lookup by name does not depend on case.
    EXPECT_EQ(Titulos().FieldByName("codigo_indice")->AsInteger(), 1);
    EXPECT_EQ(Titulos().FieldByName("descricao_indice")->AsString(), "Real");
    EXPECT_EQ(Titulos().FieldByName("VALOR")->AsFloat(), 0);
}

TEST_F(TituloPagarTest, AUserWithoutSpeciesStillGetsARowWithSpeciesZero) {
    // With no species granted to anyone, the insert finds none to prefer. It must fall back to
    // species 0 and an empty code rather than fail.
    testDb.Exec("DELETE FROM talpo_fin.especie_titulo_usuario");
    Abre(1);
    Titulos().Insert();
    EXPECT_EQ(Titulos().FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsFloat(), 0);
    EXPECT_EQ(Titulos().FieldByName("CODIGO_ESPECIE")->AsString(), "");
}

TEST_F(TituloPagarTest, TheStateBoxesChooseTheBlocksAndOnlyTheUsersOwnTitlesShowWithoutTheViewRight) {
    Titulo(901);                                                             // open, not due
    Titulo(902);                                                             // open, overdue
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET data_vencimento = current_date - 3 WHERE sequencial_titulo_pagar = 902");
    Titulo(903, ", data_baixa, valor_pago", ", current_date - 1, 1500");     // settled
    Titulo(904, "", "", "'OUTRO'");                                          // someone else's
    // The expected strings also fix the order: 902, due three days ago, comes before 901 and 903,
    // which are due in five days and follow by key. 904 is missing from all of these because
    // another user created it.
    EXPECT_EQ(Pesquisa(true, false, true), "902,901");  // S/N/S: every open title
    EXPECT_EQ(Pesquisa(true, false, false), "901");     // S/N/N: open and not due
    EXPECT_EQ(Pesquisa(false, false, true), "902");     // N/N/S: open and overdue
    EXPECT_EQ(Pesquisa(false, true, false), "903");     // N/S/N: settled
    EXPECT_EQ(Pesquisa(false, false, false), "902,901,903"); // N/N/N: no state condition

    // The employee row is tied to the database user by its username. Its view flag of 1 lifts the
    // restriction to own titles, so 904 joins the same search.
    testDb.Exec("INSERT INTO talpo_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_pagar) "
                "VALUES (99, 'Financeiro', upper(session_user), 1)");
    EXPECT_EQ(Pesquisa(false, false, false), "902,901,903,904");
}

TEST_F(TituloPagarTest, ATitleWithASpeciesTheUserMayNotUseOrOfACompanyNotAllowedIsNotListed) {
    Titulo(905);
    Titulo(906, "", "", "upper(session_user)");
    // Title 906 is moved to species 2 and the next statement takes that species from the user, so
    // 906 stays hidden in both searches below, whatever the companies allow.
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET sequencial_especie_titulo = 2 WHERE sequencial_titulo_pagar = 906");
    testDb.Exec("DELETE FROM talpo_fin.especie_titulo_usuario WHERE sequencial_especie_titulo = 2");
    // Once the user has an entry for company 2 only, the titles of company 1 disappear. Adding
    // company 1 brings back 905 alone.
    testDb.Exec("INSERT INTO talpo.usuario_empresa (usuario, codigo_empresa) VALUES (upper(session_user), 2)");
    EXPECT_EQ(Pesquisa(false, false, false), "");
    testDb.Exec("INSERT INTO talpo.usuario_empresa (usuario, codigo_empresa) VALUES (upper(session_user), 1)");
    EXPECT_EQ(Pesquisa(false, false, false), "905");
}

// ---- The search: operator and field whitelisted, the value bound ---------------------------

TEST_F(TituloPagarTest, ContainingSearchBindsTheTrimmedUpperCasedTextAndTurnsOnlyBlock00IntoLike) {
    Titulo(907);
    // The searched letters stand inside the number, so only a containing search finds it: an exact
    // or a prefix comparison would miss XABCY. Title 908 keeps its number NF-908 and must not
    // match.
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET numero_titulo = 'XABCY' WHERE sequencial_titulo_pagar = 907");
    Titulo(908);
    F_Titulo_Pagar->ComboBox1->SetItemIndex(0); // "Numero_Titulo"
    F_Titulo_Pagar->ComboBox2->SetItemIndex(0); // "Contendo"
    // The blanks and the lower case are deliberate: " abc " has to arrive as %ABC% in the
    // parameter.
    F_Titulo_Pagar->Word_Search->SetText(" abc ");
    EXPECT_EQ(Pesquisa(false, false, false), "907");
    EXPECT_EQ(Titulos().ParamByName("NUMERO_TITULO")->AsString(), "%ABC%");
    int likes = 0;
    // Walks through the SQL as the search left it. A line with LIKE must belong to block 00, so a
    // rewrite that spilled into another criteria block would show up here with its line.
    for (int i = 0; i < Titulos().SQL().Count(); ++i) {
        const std::string& linha = Titulos().SQL()[i];
        if (linha.find("LIKE") == std::string::npos) continue;
        ++likes;
        EXPECT_NE(linha.find("CRITERIO-00"), std::string::npos) << linha;
    }
    // Block 00 stands in three lines of the statement, and the rewrite has to reach all of them,
    // not just the first.
    EXPECT_EQ(likes, 3);
}

TEST_F(TituloPagarTest, AnAmountSearchRewritesOnlyItsBlockAndBindsANumber) {
    Titulo(909);
    // The value 99 tells a numeric comparison from a textual one: as a number it is below 1000,
    // but as text "99" sorts after "1000" and would be listed.
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET valor = 99 WHERE sequencial_titulo_pagar = 909");
    Titulo(910);
    F_Titulo_Pagar->ComboBox1->SetItemIndex(9); // "Valor"
    // Changing the field refills the operator box, so the handler has to run before an operator is
    // picked by position.
    F_Titulo_Pagar->ComboBox1Change(nullptr);
    ASSERT_EQ(F_Titulo_Pagar->ComboBox2->Items.Count(), 6);
    F_Titulo_Pagar->ComboBox2->SetItemIndex(4); // ">="
    F_Titulo_Pagar->Word_Search->SetText("1000");
    EXPECT_EQ(Pesquisa(false, false, false), "910");
    for (int i = 0; i < Titulos().SQL().Count(); ++i) {
        const std::string& linha = Titulos().SQL()[i];
        // The two sides must agree line by line: a criteria line has the operator exactly when it
        // belongs to block 09, the chosen field's position. Lines on DATA_VENCIMENTO are left out
        // of the left side because the due date conditions may use >= on their own account.
        EXPECT_EQ(linha.find(">=") != std::string::npos && linha.find("CRITERIO-") != std::string::npos &&
                      linha.find("DATA_VENCIMENTO") == std::string::npos,
                  linha.find("CRITERIO-09") != std::string::npos)
            << linha;
    }
}

TEST_F(TituloPagarTest, AnOperatorOrFieldOutsideTheListsIsRefusedBeforeAnySqlIsWritten) {
    Titulo(911);
    // The cases are an operator that is in no list, "Contendo" on the amount field, which does not
    // accept it, and the positions 14 and -1, which name no search field.
    struct Caso {
        int campo;
        std::string operador;
    } casos[] = {{0, "= 1; DROP TABLE talpo_fin.titulo_pagar; --"}, {9, "Contendo"}, {14, "="}, {-1, "="}};
    for (const Caso& caso : casos) {
        F_Titulo_Pagar->ComboBox1->SetItemIndex(caso.campo);
        // The box is filled with the case's own text, so the refusal must come from the search's
        // check of the operator and not from what the box happens to offer.
        F_Titulo_Pagar->ComboBox2->Items.Clear();
        F_Titulo_Pagar->ComboBox2->Items.Add(caso.operador);
        F_Titulo_Pagar->ComboBox2->SetItemIndex(0);
        F_Titulo_Pagar->Word_Search->SetText("1");
        EXPECT_THROW(F_Titulo_Pagar->B_PesquisaClick(nullptr), Exception) << caso.operador;
    }
    // Title 911 is the only one in the table, so a count of 1 shows both that the table still
    // exists and that its row was not touched.
    EXPECT_EQ(testDb.Scalar("SELECT count(*) FROM talpo_fin.titulo_pagar"), "1");
}

TEST_F(TituloPagarTest, TheSupplierCodeSearchComparesAsTextAndAQuoteStaysAValue) {
    Titulo(912);
    F_Titulo_Pagar->ComboBox1->SetItemIndex(10); // "Código Fornecedor"
    F_Titulo_Pagar->ComboBox1Change(nullptr);
    F_Titulo_Pagar->ComboBox2->SetItemIndex(1); // "Iniciado"
    // The code is a number, yet the prefix 52 has to find supplier 5201. This works only when the
    // code is compared as text.
    F_Titulo_Pagar->Word_Search->SetText("52");
    EXPECT_EQ(Pesquisa(false, false, false), "912");
    // The quotes remain part of the value: the whole text is taken as a prefix of the supplier
    // code, and no code begins that way. The leading 5 alone would have matched 5201.
    F_Titulo_Pagar->Word_Search->SetText("5' OR '1' = '1");
    EXPECT_EQ(Pesquisa(false, false, false), "");
}

// ---- Save rules ----------------------------------------------------------------------

TEST_F(TituloPagarTest, ANewTitleIsSavedWithItsNullRulesAndARemarkLongerThan255Characters) {
    NovoTitulo();
    const std::string observacao(300, 'x');
    Titulos().FieldByName("OBSERVACAO")->SetAsString(observacao);
    // Two cleared fields show the null rules: the bank's title number is stored as a single dot
    // and the fine as 0.00, not as nulls.
    Titulos().FieldByName("NUMERO_TITULO_BANCO")->Clear();
    Titulos().FieldByName("MULTA")->Clear();
    // The key is read while the row is still the current one, for the SQL that checks the stored
    // title and for reopening it.
    const std::string chave = Titulos().FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString();
    ASSERT_TRUE(Grava()) << ui.TranscriptText();
    EXPECT_EQ(testDb.Scalar("SELECT length(observacao) || '|' || numero_titulo_banco || '|' || multa || '|' || valor || "
                            "'|' || (usuario_criacao = upper(session_user)) FROM talpo_fin.titulo_pagar "
                            "WHERE sequencial_titulo_pagar = " + chave),
              "300|.|0.00|750.25|true");

    // A change of the stored title keeps the whole remark too.
    Abre(std::stod(chave), "S", "S", "S");
    // Only the amount is changed here. The remark goes through the save untouched and must still
    // have its 300 characters, which would fail if the update cut it to the field's shorter
    // length.
    Titulos().Edit();
    Titulos().FieldByName("VALOR")->SetAsFloat(800);
    ASSERT_TRUE(Grava()) << ui.TranscriptText();
    EXPECT_EQ(testDb.Scalar("SELECT length(observacao) || '|' || valor FROM talpo_fin.titulo_pagar "
                            "WHERE sequencial_titulo_pagar = " + chave),
              "300|800.00");
}

TEST_F(TituloPagarTest, EachRefusalShowsItsMessageKeepsTheRowInEditAndWritesNothing) {
    // Each case spoils one thing in a title that would otherwise be saved, either in the row being
    // inserted or in the tables the save consults, and names the exact message expected.
    struct Caso {
        const char* nome;
        std::function<void(TituloPagarTest&)> prepara;
        const char* mensagem;
    } casos[] = {
        {"sem fornecedor", [](TituloPagarTest& t) { t.Titulos().FieldByName("RAZAO_SOCIAL_FORNECEDOR")->Clear(); },
         "Fornecedor inexistente ou inativo!"},
        {"fornecedor inativo",
         [](TituloPagarTest& t) { t.testDb.Exec("UPDATE talpo_mat.fornecedor SET situacao = 'I' WHERE codigo_fornecedor = 5202"); },
         "ATENÇÃO: Este fornecedor está inativo !"},
        {"entidade inativa",
         [](TituloPagarTest& t) { t.testDb.Exec("UPDATE talpo_ven.entidade SET ativa = 0 WHERE id_entidade = 202"); },
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"empresa", [](TituloPagarTest& t) { t.Titulos().FieldByName("CODIGO_EMPRESA")->SetAsFloat(77); },
         "Empresa não permitida para este usuário! "},
        {"local", [](TituloPagarTest& t) { t.Titulos().FieldByName("CODIGO_EMPRESA_LOCAL")->SetAsFloat(77); },
         "Local de Cobrança não permitido para este usuário! "},
        {"desconto sem data", [](TituloPagarTest& t) { t.Titulos().FieldByName("DESCONTO")->SetAsFloat(5); },
         "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!"},
        {"espécie", [](TituloPagarTest& t) { t.testDb.Exec("DELETE FROM talpo_fin.especie_titulo_usuario WHERE sequencial_especie_titulo = 1"); },
         "Espécie de título não permitida para o usuário! Por favor, verifique!"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        NovoTitulo();
        caso.prepara(*this);
        // Counted after the case's preparation and before the save, so the later comparison
        // measures the save alone.
        const std::string antes = testDb.Scalar("SELECT count(*) FROM talpo_fin.titulo_pagar");
        ui.Answer(mrOk, caso.mensagem);
        EXPECT_FALSE(Grava());
        EXPECT_EQ(UltimaMensagem(), caso.mensagem);
        // The row must remain in insert after the refusal, so that the user can correct it without
        // typing it again.
        EXPECT_EQ(Titulos().State(), TDataSetState::dsInsert);
        EXPECT_EQ(testDb.Scalar("SELECT count(*) FROM talpo_fin.titulo_pagar"), antes);
        // Discards the refused row before the next round opens the list and inserts a new one.
        Titulos().Cancel();
        // Puts back what the cases changed in the tables: supplier status, entity and species
        // permission. Without this an earlier refusal could answer in place of the one under test.
        // ON CONFLICT DO NOTHING covers the rounds in which the permission was never removed.
        testDb.Exec("UPDATE talpo_mat.fornecedor SET situacao = 'A'; UPDATE talpo_ven.entidade SET ativa = 1 "
                    "WHERE id_entidade = 202; INSERT INTO talpo_fin.especie_titulo_usuario VALUES "
                    "(upper(session_user), 1) ON CONFLICT DO NOTHING");
    }
}

TEST_F(TituloPagarTest, WithCostLinesADueDate31DaysAfterTheIssueIsRefusedAnd30Pass) {
    // The limit belongs to company 1 and is counted from the issue date: 31 days is the first
    // distance refused, 30 the last one accepted.
    testDb.Exec("UPDATE talpo_fin.parametros SET dias_vencimento_futuro_pagar = 30 WHERE codigo_empresa = 1");
    testDb.Exec("INSERT INTO talpo_ger.empenho (codigo_empenho, descricao) VALUES (31, 'Gado')");
    for (const int dias : {31, 30}) {
        NovoTitulo();
        const std::string chave = Titulos().FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString();
        // The cost line is stored under the new title's key although the title itself is not saved
        // yet.
        testDb.Exec("INSERT INTO talpo_fin.custo_titulo_pagar (sequencial_titulo_pagar, codigo_empenho, valor) VALUES (" +
                    chave + ", 31, 750.25)");
        // The detail's cost query has to be closed and opened again with the new key. The line was
        // written behind its back, and the save applies the limit only when it finds cost lines.
        F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar->Close();
        F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsString(chave);
        F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar->Open();
        const TDateTime emissao = Titulos().FieldByName("DATA_EMISSAO")->AsDateTime();
        Titulos().FieldByName("DATA_VENCIMENTO")->SetAsDateTime(IncDay(emissao, dias));
        if (dias == 31) {
            ui.Answer(mrOk, "Data vencimento maior");
            EXPECT_FALSE(Grava());
            EXPECT_EQ(UltimaMensagem(), "Data vencimento maior que 30 dias!");
            // The refused title is dropped here; the next round makes a new one with its own key
            // and cost line.
            Titulos().Cancel();
        } else {
            EXPECT_TRUE(Grava()) << ui.TranscriptText();
        }
    }
    // Without cost lines any distance is saved.
    NovoTitulo();
    // Closing the query makes sure no cost line from the last round takes part in this save, which
    // puts the due date at 300 days, far past the limit.
    F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar->Close();
    Titulos().FieldByName("DATA_VENCIMENTO")->SetAsDateTime(IncDay(DateOf(workstation::Date()), 300));
    EXPECT_TRUE(Grava()) << ui.TranscriptText();
}

TEST_F(TituloPagarTest, AStandAloneTitleMayBeIssuedUpToFiveDaysBackButNotTomorrow) {
    NovoTitulo(); // origin "D", the demo's window of 5 days
    ASSERT_TRUE(F_Titulo_Pagar->habilitarDataEmissao(&Titulos()));
    // Tomorrow lies just outside the upper end of the window. The refused row stays in insert, so
    // the same row is corrected below and saved with the oldest date still accepted, five days
    // back.
    Titulos().FieldByName("DATA_EMISSAO")->SetAsDateTime(IncDay(DateOf(workstation::Date()), 1));
    ui.Answer(mrOk, "Data de Emissão não permitida!");
    EXPECT_FALSE(Grava());
    // Only the beginning of the message is compared, because the two dates that follow depend on
    // the day the test runs.
    EXPECT_NE(UltimaMensagem().find("Data de Emissão não permitida!\r Informe uma data entre "), std::string::npos);
    Titulos().FieldByName("DATA_EMISSAO")->SetAsDateTime(IncDay(DateOf(workstation::Date()), -5));
    EXPECT_TRUE(Grava()) << ui.TranscriptText();
    EXPECT_FALSE(F_Titulo_Pagar->habilitarDataEmissao(&Titulos())); // no longer inserting
}

TEST_F(TituloPagarTest, ThePayeeOfAnApprovedTitleCannotBeChangedButMayBeCleared) {
    // The title starts out approved with payee 5203, so setting 5204 is a real change of a stored
    // payee and not the first entry of one.
    Titulo(913, ", codigo_favorecido, situacao_aprovacao", ", 5203, 'A'");
    Abre(913, "S", "S", "S");
    Titulos().Edit();
    Titulos().FieldByName("CODIGO_FAVORECIDO")->SetAsFloat(5204);
    ui.Answer(mrOk, "O Favorecido não pode ser alterado");
    EXPECT_FALSE(Grava());
    EXPECT_EQ(UltimaMensagem(), "Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário "
                                "desfaça o processo de aprovação!");
    // The refusal leaves the row in edit, so the payee can be cleared on the same row. An empty
    // payee passes the rule that has just refused a different one.
    Titulos().FieldByName("CODIGO_FAVORECIDO")->Clear();
    EXPECT_TRUE(Grava()) << ui.TranscriptText();
    // The null is turned into the word nulo, so the check can tell an emptied payee from any
    // stored code.
    EXPECT_EQ(testDb.Scalar("SELECT coalesce(codigo_favorecido::text, 'nulo') FROM talpo_fin.titulo_pagar "
                            "WHERE sequencial_titulo_pagar = 913"),
              "nulo");
}

TEST_F(TituloPagarTest, TheRebateFollowsTheOccurrences) {
    Titulo(914);
    testDb.Exec("INSERT INTO talpo_fin.ocorrencia_pagar VALUES (91, 'Abatimento', 'N', 'A', 'A', 1)");
    // The complements are texts with a decimal comma. Their sum, 12,5 + 7,5 = 20, is what the
    // title must carry.
    testDb.Exec("INSERT INTO talpo_fin.historico_ocorrencia (sequencial_titulo_pagar, id_ocorrencia_pagar, complemento) "
                "VALUES (914, 91, '12,5'), (914, 91, '7,5')");
    Abre(914, "S", "S", "S");
    Titulos().Edit();
    // The typed 99 must not survive: the save replaces it with the sum of the occurrences.
    Titulos().FieldByName("ABATIMENTO")->SetAsFloat(99);
    ASSERT_TRUE(Grava()) << ui.TranscriptText();
    EXPECT_EQ(testDb.Scalar("SELECT abatimento FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 914"), "20.00");
}

// ---- Delete rules --------------------------------------------------------------------

TEST_F(TituloPagarTest, AnApprovedVisaedOrRejectedTitleIsNotDeleted) {
    // Turns the approval control on for the cases in the loop, each of which stores one approval
    // entry of a different type.
    testDb.Exec("UPDATE talpo.config_talpo SET aprovacao_pagamento = 1");
    F_Titulo_Pagar->v_origem = "O";
    const struct {
        const char* tipo;
        const char* mensagem;
    } casos[] = {{"A", "Atenção! Não é permitido excluir um título já aprovado!"},
                 {"V", "Atenção! Não é permitido excluir um título já vistado!"},
                 {"R", "Atenção! Não é permitido excluir um título reprovado!"}};
    int chave = 920;
    for (const auto& caso : casos) {
        Titulo(chave);
        testDb.Exec("INSERT INTO talpo_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo) VALUES (" +
                    std::to_string(chave) + ", '" + caso.tipo + "')");
        Abre(chave, "S", "S", "S");
        // The answers are queued in the order of the dialogs: first the question whether to
        // delete, answered yes, then the message that refuses it.
        ui.Answer(mrYes, "Deseja excluir registro?").Answer(mrOk, caso.mensagem);
        EXPECT_THROW(F_Titulo_Pagar_Detalhe->ExcluiRegistro(&Titulos()), EAbort);
        EXPECT_EQ(UltimaMensagem(), caso.mensagem);
        // The refusal must come before anything is deleted, so the title has to be in the table
        // still.
        EXPECT_EQ(testDb.Scalar("SELECT count(*) FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar = " +
                                std::to_string(chave)),
                  "1");
        // Each case gets a fresh title, so the approval entry of the previous type cannot decide
        // the next case.
        ++chave;
    }
    // From the displayed list an advance's title belongs to its own window.
    Titulo(930);
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET origem = 'A' WHERE sequencial_titulo_pagar = 930");
    F_Titulo_Pagar->v_origem = "T";
    Abre(930, "S", "S", "S");
    ui.Answer(mrYes, "Deseja excluir registro?").Answer(mrOk, "Só é permitido excluir");
    EXPECT_THROW(F_Titulo_Pagar_Detalhe->ExcluiRegistro(&Titulos()), EAbort);
    EXPECT_NE(UltimaMensagem().find("Só é permitido excluir Títulos de Origem"), std::string::npos);
}

// ---- Change, audit text, colours -----------------------------------------------------------

TEST_F(TituloPagarTest, AnApprovedTitleOpensForChangeOnlyWhenItsOwnCompanyAllowsIt) {
    Titulo(940);
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET codigo_empresa = 2, codigo_empresa_local = 2 "
                "WHERE sequencial_titulo_pagar = 940");
    testDb.Exec("INSERT INTO talpo_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo) VALUES (940, 'A')");
    // The session's company (1) forbids changes; the title's (2) allows them.
    Abre(940, "S", "S", "S");
    // Starts as inactive, a state neither check expects, so a window that never opened fails the
    // test.
    TDataSetState estado = TDataSetState::dsInactive;
    // The script has to be registered before the click that opens the window. The state is read
    // inside it, while the window is open, because the row may have left edit by the time the
    // click returns.
    ui.When("TF_Titulo_Pagar_Detalhe").Do([&](TCustomForm&) { estado = Titulos().State(); }).Click("B_Sair");
    F_Titulo_Pagar->B_AlteraClick(nullptr);
    EXPECT_EQ(estado, TDataSetState::dsEdit);
    EXPECT_TRUE(F_Titulo_Pagar_Detalhe->AtivaOuDesativa);
    // Searching backwards from position 0 finds the text only at the very start, so this checks
    // that the audit text begins with the key and the issue date.
    EXPECT_EQ(F_Titulo_Pagar->Log_Talpo.rfind("Chave: 940; Emissao: ", 0), 0u) << F_Titulo_Pagar->Log_Talpo;
    // The audit text writes amounts the Brazilian way: the stored 1500 appears as 1.500,00.
    EXPECT_NE(F_Titulo_Pagar->Log_Talpo.find("; Valor: 1.500,00; "), std::string::npos) << F_Titulo_Pagar->Log_Talpo;

    // Withdrawing the right from company 2 is enough to change the result: the same title now
    // opens in browse with its controls off.
    testDb.Exec("UPDATE talpo_fin.parametros SET altera_titulo_pagar = 0 WHERE codigo_empresa = 2");
    ui.When("TF_Titulo_Pagar_Detalhe").Do([&](TCustomForm&) { estado = Titulos().State(); }).Click("B_Sair");
    F_Titulo_Pagar->B_AlteraClick(nullptr);
    EXPECT_EQ(estado, TDataSetState::dsBrowse);
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe->AtivaOuDesativa);
}

TEST_F(TituloPagarTest, OpenTitlesAreDrawnBlueAndOverdueOnesRed) {
    Titulo(950);
    Titulo(951);
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET data_vencimento = current_date - 1 WHERE sequencial_titulo_pagar = 951");
    // A settlement date takes the title out of both colours: 952 is drawn black, while 950, due in
    // five days, is blue and 951, due yesterday, is red.
    Titulo(952, ", data_baixa, valor_pago", ", current_date, 1500");
    const struct {
        double chave;
        TColor fonte;
    } casos[] = {{950, clBlue}, {951, clRed}, {952, clBlack}};
    for (const auto& c : casos) {
        // Opened by its own key, each title is alone in the grid, which is why the drawing can be
        // read from row 1.
        Abre(c.chave, "S", "S", "S");
        EXPECT_EQ(ui.CellAsDrawn(*F_Titulo_Pagar, "DBGrid1", 1, "NUMERO_TITULO").font, c.fonte) << c.chave;
    }
}

TEST_F(TituloPagarTest, TheListShowsItsColumnsInOrderAndThePagForPictureByTheBanksReturn) {
    Titulo(950);
    Titulo(951);
    testDb.Exec("INSERT INTO talpo_fin.item_pagamento_eletronico (sequencial_titulo_pagar, data_envio) "
                "VALUES (951, current_date)");
    // Key 0 does not narrow the list to one title: both 950 and 951 are located in it below.
    Abre(0, "S", "S", "S");
    std::string colunas;
    for (int c = 0; c < F_Titulo_Pagar->DBGrid1->Columns().Count(); ++c)
        colunas += F_Titulo_Pagar->DBGrid1->Columns()[c]->DisplayCaption() + "|";
    EXPECT_EQ(colunas, "Empresa|Chave|Espécie|Número|Fornecedor|Favorecido|Vencimento|Moeda|Valor|Situação|PagFor|"
                       "Valor Atualizado|Valor Pago|Nº Título Banco|Vencto Original|Liquidação|Tipo Baixa|"
                       "Modalidade Pagamento|Banco Pagamento|Agência Pagamento|Conta Corrente Pagamento|"
                       "Documento Pagamento|No. Ordem Venda|No. Referência Frigorífico|No. Frigorífico Cliente|");
    TQuery& t = Titulos();
    for (const auto& [chave, imagem] : {std::pair{950, "PagFor"}, {951, "PagForRetorno"}}) {
        // Locating the title moves the cursor to it, so RecNo then gives the grid row to look at,
        // whatever the sorting.
        ASSERT_TRUE(t.Locate("SEQUENCIAL_TITULO_PAGAR", Variant(chave)));
        const DrawnCell celula = ui.CellAsDrawn(*F_Titulo_Pagar, "DBGrid1", t.RecNo(), "PagFor");
        // Title 951 has an electronic payment item with a sending date and shows PagForRetorno;
        // 950 has no item and shows PagFor.
        EXPECT_EQ(celula.picture, imagem) << chave;
        EXPECT_EQ(ui.CellAsDrawn(*F_Titulo_Pagar, "DBGrid1", t.RecNo(), "Número").text, "NF-" + std::to_string(chave));
        // The picture belongs to its own column only. The number column of the same row has text
        // and no picture.
        EXPECT_EQ(ui.CellAsDrawn(*F_Titulo_Pagar, "DBGrid1", t.RecNo(), "Número").picture, "");
    }
}

TEST_F(TituloPagarTest, TheAuditWriteLogsOnlyWhileTheSettingIsZeroAndThenEmptiesTheText) {
    std::string log = "Chave: 1";
    // With the setting as the test finds it nothing is logged, and the text must stay as it was.
    F_Titulo_Pagar->Registra_Log_Talpo(log, "Alteração", "F_Titulo_Pagar");
    EXPECT_EQ(log, "Chave: 1");
    // The value 0 is the one that turns the writing on, the reverse of what the column's name
    // suggests.
    testDb.Exec("UPDATE talpo.config_talpo SET ativa_log_auditoria = 0");
    F_Titulo_Pagar->Registra_Log_Talpo(log, "Alteração", "F_Titulo_Pagar");
    // The text is passed by reference, and a call that logs it hands it back empty.
    EXPECT_EQ(log, "");
    EXPECT_EQ(testDb.Scalar("SELECT form || '|' || action || '|' || observacao FROM talpo.log_talpo"),
              "F_Titulo_Pagar|Alteração|Chave: 1");
}

} // namespace

namespace {

// ---- The title detail's amounts, charges and net value ---------------------------------

class ValoresTituloTest : public TituloPagarTest {
public:
    void TearDown() override {
        // The clock is set through a free function and not held by the fixture, so a date fixed
        // here would carry over into later tests if it were not taken back.
        workstation::SetClock({});
        TituloPagarTest::TearDown();
    }
    // Fixes today's date for code that asks the workstation clock. The lambda keeps its own copy
    // of the date, as it is called long after this method has returned. A test that does not call
    // it runs on the real date.
    void Hoje(int ano, int mes, int dia) {
        const TDateTime hoje = EncodeDate(ano, mes, dia);
        workstation::SetClock([hoje] { return hoje; });
    }
    TField* Campo(const char* nome) { return Titulos().FieldByName(nome); }
    // Amounts are parsed from text with a decimal point straight into a decimal, so no binary
    // rounding enters the sums being checked.
    void Poe(const char* nome, const char* valor) { Campo(nome)->SetAsDecimal(Decimal::Parse(valor)); }
    // The result is compared as text, which also fixes its number of decimal places: 850.0000 and
    // 850.00 would not be equal here.
    std::string Liquido() { return F_Titulo_Pagar_Detalhe->CalculaValorLiquidoTitulo().ToString(); }
};

TEST_F(ValoresTituloTest, NetValueFollowsTheDueDateTheWeekendTheDiscountsTheRebateAndTheFee) {
    NovoTitulo();
    Poe("VALOR", "1000.00");
    Poe("MULTA", "20.00");
    Poe("MORA_DIARIA", "1.50");
    Campo("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(EncodeDate(2026, 12, 12)); // a Saturday
    Hoje(2026, 12, 14); // Monday: the weekend's due date moves to today
    EXPECT_EQ(Liquido(), "1000.00");
    Hoje(2026, 12, 15); // Tuesday: fine and three days of late charge
    // The days run from the Saturday itself and not from the Monday it was moved to: 1000.00 +
    // 20.00 + 3 x 1.50 = 1024.50.
    EXPECT_EQ(Liquido(), "1024.50");

    // Without a due date no charge runs at all.
    Campo("DATA_VENCIMENTO_ORIGINAL")->Clear();
    // The fine and the daily charge are still filled in; it is the missing original due date that
    // keeps them out.
    EXPECT_EQ(Liquido(), "1000.00");

    // 10 % off 1.000,00 until its date, nothing after it; the boleto fee is added.
    Campo("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(EncodeDate(2026, 12, 31));
    Poe("DESCONTO", "10");
    Campo("DESC_TIPO_DESCONTO")->SetAsString("%");
    Campo("DATA_DESCONTO")->SetAsDateTime(EncodeDate(2026, 12, 15));
    Poe("TAXA_BOLETO", "3.20");
    // Today is the 15th, the discount's own last day, and it still counts: 1000 - 100 + 3.20 =
    // 903.20. The four places come from the percentage calculation. One day later the 100 is no
    // longer taken off.
    EXPECT_EQ(Liquido(), "903.2000");
    Hoje(2026, 12, 16);
    EXPECT_EQ(Liquido(), "1003.20");

    // With a rebate only one discount counts: the discount while it is above 0.
    Poe("TAXA_BOLETO", "0");
    // The fee is back to 0 and today is the 16th, so only the rebate and the discounts act on the
    // 1000 from here on.
    Poe("ABATIMENTO", "50.00");
    Poe("DESCONTO_DIARIO", "1.00"); // 15 days before the due date
    Campo("DATA_DESCONTO")->SetAsDateTime(EncodeDate(2026, 12, 20));
    // The discount's date is moved ahead, so it is in force again: 1000 - 100 - 50 = 850. The
    // daily discount, worth 15 x 1.00, is left out while the percentage stands above 0.
    EXPECT_EQ(Liquido(), "850.0000");
    Poe("DESCONTO", "0");
    // With the percentage at 0 the daily discount takes its place: 1000 - 50 - 15 = 935.
    EXPECT_EQ(Liquido(), "935.00");
    Poe("ABATIMENTO", "0");
    // Without the rebate the daily discount still applies by itself: 1000 - 15 = 985.
    EXPECT_EQ(Liquido(), "985.00");

    // A settled title is worth nothing more.
    Campo("DATA_BAIXA")->SetAsDateTime(EncodeDate(2026, 12, 16));
    EXPECT_EQ(Liquido(), "0");
}

TEST_F(ValoresTituloTest, PercentagesAreExactAndRoundingTiesGoToTheEvenCent) {
    NovoTitulo();
    Poe("VALOR", "1234.57");
    Poe("JUROS_MULTA", "2.5");
    // Setting the field does not calculate anything by itself; leaving the percentage's edit does,
    // so the test calls its exit handler directly.
    F_Titulo_Pagar_Detalhe->dbMultaPercExit(nullptr);
    // 2,5 % of 1.234,57 is 30,86425, which the column keeps at its two places.
    EXPECT_EQ(Campo("MULTA")->AsDecimal(), Decimal::Parse("30.86"));
    // Both values lie exactly halfway between two cents. 2.345 goes down to the even 4 and 2.355
    // goes up to the even 6, where rounding half up would give 2.35 for the first.
    EXPECT_EQ(ArredondaValor(2, Decimal::Parse("2.345")).ToString(), "2.34");
    EXPECT_EQ(ArredondaValor(2, Decimal::Parse("2.355")).ToString(), "2.36");
    // The net value follows each exit.
    EXPECT_EQ(Campo("VALOR_LIQUIDO")->AsDecimal(), F_Titulo_Pagar_Detalhe->CalculaValorLiquidoTitulo());
}

TEST_F(ValoresTituloTest, EachChargeClearsItsRivalAndALateDiscountDateIsEmptied) {
    NovoTitulo();
    Poe("VALOR", "1000");
    Poe("VALOR_JUROS", "15");
    Poe("JUROS_MORA", "1");
    // Leaving the percentage computes the daily charge, 1 % of 1000 = 10, and sets the interest
    // amount to zero, since the two exclude each other.
    F_Titulo_Pagar_Detalhe->dbMoraPercExit(nullptr);
    EXPECT_EQ(Campo("MORA_DIARIA")->AsDecimal(), Decimal(10));
    EXPECT_TRUE(Campo("VALOR_JUROS")->AsDecimal().IsZero());

    Poe("VALOR_JUROS", "15");
    // The same rule in the other direction: the interest amount entered last clears both the daily
    // charge and the percentage it came from.
    F_Titulo_Pagar_Detalhe->DBEdit12Exit(nullptr);
    EXPECT_TRUE(Campo("MORA_DIARIA")->AsDecimal().IsZero());
    EXPECT_TRUE(Campo("JUROS_MORA")->AsDecimal().IsZero());

    Poe("DESCONTO", "5");
    Campo("DATA_DESCONTO")->SetAsDateTime(DateOf(workstation::Date()));
    Poe("DESCONTO_DIARIO", "1");
    // A daily discount clears the percentage discount together with its limit date, which would
    // have nothing left to limit.
    F_Titulo_Pagar_Detalhe->DBEdit16Exit(nullptr);
    EXPECT_TRUE(Campo("DESCONTO")->AsDecimal().IsZero());
    EXPECT_TRUE(Campo("DATA_DESCONTO")->IsNull());

    Poe("DESCONTO", "5");
    // In return, the discount entered last clears the daily one.
    F_Titulo_Pagar_Detalhe->AdrockDBCalcEdit4Exit(nullptr);
    EXPECT_TRUE(Campo("DESCONTO_DIARIO")->AsDecimal().IsZero());

    // A discount date after the due date: the message, and the date emptied.
    Campo("DATA_DESCONTO")->SetAsDateTime(IncDay(Campo("DATA_VENCIMENTO")->AsDateTime(), 1));
    ui.Answer(mrOk, "Data Limite");
    F_Titulo_Pagar_Detalhe->DBEdit8Exit(nullptr);
    EXPECT_EQ(UltimaMensagem(),
              "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!");
    EXPECT_TRUE(Campo("DATA_DESCONTO")->IsNull());
}

TEST_F(ValoresTituloTest, AnUnknownCurrencyIsWarnedAsAnEmptyOneAndTheServerRefusesIt) {
    NovoTitulo();
    for (const char* codigo : {"", "99"}) {
        F_Titulo_Pagar_Detalhe->DBEdit4->SetText(codigo);
        // The edit's text is set by hand, so the code also goes into the field. For the empty case
        // the field keeps the insert's currency, and the warning must come from the empty edit.
        if (*codigo) Campo("CODIGO_INDICE")->SetAsString(codigo);
        ui.Answer(mrOk, "Moeda Inválida");
        F_Titulo_Pagar_Detalhe->DBEdit4Exit(nullptr);
        EXPECT_EQ(UltimaMensagem(), "Moeda Inválida") << codigo;
    }
    // Saving it anyway: the warning once more on leaving the edit, then the server refuses the code.
    ui.Answer(mrOk, "Moeda Inválida");
    // The loop ends with code 99 in the row. The save is called directly and not through the
    // fixture's helper, because the server's refusal does not have to be an EAbort.
    EXPECT_ANY_THROW(F_Titulo_Pagar_Detalhe->Grava());
    EXPECT_EQ(testDb.Scalar("SELECT count(*) FROM talpo_fin.titulo_pagar WHERE numero_titulo = '123'"), "0");
}

TEST_F(ValoresTituloTest, AnEmptyDueDateKeepsTheFocusOnIt) {
    Titulo(60, "", "");
    Abre(60, "S", "S", "S");
    // The script empties the due date and leaves it, finds the focus back on it, then enters a
    // date and can leave. The final save must store the typed date.
    ui.When("TF_Titulo_Pagar_Detalhe")
        .Tab("TabSheet1")
        .Focus("DBDateEdit3")
        .Do([](TCustomForm&) { F_Titulo_Pagar->Q_TituloPagar->FieldByName("DATA_VENCIMENTO")->Clear(); })
        .Leave("DBDateEdit3")
        .Do([](TCustomForm& f) { EXPECT_EQ(f.ActiveControl(), static_cast<TWinControl*>(F_Titulo_Pagar_Detalhe->DBDateEdit3)); })
        .Type("DBDateEdit3", "20/12/2030")
        .Leave("DBDateEdit3")
        .Do([](TCustomForm& f) { EXPECT_NE(f.ActiveControl(), static_cast<TWinControl*>(F_Titulo_Pagar_Detalhe->DBDateEdit3)); })
        .Click("B_Grava");
    // Answers the warning raised when the empty date is left. It is queued before the click below,
    // which opens the window and sets the script going.
    ui.Answer(mrOk, "Atenção! Informe a data de vencimento! ");
    F_Titulo_Pagar->B_AlteraClick(nullptr);
    EXPECT_EQ(testDb.Scalar("SELECT to_char(data_vencimento, 'DD/MM/YYYY') FROM talpo_fin.titulo_pagar "
                            "WHERE sequencial_titulo_pagar = 60"),
              "20/12/2030")
        << ui.TranscriptText();
}

TEST_F(ValoresTituloTest, EditRulesLockPayrollTitlesKeepTheCurrencyOfPaidOnesAndDropNewForContracts) {
    // Paid is what its payment history holds, not the amount paid it carries.
    Titulo(60, "", "");
    // Title 60 gets a row in the payment history and no amount paid, while 59 gets the amount and
    // no history. Only the first may lose its currency edit.
    testDb.Exec("INSERT INTO talpo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, valor, data) "
                "VALUES (1, 60, 100, current_date)");
    Titulo(59, ", valor_pago", ", 100");
    Titulo(61, "", "");
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET origem = 'L' WHERE sequencial_titulo_pagar = 61");
    Titulo(62, "", "");
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET origem = 'T' WHERE sequencial_titulo_pagar = 62");
    // Puts the row in edit first and then calls the show handler directly, so the rules are
    // applied to an editable row without opening the window. The caller cancels the edit before
    // going on to the next title.
    auto abre = [&](int chave) {
        Abre(chave, "S", "S", "S");
        Titulos().Edit();
        F_Titulo_Pagar_Detalhe->FormShow(nullptr);
    };
    abre(60);
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe->DBEdit4->Enabled());
    EXPECT_EQ(F_Titulo_Pagar_Detalhe->DBEdit4->Color(), clBtnFace);
    EXPECT_TRUE(F_Titulo_Pagar_Detalhe->B_Novo->Visible());
    Titulos().Cancel();
    abre(59);
    // An amount paid of 100 without any payment history leaves the currency open.
    EXPECT_TRUE(F_Titulo_Pagar_Detalhe->DBEdit4->Enabled());
    Titulos().Cancel();

    abre(61);
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe->DBEdit7->Enabled());
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe->dbMultaPerc->Enabled());
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe->edmObservacao->Enabled());
    // On a title of origin L the remark for the electronic payment is the exception: it must be
    // both enabled and writable while the ordinary remark is disabled.
    EXPECT_TRUE(F_Titulo_Pagar_Detalhe->edmObservacaoPagEletronico->Enabled());
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe->edmObservacaoPagEletronico->ReadOnly());
    Titulos().Cancel();

    // A contract's title without its contract is told so when its instructions open and save it.
    ui.Answer(mrOk, "É necessário informar o contrato !");
    abre(62);
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe->B_Novo->Visible());
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe->Novo1->Enabled());
    // These are the positions expected of the toolbar's remaining buttons when B_Novo is hidden.
    EXPECT_EQ(F_Titulo_Pagar_Detalhe->B_Sair->Left(), 76);
    EXPECT_EQ(F_Titulo_Pagar_Detalhe->ToolButton1->Left(), 152);
    EXPECT_EQ(F_Titulo_Pagar_Detalhe->b_parcela->Left(), 160);
    Titulos().Cancel();

    // A tax withholding's title: read-only but for changing cost lines and
    // instructions, deleting an instruction, the remarks and the occurrences.
    Titulo(63, ", sequencial_tributacao_entrada", ", 1");
    abre(63);
    const TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
    EXPECT_TRUE(d.DBEdit7->ReadOnly());
    // The list's type is written out because the controls are of different classes, and a bare
    // list in braces would have no common pointer type to deduce.
    for (const TControl* c : std::initializer_list<const TControl*>{d.b_modifica, d.SpeedButton2, d.SpeedButton3,
                                                                   d.TabSheet5, d.b_add_ocorrencia, d.b_del_ocorrencia,
                                                                   d.edmObservacao, d.edmObservacaoPagEletronico})
        EXPECT_TRUE(c->Enabled()) << c->Name();
    for (const TControl* c : std::initializer_list<const TControl*>{d.b_adiciona, d.b_exclui, d.b_parcela, d.SpeedButton1})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    Titulos().Cancel();
}

TEST_F(ValoresTituloTest, AnApprovedTitleUnderApprovalControlKeepsOnlyItsNumberAndRemarksOrAForecastsValues) {
    // The locks checked here belong to the approval control, so it is switched on before the
    // windows are prepared.
    testDb.Exec("UPDATE talpo.config_talpo SET aprovacao_pagamento = 1");
    Titulo(63, ", situacao_aprovacao", ", 'A'");
    Titulo(64, ", situacao_aprovacao", ", 'V'");
    // Title 64 differs from 63 in two ways, its status V and its origin P, and with them it keeps
    // the value edits that 63 loses.
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET origem = 'P' WHERE sequencial_titulo_pagar = 64");
    Abre(63, "S", "S", "S");
    Titulos().Edit();
    F_Titulo_Pagar_Detalhe->FormShow(nullptr);
    EXPECT_TRUE(F_Titulo_Pagar_Detalhe->DBEdit1->Enabled());
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe->DBEdit7->Enabled());
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe->DBEdit15->Enabled());
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe->edmObservacao->ReadOnly());
    Titulos().Cancel();
    Abre(64, "S", "S", "S");
    Titulos().Edit();
    F_Titulo_Pagar_Detalhe->FormShow(nullptr);
    EXPECT_TRUE(F_Titulo_Pagar_Detalhe->DBEdit7->Enabled());
    EXPECT_TRUE(F_Titulo_Pagar_Detalhe->DBEdit15->Enabled());
    Titulos().Cancel();
}

// Two users on title 60: the other one saves between this window's reading of
// the title and its save. A save that would overwrite what the other stored is
// refused and writes nothing; a change of another charge keeps both; the
// window's own second save goes through.
TEST_F(ValoresTituloTest, ASaveThatWouldOverwriteAnotherUsersChargeIsRefused) {
    struct Caso {
        const char* nome;
        const char* doOutro; // the other user's save, while this window is open
        bool recusado;
        const char* multa; // fine and daily late charge stored after the window's save
        const char* mora;
    };
    // With a value of 1500, typing 2 % gives a fine of 30.00 and 1 % a daily charge of 15.00. In
    // the first case the other user's 45.00 must remain and the charge stay 0.00; in the other two
    // both amounts end up stored.
    const Caso casos[] = {
        {"same field", "multa = 45, juros_multa = 3", true, "45.00", "0.00"},
        {"different fields", "multa = 30, juros_multa = 2", false, "30.00", "15.00"},
        {"the window's own second save", "", false, "30.00", "15.00"},
    };
    const std::string titulo = " FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 60";
    Titulo(60);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // All cases share title 60, so its charges go back to zero first; otherwise the amounts of
        // one case would be the starting point of the next.
        testDb.Exec("UPDATE talpo_fin.titulo_pagar SET multa = 0, juros_multa = 0, mora_diaria = 0, juros_mora = 0 "
                    "WHERE sequencial_titulo_pagar = 60");
        // The transcript is searched for the refusal further down and must hold only this case's
        // messages.
        ui.ClearTranscript();
        Abre(60, "S", "S", "S");
        // "Grava" saves and closes the detail; the own second save opens it
        // again on the list's row, which is not read again in between.
        auto& janela = ui.When("TF_Titulo_Pagar_Detalhe").Tab("TabSheet1");
        if (*caso.doOutro)
            janela.Do([&](TCustomForm&) {
                // The update runs while the window is open. Should another session hold the row
                // locked, the time limit ends the wait after ten seconds with an error, instead of
                // leaving the test hanging.
                testDb.Exec(std::string("SET LOCAL statement_timeout = '10s'; UPDATE talpo_fin.titulo_pagar SET ") +
                            caso.doOutro + " WHERE sequencial_titulo_pagar = 60");
            });
        // The fine is typed where it must clash with the other user's fine, and in the first of
        // the window's own two saves. When the other user changed the fine and no clash is wanted,
        // the daily charge is typed instead.
        const bool multa = caso.recusado || !*caso.doOutro;
        // The percentage has to be left before saving, since leaving it is what computes the
        // amount.
        janela.Type(multa ? "dbMultaPerc" : "dbMoraPerc", multa ? "2" : "1").Leave().Click("B_Grava");
        if (caso.recusado) {
            // A refused save keeps the window open with the change pending, so the script must
            // close it and answer no when asked whether to save.
            janela.Click("B_Sair");
            ui.Answer(mrOk, kRowChangedByAnother);
            ui.Answer(mrNo, "Deseja gravar");
        }
        F_Titulo_Pagar->B_AlteraClick(nullptr);
        if (!*caso.doOutro) {
            ui.When("TF_Titulo_Pagar_Detalhe").Tab("TabSheet1").Type("dbMoraPerc", "1").Leave().Click("B_Grava");
            F_Titulo_Pagar->B_AlteraClick(nullptr);
        }

        EXPECT_TRUE(ui.Finish()) << ui.TranscriptText();
        // The message must appear exactly in the case that expects it, so a needless refusal fails
        // here too.
        EXPECT_EQ(ui.TranscriptText().find(kRowChangedByAnother) != std::string::npos, caso.recusado)
            << ui.TranscriptText();
        // The cast gives the text two decimal places whatever scale the column has, to match the
        // expected strings.
        EXPECT_EQ(testDb.Scalar("SELECT multa::numeric(12,2)" + titulo), caso.multa);
        EXPECT_EQ(testDb.Scalar("SELECT mora_diaria::numeric(12,2)" + titulo), caso.mora);
    }

    // The refusal's advice works: the title closed and opened again from the
    // same list shows what the other user stored, and its save goes through.
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET multa = 0, juros_multa = 0 WHERE sequencial_titulo_pagar = 60");
    ui.ClearTranscript();
    Abre(60, "S", "S", "S");
    // In this first opening the other user's fine of 45 arrives after the window has read 0, so
    // typing 2 % is refused and the window is left without saving.
    ui.When("TF_Titulo_Pagar_Detalhe")
        .Tab("TabSheet1")
        .Do([&](TCustomForm&) {
            testDb.Exec("SET LOCAL statement_timeout = '10s'; UPDATE talpo_fin.titulo_pagar SET multa = 45, "
                        "juros_multa = 3 WHERE sequencial_titulo_pagar = 60");
        })
        .Type("dbMultaPerc", "2")
        .Leave()
        .Click("B_Grava")
        .Click("B_Sair");
    ui.Answer(mrOk, kRowChangedByAnother);
    ui.Answer(mrNo, "Deseja gravar");
    F_Titulo_Pagar->B_AlteraClick(nullptr);
    std::string mostrada;
    // The list is not opened again in between, so opening the title must itself fetch the stored
    // row. The fine is read off the screen before anything is typed over it.
    ui.When("TF_Titulo_Pagar_Detalhe")
        .Tab("TabSheet1")
        .Do([&](TCustomForm& f) { mostrada = ui.ControlAsDrawn(f, "DBEdit8").text; })
        .Type("dbMultaPerc", "2")
        .Leave()
        .Click("B_Grava");
    F_Titulo_Pagar->B_AlteraClick(nullptr);
    EXPECT_TRUE(ui.Finish()) << ui.TranscriptText();
    EXPECT_EQ(mostrada, "45,00");
    // The second save replaces the 45 with 2 % of 1500 = 30. It is accepted because this time the
    // window had read the 45 it overwrites.
    EXPECT_EQ(testDb.Scalar("SELECT multa::numeric(12,2) || '|' || juros_multa::numeric(12,2)" + titulo), "30.00|2.00");
}

} // namespace

namespace {

// The title window's pages, in their order, as the user meets them: the payee
// third, then the instructions and the payment history.
TEST_F(TituloPagarTest, TheTitleWindowsPagesComeInTheirOrderWithThePayeeThird) {
    Titulo(60);
    Abre(60, "S", "S", "S");
    // The names are collected for all pages, hidden ones included, and the captions only for those
    // whose tab is visible.
    std::vector<std::string> nomes, legendas;
    ui.When("TF_Titulo_Pagar_Detalhe")
        .Do([&](TCustomForm&) {
            const TPageControl& paginas = *F_Titulo_Pagar_Detalhe->PageControl1;
            for (int i = 0; i < paginas.PageCount(); ++i) {
                nomes.push_back(paginas.Pages(i)->Name());
                if (paginas.Pages(i)->TabVisible()) legendas.push_back(paginas.Pages(i)->Caption());
            }
        })
        .Tab("tbFavorecido")
        .Tab("TabSheet4")
        .Tab("TabSheet3")
        .Click("B_Sair");
    F_Titulo_Pagar->B_AlteraClick(nullptr);
    EXPECT_TRUE(ui.Finish()) << ui.TranscriptText();
    const std::vector<std::string> ordem = {"TabSheet1", "TabSheet2", "tbFavorecido", "TabSheet4", "TabSheet3",
                                            "TabSheet5", "tabAnexos", "TabSheet6", "TabSheet7", "tbs_Conversao",
                                            "tabTitulosAdiantamento", "tbHistoricoCancelamentoBaixa",
                                            "tbsHistoricoAprovacao"};
    // Compares the full sequence, so a page added, removed or moved has to be entered in the list
    // above as well.
    EXPECT_EQ(nomes, ordem);
    // Stops the test if fewer than five tabs are visible, because the next check steps five places
    // from the start of the list.
    ASSERT_GE(legendas.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(legendas.begin(), legendas.begin() + 5),
              (std::vector<std::string>{"Documento", "Distribuição Financeira", "Favorecido", "Modalidade Pagamento",
                                        "Histórico Pagamento"}));
}

} // namespace
