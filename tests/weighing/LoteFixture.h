#pragma once
// A fresh database clone with a small slaughter lot of fixed keys, dates and
// weights, the text printer the lists print on, and the golden-file checks
// of what they write. TALPO_UPDATE_GOLDEN=1 rewrites the golden files.

#include "platform/data/Database.h"
#include "platform/textprint/RDprint.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lotefixture {

// One carcass weighing of the fixture's lot.
struct Pesagem {
    int id;                 // the key is 90000 + id; carcass numbers 2 id - 1 and 2 id
    double peso1, peso2;
    int especie = 1;        // 1 Boi, 2 Vaca; 6 Frango (single piece)
    int classificacao = 2;  // 1 "Boi ate 16@", 2 "Boi acima de 16@", 3/4 for Vaca
    int tipificacao = 1;    // 1 "Normal" (N), 2 "Contusao" (CT), 4 "TF", 5 "CONSERVA"
    int qualidade = 4;      // 4 NORMAL, 5 REGULAR, 6 FRACO
    double desconto = 0;    // weight discount, %
    int sequenciaAbate = 0; // 0: no slaughter record
    int tipificacaoB = 0;   // side B's own grading (0: none)
    int qualidadeB = 0;
};

class LoteFixture : public ::testing::Test {
protected:
    static constexpr int kLote = 9001;
    static constexpr int kOrdem = 3;

    void SetUp() override;
    void TearDown() override;

    // The lot (number 77, started 10/03/2026 07:30, order 3 slaughtered on
    // 10/03/2026, rancher and property by its pen's receipt) with the weighings.
    void CriaLote(const std::vector<Pesagem>& pesagens, int lote = kLote, int numero = 77);
    // `n` two-sided weighings of one class: keys from 100, side A 120 + i/10, side B 118 + i/10.
    std::vector<Pesagem> Pesagens(int n) const;
    void Exec(const std::string& sql) const { testDb.Exec(sql); }
    void Config(const std::string& coluna, const std::string& valor) const;

    // A file of the test's own folder.
    std::string Arquivo(const std::string& nome) const;
    static std::string LeArquivo(const std::string& caminho);
    // The file against golden/<nome> (placeholders replaced first).
    void ConfereGolden(const std::string& conteudo, const std::string& nome) const;
    // Each printed line with a line of style marks under it.
    static std::string Estilos(const platform::TRDprint& p);

    testsupport::TestDatabase testDb;
    testsupport::PgConnPtr host = testDb.Connect();
    platform::TDatabase db;
    platform::TRDprint RDprint1;
    std::filesystem::path dir_;
};

} // namespace lotefixture
