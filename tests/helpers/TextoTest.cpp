/*
 * Checks text helpers that need no database: literal replacement, the switching of commented
 * passages in an SQL text, e-mail syntax and the name of the terminal. The first three get all
 * their input as arguments, so their tests are plain tables of cases or before-and-after texts.
 * The terminal's name depends on the workstation layer, so its fixture puts a fixed computer name
 * and a map-backed environment there before each test and takes them out afterwards.
 */
#include "helpers/U_TALPO_Texto.h"

#include "platform/core/Workstation.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace u_talpo;

TEST(SubstituiTexto, ReplacesLeftToRightWithoutRescanning) {
    struct Caso {
        const char *texto, *antigo, *novo, *esperado;
    };
    // In "aaa" the pair at the start becomes "b" and the search goes on behind it, where a lone
    // "a" is left: "ba". An empty search text finds nothing and returns the text as it came.
    const Caso casos[] = {
        {"aaa", "aa", "b", "ba"},
        {"abc", "b", "bb", "abbc"}, // the inserted "b" is not replaced again
        {"a.b.c", ".", "", "abc"},
        {"ABC", "b", "x", "ABC"},   // case matters
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(SubstituiTexto(c.texto, c.antigo, c.novo), c.esperado) << c.texto;
}

namespace {

// In the off state a passage is one single comment, and its parameters carry a doubled colon. The
// first line has :empresa and x::date outside any passage, so a colon changed there would break
// the comparisons.
const std::string kDesligado = "select * from titulo t where t.empresa = :empresa and t.emissao > x::date\n"
                               "/*FORN(R) and t.fornecedor = ::fornecedor FORN(R)*/\n"
                               "/*DATA(R) and t.vencimento between ::inicio and ::fim DATA(R)*/\n"
                               "/*FORN(R) or t.favorecido = ::fornecedor FORN(R)*/\n"
                               "order by 1";

// In the on state the (I) and (F) markers are comments of their own, the text between them is live
// SQL and ::fornecedor has become :fornecedor. DATA was not asked for and keeps its off form.
const std::string kFornLigado = "select * from titulo t where t.empresa = :empresa and t.emissao > x::date\n"
                                "/*FORN(I)*/ and t.fornecedor = :fornecedor /*FORN(F)*/\n"
                                "/*DATA(R) and t.vencimento between ::inicio and ::fim DATA(R)*/\n"
                                "/*FORN(I)*/ or t.favorecido = :fornecedor /*FORN(F)*/\n"
                                "order by 1";

} // namespace

TEST(AtivaTrechoTexto, SwitchesEveryPassageOfTheNameAndOnlyIt) {
    EXPECT_EQ(AtivaTrechoTexto(kDesligado, {"FORN"}, true), kFornLigado);
    EXPECT_EQ(AtivaTrechoTexto(kFornLigado, {"FORN"}, false), kDesligado);
    // Already in the state asked, or absent: unchanged.
    EXPECT_EQ(AtivaTrechoTexto(kFornLigado, {"FORN"}, true), kFornLigado);
    EXPECT_EQ(AtivaTrechoTexto(kDesligado, {"FORN"}, false), kDesligado);
    EXPECT_EQ(AtivaTrechoTexto(kDesligado, {"CLIENTE"}, true), kDesligado);
}

TEST(AtivaTrechoTexto, SeveralNamesRoundTrip) {
    const std::string ligado = AtivaTrechoTexto(kDesligado, {"DATA", "FORN"}, true);
    EXPECT_NE(ligado.find("/*DATA(I)*/ and t.vencimento between :inicio and :fim /*DATA(F)*/"), std::string::npos);
    EXPECT_EQ(ligado.find("::inicio"), std::string::npos);
    EXPECT_EQ(AtivaTrechoTexto(ligado, {"FORN", "DATA"}, false), kDesligado);
}

TEST(AtivaTrechoTexto, MarkersOutOfOrderLeaveTheTextAlone) {
    // The closing marker comes before the opening one, so there is no passage to switch, and ::x
    // must keep both colons.
    const std::string texto = "select 1 FORN(R)*/ from dual /*FORN(R) where ::x = 1";
    EXPECT_EQ(AtivaTrechoTexto(texto, {"FORN"}, true), texto);
}

TEST(EmailValido, Syntax) {
    struct Caso {
        const char* email;
        bool valido;
    };
    // A blank address passes, so a caller that requires one has to test for that itself.
    const Caso casos[] = {
        {"", true},
        {"   ", true},
        {"a@b.com", true},       // one-letter local part, five-character domain, "." second
        {"a@ab.cd", true},
        {"fulano.de_tal-1@empresa.com.br", true},
        {"a@abc.d", false},      // first "." among the domain's last two characters
        {"a@b.co", false},       // domain shorter than five
        {"@empresa.com", false},
        {"ful ano@empresa.com", false},
        {"fulano.empresa.com", false},
        {"a@b@empresa.com", false},
        {"fulano@empresacom", false},
        {"joão@empresa.com", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(EmailValido(c.email), c.valido) << "'" << c.email << "'";
    EXPECT_TRUE(CaracteresValidos(""));
    EXPECT_TRUE(CaracteresValidos("Az09-._"));
    EXPECT_FALSE(CaracteresValidos("a+b"));
}

class NomeTerminalTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::workstation::SetComputerName([] { return std::string("srv-balanca"); });
        // The lambda reads the map when it is called, so a test can change a variable after SetUp.
        // An absent name gives nullopt, which is not the same as an empty value.
        platform::workstation::SetEnvironment([this](const std::string& nome) -> std::optional<std::string> {
            const auto it = ambiente.find(nome);
            if (it == ambiente.end()) return std::nullopt;
            return it->second;
        });
    }
    void TearDown() override {
        // The environment lambda holds this fixture's address, so it must be gone before the
        // fixture is destroyed.
        platform::workstation::SetComputerName({});
        platform::workstation::SetEnvironment({});
    }
    std::map<std::string, std::string> ambiente;
};

TEST_F(NomeTerminalTest, RemoteClientNameWhenUsableElseComputerName) {
    EXPECT_EQ(NomeTerminal(), "SRV-BALANCA"); // no ClientName at all
    const std::pair<const char*, const char*> casos[] = {
        {"ws-pc07", "WS-PC07"},
        {" balança ", "BALANÇA"},
        {"Console", "SRV-BALANCA"},
        {"MS Sans Serif", "SRV-BALANCA"},
        {"abc", "SRV-BALANCA"}, // shorter than four
        {"    ", "SRV-BALANCA"},
        {"WS?01", "SRV-BALANCA"},
        {"WSÿ01", "SRV-BALANCA"},
    };
    for (const auto& [cliente, esperado] : casos) {
        ambiente["ClientName"] = cliente;
        EXPECT_EQ(NomeTerminal(), esperado) << "'" << cliente << "'";
    }
}
