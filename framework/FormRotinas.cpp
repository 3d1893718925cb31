#include "framework/FormRotinas.h"

#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/StdCtrls.h"

#include <memory>

using namespace platform;

namespace framework {

Direitos LeDireitos(TComponent* owner) {
    // Owned by the caller's window, freed here also when the statement fails.
    std::unique_ptr<TQuery> query(new TQuery(owner));
    query->SetDatabaseName("Data_Base");
    query->SQL().Add("SELECT nvl(pkg_talpo.get_no_insert(), 0) no_insert, nvl(pkg_talpo.get_no_update(), 0) "
                     "no_update, nvl(pkg_talpo.get_no_delete(), 0) no_delete FROM dual");
    query->Open();
    Direitos direitos;
    direitos.NO_Insert = query->FieldByName("NO_INSERT")->AsInteger() == 1;
    direitos.NO_Update = query->FieldByName("NO_UPDATE")->AsInteger() == 1;
    direitos.NO_Delete = query->FieldByName("NO_DELETE")->AsInteger() == 1;
    return direitos;
}

void NavegaEnter(TCustomForm& form, char& key, bool memoTakesEnter) {
    if (key != '\r') return;
    TWinControl* focused = form.ActiveControl();
    if (auto* grid = dynamic_cast<TCustomDBGrid*>(focused)) {
        const int next = grid->SelectedIndex() + 1;
        grid->SetSelectedIndex(next < grid->Columns().Count() ? next : 0);
        return;
    }
    if (memoTakesEnter && dynamic_cast<TCustomMemo*>(focused)) return;
    key = 0;
    form.SelectNext(focused, true, true);
}

std::string NomeEntreAspas(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

int UltimaLinhaCom(const TStringList& lines, const std::string& marker) {
    for (int i = lines.Count() - 1; i >= 0; --i)
        if (lines[i].find(marker) != std::string::npos) return i;
    return -1;
}

void OrdenaQuery(TQuery& query, const std::string& fieldName, MarcaWhere marca, const std::string& sufixo) {
    CursorAmpulheta ampulheta;
    TStringList& sql = query.SQL();
    const bool temWhere = UltimaLinhaCom(sql, MarcadorWhere) >= 0;
    const int ordem = UltimaLinhaCom(sql, MarcadorOrderBy);
    if (ordem > 0) {
        while (sql.Count() > ordem) sql.Delete(sql.Count() - 1);
    } else if (marca == MarcaWhere::SemOrderBy) {
        sql.Add(MarcadorWhere);
    }
    if (marca == MarcaWhere::SemWhere && !temWhere) sql.Add(MarcadorWhere);
    sql.Add(MarcadorOrderBy);
    sql.Add("ORDER BY " + NomeEntreAspas(fieldName) + sufixo);
    query.Close();
    query.Open();
}

void OrdenaPorTitulo(TColumn* column, MarcaWhere marca) {
    if (!column || !column->Grid()) return;
    auto* query = dynamic_cast<TQuery*>(column->Grid()->DataSet());
    if (!query) return;
    // A copy: reopening rebuilds a grid's default columns.
    const std::string campo = column->FieldName;
    OrdenaQuery(*query, campo, marca);
}

namespace {
constexpr const char* ParametroPesquisa = "VALOR_PESQUISA";

bool OperadorLike(const std::string& operador) {
    return operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado";
}
} // namespace

void AplicaPesquisa(TQuery& query, const std::string& column, const std::string& operador, ModoCaixa modo,
                    const std::string& valor) {
    TStringList& sql = query.SQL();
    int w = UltimaLinhaCom(sql, MarcadorWhere);
    const int o = UltimaLinhaCom(sql, MarcadorOrderBy);
    if (w < 0) w = o >= 0 ? o : sql.Count();
    for (int i = 0; i < o - w; ++i) sql.Delete(w);

    // A LIKE needs text on this server, as the other database converted
    // numbers and dates to text on its own; so do the case functions.
    std::string coluna = NomeEntreAspas(column);
    if (OperadorLike(operador) || modo != ModoCaixa::Identico) coluna = "CAST(" + coluna + " AS text)";
    std::string texto = Trim(valor);
    switch (modo) {
    case ModoCaixa::Maiusculas:
        coluna = "Upper(" + coluna + ")";
        texto = UpperCase(texto);
        break;
    case ModoCaixa::Minusculas:
        coluna = "Lower(" + coluna + ")";
        texto = LowerCase(texto);
        break;
    case ModoCaixa::Identico:
        break;
    }
    std::string comparacao;
    std::string parametro = texto;
    if (operador == "Contendo") {
        comparacao = "LIKE";
        parametro = "%" + texto + "%";
    } else if (operador == "Iniciado") {
        comparacao = "LIKE";
        parametro = texto + "%";
    } else if (operador == "Finalizado") {
        comparacao = "LIKE";
        parametro = "%" + texto;
    } else if (operador == "=" || operador == "<" || operador == "<=" || operador == ">" || operador == ">=" ||
               operador == "<>") {
        comparacao = operador;
    } else {
        throw Exception("Operador de pesquisa inválido: " + operador);
    }
    sql.Insert(w, MarcadorWhere);
    sql.Insert(w + 1, "WHERE " + coluna + " " + comparacao + " :" + ParametroPesquisa);
    query.ParamByName(ParametroPesquisa)->SetAsString(parametro);
}

bool EmEdicao(const TDataSet* dataSet) {
    if (!dataSet) return false;
    const TDataSetState state = dataSet->State();
    return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}

CancelaAoFechar::~CancelaAoFechar() {
    try {
        if (EmEdicao(table_)) table_->Cancel();
    } catch (...) {
    }
}

CursorAmpulheta::CursorAmpulheta() { Screen->SetCursor(crHourGlass); }
CursorAmpulheta::~CursorAmpulheta() { Screen->SetCursor(crDefault); }

} // namespace framework
