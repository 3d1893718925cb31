#pragma once
// Reading and writing the texts of a component by property name, for the
// translation components: "Caption" and "Hint" of controls, menu items and
// windows (a grid column's title through its caption).

#include <string>

namespace platform {

class TComponent;

// Implemented by components that are neither controls nor menu items but
// carry translatable texts (grid columns).
class TTextProperties {
public:
    virtual ~TTextProperties() = default;
    virtual bool SetTextProperty(const std::string& property, const std::string& value) = 0;
    virtual bool GetTextProperty(const std::string& property, std::string& value) const = 0;
};

// False when the component has no such text property.
bool SetComponentText(TComponent* component, const std::string& property, const std::string& value);
bool GetComponentText(const TComponent* component, const std::string& property, std::string& value);

} // namespace platform
