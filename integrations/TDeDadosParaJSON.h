#pragma once
// Fixed mappings from dataset columns to the members of two outside JSON
// interfaces (boleto registration, slaughter traceability). Each mapping says
// which column fills which member and as what kind of value. The thirteen
// lists are built when the library loads and freed when it unloads.

#include "integrations/JsonValores.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace integrations {

// One mapping: a dataset column (empty when the member has no column), the
// JSON member and the kind of its value.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : nomeColunaDataSet_(std::move(ANomeColunaDataSet)), nomeColunaAPI_(std::move(ANomeColunaAPI)),
          tipoDoCampoJSON_(ATipoDoCampoJSon) {}

    const std::string& NomeColunaDataSet() const { return nomeColunaDataSet_; }
    void SetNomeColunaDataSet(const std::string& value) { nomeColunaDataSet_ = value; }
    const std::string& NomeColunaAPI() const { return nomeColunaAPI_; }
    void SetNomeColunaAPI(const std::string& value) { nomeColunaAPI_ = value; }
    TJSONTipoCampo TipoDoCampoJSON() const { return tipoDoCampoJSON_; }
    void SetTipoDoCampoJSON(TJSONTipoCampo value) { tipoDoCampoJSON_ = value; }

private:
    std::string nomeColunaDataSet_;
    std::string nomeColunaAPI_;
    TJSONTipoCampo tipoDoCampoJSON_;
};

// A list of key texts, each with the mapping it owns, in order.
class TListaDeDadosParaJSON {
public:
    int Count() const { return static_cast<int>(itens_.size()); }
    const std::string& Strings(int index) const { return itens_.at(static_cast<size_t>(index)).first; }
    const TDeDadosParaJSON& Objects(int index) const { return *itens_.at(static_cast<size_t>(index)).second; }
    void AddObject(std::string chave, std::unique_ptr<TDeDadosParaJSON> mapeamento) {
        itens_.emplace_back(std::move(chave), std::move(mapeamento));
    }

private:
    std::vector<std::pair<std::string, std::unique_ptr<TDeDadosParaJSON>>> itens_;
};

struct TListasDeDadosParaJSON {
    TListaDeDadosParaJSON TituloBoleto;           // 58 entries
    TListaDeDadosParaJSON TipoImpressao;          // 1
    TListaDeDadosParaJSON Cedente;                // 11 members without columns
    TListaDeDadosParaJSON Conta;                  // 10 members without columns
    TListaDeDadosParaJSON Convenio;               // 15 members without columns
    TListaDeDadosParaJSON RegistroAbate;          // 36
    TListaDeDadosParaJSON NotaFiscalProdutor;     // 3
    TListaDeDadosParaJSON Carcaca;                // 23
    TListaDeDadosParaJSON PesagemCarcaca;         // 5
    TListaDeDadosParaJSON PesagemCarcacaSemLote;  // 4
    TListaDeDadosParaJSON CarcacaSemPeso;         // 4
    TListaDeDadosParaJSON ConferenciaAbate;       // 8
    TListaDeDadosParaJSON LadoCarcaca;            // 4

    TListasDeDadosParaJSON();
};

// The lists built at load.
const TListasDeDadosParaJSON& ListasDeDadosParaJSON();

// The current row of a dataset as an object with the list's members, in the
// list's order: each member from its column (as its kind says), or the kind's
// empty value when it has no column or the dataset lacks that column.
nlohmann::ordered_json MapeiaLinhaJSON(const platform::TDataSet& dataSet, const TListaDeDadosParaJSON& lista);

} // namespace integrations
