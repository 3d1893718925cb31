/*
 * Lets the user regrade the carcass weighings of one lot in a grid, then confirm the grades or
 * close the lot. The lot comes from the order detail form, and the open weighings query supplies
 * the company for the later steps. Confirming sends the rows one by one to database functions and
 * finishes the lot in a single transaction, after which the grid is reloaded. Closing may first
 * ask for the dead-animal counts and sends no grades. Both actions refuse a lot that has been
 * released, because they rebuild its price lines.
 */
#include "purchaseorders/TF_ReclassificacaoPesagens.h"

#include "framework/Componentes.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "purchaseorders/DetalheLotesComum.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_LoteAbateQuantidadeMortos.h"
#include "purchaseorders/TF_OrdemCompraDetalhe.h"

using namespace platform;
using ordemcompra::EmEdicaoOuInsercao;
using ordemcompra::ExecutaComando;
using ordemcompra::lotes::Aberto;
using ordemcompra::lotes::kMensagemLoteLiberado;
using ordemcompra::lotes::LoteLiberadoFaturamento;
using ordemcompra::lotes::ReabreCom;

TF_ReclassificacaoPesagens* F_ReclassificacaoPesagens = nullptr;

namespace {

constexpr const char* kFormatoPeso = "##,###,##0.00";

// The weighings of the lot in slaughter order, with what the dead-animal
// counts of the lot's closing need.
constexpr const char* kPesagens = R"(select /*PRG# 3362*/
       coalesce(r.sequencia_abate, row_number() over (order by c.sequencia, c.id_carcaca_pesagem)) seq,
       c.id_carcaca_pesagem, c.id_especie_gado especie_a, c.id_especie_gado || ' - ' || e.descricao descricao_especie,
       c.id_tipificacao_gado tipificacao_a, c.id_qualidade_carcaca qualidade_a,
       c.peso1 peso_a, c.peso2 peso_b, nvl(c.peso1, 0) + nvl(c.peso2, 0) peso_total,
       c.id_tipificacao_gado_b tipificacao_b, c.id_qualidade_carcaca_b qualidade_b,
       c.id_classificacao_pesagem classificacao,
       c.id_especie_gado, c.id_tipificacao_gado, c.id_qualidade_carcaca, c.id_tipificacao_gado_b,
       c.id_qualidade_carcaca_b, c.id_classificacao_pesagem, c.id_lote_abate,
       count(*) over () "Pesadas",
       (select count(*) from talpo_pec.carcaca_pesagem m
         where m.id_lote_abate = c.id_lote_abate and m.id_tipificacao_gado = pa.tipificacao_mortos) quantidade_mortos_viagem,
       (select nvl(sum(nvl(m.peso1, 0) + nvl(m.peso2, 0)), 0) from talpo_pec.carcaca_pesagem m
         where m.id_lote_abate = c.id_lote_abate and m.id_tipificacao_gado = pa.tipificacao_mortos) peso_mortos_viagem,
       (select count(*) from talpo_pec.carcaca_pesagem m
         where m.id_lote_abate = c.id_lote_abate and m.id_tipificacao_gado = pa.tipificacao_sequestro) quantidade_mortos_sequestro,
       (select nvl(sum(nvl(m.peso1, 0) + nvl(m.peso2, 0)), 0) from talpo_pec.carcaca_pesagem m
         where m.id_lote_abate = c.id_lote_abate and m.id_tipificacao_gado = pa.tipificacao_sequestro) peso_mortos_sequestro,
       (select nvl(sum(nvl(lc.quantidade_morto, 0)), 0) from talpo_pec.lote_abate_curral lc
         where lc.id_lote_abate = c.id_lote_abate) quantidade_morto,
       o.codigo_empresa, l.data_encerramento, l.id_ordem_compra_gado
  from talpo_pec.carcaca_pesagem c
  join talpo_pec.lote_abate l on l.id_lote_abate = c.id_lote_abate
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
  left join talpo_pec.especie_gado e on e.id_especie_gado = c.id_especie_gado
  left join talpo_pec.registro_abate r on r.id_carcaca_pesagem = c.id_carcaca_pesagem
  left join talpo_pec.parametros pa on pa.codigo_empresa = o.codigo_empresa
 where c.id_lote_abate = :ID_LOTE_ABATE
 order by 1)";

// Binds a new column to a field of the weighings and appends it to the view, so the view must
// already exist and the order of the calls is the order in which the columns are added.
TcxGridColumn* Coluna(TF_ReclassificacaoPesagens* dono, const char* nome, const char* campo, const char* titulo) {
    auto* column = CreateComponent<TcxGridDBColumn>(dono, nome);
    column->DataBinding.FieldName = campo;
    column->Caption = titulo;
    dono->CXG_PesagensDBTV->AddColumn(column);
    return column;
}

// A lookup column over `lista` (key and description), posting the row at once.
void Lookup(TF_ReclassificacaoPesagens* dono, TcxGridColumn* coluna, TQuery* lista, const char* chave) {
    // The data source is named after the query, Q_Especie giving DS_Q_Especie, so the names stay
    // distinct as long as each list query serves one column.
    coluna->Properties.ListSource = framework::Fonte(dono, (std::string("DS_") + lista->Name()).c_str(), lista);
    coluna->Properties.KeyFieldNames = chave;
    coluna->Properties.ListFieldNames = "DESCRICAO";
    coluna->Properties.ImmediatePost = true;
    // The pointer is copied when the column is wired, so Q_Pesagens has to be created before
    // Lookup is called.
    TDataSet* pesagens = dono->Q_Pesagens;
    coluna->OnEditValueChanged = [pesagens](TComponent*) {
        // The event can arrive when no row is being edited; posting is only attempted on a row in
        // edit or insertion.
        if (EmEdicaoOuInsercao(pesagens)) pesagens->Post();
    };
}

// A required cell: an empty value is refused with `texto`.
void Obrigatorio(const Variant& valor, const char* texto, std::string& erro, bool& falha) {
    // Null and empty text are both refused. For an accepted value erro and falha are left as the
    // caller passed them.
    if (!valor.IsNull() && !valor.AsString().empty()) return;
    erro = texto;
    falha = true;
}

} // namespace

void TF_ReclassificacaoPesagens::CreateComponents() {
    TF_Single_Form5::CreateComponents();
    SetName("F_ReclassificacaoPesagens");
    SetCaption("Reclassificação Pesagens");
    B_Confirma = framework::Botao(this, ToolBar1, "B_Confirma", "&Confirmar Alterações");
    btnEncerrarLote = framework::Botao(this, ToolBar1, "btnEncerrarLote", "&Encerrar Lote");

    using framework::Consulta;
    Q_Pesagens = Consulta(this, "Q_Pesagens", kPesagens);
    // Posted edits stay in memory and nothing here applies them: the grades reach the database
    // through the functions ReclassificaPesagem calls for each row.
    Q_Pesagens->SetCachedUpdates(true);
    DS_Pesagens = framework::Fonte(this, "DS_Pesagens", Q_Pesagens);
    Q_Especie = Consulta(this, "Q_Especie", "select id_especie_gado, descricao from talpo_pec.especie_gado "
                                             "where ativo = 1 order by id_especie_gado");
    const char* tipificacoes = "select id_tipificacao_gado, descricao from talpo_pec.tipificacao_gado "
                               "where ativo = 1 order by id_tipificacao_gado";
    Q_Tipificacao = Consulta(this, "Q_Tipificacao", tipificacoes);
    // Same text as Q_Tipificacao, but a data set of its own, so the lookups of the two bands do
    // not share a cursor. The quality lists below are doubled for the same reason.
    Q_TipificacaoB = Consulta(this, "Q_TipificacaoB", tipificacoes);
    const char* qualidades = "select id_qualidade_carcaca, descricao from talpo_pec.qualidade_carcaca "
                             "order by id_qualidade_carcaca";
    Q_Qualidade = Consulta(this, "Q_Qualidade", qualidades);
    Q_QualidadeB = Consulta(this, "Q_QualidadeB", qualidades);
    // Needs the company, which is known only once the weighings are open, so FormShow opens it
    // after them and apart from the other lists.
    Q_Classificacao = Consulta(this, "Q_Classificacao", R"(select id_classificacao_pesagem, descricao
  from talpo_pec.classificacao_pesagem
 where ativo = 1 and codigo_empresa = :CODIGO_EMPRESA
 order by id_classificacao_pesagem)");
    // Both limits belong to a range, so ranges that share a limit both match it: with 200 to 240
    // and 240 to 280, a weight of 240 finds two rows. ReclassificaPesagem takes the first, which
    // the ordering makes the lowest id.
    Q_ClassifPesagem = Consulta(this, "Q_ClassifPesagem", R"(select id_classificacao_pesagem
  from talpo_pec.classificacao_pesagem
 where cast(:PESO_TOTAL as numeric) between peso_inicial and peso_final
   and ativo = 1
   and id_especie_gado = :ID_ESPECIE_GADO
   and codigo_empresa = :CODIGO_EMPRESA
 order by id_classificacao_pesagem)");
    // This query and the next call their functions through a select, so opening them is what
    // stores the grades of one weighing.
    Q_Reclassifica = Consulta(this, "Q_Reclassifica", R"(select pkg_carcaca_pesagem.reclassifica(
       :ID_CARCACA_PESAGEM, :ID_CLASSIFICACAO_PESAGEM, :ID_QUALIDADE_CARCACA, :ID_TIPIFICACAO_GADO,
       :ID_ESPECIE_GADO, :GRAVA_BANDA_B, :ID_TIPIFICACAO_GADO_B, :ID_QUALIDADE_CARCACA_B))");
    Q_AtualizaRegistro = Consulta(this, "Q_AtualizaRegistro", R"(select pkg_carcaca_pesagem.atualiza_registro(
       :ID_CARCACA_PESAGEM, :ID_ESPECIE, :ID_QUALIDADE, :ID_TIPIFICACAO, :GRAVA_BANDA_B, :ID_TIPIFICACAO_B,
       :ID_QUALIDADE_B))");

    GroupBox1 = framework::Grupo(this, this, "GroupBox1", "Pesagens");
    GroupBox1->SetAlign(alClient);
    CXG_Pesagens = CreateComponent<TcxGrid>(this, "CXG_Pesagens");
    CXG_Pesagens->SetParent(GroupBox1);
    CXG_Pesagens->SetAlign(alClient);
    CXG_PesagensDBTV = CreateComponent<TcxGridDBTableView>(this, "CXG_PesagensDBTV");
    CXG_PesagensDBTV->DataController.DataSource = DS_Pesagens;
    // The rows are the lot's weighings: they may be regraded here, but not added or removed.
    CXG_PesagensDBTV->OptionsData.Inserting = false;
    CXG_PesagensDBTV->OptionsData.Deleting = false;
    CXG_Pesagens->SetActiveView(CXG_PesagensDBTV);
    CXG_PesagensDBTVSeq = Coluna(this, "CXG_PesagensDBTVSeq", "SEQ", "Seq.");
    CXG_PesagensDBTVEspecie = Coluna(this, "CXG_PesagensDBTVEspecie", "ESPECIE_A", "Espécie");
    CXG_PesagensDBTVTipificacao_A = Coluna(this, "CXG_PesagensDBTVTipificacao_A", "TIPIFICACAO_A", "Tipificação");
    CXG_PesagensDBTVQualidade_A = Coluna(this, "CXG_PesagensDBTVQualidade_A", "QUALIDADE_A", "Qualidade");
    CXG_PesagensDBTVPeso_A = Coluna(this, "CXG_PesagensDBTVPeso_A", "PESO_A", "Peso Banda A");
    CXG_PesagensDBTVTipificacao_B = Coluna(this, "CXG_PesagensDBTVTipificacao_B", "TIPIFICACAO_B", "Tipificação");
    CXG_PesagensDBTVQualidade_B = Coluna(this, "CXG_PesagensDBTVQualidade_B", "QUALIDADE_B", "Qualidade");
    CXG_PesagensDBTVPeso_B = Coluna(this, "CXG_PesagensDBTVPeso_B", "PESO_B", "Peso Banda B");
    CXG_PesagensDBTVPeso_Total = Coluna(this, "CXG_PesagensDBTVPeso_Total", "PESO_TOTAL", "Peso Total");
    CXG_PesagensDBTVClassificacao =
        Coluna(this, "CXG_PesagensDBTVClassificacao", "CLASSIFICACAO", "Classificação Pesagem");
    // Sequence and weights are only shown. The classification is closed to editing too, because
    // confirming works it out from the total weight.
    for (TcxGridColumn* c : {CXG_PesagensDBTVSeq, CXG_PesagensDBTVPeso_A, CXG_PesagensDBTVPeso_B,
                             CXG_PesagensDBTVPeso_Total, CXG_PesagensDBTVClassificacao})
        c->Options.Editing = false;
    CXG_PesagensDBTVSeq->Options.Focusing = false;
    Lookup(this, CXG_PesagensDBTVEspecie, Q_Especie, "ID_ESPECIE_GADO");
    Lookup(this, CXG_PesagensDBTVTipificacao_A, Q_Tipificacao, "ID_TIPIFICACAO_GADO");
    Lookup(this, CXG_PesagensDBTVQualidade_A, Q_Qualidade, "ID_QUALIDADE_CARCACA");
    Lookup(this, CXG_PesagensDBTVTipificacao_B, Q_TipificacaoB, "ID_TIPIFICACAO_GADO");
    Lookup(this, CXG_PesagensDBTVQualidade_B, Q_QualidadeB, "ID_QUALIDADE_CARCACA");
    // A lookup although it cannot be edited: it turns the stored id into its description.
    Lookup(this, CXG_PesagensDBTVClassificacao, Q_Classificacao, "ID_CLASSIFICACAO_PESAGEM");

    pnlmensagem = framework::Painel(this, this, "pnlmensagem");
    pnlmensagem->SetCaption("... Aguarde atualizando registros para precificação do lote");
    pnlmensagem->SetVisible(false);

    OnShow = [this](TComponent* s) { FormShow(s); };
    OnCloseQuery = [this](TComponent* s, bool& podeFechar) { FormCloseQuery(s, podeFechar); };
    // Wired before FormShow opens the query; otherwise the first opening would miss the weight
    // formats and the state of btnEncerrarLote.
    Q_Pesagens->AfterOpen = [this](TDataSet* d) { Q_PesagensAfterOpen(d); };
    B_Confirma->OnClick = [this](TComponent* s) { B_ConfirmaClick(s); };
    btnEncerrarLote->OnClick = [this](TComponent* s) { btnEncerrarLoteClick(s); };
    const auto valida = [this](TcxGridColumn* coluna, void (TF_ReclassificacaoPesagens::*handler)(
                                                         TComponent*, Variant&, std::string&, bool&)) {
        // handler is copied into the inner lambda because the event fires long after valida's own
        // parameters are gone.
        coluna->Properties.OnValidate = [this, handler](TComponent* s, Variant& v, std::string& t, bool& e) {
            (this->*handler)(s, v, t, e);
        };
    };
    valida(CXG_PesagensDBTVEspecie, &TF_ReclassificacaoPesagens::CXG_PesagensDBTVEspeciePropertiesValidate);
    valida(CXG_PesagensDBTVTipificacao_A, &TF_ReclassificacaoPesagens::CXG_PesagensDBTVTipificacao_APropertiesValidate);
    valida(CXG_PesagensDBTVQualidade_A, &TF_ReclassificacaoPesagens::CXG_PesagensDBTVQualidade_APropertiesValidate);
    valida(CXG_PesagensDBTVTipificacao_B, &TF_ReclassificacaoPesagens::CXG_PesagensDBTVTipificacao_BPropertiesValidate);
    valida(CXG_PesagensDBTVQualidade_B, &TF_ReclassificacaoPesagens::CXG_PesagensDBTVQualidade_BPropertiesValidate);
    valida(CXG_PesagensDBTVClassificacao,
           &TF_ReclassificacaoPesagens::CXG_PesagensDBTVClassificacaoPropertiesValidate);
}

// ---- Opening and leaving ---------------------------------------------------------------------

void TF_ReclassificacaoPesagens::FormShow(TComponent* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // A caller may set Detalhe beforehand; otherwise the global detail form is used. If that is
    // null as well, LoteAtual returns null.
    if (!Detalhe) Detalhe = F_OrdemCompraDetalhe;
    auto banda = ordemcompra::AbreConsulta(
        "select nvl(utiliza_desclassificacao_banda, 0) from talpo_pec.parametros where codigo_empresa = :EMPRESA",
        {{"EMPRESA", u_talpo::EmpresaAtual()}});
    // A company without a parameter row counts as not grading by band. The answer is kept in the
    // visibility of the columns set below, which BandaBVisivel reads back when the grades are
    // stored.
    const bool bandaB = !banda->IsEmpty() && banda->Fields(0)->AsFloat() == 1;
    CXG_PesagensDBTVTipificacao_B->Visible = bandaB;
    CXG_PesagensDBTVQualidade_B->Visible = bandaB;
    for (TQuery* lista : {Q_Especie, Q_Tipificacao, Q_TipificacaoB, Q_Qualidade, Q_QualidadeB}) {
        lista->Close();
        lista->Open();
    }
    // The weighings must open before the classification list, because EmpresaPesagens reads the
    // company from them and gives null while they are closed.
    ReabreCom(Q_Pesagens, {{"ID_LOTE_ABATE", LoteAtual()}});
    ReabreCom(Q_Classificacao, {{"CODIGO_EMPRESA", EmpresaPesagens()}});
    // Puts the first row straight into edit; a lot without weighings has no row to edit.
    if (!Q_Pesagens->IsEmpty()) Q_Pesagens->Edit();
}

void TF_ReclassificacaoPesagens::FormCloseQuery(TComponent*, bool& CanClose) {
    // CanClose keeps the value it came with unless the current row is in edit or insertion and has
    // changes; only then is the user asked.
    if (!EmEdicaoOuInsercao(Q_Pesagens) || !Q_Pesagens->Modified()) return;
    CanClose = MessageDlg("As alterações realizadas não serão salvas. Deseja realmente sair?", mtConfirmation,
                          {mbYes, mbNo}) == mrYes;
}

void TF_ReclassificacaoPesagens::Q_PesagensAfterOpen(TDataSet* DataSet) {
    // Runs after each opening, including the reload at the end of a confirmation, so formats and
    // button follow what was just read.
    for (const char* campo : {"PESO_A", "PESO_B", "PESO_TOTAL"}) DataSet->FieldByName(campo)->SetDisplayFormat(kFormatoPeso);
    // The closing date belongs to the lot and is repeated on its weighings, so the current row
    // answers for all. With no weighings the button stays enabled, and btnEncerrarLoteClick reads
    // the date again for itself.
    btnEncerrarLote->SetEnabled(DataSet->IsEmpty() || DataSet->FieldByName("DATA_ENCERRAMENTO")->IsNull());
}

// ---- Required cells ----------------------------------------------------------------------------

void TF_ReclassificacaoPesagens::CXG_PesagensDBTVEspeciePropertiesValidate(TComponent*, Variant& DisplayValue,
                                                                           std::string& ErrorText, bool& Error) {
    Obrigatorio(DisplayValue, "Espécie é um campo obrigatório. Por favor, verifique!", ErrorText, Error);
}

void TF_ReclassificacaoPesagens::CXG_PesagensDBTVTipificacao_APropertiesValidate(TComponent*, Variant& DisplayValue,
                                                                                 std::string& ErrorText,
                                                                                 bool& Error) {
    Obrigatorio(DisplayValue, "Tipificação é um campo obrigatório. Por favor, verifique!", ErrorText, Error);
}

void TF_ReclassificacaoPesagens::CXG_PesagensDBTVQualidade_APropertiesValidate(TComponent*, Variant& DisplayValue,
                                                                               std::string& ErrorText, bool& Error) {
    Obrigatorio(DisplayValue, "Qualidade é um campo obrigatório. Por favor, verifique!", ErrorText, Error);
}

void TF_ReclassificacaoPesagens::CXG_PesagensDBTVTipificacao_BPropertiesValidate(TComponent*, Variant& DisplayValue,
                                                                                 std::string& ErrorText,
                                                                                 bool& Error) {
    // A hidden band B cannot be filled in, so it is not required; ReclassificaPesagem then sends
    // null for it.
    if (!CXG_PesagensDBTVTipificacao_B->Visible) return;
    Obrigatorio(DisplayValue, "Tipificação é campo obrigatório. Por favor, verifique!", ErrorText, Error);
}

void TF_ReclassificacaoPesagens::CXG_PesagensDBTVQualidade_BPropertiesValidate(TComponent*, Variant& DisplayValue,
                                                                               std::string& ErrorText, bool& Error) {
    if (!CXG_PesagensDBTVQualidade_B->Visible) return;
    Obrigatorio(DisplayValue, "Qualidade é um campo obrigatório. Por favor, verifique!", ErrorText, Error);
}

void TF_ReclassificacaoPesagens::CXG_PesagensDBTVClassificacaoPropertiesValidate(TComponent*, Variant& DisplayValue,
                                                                                 std::string& ErrorText,
                                                                                 bool& Error) {
    Obrigatorio(DisplayValue, "Classificação da Pesagem é um campo obrigatório. Por favor, verifique!", ErrorText,
                Error);
}

// ---- Confirming the changes ---------------------------------------------------------------------

bool TF_ReclassificacaoPesagens::BandaBVisivel() const { return CXG_PesagensDBTVTipificacao_B->Visible; }

// Q_LoteAbatePreco wins when it is open, with Q_LoteAbate as the fallback; null comes back without
// a detail form or with both closed. The value is read afresh on each call, so it follows the
// current row of the detail form.
Variant TF_ReclassificacaoPesagens::LoteAtual() const {
    if (!Detalhe) return Variant();
    if (Aberto(Detalhe->Q_LoteAbatePreco)) return Detalhe->Q_LoteAbatePreco->FieldByName("ID_LOTE_ABATE")->AsVariant();
    return Aberto(Detalhe->Q_LoteAbate) ? Detalhe->Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant() : Variant();
}

Variant TF_ReclassificacaoPesagens::EmpresaPesagens() const {
    // Null while the weighings are closed, so callers that need a company must have opened them
    // first.
    return Aberto(Q_Pesagens) ? Q_Pesagens->FieldByName("CODIGO_EMPRESA")->AsVariant() : Variant();
}

// Stores the current weighing with the classification of its total weight,
// and grades its slaughter record alike.
void TF_ReclassificacaoPesagens::ReclassificaPesagem() {
    TQuery& p = *Q_Pesagens;
    // The class depends on the total weight, the company and the species as chosen in the grid:
    // ESPECIE_A, not the separate ID_ESPECIE_GADO column. Changing only the species can therefore
    // change the class.
    ReabreCom(Q_ClassifPesagem, {{"PESO_TOTAL", p.FieldByName("PESO_TOTAL")->AsVariant()},
                                 {"ID_ESPECIE_GADO", p.FieldByName("ESPECIE_A")->AsVariant()},
                                 {"CODIGO_EMPRESA", p.FieldByName("CODIGO_EMPRESA")->AsVariant()}});
    // No active range covers this weight. The exception ends the loop in B_ConfirmaClick, which
    // rolls back, so a single unmatched carcass stops the confirmation of the whole lot.
    if (Q_ClassifPesagem->IsEmpty())
        throw Exception("Atenção! Classificação Pesagem não localizada! Espécie: " +
                        p.FieldByName("DESCRICAO_ESPECIE")->AsString() +
                        " Peso: " + p.FieldByName("PESO_TOTAL")->AsString() +
                        " Empresa: " + p.FieldByName("CODIGO_EMPRESA")->AsString());
    // With band B hidden, both functions get 0 in GRAVA_BANDA_B and null grades, even if the row
    // holds band B values.
    const bool bandaB = BandaBVisivel();
    const Variant nulo;
    const auto param = [](TQuery* q, const char* nome, const Variant& v) { q->ParamByName(nome)->SetValue(v); };
    param(Q_Reclassifica, "ID_CARCACA_PESAGEM", p.FieldByName("ID_CARCACA_PESAGEM")->AsVariant());
    param(Q_Reclassifica, "ID_CLASSIFICACAO_PESAGEM", Q_ClassifPesagem->Fields(0)->AsVariant());
    param(Q_Reclassifica, "ID_QUALIDADE_CARCACA", p.FieldByName("QUALIDADE_A")->AsVariant());
    param(Q_Reclassifica, "ID_TIPIFICACAO_GADO", p.FieldByName("TIPIFICACAO_A")->AsVariant());
    param(Q_Reclassifica, "ID_ESPECIE_GADO", p.FieldByName("ESPECIE_A")->AsVariant());
    param(Q_Reclassifica, "GRAVA_BANDA_B", Variant(bandaB ? 1 : 0));
    param(Q_Reclassifica, "ID_TIPIFICACAO_GADO_B", bandaB ? p.FieldByName("TIPIFICACAO_B")->AsVariant() : nulo);
    param(Q_Reclassifica, "ID_QUALIDADE_CARCACA_B", bandaB ? p.FieldByName("QUALIDADE_B")->AsVariant() : nulo);
    // Closed first because the query may still be open from the previous row; opening it again
    // runs the function with this row's values.
    Q_Reclassifica->Close();
    Q_Reclassifica->Open();
    // The second function gets the same grades as the first, but under other parameter names and
    // without the classification. A grade added to one call has to be considered for the other.
    param(Q_AtualizaRegistro, "ID_CARCACA_PESAGEM", p.FieldByName("ID_CARCACA_PESAGEM")->AsVariant());
    param(Q_AtualizaRegistro, "ID_ESPECIE", p.FieldByName("ESPECIE_A")->AsVariant());
    param(Q_AtualizaRegistro, "ID_QUALIDADE", p.FieldByName("QUALIDADE_A")->AsVariant());
    param(Q_AtualizaRegistro, "ID_TIPIFICACAO", p.FieldByName("TIPIFICACAO_A")->AsVariant());
    param(Q_AtualizaRegistro, "GRAVA_BANDA_B", Variant(bandaB ? 1 : 0));
    param(Q_AtualizaRegistro, "ID_TIPIFICACAO_B", bandaB ? p.FieldByName("TIPIFICACAO_B")->AsVariant() : nulo);
    param(Q_AtualizaRegistro, "ID_QUALIDADE_B", bandaB ? p.FieldByName("QUALIDADE_B")->AsVariant() : nulo);
    Q_AtualizaRegistro->Close();
    Q_AtualizaRegistro->Open();
}

void TF_ReclassificacaoPesagens::B_ConfirmaClick(TComponent*) {
    // The lot may have been released while the window was open: its price
    // lines, which the confirmation rebuilds, are then kept as they are.
    if (LoteLiberadoFaturamento(LoteAtual())) {
        MessageDlg(kMensagemLoteLiberado, mtError, {mbOK});
        return;
    }
    // A change still being edited is posted first, so it is among the values the loop reads.
    if (EmEdicaoOuInsercao(Q_Pesagens)) Q_Pesagens->Post();
    // Keeps the grid from following the cursor through the rows. Reabre's destructor undoes it, on
    // success and on failure alike.
    Q_Pesagens->DisableControls();
    // In every case: the weighings as stored now, the grid repainted, the panel hidden.
    struct Reabre {
        TF_ReclassificacaoPesagens* janela;
        // Runs while the confirmation's own failure may be passing: nothing
        // may leave it, and that failure is the one the user reads.
        ~Reabre() {
            // The reload and the re-enabling have separate try blocks, so a reload that fails
            // still leaves the grid usable and the panel hidden.
            try {
                janela->Q_Pesagens->Close();
                // After a rollback this brings back the grades as they were before the
                // confirmation.
                janela->Q_Pesagens->Open();
            } catch (...) {
            }
            try {
                janela->Q_Pesagens->EnableControls();
                janela->pnlmensagem->SetVisible(false);
            } catch (...) {
            }
        }
    } reabre{this};
    Q_Pesagens->First();
    // Lot and company are read before the loop, which leaves the cursor past the last weighing.
    const Variant lote = LoteAtual();
    const Variant empresa = EmpresaPesagens();
    TDatabase& banco = Q_Pesagens->Database();
    try {
        if (!banco.InTransaction()) banco.StartTransaction();
        // Rows are sent whether or not the user changed them, so the class of each is worked out
        // again from its weight.
        for (; !Q_Pesagens->Eof(); Q_Pesagens->Next()) ReclassificaPesagem();
        pnlmensagem->SetVisible(true);
        // Lets the panel be painted now; the calls that follow keep this thread busy and would
        // otherwise leave it unseen.
        Application->ProcessMessages();
        const ordemcompra::Parametros lotes = {{"p_id_lote_abate", lote}, {"p_codigo_empresa", empresa}};
        // The lot's functions come after the loop, so they work on the grades just stored, and
        // inside the same transaction, so a failure in one of them undoes the grades too.
        ExecutaComando("select pkg_carcaca_pesagem.atualiza_bonus_tipificacao(:p_id_lote_abate, :p_codigo_empresa)",
                       lotes);
        ExecutaComando("select pkg_lote_abate.liberar_pesagem(:p_id_lote_abate, :p_codigo_empresa)", lotes);
        ExecutaComando("select pkg_lote_abate.encerrar_pesagem(:p_id_lote_abate, :p_codigo_empresa)", lotes);
        banco.Commit();
    } catch (...) {
        // The test is needed because the failure may be that of StartTransaction itself, with
        // nothing to roll back. The exception then goes on to the caller, and Reabre reloads the
        // grid on the way.
        if (banco.InTransaction()) banco.Rollback();
        throw;
    }
    // Hidden here as well as in Reabre, whose destructor runs only after the message below has
    // been closed.
    pnlmensagem->SetVisible(false);
    MessageDlg("Carcaças Abatidas atualizadas com Sucesso!", mtInformation, {mbOK});
}

// ---- Closing the lot -----------------------------------------------------------------------------

bool TF_ReclassificacaoPesagens::ConfirmaQuantidadeMortos() {
    const TDataSet* parametros = Detalhe ? Detalhe->Q_Parametros : nullptr;
    // A missing detail form, closed parameters and a missing field all count as the counts not
    // being asked for. So does a value other than 1: the method returns true and the closing goes
    // on without the dialog.
    const TField* informa = Aberto(parametros) ? parametros->FindField("INFORMAR_ANIMAIS_MORTOS") : nullptr;
    if (!informa || informa->AsFloat() != 1) return true;

    F_LoteAbateQuantidadeMortos = NewForm<TF_LoteAbateQuantidadeMortos>(Application);
    ordemcompra::JanelaDoPasso<TF_LoteAbateQuantidadeMortos> libera(F_LoteAbateQuantidadeMortos);
    struct Esquece {
        // Locals are destroyed in reverse order: this clears the global pointer first, then libera
        // gives up the window, so the global is not left pointing at a released form.
        ~Esquece() { F_LoteAbateQuantidadeMortos = nullptr; }
    } esquece;
    TF_LoteAbateQuantidadeMortos& mortos = *F_LoteAbateQuantidadeMortos;
    ReabreCom(mortos.Q_LoteAbate, {{"ID_LOTE_ABATE", LoteAtual()}});
    // The lot's row has to be in edit before the fields below can be assigned.
    mortos.Q_LoteAbate->Edit();
    TDataSet& m = *mortos.Q_LoteAbate;
    const TQuery& p = *Q_Pesagens;
    // A field that is missing or null gives zero, so a lot without weighings opens the dialog with
    // zeros rather than failing.
    const auto valor = [&p](const char* campo) {
        const TField* f = p.FindField(campo);
        return f && !f->IsNull() ? f->AsDecimal() : Decimal();
    };
    m.FieldByName("QTDE_MORTOS_VIAGEM")->SetAsDecimal(valor("QUANTIDADE_MORTO"));
    m.FieldByName("QTDE_MORTOS_SEQUESTRO")->SetAsDecimal(valor("QUANTIDADE_MORTOS_SEQUESTRO"));
    // Worked out from the two counts just set, so the three figures agree: 2 and 1 give 3. The
    // total weight below is formed the same way.
    m.FieldByName("TOTAL_MORTOS")->SetAsDecimal(valor("QUANTIDADE_MORTO") + valor("QUANTIDADE_MORTOS_SEQUESTRO"));
    m.FieldByName("PESO_MORTOS_VIAGEM")->SetAsDecimal(valor("PESO_MORTOS_VIAGEM"));
    m.FieldByName("PESO_MORTOS_SEQUESTRO")->SetAsDecimal(valor("PESO_MORTOS_SEQUESTRO"));
    m.FieldByName("PESO_TOTAL_MORTOS")->SetAsDecimal(valor("PESO_MORTOS_VIAGEM") + valor("PESO_MORTOS_SEQUESTRO"));
    m.FieldByName("CODIGO_EMPRESA")->SetAsVariant(EmpresaPesagens());
    // Counted by the query over all rows of the lot, so the current row gives the full number
    // whichever row it is.
    m.FieldByName("QTDE_PESADAS")->SetAsDecimal(valor("Pesadas"));
    mortos.AlteraRegistro(mortos.Q_LoteAbate);
    // False makes btnEncerrarLoteClick stop before it begins its transaction or calls a database
    // function.
    return mortos.vConfirmado;
}

void TF_ReclassificacaoPesagens::btnEncerrarLoteClick(TComponent*) {
    if (MessageDlg("Deseja Encerrar o Lote?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // As stored now: the lot may have been closed since the window opened.
    auto encerramento = ordemcompra::AbreConsulta(
        "select data_encerramento from talpo_pec.lote_abate where id_lote_abate = :ID_LOTE_ABATE",
        {{"ID_LOTE_ABATE", LoteAtual()}});
    // A null date means the lot is still open. The button's state dates from the last opening of
    // the weighings, so it cannot replace this check.
    if (!encerramento->IsEmpty() && !encerramento->Fields(0)->IsNull()) {
        Application->MessageBox("Atenção!\rEste Lote já foi encerrado.", "Atenção", MB_OK | MB_ICONWARNING);
        return;
    }
    // Closing rebuilds the lot's price lines, which a lot released meanwhile keeps.
    if (LoteLiberadoFaturamento(LoteAtual())) {
        MessageDlg(kMensagemLoteLiberado, mtError, {mbOK});
        return;
    }
    // Asked before the transaction below begins, so that one is not held open while the user fills
    // in the dialog.
    if (!ConfirmaQuantidadeMortos()) return;
    const Variant lote = LoteAtual();
    const ordemcompra::Parametros lotes = {{"p_id_lote_abate", lote}, {"p_codigo_empresa", EmpresaPesagens()}};
    TDatabase& banco = Q_Pesagens->Database();
    // A transaction already open belongs to whoever began it: it is neither committed nor rolled
    // back here, and a failure reaches its owner through the rethrown exception.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        // Runs the first and last of the lot functions used by the confirmation, without
        // ReclassificaPesagem, so this path works on the grades already in the database and not on
        // those in the grid.
        ExecutaComando("select pkg_carcaca_pesagem.atualiza_bonus_tipificacao(:p_id_lote_abate, :p_codigo_empresa)",
                       lotes);
        ExecutaComando("select pkg_lote_abate.encerrar_pesagem(:p_id_lote_abate, :p_codigo_empresa)", lotes);
        if (propria) banco.Commit();
    } catch (...) {
        if (propria && banco.InTransaction()) banco.Rollback();
        throw;
    }
    // Reached only when both functions succeeded; a refusal or an error leaves the window open.
    Close();
}
