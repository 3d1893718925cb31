#include "framework/TF_Erro.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/lang/Translation.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "framework/Componentes.h"
#include "framework/TF_ProcessarContabilizacaoInconsistencia.h"

#include <memory>

using namespace platform;

TF_Erro* F_Erro = nullptr;

namespace {

// The marker of the messages raised by the database's accounting layer.
constexpr const char* MarcaContabil = "CTB_ONLINE";

void ExecutaBloco(TComponent* owner, const std::string& sql) { framework::NovaConsulta(owner, sql)->ExecSQL(); }

// Resets the session's inconsistencies, recorded or pending.
void ZeraInconsistencias(TComponent* owner) {
    ExecutaBloco(owner, "DO $$BEGIN PERFORM pkg_inconsistencia_contabil.zera_inconsistencia(); "
                        "DELETE FROM talpo_fis.inconsistencia_contabilizacao; END$$");
}

// What the user reads when the session is gone: the database cannot
// translate it, and nothing the user does in this session reaches it.
std::string ConexaoPerdida() {
    static const TTranslations textos = {
        "A conexão com o banco de dados foi perdida. Nada pôde ser gravado; feche as janelas e entre novamente "
        "no sistema.",
        "Se perdió la conexión con la base de datos. No se pudo grabar nada; cierre las ventanas y entre "
        "nuevamente en el sistema.",
        "The connection to the database was lost. Nothing could be saved; close the windows and sign in to the "
        "system again."};
    const TsiLangDispatcher* idiomas = TsiLangDispatcher::Main();
    const int idioma = idiomas ? idiomas->ActiveLanguage() : LanguagePortuguese;
    return textos[static_cast<size_t>(idioma >= 1 && idioma <= 3 ? idioma - 1 : 0)];
}

} // namespace

void TF_Erro::CreateComponents() {
    SetCaption("Mensagem");
    SetBorderStyle(bsNone);
    SetColor(clWhite);
    SetPosition(poScreenCenter);
    Image1 = CreateComponent<TImage>(this, "Image1");
    Image1->SetParent(this);
    Image1->SetAlign(alClient);
    Image1->SetStretch(true);
    Image2 = CreateComponent<TImage>(this, "Image2");
    Image2->SetParent(this);
    PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    Copiarinformaestcnicas1 = PopupMenu1->AddItem(this, "Copiarinformaestcnicas1", "Copiar informações técnicas", {},
                                                  [this](TComponent* s) { Copiarinformaestcnicas1Click(s); });
    Fechar1 = PopupMenu1->AddItem(this, "Fechar1", "Fechar", "Enter", [this](TComponent* s) { SpeedButton1Click(s); });
    Memo1 = CreateComponent<TMemo>(this, "Memo1");
    Memo1->SetParent(this);
    Memo1->SetReadOnly(true);
    Memo1->SetPopupMenu(PopupMenu1);
    SpeedButton1 = CreateComponent<TSpeedButton>(this, "SpeedButton1");
    SpeedButton1->SetParent(this);
    SpeedButton1->SetCaption("&OK");
    SpeedButton1->SetCursor(crHandPoint);
    SpeedButton1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
    SetPopupMenu(PopupMenu1);
}

void TF_Erro::SpeedButton1Click(TComponent*) { SetModalResult(mrOk); }

void TF_Erro::Translate(TComponent*, const Exception& E) {
    const std::string mensagem = E.Message();
    // A failure while the window is busy with another message must not come
    // back here: the plain message box shows it instead.
    if (translating_ || Visible()) {
        Application->ShowException(E);
        return;
    }
    translating_ = true;
    struct Livre {
        bool& flag;
        ~Livre() { flag = false; }
    } livre{translating_};

    if (mensagem.find(MarcaContabil) != std::string::npos) {
        ProcessaInconsistenciaContabil();
        return;
    }
    sMensagemTecnica = mensagem;
    if (ConnectionLost(E)) {
        MostraMensagem(ConexaoPerdida());
        return;
    }
    std::string texto = mensagem;
    try {
        auto query = framework::NovaConsulta(this, "select pkg_erro.mensagem_erro(:1) mensagem from dual");
        query->ParamByName("1")->SetAsString(mensagem);
        query->Open();
        texto = query->FieldByName("mensagem")->AsString();
    } catch (const Exception&) {
        // The raw message is still worth showing when the translation fails.
    }
    MostraMensagem(texto);
}

void TF_Erro::MostraMensagem(const std::string& mensagem) {
    Memo1->SetText(mensagem);
    ShowModal();
}

// The accounting layer's own message is never shown, not even when its
// inconsistencies cannot be recorded or listed: the window then shows its own
// message with the failure, and what was recorded is still reset.
void TF_Erro::ProcessaInconsistenciaContabil() {
    try {
        ExecutaBloco(this, "SELECT pkg_inconsistencia_contabil.grava_inconsistencia()");
    } catch (const Exception& e) {
        MostraFalhaContabil(e.Message());
        return;
    }
    std::string falha;
    try {
        Application->CreateForm(Application, &F_ProcessarContabilizacaoInconsistencia);
        TQuery* inconsistencias = F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
        inconsistencias->Close();
        inconsistencias->Open();
        if (!inconsistencias->IsEmpty()) F_ProcessarContabilizacaoInconsistencia->ShowModal();
    } catch (const Exception& e) {
        falha = e.Message();
    }
    FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
    try {
        ZeraInconsistencias(this);
    } catch (const Exception& e) {
        if (falha.empty()) falha = e.Message();
    }
    if (!falha.empty()) MostraFalhaContabil(falha);
}

void TF_Erro::MostraFalhaContabil(const std::string& falha) {
    sMensagemTecnica = falha;
    MostraMensagem("Falha ao Processar as Inconsistências Contábeis!\r\nErro: " + falha);
}

void TF_Erro::Copiarinformaestcnicas1Click(TComponent*) {
    const std::string texto = "****** Mensagem Exibida ******\r\n" + Memo1->Text() + "\r\n\r\n" +
                              "****** Mensagem Técnica ******\r\n" + sMensagemTecnica;
    Clipboard()->SetAsText(texto);
}
