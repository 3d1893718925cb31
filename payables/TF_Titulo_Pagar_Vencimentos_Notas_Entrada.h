#pragma once
// "Vencimentos da Nota de Entrada": the titles of an entry invoice, with what
// of each is open and settled.

#include "framework/TF_Single_Form5.h"

namespace platform {
class TDataSet;
class TDataSource;
class TDBGrid;
class TQuery;
} // namespace platform

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;

    int pb_Sequencial_Nota_Entrada = 0;
    platform::TQuery* Q_VencimentosNotaEntrada = nullptr;
    platform::TDataSource* DS_VencimentosNotaEntrada = nullptr;
    platform::TDBGrid* DBGrid1 = nullptr;

    void FormShow(platform::TComponent* Sender);
    void Q_VencimentosNotaEntradaBeforeOpen(platform::TDataSet* DataSet);
    void Q_VencimentosNotaEntradaAfterOpen(platform::TDataSet* DataSet);

protected:
    void CreateComponents() override;
};

extern TF_Titulo_Pagar_Vencimentos_Notas_Entrada* F_Titulo_Pagar_Vencimentos_Notas_Entrada;
