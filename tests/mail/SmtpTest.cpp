// The SMTP client against the stand-in server on 127.0.0.1.

#include "platform/mail/Smtp.h"
#include "tests/support/StubSmtpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

using namespace platform::mail;
using testsupport::StubMail;
using testsupport::StubSmtpServer;

namespace {

// A file in a folder of its own, removed with the object.
class TempFile {
public:
    // The process id and the counter give each object its own folder, so files of the same name
    // cannot collide between objects or test processes. The file keeps the plain `name`, because
    // an attachment without a name of its own is sent under the last part of its path.
    TempFile(const std::string& name, const std::string& content)
        : folder_(std::filesystem::temp_directory_path() /
                  ("talpo-mail-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
        std::filesystem::create_directories(folder_);
        // The unnamed stream closes at the end of this statement, so the content is in the file
        // before the constructor returns. Binary mode keeps zero bytes and "\r\n" as given.
        std::ofstream(Path(name), std::ios::binary) << content;
        path_ = Path(name);
    }
    ~TempFile() { std::filesystem::remove_all(folder_); }
    const std::string& Path() const { return path_; }

private:
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    static inline int counter_ = 0;
    std::filesystem::path folder_;
    std::string path_;
};

// Leaves login and encryption at their defaults, both off, so a test turns on just what it is
// about. The time limits keep a hanging exchange from blocking the run.
SmtpServer Server(const StubSmtpServer& stub) {
    SmtpServer server;
    server.host = "127.0.0.1";
    server.port = stub.Port();
    server.connectTimeout = std::chrono::milliseconds(2000);
    server.timeout = std::chrono::milliseconds(5000);
    return server;
}

// The "à" in the subject forces header encoding, while the body already uses "\r\n" and must come
// back unchanged.
Message OrderMessage() {
    Message message;
    message.from = "compras@frigorifico.com.br";
    message.to = {"pecuarista@fazenda.com.br"};
    message.subject = "Referente à Ordem de Compra 1234";
    message.body = "Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF anexado referente a Ordem "
                   "de Compra 1234";
    return message;
}

// `ADD_FAILURE` records the failure without leaving the function, so a mail that is accepted runs
// on to the last return. Its kind `Other` is expected by no test here, so the caller's comparison
// fails as well. An exception of another type is not caught and ends the test.
EMailError SendExpectingFailure(const SmtpServer& server, const Message& message) {
    try {
        Send(server, message);
        ADD_FAILURE() << "expected the mail to be refused";
    } catch (const EMailError& error) {
        return error;
    }
    return EMailError(MailErrorKind::Other, "");
}

} // namespace

TEST(SmtpClient, SendsTheMessageWithItsAttachmentAndLogsIn) {
    // The explicit length is needed because the text holds a zero byte, where a plain conversion
    // would stop. The literal has 19 characters and its closing zero is the twentieth, so the file
    // has 320 bytes.
    const std::string pdf = std::string("%PDF-1.4\n\x00\x01\xff binary", 20) + std::string(300, 'x');
    const TempFile file("ORDEM_COMPRA.PDF", pdf);
    // The stub offers one mechanism per round, so the client cannot pass by falling back to the
    // other.
    for (const std::string mechanism : {"PLAIN", "LOGIN"}) {
        SCOPED_TRACE(mechanism);
        StubSmtpServer stub({.user = "compras@frigorifico.com.br", .password = "s3cr:et çã",
                             .authMechanisms = {mechanism}});
        SmtpServer server = Server(stub);
        server.authenticate = true;
        server.user = "compras@frigorifico.com.br";
        // The colon, the blank and the non-ASCII letters must survive the encoding of either
        // mechanism.
        server.password = "s3cr:et çã";
        Message message = OrderMessage();
        // With `name` empty the file name has to come from the path; it is checked below as
        // "ORDEM_COMPRA.PDF".
        message.attachments = {{.filePath = file.Path(), .name = "", .contentType = "application/pdf"}};

        Send(server, message);

        const std::vector<StubMail> received = stub.Messages();
        // `ASSERT` stops the test here, because `received[0]` must not be read from an empty list.
        ASSERT_EQ(received.size(), 1u);
        const StubMail& mail = received[0];
        EXPECT_EQ(mail.authUser, "compras@frigorifico.com.br");
        EXPECT_EQ(mail.authPassword, "s3cr:et çã");
        EXPECT_EQ(mail.from, "compras@frigorifico.com.br");
        EXPECT_EQ(mail.recipients, std::vector<std::string>{"pecuarista@fazenda.com.br"});
        EXPECT_EQ(mail.Subject(), "Referente à Ordem de Compra 1234");
        EXPECT_NE(mail.data.find("Subject: =?UTF-8?B?"), std::string::npos) << "a non-ASCII subject is encoded";
        EXPECT_EQ(mail.Header("To"), "pecuarista@fazenda.com.br");
        EXPECT_FALSE(mail.Header("Date").empty());
        EXPECT_EQ(mail.Body(), OrderMessage().body);
        const auto attachments = mail.Attachments();
        ASSERT_EQ(attachments.size(), 1u);
        EXPECT_EQ(attachments[0].fileName, "ORDEM_COMPRA.PDF");
        EXPECT_EQ(attachments[0].contentType, "application/pdf");
        EXPECT_EQ(attachments[0].content, pdf);
    }
}

TEST(SmtpClient, BodyLineBreaksTravelAsCrLfAndSeveralAttachmentsKeepTheirOrder) {
    const TempFile first("ACERTO_OC7.PDF", "first");
    const TempFile second("lote.txt", "second\r\n");
    StubSmtpServer stub;
    Message message = OrderMessage();
    message.subject = "Plain subject";
    // A lone "\n", a lone "\r" and a full "\r\n" must each arrive as one "\r\n"; the pair must not
    // be doubled.
    message.body = "one\ntwo\rthree\r\nfour";
    message.to = {"a@fazenda.com.br", "b@fazenda.com.br"};
    message.attachments = {{.filePath = first.Path(), .name = "", .contentType = "application/pdf"},
                           {.filePath = second.Path(), .name = "ROMANEIO LOTE 1.txt", .contentType = "text/plain"}};

    Send(Server(stub), message);

    // `at(0)` throws when no mail arrived, which fails the test instead of reading past the end.
    const StubMail mail = stub.Messages().at(0);
    EXPECT_EQ(mail.authUser, "") << "no login unless asked";
    EXPECT_NE(mail.data.find("Subject: Plain subject\r\n"), std::string::npos);
    EXPECT_EQ(mail.Body(), "one\r\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(mail.recipients, (std::vector<std::string>{"a@fazenda.com.br", "b@fazenda.com.br"}));
    const auto attachments = mail.Attachments();
    ASSERT_EQ(attachments.size(), 2u);
    EXPECT_EQ(attachments[0].fileName, "ACERTO_OC7.PDF");
    EXPECT_EQ(attachments[1].fileName, "ROMANEIO LOTE 1.txt");
    // Attachment bytes are compared as they were written, including the final line break.
    EXPECT_EQ(attachments[1].content, "second\r\n");
}

TEST(SmtpClient, AddressesThatCouldAddHeadersOrCommandsAreRefusedBeforeConnecting) {
    StubSmtpServer stub;
    // In order: no sender, a line break that would add a Bcc header, a closing bracket that would
    // add a second RCPT command, two addresses in one entry, a text without "@", and an empty
    // recipient.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "pecuarista@fazenda.com.br"},
        {"compras@frigorifico.com.br\r\nBcc: x@y.com", "pecuarista@fazenda.com.br"},
        {"compras@frigorifico.com.br", "pecuarista@fazenda.com.br>\r\nRCPT TO:<x@y.com"},
        {"compras@frigorifico.com.br", "a@b.com, c@d.com"},
        {"compras@frigorifico.com.br", "sem arroba"},
        {"compras@frigorifico.com.br", ""},
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(from + " -> " + to);
        Message message = OrderMessage();
        message.from = from;
        message.to = {to};
        EXPECT_EQ(SendExpectingFailure(Server(stub), message).Kind(), MailErrorKind::InvalidMessage);
    }
    Message noRecipient = OrderMessage();
    noRecipient.to.clear();
    EXPECT_EQ(SendExpectingFailure(Server(stub), noRecipient).Kind(), MailErrorKind::InvalidMessage);
    Message missingFile = OrderMessage();
    // An attachment that cannot be read counts as an invalid message too, not as a failure of the
    // connection.
    missingFile.attachments = {{.filePath = "/nonexistent/ORDEM_COMPRA.PDF", .name = "", .contentType = "application/pdf"}};
    EXPECT_EQ(SendExpectingFailure(Server(stub), missingFile).Kind(), MailErrorKind::InvalidMessage);
    // One stub serves all the cases above, so this single check covers every one of them.
    EXPECT_TRUE(stub.Messages().empty());
    EXPECT_EQ(stub.LoginAttempts(), 0);
}

TEST(SmtpClient, FailuresAreReportedAndNeverCarryThePassword) {
    struct Case {
        std::string name;
        StubSmtpServer::Options options;
        bool ssl;
        MailErrorKind expected;
    };
    // The client sends the same user and password in each case, and the stub's options decide
    // where it stops. In the first the stub expects "right"; in the second the login passes and
    // the message data is refused. The last two require encryption: one stub does not offer
    // STARTTLS, the other offers it with a certificate that no configured authority vouches for.
    const std::vector<Case> cases{
        {"refused login", {.user = "compras@frigorifico.com.br", .password = "right"}, false,
         MailErrorKind::LoginRefused},
        {"refused message", {.refuseData = true}, false, MailErrorKind::Refused},
        {"plain server with encryption required", {}, true, MailErrorKind::Tls},
        {"untrusted certificate", {.offerStartTls = true}, true, MailErrorKind::Tls},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StubSmtpServer stub(c.options);
        SmtpServer server = Server(stub);
        server.authenticate = true;
        server.user = "compras@frigorifico.com.br";
        server.password = "wrong-Pa55";
        server.ssl = c.ssl;
        const EMailError error = SendExpectingFailure(server, OrderMessage());
        EXPECT_EQ(error.Kind(), c.expected) << error.what();
        // The error text may end up in a window or a log, so the password must not be in it,
        // whatever the failure.
        EXPECT_EQ(std::string(error.what()).find("wrong-Pa55"), std::string::npos);
        EXPECT_TRUE(stub.Messages().empty());
    }
    // This relies on nothing listening on port 1 of the local machine.
    EXPECT_EQ(SendExpectingFailure(SmtpServer{.host = "127.0.0.1", .port = 1}, OrderMessage()).Kind(),
              MailErrorKind::ConnectionRefused);
}

TEST(SmtpClient, EncryptionRequiredUsesStartTlsWithAVerifiedCertificate) {
    StubSmtpServer stub({.offerStartTls = true});
    // The stub's own certificate serves as the authority file. `authority` must live until `Send`
    // has returned, because its destructor deletes the file.
    const TempFile authority("ca.pem", stub.CertificatePem());
    SmtpServer server = Server(stub);
    server.ssl = true;
    server.caBundleFile = authority.Path();
    server.authenticate = true;
    server.user = "compras@frigorifico.com.br";
    server.password = "segredo";

    Send(server, OrderMessage());

    const StubMail mail = stub.Messages().at(0);
    EXPECT_TRUE(mail.encrypted);
    EXPECT_EQ(mail.authPassword, "segredo");
}

TEST(SmtpClient, ASilentServerEndsWithinTheTimeOut) {
    StubSmtpServer stub({.silent = true});
    SmtpServer server = Server(stub);
    // Replaces the 5000 ms of `Server` so the test ends quickly. Only the kind of error is
    // checked, not the time that passed.
    server.timeout = std::chrono::milliseconds(500);
    EXPECT_EQ(SendExpectingFailure(server, OrderMessage()).Kind(), MailErrorKind::Timeout);
}

TEST(SmtpClient, LongNonAsciiHeadersBecomeShortEncodedWordsCutBetweenCharacters) {
    // The two- and three-byte characters stand at uneven places, so cutting the text by bytes
    // alone could split one of them.
    const std::string subject = "Referente à Ordem de Compra — ação çãõ éêí " + std::string(20, 'x') + " ção";
    const std::string encoded = EncodeHeaderText(subject);
    size_t lineStart = 0;
    // Walks the folded lines, counting each without its "\r\n"; 76 is the longest line that RFC
    // 2047 allows with encoded words. On the last line `end` is the size of the text, so
    // `lineStart` moves past it and the loop ends.
    while (lineStart < encoded.size()) {
        size_t end = encoded.find("\r\n", lineStart);
        if (end == std::string::npos)
            end = encoded.size();
        EXPECT_LE(end - lineStart, 76u);
        lineStart = end + 2;
    }
    // Text that is already plain ASCII is returned as it is, with no encoded word around it.
    EXPECT_EQ(EncodeHeaderText("Plain ASCII"), "Plain ASCII");
    StubMail mail;
    // The encoded text goes back through the stub's decoder; a character cut between two encoded
    // words would not come back equal to `subject`.
    mail.data = "Subject: " + encoded + "\r\n\r\nbody\r\n";
    EXPECT_EQ(mail.Subject(), subject);
}
