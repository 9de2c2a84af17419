/*
 * Gives a fuzz target a session of its own, a table of profile texts, and the calls that open a
 * file under one of them and take everything down again. The constructor makes the named folder
 * and points the search lists at it, so it has to run before a target writes or reads there.
 * FuzzOpen writes the picked text as FZ.fp in that folder, names it in ZPROFILE for the length of
 * the open, and returns the task whose lines FuzzDataLines copies out.
 */
#include "fuzz/support/fuzz_session.h"

#include <cstdio>
#include <cstdlib>

#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/files/fileload.h"
#include "core/files/fileopen.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

// Profile texts: each names every key the loader and SAVE read, so no DEFAULT.fp of the machine
// fills a gap. The variants differ in the one thing they test.
#define FZ_V(extra)                                                                     \
    "Recfm=VARIABLE\nMaxRecLen=64000\nTrailingBlanksOption=LeaveBlanksAsIs\n"           \
    "LongRecordOption=AutoIncrease\nMaxRecordOption=Fold\nNewFileRecordTerminator=LF\n" \
    "BOOLbackup=FALSE\n" extra

// A selector byte picks by position and modulo the table's size, so adding, removing or moving an
// entry changes the format a stored input runs under.
const std::vector<FuzzFormat> kFormats = {
    {"v crlf", FZ_V("NewFileRecordTerminator=CR+LF\n")},
    {"v lf", FZ_V("")},
    {"v cr", FZ_V("NewFileRecordTerminator=CR\n")},
    {"v strict", FZ_V("BOOLreadeorstrict=TRUE\n")},
    {"v eof", FZ_V("BOOLeofread=TRUE\nBOOLeofwrite=TRUE\n")},
    {"v tabs", FZ_V("TabsIn=8\nTabsOut=8\n")},
    {"v short notify", FZ_V("MaxRecLen=16\nLongRecordOption=Notify\nMaxRecordOption=Notify\n")},
    {"v short fold", FZ_V("MaxRecLen=16\nLongRecordOption=Notify\n")},
    {"v short grows", FZ_V("MaxRecLen=16\n")},
    {"v strip", FZ_V("TrailingBlanksOption=StripBlanksOnWrite\n")},
    {"v pad", FZ_V("MaxRecLen=24\nTrailingBlanksOption=PadBlanks\n")},
    {"v caps auto", FZ_V("CapsMode=AUTO\n")},
    {"v cobol", FZ_V("NumberType=COBOL\nNumberAuto=Full\n")},
    {"v utf16 new", FZ_V("BOOLnewfileUTF16=TRUE\n")},
    {"v ebcdic crlf", FZ_V("CharsetFile=EBCDIC\nNewFileRecordTerminator=CR+LF\n")},
    {"v ebcdic lf", FZ_V("CharsetFile=EBCDIC\nTabsIn=4\n")},
    {"f 10", "Recfm=FIXED\nMaxRecLen=10\nBOOLbackup=FALSE\n"},
    {"f 1", "Recfm=FIXED\nMaxRecLen=1\nBOOLbackup=FALSE\n"},
    {"f 80 ebcdic", "Recfm=FIXED\nMaxRecLen=80\nCharsetFile=EBCDIC\nBOOLbackup=FALSE\n"},
    {"rdp intel", "Recfm=RDP\nRDPReclenByteOrder=Intel\nMaxRecLen=64000\nBOOLbackup=FALSE\n"},
    {"rdp ibm",
     "Recfm=RDP\nRDPReclenByteOrder=IBM\nRDPAddToReclen=2\nRDPStaticBefore=C1\n"
     "RDPStaticAfter=0000\nMaxRecLen=64000\nBOOLbackup=FALSE\n"},
    {"rdp ebcdic short",
     "Recfm=RDP\nRDPReclenByteOrder=IBM\nMaxRecLen=16\nCharsetFile=EBCDIC\n"
     "MaxRecordOption=Fold\nBOOLbackup=FALSE\n"},
};

}  // namespace

FuzzSession::FuzzSession() {
    // WriteNamed spells the folder name again; if the two differ, the lists search a folder that
    // the targets do not fill.
    named_ = root() + "/named";
    OsMakeDirs(named_, 0700);
    Session* s = session();
    for (const char* list : {"ZPATH.FILEPROFILES", "ZPATH.COLORIZATION", "ZPATH.DIALOGS",
                             "ZPATH.MENUS", "ZPATH.MACROS", "ZPATH.HELP", "ZPATH.TEMPLATES",
                             "ZPATH.USERCOMMANDS", "ZPATH.PRINTSTYLES"})
        VarSet(s, list, named_);
}

// The body runs before the base class destructor, so the tasks end while the session still exists.
FuzzSession::~FuzzSession() {
    FuzzCloseAll(*this);
}

std::string FuzzSession::WriteNamed(const std::string& name, std::string_view bytes) const {
    return WriteFile("named/" + name, std::string(bytes));
}

std::string FuzzSession::WriteUserOption(const std::string& name, std::string_view bytes) const {
    return WriteFile("rw/System/tester/" + name, std::string(bytes));
}

const std::vector<FuzzFormat>& FuzzFormats() {
    return kFormats;
}

// With 22 formats, selector 0x3F keeps its low bits as 31, and 31 % 22 gives entry 9, "v strip";
// the modulo keeps the index in range.
const FuzzFormat& FuzzFormatPick(uint8_t selector) {
    return kFormats[(selector & 0x1F) % kFormats.size()];
}

Task* FuzzOpen(FuzzSession& fs, const FuzzFormat& format, const std::string& path, char mode) {
    Session* s = fs.session();
    fs.WriteNamed("FZ.fp", format.fp);
    VarSet(s, "ZPROFILE", "FZ");
    int rc = FileOpenInEditor(s, path, mode);
    // Cleared after a failed open too, so FZ does not stay set for whatever the target opens next.
    VarSet(s, "ZPROFILE", "");
    Task* task = rc == 0 ? SessionGetCurrentTask(s) : nullptr;
    // Completes the load before returning, so a target walking the lines sees the whole file.
    if (task) FileLoadRest(task);
    return task;
}

void FuzzCloseAll(FuzzSession& fs) {
    // Takes the first task afresh each round, because the one just destroyed can't be used to step
    // to the next.
    Session* s = fs.session();
    while (TaskCount(s) > 0) TaskDestroy(TaskFirst(s));
    DisplayFramePopAll(s);
}

std::vector<std::string> FuzzDataLines(const Task* task) {
    // Owned copies: they stay valid after the task is edited or destroyed.
    std::vector<std::string> lines;
    for (const LineRecord* l = task->first; l; l = l->next)
        if (l->kind == LineKind::DATA) lines.emplace_back(LineView(l));
    return lines;
}

void FuzzFail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, detail.c_str());
    // Abort raises a signal, which the fuzzer reports as a crash and keeps the input for.
    std::abort();
}
