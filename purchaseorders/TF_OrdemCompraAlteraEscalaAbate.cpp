/*
 * Keeps one day's slaughter lots for one production line on screen and lets the user add, remove
 * or reorder them. Everything hangs on three criteria, the day, the company and the line, which
 * DefineDia binds to the list, the totals and the sequence query. FormShow sets the line and day
 * from the order and its detail, and Localiza then reloads the list and decides which buttons
 * work. Inserts and deletes go through the dataset's cached updates, while moves call database
 * procedures directly. The export flag is shared state: once it is set, adding, removing and
 * moving are all switched off.
 */
#include "purchaseorders/TF_OrdemCompraAlteraEscalaAbate.h"

#include "platform/core/Exceptions.h"
#include "platform/core/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraDetalhe.h"

using namespace platform;
using ordemcompra::AbreConsulta;
using ordemcompra::ExecutaComando;

namespace {

// Runs the query again with the parameters it already holds, so it suits only queries whose
// criteria are already bound.
void Reabre(TQuery* q) {
    q->Close();
    q->Open();
}

} // namespace

// The detail goes to the base class and is also kept under its own type, because the actions use
// its lot query and its price entry.
TF_OrdemCompraAlteraEscalaAbate::TF_OrdemCompraAlteraEscalaAbate(TF_OrdemCompraDetalhe* Detalhe)
    : TCF_AlteraEscalaAbate(Detalhe), detalhe_(Detalhe) {}

void TF_OrdemCompraAlteraEscalaAbate::CreateComponents() {
    // The base creates the controls and the list that the lines below configure, so it must run
    // first.
    TCF_AlteraEscalaAbate::CreateComponents();
    // The lots are only added and removed here.
    B_Altera->SetVisible(false);
    B_Print->SetVisible(false);
    // Toolbar buttons and menu items share handlers, so each handler checks the button's state
    // itself.
    B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
    B_Exclui->OnClick = [this](TComponent* s) { B_ExcluiClick(s); };
    Novo1->OnClick = [this](TComponent* s) { B_NovoClick(s); };
    Exclui1->OnClick = [this](TComponent* s) { B_ExcluiClick(s); };
    B_Localiza->OnClick = [this](TComponent*) { Localiza(); };
    SpeedButton3->OnClick = [this](TComponent* s) { SpeedButton3Click(s); };
    SpeedButton1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
    DBLookupComboBox1->OnCloseUp = [this](TComponent*) { Localiza(); };
    // The date is also set while the window is opening. The check keeps such a change from loading
    // the list before its criteria are bound.
    DateEdit1->OnChange = [this](TComponent*) {
        if (MainTable->Active()) Localiza();
    };
    MainTable->AfterOpen = [this](TDataSet* d) { MainTableAfterOpen(d); };
    MainTable->AfterScroll = [this](TDataSet* d) { MainTableAfterScroll(d); };
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

// ---- What the window reads from the order list and the detail -------------

double TF_OrdemCompraAlteraEscalaAbate::LinhaProducao() const {
    const Variant linha = DBLookupComboBox1->KeyValue();
    return linha.IsNull() ? 0 : linha.AsFloat();
}

double TF_OrdemCompraAlteraEscalaAbate::Empresa() const {
    // Finds the company through the selected line, which moves the cursor of Q_Empresa. When that
    // query is closed or lacks the line, the order's company is used, or 0 without an order
    // window.
    if (Q_Empresa->Active() && Q_Empresa->Locate("ID_LINHA_PRODUCAO", Variant(LinhaProducao())))
        return Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsFloat();
    return F_OrdemCompra ? F_OrdemCompra->Empresa() : 0;
}

double TF_OrdemCompraAlteraEscalaAbate::OrdemAtual() const {
    return F_OrdemCompra->MainTable->FieldByName("Número Ordem Compra")->AsFloat();
}

TDateTime TF_OrdemCompraAlteraEscalaAbate::DataAbate() const { return DateOf(DateEdit1->Date()); }

void TF_OrdemCompraAlteraEscalaAbate::DiaDoLoteAtual() {
    TQuery* lotes = detalhe_->Q_LoteAbate;
    TDateTime dia;
    // A closed or empty lot query, or a lot without a date, falls back to the order's slaughter
    // date. DateOf then drops the time, so the day compares as a whole date.
    if (lotes->Active() && !lotes->IsEmpty() && !lotes->FieldByName("DATA")->IsNull())
        dia = lotes->FieldByName("DATA")->AsDateTime();
    else
        dia = F_OrdemCompra->MainTable->FieldByName("Data Abate")->AsDateTime();
    DateEdit1->SetDate(DateOf(dia));
}

// ---- Opening and refresh -------------------------------------------------------

void TF_OrdemCompraAlteraEscalaAbate::DefineDia(TQuery& Consulta) const {
    // A query passed here must declare all three parameters and be closed first, since new values
    // only count at the next opening.
    Consulta.ParamByName("DATA_ABATE")->SetAsDateTime(DataAbate());
    Consulta.ParamByName("CODIGO_EMPRESA")->SetAsFloat(Empresa());
    Consulta.ParamByName("ID_LINHA_PRODUCAO")->SetAsFloat(LinhaProducao());
}

void TF_OrdemCompraAlteraEscalaAbate::FormCreate(TComponent* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    Q_Empresa->Open();
    // The parameters are those of the order's company and are read once, so a change made while
    // the window is open is not seen.
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsFloat(F_OrdemCompra->Empresa());
    Q_Parametros->Open();
}

void TF_OrdemCompraAlteraEscalaAbate::FormShow(TComponent* Sender) {
    // Order matters: the companies must be open before Empresa() searches them, and the line and
    // day must be in their controls before DefineDia reads them.
    Reabre(Q_Empresa);
    DBLookupComboBox1->SetKeyValue(Variant(F_OrdemCompra->LinhaProducao()));
    DiaDoLoteAtual();
    // The base opens the list: its criteria are bound first.
    DefineDia(*MainTable);
    TF_EntryGrid5::FormShow(Sender);
    // Day and line stay fixed for the user, because they come from the order; code can still
    // change them.
    DBLookupComboBox1->SetEnabled(false);
    DateEdit1->SetEnabled(false);
    Localiza();
}

void TF_OrdemCompraAlteraEscalaAbate::Localiza() {
    // Both queries are closed and bound before either opens, so the list and its totals describe
    // the same day.
    for (TQuery* q : {MainTable, Q_Total}) {
        q->Close();
        DefineDia(*q);
    }
    // Opening fires MainTableAfterOpen, which still sees the export flag of the previous load.
    // That is why the buttons are set again below, after the flag is read.
    MainTable->Open();
    Q_Total->Open();
    lblBois->SetCaption(Q_Total->FieldByName("TOTAL_BOI")->AsString());
    lblVacas->SetCaption(Q_Total->FieldByName("TOTAL_VACA")->AsString());
    lblTotal->SetCaption(Q_Total->FieldByName("TOTAL_GERAL")->AsString());
    // The planned total is read from the list's current row, so an empty list has none and shows
    // "0".
    lblPrevisto->SetCaption(MainTable->IsEmpty() ? "0" : MainTable->FieldByName("QUANTIDADE_PREVISTA_TOTAL")->AsString());
    // Must come before AtivaEdicao, which reads the flag.
    exportada_ = LeExportacao();
    AtivaEdicao();
    if (exportada_) {
        SpeedButton3->SetEnabled(false);
        SpeedButton1->SetEnabled(false);
    } else {
        AtivaMovimentos();
    }
}

// Rows in the outside system's export history for the day and company; only
// read when the database has that system's user, errors ignored.
bool TF_OrdemCompraAlteraEscalaAbate::LeExportacao() {
    try {
        // The user check comes first, so the history query is not opened in a database without
        // that user. On an error the last known answer stands, which is false until a load has
        // succeeded.
        Reabre(Q_Usuario);
        if (Q_Usuario->IsEmpty()) return false;
        Q_INAC->Close();
        Q_INAC->ParamByName("DATA_ABATE")->SetAsDateTime(DataAbate());
        Q_INAC->ParamByName("CODIGO_EMPRESA")->SetAsFloat(Empresa());
        Q_INAC->Open();
        return !Q_INAC->IsEmpty();
    } catch (const std::exception&) {
        return exportada_;
    }
}

void TF_OrdemCompraAlteraEscalaAbate::AtivaEdicao() {
    // Only lots of the detail's own order may be removed here.
    const bool daOrdem = MainTable->Active() && !MainTable->IsEmpty() && F_OrdemCompra &&
                         MainTable->FieldByName("ID_ORDEM_COMPRA_GADO")->AsFloat() == OrdemAtual();
    // A new lot needs no current row, so an empty day still allows it; removal needs a row that
    // belongs to this order.
    B_Novo->SetEnabled(!exportada_ && !NoInsert());
    B_Exclui->SetEnabled(!exportada_ && daOrdem && !NoDelete());
    Novo1->SetEnabled(B_Novo->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    Altera1->SetEnabled(false);
}

void TF_OrdemCompraAlteraEscalaAbate::AtivaMovimentos() {
    bool habilita = MainTable->Active() && !MainTable->IsEmpty();
    // Weighings count only when the company's parameter is 1. With 1 and 3 carcasses weighed, both
    // move buttons go off; with 0 they stay on for any non-empty list and the weighings are not
    // read.
    if (habilita && !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName("FECHAMENTO_ESCALA_ABATE")->AsInteger() == 1) {
        Q_CarcacaPesagem->Close();
        Q_CarcacaPesagem->ParamByName("DATA_ABATE")->SetAsDateTime(DataAbate());
        Q_CarcacaPesagem->ParamByName("CODIGO_EMPRESA")->SetAsFloat(Empresa());
        Q_CarcacaPesagem->Open();
        habilita = Q_CarcacaPesagem->FieldByName("ABATIDOS")->AsInteger() == 0;
    }
    SpeedButton3->SetEnabled(habilita);
    SpeedButton1->SetEnabled(habilita);
}

void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterOpen(TDataSet* DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    if (!exportada_) AtivaMovimentos();
    AtivaEdicao();
}

// Moving to another row can only change whether the lot may be removed, so the costlier weighing
// check is not repeated.
void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterScroll(TDataSet*) { AtivaEdicao(); }

// ---- Actions -----------------------------------------------------------------------

double TF_OrdemCompraAlteraEscalaAbate::ProximaSequencia() {
    // The first lot of a day gets 1. Otherwise the number follows the one the query returns, so 7
    // gives 8.
    if (MainTable->IsEmpty()) return 1;
    try {
        Q_Sequencia->Close();
        DefineDia(*Q_Sequencia);
        Q_Sequencia->Open();
        return Q_Sequencia->FieldByName("SEQUENCIA")->AsFloat() + 1;
    } catch (const std::exception&) {
        return 1;
    }
}

void TF_OrdemCompraAlteraEscalaAbate::Aplica() {
    try {
        // The cache is cleared only after the database has accepted the change.
        MainTable->ApplyUpdates();
        MainTable->CommitUpdates();
    } catch (...) {
        MainTable->CancelUpdates();
        Localiza();
        // Passing the error on stops the caller, so the steps after Aplica do not run for a
        // refused change.
        throw;
    }
}

void TF_OrdemCompraAlteraEscalaAbate::B_NovoClick(TComponent*) {
    if (!B_Novo->Enabled()) return;
    const double ordem = OrdemAtual();
    // Asked before anything is created: a refusal here leaves the list untouched and uses up no
    // lot id.
    if (!detalhe_->LancarLoteAbatePreco(ordem)) return;
    const double sequencia = ProximaSequencia();
    // The id comes from a database sequence, so two users adding lots at once get different ones.
    // A refused insert leaves a gap.
    const Variant id = AbreConsulta("select nextval('talpo_pec.sq_lote_abate') id")->FieldByName("ID")->AsVariant();
    MainTable->Append();
    MainTable->FieldByName("SEQUENCIA")->SetAsFloat(sequencia);
    MainTable->FieldByName("ID_LOTE_ABATE")->SetAsVariant(id);
    MainTable->FieldByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(ordem);
    MainTable->FieldByName("PECUARISTA")->SetAsVariant(F_OrdemCompra->MainTable->FieldByName("Pecuarista")->AsVariant());
    MainTable->FieldByName("DATA")->SetAsDateTime(DataAbate());
    MainTable->FieldByName("RASTREADO")->SetAsFloat(0);
    MainTable->Post();
    Aplica();
    AtivaMovimentos();
    // Reads the day back from the database, so the totals and the buttons include the new lot.
    Localiza();
}

void TF_OrdemCompraAlteraEscalaAbate::B_ExcluiClick(TComponent*) {
    if (!B_Exclui->Enabled()) return;
    // Read before the checks, because both look for records of this lot.
    const Variant lote = MainTable->FieldByName("ID_LOTE_ABATE")->AsVariant();
    if (!AbreConsulta("select 1 from talpo_pec.lote_abate_curral where id_lote_abate = :ID", {{"ID", lote}})->IsEmpty()) {
        Application->MessageBox("O Lote não pode ser excluído.\rVerifique na Escala do Abate a Alocação de Currais",
                                "Atenção", MB_ICONWARNING);
        return;
    }
    // A weighed lot or one whose slaughter started keeps its records: the
    // database refuses too, this says why first.
    if (!AbreConsulta(R"(select 1 from talpo_pec.carcaca_pesagem where id_lote_abate = :ID
union all
select 1 from talpo_pec.registro_abate where id_lote_abate = :ID)",
                      {{"ID", lote}})
             ->IsEmpty()) {
        Application->MessageBox("O Lote não pode ser excluído.\rO Lote já possui pesagem de carcaça ou abate iniciado.",
                                "Atenção", MB_ICONWARNING);
        return;
    }
    MainTable->Delete();
    Aplica();
    AtivaMovimentos();
    Localiza();
    // The detail may still list the removed lot, so it is reread first. The window's day is then
    // taken from the lot now current there, or from the order's date if none is left.
    Reabre(detalhe_->Q_LoteAbate);
    DiaDoLoteAtual();
}

// The procedure name becomes part of the statement, since a name cannot be bound as a parameter;
// only the two fixed names below are passed. The values themselves are bound.
void TF_OrdemCompraAlteraEscalaAbate::Move(const char* Procedimento) {
    if (MainTable->IsEmpty()) return;
    const Variant lote = MainTable->FieldByName("ID_LOTE_ABATE")->AsVariant();
    ExecutaComando(std::string("call pkg_lote_abate.") + Procedimento +
                       "(:ID_LOTE_ABATE, :DATA, :CODIGO_EMPRESA, :ID_LINHA_PRODUCAO)",
                   {{"ID_LOTE_ABATE", lote},
                    {"DATA", Variant(DataAbate())},
                    {"CODIGO_EMPRESA", Variant(Empresa())},
                    {"ID_LINHA_PRODUCAO", Variant(F_OrdemCompra->LinhaProducao())}});
    // Reopening loses the current row, so the lot is found again by its id and repeated clicks
    // keep moving the same one.
    Reabre(MainTable);
    MainTable->Locate("ID_LOTE_ABATE", lote);
}

void TF_OrdemCompraAlteraEscalaAbate::SpeedButton3Click(TComponent*) { Move("adianta_abate"); }

void TF_OrdemCompraAlteraEscalaAbate::SpeedButton1Click(TComponent*) { Move("retarda_abate"); }
