#pragma once
// One thing a user does on a window, as the scripted and console drivers
// replay it: type into a control, leave it, press a key, click a button or
// menu item, pick a tab, a grid row or a list item, close the window, or run
// a piece of code in the user's place.

#include <functional>
#include <string>

namespace platform {

class TComponent;
class TCustomForm;

struct UserAction {
    enum class Kind { Type, Leave, Focus, Key, Click, DblClick, Tab, Row, Item, Close, Do };
    Kind kind = Kind::Click;
    std::string target; // component name (empty for Key, Close, Do; Leave: the focused control)
    std::string text;   // Type: the text; Key: "Enter", "Ctrl+S" ...
    int number = 0;     // Row: record number; Item: 0-based index
    std::function<void(TCustomForm&)> code;

    std::string Describe() const;
};

// The component called `name` on the window: among its components, or those
// of its frames, without regard to case; nullptr when none.
TComponent* FindComponentDeep(const TComponent* root, const std::string& name);

// Performs the action through the application; answers an empty text when
// the user could do it, else why not ("B_Grava is disabled").
std::string RunUserAction(TCustomForm& form, const UserAction& action);

} // namespace platform
