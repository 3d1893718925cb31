#pragma once
// TField: one column of a dataset's current row. A field belongs to its
// dataset (which creates and frees it) and reads and writes the value of the
// dataset's current row, or of its edit buffer while the dataset is in edit
// or insert state. Field objects live as long as their dataset, so pointers to
// them stay valid across Close/Open (a reopened dataset reuses the field of
// the same name and keeps its display settings and events).

#include "platform/core/Variant.h"

#include <functional>
#include <string>

namespace platform {

class TDataSet;

enum class TFieldType { ftUnknown, ftString, ftInteger, ftFloat, ftCurrency, ftBoolean,
                        ftDate, ftDateTime, ftBlob, ftMemo };

// Data fields hold the row's columns; calculated fields are filled by the
// dataset's OnCalcFields; lookup fields take a value from another dataset.
enum class TFieldKind { fkData, fkCalculated, fkLookup };

const char* FieldTypeName(TFieldType type);

class TField {
public:
    using TFieldNotifyEvent = std::function<void(TField* sender)>;
    using TFieldGetTextEvent = std::function<void(TField* sender, std::string& text, bool displayText)>;
    using TFieldSetTextEvent = std::function<void(TField* sender, const std::string& text)>;

    TField(TDataSet* dataSet, std::string fieldName, TFieldType dataType, int size, TFieldKind kind);
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    const std::string& FieldName() const { return fieldName_; }
    TFieldType DataType() const { return dataType_; }
    TFieldKind FieldKind() const { return kind_; }
    // Position in the dataset's field list (0-based).
    int Index() const { return index_; }
    TDataSet* DataSet() const { return dataSet_; }
    // Characters of a text column (0 when unbounded), else 0.
    int Size() const { return size_; }
    // Places after the point its numeric column keeps (-1: any): a value
    // written with more is rounded as the server rounds it when storing.
    int Scale() const { return scale_; }
    // The table this field's column was read from as stored (its OID); 0 when
    // the query computed the value or the field is not a query's column.
    unsigned SourceTable() const { return sourceTable_; }
    bool IsBlob() const { return dataType_ == TFieldType::ftBlob || dataType_ == TFieldType::ftMemo; }

    // Reading. A null reads as "", 0, false or the zero date.
    Variant AsVariant() const;
    Variant Value() const { return AsVariant(); }
    bool IsNull() const;
    std::string AsString() const;
    int64_t AsInteger() const;
    double AsFloat() const;
    // Exact: a numeric column keeps the digits the server sent.
    Decimal AsDecimal() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;

    // Writing: only while the dataset is in edit or insert state (calculated
    // fields only inside OnCalcFields). The value is converted to the
    // field's type, OnValidate may refuse it (the field keeps its former
    // value), then OnChange runs and the data links hear of the change.
    // An empty text stores null, as the database does. A number field keeps
    // decimals and whole numbers exactly (text typed into it too) and a
    // double as a double.
    void SetAsVariant(const Variant& value);
    void SetValue(const Variant& value) { SetAsVariant(value); }
    void SetAsString(const std::string& value);
    void SetAsInteger(int64_t value);
    void SetAsFloat(double value);
    void SetAsDecimal(const Decimal& value);
    void SetAsDateTime(TDateTime value);
    void SetAsBoolean(bool value);
    void Clear() { SetAsVariant(Variant()); }

    // The value before the current edit (as read from the database when
    // cached updates are pending) and the value being written.
    Variant OldValue() const;
    Variant NewValue() const { return AsVariant(); }
    // True when a blob or memo was written since the edit began.
    bool Modified() const;

    // What a grid or a label shows: OnGetText, else DisplayFormat, else AsString.
    std::string DisplayText() const;
    // What an edit box shows while editing: OnGetText, else EditFormat, else AsString.
    std::string Text() const;
    // Writes a text typed by the user: OnSetText, else SetAsString.
    void SetText(const std::string& text);

    const std::string& DisplayLabel() const { return displayLabel_.empty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(const std::string& label) { displayLabel_ = label; }
    const std::string& DisplayFormat() const { return displayFormat_; }
    // A new format redraws the controls that show the dataset, as any change
    // of a field's presentation does.
    void SetDisplayFormat(const std::string& mask);
    const std::string& EditFormat() const { return editFormat_; }
    void SetEditFormat(const std::string& mask) { editFormat_ = mask; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool Required() const { return required_; }
    void SetRequired(bool required) { required_ = required; }
    // Characters a grid column gives the field.
    int DisplayWidth() const;
    void SetDisplayWidth(int width) { displayWidth_ = width; }
    int Alignment() const; // 0 left, 1 right (numbers), as grids align them

    // Lookup fields: the value of LookupResultField in LookupDataSet on the
    // row whose LookupKeyFields equal this dataset's KeyFields (";"-separated).
    TDataSet* LookupDataSet = nullptr;
    std::string KeyFields;
    std::string LookupKeyFields;
    std::string LookupResultField;

    TFieldNotifyEvent OnValidate;
    TFieldNotifyEvent OnChange;
    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;

    // Free for the caller, like a component's tag.
    int Tag = 0;

private:
    friend class TDataSet;
    friend class TRecordImage;
    Variant Convert(const Variant& value) const;

    TDataSet* dataSet_;
    std::string fieldName_;
    TFieldType dataType_;
    int size_;
    int scale_ = -1;
    unsigned sourceTable_ = 0;
    TFieldKind kind_;
    int index_ = -1;
    int slot_ = -1;       // column of the row (data fields) or slot of the calc buffer
    bool declared_ = false; // declared by the program before open (kept when absent)
    std::string displayLabel_;
    std::string displayFormat_;
    std::string editFormat_;
    bool visible_ = true;
    bool readOnly_ = false;
    bool required_ = false;
    int displayWidth_ = 0;
};

} // namespace platform
