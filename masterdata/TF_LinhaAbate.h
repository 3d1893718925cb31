#pragma once
// The slaughter lines ("Classificação Abate"): the list of the lines that
// classify the carcasses of a slaughter. Its edit window is made once, when
// the list is created, and serves every New, Change and Delete.

#include "framework/TF_EntryGrid5.h"

namespace platform {
class TDBGrid;
class TDataSet;
} // namespace platform

class TF_LinhaAbateDetalhe;

class TF_LinhaAbate : public TF_EntryGrid5 {
public:
    using TF_EntryGrid5::TF_EntryGrid5;

    platform::TDBGrid* DBGrid1 = nullptr;
    TF_LinhaAbateDetalhe* F_LinhaAbateDetalhe = nullptr;

    void FormCreate(platform::TComponent* Sender);
    void FormDestroy(platform::TComponent* Sender);
    void B_NovoClick(platform::TComponent* Sender);
    void B_AlteraClick(platform::TComponent* Sender);
    void B_ExcluiClick(platform::TComponent* Sender);
    void B_PrintClick(platform::TComponent* Sender);
    void DBGrid1DblClick(platform::TComponent* Sender);
    void MainTableAfterInsert(platform::TDataSet* DataSet);

protected:
    void CreateComponents() override;
};

extern TF_LinhaAbate* F_LinhaAbate;
