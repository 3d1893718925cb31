/*
 * Lets a person at a terminal, or a played scenario file, work the windows of a program through
 * text streams. RunModal is the hub: each turn it picks the window to act on, prints it through
 * Render and the Render helpers, reads one line, and hands it either to ConsoleAction (the
 * console's own commands) or, parsed by ParseAction, to RunUserAction. Message boxes, input, file
 * and print dialogs read their answers from the same input through ReadLine, so a scenario must
 * hold those answers in the order the program asks. FormShown and FormHidden keep the order in
 * which windows came up, and TakesActions uses it to decide which modeless windows may be acted on
 * over a modal one. In a play the first line that fails poisons the input stream, which makes the
 * open loops and dialogs end as cancelled.
 */
#include "platform/ui/ConsoleDriver.h"

#include "platform/core/Text.h"
#include "platform/data/Field.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Planner.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/UserAction.h"
#include "platform/ui/cxControls.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Printed by "help" and after a line that cannot be parsed. It describes both the verbs of
// ParseAction and ConsoleAction and the marks the Render functions write, so a change to either
// side needs a change here.
const char* kHelp =
    "actions: click NAME | dblclick NAME | type NAME TEXT (replaces the text; \"type NAME\" alone empties it) |\n"
    "  leave [NAME] | focus NAME |\n"
    "  key KEY (Enter, Tab, Esc, F3, Ctrl+S ...) | row [GRID] N | item NAME N (a list's or a combo box's item,\n"
    "  from 0; a planner's item opens) | choices NAME (a combo box's or a list's items, numbered) | tab SHEET |\n"
    "  close | cell GRID COLUMN TEXT (the focused row's cell) | check GRID COLUMN (ticks a check cell) |\n"
    "  clickcell GRID N COLUMN | dblclickcell GRID N COLUMN (row N's cell) | title GRID COLUMN |\n"
    "  window NAME (act on a modeless window open over the modal one; \"window\" alone: the modal one) | help\n"
    "  A modal window takes every action until it closes; an action names a control of the window it acts on.\n"
    "  A message box takes \"answer BUTTON\"; a line starting with # is a comment; an empty line shows the\n"
    "  window again.\n"
    "how a window reads: \"== Caption (Class) ==\", then a line per control: NAME (Class) \"value\",\n"
    "  [x] / [ ] a check box, (o) / ( ) a radio button, with its caption after it; hint \"...\" a control's\n"
    "  hint where it has no caption; [Field] the field a data-aware control shows; <glyph> a button's\n"
    "  picture; choices: A | B a combo box's items (or how many it has); {font / background} colours, as\n"
    "  clName or $00BBGGRR (blue, green, red), a name in quotes being the window's legend for it;\n"
    "  disabled, read-only, *focus* (the control with the focus); tabs: the active one in [ ].\n"
    "  Indented lines belong to the control above. Grids: a header of column captions, \"(ro)\" a column\n"
    "  that cannot be edited, [style] a column's style; a line per row, \"> \" the current one, the row's\n"
    "  colours after it and a cell's own beside the cell; \"=\" the footer; \"[-] ...\" a group.\n"
    "  Planners: the days of the period that hold items, each item [N] (\"item NAME N\" opens it) with its\n"
    "  lines and colours. \"(unchanged)\" stands for a window as it was last shown.\n";

// A grid that draws its own cells shows each row's colours after the row and,
// inside a cell, the colours of a cell drawn otherwise than its row.
std::string Colors(TColor font, TColor background, bool bold = false) {
    return "{" + ColorToString(font) + " / " + ColorToString(background) + (bold ? ", bold" : "") + "}";
}

// A message's line breaks as this terminal's: "\r\n", "\n\r", a "\r" or a
// "\n" alone each break the line once.
std::string OneBreakEach(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        out += '\n';
        // Only the opposite character counts as the second half of a break. "\r\n\r\n" gives two
        // breaks, since each pair is taken as one, and "\n\n" also gives two, since the second
        // "\n" is no partner of the first.
        const char pair = c == '\r' ? '\n' : '\r';
        if (i + 1 < text.size() && text[i + 1] == pair) ++i;
    }
    return out;
}

// The cell whose colours stand for its row's: the first visible one that is
// not the selected cell (drawn in the selection's colours).
TColumn* RowSample(TCustomDBGrid& grid, int recNo) {
    const TDBGridColumns& columns = grid.Columns();
    // The selected cell is passed over only on the current row of a focused grid; on other rows,
    // or without the focus, its colours are as good a sample as any.
    const bool currentRow = grid.DataSet() && recNo == grid.DataSet()->RecNo();
    for (int c = 0; c < columns.Count(); ++c)
        if (columns[c]->Visible && !(currentRow && grid.Focused() && c == grid.SelectedIndex())) return columns[c];
    // Reached when no visible column qualifies, as on the current row of a focused grid whose one
    // visible column is selected. It needs at least one column, which RenderGrid makes sure of
    // through its drawn flag.
    return columns[0];
}

// Writes the header, then a line per record, leaving the data set where it stands: cells are asked
// for by record number instead of moving the cursor. The const is cast away because RowSample
// takes a grid it may change.
void RenderGrid(std::ostringstream& out, const TCustomDBGrid& constGrid, const std::string& indent) {
    auto& grid = const_cast<TCustomDBGrid&>(constGrid);
    TDataSet* dataSet = grid.DataSet();
    const TDBGridColumns& columns = grid.Columns();
    out << indent << "  |";
    for (int c = 0; c < columns.Count(); ++c)
        if (columns[c]->Visible) out << " " << columns[c]->DisplayCaption() << " |";
    out << "\n";
    // The header is already out, so a grid without open data still shows its columns.
    if (!dataSet || !dataSet->Active()) return;
    // Without a draw handler there are no colours to ask for: every cell then gets the row's
    // default colours, the comparison below finds no difference, and no braces are printed. The
    // column count guards RowSample.
    const bool drawn = grid.OnDrawColumnCell && columns.Count() > 0;
    // Record numbers run from 1 to RecordCount inclusive, the same numbering RecNo uses for the
    // current row.
    for (int recNo = 1; recNo <= dataSet->RecordCount(); ++recNo) {
        out << indent << (recNo == dataSet->RecNo() ? "> " : "  ") << "|";
        const TDBGridCellColors row = drawn ? grid.CellColors(recNo, RowSample(grid, recNo)) : TDBGridCellColors();
        for (int c = 0; c < columns.Count(); ++c) {
            if (!columns[c]->Visible) continue;
            const TDBGridCellColors cell = drawn ? grid.CellColors(recNo, columns[c]) : row;
            if (!cell.picture.empty()) out << " [" << cell.picture << "]";
            out << " " << grid.CellText(recNo, columns[c]);
            // A cell's colours are printed only where they differ from the row's sample, which
            // keeps an evenly coloured row down to the one pair of colours at its end.
            if (cell.font != row.font || cell.background != row.background || cell.bold != row.bold)
                out << " " << Colors(cell.font, cell.background, cell.bold);
            out << " |";
        }
        if (drawn) out << " " << Colors(row.font, row.background, row.bold);
        out << "\n";
    }
}

// A grid-pack grid: its rows under their group rows, each shown expanded
// ("[-] Lote: 21") and indented by its depth; in a grouped view a data row
// shows its record number, the one the row actions take, before its cells.
void RenderCxGrid(std::ostringstream& out, const TcxGrid& grid, const std::string& indent) {
    // Works like RenderGrid, but walks the view's own rows instead of the data set's records, so
    // group rows and their order come out as the view holds them. A grid without an active view
    // prints nothing below its own line.
    TcxCustomGridView* view = grid.ActiveView();
    TDataSet* dataSet = view ? view->DataSet() : nullptr;
    if (!view) return;
    out << indent << "  |";
    for (int c = 0; c < view->ColumnCount(); ++c)
        if (view->Columns(c)->Shown())
            out << " " << view->Columns(c)->Caption << (view->Columns(c)->Editable() ? "" : " (ro)")
                << (view->Columns(c)->Styles.Content.empty() ? "" : " [" + view->Columns(c)->Styles.Content + "]")
                << " |";
    out << "\n";
    if (!dataSet || !dataSet->Active()) return;
    const bool drawn = view->OnCustomDrawCell && view->ColumnCount() > 0;
    // The row's colours are sampled from the first shown column, or from column 0 when none is
    // shown. The sample is null only when the view has no columns, and then drawn is false and it
    // is not used.
    TcxGridColumn* sample = view->ColumnCount() > 0 ? view->Columns(0) : nullptr;
    for (int c = 0; c < view->ColumnCount(); ++c)
        if (view->Columns(c)->Shown()) {
            sample = view->Columns(c);
            break;
        }
    const bool grouped = !view->GroupColumns().empty();
    for (const TcxGridViewRow& line : view->ViewRows()) {
        // Two spaces for each level, so a row at level 2 starts four spaces further in than one at
        // level 0.
        const std::string depth(2 * static_cast<size_t>(line.Level), ' ');
        if (line.IsGroup()) {
            out << indent << "  " << depth << "[-] " << line.Text << "\n";
            continue;
        }
        // Data rows carry the data set's record number, which in a grouped view need not match
        // their place on the screen; that is why the number is printed there.
        const int recNo = line.RecNo;
        out << indent << (recNo == dataSet->RecNo() ? "> " : "  ") << depth;
        if (grouped) out << recNo << " ";
        out << "|";
        const TcxCellColors row = drawn ? view->CellColors(recNo, sample) : TcxCellColors();
        for (int c = 0; c < view->ColumnCount(); ++c) {
            if (!view->Columns(c)->Shown()) continue;
            out << " " << grid.CellText(recNo, view->Columns(c));
            const TcxCellColors cell = drawn ? view->CellColors(recNo, view->Columns(c)) : row;
            if (cell.font != row.font || cell.background != row.background)
                out << " " << Colors(cell.font, cell.background);
            out << " |";
        }
        if (drawn) out << " " << Colors(row.font, row.background);
        out << "\n";
    }
    // The footer comes after the rows and is left out as well when the data set is closed, because
    // of the earlier return.
    if (!view->OptionsView.Footer) return;
    out << indent << "  =";
    for (int c = 0; c < view->ColumnCount(); ++c)
        if (view->Columns(c)->Shown()) out << " " << view->FooterText(view->Columns(c)) << " |";
    out << "\n";
}

// One line per row, as the panel of each row shows it; the current row marked.
void RenderCtrlGrid(std::ostringstream& out, const TDBCtrlGrid& grid, const std::string& indent) {
    TDataSet* dataSet = grid.DataSet();
    if (!dataSet || !dataSet->Active()) return;
    for (int recNo = 1; recNo <= dataSet->RecordCount(); ++recNo) {
        out << indent << (recNo == dataSet->RecNo() ? "> " : "  ") << recNo << " |";
        for (const std::string& text : grid.RowTexts(recNo)) out << " " << text << " |";
        out << "\n";
    }
}

// A paragraph of an item's HTML (the banner over an order) stands on lines of
// its own, as a line break does.
std::string ParagraphsAsBreaks(const std::string& html) {
    // Copies the text tag by tag, putting "<br>" in place of each opening or closing paragraph
    // tag. "<P align=center>Hi</p>" becomes "<br>Hi<br>": the first tag's name is cut at the space
    // and put in lower case, giving "p", and the second one is "/p". Other tags are copied with
    // their brackets.
    std::string out;
    size_t i = 0;
    while (i < html.size()) {
        const size_t open = html.find('<', i);
        const size_t close = open == std::string::npos ? std::string::npos : html.find('>', open);
        // No complete tag is left: either there is no "<" or it has no ">" after it. The remainder
        // is copied as it stands and the loop ends, so a lone "<" in the text is kept.
        if (close == std::string::npos) {
            out += html.substr(i);
            break;
        }
        out += html.substr(i, open - i);
        const std::string tag = html.substr(open + 1, close - open - 1);
        const std::string name = LowerCase(tag.substr(0, tag.find_first_of(" \t")));
        out += name == "p" || name == "/p" ? std::string("<br>") : html.substr(open, close - open + 1);
        i = close + 1;
    }
    return out;
}

// The lines of a planner item as the planner draws them, blank ones left out.
std::vector<std::string> ItemLines(const TPlannerItem& item) {
    // A copy is changed so that the planner's own item keeps its text; PlainText then works on the
    // converted one. Blank lines, such as two breaks in a row can leave, are dropped below, so an
    // item without real text yields an empty list.
    TPlannerItem lines = item;
    lines.Text = ParagraphsAsBreaks(item.Text);
    std::vector<std::string> out;
    std::istringstream text(lines.PlainText());
    for (std::string line; std::getline(text, line);) {
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        if (!Trim(line).empty()) out.push_back(line);
    }
    return out;
}

// The caption of a label of the window drawn in `color`: the window's own
// name for the colour (a legend); empty when none is, or for the default colour.
std::string LegendName(const TWinControl& parent, TColor color) {
    // The default text colour would match nearly any plain label, so it is ruled out before the
    // search. The search goes depth first in control order and stops at the first label that fits,
    // which decides the name when several labels share a colour.
    if (color == clWindowText) return {};
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl* control = parent.Controls(i);
        if (auto* label = dynamic_cast<const TCustomLabel*>(control);
            label && label->FontColor() == color && !label->Caption().empty())
            return label->Caption();
        if (auto* win = dynamic_cast<const TWinControl*>(control))
            if (std::string name = LegendName(*win, color); !name.empty()) return name;
    }
    return {};
}

// An item's colours, its font colour named as the window's legend names it.
std::string ItemColors(const TDBPlanner& planner, const TPlannerItem& item) {
    // The whole form is searched, not just the planner's parent, as a legend may sit on another
    // panel. A planner without a form shows the bare colour. With a legend the result reads like
    // {clRed "Late" / clWhite}.
    const TCustomForm* form = planner.ParentForm();
    const std::string legend = form ? LegendName(*form, item.FontColor) : std::string();
    return "{" + ColorToString(item.FontColor) + (legend.empty() ? "" : " \"" + legend + "\"") + " / " +
           ColorToString(item.Color) + "}";
}

// Every day of the planner's period that holds items (not only the days the
// planner scrolled to), each with its items numbered as "item NAME N" chooses
// them and their colours; an item's lines stand one under the other.
void RenderPlanner(std::ostringstream& out, const TDBPlanner& planner, const std::string& indent) {
    // Goes day by day instead of item by item, so the output follows the calendar while the
    // numbers stay those of the item list.
    for (int column = 0; column < planner.ColumnCount(); ++column) {
        const auto items = planner.ItemsOnDay(planner.ColumnDate(column));
        if (items.empty()) continue;
        out << indent << "  " << planner.ColumnDateText(column) << " " << planner.ColumnDayName(column) << "\n";
        for (const TPlannerItem* item : items) {
            // The number is the item's position in the planner's whole list, found by comparing
            // pointers, not its place within the day. Numbering by day would make "item NAME N"
            // open another item.
            int index = 0;
            while (index < planner.ItemCount() && planner.Items(index) != item) ++index;
            const std::string number = "[" + std::to_string(index) + "] ";
            const std::vector<std::string> lines = ItemLines(*item);
            // An item without text still gets its line with number and colours, so it can be
            // chosen.
            out << indent << (item == planner.SelectedItem() ? "  > " : "    ") << number
                << (lines.empty() ? std::string() : lines.front() + " ") << ItemColors(planner, *item) << "\n";
            // Further lines are padded by the width of the number so that they stand under the
            // first: "[12] " is five characters, so five spaces follow the four of the margin.
            for (size_t l = 1; l < lines.size(); ++l)
                out << indent << "    " << std::string(number.size(), ' ') << lines[l] << "\n";
        }
    }
}

// A check box's or radio button's caption, shown beside its state.
std::string CaptionBesideState(const TControl& control) {
    // Any other control gives an empty string, and so does a box without a caption; RenderChildren
    // then goes on to its general branch and shows the value alone.
    if (!dynamic_cast<const TCustomCheckBox*>(&control) && !dynamic_cast<const TRadioButton*>(&control)) return {};
    return control.Caption();
}

// A combo box's or list's choices on its line when they are few, else how many.
std::string ChoicesOnLine(const TControl& control) {
    // Each choice counts three more for the " | " between them. Eight choices of ten characters
    // make 8 * 13 = 104, which is over 100, so only their number is shown; seven make 91 and are
    // listed. Nine or more are counted however short they are.
    const std::vector<std::string> choices = control.Choices();
    if (choices.empty()) return {};
    size_t length = 0;
    for (const std::string& choice : choices) length += choice.size() + 3;
    if (choices.size() > 8 || length > 100)
        return " (" + std::to_string(choices.size()) + " choices: \"choices " + control.Name() + "\" lists them)";
    std::string text = " choices:";
    for (size_t i = 0; i < choices.size(); ++i) text += (i ? " | " : " ") + choices[i];
    return text;
}

// Prints one line for each visible child, then the details a grid, planner or report viewer adds,
// then its own children one level deeper. The parts of a line come in a fixed order: value or
// caption, field, glyph, choices, colours, state. The help text explains this layout to the user,
// and ShowWindow compares the result as a whole.
void RenderChildren(std::ostringstream& out, const TWinControl& parent, int depth) {
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl* control = parent.Controls(i);
        // Skipping an invisible control also skips everything inside it, since the recursion
        // starts from its line.
        if (!control->Visible()) continue;
        out << indent << control->Name() << " (" << control->ClassName() << ")";
        // A page control shows its tabs instead of a value. Pages whose tab is hidden are left
        // out, and the name comes before the caption because the "tab" action is given the name.
        if (auto* pages = dynamic_cast<const TPageControl*>(control)) {
            out << " tabs:";
            for (int p = 0; p < pages->PageCount(); ++p)
                if (pages->Pages(p)->TabVisible())
                    out << (pages->Pages(p) == pages->ActivePage() ? " [" : " ") << pages->Pages(p)->Name()
                        << " \"" << pages->Pages(p)->Caption() << "\"" << (pages->Pages(p) == pages->ActivePage() ? "]" : "");
        } else if (const std::string caption = CaptionBesideState(*control); !caption.empty()) {
            // The state stands without quotes here, as it is a mark such as [x] and not a text the
            // user could type.
            out << " " << control->DisplayValue() << " \"" << caption << "\"";
        } else if (!dynamic_cast<const TCustomDBGrid*>(control) && !dynamic_cast<const TcxGrid*>(control)) {
            const std::string value = control->DisplayValue();
            if (!value.empty()) out << " \"" << value << "\"";
            // A control without a caption of its own (a picture button) is known by its hint.
            else if (!control->Hint().empty()) out << " hint \"" << control->Hint() << "\"";
        }
        // A data-aware control names its field, so a person knows what to type where.
        if (auto* bound = dynamic_cast<const TFieldControl*>(control); bound && !bound->DataField().empty())
            out << " [" << (bound->Field() ? bound->Field()->DisplayLabel() : bound->DataField()) << "]";
        if (auto* button = dynamic_cast<const TSpeedButton*>(control); button && !button->Glyph().empty())
            out << " <" << button->Glyph() << ">";
        out << ChoicesOnLine(*control);
        // A control whose text has a colour of its own shows it as a grid's cell does.
        if (control->FontColor() != clWindowText) out << " " << Colors(control->FontColor(), control->Color());
        if (!control->Enabled()) out << " disabled";
        if (control->ReadOnlyState()) out << " read-only";
        if (auto* win = dynamic_cast<const TWinControl*>(control); win && win->Focused()) out << " *focus*";
        out << "\n";
        // The rows are written after the control's own line is finished and with the same indent,
        // each renderer adding its own margin; they have to come before the children, which are
        // printed last.
        if (auto* grid = dynamic_cast<const TCustomDBGrid*>(control)) RenderGrid(out, *grid, indent);
        if (auto* grid = dynamic_cast<const TcxGrid*>(control)) RenderCxGrid(out, *grid, indent);
        if (auto* planner = dynamic_cast<const TDBPlanner*>(control)) RenderPlanner(out, *planner, indent);
        if (auto* rows = dynamic_cast<const TDBCtrlGrid*>(control)) RenderCtrlGrid(out, *rows, indent);
        if (auto* viewer = dynamic_cast<const TReportViewer*>(control))
            for (const std::string& line : Split(viewer->PageText(), '\n')) out << indent << "  : " << line << "\n";
        // The recursion is what makes panels, pages and frames show their contents; a control that
        // is not a window control has no children to visit.
        if (auto* win = dynamic_cast<const TWinControl*>(control)) RenderChildren(out, *win, depth + 1);
    }
}

// "type NAME some text" -> the action; false when the line is not one.
bool ParseAction(const std::string& line, UserAction& action, std::string& error) {
    // Splits the line into the verb, the first word after it and the trimmed remainder, then gives
    // these parts the meaning the verb calls for. The console's own words "help", "window" and
    // "choices" come back as unknown actions; RunModal offers the line to ConsoleAction before it
    // reports that error.
    std::istringstream words(line);
    std::string verb, first;
    words >> verb;
    verb = LowerCase(verb);
    words >> first;
    std::string rest;
    std::getline(words, rest);
    rest = Trim(rest);
    using Kind = UserAction::Kind;
    if (verb == "click" || verb == "dblclick" || verb == "focus" || verb == "tab") {
        action.kind = verb == "click" ? Kind::Click : verb == "dblclick" ? Kind::DblClick : verb == "focus" ? Kind::Focus : Kind::Tab;
        action.target = first;
    } else if (verb == "type") {
        // An empty remainder is no error: it is the way to empty an edit. Spaces inside the text
        // are kept, those at its ends are not.
        action.kind = Kind::Type;
        action.target = first;
        action.text = rest;
    } else if (verb == "leave") {
        action.kind = Kind::Leave;
        action.target = first;
    } else if (verb == "key") {
        action.kind = Kind::Key;
        action.text = first;
    } else if (verb == "cell" || verb == "check") {
        // The column is a single word here because the text follows it: "cell Grid1 Price 12 50"
        // gives column "Price" and text "12 50". A column name with a space would lose its second
        // word to the text.
        action.kind = verb == "cell" ? Kind::Cell : Kind::Check;
        action.target = first;
        std::istringstream tail(rest);
        tail >> action.column;
        std::getline(tail, action.text);
        action.text = Trim(action.text);
        if (action.column.empty()) {
            error = "a column name is missing";
            return false;
        }
    } else if (verb == "clickcell" || verb == "dblclickcell") {
        // The row number comes first, so the column can be all that remains and may contain
        // spaces: "clickcell Grid1 3 Unit price" gives row 3 and column "Unit price".
        action.kind = verb == "clickcell" ? Kind::ClickCell : Kind::DblClickCell;
        action.target = first;
        std::istringstream tail(rest);
        std::string number;
        tail >> number;
        std::getline(tail, action.column);
        action.column = Trim(action.column);
        // std::stoi throws for an empty word, for one that does not begin with a number and for
        // one too large for an int; all of these become the same message.
        try {
            action.number = std::stoi(number);
        } catch (...) {
            error = "a row number is missing";
            return false;
        }
        if (action.column.empty()) {
            error = "a column name is missing";
            return false;
        }
    } else if (verb == "title") {
        action.kind = Kind::Title;
        action.target = first;
        action.column = rest;
        if (action.column.empty()) {
            error = "a column name is missing";
            return false;
        }
    } else if (verb == "close") {
        action.kind = Kind::Close;
    } else if (verb == "row" || verb == "item") {
        action.kind = verb == "row" ? Kind::Row : Kind::Item;
        // With one word it is the number and the target stays empty: "row 5" leaves the grid open,
        // while "row Grid1 5" names it. "item 5" is read the same way and is then refused below
        // for lack of a name.
        const std::string number = rest.empty() ? first : rest;
        if (!rest.empty()) action.target = first;
        try {
            action.number = std::stoi(number);
        } catch (...) {
            error = "a number is missing";
            return false;
        }
    } else {
        error = "unknown action \"" + verb + "\"";
        return false;
    }
    // Only these kinds are refused here for want of a name. Others, such as "leave" and "row", may
    // go without one, as the help text says, and are passed on with an empty target.
    if (action.target.empty() && (action.kind == Kind::Click || action.kind == Kind::Type || action.kind == Kind::Tab ||
                                  action.kind == Kind::Item)) {
        error = "a component name is missing";
        return false;
    }
    return true;
}

// The line as a person may read it back: what is typed into a password edit
// shows as the edit shows it.
std::string ShownLine(const TCustomForm& target, const UserAction& action, const std::string& line) {
    // Only "type" carries text that may have to be hidden. The mask counts characters and not
    // bytes, so an accented letter gives one mark: with "*" as the password character, "type Pass
    // abc" is shown as "type Pass ***".
    if (action.kind != UserAction::Kind::Type) return line;
    auto* edit = dynamic_cast<const TCustomEdit*>(FindComponentDeep(&target, action.target));
    if (!edit || !edit->PasswordChar()) return line;
    return "type " + action.target + " " + std::string(static_cast<size_t>(Utf8Length(action.text)), edit->PasswordChar());
}

} // namespace

// The streams are referred to, not copied, so both must outlive the driver. The spool hook is
// global and captures this driver; the hook it replaces is kept so that the destructor can put it
// back.
ConsoleDriver::ConsoleDriver(std::istream& in, std::ostream& out, bool played)
    : in_(in), out_(out), played_(played) {
    previousSpoolHook_ = report::SetSpoolHook([this](const std::string& file) { out_ << "[spool] " << file << "\n"; });
}

// Without this the global hook would go on calling into a destroyed driver. Drivers whose
// lifetimes overlap must end in the reverse order of their creation, or a hook of one already gone
// would be put back.
ConsoleDriver::~ConsoleDriver() { report::SetSpoolHook(std::move(previousSpoolHook_)); }

// Builds the text in a buffer of its own, so ShowWindow can compare it with the last one, and a
// failure halfway through leaves no partial window on the output.
std::string ConsoleDriver::Render(const TCustomForm& form) {
    std::ostringstream out;
    out << "== " << form.Caption() << " (" << form.ClassName() << ") ==\n";
    RenderChildren(out, form, 0);
    return out.str();
}

// The single way in for actions and dialog answers alike, so comments may stand before either.
// Returns false when the input has ended or has been marked bad by LineFailed. An empty line is
// returned to the caller, since it has a meaning: show again, or cancel. In a play no prompt is
// printed here, because Echo writes it together with the line.
bool ConsoleDriver::ReadLine(const std::string& prompt, std::string& line) {
    if (!played_) out_ << prompt << std::flush;
    // Lines that begin with "#" are comments (a scenario file explains itself);
    // a play shows them, as the explanation of the line under them.
    do {
        if (!std::getline(in_, line)) return false;
        line = Trim(line);
        if (played_ && !line.empty() && line[0] == '#') out_ << line << "\n";
    } while (!line.empty() && line[0] == '#');
    return true;
}

// A played line comes from a file and would not otherwise appear, so prompt and line are written
// together to make the output read like a session. At a terminal the user has already seen what
// was typed.
void ConsoleDriver::Echo(const std::string& prompt, const std::string& line) {
    if (played_) out_ << prompt << line << "\n";
}

// Counts by reading the input again from its start up to the current position, then puts both
// position and state back. Returns 0 when the input cannot tell its position or go back, as with a
// pipe; LineFailed then shows "?".
int ConsoleDriver::LineNumber() {
    // The lines up to where the input stands now; other readers of the same
    // input (the host's own prompt) read lines of it too.
    const std::ios::iostate state = in_.rdstate();
    // After the last line the end-of-file flag may be set, and tellg would then fail; the state is
    // cleared first and restored at the end.
    in_.clear();
    const std::streampos at = in_.tellg();
    int lines = 0;
    if (at >= 0 && in_.seekg(0)) {
        char c = '\n';
        for (std::streamoff i = 0; i < at && in_.get(c); ++i)
            if (c == '\n') ++lines;
        // For "click A\nbad" read to its end, the position is 11 and one line break is counted;
        // the last character is "d", so the unfinished line adds one and the result is 2. At
        // position 0 the initial "\n" in c keeps the result 0.
        if (c != '\n') ++lines; // the last line, without its line break
        in_.clear();
        in_.seekg(at);
    }
    in_.clear();
    in_.setstate(state);
    return lines;
}

// At a terminal a mistake costs nothing: the problem is printed and the user tries again. In a
// play the following lines were written for a state that has not been reached, so the play is
// stopped, and the help is left out.
void ConsoleDriver::LineFailed(const std::string& line, const std::string& problem, bool withHelp) {
    if (!played_) {
        out_ << problem << "\n" << (withHelp ? kHelp : "");
        return;
    }
    const int number = LineNumber();
    stopReport_ = "stopped at line " + (number > 0 ? std::to_string(number) : std::string("?")) + " (" + line +
                  "): " + problem;
    out_ << stopReport_ << "\n";
    stopped_ = true;
    // With the bad bit set every later ReadLine fails, so nested windows and dialogs unwind one
    // after another through their cancel paths. Clearing it elsewhere would let the play run on.
    in_.setstate(std::ios::badbit);
}

// Only the last text printed in full is remembered. Going from window A to B and back therefore
// prints A in full again even if nothing in it changed.
void ConsoleDriver::ShowWindow(const TCustomForm& form) {
    const std::string text = Render(form);
    if (text == shown_) {
        out_ << "== " << form.Caption() << " (" << form.ClassName() << ") (unchanged) ==\n";
        return;
    }
    out_ << text;
    shown_ = text;
}

// Handles the commands that concern the console and not the program. True means the line was one
// of them, even if it failed, so RunModal must not treat it as an action afterwards.
bool ConsoleDriver::ConsoleAction(TCustomForm& modal, TCustomForm& target, const std::string& line) {
    if (SameText(line, "help")) {
        out_ << kHelp;
        return true;
    }
    if (SameText(line, "window") || StartsText("window ", line)) {
        // Skips the six letters of "window"; without a name the modal window is chosen, which is
        // the way back from a modeless one.
        const std::string name = Trim(line.substr(6));
        TCustomForm* chosen = name.empty() ? &modal : Screen->FindForm(name);
        // Only the modal window and the modeless ones over it take actions.
        if (!chosen || !chosen->Visible())
            LineFailed(line, "no open window named " + name);
        else if (!TakesActions(*chosen, modal))
            LineFailed(line, chosen->Name() + " is behind the modal window " + modal.Name() + " (\"" + modal.Caption() +
                                 "\"), which takes every action until it closes");
        else
            chosen_ = chosen->Name();
        return true;
    }
    if (SameText(line, "choices") || StartsText("choices ", line)) {
        const std::string name = Trim(line.substr(7));
        auto* control = dynamic_cast<TControl*>(FindComponentDeep(&target, name));
        const std::vector<std::string> choices = control ? control->Choices() : std::vector<std::string>();
        // The name is looked up in the window being acted on only. If it is on another one, the
        // message says which, so the user can switch with "window" first.
        if (!control) {
            const std::string elsewhere = ControlElsewhere(target, modal, name);
            LineFailed(line, elsewhere.empty() ? std::string(target.ClassName()) + ": no control named " + name : elsewhere);
        }
        else if (choices.empty())
            LineFailed(line, std::string(target.ClassName()) + ": " + name + " has no choices to list");
        // After either failure above the list is empty and nothing is printed. The numbers start
        // at 0, as the "item" action expects them.
        for (size_t i = 0; i < choices.size(); ++i) out_ << "  [" << i << "] " << choices[i] << "\n";
        return true;
    }
    return false;
}

void ConsoleDriver::FormShown(TCustomForm& form, bool) {
    // A window shown comes to the front: the person acts on it next.
    chosen_.clear();
    // The counter only goes up, so a greater number means shown later. Showing a window again
    // gives it a new number and moves it in front of a modal window shown in between.
    shownAt_[&form] = ++shows_;
}

// The map is keyed by the form's address, so an entry must not stay behind once the window is
// gone. Without an entry a modeless window takes no actions.
void ConsoleDriver::FormHidden(TCustomForm& form) { shownAt_.erase(&form); }

// The modal window itself qualifies at once; any other must be visible, modeless and shown later
// than it. If the modal window was the third shown, a modeless one shown fourth takes actions and
// one shown second does not. A window or modal window with no recorded place is refused.
bool ConsoleDriver::TakesActions(const TCustomForm& form, const TCustomForm& modal) const {
    if (&form == &modal) return true;
    if (!form.Visible() || form.Modal()) return false;
    const auto shown = shownAt_.find(&form);
    const auto modalShown = shownAt_.find(&modal);
    return shown != shownAt_.end() && modalShown != shownAt_.end() && shown->second > modalShown->second;
}

std::string ConsoleDriver::ControlElsewhere(const TCustomForm& target, const TCustomForm& modal,
                                            const std::string& name) const {
    // A window that takes actions first: that is where the person meant to act.
    const std::string where = std::string(target.ClassName()) + ": no component named " + name + " (it is on ";
    // Two passes: windows that can be acted on now, then those behind the modal window. The first
    // match wins, and the message differs because only in the first case does "window NAME" help.
    // An empty result means that no other visible window has the name.
    for (const bool inFront : {true, false})
        for (int i = 0; i < Screen->FormCount(); ++i) {
            const TCustomForm* other = Screen->Forms(i);
            if (other == &target || !other->Visible() || TakesActions(*other, modal) != inFront ||
                !FindComponentDeep(other, name))
                continue;
            if (inFront) return where + other->Name() + ": \"window " + other->Name() + "\" acts on it)";
            return where + other->Name() + ", behind the modal window " + modal.Name() + ")";
        }
    return {};
}

// The choice is kept as a name and looked up each time, so a window that has since been closed is
// simply not found. The result is always usable: the modal window is the last resort.
TCustomForm* ConsoleDriver::Target(TCustomForm& modal) const {
    // A window chosen by "window NAME" while it stays visible; otherwise the
    // active window when it is a modeless one shown over the modal window.
    if (!chosen_.empty())
        if (TCustomForm* chosen = Screen->FindForm(chosen_); chosen && TakesActions(*chosen, modal)) return chosen;
    TCustomForm* active = Screen->ActiveForm();
    if (active && TakesActions(*active, modal)) return active;
    return &modal;
}

// The modal window is listed too when a modeless one is being acted on, since TakesActions accepts
// it; so the way back is always shown.
void ConsoleDriver::ListOtherWindows(const TCustomForm& target, const TCustomForm& modal) {
    std::string others;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        const TCustomForm* f = Screen->Forms(i);
        if (f == &target || !TakesActions(*f, modal)) continue;
        others += std::string(others.empty() ? "" : ", ") + f->Name();
    }
    if (!others.empty()) out_ << "(also open: " << others << "; \"window NAME\" acts on one)\n";
}

// Runs until the form says its loop is done or the input ends. The target is worked out afresh on
// each turn, because the last action may have opened or closed a window. An action that opens
// another modal window can lead to a further loop inside RunUserAction, reading on from the same
// input.
void ConsoleDriver::RunModal(TCustomForm& form) {
    while (!form.ModalLoopDone()) {
        TCustomForm* target = Target(form);
        // The loop is the window's message loop: what fails in it (drawing a
        // window reads its data) reaches the application's handler, never
        // the host that called the library.
        try {
            ShowWindow(*target);
            ListOtherWindows(*target, form);
        } catch (...) {
            Application->HandleException(target);
        }
        std::string line;
        if (!ReadLine("> ", line)) {
            out_ << (stopped_ ? "(the play stopped: the window closes with Cancel)\n"
                              : "(end of input: the window closes with Cancel)\n");
            // The loop must not wait for input that will not come, so the window is ended as if
            // cancelled; this holds for a stopped play as well as for the end of the input.
            EndModalLoop(form);
            return;
        }
        if (line.empty()) {
            // With the remembered text gone, ShowWindow prints the window in full on the next turn
            // instead of the "(unchanged)" line.
            shown_.clear(); // asked to see the window again
            continue;
        }
        UserAction action;
        std::string error;
        // Parsed before it is echoed, as only the parsed action tells whether the line types into
        // a password edit. A failed parse is not reported yet, because the line may still be a
        // console command.
        const bool parsed = ParseAction(line, action, error);
        Echo("> ", parsed ? ShownLine(*target, action, line) : line);
        if (ConsoleAction(form, *target, line)) continue;
        if (!parsed) {
            LineFailed(line, error, true);
            continue;
        }
        // Checked before the action is run, so that a control on another window gets a message
        // naming that window. A name found nowhere is passed on, and RunUserAction answers for it.
        if (!action.target.empty() && !FindComponentDeep(target, action.target))
            if (const std::string elsewhere = ControlElsewhere(*target, form, action.target); !elsewhere.empty()) {
                LineFailed(line, elsewhere);
                continue;
            }
        try {
            // Two kinds of failure are kept apart: a returned problem means the line could not be
            // carried out and stops a play, while an exception thrown by the program goes to the
            // application's handler and the loop continues.
            const std::string problem = RunUserAction(*target, action);
            if (!problem.empty()) LineFailed(ShownLine(*target, action, line), problem);
            // Lets pending messages run before the next turn draws the window, so that it shows
            // their effects as well.
            Application->ProcessMessages();
        } catch (...) {
            Application->HandleException(target);
        }
    }
}

// Asks until the answer names one of the buttons offered, with or without the word "answer" before
// it. If the input ends, the request's cancel result is returned.
int ConsoleDriver::ShowMessageBox(const MessageBoxRequest& request) {
    out_ << "[" << MsgDlgTypeName(request.kind) << "] " << (request.caption.empty() ? "" : request.caption + ": ")
         << OneBreakEach(request.text) << "\n  buttons:";
    for (int button : request.buttons) out_ << " " << ModalResultName(button);
    out_ << "\n";
    std::string line;
    while (ReadLine("answer> ", line)) {
        Echo("> ", line);
        std::string word = line;
        if (StartsText("answer ", word)) word = Trim(word.substr(7));
        const int result = ModalResultFromName(word);
        for (int button : request.buttons)
            if (button == result) return result;
        // In a play this also marks the input bad, so the next ReadLine fails and the box returns
        // its cancel result; at a terminal the question is simply asked again.
        LineFailed(line, "answer one of the buttons");
    }
    return request.cancelResult;
}

// The request's value is changed only when a text is entered. As an empty line cancels, an empty
// value cannot be given here, and a line of spaces counts as empty after trimming.
bool ConsoleDriver::InputQuery(InputRequest& request) {
    out_ << "[" << request.caption << "] " << OneBreakEach(request.prompt) << " (now \"" << request.value << "\"; empty line cancels)\n";
    std::string line;
    if (!ReadLine("input> ", line)) return false;
    Echo("input> ", line);
    if (line.empty()) return false;
    request.value = line;
    return true;
}

// The whole line is taken as one path, spaces included, and replaces whatever files the request
// held; on cancelling they are left as they were.
bool ConsoleDriver::ExecuteFileDialog(FileDialogRequest& request) {
    out_ << (request.kind == FileDialogKind::Open ? "[open file] " : "[save file] ") << request.title << " " << request.filter
         << " (empty line cancels)\n";
    std::string line;
    if (!ReadLine("file> ", line)) return false;
    Echo("file> ", line);
    if (line.empty()) return false;
    request.files = {line};
    return true;
}

// Anything but "yes" or "y", in either case, means no. The request's settings are not touched, so
// printing goes ahead with those the caller had set.
bool ConsoleDriver::ExecutePrintDialog(PrintDialogRequest&) {
    out_ << "[print] print? (yes/no)\n";
    std::string line;
    if (!ReadLine("print> ", line)) return false;
    Echo("print> ", line);
    return SameText(line, "yes") || SameText(line, "y");
}

// Only reports the exception; it does not mark the input bad, so a played scenario carries on with
// its next line.
void ConsoleDriver::ExceptionHandled(TComponent*, const Exception& e) {
    out_ << "(" << e.ClassName() << ": " << OneBreakEach(e.Message()) << ")\n";
}

// The document is announced by title and path and not displayed, so a play needs no viewer and no
// answer line for it.
void ConsoleDriver::PreviewDocument(const std::string& title, const std::string& path) {
    out_ << "[preview] " << title << ": " << path << "\n";
}

void ConsoleDriver::OpenDocument(const std::string& path) { out_ << "[open] " << path << "\n"; }

} // namespace platform
