// The order detail's monitoring tab: requests to the cattle-origin monitoring
// service for the order's property and receiving property, their readings,
// and the monitoring numbers they give the order.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "helpers/U_TALPO.h"
#include "integrations/TF_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "integrations/tNicePlanetAPI.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "purchaseorders/TF_OrdemCompra.h"

#include <cctype>
#include <string>

using namespace platform;
using integrations::TMonitoramento;
using integrations::tNicePlanetAPI;

namespace {

// Turns button clicks into calls to the monitoring client and copies the answers into the order's
// request rows and into the order itself. A click either reads an open request again or, through
// the priority dialog, registers a new one; the reread button takes the current row whatever its
// situation. Answers are checked against the row's limits before anything is written, and a posted
// row goes to the database through its AfterPost handler. Both click paths finish by reopening the
// list and resetting the captions, also when an exception passes through. The current row of the
// request dataset is shared state: the helpers act on wherever it stands.
constexpr const char* kSemCar =
    "É Necessário informar o número do car, verifique o cadastro da propriedade rural!";
// These are wording only. Whether a click asks or reads is decided in
// SolicitaOuConsultaMonitoramento from the situation stored in the rows, not from the caption.
constexpr const char* kSolicitar = "Solicitar Monitoramento";
constexpr const char* kConsultar = "Consultar Monitoramento";

bool EmEdicao(const TDataSet& dataSet) {
    return dataSet.Active() &&
           (dataSet.State() == TDataSetState::dsEdit || dataSet.State() == TDataSetState::dsInsert);
}

// Called before fields are written, since a dataset takes values only in edit or insert state. A
// row already being inserted or edited stays as it is.
void PoeEmEdicao(TDataSet& dataSet) {
    if (!EmEdicao(dataSet)) dataSet.Edit();
}

// A key as the service and the client take it: an integer written as text.
std::string TextoDoId(double valor) { return std::to_string(static_cast<long long>(valor)); }

// Gives empty text for a missing column as well as for a null one. Numbers pass through TextoDoId,
// so a key of 15 reads "15" without decimals and can be compared with other keys as text; a
// fraction would be dropped.
std::string TextoDoCampo(const TDataSet& dataSet, const char* campo) {
    const TField* f = dataSet.FindField(campo);
    if (!f || f->IsNull()) return {};
    return f->AsVariant().IsNumeric() ? TextoDoId(f->AsFloat()) : f->AsString();
}

// Missing, null and a stored zero all give 0. Where 0 is a meaningful code, as in
// situacao_solicitacao, the caller has to test IsNull as well.
double NumeroDoCampo(const TDataSet& dataSet, const char* campo) {
    const TField* f = dataSet.FindField(campo);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// A service code or id into a numeric column: empty is null.
Variant NumeroOuNulo(const std::string& texto) {
    // Text that does not parse as a number also becomes null, not zero: "2" is stored as 2, while
    // "" and "abc" both leave the column null.
    double valor = 0;
    return TryStrToFloat(Trim(texto), valor) ? Variant(valor) : Variant();
}

// Only a zero-length text becomes null; the text is not trimmed, so a single blank is stored as it
// came.
Variant TextoOuNulo(const std::string& texto) { return texto.empty() ? Variant() : Variant(texto); }

// A date the service did not give (or gave unreadable) is stored as null.
Variant DataOuNula(TDateTime data) { return data.value == 0 ? Variant() : Variant(data); }

// The property's CAR; empty when it has none.
std::string CarDaPropriedade(const std::string& propriedade) {
    // No lookup is made without a property. Callers can therefore take a non-empty CAR as proof
    // that the property id was not empty either.
    if (propriedade.empty()) return {};
    const Variant car = u_talpo::BuscaValor("talpo_pec.propriedade_rural", "numero_car", "id_propriedade_rural", "",
                                            Variant(propriedade));
    // Trimming makes a CAR of blanks count as none, so the callers' empty() test covers it.
    return car.IsNull() ? std::string() : Trim(car.AsString());
}

// A value of the service as the row's column holds it: a text longer than a
// column of bounded size is cut to that size (the whole text was shown and
// logged), so that the row can still be written.
void CopiaValor(TDataSet& linha, const char* campo, const Variant& valor) {
    TField* coluna = linha.FieldByName(campo);
    const int tamanho = coluna->Size();
    // The size is compared in characters, not bytes, so accented letters count once and are not
    // split. With a size of 10, a text of 12 characters keeps its first 10. A size of 0 means no
    // known limit, and nulls and dates pass through whole.
    if (tamanho > 0 && valor.Type() == VarType::Text && Utf8Length(valor.AsString()) > tamanho)
        coluna->SetAsVariant(Variant(Utf8Copy(valor.AsString(), 0, tamanho)));
    else
        coluna->SetAsVariant(valor);
}

// Copies the monitoring's details of a reading into the request row.
void CopiaDetalhes(TDataSet& linha, const TMonitoramento& m) {
    // Each column is paired with its value from the answer. Values the answer lacks are in the
    // list as nulls, so a new reading also clears what an earlier one had left in the row.
    const std::pair<const char*, Variant> detalhes[] = {
        {"bioma", TextoOuNulo(m.bioma)},
        {"latitude", TextoOuNulo(m.latitude)},
        {"longitude", TextoOuNulo(m.longitude)},
        {"coordenadas_alteradas", TextoOuNulo(m.coordenadas_alteradas)},
        {"parecer", TextoOuNulo(m.parecer)},
        {"tipo_monitoramento", TextoOuNulo(m.tipo_monitoramento)},
        {"data_monitoramento", DataOuNula(m.data_monitoramento)},
        {"anotacoes", TextoOuNulo(m.anotacoes)},
        {"status", TextoOuNulo(m.status)},
        {"latitude_decimal", TextoOuNulo(m.latitudeDecimal)},
        {"longitude_decimal", TextoOuNulo(m.longitudeDecimal)},
        {"id_smba", TextoOuNulo(m.id_smba)},
        {"comercializacao", TextoOuNulo(m.nao_teve_comercializacao)},
        {"data_cadastro_partida", DataOuNula(m.data_cadastro_partida)},
        {"usuario_alteracao_pertida", TextoOuNulo(m.user_alteracao_partida)},
        {"blockchainhash", TextoOuNulo(m.blockChainHash)},
        {"analise_cartografica_compl", TextoOuNulo(m.analise_cartografica_complemento)},
        {"analise_cartografica_parecer", TextoOuNulo(m.analise_cartografica_parecer)},
        {"link_pdf_resultado", TextoOuNulo(m.pdf)},
    };
    for (const auto& [campo, valor] : detalhes) CopiaValor(linha, campo, valor);
}

// Used for a new request and for each reading, whatever the situation. The message goes through
// CopiaValor and is cut to its column when that has a size.
void CopiaSituacaoSolicitacao(TDataSet& linha, const TMonitoramento& m) {
    linha.FieldByName("situacao_solicitacao")->SetAsVariant(NumeroOuNulo(m.status_solicitacao));
    linha.FieldByName("descricao_solicitacao")->SetAsVariant(TextoOuNulo(m.status_solicitacao_descricao));
    CopiaValor(linha, "mensagem", TextoOuNulo(m.smessage));
}

// Called only once the request's situation is "2". Filling id_monitoramento has effects elsewhere:
// the button caption changes with it, and the row no longer blocks a new request for the same
// property.
void CopiaResultado(TDataSet& linha, const TMonitoramento& m) {
    linha.FieldByName("data_conclusao")->SetAsVariant(DataOuNula(m.data_conclusao));
    linha.FieldByName("id_monitoramento")->SetAsVariant(NumeroOuNulo(m.monitoramento));
    linha.FieldByName("situacao_monitoramento")->SetAsVariant(NumeroOuNulo(m.status_monitoramento));
    linha.FieldByName("descricao_monitoramento")->SetAsVariant(TextoOuNulo(m.status_monitoramento_descricao));
}

// Whether the service's answer fits the request row, which keeps each
// situation as a one-digit code and the request id in a column of bounded
// size. An answer that does not fit is told to the user and nothing of it is
// written (the exchange stays in the integration log).
bool RespostaCabeNaLinha(const TDataSet& linha, const TMonitoramento& m) {
    // Callers run this before putting a row into edit or appending one, so a refusal leaves
    // nothing half written. Only the first reason found is reported.
    std::string motivo;
    for (const std::string* codigo : {&m.status_solicitacao, &m.status_monitoramento}) {
        const std::string texto = Trim(*codigo);
        // An empty code is accepted and is stored as null later. "2" and " 2 " pass, while "12"
        // and "x" are refused.
        if (!texto.empty() && !(texto.size() == 1 && std::isdigit(static_cast<unsigned char>(texto[0])))) {
            motivo = "a situação \"" + *codigo + "\" não é um código conhecido.";
            break;
        }
    }
    // The limit comes from the column itself, so a wider column needs no change here. A size of 0
    // switches the check off.
    const int tamanho = linha.FieldByName("id_solicitacao")->Size();
    if (motivo.empty() && tamanho > 0 && Utf8Length(m.idSolicitacao) > tamanho)
        motivo = "o identificador da solicitação tem mais de " + std::to_string(tamanho) + " caracteres.";
    if (motivo.empty()) return true;
    MessageDlg("Resposta do monitoramento não gravada: " + motivo, mtWarning, {mbOK});
    return false;
}

} // namespace

// ---- Binding ----------------------------------------------------------------------

void TF_OrdemCompraDetalhe::LigaMonitoramento() {
    // The three buttons share one handler; Sender is passed on and tells later which property is
    // meant, or that a new request is wanted outright.
    for (TSpeedButton* botao : {btnIntegracaoNicePlanet, btnIntegracaoNicePlanetReceb, btnNovaSolicitacao})
        botao->OnClick = [this](TComponent* s) { btnIntegracaoNicePlanetClick(s); };
    btnAtualizaSolicitacao->OnClick = [this](TComponent* s) { btnAtualizaSolicitacaoClick(s); };
    Q_OrdemCompraMonitoramento->AfterInsert = [this](TDataSet* d) { Q_OrdemCompraMonitoramentoAfterInsert(d); };
    Q_OrdemCompraMonitoramento->AfterPost = [this](TDataSet* d) { Q_OrdemCompraMonitoramentoAfterPost(d); };
    Q_OrdemCompraMonitoramento->AfterScroll = [this](TDataSet* d) { Q_OrdemCompraMonitoramentoAfterScroll(d); };
}

// ---- The request dataset ----------------------------------------------------------

void TF_OrdemCompraDetalhe::Q_OrdemCompraMonitoramentoAfterInsert(TDataSet* DataSet) {
    // Append in NovaSolicitacao triggers this, so the key, the order and the user are already in
    // the row when the answer is copied, and that method does not set them.
    DataSet->FieldByName("id_ordem_compra_monitoramento")
        ->SetAsFloat(u_talpo::ProximoSequencial("talpo_pec.sq_ordem_compra_monitoramento"));
    DataSet->FieldByName("id_ordem_compra_gado")->SetAsFloat(IdOrdem());
    DataSet->FieldByName("usuario_solicitacao")->SetAsString(u_talpo::UsuarioBanco());
}

void TF_OrdemCompraDetalhe::Q_OrdemCompraMonitoramentoAfterPost(TDataSet*) {
    // Each post is sent to the database at once instead of waiting for the order to be saved.
    // ReleSolicitacao depends on this when it queries the table right after posting. If
    // ApplyUpdates throws, CommitUpdates is not reached.
    Q_OrdemCompraMonitoramento->ApplyUpdates();
    Q_OrdemCompraMonitoramento->CommitUpdates();
}

void TF_OrdemCompraDetalhe::Q_OrdemCompraMonitoramentoAfterScroll(TDataSet* DataSet) {
    // Keeps the monitoring query in step with the current request. An empty list, or a request
    // without a result, passes null as the parameter. It runs on every move of the cursor, also
    // during the loop in NovaSolicitacao.
    Q_Monitoramento->Close();
    Q_Monitoramento->ParamByName("ID_MONITORAMENTO")
        ->SetValue(DataSet->IsEmpty() ? Variant() : DataSet->FieldByName("id_monitoramento")->AsVariant());
    Q_Monitoramento->Open();
}

// Reopening moves the cursor, so a caller that needs a particular row has to locate it again
// afterwards.
void TF_OrdemCompraDetalhe::ReabreSolicitacoes() {
    Q_OrdemCompraMonitoramento->Close();
    Q_OrdemCompraMonitoramento->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
    Q_OrdemCompraMonitoramento->Open();
}

void TF_OrdemCompraDetalhe::AtualizaBotoesMonitoramento() {
    const TQuery& linha = *Q_OrdemCompraMonitoramento;
    // Without rows the captions stay as they were.
    if (!linha.Active() || linha.IsEmpty()) return;
    // Judged from the current row alone: no monitoring number yet means there is something to
    // read, a number means the next step is a new request. The two flags below choose the button,
    // and a row carrying both flags sets both captions.
    const char* legenda = linha.FieldByName("id_monitoramento")->IsNull() ? kConsultar : kSolicitar;
    if (NumeroDoCampo(linha, "propriedade_principal") == 1) btnIntegracaoNicePlanet->SetCaption(legenda);
    if (NumeroDoCampo(linha, "propriedade_recebimento") == 1) btnIntegracaoNicePlanetReceb->SetCaption(legenda);
}

// ---- Helpers ----------------------------------------------------------------------

std::unique_ptr<tNicePlanetAPI> TF_OrdemCompraDetalhe::ClienteMonitoramento() const {
    auto cliente = std::make_unique<tNicePlanetAPI>(FindDatabase("Data_Base"));
    // A timeout that is not set leaves the client's own default in force.
    if (MonitoramentoConnectTimeout) cliente->ConnectTimeout = *MonitoramentoConnectTimeout;
    if (MonitoramentoReadTimeout) cliente->ReadTimeout = *MonitoramentoReadTimeout;
    return cliente;
}

std::string TF_OrdemCompraDetalhe::UnidadeMonitoramento() const {
    // Gives empty text when the order list form does not exist or the parameter is null.
    return F_OrdemCompra ? TextoDoCampo(*F_OrdemCompra->Q_Parametro_Compra, "NICEPLANET_CODIGO_UNIDADE") : std::string();
}

// ---- Request or read ----------------------------------------------------------------

void TF_OrdemCompraDetalhe::btnIntegracaoNicePlanetClick(TComponent* Sender) {
    TQuery& ordem = Ordem();
    // The list's validation runs on the order's pending changes; a refusal
    // there ends the action like any other, the list read again.
    try {
        if (EmEdicao(ordem)) {
            // Posting makes the order's validation run before the service is called; Edit then
            // returns the order to editing, so the user can go on and later steps can write to it.
            ordem.Post();
            ordem.Edit();
        }
        SolicitaOuConsultaMonitoramento(Sender);
    } catch (...) {
        ReabreSolicitacoes();
        AtualizaBotoesMonitoramento();
        throw;
    }
    ReabreSolicitacoes();
    AtualizaBotoesMonitoramento();
}

void TF_OrdemCompraDetalhe::SolicitaOuConsultaMonitoramento(TComponent* Sender) {
    TQuery& ordem = Ordem();
    const std::string origem = TextoDoCampo(ordem, "ID_PROPRIEDADE_RURAL");
    // A receiving property stored as 0 counts as none, just like null, because NumeroDoCampo gives
    // 0 for both.
    const std::string recebimento = NumeroDoCampo(ordem, "ID_PROPRIEDADE_RURAL_RECEB") != 0
                                        ? TextoDoCampo(ordem, "ID_PROPRIEDADE_RURAL_RECEB")
                                        : std::string();
    u_talpo::LimpaClausulaIn(25);
    // The empty test is needed before the conversion, because std::stod throws on empty text.
    if (!origem.empty()) u_talpo::InsereClausulaIn(25, Variant(std::stod(origem)));
    if (!recebimento.empty()) u_talpo::InsereClausulaIn(25, Variant(std::stod(recebimento)));
    const std::unique_ptr<tNicePlanetAPI> cliente = ClienteMonitoramento();
    ReabreSolicitacoes();

    // The candidates of a new request, and the property the button stands for.
    const bool novaSolicitacao = Sender == btnNovaSolicitacao;
    // Stays empty for the new-request button, which offers both properties as candidates.
    // Otherwise it holds the receiving property for that property's button and the origin for the
    // other one.
    std::string escolhida;
    u_talpo::LimpaClausulaIn(26);
    if (novaSolicitacao) {
        if (!origem.empty()) u_talpo::InsereClausulaIn(26, Variant(std::stod(origem)));
        if (!recebimento.empty()) u_talpo::InsereClausulaIn(26, Variant(std::stod(recebimento)));
    } else {
        escolhida = Sender == btnIntegracaoNicePlanetReceb ? recebimento : origem;
        if (!escolhida.empty()) u_talpo::InsereClausulaIn(26, Variant(std::stod(escolhida)));
    }

    TQuery& solicitacoes = *Q_OrdemCompraMonitoramento;
    bool consulta = false;
    if (!solicitacoes.IsEmpty() && !novaSolicitacao && !escolhida.empty()) {
        solicitacoes.First();
        const double situacao = NumeroDoCampo(solicitacoes, "situacao_solicitacao");
        // The null test matters because NumeroDoCampo turns null into 0, and 0 is one of the two
        // open codes: a row without a situation would otherwise pass as open.
        const bool aberta = !solicitacoes.FieldByName("situacao_solicitacao")->IsNull() && (situacao == 0 || situacao == 1);
        // The newest request of the property becomes the current row.
        consulta = aberta && solicitacoes.Locate("id_propriedade_rural", Variant(std::stod(escolhida)));
    }
    // With no rows, no property, no open situation or no row found for the property, the click
    // leads to a new request. ConsultaSolicitacao relies on Locate having made the request to be
    // read the current row.
    if (consulta)
        ConsultaSolicitacao(*cliente, escolhida);
    else
        NovaSolicitacao(*cliente);
}

void TF_OrdemCompraDetalhe::ConsultaSolicitacao(tNicePlanetAPI& Cliente, const std::string& Propriedade) {
    const std::string car = CarDaPropriedade(Propriedade);
    if (car.empty()) {
        MessageDlg(kSemCar, mtWarning, {mbOK});
        return;
    }
    TQuery& ordem = Ordem();
    TQuery& linha = *Q_OrdemCompraMonitoramento;
    const TMonitoramento m =
        Cliente.obterMonitoramento(car, UnidadeMonitoramento(), TextoDoId(IdOrdem()), TextoDoCampo(linha, "id_solicitacao"),
                                   true, TextoDoCampo(ordem, "PRIORIDADE_SOLICITACAO"), " ", Propriedade);
    // An answer without a request id, or one that does not fit, ends here with the row and the
    // order unchanged.
    if (m.idSolicitacao.empty() || !RespostaCabeNaLinha(linha, m)) return;
    PoeEmEdicao(ordem);
    PoeEmEdicao(linha);
    CopiaSituacaoSolicitacao(linha, m);
    linha.FieldByName("id_solicitacao")->SetAsString(m.idSolicitacao);
    // A request opened elsewhere for the property joins the order.
    if (linha.FieldByName("id_ordem_compra_gado")->IsNull()) linha.FieldByName("id_ordem_compra_gado")->SetAsFloat(IdOrdem());
    // Only situation "2" brings a result. For any other code just the situation, its text, the
    // message and the request id are updated.
    if (m.status_solicitacao == "2") {
        CopiaResultado(linha, m);
        CopiaDetalhes(linha, m);
        // The order keeps one number per property. With origin 15 and receiving property 20, a
        // reading for "20" goes to NUMERO_MONIT_TAC_RECEB; if both are the same property, the
        // origin's column is used.
        const bool daOrigem = Propriedade == TextoDoCampo(ordem, "ID_PROPRIEDADE_RURAL");
        ordem.FieldByName(daOrigem ? "NUMERO_MONITORAMENTO_TAC" : "NUMERO_MONIT_TAC_RECEB")->SetAsString(m.monitoramento);
        Grava();
        Altera();
    }
    // Grava and Altera may have run in between, so the state is tested again before posting. The
    // post is what sends the reading to the database.
    if (EmEdicao(linha)) linha.Post();
}

void TF_OrdemCompraDetalhe::NovaSolicitacao(tNicePlanetAPI& Cliente) {
    TQuery& ordem = Ordem();
    auto* dialogo = F_OrdemCompraDetalhePrioridadeMonitoramento;
    dialogo->SetPrioridade(TextoDoCampo(ordem, "PRIORIDADE_SOLICITACAO"));
    dialogo->ShowModal();
    if (!dialogo->vConfirmaSolicitacao) return;

    PoeEmEdicao(ordem);
    // The priority goes into the order before the checks below, so it stays there as a pending
    // change even if one of them ends the request.
    ordem.FieldByName("PRIORIDADE_SOLICITACAO")->SetAsString(dialogo->Prioridade());
    const std::string observacao = dialogo->edtObservacao->Text();
    const std::string propriedade = dialogo->Propriedade();

    const std::string car = CarDaPropriedade(propriedade);
    if (car.empty()) {
        MessageDlg(kSemCar, mtWarning, {mbOK});
        return;
    }
    // A request still waiting for the service (open or in analysis, no result
    // yet) blocks a second one; an answered or refused request does not.
    TQuery& solicitacoes = *Q_OrdemCompraMonitoramento;
    // The rows are walked with the dataset's own cursor, which is left on the blocking row or at
    // the end. The check comes before the service call, so a refused duplicate is never sent.
    for (solicitacoes.First(); !solicitacoes.Eof(); solicitacoes.Next()) {
        const TField* situacao = solicitacoes.FieldByName("situacao_solicitacao");
        // A row with situation 1 and no monitoring number blocks the property. Situation 2, a null
        // situation, or a row that already has its number does not.
        const bool aguardando = !situacao->IsNull() && (situacao->AsFloat() == 0 || situacao->AsFloat() == 1);
        if (TextoDoCampo(solicitacoes, "id_propriedade_rural") == propriedade &&
            solicitacoes.FieldByName("id_monitoramento")->IsNull() && aguardando) {
            MessageDlg("Operação não permitida! Já existe uma Solicitação Pendente", mtWarning, {mbOK});
            return;
        }
    }

    const std::string prioridade = TextoDoCampo(ordem, "PRIORIDADE_SOLICITACAO");
    // The empty request id marks this as a new request; the two reading methods pass the id stored
    // in the row.
    const TMonitoramento m = Cliente.obterMonitoramento(car, UnidadeMonitoramento(), TextoDoId(IdOrdem()), "", true,
                                                        prioridade, observacao, propriedade);
    // Only a request the service registered is kept.
    if (m.status_solicitacao.empty() || m.idSolicitacao.empty() || m.idSolicitacao == "0") return;
    if (!RespostaCabeNaLinha(solicitacoes, m)) return;
    // Appending only after the answer has been accepted means a failed call or a refusal leaves no
    // empty row behind.
    solicitacoes.Append();
    solicitacoes.FieldByName("id_solicitacao")->SetAsString(m.idSolicitacao);
    CopiaSituacaoSolicitacao(solicitacoes, m);
    solicitacoes.FieldByName("data_solicitacao")->SetAsDateTime(u_talpo::DataServidor());
    if (!m.status_monitoramento.empty())
        solicitacoes.FieldByName("situacao_monitoramento")->SetAsVariant(NumeroOuNulo(m.status_monitoramento));
    CopiaDetalhes(solicitacoes, m);
    // The conversion cannot meet empty text here, because an empty property would have had no CAR
    // and ended the method earlier.
    solicitacoes.FieldByName("id_propriedade_rural")->SetAsFloat(std::stod(propriedade));
    solicitacoes.Post();
}

// ---- Reread -------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::btnAtualizaSolicitacaoClick(TComponent*) {
    TQuery& solicitacoes = *Q_OrdemCompraMonitoramento;
    // The key is taken before the service is called and the list reopened, so that volta can put
    // the user back on the same request. It is null for a closed or empty list, and then no row is
    // looked for.
    const Variant chave = solicitacoes.Active() && !solicitacoes.IsEmpty()
                              ? solicitacoes.FieldByName("id_ordem_compra_monitoramento")->AsVariant()
                              : Variant();
    auto volta = [&] {
        ReabreSolicitacoes();
        AtualizaBotoesMonitoramento();
        if (!chave.IsNull()) solicitacoes.Locate("id_ordem_compra_monitoramento", chave);
    };
    try {
        const std::unique_ptr<tNicePlanetAPI> cliente = ClienteMonitoramento();
        ReleSolicitacao(*cliente);
    } catch (...) {
        volta();
        throw;
    }
    volta();
}

void TF_OrdemCompraDetalhe::ReleSolicitacao(tNicePlanetAPI& Cliente) {
    TQuery& ordem = Ordem();
    TQuery& linha = *Q_OrdemCompraMonitoramento;
    if (!linha.Active() || linha.IsEmpty()) return;
    const std::string idSolicitacao = TextoDoCampo(linha, "id_solicitacao");
    if (idSolicitacao.empty()) return;
    const TMonitoramento m =
        Cliente.obterMonitoramento(TextoDoCampo(ordem, "NUMERO_CAR"), UnidadeMonitoramento(), TextoDoId(IdOrdem()),
                                   idSolicitacao, true, TextoDoCampo(ordem, "PRIORIDADE_SOLICITACAO"), " ", "0");
    // Without an id in the answer nothing is written to the row, but the lookup below still runs
    // and can bring a number stored earlier into the order.
    if (!m.idSolicitacao.empty()) {
        if (!RespostaCabeNaLinha(linha, m)) return;
        PoeEmEdicao(ordem);
        PoeEmEdicao(linha);
        CopiaSituacaoSolicitacao(linha, m);
        if (m.status_solicitacao == "2") CopiaResultado(linha, m);
        // Must come before the query below: AfterPost writes the row to the database, and only
        // then can max() see the number just read.
        linha.Post();
    }

    // The monitoring number the order's rows of this request hold.
    auto maior = std::make_unique<TQuery>();
    maior->SetDatabaseName("Data_Base");
    // The aggregate returns one row even when nothing matches, with null as its value, so IsNull
    // is the test for no result. Rows holding 120, null and 135 give 135.
    maior->SQL().SetText("select max(id_monitoramento) id_monitoramento from talpo_pec.ordem_compra_monitoramento"
                         " where id_ordem_compra_gado = :ORDEM and id_solicitacao = :SOLICITACAO");
    maior->ParamByName("ORDEM")->SetAsFloat(IdOrdem());
    maior->ParamByName("SOLICITACAO")->SetAsString(idSolicitacao);
    maior->Open();
    const TField* monitoramento = maior->FieldByName("id_monitoramento");
    if (monitoramento->IsNull()) return;
    const std::string numero = TextoDoId(monitoramento->AsFloat());
    Grava();
    Altera();
    // Here the row's own flag chooses the order's column, whereas ConsultaSolicitacao compares
    // property ids. A flag that is null or anything but 1 leads to the receiving property's
    // column.
    const bool daOrigem = NumeroDoCampo(linha, "propriedade_principal") == 1;
    ordem.FieldByName(daOrigem ? "NUMERO_MONITORAMENTO_TAC" : "NUMERO_MONIT_TAC_RECEB")->SetAsString(numero);
    Grava();
    Altera();
}
