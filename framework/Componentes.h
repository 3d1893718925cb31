#pragma once
// The components a form designer would place, built in a window's create
// handler: panels, labels, buttons, pages, data-aware controls, queries on the
// alias "Data_Base" and the statements that write a cached query's rows.

#include "platform/core/Component.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>

namespace platform {
class TWinControl;
class TPanel;
class TLabel;
class TSpeedButton;
class TPageControl;
class TTabSheet;
class TGroupBox;
class TQuery;
class TUpdateSQL;
class TDataSource;
class TDataSet;
class TDBGrid;
} // namespace platform

namespace framework {

platform::TPanel* Painel(platform::TComponent* owner, platform::TWinControl* parent, const char* name);
platform::TGroupBox* Grupo(platform::TComponent* owner, platform::TWinControl* parent, const char* name,
                           const char* caption);
platform::TLabel* Rotulo(platform::TComponent* owner, platform::TWinControl* parent, const char* name,
                         const char* caption);
platform::TSpeedButton* Botao(platform::TComponent* owner, platform::TWinControl* parent, const char* name,
                              const char* caption = "", const char* hint = "");
platform::TPageControl* Paginas(platform::TComponent* owner, platform::TWinControl* parent, const char* name);
platform::TTabSheet* Aba(platform::TComponent* owner, platform::TPageControl* pages, const char* name,
                         const char* caption);

// A query on "Data_Base" holding `sql`, owned by `owner`.
platform::TQuery* Consulta(platform::TComponent* owner, const std::string& name, const std::string& sql);
// A query of one action on "Data_Base", freed by its holder (and by `owner`
// should the holder outlive it).
std::unique_ptr<platform::TQuery> NovaConsulta(platform::TComponent* owner, const std::string& sql);
platform::TDataSource* Fonte(platform::TComponent* owner, const char* name, platform::TDataSet* dataSet);
// Makes `query` a cached dataset whose rows these statements write.
platform::TUpdateSQL* Gravacao(platform::TComponent* owner, platform::TQuery* query, const char* name,
                               const char* insert, const char* modify, const char* remove);

// A read-only grid filling `parent`, one column per {field, caption} pair,
// whole rows selected.
struct ColunaGrade {
    const char* campo;
    const char* titulo;
};
platform::TDBGrid* Grade(platform::TComponent* owner, platform::TWinControl* parent, const char* name,
                         platform::TDataSource* source, std::initializer_list<ColunaGrade> colunas);

// F3 in `edit` runs `botao`'s click when the button is enabled.
void F3Pesquisa(platform::TWinControl* edit, platform::TSpeedButton* botao);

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

} // namespace framework
