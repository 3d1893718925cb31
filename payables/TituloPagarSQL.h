#pragma once
// The statements of the payable-title row: the list's query with its
// optional criteria blocks, the statements that write the row, and the
// search fields and operators the list accepts.

#include <string>
#include <vector>

namespace titulopagar {

// The query of Q_TituloPagar as designed: every criteria block written
// active ("/*CRITERIO-X(I)*/ ... /*CRITERIO-X(F)*/"), one block per line.
std::string SQLTituloPagar();
std::string InsertTituloPagar();
std::string ModifyTituloPagar();
std::string DeleteTituloPagar();
// The supplier's columns of a title without client, named as the list's query
// gives them for a stored title (parameter CODIGO_FORNECEDOR).
std::string FornecedorDoTitulo();

// Every criteria block name, as the list switches them all off before it opens.
const std::vector<std::string>& TodosOsBlocos();

// The search fields of the combo, numbered as the blocks 00 to 13.
struct CampoPesquisa {
    const char* item;      // the combo's text
    const char* parametro; // the parameter it binds
    enum Tipo { Texto, Numero, Data } tipo;
};
const std::vector<CampoPesquisa>& CamposPesquisa();
// The operators of the search combo, in order.
const std::vector<std::string>& OperadoresPesquisa();
// The operators a field that is a key, a date or an amount offers.
const std::vector<std::string>& OperadoresComparacao();
// Whether the operator compares with LIKE ("Contendo", "Iniciado", "Finalizado").
bool OperadorLike(const std::string& operador);

} // namespace titulopagar
