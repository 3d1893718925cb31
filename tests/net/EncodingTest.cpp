// URL encoding, Base64 and MD5 helpers.

#include "platform/net/Http.h"

#include <gtest/gtest.h>

using namespace platform::net;

TEST(UrlEncoding, EncodesEverythingButUnreservedCharacters) {
    const struct {
        std::string text, encoded;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"x&y=z", "x%26y%3Dz"},
        {"#?/+%", "%23%3F%2F%2B%25"},
        {"\r\n", "%0D%0A"},
        {"ção", "%C3%A7%C3%A3o"},
        {std::string("\0", 1), "%00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlEncode(c.text), c.encoded) << c.text;
        EXPECT_EQ(UrlDecode(c.encoded), c.text) << c.encoded;
    }
    EXPECT_EQ(UrlDecode("a+b%2"), "a+b%2"); // a broken escape stays as it is
    EXPECT_EQ(UrlDecode("a+b", true), "a b");
}

TEST(UrlEncoding, BuildsQueriesAndAppendsThemToAddresses) {
    EXPECT_EQ(BuildQuery({{"grupo", "G 1"}, {"CNPJConsCad", "12&3"}}), "grupo=G%201&CNPJConsCad=12%263");
    EXPECT_EQ(BuildQuery({}), "");
    EXPECT_EQ(WithQuery("http://h/p", {{"a", "1"}}), "http://h/p?a=1");
    EXPECT_EQ(WithQuery("http://h/p?x=0", {{"a", "1"}}), "http://h/p?x=0&a=1");
    EXPECT_EQ(WithQuery("http://h/p?", {{"a", "1"}}), "http://h/p?a=1");
    EXPECT_EQ(WithQuery("http://h/p#top", {{"a", "#"}}), "http://h/p?a=%23#top");
    EXPECT_EQ(WithQuery("http://h/p", {}), "http://h/p");
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const struct {
        std::string bytes, text;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},     {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
                 {"user:p\xC3\xA1ss", "dXNlcjpww6Fzcw=="}, {std::string("\xFF\xFE\x00", 3), "//4A"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(c.bytes), c.text);
        EXPECT_EQ(Base64Decode(c.text), c.bytes);
    }
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy"), "foobar");
    for (const char* bad : {"Zm9v!", "Z", "Zm=9", "Zh=="})
        EXPECT_THROW(Base64Decode(bad), platform::EConvertError) << bad;
}

TEST(Md5, GivesLowerCaseHexDigests) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(Md5Hex(std::string("a\0b", 3)).size(), 32u);
}
