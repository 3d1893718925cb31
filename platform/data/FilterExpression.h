#pragma once
// The filter expression of a dataset, parsed once and evaluated per row:
//   NAME = 'x' AND (CODE = 1 OR CODE >= 5) AND NOT [Nome Fantasia] IS NULL
// Comparisons = <> != < > <= >=, AND, OR, NOT, parentheses, IS [NOT] NULL,
// text in '...' ('' for a quote, a trailing * for a prefix with = or <>),
// numbers with "." for decimals, NULL. A comparison with a null is false.

#include "platform/core/Variant.h"
#include "platform/data/Field.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class TFilterExpression {
public:
    // Raises EDatabaseError for a malformed expression.
    static std::shared_ptr<const TFilterExpression> Parse(const std::string& text);
    virtual ~TFilterExpression() = default;

    // A field of the row by name: its value and type; null field when the
    // name is unknown (raises "Field 'X' not found").
    using FieldReader = std::function<Variant(const std::string& name, TFieldType& type)>;
    virtual bool Evaluate(const FieldReader& read, bool caseInsensitive) const = 0;
};

// Compares a field value with a key as Locate and filters do, converting the
// key to the field's type. Answers <0, 0, >0; sets comparable to false when
// the key cannot be converted.
int CompareFieldValue(const Variant& value, TFieldType type, const Variant& key, bool caseInsensitive,
                      bool& comparable);

} // namespace platform
