// The one message function: every user message is an ID and a text, shown by the action the
// message-action list gives the ID (a box titled "VEK Message", a short status text, or nothing),
// or written to the message log while a long operation has it open. Also the message sound and
// the progress window of long operations.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Session;

#if defined(__GNUC__)
#define VEK_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define VEK_PRINTF(fmt, args)
#endif

// One entry of the message-action list: the messages of this ID are shown by this action.
struct MsgActionEntry {
    std::string id;      // at most 15 characters; compared exactly
    std::string action;  // "ShowPopupMsg", "ShowShortMsg"; any other name shows nothing
};

inline constexpr size_t kMsgIdMax = 15;
inline constexpr size_t kMsgActionMax = 15;

struct MsgFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The session's message state (one member of Session).
struct MsgState {
    std::vector<MsgActionEntry> actions;            // searched from the front
    std::unique_ptr<std::FILE, MsgFileCloser> log;  // open while a long operation logs
    int logCount = 0;                               // messages written to the last log
    std::string logTitle;                           // the operation, at most 31 characters
    std::string logPath;                            // <ZPATH.TEMP>/VEKmsglog.txt
    bool progressMade = false;                      // shown once: kept for reuse
    bool progressShown = false;
    std::string progressCaption;
    std::string progressText;
};

// Shows one message; id may be empty. The text is a printf format.
void ShowMsg(Session* s, std::string_view id, const char* fmt, ...) VEK_PRINTF(3, 4);
// The same with a finished text (no format).
void ShowMsgText(Session* s, std::string_view id, std::string_view text);

// The message-action list, in order (the Messages dialogs edit it in place).
std::vector<MsgActionEntry>& MsgActions(Session* s);
// Appends an entry; 0, or -1 after a message for an empty or over-long ID or action.
int MsgActionAdd(Session* s, std::string_view id, std::string_view action);

// Plays the message sound that ZMSGSOUND names ("Sound1".."Sound4"); anything else is silence.
void MsgSound(Session* s);
// The beep of a sound digit: '1' information, '2' exclamation, '3' error, '4' question; any
// other digit sounds nothing.
void BeepOfDigit(char digit);

// Starts logging every message to VEKmsglog.txt in ZPATH.TEMP; nothing when a log is open already.
// A log that cannot be created stays closed (messages are then shown as usual); no message.
void MsgLogOpen(Session* s, std::string_view title);
// Appends one message to the open log (ShowMsg's own use); registered keys are masked.
void MsgLogWrite(Session* s, std::string_view id, std::string_view text);
// Stops logging; the count, title and path stay for MsgLogOffer.
void MsgLogClose(Session* s);
// When messages were logged, asks whether to see them and on YES shows the log.
void MsgLogOffer(Session* s);
// True while the log is open.
bool MsgLogIsOpen(Session* s);

// The progress window, drawn by the front end: shown with a caption, its text line changed,
// hidden (kept for reuse). Before the first show the other two do nothing.
void ProgressShow(Session* s, std::string_view caption);
void ProgressSetText(Session* s, std::string_view text);
void ProgressHide(Session* s);
bool ProgressShown(Session* s);
