// The masking of the outside-service clients' secrets: a secret is masked
// where it stands as a credential and nowhere else, and a mask that equals or
// contains a secret is never read again.

#include "integrations/MascaraSegredo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using integrations::MascaraSegredos;

TEST(MascaraSegredo, MasksTheSecretOnlyWhereItStandsAsACredential) {
    struct Caso {
        const char* nome;
        std::vector<std::string> segredos;
        std::string texto;
        std::string esperado;
    };
    const std::vector<Caso> casos = {
        // JSON members
        {"password member", {"S3nh@-Secreta!"}, R"({"email":"a@b.com","senha":"S3nh@-Secreta!","dominio":"x"})",
         R"({"email":"a@b.com","senha":"********","dominio":"x"})"},
        {"member with blanks and escapes", {R"(a"b\c)"}, R"({ "Password" : "a\"b\\c" })", R"({ "Password" : "********" })"},
        {"token member of an answer", {"tok-8f14"}, R"({"message":"Autenticado","X-Token":"tok-8f14"})",
         R"({"message":"Autenticado","X-Token":"********"})"},
        {"the secret as another member's value", {"2024"}, R"({"ano":"2024","senha":"2024"})",
         R"({"ano":"2024","senha":"********"})"},
        {"a credential member holding something else", {"2024"}, R"({"senha":"20245"})", R"({"senha":"20245"})"},
        // header lines and authorization schemes
        {"token header", {"tok-8f14"}, "POST /api\r\nX-Token: tok-8f14\r\n", "POST /api\r\nX-Token: ********\r\n"},
        {"authorization header", {"ZXJwOjIwMjQ="}, "Authorization: Basic ZXJwOjIwMjQ=", "Authorization: Basic ********"},
        {"scheme without its header", {"ZXJwOjIwMjQ="}, "recusada (Basic ZXJwOjIwMjQ=)", "recusada (Basic ********)"},
        {"header echoed inside a JSON string", {"tok-8f14"}, R"({"message":"X-Token: tok-8f14\r\nAccept: */*"})",
         R"({"message":"X-Token: ********\r\nAccept: */*"})"},
        {"header value that only begins with the secret", {"tok-8f14"}, "X-Token: tok-8f14e45", "X-Token: tok-8f14e45"},
        // URLs
        {"user info of a URL", {"2024"}, "falha em https://erp:2024@api.invalid/x?ano=2024",
         "falha em https://erp:********@api.invalid/x?ano=2024"},
        {"user info percent-encoded", {"S3nh@-Secreta!"}, "http://u:S3nh%40-Secreta%21@h.invalid/",
         "http://u:********@h.invalid/"},
        {"user info with a bare @", {"s3nh@"}, "http://u:s3nh@@h.invalid/", "http://u:********@h.invalid/"},
        {"slashes escaped by JSON", {"2024"}, R"({"url":"https:\/\/erp:2024@api.invalid\/x"})",
         R"({"url":"https:\/\/erp:********@api.invalid\/x"})"},
        {"a URL without user info", {"2024"}, "https://2024.invalid:2024/2024", "https://2024.invalid:2024/2024"},
        // other text
        {"dates, amounts and words", {"2024"}, "Recebido em 2024-05-01, valor 12024.50; senha 2024 ok",
         "Recebido em 2024-05-01, valor 12024.50; senha 2024 ok"},
        {"no secret", {}, R"({"senha":"x"})", R"({"senha":"x"})"},
        {"an empty secret", {""}, R"({"senha":""})", R"({"senha":""})"},
        // the mask itself
        {"mask equal to the secret", {"********"}, R"({"senha":"********"} X-Token: ********)",
         R"({"senha":"********"} X-Token: ********)"},
        {"mask containing the secret", {"****"}, R"({"senha":"****","obs":"********"} X-Token: ****)",
         R"({"senha":"********","obs":"********"} X-Token: ********)"},
        {"a one-character secret", {"*"}, R"({"senha":"*"} Bearer *)", R"({"senha":"********"} Bearer ********)"},
        {"several secrets", {"2024", "tok-8f14"}, R"({"senha":"2024","token":"tok-8f14"})",
         R"({"senha":"********","token":"********"})"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(MascaraSegredos(caso.texto, caso.segredos), caso.esperado);
    }
}

} // namespace
