#include "core/files/filepartition.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/files/fileopen.h"
#include "core/session/ask.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

namespace {

constexpr long kCountMin = 1000, kCountMax = 500000;
constexpr long kFixedMin = 2, kFixedMax = 128000;
constexpr long long kTitleEvery = 40000;  // output bytes between two progress titles
constexpr long long kWritebackEvery = 8 << 20;
constexpr size_t kBlock =
    128 << 10;  // bytes read at a time: kept small enough to stay in the cache
constexpr const char* kId = "PCMDGENxx";

enum Format { FMT_CR, FMT_LF, FMT_CRLF, FMT_FIXED };

struct Parms {
    std::string input;  // full path
    long count = 0;
    Format format = FMT_LF;
    long fixed = 0;
    std::string formatLine, detailLine;  // the two description lines
};

std::string_view SkipBlanks(std::string_view text) {
    size_t a = text.find_first_not_of(' ');
    return a == std::string_view::npos ? std::string_view() : text.substr(a);
}

// The next word, or a quoted name with its quotes (the path maker drops them).
std::string_view TakeWord(std::string_view* text, bool quotes) {
    std::string_view t = SkipBlanks(*text);
    size_t end = t.find(' ');
    if (quotes && !t.empty() && (t[0] == '\'' || t[0] == '"')) {
        size_t close = t.find(t[0], 1);
        end = close == std::string_view::npos ? t.size() : close + 1;
    }
    end = std::min(end, t.size());
    *text = t.substr(end);
    return t.substr(0, end);
}

// A number of decimal digits only; one too long for a long stays past every limit.
bool ParseCount(std::string_view text, long* out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    *out = text.size() > 9 ? 999999999L : std::stol(std::string(text));
    return true;
}

int ParseParms(Session* s, const std::string& mode, std::string_view parameters, Parms* p) {
    std::string_view rest = parameters;
    std::string_view p1 = TakeWord(&rest, true);
    std::string_view p2 = TakeWord(&rest, false);
    std::string_view p3 = SkipBlanks(rest);
    while (!p3.empty() && p3.back() == ' ') p3.remove_suffix(1);
    if (p1.empty() || p2.empty() || p3.empty()) {
        ShowMsg(s, kId,
                "%s command requires three parameters:\n\n        P1 = filename\n\n        P2 = "
                "record-format  (one of:  CR+LF  |  CR  |  LF  |  Fnnn)\n\n        P3 = "
                "record-count",
                mode.c_str());
        return -1;
    }
    if (!ParseCount(p3, &p->count) || p->count < kCountMin || p->count > kCountMax) {
        ShowMsg(s, kId, "Parm3, record count, must be between %ld and %ld", kCountMin, kCountMax);
        return -1;
    }
    p->input = FileFullPathOfTyped(s, p1);
    const std::string format = AsciiUpper(p2);
    if (format == "CR" || format == "LF" || format == "CR+LF") {
        p->format = format == "CR" ? FMT_CR : format == "LF" ? FMT_LF : FMT_CRLF;
        p->formatLine = "RecordFormat = V";
        p->detailLine = "RecordTerminator = " + std::string(p2);
    } else if (format.size() > 1 && format[0] == 'F' &&
               ParseCount(std::string_view(format).substr(1), &p->fixed)) {
        if (p->fixed < kFixedMin || p->fixed > kFixedMax) {
            ShowMsg(s, "", "Parm2, fixed record length %ld not valid, must be between 2 and %ld.",
                    p->fixed, kFixedMax);
            return -1;
        }
        p->format = FMT_FIXED;
        p->formatLine = "RecordFormat = F";
        p->detailLine = "RecordLength = " + std::to_string(p->fixed);
    } else {
        ShowMsg(s, kId, "Parm2, record-format, must be one of:  CR+LF  |  LF  |  CR  |  Fnnn");
        return -1;
    }
    return 0;
}

// "<name>.<tag>.<ext>" beside the input; "<name>.<tag>" when it has no extension (a trailing
// dot would stay part of the name here).
std::string OutputName(const std::string& input, const std::string& tag) {
    size_t slash = input.rfind('/');
    size_t dot = input.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return input + "." + tag;
    return input.substr(0, dot) + "." + tag + input.substr(dot);
}

std::string PartTag(int part) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", part);
    return buf;
}

// One run of the copy: the input read by blocks, the bytes of each output written as runs of
// the block, every output through a temporary file beside it.
struct Copy {
    Session* s = nullptr;
    bool head = false;
    std::string mode;  // "HEAD" or "PARTITION"
    Parms p;
    int in = -1;
    std::vector<char> buf;
    int part = 1;
    std::string outPath, tempPath;
    int out = -1;
    long long outBytes = 0;       // written to the current output
    long long writebackFrom = 0;  // its bytes from here on are not handed to the disk yet
    long records = 0;             // records in the current output
    long recPos = 0;              // fixed records: bytes of the current record so far
    long long written = 0, nextTitle = 0;
    bool readError = false, writeError = false;
    bool failed = false;   // stopped with its message
    bool stopped = false;  // no more bytes go out
};

void Title(Copy* c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%ld", c->records);
    MainWindowSetTitle(
        c->s, "FILE" + c->mode + "  Output file:  " + c->outPath + "    Records written:  " + buf);
}

bool OutputOpen(Copy* c) {
    c->outPath = OutputName(c->p.input, c->head ? std::string("Head") : PartTag(c->part));
    c->out = OsTempBeside(c->outPath, &c->tempPath);
    c->records = 0;
    c->outBytes = c->writebackFrom = 0;
    return c->out >= 0;
}

// The current output made the file of its name (a write error leaves the old one whole).
void OutputClose(Copy* c) {
    if (c->out < 0) return;
    if (c->writeError)
        OsTempAbandon(c->out, c->tempPath);
    else if (OsTempCommit(c->out, c->tempPath, c->outPath) != 0)
        c->writeError = c->stopped = true;
    c->out = -1;
}

void Write(Copy* c, const char* data, size_t len) {
    if (len == 0 || c->writeError) return;
    if (OsWriteFull(c->out, data, len) != 0) {
        c->writeError = true;
        c->stopped = true;
        return;
    }
    c->outBytes += static_cast<long long>(len);
    // The disk starts on what is written, a few megabytes at a time, so that the flush of the
    // part has little left to do.
    if (c->outBytes - c->writebackFrom >= kWritebackEvery) {
        OsStartWriteback(c->out, c->writebackFrom, c->outBytes - c->writebackFrom);
        c->writebackFrom = c->outBytes;
    }
}

// Where the record that starts (or goes on) at data ends within len bytes: the count of bytes
// through its last one, or 0 when it goes on past them. For CR+LF the record ends at its CR.
size_t RecordEnd(Copy* c, const char* data, size_t len) {
    if (c->p.format == FMT_FIXED) {
        size_t left = static_cast<size_t>(c->p.fixed - c->recPos);
        return left <= len ? left : 0;
    }
    char term = c->p.format == FMT_LF ? '\n' : '\r';
    const void* hit = std::memchr(data, term, len);
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) + 1 : 0;
}

void RunCopy(Copy* c) {
    c->buf.resize(kBlock);
    bool needLf = false;  // CR+LF: the CR that ended the last record waits for its LF
    Title(c);
    c->nextTitle = kTitleEvery;
    while (!c->stopped) {
        long long got = OsReadFull(c->in, c->buf.data(), c->buf.size());
        if (got < 0) {
            c->readError = true;
            break;
        }
        if (got == 0) break;
        const char* at = c->buf.data();
        const char* end = at + got;
        const char* run = at;  // the bytes from here to at are not written yet
        while (at < end && !c->stopped) {
            if (c->out < 0) {
                // A part is made only when a record goes into it.
                if (!OutputOpen(c)) {
                    ShowMsg(c->s, kId, "Unable to open file for WRITE:\n\n%s", c->outPath.c_str());
                    c->stopped = c->failed = true;
                    break;
                }
                run = at;
            }
            size_t used;
            bool recordEnds = false;
            if (needLf) {
                if (*at != '\n') {
                    Write(c, run, static_cast<size_t>(at - run));
                    Write(c, "\n", 1);
                    ShowMsg(c->s, kId,
                            "In terminator parameter you specified CR+LF, input file does not "
                            "have that record terminator.");
                    c->stopped = c->failed = true;
                    run = at;
                    break;
                }
                needLf = false;
                used = 1;
                recordEnds = true;
            } else {
                // Runs stop where the progress title is due, so that it counts exactly.
                size_t len =
                    static_cast<size_t>(std::min<long long>(end - at, c->nextTitle - c->written));
                size_t upto = RecordEnd(c, at, len);
                used = upto ? upto : len;
                if (c->p.format == FMT_FIXED) c->recPos = upto ? 0 : c->recPos + used;
                if (upto && c->p.format == FMT_CRLF)
                    needLf = true;
                else
                    recordEnds = upto != 0;
            }
            at += used;
            c->written += used;
            if (c->written >= c->nextTitle) {
                Title(c);
                c->nextTitle = c->written + kTitleEvery;
            }
            if (recordEnds && ++c->records == c->p.count) {
                Write(c, run, static_cast<size_t>(at - run));
                run = at;
                OutputClose(c);
                if (c->head) c->stopped = true;
                ++c->part;
            }
        }
        if (c->out >= 0) Write(c, run, static_cast<size_t>(at - run));
    }
    if (needLf && !c->stopped) {
        // The input ended right after a CR.
        c->failed = true;
        Write(c, "\n", 1);
        ShowMsg(c->s, kId,
                "In terminator parameter you specified CR+LF, input file does not have that "
                "record terminator.");
    }
}

}  // namespace

int FileHeadPartition(Session* s, bool head, std::string_view parameters) {
    Copy c;
    c.s = s;
    c.head = head;
    c.mode = head ? "HEAD" : "PARTITION";
    if (ParseParms(s, c.mode, parameters, &c.p) != 0) return -1;
    const std::string first = OutputName(c.p.input, head ? std::string("Head") : PartTag(1));
    char text[64];
    std::string question;
    if (head) {
        std::snprintf(text, sizeof text, "First %ld records of file:\n\n", c.p.count);
        question = text + c.p.input + "\n\nwill be written to file:\n\n" + first;
    } else {
        std::snprintf(text, sizeof text, "%ld", c.p.count);
        question = "Base file:\n\n" + c.p.input +
                   "\n\nwill be partitioned into multiple files of " + text + " records each.";
    }
    AskYesNo(s, question + "\n\n" + c.p.formatLine + "\n\n" + c.p.detailLine +
                    "\n\nDo you want to proceed?");
    if (VarGet(s, "ZYESNOANSWER") != "YES") return 1;
    c.in = OsIsFile(c.p.input) ? OsFileOpenRead(c.p.input) : -1;
    if (c.in < 0) {
        ShowMsg(s, kId, "Unable to open file for READ:\n\n%s", c.p.input.c_str());
        return -1;
    }
    if (!OutputOpen(&c)) {
        ShowMsg(s, kId, "Unable to open file for WRITE:\n\n%s", c.outPath.c_str());
        OsFileClose(c.in);
        return -1;
    }
    const std::string title = MainWindowGetTitle(s);
    RunCopy(&c);
    OutputClose(&c);
    OsFileClose(c.in);
    MainWindowSetTitle(s, title);
    if (c.readError) ShowMsg(s, kId, "Error reading file:\n\n%s", c.p.input.c_str());
    if (c.writeError) ShowMsg(s, kId, "Error writing file:\n\n%s", c.outPath.c_str());
    return c.readError || c.writeError || c.failed ? -1 : 0;
}

int FileHeadCommand(Session* s, std::string_view parameters) {
    return FileHeadPartition(s, true, parameters);
}

int FilePartitionCommand(Session* s, std::string_view parameters) {
    return FileHeadPartition(s, false, parameters);
}
