/*
 * Gathers the shared routines of the application's windows: questions to the database, a few
 * writers, edits of SQL text and switches for the state of controls. A database routine builds its
 * own short-lived query through NovaQuery, binds the values and then opens or executes it. Where a
 * Sentenca function exists, it shares a private Query builder with the routine that runs the
 * statement, so the text handed out and the text executed cannot drift apart. Names that must be
 * written into a statement go through the identifier and expression checks first. The control
 * routines walk a container's children recursively and choose by class what to change.
 */
#include "helpers/U_TALPO.h"

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/core/Workstation.h"
#include "platform/data/DataSet.h"
#include "platform/data/Database.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/cxControls.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

using namespace platform;

namespace u_talpo {

// Registra_Log_Talpo writes nothing while this is false, which is how the program starts.
bool GravaLogAuditoria = false;
std::string NomeFormAtivo;
bool FormularioCriado = false;

namespace {

// Every routine's statement runs on a query of its own in the host's session.
const char* const kAlias = "Data_Base";

// Each item becomes one line of the statement. The query comes back closed, so the caller can
// still bind parameters before opening or executing it.
std::unique_ptr<TQuery> NovaQuery(std::initializer_list<std::string> linhas) {
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName(kAlias);
    for (const std::string& linha : linhas) query->SQL().Add(linha);
    return query;
}

// A table or column name cannot be bound as a parameter, so it is checked here before being joined
// to a statement; a bad one raises EInvalidIdentifier.
void ExigeIdentificador(const std::string& nome) {
    if (!IdentificadorValido(nome)) throw EInvalidIdentifier(nome);
}

void ExigeExpressao(const std::string& expressao) {
    if (!ExpressaoValida(expressao)) throw EInvalidIdentifier(expressao);
}

// Plain ASCII ranges, so accented letters are refused whatever the locale. The underscore counts
// as a letter and may therefore begin a name.
bool Letra(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool Digito(char c) { return c >= '0' && c <= '9'; }

// The key value as text for the server to read into the key column's type:
// numbers and dates without the workstation's separators, so that "1,5" or
// "31/12/2024" never depend on the session's settings.
std::string TextoDaChave(const Variant& valor) {
    switch (valor.Type()) {
    case VarType::Float: {
        // Fifteen significant digits hide the binary tail of a double: 0.1 gives "0.1" and 1234.0
        // gives "1234". From 1e15 upwards the format turns to an exponent, "1e+15".
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.15g", valor.AsFloat());
        return buffer;
    }
    case VarType::Integer: return std::to_string(valor.AsInteger());
    case VarType::DateTime: return DateTimeToIso(valor.AsDateTime());
    case VarType::Boolean: return valor.AsBoolean() ? "1" : "0";
    default: return valor.AsString();
    }
}

// The statement of BuscaValor and BuscaRegistro, checked names and all.
std::unique_ptr<TQuery> QueryDaChave(const std::string& Tabela, const std::string& Campos,
                                     const std::string& CampoChave, const std::string& Condicao) {
    // The checks come before the text is put together, so a refused name never reaches a query.
    ExigeIdentificador(Tabela);
    ExigeExpressao(Campos);
    ExigeIdentificador(CampoChave);
    auto query = NovaQuery({"SELECT " + Campos + " FROM " + Tabela + " WHERE " + CampoChave + " = :1"});
    // The parentheses keep an OR inside the condition from escaping the key test. Without them "A
    // = 1 OR B = 2" would also bring rows of other keys.
    if (!Condicao.empty()) query->SQL().Add("AND (" + Condicao + ")");
    return query;
}

// True for a numeric zero or for the text "0" with blanks around it. A text such as "00" is not
// zero, and values that are neither numbers nor text give false.
bool ConfiguracaoIgualAZero(const Variant& valor) {
    if (valor.IsNumeric()) return valor.AsFloat() == 0;
    if (valor.Type() == VarType::Text) return Trim(valor.AsString()) == "0";
    return false;
}

} // namespace

// ---- Names ---------------------------------------------------------------

bool IdentificadorValido(const std::string& nome) {
    if (nome.empty()) return false;
    // True at the start and right after a dot, while a part still lacks its first character.
    // "TALPO.CONFIG_TALPO" passes; ".A" and "A..B" fail at a dot that finds the flag set, and "1A"
    // fails because a part cannot begin with a digit.
    bool inicioDeParte = true;
    for (const char c : nome) {
        if (c == '.') {
            if (inicioDeParte) return false;
            inicioDeParte = true;
            continue;
        }
        if (inicioDeParte ? !Letra(c) : !(Letra(c) || Digito(c) || c == '$')) return false;
        inicioDeParte = false;
    }
    // A name ending in a dot, such as "A.", leaves the flag set and is refused here.
    return !inicioDeParte;
}

bool ExpressaoValida(const std::string& expressao) {
    // Letters and digits are tested apart. Quotes and the semicolon are missing on purpose from
    // this set: string literals, quoted names and a second statement are all refused.
    static const std::string kPermitidos = " \t\r\n_$.,()+-*/|<>=%:";
    if (Trim(expressao).empty()) return false;
    // The characters of a comment mark are each permitted alone, so the pairs need a test of their
    // own; a comment could cut off the rest of the statement.
    if (expressao.find("--") != std::string::npos || expressao.find("/*") != std::string::npos ||
        expressao.find("*/") != std::string::npos)
        return false;
    for (size_t i = 0; i < expressao.size(); ++i) {
        const char c = expressao[i];
        if (c == ':') {
            // Only the "::" cast; a lone colon would be a parameter.
            if (i + 1 >= expressao.size() || expressao[i + 1] != ':') return false;
            // Steps over the second colon so that it is not taken for a lone one. "A::text"
            // passes, while in "A:::B" the third colon is followed by "B" and fails.
            ++i;
            continue;
        }
        if (!(Letra(c) || Digito(c) || kPermitidos.find(c) != std::string::npos)) return false;
    }
    return true;
}

// ---- Database questions --------------------------------------------------

double ProximoSequencial(const std::string& NomeSequence) {
    // Each successful call uses up a number: nextval advances the sequence at once, and a rollback
    // does not give the number back.
    const std::string nome = Trim(NomeSequence);
    try {
        // The name is a bound value that the server reads as a sequence name.
        auto query = NovaQuery({"select nextval(:sequencia) as sequencial"});
        query->ParamByName("sequencia")->SetAsString(nome);
        query->Open();
        return query->FieldByName("SEQUENCIAL")->AsFloat();
    } catch (const std::exception&) {
        // Any standard exception from the block, whatever its cause, reaches the caller as this
        // one message.
        throw Exception("Sequence " + nome + " não existe!");
    }
}

namespace {

std::unique_ptr<TQuery> QueryValorConfiguracao(const std::string& Campo) {
    // The field name becomes part of the statement, so it has to pass the check before the query
    // exists.
    ExigeIdentificador(Campo);
    return NovaQuery({"SELECT " + Campo + " FROM TALPO.CONFIG_TALPO"});
}

// The upper case matters to Registra_Log_Talpo, which compares the result with "TALPO".
std::unique_ptr<TQuery> QueryUsuarioBanco() { return NovaQuery({"select upper(session_user) as \"USER\""}); }

} // namespace

TStatement SentencaValorConfiguracao(const std::string& Campo) { return QueryValorConfiguracao(Campo)->Statement(); }

TStatement SentencaUsuarioBanco() { return QueryUsuarioBanco()->Statement(); }

Variant ValorConfiguracao(const std::string& Campo) {
    auto query = QueryValorConfiguracao(Campo);
    query->Open();
    // Without a configuration row the answer is an empty Variant; no field is read from the empty
    // result.
    if (query->IsEmpty()) return Variant();
    return query->FieldByName(Campo)->AsVariant();
}

Variant EmpresaAtual() {
    auto query = NovaQuery({"select pkg_talpo.get_empresa() as empresa"});
    query->Open();
    return Variant(static_cast<long long>(query->FieldByName("EMPRESA")->AsInteger()));
}

std::string RazaoSocialEmpresa(double CodigoEmpresa) {
    // Zero and negative codes stand for no single company and get the label without a query.
    if (CodigoEmpresa <= 0) return "<Todas>";
    auto query = NovaQuery({"select RAZAO_SOCIAL NOME from TALPO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"});
    query->ParamByName("empresa")->SetAsFloat(CodigoEmpresa);
    query->Open();
    return UpperCase(query->FieldByName("NOME")->AsString());
}

namespace {

std::unique_ptr<TQuery> QueryLogotipo() {
    return NovaQuery({"SELECT LOGOTIPO FROM TALPO_FIS.EMPRESA", " WHERE CODIGO_EMPRESA = pkg_talpo.get_empresa()"});
}

} // namespace

TStatement SentencaLogotipo() { return QueryLogotipo()->Statement(); }

// Returns nullptr when there is no row, the column is null, the image has no bytes or a standard
// exception occurs. The caller cannot tell these cases apart and only has to handle "no logo".
// Otherwise it owns the returned bytes.
std::unique_ptr<Bytes> LogotipoEmpresa() {
    try {
        auto query = QueryLogotipo();
        query->Open();
        if (query->IsEmpty()) return nullptr;
        const TField* logo = query->FieldByName("LOGOTIPO");
        if (logo->IsNull()) return nullptr;
        auto bytes = std::make_unique<Bytes>(logo->AsVariant().AsBytes());
        if (bytes->empty()) return nullptr;
        return bytes;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string UsuarioBanco() {
    auto query = QueryUsuarioBanco();
    query->Open();
    return query->FieldByName("USER")->AsString();
}

int64_t CodigoUsuario() {
    // An oid is an unsigned 32-bit number, so values above 2147483647 would not fit a signed
    // integer of that size; bigint holds them all.
    auto query = NovaQuery({"select oid::bigint as \"CODIGO_USER\" from pg_roles where rolname = session_user"});
    query->Open();
    return query->FieldByName("CODIGO_USER")->AsInteger();
}

namespace {

std::unique_ptr<TQuery> QueryDataServidor() { return NovaQuery({"SELECT talpo.data_servidor() as \"Data\""}); }

std::unique_ptr<TQuery> QueryEntidadeAtiva(double IdEntidade) {
    auto query = NovaQuery({" select ativa ", "   from talpo_ven.entidade ", "  where id_entidade = :id_entidade "});
    // The value is bound inside the builder, so the statement from SentencaEntidadeAtiva already
    // goes out with its parameter filled.
    query->ParamByName("id_entidade")->SetAsFloat(IdEntidade);
    return query;
}

} // namespace

TStatement SentencaDataServidor() { return QueryDataServidor()->Statement(); }

TStatement SentencaEntidadeAtiva(double IdEntidade) { return QueryEntidadeAtiva(IdEntidade)->Statement(); }

TDateTime DataServidor() {
    // The date is asked of the server, so it does not follow the workstation's clock.
    auto query = QueryDataServidor();
    query->Open();
    return query->FieldByName("Data")->AsDateTime();
}

namespace {

// Builds the one-value lookup with its key bound as text. A cleared key is null, and since no
// comparison with null is true in SQL, it matches no row.
std::unique_ptr<TQuery> QueryBuscaValor(const std::string& Tabela, const std::string& Campo,
                                        const std::string& CampoChave, const std::string& Condicao,
                                        const Variant& Valor) {
    auto query = QueryDaChave(Tabela, Campo, CampoChave, Condicao);
    // "1" is the name of the ":1" placeholder that QueryDaChave writes, so the two must change
    // together.
    TParam* chave = query->ParamByName("1");
    chave->SetAsString(TextoDaChave(Valor));
    // An empty text is no value, as on the original server.
    if (Valor.IsNull() || chave->AsString().empty()) chave->Clear();
    return query;
}

} // namespace

TStatement SentencaBuscaValor(const std::string& Tabela, const std::string& Campo, const std::string& CampoChave,
                              const std::string& Condicao, const Variant& Valor) {
    return QueryBuscaValor(Tabela, Campo, CampoChave, Condicao, Valor)->Statement();
}

Variant BuscaValor(const std::string& Tabela, const std::string& Campo, const std::string& CampoChave,
                   const std::string& Condicao, const Variant& Valor) {
    auto query = QueryBuscaValor(Tabela, Campo, CampoChave, Condicao, Valor);
    query->Open();
    if (query->IsEmpty()) return Variant();
    // Read by position, because Campo may be an expression whose column name is not known here.
    // Only the first column of the first row is returned.
    return query->Fields(0)->AsVariant();
}

// Copies the first row found into a parameter list that the caller owns, one parameter per column
// under the column's name. No row gives nullptr, not an empty list.
std::unique_ptr<TParams> BuscaRegistro(const std::string& Tabela, const std::string& Campos,
                                       const std::string& CampoChave, const std::string& Condicao,
                                       const Variant& Valor) {
    auto query = QueryDaChave(Tabela, Campos, CampoChave, Condicao);
    // The key keeps the Variant's own type here, while BuscaValor sends it as text.
    query->ParamByName("1")->SetValue(Valor);
    query->Open();
    if (query->IsEmpty()) return nullptr;
    auto registro = std::make_unique<TParams>();
    for (const TField* campo : query->FieldList()) {
        TParam* param = registro->CreateParam(campo->DataType(), campo->FieldName(), TParamType::ptInputOutput);
        // Values are stored as text although the parameter was created with the field's type. A
        // null column becomes an empty text, so the caller cannot tell the two apart.
        param->SetValue(Variant(campo->IsNull() ? std::string() : campo->AsString()));
    }
    return registro;
}

int EntidadeAtiva(double IdEntidade) {
    auto query = QueryEntidadeAtiva(IdEntidade);
    query->Open();
    // An unknown entity gives 0, the same answer as an entity whose column holds 0.
    if (query->IsEmpty()) return 0;
    return static_cast<int>(query->FieldByName("ATIVA")->AsInteger());
}

namespace {

// Both names ignore case, but they match differently: the resource name must be equal as a whole,
// while the API name may be just a part of the stored one, so "pay" finds "My Pay API". A "%" or
// "_" inside NomeApi works as a wildcard. nullif turns an empty address into null, so a single
// test covers both.
std::unique_ptr<TQuery> QueryRecursoIntegracao(const std::string& NomeApi, const std::string& NomeRecurso) {
    // An empty address is none: the ERP's database stores empty text as null.
    auto query = NovaQuery({"select 1",
                            " from talpo_mat.integracao_api     ia",
                            " ,    talpo_mat.integracao_recurso ir",
                            "where upper(ir.nome_recurso) = upper(:NomeRecurso)",
                            "  and ir.id_integracao_api   = ia.id_integracao_api",
                            "  and upper(ia.nome)         like ('%'||upper(:nomeApi)||'%')",
                            "  and nullif(ia.url, '') is not null"});
    query->ParamByName("NomeRecurso")->SetAsString(NomeRecurso);
    query->ParamByName("nomeApi")->SetAsString(NomeApi);
    return query;
}

} // namespace

TStatement SentencaRecursoIntegracao(const std::string& NomeApi, const std::string& NomeRecurso) {
    return QueryRecursoIntegracao(NomeApi, NomeRecurso)->Statement();
}

bool RecursoIntegracaoHabilitado(const std::string& NomeApi, const std::string& NomeRecurso) {
    auto query = QueryRecursoIntegracao(NomeApi, NomeRecurso);
    query->Open();
    // The mere presence of a row is the answer; the selected 1 is never read.
    return !query->IsEmpty();
}

int VerificaLiberacaoVencimento(double CodigoEmpresa, double CodigoFornecedor, const std::string& NumeroTitulo,
                                const std::string& UsuarioLiberado, TDateTime DataVencimento) {
    // The decision is taken by the server's function. This routine binds the five arguments and
    // passes its number on, leaving the meaning to the caller.
    auto query = NovaQuery({"select pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa,",
                            " :codigo_fornecedor, :numero_titulo, :usuario_liberado, :data_vencimento)liberacao",
                            "from talpo.dual"});
    query->ParamByName("codigo_empresa")->SetAsFloat(CodigoEmpresa);
    query->ParamByName("codigo_fornecedor")->SetAsFloat(CodigoFornecedor);
    query->ParamByName("numero_titulo")->SetAsString(NumeroTitulo);
    query->ParamByName("usuario_liberado")->SetAsString(UsuarioLiberado);
    query->ParamByName("data_vencimento")->SetAsDateTime(DataVencimento);
    query->Open();
    return static_cast<int>(query->FieldByName("LIBERACAO")->AsInteger());
}

// Returns the query already open and owned by the caller. Nothing is bound before Open, so the
// text must be complete, without parameters waiting for a value.
std::unique_ptr<TQuery> AbreQuery(const std::string& SQL) {
    auto query = NovaQuery({});
    query->SQL().Clear();
    query->SQL().Add(SQL);
    query->Open();
    return query;
}

// ---- Writers -------------------------------------------------------------

void Registra_Log_Talpo(const std::string& Log, const std::string& Acao, const std::string& Form) {
    // The log goes on only when this setting equals zero; with any other value nothing is written.
    if (!ConfiguracaoIgualAZero(ValorConfiguracao("ativa_log_auditoria"))) return;
    // The user is asked of the server before the flag is looked at, so a call that gets this far
    // costs a query even while GravaLogAuditoria is false.
    if (UsuarioBanco() == "TALPO" || !GravaLogAuditoria) return;
    // The procedure commits the whole session inside its own block (the data
    // layer keeps the window's transaction open around it) and swallows an
    // error of its insert.
    auto query = NovaQuery({"call talpo.registra_log_talpo(:form, :action, :log)"});
    query->ParamByName("form")->SetAsString(Form);
    query->ParamByName("action")->SetAsString(Acao);
    query->ParamByName("log")->SetAsString(Log);
    query->ExecSQL();
}

// Removes every row of the key. InsereClausulaIn only adds rows, so a key used again must be
// cleared first or its earlier values stay in the list.
void LimpaClausulaIn(int Chave) {
    auto query = NovaQuery({"DELETE FROM TALPO.CLAUSULA_IN WHERE CHAVE = :Chave"});
    query->ParamByName("Chave")->SetAsInteger(Chave);
    query->ExecSQL();
}

void InsereClausulaIn(int Chave, const Variant& Valor) {
    // The value's type picks the column that receives it, and each constant also closes the column
    // list. A Float gives "( CHAVE , NUMERO )" followed by "VALUES ( :CHAVE , :DADOS )".
    const char* coluna = nullptr;
    switch (Valor.Type()) {
    case VarType::Integer:
    case VarType::Float: coluna = "NUMERO ) "; break;
    case VarType::DateTime: coluna = "DATA )"; break;
    case VarType::Text: coluna = "CARACTER ) "; break;
    // Types without a column, such as Boolean, stop here before a statement is built.
    default: throw Exception("Tipo de dado inválido!");
    }
    auto query = NovaQuery({"INSERT INTO TALPO.CLAUSULA_IN ( CHAVE , ", coluna, "VALUES ( :CHAVE , :DADOS )"});
    query->ParamByName("CHAVE")->SetAsInteger(Chave);
    TParam* dados = query->ParamByName("DADOS");
    switch (Valor.Type()) {
    case VarType::Integer: dados->SetAsInteger(Valor.AsInteger()); break;
    case VarType::Float: dados->SetAsFloat(Valor.AsFloat()); break;
    case VarType::DateTime: dados->SetAsDateTime(Valor.AsDateTime()); break;
    // Only Text can get this far by default, since the first switch has already raised for the
    // other types. A type added there needs its own case here too.
    default: dados->SetAsString(Valor.AsString()); break;
    }
    query->ExecSQL();
}

// ---- SQL-text helpers ----------------------------------------------------

void SubstituiTextoSQL(TQuery& Query, const std::string& Antigo, const std::string& Novo) {
    TStringList& sql = Query.SQL();
    // Each line is replaced on its own, so a passage split over two lines of the statement is not
    // found.
    for (int i = 0; i < sql.Count(); ++i) sql[i] = SubstituiTexto(sql[i], Antigo, Novo);
}

void AtivaTrechoSQL(TQuery& Query, const std::vector<std::string>& Trechos, bool Ativa) {
    // Works on the whole text at once, unlike SubstituiTextoSQL, so a passage may run over several
    // lines. The result then replaces all lines of the query.
    Query.SQL().SetText(AtivaTrechoTexto(Query.SQL().Text(), Trechos, Ativa));
}

// ---- Controls ------------------------------------------------------------

namespace {

// True for the class T and for its descendants, so a test for TCustomEdit also catches TEdit and
// TDBEdit.
template <typename T>
bool E(const TControl* controle) {
    return dynamic_cast<const T*>(controle) != nullptr;
}

// Compares class names, so a descendant with a name of its own does not match, unlike with E.
bool ClasseExata(const TControl* controle, std::initializer_list<const char*> classes) {
    for (const char* classe : classes)
        if (std::strcmp(controle->ClassName(), classe) == 0) return true;
    return false;
}

// The editors, buttons and grids that HabilitaControles enables or disables.
bool HabilitadoPorEnabled(const TControl* c) {
    return E<TCustomEdit>(c) || E<TButton>(c) || E<TSpeedButton>(c) || E<TCustomRadioGroup>(c) ||
           E<TCheckBox>(c) || E<TDBCheckBox>(c) || E<TcxRadioGroup>(c) || E<TcxDBRadioGroup>(c) ||
           E<TcxDateEdit>(c) || E<TcxDBDateEdit>(c) || E<TDBLookupComboBox>(c) || E<TcxGrid>(c) ||
           E<TcxDBCheckBox>(c) || E<TcxDBSpinEdit>(c);
}

} // namespace

// Goes through all levels of the container. TEdit and TDBEdit become read-only and the other kinds
// listed in HabilitadoPorEnabled are enabled or disabled; controls of any other class are left
// alone.
void HabilitaControles(TWinControl* Container, bool Habilita) {
    if (!Container) return;
    for (int i = 0; i < Container->ControlCount(); ++i) {
        TControl* filho = Container->Controls(i);
        // There is no skip after the recursion: a control with children has them treated first and
        // is then tested itself, so a radio group is switched along with its buttons.
        if (auto* janela = dynamic_cast<TWinControl*>(filho); janela && janela->ControlCount() > 0)
            HabilitaControles(janela, Habilita);
        // Must come before the general test. Both classes are TCustomEdit too, and
        // HabilitadoPorEnabled would have them disabled instead of read-only.
        if (E<TEdit>(filho) || E<TDBEdit>(filho))
            static_cast<TCustomEdit*>(filho)->SetReadOnly(!Habilita);
        else if (HabilitadoPorEnabled(filho))
            filho->SetEnabled(Habilita);
    }
}

void HabilitaEdicao(TWinControl* Container, bool Habilita) {
    if (!Container) return;
    for (int i = 0; i < Container->ControlCount(); ++i) {
        TControl* filho = Container->Controls(i);
        // With two or more children a control counts as a container: it is entered and its own
        // state stays as it was. With one child or none it is treated as a field or button itself,
        // and a single child is not visited. HabilitaControles enters from the first child on.
        if (auto* janela = dynamic_cast<TWinControl*>(filho); janela && janela->ControlCount() > 1) {
            HabilitaEdicao(janela, Habilita);
            continue;
        }
        // These are only candidates: HabilitaCampoEdicao checks the exact class again and leaves
        // those it does not list unchanged.
        if (E<TCustomEdit>(filho) || E<TcxDateEdit>(filho) || E<TcxDBDateEdit>(filho) ||
            E<TDBLookupComboBox>(filho) || E<TcxDBCalcEdit>(filho) || E<TDBComboBox>(filho))
            HabilitaCampoEdicao(filho, Habilita);
        else if (E<TButton>(filho) || E<TSpeedButton>(filho) || E<TCustomRadioGroup>(filho) ||
                 E<TCheckBox>(filho) || E<TDBCheckBox>(filho) || E<TcxRadioGroup>(filho))
            filho->SetEnabled(Habilita);
        else if (auto* radio = dynamic_cast<TcxDBRadioGroup*>(filho))
            radio->Properties.ReadOnly = !Habilita;
    }
}

void HabilitaCampoEdicao(TControl* Controle, bool Habilita) {
    if (!Controle) return;
    // Splits the fields into two families: these keep read-only and colour in Properties and
    // Style, the next list has them on the control itself. A class in neither list returns
    // untouched. The casts below rely on these exact names, so a name added here must belong to a
    // TcxCustomEdit.
    const bool doPacoteDeGrade = ClasseExata(Controle, {"TcxDateEdit", "TcxDBDateEdit", "TcxDBCalcEdit", "TcxDBMemo"});
    if (!doPacoteDeGrade && !ClasseExata(Controle, {"TEdit", "TDBEdit", "TMemo", "TDBMemo", "TDBLookupComboBox",
                                                    "TDBDateEdit", "TDBComboBox"}))
        return;
    auto* janela = static_cast<TWinControl*>(Controle);
    const bool memoDoPacote = ClasseExata(Controle, {"TcxDBMemo"});
    // A memo keeps its tab stop when it turns read-only, so the user can still scroll it.
    const bool mantemTabStop = memoDoPacote || ClasseExata(Controle, {"TMemo", "TDBMemo"});
    // Turning editing on also undoes an earlier disabling, for instance by HabilitaControles.
    // Turning it off never disables the field; it only becomes read-only, changes colour and may
    // lose its tab stop.
    if (Habilita && !memoDoPacote) Controle->SetEnabled(true);
    if (doPacoteDeGrade) {
        auto* editor = static_cast<TcxCustomEdit*>(Controle);
        editor->Properties.ReadOnly = !Habilita;
        editor->Style.Color = Habilita ? clWhite : clMenu;
    } else {
        if (auto* edit = dynamic_cast<TCustomEdit*>(Controle)) edit->SetReadOnly(!Habilita);
        else if (auto* lookup = dynamic_cast<TDBLookupControl*>(Controle)) lookup->SetReadOnly(!Habilita);
        else if (auto* combo = dynamic_cast<TDBComboBox*>(Controle)) combo->SetReadOnly(!Habilita);
        Controle->SetColor(Habilita ? clWhite : clMenu);
    }
    // When enabling, every listed class but TcxDBMemo gains the tab stop. When disabling, a TEdit
    // loses it, while TMemo, TDBMemo and TcxDBMemo keep what they had.
    if (Habilita ? !memoDoPacote : !mantemTabStop) janela->SetTabStop(Habilita);
}

void HabilitaCampo(TControl* Controle, bool Habilita) { HabilitaCampoEdicao(Controle, Habilita); }

// Places the controls side by side in the order of their Tag, from 0 to the number of controls
// minus one. A hidden control takes no room: with widths 25, 40 and 30 for tags 0, 1 and 2 and tag
// 1 hidden, the lefts are 0 and 25. A control whose tag is outside that range keeps its position.
void OrganizaToolBar(TWinControl* ToolBar) {
    if (!ToolBar) return;
    int esquerda = 0;
    const int total = ToolBar->ControlCount();
    for (int tag = 0; tag < total; ++tag) {
        for (int i = 0; i < total; ++i) {
            TControl* controle = ToolBar->Controls(i);
            if (controle->Tag() != tag) continue;
            if (controle->Visible()) {
                controle->SetLeft(esquerda);
                esquerda += controle->Width();
            }
            // The first control with the tag settles it, so a second one with the same tag is not
            // moved.
            break;
        }
    }
}

// ---- Other helpers -------------------------------------------------------

bool RegistroAlterado(const TDataSet* Query) {
    if (!Query || !Query->Active()) return false;
    const TDataSetState estado = Query->State();
    // A record being inserted is exempt from the empty test, because the dataset may hold no other
    // row yet.
    if (estado != TDataSetState::dsInsert && Query->IsEmpty()) return false;
    for (const TField* campo : Query->FieldList()) {
        // Calculated and lookup fields follow the data fields; they have no
        // value of their own to compare.
        if (campo->FieldKind() != TFieldKind::fkData) continue;
        // Blobs go by their Modified flag, whatever the dataset's state, so their contents are not
        // compared.
        if (campo->IsBlob()) {
            if (campo->Modified()) return true;
        } else if (estado == TDataSetState::dsEdit) {
            // Old and new values are compared as text, so a field changed and then set back to its
            // old value does not count as altered.
            if (campo->NewValue().AsString() != campo->OldValue().AsString()) return true;
        } else if (estado == TDataSetState::dsInsert) {
            // A new record has no old values to compare with, so any filled field counts, even one
            // filled by a default.
            if (!campo->IsNull()) return true;
        }
    }
    return false;
}

// PastaPrivada joins its folder name directly to this result, so it relies on a trailing "/".
std::string DiretorioTemporario() { return workstation::TemporaryFolder(); }

// As this is a function and not the ?: operator, both values are evaluated before the call, even
// the one not returned.
Variant IIf(const Variant& Condicao, const Variant& SeVerdadeiro, const Variant& SeFalso) {
    return Condicao.AsBoolean() ? SeVerdadeiro : SeFalso;
}

} // namespace u_talpo
