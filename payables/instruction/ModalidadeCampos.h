#pragma once
// Building blocks of the instruction window's field rules: controls that a
// rule needs are put on their page when the page definition lacks them, and
// small helpers the rules share.

#include <string>

namespace platform {
class TControl;
class TDBEdit;
class TDBMemo;
class TDBRadioGroup;
class TField;
class TSpeedButton;
} // namespace platform

class TF_Titulo_Pagar_Detalhe_Modalidade;

namespace modalidade {

// `nome` on `pai`: created when missing; an existing one is moved there, with
// its caption label ("lbl_" + nome), when `move` is set.
platform::TDBEdit* GaranteEdit(TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* nome, const char* pai,
                               const char* campo, const char* legenda = nullptr, bool move = false);
platform::TDBMemo* GaranteMemo(TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* nome, const char* pai,
                               const char* campo, bool move = false);
// A data-aware choice on the instruction; `itens` as "value=caption;...".
platform::TDBRadioGroup* GaranteGrupo(TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* nome, const char* pai,
                                      const char* campo, const char* legenda, const char* itens, bool move = false);
platform::TSpeedButton* GaranteBotao(TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* nome, const char* pai,
                                     const char* dica = "", bool move = false);
void GarantePainel(TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* nome, const char* pai);
void GaranteRotulo(TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* nome, const char* pai);

// A choice changed by the user, not by the row it shows: the platform runs a
// data-aware group's click before the user's choice reaches its field, and a
// row whose value the group does not list leaves it without a choice.
bool EscolhaDoUsuario(const platform::TDBRadioGroup* grupo);

// Null or blanks only.
bool Vazio(const platform::TField* campo);
// Moves the focus there when the control can take it.
void Foca(platform::TControl* controle);
// An error box with OK.
void Erro(const std::string& texto);

} // namespace modalidade
