// The LIST object of a panel dialog: the entries of the array <VAR>.1 .. <VAR>.<n> (<VAR>.0 the
// count, <VAR>.Top the first entry shown, from 0) drawn one a body row, each behind a one-cell
// field for a line command, which ENTER and every scroll step collect into ZLISTLCMD.<i>; the
// list's commands (TOP, BOTTOM, UP, DOWN, RESET, LEFT, RIGHT) and the scroll bar.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;
struct PanelDialogObject;

// Adds the fields of the rows shown (and the scroll bar when it is on and the entries outnumber
// the rows); DLG315 for an empty list. 0, or the first failure of DLMAddObj.
int ListObjectRender(Session* s, PanelDialogObject* list);
// Sets the entries <listVar>.1 .. <listVar>.<n> to rows and <listVar>.0 to their count n.
void ListEntriesSet(Session* s, std::string_view listVar, const std::vector<std::string>& rows);
// Sorts the entries by their upper-cased text; entries equal so keep their order.
void ListSortEntries(Session* s, PanelDialogObject* list);
// Empties ZLISTLCMD.1 .. ZLISTLCMD.<n> of the current dialog's LIST.
void ListLcmdClear(Session* s);
// Copies the line-command fields of the rows shown into ZLISTLCMD.<i>.
void ListLcmdHarvest(Session* s);
// A line command typed beside row (from 1), upper-cased.
struct ListLcmd {
    int row;
    std::string command;
};
// The line commands typed beside rows 1 .. rows, each taken out of its ZLISTLCMD.<i> (emptied),
// in row order: read whole before any acts, since acting may show the list again and empty the
// rest.
std::vector<ListLcmd> ListLcmdTake(Session* s, int rows);
// The same, each with the text of its entry <listVar>.<row> as it was when taken.
struct ListLcmdEntry {
    std::string command;
    std::string entry;
};
std::vector<ListLcmdEntry> ListLcmdTakeEntries(Session* s, std::string_view listVar, int rows);
// Puts entry k (from 1) on the first list row and draws the rows again.
void ListSetTop(Session* s, int first);
// The scroll steps, each collecting the typed line commands first.
void ListTop(Session* s);
void ListBottom(Session* s);
void ListScrollUp(Session* s, int count);
void ListScrollDown(Session* s, int count);

// The dialog table's commands (each repaints and puts the cursor into the command field).
void ListTopCommand(Session* s);
void ListBottomCommand(Session* s);
void ListUpCommand(Session* s, std::string_view parameter);
void ListDownCommand(Session* s, std::string_view parameter);
void ListResetCommand(Session* s);
void ListLeftCommand(Session* s);
void ListRightCommand(Session* s);
// The dialog table's dispatcher (numbers 1..7: BOTTOM, DOWN, LEFT, RESET, RIGHT, TOP, UP).
void PanelDialogCommandDispatch(Session* s, std::string_view verb, std::string_view operands,
                                int number);

// True when the Panel cell lies in the list's entry area.
bool ListCellIsEntry(Session* s, int row, int column);
// The Up and Down keys at the list's edges: true when the list scrolled by one entry (the cursor
// on its first row with entries above, or on the last body row with entries below).
bool ListKeyUp(Session* s);
bool ListKeyDown(Session* s);
