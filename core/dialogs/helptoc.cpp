/*
 * Shows the help contents and five quick-reference lists as dialogs and opens the help text for
 * the chosen row. Each list is passed as numbered session variables with the count under 0, and
 * the choice comes back in the matching Reply variables. The contents can also be searched; text,
 * last hit and end flag stay in s->help, so a repeated search carries on from there. TocOpen
 * recovers an entry from its row's text and indent, so it depends on the layout HelpTocShow
 * writes.
 */
#include "core/dialogs/helptoc.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/help_command.h"
#include "core/session/cmdtables.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/helptoc.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// Shares its index with kIndents. The match is made at the start of an entry, so "TOPIC: " does
// not catch a "SUBTOPIC: " entry.
constexpr std::string_view kKinds[] = {"CHAPTER: ", "TOPIC: ", "SUBTOPIC: "};
// The three widths must differ, because TocOpen tells the kind of a row by its indent alone.
constexpr size_t kIndents[] = {0, 3, 6};

// The result points into text, so the string behind it must live as long as the result is used.
std::string_view TrimEnd(std::string_view text) {
    size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// Empty or non-numeric text gives 0, which the callers treat as no row chosen.
int Number(Session* s, const std::string& name) {
    return std::atoi(VarGet(s, name).c_str());
}

// The dialog's own frame is on top (a runtime pushed it; the stand-in box pushes none).
bool FrameOnTop(Session* s, std::string_view dialog) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top && top->kind == "dialog" && AsciiUpper(top->name) == AsciiUpper(dialog);
}

// The dialog shown again: its frame dropped and its DIALOG command posted.
void ShowAgain(Session* s, std::string_view dialog) {
    // When the dialog's own frame is not on top there is nothing to drop, and the plain DIALOG
    // command is enough.
    const std::string name = AsciiUpper(dialog);
    // The panel shows it again at once, over its own frame dropped.
    if (SessionIsTolmar(s) && FrameOnTop(s, name))
        DialogShowAgain(s, name);
    else if (FrameOnTop(s, name))
        DialogPostAgain(s, name);
    else
        MainWindowPostCommand(s, "DIALOG " + name);
}

// Leaves the dialog: its frame popped, the frame below shown again.
void Leave(Session* s, std::string_view dialog) {
    if (FrameOnTop(s, dialog)) DialogClose(s);
}

// Runs one dialog of the family in the windowed edition and acts on its button; the panel's
// ENTER runs the completion itself.
void RunDialog(Session* s, std::string_view definition, void (*apply)(Session*)) {
    if (SessionIsTolmar(s)) {
        DialogShow(s, definition);
        return;
    }
    // A result other than the four tested below leaves the frames alone.
    const int result = DialogRun(s, definition);
    if (result == DLG_OK)
        apply(s);
    else if (result == DLG_HELP)
        MainWindowPostCommand(s, "HELP");
    else if (result == DLG_CANCEL || result == DLG_ERROR)
        Leave(s, definition);
}

// The entry's kind (an index of kKinds) and its text after the kind word; -1 for none.
int EntryKind(std::string_view entry, std::string_view* rest) {
    // "TOPIC: Colors" gives 1 and the rest "Colors". The rest points into entry, and an entry
    // without a kind word is handed back whole.
    for (int k = 0; k < 3; ++k)
        if (entry.substr(0, kKinds[k].size()) == kKinds[k]) {
            *rest = entry.substr(kKinds[k].size());
            return k;
        }
    *rest = entry;
    return -1;
}

}  // namespace

// text must already be upper case, since only the table's entries are upper-cased here. again is
// true for RFIND and false for a new FIND. An empty text changes none of the search state.
void HelpTocSearch(Session* s, const std::string& text, bool again) {
    HelpState& state = s->help;
    if (text.empty()) {
        if (again) {
            ShowMsg(s, "HELP30", "Table of Contents, RFIND requires previous FIND.");
            ShowAgain(s, "HELPTOC");
        } else {
            ShowMsg(s, "HELP35", "Table of Contents, FIND command requires string.");
            Leave(s, "TOCFIND");
        }
        return;
    }
    // Kept even when nothing is found, so RFIND can repeat the text.
    state.tocFindText = text;
    int start = 0;
    // After a hit at entry 7 the next RFIND starts at 8. Once a search has run off the end,
    // tocAtEnd makes the next one start at 0 instead.
    if (again && !state.tocAtEnd) start = state.tocFoundIndex + 1;
    if (start >= kHelpTocEntries) start = 0;
    state.tocAtEnd = false;
    for (int i = start; i < kHelpTocEntries; ++i) {
        // The whole entry is searched, kind word included, so SUBTOPIC hits each subtopic heading.
        if (AsciiUpper(HelpTocTable[i]).find(text) == std::string::npos) continue;
        state.tocFoundIndex = i;
        // Top counts from 0, while the row variables HelpTocShow writes count from 1.
        VarSet(s, "HelpTOC.List.Top", std::to_string(i));
        // RFIND brings the contents back at the new position. FIND only has to close its own box
        // when that is on top; without the box it posts the contents dialog.
        if (again) {
            ShowAgain(s, "HELPTOC");
        } else if (FrameOnTop(s, "TOCFIND")) {
            Leave(s, "TOCFIND");
        } else {
            MainWindowPostCommand(s, "DIALOG HELPTOC");
        }
        return;
    }
    // tocFoundIndex keeps the last hit, but this flag overrides it, so the next RFIND begins at
    // the top as the message promises.
    state.tocAtEnd = true;
    if (again) {
        ShowMsg(s, "HELP20",
                "RFIND at end of Table of Contents, press RFIND again to resume search at top.");
        ShowAgain(s, "HELPTOC");
    } else {
        ShowMsg(s, "HELP25", "Table of Contents, string '%s' not found.", text.c_str());
        if (FrameOnTop(s, "TOCFIND"))
            Leave(s, "TOCFIND");
        else
            MainWindowPostCommand(s, "DIALOG HELPTOC");
    }
}

namespace {

void TocFind(Session* s) {
    // Waits for the button in either edition, unlike RunDialog. DLG_RETURN is the one result that
    // leads to no action.
    const int result = DialogRun(s, "tocfind");
    if (result == DLG_OK) {
        HelpTocSearch(s, AsciiUpper(VarGet(s, "TocFind.Find")), false);
    } else if (result == DLG_HELP) {
        ShowMsg(s, "HELP40", "No HELP available for this dialog.");
        Leave(s, "TOCFIND");
    } else if (result != DLG_RETURN) {
        Leave(s, "TOCFIND");
    }
}

// OK on a row: general.help at its heading, the row's entry at the top of the list.
void TocOpen(Session* s) {
    if (Number(s, "HelpTOC.List.Reply.0") < 1) {
        ShowMsg(s, "HELP45", "Must select one item before applying operation.");
        ShowAgain(s, "HELPTOC");
        return;
    }
    const std::string row = VarGet(s, "HelpTOC.List.Reply.1");
    // The count of leading blanks serves twice: to cut the title out and, further down, to tell
    // its kind. min turns npos into the row's length when the row is all blanks.
    const size_t blanks = std::min(row.find_first_not_of(' '), row.size());
    const std::string_view title = TrimEnd(std::string_view(row).substr(blanks));
    // Stays 0, the top of the list, when no title matches. Titles are compared without their kind,
    // and the first match wins.
    int found = 0;
    for (int i = 0; i < kHelpTocEntries; ++i) {
        std::string_view rest;
        EntryKind(HelpTocTable[i], &rest);
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        if (TrimEnd(rest) == title) {
            found = i;
            break;
        }
    }
    VarSet(s, "HelpTOC.List.Top", std::to_string(found));
    // A row of three blanks and "Colors" gives "TOPIC: Colors", so the same title under another
    // kind is kept apart. An indent that fits no kind leaves the bare title.
    std::string heading;
    for (int k = 0; k < 3; ++k)
        if (blanks == kIndents[k]) heading = kKinds[k];
    heading.append(title);
    HelpOpenDoc(s, HelpDocPath(s, "general.help"), HelpHeadingCommands(s, heading, false));
}

struct Qrf {
    // QrfRows compares this name exactly, so its case matters; QrfOpen lower-cases it to get the
    // definition's name.
    const char* dialog;    // upper case
    const char* vars;      // the variables' stem
    const char* document;  // without ".help"
    const char* id;        // the message when no row is chosen
};

constexpr Qrf kGPcmd = {"QRFGPCMD", "QrfGPcmd", "PcmdGen", "HELP70"};
constexpr Qrf kEPcmd = {"QRFEPCMD", "QrfEPcmd", "PcmdEdit", "HELP55"};
constexpr Qrf kFPcmd = {"QRFFPCMD", "QrfFPcmd", "PcmdFlist", "HELP65"};
constexpr Qrf kELcmd = {"QRFELCMD", "QrfELcmd", "LcmdEdit", "HELP50"};
constexpr Qrf kFLcmd = {"QRFFLCMD", "QrfFLcmd", "LcmdFlist", "HELP60"};

std::vector<std::string> FlaggedVerbs(Session* s, CommandTableKind kind,
                                      std::vector<std::string> rows) {
    // The table ends at an entry with an empty verb. Without a table the rows passed in are
    // returned unchanged, so the fixed ones still show.
    if (const PrimaryCommandEntry* table = CommandTableGet(s, kind))
        for (const PrimaryCommandEntry* e = table; e->verb[0]; ++e)
            if (e->quickRef) rows.emplace_back(e->verb);
    return rows;
}

void QrfOpen(Session* s, const Qrf& q, void (*apply)(Session*)) {
    const std::vector<std::string> rows = QrfRows(s, q.dialog);
    const std::string stem = std::string(q.vars) + ".List.";
    for (size_t i = 0; i < rows.size(); ++i) VarSet(s, stem + std::to_string(i + 1), rows[i]);
    // Rows left over from a longer earlier list are not cleared, so this count is what marks the
    // end.
    VarSet(s, stem + "0", std::to_string(rows.size()));
    VarSet(s, std::string(q.vars) + ".Popup.Reply", "");
    std::string definition = q.dialog;
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char& c : definition) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    RunDialog(s, definition, apply);
}

// The chosen row (trailing blanks dropped) in *row; false after the message and the dialog
// posted again.
bool QrfChoice(Session* s, const Qrf& q, std::string* row) {
    const std::string stem = std::string(q.vars) + ".List.Reply.";
    // Reply.0 is the number of chosen rows; only the first, Reply.1, is used.
    if (Number(s, stem + "0") < 1) {
        ShowMsg(s, q.id, "Must select one item before applying operation.");
        ShowAgain(s, q.dialog);
        return false;
    }
    *row = TrimEnd(VarGet(s, stem + "1"));
    return true;
}

void QrfApply(Session* s, const Qrf& q) {
    std::string row;
    if (QrfChoice(s, q, &row)) QrfHelpOpen(s, q.document, row);
}

}  // namespace

// The name must be in upper case exactly as in the Qrf constants; an unknown one gives an empty
// list. Fixed rows come first, followed by the flagged verbs in table order.
std::vector<std::string> QrfRows(Session* s, std::string_view dialog) {
    if (dialog == kGPcmd.dialog) return FlaggedVerbs(s, CMDTABLE_GENERAL, {"Introduction"});
    if (dialog == kEPcmd.dialog)
        return FlaggedVerbs(s, CMDTABLE_EDIT, {"Introduction", ".", ":", "&"});
    if (dialog == kFPcmd.dialog) return FlaggedVerbs(s, CMDTABLE_FILELIST, {"Introduction"});
    if (dialog == kELcmd.dialog) return {std::begin(QrfEditLcmdList), std::end(QrfEditLcmdList)};
    if (dialog == kFLcmd.dialog) return {std::begin(QrfFlistLcmdList), std::end(QrfFlistLcmdList)};
    return {};
}

void HelpTocShow(Session* s) {
    for (int i = 0; i < kHelpTocEntries; ++i) {
        std::string_view rest;
        const int kind = EntryKind(HelpTocTable[i], &rest);
        // "SUBTOPIC: Tabs" becomes six blanks and "Tabs"; an entry without a kind word stands
        // unindented.
        VarSet(s, "HelpTOC.List." + std::to_string(i + 1),
               std::string(kind < 0 ? 0 : kIndents[kind], ' ') + std::string(rest));
    }
    VarSet(s, "HelpTOC.List.0", std::to_string(kHelpTocEntries));
    // Cleared because HelpTocApply looks here first and would take a button left from an earlier
    // showing for the new one.
    VarSet(s, "HelpTOC.Popup.Reply", "");
    RunDialog(s, "helptoc", HelpTocApply);
}

void HelpTocApply(Session* s) {
    std::string button = VarGet(s, "HelpTOC.Popup.Reply");
    if (button.empty()) button = VarGet(s, "HelpTOC.BtnPushed");
    // Only the first letter counts, in either case: F finds, R repeats the search, and anything
    // else, no button included, opens the chosen row.
    const char b =
        button.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(button[0])));
    if (b == 'F')
        TocFind(s);
    else if (b == 'R')
        HelpTocSearch(s, s->help.tocFindText, true);
    else
        TocOpen(s);
}

// Openers and completions receive nothing but the session, so each list needs its own pair of
// functions to name its Qrf.
void QrfGPcmdOpen(Session* s) {
    QrfOpen(s, kGPcmd, QrfGPcmdApply);
}
void QrfEPcmdOpen(Session* s) {
    QrfOpen(s, kEPcmd, QrfEPcmdApply);
}
void QrfFPcmdOpen(Session* s) {
    QrfOpen(s, kFPcmd, QrfFPcmdApply);
}
void QrfELcmdOpen(Session* s) {
    QrfOpen(s, kELcmd, QrfELcmdApply);
}
void QrfFLcmdOpen(Session* s) {
    QrfOpen(s, kFLcmd, QrfFLcmdApply);
}

void QrfGPcmdApply(Session* s) {
    QrfApply(s, kGPcmd);
}
void QrfEPcmdApply(Session* s) {
    QrfApply(s, kEPcmd);
}
void QrfFPcmdApply(Session* s) {
    QrfApply(s, kFPcmd);
}
void QrfELcmdApply(Session* s) {
    QrfApply(s, kELcmd);
}

// Differs from the other completions in that the row is first reduced to a topic, which can turn
// out empty.
void QrfFLcmdApply(Session* s) {
    std::string row;
    if (!QrfChoice(s, kFLcmd, &row)) return;
    const std::string topic = QrfFlistTopic(row);
    // The separator opens nothing: the list is shown again.
    if (topic.empty()) {
        ShowAgain(s, kFLcmd.dialog);
        return;
    }
    QrfHelpOpen(s, kFLcmd.document, topic);
}

// "CutX" stays whole because it is in the list, "S  Select" becomes "S", and a row starting with
// '=' gives an empty topic. The listed words must match exactly, case included.
std::string QrfFlistTopic(std::string_view row) {
    if (row.empty() || row[0] == '=') return "";
    static constexpr std::string_view kWhole[] = {"Introduction", "CutX", "CopyX", "PasteX",
                                                  "Restore"};
    for (std::string_view w : kWhole)
        if (row == w) return std::string(row);
    return std::string(row.substr(0, 1));
}

// These names must equal the dialog fields of the Qrf constants, because ShowAgain posts "DIALOG"
// with that name. TOCFIND has no opener here; HelpTocApply runs it through TocFind.
void HelpDialogsInstall(Session* s) {
    DialogOpenerSet(s, "HELPTOC", HelpTocShow);
    DialogOpenerSet(s, "QRFGPCMD", QrfGPcmdOpen);
    DialogOpenerSet(s, "QRFEPCMD", QrfEPcmdOpen);
    DialogOpenerSet(s, "QRFFPCMD", QrfFPcmdOpen);
    DialogOpenerSet(s, "QRFELCMD", QrfELcmdOpen);
    DialogOpenerSet(s, "QRFFLCMD", QrfFLcmdOpen);
}
