#pragma once
// One order of the release desk ("Detalhes Liberação Cotas por Ordem de
// Compra"): its items against the day's quota and, in lot-price mode, its
// slaughter-lot prices above what the negotiation and the quota allow.
// "&Liberar" records the release of the selected lot prices and "&Excluir
// Liberação" undoes it, each run in one transaction; the order's items then
// read released ("L") when no listed lot price awaits a release, else "A".

#include "framework/TF_Single_Form5.h"
#include "platform/core/Variant.h"
#include "platform/ui/Graphics.h"

namespace platform {
class TDataSet;
class TDataSource;
class TDBText;
class TGroupBox;
class TPanel;
class TQuery;
class TSpeedButton;
class TcxGrid;
class TcxGridDBBandedTableView;
class TcxGridDBBandedColumn;
} // namespace platform

class TF_LiberacaoCotaOCDetalhe : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;

    platform::TSpeedButton* B_Liberar = nullptr;
    platform::TSpeedButton* B_ExcluirLiberacao = nullptr;
    platform::TPanel* Panel_Cabecalho = nullptr;
    platform::TPanel* Panel_Selecao = nullptr;
    platform::TSpeedButton* B_MarcarTodos = nullptr;
    platform::TSpeedButton* B_DesmarcarTodos = nullptr;
    platform::TSpeedButton* B_InverterSelecao = nullptr;
    platform::TGroupBox* GroupBox_Negociacao = nullptr;
    platform::TcxGrid* cxGridItem = nullptr;
    platform::TcxGridDBBandedTableView* cxGridItemView = nullptr;
    platform::TGroupBox* GroupBox_PrecosLote = nullptr;
    platform::TcxGrid* cxGridLote = nullptr;
    platform::TcxGridDBBandedTableView* cxGridLoteView = nullptr;
    platform::TQuery* Q_Item = nullptr;
    platform::TDataSource* DS_Item = nullptr;
    platform::TQuery* Q_LoteAbatePreco = nullptr;
    platform::TDataSource* DS_LoteAbatePreco = nullptr;

    // Checks that the order has a cash or term payment form (else says so):
    // the window opens only when it has.
    bool PodeAbrir();
    // Lot-price mode for this order: the company's, or any contract order.
    bool ModoLote() const { return modoLote_; }

    void FormShow(platform::TComponent* Sender);
    void B_LiberarClick(platform::TComponent* Sender);
    void B_ExcluirLiberacaoClick(platform::TComponent* Sender);
    void B_MarcarTodosClick(platform::TComponent* Sender);
    void B_DesmarcarTodosClick(platform::TComponent* Sender);
    void B_InverterSelecaoClick(platform::TComponent* Sender);
    void Q_LoteAbatePrecoAfterScroll(platform::TDataSet* DataSet);
    // The font colour of an item row: white on dark blue when focused, red
    // while the item awaits a release, else black.
    platform::TColor CorItem(int RecNo) const;
    static constexpr platform::TColor CorFundoFocado = 0x6A240A; // red 10, green 36, blue 106

protected:
    void CreateComponents() override;

private:
    void CriaGradeItens();
    void CriaGradeLote();
    void AbreItens();
    void AbreLote();
    void AtivaBotoes();
    // Releases (true) or undoes the releases of the selected lot prices.
    void ExecutaLiberacao(bool liberar);
    // Each counts the rows it wrote into `contados`, also when a later row fails.
    void LiberaLinhas(int& contados);
    void ExcluiLiberacoes(int& contados);
    void AtualizaSituacao();
    void Seleciona(int modo); // 0 clear, 1 all, 2 invert
    platform::Variant Ordem() const;

    bool modoLote_ = false;
    bool formaAVista_ = false;
};
