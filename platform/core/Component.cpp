/*
 * Keeps the ownership tree and the mutual free notifications in step, so that no list holds a
 * component already deleted. A constructor enters the component in its owner's list; its
 * destructor tells those that asked, deletes its own components newest first and then leaves the
 * owner. Components must be created with new, since the owner deletes them.
 */
#include "platform/core/Component.h"

#include "platform/core/Text.h"

#include <algorithm>

namespace platform {

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    destroying_ = true;
    // Tell those that hold a reference to us, then leave our owner.
    const auto notifies = freeNotifies_;
    // Walks a copy, because RemoveFreeNotification erases from freeNotifies_ on both sides during
    // the loop.
    for (TComponent* other : notifies) {
        other->RemoveFreeNotification(this);
        other->Notification(this, TOperation::opRemove);
    }
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
    // Each deletion shortens the list, so the last entry is read afresh every time.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        last->BeforeDestruction();
        delete last; // its destructor removes it from our list
    }
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->Name(), name)) return c;
    return nullptr;
}

void TComponent::FreeNotification(TComponent* other) {
    if (!other || other == this) return;
    // Recorded on both sides, once each, so whichever is freed first clears itself from the other.
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), other) == freeNotifies_.end())
        freeNotifies_.push_back(other);
    if (std::find(other->freeNotifies_.begin(), other->freeNotifies_.end(), this) ==
        other->freeNotifies_.end())
        other->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* other) {
    std::erase(freeNotifies_, other);
    if (other) std::erase(other->freeNotifies_, this);
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::InsertComponent(TComponent* component) {
    components_.push_back(component);
    component->owner_ = this;
    for (TComponent* c : components_)
        if (c != component) c->Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    std::erase(components_, component);
    component->owner_ = nullptr;
    // An owner being destroyed does not tell the remaining siblings.
    if (!destroying_)
        for (TComponent* c : components_) c->Notification(component, TOperation::opRemove);
}

} // namespace platform
