/*
 * Gives a repeated panel its row texts and row selection, and gives a navigator strip its buttons
 * and their effect on a dataset. The panel's columns are not stored: they are gathered from the
 * bound controls on each call. Both classes take the focus off the form's active control before
 * acting on the dataset, so that typed text reaches its field first.
 */
#include "platform/ui/DBCtrlGrid.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"

namespace platform {

// ---- TDBCtrlGrid ------------------------------------------------------------

TDBCtrlGrid::TDBCtrlGrid(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
}

TDBCtrlGrid::~TDBCtrlGrid() = default;

namespace {

// Walks depth first, so fields on a nested panel come at that panel's place in the order. Bound
// controls with no field are skipped, and a field shown by two controls appears twice.
void CollectFields(const TWinControl& parent, std::vector<TField*>& fields) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl* control = parent.Controls(i);
        if (auto* bound = dynamic_cast<const TFieldControl*>(control); bound && bound->Field())
            fields.push_back(bound->Field());
        if (auto* win = dynamic_cast<const TWinControl*>(control)) CollectFields(*win, fields);
    }
}

} // namespace

std::vector<TField*> TDBCtrlGrid::PanelFields() const {
    std::vector<TField*> fields;
    CollectFields(*this, fields);
    return fields;
}

std::vector<std::string> TDBCtrlGrid::RowTexts(int recNo) const {
    std::vector<std::string> texts;
    TDataSet* dataSet = DataSet();
    // Without an open dataset the result is empty, not a list of blank texts.
    if (!dataSet || !dataSet->Active()) return texts;
    for (TField* field : PanelFields()) texts.push_back(dataSet->DisplayTextAt(recNo, field));
    return texts;
}

bool TDBCtrlGrid::SelectRowByUser(int recNo) {
    TDataSet* dataSet = DataSet();
    // Tested before anything else, so a refused row leaves both the focus and a pending edit
    // alone.
    if (!dataSet || !dataSet->HasRecord(recNo)) return false;
    // Leaving a panel writes what was typed in it, as the focus moving away would.
    if (TCustomForm* form = ParentForm(); form && ContainsControl(form->ActiveControl())) form->SetActiveControl(nullptr);
    // Comes after the focus has moved, so that the text just written to the field belongs to the
    // edit settled here, and before SetRecNo leaves the row.
    dataSet->CheckBrowseMode();
    dataSet->SetRecNo(recNo);
    return true;
}

// ---- TDBNavigator -----------------------------------------------------------

namespace {

struct NavButtonText {
    TNavigateBtn kind;
    const char* name;
    const char* hint;
};

// The order here is the order in which the buttons are created and placed.
const NavButtonText kNavButtons[] = {
    {TNavigateBtn::nbFirst, "nbFirst", "Primeiro"},    {TNavigateBtn::nbPrior, "nbPrior", "Anterior"},
    {TNavigateBtn::nbNext, "nbNext", "Próximo"},       {TNavigateBtn::nbLast, "nbLast", "Último"},
    {TNavigateBtn::nbInsert, "nbInsert", "Inserir"},   {TNavigateBtn::nbDelete, "nbDelete", "Excluir"},
    {TNavigateBtn::nbEdit, "nbEdit", "Editar"},        {TNavigateBtn::nbPost, "nbPost", "Gravar"},
    {TNavigateBtn::nbCancel, "nbCancel", "Cancelar"},  {TNavigateBtn::nbRefresh, "nbRefresh", "Atualizar"},
};

} // namespace

TDBNavigator::TDBNavigator(TComponent* owner) : TWinControl(owner) {
    for (const NavButtonText& text : kNavButtons) {
        // The navigator is both owner and parent, so the buttons go with it and the handler's
        // captured pointer does not outlive it.
        auto* button = new TNavButton(this, text.kind);
        button->SetName(text.name);
        button->SetHint(text.hint);
        button->SetParent(this);
        const TNavigateBtn kind = text.kind;
        button->OnClick = [this, kind](TComponent*) { BtnClick(kind); };
        buttons_.push_back(button);
    }
}

void TDBNavigator::SetDataSource(TDataSource* source) {
    if (dataSource_) dataSource_->RemoveFreeNotification(this);
    dataSource_ = source;
    if (dataSource_) dataSource_->FreeNotification(this);
}

void TDBNavigator::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == dataSource_) dataSource_ = nullptr;
}

void TDBNavigator::SetVisibleButtons(const std::set<TNavigateBtn>& buttons) {
    // An empty set hides the whole strip. Hidden buttons stay in buttons_, so Button still finds
    // them.
    for (TNavButton* button : buttons_) button->SetVisible(buttons.count(button->Kind()) > 0);
}

TNavButton* TDBNavigator::Button(TNavigateBtn kind) const {
    for (TNavButton* button : buttons_)
        if (button->Kind() == kind) return button;
    return nullptr;
}

// Cancel leaves the focus where it is, because moving it would write the typed text to the field
// just before the edit is dropped.
void TDBNavigator::BtnClick(TNavigateBtn kind) {
    TDataSet* dataSet = dataSource_ ? dataSource_->DataSet() : nullptr;
    if (dataSet && dataSet->Active()) {
        // What the user typed in the focused control reaches its field first.
        if (TCustomForm* form = ParentForm(); form && kind != TNavigateBtn::nbCancel) form->SetActiveControl(nullptr);
        switch (kind) {
        case TNavigateBtn::nbFirst: dataSet->First(); break;
        case TNavigateBtn::nbPrior: dataSet->Prior(); break;
        case TNavigateBtn::nbNext: dataSet->Next(); break;
        case TNavigateBtn::nbLast: dataSet->Last(); break;
        case TNavigateBtn::nbInsert: dataSet->Insert(); break;
        case TNavigateBtn::nbDelete:
            // Delete on an empty dataset does nothing, but OnNavClick still runs below.
            if (dataSet->IsEmpty()) break;
            dataSet->Delete();
            break;
        case TNavigateBtn::nbEdit: dataSet->Edit(); break;
        case TNavigateBtn::nbPost: dataSet->Post(); break;
        case TNavigateBtn::nbCancel: dataSet->Cancel(); break;
        case TNavigateBtn::nbRefresh: dataSet->Refresh(); break;
        }
    }
    // Runs even with no dataset or a closed one, so a handler can act on the click by itself. An
    // exception from the dataset call above skips it.
    if (OnNavClick) OnNavClick(this, kind);
}

} // namespace platform
