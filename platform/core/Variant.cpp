/*
 * Converts the held value to the type a caller asks for, switching on Type() so that each std::get
 * names the alternative really held. Float stands for two alternatives, so its branches ask
 * IsDecimal() before reading. Conversions with no meaning leave the switch and end in
 * CannotConvert, while text goes to the parsers, which decide whether it is acceptable. Equality
 * is built on the same conversions when both sides are numbers.
 */
#include "platform/core/Variant.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

#include <cmath>

namespace platform {

// These are the words used in messages, and some differ from the enumerators: Float reads
// "Double", Text "String" and DateTime "Date".
const char* VarTypeName(VarType type) {
    switch (type) {
    case VarType::Null: return "Null";
    case VarType::Integer: return "Integer";
    case VarType::Float: return "Double";
    case VarType::Text: return "String";
    case VarType::DateTime: return "Date";
    case VarType::Boolean: return "Boolean";
    case VarType::Bytes: return "Bytes";
    }
    return "Unknown";
}

namespace {
// Being noreturn, it can close a converter without a return value after it. Bytes read as a float
// give "Could not convert variant of type (Bytes) into type (Double)".
[[noreturn]] void CannotConvert(VarType from, const char* to) {
    throw EConvertError(std::string("Could not convert variant of type (") + VarTypeName(from) +
                        ") into type (" + to + ")");
}
} // namespace

int64_t Variant::AsInteger() const {
    switch (Type()) {
    case VarType::Null: return 0;
    case VarType::Integer: return std::get<int64_t>(value_);
    case VarType::Float:
        if (IsDecimal()) return std::get<Decimal>(value_).ToInt64();
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        return static_cast<int64_t>(std::llround(std::get<double>(value_)));
    case VarType::Boolean: return std::get<bool>(value_) ? 1 : 0;
    // A date drops its fraction instead of rounding, so 45000.75 gives 45000.
    case VarType::DateTime: return static_cast<int64_t>(std::get<TDateTime>(value_).value);
    case VarType::Text: {
        const std::string& s = std::get<std::string>(value_);
        int64_t i = 0;
        // The integer reading comes first because a double cannot hold every whole number above
        // 2^53. Only text that fails it is read as a double and rounded.
        if (TryStrToInt(s, i)) return i;
        double d = 0;
        if (TryStrToFloat(s, d)) return static_cast<int64_t>(std::llround(d));
        throw EConvertError("'" + s + "' is not a valid integer value", TConvertFault::kNotANumber, s);
    }
    case VarType::Bytes: break;
    }
    CannotConvert(Type(), "Integer");
}

double Variant::AsFloat() const {
    switch (Type()) {
    case VarType::Null: return 0.0;
    case VarType::Integer: return static_cast<double>(std::get<int64_t>(value_));
    case VarType::Float: return IsDecimal() ? std::get<Decimal>(value_).ToDouble() : std::get<double>(value_);
    case VarType::Boolean: return std::get<bool>(value_) ? 1.0 : 0.0;
    case VarType::DateTime: return std::get<TDateTime>(value_).value;
    case VarType::Text: return StrToFloat(std::get<std::string>(value_));
    case VarType::Bytes: break;
    }
    CannotConvert(Type(), "Double");
}

Decimal Variant::AsDecimal() const {
    switch (Type()) {
    case VarType::Null: return Decimal();
    case VarType::Integer: return Decimal(static_cast<long long>(std::get<int64_t>(value_)));
    case VarType::Float:
        // A held decimal is returned as it is; going through a double could change its digits.
        return IsDecimal() ? std::get<Decimal>(value_) : Decimal::FromDouble(std::get<double>(value_));
    case VarType::Boolean: return Decimal(std::get<bool>(value_) ? 1 : 0);
    case VarType::DateTime: return Decimal::FromDouble(std::get<TDateTime>(value_).value);
    case VarType::Text: return StrToDecimal(std::get<std::string>(value_));
    case VarType::Bytes: break;
    }
    CannotConvert(Type(), "Decimal");
}

// No type is refused here. Bytes are copied one for one into the string, with no check that they
// form valid UTF-8.
std::string Variant::AsString() const& {
    switch (Type()) {
    case VarType::Null: return {};
    case VarType::Integer: return IntToStr(std::get<int64_t>(value_));
    case VarType::Float:
        return IsDecimal() ? DecimalToStr(std::get<Decimal>(value_)) : FloatToStr(std::get<double>(value_));
    case VarType::Text: return std::get<std::string>(value_);
    case VarType::DateTime: return DateTimeToStr(std::get<TDateTime>(value_));
    case VarType::Boolean: return std::get<bool>(value_) ? "True" : "False";
    case VarType::Bytes: {
        const Bytes& b = std::get<Bytes>(value_);
        return std::string(b.begin(), b.end());
    }
    }
    return {};
}

std::string Variant::AsString() && {
    // Chosen for temporaries and moved values. After the move this value is still a Text, but its
    // content is unspecified. Other types go to the const overload.
    if (auto* text = std::get_if<std::string>(&value_)) return std::move(*text);
    return static_cast<const Variant&>(*this).AsString();
}

TDateTime Variant::AsDateTime() const {
    switch (Type()) {
    case VarType::Null: return TDateTime();
    case VarType::Integer: return TDateTime(static_cast<double>(std::get<int64_t>(value_)));
    // AsFloat covers both the double and the decimal, so no second check is needed. Booleans and
    // bytes are refused below.
    case VarType::Float: return TDateTime(AsFloat());
    case VarType::DateTime: return std::get<TDateTime>(value_);
    case VarType::Text: return StrToDateTime(std::get<std::string>(value_));
    default: break;
    }
    CannotConvert(Type(), "Date");
}

bool Variant::AsBoolean() const {
    switch (Type()) {
    case VarType::Null: return false;
    case VarType::Integer: return std::get<int64_t>(value_) != 0;
    // Any value but zero is true, without rounding: 0.4 is true here although AsInteger gives 0
    // for it.
    case VarType::Float: return IsDecimal() ? !std::get<Decimal>(value_).IsZero() : std::get<double>(value_) != 0.0;
    case VarType::Boolean: return std::get<bool>(value_);
    case VarType::Text: {
        const std::string& s = std::get<std::string>(value_);
        // Only these spellings are accepted. "2" raises although the integer 2 is true, and an
        // empty text raises although a null reads as false.
        if (s == "True" || s == "true" || s == "TRUE" || s == "1") return true;
        if (s == "False" || s == "false" || s == "FALSE" || s == "0" ) return false;
        throw EConvertError("'" + s + "' is not a valid boolean value");
    }
    default: break;
    }
    CannotConvert(Type(), "Boolean");
}

Bytes Variant::AsBytes() const {
    switch (Type()) {
    case VarType::Null: return {};
    case VarType::Bytes: return std::get<Bytes>(value_);
    // The text's bytes are taken unchanged, the reverse of AsString for bytes. Numbers, dates and
    // booleans are refused.
    case VarType::Text: {
        const std::string& s = std::get<std::string>(value_);
        return Bytes(s.begin(), s.end());
    }
    default: break;
    }
    CannotConvert(Type(), "Bytes");
}

bool Variant::operator==(const Variant& other) const {
    if (IsNumeric() && other.IsNumeric()) {
        // One double makes both sides compare as doubles, so the integer 9007199254740993 equals
        // the double 9007199254740992. Without a double, both compare as decimals.
        const bool anyDouble = std::holds_alternative<double>(value_) || std::holds_alternative<double>(other.value_);
        return anyDouble ? AsFloat() == other.AsFloat() : AsDecimal() == other.AsDecimal();
    }
    // The alternatives must match before the values are compared, so the text "1" and the boolean
    // true both differ from the integer 1. Two nulls are equal.
    return value_ == other.value_;
}

} // namespace platform
