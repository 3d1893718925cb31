// The order detail's lot-price grid: the price-change mode a confirmed login
// opens, which cells of each line may be edited, what a typed value
// recalculates at once, the three pickers and the drawing of the lines.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/TF_PesquisaGlobal5.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Decimal.h"
#include "platform/core/FormatFloat.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Keys.h"
#include "platform/ui/cxControls.h"
#include "purchaseorders/DetalheLotesComum.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_LoginOrdemCompra.h"
#include "purchaseorders/TF_OrdemCompra.h"

using namespace platform;
using ordemcompra::AbreConsulta;
using ordemcompra::EmEdicaoOuInsercao;
using ordemcompra::JanelaDoPasso;
using namespace ordemcompra::lotes;

namespace {

// The colour a selected line is drawn on.
constexpr TColor kFundoSelecionado = 6956042;

// Null and empty text both count as blank. The price mode uses this to tell whether a line carries
// a condemnation id.
bool Vazio(const TField* f) { return f->IsNull() || f->AsString().empty(); }

} // namespace

// Finds a grid column by its field name, which must match exactly, spaces included, as in "ESPECIE
// PESAGEM". Callers use the result without a null test, so a renamed field has to be renamed in
// their lists too.
TcxGridColumn* TF_OrdemCompraDetalhe::ColunaPreco(const char* Campo) const {
    return cxGrid1DBBandedTableView1->GetColumnByFieldName(Campo);
}

// Opens or closes whole columns, not single cells, so the setting stays in force when the user
// moves to another line. A closed column cannot take the focus either. When calls overlap the last
// one wins, and the callers below rely on that.
void TF_OrdemCompraDetalhe::EditaColunas(std::initializer_list<const char*> Campos, bool Editavel) {
    for (const char* campo : Campos) {
        TcxGridColumn* c = ColunaPreco(campo);
        c->Options.Editing = Editavel;
        c->Options.Focusing = Editavel;
    }
}

// Connects the lookup lists, the pickers, the drawing and the recalculation of typed values to the
// price grid. The columns must already exist, since each one is looked up and used at once.
void TF_OrdemCompraDetalhe::LigaPrecos() {
    DS_EspecieGado = framework::Fonte(this, "DS_EspecieGado", Q_EspecieGado);
    DS_EspecieGadoPauta = framework::Fonte(this, "DS_EspecieGadoPauta", Q_EspecieGadoPauta);
    ColunaPreco("ESPECIE_PAUTA")->Properties.ListSource = DS_EspecieGadoPauta;
    ColunaPreco("ID_ESPECIE_GADO_NOTA")->Properties.ListSource = DS_EspecieGado;
    SpeedButton1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
    Q_LoteAbatePreco->AfterScroll = [this](TDataSet* d) { Q_LoteAbatePrecoAfterScroll(d); };
    cxGrid1DBBandedTableView1->OnCustomDrawCell = [this](TcxCustomGridView* v, int r, TcxGridColumn* c,
                                                         TcxCellColors& k) {
        cxGrid1DBBandedTableView1CustomDrawCell(v, r, c, k);
    };
    cxGrid1->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { cxGrid1KeyDown(s, k, sh); };
    ColunaPreco("CLASSIFICACAO")->Properties.OnButtonClick = [this](TComponent* s) {
        cxGrid1DBBandedTableView1CLASSIFICACAOPropertiesButtonClick(s);
    };
    ColunaPreco("TIPIFICACAO")->Properties.OnButtonClick = [this](TComponent* s) {
        cxGrid1DBBandedTableView1TIPIFICACAOPropertiesButtonClick(s);
    };
    ColunaPreco("DESCRICAO")->Properties.OnButtonClick = [this](TComponent* s) {
        cxGrid1DBBandedTableView1DESCRICAOPropertiesButtonClick(s);
    };
    cxGrid1DBBandedTableView1->OnCellClick = [this](TcxCustomGridView* v, TcxGridColumn*) {
        cxGrid1DBBandedTableView1CellClick(v);
    };
    using Validacao = void (TF_OrdemCompraDetalhe::*)(TComponent*);
    // Pairs each typed column with the method that recalculates its line. Species, classification,
    // typification and description share one handler, because a change in any of them calls for
    // the same net weight update.
    const std::pair<const char*, Validacao> validacoes[] = {
        {"QUANTIDADE", &TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1QUANTIDADEPropertiesValidate},
        {"PESO", &TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1PESOPropertiesValidate},
        {"QUANTIDADE_ACERTO", &TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1QUANTIDADE_ACERTOPropertiesValidate},
        {"DESCONTO EFETUADO", &TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1DESCONTOEFETUADOPropertiesValidate},
        {"VALOR_UNITARIO", &TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1VALOR_UNITARIOPropertiesValidate},
        {"ESPECIE PESAGEM", &TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1ESPECIEPESAGEMPropertiesValidate},
        {"CLASSIFICACAO", &TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1ESPECIEPESAGEMPropertiesValidate},
        {"TIPIFICACAO", &TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1ESPECIEPESAGEMPropertiesValidate},
        {"DESCRICAO", &TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1ESPECIEPESAGEMPropertiesValidate},
    };
    // The member pointer is copied into the lambda because the table is local and no longer exists
    // when the event fires.
    for (const auto& [campo, validacao] : validacoes)
        ColunaPreco(campo)->OnEditValueChanged = [this, v = validacao](TComponent* s) { (this->*v)(s); };
}

// ---- The price-change mode ------------------------------------------------------------------

bool TF_OrdemCompraDetalhe::UnitarioEditavelPesoVivo() const {
    // Decides whether the unit price may be typed on a live-weight order. Quota mode 1 with
    // neither price release nor contract closes it outright. Otherwise the price is open only
    // while CONTROLE_DESCONTO is 0: mode 1 with price release on and no discount control gives
    // true.
    const double cota = ValorParametroCompra("VALIDAR_COTA_OC");
    const bool semDesconto = ValorParametroCompra("CONTROLE_DESCONTO") == 0;
    if (cota == 1 && ValorParametroCompra("Utiliza_Liberacao_Preco") == 0 && ValorParametroCompra("UTILIZA_CONTRATO_MP") == 0)
        return false;
    if (cota != 2) return semDesconto;
    // Quota mode 2 also asks for the employee's own permission to alter lot prices.
    return PermissaoFuncionario("permite_alterar_precos_lote") && semDesconto;
}

bool TF_OrdemCompraDetalhe::PesagemPorItemRecebimento() const {
    // The setting is read from the main order window's company query. A missing window, a closed
    // or empty query or an absent field all answer false, which leaves weight and quantity open to
    // typing.
    const TDataSet* empresa = F_OrdemCompra ? F_OrdemCompra->Q_Empresa : nullptr;
    const TField* f = empresa && empresa->Active() && !empresa->IsEmpty() ? empresa->FindField("PESAGEM_ITEM_RECEBIMENTO")
                                                                          : nullptr;
    return f && f->AsFloat() != 0;
}

bool TF_OrdemCompraDetalhe::LinhaVivo() const {
    // Tells whether the current price line is a live-weight one, by the first letter of TIPO_PESO.
    // The empty test must come before the index, and a line without a type counts as not live.
    const TField* tipo = Q_LoteAbatePreco->FindField("TIPO_PESO");
    return tipo && !tipo->AsString().empty() && tipo->AsString()[0] == 'V';
}

// On a live-weight order whose live settlement is split by slaughter
// destination, typification, heads and gross weight are not typed.
void TF_OrdemCompraDetalhe::TravaSegmentoDestino() {
    // This only closes columns and never opens them, so it has to run after the EditaColunas
    // calls, which would otherwise open them again. It leaves Focusing alone.
    if (Ordem().FieldByName("Peso Morto")->AsFloat() != 0 || !ParametroCompra("segmentar_acerto_vivo_destino")) return;
    for (const char* campo : {"TIPIFICACAO", "QUANTIDADE", "PESO"}) ColunaPreco(campo)->Options.Editing = false;
}

void TF_OrdemCompraDetalhe::SpeedButton1Click(TComponent*) {
    if (!SpeedButton1->Enabled()) return;
    // 1. Live-weight lines first.
    if (TabSheetPesoVivo->TabVisible()) {
        // The lot and its price line go through GravaSeEditando before the page's change handler
        // runs, the lot first. The handler is called directly, so its work does not depend on
        // SetActivePage raising the event.
        PageControlPrecosLote->SetActivePage(TabSheetPesoVivo);
        GravaSeEditando(Q_LoteAbate);
        GravaSeEditando(Q_LoteAbatePreco);
        PageControlPrecosLoteChange(PageControlPrecosLote);
    }
    // 2. The password.
    JanelaDoPasso<TF_LoginOrdemCompra> login(NewForm<TF_LoginOrdemCompra>(this));
    login->ShowModal();
    // conectou is read after the modal window closes, while the holder still keeps the form. An
    // unconfirmed login also switches off a mode opened earlier, so Q_LoteAbatePrecoAfterScroll
    // stops setting the columns.
    if (!login->conectou) {
        login_alteracao_LoteAbatePreco = false;
    } else {
        EntraModoAlteracao();
    }
    // 6-7.
    TravaSegmentoDestino();
    if (cxGrid1->CanFocus()) cxGrid1->SetFocus();
}

// Sets the column rights in layers: first those common to all orders, then by the order's weight
// kind, then by the line's type and condemnation. Later calls override earlier ones, so their
// order is part of the rule. Q_LoteAbatePrecoAfterScroll sets the same columns again on each move,
// so a change made only here lasts until the next scroll.
void TF_OrdemCompraDetalhe::EntraModoAlteracao() {
    const bool semDesconto = ValorParametroCompra("CONTROLE_DESCONTO") == 0;
    // 3.
    login_alteracao_LoteAbatePreco = true;
    if (!Q_LoteAbatePreco->IsEmpty()) Q_LoteAbatePreco->Edit();
    EditaColunas({"ESPECIE PESAGEM", "DESCONTO", "PESO_LIQUIDO"}, false);
    EditaColunas({"ESPECIE_PAUTA", "ID_ESPECIE_GADO_NOTA", "QUANTIDADE_ACERTO", "VALOR_DESCONTO_FUNRURAL"}, true);
    EditaColunas({"DESCONTO EFETUADO"}, semDesconto);
    // 4.
    quantidade_anterior = Q_LoteAbatePreco->IsEmpty() ? 0 : Q_LoteAbatePreco->FieldByName("QUANTIDADE_ACERTO")->AsFloat();
    // Any value of "Peso Morto" other than 1 takes the live-weight branch, where the type of the
    // current line matters as well.
    if (Ordem().FieldByName("Peso Morto")->AsFloat() != 1) {
        EditaColunas({"VALOR_UNITARIO"}, UnitarioEditavelPesoVivo());
        if (!LinhaVivo()) {
            EditaColunas({"PESO", "CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE"}, false);
        } else {
            EditaColunas({"PESO", "QUANTIDADE"}, !PesagemPorItemRecebimento());
            // A line tied to a condemnation keeps its classification, typification, description,
            // quantities and discount closed; only a line without that id has them opened.
            if (Vazio(Q_LoteAbatePreco->FieldByName("ID_LOTE_ABATE_PRECO_CONDENACAO"))) {
                EditaColunas({"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE", "QUANTIDADE_ACERTO"}, true);
                EditaColunas({"DESCONTO EFETUADO"}, semDesconto);
            } else {
                EditaColunas({"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE", "QUANTIDADE_ACERTO",
                              "DESCONTO EFETUADO"},
                             false);
            }
        }
    } else {
        EditaColunas({"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE", "PESO"}, false);
        // The employee query is reopened for the current database user before the permission is
        // asked.
        ReabreCom(Q_Funcionario, {{"USUARIO", Variant(u_talpo::UsuarioBanco())}});
        if (PermissaoFuncionario("permite_alterar_precos_lote") && semDesconto) {
            // The answer is kept in a member so that Q_LoteAbatePrecoAfterScroll can apply it to
            // each line without asking again.
            permite_alterar_precos_lote = true;
            // Even with permission, quota mode 1 keeps the price closed when both price release
            // and contracts are off. With either of them on, the price opens.
            EditaColunas({"VALOR_UNITARIO"}, !(ValorParametroCompra("VALIDAR_COTA_OC") == 1 &&
                                               ValorParametroCompra("Utiliza_Liberacao_Preco") == 0 &&
                                               ValorParametroCompra("UTILIZA_CONTRATO_MP") == 0));
        } else {
            EditaColunas({"VALOR_UNITARIO"}, false);
            permite_alterar_precos_lote = false;
        }
    }
    // 5.
    EditaColunas({"TOTAL"}, false);
    // Puts the line into edit if it is back in browse by now; a line already being edited or
    // inserted is left as it is.
    if (!Q_LoteAbatePreco->IsEmpty() && Q_LoteAbatePreco->State() == TDataSetState::dsBrowse) Q_LoteAbatePreco->Edit();
    if (cxGrid1->CanFocus()) cxGrid1->SetFocus();
    cxGrid1DBBandedTableView1->SetFocusedColumn(ColunaPreco("RASTREADO"));
}

void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoAfterScroll(TDataSet* DataSet) {
    // Column rights belong to the grid and not to the row, so each move to another line has to set
    // them again, or the new line would keep those of the one just left.
    if (DataSet->IsEmpty()) return;
    // This comes before the mode test because the settled quantity is remembered whether or not
    // the price-change mode is on.
    quantidade_anterior = DataSet->FieldByName("QUANTIDADE_ACERTO")->AsFloat();
    if (!login_alteracao_LoteAbatePreco) return;
    const bool semDesconto = ValorParametroCompra("CONTROLE_DESCONTO") == 0;
    // A filled DATA_LIBERACAO_FAT means the lot is released. It closes both species columns as a
    // starting point, which the live-weight branch below may set again.
    const bool liberado = Q_LoteAbate->Active() && !Q_LoteAbate->IsEmpty() &&
                          !Q_LoteAbate->FieldByName("DATA_LIBERACAO_FAT")->IsNull();
    EditaColunas({"ESPECIE PESAGEM", "DESCONTO", "PESO_LIQUIDO"}, false);
    EditaColunas({"ESPECIE_PAUTA", "ID_ESPECIE_GADO_NOTA"}, !liberado);
    EditaColunas({"DESCONTO EFETUADO"}, semDesconto);
    EditaColunas({"QUANTIDADE_ACERTO", "VALOR_DESCONTO_FUNRURAL"}, true);
    // Everything that depends on the line is closed first, so the branches below only need to open
    // what this line allows.
    EditaColunas({"VALOR_UNITARIO", "PESO", "CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE"}, false);
    const double cota = ValorParametroCompra("VALIDAR_COTA_OC");
    const bool cotaSemLiberacao = cota == 1 && ValorParametroCompra("Utiliza_Liberacao_Preco") == 0 &&
                                  ValorParametroCompra("UTILIZA_CONTRATO_MP") == 0;
    if (Ordem().FieldByName("Peso Morto")->AsFloat() != 1) {
        EditaColunas({"VALOR_UNITARIO"}, !cotaSemLiberacao && cota != 2 && semDesconto);
        if (!LinhaVivo()) {
            EditaColunas({"ID_ESPECIE_GADO_NOTA"}, true);
        } else {
            EditaColunas({"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE", "ID_ESPECIE_GADO_NOTA",
                          "ESPECIE_PAUTA"},
                         true);
            // This follows the call that opens QUANTIDADE, so that weighing by receipt item closes
            // it again together with PESO.
            EditaColunas({"PESO", "QUANTIDADE"}, !PesagemPorItemRecebimento());
            // The condemnation test comes last in the branch so that it prevails over the columns
            // opened above it.
            if (!Vazio(DataSet->FieldByName("ID_LOTE_ABATE_PRECO_CONDENACAO")))
                EditaColunas({"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE", "DESCONTO EFETUADO",
                              "QUANTIDADE_ACERTO"},
                             false);
        }
    } else {
        EditaColunas({"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE", "PESO"}, false);
        // The permission stored on entering the mode is not enough by itself: with VALIDAR_COTA_OC
        // at 2 the price stays closed even for an employee who has it.
        EditaColunas({"VALOR_UNITARIO"}, permite_alterar_precos_lote && cota != 2 && !cotaSemLiberacao);
    }
    // The total is worked out by AtualizaLinha and is not typed.
    EditaColunas({"TOTAL"}, false);
    TravaSegmentoDestino();
}

void TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1CellClick(TComponent*) {
    // A click does not always move to another line, so the quantity is taken again here to hold
    // the value just before the user types over it.
    if (cxGrid1DBBandedTableView1->FocusedColumn() == ColunaPreco("QUANTIDADE_ACERTO") && !Q_LoteAbatePreco->IsEmpty())
        quantidade_anterior = Q_LoteAbatePreco->FieldByName("QUANTIDADE_ACERTO")->AsFloat();
}

void TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1CustomDrawCell(TcxCustomGridView*, int RecNo, TcxGridColumn*,
                                                                     TcxCellColors& Cores) {
    // Red marks lines whose approval status is "R". If the query has no such field they are all
    // black, and the selected line is white in either case.
    const TField* situacao = Q_LoteAbatePreco->FindField("SITUACAO_APROVACAO");
    Cores.font = situacao && Q_LoteAbatePreco->ValueAt(RecNo, situacao).AsString() == "R" ? clRed : clBlack;
    if (RecNo == Q_LoteAbatePreco->RecNo()) {
        Cores.font = clWhite;
        Cores.background = kFundoSelecionado;
    }
}

// ---- Typed values ---------------------------------------------------------------------------------

// The edited line's total and Funrural follow its cells at once.
void TF_OrdemCompraDetalhe::AtualizaLinha() {
    TDataSet& linha = *Q_LoteAbatePreco;
    // Only a line in edit is updated; in browse its fields cannot be written, and a line being
    // inserted is left out as well.
    if (linha.State() != TDataSetState::dsEdit) return;
    // The total uses the net weight already in the line, so the handlers call AtualizaPesoLiquido
    // before this method whenever the weight may have changed.
    const Decimal produto = CampoPreco("PESO_LIQUIDO") * CampoPreco("VALOR_UNITARIO");
    // When the purchase is by arroba the price is for 15 kg, so the product is divided by 15: 300
    // kg at 150 is 45000 / 15 = 3000. Bought by the kilo, the same line totals 45000. The rounding
    // comes after the division.
    linha.FieldByName("TOTAL")->SetAsDecimal(
        ArredondaValor(CompraPorArroba() ? produto.Divide(Decimal(15), 12, TRoundingMode::HalfEven) : produto));
    // CalculaFunruralPreco takes no arguments and so works from the line as it stands; it is
    // called after the new total is in place.
    linha.FieldByName("VALOR_DESCONTO_FUNRURAL")->SetAsDecimal(CalculaFunruralPreco());
}

// A null cell counts as zero, so a line still without a price gets a total of zero instead of
// failing.
Decimal TF_OrdemCompraDetalhe::CampoPreco(const char* Campo) const {
    const TField* f = Q_LoteAbatePreco->FieldByName(Campo);
    return f->IsNull() ? Decimal() : f->AsDecimal();
}

void TF_OrdemCompraDetalhe::ReleQuantidadeDoLote() {
    // Reads the lot's total quantity within this order again and keeps it in quantidade_inicial.
    // The quantity and weight handlers call this before they touch the settled quantity.
    ReabreCom(Q_TotalLoteAbatePreco, {{"ID_LOTE_ABATE", Q_LoteAbatePreco->FieldByName("ID_LOTE_ABATE")->AsVariant()},
                                      {"ID_ORDEM_COMPRA_GADO", Variant(IdOrdem())}});
    quantidade_inicial = Q_TotalLoteAbatePreco->FieldByName("QUANTIDADE_TOTAL")->AsFloat();
}

void TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1QUANTIDADEPropertiesValidate(TComponent*) {
    if (!EmEdicaoOuInsercao(Q_LoteAbatePreco)) return;
    ReleQuantidadeDoLote();
    // The settled quantity follows the typed one, overwriting what was there. One that must differ
    // has to be typed after QUANTIDADE.
    Q_LoteAbatePreco->FieldByName("QUANTIDADE_ACERTO")->SetValue(Q_LoteAbatePreco->FieldByName("QUANTIDADE")->AsVariant());
    AtualizaPesoLiquido();
}

void TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1PESOPropertiesValidate(TComponent*) {
    // Outside edit and insert the fields may not be written, so the recalculation is skipped;
    // AtualizaLinha makes its own test of the state.
    if (EmEdicaoOuInsercao(Q_LoteAbatePreco)) {
        ReleQuantidadeDoLote();
        Q_LoteAbatePreco->FieldByName("QUANTIDADE_ACERTO")->SetValue(Q_LoteAbatePreco->FieldByName("QUANTIDADE")->AsVariant());
        AtualizaPesoLiquido();
    }
    // This runs last because the total depends on the net weight updated just above.
    AtualizaLinha();
}

void TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1DESCONTOEFETUADOPropertiesValidate(TComponent* Sender) {
    // A typed discount goes through the same steps as a typed weight, which means it also sets the
    // settled quantity back to QUANTIDADE.
    cxGrid1DBBandedTableView1PESOPropertiesValidate(Sender);
}

void TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1QUANTIDADE_ACERTOPropertiesValidate(TComponent*) {
    // The settled quantity is not copied from QUANTIDADE here, as the other handlers do, because
    // that would undo what the user has just typed.
    if (EmEdicaoOuInsercao(Q_LoteAbatePreco)) AtualizaPesoLiquido();
    AtualizaLinha();
}

// The unit price has no part in the net weight, so only the total and the Funrural are worked out
// again.
void TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1VALOR_UNITARIOPropertiesValidate(TComponent*) { AtualizaLinha(); }

// Serves the species, classification, typification and description columns alike.
void TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1ESPECIEPESAGEMPropertiesValidate(TComponent*) {
    AtualizaPesoLiquido();
}

// ---- Pickers ---------------------------------------------------------------------------------------

Variant TF_OrdemCompraDetalhe::EscolhePreco(const std::string& SQL) {
    // Runs the search window over the given SQL and hands back its result, which the pickers take
    // as the chosen code, or as no choice when it is null. The holder lives until the return value
    // has been formed, so the window is still there while Open runs.
    auto* pesquisa = NewForm<TF_PesquisaGlobal5>(this);
    JanelaDoPasso<TF_PesquisaGlobal5> libera(pesquisa);
    return pesquisa->Open(SQL, 1, 2, 1, pgSingle, "");
}

void TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1CLASSIFICACAOPropertiesButtonClick(TComponent*) {
    // Classifications are picked only on orders whose "Peso Morto" is 0.
    if (Ordem().FieldByName("Peso Morto")->AsFloat() != 0) return;
    // The species and the company come from the line and the order, never from typing.
    const std::string especie = FormatFloat("0", Q_LoteAbatePreco->FieldByName("ID_ESPECIE_GADO")->AsFloat());
    const std::string empresa = FormatFloat("0", Ordem().FieldByName("Empresa")->AsFloat());
    const Variant codigo = EscolhePreco("select /*PRG# 3362*/ id_classificacao_pesagem \"Código\", descricao \"Descrição\""
                                        "  from talpo_pec.classificacao_pesagem"
                                        " where id_especie_gado = " + especie + " and codigo_empresa = " + empresa);
    if (codigo.IsNull()) return;
    // Edit is called only from browse; a line already in edit or insert keeps its pending values.
    if (Q_LoteAbatePreco->State() == TDataSetState::dsBrowse) Q_LoteAbatePreco->Edit();
    TDataSet& linha = *Q_LoteAbatePreco;
    linha.FieldByName("ID_CLASSIFICACAO_PESAGEM")->SetValue(codigo);
    // The picker returns only the code, so the description is looked up by it. Code and text are
    // set together to keep the line consistent.
    linha.FieldByName("CLASSIFICACAO")->SetValue(
        u_talpo::BuscaValor("talpo_pec.classificacao_pesagem", "descricao", "id_classificacao_pesagem", "", codigo));
    // The species is taken from the chosen classification, and its id and description are both
    // written so that the two columns agree.
    const Variant idEspecie =
        u_talpo::BuscaValor("talpo_pec.classificacao_pesagem", "id_especie_gado", "id_classificacao_pesagem", "", codigo);
    linha.FieldByName("ID_ESPECIE_GADO")->SetValue(idEspecie);
    linha.FieldByName("ESPECIE PESAGEM")
        ->SetValue(u_talpo::BuscaValor("talpo_pec.especie_gado", "descricao", "id_especie_gado", "", idEspecie));
}

void TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1TIPIFICACAOPropertiesButtonClick(TComponent*) {
    if (Q_LoteAbatePreco->IsEmpty()) return;
    // With any other "Peso Morto" nothing is picked, but the method still goes on to the net
    // weight update at its end.
    if (Ordem().FieldByName("Peso Morto")->AsFloat() == 0) {
        const Variant codigo = EscolhePreco("select id_tipificacao_gado \"Código\", descricao \"Descrição\""
                                            "  from talpo_pec.tipificacao_gado");
        if (!codigo.IsNull()) {
            if (Q_LoteAbatePreco->State() == TDataSetState::dsBrowse) Q_LoteAbatePreco->Edit();
            TDataSet& linha = *Q_LoteAbatePreco;
            linha.FieldByName("ID_TIPIFICACAO_GADO")->SetValue(codigo);
            // The line shows only the first three characters of the description: "ABCDE" would
            // appear as "ABC".
            linha.FieldByName("TIPIFICACAO")
                ->SetValue(u_talpo::BuscaValor("talpo_pec.tipificacao_gado", "SUBSTR(DESCRICAO,1,3)", "id_tipificacao_gado",
                                               "", codigo));
            // A typification without a discount discounts nothing.
            const Variant desconto = u_talpo::BuscaValor("talpo_pec.tipificacao_gado", "percentual_desconto",
                                                         "id_tipificacao_gado", "", codigo);
            linha.FieldByName("DESCONTO")->SetAsDecimal(desconto.IsNull() || desconto.AsString().empty()
                                                            ? Decimal()
                                                            : Decimal::FromDouble(desconto.AsFloat()));
        }
    }
    // Chosen or not, the net weight follows the line's typification; the line
    // may have been posted since the mode put it into edit.
    if (Q_LoteAbatePreco->State() == TDataSetState::dsBrowse) Q_LoteAbatePreco->Edit();
    // This has to follow the writing of DESCONTO, so that the net weight is worked out with the
    // new typification's discount.
    AtualizaPesoLiquido();
}

void TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1DESCRICAOPropertiesButtonClick(TComponent*) {
    if (Ordem().FieldByName("Peso Morto")->AsFloat() != 0) return;
    const Variant codigo = EscolhePreco("select id_qualidade_carcaca \"Código\", descricao \"Descrição\""
                                        "  from talpo_pec.qualidade_carcaca");
    if (codigo.IsNull()) return;
    if (Q_LoteAbatePreco->State() == TDataSetState::dsBrowse) Q_LoteAbatePreco->Edit();
    // The quality changes only its own id and text, so no weight or total is recalculated here.
    Q_LoteAbatePreco->FieldByName("ID_QUALIDADE_CARCACA")->SetValue(codigo);
    Q_LoteAbatePreco->FieldByName("DESCRICAO")
        ->SetValue(u_talpo::BuscaValor("talpo_pec.qualidade_carcaca", "descricao", "id_qualidade_carcaca", "", codigo));
}

// F3 presses the picker button of the focused column, which a read-only
// cell does not offer.
void TF_OrdemCompraDetalhe::cxGrid1KeyDown(TComponent*, Word& Key, TShiftState) {
    if (Key != VK_F3) return;
    TcxGridColumn* coluna = cxGrid1DBBandedTableView1->FocusedColumn();
    // The test on Editable ties F3 to the rights set by EditaColunas and TravaSegmentoDestino, so
    // a picker on a closed column cannot be opened from the keyboard. No focused column, or one
    // without a button, is ignored.
    if (!coluna || !coluna->Editable() || !coluna->Properties.OnButtonClick) return;
    // The column is passed as the sender, but the three pickers ignore it and work on the current
    // line.
    coluna->Properties.OnButtonClick(coluna);
}
