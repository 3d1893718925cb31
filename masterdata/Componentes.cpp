#include "masterdata/Componentes.h"

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

namespace masterdata {

TDBLookupComboBox* Lista(TComponent* owner, TWinControl* parent, const char* name, TDataSource* lista,
                         const char* chave, const char* mostrado) {
    auto* combo = CreateComponent<TDBLookupComboBox>(owner, name);
    combo->SetParent(parent);
    combo->SetTabStop(true);
    combo->SetListSource(lista);
    combo->KeyField = chave;
    combo->ListField = mostrado;
    return combo;
}

TDBGrid* GradeLista(TComponent* owner, TWinControl* parent, const char* name, TDataSource* source,
                    std::initializer_list<ColunaGrade> colunas) {
    return framework::Grade(owner, parent, name, source, colunas);
}

Variant Pesquisa(const std::string& sql, int campo, int operador, pgStyle estilo) {
    return F_PesquisaGlobal5->Open(sql, 1, campo, operador, estilo, "");
}

} // namespace masterdata
