#pragma once
// Variant: the loosely typed value that fields, parameters and look-ups pass
// around. Null is a value of its own; conversions follow the platform's rules
// (a null reads as 0, "" or false; text converts with the workstation's
// separators) and raise EConvertError when a value cannot be converted.

#include "platform/core/DateTime.h"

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
    Variant(const char* v) : value_(std::string(v)) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(TDateTime v) : value_(v) {}
    Variant(bool v) : value_(v) {}
    Variant(Bytes v) : value_(std::move(v)) {}

    static Variant Null() { return Variant(); }

    VarType Type() const { return static_cast<VarType>(value_.index()); }
    bool IsNull() const { return value_.index() == 0; }
    bool IsNumeric() const { return Type() == VarType::Integer || Type() == VarType::Float; }

    int64_t AsInteger() const;
    double AsFloat() const;
    std::string AsString() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    Bytes AsBytes() const;

    // Same type and value; numbers compare by value across integer and float.
    bool operator==(const Variant& other) const;

private:
    std::variant<std::monostate, int64_t, double, std::string, TDateTime, bool, Bytes> value_;
};

// A readable name of the type, for messages.
const char* VarTypeName(VarType type);

} // namespace platform
