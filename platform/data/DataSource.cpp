/*
 * Passes dataset events on to the links of data-aware controls and keeps each link's active and
 * editing flags. An event enters at the source, which drops it while disabled, otherwise runs its
 * own handler first and then hands the event to its links. A state change makes a link recompute
 * its flags from source and dataset; other events reach only active links, as virtual calls. The
 * field link resolves its field by name and tracks whether the control holds an unwritten value.
 */
#include "platform/data/DataSource.h"

#include <algorithm>

namespace platform {

namespace {
template <typename T>
void Remove(std::vector<T*>& list, T* item) {
    // Keeps the order of the remaining items and does nothing when the item is absent.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
bool IsEditing(TDataSetState s) { return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert; }
} // namespace

// ---------------------------------------------------------------- TDataSource

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() {
    if (dataSet_) Remove(dataSet_->dataSources_, this);
    dataSet_ = nullptr;
    // Each link is detached before UpdateState, so it sees no dataset, turns inactive and reports
    // that while the source still exists.
    for (TDataLink* link : std::vector<TDataLink*>(links_)) {
        link->dataSource_ = nullptr;
        link->UpdateState();
    }
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
}

TDataSetState TDataSource::State() const {
    return dataSet_ && enabled_ ? dataSet_->State() : TDataSetState::dsInactive;
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_) Remove(dataSet_->dataSources_, this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->dataSources_.push_back(this);
    NotifyActiveChanged();
}

void TDataSource::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    NotifyActiveChanged();
}

void TDataSource::NotifyActiveChanged() {
    // A disabled source counts as dsInactive: disabling one over a dataset in dsEdit fires
    // OnStateChange once, then its links drop both active and editing.
    const TDataSetState state = State();
    if (state != lastState_) {
        lastState_ = state;
        if (OnStateChange) OnStateChange(this);
    }
    for (TDataLink* link : std::vector<TDataLink*>(links_)) link->UpdateState();
}

void TDataSource::DataEvent(TDataEvent event, TField* field, int distance) {
    if (!enabled_) return;
    switch (event) {
    case TDataEvent::deUpdateState: {
        const TDataSetState state = State();
        if (state != lastState_) {
            lastState_ = state;
            if (OnStateChange) OnStateChange(this);
        }
        break;
    }
    case TDataEvent::deFieldChange:
    case TDataEvent::deRecordChange:
    case TDataEvent::deDataSetChange:
    case TDataEvent::deDataSetScroll:
    case TDataEvent::deLayoutChange:
        if (OnDataChange) OnDataChange(this, event == TDataEvent::deFieldChange ? field : nullptr);
        break;
    case TDataEvent::deUpdateRecord:
        if (OnUpdateData) OnUpdateData(this);
        break;
    case TDataEvent::deCheckBrowseMode: break;
    }
    // Handlers may add or remove links, so the loop walks a copy and skips any link no longer in
    // the list. A link added meanwhile misses this event.
    for (TDataLink* link : std::vector<TDataLink*>(links_))
        if (std::find(links_.begin(), links_.end(), link) != links_.end()) link->DataEvent(event, field, distance);
}

// ---------------------------------------------------------------- TDataLink

TDataLink::~TDataLink() {
    if (dataSource_) Remove(dataSource_->links_, this);
}

void TDataLink::SetDataSource(TDataSource* source) {
    if (source == dataSource_) return;
    if (dataSource_) Remove(dataSource_->links_, this);
    dataSource_ = source;
    if (dataSource_) dataSource_->links_.push_back(this);
    UpdateState();
}

void TDataLink::UpdateState() {
    TDataSet* dataSet = DataSet();
    const bool active = dataSource_ && dataSource_->Enabled() && dataSet && dataSet->Active();
    if (active != active_) {
        // Stored before the callback because TFieldDataLink::ActiveChanged looks up its field
        // through Active().
        active_ = active;
        ActiveChanged();
    }
    const bool editing = active_ && IsEditing(dataSet->State());
    if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
    }
}

bool TDataLink::Edit() {
    if (!editing_ && active_ && !ReadOnly && dataSource_->AutoEdit &&
        DataSet()->State() == TDataSetState::dsBrowse)
        DataSet()->Edit();
    // Only UpdateState changes editing_, so this turns true only if the dataset's state change
    // reached the link during Edit().
    return editing_;
}

void TDataLink::DataEvent(TDataEvent event, TField* field, int distance) {
    // Handled ahead of the active_ test, since this event is what can wake an inactive link.
    if (event == TDataEvent::deUpdateState) {
        UpdateState();
        return;
    }
    if (!active_) return;
    switch (event) {
    case TDataEvent::deFieldChange:
    case TDataEvent::deRecordChange: RecordChanged(field); break;
    case TDataEvent::deDataSetChange: DataSetChanged(); break;
    case TDataEvent::deDataSetScroll: DataSetScrolled(distance); break;
    case TDataEvent::deLayoutChange: LayoutChanged(); break;
    case TDataEvent::deUpdateRecord: UpdateData(); break;
    case TDataEvent::deCheckBrowseMode: CheckBrowseMode(); break;
    case TDataEvent::deUpdateState: break;
    }
}

// ---------------------------------------------------------------- TFieldDataLink

void TFieldDataLink::SetFieldName(const std::string& name) {
    if (name == fieldName_) return;
    fieldName_ = name;
    UpdateField();
}

void TFieldDataLink::UpdateField() {
    // An inactive link or an unknown name gives null, so the control lets go of its field when the
    // dataset closes.
    TField* field = Active() && !fieldName_.empty() ? DataSet()->FindField(fieldName_) : nullptr;
    if (field == field_) return;
    field_ = field;
    RecordChanged(nullptr);
}

bool TFieldDataLink::CanModify() const {
    return !ReadOnly && field_ && !field_->ReadOnly() && DataSet() && DataSet()->CanModify();
}

bool TFieldDataLink::Edit() {
    // A read-only field never starts an edit, yet the answer can still be true when the dataset
    // was already editing.
    if (CanModify()) TDataLink::Edit();
    return Editing();
}

void TFieldDataLink::ActiveChanged() {
    UpdateField();
    if (OnActiveChange) OnActiveChange();
}

void TFieldDataLink::RecordChanged(TField* field) {
    // A null field means the whole row changed and concerns every link; another field's change is
    // ignored and keeps the pending value.
    if (field && field != field_) return;
    modified_ = false;
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::EditingChanged() {
    if (OnEditingChange) OnEditingChange();
}

void TFieldDataLink::UpdateData() {
    if (!modified_) return;
    if (field_ && OnUpdateData) OnUpdateData();
    // Cleared only after the handler returns, so if it throws before the field is written the
    // value stays pending.
    modified_ = false;
}

void TFieldDataLink::LayoutChanged() { UpdateField(); }

} // namespace platform
