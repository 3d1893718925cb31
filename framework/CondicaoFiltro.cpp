/*
 * Turns a typed condition into SQL text plus a list of bound parameters. Separa first cuts the
 * whole text into tokens, closed by an end token. Leitor then walks them with one shared position,
 * each grammar level calling the next: Condicao, Termo, Fator, Teste. Each level returns the SQL
 * for what it consumed, while the values are put aside in parametros_ through Vincula. A text that
 * does not fit ends in ECondicaoInvalida and gives no partial result.
 */
#include "framework/CondicaoFiltro.h"

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/data/DataSet.h"

#include <cctype>

using namespace platform;

namespace framework {

namespace {

struct Token {
    // Palavra covers both keywords and bare field names, and only the place in the grammar tells
    // them apart. Campo is a name in double quotes, so a quoted "AND" can be a field but never the
    // operator.
    enum class Tipo { Palavra, Campo, Texto, Numero, Simbolo, Fim } tipo;
    std::string texto;
};

bool InicioPalavra(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool ParteDePalavra(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#'; }

// Text between `aspas`, a doubled one standing for itself; i is on the opening one.
std::string LeEntreAspas(const std::string& s, size_t& i, char aspas, const char* oque) {
    std::string valor;
    // On return i is just past the closing quote. For 'a''b' the loop takes a, sees two quotes and
    // adds one, takes b, then stops at the last quote with a'b.
    for (++i; i < s.size(); ++i) {
        if (s[i] != aspas) {
            valor += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == aspas) {
            valor += aspas;
            ++i;
        } else {
            ++i;
            return valor;
        }
    }
    throw ECondicaoInvalida(std::string(oque) + " sem fechamento");
}

std::vector<Token> Separa(const std::string& s) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '\'') {
            tokens.push_back({Token::Tipo::Texto, LeEntreAspas(s, i, '\'', "Texto")});
        } else if (c == '"') {
            tokens.push_back({Token::Tipo::Campo, LeEntreAspas(s, i, '"', "Nome de campo")});
        } else if (InicioPalavra(c)) {
            const size_t inicio = i;
            while (i < s.size() && ParteDePalavra(s[i])) ++i;
            tokens.push_back({Token::Tipo::Palavra, s.substr(inicio, i - inicio)});
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   ((c == '-' || c == '.') && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            // The first character may be a minus sign, which the loop below does not accept, so it
            // is stepped over here. Points are not counted: 1.2.3 stays one token, left for the
            // value's conversion to judge.
            const size_t inicio = i++;
            while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
            tokens.push_back({Token::Tipo::Numero, s.substr(inicio, i - inicio)});
        } else {
            // Two-character symbols stand first because the first match wins: with < ahead of <=,
            // the text <= would split into two tokens and the comparison would be refused.
            static const char* const simbolos[] = {"<>", "!=", "<=", ">=", "=", "<", ">", "(", ")", ","};
            bool achou = false;
            for (const char* simbolo : simbolos)
                if (s.compare(i, std::char_traits<char>::length(simbolo), simbolo) == 0) {
                    tokens.push_back({Token::Tipo::Simbolo, simbolo});
                    i += std::char_traits<char>::length(simbolo);
                    achou = true;
                    break;
                }
            if (!achou) throw ECondicaoInvalida("Caractere não permitido: " + std::string(1, c));
        }
    }
    // The end token lets Atual read tokens_[pos_] without a bounds check: the position moves only
    // past a token that was matched, and no rule moves past this one.
    tokens.push_back({Token::Tipo::Fim, ""});
    return tokens;
}

class Leitor {
public:
    Leitor(const std::string& texto, const TDataSet& lista, const std::string& prefixo)
        : tokens_(Separa(texto)), lista_(lista), prefixo_(prefixo) {}

    CondicaoTraduzida Le() {
        CondicaoTraduzida resultado;
        resultado.sql = Condicao();
        // Condicao stops at the first token that cannot continue it, so a leftover such as the
        // second ) in (A = 1)) is caught here instead of being dropped.
        if (Atual().tipo != Token::Tipo::Fim) throw ECondicaoInvalida("Texto inesperado: " + Atual().texto);
        resultado.parametros = std::move(parametros_);
        return resultado;
    }

private:
    const Token& Atual() const { return tokens_[pos_]; }
    bool EPalavra(const char* palavra) const {
        return Atual().tipo == Token::Tipo::Palavra && SameText(Atual().texto, palavra);
    }
    bool ESimbolo(const char* simbolo) const {
        return Atual().tipo == Token::Tipo::Simbolo && Atual().texto == simbolo;
    }
    // The caller tests the current token and passes the outcome; only a true one moves on. Text
    // needed from that token must be copied before the call, as the TO_DATE branch does.
    void Espera(bool ok, const std::string& oque) {
        if (!ok) throw ECondicaoInvalida(oque + " esperado" + (Atual().texto.empty() ? "" : " em: " + Atual().texto));
        ++pos_;
    }

    // OR is the outer loop and AND the inner one, so AND binds tighter, as in SQL. A = 1 OR B = 2
    // AND C = 3 comes out in the same order without added brackets, and the database groups it the
    // same way.
    std::string Condicao() {
        std::string sql = Termo();
        while (EPalavra("OR")) {
            ++pos_;
            sql += " OR " + Termo();
        }
        return sql;
    }

    std::string Termo() {
        std::string sql = Fator();
        while (EPalavra("AND")) {
            ++pos_;
            sql += " AND " + Fator();
        }
        return sql;
    }

    std::string Fator() {
        if (EPalavra("NOT")) {
            ++pos_;
            // The recursion ties NOT to one factor: NOT A = 1 AND B = 2 negates only the first
            // test.
            return "NOT " + Fator();
        }
        if (ESimbolo("(")) {
            ++pos_;
            const std::string dentro = Condicao();
            Espera(ESimbolo(")"), "\")\"");
            return "(" + dentro + ")";
        }
        return Teste();
    }

    const TField& Campo() {
        const Token& t = Atual();
        if (t.tipo != Token::Tipo::Campo && t.tipo != Token::Tipo::Palavra)
            throw ECondicaoInvalida("Campo esperado" + (t.texto.empty() ? std::string() : " em: " + t.texto));
        const TField* campo = CampoDaLista(lista_, t.texto);
        if (!campo) throw ECondicaoInvalida("Campo não encontrado: " + t.texto);
        ++pos_;
        return *campo;
    }

    std::string Vincula(const ValorTipado& valor) {
        const std::string nome = prefixo_ + std::to_string(parametros_.size() + 1);
        parametros_.push_back({nome, valor});
        return ":" + nome;
    }

    // A value for the field: its text read by the field's kind.
    std::string Valor(const TField& campo, bool like) {
        const Token t = Atual();
        if (t.tipo == Token::Tipo::Texto || t.tipo == Token::Tipo::Numero) {
            ++pos_;
            // LIKE takes the value as text whatever the field's kind, since a pattern such as 12%
            // is neither number nor date. Conversion errors become ECondicaoInvalida here, where
            // the field and the text can be named.
            try {
                return Vincula(like ? ValorTexto(t.texto) : ValorParaCampo(campo, t.texto));
            } catch (const EDataInvalida&) {
                throw ECondicaoInvalida("Data inválida para " + campo.FieldName() + ": " + t.texto);
            } catch (const EValorInvalido&) {
                throw ECondicaoInvalida("Valor inválido para " + campo.FieldName() + ": " + t.texto);
            }
        }
        // TO_DATE is worked out here and does not appear in the SQL: its text becomes a bound date
        // and time. The format argument is only checked against two spellings; TryStrToDateTime
        // does the reading.
        if (t.tipo == Token::Tipo::Palavra && SameText(t.texto, "TO_DATE")) {
            ++pos_;
            Espera(ESimbolo("("), "\"(\"");
            const std::string data = Atual().texto;
            Espera(Atual().tipo == Token::Tipo::Texto, "Data");
            Espera(ESimbolo(","), "\",\"");
            const std::string formato = UpperCase(Atual().texto);
            Espera(Atual().tipo == Token::Tipo::Texto && (formato == "DD-MM-YYYY" || formato == "DD/MM/YYYY"),
                   "Formato 'DD-MM-YYYY'");
            Espera(ESimbolo(")"), "\")\"");
            TDateTime valor;
            if (!TryStrToDateTime(data, valor)) throw ECondicaoInvalida("Data inválida: " + data);
            return Vincula({Variant(valor), TFieldType::ftDateTime});
        }
        throw ECondicaoInvalida("Valor esperado" + (t.texto.empty() ? std::string() : " em: " + t.texto));
    }

    std::string Teste() {
        const TField& campo = Campo();
        const std::string coluna = ColunaCondicao(campo, false);
        if (Atual().tipo == Token::Tipo::Simbolo) {
            static const char* const comparacoes[] = {"=", "<>", "!=", "<", ">", "<=", ">="};
            for (const char* op : comparacoes)
                if (ESimbolo(op)) {
                    ++pos_;
                    return coluna + " " + (std::string(op) == "!=" ? "<>" : op) + " " + Valor(campo, false);
                }
        }
        if (EPalavra("LIKE")) {
            ++pos_;
            return ColunaCondicao(campo, true) + " LIKE " + Valor(campo, true);
        }
        if (EPalavra("BETWEEN")) {
            ++pos_;
            // The lower value is read first so that parameters keep the order of the text. This
            // AND is consumed here, so in X BETWEEN 1 AND 5 AND Y = 2 Termo sees only the second
            // one.
            const std::string de = Valor(campo, false);
            Espera(EPalavra("AND"), "AND");
            return coluna + " BETWEEN " + de + " AND " + Valor(campo, false);
        }
        if (EPalavra("IS")) {
            ++pos_;
            const bool nao = EPalavra("NOT");
            if (nao) ++pos_;
            Espera(EPalavra("NULL"), "NULL");
            return coluna + (nao ? " IS NOT NULL" : " IS NULL");
        }
        if (EPalavra("IN")) {
            ++pos_;
            Espera(ESimbolo("("), "\"(\"");
            // Reading one value before the loop means that an empty list, IN (), is refused by
            // Valor.
            std::string itens = Valor(campo, false);
            while (ESimbolo(",")) {
                ++pos_;
                itens += ", " + Valor(campo, false);
            }
            Espera(ESimbolo(")"), "\")\"");
            return coluna + " IN (" + itens + ")";
        }
        throw ECondicaoInvalida("Operador esperado após " + campo.FieldName() +
                                (Atual().texto.empty() ? std::string() : ": " + Atual().texto));
    }

    std::vector<Token> tokens_;
    size_t pos_ = 0;
    const TDataSet& lista_;
    std::string prefixo_;
    std::vector<ParametroFiltro> parametros_;
};

} // namespace

CondicaoTraduzida TraduzCondicao(const std::string& texto, const TDataSet& lista, const std::string& prefixo) {
    return Leitor(texto, lista, prefixo).Le();
}

} // namespace framework
