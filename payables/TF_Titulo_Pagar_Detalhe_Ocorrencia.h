#pragma once
// "Detalhes Ocorrências": one new occurrence of a payable title, edited on the
// title detail's occurrence dataset. The type decides the complement's form:
// a date typed as digits, the title's number, "." or free text.

#include "framework/TF_DetailGrid2.h"

#include "platform/core/Decimal.h"
#include "platform/core/Variant.h"

#include <optional>
#include <string>

namespace platform {
class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBText;
class TDBMemo;
class TMaskEdit;
class TPanel;
class TSpeedButton;
} // namespace platform

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
public:
    using TF_DetailGrid2::TF_DetailGrid2;
    // The application owns the one instance: its variable is cleared with it.
    ~TF_Titulo_Pagar_Detalhe_Ocorrencia() override;

    platform::TPanel* Panel1 = nullptr;
    platform::TDataSource* DS_HistoricoOcorrencia = nullptr;
    platform::TDBDateEdit* AdrockDBDateTimeEdit1 = nullptr; // "Data"
    platform::TDBEdit* DBEdit1 = nullptr;                   // "Ocorrência"
    platform::TSpeedButton* b_ocorrencia = nullptr;
    platform::TDBText* DBText3 = nullptr;                   // the type's description
    platform::TMaskEdit* AdrockMaskEdit1 = nullptr;         // "Complemento", unbound
    platform::TDBMemo* DBMemo1 = nullptr;                   // "Observação"

    void FormShow(platform::TComponent* Sender);
    void B_NovoClick(platform::TComponent* Sender);
    void b_ocorrenciaClick(platform::TComponent* Sender);
    void DBEdit1Exit(platform::TComponent* Sender);
    void DBEdit1KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void AdrockMaskEdit1Change(platform::TComponent* Sender);
    void AdrockMaskEdit1Exit(platform::TComponent* Sender);

protected:
    void CreateComponents() override;
};

// What an occurrence type prescribes, as the dialog and the save read it.
struct TipoOcorrencia {
    bool existe = false;
    std::string tipo_complemento;
    std::string descricao;
    std::string campo_modificacao;
    int complemento = 0;
    int permissao_usuario = 0;
};
TipoOcorrencia LeTipoOcorrencia(const platform::Variant& id_ocorrencia_pagar);

// The refusal of a type the database user may not use.
std::string MensagemOcorrenciaNaoPermitida(const std::string& descricao);

// The complement's text as stored: without the mask's literal characters
// when the mask says they are not saved ("!99/99/0000;0;" keeps the digits).
std::string TextoComplemento(const std::string& mascara, const std::string& texto);

// A numeric complement (type "N", the amount of a rebate) as written in
// Brazil: digits, points only between groups of three thousands digits, and
// an optional decimal part after a comma ("1.250,50", "12,50", "7"). Empty
// when the text is no such number ("12.50" is not one: a point is never the
// decimal separator here). The typed check and the title's save both read it.
std::optional<platform::Decimal> ValorComplemento(const std::string& complemento);
bool ComplementoNumericoValido(const std::string& complemento);
// The refusal of a complement that is not such a number.
extern const char* const MensagemComplementoNumerico;

extern TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia;
