#pragma once
// What the master-data windows build alike beyond the framework's designer
// components: lookup lists, the read-only grid of a list window and the lookup
// of a code through the shared lookup dialog.

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "platform/core/Variant.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace platform {
class TComponent;
class TWinControl;
class TDataSource;
class TDBGrid;
class TDBLookupComboBox;
} // namespace platform

namespace masterdata {

using framework::Aba;
using framework::Botao;
using framework::Campo;
using framework::Consulta;
using framework::EmEdicao;
using framework::Fonte;
using framework::Grupo;
using framework::Paginas;
using framework::Painel;
using framework::Rotulo;

// A lookup list over the rows of `lista`: `chave` is its value, `mostrado` what it shows.
platform::TDBLookupComboBox* Lista(platform::TComponent* owner, platform::TWinControl* parent, const char* name,
                                   platform::TDataSource* lista, const char* chave, const char* mostrado);

// The read-only grid of a list window filling `parent`, one column per
// {field, caption} pair, whole rows selected.
using framework::ColunaGrade;
platform::TDBGrid* GradeLista(platform::TComponent* owner, platform::TWinControl* parent, const char* name,
                              platform::TDataSource* source, std::initializer_list<ColunaGrade> colunas);

// The lookup dialog on `sql`, returning the chosen row's first column (null
// when the user cancelled), searching column `campo` with operator
// `operador` (1 "Iniciado", 3 "Contendo").
platform::Variant Pesquisa(const std::string& sql, int campo, int operador, pgStyle estilo);

} // namespace masterdata

namespace platform {
class TcxGridDBBandedTableView;
class TcxGridDBBandedColumn;
class TStringList;
class TNumEdit;
class TSpeedButton;
class TLabel;
class TQuery;
class TDataSet;
class TDatabase;
} // namespace platform

namespace masterdata {

// A read-only column of a banded view bound to `campo`, under band `banda`.
platform::TcxGridDBBandedColumn* ColunaBanda(platform::TComponent* owner, platform::TcxGridDBBandedTableView* view,
                                             const char* name, const char* campo, const char* titulo, int banda);
// The read-only columns of a banded view, in order.
struct TColunaBanda {
    const char* nome;
    const char* campo;
    const char* titulo;
    int banda;
};
void ColunasBanda(platform::TComponent* owner, platform::TcxGridDBBandedTableView* view,
                  std::initializer_list<TColunaBanda> colunas);
// Runs `work` as one unit: inside the transaction already open on the
// session (the host's or a caller's), undone alone when it fails; otherwise in
// a transaction of its own, committed when it ends and rolled back when it
// fails. Either way the failure goes on to the caller.
void EmUmaUnidade(platform::TDatabase& database, const std::function<void()>& work);
// The display format of the dataset's fields named, those it has.
void Formata(platform::TDataSet* dataSet, std::initializer_list<const char*> campos, const char* formato);
// A read-only banded list of `source` filling `parent`: a grid `name` showing
// the view `name` + "View" with the bands captioned in order and the columns.
platform::TcxGridDBBandedTableView* GradeBandas(platform::TComponent* owner, platform::TWinControl* parent,
                                                const std::string& name, platform::TDataSource* source,
                                                std::initializer_list<const char*> bandas,
                                                std::initializer_list<TColunaBanda> colunas);

// The state codes as the purchase windows offer them: the purchasing order
// (SP, RJ, PR, ...) or alphabetically.
void EstadosCompra(platform::TStringList& lista);

// A code on a filter panel: the caption `Label_<nome>`, the edit `edt<nome>`
// (whole numbers) that calls `aoSair` when left, the button `btn<nome>` that
// looks the code up with `pesquisa` (F3 in the edit too, where `pesquisaComF3`)
// and the label `nomeDescricao`, showing `descricao` until a code names one.
struct TCodigoFiltro {
    platform::TNumEdit* edit;
    platform::TSpeedButton* botao;
    platform::TLabel* descricao;
};
TCodigoFiltro CodigoFiltro(platform::TComponent* owner, platform::TWinControl* parent, const std::string& nome,
                           const char* legenda, const std::string& nomeDescricao, const char* descricao,
                           platform::TNotifyEvent aoSair, platform::TNotifyEvent pesquisa, bool pesquisaComF3);

// Reads the companies of a filter again and selects the user's current one.
void MostraEmpresaAtual(platform::TQuery* empresas, platform::TDBLookupComboBox* lista);

// The company filter of a list on `painel`: the companies of `sqlEmpresas`
// (`codigo_empresa`, `descricao`), their source and their lookup list under
// the caption "Empresa".
template <class TLista>
void FiltroEmpresa(TLista* lista, platform::TWinControl* painel, const char* sqlEmpresas) {
    lista->Q_Empresa = Consulta(lista, "Q_Empresa", sqlEmpresas);
    lista->DS_Empresa = Fonte(lista, "DS_Empresa", lista->Q_Empresa);
    Rotulo(lista, painel, "Label_Empresa", "Empresa");
    lista->lcbEmpresa = Lista(lista, painel, "lcbEmpresa", lista->DS_Empresa, "codigo_empresa", "descricao");
}

// The supplier filter of a contract list: "<Todos>" until a supplier is typed,
// F3 or the button looking one up with the list's btnFornecedorClick.
template <class TLista>
void FiltroFornecedor(TLista* lista, platform::TWinControl* painel) {
    const TCodigoFiltro fornecedor =
        CodigoFiltro(lista, painel, "Fornecedor", "Fornecedor", "lblFornecedor", "<Todos>",
                     [lista](platform::TComponent* s) { lista->edtFornecedorExit(s); },
                     [lista](platform::TComponent* s) { lista->btnFornecedorClick(s); }, true);
    lista->edtFornecedor = fornecedor.edit;
    lista->btnFornecedor = fornecedor.botao;
    lista->lblFornecedor = fornecedor.descricao;
}
void EstadosAlfabeticos(platform::TStringList& lista);

// Gives the current row of a list's dataset, whose changes are stored as
// soon as they are posted, the values `valores` writes, in the window only:
// after a rolled-back action the database already holds them, so neither
// the row's checks nor its storing run again. A pending edit is dropped.
void DevolveLinha(platform::TDataSet* linhas, const std::function<void()>& valores);

} // namespace masterdata
