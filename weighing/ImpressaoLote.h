#pragma once
// What the text-printer lists of a slaughter lot share: the page geometry,
// the frame of a run that opens and closes the text printer (whatever fails
// on the way, the printer is closed before the error goes on), the queries
// of one run on "Data_Base", number masks, the company title and the lot
// header that every list of a lot prints from.
//
// Each printer family keeps its own print state in its own module; nothing
// here remembers anything between runs.

#include "platform/core/Decimal.h"
#include "platform/core/Variant.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TDataSet;
class TQuery;
class TRDprint;
} // namespace platform

namespace impressaolote {

// The line at which the page check breaks the page.
constexpr int LinhaQuebra = 64;

// Lines and columns of a page, print manager on, six lines per inch.
void DefineGeometria(platform::TRDprint& RDprint, int Colunas);

// The frame of a list that receives the text printer: Abrir, Corpo, then the
// print dialog (Imprimir) or the text file NomeArquivo, and Fechar; on any
// exception Fechar runs and the exception goes on.
void ExecutaNaImpressora(platform::TRDprint& RDprint, bool Imprimir, const std::string& NomeArquivo,
                         const std::function<void()>& Corpo);

// A query of one run on "Data_Base" with the given parameters bound (names
// without the colon), opened.
struct TParametro {
    const char* nome;
    platform::Variant valor;
};
std::unique_ptr<platform::TQuery> AbreConsulta(const std::string& SQL, const std::vector<TParametro>& Parametros);

// A field through a format mask; null prints as zero.
std::string Mascara(const std::string& mascara, const platform::TDataSet& DataSet, const std::string& Campo);
std::string Mascara(const std::string& mascara, const platform::Decimal& Valor);
// The first `Tamanho` characters of a field's text (all of it with 0).
std::string Texto(const platform::TDataSet& DataSet, const std::string& Campo, int Tamanho = 0);

// The first 30 characters of the company's name; empty without a row.
std::string TituloEmpresa(const platform::Variant& CodigoEmpresa);

// The header row of a lot: rancher (the settlement supplier's entity, else
// the receipt's owner), property (the settlement's, else the receipt's) and
// its city, heads, species text, start, slaughter date, destination and
// remarks. Fields: "Lote", "Pecuarista", NUMERO_LOTE, "Propriedade Rural",
// SEQUENCIA, "Cidade", UF, "Ordem Compra", "Cabeças", "Espécie",
// DATA_INICIO, HORA_INICIO, DATA_ABATE, DESCRICAO_DESTINO, OBSERVACOES.
// Parameter ID_LOTE_ABATE.
const std::string& SQLCabecalhoLote();

// The date of the header ("DD/MM/YYYY"): the lot's start, else the order's
// slaughter date; and the time ("HH:MM"), "00:00" without a start.
std::string DataCabecalho(const platform::TDataSet& Cabecalho);
std::string HoraCabecalho(const platform::TDataSet& Cabecalho);

} // namespace impressaolote
