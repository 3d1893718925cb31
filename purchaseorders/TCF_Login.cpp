#include "purchaseorders/TCF_Login.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "helpers/U_TALPO.h"

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <vector>

using namespace platform;

namespace {

const char* const AliasPrincipal = "Data_Base";

// Overwrites the characters in place before letting the text go, so the
// password does not linger in memory that is handed back.
void Apaga(std::string& text) {
    volatile char* p = text.data();
    for (size_t i = 0; i < text.size(); ++i) p[i] = '\0';
    text.clear();
}

// Where the second connection goes: the server and database of the host's
// session (the connection attached to "Data_Base"), or, when that database
// has no connection of its own, the settings it would open with.
void CopiaServidor(TStringList& destino) {
    TDatabase* principal = FindDatabase(AliasPrincipal);
    if (!principal) throw EDatabaseError(std::string("Banco de dados '") + AliasPrincipal + "' não encontrado");
    if (PGconn* sessao = principal->Handle()) {
        const std::string host = PQhost(sessao) ? PQhost(sessao) : "";
        const std::string port = PQport(sessao) ? PQport(sessao) : "";
        if (!host.empty()) destino.SetValue("SERVER NAME", port.empty() ? host : host + ":" + port);
        if (PQdb(sessao)) destino.SetValue("DATABASE NAME", PQdb(sessao));
        return;
    }
    destino.SetValue("SERVER NAME", principal->Params().Value("SERVER NAME"));
    destino.SetValue("DATABASE NAME", principal->Params().Value("DATABASE NAME"));
}

// The role the host's session logged in with, as the server spells it (the
// windows see it upper-cased; the server compares role names exactly).
std::string PapelDaSessao() {
    TDatabase* principal = FindDatabase(AliasPrincipal);
    if (principal && principal->Handle() && PQuser(principal->Handle())) return PQuser(principal->Handle());
    return LowerCase(u_talpo::UsuarioBanco());
}

std::unique_ptr<TQuery> ConsultaCodigoDoUsuario(const std::string& usuario) {
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName(AliasPrincipal);
    query->SQL().Add("SELECT user_id id FROM all_users");
    query->SQL().Add("WHERE  username = :usuario ");
    query->ParamByName("usuario")->SetAsString(usuario);
    return query;
}

int64_t CodigoDoUsuario(const std::string& usuario) {
    auto query = ConsultaCodigoDoUsuario(usuario);
    query->Open();
    return query->FieldByName("id")->AsInteger();
}

} // namespace

void TCF_Login::CreateComponents() {
    SetCaption("Login");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    Image1 = CreateComponent<TImage>(this, "Image1");
    Image1->SetParent(this);
    Label1 = CreateComponent<TLabel>(this, "Label1");
    Label1->SetParent(this);
    Label1->SetCaption("Digite o nome e a Senha do Usuário");
    Label2 = CreateComponent<TLabel>(this, "Label2");
    Label2->SetParent(this);
    Label2->SetCaption("Usuário");
    Edit1 = CreateComponent<TEdit>(this, "Edit1");
    Edit1->SetParent(this);
    Edit1->SetReadOnly(true);
    Edit1->SetTabStop(false);
    Label2->SetFocusControl(Edit1);
    Label3 = CreateComponent<TLabel>(this, "Label3");
    Label3->SetParent(this);
    Label3->SetCaption("Senha");
    Edit2 = CreateComponent<TEdit>(this, "Edit2");
    Edit2->SetParent(this);
    Edit2->SetTabStop(true);
    Edit2->SetPasswordChar('*');
    Edit2->SetCharCase(ecLowerCase);
    Label3->SetFocusControl(Edit2);

    ToolBar1 = CreateComponent<TToolBar>(this, "ToolBar1");
    ToolBar1->SetParent(this);
    ToolBar1->SetAlign(alBottom);
    ToolBar1->SetShowCaptions(true);
    B_Ok = CreateComponent<TSpeedButton>(this, "B_Ok");
    B_Ok->SetParent(ToolBar1);
    B_Ok->SetCaption("&OK");
    B_Ok->OnClick = [this](TComponent* s) { B_OkClick(s); };
    B_Cancel = CreateComponent<TSpeedButton>(this, "B_Cancel");
    B_Cancel->SetParent(ToolBar1);
    B_Cancel->SetCaption("&Cancel");
    B_Cancel->OnClick = [this](TComponent* s) { B_CancelClick(s); };

    // The dialog's own connection: never the alias the windows use.
    Database_Login = CreateComponent<TDatabase>(this, "Database_Login");
    Database_Login->SetDatabaseName("Database_Login");
    Database_Login->LoginPrompt = false;

    PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    Ok1 = PopupMenu1->AddItem(this, "Ok1", "&Ok", "Enter", [this](TComponent* s) { Ok1Click(s); });
    Cancel1 = PopupMenu1->AddItem(this, "Cancel1", "&Cancel", "Esc", [this](TComponent* s) { Cancel1Click(s); });
    SetPopupMenu(PopupMenu1);

    OnActivate = [this](TComponent* s) { FormActivate(s); };
    OnKeyDown = [this](TComponent* s, Word& key, TShiftState shift) { FormKeyDown(s, key, shift); };
    OnDestroy = [this](TComponent* s) { FormDestroy(s); };
}

void TCF_Login::FormActivate(TComponent*) {
    Edit1->SetText(u_talpo::UsuarioBanco());
    if (Edit2->CanFocus()) Edit2->SetFocus();
}

void TCF_Login::FormKeyDown(TComponent* Sender, Word& Key, TShiftState) {
    if (Key == VK_RETURN) {
        Key = 0;
        B_OkClick(Sender);
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        B_CancelClick(Sender);
    }
}

void TCF_Login::FormDestroy(TComponent*) {
    ApagaSenha();
    Database_Login->Close();
}

void TCF_Login::B_OkClick(TComponent*) {
    if (ConfirmaSenha()) {
        SetModalResult(mrOk);
        if (!Modal()) Close();
    } else {
        SenhaRecusada();
    }
}

void TCF_Login::B_CancelClick(TComponent*) {
    ApagaSenha();
    Database_Login->Close();
    Close();
}

bool TCF_Login::ConfirmaSenha() {
    conectou = false;
    Database_Login->Close();
    Database_Login->Params().Clear();
    std::string senha = Edit2->Text();
    // An empty password is refused without trying: libpq would otherwise
    // look for one in the workstation's password file or environment.
    if (!senha.empty()) {
        try {
            CopiaServidor(Database_Login->Params());
            Database_Login->Params().SetValue("USER NAME", PapelDaSessao());
            Database_Login->Params().SetValue("PASSWORD", senha);
            Database_Login->Open();
        } catch (const Exception&) {
            // A refused connection is the answer "no", not an error to report.
        }
    }
    Apaga(senha);
    ApagaSenha();
    if (!Database_Login->Connected()) return false;
    // The connection was the proof; it has nothing else to do.
    Database_Login->Close();
    // The session's user and its code travel together; the code is asked for
    // the name the session logged in with, which is the user's but for case.
    std::optional<TReadAhead> juntas;
    if (TDatabase* principal = FindDatabase(AliasPrincipal); principal && principal->Connected())
        juntas.emplace(*principal, std::vector<TStatement>{u_talpo::SentencaUsuarioBanco(),
                                                           ConsultaCodigoDoUsuario(UpperCase(PapelDaSessao()))->Statement()});
    const std::string usuario = u_talpo::UsuarioBanco();
    conectou = true;
    current_user = usuario;
    codigo_user = CodigoDoUsuario(usuario);
    return true;
}

void TCF_Login::ApagaSenha() {
    TStringList& params = Database_Login->Params();
    for (int i = 0; i < params.Count(); ++i) Apaga(params[i]);
    params.Clear();
    if (!Edit2->Text().empty()) {
        // Same length first, so the edit's own buffer is overwritten in place.
        Edit2->SetText(std::string(Edit2->Text().size(), '*'));
        Edit2->SetText("");
    }
}

// ---- Slaughter destination ---------------------------------------------------

namespace tcf_login {

platform::TStatement SentencaExigeConferencia(TDataSet& OrdemCompra) {
    return u_talpo::SentencaBuscaValor("talpo_pec.destino_abate", "exige_conferencia_assinatura", "id_destino_abate",
                                       "", OrdemCompra.FieldByName("ID_DESTINO_ABATE")->AsVariant());
}

bool ValidaProcedenciaAbate(TDataSet& OrdemCompra) {
    TField* destino = OrdemCompra.FieldByName("ID_DESTINO_ABATE");
    const Variant exige = u_talpo::BuscaValor("talpo_pec.destino_abate", "exige_conferencia_assinatura",
                                              "id_destino_abate", "", destino->AsVariant());
    if (exige.IsNull() || !exige.IsNumeric() || exige.AsFloat() != 1) return true;

    const bool novo = OrdemCompra.State() == TDataSetState::dsInsert;
    const bool mudou = OrdemCompra.State() == TDataSetState::dsEdit && !(destino->AsVariant() == destino->OldValue());
    if (!novo && !mudou) return true;

    const Variant ordem = OrdemCompra.FieldByName("ID_ORDEM_COMPRA_GADO")->AsVariant();
    TQuery recebimentos;
    recebimentos.SetDatabaseName(AliasPrincipal);
    recebimentos.SQL().SetText(
        "select rg.id_ordem_compra_gado,\n"
        "       max(nvl(ras.documentacao_aceita, 0)) documentacao_aceita\n"
        "  from talpo_pec.recebimento_gado rg\n"
        "  left join talpo_pec.recebimento_gado_assinatura ras\n"
        "         on ras.id_recebimento_gado_assinatura = rg.id_recebimento_gado_assinatura\n"
        " where rg.id_ordem_compra_gado = :id_ordem_compra_gado\n"
        " group by rg.id_ordem_compra_gado");
    recebimentos.ParamByName("id_ordem_compra_gado")->SetAsFloat(ordem.AsFloat());
    recebimentos.Open();
    if (recebimentos.IsEmpty() || recebimentos.FieldByName("documentacao_aceita")->AsFloat() != 0) return true;

    MessageDlg("Atenção! Não é permitido informar a Procedência " + OrdemCompra.FieldByName("SIGLA")->AsString() +
                   " pois a Ordem de Compra " + ordem.AsString() +
                   " possui Recebimento sem Conferência de Assinatura ou com a Documentação Recusada.",
               mtWarning, {mbOK});
    return false;
}

} // namespace tcf_login
