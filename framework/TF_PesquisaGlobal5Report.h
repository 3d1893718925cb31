#pragma once
// The multi-select lookup: a lookup on a grid of the grid pack that returns
// one value or many. The caller fills parametrosPesquisa and calls Open,
// which answers a list of texts (nullptr when the user cancels). With
// multiple selection the statement's first column is the selection flag SEL;
// with an active-flag column the user filters active and inactive rows.

#include "framework/PesquisaComum.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "platform/core/StringList.h"
#include "platform/core/Variant.h"
#include "platform/ui/Forms.h"

#include <memory>
#include <string>

namespace platform {
class TcxGrid;
class TcxGridDBTableView;
class TcxGridDBColumn;
class TcxGridColumn;
class TcxCustomGridView;
struct TcxCellColors;
class TCheckBox;
class TUpdateSQL;
} // namespace platform

struct TParametrosPesquisa {
    std::string Sql;
    platform::Variant ResultField = platform::Variant(1);
    platform::Variant DefaultField = platform::Variant(2);
    platform::Variant DefaultOperator = platform::Variant(3);
    std::string nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public platform::TForm {
public:
    using TForm::TForm;

    // The values of the chosen rows, as texts; nullptr when not confirmed.
    std::unique_ptr<platform::TStringList> Open();

    TParametrosPesquisa parametrosPesquisa;

    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void B_OKClick(platform::TComponent* Sender);
    void B_CancelaClick(platform::TComponent* Sender);
    void B_LocalizaClick(platform::TComponent* Sender);
    void chkAtivosClick(platform::TComponent* Sender);
    void chkInativosClick(platform::TComponent* Sender);
    void cxGrid1DBTableView1DblClick(platform::TcxCustomGridView* Sender);
    void cxGrid1DBTableView1CustomDrawCell(platform::TcxCustomGridView* Sender, int RecNo,
                                           platform::TcxGridColumn* Column, platform::TcxCellColors& Colors);
    void b_SelecionarTodosClick(platform::TComponent* Sender);
    void b_DesmarcarTodosClick(platform::TComponent* Sender);
    void b_InverterSelecaoClick(platform::TComponent* Sender);

    // ---- Components --------------------------------------------------------
    platform::TSpeedButton* B_OK = nullptr;
    platform::TSpeedButton* B_Cancela = nullptr;
    platform::TSpeedButton* B_Localiza = nullptr;
    platform::TPanel* Panel1 = nullptr;
    platform::TComboBox* ComboBox1 = nullptr;
    platform::TComboBox* ComboBox2 = nullptr;
    platform::TEdit* Word_Search = nullptr;
    platform::TQuery* Query = nullptr;
    platform::TcxGrid* cxGrid1 = nullptr;
    platform::TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
    platform::TcxGridDBColumn* grdColunSelecionado = nullptr;
    platform::TcxGridDBColumn* grdAtivo = nullptr;
    platform::TPanel* pnlMultiplasSelecao = nullptr;
    platform::TSpeedButton* b_SelecionarTodos = nullptr;
    platform::TSpeedButton* b_DesmarcarTodos = nullptr;
    platform::TSpeedButton* b_InverterSelecao = nullptr;
    platform::TPanel* pnlAtivo = nullptr;
    platform::TCheckBox* chkAtivos = nullptr;
    platform::TCheckBox* chkInativos = nullptr;

protected:
    void CreateComponents() override;

private:
    void ResetaParametros() { parametrosPesquisa = TParametrosPesquisa(); }
    void AbreBase();
    void LigaColunas();
    // The active-flag column as the opened statement names it; empty for none.
    std::string CampoAtivo() const;
    std::unique_ptr<platform::TStringList> Resultado();
    // Sets SEL on every row with `novo` (from the row's current value) and
    // comes back to the row that was current.
    void MarcaTodos(int (*novo)(int atual));

    framework::ComponentesPesquisa pesquisa_{};
    platform::TUpdateSQL* updSelecao_ = nullptr;
    platform::TcxGridDBColumn* colunas_[11] = {};
    std::string campoAtivo_;
    bool abrindo_ = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
