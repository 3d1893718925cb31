/*
 * Turns a filter text into a tree of nodes that tells, for a given row, whether it passes. Lexer
 * cuts the text into tokens closed by an End token, and Parser joins them into Logical, Negation
 * and Comparison nodes. Evaluation goes from the root down to the comparisons, which fetch field
 * values through the caller's reader and leave the ordering of two values to CompareFieldValue.
 * The nodes hold their own copies of names and constants and don't change after parsing, so one
 * tree serves many rows.
 */
#include "platform/data/FilterExpression.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace platform {

namespace {
// Integers and decimals compare exactly; a double or a text compares as a double.
bool ExactNumber(const Variant& v) { return v.Type() == VarType::Integer || v.IsDecimal(); }
} // namespace

// The type of the column, not that of the key, picks the comparison. An EConvertError from either
// side is turned into comparable = false; other exceptions pass through.
int CompareFieldValue(const Variant& value, TFieldType type, const Variant& key, bool caseInsensitive,
                      bool& comparable) {
    comparable = true;
    try {
        switch (type) {
        case TFieldType::ftInteger:
        case TFieldType::ftFloat:
        case TFieldType::ftCurrency: {
            // As doubles 9007199254740993 and 9007199254740992 would be equal; as decimals they
            // differ.
            if (ExactNumber(value) && ExactNumber(key)) {
                const Decimal a = value.AsDecimal(), b = key.AsDecimal();
                return a < b ? -1 : (a > b ? 1 : 0);
            }
            const double a = value.AsFloat(), b = key.AsFloat();
            return a < b ? -1 : (a > b ? 1 : 0);
        }
        case TFieldType::ftDate:
        case TFieldType::ftDateTime: {
            const TDateTime a = value.AsDateTime(), b = key.AsDateTime();
            return a < b ? -1 : (a > b ? 1 : 0);
        }
        case TFieldType::ftBoolean: return static_cast<int>(value.AsBoolean()) - static_cast<int>(key.AsBoolean());
        default: {
            std::string a = value.AsString(), b = key.AsString();
            if (caseInsensitive) {
                a = UpperCase(a);
                b = UpperCase(b);
            }
            return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
        }
        }
    } catch (const EConvertError&) {
        // The 1 has no meaning here, so callers must look at comparable before the result.
        comparable = false;
        return 1;
    }
}

namespace {

enum class Tok { End, Name, Text, Number, Null, And, Or, Not, Is, LParen, RParen, Op };

struct Token {
    Tok kind = Tok::End;
    std::string text;
};

class Lexer {
public:
    explicit Lexer(const std::string& s) : s_(s) {}

    std::vector<Token> Run() {
        std::vector<Token> out;
        for (;;) {
            while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
            if (pos_ >= s_.size()) break;
            out.push_back(Next());
        }
        out.push_back(Token{});
        return out;
    }

private:
    // The point keeps TABLE.FIELD one name, and bytes from 0x80 up keep UTF-8 letters whole. The
    // casts are needed because isalnum is undefined for a negative char.
    static bool NameChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$' || c == '#' ||
               static_cast<unsigned char>(c) >= 0x80;
    }

    // Expects pos_ on a character that is not a space and leaves it just past the token. Digits
    // are also name characters, so numbers must be tried before names.
    Token Next() {
        const char c = s_[pos_];
        if (c == '(') return ++pos_, Token{Tok::LParen, "("};
        if (c == ')') return ++pos_, Token{Tok::RParen, ")"};
        if (c == '\'' ) return Quoted();
        // A bracketed name may hold spaces or be a word such as AND, since it skips the keyword
        // test below. The first ] ends it.
        if (c == '[') {
            const size_t end = s_.find(']', pos_);
            if (end == std::string::npos) Fail("missing ]");
            Token t{Tok::Name, s_.substr(pos_ + 1, end - pos_ - 1)};
            pos_ = end + 1;
            return t;
        }
        if (c == '=' || c == '<' || c == '>' || c == '!') {
            std::string op(1, c);
            ++pos_;
            // A second character joins only if it is = or completes <>, so CODE<-5 gives < and
            // then the number -5.
            if (pos_ < s_.size() && (s_[pos_] == '=' || (c == '<' && s_[pos_] == '>'))) op += s_[pos_++];
            if (op == "!") Fail("unexpected !");
            if (op == "!=") op = "<>";
            return Token{Tok::Op, op};
        }
        // The scan takes any mix of digits and points after the first character; Parser::NumberOf
        // decides whether it is a number.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+') {
            const size_t start = pos_++;
            while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) ++pos_;
            return Token{Tok::Number, s_.substr(start, pos_ - start)};
        }
        if (NameChar(c)) {
            const size_t start = pos_;
            while (pos_ < s_.size() && NameChar(s_[pos_])) ++pos_;
            std::string word = s_.substr(start, pos_ - start);
            const std::string upper = UpperCase(word);
            if (upper == "AND") return Token{Tok::And, word};
            if (upper == "OR") return Token{Tok::Or, word};
            if (upper == "NOT") return Token{Tok::Not, word};
            if (upper == "IS") return Token{Tok::Is, word};
            if (upper == "NULL") return Token{Tok::Null, word};
            return Token{Tok::Name, word};
        }
        Fail(std::string("unexpected ") + c);
    }

    // Called with pos_ on the opening quote. 'it''s' gives it's: a doubled quote adds one quote
    // and goes on, a single one ends the text.
    Token Quoted() {
        std::string text;
        ++pos_;
        for (;;) {
            if (pos_ >= s_.size()) Fail("unterminated text");
            if (s_[pos_] == '\'') {
                if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
                    text += '\'';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return Token{Tok::Text, text};
            }
            text += s_[pos_++];
        }
    }

    [[noreturn]] void Fail(const std::string& why) const {
        throw EDatabaseError("Filter expression incorrectly formatted: " + why + " in '" + s_ + "'");
    }

    const std::string& s_;
    size_t pos_ = 0;
};

using Node = std::shared_ptr<const TFilterExpression>;

// The right side is evaluated only when the left has not settled the result, so its fields may go
// unread for a row.
class Logical : public TFilterExpression {
public:
    Logical(bool isAnd, Node a, Node b) : and_(isAnd), a_(std::move(a)), b_(std::move(b)) {}
    bool Evaluate(const FieldReader& read, bool ci) const override {
        return and_ ? (a_->Evaluate(read, ci) && b_->Evaluate(read, ci))
                    : (a_->Evaluate(read, ci) || b_->Evaluate(read, ci));
    }

private:
    bool and_;
    Node a_, b_;
};

// Plain inversion, without SQL's third truth value: a comparison with a null is false, so NOT CODE
// = 1 passes a row whose CODE is null.
class Negation : public TFilterExpression {
public:
    explicit Negation(Node a) : a_(std::move(a)) {}
    bool Evaluate(const FieldReader& read, bool ci) const override { return !a_->Evaluate(read, ci); }

private:
    Node a_;
};

// One side of a comparison: a field or a constant.
struct Operand {
    bool isField = false;
    std::string name;
    Variant value;
};

class Comparison : public TFilterExpression {
public:
    Comparison(Operand left, std::string op, Operand right)
        : left_(std::move(left)), op_(std::move(op)), right_(std::move(right)) {}

    // Null tests come first, then the choice of the type, the prefix match and the typed
    // comparison. Past the null tests both values are known to hold something.
    bool Evaluate(const FieldReader& read, bool ci) const override {
        TFieldType leftType = TFieldType::ftUnknown, rightType = TFieldType::ftUnknown;
        const Variant a = Value(left_, read, leftType);
        const Variant b = Value(right_, read, rightType);
        if (op_ == "IS NULL") return a.IsNull();
        if (op_ == "IS NOT NULL") return !a.IsNull();
        // "FIELD = NULL" reads as IS NULL, as the platform's filters do.
        if (!right_.isField && right_.value.IsNull()) return op_ == "=" ? a.IsNull() : (op_ == "<>" && !a.IsNull());
        if (a.IsNull() || b.IsNull()) return false;
        // The left field's type wins, then the right one's, as in 5 < CODE. With two constants the
        // left value decides, so 1 = 1 compares as numbers.
        TFieldType type = leftType != TFieldType::ftUnknown ? leftType : rightType;
        if (type == TFieldType::ftUnknown) type = a.IsNumeric() ? TFieldType::ftFloat : TFieldType::ftString;
        // 'abc*' against a text field: a prefix.
        if ((op_ == "=" || op_ == "<>") && !right_.isField && b.Type() == VarType::Text &&
            !b.AsString().empty() && b.AsString().back() == '*' &&
            (type == TFieldType::ftString || type == TFieldType::ftMemo)) {
            const std::string prefix = b.AsString().substr(0, b.AsString().size() - 1);
            const std::string text = a.AsString();
            // compare stops at the end of a shorter text, so ab against the prefix abc is a
            // mismatch and raises nothing.
            const bool match = ci ? StartsText(prefix, text) : text.compare(0, prefix.size(), prefix) == 0;
            return op_ == "=" ? match : !match;
        }
        bool comparable = true;
        const int c = CompareFieldValue(a, type, b, ci, comparable);
        // A value that can't be converted makes the comparison false for every operator, <>
        // included, instead of stopping the filter with an error.
        if (!comparable) return false;
        if (op_ == "=") return c == 0;
        if (op_ == "<>") return c != 0;
        if (op_ == "<") return c < 0;
        if (op_ == ">") return c > 0;
        if (op_ == "<=") return c <= 0;
        return c >= 0;
    }

private:
    static Variant Value(const Operand& o, const FieldReader& read, TFieldType& type) {
        if (!o.isField) return o.value;
        return read(o.name, type);
    }

    Operand left_;
    std::string op_;
    Operand right_;
};

// Recursive descent with one method per level of precedence: Or calls And, And calls Not, Not
// calls Primary. Thus A = 1 OR B = 2 AND C = 3 groups the last two first. Each method leaves pos_
// on the first token it doesn't own.
class Parser {
public:
    Parser(std::vector<Token> tokens, const std::string& text) : t_(std::move(tokens)), text_(text) {}

    Node Run() {
        Node n = Or();
        if (Peek().kind != Tok::End) Fail("unexpected '" + Peek().text + "'");
        return n;
    }

private:
    const Token& Peek() const { return t_[pos_]; }
    // Stays on the End token instead of passing it, so Peek remains in range however often a
    // method takes.
    Token Take() { return t_[pos_ < t_.size() - 1 ? pos_++ : pos_]; }

    Node Or() {
        Node n = And();
        while (Peek().kind == Tok::Or) {
            Take();
            n = std::make_shared<Logical>(false, n, And());
        }
        return n;
    }
    Node And() {
        Node n = Not();
        while (Peek().kind == Tok::And) {
            Take();
            n = std::make_shared<Logical>(true, n, Not());
        }
        return n;
    }
    Node Not() {
        if (Peek().kind == Tok::Not) {
            Take();
            // The recursion allows NOT NOT. A whole comparison lies below this level, so NOT A = 1
            // negates the comparison and not A.
            return std::make_shared<Negation>(Not());
        }
        return Primary();
    }
    // Parentheses hold conditions, not operands: (A) = 1 fails because no operator follows A
    // inside them.
    Node Primary() {
        if (Peek().kind == Tok::LParen) {
            Take();
            Node n = Or();
            if (Take().kind != Tok::RParen) Fail("missing )");
            return n;
        }
        Operand left = OperandOf(Take());
        if (Peek().kind == Tok::Is) {
            Take();
            bool negated = false;
            if (Peek().kind == Tok::Not) {
                Take();
                negated = true;
            }
            if (Take().kind != Tok::Null) Fail("IS without NULL");
            return std::make_shared<Comparison>(left, negated ? "IS NOT NULL" : "IS NULL", Operand{});
        }
        const Token op = Take();
        if (op.kind != Tok::Op) Fail("comparison expected");
        return std::make_shared<Comparison>(left, op.text, OperandOf(Take()));
    }
    Operand OperandOf(const Token& t) {
        switch (t.kind) {
        case Tok::Name: return Operand{true, t.text, {}};
        case Tok::Text: return Operand{false, {}, Variant(t.text)};
        case Tok::Null: return Operand{};
        case Tok::Number: return Operand{false, {}, NumberOf(t.text)};
        default: Fail("operand expected");
        }
    }
    // A whole number that fits in 64 bits is an integer; any other number is
    // an exact decimal, or a double past the decimal's 38 digits.
    Variant NumberOf(const std::string& text) const {
        const char* end = text.data() + text.size();
        // from_chars takes a leading minus but not a plus.
        const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
        long long whole = 0;
        const auto [p, ec] = std::from_chars(begin, end, whole);
        // For 12.5 the scan stops at the point, so p is not the end and the decimal is tried; a
        // whole number past 64 bits fails through ec.
        if (ec == std::errc() && p == end) return Variant(whole);
        Decimal exact;
        if (Decimal::TryParseNearest(std::string_view(begin, static_cast<size_t>(end - begin)), exact))
            return Variant(exact);
        double approximate = 0;
        const auto [q, error] = std::from_chars(begin, end, approximate);
        // The test of q matters because from_chars reads 1.2 out of 1.2.3 and reports no error.
        if (error == std::errc() && q == end) return Variant(approximate);
        Fail("bad number " + text);
    }
    [[noreturn]] void Fail(const std::string& why) const {
        throw EDatabaseError("Filter expression incorrectly formatted: " + why + " in '" + text_ + "'");
    }

    std::vector<Token> t_;
    const std::string& text_;
    size_t pos_ = 0;
};

} // namespace

std::shared_ptr<const TFilterExpression> TFilterExpression::Parse(const std::string& text) {
    Lexer lexer(text);
    return Parser(lexer.Run(), text).Run();
}

} // namespace platform
