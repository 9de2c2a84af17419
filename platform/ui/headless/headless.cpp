/*
 * Runs the UI layer without a display or terminal: message boxes, choosers and dialogs are
 * answered from scripted queues, and everything drawn is kept in memory as character grids. The
 * state sits in one HeadlessState reached through H(), shared by the two function tables and by
 * the Headless functions after them. The tables' functions take scripted answers and record what
 * was shown; the Headless functions fill the queues, post messages as a user's input would, and
 * read the results back. The answer queues load from the environment on first use, unless a caller
 * has set them before.
 */
#include "platform/ui/headless/headless.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>

#include "platform/os/process.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "platform/ui/window.h"

namespace {

struct HeadlessState {
    UiFileChoice lastFileChoice;  // what the last file chooser was asked for
    std::deque<int> answers;
    // Set once a list has been parsed, even an empty one, so that a used-up queue is not filled
    // again from the environment.
    bool answersRead = false;
    std::vector<HeadlessShown> shown;
    UiGrid screen;
    int rows = 24, cols = 80;
    // Polls left until the one Escape is posted; 0 or less means none is due.
    int escapeAfterPolls = 0;
    // Pixel windows: each painted window's grid and title, kept after it is gone for the report.
    struct Painted {
        std::string title;
        UiGrid grid;
    };
    std::map<UiWindow, Painted> painted;
    std::function<void(UiWindow)> dialogScript;
    std::deque<std::string> choices;
    bool choicesRead = false;
};

// Pixels per character cell. Drawing calls come in pixels and are divided down, so the point x 20,
// y 40 lands in column 2, row 2.
constexpr int kCellW = 8, kCellH = 16;

HeadlessState& H() {
    static HeadlessState h;
    return h;
}

// Expects upper case without spaces, as ParseAnswers prepares it. An unknown word gives 0 but
// still takes its place in the queue, so the answers after it keep their turn.
int AnswerFromWord(std::string_view w) {
    if (w == "YES") return UI_ANSWER_YES;
    if (w == "NO") return UI_ANSWER_NO;
    if (w == "CANCEL") return UI_ANSWER_CANCEL;
    if (w == "OK") return UI_ANSWER_OK;
    return 0;
}

// Replaces the whole queue. Spaces are dropped, case is ignored and blank pieces are skipped:
// "yes, ,no" queues YES and NO. A null list leaves the queue empty but marked as read.
void ParseAnswers(const char* list) {
    HeadlessState& h = H();
    h.answers.clear();
    h.answersRead = true;
    if (!list) return;
    std::string word;
    for (const char* p = list;; ++p) {
        // The closing zero is handled like a comma, so the last word is stored before the loop
        // ends.
        if (*p == ',' || *p == 0) {
            std::string up;
            for (char c : word)
                if (c != ' ') up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (!up.empty()) h.answers.push_back(AnswerFromWord(up));
            word.clear();
            if (*p == 0) break;
        } else {
            word += *p;
        }
    }
}

// A box type not listed here accepts no answer, which leaves MessageBox with its default.
bool AnswerFits(int answer, int type) {
    switch (type) {
        case UI_BOX_OK:
            return answer == UI_ANSWER_OK;
        case UI_BOX_OKCANCEL:
            return answer == UI_ANSWER_OK || answer == UI_ANSWER_CANCEL;
        case UI_BOX_YESNO:
            return answer == UI_ANSWER_YES || answer == UI_ANSWER_NO;
        case UI_BOX_YESNOCANCEL:
            return answer == UI_ANSWER_YES || answer == UI_ANSWER_NO || answer == UI_ANSWER_CANCEL;
    }
    return false;
}

bool WaitInput() {
    return false;
}

int MessageBox(std::string_view text, std::string_view title, int type, int defaultAnswer) {
    HeadlessState& h = H();
    if (!h.answersRead) ParseAnswers(std::getenv("VEK_ANSWERS"));
    int answer = defaultAnswer;
    // A plain OK box takes no scripted answer: it only informs.
    if (type != UI_BOX_OK && !h.answers.empty()) {
        // The answer is used up even when it does not fit. With OK,NO queued, a yes/no box takes
        // OK, refuses it and returns its default; the next such box gets NO.
        int a = h.answers.front();
        h.answers.pop_front();
        if (AnswerFits(a, type)) answer = a;
    }
    h.shown.push_back({"box", std::string(text), std::string(title), answer});
    return answer;
}

void StatusText(std::string_view text) {
    if (text.empty()) return;
    H().shown.push_back({"status", std::string(text), "", 0});
}

void Present(const UiGrid& grid) {
    H().screen = grid;
}

void GridSize(int* rows, int* cols) {
    *rows = H().rows;
    *cols = H().cols;
}

// Headless takes no keys; only a scripted Escape arrives.
void PollInput() {
    HeadlessState& h = H();
    // With 3 set, two polls count down to 2 and 1 and return; the third reaches 0 and posts. The
    // count then stays at 0, so Escape comes once per setting.
    if (h.escapeAfterPolls <= 0 || --h.escapeAfterPolls > 0) return;
    UiMsg m;
    m.window = UiGetFocus() ? UiGetFocus() : UiMainWindow();
    m.code = UI_KEY;
    m.key.code = UIK_ESCAPE;
    UiPost(std::move(m));
}

// The next scripted answer of a dialog, chooser or popup; "" when none is left.
std::string NextChoice() {
    HeadlessState& h = H();
    // Null makes HeadlessSetChoices read the environment.
    if (!h.choicesRead) HeadlessSetChoices(nullptr);
    if (h.choices.empty()) return "";
    std::string c = h.choices.front();
    h.choices.pop_front();
    return c;
}

// Finds or creates the window's grid and fits it to the current client size. The drawing functions
// call this first, so a window enters the report with its first drawing call.
UiGrid& GridOf(UiWindow window) {
    HeadlessState::Painted& p = H().painted[window];
    int w = 0, h = 0;
    UiClientSize(window, &w, &h);
    // Rounds up so that a partly covered cell at the edge still exists: a client area of 100 x 40
    // pixels gives 13 columns and 3 rows.
    int rows = (h + kCellH - 1) / kCellH, cols = (w + kCellW - 1) / kCellW;
    if (p.grid.rows != rows || p.grid.cols != cols) {
        p.grid.rows = rows;
        p.grid.cols = cols;
        // Cells are stored row after row, so a new column count would shift the old ones; a resize
        // therefore starts from blank cells.
        p.grid.cells.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), UiCell{});
    }
    p.title = UiWindowText(window);
    return p.grid;
}

// Drops cells outside the grid; Fill, TextRun and Line rely on this and do no clipping themselves.
void PutCell(UiGrid& g, int row, int col, unsigned char ch, int color) {
    if (row < 0 || col < 0 || row >= g.rows || col >= g.cols) return;
    UiCell& c =
        g.cells[static_cast<size_t>(row) * static_cast<size_t>(g.cols) + static_cast<size_t>(col)];
    c.ch = ch;
    c.color = static_cast<unsigned char>(color);
}

void Fill(UiWindow window, const UiRect& r, int color) {
    UiGrid& g = GridOf(window);
    // Times 17 puts the same 4-bit colour in both halves of the byte: 3 becomes 0x33.
    int c = (color & 15) * 17;
    // Touches each cell the rectangle reaches, even in part: y 10 with height 10 ends at 20 and so
    // blanks rows 0 and 1.
    for (int row = r.y / kCellH; row * kCellH < r.y + r.h; ++row)
        for (int col = r.x / kCellW; col * kCellW < r.x + r.w; ++col) PutCell(g, row, col, ' ', c);
}

void TextRun(UiWindow window, int x, int y, std::string_view bytes, UiFont, int fg, int bg) {
    UiGrid& g = GridOf(window);
    int col = x / kCellW;
    // One byte fills one cell, so a multi-byte character spreads over several. The text colour
    // goes in the upper four bits, the background in the lower four.
    for (unsigned char b : bytes) PutCell(g, y / kCellH, col++, b, ((fg & 15) << 4) | (bg & 15));
}

// Lines across or down show as '-' and '|' in the cells they cross.
void Line(UiWindow window, int x1, int y1, int x2, int y2, int color) {
    UiGrid& g = GridOf(window);
    int c = ((color & 15) << 4) | (color & 15);
    // Both ends are included. A single point counts as a line across, and a slanted line draws
    // nothing.
    if (y1 == y2)
        for (int col = std::min(x1, x2) / kCellW; col <= std::max(x1, x2) / kCellW; ++col)
            PutCell(g, y1 / kCellH, col, '-', c);
    else if (x1 == x2)
        for (int row = std::min(y1, y2) / kCellH; row <= std::max(y1, y2) / kCellH; ++row)
            PutCell(g, row, x1 / kCellW, '|', c);
}

void Invalidate(UiWindow window, const UiRect& r) {
    // A paint already queued grows to take the rectangle in.
    if (UiMsg* waiting = UiMessageQueued(window, UI_PAINT)) {
        // The far edges are worked out before x and y change, since they depend on the old values.
        // A queued x 0, w 10 joined with x 20, w 5 gives right 25, so x 0, w 25.
        const int right = std::max(waiting->x + waiting->w, r.x + r.w);
        const int bottom = std::max(waiting->y + waiting->h, r.y + r.h);
        waiting->x = std::min(waiting->x, r.x);
        waiting->y = std::min(waiting->y, r.y);
        waiting->w = right - waiting->x;
        waiting->h = bottom - waiting->y;
        return;
    }
    UiMsg m;
    m.window = window;
    m.code = UI_PAINT;
    m.x = r.x;
    m.y = r.y;
    m.w = r.w;
    m.h = r.h;
    UiPost(std::move(m));
}

void DialogShown(UiWindow dialog) {
    // A script set by HeadlessOnDialog takes precedence, and then no choice is used up.
    if (H().dialogScript) {
        H().dialogScript(dialog);
        return;
    }
    std::string c = NextChoice();
    // Only a choice that starts with a digit ends the dialog, with that number as its result.
    // Another one is used up and the dialog stays open.
    if (!c.empty() && std::isdigit(static_cast<unsigned char>(c[0])))
        UiDialogEnd(dialog, std::atoi(c.c_str()));
}

int MessageBoxOwned(UiWindow, std::string_view text, std::string_view title, int type,
                    int defaultAnswer) {
    return MessageBox(text, title, type, defaultAnswer);
}

// Returns the scripted number without checking it against the items; no choice, or one that is not
// a number, gives 0.
int PopupMenu(UiWindow, const std::vector<UiMenuItem>&, int, int) {
    return std::atoi(NextChoice().c_str());
}

bool ChoosePath(std::string* path) {
    std::string c = NextChoice();
    // CANCEL must be in capitals here, unlike the message box answers. On false the caller's path
    // is left as it was.
    if (c.empty() || c == "CANCEL") return false;
    *path = c;
    return true;
}

bool ChooseFile(UiWindow, const UiFileChoice& request, std::string* path) {
    // Kept before the choice is read, so a cancelled chooser can be inspected too.
    H().lastFileChoice = request;
    return ChoosePath(path);
}

bool ChooseFolder(UiWindow, std::string_view, std::string* path) {
    return ChoosePath(path);
}

bool ChooseColor(UiWindow, uint32_t* rgb) {
    std::string c = NextChoice();
    // Takes only the form #rrggbb, seven characters: "#ff8000" gives 0xff8000.
    if (c.size() != 7 || c[0] != '#') return false;
    *rgb = static_cast<uint32_t>(std::strtoul(c.c_str() + 1, nullptr, 16));
    return true;
}

// Filled by position: the entries must follow the field order of UiPixelBackend, with null for
// each operation not provided here.
const UiPixelBackend kHeadlessPixel = {
    nullptr,   Fill,        TextRun,         Line,       Invalidate,   nullptr,     nullptr,
    PopupMenu, DialogShown, MessageBoxOwned, ChooseFile, ChooseFolder, ChooseColor, nullptr,
    nullptr,   nullptr,     nullptr,
};

// No terminal to hand over: the child reads nothing and shares this program's output.
int ForegroundRun(const std::vector<std::string>& argv) {
    return OsProcessRun(argv, "", nullptr);
}

const UiBackend kHeadless = {
    "headless", WaitInput, MessageBox,      nullptr, nullptr,       StatusText,
    Present,    GridSize,  nullptr,         nullptr, PollInput,     nullptr,
    nullptr,    nullptr,   &kHeadlessPixel, nullptr, ForegroundRun, nullptr,
};

std::string GridText(const UiGrid& g) {
    std::string out;
    for (int r = 0; r < g.rows; ++r) {
        std::string line;
        for (int c = 0; c < g.cols; ++c) {
            unsigned char ch = g.cells[static_cast<size_t>(r) * g.cols + c].ch;
            // Control bytes become dots so that they cannot break up the printed rows.
            line += (ch < 0x20 || ch == 0x7f) ? '.' : static_cast<char>(ch);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line;
        out += '\n';
    }
    return out;
}

void PostKey(UiWindow window, int code, const UiKey& key) {
    UiMsg m;
    m.window = window;
    m.code = code;
    m.key = key;
    UiPost(std::move(m));
}

}  // namespace

const UiBackend* HeadlessBackend() {
    return &kHeadless;
}

// Either way the answers still waiting are thrown away; null goes back to the environment's list.
void HeadlessSetAnswers(const char* list) {
    if (list)
        ParseAnswers(list);
    else
        ParseAnswers(std::getenv("VEK_ANSWERS"));
}

void HeadlessEscapeAfterPolls(int n) {
    H().escapeAfterPolls = n;
}

// Refers to the live list: later boxes add to it and HeadlessClearShown empties it.
const std::vector<HeadlessShown>& HeadlessShownList() {
    return H().shown;
}
void HeadlessClearShown() {
    H().shown.clear();
    // Ends the life of the grids, so pointers from HeadlessWindowGrid must not be used after this.
    // The last screen and the scripted queues stay.
    H().painted.clear();
}
const UiGrid& HeadlessLastScreen() {
    return H().screen;
}

// Changes only what GridSize reports from now on; the stored screen keeps its size until the next
// Present.
void HeadlessSetSize(int rows, int cols) {
    H().rows = rows;
    H().cols = cols;
}

std::string HeadlessScreenText() {
    return GridText(H().screen);
}

void HeadlessPrintReport() {
    std::string screen = HeadlessScreenText();
    if (!screen.empty()) std::fputs(screen.c_str(), stdout);
    for (const auto& [window, p] : H().painted) {
        std::printf("[window %d] %s\n", window, p.title.c_str());
        std::fputs(GridText(p.grid).c_str(), stdout);
    }
    for (const HeadlessShown& s : H().shown)
        std::printf("[%s] %s\n", s.kind.c_str(), s.text.c_str());
    // The terminal window's title, as a terminal's title bar would show it.
    std::string title = UiGetTitle();
    if (!title.empty()) std::printf("[title] %s\n", title.c_str());
    std::fflush(stdout);
}

const UiGrid* HeadlessWindowGrid(UiWindow window) {
    // Looks up with find, because indexing would add an empty entry for a window that was never
    // drawn.
    auto it = H().painted.find(window);
    return it == H().painted.end() ? nullptr : &it->second.grid;
}

std::string HeadlessWindowText(UiWindow window) {
    const UiGrid* g = HeadlessWindowGrid(window);
    return g ? GridText(*g) : std::string();
}

void HeadlessKey(UiWindow window, const UiKey& key, bool down) {
    PostKey(window, down ? UI_KEY : UI_KEYUP, key);
}

// Posts one UI_CHAR per byte, with no UI_KEY or UI_KEYUP around it.
void HeadlessType(UiWindow window, std::string_view bytes) {
    for (unsigned char b : bytes) {
        UiKey key;
        key.ch = b;
        PostKey(window, UI_CHAR, key);
    }
}

void HeadlessMouse(UiWindow window, int code, int x, int y, int mods, int delta) {
    UiMsg m;
    m.window = window;
    m.code = code;
    m.x = x;
    m.y = y;
    // The wheel delta travels in the message's id field.
    m.id = delta;
    m.key.mods = mods;
    UiPost(std::move(m));
}

void HeadlessDropFiles(UiWindow window, std::vector<std::string> paths) {
    UiMsg m;
    m.window = window;
    m.code = UI_DROPFILES;
    m.paths = std::move(paths);
    UiPost(std::move(m));
}

// A checkbox is switched before the notification, so its handler already reads the new value.
void HeadlessClick(UiWindow control) {
    if (UiWindowInfoGet(control) && UiWindowInfoGet(control)->kind == UI_KIND_CHECKBOX)
        UiControlSetValue(control, !UiControlValue(control));
    UiControlNotify(control, UI_NOTIFY_CLICKED);
}

void HeadlessTypeInto(UiWindow field, std::string_view text) {
    UiWindowSetText(field, text);
    UiControlNotify(field, UI_NOTIFY_CHANGE);
}

void HeadlessChoose(UiWindow list, int index) {
    UiListSelect(list, index, true);
    UiControlNotify(list, UI_NOTIFY_SELCHANGE);
}

// The script serves each dialog shown until it is replaced; an empty function brings the queued
// choices back.
void HeadlessOnDialog(std::function<void(UiWindow)> script) {
    H().dialogScript = std::move(script);
}

const UiFileChoice& HeadlessLastFileChoice() {
    return H().lastFileChoice;
}

void HeadlessSetChoices(const char* list) {
    HeadlessState& h = H();
    h.choices.clear();
    h.choicesRead = true;
    if (!list) list = std::getenv("VEK_CHOICES");
    if (!list || !*list) return;
    std::string_view rest(list);
    for (;;) {
        size_t bar = rest.find('|');
        // Without a further bar this takes the whole rest. Blank pieces are kept, so "a||b" queues
        // "a", "" and "b", and the blank one uses up a turn.
        h.choices.emplace_back(rest.substr(0, bar));
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
}
