/*
 * Holds a statement's parameters in order and finds them by upper-cased name; each carries a
 * value, a data type and a bound mark, which TQuery reads when it binds.
 */
#include "platform/data/Param.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace platform {

TFieldType FieldTypeOfVariant(const Variant& value) {
    switch (value.Type()) {
    case VarType::Null: return TFieldType::ftUnknown;
    case VarType::Integer: return TFieldType::ftInteger;
    case VarType::Float: return TFieldType::ftFloat;
    case VarType::Text: return TFieldType::ftString;
    case VarType::DateTime: return TFieldType::ftDateTime;
    case VarType::Boolean: return TFieldType::ftBoolean;
    case VarType::Bytes: return TFieldType::ftBlob;
    }
    return TFieldType::ftUnknown;
}

// The type is taken once: after 5 the parameter is ftInteger and stays so when a text follows. A
// null leaves an unknown type unknown but still counts as bound.
void TParam::SetValue(const Variant& value) {
    value_ = value;
    if (dataType_ == TFieldType::ftUnknown) dataType_ = FieldTypeOfVariant(value);
    bound_ = true;
}

void TParam::Assign(TFieldType type, Variant value) {
    dataType_ = type;
    value_ = std::move(value);
    bound_ = true;
}

void TParam::AssignField(const TField& field) {
    dataType_ = field.DataType();
    value_ = field.AsVariant();
    bound_ = true;
}

TParam* TParams::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EDatabaseError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)].get();
}

TParam* TParams::FindParam(const std::string& name) const {
    const auto found = byName_.find(UpperCase(name));
    return found == byName_.end() ? nullptr : found->second;
}

TParam* TParams::ParamByName(const std::string& name) const {
    TParam* param = FindParam(name);
    if (!param) throw EDatabaseError("Parameter '" + name + "' not found");
    return param;
}

// A repeated name is reachable by index only, as try_emplace keeps the first. The pointer stays
// valid while the list grows, since the vector moves only the owning pointers, and ends with
// Clear.
TParam* TParams::CreateParam(TFieldType type, const std::string& name, TParamType paramType) {
    items_.push_back(std::make_unique<TParam>(name, type, paramType));
    byName_.try_emplace(UpperCase(name), items_.back().get());
    return items_.back().get();
}

// A parameter without a namesake in source keeps what it has. The copy takes the whole object,
// including the name's spelling and the parameter type.
void TParams::AssignValues(const TParams& source) {
    for (const auto& p : items_) {
        const TParam* from = source.FindParam(p->Name());
        if (!from) continue;
        *p = *from;
    }
}

} // namespace platform
