#pragma once
// The base of the query windows: a TF_Single_Form5 with a search button
// and the title-click sort, which its descendants fill with their
// parameters and results.

#include "framework/TF_Single_Form5.h"

namespace platform {
class TSpeedButton;
class TPrintDialog;
class TColumn;
} // namespace platform

class TF_Consult_Form5 : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;

    // Takes the focus from every control, so the value being typed reaches
    // its field before the descendant's search runs.
    void B_LocalizaClick(platform::TComponent* Sender);
    void CliqueTitulo(platform::TColumn* Column);

    platform::TSpeedButton* B_Localiza = nullptr;
    platform::TSpeedButton* b_detalhe = nullptr;
    platform::TSpeedButton* b_grafico = nullptr;
    platform::TSpeedButton* b_imprime = nullptr;
    platform::TPrintDialog* PrintDialog1 = nullptr;

protected:
    void CreateComponents() override;
};
