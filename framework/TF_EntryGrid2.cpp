/*
 * Keeps a list window over a query that a descendant supplies: it builds the toolbar and menu,
 * applies the user's rights, and rewrites the query's SQL for filters and title-click sorts.
 * Showing the window captures the statement as SQL_INICIAL_Filtro before the list opens, and both
 * the filter and the single-row refresh start from that text, not from what the list currently
 * runs. The last criterion, order and extra condition stay in the ULTIMO_ and ULTIMA_ strings,
 * which seed the next run of the filter dialog. MainTable needs its SQL before the window is
 * shown.
 */
#include "framework/TF_EntryGrid2.h"

#include "framework/AoSair.h"
#include "framework/FormRotinas.h"
#include "framework/TF_FiltroGlobal.h"
#include "framework/TF_Global_Form5.h"
#include "framework/TF_Listagem.h"
#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "helpers/U_TALPO.h"

#include <memory>

using namespace platform;

namespace {

// The trailing SQL comment sets a title-click sort apart from another ORDER BY on the same field,
// so OnCliqueTitulo can read the current direction back from the statement text.
constexpr const char* OrdemAscendente = " ASC /* ORDER ASC */";
constexpr const char* OrdemDescendente = " DESC /* ORDER DESC */";

} // namespace

void TF_EntryGrid2::CreateComponents() {
    // FormKeyPress depends on this: the form has to see a key before the focused control does.
    SetKeyPreview(true);
    SetPosition(poScreenCenter);
    Template_Panel1 = CreateComponent<TPanel>(this, "Template_Panel1");
    Template_Panel1->SetParent(this);
    Template_Panel1->SetAlign(alTop);
    Template_Panel1->SetBevelOuter(bvNone);
    const auto faixa = framework::CriaFaixaFerramentas(this, Template_Panel1);
    Panel_ToolBar = faixa.Panel_ToolBar;
    Panel_TopToolBar = faixa.Panel_TopToolBar;
    ToolBar1 = faixa.ToolBar1;
    Bevel_Panel = faixa.Bevel_Panel;

    B_Novo = framework::CriaBotao(this, ToolBar1, "B_Novo", "&Novo", "Cria um novo registro");
    B_Altera = framework::CriaBotao(this, ToolBar1, "B_Altera", "&Altera", "Altera o registro corrente");
    B_Exclui = framework::CriaBotao(this, ToolBar1, "B_Exclui", "&Exclui", "Exclui o registro corrente");
    Template_Separator1 = framework::CriaSeparador(this, ToolBar1, "Template_Separator1");
    B_Filtro = framework::CriaBotao(this, ToolBar1, "B_Filtro", "&Filtro", "Filtra os dados");
    B_Print = framework::CriaBotao(this, ToolBar1, "B_Print", "&Imprime", "Imprime relatório de conferência");
    Template_Separator2 = framework::CriaSeparador(this, ToolBar1, "Template_Separator2");
    B_Sair = framework::CriaBotao(this, ToolBar1, "B_Sair", "&Sair", "Fechar a tela");
    // These lambdas reach this class's own B_AlteraClick and B_ExcluiClick, which are empty and
    // not virtual, so a descendant has to assign OnClick again to act on them.
    B_Altera->OnClick = [this](TComponent* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](TComponent* s) { B_ExcluiClick(s); };
    B_Filtro->OnClick = [this](TComponent* s) { B_FiltroClick(s); };
    B_Print->OnClick = [this](TComponent* s) { B_PrintClick(s); };
    B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };

    // FormShow uses Novo1, Altera1 and Exclui1 without a null check, so this call has to fill the
    // menu fields, from buttons that already exist.
    framework::CriaMenuLista(this, {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print, B_Sair},
                             {PopupMenu1, Novo1, Altera1, Exclui1, N1, Filtro1, Imprime1, N2, Sair1});

    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnDestroy = [this](TComponent* s) { FormDestroy(s); };
    OnKeyPress = [this](TComponent* s, char& key) { FormKeyPress(s, key); };
}

void TF_EntryGrid2::FormCreate(TComponent*) {
    u_talpo::GravaLogAuditoria = true;
    u_talpo::FormularioCriado = true;
}

void TF_EntryGrid2::FormShow(TComponent*) {
    // A query named earlier through SetMaintableFiltro is kept; otherwise the filter works on
    // MainTable.
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->SQL().Text();
    u_talpo::NomeFormAtivo = Name();
    Application->ProcessMessages();
    const framework::Direitos direitos = framework::LeDireitos(this);
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    B_Novo->SetEnabled(!NO_Insert);
    // Without the update right the button is relabelled rather than disabled, so the record can
    // still be viewed.
    B_Altera->SetCaption(NO_Update ? "&Visualiza" : "&Altera");
    B_Exclui->SetEnabled(!NO_Delete);
    // The menu items copy the state of the buttons, so they come after them.
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    if (MainTable) MainTable->Open();
}

void TF_EntryGrid2::FormDestroy(TComponent*) {
    if (MainTable) MainTable->Close();
    u_talpo::NomeFormAtivo.clear();
}

void TF_EntryGrid2::FormKeyPress(TComponent*, char& Key) {
    if (Key != '\r') return;
    // Zeroing the key swallows the Enter, so it moves the focus without also reaching the control.
    Key = 0;
    SelectNext(ActiveControl(), true, true);
}

void TF_EntryGrid2::B_SairClick(TComponent*) { Close(); }

void TF_EntryGrid2::SetMaintableFiltro(TQuery* Query) { MainTableFiltro = Query; }

void TF_EntryGrid2::B_FiltroClick(TComponent*) { Filtra(false); }

void TF_EntryGrid2::AplicaFiltro(const std::string& Condicao) {
    // Kept in a field, so a filter the user runs later from the button carries the same condition.
    ULTIMA_CONDICAO_EXTRA = Condicao;
    Filtra(true);
}

namespace {

// The order list as the dialog shows it: one field a line, " desc" kept,
// the quotes of a title-click sort taken away.
TStringList OrdemEscolhida(const std::string& ordem) {
    TStringList itens;
    for (std::string item : Split(ordem, ',')) {
        item = Trim(item);
        // A sort left by a title click, "NOME" in quotes, becomes NOME; an item such as NOME desc
        // has no closing quote and passes unchanged.
        if (item.size() >= 2 && item.front() == '"' && item.back() == '"') item = item.substr(1, item.size() - 2);
        if (!item.empty()) itens.Add(item);
    }
    return itens;
}

// True when every parameter the produced statement needs already has that
// type and value on the list: the same text with other values is another filter.
bool MesmosValores(TQuery& lista, const std::vector<TF_FiltroGlobal::ValorParametro>& valores) {
    for (const auto& v : valores) {
        const TParam* p = lista.Params().FindParam(v.nome);
        // A parameter missing from the list counts as a difference, and so does an equal value
        // held under another type.
        if (!p || p->DataType() != v.tipo || !(p->Value() == v.valor)) return false;
    }
    return true;
}

} // namespace

void TF_EntryGrid2::Filtra(bool Oculto) {
    if (!MainTableFiltro) return;
    TF_FiltroGlobal* dialogo = NewForm<TF_FiltroGlobal>(this);
    // Covers an exception while the dialog runs. It captures the pointer by reference, so after
    // the explicit release below it finds nil and does not free the dialog twice.
    framework::AoSair libera([&dialogo] { FreeAndNil(dialogo); });
    dialogo->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dialogo->MemoWhere->SetText(ULTIMO_CRITERIO_Filtro);
    dialogo->CONDICAO_EXTRA = ULTIMA_CONDICAO_EXTRA;
    dialogo->ListFieldOrderSelect->Items = OrdemEscolhida(ULTIMO_ORDER_BY_Filtro);
    const std::string sql = dialogo->Filtro(MainTableFiltro, Oculto);
    // Values, criterion and order are copied out here because the dialog is gone before the list
    // is touched.
    const std::vector<TF_FiltroGlobal::ValorParametro> valores = dialogo->ParametersValues;
    const std::string memo = dialogo->MemoWhere->Text();
    std::string ordem;
    for (int i = 0; i < dialogo->ListFieldOrderSelect->Items.Count(); ++i)
        ordem += (ordem.empty() ? "" : ",") + dialogo->ListFieldOrderSelect->Items[i];
    FreeAndNil(dialogo);

    TStringList produzido; // the statement as the list holds its text
    produzido.SetText(sql);
    // An unchanged filter returns before the list is closed, so the current row and the remembered
    // criterion stay as they were.
    if (LowerCase(produzido.Text()) == LowerCase(MainTableFiltro->SQL().Text()) &&
        MesmosValores(*MainTableFiltro, valores))
        return;
    ULTIMO_CRITERIO_Filtro = memo;
    ULTIMO_ORDER_BY_Filtro = ordem;
    framework::CursorAmpulheta ampulheta;
    MainTableFiltro->Close();
    MainTableFiltro->SQL().SetText(sql);
    // The values go in after the new text, because the parameters are looked up among those of the
    // new statement.
    for (const auto& v : valores)
        if (TParam* p = MainTableFiltro->Params().FindParam(v.nome)) {
            p->SetDataType(v.tipo);
            p->SetValue(v.valor);
        }
    MainTableFiltro->Open();
}

void TF_EntryGrid2::B_PrintClick(TComponent*) {
    if (!Grid && !cxGridTV && !cxGridBandTV) return;
    // The title is the same in every language.
    const std::string titulo = "Listagem " + Caption();
    if (Grid) {
        Application->CreateForm(Application, &F_Listagem);
        // The report form lives until this block ends, so the preview has to be finished when
        // MostraPrevia returns.
        framework::AoSair libera([] { FreeAndNil(F_Listagem); });
        F_Listagem->CriaRelatorio(Grid);
        F_Listagem->MostraPrevia(titulo);
        return;
    }
    Application->CreateForm(Application, &F_Listagem5);
    framework::AoSair libera([] { FreeAndNil(F_Listagem5); });
    if (cxGridTV) F_Listagem5->CriaRelatorio(cxGridTV);
    else F_Listagem5->CriaRelatorio(cxGridBandTV);
    F_Listagem5->MostraPrevia(titulo);
}

// Sorts by rewriting the statement's tail. A first click on NOME wraps the text as SELECT * FROM
// (...) X and appends the marker and an ascending ORDER BY; a second click finds that order, cuts
// from the marker on and appends the descending one; a third goes back to ascending. A click on
// another field starts ascending.
void TF_EntryGrid2::OnCliqueTitulo(TColumn* Column) {
    if (!Column || !Column->Grid()) return;
    auto* query = dynamic_cast<TQuery*>(Column->Grid()->DataSet());
    if (!query) return;
    const std::string campo = framework::NomeEntreAspas(Column->FieldName);
    framework::CursorAmpulheta ampulheta;
    std::string sql = query->SQL().Text();
    // Read before the tail is cut off, since the direction is recorded nowhere else.
    const bool ascendente = sql.find("ORDER BY " + campo + OrdemAscendente) != std::string::npos;
    const auto marcador = sql.find(framework::MarcadorOrderBy);
    // The marker shows that the statement is already wrapped, so repeated clicks replace the order
    // and do not nest another SELECT.
    if (marcador != std::string::npos) {
        sql.erase(marcador);
    } else {
        sql = "SELECT * FROM (" + sql + ") X\n";
    }
    if (!sql.empty() && sql.back() != '\n') sql += '\n';
    sql += std::string(framework::MarcadorOrderBy) + "\nORDER BY " + campo +
           (ascendente ? OrdemDescendente : OrdemAscendente);
    query->SQL().SetText(sql);
    if (query == MainTableFiltro) ULTIMO_ORDER_BY_Filtro = campo;
    query->Close();
    query->Open();
}

void TF_EntryGrid2::AtualizaValueFields(const std::string& pChaveUnica) {
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty()) return;
    // The column name is joined into the SQL text, where a parameter cannot stand, so it has to be
    // a plain identifier.
    if (!u_talpo::IdentificadorValido(pChaveUnica)) throw u_talpo::EInvalidIdentifier(pChaveUnica);
    // The fresh values become the row's own: posted into the cache and marked
    // done at once, so nothing is written. Another row's pending change would
    // be marked done with it, so the list must have none.
    if (!MainTable->CachedUpdates()) return;
    if (MainTable->UpdatesPending()) throw Exception("Há alterações pendentes na lista.");
    std::unique_ptr<TQuery> fresca(new TQuery(this));
    fresca->SetDatabaseName(MainTable->DatabaseName());
    fresca->SQL().SetText("SELECT * FROM ( " + SQL_INICIAL_Filtro + " ) X\n WHERE " + pChaveUnica +
                          " = :pChaveUnica");
    TParams& destino = fresca->Params();
    TParams& origem = MainTable->Params();
    // Matched by position: the initial statement comes first in the text, so its parameters
    // precede the key's.
    for (int i = 0; i < origem.Count() && i < destino.Count(); ++i) {
        destino[i]->SetDataType(origem[i]->DataType());
        destino[i]->SetValue(origem[i]->Value());
    }
    TField* chave = MainTable->FieldByName(pChaveUnica);
    TParam* parametro = fresca->ParamByName("pChaveUnica");
    // Set after the copy loop, so the key value stands even if the loop also reached this
    // parameter.
    parametro->SetDataType(chave->DataType());
    parametro->SetValue(chave->AsVariant());
    fresca->Open();
    // A row that is no longer in the database leaves the list's copy as it is.
    if (fresca->IsEmpty()) return;

    MainTable->Edit();
    try {
        // Fields are paired by position, so the list and the initial statement must return their
        // columns in the same order.
        for (int i = 0; i < MainTable->FieldCount() && i < fresca->FieldCount(); ++i)
            MainTable->Fields(i)->SetAsVariant(fresca->Fields(i)->AsVariant());
        MainTable->Post();
    } catch (...) {
        MainTable->Cancel();
        throw;
    }
    // Clears the cached change without applying it; otherwise the refreshed row would count as
    // pending and the next refresh would be refused.
    MainTable->CommitUpdates();
}
