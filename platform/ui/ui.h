// The window system as the editor sees it: windows with procedures, one message queue, command
// texts posted to a window as owned strings, modal message boxes, the panel's cell grid, keys.
// A backend (headless, term, fltk) supplies the input, the drawing and the boxes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using UiWindow = int;  // 0 is no window

enum UiMsgCode {
    UI_CREATE = 1,  // sent by UiWindowCreate
    UI_COMMAND,     // id 0: text is a primary-command text; other ids: a control's command
    UI_KEY,         // key: a UiKey code with its modifiers
    UI_CHAR,        // a typed byte in key.ch
    UI_MOUSE,       // x, y (cell or pixel by backend), button, click count in key.code
    UI_RESIZE,      // x = columns, y = rows of the new size (a pixel window: client pixels)
    UI_PAINT,
    UI_CLOSE,  // the user asks to close the window; id UI_CLOSE_LOST: the terminal is gone
    UI_DESTROY,
    // Pixel windows (platform/ui/window.h). Positions are client pixels of the window.
    UI_KEYUP,        // key: as UI_KEY
    UI_MOUSEMOVE,    // x, y; key.mods the modifiers held
    UI_LBUTTONDOWN,  // x, y; key.mods
    UI_LBUTTONUP,
    UI_LBUTTONDBL,
    UI_RBUTTONDOWN,
    UI_WHEEL,      // x, y; id the distance turned, 120 a notch, positive away from the user
    UI_MOVE,       // x, y: the client area's new left and top on the screen
    UI_ACTIVATE,   // id 1 activated, 0 deactivated
    UI_FOCUS,      // id 1 the window got the keyboard focus, 0 lost it
    UI_SCROLL,     // id a UiScrollCode, x the thumb position 0..100, y the bar (caret.h)
    UI_DROPFILES,  // paths: the files dropped; x, y where
};

// A close with no one left to answer a question: the terminal hung up.
constexpr int UI_CLOSE_LOST = 1;

enum UiKeyCode {
    UIK_NONE = 0,
    UIK_ENTER,
    UIK_TAB,
    UIK_BACKTAB,
    UIK_BACKSPACE,
    UIK_DELETE,
    UIK_INSERT,
    UIK_ESCAPE,
    UIK_HOME,
    UIK_END,
    UIK_PAGEUP,
    UIK_PAGEDOWN,
    UIK_UP,
    UIK_DOWN,
    UIK_LEFT,
    UIK_RIGHT,
    UIK_F1,
    UIK_F2,
    UIK_F3,
    UIK_F4,
    UIK_F5,
    UIK_F6,
    UIK_F7,
    UIK_F8,
    UIK_F9,
    UIK_F10,
    UIK_F11,
    UIK_F12,
    UIK_CHAR,   // a printable key with Alt or Ctrl: the key's byte is in ch
    UIK_PASTE,  // bracketed paste: text holds the pasted bytes
    UIK_WHEELUP,
    UIK_WHEELDOWN,
    // Keys a pixel window tells apart: the modifier keys themselves (key.right for the right one).
    UIK_CONTROL,
    UIK_SHIFTKEY,
    UIK_ALTKEY,
};

enum UiKeyMods { UIM_SHIFT = 1, UIM_CTRL = 2, UIM_ALT = 4 };

struct UiKey {
    int code = UIK_NONE;
    int mods = 0;
    unsigned char ch = 0;
    bool right = false;   // the right-hand one of a modifier key
    bool keypad = false;  // the keypad's key (its Enter apart from Enter)
};

struct UiMsg {
    UiWindow window = 0;
    int code = 0;
    int id = 0;
    int x = 0, y = 0;
    UiKey key;
    std::string text;                // owned: a posted command's text lives as long as the message
    int w = 0, h = 0;                // UI_PAINT: x, y, w, h the rectangle to paint
    std::vector<std::string> paths;  // UI_DROPFILES
};

// Returns 0 when the message was handled; the value is otherwise the procedure's own.
using UiWindowProc = int (*)(UiWindow window, const UiMsg& msg, void* data);

// One cell of the panel grid: the byte to show (drawn through the display character set) and its
// colour, foreground * 16 + background, indexes into the 16-colour palette.
struct UiCell {
    unsigned char ch = ' ';
    unsigned char color = 0x07;
};

enum UiCaretShape { UI_CARET_UNDERLINE, UI_CARET_BLOCK, UI_CARET_BAR, UI_CARET_HIDDEN };

struct UiGrid {
    int rows = 0, cols = 0;
    std::vector<UiCell> cells;  // rows * cols, row-major
    int caretRow = 0, caretCol = 0;
    int caretShape = UI_CARET_UNDERLINE;
};

enum UiBoxType { UI_BOX_OK, UI_BOX_OKCANCEL, UI_BOX_YESNO, UI_BOX_YESNOCANCEL };
enum UiAnswer { UI_ANSWER_OK = 1, UI_ANSWER_CANCEL = 2, UI_ANSWER_YES = 6, UI_ANSWER_NO = 7 };
enum UiBeepKind {
    UI_BEEP_PLAIN,
    UI_BEEP_INFO,
    UI_BEEP_EXCLAMATION,
    UI_BEEP_ERROR,
    UI_BEEP_QUESTION
};

// The desktop as a windowed backend sees it: the work area (the screen less the task bar) and the
// frame measures that turn a main window's client rectangle into its window rectangle (sizing
// frame, caption, menu bar). Pixels. What a backend does not say keeps these values.
struct UiWindowMetrics {
    int workWidth = 1024, workHeight = 738;
    int frameWidth = 4, frameHeight = 4;
    int captionHeight = 18, menuHeight = 19;
};
struct UiPixelBackend;  // platform/ui/pixel.h

// What a backend provides. Every function may be null except waitInput.
struct UiBackend {
    const char* name;
    // Waits for input and queues it (UiPost); returns false when no input will ever come.
    bool (*waitInput)();
    int (*messageBox)(std::string_view text, std::string_view title, int type, int defaultAnswer);
    void (*beep)(int kind);
    void (*setTitle)(std::string_view title);
    void (*statusText)(std::string_view text);
    void (*present)(const UiGrid& grid);         // draw the panel
    void (*gridSize)(int* rows, int* cols);      // the screen's size in cells
    void (*setPalette)(const uint32_t rgb[16]);  // 0xRRGGBB per palette index
    void (*shutdown)();                          // give the terminal back
    // Queues (UiPost) whatever input is waiting, without blocking.
    void (*pollInput)();
    // True once the user's terminal is gone (hung up): no key will come and no box is seen.
    bool (*lost)();
    // The main window's placement (WINDOW): the metrics, and a move to a window rectangle,
    // first shown normally (not maximized) when showNormal. Null where a program cannot place
    // its window (a terminal): the move is ignored.
    void (*windowMetrics)(UiWindowMetrics* out);
    void (*placeWindow)(int x, int y, int width, int height, bool showNormal);
    // A screen of pixel windows (platform/ui/pixel.h); null for a character screen.
    const UiPixelBackend* pixel;
    // Hands copied bytes to the terminal's own clipboard (written only, never read back).
    void (*clipboardExport)(std::string_view bytes);
    // Runs argv as the user's foreground job and waits for its end: a terminal is handed over as
    // on a suspend and taken back and redrawn after. The exit status, or -1 when it could not be
    // started. Null: the child reads nothing (/dev/null) and writes to this program's output.
    int (*foregroundRun)(const std::vector<std::string>& argv);
    // The screen's size in pixels where the backend knows it (a terminal that reports it); false
    // when it does not.
    bool (*screenPixels)(int* width, int* height);
};

// Backend choice. Programs register the backends they link, then pick one.
void UiBackendRegister(const UiBackend* backend);
const UiBackend* UiBackendFind(std::string_view name);
void UiBackendSet(const UiBackend* backend);
const UiBackend* UiBackendGet();

// Windows and the queue.
UiWindow UiWindowCreate(const char* className, UiWindowProc proc, void* data);
void UiWindowDestroy(UiWindow window);
// Gives the window another procedure (subclassing a control; pixel windows made with their state).
void UiWindowSetProc(UiWindow window, UiWindowProc proc, void* data);
bool UiWindowExists(UiWindow window);
UiWindow UiMainWindow();  // the first window created and not destroyed
void UiPost(UiMsg msg);
void UiPostCommand(UiWindow window, std::string text);  // a command message with id 0
int UiSend(const UiMsg& msg);                           // runs the procedure now
bool UiGetMessage(UiMsg* out);  // false once UiQuit was called and the queue is empty
int UiDispatch(const UiMsg& msg);
bool UiMessageWaiting(UiWindow window,
                      int code);  // a message of this code is queued for the window
int UiRunLoop();                  // get and dispatch until UiQuit; the exit code
void UiQuit(int code);
bool UiQuitting();
bool UiInputLost();  // the backend's user is gone (a hung-up terminal)
// The first queued message of that code for the window, for merging into it (null: none). Valid
// until the queue changes.
UiMsg* UiMessageQueued(UiWindow window, int code);
void UiPumpPosted();  // runs what is queued now (modal loops use it)
// Takes the next queued message (or a delayed one that is due) without waiting; false when none.
bool UiPeekMessage(UiMsg* out);
// The poll of a long loop (a sort, a scan): reads waiting input without blocking, takes the first
// Escape key-down out of the queue and tells whether there was one; every other message stays
// queued in its order.
bool UiEscapePoll();
// Delayed messages (repetition while a mouse button is held): queued once ms milliseconds have
// passed, after input that came first. A backend that waits for input wakes when the earliest is
// due (UiDelayedWaitMs); without input to wait for (headless) the earliest is given at once.
void UiPostDelayed(UiMsg msg, int ms);
// Drops the delayed messages of the window with that code and id.
void UiCancelDelayed(UiWindow window, int code, int id);
// Milliseconds until the earliest delayed message is due, 0 when one is due, -1 when none waits.
int UiDelayedWaitMs();
void UiReset();  // drops every window and message (tests)
// Work for the quiet moments of a wait for input (the program reaps the second instances it
// started, help and TAGFIND, that have ended): a backend that waits calls UiIdle at least once
// a second while no input comes.
void UiIdleSet(void (*idle)());
void UiIdle();

// Boxes, sounds, title, status, focus.
int UiMessageBox(std::string_view text, std::string_view title, int type, int defaultAnswer);
void UiBeep(int kind);
void UiSetTitle(std::string_view title);
std::string UiGetTitle();
void UiStatusText(std::string_view text);
void UiSetFocus(UiWindow window);
UiWindow UiGetFocus();

// The main window's placement through the backend (see UiBackend).
UiWindowMetrics UiWindowMetricsGet();
void UiPlaceWindow(int x, int y, int width, int height, bool showNormal);
// Runs a program in the foreground through the backend (see UiBackend) and waits for its end.
int UiForegroundRun(const std::vector<std::string>& argv);
// The screen's size in pixels through the backend; false (and 0 x 0) when it is not known.
bool UiScreenPixels(int* width, int* height);

// The panel.
void UiPresent(const UiGrid& grid);
void UiGridSize(int* rows, int* cols);
void UiSetPalette(const uint32_t rgb[16]);
// The palette last set (0xRRGGBB); the 16 built-in colours until then; 0 outside 0..15.
uint32_t UiPaletteColor(int index);
void UiShutdown();
