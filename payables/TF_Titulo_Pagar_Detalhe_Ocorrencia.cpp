/*
 * Edits one occurrence row of MainTable while keeping the complement in a mask edit that no data
 * source feeds. Leaving the code field loads the type through LeTipoOcorrencia and sets the
 * complement's mask, text, colour and enabled state from it; a code picked in the search goes
 * through the same handler. What is typed in the complement returns to the COMPLEMENTO field
 * through its change handler, which strips mask literals with TextoComplemento. Dataset writes
 * happen only in edit state, and a refused value ends in Abort, which stops the action in
 * progress.
 */
#include "payables/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "framework/TF_PesquisaGlobal.h"
#include "helpers/U_TALPO.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Keys.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;

TF_Titulo_Pagar_Detalhe_Ocorrencia::~TF_Titulo_Pagar_Detalhe_Ocorrencia() {
    // Another instance may have taken the variable, so it is cleared only when it still points at
    // this one.
    if (F_Titulo_Pagar_Detalhe_Ocorrencia == this) F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;
}

namespace {
// The 0 after the first semicolon is what makes TextoComplemento drop the slashes; with any other
// character there, COMPLEMENTO would receive them too.
constexpr const char* MascaraData = "!99/99/0000;0;";
} // namespace

// A null key or a key without a row gives the default result. Its permissao_usuario is 0, the same
// value as a refusal, so callers must test existe before the permission.
TipoOcorrencia LeTipoOcorrencia(const Variant& id_ocorrencia_pagar) {
    TipoOcorrencia tipo;
    if (id_ocorrencia_pagar.IsNull()) return tipo;
    auto q = framework::NovaConsulta(nullptr, R"(SELECT /*PRG #4044*/ TIPO_COMPLEMENTO, DESCRICAO, CAMPO_MODIFICACAO,
       COMPLEMENTO, PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) PERMISSAO_USUARIO
  FROM TALPO_FIN.OCORRENCIA_PAGAR
 WHERE ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR)");
    q->ParamByName("ID_OCORRENCIA_PAGAR")->SetValue(id_ocorrencia_pagar);
    q->Open();
    if (q->IsEmpty()) return tipo;
    tipo.existe = true;
    tipo.tipo_complemento = q->FieldByName("TIPO_COMPLEMENTO")->AsString();
    tipo.descricao = q->FieldByName("DESCRICAO")->AsString();
    tipo.campo_modificacao = q->FieldByName("CAMPO_MODIFICACAO")->AsString();
    tipo.complemento = q->FieldByName("COMPLEMENTO")->AsInteger();
    tipo.permissao_usuario = q->FieldByName("PERMISSAO_USUARIO")->AsInteger();
    return tipo;
}

std::string MensagemOcorrenciaNaoPermitida(const std::string& descricao) {
    return "Operação não permitida! Usuário: \"" + u_talpo::UsuarioBanco() +
           "\", não tem permissão na oocorrencia a pagar: \"" + descricao + "\".  Por favor, verifique!";
}

const char* const MensagemComplementoNumerico =
    "Atenção! O Complemento deve ser um valor numérico, com vírgula nos decimais (ex.: 1.250,50). Por favor, verifique!";

// Splits the text at the first comma, checks both sides and joins them with a point for the
// parser. For "1.250,50" the groups "1" and "250" become "1250", and "1250.50" is parsed.
std::optional<Decimal> ValorComplemento(const std::string& complemento) {
    const std::string texto = Trim(complemento);
    // A second comma stays in the decimal part and fails the digit test there, so "1,2,3" is
    // refused.
    const auto virgula = texto.find(',');
    const std::string inteiro = texto.substr(0, virgula);
    // Without a comma the decimals become "0" and "7" is parsed as "7.0". With a trailing comma,
    // as in "7,", they are empty and the text is refused.
    const std::string decimais = virgula == std::string::npos ? std::string("0") : texto.substr(virgula + 1);
    // Demanding at least one digit refuses empty text, ",50" and the empty group in "1..250".
    // Signs fail as well, so a negative amount is no valid complement.
    auto digitos = [](const std::string& parte) {
        return !parte.empty() && parte.find_first_not_of("0123456789") == std::string::npos;
    };
    // Points may only separate the thousands: "1.250.000", never "12.50".
    std::string semPontos;
    std::size_t inicio = 0;
    for (bool primeiro = true;; primeiro = false) {
        const auto ponto = inteiro.find('.', inicio);
        const std::string grupo = inteiro.substr(inicio, ponto == std::string::npos ? std::string::npos : ponto - inicio);
        const bool ultimo = ponto == std::string::npos;
        const bool soGrupo = primeiro && ultimo;
        // A lone group may have any length, so "1250" passes. Once there is a point, the first
        // group has at most three digits and each later one exactly three: "1250.000" fails on its
        // first group, "12.50" on its second.
        if (!digitos(grupo) || (!soGrupo && (primeiro ? grupo.size() > 3 : grupo.size() != 3))) return std::nullopt;
        semPontos += grupo;
        if (ultimo) break;
        inicio = ponto + 1;
    }
    if (!digitos(decimais)) return std::nullopt;
    Decimal valor;
    // Digits that pass the checks but that Decimal cannot parse also give an empty result rather
    // than an exception.
    if (!Decimal::TryParse(semPontos + "." + decimais, valor)) return std::nullopt;
    return valor;
}

// Empty text counts as invalid here, so a caller that allows an empty complement has to test for
// it first.
bool ComplementoNumericoValido(const std::string& complemento) { return ValorComplemento(complemento).has_value(); }

std::string TextoComplemento(const std::string& mascara, const std::string& texto) {
    const auto fim = mascara.find(';');
    // A mask without a semicolon, which includes the empty mask of unmasked types, leaves the text
    // unchanged.
    if (fim == std::string::npos || mascara.compare(fim, 2, ";0") != 0) return texto;
    // The mask's literals are the characters that are not placeholders or directives.
    std::string literais;
    // For the date mask only the slashes remain as literals. They are then removed by character
    // and not by position, so 05/03/2024 becomes 05032024.
    for (char c : mascara.substr(0, fim))
        if (std::string("!<>\\LlAaCc09#").find(c) == std::string::npos) literais += c;
    std::string resultado;
    for (char c : texto)
        if (literais.find(c) == std::string::npos) resultado += c;
    return resultado;
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::CreateComponents() {
    // The base goes first because B_Novo, used further down, is not created here.
    TF_DetailGrid2::CreateComponents();
    SetName("F_Titulo_Pagar_Detalhe_Ocorrencia");
    SetCaption("Detalhes Ocorrências");
    // The source starts without a dataset; FormShow attaches MainTable before the dialog is used.
    DS_HistoricoOcorrencia = framework::Fonte(this, "DS_HistoricoOcorrencia", nullptr);
    Panel1 = framework::Painel(this, this, "Panel1");
    Panel1->SetAlign(alClient);
    framework::Rotulo(this, Panel1, "Label1", "Data");
    AdrockDBDateTimeEdit1 =
        framework::Campo<TDBDateEdit>(this, Panel1, "AdrockDBDateTimeEdit1", DS_HistoricoOcorrencia, "DATA");
    framework::Rotulo(this, Panel1, "Label2", "Ocorrência");
    DBEdit1 = framework::Campo<TDBEdit>(this, Panel1, "DBEdit1", DS_HistoricoOcorrencia, "ID_OCORRENCIA_PAGAR");
    b_ocorrencia = framework::Botao(this, Panel1, "b_ocorrencia", "...", "Pesquisa Ocorrências");
    DBText3 = framework::Campo<TDBText>(this, Panel1, "DBText3", DS_HistoricoOcorrencia, "DESCRICAO_OCORRENCIA");
    framework::Rotulo(this, Panel1, "Label3", "Complemento");
    AdrockMaskEdit1 = CreateComponent<TMaskEdit>(this, "AdrockMaskEdit1");
    AdrockMaskEdit1->SetParent(Panel1);
    AdrockMaskEdit1->SetTabStop(true);
    framework::Rotulo(this, Panel1, "Label4", "Observação");
    DBMemo1 = framework::Campo<TDBMemo>(this, Panel1, "DBMemo1", DS_HistoricoOcorrencia, "OBSERVACAO");
    DBMemo1->SetMaxLength(1024);

    b_ocorrencia->OnClick = [this](TComponent* s) { b_ocorrenciaClick(s); };
    DBEdit1->OnExit = [this](TComponent* s) { DBEdit1Exit(s); };
    DBEdit1->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { DBEdit1KeyDown(s, k, sh); };
    AdrockMaskEdit1->OnChange = [this](TComponent* s) { AdrockMaskEdit1Change(s); };
    AdrockMaskEdit1->OnExit = [this](TComponent* s) { AdrockMaskEdit1Exit(s); };
    // This assignment replaces any handler the button already had, which is why B_NovoClick calls
    // the base's version itself.
    B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow(TComponent* Sender) {
    DS_HistoricoOcorrencia->SetDataSet(MainTable);
    FirstTabField = AdrockDBDateTimeEdit1;
    TF_DetailGrid2::FormShow(Sender);
    // The date is taken from DataServidor without its time. The edit is disabled just below, so
    // the user sees the date but cannot change it.
    if (framework::EmEdicao(MainTable))
        MainTable->FieldByName("DATA")->SetAsDateTime(DateOf(u_talpo::DataServidor()));
    AdrockDBDateTimeEdit1->SetEnabled(false);
    // No field refreshes the mask edit, so the mask and text of the previous occurrence would
    // still be there on the next show. The mask goes first, so the empty text is not fitted to it.
    AdrockMaskEdit1->SetEditMask("");
    AdrockMaskEdit1->SetText("");
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick(TComponent* Sender) {
    // Focus moves before the base handler runs, so a control being left completes its exit handler
    // first.
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    TF_DetailGrid2::B_NovoClick(Sender);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick(TComponent*) {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    // Only types the user may use are offered. A code typed by hand does not pass this filter, so
    // DBEdit1Exit checks the permission again.
    F_PesquisaGlobal->Query->SQL().SetText(R"(SELECT /*PRG #4044*/ DESCRICAO "Descrição", ID_OCORRENCIA_PAGAR "Código"
  FROM TALPO_FIN.OCORRENCIA_PAGAR
 WHERE UPPER(DESCRICAO) LIKE :WORDSEARCH
   AND PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) = 1
 ORDER BY DESCRICAO)");
    // Selects the second column, the code, as the value returned by Open; changing the column
    // order above means changing this number.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const Variant escolhido = F_PesquisaGlobal->Open();
    // A search closed without a choice leaves the row and its state untouched.
    if (escolhido.IsNull()) return;
    if (!framework::EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName("ID_OCORRENCIA_PAGAR")->SetAsVariant(escolhido);
    // Setting the field from code does not leave the edit, so the exit handler is called by hand
    // to load the description and prepare the complement.
    DBEdit1Exit(DBEdit1);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit(TComponent*) {
    if (!MainTable || !framework::EmEdicao(MainTable)) return;
    const TipoOcorrencia tipo = LeTipoOcorrencia(MainTable->FieldByName("ID_OCORRENCIA_PAGAR")->AsVariant());
    if (tipo.existe) {
        // The previous type's mask is removed before a new text is set; otherwise a title number
        // could be forced into the date format.
        AdrockMaskEdit1->SetEditMask("");
        if (tipo.permissao_usuario == 0) {
            // Abort leaves before the description and complement are touched, and it also ends
            // b_ocorrenciaClick when the code came from the search.
            MessageDlg(MensagemOcorrenciaNaoPermitida(tipo.descricao), mtError, {mbOK}, 0);
            if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
            Abort();
        }
        TField* complemento = MainTable->FieldByName("COMPLEMENTO");
        auto desabilita = [this](TColor cor) {
            AdrockMaskEdit1->SetEnabled(false);
            AdrockMaskEdit1->SetColor(cor);
        };
        // A type "N" matches none of the inner cases: its edit stays enabled and unmasked, and
        // AdrockMaskEdit1Exit checks the number.
        if (tipo.complemento == 1) {
            AdrockMaskEdit1->SetEnabled(true);
            AdrockMaskEdit1->SetColor(clWindow);
            if (tipo.tipo_complemento == "D") {
                AdrockMaskEdit1->SetEditMask(MascaraData);
            } else if (tipo.tipo_complemento == "C") {
                // The title's numbers come from the detail dialog, which may not exist. In that
                // case types "U" and "R" leave the text as it is.
                const TDataSet* titulo = F_Titulo_Pagar_Detalhe ? F_Titulo_Pagar_Detalhe->MainTable : nullptr;
                if (tipo.campo_modificacao == "U" && titulo)
                    AdrockMaskEdit1->SetText(titulo->FieldByName("NUMERO_TITULO")->AsString());
                else if (tipo.campo_modificacao == "R" && titulo)
                    AdrockMaskEdit1->SetText(titulo->FieldByName("NUMERO_TITULO_BANCO")->AsString());
                else if (tipo.campo_modificacao == "G") {
                    AdrockMaskEdit1->SetText(".");
                    desabilita(clBtnFace);
                }
            } else if (tipo.tipo_complemento == "V") {
                // The "." goes straight into the field here, whereas case "G" sets it in the edit
                // and relies on AdrockMaskEdit1Change to store it.
                complemento->SetAsString(".");
                desabilita(clBtnFace);
            }
        } else {
            complemento->SetAsString(".");
            desabilita(clMenu);
        }
    }
    TField* descricao = MainTable->FieldByName("DESCRICAO_OCORRENCIA");
    // Clearing the description for an empty or unknown code keeps DBText3 from showing the
    // previous type's name.
    if (tipo.existe) descricao->SetAsString(tipo.descricao);
    else descricao->Clear();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1KeyDown(TComponent*, Word& Key, TShiftState) {
    if (Key != VK_F3) return;
    // Zeroing the key marks F3 as handled, so nothing after this handler acts on it.
    Key = 0;
    if (b_ocorrencia->Enabled()) b_ocorrencia->Click();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::AdrockMaskEdit1Change(TComponent*) {
    // Text can also change while no row is being edited, for instance when FormShow empties it;
    // writing the field then would fail.
    if (!MainTable || !framework::EmEdicao(MainTable)) return;
    MainTable->FieldByName("COMPLEMENTO")
        ->SetAsString(TextoComplemento(AdrockMaskEdit1->EditMask(), AdrockMaskEdit1->Text()));
}

// A rebate's amount is refused as soon as it is typed: the title's save adds
// the rebates up as numbers.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::AdrockMaskEdit1Exit(TComponent*) {
    if (!MainTable || !framework::EmEdicao(MainTable)) return;
    const std::string texto = AdrockMaskEdit1->Text();
    // The type is read from the database only when the text is neither empty nor a number, so an
    // ordinary exit costs no query.
    if (Trim(texto).empty() || ComplementoNumericoValido(texto)) return;
    // Other types accept any text: "12.50" is refused for an amount but passes as free text.
    if (LeTipoOcorrencia(MainTable->FieldByName("ID_OCORRENCIA_PAGAR")->AsVariant()).tipo_complemento != "N") return;
    MessageDlg(MensagemComplementoNumerico, mtError, {mbOK}, 0);
    if (AdrockMaskEdit1->CanFocus()) AdrockMaskEdit1->SetFocus();
    Abort();
}
