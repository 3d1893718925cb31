#include "framework/TF_EntryGrid2.h"

#include "framework/FormRotinas.h"
#include "framework/TF_Global_Form5.h"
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

TToolButton* Separador(TCustomForm* form, TWinControl* parent, const char* name) {
    auto* separator = CreateComponent<TToolButton>(form, name);
    separator->SetParent(parent);
    separator->SetStyle(tbsSeparator);
    return separator;
}

void Indisponivel(const std::string& funcao) {
    MessageDlg(funcao + " não está disponível nesta versão da biblioteca.", mtInformation, {mbOK}, 0);
}

constexpr const char* OrdemAscendente = " ASC /* ORDER ASC */";
constexpr const char* OrdemDescendente = " DESC /* ORDER DESC */";

} // namespace

void TF_EntryGrid2::CreateComponents() {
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
    Template_Separator1 = Separador(this, ToolBar1, "Template_Separator1");
    B_Filtro = framework::CriaBotao(this, ToolBar1, "B_Filtro", "&Filtro", "Filtra os dados");
    B_Print = framework::CriaBotao(this, ToolBar1, "B_Print", "&Imprime", "Imprime relatório de conferência");
    Template_Separator2 = Separador(this, ToolBar1, "Template_Separator2");
    B_Sair = framework::CriaBotao(this, ToolBar1, "B_Sair", "&Sair", "Fechar a tela");
    B_Altera->OnClick = [this](TComponent* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](TComponent* s) { B_ExcluiClick(s); };
    B_Filtro->OnClick = [this](TComponent* s) { B_FiltroClick(s); };
    B_Print->OnClick = [this](TComponent* s) { B_PrintClick(s); };
    B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };

    PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    auto item = [this](const char* name, const char* caption, const char* shortCut, TSpeedButton* button) {
        return PopupMenu1->AddItem(this, name, caption, shortCut, [button](TComponent*) { button->Click(); });
    };
    Novo1 = item("Novo1", "&Novo", "Insert", B_Novo);
    Altera1 = item("Altera1", "&Altera", "Alt+Enter", B_Altera);
    Exclui1 = item("Exclui1", "&Exclui", "Ctrl+Del", B_Exclui);
    N1 = PopupMenu1->AddItem(this, "N1", "-");
    Filtro1 = item("Filtro1", "&Filtro", "Ctrl+F", B_Filtro);
    Imprime1 = item("Imprime1", "&Imprime", "Ctrl+P", B_Print);
    N2 = PopupMenu1->AddItem(this, "N2", "-");
    Sair1 = item("Sair1", "&Sair", "Alt+F4", B_Sair);
    SetPopupMenu(PopupMenu1);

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
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->SQL().Text();
    u_talpo::NomeFormAtivo = Name();
    Application->ProcessMessages();
    const framework::Direitos direitos = framework::LeDireitos(this);
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    B_Novo->SetEnabled(!NO_Insert);
    B_Altera->SetCaption(NO_Update ? "&Visualiza" : "&Altera");
    B_Exclui->SetEnabled(!NO_Delete);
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
    Key = 0;
    SelectNext(ActiveControl(), true, true);
}

void TF_EntryGrid2::B_SairClick(TComponent*) { Close(); }

void TF_EntryGrid2::SetMaintableFiltro(TQuery* Query) { MainTableFiltro = Query; }

void TF_EntryGrid2::B_FiltroClick(TComponent*) {
    // The condition editor of the older lists is not part of this build yet.
    Indisponivel("O filtro");
}

void TF_EntryGrid2::AplicaFiltro(const std::string&) { Indisponivel("O filtro"); }

void TF_EntryGrid2::B_PrintClick(TComponent*) {
    if (!Grid && !cxGridTV && !cxGridBandTV) return;
    // The run-time listing of the older lists is not part of this build yet.
    Indisponivel("A listagem");
}

void TF_EntryGrid2::OnCliqueTitulo(TColumn* Column) {
    if (!Column || !Column->Grid()) return;
    auto* query = dynamic_cast<TQuery*>(Column->Grid()->DataSet());
    if (!query) return;
    const std::string campo = framework::NomeEntreAspas(Column->FieldName);
    framework::CursorAmpulheta ampulheta;
    std::string sql = query->SQL().Text();
    const bool ascendente = sql.find("ORDER BY " + campo + OrdemAscendente) != std::string::npos;
    const auto marcador = sql.find(framework::MarcadorOrderBy);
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
    if (!u_talpo::IdentificadorValido(pChaveUnica)) throw u_talpo::EInvalidIdentifier(pChaveUnica);
    std::unique_ptr<TQuery> fresca(new TQuery(this));
    fresca->SetDatabaseName(MainTable->DatabaseName());
    fresca->SQL().SetText("SELECT * FROM ( " + SQL_INICIAL_Filtro + " ) X\n WHERE " + pChaveUnica +
                          " = :pChaveUnica");
    TParams& destino = fresca->Params();
    TParams& origem = MainTable->Params();
    for (int i = 0; i < origem.Count() && i < destino.Count(); ++i) {
        destino[i]->SetDataType(origem[i]->DataType());
        destino[i]->SetValue(origem[i]->Value());
    }
    TField* chave = MainTable->FieldByName(pChaveUnica);
    TParam* parametro = fresca->ParamByName("pChaveUnica");
    parametro->SetDataType(chave->DataType());
    parametro->SetValue(chave->AsVariant());
    fresca->Open();
    if (fresca->IsEmpty()) return;

    TUpdateSQL* update = MainTable->UpdateObject();
    if (!update) return;
    const std::string modifica = update->ModifySQL().Text();
    struct Devolve {
        TUpdateSQL* update;
        const std::string& texto;
        ~Devolve() { update->ModifySQL().SetText(texto); }
    } devolve{update, modifica};
    // A statement that touches a row and changes nothing, so the cached
    // update is applied without writing.
    update->ModifySQL().SetText("UPDATE talpo.config_talpo SET id_config_talpo = id_config_talpo WHERE 1 = 1");
    MainTable->Edit();
    for (int i = 0; i < MainTable->FieldCount() && i < fresca->FieldCount(); ++i)
        MainTable->Fields(i)->SetAsVariant(fresca->Fields(i)->AsVariant());
    MainTable->Post();
    MainTable->ApplyUpdates();
    MainTable->CommitUpdates();
}
