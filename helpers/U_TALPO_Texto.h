#pragma once
// The helper routines of the shared module that need neither the database nor
// any control: text replacement, the switching of optional SQL passages, the
// e-mail syntax check and the workstation's name.

#include <string>
#include <vector>

namespace u_talpo {

// Every occurrence of Antigo replaced by Novo, case-sensitively, left to
// right; the inserted text is never searched again. An empty Antigo leaves
// Texto unchanged.
std::string SubstituiTexto(const std::string& Texto, const std::string& Antigo, const std::string& Novo);

// Switches the named optional passages of an SQL text on (Ativa) or off and
// returns the new text. A passage N switched off is one comment,
//     /*N(R) ... N(R)*/
// with its parameter markers written "::" so that they are not taken for
// parameters; switched on it is live SQL between
//     /*N(I)*/ ... /*N(F)*/
// with single colons. Every passage of each name is switched; a name with no
// passage in the text changes nothing. The query version applies this to a
// query's SQL.
std::string AtivaTrechoTexto(const std::string& Texto, const std::vector<std::string>& Trechos, bool Ativa);

// True when every character is an ASCII letter, a digit, "-", "." or "_";
// true for an empty text.
bool CaracteresValidos(const std::string& Texto);

// The syntax check of an optional e-mail address: blank is valid.
bool EmailValido(const std::string& Email);

// The workstation's name, upper-cased: the remote-desktop client's name
// (environment variable "ClientName") when it is a usable one, else the
// computer's name.
std::string NomeTerminal();

} // namespace u_talpo
