/*
 * Drives the dialogs that list, create and edit colorization types and their word sets. The list
 * dialog clears the type being edited; its E or S command, or a new-name dialog, sets one, and the
 * word dialogs then work on it through ClrEditing. The word list also records which set it shows,
 * and deleting or adding words uses that record. Changes are made to the definition in memory
 * first and then written with ClrDefWrite.
 */
#include "panel/dialog_colorize.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/dialogs/colorize.h"
#include "core/dialogs/copyobj.h"
#include "core/edit/color_def.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/var.h"
#include "core/session/zpath.h"
#include "panel/dialog_list.h"
#include "panel/dialog_run.h"
#include "panel/frames.h"

namespace {

constexpr const char* kPathVar = "ZPATH.COLORIZATION";

std::string Trimmed(std::string_view text) {
    // Finding a non-blank here also guarantees that the search from the end succeeds.
    const size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return std::string();
    return std::string(text.substr(a, text.find_last_not_of(' ') - a + 1));
}

// The rows' line commands, taken before any runs: a row's work may show the list again, which
// would empty the commands of the rows after it.
std::vector<ListLcmdEntry> LineCommandsTake(Session* s, const std::string& list) {
    return ListLcmdTakeEntries(s, list, std::atoi(VarGet(s, list + ".0").c_str()));
}

// The list built afresh in place of the one on top; nothing while another dialog is over it
// (closing that one shows the list again, built afresh).
void ListAgain(Session* s, const char* name) {
    if (DisplayFrameIsDialog(s, name)) DialogShowAgain(s, name);
}

// A new type's name from the dialog's Name; null (the dialog shown again) for a refused one.
ColorizationDef* NewType(Session* s, const char* dialog, const std::string& name) {
    // A type counts as existing when its .clr file is found anywhere along the path, so a new type
    // cannot hide one in a later folder.
    if (!FilePathSearch(s, kPathVar, name + ".clr").empty()) {
        ShowMsg(s, "DLGCLRIZ85", "Colorization type '%s' already exists.",
                AsciiUpper(name).c_str());
        DialogShowAgain(s, dialog);
        return nullptr;
    }
    ColorizationDef* def = ClrDefNew(s, name);
    if (!def) DialogShowAgain(s, dialog);
    return def;
}

// Shared by both new-name dialogs; form is the function that opens the matching editor.
void NewTypeApply(Session* s, const char* dialog, void (*form)(Session*)) {
    const std::string name = Trimmed(VarGet(s, std::string(dialog) + ".Name"));
    // A blank name leaves the dialog standing, without a message.
    if (name.empty()) return;
    ColorizationDef* def = NewType(s, dialog, name);
    if (!def) return;
    // The naming dialog is dropped only after the type exists, so a refusal can still show it
    // again. The type is made the edited one before form runs.
    DisplayFrameDrop(s);
    ClrEditSet(s, def);
    form(s);
}

// ZWORDSET as a set index (0..7); -1 after DLGCLRIZ65 for a value that names no set.
int WordSetIndex(Session* s) {
    const std::string text = Trimmed(VarGet(s, "ZWORDSET"));
    // Empty and "0" both mean the first set. Otherwise the value counts from 1: "1" gives 0, "8"
    // gives 7, while "9" and "12" are refused.
    if (text.empty() || text == "0") return 0;
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '8') return text[0] - '1';
    ShowMsg(s, "DLGCLRIZ65", "Word set '%s' is not a number from 1 to 8.", text.c_str());
    return -1;
}

}  // namespace

void PanelClrListShow(Session* s) {
    // With no type being edited, the word list is refused until one is chosen or created.
    ClrEditSet(s, nullptr);
    ListEntriesSet(s, "ClrList.List", ClrTypeListRows(s));
    VarSet(s, "ClrList.List.Select", "1");
    VarSet(s, "ClrList.List.Top", "0");
    VarSet(s, "ClrList.List.Reply.0", "0");
    PanelDialogRun(s, "clrlist");
}

void PanelClrListApply(Session* s) {
    const std::vector<ListLcmdEntry> commands = LineCommandsTake(s, "ClrList.List");
    if (commands.empty()) {
        ShowMsgText(s, "DLGCLRIZ15", "Specify line command before commiting dialog.");
        ListAgain(s, "CLRLIST");
        return;
    }
    // Deleted types leave the list once, before any dialog covers it.
    bool stale = false;
    // Shows the list again only when something made it stale, and clears the flag so that several
    // deletions cost one rebuild.
    auto refresh = [&] {
        if (stale) ListAgain(s, "CLRLIST");
        stale = false;
    };
    for (const ListLcmdEntry& lc : commands) {
        // S is taken as another letter for E.
        const char op = lc.command[0] == 'S' ? 'E' : lc.command[0];
        if (op == 'D') {
            ClrTypeDelete(s, lc.entry);
            stale = true;
        } else if (op == 'C' || op == 'R') {
            // Must come before the dialog opens: once another dialog is on top, ListAgain does
            // nothing.
            refresh();
            if (op == 'C')
                ObjectDialogRun(s, "COPYOBJ", "Copy Program Source Colorization", lc.entry);
            else
                ObjectDialogRun(s, "RENAMEOBJ", "Rename Program Source Colorization", lc.entry);
        } else if (op == 'E') {
            ColorizationDef* def = ClrDefRead(s, lc.entry);
            if (!def) {
                // A type that cannot be read ends the pass; rows after it are not run.
                stale = true;
                break;
            }
            refresh();
            // Decides the editor: a type with fields opens CLRFIELD, one without opens CLRWORD.
            const bool fields = !def->fields.empty();
            ClrEditSet(s, def);
            PrimaryCommandRun(s, fields ? "DIALOG CLRFIELD" : "DIALOG CLRWORD");
        } else {
            ShowMsg(s, "DLGCLRIZ10", "'%s' line command not supported in this list",
                    lc.command.c_str());
            stale = true;
            break;
        }
    }
    // Covers deletions after the last dialog was opened, and passes that ended early.
    refresh();
}

void PanelClrWordNewNameShow(Session* s) {
    PanelDialogRun(s, "ClrWordNewName");
}

void PanelClrWordNewNameApply(Session* s) {
    NewTypeApply(s, "ClrWordNewName", ClrWordShow);
}

void PanelClrFieldNewNameShow(Session* s) {
    PanelDialogRun(s, "ClrFieldNewName");
}

void PanelClrFieldNewNameApply(Session* s) {
    NewTypeApply(s, "ClrFieldNewName", ClrFieldShow);
}

void PanelClrWordsShow(Session* s) {
    const ColorizationDef* def = ClrEditing(s);
    if (!def) {
        ShowMsgText(s, "DLGCLRIZ80", "No colorization type is being edited.");
        return;
    }
    const int set = WordSetIndex(s);
    // WordSetIndex has already shown its message.
    if (set < 0) return;
    // Recorded so that later deletions and additions hit the set shown, even if ZWORDSET changes
    // meanwhile.
    ClrEditWordSetSelect(s, set);
    std::vector<std::string> words;
    // A set not in use is shown as an empty list.
    if (def->sets[set].used) words = ClrWordSetList(*def, set);
    for (size_t i = 0; i < words.size(); ++i)
        VarSet(s, "ClrWords.List." + std::to_string(i + 1), words[i]);
    VarSet(s, "ClrWords.List.0", std::to_string(words.size()));
    VarSet(s, "ClrWords.List.Top", "0");
    VarSet(s, "ClrWords.Title",
           "Word set " + std::to_string(set + 1) + " of type " + def->typeName);
    PanelDialogRun(s, "clrwords");
}

void PanelClrWordsApply(Session* s) {
    ColorizationDef* def = ClrEditing(s);
    if (!def) return;
    const std::vector<ListLcmdEntry> commands = LineCommandsTake(s, "ClrWords.List");
    if (commands.empty()) return;
    bool changed = false;
    for (const ListLcmdEntry& lc : commands) {
        if (lc.command[0] != 'D') {
            ShowMsg(s, "DLGCLRIZ45", "'%s' line command not supported in this list",
                    lc.command.c_str());
            break;
        }
        // The delete stands left of ||, so it runs for every row even after changed is true.
        changed = ClrWordDelete(def, ClrEditWordSet(s), lc.entry) == 0 || changed;
    }
    // One write covers all deletions, including those made before a refused command.
    if (changed) ClrDefWrite(s, def);
    ListAgain(s, "CLRWORDS");
}

void PanelClrWordNewShow(Session* s) {
    VarSet(s, "ClrWordNew.Words", "");
    PanelDialogRun(s, "ClrWordNew");
}

void PanelClrWordNewApply(Session* s) {
    ColorizationDef* def = ClrEditing(s);
    if (def) {
        const int set = ClrEditWordSet(s);
        // Counted before adding, so that words which did not enlarge the set cause no write.
        const size_t before = ClrWordSetList(*def, set).size();
        ClrWordsAdd(s, def, set, VarGet(s, "ClrWordNew.Words"), def->caseSense);
        // The definition is written only when the set grew and the delimiter check gives 0.
        if (ClrWordSetList(*def, set).size() > before && ClrWordDelimiterCheck(s, def) == 0)
            ClrDefWrite(s, def);
    }
    // The dialog closes whatever the outcome, also when no type is being edited.
    PanelDisplayFramePop(s);
}
