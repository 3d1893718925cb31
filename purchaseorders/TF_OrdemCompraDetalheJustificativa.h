#pragma once
// The reason for a changed unit price of a lot's price line: a list of
// reclassification reasons, OK and Cancel. OK stores the chosen reason on the
// line at once; Cancel writes nothing.

#include "framework/TFilter5.h"

namespace platform {
class TLabel;
class TQuery;
class TDataSource;
class TDBLookupComboBox;
} // namespace platform

class TF_OrdemCompraDetalheJustificativa : public TFilter5 {
public:
    using TFilter5::TFilter5;

    platform::TLabel* Label1 = nullptr;
    platform::TDBLookupComboBox* DBLookupComboBox1 = nullptr;
    platform::TQuery* Q_MotivoReclassificacao = nullptr;
    platform::TDataSource* DS_MotivoReclassificacao = nullptr;

    // The price line the reason is stored on (set by the caller before showing).
    double IdLoteAbatePreco = 0;

    void FormShow(platform::TComponent* Sender);
    void SpeedButton2Click(platform::TComponent* Sender);

protected:
    void CreateComponents() override;
};
