#pragma once
// The advance dialog of a cattle purchase order ("Adiantamentos"): one advance
// of the order detail's Q_Adiantamento, edited through the record-edit
// protocol. The detail creates it once and it lives as long as the detail, so
// its title-kind choice and check boxes carry what the advance's before-post
// reads.

#include "framework/TF_DetailGrid5.h"
#include "platform/core/Variant.h"
#include "platform/ui/Keys.h"

#include <string>

namespace platform {
class TDataSource;
class TDBEdit;
class TDBText;
class TDBComboBox;
class TDBCheckBox;
class TDBRadioGroup;
class TDBLookupComboBox;
class TDBDateEdit;
class TRadioGroup;
class TCheckBox;
class TLabel;
class TQuery;
class TUpdateSQL;
namespace report {
class TReport;
}
} // namespace platform

class TF_OrdemCompraDetalhe;

class TF_OrdemCompraAdiantamento : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;
    ~TF_OrdemCompraAdiantamento() override;

    platform::TDataSource* DS_Adiantamento = nullptr; // on the detail's Q_Adiantamento
    platform::TDBDateEdit* AdrockDBDateTimeEdit1 = nullptr;
    platform::TDBEdit* DBEdit1 = nullptr; // value
    platform::TDBComboBox* DBComboBox1 = nullptr; // kind
    platform::TDBCheckBox* DBCheckBox1 = nullptr; // "Deduzir do Acerto Final"
    platform::TDBLookupComboBox* DBLookupComboBox1 = nullptr; // title kind
    platform::TLabel* Label1 = nullptr; // "Conta Contábil" or "Empenho"
    platform::TDBEdit* DBEdit6 = nullptr; // commitment
    platform::TSpeedButton* SpeedButton1 = nullptr;
    platform::TDBText* DBTextEmpenho = nullptr;
    platform::TDBEdit* DBEdit7 = nullptr; // local company
    platform::TSpeedButton* SpeedButton2 = nullptr;
    platform::TDBText* DBTextEmpresa = nullptr;
    // "Favorecido"
    platform::TDBEdit* DBEdit2 = nullptr; // payee name
    platform::TDBEdit* DBEdit3 = nullptr; // bank
    platform::TSpeedButton* SpeedButton12 = nullptr;
    platform::TDBText* DBTextBanco = nullptr;
    platform::TDBEdit* DBEdit4 = nullptr; // agency
    platform::TDBEdit* DBEdit8 = nullptr; // agency digit
    platform::TDBEdit* DBEdit5 = nullptr; // account
    platform::TDBEdit* DBEdit9 = nullptr; // account digit
    platform::TDBRadioGroup* DBRadioGroup1 = nullptr; // account type
    platform::TRadioGroup* rdgTipoFavorecido = nullptr; // "J" / "F"
    platform::TLabel* Label14 = nullptr;
    platform::TDBEdit* edtCnpjCpf = nullptr;
    platform::TCheckBox* ChkBxIncluirContaCorrenteEntidade = nullptr;
    platform::TSpeedButton* SpeedButton3 = nullptr; // payee account search
    platform::TSpeedButton* B_Imprimir = nullptr;

    platform::TQuery* Q_Especie_Titulo = nullptr;
    platform::TDataSource* DS_Especie_Titulo = nullptr;
    platform::TQuery* Q_Fornecedor = nullptr;
    platform::TUpdateSQL* UPD_Fornecedor = nullptr;
    platform::TQuery* Q_AdiantamentoICMS = nullptr;

    int plano_contas_unificado = 0;

    void FormShow(platform::TComponent* Sender);
    void B_GravaClick(platform::TComponent* Sender);
    void rdgTipoFavorecidoClick(platform::TComponent* Sender);
    void DBComboBox1Exit(platform::TComponent* Sender);
    void SpeedButton12Click(platform::TComponent* Sender);
    void DBEdit3Exit(platform::TComponent* Sender);
    void DBEdit6Exit(platform::TComponent* Sender);
    void SpeedButton2Click(platform::TComponent* Sender);
    void DBEdit7Exit(platform::TComponent* Sender);
    void DBEdit3KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void DBEdit6KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void DBEdit7KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void SpeedButton1Click(platform::TComponent* Sender);
    void SpeedButton3Click(platform::TComponent* Sender);
    void B_ImprimirClick(platform::TComponent* Sender);

    // The commitments an advance of the company (:EMPRESA) may take: with the
    // unified chart, the active financial ones whose code is a leaf account of
    // the company or of its head office; otherwise those of the user's cost
    // objects. The columns the commitment search lists.
    static std::string SqlEmpenhos(bool PlanoContasUnificado);

    // The title kind chosen in the dialog: its list's pick, else the list's current row.
    platform::Variant EspecieEscolhida() const;
    // The person type chosen for the payee: "J" or "F".
    std::string TipoFavorecido() const;

protected:
    void CreateComponents() override;

private:
    TF_OrdemCompraDetalhe& Detalhe() const;
    void MascaraDocumento();
    bool AtualizaContaDoFornecedor();
    bool ContaFavorecidoAtiva();
    void ContaDoTipo();
    void ValorAdiantamentoICMS();
    void AplicaContaEscolhida(const platform::Variant& Seq);
    std::string EspecieEscolhidaDescricao() const;
    void MontaRelatorio(platform::report::TReport& Relatorio);
};

extern TF_OrdemCompraAdiantamento* F_OrdemCompraAdiantamento;
