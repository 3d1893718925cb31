/*
 * Turns a field's value between its stored Variant, typed C++ values and the text a window shows
 * or edits. The field holds no value itself: reads and writes go to its dataset, which gets the
 * field as the key. Convert brings an incoming value to the field's type, turning blank text into
 * null and rounding numbers to the column's places. DisplayText and Text put a handler first, then
 * a mask, then the plain AsString form, while SetText is the way back from edited text.
 */
#include "platform/data/Field.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/DataSet.h"

#include <cmath>

namespace platform {

const char* FieldTypeName(TFieldType type) {
    switch (type) {
    case TFieldType::ftUnknown: return "Unknown";
    case TFieldType::ftString: return "String";
    case TFieldType::ftInteger: return "Integer";
    case TFieldType::ftFloat: return "Float";
    case TFieldType::ftCurrency: return "Currency";
    case TFieldType::ftBoolean: return "Boolean";
    case TFieldType::ftDate: return "Date";
    case TFieldType::ftDateTime: return "DateTime";
    case TFieldType::ftBlob: return "Blob";
    case TFieldType::ftMemo: return "Memo";
    }
    return "Unknown";
}

namespace {
bool IsNumeric(TFieldType type) {
    return type == TFieldType::ftInteger || type == TFieldType::ftFloat || type == TFieldType::ftCurrency;
}
bool IsText(const Variant& v) { return v.Type() == VarType::Text; }

// A number field's value: exact where the value is (decimals, whole numbers,
// text that reads as a decimal), a double where it came as one.
Variant NumberValue(const Variant& value) {
    // Decimals pass untouched and whole numbers become decimals, so neither goes through binary
    // floating point. Text is tried as a decimal first, and StrToFloat gets only what that
    // refuses.
    if (value.IsDecimal()) return value;
    if (value.Type() == VarType::Integer) return Variant(value.AsDecimal());
    if (IsText(value)) {
        const std::string text = Trim(value.AsString());
        Decimal exact;
        if (TryStrToDecimal(text, exact)) return Variant(exact);
        return Variant(StrToFloat(text));
    }
    return Variant(value.AsFloat());
}

// A number at its column's places, rounded half away from zero as the server
// stores it, so that what the field shows after a post is what was stored.
Variant AtScale(const Variant& value, int scale) {
    // A negative scale means the column has no fixed places, so the value stays as it came. With
    // scale 2, decimal 2.345 becomes 2.35, while 2.3 is returned as it is, not padded to 2.30.
    if (scale < 0 || value.IsNull()) return value;
    if (value.IsDecimal()) {
        const Decimal exact = value.AsDecimal();
        return exact.Scale() > scale ? Variant(exact.Round(scale)) : value;
    }
    const double number = value.AsFloat();
    // NaN and the infinities have no decimal form, so they leave before FromDouble.
    if (!std::isfinite(number)) return value;
    try {
        const Decimal exact = Decimal::FromDouble(number);
        // A double that already fits the scale stays a double; only one that needs rounding comes
        // back as a decimal.
        return exact.Scale() > scale ? Variant(exact.Round(scale)) : value;
    } catch (const Exception&) {
        return value; // beyond what a decimal holds: the server refuses it
    }
}

// The text of a number field through a mask, with every digit of a decimal.
std::string FormatNumber(const std::string& mask, const Variant& value) {
    return value.IsDecimal() ? FormatFloat(mask, value.AsDecimal()) : FormatFloat(mask, value.AsFloat());
}
} // namespace

// The dataset pointer is kept, not owned, and must be valid before any value is read or written,
// since the accessors use it unchecked.
TField::TField(TDataSet* dataSet, std::string fieldName, TFieldType dataType, int size, TFieldKind kind)
    : dataSet_(dataSet), fieldName_(std::move(fieldName)), dataType_(dataType), size_(size), kind_(kind) {}

Variant TField::AsVariant() const { return dataSet_->ReadField(*this); }

bool TField::IsNull() const { return AsVariant().IsNull(); }

std::string TField::AsString() const {
    // Only the two date types are formatted here; the rest take the dataset's text directly. For
    // dates the null test must come before AsDateTime, so that null gives empty text rather than a
    // formatted date.
    if (dataType_ != TFieldType::ftDate && dataType_ != TFieldType::ftDateTime) return dataSet_->ReadText(*this);
    const Variant v = AsVariant();
    if (v.IsNull()) return {};
    return dataType_ == TFieldType::ftDate ? DateToStr(v.AsDateTime()) : DateTimeToStr(v.AsDateTime());
}

int64_t TField::AsInteger() const { return dataSet_->ReadInteger(*this); }
double TField::AsFloat() const { return dataSet_->ReadFloat(*this); }
Decimal TField::AsDecimal() const { return AsVariant().AsDecimal(); }
TDateTime TField::AsDateTime() const { return dataSet_->ReadDateTime(*this); }
bool TField::AsBoolean() const { return AsVariant().AsBoolean(); }

Variant TField::Convert(const Variant& value) const {
    if (value.IsNull()) return value;
    // The database keeps no empty text: '' is null, as on the original server.
    if (IsText(value) && (value.AsString().empty() || (dataType_ != TFieldType::ftString &&
                                                       dataType_ != TFieldType::ftMemo &&
                                                       Trim(value.AsString()).empty())))
        return Variant();
    switch (dataType_) {
    case TFieldType::ftString:
    case TFieldType::ftMemo: return Variant(value.AsString());
    case TFieldType::ftInteger:
        // Text is trimmed before parsing, so " 42 " gives 42.
        return Variant(static_cast<long long>(IsText(value) ? StrToInt(Trim(value.AsString())) : value.AsInteger()));
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency: return AtScale(NumberValue(value), scale_);
    // The time of day is dropped, so a date field holds whole days.
    case TFieldType::ftDate: return Variant(DateOf(value.AsDateTime()));
    case TFieldType::ftDateTime: return Variant(value.AsDateTime());
    case TFieldType::ftBoolean: return Variant(value.AsBoolean());
    case TFieldType::ftBlob: return Variant(value.AsBytes());
    case TFieldType::ftUnknown: break;
    }
    return value;
}

// The typed setters below all wrap their value and end here, so a write has one path into the
// dataset. No conversion happens on this side of the call.
void TField::SetAsVariant(const Variant& value) { dataSet_->WriteField(*this, value); }
void TField::SetAsString(const std::string& value) { SetAsVariant(Variant(value)); }
void TField::SetAsInteger(int64_t value) { SetAsVariant(Variant(static_cast<long long>(value))); }
void TField::SetAsFloat(double value) { SetAsVariant(Variant(value)); }
void TField::SetAsDecimal(const Decimal& value) { SetAsVariant(Variant(value)); }
void TField::SetAsDateTime(TDateTime value) { SetAsVariant(Variant(value)); }
void TField::SetAsBoolean(bool value) { SetAsVariant(Variant(value)); }

Variant TField::OldValue() const { return dataSet_->FieldOldValue(*this); }
bool TField::Modified() const { return dataSet_->FieldModified(*this); }

std::string TField::DisplayText() const {
    // A handler takes over completely, even for null values and masks; if it leaves the text
    // alone, the result is empty. The last argument is true here and false in Text, which lets one
    // handler tell showing from editing.
    if (OnGetText) {
        std::string text;
        OnGetText(const_cast<TField*>(this), text, true);
        return text;
    }
    const Variant v = AsVariant();
    if (v.IsNull()) return {};
    // Masks apply to numbers and dates only; a field of another type falls through to AsString
    // even when a mask is set.
    if (!displayFormat_.empty()) {
        if (IsNumeric(dataType_)) return FormatNumber(displayFormat_, v);
        if (dataType_ == TFieldType::ftDate || dataType_ == TFieldType::ftDateTime)
            return FormatDateTime(displayFormat_, v.AsDateTime());
    }
    return AsString();
}

std::string TField::Text() const {
    if (OnGetText) {
        std::string text;
        OnGetText(const_cast<TField*>(this), text, false);
        return text;
    }
    // Only numbers use a mask while editing. A date field with a display mask is still edited in
    // its AsString form.
    if (IsNumeric(dataType_)) {
        // An edit shows the edit mask, or the display mask when there is none.
        const std::string& mask = editFormat_.empty() ? displayFormat_ : editFormat_;
        const Variant v = AsVariant();
        if (!mask.empty() && !v.IsNull()) return FormatNumber(mask, v);
    }
    return AsString();
}

void TField::SetText(const std::string& text) {
    // With a handler set, nothing is written here: the handler itself has to store the value.
    if (OnSetText)
        OnSetText(this, text);
    else
        SetAsString(text);
}

int TField::DisplayWidth() const {
    // A width set explicitly wins. Otherwise a string takes its column size, or 20 when the size
    // is unknown (0).
    if (displayWidth_ > 0) return displayWidth_;
    switch (dataType_) {
    case TFieldType::ftString: return size_ > 0 ? size_ : 20;
    case TFieldType::ftDate: return 10;
    case TFieldType::ftDateTime: return 18;
    case TFieldType::ftBoolean: return 5;
    default: return 10;
    }
}

int TField::Alignment() const { return IsNumeric(dataType_) ? 1 : 0; }

void TField::SetDisplayFormat(const std::string& mask) {
    // Setting the same mask again returns early and so raises no event. A real change notifies the
    // dataset only while it is active.
    if (mask == displayFormat_) return;
    displayFormat_ = mask;
    if (dataSet_ && dataSet_->Active()) dataSet_->DataEvent(TDataEvent::deDataSetChange);
}

} // namespace platform
