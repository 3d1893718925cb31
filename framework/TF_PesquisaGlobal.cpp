/*
 * Runs a modal lookup over the statement its caller has put in Query, and holds the title-click
 * sort for such grids. Open shows the dialog, FormShow opens the query, and on OK the chosen row
 * is copied to Results before the query closes, so GetResults can serve it afterwards. The search
 * text travels in the parameter WordSearch, which FormShow and the search button set before they
 * open the query. Menu items and the grid's double click press the buttons, so accepting and
 * cancelling each have one path.
 */
#include "framework/TF_Global_Form5.h"
#include "framework/TF_PesquisaGlobal.h"

#include "framework/AoSair.h"
#include "framework/FormRotinas.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

#include <map>

using namespace platform;

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

TRadioButton* Radio(TCustomForm* form, TWinControl* parent, const char* name, const char* caption) {
    auto* radio = CreateComponent<TRadioButton>(form, name);
    radio->SetParent(parent);
    radio->SetCaption(caption);
    return radio;
}

// The text of a string list ends with a line break; it is taken off so that further clauses can be
// joined to the piece.
std::string SemQuebraFinal(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}
} // namespace

void TF_PesquisaGlobal::CreateComponents() {
    SetCaption("Pesquisa ");
    SetKeyPreview(true);
    SetPosition(poScreenCenter);
    auto* painel = CreateComponent<TPanel>(this, "Panel_ToolBar");
    painel->SetParent(this);
    painel->SetAlign(alTop);
    painel->SetColor(clWhite);
    ToolBar1 = CreateComponent<TToolBar>(this, "ToolBar1");
    ToolBar1->SetParent(painel);
    B_OK = framework::CriaBotao(this, ToolBar1, "B_OK", "&OK");
    B_Cancela = framework::CriaBotao(this, ToolBar1, "B_Cancela", "&Cancela");
    B_Tabela = framework::CriaBotao(this, ToolBar1, "B_Tabela", "&Tabela");
    B_Tabela->SetVisible(false);

    Panel1 = CreateComponent<TPanel>(this, "Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alTop);
    B_Pesquisa = framework::CriaBotao(this, Panel1, "B_Pesquisa", "&Pesquisar");
    Label1 = CreateComponent<TLabel>(this, "Label1");
    Label1->SetParent(Panel1);
    Label1->SetCaption("Modo de Pesquisa:");
    Word_Search = CreateComponent<TEdit>(this, "Word_Search");
    Word_Search->SetParent(Panel1);
    Word_Search->SetTabStop(true);
    Word_Search->SetText("%");
    // The three buttons share Panel1 as their parent, which makes them one group: checking one
    // clears the others.
    RadioButton1 = Radio(this, Panel1, "RadioButton1", "Conteúdo");
    RadioButton2 = Radio(this, Panel1, "RadioButton2", "Iniciado por");
    RadioButton3 = Radio(this, Panel1, "RadioButton3", "Finalizado por");
    RadioButton1->SetChecked(true);

    Query = CreateComponent<TQuery>(this, "Query");
    Query->SetDatabaseName("Data_Base");
    DataSource1 = CreateComponent<TDataSource>(this, "DataSource1");
    DataSource1->SetDataSet(Query);
    DBGrid1 = CreateComponent<TDBGrid>(this, "DBGrid1");
    DBGrid1->SetParent(this);
    DBGrid1->SetAlign(alClient);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetTabStop(true);
    DBGrid1->SetDataSource(DataSource1);

    PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    Pesquisar1 = PopupMenu1->AddItem(this, "Pesquisar1", "&Pesquisar", "F3",
                                     [this](TComponent* s) { Pesquisar1Click(s); });
    N1 = PopupMenu1->AddItem(this, "N1", "-");
    OK1 = PopupMenu1->AddItem(this, "OK1", "OK", "Enter", [this](TComponent* s) { OK1Click(s); });
    Cancela1 = PopupMenu1->AddItem(this, "Cancela1", "Cancela", "Esc", [this](TComponent* s) { Cancela1Click(s); });
    SetPopupMenu(PopupMenu1);

    B_OK->OnClick = [this](TComponent* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](TComponent* s) { B_CancelaClick(s); };
    B_Pesquisa->OnClick = [this](TComponent* s) { B_PesquisaClick(s); };
    DBGrid1->OnDblClick = [this](TComponent* s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn* column) { DBGrid1TitleClick(column); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

// For the text " silva " the value is "%SILVA%" by default, "SILVA%" with RadioButton2 and
// "%SILVA" with RadioButton3. The text is upper-cased, so the caller's statement has to compare it
// with upper-case data. That statement must contain the parameter WordSearch.
void TF_PesquisaGlobal::AtribuiParametro() {
    const std::string texto = UpperCase(Trim(Word_Search->Text()));
    std::string valor = "%" + texto + "%";
    if (RadioButton2->Checked()) valor = texto + "%";
    else if (RadioButton3->Checked()) valor = "%" + texto;
    Query->ParamByName("WordSearch")->SetAsString(valor);
}

Variant TF_PesquisaGlobal::Open() {
    EnsureCreated();
    // The guard closes the query on each way out, an exception included. The return value is built
    // before the guard runs, so the fields are still read from the open query.
    const framework::AoSair fechaConsulta([this] { Query->Close(); });
    if (ShowModal() != mrOk) return Variant();
    // Cleared only after OK: a cancelled dialog leaves the row of the previous successful Open in
    // place.
    Results.clear();
    for (TField* field : Query->FieldList()) Results.push_back(field->AsVariant());
    // ResultField counts from 1 and the field list from 0; ResultField must lie within the
    // statement's columns.
    return Query->Fields(ResultField - 1)->AsVariant();
}

Variant TF_PesquisaGlobal::GetResults(int Index) const {
    // An index outside 1 to the number of stored fields gives an empty Variant, as does a call
    // before the first accepted Open.
    if (Index < 1 || Index > static_cast<int>(Results.size())) return Variant();
    return Results[static_cast<size_t>(Index - 1)];
}

// Without word search the panel is hidden and its menu item disabled, and the statement needs no
// parameter. With it, the parameter is set before the query opens; the box has just been emptied,
// so the first value has wildcards only.
void TF_PesquisaGlobal::FormShow(TComponent*) {
    Pesquisar1->SetEnabled(WordSearch);
    Word_Search->SetText("");
    Panel1->SetVisible(WordSearch);
    if (WordSearch) {
        if (Word_Search->CanFocus()) Word_Search->SetFocus();
        AtribuiParametro();
    }
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::B_OKClick(TComponent*) { SetModalResult(mrOk); }

void TF_PesquisaGlobal::B_CancelaClick(TComponent*) { SetModalResult(mrCancel); }

void TF_PesquisaGlobal::DBGrid1DblClick(TComponent*) { B_OK->Click(); }

void TF_PesquisaGlobal::OK1Click(TComponent*) { B_OK->Click(); }

void TF_PesquisaGlobal::Cancela1Click(TComponent*) { B_Cancela->Click(); }

void TF_PesquisaGlobal::Pesquisar1Click(TComponent*) { B_Pesquisa->Click(); }

void TF_PesquisaGlobal::B_PesquisaClick(TComponent*) {
    framework::CursorAmpulheta ampulheta;
    AtribuiParametro();
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(TColumn* Column) { OrdenaPorTitulo(DBGrid1, Column); }

void OrdenaPorTitulo(TDBGrid* Grid, TColumn* Column) {
    auto* query = dynamic_cast<TQuery*>(Grid->DataSet());
    // A grid whose dataset is missing or is not a TQuery has no statement to rewrite, so the click
    // is ignored.
    if (!query || !Column) return;
    framework::CursorAmpulheta ampulheta;

    const std::string antigo = query->SQL().Text();
    // The values are kept by name because the statement's text is about to be replaced; aplica
    // puts them back before it reopens the query.
    std::map<std::string, Variant> parametros;
    for (int i = 0; i < query->ParamCount(); ++i)
        parametros[query->Params()[i]->Name()] = query->Params()[i]->Value();

    // Positions found in the lower-cased copy are used to cut the original, so both must have the
    // same length.
    const std::string minusculo = LowerCase(antigo);
    const size_t w = minusculo.find("where");
    const size_t o = minusculo.find("order by");
    std::string base;
    if (w != std::string::npos) base = antigo.substr(0, w);
    else if (o != std::string::npos) base = antigo.substr(0, o);
    else base = SemQuebraFinal(antigo);
    std::string condicao;
    if (w != std::string::npos) {
        // The 6 skips "where" and the character after it. In "select * from T where A = 1 order by
        // B", w is 16, inicio 22 and o 28, so the base is "select * from T " and the condition "A
        // = 1 ".
        const size_t inicio = std::min(w + 6, antigo.size());
        condicao = o != std::string::npos && o > inicio ? antigo.substr(inicio, o - inicio)
                                                        : SemQuebraFinal(antigo.substr(inicio));
    }
    const std::string ordemAntiga =
        o != std::string::npos ? SemQuebraFinal(antigo.substr(std::min(o + 9, antigo.size()))) : std::string();

    const std::string campo = framework::NomeEntreAspas(Column->FieldName);
    std::string novo = base;
    if (!Trim(condicao).empty()) novo += " where " + Trim(condicao);
    // The direction is recognised by the exact text this function wrote on an earlier click,
    // comment marker included. The first click on a title therefore sorts ascending, the second
    // descending and the third ascending again; changing the marker or the spacing in one place
    // only would break the alternation.
    const bool ascendente = antigo.find(" order by " + campo + " ASC /* ORDER ASC */") != std::string::npos;
    const std::string direcao = ascendente ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */";
    if (ordemAntiga != campo) novo += " order by " + campo + direcao;

    // Serves both the new statement and the return to the old one, so the parameter values survive
    // either way. A name that the text no longer has is passed over.
    auto aplica = [&](const std::string& texto) {
        query->Close();
        query->SQL().SetText(texto);
        for (const auto& [nome, valor] : parametros)
            if (TParam* param = query->Params().FindParam(nome)) param->SetValue(valor);
        query->Open();
    };
    try {
        aplica(novo);
    } catch (const Exception&) {
        MessageDlg("Erro no filtro!", mtError, {mbOK}, 0);
        aplica(antigo);
        // Raised after the old rows are back, so the caller's remaining steps are skipped without
        // a second message.
        Abort();
    }
}
