/*
 * Composes the main window's title and a separately kept idle caption. MainTitleUpdate puts the
 * session name first, then the caller's text or a description of the top frame, and hands the
 * result to the window; what it says of a task comes through the view hook. Setting the name
 * redraws nothing, so it shows from the next title update on.
 */
#include "core/session/title.h"

#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

constexpr size_t kSessionNameMax = 31;

bool IsTolmar(Session* s) {
    return s->edition == "Tolmar";
}

const char* EnterKeyName(char c) {
    switch (c) {
        case 'C':
            return "Ctrl+Enter";
        case 'E':
            return "Enter";
        case 'N':
            return "NumKeypadEnter";
        case 'R':
            return "RightCtrl";
        default:
            return "";
    }
}

char FirstOf(const std::string& v) {
    return v.empty() ? '\0' : v[0];
}

// Drops what a title read back carries in front of its text: blanks, then "[n]" and blanks, or
// the session name and blanks.
std::string_view StripTitlePrefix(std::string_view text, std::string_view name) {
    auto skipBlanks = [&text] {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    };
    skipBlanks();
    if (text.size() >= 2 && text[0] == '[') {
        size_t i = 1;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        // Both a digit and the closing bracket are required: "[12] a.txt" gives "a.txt", while "[]
        // a.txt" keeps its brackets. After a number the function returns at once, so a session
        // name behind it stays.
        if (i > 1 && i < text.size() && text[i] == ']') {
            text.remove_prefix(i + 1);
            skipBlanks();
            return text;
        }
    }
    if (!name.empty() && text.substr(0, name.size()) == name) {
        text.remove_prefix(name.size());
        skipBlanks();
    }
    return text;
}

std::string TaskTitle(Session* s) {
    Task* task = s->currentTask;
    auto view = s->views.taskHooks.view;
    TaskView v;
    // Without a task, a hook, a view or a profile there is nothing to describe, and the title gets
    // no task text.
    if (!task || !view || !view(task, &v) || !v.hasProfile) return std::string();
    std::string out;
    // The file name is left out in one case only: an edition other than Tolmar with ZEDIT.TASKBAR
    // "TRUE".
    if (IsTolmar(s) || VarGet(s, "ZEDIT.TASKBAR") != "TRUE") out += v.name + "  ";
    out += "Path=" + v.folder;
    out += "  Recfm=";
    // Any record format other than 'V' and 'R' is shown as F; the end-of-record text is added for
    // V alone.
    out += v.recfm == 'V' ? "V" : v.recfm == 'R' ? "RDP" : "F";
    out += "  Data=";
    out += v.ebcdic ? "EBCDIC" : "ASCII";
    if (v.utf16) out += "(UTF-16 Unicode)";
    if (v.recfm == 'V') out += "  Eor=" + v.eor;
    return out;
}

std::string PanelIdText(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top) return "none";
    if (top->kind == "menu") return top->name + ".MNU";
    if (top->kind == "dialog") return top->name + ".DLG";
    // Task and file list frames have no panel either, so they give the same answer as no frame at
    // all.
    return "none";
}

}  // namespace

void MainTitleUpdate(Session* s, std::string_view text) {
    const std::string& name = s->views.name;
    std::string title = " ";
    if (!name.empty()) title += name + "  ";
    if (!text.empty()) {
        // Taking the old prefix off keeps the name from doubling when a title is passed back in:
        // with the name "A", the text " A  x" gives " A  x" again.
        title += StripTitlePrefix(text, name);
    } else if (const DisplayFrame* top = DisplayFrameTop(s)) {
        if (top->kind == "task")
            title += TaskTitle(s);
        else if (top->kind == "filelist" && !IsTolmar(s))
            title += "File List";
    }
    if (IsTolmar(s) && s->views.showPanelId) title += "  PanelID=" + PanelIdText(s);
    MainWindowSetTitle(s, title);
}

std::string VersionCaption(Session* s) {
    std::string caption = "VEK/" + VarGet(s, "ZVEKEDITION") + "Edition " + VarGet(s, "ZVEKVERSION");
    if (VarGet(s, "ZENTER.STYLE") == "3270") {
        caption += "  (3270-ENTER = ";
        // Only the first character of each key variable counts. An empty or unknown value leaves
        // its place in the caption blank.
        caption += EnterKeyName(FirstOf(VarGet(s, "ZENTER.KEY.3270")));
        caption += ",  CR = ";
        caption += EnterKeyName(FirstOf(VarGet(s, "ZENTER.KEY.CR")));
        caption += ")";
    }
    s->views.caption = caption;
    return caption;
}

std::string MainCaption(Session* s) {
    // Later changes to the variables do not reach a kept caption until VersionCaption is called
    // again.
    if (s->views.caption.empty()) return VersionCaption(s);
    return s->views.caption;
}

void SessionSetName(Session* s, std::string_view name) {
    s->views.name.assign(name.substr(0, kSessionNameMax));
}

void MenuEnable(Session* s) {
    auto enable = Frontend(s).menuEnable;
    if (!enable) return;
    // The first flag needs at least two tasks, the second only a current one.
    enable(s, s->views.tasks.size() > 1, s->currentTask != nullptr);
}
