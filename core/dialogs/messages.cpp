/*
 * Shows the list of message actions as rows, finds an entry again by the ID that starts its row,
 * and deletes, moves, edits or adds entries. Each change to the list is followed by a write of the
 * options. ZMSGEDIT.ENTRY carries the edited entry from selection to apply as a position, so the
 * list must keep its order between those two steps.
 */
#include "core/dialogs/messages.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/session/cmdtables.h"
#include "core/session/dialogs.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/var.h"

namespace {

// The entry MESSAGEEDIT edits: its place in the list (from 1), empty for a new one.
constexpr const char* kEditedVar = "ZMSGEDIT.ENTRY";

std::string Trimmed(std::string_view text) {
    const size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return std::string(text.substr(a, text.find_last_not_of(' ') - a + 1));
}

// Compares exactly, and MessageEditApply stores IDs in upper case, so a lower-case ID does not
// find them. With duplicates the first one wins; callers must test for end().
std::vector<MsgActionEntry>::iterator FindId(Session* s, std::string_view id) {
    std::vector<MsgActionEntry>& list = MsgActions(s);
    return std::find_if(list.begin(), list.end(),
                        [&](const MsgActionEntry& e) { return e.id == id; });
}

// The edited entry, or null for a new one.
MsgActionEntry* EditedEntry(Session* s) {
    // Empty, non-numeric and out-of-range places all give null. The pointer leads into the vector
    // and must not be kept once entries are added, erased or moved.
    const std::string place = VarGet(s, kEditedVar);
    const long n = place.empty() ? 0 : std::atol(place.c_str());
    std::vector<MsgActionEntry>& list = MsgActions(s);
    if (n < 1 || static_cast<size_t>(n) > list.size()) return nullptr;
    return &list[static_cast<size_t>(n - 1)];
}

}  // namespace

void MessagesShow(Session* s) {
    const std::vector<MsgActionEntry>& list = MsgActions(s);
    size_t width = 0;
    for (const MsgActionEntry& e : list) width = std::max(width, e.id.size());
    int n = 0;
    for (const MsgActionEntry& e : list) {
        std::string id = e.id;
        id.resize(width, ' ');
        VarSet(s, "Messages.List." + std::to_string(++n), id + "   " + e.action);
    }
    VarSet(s, "Messages.List.0", std::to_string(n));
    std::string header = width < 9 ? "ID" : "MsgID";
    // Pads the heading to the width of the longest ID but never cuts it: with an empty list it
    // stays "ID".
    if (header.size() < width) header.resize(width, ' ');
    VarSet(s, "Messages.FieldHeader", " " + header + "    Action");
    VarSet(s, "Messages.Popup.Reply", "");
    DialogShow(s, "Messages");
}

std::string MessagesRowId(std::string_view row) {
    const size_t a = row.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    // When no blank follows the ID, find gives npos and substr clips the huge length to the rest
    // of the row.
    return std::string(row.substr(a, row.find(' ', a) - a));
}

bool MessageEditSelect(Session* s, std::string_view id) {
    auto it = FindId(s, id);
    if (it == MsgActions(s).end()) return false;
    // Counted from 1, because 0 or an empty value stands for a new entry.
    VarSet(s, kEditedVar, std::to_string(it - MsgActions(s).begin() + 1));
    return true;
}

bool MessagesDelete(Session* s, std::string_view id) {
    auto it = FindId(s, id);
    if (it == MsgActions(s).end()) return false;
    MsgActions(s).erase(it);
    OptionsMessagesWrite(s);
    return true;
}

bool MessagesMoveToFront(Session* s, std::string_view id) {
    auto it = FindId(s, id);
    if (it == MsgActions(s).end()) return false;
    // Moves one entry and keeps the others in order: C moved in A B C D gives C A B D.
    std::rotate(MsgActions(s).begin(), it, it + 1);
    OptionsMessagesWrite(s);
    return true;
}

void MessageEditShow(Session* s) {
    // The Tolmar edition's list marks an edit in ZMSGEDIT; anything else starts a new entry.
    if (SessionIsTolmar(s)) {
        if (VarGet(s, "ZMSGEDIT") != "TRUE") VarSet(s, kEditedVar, "");
        // The mark holds for one opening, so the next one without it starts a new entry.
        VarSet(s, "ZMSGEDIT", "FALSE");
    }
    const MsgActionEntry* entry = EditedEntry(s);
    VarSet(s, "MessageEdit.MsgID", entry ? entry->id : std::string());
    VarSet(s, "MessageEdit.MsgAction", entry ? entry->action : std::string("ShowPopupMsg"));
    DialogShow(s, "MessageEdit");
}

void MessageEditApply(Session* s) {
    // The ID is folded to upper case, while the action keeps its case.
    const std::string id = AsciiUpper(Trimmed(VarGet(s, "MessageEdit.MsgID")));
    const std::string action = Trimmed(VarGet(s, "MessageEdit.MsgAction"));
    // A refused value returns before anything is changed, with the dialog still open and the
    // edited place kept.
    if (id.empty() || id.size() > kMsgIdMax || id.find(' ') != std::string::npos) {
        ShowMsg(s, "MESSAGEEDIT5", "Message ID must be one word of 1 to %zu characters:\n\n%s",
                kMsgIdMax, id.c_str());
        return;
    }
    if (action.empty() || action.size() > kMsgActionMax || action.find(' ') != std::string::npos) {
        ShowMsg(s, "MESSAGEEDIT10", "Message action must be one word of 1 to %zu characters:\n\n%s",
                kMsgActionMax, action.c_str());
        return;
    }
    // An edited entry keeps its position in the list, even under a new ID; a new one goes to the
    // end.
    if (MsgActionEntry* entry = EditedEntry(s)) {
        entry->id = id;
        entry->action = action;
    } else {
        MsgActions(s).push_back(MsgActionEntry{id, action});
    }
    // Forgets the place, so that a later apply cannot overwrite this entry by its old position.
    VarSet(s, kEditedVar, "");
    OptionsMessagesWrite(s);
    DialogClose(s);
}
