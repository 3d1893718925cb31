#pragma once
// The quota and price release desk ("Liberação de Cotas por Ordem de
// Compra"): the orders of one company slaughtered on one date, with the
// situation of their price release. "&Detalhe" opens the order's items and
// lot prices (TF_LiberacaoCotaOCDetalhe), where prices are released.

#include "framework/TF_Single_Form5.h"
#include "platform/core/Variant.h"
#include "platform/ui/Graphics.h"

namespace platform {
class TDataSet;
class TDataSource;
class TDBGrid;
class TDBLookupComboBox;
class TLabel;
class TPanel;
class TQuery;
class TSpeedButton;
class TcxDateEdit;
} // namespace platform

class TF_LiberacaoCotaOC : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;

    platform::TSpeedButton* B_Localizar = nullptr;
    platform::TSpeedButton* B_Detalhe = nullptr;
    platform::TPanel* Panel_Filtro = nullptr;
    platform::TDBLookupComboBox* lcbEmpresa = nullptr;
    platform::TcxDateEdit* edtDataAbate = nullptr;
    platform::TDBGrid* DBGrid1 = nullptr;
    platform::TQuery* Q_Empresa = nullptr;
    platform::TDataSource* DS_Empresa = nullptr;
    platform::TQuery* Q_OrdemCompra = nullptr;
    platform::TDataSource* DS_OrdemCompra = nullptr;
    platform::TQuery* Q_Parametro = nullptr;

    // Lot-price mode of the company, read again by every search.
    bool vUtilizaLiberacaoPrecoLote = false;

    void FormShow(platform::TComponent* Sender);
    void B_LocalizarClick(platform::TComponent* Sender);
    void B_DetalheClick(platform::TComponent* Sender);
    void DBGrid1DblClick(platform::TComponent* Sender);
    void Q_OrdemCompraAfterScroll(platform::TDataSet* DataSet);
    // The colour an order's row is drawn in: silver for a cancelled order.
    platform::TColor CorLinha(int RecNo) const;

protected:
    void CreateComponents() override;

private:
    void LeParametros(const platform::Variant& Empresa);
};

extern TF_LiberacaoCotaOC* F_LiberacaoCotaOC;
