/*
 * Reads and writes a component's texts by property name, trying controls first, then menu items,
 * then types that implement TTextProperties. The first match decides: a control asked for an
 * unknown property gives false without trying the rest. A null component matches nothing and also
 * gives false.
 */
#include "platform/ui/ComponentText.h"

#include "platform/core/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

namespace platform {

bool SetComponentText(TComponent* component, const std::string& property, const std::string& value) {
    // Both names reach the same text: on a control or menu item, "Text" is handled as its caption.
    const bool caption = SameText(property, "Caption") || SameText(property, "Text");
    const bool hint = SameText(property, "Hint");
    if (auto* control = dynamic_cast<TControl*>(component)) {
        if (caption) control->SetCaption(value);
        else if (hint) control->SetHint(value);
        return caption || hint;
    }
    if (auto* item = dynamic_cast<TMenuItem*>(component)) {
        if (caption) item->SetCaption(value);
        else if (hint) item->SetHint(value);
        return caption || hint;
    }
    if (auto* texts = dynamic_cast<TTextProperties*>(component)) return texts->SetTextProperty(property, value);
    return false;
}

bool GetComponentText(const TComponent* component, const std::string& property, std::string& value) {
    const bool caption = SameText(property, "Caption") || SameText(property, "Text");
    const bool hint = SameText(property, "Hint");
    if (auto* control = dynamic_cast<const TControl*>(component)) {
        if (caption) value = control->Caption();
        else if (hint) value = control->Hint();
        // On false for a control or menu item, value is left as the caller passed it.
        return caption || hint;
    }
    if (auto* item = dynamic_cast<const TMenuItem*>(component)) {
        if (caption) value = item->Caption();
        else if (hint) value = item->Hint();
        return caption || hint;
    }
    if (auto* texts = dynamic_cast<const TTextProperties*>(component)) return texts->GetTextProperty(property, value);
    return false;
}

} // namespace platform
