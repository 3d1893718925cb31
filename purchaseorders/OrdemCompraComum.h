#pragma once
// What the order list and the order detail both use: queries of one action,
// the state tests of the order row, the situation as the windows read it,
// the windows made for one step, and the writes both windows make into the
// order row after a situation action.

#include "framework/Componentes.h"
#include "platform/core/Variant.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace platform {
class TComponent;
class TDataSet;
class TQuery;
} // namespace platform

namespace ordemcompra {

using Parametros = std::initializer_list<std::pair<const char*, platform::Variant>>;

// A query on "Data_Base" owned by a window, as a form designer places it.
using framework::Consulta;
// A query of one action on "Data_Base", its parameters bound, not yet run.
std::unique_ptr<platform::TQuery> NovaConsulta(const std::string& sql, Parametros parametros = {});
// The same, opened.
std::unique_ptr<platform::TQuery> AbreConsulta(const std::string& sql, Parametros parametros = {});
// The same, run as a statement without rows.
void ExecutaComando(const std::string& sql, Parametros parametros = {});

// The dataset is open and its row is being edited or inserted.
bool EmEdicaoOuInsercao(const platform::TDataSet* dataSet);
// The dataset is open and its row is being edited (an existing row, not a new one).
bool EmAlteracao(const platform::TDataSet* dataSet);
// A flag of the dataset's current row, set only when it is exactly 1; false
// when the dataset is closed, empty or has no such field.
bool FlagLigada(const platform::TDataSet* dataSet, const char* campo);

// The order row's "Situação" as the windows read it: trimmed, blank is "PE".
std::string SituacaoDaOrdem(const platform::TDataSet* ordem);

// Frees a window made for one step when the step ends, whatever the outcome.
struct LiberaJanela {
    void operator()(platform::TComponent* janela) const;
};
template <typename T>
using JanelaDoPasso = std::unique_ptr<T, LiberaJanela>;

// ---- Writes into the order row (the row must be in edit or insert) ----------

// "FE", "Fechada", the closing date (the server's date, without time) and the
// closing user (the session's database user).
void MarcaFechada(platform::TDataSet& ordem);
// "PE", "Pendente", and no closing date or user.
void MarcaPendente(platform::TDataSet& ordem);
// The futures negotiation back to pending ("P", "Pendente", no answer, no
// justification of a refusal).
void NegociacaoFuturaPendente(platform::TDataSet& ordem);
// After an approval or its undo, by the situation the database gave back:
// "AP" "Aprovada" when approved; closed again (MarcaFechada) when the re-read
// situation is "FE". Answers the approval history's entry: "AP" or "CA".
std::string EscreveResultadoAprovacao(platform::TDataSet& ordem);
// The company accepts futures negotiations (ACEITE_NEGOCIACAO_FUTURA of the
// purchase parameters) and the order is one.
bool NegociacaoFuturaAceita(const platform::TDataSet* parametrosCompra, const platform::TDataSet* ordem);

} // namespace ordemcompra
