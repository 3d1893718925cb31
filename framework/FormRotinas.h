#pragma once
// What the base windows and the lookup dialogs share: the user's rights, the
// Enter-key navigation, the title-click sort on the marker comments of a
// statement, the search condition of the lookups and the hourglass cursor.

#include "platform/ui/Forms.h"

#include <exception>
#include <string>

namespace platform {
class TQuery;
class TDataSet;
class TColumn;
class TStringList;
} // namespace platform

namespace framework {

// The marker comments that split a list's statement for the filter and the sort.
inline constexpr const char* MarcadorWhere = "/* Clausula WHERE */";
inline constexpr const char* MarcadorOrderBy = "/* Clausula ORDER BY */";

// The user's missing rights (true: forbidden), as the session's package tells them.
struct Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
// Runs the rights statement on a new query on "Data_Base" owned by `owner`
// (freed also when it fails; the failure propagates).
Direitos LeDireitos(platform::TComponent* owner);

// Enter moves on: in a data grid to the next column (the first after the
// last); in a memo nothing when memoTakesEnter (the memo keeps its line
// break); elsewhere the key is swallowed and the focus moves to the next control.
void NavegaEnter(platform::TCustomForm& form, char& key, bool memoTakesEnter);

// A column name between double quotes, a double quote inside it doubled.
std::string NomeEntreAspas(const std::string& name);

// The last line containing `marker`, or -1.
int UltimaLinhaCom(const platform::TStringList& lines, const std::string& marker);

// How the title-click sort adds the WHERE marker when it finds no ORDER BY
// marker: the edit window adds it whenever the ORDER BY marker was missing;
// the list only when the WHERE marker stands nowhere in the statement.
// The lookup dialogs never add it.
enum class MarcaWhere { SemOrderBy, SemWhere, Nunca };
// Rewrites the part from the ORDER BY marker on to sort by the column's field
// (ascending) and reopens the grid's dataset, under the hourglass cursor.
// A marker on the first line counts as missing.
void OrdenaPorTitulo(platform::TColumn* column, MarcaWhere marca);
// `sufixo` follows the quoted field name (" DESC").
void OrdenaQuery(platform::TQuery& query, const std::string& fieldName, MarcaWhere marca,
                 const std::string& sufixo = {});

// The search of the lookup dialogs: operator as the user chose it ("Contendo",
// "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"), case mode
// 0 upper, 1 lower, 2 as typed. Replaces the condition after the WHERE marker
// (keeping the ORDER BY part) with one on `column`, the value bound as a
// parameter; does not reopen. On a date or a number column of the open query
// the comparisons compare values (a date typed without a time stands for its
// day) and the LIKE operators the column as the windows show it; the case
// mode is for text. A text that cannot be such a value is refused with a
// message and the statement stays as it was (false).
enum class ModoCaixa { Maiusculas, Minusculas, Identico };
bool AplicaPesquisa(platform::TQuery& query, const std::string& column, const std::string& operador,
                    ModoCaixa modo, const std::string& valor);

// What the user is told when a typed value cannot be a date or a number.
inline constexpr const char* MensagemDataInvalida = "Data Inválida!\n\rFormato válido : DD/MM/AAAA";
inline constexpr const char* MensagemValorInvalido = "Valor Inválido!\n\rFormato válido : 9999,99";

// True when the dataset is in edit or insert.
bool EmEdicao(const platform::TDataSet* dataSet);

// Reads the list's current row again from the database: drops what is
// pending, runs the list's query again and finds the row by the key its update
// statement names (:OLD_ parameters); a row gone stays at its place. For the
// row a save was refused on because another user changed it meanwhile.
void RelerLinhaAtual(platform::TQuery& lista);
// Whether a failure is the refusal of a save because another user changed
// the row since the window read it.
bool AlteradoPorOutroUsuario(const std::exception& erro);

// Cancels an edit or insert still pending in the table when it goes out of
// scope (the modal loop of an edit window is over); errors are swallowed.
class CancelaAoFechar {
public:
    explicit CancelaAoFechar(platform::TQuery*& table) : table_(table) {}
    ~CancelaAoFechar();
    CancelaAoFechar(const CancelaAoFechar&) = delete;
    CancelaAoFechar& operator=(const CancelaAoFechar&) = delete;

private:
    platform::TQuery*& table_;
};

// The hourglass cursor while it lives; the default cursor afterwards, also on failure.
class CursorAmpulheta {
public:
    CursorAmpulheta();
    ~CursorAmpulheta();
    CursorAmpulheta(const CursorAmpulheta&) = delete;
    CursorAmpulheta& operator=(const CursorAmpulheta&) = delete;
};

} // namespace framework
