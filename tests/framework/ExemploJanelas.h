#pragma once
// A small list and edit window over the test's product table, written the
// way the order and master-data windows use the framework: the list creates
// its edit window once and calls the protocol with its MainTable; the edit
// window's fields are bound to the list's row; the list validates before post.

#include "framework/TF_DetailGrid5.h"
#include "framework/TF_EntryGrid5.h"

#include <vector>

namespace platform {
class TDBEdit;
class TDBMemo;
class TBitBtn;
class TDataSource;
} // namespace platform

class TF_ProdutoDetalhe : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    platform::TDataSource* DS_Produto = nullptr;
    platform::TDBEdit* DBEdit_Nome = nullptr;
    platform::TDBEdit* DBEdit_Preco = nullptr;
    platform::TDBMemo* DBMemo_Obs = nullptr;
    platform::TDBGrid* DBGrid_Itens = nullptr;
    platform::TSpeedButton* B_Extra = nullptr; // disabled at design
    platform::TBitBtn* BitBtn_Outro = nullptr;

    // What the exit check of the price saw, one entry per run.
    std::vector<double> precosVistos;
    bool exitFalha = false;
    int mostrado = 0;
    std::vector<int> commits;
    bool commitFalha = false;

protected:
    void CreateComponents() override;
};

class TF_ProdutoLista : public TF_EntryGrid5 {
public:
    using TF_EntryGrid5::TF_EntryGrid5;

    platform::TDBGrid* DBGrid1 = nullptr;
    TF_ProdutoDetalhe* Detalhe = nullptr;

protected:
    void CreateComponents() override;
};

extern TF_ProdutoLista* F_ProdutoLista;
