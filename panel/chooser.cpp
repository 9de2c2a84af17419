/*
 * Lets the user pick a file, a folder or one of the caller's items on a character panel and hands
 * the choice back as text. Each entry point fills a PanelChooser on its own stack and passes it to
 * Run, which publishes it in the panel state, pushes a frame and pumps messages until a choice is
 * made or the frame is gone. Intercept takes the paging keys, Escape and clicks on Select, while
 * PanelChooserEnter reads the painted fields back; both end the loop through Finish. A new folder
 * or filter goes through Go, which lists and paints again. The browse calls ask the screen's own
 * choosers first.
 */
#include "panel/chooser.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/files/dirlist.h"
#include "core/files/flist_commands.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/colorscheme.h"
#include "panel/editview.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "panel/frames.h"
#include "panel/painter.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "platform/os/dirscan.h"
#include "platform/os/env.h"
#include "platform/os/files.h"
#include "platform/ui/modal.h"
#include "platform/ui/pixel.h"
#include "platform/ui/ui.h"
#include "platform/ui/window.h"

// One chooser being shown: what it lists, where, and what it gives back.
struct PanelChooser {
    bool folders = false;  // the folder chooser
    bool listed = false;   // a chooser of the caller's items (fixed), no folder
    std::vector<std::string> fixed;
    std::string title;
    std::string folder;     // the folder listed, ending with '/'
    std::string shownPath;  // the Path field as painted (a longer folder shows cut)
    std::string name;       // the Name field (file chooser)
    std::string baseMask;   // the caller's mask, used while no filter is chosen
    std::vector<std::pair<std::string, std::string>> filters;  // annotation, mask
    int filter = 0;                                            // 1-based; 0 none
    struct Item {
        std::string name;
        bool isDir = false;
    };
    std::vector<Item> items;  // folders first, each group by name
    int top = 0;              // index of the first item shown
    // Set by Paint from the panel's height; it is the page size for scrolling and the number of
    // rows PanelChooserEnter looks through for marks.
    int rowsShown = 0;
    // Set by Finish. It stays false when the frame disappears or input ends, and the caller then
    // gets the empty text.
    bool done = false;
    std::string result;
};

namespace {

constexpr const char* kFrameKind = "chooser";
// Compared with the command of the object under the click or the cursor, so the button in Paint
// must carry this same text.
constexpr const char* kSelectCommand = "CHOOSERSELECT";
// Title, path, name or Select, and help take rows b to b + 3; the items start at b + 4.
constexpr int kHeaderRows = 4;
constexpr int kFieldMax = 255;  // the widest field a panel holds

// The folder is kept with its slash so that item names can be appended directly; "/" stays as it
// is and an empty path becomes "/".
std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// Null unless a Run is in progress, which is why the callers test it.
PanelChooser* Current(Session* s) {
    return PanelStateGet(s)->chooser;
}

// A chosen filter replaces the caller's mask rather than adding to it.
std::string Mask(const PanelChooser& c) {
    if (c.filter > 0 && c.filter <= static_cast<int>(c.filters.size()))
        return c.filters[static_cast<size_t>(c.filter - 1)].second;
    return c.baseMask.empty() ? "*.*" : c.baseMask;
}

// Whether a name passes a mask list ("*.cpp;*.c", blanks also separate).
bool MaskPasses(std::string_view masks, std::string_view name) {
    // For "*.cpp; *.c" the pieces are "*.cpp", an empty one between ';' and the blank, which is
    // skipped, and "*.c". The first match decides, and an empty list passes nothing.
    size_t i = 0;
    while (i < masks.size()) {
        size_t end = masks.find_first_of("; ", i);
        if (end == std::string_view::npos) end = masks.size();
        std::string_view one = masks.substr(i, end - i);
        if (!one.empty() && DirMaskMatch(one, name)) return true;
        i = end + 1;
    }
    return false;
}

void List(PanelChooser* c) {
    c->items.clear();
    // The old scroll position belongs to the old listing and could lie past the end of the new
    // one.
    c->top = 0;
    if (c->listed) {
        // The caller's items keep the caller's order; only folder listings are sorted.
        for (const std::string& item : c->fixed) c->items.push_back({item, false});
        return;
    }
    const std::string mask = Mask(*c);
    std::vector<PanelChooser::Item> dirs, files;
    OsDirScan(c->folder, [&](const OsDirItem& item) {
        // The mask is applied to files alone, so folders stay reachable under any filter. An entry
        // flagged both as folder and as link matches neither branch and is left out.
        if (item.isDir && !item.isLink)
            dirs.push_back({item.name, true});
        else if (!c->folders && !item.isDir && MaskPasses(mask, item.name))
            files.push_back({item.name, false});
        return true;
    });
    auto byName = [](const PanelChooser::Item& a, const PanelChooser::Item& b) {
        // Compares without regard to case first, then exactly, so names differing only in case
        // have a fixed order: "README" comes before "Readme".
        std::string ua = AsciiUpper(a.name), ub = AsciiUpper(b.name);
        return ua != ub ? ua < ub : a.name < b.name;
    };
    std::sort(dirs.begin(), dirs.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    c->items = std::move(dirs);
    c->items.insert(c->items.end(), files.begin(), files.end());
}

void Colors(Session* s, int element, int* fg, int* bg) {
    // Paint passes variables without a starting value, so a failed lookup must still fill both.
    if (PanelColorSelectorGet(s, element, fg, bg) != 0) *fg = *bg = 0;
}

// Places an object only if it starts on the panel, and cuts its width at the right edge, so Paint
// need not check the space. On 80 columns, a text of 40 at column 49 is cut to 80 - 49 + 1 = 32. A
// content of 0 means no wider than what is shown.
void Add(Panel* p, std::string_view name, std::string_view value, std::string_view command,
         int type, int row, int column, int shown, int content, int fg, int bg) {
    if (row > p->lastBodyRow || column > p->columns || shown < 1) return;
    shown = std::min(shown, p->columns - column + 1);
    DLMAddObj(p, name, value, command, type, row, column, shown, std::max(shown, content), fg, bg);
}

// Rebuilds the whole body from the chooser's state, so a change has to be stored there before
// painting. Does nothing when no chooser is running.
void Paint(Session* s) {
    PanelChooser* c = Current(s);
    Panel* p = SessionGetPanel(s);
    if (!c || !p) return;
    PanelClearBody(p);
    int labelFg, labelBg, inFg, inBg, btnFg, btnBg, dirFg, dirBg, fileFg, fileBg;
    Colors(s, PE_DIALOGLABEL, &labelFg, &labelBg);
    Colors(s, PE_DIALOGINPUT, &inFg, &inBg);
    Colors(s, PE_DIALOGBUTTON, &btnFg, &btnBg);
    Colors(s, PE_FILELISTDIR, &dirFg, &dirBg);
    Colors(s, PE_FILELISTFILE, &fileFg, &fileBg);
    const int b = p->firstBodyRow;
    const int width = p->columns;
    Add(p, "CHOOSERTITLE", c->title, "", POBJ_STATIC, b, 2, static_cast<int>(c->title.size()), 0,
        labelFg, labelBg);
    // PanelChooserEnter compares the field with this cut text. Against the full name, a folder
    // longer than 255 characters would look like a newly typed path on every Enter.
    c->shownPath = c->folder.substr(0, kFieldMax);
    if (!c->listed) {
        Add(p, "CHOOSERLABEL", "Path:", "", POBJ_STATIC, b + 1, 2, 5, 0, labelFg, labelBg);
        Add(p, "CHOOSERPATH", c->folder, "", POBJ_INPUT, b + 1, 8, width - 9, kFieldMax, inFg,
            inBg);
    }
    std::string help;
    if (c->listed) {
        help = "S takes an entry, END cancels.";
    } else if (c->folders) {
        Add(p, "CHOOSERSELECT", "Select", kSelectCommand, POBJ_BUTTON, b + 2, 2, 6, 0, btnFg,
            btnBg);
        help = "S enters a folder, '..' goes up, Select takes the folder shown, END cancels.";
    } else {
        Add(p, "CHOOSERLABEL", "Name:", "", POBJ_STATIC, b + 2, 2, 5, 0, labelFg, labelBg);
        Add(p, "CHOOSERNAME", c->name, "", POBJ_INPUT, b + 2, 8, 30, kFieldMax, inFg, inBg);
        if (!c->filters.empty()) {
            Add(p, "CHOOSERLABEL", "Type:", "", POBJ_STATIC, b + 2, 40, 5, 0, labelFg, labelBg);
            std::string n = c->filter > 0 ? std::to_string(c->filter) : "";
            Add(p, "CHOOSERTYPE", n, "", POBJ_INPUT, b + 2, 46, 2, 2, inFg, inBg);
            // With three filters and none chosen this reads "(1-3)" followed by the mask in force;
            // once one is chosen, its annotation takes the place of the range.
            std::string shown = c->filter > 0
                                    ? c->filters[static_cast<size_t>(c->filter - 1)].first
                                    : std::string("(1-") + std::to_string(c->filters.size()) + ")";
            shown += "  " + Mask(*c);
            Add(p, "CHOOSERTYPETEXT", shown, "", POBJ_STATIC, b + 2, 49,
                static_cast<int>(shown.size()), 0, labelFg, labelBg);
        }
        help = "S enters a folder or takes a file, '..' goes up, END cancels.";
    }
    Add(p, "CHOOSERHELP", help, "", POBJ_STATIC, b + 3, 2, static_cast<int>(help.size()), 0,
        labelFg, labelBg);
    // With the body on rows 3 to 24, items take rows 7 to 24: 24 - 7 + 1 = 18. A panel too short
    // for the header gives 0.
    c->rowsShown = std::max(0, p->lastBodyRow - (b + kHeaderRows) + 1);
    int n = 0;
    for (int row = b + kHeaderRows; row <= p->lastBodyRow; ++row, ++n) {
        size_t at = static_cast<size_t>(c->top + n);
        if (at >= c->items.size()) break;
        const PanelChooser::Item& item = c->items[at];
        // Numbered by row on the screen from 1, not by item; PanelChooserEnter adds top to get
        // back to the item.
        Add(p, "CHOOSERLCMD." + std::to_string(n + 1), "", "", POBJ_INPUT, row, 2, 2, 2, inFg,
            inBg);
        // The slash is only for show; the stored name stays bare, since Go appends its own.
        std::string text = item.isDir ? item.name + "/" : item.name;
        Add(p, "CHOOSERENTRY", text, "", POBJ_STATIC, row, 5, static_cast<int>(text.size()), 0,
            item.isDir ? dirFg : fileFg, item.isDir ? dirBg : fileBg);
    }
    PanelInvalidateAll(p);
}

// Enters a folder, or lists the same one again after a filter change. The folder comes in by
// value, so passing c->folder itself is fine.
void Go(Session* s, PanelChooser* c, std::string folder) {
    c->folder = WithSlash(std::move(folder));
    List(c);
    Paint(s);
    PanelCursorToCommandField(SessionGetPanel(s));
}

// Only records the outcome; Run leaves its loop at the next check. An empty result means the user
// cancelled.
void Finish(PanelChooser* c, std::string result) {
    c->result = std::move(result);
    c->done = true;
}

// Gives "/usr/lib" for "/usr/lib/", but keeps the root as "/" instead of making it the empty text
// that means cancelled.
std::string FolderResult(const PanelChooser& c) {
    std::string out = c.folder;
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// Keeps top on an existing item, so the last one may stand alone on the first row: with 50 items,
// top 45 and a page of 18, 63 is brought back to 49. An empty listing stays at 0.
void Scroll(Session* s, PanelChooser* c, int by) {
    int last = std::max(0, static_cast<int>(c->items.size()) - 1);
    c->top = std::clamp(c->top + by, 0, last);
    Paint(s);
}

std::string FieldValue(Panel* p, std::string_view name) {
    return PanelObjectGetValue(p, PanelFindObject(p, name));
}

// The messages the chooser takes before the window procedure: its Select button, Escape and
// the paging keys. True when taken.
bool Intercept(Session* s, PanelChooser* c, const UiMsg& m) {
    // Messages for another window are left to the normal dispatch.
    Panel* p = SessionGetPanel(s);
    if (!p || m.window != s->mainWindow) return false;
    if (m.code == UI_MOUSE && m.id == 1 && m.key.code == 1) {
        PanelObject* o = PanelObjectAt(p, PanelRowFromY(p, m.y), PanelColumnFromX(p, m.x));
        if (o && o->command == kSelectCommand) {
            Finish(c, FolderResult(*c));
            return true;
        }
        // Other clicks go on to the window procedure, so fields can still be clicked into.
        return false;
    }
    if (m.code != UI_KEY || m.key.mods != 0) return false;
    // At least one, so the paging keys still move when no item row fits.
    int page = std::max(1, c->rowsShown);
    switch (m.key.code) {
        case UIK_ESCAPE:
            Finish(c, "");
            return true;
        case UIK_PAGEUP:
        case UIK_F7:
            Scroll(s, c, -page);
            return true;
        case UIK_PAGEDOWN:
        case UIK_F8:
            Scroll(s, c, page);
            return true;
        case UIK_WHEELUP:
            Scroll(s, c, -3);
            return true;
        case UIK_WHEELDOWN:
            Scroll(s, c, 3);
            return true;
        default:
            return false;
    }
}

void Run(Session* s, PanelChooser* c, std::string* out) {
    // Emptied before any early return, so the caller can't mistake an old value for a choice.
    out->clear();
    PanelState* st = PanelStateGet(s);
    Panel* p = SessionGetPanel(s);
    if (!p || st->chooser) return;  // one chooser at a time
    // The panel state borrows a pointer to the caller's local object; it must be cleared again
    // before Run returns.
    st->chooser = c;
    List(c);
    PanelDisplayFramePush(s, kFrameKind, "CHOOSER");
    // Taken after the push, so it counts the chooser's own frame. Frames pushed and popped within
    // one dispatch do not matter; one left on top, or the loss of this frame, ends the loop.
    const size_t depth = s->frames.size();
    Paint(s);
    PanelCursorToCommandField(p);
    auto shown = [&] {
        const DisplayFrame* top = DisplayFrameTop(s);
        return s->frames.size() == depth && top && top->kind == kFrameKind;
    };
    UiMsg msg;
    while (!c->done && shown()) {
        // Waiting messages are worked off before the loop blocks for input, and done is checked
        // again after each one.
        if (UiPeekMessage(&msg)) {
            if (!Intercept(s, c, msg)) UiDispatch(msg);
            continue;
        }
        const UiBackend* b = UiBackendGet();
        // Without this exit a quitting program, or a backend that cannot wait for input, would
        // spin here; the chooser then ends without a choice.
        if (UiQuitting() || !b || !b->waitInput || !b->waitInput()) break;
    }
    if (c->done) *out = c->result;
    // The frame is dropped only while it is still on top, otherwise the drop would take someone
    // else's.
    const bool drop = shown();
    // Cleared before the redraw below, so nothing called from there paints the finished chooser.
    st->chooser = nullptr;
    if (drop) {
        DisplayFrameDrop(s);
        // A task or list below draws itself again; a dialog or menu is shown again by its caller.
        const DisplayFrame* top = DisplayFrameTop(s);
        if (top && (top->kind == "task" || top->kind == "filelist")) {
            PanelFrameRedraw(s);
            if (Task* t = PanelShownTask(SessionGetPanel(s))) EditViewSync(t);
            PanelPaint(s);  // before whatever the caller shows next
        }
    }
}

// Keeps only pairs with both halves set, and a filter number counts the kept ones: if just pairs 1
// and 3 are set, they become filters 1 and 2.
std::vector<std::pair<std::string, std::string>> Filters(Session* s) {
    std::vector<std::pair<std::string, std::string>> out;
    for (int n = 1; n <= 32; ++n) {
        std::string annotation = VarGet(s, "ZFILTERS.ANNOTATE." + std::to_string(n));
        std::string mask = VarGet(s, "ZFILTERS.FILETYPE." + std::to_string(n));
        if (!annotation.empty() && !mask.empty()) out.emplace_back(annotation, mask);
    }
    return out;
}

}  // namespace

// Both choosers must be present; a screen with only one of them gets the panel version for files
// and folders alike.
bool PanelScreenHasChoosers() {
    const UiPixelBackend* px = UiPixel();
    return px && px->chooseFile && px->chooseFolder;
}

void PanelChooseFile(Session* s, std::string* out, std::string_view title,
                     std::string_view startFolder, std::string_view proposed, int* filterIndex) {
    PanelChooser c;
    c.title = std::string(title);
    std::string start(startFolder);
    if (start.empty()) start = SessionGetInstallRoot(s);
    // A start that is not a folder falls back to the current folder, which also covers an empty
    // install root.
    if (start.empty() || !OsIsDir(start)) start = OsCurrentFolder();
    c.folder = WithSlash(start);
    // An asterisk alone decides: "*.exe" narrows the listing, while "a.exe" goes into the Name
    // field.
    if (proposed.find('*') != std::string_view::npos)
        c.baseMask = std::string(proposed);
    else
        c.name = std::string(proposed);
    c.filters = Filters(s);
    // An index outside the filters is ignored and the chooser starts with none chosen.
    if (filterIndex && *filterIndex > 0 && *filterIndex <= static_cast<int>(c.filters.size()))
        c.filter = *filterIndex;
    Run(s, &c, out);
    // Reports the filter the user ended with, or 0 after a cancel, even if one was passed in.
    if (filterIndex) *filterIndex = out->empty() ? 0 : c.filter;
}

void PanelChooseFolder(Session* s, std::string* out, std::string_view title,
                       std::string_view startFolder) {
    PanelChooser c;
    c.folders = true;
    c.title = std::string(title);
    std::string start(startFolder);
    if (start.empty() || !OsIsDir(start)) start = OsCurrentFolder();
    c.folder = WithSlash(start);
    Run(s, &c, out);
}

// Items too wide for the panel are shown cut, but the chosen one is returned whole.
void PanelChooseItem(Session* s, std::string* out, std::string_view title,
                     const std::vector<std::string>& items) {
    PanelChooser c;
    c.listed = true;
    c.title = std::string(title);
    c.fixed = items;
    Run(s, &c, out);
}

void PanelFileBrowseCall(Session* s, std::string* out, std::string_view startFolder,
                         std::string_view proposed) {
    PanelFileBrowseTitledCall(s, out, "Navigate then select or specify a file", startFolder,
                              proposed);
}

void PanelFileBrowseTitledCall(Session* s, std::string* out, std::string_view title,
                               std::string_view startFolder, std::string_view proposed) {
    out->clear();
    if (PanelScreenHasChoosers()) {
        UiFileChoice request;
        request.title = std::string(title);
        request.folder = std::string(startFolder);
        request.pattern = proposed.find('*') != std::string_view::npos ? std::string(proposed) : "";
        // A refused or cancelled request leaves the empty text, whatever was written to out
        // meanwhile.
        if (!UiChooseFile(s->mainWindow, request, out)) out->clear();
        return;
    }
    // No index is passed, so no filter is preselected or reported, though the ZFILTERS pairs are
    // still offered.
    PanelChooseFile(s, out, title, startFolder, proposed, nullptr);
}

void PanelFolderBrowseCall(Session* s, std::string* out) {
    const char* title = "Navigate to desired directory, then click on 'OK'";
    out->clear();
    if (PanelScreenHasChoosers()) {
        if (!UiChooseFolder(s->mainWindow, title, out)) out->clear();
        return;
    }
    PanelChooseFolder(s, out, title, "");
}

// Acts on the first thing that applies, in this order: the command field, Select under the cursor,
// a changed path, a changed filter, an S mark, a typed name. A new path therefore wins over a mark
// made against the old listing.
void PanelChooserEnter(Session* s) {
    PanelChooser* c = Current(s);
    Panel* p = SessionGetPanel(s);
    if (!c || !p) return;
    std::string command = PanelGetCommandField(p);
    // Emptied at once, so the same text is not taken again at the next Enter.
    PanelSetCommandField(p, "");
    if (command == ".." && !c->listed) {
        Go(s, c, PathParent(c->folder));
        return;
    }
    std::string verb = AsciiUpper(command);
    if (verb == "END" || verb == "CANCEL") {
        Finish(c, "");
        return;
    }
    if (!command.empty()) {
        ShowMsg(s, "CHOOSER5", "Only '..', END and CANCEL are taken here.");
        return;
    }
    PanelObject* at = PanelObjectAt(p, p->cursorRow, p->cursorCol);
    if (c->folders && at && at->command == kSelectCommand) {
        Finish(c, FolderResult(*c));
        return;
    }
    std::string path = FieldValue(p, "CHOOSERPATH");
    if (!path.empty() && path != c->shownPath) {
        // Relative paths are refused; the repaint below puts the current folder back into the
        // field.
        if (path[0] != '/' || !OsIsDir(path)) {
            ShowMsg(s, "",
                    "The path you specified is not valid:\n\n%s\n\nRestoring last valid path.",
                    path.c_str());
            Paint(s);
            return;
        }
        Go(s, c, path);
        return;
    }
    if (!c->folders && !c->filters.empty()) {
        std::string type = FieldValue(p, "CHOOSERTYPE");
        // An empty field, 0 or text without a leading number clears the filter; a number out of
        // range, such as 7 with three filters, keeps the current one.
        int n = type.empty() ? 0 : std::atoi(type.c_str());
        if (n < 0 || n > static_cast<int>(c->filters.size())) n = c->filter;
        if (n != c->filter) {
            c->filter = n;
            // Same folder, listed again under the new mask and from the top.
            Go(s, c, c->folder);
            return;
        }
    }
    // The topmost S on an item wins and other marks are passed over. With top 18, a mark on row 3
    // means item 18 + 3 - 1 = 20.
    for (int n = 1; n <= c->rowsShown; ++n) {
        std::string mark = AsciiUpper(FieldValue(p, "CHOOSERLCMD." + std::to_string(n)));
        if (mark.empty()) continue;
        size_t index = static_cast<size_t>(c->top + n - 1);
        if (mark != "S" || index >= c->items.size()) continue;
        const PanelChooser::Item& item = c->items[index];
        if (c->listed) {
            Finish(c, item.name);
            return;
        }
        if (item.isDir) {
            Go(s, c, c->folder + item.name);
            return;
        }
        if (!c->folders) {
            Finish(c, c->folder + item.name);
            return;
        }
    }
    if (!c->folders) {
        std::string name = FieldValue(p, "CHOOSERNAME");
        if (!name.empty()) {
            // In "/tmp/", the name "a/b.txt" gives "/tmp/a/b.txt"; an absolute name is taken as
            // typed. The file need not exist, so a new one can be named.
            Finish(c, name[0] == '/' ? name : c->folder + name);
            return;
        }
    }
    // Nothing was chosen: painting again clears marks that had no effect.
    Paint(s);
}

void PanelChooserShow(Session* s) {
    Paint(s);
}
