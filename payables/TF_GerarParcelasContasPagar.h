#pragma once
// Splits an open payable title into further instalments: new titles that copy
// it, each with its value, a due date by one of three rules and the next
// instalment number, with a copy of its cost lines. Each instalment and its
// cost lines are committed together, one instalment after the other.

#include "framework/TF_Single_Form.h"

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"

#include <string>

namespace platform {
class TcxDateEdit;
class TDBText;
class TEdit;
class TLabel;
class TPanel;
class TRadioGroup;
class TSpeedButton;
class Variant;
} // namespace platform

class TF_GerarParcelasContasPagar : public TF_Single_Form {
public:
    using TF_Single_Form::TF_Single_Form;
    ~TF_GerarParcelasContasPagar() override;

    // The number of the instalment being generated, and the key of the one generated last (0: none).
    std::string v_numero_titulo;
    double v_new_sequencial = 0;

    platform::TEdit* Edit1 = nullptr; // "Parcelas"
    platform::TRadioGroup* AdrockRadioGroup1 = nullptr;
    platform::TcxDateEdit* cxDateEdit1 = nullptr;
    platform::TEdit* Edit2 = nullptr; // days between instalments
    platform::TEdit* edtDiaFixo = nullptr;
    platform::TLabel* Label4 = nullptr;
    platform::TLabel* Label7 = nullptr; // the instalment value
    platform::TLabel* Label5 = nullptr;
    platform::TLabel* Label6 = nullptr;
    platform::TLabel* Label8 = nullptr;
    platform::TDBText* DBText1 = nullptr;
    platform::TRadioGroup* cxRadioGroup1 = nullptr; // keep the origin, or "Previsão"
    platform::TPanel* Panel2 = nullptr;
    platform::TEdit* EditEmpresaLocal = nullptr;
    platform::TSpeedButton* B_Local = nullptr;
    platform::TLabel* Label10 = nullptr;
    platform::TcxDateEdit* cxDateEdit2 = nullptr; // "Emissão"
    platform::TSpeedButton* B_OK = nullptr;

    void FormShow(platform::TComponent* Sender);
    void Edit1Exit(platform::TComponent* Sender);
    void AdrockRadioGroup1Click(platform::TComponent* Sender);
    void cxRadioGroup1Click(platform::TComponent* Sender);
    void B_LocalClick(platform::TComponent* Sender);
    void EditEmpresaLocalExit(platform::TComponent* Sender);
    void B_OKClick(platform::TComponent* Sender);
    // Copies the source title's cost lines to the new one, each line its
    // share of Total and the cents' remainder on the last; nothing when the
    // new title already has lines.
    void CopiaCustoParcela(const platform::Decimal& Total, double NovoTitulo, double TituloOrigem);

    // The next instalment's number: the first call (K <= 0) reads the source
    // number's prefix, instalment and suffix and sets K to the next
    // instalment; later calls count on from K.
    static std::string NumeroParcela(const std::string& numeroOrigem, int& K);

protected:
    void CreateComponents() override;

private:
    void GeraParcelas(int quantidade);
    platform::TDateTime Vencimento(int parcela, platform::TDateTime base, platform::TDateTime& corrente);
    void InsereParcela(double origem, const std::string& origemParcela, platform::TDateTime vencimento,
                       const platform::Decimal& valor);
};

extern TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar;
