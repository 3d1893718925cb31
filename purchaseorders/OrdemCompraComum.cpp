/*
 * Builds short-lived queries, tests the state of order rows and writes a situation change into
 * them. NovaConsulta is the base of both AbreConsulta and ExecutaComando, so each runs on
 * "Data_Base" with its values bound. The Marca functions only set fields of the row they are
 * given; posting it is left to the caller.
 */
#include "purchaseorders/OrdemCompraComum.h"

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "helpers/U_TALPO.h"

using namespace platform;

namespace ordemcompra {

std::unique_ptr<TQuery> NovaConsulta(const std::string& sql, Parametros parametros) {
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName("Data_Base");
    query->SQL().SetText(sql);
    // The SQL text is already set, because the parameters are looked up by the names it contains.
    for (const auto& [nome, valor] : parametros) query->ParamByName(nome)->SetValue(valor);
    return query;
}

std::unique_ptr<TQuery> AbreConsulta(const std::string& sql, Parametros parametros) {
    auto query = NovaConsulta(sql, parametros);
    query->Open();
    return query;
}

// The temporary query lives until the end of this expression, so it is freed only after the
// statement has run, or when it throws.
void ExecutaComando(const std::string& sql, Parametros parametros) { NovaConsulta(sql, parametros)->ExecSQL(); }

bool EmEdicaoOuInsercao(const TDataSet* dataSet) {
    if (!dataSet || !dataSet->Active()) return false;
    return dataSet->State() == TDataSetState::dsEdit || dataSet->State() == TDataSetState::dsInsert;
}

bool EmAlteracao(const TDataSet* dataSet) {
    return dataSet && dataSet->Active() && dataSet->State() == TDataSetState::dsEdit;
}

bool FlagLigada(const TDataSet* dataSet, const char* campo) {
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty()) return false;
    // FindField lets a missing column answer false, as null does; a stored 2 is also false.
    const TField* f = dataSet->FindField(campo);
    return f && !f->IsNull() && f->AsFloat() == 1;
}

std::string SituacaoDaOrdem(const TDataSet* ordem) {
    const std::string situacao = Trim(ordem->FieldByName("Situação")->AsString());
    return situacao.empty() ? "PE" : situacao;
}

void LiberaJanela::operator()(TComponent* janela) const { Free(janela); }

void MarcaFechada(TDataSet& ordem) {
    ordem.FieldByName("Situação")->SetAsString("FE");
    ordem.FieldByName("Descrição Situação")->SetAsString("Fechada");
    // The server's date keeps a wrong workstation clock out of the order; DateOf turns 17:42 into
    // midnight.
    ordem.FieldByName("DATA_FECHAMENTO")->SetAsDateTime(DateOf(u_talpo::DataServidor()));
    ordem.FieldByName("USUARIO_FECHAMENTO")->SetAsString(u_talpo::UsuarioBanco());
}

void MarcaPendente(TDataSet& ordem) {
    ordem.FieldByName("Situação")->SetAsString("PE");
    ordem.FieldByName("Descrição Situação")->SetAsString("Pendente");
    ordem.FieldByName("DATA_FECHAMENTO")->Clear();
    ordem.FieldByName("USUARIO_FECHAMENTO")->Clear();
}

void NegociacaoFuturaPendente(TDataSet& ordem) {
    ordem.FieldByName("SITUACAO_NEGOCIACAO_M_FUTURO")->SetAsString("P");
    ordem.FieldByName("DESCR_SIT_NEGOCIACAO_M_FUTURO")->SetAsString("Pendente");
    ordem.FieldByName("RESPOSTA_NEGOCIACAO_M_FUTURO")->Clear();
    ordem.FieldByName("JUSTIFICA_RECUSA_NEGOCIACAO")->Clear();
}

std::string EscreveResultadoAprovacao(TDataSet& ordem) {
    // Must be read before "AP" is written below, which would hide a closed order. A blank or "PE"
    // row ends as "AP".
    if (SituacaoDaOrdem(&ordem) == "FE") {
        MarcaFechada(ordem);
        return "CA";
    }
    ordem.FieldByName("Situação")->SetAsString("AP");
    ordem.FieldByName("Descrição Situação")->SetAsString("Aprovada");
    return "AP";
}

bool NegociacaoFuturaAceita(const TDataSet* parametrosCompra, const TDataSet* ordem) {
    return FlagLigada(parametrosCompra, "ACEITE_NEGOCIACAO_FUTURA") && FlagLigada(ordem, "NEGOCIACAO_MERCADO_FUTURO");
}

} // namespace ordemcompra
