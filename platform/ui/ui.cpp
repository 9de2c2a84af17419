// The window registry and the message queue shared by every backend.
#include "platform/ui/ui.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>

#include "platform/os/process.h"
#include "platform/ui/window.h"

namespace {

struct WindowEntry {
    std::string className;
    // May be null; UiSend then answers -1 as it does for an unknown window.
    UiWindowProc proc = nullptr;
    void* data = nullptr;
};

// One instance, reached through State(), holds everything the functions below share. UiReset
// clears the windows, both message lists, the title and the quit flags, but leaves the backends,
// the idle hook and the palette as they are.
struct UiState {
    std::vector<const UiBackend*> backends;
    const UiBackend* backend = nullptr;
    std::map<UiWindow, WindowEntry> windows;
    // Counts up and is not reused before UiReset, so a handle kept after its window is destroyed
    // does not name a newer window.
    UiWindow nextWindow = 1;
    UiWindow mainWindow = 0;
    UiWindow focus = 0;
    std::deque<UiMsg> queue;
    struct Delayed {
        long long due;  // steady-clock milliseconds
        UiMsg msg;
    };
    std::vector<Delayed> delayed;  // in order of posting
    bool quitting = false;
    int exitCode = 0;
    std::string title;
    // Closes UiGetMessage has made up since input last arrived; at 3 it stops asking and ends the
    // loop.
    int idleCloses = 0;
    // Set once the UI_CLOSE_LOST close is queued, so that the next fruitless wait quits instead of
    // queuing another.
    bool lostClosed = false;
    void (*idle)() = nullptr;  // UiIdleSet
    uint32_t palette[16] = {0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x008000, 0x808000,
                            0x00FF00, 0xFFFF00, 0x000080, 0x408080, 0x0000FF, 0x00FFFF,
                            0x800000, 0x800080, 0xFF0000, 0xFF00FF};
};

UiState& State() {
    // Built on the first call, so a backend may register from a static initializer in another
    // source file whatever the initialization order.
    static UiState state;
    return state;
}

long long NowMs() {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed, so due times stay
    // comparable.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Moves the delayed messages that are due (all of them, or the earliest when none is due and
// force is set) to the queue; true when one moved.
bool DelayedRelease(UiState& s, bool force) {
    if (s.delayed.empty()) return false;
    long long now = NowMs();
    bool moved = false;
    for (size_t i = 0; i < s.delayed.size();) {
        // Due messages leave in order of posting, not of due time: with A due at 50 posted before
        // B due at 20, a call at 60 queues A, then B.
        if (s.delayed[i].due <= now) {
            s.queue.push_back(std::move(s.delayed[i].msg));
            s.delayed.erase(s.delayed.begin() + static_cast<std::ptrdiff_t>(i));
            moved = true;
            // The erase moved the next message into slot i, so i must not advance here.
            continue;
        }
        ++i;
    }
    if (!moved && force) {
        // The list cannot be empty here, because of the test at the top and because nothing moved.
        // On equal due times min_element gives the one posted first.
        auto first = std::min_element(s.delayed.begin(), s.delayed.end(),
                                      [](const auto& a, const auto& b) { return a.due < b.due; });
        s.queue.push_back(std::move(first->msg));
        s.delayed.erase(first);
        moved = true;
    }
    return moved;
}

}  // namespace

void UiBackendRegister(const UiBackend* backend) {
    for (auto* b : State().backends)
        if (b == backend) return;
    // The pointer is stored, not a copy, so the backend must outlive its use here.
    State().backends.push_back(backend);
}

const UiBackend* UiBackendFind(std::string_view name) {
    for (auto* b : State().backends)
        if (name == b->name) return b;
    return nullptr;
}

// Only swaps the pointer: neither the old nor the new backend is called, so shutting one down or
// handing the other a title and palette is left to the caller.
void UiBackendSet(const UiBackend* backend) {
    State().backend = backend;
}
const UiBackend* UiBackendGet() {
    return State().backend;
}

UiWindow UiWindowCreate(const char* className, UiWindowProc proc, void* data) {
    UiState& s = State();
    UiWindow w = s.nextWindow++;
    s.windows[w] = WindowEntry{className ? className : "", proc, data};
    // Set before UI_CREATE is sent, so the first window's procedure already finds itself through
    // UiMainWindow.
    if (!s.mainWindow) s.mainWindow = w;
    UiMsg msg;
    msg.window = w;
    msg.code = UI_CREATE;
    // The procedure's answer is ignored: the window exists and its handle is returned whatever
    // UI_CREATE gives back.
    UiSend(msg);
    return w;
}

void UiWindowSetProc(UiWindow window, UiWindowProc proc, void* data) {
    auto it = State().windows.find(window);
    if (it == State().windows.end()) return;
    it->second.proc = proc;
    it->second.data = data;
}

void UiWindowDestroy(UiWindow window) {
    UiState& s = State();
    if (!s.windows.count(window)) return;
    UiMsg msg;
    msg.window = window;
    msg.code = UI_DESTROY;
    // Sent while the entry is still registered, since UiSend finds the procedure there. Messages
    // still queued for the window are not removed; once the entry is gone UiSend answers them with
    // -1.
    UiSend(msg);
    s.windows.erase(window);
    UiWindowForget(window);
    if (s.focus == window) s.focus = 0;
    if (s.mainWindow == window) s.mainWindow = 0;
}

bool UiWindowExists(UiWindow window) {
    return State().windows.count(window) != 0;
}
UiWindow UiMainWindow() {
    return State().mainWindow;
}

void UiPost(UiMsg msg) {
    State().queue.push_back(std::move(msg));
}

void UiPostCommand(UiWindow window, std::string text) {
    UiMsg msg;
    msg.window = window;
    msg.code = UI_COMMAND;
    msg.id = 0;
    msg.text = std::move(text);
    UiPost(std::move(msg));
}

int UiSend(const UiMsg& msg) {
    auto it = State().windows.find(msg.window);
    if (it == State().windows.end() || !it->second.proc) return -1;
    // Nothing of the entry is read after the call, so a procedure may destroy its own window while
    // it runs.
    return it->second.proc(msg.window, msg, it->second.data);
}

int UiDispatch(const UiMsg& msg) {
    return UiSend(msg);
}

// Looks at the queue only; a delayed message counts once it has been released into it.
bool UiMessageWaiting(UiWindow window, int code) {
    for (const UiMsg& m : State().queue)
        if (m.window == window && m.code == code) return true;
    return false;
}

UiMsg* UiMessageQueued(UiWindow window, int code) {
    for (UiMsg& m : State().queue)
        if (m.window == window && m.code == code) return &m;
    return nullptr;
}

bool UiGetMessage(UiMsg* out) {
    UiState& s = State();
    for (;;) {
        // Tried before the quit test, so messages already queued are still delivered after UiQuit.
        if (UiPeekMessage(out)) return true;
        if (s.quitting) return false;
        // True only means another look at the queue is worthwhile. It also restarts the count of
        // made-up closes, so only an unbroken lack of input adds up to giving up.
        if (s.backend && s.backend->waitInput && s.backend->waitInput()) {
            s.idleCloses = 0;
            continue;
        }
        // The terminal hung up: one close says so, and no question is put to anyone.
        if (UiInputLost()) {
            if (s.mainWindow && !s.lostClosed) {
                s.lostClosed = true;
                UiMsg close;
                close.window = s.mainWindow;
                close.code = UI_CLOSE;
                close.id = UI_CLOSE_LOST;
                s.queue.push_back(close);
                continue;
            }
            s.quitting = true;
            return false;
        }
        // No input will come: what waits for a time comes now.
        if (DelayedRelease(s, true)) continue;
        // No input will come: close the main window as a user would, and give up if that
        // does not end the program.
        if (s.mainWindow && s.idleCloses < 3) {
            ++s.idleCloses;
            UiMsg close;
            close.window = s.mainWindow;
            close.code = UI_CLOSE;
            s.queue.push_back(close);
            continue;
        }
        s.quitting = true;
        return false;
    }
}

int UiRunLoop() {
    UiMsg msg;
    while (UiGetMessage(&msg)) UiDispatch(msg);
    return State().exitCode;
}

void UiQuit(int code) {
    State().quitting = true;
    State().exitCode = code;
}

bool UiInputLost() {
    const UiState& s = State();
    return s.backend && s.backend->lost && s.backend->lost();
}

bool UiQuitting() {
    return State().quitting;
}

void UiPumpPosted() {
    UiState& s = State();
    while (!s.queue.empty()) {
        // Taken off the queue before it is dispatched, because the procedure may post, or pump the
        // queue itself. What it posts is run by this same loop; delayed messages are not released
        // here.
        UiMsg msg = std::move(s.queue.front());
        s.queue.pop_front();
        UiDispatch(msg);
    }
}

bool UiPeekMessage(UiMsg* out) {
    UiState& s = State();
    // Delayed messages are looked at only when the queue is empty, which keeps them behind input
    // that came first.
    if (s.queue.empty()) DelayedRelease(s, false);
    if (s.queue.empty()) return false;
    *out = std::move(s.queue.front());
    s.queue.pop_front();
    return true;
}

bool UiEscapePoll() {
    UiState& s = State();
    if (s.backend && s.backend->pollInput) s.backend->pollInput();
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
        // Escape counts for whichever window it was meant, but only without modifiers;
        // Shift+Escape stays queued.
        if (it->code == UI_KEY && it->key.code == UIK_ESCAPE && it->key.mods == 0) {
            // The erase invalidates the iterator, so the function returns at once; a second Escape
            // stays for the next poll.
            s.queue.erase(it);
            return true;
        }
    }
    return false;
}

void UiPostDelayed(UiMsg msg, int ms) {
    // A negative delay counts as 0: posted at 1000 with 250 the message is due at 1250, with -5 at
    // 1000.
    State().delayed.push_back({NowMs() + std::max(ms, 0), std::move(msg)});
}

void UiCancelDelayed(UiWindow window, int code, int id) {
    std::erase_if(State().delayed, [&](const UiState::Delayed& d) {
        return d.msg.window == window && d.msg.code == code && d.msg.id == id;
    });
}

int UiDelayedWaitMs() {
    const UiState& s = State();
    if (s.delayed.empty()) return -1;
    long long first = s.delayed.front().due;
    // The list is in order of posting, so the earliest due time has to be searched for.
    for (const auto& d : s.delayed) first = std::min(first, d.due);
    long long wait = first - NowMs();
    // Due at 1250, the wait is 250 at 1000 and 0 at 1300, never the -50 that could be taken for
    // the "none waits" answer of -1. The upper bound keeps the value within an int.
    return static_cast<int>(std::clamp<long long>(wait, 0, 1 << 30));
}

void UiReset() {
    UiState& s = State();
    // The windows go without UI_DESTROY, so no procedure runs; UiWindowForget is still called for
    // each while its handle is listed.
    for (const auto& entry : s.windows) UiWindowForget(entry.first);
    s.windows.clear();
    s.queue.clear();
    s.delayed.clear();
    // Handles start over, so one kept from before the reset may name a new window. The queue and
    // the delayed list are emptied too, so no old message reaches it.
    s.nextWindow = 1;
    s.mainWindow = 0;
    s.focus = 0;
    s.quitting = false;
    s.exitCode = 0;
    s.title.clear();
    s.idleCloses = 0;
    s.lostClosed = false;
}

int UiMessageBox(std::string_view text, std::string_view title, int type, int defaultAnswer) {
    const UiBackend* b = State().backend;
    if (b && b->messageBox) return b->messageBox(text, title, type, defaultAnswer);
    // Without a box to show, the caller's default stands as the answer, so the program goes on
    // without a user.
    return defaultAnswer;
}

void UiBeep(int kind) {
    const UiBackend* b = State().backend;
    if (b && b->beep) b->beep(kind);
}

void UiIdleSet(void (*idle)()) {
    State().idle = idle;
}

void UiIdle() {
    if (auto idle = State().idle) idle();
}

void UiSetTitle(std::string_view title) {
    // Kept here as well, so UiGetTitle works with a backend that shows no title.
    State().title = std::string(title);
    const UiBackend* b = State().backend;
    if (b && b->setTitle) b->setTitle(title);
}

std::string UiGetTitle() {
    return State().title;
}

void UiStatusText(std::string_view text) {
    const UiBackend* b = State().backend;
    if (b && b->statusText) b->statusText(text);
}

void UiSetFocus(UiWindow window) {
    State().focus = window;
}
UiWindow UiGetFocus() {
    return State().focus;
}

void UiPresent(const UiGrid& grid) {
    const UiBackend* b = State().backend;
    if (b && b->present) b->present(grid);
}

bool UiScreenPixels(int* width, int* height) {
    const UiBackend* b = State().backend;
    *width = 0;
    *height = 0;
    // The call must stand before the two size tests, since it fills in what they read.
    return b && b->screenPixels && b->screenPixels(width, height) && *width > 0 && *height > 0;
}

void UiGridSize(int* rows, int* cols) {
    // The 24 by 80 below stands when the backend gives no size.
    const UiBackend* b = State().backend;
    *rows = 24;
    *cols = 80;
    if (b && b->gridSize) b->gridSize(rows, cols);
}

UiWindowMetrics UiWindowMetricsGet() {
    UiWindowMetrics m;
    const UiBackend* b = State().backend;
    if (b && b->windowMetrics) b->windowMetrics(&m);
    return m;
}

void UiPlaceWindow(int x, int y, int width, int height, bool showNormal) {
    const UiBackend* b = State().backend;
    if (b && b->placeWindow) b->placeWindow(x, y, width, height, showNormal);
}

int UiForegroundRun(const std::vector<std::string>& argv) {
    const UiBackend* b = State().backend;
    if (b && b->foregroundRun) return b->foregroundRun(argv);
    return OsProcessRun(argv, "", nullptr);
}

void UiSetPalette(const uint32_t rgb[16]) {
    // Copied, so the caller's array need not live on and UiPaletteColor answers without asking the
    // backend.
    std::copy(rgb, rgb + 16, State().palette);
    const UiBackend* b = State().backend;
    if (b && b->setPalette) b->setPalette(rgb);
}

uint32_t UiPaletteColor(int index) {
    return index >= 0 && index < 16 ? State().palette[index] : 0;
}

void UiShutdown() {
    const UiBackend* b = State().backend;
    if (b && b->shutdown) b->shutdown();
}
