/*
 * Runs the editor services that a macro asks for by name. The built-in turns its arguments into
 * texts and hands them to the dispatcher, which picks the service, checks its operands and leaves
 * the answer in one output text, empty when there is nothing to tell. Wrong operands lead to a
 * message in the wording of the session's edition, while a call without arguments is a runtime
 * error. The edition also decides the limits of a pause, whether a macro can be queued and whether
 * a dialog answers. The replaceable pause function is the one piece of state kept here, and it is
 * shared by all sessions.
 */
#include "core/macro/builtins_service.h"

#include <chrono>
#include <thread>

#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/macro/builtin_args.h"
#include "core/macro/builtins.h"
#include "core/macro/builtins_queryset.h"
#include "core/macro/compblk.h"
#include "core/macro/interp.h"
#include "core/macro/macro_area.h"
#include "core/macro/macro_var.h"
#include "core/profiles/profile.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/history.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

constexpr size_t kSelectorMax = 31;
constexpr size_t kQueuedNameMax = 31;
// Milliseconds. Lumira takes 1 to 15000 inclusive; Tolmar lengthens anything up to 500 to 500 and
// refuses from 5000 on, so 4999 is its longest pause.
constexpr int kSleepMaxLumira = 15000;
constexpr int kSleepFloorTolmar = 500;
constexpr int kSleepLimitTolmar = 5000;

void (*sleepFn)(int) = nullptr;

void Pause(int ms) {
    if (sleepFn)
        sleepFn(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The complaints of each edition: the Tolmar edition ends its texts with a period and numbers
// them its own way.
enum Complaint {
    C_TOO_LONG,
    C_UNKNOWN,
    C_CMD,
    C_DIALOG,
    C_QUEUE_NONE,
    C_QUEUE_LONG,
    C_SLEEP_NONE,
    C_SLEEP_LOW,
    C_SLEEP_HIGH,
    C_VGET,
    C_VPUT,
    C_VDELETE,
    C_VPERSIST,
};

struct ComplaintText {
    const char* lumiraId;  // null: the edition has no such complaint
    const char* lumiraText;
    // Null in the same way: C_SLEEP_LOW has no Tolmar text, because that edition lengthens a short
    // pause instead of refusing it.
    const char* tolmarId;
    const char* tolmarText;
};

// Indexed by Complaint, so the rows must stand in the order of the enumerators; a new complaint
// needs its row at the same place.
const ComplaintText kComplaints[] = {
    {"XMAC-VEKSERV55", "'%s', selector too long", "XMAC-VEKSERV60", "'%s', selector too long"},
    {"XMAC-VEKSERV50", "'%s', is not supported.", "XMAC-VEKSERV55", "'%s', is not supported."},
    {"XMAC-VEKSERV5", "CMD, requres one parameter", "XMAC-VEKSERV5",
     "CMD, requires one parameter."},
    {"XMAC-VEKSERV10", "DIALOG, requires one parameter", "XMAC-VEKSERV10",
     "DIALOG, requires one parameter."},
    {nullptr, nullptr, "XMAC-VEKSERV20", "QUEUEMACRO, requires one parameter."},
    {nullptr, nullptr, "XMAC-VEKSERV15", "Macro name length may not exceed 31 characters."},
    {"XMAC-VEKSERV25", "SLEEP, requires one parameter", "XMAC-VEKSERV30",
     "SLEEP, requires one parameter."},
    {"XMAC-VEKSERV15", "SLEEP duration must be greater than 0 milliseconds.", nullptr, nullptr},
    {"XMAC-VEKSERV20", "SLEEP duration greater than 15000 milliseconds not allowed.",
     "XMAC-VEKSERV25", "SLEEP duration must be less than 5 seconds."},
    {"XMAC-VEKSERV30", "VGET, requires one parameter", "XMAC-VEKSERV35",
     "VGET, requires one parameter."},
    {"XMAC-VEKSERV35", "VPUT, requires two parameters", "XMAC-VEKSERV40",
     "VPUT, requires two parameters."},
    {"XMAC-VEKSERV40", "VDELETE, requires one parameter", "XMAC-VEKSERV45",
     "VDELETE, requires one parameter."},
    {"XMAC-VEKSERV45", "VPERSIST, requires one parameter", "XMAC-VEKSERV50",
     "VPERSIST, requires one parameter."},
};

// Any edition other than "Lumira" counts as Tolmar, an empty one included.
bool IsTolmar(const Session* s) {
    return s->edition != "Lumira";
}

// The complaint in the session's edition; arg fills a "%s".
void Complain(Session* s, Complaint c, std::string_view arg = {}) {
    const ComplaintText& m = kComplaints[c];
    const bool tolmar = IsTolmar(s);
    const char* id = tolmar ? m.tolmarId : m.lumiraId;
    const char* text = tolmar ? m.tolmarText : m.lumiraText;
    // A complaint the edition does not have is dropped without a message.
    if (!id) return;
    std::string shown = text;
    if (size_t at = shown.find("%s"); at != std::string::npos) shown.replace(at, 2, arg);
    ShowMsgText(s, id, shown);
}

// An operand given as an empty text counts as left out. Where an empty text is a valid value, as
// for VPUT, the optional itself is tested instead.
bool Given(std::optional<std::string_view> p) {
    return p && !p->empty();
}

void Cmd(Session* s, std::string_view text) {
    // A command from a macro runs where a user could have typed it.
    const DisplayFrame* top = DisplayFrameTop(s);
    // With another kind of frame on top the command is dropped silently; with no frame at all it
    // runs.
    if (top && top->kind != "menu" && top->kind != "dialog" && top->kind != "filelist" &&
        top->kind != "task")
        return;
    // Only the command and what it expands to run now: the rest of the line that started the
    // macro (a SAVE after it, say) waits for the macro to end.
    DList waiting = s->commandQueue;
    // The queue must be empty before the command runs, or the commands set aside in waiting could
    // run with it.
    s->commandQueue = DList{};
    // Whatever this leaves in the queue stays ahead of the waiting commands, which are appended
    // behind it in their old order.
    PrimaryCommandRun(s, text);
    while (DLink* e = DListPopFront(&waiting)) DListAppend(&s->commandQueue, e);
}

// Runs the dialog in both editions, but only Lumira reports how it ended. OK, HELP and CANCEL also
// take the top display frame away; after ERROR the frames stay as they are. Any other code leaves
// *out as the dispatcher emptied it.
void Dialog(Session* s, std::string_view name, std::string* out) {
    const int rc = DialogRun(s, name);
    // The panel's dialogs give the macro no answer.
    if (IsTolmar(s)) return;
    switch (rc) {
        case DLG_OK:
            *out = "OK";
            DisplayFramePop(s);
            break;
        case DLG_HELP:
            *out = "HELP";
            DisplayFramePop(s);
            break;
        case DLG_CANCEL:
            *out = "CANCEL";
            DisplayFramePop(s);
            break;
        case DLG_ERROR:
            *out = "ERROR";
            break;
        default:
            break;
    }
}

// ISIMACRO and ISXMACRO: the variable's macro, else the file profile's.
std::string IsFileMacro(Session* s, std::optional<std::string_view> name, bool initial) {
    Task* task = SessionGetCurrentTask(s);
    if (!Given(name) || !task) return "FALSE";
    // The session variable takes precedence; the profile is read only when the variable is empty.
    std::string macro = VarGet(s, initial ? "ZIMACRO" : "ZXMACRO");
    if (macro.empty()) {
        const FileProfile* p = TaskProfile(task);
        macro = initial ? p->Imacro : p->Xmacro;
    }
    // Case does not matter. If neither place names a macro the answer is FALSE, since name is not
    // empty here.
    return AsciiUpper(*name) == AsciiUpper(macro) ? "TRUE" : "FALSE";
}

void Sleep(Session* s, std::optional<std::string_view> p2) {
    if (!Given(p2)) {
        Complain(s, C_SLEEP_NONE);
        return;
    }
    // The number is judged per edition: 0 is refused by Lumira but pauses 500 ms in Tolmar, and
    // 5000 is refused by Tolmar but accepted by Lumira.
    const int n = MacroTextNumber(*p2);
    if (IsTolmar(s)) {
        if (n >= kSleepLimitTolmar) {
            Complain(s, C_SLEEP_HIGH);
            return;
        }
        Pause(n <= kSleepFloorTolmar ? kSleepFloorTolmar : n);
        return;
    }
    if (n <= 0) {
        Complain(s, C_SLEEP_LOW);
    } else if (n > kSleepMaxLumira) {
        Complain(s, C_SLEEP_HIGH);
    } else {
        Pause(n);
    }
}

// ZPCMDHISTORY.n names RETRIEVE entry n; a name without a number names none.
std::string VGet(Session* s, std::string_view name) {
    static constexpr std::string_view kHistory = "ZPCMDHISTORY.";
    // The prefix is compared with its case as written; a name in lower case is looked up as an
    // ordinary variable.
    if (name.substr(0, kHistory.size()) != kHistory) return VarGet(s, name);
    // The prefix holds no digit, so the first one found belongs to the entry number:
    // "ZPCMDHISTORY.3" gives the text "3" and entry 3.
    const size_t digit = name.find_first_of("0123456789");
    if (digit == std::string_view::npos) return "";
    const int n = MacroTextNumber(name.substr(digit));
    // Entries count from 1; a number outside the list gives an empty text, not a complaint.
    if (n < 1 || n > kRetrieveEntries) return "";
    return SessionGetRetrieve(s, n);
}

void QueueMacro(Session* s, std::optional<std::string_view> name) {
    if (!Given(name)) {
        Complain(s, C_QUEUE_NONE);
    } else if (name->size() > kQueuedNameMax) {
        Complain(s, C_QUEUE_LONG);
    } else {
        // There is room for one name, so a second QUEUEMACRO replaces the first.
        MacroAreaGet(s)->queuedMacro = *name;
    }
}

}  // namespace

// Takes effect for every later SLEEP of any session, until it is called again; null brings the
// real wait back.
void VekServiceSleepSet(void (*sleep)(int milliseconds)) {
    sleepFn = sleep;
}

void VekServiceDispatch(Session* s, std::string_view selector, std::string* out,
                        std::optional<std::string_view> p2, std::optional<std::string_view> p3) {
    // Without a place for the answer nothing runs, not even a service that gives none.
    if (!out) return;
    // Services without an answer, and those that complain, rely on this to return an empty text.
    out->clear();
    if (selector.size() > kSelectorMax) {
        Complain(s, C_TOO_LONG, selector);
        return;
    }
    const std::string sel = AsciiUpper(selector);
    const bool tolmar = IsTolmar(s);
    if (sel == "CMD") {
        if (Given(p2))
            Cmd(s, *p2);
        else
            Complain(s, C_CMD);
    } else if (sel == "DIALOG") {
        if (Given(p2))
            Dialog(s, *p2, out);
        else
            Complain(s, C_DIALOG);
    } else if (sel == "ISIMACRO" || sel == "ISXMACRO") {
        *out = IsFileMacro(s, p2, sel == "ISIMACRO");
    } else if (sel == "QUERY") {
        *out = ServiceQuery(s, p2, p3);
    } else if (sel == "SET") {
        // The operands shift by one: p2 is the selector to set and p3 its value. Both are passed
        // on unchecked, as for QUERY, so that a missing one can still be told from an empty one.
        ServiceSet(s, p2, p3);
    } else if (sel == "SLEEP") {
        Sleep(s, p2);
    } else if (sel == "VGET") {
        if (Given(p2))
            *out = VGet(s, *p2);
        else
            Complain(s, C_VGET);
    } else if (sel == "VPUT") {
        // The value has to be given but may be empty, so VPUT can set a variable to an empty text.
        if (Given(p2) && p3)
            VarSet(s, *p2, *p3);
        else
            Complain(s, C_VPUT);
    } else if (sel == "VDELETE") {
        if (Given(p2))
            VarClear(s, *p2);
        else
            Complain(s, C_VDELETE);
    } else if (sel == "VPERSIST") {
        if (Given(p2))
            VarDeclare(s, *p2, true);
        else
            Complain(s, C_VPERSIST);
    } else if (tolmar && sel == "QUEUEMACRO") {
        // In Lumira this selector falls through to the complaint that it is not supported, which
        // is why the queue complaints have no Lumira text.
        QueueMacro(s, p2);
    } else {
        Complain(s, C_UNKNOWN, selector);
    }
    // Applied last, so it bounds the answer of every service, whichever branch produced it.
    if (out->size() > kBuiltinTextMax) out->resize(kBuiltinTextMax);
}

// Evaluates the arguments from left to right and gives up with an empty result at the first that
// fails, so a service never runs with half its operands. Arguments after the third are not
// evaluated.
const char* BuiltinVekService(CompBlk* b, MacroFunction* f, StmtNode* call) {
    const int count = BuiltinArgCount(call);
    if (count < 1) {
        RuntimeError(b, call,
                     "RUNTIME: one parm required: P1=service-selector, P2=optional, P3=optional");
        return BuiltinResult("");
    }
    // The selector is upper-cased where it is stored, as STRUPR would; a literal stays.
    MacroVar* var = nullptr;
    std::string selector;
    if (!BuiltinReceiver(b, f, call, 0, var, selector)) return BuiltinResult("");
    if (selector.empty()) return BuiltinResult("");
    selector = AsciiUpper(selector);
    // Done before the other arguments are evaluated and kept even if one of them fails.
    if (var) MacroVarSetText(b, var, selector);
    // These hold the characters that a2 and a3 only view, so they must live until the dispatcher
    // returns.
    std::string p2, p3;
    std::optional<std::string_view> a2, a3;
    // The argument count, not the text, decides whether an operand was given: an empty P2 arrives
    // as an empty text, a missing one as nullopt.
    if (count >= 2) {
        if (!BuiltinArgText(b, f, call, 1, p2)) return BuiltinResult("");
        a2 = p2;
    }
    if (count >= 3) {
        if (!BuiltinArgText(b, f, call, 2, p3)) return BuiltinResult("");
        a3 = p3;
    }
    Session* s = CompBlkGetSession(b);
    // Tested after the arguments, so that an end requested by then keeps the service from running.
    if (!s || b->endRequested) return BuiltinResult("");
    std::string out;
    VekServiceDispatch(s, selector, &out, a2, a3);
    return BuiltinResult(out);
}
