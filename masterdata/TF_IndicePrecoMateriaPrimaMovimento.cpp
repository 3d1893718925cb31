/*
 * Lists the prices recorded for one index within a period and edits them through a separate
 * window. The index code and the two dates feed the query's parameters, and leaving any of these
 * fields reloads the list. Looking up the index also stores its segmentation in FSegmentar, on
 * which the region column, the defaults of a new row and the region check before a post depend.
 * That is why New repeats the lookup before it inserts.
 */
#include "masterdata/TF_IndicePrecoMateriaPrimaMovimento.h"

#include "masterdata/Componentes.h"
#include "masterdata/TF_IndicePrecoMateriaPrimaMovimentoDetalhe.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "helpers/U_TALPO.h"

#include <cmath>

using namespace platform;

TF_IndicePrecoMateriaPrimaMovimento* F_IndicePrecoMateriaPrimaMovimento = nullptr;

namespace {

// The upper bound is open and one day late so that the whole last day counts: a final date of 10
// June takes everything before 11 June 00:00. The region is a left join because entries of an
// index quoted per state may have none, and an inner join would drop them.
const char* const kSelect = R"(select m.id_indice_preco_mp_movimento, m.id_indice_preco_mp, m.data_indicador, m.uf,
       m.id_regiao_compra_materia_prima, m.valor_macho, m.valor_femea, m.data_lancamento, m.usuario_lancamento,
       i.segmentar, i.descricao descricao_indice_preco_mp, r.descricao descricao_regiao_compra
  from talpo_pec.indice_preco_mp_movimento m
  join talpo_pec.indice_preco_mp i on i.id_indice_preco_mp = m.id_indice_preco_mp
  left join talpo_pec.regiao_compra_materia_prima r on r.id_regiao_compra_materia_prima = m.id_regiao_compra_materia_prima
 where m.id_indice_preco_mp = :ID_INDICE_PRECO_MP
   and m.data_indicador >= :DATA_INICIAL
   and m.data_indicador < :DATA_FINAL + interval '1 day'
/* Clausula WHERE */
/* Clausula ORDER BY */
order by m.data_indicador desc, m.uf, m.id_regiao_compra_materia_prima)";

// The values list of the insert statement must follow this order, since SQL pairs the two by
// position.
const char* const kColunas = "id_indice_preco_mp_movimento, id_indice_preco_mp, data_indicador, uf, "
                             "id_regiao_compra_materia_prima, valor_macho, valor_femea, data_lancamento, "
                             "usuario_lancamento";

} // namespace

void TF_IndicePrecoMateriaPrimaMovimento::CreateComponents() {
    TF_EntryGrid5::CreateComponents();
    SetName("F_IndicePrecoMateriaPrimaMovimento");
    SetCaption("Movimento Índice Matéria-Prima");
    MainTable->SQL().SetText(kSelect);
    UPD_MainTable->InsertSQL().SetText(std::string("insert into talpo_pec.indice_preco_mp_movimento (") + kColunas +
                                       ") values (:id_indice_preco_mp_movimento, :id_indice_preco_mp, :data_indicador, "
                                       ":uf, :id_regiao_compra_materia_prima, :valor_macho, :valor_femea, "
                                       ":data_lancamento, :usuario_lancamento)");
    // The index, the entry time and the user who entered the row are left out, so a later change
    // keeps the record of the first entry.
    UPD_MainTable->ModifySQL().SetText(
        "update talpo_pec.indice_preco_mp_movimento set data_indicador = :data_indicador, uf = :uf, "
        "id_regiao_compra_materia_prima = :id_regiao_compra_materia_prima, valor_macho = :valor_macho, "
        "valor_femea = :valor_femea where id_indice_preco_mp_movimento = :OLD_id_indice_preco_mp_movimento");
    UPD_MainTable->DeleteSQL().SetText("delete from talpo_pec.indice_preco_mp_movimento "
                                       "where id_indice_preco_mp_movimento = :OLD_id_indice_preco_mp_movimento");
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };

    Panel_Filtro = masterdata::Painel(this, this, "Panel_Filtro");
    Panel_Filtro->SetAlign(alTop);
    // The exit and the search button end in the same lookup, so a typed code and a picked one are
    // treated alike.
    const masterdata::TCodigoFiltro indice = masterdata::CodigoFiltro(
        this, Panel_Filtro, "Indice", "Índice", "lblDescricaoIndice", "",
        [this](TComponent* s) { edtIndiceExit(s); }, [this](TComponent* s) { btnIndiceClick(s); }, false);
    edtIndice = indice.edit;
    btnIndice = indice.botao;
    lblDescricaoIndice = indice.descricao;
    masterdata::Rotulo(this, Panel_Filtro, "Label_Periodo", "Período");
    edtDataInicial = CreateComponent<TcxDateEdit>(this, "edtDataInicial");
    edtDataInicial->SetParent(Panel_Filtro);
    edtDataInicial->OnExit = [this](TComponent* s) { edtDataExit(s); };
    edtDataFinal = CreateComponent<TcxDateEdit>(this, "edtDataFinal");
    edtDataFinal->SetParent(Panel_Filtro);
    edtDataFinal->OnExit = [this](TComponent* s) { edtDataExit(s); };

    cxGrid1 = CreateComponent<TcxGrid>(this, "cxGrid1");
    cxGrid1->SetParent(this);
    cxGrid1->SetAlign(alClient);
    cxGridBandTV = CreateComponent<TcxGridDBBandedTableView>(this, "cxGrid1DBBandedTableView1");
    cxGridBandTV->DataController.DataSource = DS_MainTable;
    cxGridBandTV->OptionsData.Editing = false;
    cxGridBandTV->Bands.Add("Lançamento");
    cxGridBandTV->Bands.Add("Cotação à Vista");
    masterdata::ColunaBanda(this, cxGridBandTV, "colData", "data_indicador", "Data", 0);
    masterdata::ColunaBanda(this, cxGridBandTV, "colEstado", "uf", "Estado", 0);
    colRegiao = masterdata::ColunaBanda(this, cxGridBandTV, "colRegiao", "descricao_regiao_compra", "Região", 0);
    // Hidden until a lookup finds an index segmented as "ER"; for one quoted per state the column
    // would have nothing to tell.
    colRegiao->Visible = false;
    masterdata::ColunaBanda(this, cxGridBandTV, "colMacho", "valor_macho", "Macho", 1);
    cxGrid1->SetActiveView(cxGridBandTV);
    cxGridBandTV->OnCellDblClick = [this](TcxCustomGridView*) { AlteraRegistroAtual(); };

    B_Filtro->SetVisible(false);
    LigaAcoesLista(this);
}

void TF_IndicePrecoMateriaPrimaMovimento::FormCreate(TComponent* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    F_IndicePrecoMateriaPrimaMovimentoDetalhe = NewForm<TF_IndicePrecoMateriaPrimaMovimentoDetalhe>(this);
    // Uses the server's date and not the workstation's, cut to midnight. Opened on 31 March, the
    // period runs from 1 March to 31 March.
    const TDateTime hoje = DateOf(u_talpo::DataServidor());
    edtDataInicial->SetDate(hoje - 30);
    edtDataFinal->SetDate(hoje);
}

void TF_IndicePrecoMateriaPrimaMovimento::FormShow(TComponent* Sender) {
    // The parameters are set before the base class shows the form, so the query has its values if
    // it is opened there. Unlike Localiza, this path does not insist on an index, so the form can
    // appear before one has been chosen.
    MainTable->ParamByName("ID_INDICE_PRECO_MP")->SetAsFloat(Indice());
    MainTable->ParamByName("DATA_INICIAL")->SetAsDateTime(DateOf(edtDataInicial->Date()));
    MainTable->ParamByName("DATA_FINAL")->SetAsDateTime(DateOf(edtDataFinal->Date()));
    TF_EntryGrid5::FormShow(Sender);
}

void TF_IndicePrecoMateriaPrimaMovimento::FormDestroy(TComponent* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    FreeAndNil(F_IndicePrecoMateriaPrimaMovimentoDetalhe);
}

// The edit holds a floating-point value; rounding to the nearest integer keeps a 7 stored as
// 6.9999999 from being cut to 6.
int TF_IndicePrecoMateriaPrimaMovimento::Indice() const { return static_cast<int>(std::lround(edtIndice->Value())); }

void TF_IndicePrecoMateriaPrimaMovimento::MainTableAfterOpen(TDataSet* DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // Display formats belong to the fields of the opened dataset, so they are set again after each
    // opening. 1234.5 is shown with two decimals.
    for (const char* campo : {"valor_macho", "valor_femea"})
        DataSet->FieldByName(campo)->SetDisplayFormat("##,###,##0.00");
}

void TF_IndicePrecoMateriaPrimaMovimento::ExigeIndice() {
    if (Indice() == 0) {
        MessageDlg("Atenção! É obrigatório informar um Código de Índice válido. Por favor verifique!", mtError, {mbOK});
        // Abort raises a silent exception, so nothing after this call runs in the caller either:
        // no reload and no insert takes place without an index.
        Abort();
    }
}

void TF_IndicePrecoMateriaPrimaMovimento::B_LocalizaClick(TComponent* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    Localiza();
}

// The exits reload without moving the focus, which would leave the edit again.
void TF_IndicePrecoMateriaPrimaMovimento::Localiza() {
    // Checked before the table is closed, so a refused reload leaves the rows on screen as they
    // were.
    ExigeIndice();
    MainTable->Close();
    MainTable->ParamByName("ID_INDICE_PRECO_MP")->SetAsFloat(Indice());
    // Both dates are cut to midnight. The query adds a day to the final one, and a time of day
    // left in it would let part of the following day in.
    MainTable->ParamByName("DATA_INICIAL")->SetAsDateTime(DateOf(edtDataInicial->Date()));
    MainTable->ParamByName("DATA_FINAL")->SetAsDateTime(DateOf(edtDataFinal->Date()));
    MainTable->Open();
}

void TF_IndicePrecoMateriaPrimaMovimento::edtIndiceExit(TComponent*) {
    if (Indice() <= 0) {
        // Only the name is cleared here. Control still goes on to Localiza, which shows the
        // message for a code of 0 and stops there.
        lblDescricaoIndice->SetCaption("");
    } else {
        auto indice = framework::NovaConsulta(this, "select descricao, segmentar from talpo_pec.indice_preco_mp "
                                                    "where id_indice_preco_mp = :ID");
        indice->ParamByName("ID")->SetAsFloat(Indice());
        indice->Open();
        if (indice->IsEmpty()) {
            MessageDlg("Atenção! Código Índice não localizado. Por favor verifique!", mtError, {mbOK});
            // The focus goes back to the code so it can be corrected; CanFocus is asked first
            // because SetFocus raises an error on a hidden or disabled control. The Abort that
            // follows skips the reload, so an unknown code is not loaded from here.
            if (edtIndice->CanFocus()) edtIndice->SetFocus();
            Abort();
        }
        lblDescricaoIndice->SetCaption(indice->FieldByName("descricao")->AsString());
        // Kept for later use: MainTableAfterInsert copies it into new rows and MainTableBeforePost
        // decides by it whether a region is required.
        FSegmentar = indice->FieldByName("segmentar")->AsString();
        colRegiao->Visible = FSegmentar == "ER";
    }
    Localiza();
}

void TF_IndicePrecoMateriaPrimaMovimento::edtDataExit(TComponent*) { Localiza(); }

void TF_IndicePrecoMateriaPrimaMovimento::btnIndiceClick(TComponent* Sender) {
    const Variant escolhido = masterdata::Pesquisa(
        "select id_indice_preco_mp \"Código\", descricao \"Descrição\", "
        "case segmentar when 'ER' then 'Estado e Região' else 'Estado' end \"Índice por\" "
        "from talpo_pec.indice_preco_mp order by id_indice_preco_mp",
        2, 3, pgWordSearch);
    // A null result means nothing was picked, and the current index and its list stay as they are.
    if (escolhido.IsNull()) return;
    edtIndice->SetValue(escolhido.AsFloat());
    // Setting the value in code does not fire the exit event, so the lookup and reload are called
    // directly.
    edtIndiceExit(Sender);
}

void TF_IndicePrecoMateriaPrimaMovimento::B_NovoClick(TComponent* Sender) {
    // Asks for an index first, then refreshes its name and segmentation, as the new row copies
    // both. An unknown code aborts in the lookup, before the edit window opens. The lookup also
    // reloads the list, so the row is inserted into the rows of the index on screen.
    ExigeIndice();
    edtIndiceExit(Sender);
    F_IndicePrecoMateriaPrimaMovimentoDetalhe->NovoRegistro(MainTable);
}

void TF_IndicePrecoMateriaPrimaMovimento::B_AlteraClick(TComponent*) {
    F_IndicePrecoMateriaPrimaMovimentoDetalhe->AlteraRegistro(MainTable);
}

void TF_IndicePrecoMateriaPrimaMovimento::B_ExcluiClick(TComponent*) {
    F_IndicePrecoMateriaPrimaMovimentoDetalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_IndicePrecoMateriaPrimaMovimento::B_PrintClick(TComponent* Sender) {
    // Takes the view now active in the grid before the base class prints. The cast is unchecked,
    // so any view added to this grid has to be a banded table view as well.
    cxGridBandTV = static_cast<TcxGridDBBandedTableView*>(cxGrid1->ActiveView());
    TF_EntryGrid5::B_PrintClick(Sender);
}

void TF_IndicePrecoMateriaPrimaMovimento::MainTableAfterInsert(TDataSet* DataSet) {
    // The server's time is read once for both dates. At 14:35 on 10 June the price date becomes 10
    // June 00:00, while the entry time keeps 14:35.
    const TDateTime agora = u_talpo::DataServidor();
    DataSet->FieldByName("id_indice_preco_mp_movimento")
        ->SetAsFloat(u_talpo::ProximoSequencial("talpo_pec.sq_indice_preco_mp_movimento"));
    // Taken from the filter, so a new entry belongs to the index being listed.
    DataSet->FieldByName("id_indice_preco_mp")->SetAsFloat(Indice());
    DataSet->FieldByName("data_indicador")->SetAsDateTime(DateOf(agora));
    // Just a starting value for the state; the filter gives none to copy.
    DataSet->FieldByName("uf")->SetAsString("AC");
    DataSet->FieldByName("valor_macho")->SetAsFloat(0);
    DataSet->FieldByName("valor_femea")->SetAsFloat(0);
    DataSet->FieldByName("data_lancamento")->SetAsDateTime(agora);
    DataSet->FieldByName("usuario_lancamento")->SetAsString(u_talpo::UsuarioBanco());
    // These two fields come from the joined index table and are not stored by the insert. They are
    // filled by hand because a new row has not been through the query, and the region message
    // below reads the index's name from the row.
    DataSet->FieldByName("descricao_indice_preco_mp")->SetAsString(lblDescricaoIndice->Caption());
    DataSet->FieldByName("segmentar")->SetAsString(FSegmentar);
}

// Runs the checks in the order date, duplicate, region. Each failure shows its message and aborts,
// which cancels the post and leaves the entry open for correction.
void TF_IndicePrecoMateriaPrimaMovimento::MainTableBeforePost(TDataSet* DataSet) {
    // Only whole days are compared, so an entry dated later today passes and one for tomorrow is
    // refused.
    const TDateTime data = DateOf(DataSet->FieldByName("data_indicador")->AsDateTime());
    if (data > DateOf(u_talpo::DataServidor())) {
        MessageDlg("Atenção! A Data do Indicador não poderá ser maior que a Data Atual. Por favor verifique!", mtError,
                   {mbOK});
        Abort();
    }
    // Looks for another entry with the same index, day, state and region. The row's own key is
    // excluded, or saving a changed entry would collide with itself. A missing region counts as 0
    // on both sides, as null never equals null in SQL: two entries for one state without a region
    // clash, while regions 1 and 2 of that state can share a day.
    auto outro = framework::NovaConsulta(this, R"(select count(*) quantidade
  from talpo_pec.indice_preco_mp_movimento m
 where m.id_indice_preco_mp_movimento <> :ID
   and m.id_indice_preco_mp = :INDICE
   and m.data_indicador = :DATA
   and m.uf = :UF
   and coalesce(m.id_regiao_compra_materia_prima, 0) = coalesce(:REGIAO, 0))");
    outro->ParamByName("ID")->SetValue(DataSet->FieldByName("id_indice_preco_mp_movimento")->AsVariant());
    outro->ParamByName("INDICE")->SetValue(DataSet->FieldByName("id_indice_preco_mp")->AsVariant());
    outro->ParamByName("DATA")->SetAsDateTime(data);
    outro->ParamByName("UF")->SetAsString(DataSet->FieldByName("uf")->AsString());
    outro->ParamByName("REGIAO")->SetAsFloat(DataSet->FieldByName("id_regiao_compra_materia_prima")->AsFloat());
    outro->Open();
    if (outro->FieldByName("quantidade")->AsInteger() > 0) {
        MessageDlg("Atenção! Já existe lançamento para este Indicador para esta Data! Por favor verifique.", mtError,
                   {mbOK});
        Abort();
    }
    // AsFloat reads a null region as 0, so blank and zero are refused alike. An index quoted per
    // state skips this check and may leave the region empty.
    if (FSegmentar == "ER" && DataSet->FieldByName("id_regiao_compra_materia_prima")->AsFloat() == 0) {
        MessageDlg("Atenção! O Índice " + DataSet->FieldByName("descricao_indice_preco_mp")->AsString() +
                       " está configurado como Estado e Região, portanto é obrigatório informar a Região.! Por favor "
                       "verifique.",
                   mtError, {mbOK});
        Abort();
    }
}
