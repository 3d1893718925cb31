/*
 * Gives windows their shared routines: reading the user's rights, moving with Enter, sorting and
 * searching a list, and rereading its current row. Sorting and searching edit the query's own SQL
 * lines, with two marker lines as bookmarks: the search clause sits from the where marker up to
 * the order marker, the ordering from there to the end. OrdenaQuery replaces the ordering and
 * reopens the query; AplicaPesquisa replaces the search clause and sets its parameter, but calls
 * no Open itself. The two classes at the end act when the block that holds them is left.
 */
#include "framework/FormRotinas.h"

#include "framework/ValorFiltro.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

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
    // nvl turns a null into 0 and only 1 sets a flag, so a null or any other number leaves it
    // false.
    direitos.NO_Insert = query->FieldByName("NO_INSERT")->AsInteger() == 1;
    direitos.NO_Update = query->FieldByName("NO_UPDATE")->AsInteger() == 1;
    direitos.NO_Delete = query->FieldByName("NO_DELETE")->AsInteger() == 1;
    return direitos;
}

void NavegaEnter(TCustomForm& form, char& key, bool memoTakesEnter) {
    if (key != '\r') return;
    TWinControl* focused = form.ActiveControl();
    // In a grid Enter moves one column on and wraps: with 5 columns, index 4 gives 5, which is not
    // below the count, so column 0 is selected. The key is not cleared on this path, unlike the
    // last one.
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
    // Searching upwards takes the last match, so the same marker in an earlier part of the
    // statement is passed over.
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

// The operator is written into the SQL text, where it cannot be a parameter, so AplicaPesquisa
// accepts only the spellings listed here and in OperadorLike.
bool OperadorComparacao(const std::string& operador) {
    return operador == "=" || operador == "<" || operador == "<=" || operador == ">" || operador == ">=" ||
           operador == "<>";
}

// The column expression and the value a search compares.
struct Comparacao {
    std::string coluna;
    ValorTipado valor;
};

// A comparison with a date or a number compares values: the text must be one
// (EDataInvalida, EValorInvalido otherwise); an empty text finds nothing, as
// an empty text is null. A date typed without a time stands for its whole day.
Comparacao ComparaValor(const TField& campo, const std::string& texto) {
    const std::string coluna = NomeEntreAspas(campo.FieldName());
    if (texto.empty()) return {coluna, {Variant(), campo.DataType()}};
    const ValorTipado valor = ValorParaCampo(campo, texto);
    if (CampoData(campo)) {
        // With the cast, = matches a row stamped 14:30 on the typed day, and <= takes in that
        // whole day. A typed time of 00:00 looks the same as no time and is treated so.
        if (TimeOf(valor.valor.AsDateTime()) == 0)
            return {"CAST(" + coluna + " AS date)", {valor.valor, TFieldType::ftDate}};
        return {coluna, valor};
    }
    // A numeric value, so that a whole-number column compares with a fraction too.
    Decimal numero;
    if (!Decimal::TryParseNearest(valor.valor.AsString(), numero)) throw EValorInvalido(texto);
    return {coluna, {Variant(numero), TFieldType::ftFloat}};
}

// A LIKE, or a comparison on a column that holds text: the column's text (a
// date or a number as the windows show it) in the case mode, the value as text.
Comparacao ComparaTexto(const TField* campo, const std::string& column, ModoCaixa modo, std::string texto) {
    std::string coluna = NomeEntreAspas(column);
    if (campo && !CampoTexto(*campo)) {
        // Dates and numbers have no case; their text is compared as the user sees it.
        if (CampoData(*campo) || CampoNumero(*campo)) return {ColunaComoExibida(*campo), ValorTexto(texto)};
        coluna = ColunaComoExibida(*campo);
    } else if (!campo && modo != ModoCaixa::Identico) {
        // The field is unknown here, so the column may not hold text, which Upper and Lower need.
        coluna = "CAST(" + coluna + " AS text)";
    }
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
    return {coluna, ValorTexto(texto)};
}

std::string PadraoLike(const std::string& operador, const std::string& texto) {
    if (operador == "Contendo") return "%" + texto + "%";
    if (operador == "Iniciado") return texto + "%";
    return "%" + texto;
}

} // namespace

bool AplicaPesquisa(TQuery& query, const std::string& column, const std::string& operador, ModoCaixa modo,
                    const std::string& valor) {
    const bool like = OperadorLike(operador);
    if (!like && !OperadorComparacao(operador)) throw Exception("Operador de pesquisa inválido: " + operador);
    // A closed query gives no field, and the search then goes through ComparaTexto.
    const TField* campo = query.Active() ? CampoDaLista(query, column) : nullptr;
    const std::string texto = Trim(valor);
    Comparacao comparacao;
    // The comparison is built before the SQL is touched, so a refused value leaves the statement
    // as it was.
    try {
        if (!like && campo && (CampoData(*campo) || CampoNumero(*campo))) {
            comparacao = ComparaValor(*campo, texto);
        } else {
            comparacao = ComparaTexto(campo, column, modo, texto);
            if (like) comparacao.valor.valor = Variant(PadraoLike(operador, comparacao.valor.valor.AsString()));
        }
    } catch (const EDataInvalida&) {
        MessageDlg(MensagemDataInvalida, mtError, {mbOK}, 0);
        return false;
    } catch (const EValorInvalido&) {
        MessageDlg(MensagemValorInvalido, mtError, {mbOK}, 0);
        return false;
    }

    TStringList& sql = query.SQL();
    int w = UltimaLinhaCom(sql, MarcadorWhere);
    const int o = UltimaLinhaCom(sql, MarcadorOrderBy);
    if (w < 0) w = o >= 0 ? o : sql.Count();
    // Drops the previous search. With the where marker at 2, its clause at 3 and the order marker
    // at 4, two deletions at index 2 bring the order marker there, and the two inserts push it
    // back to 4. Without a where marker nothing is deleted.
    for (int i = 0; i < o - w; ++i) sql.Delete(w);
    sql.Insert(w, MarcadorWhere);
    sql.Insert(w + 1, "WHERE " + comparacao.coluna + " " + (like ? "LIKE" : operador) + " :" + ParametroPesquisa);
    AplicaParametros(query, {{ParametroPesquisa, comparacao.valor}});
    return true;
}

bool EmEdicao(const TDataSet* dataSet) {
    if (!dataSet) return false;
    const TDataSetState state = dataSet->State();
    return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}

namespace {

// The fields the update statement finds its row by: its :OLD_ parameters.
std::vector<std::string> CamposChave(const TQuery& lista) {
    std::vector<std::string> campos;
    TUpdateSQL* atualiza = lista.UpdateObject();
    if (!atualiza) return campos;
    std::string texto = atualiza->ModifySQL().Text();
    if (Trim(texto).empty()) texto = atualiza->DeleteSQL().Text();
    const std::string marca = ":OLD_";
    auto nome = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t at = 0; at + marca.size() <= texto.size(); ++at) {
        if (!SameText(texto.substr(at, marca.size()), marca)) continue;
        size_t fim = at + marca.size();
        while (fim < texto.size() && nome(texto[fim])) ++fim;
        const std::string campo = texto.substr(at + marca.size(), fim - at - marca.size());
        // ID = :OLD_ID AND LOTE = :OLD_LOTE gives ID and LOTE. Names the list lacks are skipped,
        // since the caller looks each one up by name, and a repeated name is kept once.
        if (!campo.empty() && lista.FindField(campo) && std::find(campos.begin(), campos.end(), campo) == campos.end())
            campos.push_back(campo);
        at = fim - 1;
    }
    return campos;
}

} // namespace

void RelerLinhaAtual(TQuery& lista) {
    if (!lista.Active()) return;
    // Unsaved changes are dropped first, so that the key is read from the row as it was loaded and
    // not from an abandoned edit.
    if (EmEdicao(&lista)) lista.Cancel();
    if (lista.UpdatesPending()) lista.CancelUpdates();
    const std::vector<std::string> chave = CamposChave(lista);
    std::vector<Variant> valores;
    std::string campos;
    // The key must be saved before Refresh reloads the rows. Names and values run in the same
    // order, as in ID;LOTE with two values, so that Locate can pair them.
    for (const std::string& campo : chave) {
        valores.push_back(lista.FieldByName(campo)->AsVariant());
        campos += (campos.empty() ? "" : ";") + campo;
    }
    const bool comLinha = !lista.IsEmpty();
    lista.Refresh();
    if (comLinha && !campos.empty()) lista.Locate(campos, valores);
}

bool AlteradoPorOutroUsuario(const std::exception& erro) {
    // Casting the address gives null for an exception of another type, which then counts as false;
    // casting a reference would throw.
    const auto* banco = dynamic_cast<const EDatabaseError*>(&erro);
    return banco && banco->Fault() == TDatabaseFault::kChangedByAnother;
}

// An exception leaving a destructor would end the program, so a failing Cancel is swallowed.
// EmEdicao also covers a null table. The dataset must outlive this object.
CancelaAoFechar::~CancelaAoFechar() {
    try {
        if (EmEdicao(table_)) table_->Cancel();
    } catch (...) {
    }
}

// The hourglass lasts as long as the object, through an exception too. The end sets crDefault, not
// the cursor found at the start.
CursorAmpulheta::CursorAmpulheta() { Screen->SetCursor(crHourGlass); }
CursorAmpulheta::~CursorAmpulheta() { Screen->SetCursor(crDefault); }

} // namespace framework
