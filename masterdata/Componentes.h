#pragma once
// What the master-data windows build alike: the components a form designer
// would place (panels, labels, buttons, pages, data-aware controls, queries
// on "Data_Base") and the lookup of a code through the shared lookup dialog.

#include "framework/TF_PesquisaGlobal5.h"
#include "platform/core/Variant.h"

#include <initializer_list>
#include <string>
#include <type_traits>

namespace platform {
class TComponent;
class TWinControl;
class TPanel;
class TLabel;
class TSpeedButton;
class TPageControl;
class TTabSheet;
class TGroupBox;
class TQuery;
class TDataSource;
class TDataSet;
class TDBGrid;
class TDBLookupComboBox;
} // namespace platform

namespace masterdata {

platform::TPanel* Painel(platform::TComponent* owner, platform::TWinControl* parent, const char* name);
platform::TGroupBox* Grupo(platform::TComponent* owner, platform::TWinControl* parent, const char* name,
                           const char* caption);
platform::TLabel* Rotulo(platform::TComponent* owner, platform::TWinControl* parent, const char* name,
                         const char* caption);
platform::TSpeedButton* Botao(platform::TComponent* owner, platform::TWinControl* parent, const char* name,
                              const char* caption, const char* hint = "");
platform::TPageControl* Paginas(platform::TComponent* owner, platform::TWinControl* parent, const char* name);
platform::TTabSheet* Aba(platform::TComponent* owner, platform::TPageControl* pages, const char* name,
                         const char* caption);
// A query on "Data_Base" holding `sql`, and a data source over it.
platform::TQuery* Consulta(platform::TComponent* owner, const char* name, const std::string& sql);
platform::TDataSource* Fonte(platform::TComponent* owner, const char* name, platform::TDataSet* dataSet);

// A lookup list over the rows of `lista`: `chave` is its value, `mostrado` what it shows.
platform::TDBLookupComboBox* Lista(platform::TComponent* owner, platform::TWinControl* parent, const char* name,
                                   platform::TDataSource* lista, const char* chave, const char* mostrado);

// The read-only grid of a list window filling `parent`, one column per
// {field, caption} pair, whole rows selected.
struct ColunaGrade {
    const char* campo;
    const char* titulo;
};
platform::TDBGrid* GradeLista(platform::TComponent* owner, platform::TWinControl* parent, const char* name,
                              platform::TDataSource* source, std::initializer_list<ColunaGrade> colunas);

// A data-aware control of `source` showing `field`, on `parent`.
template <typename T>
T* Campo(platform::TComponent* owner, platform::TWinControl* parent, const char* name,
         platform::TDataSource* source, const char* field, const char* caption = "") {
    auto* control = platform::CreateComponent<T>(owner, name);
    control->SetParent(parent);
    if (*caption) control->SetCaption(caption);
    control->SetDataSource(source);
    control->SetDataField(field);
    if constexpr (std::is_base_of_v<platform::TWinControl, T>) control->SetTabStop(true);
    return control;
}

// The lookup dialog on `sql`, returning the chosen row's first column (null
// when the user cancelled), searching column `campo` with operator
// `operador` (1 "Iniciado", 3 "Contendo").
platform::Variant Pesquisa(const std::string& sql, int campo, int operador, pgStyle estilo);

bool EmEdicao(const platform::TDataSet* dataSet);

} // namespace masterdata
