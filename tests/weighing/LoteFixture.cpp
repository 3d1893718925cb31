/*
 * Prepares a slaughter lot in the test database, with weighings chosen by the test, and compares
 * the text produced from it with stored golden files. SetUp connects the session, makes a private
 * folder and adds the reference rows, including the pen that the lots created later refer to. A
 * test then builds weighings, stores them under a lot and reads back what was written. The golden
 * files live outside the private folder and can be rewritten through an environment variable.
 */
#include "tests/weighing/LoteFixture.h"

#include "tests/support/StyleMarks.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform;

namespace lotefixture {

void LoteFixture::SetUp() {
    db.SetDatabaseName("Data_Base");
    db.AttachHandle(host.get());
    dir_ = fs::temp_directory_path() / ("weighing-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a killed run with the same process id and test name may have left.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // A single-piece species, the receipt of the lot's pen and fixed dates.
    Exec(R"(
INSERT INTO talpo_pec.especie_gado (id_especie_gado, descricao, sexo, sigla, pesagem) VALUES (6, 'Frango', 'M', 'FR', 'U');
INSERT INTO talpo_pec.classificacao_pesagem (id_classificacao_pesagem, codigo_empresa, id_especie_gado, descricao,
                                             peso_inicial, peso_final) VALUES (6, 1, 6, 'Peca unica', 0, 9999);
UPDATE talpo_pec.ordem_compra_gado SET data_abate = '2026-03-10' WHERE id_ordem_compra_gado = 3;
UPDATE talpo_pec.classificacao_pesagem SET descricao = 'Boi ate 16@' WHERE id_classificacao_pesagem = 1;
UPDATE talpo_pec.classificacao_pesagem SET descricao = 'Vaca ate 12@' WHERE id_classificacao_pesagem = 3;
UPDATE talpo_pec.tipificacao_gado SET descricao = 'Contusao' WHERE id_tipificacao_gado = 2;
INSERT INTO talpo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, numero, id_propriedade_rural,
                                        id_entidade_proprietario) VALUES (9100, 3, 9100, 302, 201);
INSERT INTO talpo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado,
                                             quantidade, curral) VALUES (9101, 9100, 1, 12, 'C-77');
)");
}

void LoteFixture::TearDown() { fs::remove_all(dir_); }

// The lot hangs on order 3 and pen 'C-77', which SetUp ties to a receipt. Both calls to Exec here
// must come before the weighings, which refer to the lot.
void LoteFixture::CriaLote(const std::vector<Pesagem>& pesagens, int lote, int numero) {
    const std::string l = std::to_string(lote);
    Exec("INSERT INTO talpo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, numero_lote, data,"
         " sequencia, data_inicio, id_destino_abate, observacoes) VALUES (" + l + ", 3, 1, " + std::to_string(numero) +
         ", '2026-03-10', 4, '2026-03-10 07:30', 1, 'Lote de teste')");
    Exec("INSERT INTO talpo_pec.lote_abate_curral (id_lote_abate, curral, quantidade) VALUES (" + l + ", 'C-77', 12)");
    std::ostringstream sql;
    for (const Pesagem& p : pesagens) {
        // The offset keeps these keys away from the seeded rows: weighing 100 gets key 90100, with
        // carcass numbers 199 and 200. The same key serves its slaughter record.
        const std::string id = std::to_string(90000 + p.id);
        sql << "INSERT INTO talpo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, peso1, peso2,"
               " id_especie_gado, id_tipificacao_gado, id_classificacao_pesagem, id_qualidade_carcaca,"
               " id_tipificacao_gado_b, id_qualidade_carcaca_b, percentual_desconto_peso, carcaca1, carcaca2) VALUES ("
            << id << ", " << l << ", " << p.id << ", " << p.peso1 << ", " << p.peso2 << ", " << p.especie << ", "
            << p.tipificacao << ", " << p.classificacao << ", " << p.qualidade << ", "
            << (p.tipificacaoB ? std::to_string(p.tipificacaoB) : "NULL") << ", "
            << (p.qualidadeB ? std::to_string(p.qualidadeB) : "NULL") << ", " << p.desconto << ", " << p.id * 2 - 1
            << ", " << p.id * 2 << ");\n";
        // A sequence of zero means no slaughter record, just as a zero in the B side fields is
        // stored as NULL.
        if (p.sequenciaAbate)
            sql << "INSERT INTO talpo_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem,"
                   " sequencia_abate) VALUES (" << id << ", " << l << ", " << id << ", " << p.sequenciaAbate << ");\n";
    }
    // With no weighings there is no SQL to run, and the lot stays empty.
    if (!pesagens.empty()) Exec(sql.str());
}

std::vector<Pesagem> LoteFixture::Pesagens(int n) const {
    std::vector<Pesagem> v;
    for (int i = 0; i < n; ++i) {
        // For i = 3 this gives weighing 103 with sides of 120.3 and 118.3 and slaughter position
        // 4, so each carcass can be told apart in the output.
        Pesagem p{100 + i, 120 + i / 10.0, 118 + i / 10.0};
        p.sequenciaAbate = i + 1;
        v.push_back(p);
    }
    return v;
}

// There is no WHERE, so each configuration row changes. Both arguments go into the SQL unescaped,
// so `valor` must not hold a single quote.
void LoteFixture::Config(const std::string& coluna, const std::string& valor) const {
    Exec("UPDATE talpo.config_talpo SET " + coluna + " = '" + valor + "'");
}

std::string LoteFixture::Arquivo(const std::string& nome) const { return (dir_ / nome).string(); }

// Binary mode keeps line ends and bytes as written. A file that cannot be opened reads as "".
std::string LoteFixture::LeArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void LoteFixture::ConfereGolden(const std::string& conteudo, const std::string& nome) const {
    const fs::path golden = fs::path(WEIGHING_GOLDEN_DIR) / nome;
    const char* atualiza = std::getenv("TALPO_UPDATE_GOLDEN");
    // Only the value "1" rewrites the golden file, and then nothing is compared, so the test
    // cannot fail here. Any other value compares as usual.
    if (atualiza && std::string(atualiza) == "1") {
        std::ofstream(golden, std::ios::binary) << conteudo;
        return;
    }
    EXPECT_EQ(conteudo, LeArquivo(golden.string())) << "golden " << nome;
}

// Pages and lines count from 1. Each page gets its heading even when it has no styled line, so a
// change in the number of pages shows up in the comparison.
std::string LoteFixture::Estilos(const TRDprint& p) {
    std::string out;
    for (int page = 1; page <= p.PaginaAtual(); ++page) {
        out += "== pagina " + std::to_string(page) + "\n";
        for (int l = 1; l <= p.TamanhoQteLinhas; ++l) {
            const std::string marks = testsupport::StyleMarks(p, page, l);
            if (marks.find_first_not_of('.') == std::string::npos) continue; // plain lines: the text file shows them
            out += std::to_string(l) + "|" + marks + "\n";
        }
    }
    return out;
}

} // namespace lotefixture
