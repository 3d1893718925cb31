#pragma once
// Variant: the loosely typed value that fields, parameters and look-ups pass
// around. Null is a value of its own; conversions follow the platform's rules
// (a null reads as 0, "" or false; text converts with the workstation's
// separators) and raise EConvertError when a value cannot be converted.
//
// A Float is a number with a fraction, held either as a double or as an exact
// Decimal (numeric columns, amounts typed by a user): both report
// VarType::Float and convert alike, so code written for doubles keeps
// working, while AsDecimal gives a decimal's exact digits (IsDecimal says
// which is held).

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

using Bytes = std::vector<unsigned char>;

enum class VarType { Null, Integer, Float, Text, DateTime, Boolean, Bytes };

class Variant {
public:
    Variant() = default;
    Variant(int v) : value_(static_cast<int64_t>(v)) {}
    Variant(long v) : value_(static_cast<int64_t>(v)) {}
    Variant(long long v) : value_(static_cast<int64_t>(v)) {}
    Variant(double v) : value_(v) {}
    Variant(const Decimal& v) : value_(v) {}
    Variant(const char* v) : value_(std::string(v)) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(TDateTime v) : value_(v) {}
    Variant(bool v) : value_(v) {}
    Variant(Bytes v) : value_(std::move(v)) {}

    static Variant Null() { return Variant(); }

    VarType Type() const { return IsDecimal() ? VarType::Float : static_cast<VarType>(value_.index()); }
    bool IsNull() const { return value_.index() == 0; }
    bool IsNumeric() const { return Type() == VarType::Integer || Type() == VarType::Float; }
    bool IsDecimal() const { return std::holds_alternative<Decimal>(value_); }

    int64_t AsInteger() const;
    double AsFloat() const;
    // Exact for integers and decimals; a double gives its shortest text
    // (0.1 gives 0.1); text is read with the workstation's separator.
    Decimal AsDecimal() const;
    std::string AsString() const&;
    // The same, moving a text out of a value about to go (no copy).
    std::string AsString() &&;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    Bytes AsBytes() const;

    // Same type and value; numbers compare by value across integer, decimal
    // and double (exactly unless a double is involved).
    bool operator==(const Variant& other) const;

private:
    // In VarType's order, then the decimal (a Float).
    std::variant<std::monostate, int64_t, double, std::string, TDateTime, bool, Bytes, Decimal> value_;
};

// A readable name of the type, for messages.
const char* VarTypeName(VarType type);

} // namespace platform
