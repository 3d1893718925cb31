#pragma once
// TDataSource joins a dataset to the data-aware controls that show it. Each
// control holds a TDataLink (usually a TFieldDataLink) on the source; the
// dataset tells its sources what changed, and each source tells its links.

#include "platform/core/Component.h"
#include "platform/data/DataSet.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class TDataLink;

class TDataSource : public TComponent {
public:
    using TDataChangeEvent = std::function<void(TDataSource* sender, TField* field)>;

    explicit TDataSource(TComponent* owner = nullptr);
    ~TDataSource() override;
    const char* ClassName() const override { return "TDataSource"; }

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    // The dataset's state; inactive without a dataset or while disabled.
    TDataSetState State() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // When true, a control that starts editing puts the dataset into edit.
    bool AutoEdit = true;

    TNotifyEvent OnStateChange;
    TDataChangeEvent OnDataChange; // field is null for a change of the whole row
    TNotifyEvent OnUpdateData;

    const std::vector<TDataLink*>& DataLinks() const { return links_; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TDataSet;
    friend class TDataLink;
    void DataEvent(TDataEvent event, TField* field, int distance);
    void NotifyActiveChanged();

    TDataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    TDataSetState lastState_ = TDataSetState::dsInactive;
    std::vector<TDataLink*> links_;
};

// The link of one data-aware control (or of a detail query) to a data source.
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }
    // The source is enabled and its dataset open.
    bool Active() const { return active_; }
    // The dataset is in edit or insert state.
    bool Editing() const { return editing_; }
    // Puts the dataset into edit when the source's AutoEdit allows; answers Editing().
    virtual bool Edit();
    bool ReadOnly = false;

protected:
    friend class TDataSource;
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void RecordChanged(TField* field) {}
    virtual void EditingChanged() {}
    // Write the control's pending value into its field (before Post).
    virtual void UpdateData() {}
    virtual void DataSetScrolled(int distance) { DataSetChanged(); }
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void CheckBrowseMode() {}

private:
    void DataEvent(TDataEvent event, TField* field, int distance);
    void UpdateState();

    TDataSource* dataSource_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
};

// The link of a control that shows one field.
class TFieldDataLink : public TDataLink {
public:
    using TLinkEvent = std::function<void()>;

    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(const std::string& name);
    // The field on the linked dataset, or null.
    TField* Field() const { return field_; }
    // The control holds a value not yet written to the field.
    bool Modified() const { return modified_; }
    void SetModified() { modified_ = true; }
    // Forgets the control's pending value and shows the field's again.
    void Reset() { RecordChanged(nullptr); }
    bool Edit() override;
    // A field can be written: link active, field present and not read-only.
    bool CanModify() const;

    TLinkEvent OnDataChange;   // show the field's value
    TLinkEvent OnUpdateData;   // write the control's value into the field
    TLinkEvent OnActiveChange;
    TLinkEvent OnEditingChange;

protected:
    void ActiveChanged() override;
    void RecordChanged(TField* field) override;
    void EditingChanged() override;
    void UpdateData() override;
    void LayoutChanged() override;

private:
    void UpdateField();

    std::string fieldName_;
    TField* field_ = nullptr;
    bool modified_ = false;
};

} // namespace platform
