#pragma once
// "Ordem Compra Inserir Tabela Desconto": copies rows of the company's
// discount table into the order shown in the order detail, filtered by
// species, classification, typification and quality (0 is any). Each row is
// copied and committed on its own. It lives for one click of the tab's button.

#include "framework/PesquisaComum.h"
#include "framework/TF_Single_Form5.h"
#include "platform/ui/Keys.h"

#include <string>

namespace platform {
class TEdit;
class TLabel;
class TProgressBar;
class TSpeedButton;
} // namespace platform

class TF_OrdemCompraDetalheInsereTabelaDesconto : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;

    platform::TEdit* nedtEspecie = nullptr;
    platform::TSpeedButton* btnEspecie = nullptr;
    platform::TLabel* lblEspecie = nullptr;
    platform::TEdit* nedtClassificacao = nullptr;
    platform::TSpeedButton* btnClassificacao = nullptr;
    platform::TLabel* lblClassificacao = nullptr;
    platform::TEdit* nedtTipificacao = nullptr;
    platform::TSpeedButton* btnTipificacao = nullptr;
    platform::TLabel* lblTipificacao = nullptr;
    platform::TEdit* nedtQualidade = nullptr;
    platform::TSpeedButton* btnQualidade = nullptr;
    platform::TLabel* lblQualidade = nullptr;
    platform::TLabel* lblEmpresa = nullptr;
    platform::TSpeedButton* btnConfirma = nullptr;
    platform::TProgressBar* ProgressBar1 = nullptr;

    void FormShow(platform::TComponent* Sender);
    void btnEspecieClick(platform::TComponent* Sender);
    void btnClassificacaoClick(platform::TComponent* Sender);
    void btnTipificacaoClick(platform::TComponent* Sender);
    void btnQualidadeClick(platform::TComponent* Sender);
    void nedtEspecieExit(platform::TComponent* Sender);
    void nedtClassificacaoExit(platform::TComponent* Sender);
    void nedtTipificacaoExit(platform::TComponent* Sender);
    void nedtQualidadeExit(platform::TComponent* Sender);
    void nedtEspecieKeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void nedtClassificacaoKeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void nedtTipificacaoKeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void nedtQualidadeKeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void btnConfirmaClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;

private:
    double Empresa() const;
    // A filter's value: the whole number typed, 0 when empty or not a number.
    static double Filtro(const platform::TEdit* Campo);
    void Descreve(platform::TEdit* Campo, platform::TLabel* Rotulo, const char* Tabela, const char* Chave);
    void Pesquisa(platform::TEdit* Campo, const std::string& SQL, const framework::ValoresPesquisa& Valores,
                  void (TF_OrdemCompraDetalheInsereTabelaDesconto::*Saida)(platform::TComponent*));
};
