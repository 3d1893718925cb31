#pragma once
// The general bonus rule of a supply contract: one row edited on the edit
// page, or many rows generated on the insert page from the sexes, ages,
// qualities and slaughter lines chosen (none chosen in a list stands for all
// of it), one row per combination that the contract does not hold yet.

#include "framework/TF_DetailGrid5.h"
#include "platform/core/Variant.h"

#include <string>
#include <vector>

namespace platform {
class TDataSource;
class TDBLookupComboBox;
class TDBNumEdit;
class TDBRadioGroup;
class TNumEdit;
class TRadioGroup;
class TListBox;
class TLabel;
class TPageControl;
class TTabSheet;
class TQuery;
} // namespace platform

class TF_ContratoFornecimentoMPDetalheBonificacao : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    // One item of a choice list: its key and its description.
    struct Item {
        platform::Variant Id;
        std::string Descricao;
    };

    void FormShow(platform::TComponent* Sender);
    void B_NovoClick(platform::TComponent* Sender);
    void B_GravaClick(platform::TComponent* Sender);
    // Generates the rows of the insert page in one transaction; the number generated.
    int GeraMultiplosRegistros();

    platform::TDataSource* DS_Bonificacao = nullptr;
    platform::TPageControl* pgModo = nullptr;
    platform::TTabSheet* tsEdicao = nullptr;
    platform::TTabSheet* tsInsercao = nullptr;
    platform::TQuery* Q_Sexo = nullptr;
    platform::TQuery* Q_Idade = nullptr;
    platform::TQuery* Q_Qualidade = nullptr;
    platform::TQuery* Q_Linha = nullptr;
    platform::TListBox* lstSexo = nullptr;
    platform::TListBox* lstIdade = nullptr;
    platform::TListBox* lstQualidade = nullptr;
    platform::TListBox* lstLinha = nullptr;
    platform::TNumEdit* edtPesoInicial = nullptr;
    platform::TNumEdit* edtPesoFinal = nullptr;
    platform::TNumEdit* edtValor = nullptr;
    platform::TRadioGroup* rgTipo = nullptr;

protected:
    void CreateComponents() override;

private:
    void CriaEdicao();
    void CriaInsercao();
    // Rereads the lists, empties the choices and picks the page for the row's state.
    void PreparaModo();
    bool Inserindo() const;
    // The chosen items of a list, or all of them when none is chosen.
    std::vector<Item> Escolhidos(const platform::TListBox* lista, const std::vector<Item>& itens) const;

    std::vector<Item> sexos_, idades_, qualidades_, linhas_;
};
