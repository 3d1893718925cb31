#pragma once
// TParam and TParams: the named parameters of a statement (":NAME" or ":1"
// in its text). Setting a value through a typed setter also sets the
// parameter's data type and marks it bound.

#include "platform/core/Variant.h"
#include "platform/data/Field.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

enum class TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

class TParam {
public:
    explicit TParam(std::string name, TFieldType dataType = TFieldType::ftUnknown,
                    TParamType paramType = TParamType::ptInput)
        : name_(std::move(name)), dataType_(dataType), paramType_(paramType) {}

    const std::string& Name() const { return name_; }
    TFieldType DataType() const { return dataType_; }
    void SetDataType(TFieldType type) { dataType_ = type; }
    TParamType ParamType() const { return paramType_; }
    void SetParamType(TParamType type) { paramType_ = type; }

    const Variant& Value() const { return value_; }
    // Takes the data type from the value when none was set.
    void SetValue(const Variant& value);
    bool IsNull() const { return value_.IsNull(); }
    // Null value; the data type and Bound stay.
    void Clear() { value_ = Variant(); }
    // True once a value was given (a detail query takes unbound ones from its master).
    bool Bound() const { return bound_; }
    void SetBound(bool bound) { bound_ = bound; }

    std::string AsString() const { return value_.AsString(); }
    int64_t AsInteger() const { return value_.AsInteger(); }
    double AsFloat() const { return value_.AsFloat(); }
    Decimal AsDecimal() const { return value_.AsDecimal(); }
    TDateTime AsDateTime() const { return value_.AsDateTime(); }
    bool AsBoolean() const { return value_.AsBoolean(); }
    Bytes AsBlob() const { return value_.AsBytes(); }

    void SetAsString(const std::string& value) { Assign(TFieldType::ftString, Variant(value)); }
    void SetAsInteger(int64_t value) { Assign(TFieldType::ftInteger, Variant(static_cast<long long>(value))); }
    void SetAsFloat(double value) { Assign(TFieldType::ftFloat, Variant(value)); }
    void SetAsCurrency(double value) { Assign(TFieldType::ftCurrency, Variant(value)); }
    // Sent to the server as the decimal's exact text.
    void SetAsDecimal(const Decimal& value) { Assign(TFieldType::ftFloat, Variant(value)); }
    void SetAsDate(TDateTime value) { Assign(TFieldType::ftDate, Variant(value)); }
    void SetAsDateTime(TDateTime value) { Assign(TFieldType::ftDateTime, Variant(value)); }
    void SetAsBoolean(bool value) { Assign(TFieldType::ftBoolean, Variant(value)); }
    void SetAsBlob(const Bytes& value) { Assign(TFieldType::ftBlob, Variant(value)); }
    void SetAsMemo(const std::string& value) { Assign(TFieldType::ftMemo, Variant(value)); }
    // Takes the field's type and value.
    void AssignField(const TField& field);

private:
    void Assign(TFieldType type, Variant value);

    std::string name_;
    TFieldType dataType_;
    TParamType paramType_;
    Variant value_;
    bool bound_ = false;
};

// The data type a value of this kind is sent as when none was set.
TFieldType FieldTypeOfVariant(const Variant& value);

class TParams {
public:
    TParams() = default;
    TParams(const TParams&) = delete;
    TParams& operator=(const TParams&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    TParam* Items(int index) const;
    TParam* operator[](int index) const { return Items(index); }
    // Without regard to case; ParamByName raises "Parameter 'X' not found".
    TParam* FindParam(const std::string& name) const;
    TParam* ParamByName(const std::string& name) const;
    TParam* CreateParam(TFieldType type, const std::string& name, TParamType paramType = TParamType::ptInput);
    void Clear() {
        items_.clear();
        byName_.clear();
    }
    // Copies value, type and Bound of the parameters of the same name.
    void AssignValues(const TParams& source);

private:
    std::vector<std::unique_ptr<TParam>> items_;
    // The first parameter of each name, by its upper-case form: a statement
    // may have thousands.
    std::unordered_map<std::string, TParam*> byName_;
};

} // namespace platform
