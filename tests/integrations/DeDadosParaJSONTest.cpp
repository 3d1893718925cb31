// The column-to-JSON mapping lists built at load, and writing a row through one.

#include "integrations/TDeDadosParaJSON.h"
#include "platform/data/ClientDataSet.h"

#include <nlohmann/json.hpp>

namespace {

using integrations::ListasDeDadosParaJSON;
using integrations::TJSONTipoCampo;
using integrations::TListaDeDadosParaJSON;

TEST(DeDadosParaJSON, TheThirteenListsAreBuiltAtLoadInFull) {
    const auto& l = ListasDeDadosParaJSON();
    const std::vector<std::pair<const TListaDeDadosParaJSON*, int>> tamanhos = {
        {&l.TituloBoleto, 58}, {&l.TipoImpressao, 1}, {&l.Cedente, 11}, {&l.Conta, 10},
        {&l.Convenio, 15}, {&l.RegistroAbate, 36}, {&l.NotaFiscalProdutor, 3}, {&l.Carcaca, 23},
        {&l.PesagemCarcaca, 5}, {&l.PesagemCarcacaSemLote, 4}, {&l.CarcacaSemPeso, 4},
        {&l.ConferenciaAbate, 8}, {&l.LadoCarcaca, 4}};
    for (const auto& [lista, tamanho] : tamanhos) EXPECT_EQ(lista->Count(), tamanho);

    // Keys: the column, empty without one; the member in the lists without columns.
    EXPECT_EQ(l.TituloBoleto.Strings(22), "VALOR");
    EXPECT_EQ(l.TituloBoleto.Objects(22).NomeColunaAPI(), "TituloValor");
    EXPECT_EQ(l.TituloBoleto.Objects(22).TipoDoCampoJSON(), TJSONTipoCampo::tpMoney);
    EXPECT_EQ(l.TituloBoleto.Strings(25), "");
    EXPECT_EQ(l.TituloBoleto.Objects(57).NomeColunaAPI(), "TituloTipoCobranca");
    EXPECT_EQ(l.Conta.Strings(8), "ContaValidacaoAtiva");
    EXPECT_EQ(l.Conta.Objects(8).NomeColunaDataSet(), "");
    EXPECT_EQ(l.Conta.Objects(8).TipoDoCampoJSON(), TJSONTipoCampo::tpBoolean);
    EXPECT_EQ(l.RegistroAbate.Objects(35).NomeColunaAPI(), "id_monitoramento");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(l.PesagemCarcacaSemLote.Objects(i).NomeColunaAPI(), l.PesagemCarcaca.Objects(i).NomeColunaAPI());
}

TEST(DeDadosParaJSON, ARowIsWrittenByTheKindsOfItsMapping) {
    platform::TClientDataSet pesagem;
    pesagem.AddField("DATA_ABATE", platform::TFieldType::ftDateTime);
    pesagem.AddField("SEQUENCIA", platform::TFieldType::ftFloat);
    pesagem.AddField("PESO", platform::TFieldType::ftFloat);
    pesagem.AddField("ID_LOTE_ECOTRACE", platform::TFieldType::ftString, 20);
    pesagem.CreateDataSet();
    pesagem.Append();
    pesagem.FieldByName("DATA_ABATE")->SetAsDateTime(platform::EncodeDateTime({.year = 2026, .month = 3, .day = 9, .hour = 14, .minute = 5}));
    pesagem.FieldByName("SEQUENCIA")->SetAsFloat(17);
    pesagem.FieldByName("PESO")->SetAsFloat(131.25);
    pesagem.Post();

    // CARCACA is missing from the dataset; the lot is null.
    EXPECT_EQ(integrations::MapeiaLinhaJSON(pesagem, ListasDeDadosParaJSON().PesagemCarcaca).dump(),
              R"({"in_dt_abate":"2026-03-09","in_nr_sequencial":17,"in_nr_banda":0,"in_peso":131.25,"in_nr_lote_abate":""})");
}

// Amounts from numeric columns are written with their own digits: whole
// values past 2^53 stay integers, fractions keep their places.
TEST(DeDadosParaJSON, AmountsAreWrittenFromTheirExactDigits) {
    platform::TClientDataSet titulo;
    titulo.AddField("VALOR", platform::TFieldType::ftCurrency);
    titulo.AddField("MULTA", platform::TFieldType::ftFloat);
    titulo.AddField("DESCONTO", platform::TFieldType::ftFloat);
    titulo.CreateDataSet();
    titulo.Append();
    titulo.FieldByName("VALOR")->SetAsDecimal(platform::Decimal::Parse("9999999999999.99"));
    titulo.FieldByName("MULTA")->SetAsDecimal(platform::Decimal::Parse("12345678901234567.00"));
    titulo.FieldByName("DESCONTO")->SetAsDecimal(platform::Decimal::Parse("0.1") + platform::Decimal::Parse("0.2"));
    titulo.Post();

    EXPECT_EQ(integrations::MapeiaLinhaJSON(titulo, ListasDeDadosParaJSON().TituloBoleto)["TituloValor"].dump(),
              "9999999999999.99");
    nlohmann::ordered_json linha; // as the order document writes its rows
    integrations::LinhaParaJSON(titulo, linha);
    EXPECT_EQ(linha.dump(), R"({"valor":9999999999999.99,"multa":12345678901234567,"desconto":0.3})");
    EXPECT_EQ(integrations::NumeroDeTexto("-1234.50").dump(), "-1234.5");
    EXPECT_EQ(integrations::NumeroDeTexto("98765432109876543").dump(), "98765432109876543");
}

} // namespace
