/*
 * Gives macros a beep, the clock, environment variables, a message with an ID and a random number.
 * The functions do not call each other: each checks and evaluates its own parameters and answers
 * with text, or null when there is no result. The random generator is the only state kept here,
 * while BuiltinPutEnv changes the process environment that BuiltinGetEnv reads.
 */
#include "core/macro/builtins_misc.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

#include "core/macro/builtin_args.h"
#include "core/macro/builtins.h"
#include "core/macro/compblk.h"
#include "core/macro/interp.h"
#include "core/macro/macro_var.h"
#include "core/session/msg.h"
#include "platform/ui/ui.h"

const char* BuiltinBeep(CompBlk* b, MacroFunction* f, StmtNode* call) {
    // Used when no argument is given; an argument that is empty passes a null character on
    // instead.
    std::string which = "1";
    if (BuiltinArgCount(call) > 0 && !BuiltinArgText(b, f, call, 0, which)) return nullptr;
    BeepOfDigit(which.empty() ? '\0' : which[0]);
    return nullptr;
}

const char* BuiltinDate(CompBlk*, MacroFunction*, StmtNode*) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[64];
    // Local time, six numbers with one blank between them. The month counts from 0 in tm, so March
    // is 2 there and prints as 03.
    std::snprintf(buf, sizeof buf, "%d %02d %02d %02d %02d %02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return BuiltinResult(buf);
}

const char* BuiltinTime(CompBlk*, MacroFunction*, StmtNode*) {
    return BuiltinResult(std::to_string(static_cast<long long>(std::time(nullptr))));
}

const char* BuiltinGetEnv(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinArgCount(call) < 1) {
        RuntimeError(b, call, "RUNTIME: one parameter required, P1=environment-variable-name");
        return BuiltinResult("");
    }
    std::string name;
    if (!BuiltinArgText(b, f, call, 0, name) || name.empty()) return BuiltinResult("");
    const char* value = std::getenv(name.c_str());
    // A variable that is not set and one that is empty give the same answer.
    return BuiltinResult(value ? value : "");  // cut to the result's 1023 characters
}

const char* BuiltinPutEnv(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinArgCount(call) < 2) {
        RuntimeError(b, call,
                     "RUNTIME: two parameters required,  P1=environment-variable-name  P2=value");
        return BuiltinResult("ERROR");
    }
    // Name and value together may take at most 1022 bytes, and an empty name is refused. An
    // existing variable is overwritten, as the last argument of setenv is 1.
    std::string name, value;
    if (!BuiltinArgText(b, f, call, 0, name) || !BuiltinArgText(b, f, call, 1, value))
        return BuiltinResult("ERROR");
    // setenv, not putenv: the environment must not keep a pointer into a text that goes away;
    // a name holding '=' would set another variable than the one named.
    if (name.empty() || name.find('=') != std::string::npos || name.size() + value.size() >= 1023)
        return BuiltinResult("ERROR");
    return BuiltinResult(setenv(name.c_str(), value.c_str(), 1) == 0 ? "OK" : "ERROR");
}

const char* BuiltinMsgWithId(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinArgCount(call) != 2) {
        RuntimeError(b, call, "RUNTIME: two parameters required, P1=message-ID, P2=message-text");
        return nullptr;
    }
    std::string id, text;
    if (!BuiltinArgText(b, f, call, 0, id) || !BuiltinArgText(b, f, call, 1, text)) return nullptr;
    // Nothing is shown when either text is empty, and no error is raised.
    if (id.empty() || text.empty()) return nullptr;
    if (Session* s = CompBlkGetSession(b))
        ShowMsgText(s, id, std::string_view(text).substr(0, kBuiltinTextMax));
    return nullptr;
}

const char* BuiltinRandInRange(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinArgCount(call) < 1) {
        RuntimeError(b, call, "RUNTIME: one parameter required, P1=max_number");
        return BuiltinResult("0");
    }
    std::string text;
    if (!BuiltinArgText(b, f, call, 0, text)) return BuiltinResult("0");
    const int32_t most = MacroTextNumber(text);
    // A maximum of 0 or less has no number below it: "0", never a division by zero.
    if (text.empty() || most <= 0) return BuiltinResult("0");
    // Seeded once per program run with the calendar time, at the first call.
    static std::minstd_rand generator(static_cast<unsigned>(std::time(nullptr)));
    // The draw lies in 0 to 32767, so the answer lies in 0 to most - 1: a draw of 32767 with a
    // maximum of 10 gives 7. A maximum above 32768 never yields more than 32767.
    const int32_t n = static_cast<int32_t>(generator() % 32768u);
    return BuiltinNumberResult(n % most);
}
