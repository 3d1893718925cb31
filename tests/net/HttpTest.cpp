// The HTTP client against the stand-in server on 127.0.0.1.

#include "platform/net/Http.h"
#include "tests/support/StubHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform::net;
using testsupport::StubHttpServer;
using testsupport::StubRequest;
using testsupport::StubResponse;

namespace {

HttpRequest Request(HttpMethod method, std::string url) {
    HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    return request;
}

// Runs the request and hands back the failure it must end with.
ENetError SendExpectingFailure(const HttpRequest& request) {
    try {
        const HttpResponse response = Send(request);
        ADD_FAILURE() << "expected a failed transfer, got status " << response.statusCode;
    } catch (const ENetError& error) {
        return error;
    }
    return ENetError(NetErrorKind::Other, "");
}

} // namespace

TEST(HttpClient, GetCarriesHeadersAndBasicAuthAndReadsTheAnswer) {
    StubHttpServer server;
    server.On("GET", "/ManagerAPIWeb/nfe/conscad",
              StubResponse{.status = 200, .body = "<retConsCad><cStat>111</cStat></retConsCad>",
                           .contentType = "application/xml", .headers = {{"X-Answer", "yes"}}});

    HttpRequest request = Request(HttpMethod::Get, WithQuery(server.Url("/ManagerAPIWeb/nfe/conscad"),
                                                             {{"grupo", "G1"}, {"UF", "MS"}}));
    request.headers = {{"encode", "true"}, {"cnpj", "12345678000199"}};
    request.user = "edoc";
    request.password = "p:ss word";
    const HttpResponse response = Send(request);

    EXPECT_EQ(response.statusCode, 200);
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(response.body, "<retConsCad><cStat>111</cStat></retConsCad>");
    EXPECT_EQ(response.Header("x-answer"), "yes");
    EXPECT_EQ(response.Header("Content-Type"), "application/xml");

    const StubRequest received = server.LastRequest();
    EXPECT_EQ(received.method, "GET");
    EXPECT_EQ(received.path, "/ManagerAPIWeb/nfe/conscad");
    EXPECT_EQ(received.Query("grupo"), "G1");
    EXPECT_EQ(received.Query("UF"), "MS");
    EXPECT_EQ(received.Header("encode"), "true");
    EXPECT_EQ(received.Header("cnpj"), "12345678000199");
    EXPECT_EQ(received.basicAuthUser, "edoc");
    EXPECT_EQ(received.basicAuthPassword, "p:ss word");
    EXPECT_TRUE(received.body.empty());
}

TEST(HttpClient, EachMethodSendsItsBodyAndContentType) {
    StubHttpServer server;
    const std::string json = R"({"documento":"OrdemCompraAnimais","nome":"Jo\u00e3o \"Boi\""})";
    for (const HttpMethod method : {HttpMethod::Post, HttpMethod::Put, HttpMethod::Delete}) {
        SCOPED_TRACE(MethodName(method));
        server.On(MethodName(method), "/webhook/orders", StubResponse{.status = 201, .body = R"({"status":"OK"})"});
        HttpRequest request = Request(method, server.Url("/webhook/orders"));
        request.body = json;
        request.contentType = "application/json";
        request.headers = {{"Content-Encoding", "UTF-8"}, {"X-Token", "abc"}};

        const HttpResponse response = Send(request);
        EXPECT_EQ(response.statusCode, 201);
        EXPECT_EQ(response.body, R"({"status":"OK"})");
        const StubRequest received = server.LastRequest();
        EXPECT_EQ(received.method, MethodName(method));
        EXPECT_EQ(received.body, json);
        EXPECT_EQ(received.Header("Content-Type"), "application/json");
        EXPECT_EQ(received.Header("X-Token"), "abc");
        EXPECT_TRUE(received.basicAuthUser.empty());
    }
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST(HttpClient, QueryValuesWithSpecialCharactersArriveIntactAsOneParameter) {
    StubHttpServer server;
    server.On("GET", "/lookup", StubResponse{});
    const std::vector<std::pair<std::string, std::string>> parameters = {
        {"a", "x&b=2"},
        {"hash", "#fragment"},
        {"plus", "1+1 = 2"},
        {"lines", "one\r\ntwo\nHost: evil"},
        {"percent", "100%25"},
        {"text", "Ação, São Paulo/MS?"},
        {"empty", ""},
    };
    Send(Request(HttpMethod::Get, WithQuery(server.Url("/lookup"), parameters)));

    const StubRequest received = server.LastRequest();
    EXPECT_EQ(received.path, "/lookup");
    EXPECT_EQ(received.query.size(), parameters.size()) << received.target;
    for (const auto& [name, value] : parameters)
        EXPECT_EQ(received.Query(name), value) << name;
    EXPECT_EQ(received.Header("Host"), "127.0.0.1:" + std::to_string(server.Port()));
}

TEST(HttpClient, ErrorStatusesComeBackAsAnswers) {
    StubHttpServer server;
    const struct {
        int status;
        std::string body;
    } cases[] = {{301, ""}, {400, "bad"}, {403, ""}, {404, "missing"}, {500, R"({"erro":"falhou"})"}, {503, "busy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        StubResponse answer{.status = c.status, .body = c.body};
        if (c.status == 301)
            answer.headers = {{"Location", "/elsewhere"}};
        server.On("POST", "/api", answer);
        HttpRequest request = Request(HttpMethod::Post, server.Url("/api"));
        request.body = "{}";
        const HttpResponse response = Send(request);
        EXPECT_EQ(response.statusCode, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_FALSE(response.IsSuccess());
    }
    // The redirect was not followed.
    EXPECT_EQ(server.RequestCount(), std::size(cases));
}

TEST(HttpClient, FollowsRedirectsOnlyWhenAsked) {
    StubHttpServer server;
    server.On("GET", "/old", StubResponse{.status = 302, .headers = {{"Location", "/new"}}});
    server.On("GET", "/new", StubResponse{.body = "moved here"});
    HttpRequest request = Request(HttpMethod::Get, server.Url("/old"));
    request.followRedirects = true;
    const HttpResponse response = Send(request);
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, "moved here");
    EXPECT_TRUE(response.Header("Location").empty()) << "headers are those of the final answer";
    EXPECT_EQ(server.LastRequest().path, "/new");
}

TEST(HttpClient, CompressedAnswersAreDecoded) {
    StubHttpServer server;
    const std::string json = "[" + std::string(20000, ' ') + R"({"status":"OK"}])";
    server.On("GET", "/big", StubResponse{.body = json, .contentType = "application/json"});
    const HttpResponse response = Send(Request(HttpMethod::Get, server.Url("/big")));
    EXPECT_FALSE(server.LastRequest().Header("Accept-Encoding").empty());
    EXPECT_FALSE(response.Header("Content-Encoding").empty()) << "the stand-in should have compressed";
    EXPECT_EQ(response.body, json);
}

// An answer's body is bounded where it is used, after decompression: a small
// compressed answer that grows past the bound fails clearly, as does a plain
// one; an answer of exactly the bound is read whole.
TEST(HttpClient, AnAnswerPastItsBoundFailsClearlyAlsoWhenItArrivesCompressed) {
    StubHttpServer server;
    const std::string json = "[" + std::string(200000, ' ') + R"({"status":"OK"}])";
    server.On("GET", "/big", StubResponse{.body = json, .contentType = "application/json"});
    for (const bool comprimida : {true, false}) {
        SCOPED_TRACE(comprimida ? "compressed" : "plain");
        HttpRequest request = Request(HttpMethod::Get, server.Url("/big"));
        if (!comprimida) request.headers = {{"Accept-Encoding", "identity"}};
        request.maxResponseBytes = 50000;
        const ENetError error = SendExpectingFailure(request);
        EXPECT_EQ(error.Kind(), NetErrorKind::ResponseTooLarge);
        EXPECT_NE(error.Message().find("longer than 50000 bytes"), std::string::npos) << error.Message();
        EXPECT_EQ(comprimida, !server.LastRequest().Header("Accept-Encoding").starts_with("identity"));

        request.maxResponseBytes = json.size();
        EXPECT_EQ(Send(request).body, json);
    }
    EXPECT_EQ(HttpRequest().EffectiveMaxResponseBytes(), HttpRequest::kDefaultMaxResponseBytes);
}

TEST(HttpClient, MultipartFormSendsFieldsAndFiles) {
    StubHttpServer server;
    server.On("POST", "/files", StubResponse{.body = R"({"insert_id":7})"});
    const auto path = std::filesystem::temp_directory_path() / ("net_form_" + std::to_string(::getpid()) + ".pdf");
    std::ofstream(path, std::ios::binary) << "%PDF-1.4 test";

    HttpRequest request = Request(HttpMethod::Post, server.Url("/files"));
    request.form = {{.name = "id_pecuarista", .value = "42"},
                    {.name = "file", .filePath = path.string(), .mimeType = "application/pdf"}};
    const HttpResponse response = Send(request);
    std::filesystem::remove(path);

    EXPECT_EQ(response.body, R"({"insert_id":7})");
    const StubRequest received = server.LastRequest();
    EXPECT_EQ(received.Header("Content-Type").rfind("multipart/form-data", 0), 0u);
    ASSERT_EQ(received.form.size(), 2u);
    const auto file = std::find_if(received.form.begin(), received.form.end(),
                                   [](const auto& part) { return part.name == "file"; });
    ASSERT_NE(file, received.form.end());
    EXPECT_EQ(file->value, "%PDF-1.4 test");
    EXPECT_EQ(file->contentType, "application/pdf");
    EXPECT_EQ(file->fileName, path.filename().string());
}

TEST(HttpClient, RefusedConnectionIsAClearFailure) {
    HttpRequest request = Request(HttpMethod::Post, StubHttpServer::RefusingUrl("/api"));
    request.body = "{}";
    const ENetError error = SendExpectingFailure(request);
    EXPECT_EQ(error.Kind(), NetErrorKind::ConnectionRefused);
    EXPECT_EQ(error.SocketErrorCode(), 10061);
    const std::string text = error.Message();
    EXPECT_NE(text.find("Connection refused"), std::string::npos) << text;
    EXPECT_NE(text.find("127.0.0.1:" + std::to_string(StubHttpServer::UnusedPort())), std::string::npos) << text;
    // The windows read the socket error number at characters 16 to 20.
    EXPECT_EQ(text.substr(15, 5), "10061") << text;
}

TEST(HttpClient, SlowAnswerEndsWithReadTimeout) {
    StubHttpServer server;
    server.On("GET", "/slow", StubResponse{.body = "too late", .delay = std::chrono::seconds(2)});
    HttpRequest request = Request(HttpMethod::Get, server.Url("/slow"));
    request.readTimeout = std::chrono::milliseconds(300);
    const ENetError error = SendExpectingFailure(request);
    EXPECT_EQ(error.Kind(), NetErrorKind::ReadTimeout);
    EXPECT_NE(error.Message().find("300 ms"), std::string::npos) << error.Message();
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST(HttpClient, HttpsChecksTheServerCertificate) {
    StubHttpServer server(StubHttpServer::Scheme::Https);
    server.On("GET", "/secure", StubResponse{.body = "secret"});

    const ENetError error = SendExpectingFailure(Request(HttpMethod::Get, server.Url("/secure")));
    EXPECT_EQ(error.Kind(), NetErrorKind::Tls) << error.Message();
    EXPECT_NE(error.Message().find("not trusted"), std::string::npos) << error.Message();
    EXPECT_EQ(server.RequestCount(), 0u);

    // The same server, once its certificate is trusted, answers: the failure was the verification.
    const auto caFile = std::filesystem::temp_directory_path() / ("net_ca_" + std::to_string(::getpid()) + ".pem");
    std::ofstream(caFile) << server.CertificatePem();
    HttpRequest trusted = Request(HttpMethod::Get, server.Url("/secure"));
    trusted.caBundleFile = caFile.string();
    const HttpResponse response = Send(trusted);
    std::filesystem::remove(caFile);
    EXPECT_EQ(response.body, "secret");
}

TEST(HttpClient, HeaderWithLineBreakIsRejectedBeforeSending) {
    StubHttpServer server;
    HttpRequest request = Request(HttpMethod::Get, server.Url("/"));
    request.headers = {{"X-Note", "ok\r\nX-Injected: 1"}};
    EXPECT_EQ(SendExpectingFailure(request).Kind(), NetErrorKind::InvalidRequest);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(HttpClient, RedactedForLogHidesEveryCredential) {
    HttpRequest request = Request(HttpMethod::Post, "https://erp:hunter2@api.example.test/path?senha=s3cret&cnpj=1&token=tk9#x");
    request.user = "edoc";
    request.password = "pw-basic";
    request.headers = {{"Authorization", "Bearer abc.def"}, {"X-Token", "tok-123"}, {"cnpj", "12345"}};
    request.body = R"({"senha":"in-body"})";

    const std::string log = request.RedactedForLog();
    for (const char* secret : {"hunter2", "s3cret", "tk9", "pw-basic", "abc.def", "tok-123", "in-body"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in " << log;
    for (const char* shown : {"POST", "api.example.test/path", "cnpj=1", "edoc", "cnpj: 12345", "X-Token: ***"})
        EXPECT_NE(log.find(shown), std::string::npos) << shown << " missing in " << log;
}
