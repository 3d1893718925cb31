/*
 * Finds or creates, by name, the controls that the instruction window's rules rely on. Each
 * Garante function first asks Existente for the control and turns to the framework helpers only
 * when that returns null, so a control the page already has is reused. New edits, memos and choice
 * groups are bound to the window's DS_Modalidade. The remaining helpers test a choice or a field,
 * move the focus and show an error.
 */
#include "payables/instruction/ModalidadeCampos.h"

#include "payables/instruction/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/Componentes.h"
#include "platform/core/Text.h"
#include "platform/data/Field.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <sstream>
#include <stdexcept>

using namespace platform;

namespace modalidade {

namespace {

// The existing `nome` (moved to `pai` when asked), or nullptr when the window lacks it.
template <typename T>
T* Existente(TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* nome, const char* pai, bool move) {
    TComponent* achado = janela.FindComponent(nome);
    if (!achado) return nullptr;
    auto* existente = dynamic_cast<T*>(achado);
    // A name already taken by another kind of control stops the rule here, instead of letting it
    // add a second control under the same name.
    if (!existente) throw std::logic_error(std::string("Componente de outro tipo: ") + nome);
    auto* destino = janela.Controle<TWinControl>(pai);
    if (move && existente->Parent() != destino) {
        existente->SetParent(destino);
        // The caption label is a separate component known only by its name, so it has to be moved
        // along or it would stay on the old page.
        if (auto* rotulo = dynamic_cast<TControl*>(janela.FindComponent(std::string("lbl_") + nome)))
            rotulo->SetParent(destino);
    }
    return existente;
}

template <typename T>
T* NoCampo(TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* nome, const char* pai, const char* campo) {
    return framework::Campo<T>(&janela, janela.Controle<TWinControl>(pai), nome, janela.DS_Modalidade, campo);
}

} // namespace

TDBEdit* GaranteEdit(TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* nome, const char* pai, const char* campo,
                     const char* legenda, bool move) {
    // An existing edit keeps its own field and caption: campo and legenda count only for a new
    // one.
    if (auto* edit = Existente<TDBEdit>(janela, nome, pai, move)) return edit;
    auto* edit = NoCampo<TDBEdit>(janela, nome, pai, campo);
    if (legenda) framework::Rotulo(&janela, janela.Controle<TWinControl>(pai), (std::string("lbl_") + nome).c_str(), legenda);
    return edit;
}

TDBMemo* GaranteMemo(TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* nome, const char* pai, const char* campo,
                     bool move) {
    if (auto* memo = Existente<TDBMemo>(janela, nome, pai, move)) return memo;
    return NoCampo<TDBMemo>(janela, nome, pai, campo);
}

TDBRadioGroup* GaranteGrupo(TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* nome, const char* pai,
                            const char* campo, const char* legenda, const char* itens, bool move) {
    if (auto* grupo = Existente<TDBRadioGroup>(janela, nome, pai, move)) return grupo;
    auto* grupo = framework::Campo<TDBRadioGroup>(&janela, janela.Controle<TWinControl>(pai), nome, janela.DS_Modalidade,
                                                  campo, legenda);
    // itens must not be null. "01=Telefone;02=E-mail" adds the values 01 and 02 and, at the same
    // indexes, the captions Telefone and E-mail.
    std::istringstream entrada(itens);
    std::string item;
    while (std::getline(entrada, item, ';')) {
        const size_t igual = item.find('=');
        grupo->Values.Add(item.substr(0, igual));
        // Without a '=' igual is npos, and npos + 1 wraps to 0, so the whole entry serves as both
        // value and caption.
        grupo->Items.Add(item.substr(igual + 1));
    }
    return grupo;
}

TSpeedButton* GaranteBotao(TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* nome, const char* pai,
                           const char* dica, bool move) {
    if (auto* botao = Existente<TSpeedButton>(janela, nome, pai, move)) return botao;
    return framework::Botao(&janela, janela.Controle<TWinControl>(pai), nome, "...", dica);
}

void GarantePainel(TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* nome, const char* pai) {
    if (!Existente<TPanel>(janela, nome, pai, false)) framework::Painel(&janela, janela.Controle<TWinControl>(pai), nome);
}

void GaranteRotulo(TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* nome, const char* pai) {
    if (!Existente<TLabel>(janela, nome, pai, false)) framework::Rotulo(&janela, janela.Controle<TWinControl>(pai), nome, "");
}

// Without a selected item or a bound field there is nothing to compare, and the answer is false.
bool EscolhaDoUsuario(const TDBRadioGroup* grupo) {
    return grupo->ItemIndex() >= 0 && grupo->Field() && grupo->Value() != grupo->Field()->AsString();
}

bool Vazio(const TField* campo) { return campo->IsNull() || Trim(campo->AsString()).empty(); }

// The cast gives null for a null pointer and for a control that is not a TWinControl, so both are
// ignored.
void Foca(TControl* controle) {
    auto* janela = dynamic_cast<TWinControl*>(controle);
    if (janela && janela->CanFocus()) janela->SetFocus();
}

void Erro(const std::string& texto) { MessageDlg(texto, mtError, {mbOK}); }

} // namespace modalidade
