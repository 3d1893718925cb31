// The order detail's settlement: "Imprimir Acerto" (the lots to report go to
// the session's scratch list, then the settlement statement window opens),
// the settlement release of a contract-priced order and whether settlements
// are grouped by the animals' age.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/Componentes.h"
#include "helpers/U_TALPO.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_Acerto.h"
#include "purchaseorders/TF_OrdemCompra.h"

#include <vector>

using namespace platform;
using ordemcompra::AbreConsulta;
using ordemcompra::ExecutaComando;
using ordemcompra::FlagLigada;

namespace ordemcompradetalhe {
std::function<void(TF_OrdemCompraDetalhe&, const TDadosAcerto&)> RelatorioAcerto;
} // namespace ordemcompradetalhe

namespace {

constexpr const char* kLiberarAcerto = "Liberar Acerto";
constexpr const char* kDesfazerLiberacaoAcerto = "Desfazer Liberação Acerto";

bool Confirma(const std::string& texto) { return MessageDlg(texto, mtConfirmation, {mbYes, mbNo}) == mrYes; }

void Aviso(const std::string& texto) { MessageDlg(texto, mtWarning, {mbOK}); }

// Posts the order row when it holds changes and puts it back into edit.
void PostaEEdita(TDataSet& ordem) {
    if (ordemcompra::EmEdicaoOuInsercao(&ordem)) ordem.Post();
    ordem.Edit();
}

} // namespace

void TF_OrdemCompraDetalhe::LigaAcerto() {
    SpeedButton5->OnClick = [this](TComponent* s) { SpeedButton5Click(s); };
    btnLiberarAcerto->OnClick = [this](TComponent* s) { btnLiberarAcertoClick(s); };
    btnAcerto->OnClick = [this](TComponent* s) { btnAcertoClick(s); };
}

bool TF_OrdemCompraDetalhe::AgruparPorIdade() const {
    if (!F_OrdemCompra) return false;
    auto parametro = AbreConsulta(R"(select p.acerto_por_idade_animal
  from talpo_pec.parametro_ordem_compra_gado p
 where p.codigo_empresa = :CODIGO_EMPRESA)",
                                  {{"CODIGO_EMPRESA", Variant(F_OrdemCompra->Empresa())}});
    return FlagLigada(parametro.get(), "ACERTO_POR_IDADE_ANIMAL");
}

// Pending lot and lot-price edits are stored first: the settlements are read
// from the database.
void TF_OrdemCompraDetalhe::btnAcertoClick(TComponent*) {
    ordemcompradetalhe::GravaLote(Q_LoteAbate);
    ordemcompradetalhe::GravaLote(Q_LoteAbatePreco);
    ordemcompra::JanelaDoPasso<TF_Acerto> lista(NewForm<TF_Acerto>(Application));
    F_Acerto = lista.get();
    struct Esquece {
        ~Esquece() { F_Acerto = nullptr; }
    } esquece;
    F_Acerto->FIdOrdemCompraGado = IdOrdem();
    F_Acerto->ShowModal();
}

// ---- Settlement release ----------------------------------------------------------

void TF_OrdemCompraDetalhe::btnLiberarAcertoClick(TComponent*) {
    if (btnLiberarAcerto->Caption() == kLiberarAcerto)
        LiberarAcerto();
    else
        DesfazerLiberacaoAcerto();
}

// The quotes behind the contract price: the quote grid of the contract-price
// tab, as its last price computation opened it.
TDataSet* TF_OrdemCompraDetalhe::IndicadoresAcerto() const { return Q_Indice; }

// The order list's valid supply contract for the order's company, rural
// property and slaughter date.
void TF_OrdemCompraDetalhe::ReabreContratoAcerto() {
    TQuery& contrato = *F_OrdemCompra->Q_ContratoMP;
    contrato.Close();
    contrato.ParamByName("CODIGO_EMPRESA")->SetValue(Ordem().FieldByName("Empresa")->AsVariant());
    contrato.ParamByName("ID_PROPRIEDADE_RURAL")->SetValue(Ordem().FieldByName("ID_PROPRIEDADE_RURAL")->AsVariant());
    contrato.ParamByName("DATA_ABATE")->SetAsDateTime(DateOf(Ordem().FieldByName("Data Abate")->AsDateTime()));
    contrato.Open();
}

// The quotes of the window as the release saw them; they are frozen when the
// order is saved.
void TF_OrdemCompraDetalhe::GuardaIndicadoresAcerto(TDataSet& Indices) {
    indicadoresAcerto_.clear();
    for (Indices.First(); !Indices.Eof(); Indices.Next()) {
        const TField* regiao = Indices.FieldByName("ID_REGIAO_COMPRA_MATERIA_PRIMA");
        indicadoresAcerto_.push_back({Indices.FieldByName("ID_INDICE_PRECO_MP_MOVIMENTO")->AsVariant(),
                                      Indices.FieldByName("DATA_INDICADOR")->AsVariant(),
                                      regiao->IsNull() ? Variant() : Variant(regiao->AsFloat()),
                                      Indices.FieldByName("UF")->AsVariant(),
                                      Indices.FieldByName("VALOR_MACHO")->AsVariant(),
                                      Indices.FieldByName("VALOR_FEMEA")->AsVariant()});
    }
}

void TF_OrdemCompraDetalhe::ExcluiIndicadoresAcerto() {
    ExecutaComando("delete from talpo_pec.ordem_compra_gado_indicador where id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
                   {{"ID_ORDEM_COMPRA_GADO", Variant(IdOrdem())}});
}

// Each quote the release saw becomes a frozen quote of the order, one
// statement per row; what an earlier release froze gives way first.
void TF_OrdemCompraDetalhe::CongelaIndicadoresAcerto() {
    ExcluiIndicadoresAcerto();
    for (const TIndicadorAcerto& indicador : indicadoresAcerto_) {
        ExecutaComando(R"(insert into talpo_pec.ordem_compra_gado_indicador
  (id_ordem_compra_gado_indicador, id_indice_preco_mp_movimento, data_indicador, id_regiao_compra_materia_prima,
   uf, valor_macho, valor_femea, id_ordem_compra_gado)
values (nextval('talpo_pec.sq_ordem_compra_gado_indicador'), :ID_INDICE_PRECO_MP_MOVIMENTO, :DATA_INDICADOR,
        :ID_REGIAO_COMPRA_MATERIA_PRIMA::numeric, :UF, :VALOR_MACHO, :VALOR_FEMEA, :ID_ORDEM_COMPRA_GADO))",
                       {{"ID_INDICE_PRECO_MP_MOVIMENTO", indicador.movimento},
                        {"DATA_INDICADOR", indicador.data},
                        {"ID_REGIAO_COMPRA_MATERIA_PRIMA", indicador.regiao},
                        {"UF", indicador.uf},
                        {"VALOR_MACHO", indicador.macho},
                        {"VALOR_FEMEA", indicador.femea},
                        {"ID_ORDEM_COMPRA_GADO", Variant(IdOrdem())}});
    }
}

// Runs inside the transaction that stores the order row: the frozen quotes
// and the package's release (or their removal) stand or fall with the
// order's release columns, and a window closed without saving leaves none.
// The release stays pending until the commit succeeds.
void TF_OrdemCompraDetalhe::GravaLiberacaoAcerto() {
    const TLiberacaoAcerto pendente = liberacaoAcerto_;
    if (pendente == TLiberacaoAcerto::Nenhuma) return;
    if (pendente == TLiberacaoAcerto::Liberar) {
        CongelaIndicadoresAcerto();
        ExecutaComando("select pkg_ordem_compra_gado.liberar_acerto(:ID_ORDEM_COMPRA_GADO)",
                       {{"ID_ORDEM_COMPRA_GADO", Variant(IdOrdem())}});
    } else {
        ExcluiIndicadoresAcerto();
    }
}

// The release checks the contract and the quotes and marks the order row
// released; what it stores is written when the order is saved.
void TF_OrdemCompraDetalhe::LiberarAcerto() {
    if (!Confirma("Confirma a Liberação do Acerto?")) return;
    TQuery& ordem = Ordem();
    PostaEEdita(ordem);
    ReabreContratoAcerto();
    if (F_OrdemCompra->Q_ContratoMP->IsEmpty()) {
        Aviso("Atenção! Não foi localizado contrato vigente em " +
              DateToStr(DateOf(ordem.FieldByName("Data Abate")->AsDateTime())));
        return;
    }
    TDataSet* indices = IndicadoresAcerto();
    if (!indices || !indices->Active() || indices->IsEmpty()) {
        Aviso("Atenção! Indicadores não Localizado!");
        return;
    }
    GuardaIndicadoresAcerto(*indices);
    ordem.FieldByName("liberado_para_acerto")->SetAsFloat(1);
    ordem.FieldByName("usuario_liberacao_acerto")->SetAsString(u_talpo::UsuarioBanco());
    ordem.FieldByName("data_liberacao_acerto")->SetAsDateTime(u_talpo::DataServidor());
    PostaEEdita(ordem);
    liberacaoAcerto_ = TLiberacaoAcerto::Liberar;
    btnLiberarAcerto->SetCaption(kDesfazerLiberacaoAcerto);
}

void TF_OrdemCompraDetalhe::DesfazerLiberacaoAcerto() {
    if (!Confirma("Confirma Desfazer a Liberação do Acerto?")) return;
    TQuery& ordem = Ordem();
    if (!ordemcompra::EmEdicaoOuInsercao(&ordem)) ordem.Edit();
    ordem.FieldByName("liberado_para_acerto")->SetAsFloat(0);
    ordem.FieldByName("usuario_liberacao_acerto")->Clear();
    ordem.FieldByName("data_liberacao_acerto")->Clear();
    PostaEEdita(ordem);
    liberacaoAcerto_ = TLiberacaoAcerto::Desfazer;
    btnLiberarAcerto->SetCaption(kLiberarAcerto);
}

// The lots whose settlement is printed: without a single receipt the current
// lot; with it each selected lot, or every lot of the order (in list order)
// when fewer than two are selected.
std::vector<double> TF_OrdemCompraDetalhe::LotesSelecionadosAcerto(bool ReciboUnico) {
    const TField* chave = Q_LoteAbate->FieldByName("ID_LOTE_ABATE");
    if (!ReciboUnico) return {chave->AsFloat()};
    std::vector<double> lotes;
    const std::vector<int>& selecionados = cxGrid2DBTableView1->SelectedRecNos;
    if (selecionados.size() >= 2) {
        for (int recNo : selecionados) lotes.push_back(Q_LoteAbate->ValueAt(recNo, chave).AsFloat());
    } else {
        for (int recNo = 1; recNo <= Q_LoteAbate->RecordCount(); ++recNo)
            lotes.push_back(Q_LoteAbate->ValueAt(recNo, chave).AsFloat());
    }
    return lotes;
}

// A lot stands for every lot of its settlements (a cancelled one settles
// nothing), or for itself when it has none. A key may stand more than once.
void TF_OrdemCompraDetalhe::ListaLotesAcerto(bool ReciboUnico) {
    u_talpo::LimpaClausulaIn(1);
    auto lotes = framework::NovaConsulta(this, R"(select coalesce(al2.id_lote_abate, l.id_lote_abate) id_lote_abate
  from talpo_pec.lote_abate l
  left join (talpo_pec.acerto_lote al
             join talpo_pec.acerto a on a.id_acerto = al.id_acerto and coalesce(a.cancelado, 0) = 0
             join talpo_pec.acerto_lote al2 on al2.id_acerto = a.id_acerto)
    on al.id_lote_abate = l.id_lote_abate
 where l.id_lote_abate = :ID_LOTE_ABATE
 order by al2.id_acerto, al2.id_lote_abate)");
    for (double lote : LotesSelecionadosAcerto(ReciboUnico)) {
        lotes->Close();
        lotes->ParamByName("ID_LOTE_ABATE")->SetAsFloat(lote);
        lotes->Open();
        for (; !lotes->Eof(); lotes->Next())
            u_talpo::InsereClausulaIn(1, lotes->FieldByName("ID_LOTE_ABATE")->AsVariant());
    }
}

void TF_OrdemCompraDetalhe::SpeedButton5Click(TComponent*) {
    ordemcompradetalhe::GravaLote(Q_LoteAbate);
    ordemcompradetalhe::GravaLote(Q_LoteAbatePreco);
    if (!ordemcompradetalhe::RelatorioAcerto) {
        ordemcompra::FuncaoNaoDisponivel("Relatório de Acerto");
        return;
    }
    if (!Q_LoteAbate->Active() || Q_LoteAbate->IsEmpty()) return;
    ordemcompradetalhe::TDadosAcerto dados;
    dados.IdOrdem = IdOrdem();
    const TField* contrato = Ordem().FindField("ID_CONTRATO_MP");
    dados.PossuiContrato = contrato && !contrato->IsNull() && contrato->AsFloat() > 0;
    dados.ReciboUnico = cbxReciboUnico->Checked();
    dados.CaptionFunrural = lblFunrural->Caption();
    dados.AliquotaFunrural = v_aliquota_funrural;
    dados.AgruparPorIdade = AgruparPorIdade();
    ListaLotesAcerto(dados.ReciboUnico);
    // With rows selected for a single receipt, the list returns to the lot
    // last clicked alone.
    if (dados.ReciboUnico && !cxGrid2DBTableView1->SelectedRecNos.empty())
        Q_LoteAbate->Locate("ID_LOTE_ABATE", Variant(id_lote_abate));
    ordemcompradetalhe::RelatorioAcerto(*this, dados);
}
