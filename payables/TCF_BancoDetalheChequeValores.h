#pragma once
// The position dialogs of the cheque layout: one layout (a line and a column,
// bound to the bank row so that a typed value is in the row at once) and six
// dialogs, one per printed element of the cheque, that differ only in their
// caption and the two columns they edit.

#include "platform/ui/Forms.h"

namespace platform {
class TDataSource;
class TDBEdit;
class TLabel;
class TSpeedButton;
} // namespace platform

class TCF_BancoDetalheChequeValores : public platform::TForm {
public:
    using TForm::TForm;

    platform::TDataSource* DS_Banco = nullptr;
    platform::TLabel* Label1 = nullptr; // "Linha"
    platform::TDBEdit* SpinLinha = nullptr;
    platform::TLabel* Label2 = nullptr; // "Coluna"
    platform::TDBEdit* SpinColuna = nullptr;
    platform::TSpeedButton* B_Ok = nullptr;
    platform::TSpeedButton* B_Cancel = nullptr;

    void FormShow(platform::TComponent* Sender);
    void B_OkClick(platform::TComponent* Sender);
    void B_CancelClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;
    // The dialog's caption and the bank row's columns of its line and column.
    virtual const char* Titulo() const = 0;
    virtual const char* CampoLinha() const = 0;
    virtual const char* CampoColuna() const = 0;
};

// The amount.
class TF_BancoDetalheChequeValores : public TCF_BancoDetalheChequeValores {
public:
    using TCF_BancoDetalheChequeValores::TCF_BancoDetalheChequeValores;
    const char* ClassName() const override { return "TF_BancoDetalheChequeValores"; }

protected:
    const char* Titulo() const override { return "Informe os valores..."; }
    const char* CampoLinha() const override { return "LINHA_VALOR"; }
    const char* CampoColuna() const override { return "COLUNA_VALOR"; }
};

// The first line of the amount in words.
class TF_BancoDetalheChequeExtenso1 : public TCF_BancoDetalheChequeValores {
public:
    using TCF_BancoDetalheChequeValores::TCF_BancoDetalheChequeValores;
    const char* ClassName() const override { return "TF_BancoDetalheChequeExtenso1"; }

protected:
    const char* Titulo() const override { return "Informe os Valores..."; }
    const char* CampoLinha() const override { return "LINHA_EXTENSO1"; }
    const char* CampoColuna() const override { return "COLUNA_EXTENSO1"; }
};

// Its second line.
class TF_BancoDetalheChequeExtenso2 : public TCF_BancoDetalheChequeValores {
public:
    using TCF_BancoDetalheChequeValores::TCF_BancoDetalheChequeValores;
    const char* ClassName() const override { return "TF_BancoDetalheChequeExtenso2"; }

protected:
    const char* Titulo() const override { return "Informe os Valores..."; }
    const char* CampoLinha() const override { return "LINHA_EXTENSO2"; }
    const char* CampoColuna() const override { return "COLUNA_EXTENSO2"; }
};

// The payee.
class TF_BancoDetalheChequeNominal : public TCF_BancoDetalheChequeValores {
public:
    using TCF_BancoDetalheChequeValores::TCF_BancoDetalheChequeValores;
    const char* ClassName() const override { return "TF_BancoDetalheChequeNominal"; }

protected:
    const char* Titulo() const override { return "Informe o Valor..."; }
    const char* CampoLinha() const override { return "LINHA_NOMINAL"; }
    const char* CampoColuna() const override { return "COLUNA_NOMINAL"; }
};

// Place and date.
class TF_BancoDetalheChequeData : public TCF_BancoDetalheChequeValores {
public:
    using TCF_BancoDetalheChequeValores::TCF_BancoDetalheChequeValores;
    const char* ClassName() const override { return "TF_BancoDetalheChequeData"; }

protected:
    const char* Titulo() const override { return "Informe os Valores..."; }
    const char* CampoLinha() const override { return "LINHA_DATA"; }
    const char* CampoColuna() const override { return "COLUNA_DATA"; }
};

// The year.
class TF_BancoDetalheChequeAno : public TCF_BancoDetalheChequeValores {
public:
    using TCF_BancoDetalheChequeValores::TCF_BancoDetalheChequeValores;
    const char* ClassName() const override { return "TF_BancoDetalheChequeAno"; }

protected:
    const char* Titulo() const override { return "Informe os Valores..."; }
    const char* CampoLinha() const override { return "LINHA_ANO"; }
    const char* CampoColuna() const override { return "COLUNA_ANO"; }
};
