#include "framework/TF_Erro.h"

#include "platform/core/Text.h"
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

// The text in the session's language (Portuguese, Spanish, English).
const std::string& NoIdioma(const TTranslations& textos) {
    const TsiLangDispatcher* idiomas = TsiLangDispatcher::Main();
    const int idioma = idiomas ? idiomas->ActiveLanguage() : LanguagePortuguese;
    return textos[static_cast<size_t>(idioma >= 1 && idioma <= 3 ? idioma - 1 : 0)];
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
    return NoIdioma(textos);
}

// A refusal worded for the person who typed the values: one text without the
// field, one naming it ({campo}); {valor} is the text that could not be read.
struct TextoDaRecusa {
    TTranslations semCampo;
    TTranslations comCampo;
};

const TextoDaRecusa& TextoDe(TDatabaseFault falha) {
    static const TextoDaRecusa longo = {
        {"O valor informado excede o tamanho permitido.", "El valor informado excede el tamaño permitido.",
         "The value entered exceeds the allowed length."},
        {"O valor informado no campo {campo} excede o tamanho permitido.",
         "El valor informado en el campo {campo} excede el tamaño permitido.",
         "The value entered in the field {campo} exceeds the allowed length."}};
    static const TextoDaRecusa foraDoLimite = {
        {"O valor informado está fora do limite permitido.", "El valor informado está fuera del límite permitido.",
         "The value entered is out of the allowed range."},
        {"O valor informado no campo {campo} está fora do limite permitido.",
         "El valor informado en el campo {campo} está fuera del límite permitido.",
         "The value entered in the field {campo} is out of the allowed range."}};
    static const TextoDaRecusa numero = {
        {"\"{valor}\" não é um número válido.", "\"{valor}\" no es un número válido.",
         "\"{valor}\" is not a valid number."},
        {"\"{valor}\" não é um número válido para o campo {campo}.",
         "\"{valor}\" no es un número válido para el campo {campo}.",
         "\"{valor}\" is not a valid number for the field {campo}."}};
    static const TextoDaRecusa data = {
        {"\"{valor}\" não é uma data válida.", "\"{valor}\" no es una fecha válida.",
         "\"{valor}\" is not a valid date."},
        {"\"{valor}\" não é uma data válida para o campo {campo}.",
         "\"{valor}\" no es una fecha válida para el campo {campo}.",
         "\"{valor}\" is not a valid date for the field {campo}."}};
    // The column of a row in use is its own key: not worth naming.
    static const TTranslations usado = {"O registro está em uso por outro registro e não pode ser excluído.",
                                        "El registro está en uso por otro registro y no puede ser eliminado.",
                                        "The record is in use by another record and cannot be deleted."};
    static const TextoDaRecusa emUso = {usado, usado};
    static const TextoDaRecusa naoCadastrado = {
        {"O valor informado não está cadastrado.", "El valor informado no está registrado.",
         "The value entered is not registered."},
        {"O valor informado no campo {campo} não está cadastrado.",
         "El valor informado en el campo {campo} no está registrado.",
         "The value entered in the field {campo} is not registered."}};
    static const TextoDaRecusa jaExiste = {
        {"Já existe um registro com os valores informados.", "Ya existe un registro con los valores informados.",
         "A record with the values entered already exists."},
        {"Já existe um registro com o valor informado no campo {campo}.",
         "Ya existe un registro con el valor informado en el campo {campo}.",
         "A record with the value entered in the field {campo} already exists."}};
    switch (falha) {
    case TDatabaseFault::kTooLong: return longo;
    case TDatabaseFault::kOutOfRange: return foraDoLimite;
    case TDatabaseFault::kNotANumber: return numero;
    case TDatabaseFault::kNotADate: return data;
    case TDatabaseFault::kInUse: return emUso;
    case TDatabaseFault::kMissingReference: return naoCadastrado;
    case TDatabaseFault::kAlreadyExists: return jaExiste;
    case TDatabaseFault::kOther:
    case TDatabaseFault::kChangedByAnother: break; // never asked: the layer's own text is shown then
    }
    return jaExiste;
}

std::string Substitui(std::string texto, const std::string& marca, const std::string& valor) {
    for (size_t at = texto.find(marca); at != std::string::npos; at = texto.find(marca, at + valor.size()))
        texto.replace(at, marca.size(), valor);
    return texto;
}

std::string Recusa(TDatabaseFault falha, const std::string& campo, const std::string& valor) {
    const TextoDaRecusa& texto = TextoDe(falha);
    std::string mensagem = NoIdioma(campo.empty() ? texto.semCampo : texto.comCampo);
    mensagem = Substitui(mensagem, "{campo}", UpperCase(campo));
    return Substitui(mensagem, "{valor}", valor);
}

// The refusal's own words when the failure is one the user's typing caused
// and the layers below could tell which; empty for any other failure.
std::string RecusaDaDigitacao(const Exception& E) {
    if (const auto* conversao = dynamic_cast<const EConvertError*>(&E)) {
        switch (conversao->Fault()) {
        case TConvertFault::kNotANumber: return Recusa(TDatabaseFault::kNotANumber, {}, conversao->Text());
        case TConvertFault::kNotADate: return Recusa(TDatabaseFault::kNotADate, {}, conversao->Text());
        case TConvertFault::kOther: return {};
        }
    }
    const auto* banco = dynamic_cast<const EDatabaseError*>(&E);
    if (!banco || banco->Fault() == TDatabaseFault::kOther || banco->Fault() == TDatabaseFault::kChangedByAnother)
        return {};
    const bool citaValor = banco->Fault() == TDatabaseFault::kNotANumber || banco->Fault() == TDatabaseFault::kNotADate;
    if (citaValor && banco->Value().empty()) return {};
    return Recusa(banco->Fault(), banco->Column(), banco->Value());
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
    const std::string recusa = RecusaDaDigitacao(E);
    // A text the runtime raised never reaches the database's translation.
    if (!recusa.empty() && dynamic_cast<const EConvertError*>(&E)) {
        MostraMensagem(recusa);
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
    // A text the database registered for the message comes first; the
    // server's own words for a refusal of typed values never reach the user.
    if (texto == mensagem && !recusa.empty()) texto = recusa;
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
