/*
 * Runs the UI in a text terminal through ncurses: output goes through curses cells plus raw escape
 * sequences, while input is read straight from the descriptor and decoded by the key parser.
 * Present stores a grid in the shared state g, and Draw sends the cells that differ from what the
 * screen shows, with an open message box laid over them. ReadInput waits on the terminal and on a
 * pipe that the signal handlers write to, and its messages reach windows through PostInput.
 * TermStart must save the terminal settings, open the pipe and install handlers before curses
 * starts; Shutdown undoes this and also runs at exit.
 */
#include "platform/ui/term/term.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/os/process.h"
#include "platform/ui/term/logic/termbox.h"
#include "platform/ui/term/logic/termclip.h"
#include "platform/ui/term/logic/termkeys.h"

namespace {

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGQUIT, SIGSEGV,
                                 SIGBUS, SIGFPE,  SIGILL,  SIGABRT};
// A hang-up ends the program through its own close, which keeps what was not saved.
constexpr int kWakeSignals[] = {SIGWINCH, SIGTSTP, SIGCONT, SIGHUP};

// Terminal modes the backend sets; each string undoes its partner.
constexpr const char* kPasteOn = "\x1b[?2004h";
constexpr const char* kPasteOff = "\x1b[?2004l";
// 1000 reports presses and releases, 1002 adds moves with a button held, and 1006 selects the SGR
// form the parser reads.
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
constexpr const char* kKittyPush = "\x1b[>1u";  // report Ctrl, Alt and Escape unambiguously
constexpr const char* kKittyPop = "\x1b[<u";
constexpr const char* kModifyKeysOn = "\x1b[>4;2m";
constexpr const char* kModifyKeysOff = "\x1b[>4m";
// Parameter 0 returns the cursor to the terminal's default shape.
constexpr const char* kShapeReset = "\x1b[0 q";
constexpr const char* kTitlePush = "\x1b[22;2t";
constexpr const char* kTitlePop = "\x1b[23;2t";

struct TermState {
    bool started = false;
    bool active = false;  // the terminal is in the program's modes (not suspended)
    bool lost = false;    // the terminal went away
    SCREEN* screen = nullptr;
    int inFd = STDIN_FILENO, outFd = STDOUT_FILENO;
    bool utf8 = true;
    TermCharset charset = TERM_CS_ISO8859_1;
    wchar_t glyph[256] = {};
    TermKeyParser keys;
    std::vector<UiMsg> early;  // input read before a window could take it
    // What the terminal offers.
    bool kitty = false, modifyKeys = false, titleOk = false, shapeOk = false, changeColors = false;
    std::string colorReset;  // puts the terminal's own colours back
    bool modesOn = false, titlePushed = false;
    // -1 means unknown, so the next Draw with a visible caret sends the shape again.
    int shapeShown = -1;
    std::string title;
    // Colours: the palette and each entry's terminal colour.
    uint32_t palette[16] = {0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x008000, 0x808000,
                            0x00FF00, 0xFFFF00, 0x000080, 0x408080, 0x0000FF, 0x00FFFF,
                            0x800000, 0x800080, 0xFF0000, 0xFF00FF};
    // Filled by RecomputeColors: the terminal colour number that stands for each palette entry.
    short termColor[16] = {};
    // Set for entries that an 8-colour terminal can only show as a dark colour plus bold; PutCell
    // looks at it for the foreground alone.
    bool boldFg[16] = {};
    bool mono = false;
    // Maps a foreground and background combination to its curses pair, so that each is initialised
    // once.
    std::unordered_map<int, short> pairs;
    // Starts at 1 because pair 0 is the terminal's default colours and cannot be handed out.
    int nextPair = 1;
    // The grid last presented and what the screen shows now.
    UiGrid last;
    // One entry per screen cell, row by row; an entry counts only while its flag in shownValid is
    // true.
    std::vector<UiCell> shown;
    std::vector<bool> shownValid;
    // Points at a local of MessageBox, which must clear it before returning.
    const TermBox* box = nullptr;
    bool resizeAfterBox = false;
};

TermState g;

// Async-signal-safe copies for the signal handlers.
volatile sig_atomic_t g_sigActive = 0;
// Prepared in advance by BuildResetBuffer, because a signal handler may neither allocate nor query
// terminfo.
char g_resetBuf[1024];
volatile size_t g_resetLen = 0;
struct termios g_saved;
volatile sig_atomic_t g_haveSaved = 0;
// Carries one letter per signal from WakeHandler to the poll in ReadInput. Both ends are
// non-blocking.
int g_pipe[2] = {-1, -1};
struct sigaction g_oldAction[NSIG];
bool g_installed[NSIG] = {};

// The monotonic clock keeps timeouts and double-click intervals right when the system time is
// changed.
long long NowMs() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Bypasses curses' buffer, so its order relative to doupdate and endwin matters. Short writes are
// continued and interrupted ones retried; any other error drops the rest of the text.
void WriteOut(std::string_view text) {
    while (!text.empty()) {
        ssize_t n = write(g.outFd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
}

// tigetstr returns null for an absent capability and (char*)-1 for a name that is not a string
// capability; both become an empty string.
std::string Cap(const char* name) {
    char* s = tigetstr(name);
    return s && s != reinterpret_cast<char*>(-1) ? s : "";
}

// ---- Signals ---------------------------------------------------------------------------------

void RestoreForSignal() {
    // Only write and tcsetattr are used here, since both may be called from a signal handler.
    if (g_sigActive && g_resetLen) {
        ssize_t n = write(STDOUT_FILENO, g_resetBuf, g_resetLen);
        (void)n;
    }
    if (g_haveSaved) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
}

// The raised signal stays blocked until this handler returns, and then meets the action restored
// below. Clearing g_sigActive keeps a second fatal signal from writing the reset text again.
void FatalHandler(int sig) {
    RestoreForSignal();
    g_sigActive = 0;
    // Die the way the signal meant, through whatever handled it before (the sanitizers'
    // reporter, or the default action).
    sigaction(sig, &g_oldAction[sig], nullptr);
    raise(sig);
}

void WakeHandler(int sig) {
    // The handler can interrupt code that is about to look at errno, so the value must survive the
    // write.
    int saved = errno;
    char c = sig == SIGWINCH ? 'W' : sig == SIGTSTP ? 'Z' : sig == SIGHUP ? 'H' : 'C';
    // A full pipe makes the write fail instead of blocking inside the handler.
    if (g_pipe[1] >= 0) {
        ssize_t n = write(g_pipe[1], &c, 1);
        (void)n;
    }
    errno = saved;
}

void Install(int sig, void (*handler)(int)) {
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) != 0) return;
    // A signal the parent chose to ignore stays ignored (nohup and the like).
    if (old.sa_handler == SIG_IGN && sig != SIGWINCH && sig != SIGTSTP && sig != SIGCONT &&
        sig != SIGHUP)
        return;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets interrupted reads and writes carry on. poll still fails with EINTR, and its
    // loop then finds the letter in the pipe.
    sa.sa_flags = handler == WakeHandler ? SA_RESTART : 0;
    // The previous action is kept for UninstallHandlers and for FatalHandler to pass the signal on
    // to.
    if (sigaction(sig, &sa, &g_oldAction[sig]) == 0) g_installed[sig] = true;
}

void InstallHandlers() {
    for (int sig : kFatalSignals) Install(sig, FatalHandler);
    for (int sig : kWakeSignals) Install(sig, WakeHandler);
}

void UninstallHandlers() {
    for (int sig = 1; sig < NSIG; ++sig)
        if (g_installed[sig]) {
            sigaction(sig, &g_oldAction[sig], nullptr);
            g_installed[sig] = false;
        }
}

// ---- Capabilities, characters, colours --------------------------------------------------------

bool XtermLike() {
    const char* term = std::getenv("TERM");
    if (!term) return false;
    // Prefixes are compared, so "xterm-256color" matches "xterm" and "st-256color" matches "st-".
    for (const char* prefix : {"xterm", "rxvt", "tmux", "screen", "alacritty", "kitty", "foot",
                               "wezterm", "st-", "vte", "gnome", "konsole", "contour", "ghostty"})
        if (std::strncmp(term, prefix, std::strlen(prefix)) == 0) return true;
    return false;
}

// Needs a running curses screen, because terminfo and COLORS are set up by newterm and
// start_color.
void DetectCaps() {
    bool xterm = XtermLike();
    g.titleOk = xterm || !Cap("tsl").empty();
    g.shapeOk = xterm || !Cap("Ss").empty();
    g.changeColors = has_colors() && can_change_color() && COLORS >= 16;
    if (g.changeColors) {
        g.colorReset = Cap("oc");
        // OSC 104 without arguments resets the whole palette on xterm-like terminals whose
        // terminfo entry lacks "oc".
        if (g.colorReset.empty() && xterm) g.colorReset = "\x1b]104\x07";
    }
}

void BuildGlyphs() {
    for (int b = 0; b < 256; ++b) {
        wchar_t w = static_cast<wchar_t>(TermGlyph(g.charset, static_cast<unsigned char>(b)));
        if (!g.utf8) {
            char mb[MB_LEN_MAX];
            // Outside UTF-8 a character the locale cannot encode would not reach the terminal, so
            // it is replaced before curses sees it.
            std::mbstate_t st{};
            if (std::wcrtomb(mb, w, &st) == static_cast<size_t>(-1)) w = b == ' ' ? L' ' : L'?';
        }
        // Each byte must fill exactly one column or the rest of the row would shift. wcwidth gives
        // 2 for wide characters and -1 for control characters, and both become '?'.
        if (wcwidth(w) != 1) w = L'?';
        g.glyph[b] = w;
    }
}

// Squared distance is enough for comparing and avoids a root; the maximum, 3 * 255 * 255 = 195075,
// fits easily.
long Dist(uint32_t a, uint32_t b) {
    long dr = static_cast<long>((a >> 16) & 0xFF) - static_cast<long>((b >> 16) & 0xFF);
    long dg = static_cast<long>((a >> 8) & 0xFF) - static_cast<long>((b >> 8) & 0xFF);
    long db = static_cast<long>(a & 0xFF) - static_cast<long>(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

// The usual colours of the first 16 terminal colours, for terminals whose own cannot be set.
constexpr uint32_t kAnsi16[16] = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD,
                                  0x00CDCD, 0xE5E5E5, 0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00,
                                  0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Gives the standard colour of an index from 0 to 255: 16 to 231 form a 6x6x6 cube and 232 to 255
// a grey ramp. For 196, i is 180, so the levels are 180 / 36 = 5, 30 % 6 = 0 and 180 % 6 = 0,
// giving 0xFF0000. For 244 the grey is 8 + 10 * 12 = 128, giving 0x808080.
uint32_t Xterm256(int n) {
    if (n < 16) return kAnsi16[n];
    if (n >= 232) {
        uint32_t v = static_cast<uint32_t>(8 + 10 * (n - 232));
        return v << 16 | v << 8 | v;
    }
    static const uint32_t kLevel[6] = {0, 95, 135, 175, 215, 255};
    int i = n - 16;
    return kLevel[i / 36] << 16 | kLevel[(i / 6) % 6] << 8 | kLevel[i % 6];
}

// Searches from up to but not including to; on a tie the lower index wins, because only a strictly
// smaller distance replaces it.
int Nearest(uint32_t rgb, int from, int to) {
    int best = from;
    for (int n = from; n < to; ++n)
        if (Dist(rgb, Xterm256(n)) < Dist(rgb, Xterm256(best))) best = n;
    return best;
}

// Throws away all pairs and numbers them afresh from 1, so cells already on the screen may hold a
// pair that now means other colours. A FullRedraw must follow.
void RecomputeColors() {
    g.pairs.clear();
    g.nextPair = 1;
    g.mono = !has_colors();
    if (g.mono) return;
    for (int i = 0; i < 16; ++i) {
        uint32_t rgb = g.palette[i];
        g.boldFg[i] = false;
        if (g.changeColors) {
            int slot = COLORS >= 32 ? 16 + i : i;  // leave the terminal's own 16 alone when it can
            // curses takes components from 0 to 1000, so 0x80 becomes 128 * 1000 / 255 = 501.
            init_color(static_cast<short>(slot),
                       static_cast<short>(((rgb >> 16) & 0xFF) * 1000 / 255),
                       static_cast<short>(((rgb >> 8) & 0xFF) * 1000 / 255),
                       static_cast<short>((rgb & 0xFF) * 1000 / 255));
            g.termColor[i] = static_cast<short>(slot);
        } else if (COLORS >= 256) {
            // The first 16 are left out because users commonly change them, while the cube and
            // greys are normally fixed.
            g.termColor[i] = static_cast<short>(Nearest(rgb, 16, 256));
        } else {
            int n = Nearest(rgb, 0, 16);
            // With 8 colours the bright half is reached through bold: 0xFF0000 is nearest to 9,
            // which becomes colour 1 with boldFg set.
            if (COLORS < 16 && n >= 8) {
                n -= 8;
                g.boldFg[i] = true;
            }
            g.termColor[i] = static_cast<short>(n);
        }
    }
}

// The high four bits of a cell's colour are the foreground entry and the low four the background,
// so 0x70 is entry 7 on entry 0.
short PairFor(unsigned char color) {
    short fg = g.termColor[color >> 4], bg = g.termColor[color & 0x0F];
    // Colour numbers here stay below 256, so keys cannot collide: foreground 16 on background 17
    // gives 16 * 4096 + 17 = 65553.
    int key = fg * 4096 + bg;
    auto it = g.pairs.find(key);
    if (it != g.pairs.end()) return it->second;
    // When pairs run out the cell falls back to pair 0, the terminal's default colours. The second
    // test keeps the number within the short that init_pair takes.
    if (g.nextPair >= COLOR_PAIRS || g.nextPair > SHRT_MAX) return 0;
    short pair = static_cast<short>(g.nextPair++);
    init_pair(pair, fg, bg);
    g.pairs[key] = pair;
    return pair;
}

// Weights red, green and blue 3:6:1, giving 0 to 2550; only the order of two results matters.
int Luminance(uint32_t rgb) {
    return static_cast<int>(((rgb >> 16) & 0xFF) * 3 + ((rgb >> 8) & 0xFF) * 6 + (rgb & 0xFF));
}

void PutCell(int row, int col, UiCell cell) {
    wchar_t wc[2] = {g.glyph[cell.ch], 0};
    attr_t attr = A_NORMAL;
    short pair = 0;
    // Without colours only light against dark is kept: a background brighter than its foreground
    // is shown in reverse video.
    if (g.mono) {
        if (Luminance(g.palette[cell.color & 0x0F]) > Luminance(g.palette[cell.color >> 4]))
            attr |= A_REVERSE;
    } else {
        pair = PairFor(cell.color);
        if (g.boldFg[cell.color >> 4]) attr |= A_BOLD;
    }
    cchar_t cc;
    setcchar(&cc, wc, attr, pair, nullptr);
    // Adding at the bottom-right cell would scroll the screen: insert there instead.
    if (row == LINES - 1 && col == COLS - 1)
        mvwins_wch(stdscr, row, col, &cc);
    else
        mvwadd_wch(stdscr, row, col, &cc);
}

// ---- Drawing ----------------------------------------------------------------------------------

void InvalidateShown() {
    // The screen contents count as unknown afterwards, so the next Draw puts every cell again.
    g.shownValid.assign(g.shownValid.size(), false);
}

void Draw() {
    // While suspended nothing may be written; g.last keeps the grid for the redraw in Resume.
    if (!g.active) return;
    int rows = LINES, cols = COLS;
    size_t n = static_cast<size_t>(rows) * static_cast<size_t>(cols);
    // Only the cell count is compared: going from 24x80 to 40x48 leaves it at 1920 and keeps the
    // flags. Callers of CheckSize therefore follow a change with FullRedraw, which clears them.
    if (g.shown.size() != n) {
        g.shown.assign(n, UiCell{});
        g.shownValid.assign(n, false);
    }
    const UiGrid& grid = g.last;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Screen cells beyond the grid, as after enlarging the window, are shown as blanks.
            UiCell cell{' ', 0x70};
            if (r < grid.rows && c < grid.cols)
                cell = grid.cells[static_cast<size_t>(r) * grid.cols + c];
            // The box only covers the grid and never changes it, so clearing g.box and drawing
            // again brings back what was beneath.
            if (g.box) {
                int br = r - g.box->top, bc = c - g.box->left;
                if (br >= 0 && br < g.box->cells.rows && bc >= 0 && bc < g.box->cells.cols)
                    cell = g.box->cells.cells[static_cast<size_t>(br) * g.box->cells.cols + bc];
            }
            size_t at = static_cast<size_t>(r) * cols + c;
            if (g.shownValid[at] && g.shown[at].ch == cell.ch && g.shown[at].color == cell.color)
                continue;
            PutCell(r, c, cell);
            g.shown[at] = cell;
            g.shownValid[at] = true;
        }
    }
    int shape = g.box ? UI_CARET_HIDDEN : grid.caretShape;
    bool inside =
        grid.caretRow >= 0 && grid.caretRow < rows && grid.caretCol >= 0 && grid.caretCol < cols;
    if (shape == UI_CARET_HIDDEN || !inside) {
        curs_set(0);
    } else {
        curs_set(1);
        // Placing cells moves the curses cursor, so the caret position is set after the last cell
        // and before the refresh.
        wmove(stdscr, grid.caretRow, grid.caretCol);
    }
    wnoutrefresh(stdscr);
    doupdate();
    if (g.shapeOk && shape != UI_CARET_HIDDEN && shape != g.shapeShown) {
        // 2 is a steady block, 6 a steady bar and 4 a steady underline. It is written after
        // doupdate has sent the curses output, so the two do not mix.
        int code = shape == UI_CARET_BLOCK ? 2 : shape == UI_CARET_BAR ? 6 : 4;
        WriteOut("\x1b[" + std::to_string(code) + " q");
        g.shapeShown = shape;
    }
}

void FullRedraw() {
    // Makes curses repaint from scratch instead of trusting its own record of the screen, which is
    // wrong after another program has written there.
    clearok(curscr, TRUE);
    InvalidateShown();
    Draw();
}

// ---- Modes, suspend, resize -------------------------------------------------------------------

std::string ModesOn() {
    // kitty and modifyKeys must already be settled by QueryKeyboard. At most one of them is set,
    // and ModesOff tests the same flags so that it undoes what was sent here.
    std::string s = std::string(kPasteOn) + kMouseOn;
    if (g.kitty)
        s += kKittyPush;
    else if (g.modifyKeys)
        s += kModifyKeysOn;
    return s;
}

std::string ModesOff() {
    std::string s;
    if (g.kitty)
        s += kKittyPop;
    else if (g.modifyKeys)
        s += kModifyKeysOff;
    s += kMouseOff;
    s += kPasteOff;
    if (g.shapeOk) s += kShapeReset;
    return s;
}

// What a fatal signal writes: every mode off, the colours and title back, the screen left.
void BuildResetBuffer() {
    std::string s = ModesOff() + g.colorReset;
    if (g.titleOk) s += kTitlePop;
    s += Cap("sgr0") + Cap("cnorm") + Cap("rmcup");
    // The length is zero while the buffer changes, so a signal arriving in between writes nothing
    // instead of a half-made sequence.
    g_resetLen = 0;
    size_t n = std::min(s.size(), sizeof g_resetBuf);
    std::memcpy(g_resetBuf, s.data(), n);
    g_resetLen = n;
}

void SetTitleNow();

void ModesEnter() {
    // The flag keeps entering and leaving paired; a second kitty push without a pop would leave
    // the shell with the program's key mode.
    if (g.modesOn) return;
    WriteOut(ModesOn());
    g.modesOn = true;
    g.shapeShown = -1;
}

void ModesLeave() {
    if (!g.modesOn) return;
    WriteOut(ModesOff());
    g.modesOn = false;
}

void Resume();

// Gives the terminal back to the shell's modes, as before a suspend.
void Release() {
    // The modes go off before endwin leaves the alternate screen, because the kitty protocol keeps
    // a separate stack of key modes for each screen.
    ModesLeave();
    endwin();
    WriteOut(g.colorReset);
    if (g.titlePushed) {
        WriteOut(kTitlePop);
        g.titlePushed = false;
    }
    g.active = false;
    g_sigActive = 0;
}

void Suspend() {
    if (!g.active) return;
    Release();
    struct sigaction dfl, ours;
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    // WakeHandler would only put a letter in the pipe, so the default action has to be in place
    // for the raise to stop the process.
    sigaction(SIGTSTP, &dfl, &ours);
    raise(SIGTSTP);  // stops here until the shell continues the program
    sigaction(SIGTSTP, &ours, nullptr);
    Resume();
}

// What the terminal says of its pixel size (many report 0: unknown).
bool ScreenPixels(int* width, int* height) {
    struct winsize ws;
    if (ioctl(g.outFd, TIOCGWINSZ, &ws) != 0 || ws.ws_xpixel == 0 || ws.ws_ypixel == 0)
        return false;
    *width = ws.ws_xpixel;
    *height = ws.ws_ypixel;
    return true;
}

bool CheckSize(std::vector<UiMsg>* out) {
    struct winsize ws;
    // A reported size of zero means unknown and is ignored.
    if (ioctl(g.outFd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return false;
    if (ws.ws_row == LINES && ws.ws_col == COLS) return false;
    // Updates LINES and COLS, which the message below reads. Returning true obliges the caller to
    // redraw.
    resize_term(ws.ws_row, ws.ws_col);
    UiMsg m;
    m.code = UI_RESIZE;
    m.x = COLS;
    m.y = LINES;
    if (out) out->push_back(m);
    return true;
}

void Resume() {
    if (!g.started) return;
    // Brings back the program's terminal settings, which endwin replaced with the shell's.
    reset_prog_mode();
    g.active = true;
    g_sigActive = 1;
    // Release reset the terminal's palette, so the program's colours must be defined again before
    // anything is drawn.
    if (g.changeColors) RecomputeColors();
    // The first refresh after endwin returns to the alternate screen, so it comes before
    // ModesEnter, which pushes the key mode for that screen.
    FullRedraw();
    ModesEnter();
    if (!g.title.empty()) SetTitleNow();
}

// The terminal is gone: nothing more is read from it. Its modes are still undone at the end, for
// a hang-up signal that left the terminal there.
void Lose() {
    g.lost = true;
}

// What a box answers when no one is there to read it: it acts on nothing (Cancel where the box
// has it, else No), so nothing is written or dropped on the word of a user who is gone.
int UnansweredBox(int type) {
    switch (type) {
        case UI_BOX_OK:
            return UI_ANSWER_OK;
        case UI_BOX_YESNO:
            return UI_ANSWER_NO;
        default:
            return UI_ANSWER_CANCEL;
    }
}

// Waits for input, handling resizes and suspends on the way; false once the terminal is gone.
// With wakeForDelayed it also returns (with no input) when a delayed message of the UI layer is
// due.
bool ReadInput(std::vector<UiMsg>* out, bool wakeForDelayed = false) {
    for (;;) {
        struct pollfd fds[2] = {{g.inFd, POLLIN, 0}, {g_pipe[0], POLLIN, 0}};
        // An unfinished sequence gets 30 ms for its remaining bytes; without one the wait has no
        // limit of its own.
        int timeout = TermKeysPending(&g.keys) ? 30 : -1;
        int delayed = wakeForDelayed ? UiDelayedWaitMs() : -1;
        if (delayed >= 0 && (timeout < 0 || delayed < timeout)) timeout = delayed;
        int n = poll(fds, 2, timeout);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            TermKeysFlush(&g.keys, NowMs(), out);
            if (wakeForDelayed && UiDelayedWaitMs() == 0) return true;
        } else {
            if (fds[1].revents & POLLIN) {
                // Letters that piled up are merged, so a burst of resizes leads to one size check.
                // A hang-up takes precedence over the others.
                char sig[64];
                ssize_t k = read(g_pipe[0], sig, sizeof sig);
                bool suspend = false, resized = false, cont = false, hangup = false;
                for (ssize_t i = 0; i < k; ++i) {
                    suspend = suspend || sig[i] == 'Z';
                    resized = resized || sig[i] == 'W';
                    cont = cont || sig[i] == 'C';
                    hangup = hangup || sig[i] == 'H';
                }
                if (hangup) {
                    Lose();
                    return false;
                }
                if (suspend)
                    Suspend();
                else if (cont && g.active)
                    FullRedraw();
                // The window may have changed size while the program was stopped, so the size is
                // checked after a suspend or continue as well.
                if ((resized || suspend || cont) && g.active && CheckSize(out)) FullRedraw();
            }
            // A hang-up or error is also answered with a read, whose result tells whether the
            // terminal is really gone.
            if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buf[4096];
                ssize_t k = read(g.inFd, buf, sizeof buf);
                if (k > 0) {
                    TermKeysFeed(&g.keys, std::string_view(buf, static_cast<size_t>(k)), NowMs(),
                                 out);
                } else if (k == 0 || (errno != EINTR && errno != EAGAIN)) {
                    Lose();
                    return false;
                }
            }
        }
        // Raw mode turns Ctrl+Z into an ordinary key, so it is taken out here and acted on. The
        // loop uses an index because CheckSize may append to the vector and invalidate iterators.
        for (size_t i = 0; i < out->size();) {
            if (TermKeyIsSuspend((*out)[i])) {
                out->erase(out->begin() + static_cast<std::ptrdiff_t>(i));
                Suspend();
                if (CheckSize(out)) FullRedraw();
                continue;
            }
            ++i;
        }
        // Half a sequence or a lone Ctrl+Z leaves nothing to deliver, and the wait goes on.
        if (!out->empty()) return true;
    }
}

void PostInput(UiMsg m) {
    // A resize concerns the main window whatever has the focus; other input falls back to it when
    // nothing is focused. With no window at all the message is dropped.
    UiWindow target = m.code == UI_RESIZE || !UiGetFocus() ? UiMainWindow() : UiGetFocus();
    if (!target) return;
    m.window = target;
    UiPost(std::move(m));
}

// ---- Backend functions ------------------------------------------------------------------------

bool WaitInput() {
    if (!g.started || g.lost) return false;
    // Keys typed during the start-up query come before anything newly read, which keeps typing in
    // order.
    if (!g.early.empty()) {
        std::vector<UiMsg> early = std::move(g.early);
        g.early.clear();
        for (UiMsg& m : early) PostInput(std::move(m));
        return true;
    }
    std::vector<UiMsg> events;
    if (!ReadInput(&events, true)) return false;
    for (UiMsg& m : events) PostInput(std::move(m));
    return true;
}

// What has arrived, read without waiting; a lone ESC counts once the parser's wait has passed.
void PollInput() {
    // Kept between calls because a sequence may begin in one call and time out in a later one.
    static long long lastRead = 0;
    if (!g.started || g.lost) return;
    std::vector<UiMsg> events;
    for (;;) {
        struct pollfd fd = {g.inFd, POLLIN, 0};
        // A zero timeout makes this a pure check. Signal letters in g_pipe are not looked at here
        // and wait for ReadInput.
        if (poll(&fd, 1, 0) <= 0 || !(fd.revents & (POLLIN | POLLHUP | POLLERR))) break;
        char buf[4096];
        ssize_t k = read(g.inFd, buf, sizeof buf);
        if (k > 0) {
            lastRead = NowMs();
            TermKeysFeed(&g.keys, std::string_view(buf, static_cast<size_t>(k)), lastRead, &events);
            continue;
        }
        if (k == 0 || (errno != EINTR && errno != EAGAIN)) Lose();
        break;
    }
    // The same pause as ReadInput's before a lone ESC is taken as the key.
    if (TermKeysPending(&g.keys) && NowMs() - lastRead >= 30)
        TermKeysFlush(&g.keys, NowMs(), &events);
    for (UiMsg& m : events) PostInput(std::move(m));
}

int MessageBox(std::string_view text, std::string_view title, int type, int defaultAnswer) {
    // A lost terminal gives the answer that acts on nothing, whereas a terminal not started or
    // suspended gives the caller's default.
    if (g.lost) return UnansweredBox(type);
    if (!g.started || !g.active) return defaultAnswer;
    TermBox box;
    TermBoxLayout(&box, text, title, type, defaultAnswer, LINES, COLS);
    g.box = &box;
    Draw();
    int answer = 0;
    std::vector<UiMsg> events;
    // 0 stands for undecided, so the box stays open until TermBoxInput returns something else.
    while (!answer) {
        events.clear();
        if (!ReadInput(&events)) {
            answer = g.lost ? UnansweredBox(type) : defaultAnswer;
            break;
        }
        for (const UiMsg& m : events) {
            if (m.code == UI_RESIZE) {
                // The new layout takes the focused button's answer as its default, so the focus
                // survives a resize.
                int focused = box.buttons[static_cast<size_t>(box.focus)].answer;
                TermBoxLayout(&box, text, title, type, focused, LINES, COLS);
                g.resizeAfterBox = true;
                continue;
            }
            answer = TermBoxInput(&box, m);
            if (answer) break;
        }
        Draw();
    }
    g.box = nullptr;
    Draw();
    // Resizes during the box were held back from the windows; however many there were, one message
    // with the final size is posted.
    if (g.resizeAfterBox) {
        g.resizeAfterBox = false;
        UiMsg m;
        m.code = UI_RESIZE;
        m.x = COLS;
        m.y = LINES;
        PostInput(m);
    }
    return answer;
}

void Beep(int) {
    if (g.active) beep();
}

void SetTitleNow() {
    if (!g.active || !g.titleOk) return;
    std::string text;
    for (unsigned char c : g.title) {
        // Control characters become '?' because a BEL or ESC in the title would end the escape
        // sequence early.
        char32_t cp = c < 0x20 || c == 0x7F ? U'?' : TermGlyph(g.charset, c);
        if (!g.utf8 && cp >= 0x80) cp = U'?';
        TermAppendUtf8(cp, &text);
    }
    // The shell's title is saved once, before the first change; pushing on every change would make
    // the single pop restore one of the program's own titles.
    if (!g.titlePushed) {
        WriteOut(kTitlePush);
        g.titlePushed = true;
    }
    WriteOut("\x1b]2;" + text + "\x07");
}

void SetTitle(std::string_view title) {
    // Stored even when it cannot be shown now, so that Resume can send it.
    g.title.assign(title);
    SetTitleNow();
}

void Present(const UiGrid& grid) {
    // A copy is kept because later redraws, after a box or a suspend, need the grid again.
    g.last = grid;
    Draw();
}

void GridSize(int* rows, int* cols) {
    if (!g.started) return;
    *rows = LINES;
    *cols = COLS;
}

void SetPalette(const uint32_t rgb[16]) {
    for (int i = 0; i < 16; ++i) g.palette[i] = rgb[i] & 0xFFFFFF;
    if (!g.active) return;
    RecomputeColors();
    // The cells' colour bytes have not changed, so a plain Draw would skip them all.
    FullRedraw();
}

void Shutdown() {
    // Makes a second call harmless, as when the program shuts down itself and AtExit follows.
    if (!g.started) return;
    if (g.active) {
        ModesLeave();
        endwin();
        WriteOut(g.colorReset);
        if (g.titlePushed) WriteOut(kTitlePop);
    }
    g_sigActive = 0;
    g_resetLen = 0;
    if (g.screen) delscreen(g.screen);
    g.screen = nullptr;
    if (g_haveSaved) tcsetattr(g.inFd, TCSANOW, &g_saved);
    // The handlers go before the pipe closes; otherwise a late signal could write to a descriptor
    // number already reused.
    UninstallHandlers();
    for (int& fd : g_pipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    g.started = false;
    g.active = false;
    g.modesOn = false;
    g.titlePushed = false;
}

void AtExit() {
    Shutdown();
}

// Asks whether the kitty keyboard protocol is there: it answers the flags query before the
// device attributes, which every terminal answers.
void QueryKeyboard() {
    WriteOut("\x1b[?u\x1b[c");
    // The limit covers the whole exchange: the remaining time is worked out again on each round,
    // so typing cannot prolong it.
    long long deadline = NowMs() + 300;
    while (!g.keys.deviceAttributes) {
        long long left = deadline - NowMs();
        if (left <= 0) break;
        struct pollfd fd = {g.inFd, POLLIN, 0};
        int n = poll(&fd, 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        char buf[256];
        ssize_t k = read(g.inFd, buf, sizeof buf);
        if (k <= 0) break;
        // Keys typed in the meantime are decoded along with the replies and kept in g.early, since
        // no window takes them yet.
        TermKeysFeed(&g.keys, std::string_view(buf, static_cast<size_t>(k)), NowMs(), &g.early);
    }
    g.kitty = g.keys.kittyFlags >= 0;
    g.modifyKeys = !g.kitty && XtermLike();
}

void SetUpLocale() {
    // Only the character type category is set, so number formatting and sorting keep their C
    // behaviour.
    std::setlocale(LC_CTYPE, "");
    g.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    // With no locale set at all, a terminal of today speaks UTF-8.
    if (!g.utf8 && !std::getenv("LC_ALL") && !std::getenv("LC_CTYPE") && !std::getenv("LANG") &&
        std::setlocale(LC_CTYPE, "C.UTF-8"))
        g.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    g.keys.utf8 = g.utf8;
}

bool Lost() {
    return g.lost;
}

void ClipboardExport(std::string_view bytes) {
    if (g.started) WriteOut(TermClipSequence(bytes));
}

// The terminal goes to the child as on a suspend, and is taken back and redrawn after it.
int ForegroundRun(const std::vector<std::string>& argv) {
    // A terminal already given up must not be taken back afterwards, so Resume runs only if
    // Release did.
    bool active = g.active;
    if (active) Release();
    int rc = OsProcessRunForeground(argv, g.inFd);
    if (active) Resume();
    return rc;
}

// The entries are matched by position, so they must follow the order of UiBackend's members.
const UiBackend kTerm = {
    "term",   WaitInput,       MessageBox,    Beep,         SetTitle, nullptr, Present,
    GridSize, SetPalette,      Shutdown,      PollInput,    Lost,     nullptr, nullptr,
    nullptr,  ClipboardExport, ForegroundRun, ScreenPixels,
};

}  // namespace

const UiBackend* TermBackend() {
    return &kTerm;
}

bool TermAvailable() {
    const char* term = std::getenv("TERM");
    // Both input and output must be terminals; redirecting either one rules this backend out.
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && term && *term &&
           std::strcmp(term, "dumb") != 0;
}

// Returns 0 once running, also when it already was, and -1 when the terminal cannot be used.
int TermStart() {
    if (g.started) return 0;
    if (!TermAvailable()) return -1;
    // curses picks its character handling from the locale, so this must come before newterm.
    SetUpLocale();
    // Saved before curses changes anything, as this is the state that Shutdown and the fatal
    // handler restore.
    if (tcgetattr(g.inFd, &g_saved) != 0) return -1;
    g_haveSaved = 1;
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    // Our handlers go in first, so that ncurses installs none of its own.
    InstallHandlers();
    // newterm returns null on failure, where initscr would end the program.
    g.screen = newterm(nullptr, stdout, stdin);
    if (!g.screen) {
        UninstallHandlers();
        for (int& fd : g_pipe) {
            close(fd);
            fd = -1;
        }
        return -1;
    }
    set_term(g.screen);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    // Escape sequences are decoded by the program's own parser, so curses is not asked to
    // interpret function keys.
    keypad(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    if (has_colors()) start_color();
    DetectCaps();
    BuildGlyphs();
    RecomputeColors();
    g.started = true;
    g.active = true;
    g.lost = false;
    g.last = UiGrid{};
    werase(stdscr);
    // Enters the alternate screen before the keyboard query, so the question is put to the screen
    // whose key mode will be used.
    FullRedraw();
    QueryKeyboard();
    // Needs the result of QueryKeyboard to include the right key mode, and must be ready before
    // g_sigActive lets a handler write it.
    BuildResetBuffer();
    g_sigActive = 1;
    ModesEnter();
    static bool registered = false;
    // The terminal can be started again after a Shutdown, but the exit function must be registered
    // only once.
    if (!registered) {
        std::atexit(AtExit);
        registered = true;
    }
    return 0;
}

void TermSetDisplayCharset(TermCharset charset) {
    g.charset = charset;
    g.keys.charset = charset;
    if (!g.started) return;
    BuildGlyphs();
    // The cells' bytes stay the same and only their glyphs change, so Draw alone would notice no
    // difference.
    FullRedraw();
}
