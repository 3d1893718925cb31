#pragma once
// One thing a user does on a window, as the scripted and console drivers
// replay it: type into a control, leave it, press a key, click a button or
// menu item, pick a tab, a grid row or a list item, close the window, or run
// a piece of code in the user's place; in a grid, type into the cell of a
// named column on the focused row, tick the cell of a check column, click or
// double-click the cell of a column on a row, or click a column's title.

#include <functional>
#include <string>
#include <utility>

namespace platform {

class TComponent;
class TCustomForm;

struct UserAction {
    enum class Kind { Type, Leave, Focus, Key, Click, DblClick, Tab, Row, Item, Close, Do, Cell, Check, ClickCell,
                      DblClickCell, Title };

    UserAction(Kind kind = Kind::Click, std::string target = {}, std::string text = {}, int number = 0,
               std::function<void(TCustomForm&)> code = {}, std::string column = {})
        : kind(kind), target(std::move(target)), text(std::move(text)), number(number), code(std::move(code)),
          column(std::move(column)) {}

    Kind kind = Kind::Click;
    std::string target; // component name (empty for Key, Close, Do; Leave: the focused control)
    std::string text;   // Type: the text; Key: "Enter", "Ctrl+S" ...
    int number = 0;     // Row, ClickCell, DblClickCell: record number; Item: 0-based index
    std::function<void(TCustomForm&)> code;
    std::string column; // Cell, Check, ClickCell, DblClickCell, Title: the grid's column (name, field name or caption)

    std::string Describe() const;
};

// The component called `name` on the window: among its components, or those
// of its frames, without regard to case; nullptr when none. The windows it
// owns are windows of their own: their controls are not searched.
TComponent* FindComponentDeep(const TComponent* root, const std::string& name);

// Performs the action through the application; answers an empty text when
// the user could do it, else why not ("B_Grava is disabled").
std::string RunUserAction(TCustomForm& form, const UserAction& action);

} // namespace platform
