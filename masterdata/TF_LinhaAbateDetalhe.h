#pragma once
// The edit window of one slaughter line ("Detalhes Classificação Abate"):
// its code and its description, which is kept in upper case.

#include "framework/TF_DetailGrid5.h"

namespace platform {
class TDataSource;
class TDBEdit;
} // namespace platform

class TF_LinhaAbateDetalhe : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    platform::TDataSource* DS_LinhaAbate = nullptr;
    platform::TDBEdit* DBEditCodigo = nullptr;
    platform::TDBEdit* DBEditDescricao = nullptr;

    void FormShow(platform::TComponent* Sender);

protected:
    void CreateComponents() override;
};
