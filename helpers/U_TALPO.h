#pragma once
// The shared helper routines that every window calls for the small database
// questions of daily work (next key of a sequence, a setting, the current
// company and user, the server clock, a value by key), for the audit log,
// for the scratch table that carries long IN lists, and for switching a
// window's controls between editable and read-only.
//
// Each database routine runs its own query on the alias "Data_Base", so it
// runs in the host's session. Table, column and sequence names that a caller
// passes are checked against the identifier grammar before they reach the
// SQL text (EInvalidIdentifier); values always travel as bound parameters.

#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"
#include "helpers/U_TALPO_Texto.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class TControl;
class TDataSet;
class TParams;
class TQuery;
struct TStatement;
class TWinControl;
} // namespace platform

namespace u_talpo {

// ---- Module state --------------------------------------------------------

// Armed by the create handlers of the list base windows; the audit log is
// written only while it is true.
extern bool GravaLogAuditoria;
// The Name of the base window shown last.
extern std::string NomeFormAtivo;
// Set by the create handlers of some base windows.
extern bool FormularioCriado;

// A table, column or sequence name (or a select-list expression) that fails
// the identifier grammar, refused before any SQL is built.
class EInvalidIdentifier : public platform::Exception {
public:
    explicit EInvalidIdentifier(const std::string& name) : platform::Exception("Identificador inválido: " + name) {}
    const char* ClassName() const override { return "EInvalidIdentifier"; }
};

// True for a name such as "talpo_pec.ordem_compra_gado": parts of letters,
// digits, "_" and "$" (not starting with a digit or "$"), joined by dots.
bool IdentificadorValido(const std::string& nome);
// True for a select list of identifiers, function calls, arithmetic, "::"
// casts, commas and blanks: no quotes, no ";", no comments, no parameters.
bool ExpressaoValida(const std::string& expressao);

// ---- Database questions --------------------------------------------------

// The next value of the sequence (the name trimmed). Any failure raises
// "Sequence <name> não existe!".
double ProximoSequencial(const std::string& NomeSequence);
// The column Campo of the one-row settings table; null when the table is empty.
platform::Variant ValorConfiguracao(const std::string& Campo);
// The session's current company code (an integer).
platform::Variant EmpresaAtual();
// The company's name upper-cased; "<Todas>" for a code of 0 or less (no
// query); empty when the company does not exist.
std::string RazaoSocialEmpresa(double CodigoEmpresa);
// The logo of the session's company as the bytes of its picture; nullptr
// when there is none or anything fails.
std::unique_ptr<platform::Bytes> LogotipoEmpresa();
// The session's database user name, upper-cased ("TALPO").
std::string UsuarioBanco();
// The session's numeric database user id.
int64_t CodigoUsuario();
// The database server's date and time (whole seconds).
platform::TDateTime DataServidor();
// Campo (a column or select-list expression) of the first row of Tabela whose
// CampoChave equals Valor, further narrowed by Condicao when it is not empty;
// null when there is no row. Valor goes as text, which the server reads into
// the key column's type. Condicao is SQL written by the calling code, never
// text typed by a user.
platform::Variant BuscaValor(const std::string& Tabela, const std::string& Campo, const std::string& CampoChave,
                             const std::string& Condicao, const platform::Variant& Valor);
// The statements that ValorConfiguracao, UsuarioBanco and BuscaValor send for
// these arguments, for a window that reads them ahead with others.
platform::TStatement SentencaValorConfiguracao(const std::string& Campo);
platform::TStatement SentencaUsuarioBanco();
// The same for DataServidor and EntidadeAtiva.
platform::TStatement SentencaDataServidor();
platform::TStatement SentencaEntidadeAtiva(double IdEntidade);
platform::TStatement SentencaLogotipo();
platform::TStatement SentencaRecursoIntegracao(const std::string& NomeApi, const std::string& NomeRecurso);
platform::TStatement SentencaBuscaValor(const std::string& Tabela, const std::string& Campo,
                                        const std::string& CampoChave, const std::string& Condicao,
                                        const platform::Variant& Valor);
// The same row as BuscaValor, with Valor bound with its own type: one
// input-output parameter per column of Campos, named and typed after the
// column, holding the column's value as text (empty for null). nullptr when
// there is no row.
std::unique_ptr<platform::TParams> BuscaRegistro(const std::string& Tabela, const std::string& Campos,
                                                 const std::string& CampoChave, const std::string& Condicao,
                                                 const platform::Variant& Valor);
// The entity's "ativa" column (1 active); 0 when the entity does not exist.
int EntidadeAtiva(double IdEntidade);
// True when an API whose name contains NomeApi (no regard to case) has an
// address and a resource named NomeRecurso (no regard to case).
bool RecursoIntegracaoHabilitado(const std::string& NomeApi, const std::string& NomeRecurso);
// The database's verdict on releasing a payable title's new due date for
// the user (0: not released).
int VerificaLiberacaoVencimento(double CodigoEmpresa, double CodigoFornecedor, const std::string& NumeroTitulo,
                                const std::string& UsuarioLiberado, platform::TDateTime DataVencimento);
// A new query on "Data_Base" holding SQL as its one line, opened.
std::unique_ptr<platform::TQuery> AbreQuery(const std::string& SQL);

// ---- Writers -------------------------------------------------------------

// One row of the audit log, when the setting ativa_log_auditoria is 0, the
// user is not TALPO and GravaLogAuditoria is set. Its insert commits the
// whole session, pending work included; a database error of the insert is
// swallowed, a failure reading the setting or the user is not.
void Registra_Log_Talpo(const std::string& Log, const std::string& Acao, const std::string& Form);
// Empties the session's scratch list Chave.
void LimpaClausulaIn(int Chave);
// Adds one value to the scratch list Chave: numbers into NUMERO, dates into
// DATA, texts into CARACTER, each bound with its type. Any other value
// (Boolean, null, bytes) raises "Tipo de dado inválido!" and writes nothing.
void InsereClausulaIn(int Chave, const platform::Variant& Valor);

// ---- SQL-text helpers ----------------------------------------------------

// SubstituiTexto on each line of the query's SQL (not reopened).
void SubstituiTextoSQL(platform::TQuery& Query, const std::string& Antigo, const std::string& Novo);
// AtivaTrechoTexto on the whole SQL of the query (not reopened).
void AtivaTrechoSQL(platform::TQuery& Query, const std::vector<std::string>& Trechos, bool Ativa);

// ---- Controls ------------------------------------------------------------

// Walks the container's controls recursively: plain and data-aware edits
// become read-only (Habilita false) or writable; the other editors, buttons,
// radio groups, check boxes, date, lookup, spin and grid controls are
// disabled or enabled.
void HabilitaControles(platform::TWinControl* Container, bool Habilita);
// Like HabilitaControles, but the editors go through HabilitaCampoEdicao.
void HabilitaEdicao(platform::TWinControl* Container, bool Habilita);
// Makes one editor (of the exact classes that have this look) editable
// (enabled, writable, reached by Tab, white) or read-only (read-only,
// skipped by Tab, menu colour).
void HabilitaCampoEdicao(platform::TControl* Controle, bool Habilita);
void HabilitaCampo(platform::TControl* Controle, bool Habilita);
// Lays the visible controls of a tool bar side by side in the order of their tags.
void OrganizaToolBar(platform::TWinControl* ToolBar);

// ---- Other helpers -------------------------------------------------------

// True when the dataset is open on a row with unsaved changes.
bool RegistroAlterado(const platform::TDataSet* Query);
// The user's temporary folder, with its trailing separator.
std::string DiretorioTemporario();
platform::Variant IIf(const platform::Variant& Condicao, const platform::Variant& SeVerdadeiro,
                      const platform::Variant& SeFalso);

} // namespace u_talpo
