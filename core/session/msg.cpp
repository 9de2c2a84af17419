/*
 * Delivers each message to one place: the log while one is open, otherwise a box, the status text
 * or nowhere. ShowMsg formats the text for ShowMsgText, which tests the log before it looks up the
 * ID's action, so an open log also takes messages whose action shows nothing. A logged operation
 * calls MsgLogOpen, MsgLogClose and MsgLogOffer in that order, and the count, title and path in
 * MsgState carry over between them. The progress functions change their state first and then have
 * the front end paint it.
 */
#include "core/session/msg.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "core/session/ask.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/ui.h"

namespace {

constexpr size_t kLogTitleMax = 31;
constexpr size_t kLogWrapAt = 70;
constexpr const char* kLogName = "VEKmsglog.txt";

enum class Action { Popup, Short, Silent };

// The first entry with the ID decides, so a later duplicate has no effect. An ID without an entry
// gets the box, while an entry with an unknown action name is silent.
Action ActionFor(Session* s, std::string_view id) {
    if (!s || id.empty()) return Action::Popup;
    for (const MsgActionEntry& e : s->msg.actions) {
        if (e.id != id) continue;
        if (e.action == "ShowPopupMsg") return Action::Popup;
        if (e.action == "ShowShortMsg") return Action::Short;
        return Action::Silent;
    }
    return Action::Popup;
}

// Line ends become blanks, runs of blanks one blank, '&' doubled for the status control.
std::string ShortText(std::string_view id, std::string_view text) {
    // With ID "A1" the text "Disk\r\nfull & idle" gives " A1: Disk full && idle": the CR becomes a
    // blank, and the blank made from the LF is dropped after it.
    std::string out = " ";
    if (!id.empty()) {
        out += id;
        out += ": ";
    }
    std::string body;
    for (char c : text) {
        if (c == '\n' || c == '\r') c = ' ';
        if (c == ' ' && !body.empty() && body.back() == ' ') continue;
        body += c;
        if (c == '&') body += '&';
    }
    return out + body;
}

// A registered key never reaches the log file, whoever put it into a message.
std::string MaskKeys(Session* s, std::string_view text) {
    // The stars keep the key's length, so the search can go on at at + n. Masking must come before
    // LogWrapped, which could break a key that contains a blank across two lines and so hide it
    // from the search.
    std::string out(text);
    for (const CryptKey& k : s->views.keys) {
        size_t n = std::strlen(k.key.data());
        if (n == 0) continue;
        std::string_view key(k.key.data(), n);
        for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + n))
            out.replace(at, n, n, '*');
    }
    return out;
}

void LogPut(Session* s, std::string_view text) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), s->msg.log.get());
}

// Wraps at the first blank after kLogWrapAt characters of an output line; line ends are kept.
void LogWrapped(Session* s, std::string_view text) {
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            line += '\n';
            LogPut(s, line);
            line.clear();
            ++i;
        } else if (c == ' ' && line.size() >= kLogWrapAt) {
            // With 70 characters collected, this blank becomes the line end and the blanks after
            // it are dropped. A word is never split, so a long one runs past the limit.
            line += '\n';
            LogPut(s, line);
            line.clear();
            while (i < text.size() && text[i] == ' ') ++i;
        } else {
            line += c;
            ++i;
        }
    }
    if (!line.empty()) {
        line += '\n';
        LogPut(s, line);
    }
}

// A path as one quoted operand of a command text: quotes doubled inside single quotes.
std::string QuotedPath(std::string_view path) {
    // The path it's.txt comes out as 'it''s.txt', so its own quote does not end the operand.
    std::string out = "'";
    for (char c : path) {
        out += c;
        if (c == '\'') out += '\'';
    }
    out += '\'';
    return out;
}

}  // namespace

void ShowMsgText(Session* s, std::string_view id, std::string_view text) {
    if (s && s->msg.log) {
        MsgLogWrite(s, id, text);
        return;
    }
    switch (ActionFor(s, id)) {
        case Action::Popup: {
            MsgSound(s);
            std::string box;
            if (!id.empty()) {
                box.assign(id);
                box += ":  ";
            }
            box += text;
            UiMessageBox(box, "VEK Message", UI_BOX_OK, UI_ANSWER_OK);
            // The Tolmar edition's box hands the focus back to the main window.
            if (s && s->edition == "Tolmar")
                MainWindowFocus(s);
            else if (s)
                DisplayFrameFocus(s);
            break;
        }
        // Never reached with a null session, since ActionFor answers Popup for one.
        case Action::Short:
            MsgSound(s);
            StatusTextSet(s, ShortText(id, text));
            break;
        case Action::Silent:
            break;
    }
}

void ShowMsg(Session* s, std::string_view id, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    // Measuring uses up ap, so the second pass needs its own copy. A negative length, a format
    // error, leaves the text empty and the message still goes out.
    va_list ap2;
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, fmt, ap2);
    va_end(ap2);
    ShowMsgText(s, id, text);
}

std::vector<MsgActionEntry>& MsgActions(Session* s) {
    return s->msg.actions;
}

int MsgActionAdd(Session* s, std::string_view id, std::string_view action) {
    // Both refusals go out under an empty ID, which no action entry can silence. An ID of 15
    // characters passes and one of 16 is refused. The action name is checked for length only, and
    // duplicate IDs are accepted.
    if (id.empty() || id.size() > kMsgIdMax) {
        ShowMsg(s, "", "Message ID must have 1 to %zu characters:\n\n%.*s", kMsgIdMax,
                static_cast<int>(id.size()), id.data());
        return -1;
    }
    if (action.empty() || action.size() > kMsgActionMax) {
        ShowMsg(s, "", "Message action must have 1 to %zu characters:\n\n%.*s", kMsgActionMax,
                static_cast<int>(action.size()), action.data());
        return -1;
    }
    s->msg.actions.push_back(MsgActionEntry{std::string(id), std::string(action)});
    return 0;
}

void BeepOfDigit(char digit) {
    switch (digit) {
        case '1':
            UiBeep(UI_BEEP_INFO);
            break;
        case '2':
            UiBeep(UI_BEEP_EXCLAMATION);
            break;
        case '3':
            UiBeep(UI_BEEP_ERROR);
            break;
        case '4':
            UiBeep(UI_BEEP_QUESTION);
            break;
        default:
            break;
    }
}

void MsgSound(Session* s) {
    if (!s) return;
    std::string v = VarGet(s, "ZMSGSOUND");
    // The length test guarantees that v[5] exists: "Sound3" passes on '3', "Sound" is silent, and
    // characters after the digit are ignored.
    if (v.size() < 6 || v.compare(0, 5, "Sound") != 0) return;
    BeepOfDigit(v[5]);
}

void MsgLogOpen(Session* s, std::string_view title) {
    MsgState& m = s->msg;
    if (m.log) return;
    // Reset before the file is opened, so a failed open leaves 0 and MsgLogOffer does not ask
    // about an earlier log.
    m.logCount = 0;
    m.logTitle.assign(title.substr(0, kLogTitleMax));
    std::string folder = VarGet(s, "ZPATH.TEMP");
    // Never the file system's root: without a temp folder the user's own one takes its place.
    if (folder.empty()) folder = UserFolderPath(s, "Temp");
    if (folder.back() != '/') folder += '/';
    m.logPath = folder + kLogName;
    // Mode "w" empties the previous operation's log. On failure the pointer stays null, and
    // unique_ptr does not call its closer for null.
    m.log.reset(std::fopen(m.logPath.c_str(), "w"));
}

void MsgLogWrite(Session* s, std::string_view id, std::string_view text) {
    MsgState& m = s->msg;
    if (!m.log) return;
    ++m.logCount;
    std::string head = "\n" + std::string(80, '-') + "\n\n";
    head += "Message#: " + std::to_string(m.logCount) + "    ID: ";
    head += id.empty() ? std::string("None") : MaskKeys(s, id);
    head += "\n\n";
    LogPut(s, head);
    LogWrapped(s, MaskKeys(s, text));
}

void MsgLogClose(Session* s) {
    MsgState& m = s->msg;
    if (!m.log) return;
    LogPut(s, "\n");
    // Closing flushes the buffered text, so the commands in MsgLogOffer find the complete log in
    // the file.
    m.log.reset();
}

bool MsgLogIsOpen(Session* s) {
    return s->msg.log != nullptr;
}

void MsgLogOffer(Session* s) {
    MsgState& m = s->msg;
    if (m.logCount < 1) return;
    std::string question = std::to_string(m.logCount) + " messages were logged during " +
                           m.logTitle + ".\n\nDo you want to see these messages?";
    AskYesNo(s, question);
    if (VarGet(s, "ZYESNOANSWER") != "YES") return;
    std::string path = m.logPath;  // the commands below may open another log
    PrimaryCommandRun(s, "EDIT " + QuotedPath(path));
    PrimaryCommandRun(s, "L .ZFIRST;:))4;L .ZLAST;:));SAVE;END");
    PrimaryCommandRun(s, "BROWSE " + QuotedPath(path));
}

namespace {

void ProgressPaint(Session* s) {
    MsgState& m = s->msg;
    if (auto f = Frontend(s).progressPaint)
        f(s, m.progressShown, m.progressCaption, m.progressText);
}

}  // namespace

void ProgressShow(Session* s, std::string_view caption) {
    MsgState& m = s->msg;
    m.progressMade = true;
    m.progressShown = true;
    m.progressCaption.assign(caption);
    // Without this, the last text of an earlier operation would appear under the new caption.
    m.progressText.clear();
    ProgressPaint(s);
}

void ProgressSetText(Session* s, std::string_view text) {
    MsgState& m = s->msg;
    if (!m.progressMade) return;
    m.progressText.assign(text);
    ProgressPaint(s);
}

void ProgressHide(Session* s) {
    MsgState& m = s->msg;
    if (!m.progressMade) return;
    // progressMade stays true, so ProgressSetText still stores and paints text while the window is
    // hidden.
    m.progressShown = false;
    ProgressPaint(s);
}

bool ProgressShown(Session* s) {
    return s->msg.progressShown;
}
