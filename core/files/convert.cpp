/*
 * Rewrites a file as a new one with other record terminators, another character set or another
 * record format, a block at a time. ConvertFile finds the mode word in kModes and runs its dialog,
 * which leaves the answers in the ZCONVERT variables; ConvertRun reads them from there and picks
 * the conversion. Each conversion opens a Conversion, loops until the input ends or something
 * fails, and commits once after the loop. Whatever can span two blocks, such as a CR waiting for
 * its LF or a half-filled record, is kept outside the block loop.
 */
#include "core/files/convert.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/files/filebytes.h"
#include "core/profiles/path.h"
#include "core/session/ask.h"
#include "core/session/codepage.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

// The loops take a block that is not full as the last one, so a read must fill the buffer unless
// the input ends.
constexpr size_t kReadBlock = size_t{1} << 20;
// Stands for a whole line end in EBCDIC text: one byte where the ASCII side may have CR, LF or
// both.
constexpr char kEbcdicNewline = '\x25';
// The pad byte of EBCDIC records, where an ASCII blank would be a different character.
constexpr char kEbcdicBlank = '\x40';

// The five messages of one conversion; each text holds one %s for a path.
struct ConvertMsgs {
    const char *openReadId, *openRead;
    const char *openWriteId, *openWrite;
    const char *readId, *read;
    const char *writeId, *write;
    const char *okId, *ok;
};

const ConvertMsgs kTerminatorMsgs{"FILESERV185", "Unable to open file for READ:\n\n%s",
                                  "FILESERV190", "Unable to open file for WRITE:\n\n%s",
                                  "FILESERV195", "Error reading file:\n\n%s",
                                  "FILESERV200", "Error writing file:\n\n%s",
                                  "FILESERV205", "File converted OK, output in file:\n\n%s"};
const ConvertMsgs kCharsetMsgs{"FILESERV210", "Unable to open file for READ:\n\n%s",
                               "FILESERV215", "Unable to open file for WRITE:\n\n%s",
                               "FILESERV220", "Error reading file:\n\n%s",
                               "FILESERV225", "Error writing file:\n\n%s",
                               "FILESERV230", "File converted OK, output in file:\n\n%s"};
const ConvertMsgs kFixedMsgs{"FILESERV265", "Unable to open %s for READ",
                             "FILESERV260", "Unable to open %s for WRITE",
                             "FILESERV250", "Error reading %s",
                             "FILESERV255", "Error writing %s",
                             "FILESERV270", "File converted OK, output in file:\n\n%s"};
const ConvertMsgs kVToFMsgs{"FILESERV275", "Unable to open file for READ:\n\n%s",
                            "FILESERV280", "Unable to open file for WRITE:\n\n%s",
                            "FILESERV285", "Error reading file:\n\n%s",
                            "FILESERV290", "Error writing file:\n\n%s",
                            "FILESERV300", "File converted OK, output in file:\n\n%s"};
const ConvertMsgs kFToVMsgs{"FILESERV320", "Unable to open %s for READ",
                            "FILESERV315", "Unable to open %s for WRITE",
                            "FILESERV305", "Error reading %s",
                            "FILESERV310", "Error writing %s",
                            "FILESERV325", "File converted OK, output in file:\n\n%s"};

// Replaces the first %s as plain text instead of formatting, so a percent sign within a path is
// not taken for a format here.
void Say(Session* s, const char* id, const char* text, const std::string& path) {
    std::string out(text);
    size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, path);
    ShowMsgText(s, id, out);
}

// The one range check for record lengths, shared by the dialog fields and the conversions
// themselves.
bool LengthFits(long length) {
    return length >= 1 && length <= kConvertLreclMax;
}

// Takes the text as typed, so the message can show a value that is no number at all. The view need
// not end in a null, hence the length given with %.*s.
void LengthRefused(Session* s, std::string_view text) {
    ShowMsg(s, "FILESERV330", "Record length '%.*s' must be a number from 1 to %ld.",
            static_cast<int>(text.size()), text.data(), kConvertLreclMax);
}

// Checks the lengths of a direct call, which has not been through the dialog's check. The first
// bad one is reported and the rest are not looked at.
bool LengthsFit(Session* s, std::initializer_list<long> lengths) {
    for (long l : lengths)
        if (!LengthFits(l)) {
            LengthRefused(s, std::to_string(l));
            return false;
        }
    return true;
}

// FILESERV160 when the two names are one file: the same name, or another name of it (a link,
// another spelling of the path).
bool SameFileRefused(Session* s, const std::string& oldPath, const std::string& newPath) {
    OsFileInfo a, b;
    // Comparing names is not enough, as a link would let the output replace its own input. When
    // either file cannot be looked up, as with a new file that does not exist yet, only the names
    // count.
    bool same = newPath == oldPath ||
                (OsFileInfoGet(oldPath, true, &a) == 0 && OsFileInfoGet(newPath, true, &b) == 0 &&
                 a.device == b.device && a.inode == b.inode);
    if (same) ShowMsg(s, "FILESERV160", "New file name must be different than old file name.");
    return same;
}

// The input and the new file of one conversion. Open reports its failure (nothing is created
// when the input does not open); Finish reports the outcome and puts the new file in place
// only after a complete run.
struct Conversion {
    Session* s;
    // This and the two paths are references, so the caller's strings and message table must
    // outlive the conversion.
    const ConvertMsgs& msgs;
    const std::string& oldPath;
    const std::string& newPath;
    FileBytesIn in;
    FileBytesOut out;
    bool readFailed = false;

    int Open() {
        // Checked again although the dialog did so, because a conversion can be called without it;
        // it must come before the output is created.
        if (SameFileRefused(s, oldPath, newPath)) return -1;
        // The input is opened first, so a wrong old name does not leave an output behind.
        if (FileBytesOpen(&in, oldPath) != 0) {
            Say(s, msgs.openReadId, msgs.openRead, oldPath);
            return -1;
        }
        if (FileBytesCreate(&out, newPath) != 0) {
            Say(s, msgs.openWriteId, msgs.openWrite, newPath);
            return -1;
        }
        return 0;
    }
    // The next block of input in buf; 0 at the end or after a read error (then the run stops).
    size_t Read(std::vector<char>* buf) {
        // A negative count means an error. It is remembered in readFailed because the loops see
        // only 0, which looks like a normal end; Commit tells the two apart.
        long long n = FileBytesRead(&in, buf->data(), buf->size());
        if (n < 0) {
            readFailed = true;
            return 0;
        }
        return static_cast<size_t>(n);
    }
    // The loops do not check each put; a failed write shows up here through out.failed and ends
    // the run before the next block or record.
    bool Stopped() const { return readFailed || out.failed; }
    // 0 when the new file is in place; -1 after the read or write message.
    int Commit() {
        // Comes before the commit, so output cut short by a read error is not put in place as if
        // it were complete.
        if (readFailed) {
            Say(s, msgs.readId, msgs.read, oldPath);
            return -1;
        }
        if (FileBytesCommit(&out) != 0) {
            Say(s, msgs.writeId, msgs.write, newPath);
            return -1;
        }
        return 0;
    }
    // Separate from Commit because some conversions have another message to show, or another
    // result to return, between the two.
    void Ok() { Say(s, msgs.okId, msgs.ok, newPath); }
};

// Reads exactly n bytes at a time from a conversion's input (fewer only at its end).
struct RecordReader {
    Conversion& c;
    std::vector<char> buf = std::vector<char>(kReadBlock);
    // The unread bytes of buf are those from pos up to len; both at 0 means that nothing has been
    // read yet.
    size_t pos = 0, len = 0;
    bool atEnd = false;

    // Copies from the block and refills it when used up, so a record may straddle two blocks. With
    // 80-byte records the first block of 1048576 bytes holds 13107 whole records and 16 bytes
    // more; the next call takes those 16 and then 64 from the second block. A result below n is
    // the short last record, and 0 means there is no more.
    size_t Next(char* dst, size_t n) {
        size_t got = 0;
        while (got < n) {
            if (pos == len) {
                if (atEnd || c.Stopped()) break;
                len = c.Read(&buf);
                pos = 0;
                // Remembered so that the next refill stops at once instead of reading past the end
                // again.
                if (len < buf.size()) atEnd = true;
                if (len == 0) break;
            }
            size_t take = std::min(n - got, len - pos);
            std::memcpy(dst + got, buf.data() + pos, take);
            pos += take;
            got += take;
        }
        return got;
    }
};

// Ties a mode word to the dialog that asks for its values and to the title that dialog shows.
struct ModeRow {
    const char* mode;
    const char* dialog;
    const char* title;
};

const char kTermTitle[] = "Convert Record Terminators";
const char kCharsetTitle[] = "Convert Character Set";

// A new mode needs a row here and a branch in ConvertRun. The terminator words must keep the form
// <from>TO<to>, because ConvertRun cuts them at "TO".
const ModeRow kModes[] = {
    {"CRLFTOLF", "Convert1", kTermTitle},
    {"CRLFTOCR", "Convert1", kTermTitle},
    {"LFTOCRLF", "Convert1", kTermTitle},
    {"LFTOCR", "Convert1", kTermTitle},
    {"CRTOCRLF", "Convert1", kTermTitle},
    {"CRTOLF", "Convert1", kTermTitle},
    {"CS_EBC_TO_IBMPC", "Convert1", kCharsetTitle},
    {"CS_EBC_TO_ISO8859", "Convert1", kCharsetTitle},
    {"CS_IBMPC_TO_EBCDIC", "Convert1", kCharsetTitle},
    {"CS_ISO8859_TO_EBCDIC", "Convert1", kCharsetTitle},
    {"FIXED_LRECL", "Convert2", "Convert  RECFM=F  Record Length"},
    {"VTOF", "Convert3", "Convert  RECFM=V  to  RECFM=F"},
    {"FTOV", "Convert4", "Convert  RECFM=F  to  RECFM=V"},
};

// The match is exact, capitals included; a mode in small letters is not found.
const ModeRow* ModeFind(std::string_view mode) {
    for (const ModeRow& row : kModes)
        if (mode == row.mode) return &row;
    return nullptr;
}

// Compares without regard to case, since callers spell dialog names both as "Convert1" and as
// "CONVERT1".
bool SameName(std::string_view a, std::string_view b) {
    return AsciiUpper(a) == AsciiUpper(b);
}

// The dialog's display frame, when it is on top.
bool DialogOnTop(Session* s, std::string_view dialog) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top && top->kind == "dialog" && SameName(top->name, dialog);
}

// The terminator bytes a mode word names.
std::string_view Terminator(std::string_view word) {
    if (word == "CRLF") return "\r\n";
    if (word == "LF") return "\n";
    // CR is the answer for every other word, so the caller must pass only words from the mode
    // table.
    return "\r";
}

// A record length typed in a dialog field: the whole text a decimal number; -1 otherwise.
long LengthOf(std::string_view text) {
    // Blanks around the number are dropped but not those inside: " 80 " is 80, while "8 0" and an
    // empty field are -1.
    size_t a = text.find_first_not_of(' ');
    size_t b = text.find_last_not_of(' ');
    if (a == std::string_view::npos) return -1;
    long n = 0;
    for (size_t i = a; i <= b; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        // Held one above the limit, so a long row of digits cannot overflow and is still refused
        // by LengthFits.
        n = std::min(n * 10 + (text[i] - '0'), kConvertLreclMax + 1);
    }
    return n;
}

// The conversion of a mode with the dialog's variables.
int ConvertRun(Session* s, std::string_view mode) {
    const std::string oldPath = VarGet(s, "ZCONVERT.FILE.OLD");
    const std::string newPath = VarGet(s, "ZCONVERT.FILE.NEW");
    const bool ebcdic = VarGet(s, "ZCONVERT.CHARSET.OLD") == "EBCDIC";
    // Reads one length and reports a bad one. The && between two calls below stops at the first
    // failure, so one message appears even when both fields are wrong.
    auto length = [&](const char* var, long* out) {
        std::string text = VarGet(s, var);
        *out = LengthOf(text);
        if (LengthFits(*out)) return true;
        LengthRefused(s, text);
        return false;
    };
    long oldLength = 0, newLength = 0;
    if (mode == "FIXED_LRECL")
        return length("ZCONVERT.LRECL.OLD", &oldLength) && length("ZCONVERT.LRECL.NEW", &newLength)
                   ? ConvertFixedLength(s, oldPath, ebcdic, newPath, oldLength, newLength)
                   : -1;
    if (mode == "VTOF")
        return length("ZCONVERT.LRECL.NEW", &newLength)
                   ? ConvertVToF(s, oldPath, ebcdic, newPath, newLength)
                   : -1;
    if (mode == "FTOV")
        return length("ZCONVERT.LRECL.OLD", &oldLength)
                   ? ConvertFToV(s, oldPath, ebcdic, oldLength, newPath)
                   : -1;
    // Must come before the split at "TO", because "CS_EBC_TO_IBMPC" contains those letters too.
    if (mode.substr(0, 3) == "CS_") return ConvertCharset(s, oldPath, newPath, mode);
    // "CRLFTOCR" is cut at position 4 into "CRLF" and "CR".
    size_t to = mode.find("TO");
    return ConvertTerminators(s, oldPath, newPath, Terminator(mode.substr(0, to)),
                              Terminator(mode.substr(to + 2)));
}

}  // namespace

int ConvertCommand(Session* s, std::string_view operands) {
    size_t a = operands.find_first_not_of(' ');
    if (a == std::string_view::npos) return ConvertFile(s, "");
    operands.remove_prefix(a);
    // Only the first word is the mode; the rest is ignored. Without a blank, find gives npos and
    // substr takes the whole text.
    return ConvertFile(s, operands.substr(0, operands.find(' ')));
}

bool ConvertDialogName(std::string_view name) {
    for (const char* dialog : {"CONVERT1", "CONVERT2", "CONVERT3", "CONVERT4"})
        if (SameName(name, dialog)) return true;
    return false;
}

// Runs the mode left in ZCONVERT.MODE by an earlier call; with none set there is nothing to do and
// the result is 0.
int ConvertDialogCommand(Session* s) {
    std::string mode = VarGet(s, "ZCONVERT.MODE");
    return mode.empty() ? 0 : ConvertFile(s, mode);
}

int ConvertFile(Session* s, std::string_view mode) {
    // Set even for a word that is not in the table, so ZCONVERT.MODE always shows the last one
    // asked for.
    VarSet(s, "ZCONVERT.MODE", mode);
    const ModeRow* row = ModeFind(mode);
    int rc = 0;
    // An unknown or empty mode shows no dialog, converts nothing and still returns 0.
    if (row) {
        rc = ConvertDialogRun(s, mode, row->dialog, row->title);
        if (rc == 0) rc = ConvertRun(s, mode);
    }
    // Reached after success, failure and cancel alike, and only after the run, since ConvertRun
    // takes its input from these variables.
    for (const char* name : {"ZCONVERT.FILE.OLD", "ZCONVERT.FILE.NEW", "ZCONVERT.CHARSET.OLD",
                             "ZCONVERT.LRECL.OLD", "ZCONVERT.LRECL.NEW"})
        VarDeclare(s, name, true);
    // The dialog's frame stays through the conversion. It is popped only when it is still on top;
    // otherwise some other frame would be lost.
    if (row && DialogOnTop(s, row->dialog)) DisplayFramePop(s);
    return rc;
}

// Gets a usable pair of paths into the ZCONVERT variables. 0 means go on; -1 covers help, cancel,
// a missing or unqualified name, a refused overwrite and two names of one file.
int ConvertDialogRun(Session* s, std::string_view mode, std::string_view dialog,
                     std::string_view title) {
    (void)mode;
    const std::string button = std::string(dialog) + ".BtnPushed";
    VarSet(s, "ZCONVERT.TITLE", title);
    for (;;) {
        // The dialog names the button that ended it; a stale one must not browse again.
        VarSet(s, button, "");
        int result = DialogRun(s, dialog);
        if (result == DLG_HELP) {
            PrimaryCommandRun(s, "HELP");
            return -1;
        }
        if (result != DLG_OK) return -1;
        // Only the browse button goes round again; any other button that ends with DLG_OK leaves
        // the loop with the fields as filled in.
        if (VarGet(s, button) != "...") break;
        std::string pick;
        FileBrowse(s, &pick, SessionGetInstallRoot(s), "*.*");
        VarSet(s, "ZCONVERT.FILE.OLD", pick);
        // The loop runs the dialog anew with the picked name, so the old frame is dropped first
        // and frames do not pile up.
        if (DialogOnTop(s, dialog)) DisplayFrameDrop(s);
    }
    const std::string oldPath = VarGet(s, "ZCONVERT.FILE.OLD");
    std::string newPath = VarGet(s, "ZCONVERT.FILE.NEW");
    if (oldPath.empty()) {
        ShowMsg(s, "FILESERV175", "Old file name must be specified.");
        return -1;
    }
    if (newPath.empty()) {
        ShowMsg(s, "FILESERV170", "New file name must be specified.");
        return -1;
    }
    if (!PathIsFullyQualified(oldPath)) {
        ShowMsg(s, "FILESERV165", "Old file name must be fully qualified.");
        return -1;
    }
    if (!PathIsFullyQualified(newPath)) {
        // A bare new name goes into the old file's folder: /data/a.txt with b.txt gives
        // /data/b.txt. This relies on the old path having been found fully qualified above.
        newPath = PathMakeFull(s, OsDirName(oldPath), newPath);
        // Stored back because ConvertRun reads the variable, not this local string.
        VarSet(s, "ZCONVERT.FILE.NEW", newPath);
    }
    if (OsExists(newPath)) {
        AskYesNo(s, "OK to overwrite:\n\n" + newPath);
        // Any answer but YES, a closed question included, leaves the existing file alone.
        if (VarGet(s, "ZYESNOANSWER") != "YES") return -1;
    }
    return SameFileRefused(s, oldPath, newPath) ? -1 : 0;
}

// Searches for the first byte of the old terminator and copies the bytes between hits in one
// piece. For CRLF the byte after a CR decides: "a\r\nb\rc" to LF becomes "a\nb\rc", with the lone
// CR kept.
int ConvertTerminators(Session* s, const std::string& oldPath, const std::string& newPath,
                       std::string_view from, std::string_view to) {
    Conversion c{s, kTerminatorMsgs, oldPath, newPath};
    if (c.Open() != 0) return -1;
    std::vector<char> buf(kReadBlock);
    long long replaced = 0;
    const bool pair = from == "\r\n";
    const char match = from[0];
    bool heldCr = false;  // a CR at the end of the last block, waiting for its LF
    for (size_t n; !c.Stopped() && (n = c.Read(&buf)) > 0;) {
        const char* p = buf.data();
        const char* end = p + n;
        // Settles the CR left by the block before. If this block starts with LF, the pair is
        // replaced and the LF skipped; otherwise the CR is written and the first byte is scanned
        // as usual, as it may itself be a CR.
        if (heldCr) {
            heldCr = false;
            if (*p == '\n') {
                FileBytesPut(&c.out, to);
                ++replaced;
                ++p;
            } else {
                FileBytesPut(&c.out, "\r", 1);
            }
        }
        while (p < end) {
            const char* hit = static_cast<const char*>(std::memchr(p, match, end - p));
            if (!hit) {
                FileBytesPut(&c.out, p, end - p);
                break;
            }
            FileBytesPut(&c.out, p, hit - p);
            p = hit + 1;
            if (!pair) {
                FileBytesPut(&c.out, to);
                ++replaced;
            } else if (p == end) {
                // The LF may be the first byte of the next block, so nothing is written for this
                // CR yet.
                heldCr = true;
            } else if (*p == '\n') {
                FileBytesPut(&c.out, to);
                ++replaced;
                ++p;
            } else {
                // A lone CR stays; the byte after it may start a pair of its own.
                FileBytesPut(&c.out, "\r", 1);
            }
        }
        if (n < buf.size()) break;
    }
    // The input ended right after a CR, so no LF can follow; without this line the last byte would
    // be lost.
    if (heldCr) FileBytesPut(&c.out, "\r", 1);
    if (c.Commit() != 0) return -1;
    // Checked after the commit, so the new file is then in place as a plain copy of the input
    // although the result is -1.
    if (replaced == 0) {
        Say(s, "FILESERV180", "Input file did not have any matching record terminators:\n\n%s",
            oldPath);
        return -1;
    }
    c.Ok();
    return 0;
}

int ConvertCharset(Session* s, const std::string& oldPath, const std::string& newPath,
                   std::string_view mode) {
    const bool fromEbcdic = mode == "CS_EBC_TO_IBMPC" || mode == "CS_EBC_TO_ISO8859";
    // Built once per run, so the mode is compared 256 times and not for every byte of the file.
    unsigned char table[256];
    for (int b = 0; b < 256; ++b) {
        auto u = static_cast<unsigned char>(b);
        table[b] = mode == "CS_EBC_TO_IBMPC"      ? EbcdicToIbmpc(u)
                   : mode == "CS_EBC_TO_ISO8859"  ? EbcdicToIso8859(u)
                   : mode == "CS_IBMPC_TO_EBCDIC" ? IbmpcToEbcdic(u)
                                                  : Iso8859ToEbcdic(u);
    }
    Conversion c{s, kCharsetMsgs, oldPath, newPath};
    if (c.Open() != 0) return -1;
    std::vector<char> buf(kReadBlock);
    // Twice the input size, because an EBCDIC newline becomes two bytes and a block could consist
    // of nothing else.
    std::vector<char> out(kReadBlock * 2);
    // Declared outside the block loop, so a CRLF split between two blocks still counts as one line
    // end.
    bool afterCr = false;  // the last byte was a CR: an LF now completes its pair
    for (size_t n; !c.Stopped() && (n = c.Read(&buf)) > 0;) {
        char* o = out.data();
        for (size_t i = 0; i < n; ++i) {
            auto b = static_cast<unsigned char>(buf[i]);
            // The newline is caught before the table, which can give only one byte for it where CR
            // and LF are both wanted.
            if (fromEbcdic) {
                if (b == static_cast<unsigned char>(kEbcdicNewline)) {
                    *o++ = '\r';
                    *o++ = '\n';
                } else {
                    *o++ = static_cast<char>(table[b]);
                }
                continue;
            }
            // The CR has already written the newline, so its LF is dropped. Clearing the flag
            // makes a second LF count: "\r\n\n" gives two newlines.
            if (b == '\n' && afterCr) {
                afterCr = false;
                continue;
            }
            afterCr = b == '\r';
            *o++ = b == '\r' || b == '\n' ? kEbcdicNewline : static_cast<char>(table[b]);
        }
        FileBytesPut(&c.out, out.data(), static_cast<size_t>(o - out.data()));
        if (n < buf.size()) break;
    }
    if (c.Commit() != 0) return -1;
    c.Ok();
    return 0;
}

// Cuts or pads each record by position alone; line ends in the data are ordinary bytes here.
int ConvertFixedLength(Session* s, const std::string& oldPath, bool oldEbcdic,
                       const std::string& newPath, long oldLength, long newLength) {
    if (!LengthsFit(s, {oldLength, newLength})) return -1;
    if (oldLength > newLength) {
        ShowMsg(s, "FILESERV235",
                "Input record length longer than output record length. Output records will be "
                "truncated.");
    } else if (oldLength < newLength) {
        ShowMsg(s, "FILESERV240",
                "Input record length shorter than output record length. Output records will be "
                "padded.");
    } else {
        ShowMsg(s, "FILESERV245",
                "Input record length same as output record length. No convert to do");
        // Equal lengths count as done: the result is 0 but no new file is made.
        return 0;
    }
    const char pad = oldEbcdic ? kEbcdicBlank : ' ';
    Conversion c{s, kFixedMsgs, oldPath, newPath};
    if (c.Open() != 0) return -1;
    RecordReader reader{c};
    const auto l1 = static_cast<size_t>(oldLength), l2 = static_cast<size_t>(newLength);
    // Sized for the longer of the two, as l1 bytes are read into it and l2 bytes written from it.
    std::string rec(std::max(l1, l2), pad);
    for (size_t got; !c.Stopped() && (got = reader.Next(rec.data(), l1)) > 0;) {
        // The buffer is reused, so all bytes after those just read must be set to the pad again.
        // With lengths 80 and 100 a full record gets 20 pads; a last record of 30 bytes gets 70,
        // where bytes of the record before would otherwise remain.
        std::fill(rec.begin() + static_cast<long>(got), rec.end(), pad);
        FileBytesPut(&c.out, rec.data(), l2);
    }
    if (c.Commit() != 0) return -1;
    c.Ok();
    return 0;
}

// Gathers bytes into rec until a line end or a full record and writes each piece padded to the new
// length. An empty line becomes a record of pads only.
int ConvertVToF(Session* s, const std::string& oldPath, bool oldEbcdic, const std::string& newPath,
                long newLength) {
    if (!LengthsFit(s, {newLength})) return -1;
    const char pad = oldEbcdic ? kEbcdicBlank : ' ';
    const auto length = static_cast<size_t>(newLength);
    Conversion c{s, kVToFMsgs, oldPath, newPath};
    if (c.Open() != 0) return -1;
    std::vector<char> buf(kReadBlock);
    const std::string pads(length, pad);
    std::string rec;
    rec.reserve(length);
    long long folds = 0;
    bool afterCr = false;  // the last byte was a CR that ended a record
    // Relies on rec never being longer than length, or the subtraction would wrap round to a huge
    // count; the size check before each append keeps to this.
    auto put = [&] {
        FileBytesPut(&c.out, rec);
        FileBytesPut(&c.out, pads.data(), length - rec.size());
        rec.clear();
    };
    for (size_t n; !c.Stopped() && (n = c.Read(&buf)) > 0;) {
        for (size_t i = 0; i < n; ++i) {
            char b = buf[i];
            if (oldEbcdic) {
                if (b == kEbcdicNewline) {
                    put();
                    continue;
                }
            } else {
                if (afterCr) {
                    afterCr = false;
                    // This LF belongs to the CR that already ended the record; without the skip
                    // each CRLF would add a blank record.
                    if (b == '\n') continue;
                }
                if (b == '\n' || b == '\r') {
                    put();
                    afterCr = b == '\r';
                    continue;
                }
            }
            // Tested only when one more byte arrives, so a line of exactly the record length is
            // not folded. With length 4, "ABCDEF" gives "ABCD" and "EF" with two pads, and one
            // fold.
            if (rec.size() == length) {
                put();
                ++folds;
            }
            rec += b;
        }
        if (n < buf.size()) break;
    }
    // Writes a last line that has no terminator. After a final line end rec is empty and no extra
    // record is made.
    if (!rec.empty()) put();
    if (c.Commit() != 0) return -1;
    // Shown only after the commit, so a failed run reports its failure alone.
    if (folds > 0)
        ShowMsg(s, "FILESERV295",
                "Folded %lld input records that were longer than fixed record length %ld.", folds,
                newLength);
    c.Ok();
    return 0;
}

// Reads records by length, drops the pads at their end and adds a newline. Blanks that belonged to
// the data's end go too, and a record of pads only becomes an empty line.
int ConvertFToV(Session* s, const std::string& oldPath, bool oldEbcdic, long oldLength,
                const std::string& newPath) {
    if (!LengthsFit(s, {oldLength})) return -1;
    const char pad = oldEbcdic ? kEbcdicBlank : ' ';
    // The terminator follows the character set of the input, since the data bytes themselves are
    // not translated.
    const std::string_view newline = oldEbcdic ? std::string_view("\x25", 1) : "\r\n";
    Conversion c{s, kFToVMsgs, oldPath, newPath};
    if (c.Open() != 0) return -1;
    RecordReader reader{c};
    std::string rec(static_cast<size_t>(oldLength), pad);
    for (size_t got; !c.Stopped() && (got = reader.Next(rec.data(), rec.size())) > 0;) {
        while (got > 0 && rec[got - 1] == pad) --got;
        // got now counts only the bytes kept; the loop condition sets it anew, so a blank record
        // that trims to 0 does not end the run.
        FileBytesPut(&c.out, rec.data(), got);
        FileBytesPut(&c.out, newline);
    }
    if (c.Commit() != 0) return -1;
    c.Ok();
    return 0;
}
