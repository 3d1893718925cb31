#pragma once
// "Titulo Pagar Detalhe Anexos Nota Entrada": the attachments of an entry
// invoice and of the titles related to it, each opened from its file name.

#include "framework/TF_Single_Form.h"

#include "platform/core/Variant.h"

namespace platform {
class TDataSource;
class TDBGrid;
class TQuery;
} // namespace platform

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form {
public:
    using TF_Single_Form::TF_Single_Form;

    platform::TQuery* Q_NotaEntradaAnexos = nullptr;
    platform::TDataSource* DS_NotaEntradaAnexos = nullptr;
    platform::TDBGrid* cxGridAnexosDBTV = nullptr;

    // The link of the file-name column: the current row's file, opened.
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(platform::TComponent* Sender);

    // The window for one invoice, shown modally when the invoice or its titles
    // have attachments, else the warning; released in both cases.
    static void Mostra(const platform::Variant& sequencialNotaEntrada);

protected:
    void CreateComponents() override;
};
