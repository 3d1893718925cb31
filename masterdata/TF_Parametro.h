#pragma once
// The purchase-order parameters of the companies the user may see, one row
// per company ("Parâmetros para Ordem de Compra"). New, Change, Delete and a
// double click open the edit window TF_ParametroDetalhe on the list's row;
// the list's before-post checks the row the edit window shows.

#include "framework/TF_EntryGrid5.h"

namespace platform {
class TDBGrid;
class TDataSet;
} // namespace platform

class TF_Parametro : public TF_EntryGrid5 {
public:
    using TF_EntryGrid5::TF_EntryGrid5;

    platform::TDBGrid* DBGrid1 = nullptr;

    void B_NovoClick(platform::TComponent* Sender);
    void B_LocalizaClick(platform::TComponent* Sender);
    void B_PrintClick(platform::TComponent* Sender);
    void MainTableAfterInsert(platform::TDataSet* DataSet);
    void MainTableBeforePost(platform::TDataSet* DataSet);

protected:
    void CreateComponents() override;

private:
    // The steps of MainTableBeforePost, in their order.
    void CopiaListas();
    void ValidaCategoria();
    void ValidaNotificacaoPropriedade();
    void ValidaAceiteMercadoFuturo();
    void AjustaIntegracaoEPrecificacao();
};

extern TF_Parametro* F_Parametro;

namespace masterdata {
// The recipient list check: each part between ";" (trimmed) must be a valid
// address or empty; the first that is not stops with the e-mail message.
void ValidaDestinatarios(const std::string& Destinatarios);
} // namespace masterdata
