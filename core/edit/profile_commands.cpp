/*
 * Changes the file profile behind the current task on command and carries the change over to the
 * open file. A setter checks its operands first and leaves with a message and -1 while the profile
 * is still untouched. After that it fills the profile's fields, calls TaskProfileApply so that the
 * task follows, and stores the profile with FileProfileWrite, whose result becomes the command's
 * own. Work on the lines and the repaint goes ahead even when that write fails, so screen and
 * profile in memory agree. PROFILE changes nothing itself and hands over to the dialogs.
 */
#include "core/edit/profile_commands.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "core/edit/cmdwords.h"
#include "core/edit/color_def.h"
#include "core/edit/color_task.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/profiles/pathsearch.h"
#include "core/profiles/profile.h"
#include "core/session/dialogs.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

// STANDARD and COB+STD numbers end in column 80: refused unless MaxRecLen is 80.
bool RecordLengthNot80(Session* s, const FileProfile* p, const char* type) {
    // True means refused with the message already shown, so the caller only has to return -1.
    if (p->MaxRecLen == 80) return false;
    // The first letter alone tells the two callers' texts "STANDARD" and "COB+STD" apart.
    bool standard = type[0] == 'S';
    if (EditIsTolmar(s))
        ShowMsg(s, standard ? "EPCMD55" : "EPCMD60",
                "File profile record length must be 80 before setting number type to %s.", type);
    else
        ShowMsg(s, standard ? "EPCMD65" : "EPCMD70",
                "File profile record length must be set to 80 for number type %s.", type);
    return true;
}

// A bound operand: a word of digits (too large for an int: INT_MAX, which the checks refuse) or
// '*' for the current bound; -1 for anything else.
int BoundWord(std::string_view word, int current) {
    if (word == "*") return current;
    // A missing operand arrives here as an empty word, so "BOUNDS 5" ends with the message for
    // parm two.
    if (word.empty()) return -1;
    long long n = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return -1;
        // Capping after each digit keeps n * 10 within a long long however many digits are typed;
        // "99999999999" comes out as INT_MAX.
        n = std::min<long long>(n * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(n);
}

// The next blank-separated word of ops from *at.
std::string_view NextWord(std::string_view ops, size_t* at) {
    // With no word left *at stays where it is and the result is empty. For "5 72" the calls give
    // "5" with *at 1, then "72" with *at 4.
    size_t b = ops.find_first_not_of(' ', *at);
    if (b == std::string_view::npos) return {};
    size_t e = std::min(ops.find(' ', b), ops.size());
    *at = e;
    return ops.substr(b, e - b);
}

// The =BNDS> line's text: blanks to the right bound, '<' at the left and '>' at the right.
void BndsLineRebuild(Task* task, LineRecord* line, int left, int right) {
    // The text must have room for right characters before it is overwritten; if padding fails the
    // line keeps its old text.
    if (LinePad(task, line, right) != 0) return;
    line->length = right;
    std::memset(line->text, ' ', static_cast<size_t>(right));
    // Bounds count from 1, the text from 0: bounds 7 and 72 mark indexes 6 and 71. With equal
    // bounds the '>' replaces the '<'.
    if (left >= 1 && left <= right) line->text[left - 1] = '<';
    if (right >= 1) line->text[right - 1] = '>';
}

}  // namespace

int BoundsCommand(Session* s, Task* task, std::string_view ops) {
    FileProfile* p = TaskProfile(task);
    const int maxRec = TaskGetMaxRecLen(task);
    const bool tolmar = EditIsTolmar(s);
    int left = 1, right = maxRec;
    if (ops.empty()) {
        if (p->NumberType == FP_NUMBER_COBSTD) {
            // Numbers stand on both sides of the text here, but the profile holds only one pair of
            // number columns, so the bounds are fixed instead of derived.
            left = 7, right = 72;
        } else if (p->NumberType != FP_NUMBER_NONE) {
            // The text is what the number columns leave over: numbers in 73 to 80 give a right
            // bound of 72, numbers in 1 to 6 give a left bound of 7.
            if (p->NumberColStart != 1)
                right = p->NumberColStart - 1;
            else
                left = p->NumberColEnd + 1;
        }
    } else {
        size_t at = 0;
        left = BoundWord(NextWord(ops, &at), p->BoundsLeft);
        // The test for -1 must come before the test for 0, or a word that is no number would get
        // the message about zero.
        if (left < 0) {
            ShowMsg(s, tolmar ? "TASK122" : "TASK120",
                    "BOUNDS: parm one must be number or asterisk.");
            return -1;
        }
        if (left < 1) {
            ShowMsg(s, tolmar ? "TASK120" : "TASK115", "BOUNDS: left bound may not be 0");
            return -1;
        }
        right = BoundWord(NextWord(ops, &at), p->BoundsRight);
        if (right < 0) {
            ShowMsg(s, tolmar ? "TASK130" : "TASK125",
                    "BOUNDS: parm two must be number or asterisk.");
            return -1;
        }
        if (right > maxRec) {
            ShowMsg(s, tolmar ? "TASK125" : "TASK122",
                    "BOUNDS: right bound may not exceed max record length.");
            return -1;
        }
    }
    // Derived defaults can cross as well: numbers in 1 to 6 of a 6-column record give left 7 and
    // right 6, which is refused.
    if (left > right && !(ops.empty() && p->NumberType == FP_NUMBER_COBSTD)) {
        ShowMsg(s, tolmar ? "TASK135" : "TASK130",
                "BOUNDS: right bound must greater or equal to left bound");
        return -1;
    }
    p->BoundsLeft = left;
    p->BoundsRight = right;
    TaskProfileApply(task);
    int rc = FileProfileWrite(s, p, true);
    for (LineRecord* l = task->first; l; l = l->next)
        if (l->kind == LineKind::BNDS) BndsLineRebuild(task, l, left, right);
    task->repaintNeeded = true;
    FrontendStatusUpdate(s);
    return rc;
}

int CapsCommand(Session* s, Task* task, std::string_view ops) {
    if (ops.empty()) {
        EditCmdMsg(s, "EPCMD30", "EPCMD20", "CAPS requires one parameter, ON or OFF.");
        return -1;
    }
    std::string k = EditCmdKeyword(ops);
    if (k != "ON" && k != "OFF") {
        EditCmdMsg(s, "EPCMD25", "EPCMD15", "CAPS parameter must be ON or OFF");
        return -1;
    }
    FileProfile* p = TaskProfile(task);
    int on = k == "ON" ? 1 : 0;
    // CapsMode and CapsOn hold the same choice and must be set together.
    p->CapsMode = on ? FP_CAPS_ON : FP_CAPS_OFF;
    p->CapsOn = on;
    TaskProfileApply(task);
    return FileProfileWrite(s, p, true);
}

int ColormapCommand(Session* s, Task* task, std::string_view ops) {
    if (ops.empty()) {
        EditCmdMsg(s, "EPCMD40", "EPCMD30",
                   "COLORMAP requires one parameter:  P1 = colorization-type");
        return -1;
    }
    std::string name = EditCmdKeyword(ops);
    FileProfile* p = TaskProfile(task);
    ColorizationDef* def = nullptr;
    // NONE skips the checks and leaves def null, which takes the colouring away.
    if (name != "NONE") {
        // A name that cannot be used keeps the colouring the task has.
        if (name.size() > kClrMaxTypeName) {
            EditCmdMsg(s, "EPCMD35", "EPCMD25", "COLORMAP name too long.");
            return -1;
        }
        // The name is checked before it becomes part of a file name in the search below.
        if (ClrTypeNameCheck(s, name) != 0) return -1;
        // The reader is silent about a missing file; a file it refuses it reports.
        if (FilePathSearch(s, "ZPATH.COLORIZATION", name + ".clr").empty()) {
            ShowMsg(s, "EDITCMD10", "Colorization type '%s' not found.", name.c_str());
            return -1;
        }
        def = ClrDefRead(s, name);
        if (!def) return -1;
    }
    // The old definition goes only now that the new one has been read, so each return above leaves
    // the profile with a usable one. The profile then holds def together with the function that
    // frees it.
    ClrDefFree(p->ClrDef);
    p->ClrDef = def;
    p->ClrDefFree = ClrDefFree;
    p->Color = name;
    TaskProfileApply(task);
    int rc = FileProfileWrite(s, p, true);
    TaskRecolor(task);
    task->repaintNeeded = true;
    return rc;
}

int NumberCommand(Session* s, Task* task, std::string_view ops) {
    if (ops.empty()) {
        EditCmdMsg(s, "EPCMD85", "EPCMD75",
                   "NUMBER requires one parameter: P1 = COBOL | STANDARD | COB+STD | OFF");
        return -1;
    }
    std::string k = EditCmdKeyword(ops);
    // A leading ON is optional: "ON STD" is cut to "STD". ON alone becomes empty and falls through
    // to the last message.
    if (k.compare(0, 2, "ON") == 0) {
        size_t i = 2;
        while (i < k.size() && k[i] == ' ') ++i;
        k.erase(0, i);
    }
    FileProfile* p = TaskProfile(task);
    // One row of settings per number type: number columns and bounds count from 1, while offset is
    // the number of columns scrolled off to the left.
    struct Kind {
        int type, colStart, colEnd, left, right, offset;
    };
    Kind kind{};
    if (k == "COB" || k == "COBOL") {
        // Six number columns are scrolled away, so the view starts at column 7, which is also the
        // left bound.
        kind = {FP_NUMBER_COBOL, 1, 6, 7, p->MaxRecLen, 6};
    } else if (k == "STD" || k == "STANDARD") {
        if (RecordLengthNot80(s, p, "STANDARD")) return -1;
        kind = {FP_NUMBER_STANDARD, 73, 80, 1, 72, 0};
    } else if (k == "COB+STD") {
        if (RecordLengthNot80(s, p, "COB+STD")) return -1;
        // Only columns 1 to 6 are recorded as number columns; the right bound of 72 is what keeps
        // edits out of 73 to 80. BoundsCommand relies on the type for the same reason.
        kind = {FP_NUMBER_COBSTD, 1, 6, 7, 72, 6};
    } else if (k == "OTHER") {
        // OTHER is recognised only to point to the menu; the profile stays as it is.
        if (EditIsTolmar(s))
            ShowMsg(s, "EPCMD65", "Use menu OPTIONS, item PROFILES to set line number type OTHER.");
        else
            ShowMsg(s, "EPCMD75",
                    "Use menu OPTIONS, item FILE PROFILES to set line number type OTHER.");
        return -1;
    } else if (k == "OFF") {
        kind = {FP_NUMBER_NONE, 0, 0, 1, p->MaxRecLen, 0};
    } else {
        EditCmdMsg(s, "EPCMD80", "EPCMD70",
                   "NUMBER parameter must be one of COBOL | STANDARD | COB+STD | OFF");
        return -1;
    }
    bool off = kind.type == FP_NUMBER_NONE;
    p->NumberType = kind.type;
    p->NumberAuto = off ? FP_NUMAUTO_NONE : FP_NUMAUTO_INCR;
    p->NumberStart = off ? 0 : 100;
    p->NumberIncrement = off ? 0 : 100;
    p->NumberColStart = kind.colStart;
    p->NumberColEnd = kind.colEnd;
    p->BoundsLeft = kind.left;
    p->BoundsRight = kind.right;
    p->Offset = kind.offset;
    // The new number settings are applied before either renumbering call runs on the task.
    TaskProfileApply(task);
    if (off)
        TaskRenumber(task);
    else
        task->session->edit.files.renumber(task);
    int rc = FileProfileWrite(s, p, true);
    task->horzOffset = p->Offset;
    task->repaintNeeded = true;
    return rc;
}

int ProfileCommand(Session* s, Task* task, std::string_view) {
    // The name is copied, so it does not depend on the profile while the dialogs are open.
    // Operands are ignored and the result is 0 whatever the dialogs do.
    std::string name = TaskProfile(task)->ProfileName;
    ShowMsg(s, EditIsTolmar(s) ? "EPCMD80" : "EPCMD90",
            "You can not modify File Profile '%s' while it is in use.", name.c_str());
    FileProfileEditBegin(s, name);
    return 0;
}
