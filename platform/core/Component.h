#pragma once
// TComponent: the root of everything a window owns (controls, datasets,
// menus). An owner frees the components it owns, in reverse order of
// creation; a component freed early leaves its owner's list. ClassName()
// answers the original class name; "is a" checks use dynamic_cast.

#include <functional>
#include <string>
#include <vector>

namespace platform {

class TComponent;

// An event with only the sender, as most handlers of the windows take.
using TNotifyEvent = std::function<void(TComponent* sender)>;

enum class TOperation { opInsert, opRemove };

class TComponent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    virtual const char* ClassName() const { return "TComponent"; }

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    TComponent* Owner() const { return owner_; }

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // Owned components in creation order.
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }
    const std::vector<TComponent*>& OwnedComponents() const { return components_; }
    // An owned component by name, without regard to case; nullptr when none.
    TComponent* FindComponent(const std::string& name) const;

    // Asks to be told (through Notification) when `other` is freed; for
    // references across owners, such as a control's data source.
    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);

    // True while the destructor runs: handlers must not touch the object.
    bool Destroying() const { return destroying_; }

    // Runs before the object is deleted by its owner or by Free(), while the
    // most derived class is still whole (a form's OnDestroy runs here).
    virtual void BeforeDestruction() {}

protected:
    // Called on the owner's components, and on those that asked for free
    // notification, when a component is inserted or removed.
    virtual void Notification(TComponent* component, TOperation operation);
    // Frees every owned component now (the destructor does it too).
    void DestroyComponents();

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    std::string name_;
    TComponent* owner_ = nullptr;
    int tag_ = 0;
    bool destroying_ = false;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
};

// Deletes a component the way an owner does: BeforeDestruction first.
inline void Free(TComponent* component) {
    if (!component) return;
    component->BeforeDestruction();
    delete component;
}

// Creates a component owned by `owner` (which frees it) and names it.
template <typename T, typename... Args>
T* CreateComponent(TComponent* owner, const std::string& name, Args&&... args) {
    T* component = new T(owner, std::forward<Args>(args)...);
    component->SetName(name);
    return component;
}

} // namespace platform
