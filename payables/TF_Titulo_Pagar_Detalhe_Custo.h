#pragma once
// One cost line of a payable title ("Distribuição Financeira"): its amount,
// commitment (or, under the unified chart of accounts, ledger account), cost
// object, accounting history and remark. Every data control edits the title
// detail's Q_Custo_Titulo_Pagar.

#include "framework/TF_DetailGrid2.h"

namespace platform {
class TDataSource;
class TDBEdit;
class TDBMemo;
class TDBText;
class TGroupBox;
class TLabel;
class TPanel;
class Variant;
} // namespace platform

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
public:
    using TF_DetailGrid2::TF_DetailGrid2;
    ~TF_Titulo_Pagar_Detalhe_Custo() override;

    // 1 when the unified chart of accounts is in use.
    int plano_contas_unificado = 0;

    platform::TDBEdit* DBEdit1 = nullptr; // "Valor"
    platform::TDBText* DBText13 = nullptr; // "Distribuído"
    platform::TDBText* DBText12 = nullptr; // "A Distribuir"
    platform::TGroupBox* GroupBox1 = nullptr; // "Destino"
    platform::TLabel* Label3 = nullptr;
    platform::TDBEdit* DBEdit3 = nullptr; // commitment or ledger account
    platform::TSpeedButton* b_empenho = nullptr;
    platform::TDBText* DBText2 = nullptr;
    platform::TDBEdit* DBEdit2 = nullptr; // cost object
    platform::TSpeedButton* b_objeto = nullptr;
    platform::TDBText* DBText1 = nullptr;
    platform::TLabel* L_Conta_Contabil = nullptr;
    platform::TDBMemo* DBMemo1 = nullptr;
    platform::TPanel* Panelhistorico = nullptr;
    platform::TDBEdit* DBEdit4 = nullptr; // history code
    platform::TSpeedButton* btn_historico = nullptr;
    platform::TDBText* DBText4 = nullptr;
    platform::TQuery* Q_ContaContabil = nullptr;

    // Reads the commitment's ledger account into Q_ContaContabil and sets or
    // frees the line's cost object by it.
    void verifica_conta_contabil(double codigo_empenho);

    void FormShow(platform::TComponent* Sender);
    void FormClose(platform::TComponent* Sender, platform::TCloseAction& Action);
    void B_GravaClick(platform::TComponent* Sender);
    void b_empenhoClick(platform::TComponent* Sender);
    void b_objetoClick(platform::TComponent* Sender);
    void btn_historicoClick(platform::TComponent* Sender);
    void DBEdit3Exit(platform::TComponent* Sender);
    void DBEdit2Exit(platform::TComponent* Sender);
    void DBEdit4Exit(platform::TComponent* Sender);

    // The account of the commitment and object as "number - description", or empty.
    std::string ContaContabilTexto(bool pelaContaDoObjeto);

protected:
    void CreateComponents() override;

private:
    platform::TQuery* Custo() const;
    platform::Variant EmpresaTitulo() const;
};

extern TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo;
