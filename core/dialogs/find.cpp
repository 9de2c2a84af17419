/*
 * Fills the fields of two search dialogs from the current task's find block, then turns those
 * fields back into one command line that PrimaryCommandRun executes. Both dialogs share Fill,
 * Show, CommandText and Apply, steered by a constant Form, and opening and completion are linked
 * only through session variables named stem.field. In the Tolmar edition Show returns once the
 * panel is up and the completion is called separately; otherwise Show waits for the button and
 * calls it. A task must be current to open a dialog, and it is looked up again at completion.
 */
#include "core/dialogs/find.h"

#include <string>
#include <string_view>

#include "core/edit/find_parms.h"
#include "core/edit/task.h"
#include "core/session/cmdtables.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// One of the two dialogs: its variables' stem, its definition and its verb.
struct Form {
    const char* stem;        // "Find" or "Change"
    const char* definition;  // "find" or "change"
    const char* verb;        // "FIND" or "CHANGE"
    const char* noTaskId;    // the message when no task is current
    // Adds ChangeStr when the fields are filled and the second string when the command is built.
    bool change;
};

constexpr Form kFind = {"Find", "find", "FIND", "DLGFIND5", false};
constexpr Form kChange = {"Change", "change", "CHANGE", "DLGCHANGE5", true};

// The mask, scope and constraint names the openers write; the apply reads them without regard
// to case, so the choices of either edition's dialog file are the same words.
constexpr const char* kMasks[] = {"AnyLine", "ExcludedLines", "NonExcludedLines"};
// Indexed by the find block's direction, 0 to 4, so this row and its mixed-case twin must keep the
// same order.
constexpr const char* kScopesUpper[] = {"FIRST", "LAST", "PREV", "NEXT", "ALL"};
constexpr const char* kScopesMixed[] = {"First", "Last", "Prev", "Next", "All"};
// Indexed by matchKind, 0 to 5. Entry 1 is a placeholder that keeps the later words at their
// index; Fill never writes it.
constexpr const char* kConstraintsUpper[] = {"NONE", "", "EOL", "PREFIX", "SUFFIX", "WORD"};
constexpr const char* kConstraintsMixed[] = {"None", "", "EOL", "Prefix", "Suffix", "Word"};

std::string Var(Session* s, const Form& f, const char* field) {
    return VarGet(s, std::string(f.stem) + "." + field);
}

void SetVar(Session* s, const Form& f, const char* field, const std::string& value) {
    VarSet(s, std::string(f.stem) + "." + field, value);
}

// Guards DialogClose, which would otherwise drop some other frame. The frame's name is upper-cased
// first, so "find" matches the verb FIND.
bool FrameOnTop(Session* s, const Form& f) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top && top->kind == "dialog" && AsciiUpper(top->name) == f.verb;
}

// A string of the block as the field shows it: a hex or picture string in its notation, else
// the bytes as given.
std::string BlockString(const FindParms& p, Task* task, int which) {
    // Without its notation such a string would come back from the dialog as an ordinary literal
    // and be searched for as plain text.
    const bool notation = which == 1 ? (p.hex1 || p.picture1) : (p.hex2 || p.picture2);
    if (notation) return FindQuotedForm(p, which, TaskIsEbcdic(task), TaskGetCharsetDisplay(task));
    // The length is passed along, so a zero byte inside the string does not cut it short.
    return which == 1 ? std::string(p.string1, static_cast<size_t>(p.len1))
                      : std::string(p.string2, static_cast<size_t>(p.len2));
}

void Fill(Session* s, const Form& f, Task* task) {
    const bool tolmar = SessionIsTolmar(s);
    // Needs a task that is not null; Show has tested it before calling.
    const FindParms& p = *TaskGetFindBlock(task);
    SetVar(s, f, "FindStr", BlockString(p, task, 1));
    if (f.change) SetVar(s, f, "ChangeStr", BlockString(p, task, 2));
    int start = p.colStart, end = p.colEnd;
    if (tolmar) {
        // The columns are always shown: the profile's bounds stand for "none".
        if (start == 0) start = TaskGetBoundsLeft(task);
        if (end == 0) end = TaskGetBoundsRight(task);
        VarSet(s, "ZFINDCOLRANGE", std::to_string(start) + "," + std::to_string(end));
    }
    // Column 0 means none and empties the field, which CommandText then skips.
    SetVar(s, f, "ColStart", start ? std::to_string(start) : "");
    SetVar(s, f, "ColEnd", end ? std::to_string(end) : "");
    SetVar(s, f, "LblStart", p.label1);
    SetVar(s, f, "LblEnd", p.label2);
    // A scope, direction or match kind outside its table leaves the field's variable as it was, so
    // the index can never run past the words.
    if (p.scope >= 0 && p.scope <= 2) SetVar(s, f, "Mask", kMasks[p.scope]);
    if (p.direction >= 0 && p.direction <= 4)
        SetVar(s, f, "Scope", (tolmar ? kScopesMixed : kScopesUpper)[p.direction]);
    if (p.matchKind >= 0 && p.matchKind <= 5 && p.matchKind != 1)
        SetVar(s, f, "Constrain", (tolmar ? kConstraintsMixed : kConstraintsUpper)[p.matchKind]);
    SetVar(s, f, "Exact", p.exact1 ? "TRUE" : "FALSE");
}

// Only text is upper-cased, so prefix has to be given in upper case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && AsciiUpper(text.substr(0, prefix.size())) == prefix;
}

// The blank in front belongs to the result, so it can be appended as it is. "AnyLine" or an
// unknown word adds nothing, which leaves the command without a line restriction.
std::string MaskWord(const std::string& mask) {
    if (StartsWithNoCase(mask, "EXCLUDED")) return " X";
    if (StartsWithNoCase(mask, "NONEXCLUDED") || StartsWithNoCase(mask, "NON-EXCLUDED"))
        return " NX";
    return "";
}

// With FindStr abc, columns 1 and 20, Mask ExcludedLines, Scope NEXT and Exact off, this gives
// "FIND 'abc' 1 20 X NEXT"; the Tolmar edition puts the mask last, "FIND 'abc' 1 20 NEXT X".
std::string CommandText(Session* s, const Form& f) {
    const bool exact = Var(s, f, "Exact") == "TRUE";
    std::string text = std::string(f.verb) + " ";
    const std::string find = Var(s, f, "FindStr");
    if (!find.empty()) text += FindDialogQuoted(find, exact);
    if (f.change) {
        // Exact covers the search string alone. An empty ChangeStr adds no second string at all.
        const std::string to = Var(s, f, "ChangeStr");
        // Adjacent quoted strings are the command's two strings.
        if (!to.empty()) text += FindDialogQuoted(to, false);
    }
    for (const char* field : {"ColStart", "ColEnd", "LblStart", "LblEnd"}) {
        const std::string value = Var(s, f, field);
        if (!value.empty()) text += " " + value;
    }
    const std::string mask = MaskWord(Var(s, f, "Mask"));
    const std::string scope = Var(s, f, "Scope");
    const std::string constrain = Var(s, f, "Constrain");
    const bool tolmar = SessionIsTolmar(s);
    if (!tolmar) text += mask;
    if (!scope.empty()) text += " " + scope;
    if (!constrain.empty() && AsciiUpper(constrain) != "NONE") text += " " + constrain;
    if (tolmar) text += mask;
    return text;
}

void Show(Session* s, const Form& f, void (*apply)(Session*)) {
    Task* task = SessionGetCurrentTask(s);
    if (!task) {
        ShowMsg(s, f.noTaskId, "No task active, can not launch %s dialog", f.verb);
        return;
    }
    // The variables have to be set before the dialog opens, since they are what it shows.
    Fill(s, f, task);
    if (SessionIsTolmar(s)) {
        DialogShow(s, f.definition);
        return;
    }
    const int result = DialogRun(s, f.definition);
    // Cancel and error close the dialog only when its own frame is on top; closing regardless
    // could take away the frame below.
    if (result == DLG_OK)
        apply(s);
    else if (result == DLG_HELP)
        MainWindowPostCommand(s, "HELP");
    else if ((result == DLG_CANCEL || result == DLG_ERROR) && FrameOnTop(s, f))
        DialogClose(s);
}

void Apply(Session* s, const Form& f) {
    const std::string text = CommandText(s, f);
    // The dialog's frame goes first, so the command does not start with the dialog still on top.
    if (FrameOnTop(s, f)) DialogClose(s);
    // Without a task the command has nothing to search.
    if (SessionGetCurrentTask(s)) PrimaryCommandRun(s, text);
}

}  // namespace

// Plain abc becomes 'abc', or C'abc' with exact; it's becomes "it's" in double quotes; x'41' stays
// as it is. A string holding both kinds of quote is returned bare, without the C even when exact
// is set.
std::string FindDialogQuoted(std::string_view text, bool exact) {
    const bool apostrophe = text.find('\'') != std::string_view::npos;
    const bool dquote = text.find('"') != std::string_view::npos;
    auto quoteAt = [&](size_t i) { return text.size() > i && (text[i] == '\'' || text[i] == '"'); };
    const char first = text.empty() ? 0 : text[0];
    // Only the first two characters decide, so p or x directly followed by a quote counts as
    // notation, while a word such as "path" is quoted normally.
    if ((first == 'p' || first == 'P' || first == 'x' || first == 'X') && quoteAt(1))
        return std::string(text);
    const std::string c = exact ? "C" : "";
    if (quoteAt(0)) return c + std::string(text);
    if (!apostrophe) return c + "'" + std::string(text) + "'";
    if (!dquote) return c + "\"" + std::string(text) + "\"";
    return std::string(text);
}

void FindShow(Session* s) {
    Show(s, kFind, FindDialogApply);
}

void FindDialogApply(Session* s) {
    Apply(s, kFind);
}

// Hands over ChangeApply, which Show calls itself only outside the Tolmar edition.
void ChangeShow(Session* s) {
    Show(s, kChange, ChangeApply);
}

void ChangeApply(Session* s) {
    Apply(s, kChange);
}

// The names equal the verbs in the two Forms, which FrameOnTop also compares with the frame's
// name.
void FindDialogsInstall(Session* s) {
    DialogOpenerSet(s, "FIND", FindShow);
    DialogOpenerSet(s, "CHANGE", ChangeShow);
}
