// The order list's printed order against the real server and a stand-in mail
// server: the preview, the e-mail to the rancher with the buyer's password
// (kept only in a private file when asked), the approval attachment and the
// futures-acceptance PDF.

#include "purchaseorders/DocumentoOrdemCompra.h"
#include "purchaseorders/TF_AutenticaSenha.h"
#include "purchaseorders/TF_OrdemCompra.h"

#include "framework/TF_Preview.h"
#include "platform/core/PrivateFiles.h"
#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/support/PaginasImpressas.h"
#include "tests/support/StubSmtpServer.h"
#include "tests/support/DatabaseUiTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace platform;
using testsupport::StubSmtpServer;

namespace {

// The addresses and the question must agree with the seeded data for company 1 and order 7. The
// buyer's address is also the login, the sender and part of the key under which the password is
// kept.
constexpr const char* kComprador = "compras@frigorificokestrova.com.br";
constexpr const char* kPecuarista = "financeiro@santahelena.agr.br";
constexpr const char* kPergunta = "Deseja enviar a Ordem de Compra 7 por e-mail ao Fornecedor?";
constexpr const char* kFalha = "Problemas no envio do e-mail...";

// Each test puts the order list on order 7, points company 1 at a stub server of its own, queues
// the answers and the password dialog, and then clicks send or print. The private folder stands in
// for the secrets and temporary directories, so kept passwords and leftover files can be checked
// after every action.
class DocumentoOrdemCompraTest : public testsupport::DatabaseUiTest {
protected:
    void SetUp() override {
        // Kept secrets and temporary files go to folders of this test only.
        workstation::SetEnvironment([this](const std::string& name) -> std::optional<std::string> {
            if (name == "TALPO_SECRETS_DIR") return pastas.Path() + "secrets";
            if (name == "TMPDIR") return temporaria();
            // Other names still come from the real environment, so only the two folders are
            // redirected.
            if (const char* value = std::getenv(name.c_str())) return std::string(value);
            return std::nullopt;
        });
        // Must exist before SobrouArquivo looks into it, because is_empty throws on a missing
        // folder.
        std::filesystem::create_directories(temporaria());
        DatabaseUiTest::SetUp();
        Application->CreateForm(Application, &F_OrdemCompra);
        F_OrdemCompra->Show();
        // The send and print buttons act on the current row. A fatal failure here keeps the test
        // body from running against another order.
        ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(7.0)));
    }
    void TearDown() override {
        DatabaseUiTest::TearDown();
        // The lookup installed in SetUp captures this fixture, so it is removed before the object
        // goes away, and only after the base class has finished its own teardown.
        workstation::SetEnvironment({});
    }

    // Joined without a separator, so Path() has to end with one.
    std::string temporaria() const { return pastas.Path() + "tmp/"; }
    // Call it again for each new stub, since the port belongs to that instance. The flags are
    // stored as 1 or 0 on the company row.
    void Servidor(const StubSmtpServer& stub, bool ssl = false, bool autentica = true) {
        testDb.Exec("UPDATE talpo_fis.empresa SET porta = " + std::to_string(stub.Port()) +
                    ", possui_conexao_segura_ssl = " + (ssl ? "1" : "0") +
                    ", utiliza_autenticacao_servidor = " + (autentica ? "1" : "0") + " WHERE codigo_empresa = 1");
    }
    // The dialogs are handled inside the click, so every answer must be queued before this call
    // and the result can be checked straight after it.
    void Envia() { Application->Click(F_OrdemCompra->b_enviar); }
    // The password dialog of the next send: checks how it opens, types, confirms.
    void Senha(const std::string& senha, bool lembrar, const std::string& esperada = "", bool marcada = false) {
        // The callback runs during a later Envia, after this method has returned, so it captures
        // its parameters by copy.
        ui.When("TF_AutenticaSenha")
            .Do([=](TCustomForm& f) {
                auto& d = static_cast<TF_AutenticaSenha&>(f);
                EXPECT_EQ(d.edtEmail->Text(), kComprador);
                EXPECT_FALSE(d.edtEmail->Enabled());
                EXPECT_EQ(d.edtSenha->PasswordChar(), '*');
                // What the dialog offers is checked before it is overwritten below. By default
                // that is an empty password and an unticked box, meaning nothing was kept earlier.
                EXPECT_EQ(d.edtSenha->Text(), esperada);
                EXPECT_EQ(d.cbGravaSenha->Checked(), marcada);
                d.edtSenha->SetText(senha);
                d.cbGravaSenha->SetChecked(lembrar);
            })
            .Click("btnConfirmar");
    }
    // Builds the same key the send uses, ending in the buyer's address. The result is empty when
    // no password is kept, which is what the EXPECT_FALSE checks rely on.
    std::optional<std::string> Guardada() {
        return secrets::Read(std::string("ordem_compra_email|1|") + kComprador);
    }
    // TMPDIR points to this folder, so a PDF left behind by a send or an attachment shows up here.
    bool SobrouArquivo() const { return !std::filesystem::is_empty(temporaria()); }

    // As a member it is destroyed only after TearDown, so the folders are there for as long as the
    // environment lookup names them.
    TPrivateFolder pastas;
};

// Flattens the pages in print order into one list. Page boundaries are lost, so tests can ask
// whether a text was printed but not on which page.
std::vector<std::string> Textos(const report::TRenderedDocument& documento) {
    std::vector<std::string> textos;
    for (const auto& pagina : documento.pages)
        for (const report::TPageText& t : pagina.texts) textos.push_back(t.Text());
    return textos;
}

// Compares whole texts: "Total Adiantamento" does not count as "Adiantamentos", which lets the
// tests check the section heading by itself.
bool Tem(const std::vector<std::string>& textos, const std::string& texto) {
    return std::find(textos.begin(), textos.end(), texto) != textos.end();
}

} // namespace

TEST_F(DocumentoOrdemCompraTest, TheDocumentGoesToTheRancherAndAKeptPasswordIsOfferedUntilUnticked) {
    StubSmtpServer stub({.user = kComprador, .password = "s3nha"});
    Servidor(stub);

    ui.Answer(mrYes, kPergunta);
    // Ticks the box to keep the password. It is stored under the buyer's key and checked after the
    // send.
    Senha("s3nha", true);
    Envia();
    // Fatal, because the next line reads the first message.
    ASSERT_EQ(stub.Messages().size(), 1u) << ui.TranscriptText();
    const auto mail = stub.Messages()[0];
    EXPECT_EQ(mail.from, kComprador);
    EXPECT_EQ(mail.recipients, std::vector<std::string>{kPecuarista});
    EXPECT_EQ(mail.authPassword, "s3nha");
    EXPECT_EQ(mail.Subject(), "Referente à Ordem de Compra 7");
    EXPECT_EQ(mail.Body(), "Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF anexado referente a "
                           "Ordem de Compra 7");
    ASSERT_EQ(mail.Attachments().size(), 1u);
    EXPECT_EQ(mail.Attachments()[0].fileName, "ORDEM_COMPRA.PDF");
    // A PDF starts with these five characters, so this tells a real document from an empty or
    // wrong file without comparing its content.
    EXPECT_EQ(mail.Attachments()[0].content.substr(0, 5), "%PDF-");
    EXPECT_FALSE(SobrouArquivo()) << "the PDF goes with its private folder";
    EXPECT_EQ(Guardada(), "s3nha");
    // The company table must have no column for a password at all: the private file is the only
    // place for it.
    EXPECT_EQ(testDb.Scalar("SELECT count(*) FROM information_schema.columns WHERE table_schema = 'talpo_fis' "
                            "AND table_name = 'empresa' AND column_name LIKE 'senha%'"),
              "0");

    // Offered next time, ticked and filled; unticked, it is forgotten.
    ui.Answer(mrYes, kPergunta);
    // Expects the kept password already filled in and the box ticked, then sends with the box
    // unticked, which must delete the stored copy.
    Senha("s3nha", false, "s3nha", true);
    Envia();
    EXPECT_EQ(stub.Messages().size(), 2u);
    EXPECT_FALSE(Guardada());
}

TEST_F(DocumentoOrdemCompraTest, NothingIsSentWithoutBothAddressesOrAPassword) {
    // One stub serves all five attempts, so the checks at the end cover every one of them
    // together.
    StubSmtpServer stub;
    Servidor(stub);
    // No buyer address.
    testDb.Exec("UPDATE talpo_fis.empresa SET e_mail_comprador = ' ' WHERE codigo_empresa = 1");
    // The address holds a single blank, which must count as missing just as an empty one would.
    ui.Answer(mrYes, kPergunta).Answer(mrOk, "É necessário configurar o mail do comprador.");
    Envia();
    // An address that would add a header.
    testDb.Exec("UPDATE talpo_fis.empresa SET e_mail_comprador = E'compras@frigorificokestrova.com.br\\r\\nBcc: "
                "x@y.com' WHERE codigo_empresa = 1");
    // The E'' literal turns the escapes into a real line break, so the stored address would carry
    // a second header line into the message. It must be refused by its format before anything is
    // sent.
    ui.Answer(mrYes, kPergunta).Answer(mrOk, "está com formato incorreto");
    Envia();
    // Puts the valid address back so that the next attempts get past the buyer check and fail for
    // their own reason.
    testDb.Exec(std::string("UPDATE talpo_fis.empresa SET e_mail_comprador = '") + kComprador + "'");
    // The dialog cancelled, after an empty password was refused.
    ui.Answer(mrYes, kPergunta).Answer(mrOk, "Informe a senha e confirme!");
    // Three blanks count as no password: the dialog reports it and stays open, so the same script
    // can go on to cancel it.
    ui.When("TF_AutenticaSenha").Type("edtSenha", "   ").Click("btnConfirmar").Click("btnCancelar");
    Envia();
    // No rancher address.
    testDb.Exec("UPDATE talpo_ven.entidade SET e_mail = NULL WHERE id_entidade = 202");
    ui.Answer(mrYes, kPergunta).Answer(mrOk, "É necessário configurar o mail do fornecedor ");
    // The box is ticked although the send cannot succeed, so the check at the end also proves that
    // a password is not kept for a message that never left.
    Senha("x", true);
    Envia();
    // The question answered No.
    ui.Answer(mrNo, kPergunta);
    Envia();

    EXPECT_TRUE(stub.Messages().empty()) << ui.TranscriptText();
    // No attempt even reached the login, so each refusal came before the server was asked for
    // anything.
    EXPECT_EQ(stub.LoginAttempts(), 0);
    EXPECT_FALSE(Guardada());
    EXPECT_FALSE(SobrouArquivo());
}

TEST_F(DocumentoOrdemCompraTest, AFailedSendSaysSoAndKeepsNothing) {
    struct Caso {
        const char* nome;
        StubSmtpServer::Options servidor;
        bool ssl;
    };
    // The failures fall at different stages: at the login, where the stub expects another password
    // than the one typed, after the login when the message itself is refused, and at the secure
    // connection, which a plain server cannot answer.
    const Caso casos[] = {
        {"refused login", {.user = kComprador, .password = "outra"}, false},
        {"message refused", {.refuseData = true}, false},
        {"plain server with SSL set", {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh stub for each case, so its message list speaks for that case alone. Its port
        // changes too, which is why the company row is updated inside the loop.
        StubSmtpServer stub(c.servidor);
        Servidor(stub, c.ssl);
        ui.Answer(mrYes, kPergunta).Answer(mrOk, kFalha);
        // Asks to keep the password each time. The dialog is also expected to open empty, so a
        // password kept by the previous failure would be noticed here.
        Senha("errada", true);
        Envia();
        EXPECT_TRUE(stub.Messages().empty());
        EXPECT_FALSE(Guardada());
        EXPECT_FALSE(SobrouArquivo());
    }
    EXPECT_TRUE(ui.Finish()) << ui.TranscriptText();
}

TEST_F(DocumentoOrdemCompraTest, WithoutLoginNoDialogIsShownAndNoPasswordKept) {
    StubSmtpServer stub;
    Servidor(stub, false, false);
    // Plants a password from an earlier time when the server still asked for a login. Sending
    // without one must remove it.
    secrets::Write(std::string("ordem_compra_email|1|") + kComprador, "antiga");
    ui.Answer(mrYes, kPergunta);
    Envia();
    ASSERT_EQ(stub.Messages().size(), 1u) << ui.TranscriptText();
    // The stub saw no user name, so the message went out without a login.
    EXPECT_EQ(stub.Messages()[0].authUser, "");
    EXPECT_FALSE(Guardada());
}

TEST_F(DocumentoOrdemCompraTest, ThePreviewShowsTheOrderAndItsAdvancesOnlyWhenThereAreSome) {
    // The rancher lives in town; the property's postal code is in Ribas do Rio Pardo.
    testDb.Exec("UPDATE talpo_ven.entidade SET cidade = 'Corumbá' WHERE id_entidade = 202");
    std::vector<std::string> comAdiantamento;
    std::vector<std::string> semAdiantamento;
    // The callback runs within the click at the end of this lambda, so the references it captures
    // are still valid then.
    auto visualiza = [&](std::vector<std::string>& textos) {
        ui.When("TF_Preview")
            .Do([&](TCustomForm& f) {
                const report::TRenderedDocument* documento = static_cast<TF_Preview&>(f).ppViewer1->Document();
                ASSERT_NE(documento, nullptr);
                // The texts are copied out while the preview is open, because the document belongs
                // to its viewer and the next step closes the form.
                textos = Textos(*documento);
            })
            .Click("B_Sair");
        Application->Click(F_OrdemCompra->B_Print);
    };
    visualiza(comAdiantamento);
    EXPECT_TRUE(Tem(comAdiantamento, "Ordem de Compra 7")) << ::testing::PrintToString(comAdiantamento);
    EXPECT_TRUE(Tem(comAdiantamento, "Adiantamentos"));
    EXPECT_TRUE(Tem(comAdiantamento, "Total Adiantamento"));
    EXPECT_TRUE(Tem(comAdiantamento, "KESTROVA Software"));
    EXPECT_TRUE(Tem(comAdiantamento, "Ribas do Rio Pardo")) << ::testing::PrintToString(comAdiantamento);
    EXPECT_FALSE(Tem(comAdiantamento, "Corumbá"));
    // Printing must leave the report queries closed and the preview form released, or a second
    // print would start from the state of the first.
    EXPECT_FALSE(F_OrdemCompra->Q_Relatorio->Active());
    EXPECT_FALSE(F_OrdemCompra->Q_RelatorioAdiantamento->Active());
    EXPECT_EQ(F_Preview, nullptr);

    // The same order without advances: the document is still printed, but its advances heading has
    // to disappear.
    testDb.Exec("DELETE FROM talpo_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = 7");
    visualiza(semAdiantamento);
    EXPECT_TRUE(Tem(semAdiantamento, "Ordem de Compra 7"));
    EXPECT_FALSE(Tem(semAdiantamento, "Adiantamentos"));
}

// The document as the preview shows it (the e-mailed ORDEM_COMPRA.PDF is the
// same pages) and the approval attachment: no text over another, none cut.
TEST_F(DocumentoOrdemCompraTest, TheDocumentAndTheApprovalAttachmentPrintNoTextOverAnotherAndNoneCut) {
    // With a justification the optional box is printed too, so the layout is checked with that
    // part present.
    testDb.Exec("UPDATE talpo_pec.ordem_compra_gado SET justificativa_acima_tabela = 'Lote de qualidade superior' "
                "WHERE id_ordem_compra_gado = 7");
    report::TRenderedDocument documento;
    ui.When("TF_Preview")
        .Do([&](TCustomForm& f) { documento = *static_cast<TF_Preview&>(f).ppViewer1->Document(); })
        .Click("B_Sair");
    Application->Click(F_OrdemCompra->B_Print);
    // A document without pages would have no defects to report, so the check below would pass
    // without proving anything.
    ASSERT_GT(documento.PageCount(), 0) << ui.TranscriptText();
    EXPECT_EQ(testsupport::DefeitosDeImpressao(documento), "");

    // The attachment is rendered directly here, without the method that normally prepares it, so
    // the test opens its four queries itself. The order number has to be set before each one
    // opens.
    for (TQuery* q : {F_OrdemCompra->Q_Relatorio, F_OrdemCompra->QNegociacaoEspecie, F_OrdemCompra->Q_Forma_Pagamento,
                      F_OrdemCompra->Q_RelatorioAdiantamento}) {
        q->ParamByName("id_ordem_compra_gado")->SetAsFloat(7);
        q->Open();
    }
    EXPECT_EQ(testsupport::DefeitosDeImpressao(F_OrdemCompra->Documento->ppReportAnexo->Render()),
              "");
}

TEST_F(DocumentoOrdemCompraTest, TheApprovalAttachmentIsStoredOncePerOrderAndOnlyWhenTheCompanyApproves) {
    // Packs the row count, name, first five bytes and user into one string, such as
    // "1|name|%PDF-|USER". The escape encoding makes the stored bytes readable as text.
    auto anexos = [&] {
        return testDb.Scalar("SELECT count(*) || '|' || min(nome_anexo) || '|' || min(substr(encode(anexo, 'escape'), 1, "
                             "5)) || '|' || min(usuario_criacao) FROM talpo_ger.workflow_anexo "
                             "WHERE id_tabela_base = 8 AND chave = 7");
    };
    F_OrdemCompra->gerarAnexoParaAprovacao();
    // Repeated on purpose: the count of 1 below shows that a second call adds no second attachment
    // for the order.
    F_OrdemCompra->gerarAnexoParaAprovacao();
    EXPECT_EQ(anexos(), "1|OC_MATERIA_PRIMA7|%PDF-|" + testDb.Scalar("SELECT upper(session_user)"));
    EXPECT_FALSE(F_OrdemCompra->Q_Relatorio->Active());
    EXPECT_FALSE(SobrouArquivo());

    // The attachment's advances sub-report stays, empty, for an order without
    // advances; the justification box shows only with a justification.
    testDb.Exec("DELETE FROM talpo_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = 7");
    // The first pass has no justification and the second has one, so the box is seen both absent
    // and present on the same order.
    for (const std::string justificativa : {"", "Lote de qualidade superior"}) {
        testDb.Exec("UPDATE talpo_pec.ordem_compra_gado SET justificativa_acima_tabela = '" + justificativa +
                    "' WHERE id_ordem_compra_gado = 7");
        F_OrdemCompra->Q_Relatorio->ParamByName("id_ordem_compra_gado")->SetAsFloat(7);
        for (TQuery* q : {F_OrdemCompra->Q_Relatorio, F_OrdemCompra->QNegociacaoEspecie,
                          F_OrdemCompra->Q_Forma_Pagamento, F_OrdemCompra->Q_RelatorioAdiantamento}) {
            q->ParamByName("id_ordem_compra_gado")->SetAsFloat(7);
            q->Open();
        }
        const auto textos = Textos(F_OrdemCompra->Documento->ppReportAnexo->Render());
        // Closed so that the next pass runs them again and reads the new justification, and so
        // that the later call finds them closed.
        for (TQuery* q : {F_OrdemCompra->Q_Relatorio, F_OrdemCompra->QNegociacaoEspecie,
                          F_OrdemCompra->Q_Forma_Pagamento, F_OrdemCompra->Q_RelatorioAdiantamento})
            q->Close();
        EXPECT_TRUE(Tem(textos, "Adiantamentos"));
        EXPECT_TRUE(Tem(textos, "Formas de Pagamento"));
        EXPECT_TRUE(Tem(textos, "Kestrova SOFTWARE"));
        // Without a justification both sides are false, and with one both are true.
        EXPECT_EQ(Tem(textos, "Justificativa Negociação Acima da Tolerância da Tabela de Preços"),
                  !justificativa.empty());
    }

    // Clears the attachment stored earlier, so a count of zero afterwards can only mean that the
    // call stored nothing while approval is switched off.
    testDb.Exec("DELETE FROM talpo_ger.workflow_anexo");
    testDb.Exec("UPDATE talpo_pec.parametros SET aprovacao_ordem_compra = 0 WHERE codigo_empresa = 1");
    F_OrdemCompra->gerarAnexoParaAprovacao();
    EXPECT_EQ(testDb.Scalar("SELECT count(*) FROM talpo_ger.workflow_anexo"), "0");
}

TEST_F(DocumentoOrdemCompraTest, TheFuturesAcceptancePdfIsStoredOnTheOrder) {
    F_OrdemCompra->gravaPDFOrdemCompra(7);
    // Reads the first five bytes back from the order's own row. A column left null would not give
    // this text, so the check also proves that something was stored.
    EXPECT_EQ(testDb.Scalar("SELECT substr(encode(pdf_aceite_negociacao_m_futuro, 'escape'), 1, 5) "
                            "FROM talpo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 7"),
              "%PDF-");
    EXPECT_FALSE(F_OrdemCompra->Q_Relatorio->Active());
    EXPECT_FALSE(SobrouArquivo());
}
