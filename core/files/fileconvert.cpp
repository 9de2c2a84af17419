/*
 * Copies an old file into a new one through a converter, chunk by chunk, so that file size does
 * not decide memory use. A converter first refuses bad arguments, then ConvertOpen fills a
 * Conversion, a loop reads from its in and writes to its out, and ConvertCommit gives the result
 * its name. The loops do not test their writes: a failure stays in out.failed until the commit
 * looks at it. A return before ConvertCommit therefore means that no new file was put in place,
 * and the old file is open for reading throughout.
 */
#include "core/files/fileconvert.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/files/filebytes.h"
#include "core/session/codepage.h"
#include "core/session/msg.h"
#include "platform/os/files.h"

namespace {

// The chunk the terminator and character-set conversions read.
constexpr size_t kChunk = 4096;
// The records of the fixed-length conversions are read this many bytes at a time at least.
constexpr size_t kRecordBlock = size_t{1} << 16;

// The message IDs of one converter.
struct ConvertIds {
    const char* oldName;  // the old file holds no folder
    const char* oldNameText;
    const char* openRead;
    const char* openWrite;
    const char* readError;
    const char* writeError;
};

// The values are matched to the fields of ConvertIds by position alone. All of them are strings,
// so two swapped entries would still compile and show the wrong message; the numbers do not rise
// in field order.
constexpr ConvertIds kTerminatorIds = {
    "DLGCNVRT120", "'Old file' must be fully qualified file name",
    "DLGCNVRT115", "DLGCNVRT110",
    "DLGCNVRT100", "DLGCNVRT105"};
constexpr ConvertIds kVtoFIds = {"DLGCNVRT60",  "'RECFM=V file' must be fully qualified file name",
                                 "DLGCNVRT55",  "DLGCNVRT50",
                                 "DLGCNVRT170", "DLGCNVRT175"};
constexpr ConvertIds kFtoVIds = {"DLGCNVRT90", "'RECFM=F file' must be fully qualified file name",
                                 "DLGCNVRT85", "DLGCNVRT80",
                                 "DLGCNVRT70", "DLGCNVRT75"};
constexpr ConvertIds kReclenIds = {"DLGCNVRT25", "'Old file' must be fully qualified file name",
                                   "DLGCNVRT20", "DLGCNVRT15",
                                   "DLGCNVRT5",  "DLGCNVRT10"};
constexpr ConvertIds kCharsetIds = {"DLGCNVRT155", "'Old file' must be fully qualified file name",
                                    "DLGCNVRT150", "DLGCNVRT145",
                                    "DLGCNVRT135", "DLGCNVRT140"};

// One conversion from its opening to its end.
struct Conversion {
    Session* s = nullptr;
    // Points at one of the constant tables above, which live as long as the program, so the
    // pointer outlasts the conversion.
    const ConvertIds* ids = nullptr;
    std::string oldPath, newPath;
    FileBytesIn in;
    FileBytesOut out;
};

// The common steps before the copy: the old name checked, the new one completed, the old file
// opened for reading and the new one started. 0 to go on, -1 after the message.
int ConvertOpen(Session* s, const ConvertIds& ids, std::string_view oldFile,
                std::string_view newFile, Conversion* c) {
    c->s = s;
    c->ids = &ids;
    c->oldPath.assign(oldFile);
    // A slash anywhere is enough, so a relative path with a folder passes too. The test has to
    // come before the new name is completed, because that step borrows the old file's folder.
    if (c->oldPath.find('/') == std::string::npos) {
        ShowMsg(s, ids.oldName, "%s", ids.oldNameText);
        return -1;
    }
    // A new name without a folder lands beside the old file: old "/a/b/x.txt" and new "y.txt" give
    // "/a/b/y.txt". The + 1 keeps the slash itself.
    if (newFile.find('/') != std::string_view::npos)
        c->newPath.assign(newFile);
    else
        c->newPath = c->oldPath.substr(0, c->oldPath.rfind('/') + 1) + std::string(newFile);
    // The old file is opened before anything is created, so an unreadable old file ends the
    // conversion without a new one being started.
    if (FileBytesOpen(&c->in, c->oldPath) != 0) {
        ShowMsg(s, ids.openRead, "Unable to open %s for READ", c->oldPath.c_str());
        return -1;
    }
    // Writing the new file over the old one would lose the old file's bytes before they are read.
    if (OsSameFile(c->oldPath, c->newPath)) {
        ShowMsg(s, "DLGCNVRT185", "New file '%s' is the old file, choose another name",
                c->newPath.c_str());
        return -1;
    }
    // An empty new name was completed to the bare folder, such as "/a/b/", and is caught by its
    // last character. newPath holds at least one slash here, so back() has a character to return.
    // The order matters: FileBytesCreate runs after both folder tests have passed.
    if (c->newPath.back() == '/' || OsIsDir(c->newPath) ||
        FileBytesCreate(&c->out, c->newPath) != 0) {
        ShowMsg(s, ids.openWrite, "Unable to open %s for WRITE", c->newPath.c_str());
        return -1;
    }
    return 0;
}

// The old file could not be read: the new file is dropped. -1.
int ConvertReadFailed(Conversion& c) {
    // Shows the message and nothing more; the new file stays uncommitted because the callers
    // return this -1 without reaching ConvertCommit.
    ShowMsg(c.s, c.ids->readError, "Error reading %s", c.oldPath.c_str());
    return -1;
}

// The new file takes its name. 0, or -1 after the write error.
int ConvertCommit(Conversion& c) {
    // The failed flag is tested first, so a copy with a lost write is not committed under the new
    // name.
    if (c.out.failed || FileBytesCommit(&c.out) != 0) {
        ShowMsg(c.s, c.ids->writeError, "Error writing %s", c.newPath.c_str());
        return -1;
    }
    return 0;
}

// Takes text rather than a number so that a typed value can be shown exactly as the user entered
// it; LengthAllowed passes its number as digits.
void LengthRefused(Session* s, const std::string& text) {
    ShowMsg(s, "DLGCNVRT180", "Record length '%s' must be a whole number from 1 to %ld",
            text.c_str(), kFileConvertLreclMax);
}

// Has to run before RecordsEach, which divides by the length and steps by it: a length of 0 would
// divide by zero, and a negative one would turn into a huge size_t.
bool LengthAllowed(Session* s, long length) {
    if (length >= 1 && length <= kFileConvertLreclMax) return true;
    LengthRefused(s, std::to_string(length));
    return false;
}

// Reads the old file in blocks of a whole number of records of length bytes and hands each
// record (the last one possibly shorter) to record. 0, or -1 after a read error.
template <typename RecordFn>
int RecordsEach(Conversion& c, long length, RecordFn record) {
    const size_t len = static_cast<size_t>(length);
    // The size is a multiple of len, so no record straddles two reads. A length of 80 gives 65536
    // / 80 = 819 records, 65520 bytes; a length of 128096 gives a quotient of 0, which max raises
    // to one record.
    std::vector<char> buf(len * std::max<size_t>(1, kRecordBlock / len));
    for (;;) {
        const long long n = FileBytesRead(&c.in, buf.data(), buf.size());
        if (n < 0) return ConvertReadFailed(c);
        for (size_t at = 0; at < static_cast<size_t>(n); at += len)
            record(std::string_view(buf.data() + at, std::min(len, static_cast<size_t>(n) - at)));
        // A read that does not fill the buffer is taken as the end of the file. When the file ends
        // exactly on a full buffer, the next read returns 0, record is not called and the loop
        // ends here.
        if (static_cast<size_t>(n) < buf.size()) return 0;
    }
}

using XlateFn = void (*)(Session*, const char*, char*, long);

// Folds any unknown code into ISO8859, so the result is 0, 1 or 2 and the key built in
// CharsetTable stays unambiguous.
int CharsetCode(int code) {
    return code == kConvertIbmpc || code == kConvertEbcdic ? code : kConvertIso8859;
}

// The pair becomes one number, old * 3 + new: EBCDIC to IBMPC is 2 * 3 + 1 = 7. Equal pairs give
// 0, 4 or 8, which have no case and return nullptr, the caller's sign that there is nothing to
// convert. An unknown code paired with ISO8859 counts as equal too.
XlateFn CharsetTable(int oldCode, int newCode) {
    switch (CharsetCode(oldCode) * 3 + CharsetCode(newCode)) {
        case kConvertEbcdic * 3 + kConvertIbmpc:
            return XlateEbcdicToIbmpc;
        case kConvertEbcdic * 3 + kConvertIso8859:
            return XlateEbcdicToIso8859;
        case kConvertIbmpc * 3 + kConvertEbcdic:
            return XlateIbmpcToEbcdic;
        case kConvertIbmpc * 3 + kConvertIso8859:
            return XlateIbmpcToIso8859;
        case kConvertIso8859 * 3 + kConvertEbcdic:
            return XlateIso8859ToEbcdic;
        case kConvertIso8859 * 3 + kConvertIbmpc:
            return XlateIso8859ToIbmpc;
        default:
            return nullptr;
    }
}

}  // namespace

std::string ConvertTerminatorBytes(std::string_view value) {
    return value == "CR/LF" ? "\r\n" : "\n";
}

int ConvertCharsetCodeOf(std::string_view value) {
    if (value == "ASCII-IBMPC") return kConvertIbmpc;
    if (value == "EBCDIC") return kConvertEbcdic;
    return kConvertIso8859;
}

const char* ConvertCharsetName(int code) {
    // Goes through the same folding as CharsetTable, so the name in a message agrees with the
    // table that was used.
    switch (CharsetCode(code)) {
        case kConvertIbmpc:
            return "ASCII-IBMPC";
        case kConvertEbcdic:
            return "EBCDIC";
        default:
            return "ASCII-ISO8859";
    }
}

// Blanks around the number are dropped, but one inside it is refused: " 80 " gives 80, "8 0" gives
// 0 after the message. Signs are refused as non-digits. Returning 0 is unambiguous because 0 is
// not an allowed length.
long ConvertLengthParse(Session* s, std::string_view text) {
    const size_t a = text.find_first_not_of(' ');
    const std::string_view digits = a == std::string_view::npos
                                        ? std::string_view()
                                        : text.substr(a, text.find_last_not_of(' ') - a + 1);
    long value = 0;
    // Seven digits reach at most 9999999, which fits a long of 32 bits, so the sum below cannot
    // overflow however long the typed text is.
    bool number = !digits.empty() && digits.size() <= 7;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') number = false;
        if (number) value = value * 10 + (ch - '0');
    }
    if (number && value >= 1 && value <= kFileConvertLreclMax) return value;
    LengthRefused(s, std::string(text));
    return 0;
}

bool ConvertRecordWrite(std::string_view record, std::string_view terminator, FileBytesOut* out,
                        size_t length) {
    // The length decides between three uses: the record's own size writes it unchanged, a smaller
    // one cuts it and a larger one pads it. "ABC" becomes "AB" at 2 and "ABC  " at 5; at 0 the
    // terminator alone is written.
    const size_t have = std::min(length, record.size());
    FileBytesPut(out, record.data(), have);
    if (have < length) FileBytesPut(out, std::string(length - have, ' '));
    FileBytesPut(out, terminator);
    return !out->failed;
}

int FileConvertTerminator(Session* s, std::string_view oldFile, std::string_view newFile,
                          std::string_view oldTerminator, std::string_view newTerminator) {
    if (oldTerminator == newTerminator) {
        ShowMsg(s, "DLGCNVRT125", "New terminator must be different than old terminator");
        return -1;
    }
    Conversion c;
    if (ConvertOpen(s, kTerminatorIds, oldFile, newFile, &c) != 0) return -1;
    const bool crlf = oldTerminator == "\r\n";
    // For CR/LF the search is for the CR, the first byte of the pair, so an LF standing alone is
    // not noticed and passes through as data.
    const char end = crlf ? '\r' : '\n';
    char buf[kChunk];
    bool crLast = false;  // the chunk before ended with a CR whose LF is yet to come
    for (;;) {
        const long long got = FileBytesRead(&c.in, buf, sizeof buf);
        if (got < 0) return ConvertReadFailed(c);
        const size_t n = static_cast<size_t>(got);
        // Leaving on an empty read also guarantees that buf[0] below holds a byte of this chunk.
        if (n == 0) break;
        size_t i = 0;
        if (crLast) {
            crLast = false;
            // A CR without its LF is kept as data.
            const bool pair = buf[0] == '\n';
            // Settles the CR held back from the previous chunk. With "AB\r" and then "\nCD", AB is
            // already written, the new terminator follows and i skips the LF; with "CD" next, the
            // CR itself is written and i stays 0.
            ConvertRecordWrite({}, pair ? newTerminator : "\r", &c.out, 0);
            i = pair ? 1 : 0;
        }
        while (i < n) {
            const void* hit = std::memchr(buf + i, end, n - i);
            if (!hit) {
                // The record may go on in the next chunk, so its bytes are written without a
                // terminator; nothing has to be remembered, as the next chunk continues it.
                FileBytesPut(&c.out, buf + i, n - i);
                break;
            }
            const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - buf);
            const std::string_view record(buf + i, at - i);
            // The bound is tested before the next byte is read, since the CR may be the last one
            // in the chunk.
            if (!crlf || (at + 1 < n && buf[at + 1] == '\n')) {
                ConvertRecordWrite(record, newTerminator, &c.out, record.size());
                i = at + (crlf ? 2 : 1);
            } else if (at + 1 == n) {
                // Whether an LF follows is not known until the next read, so the record goes out
                // bare and the decision is left to crLast.
                ConvertRecordWrite(record, {}, &c.out, record.size());
                crLast = true;
                i = n;
            } else {
                // A CR followed by another byte is data. Moving on by one lets that byte be
                // examined in turn: in "A\r\r\n" the first CR is kept and the second one forms the
                // pair.
                ConvertRecordWrite(record, "\r", &c.out, record.size());
                i = at + 1;
            }
        }
    }
    // A CR at the very end of the file ends the last record.
    if (crLast) ConvertRecordWrite({}, newTerminator, &c.out, 0);
    if (ConvertCommit(c) != 0) return -1;
    ShowMsg(s, "DLGCNVRT130",
            crlf ? "Converted CR/LF to LF, new file '%s'" : "Converted LF to CR/LF, new file '%s'",
            c.newPath.c_str());
    return 0;
}

int FileConvertVtoF(Session* s, std::string_view oldFile, std::string_view newFile, long length) {
    if (!LengthAllowed(s, length)) return -1;
    Conversion c;
    if (ConvertOpen(s, kVtoFIds, oldFile, newFile, &c) != 0) return -1;
    const size_t n = static_cast<size_t>(length);
    // Collects one line across chunks, so a line may begin in one read and end in another; put
    // empties it for the next.
    std::string record;
    // A record (its CR before the LF dropped) longer than n stops the conversion.
    auto put = [&]() {
        if (record.size() > n) {
            ShowMsg(s, "DLGCNVRT40",
                    "RECFM=V record longer than specified output record length, can not "
                    "continue.");
            return false;
        }
        ConvertRecordWrite(record, {}, &c.out, n);
        record.clear();
        return true;
    };
    char buf[kRecordBlock];
    for (;;) {
        const long long got = FileBytesRead(&c.in, buf, sizeof buf);
        if (got < 0) return ConvertReadFailed(c);
        const size_t count = static_cast<size_t>(got);
        if (count == 0) break;
        size_t i = 0;
        while (i < count) {
            const void* hit = std::memchr(buf + i, '\n', count - i);
            const size_t at =
                hit ? static_cast<size_t>(static_cast<const char*>(hit) - buf) : count;
            // Without an LF, at equals count: the rest of the chunk is added and i passes count,
            // which ends the inner loop with the line still open.
            record.append(buf + i, at - i);
            i = at + 1;
            // The CR is looked for in the collected record, not in buf, so it is found even when
            // it came with the chunk before. With n = 3, "ABC\r" has 4 bytes and waits, then the
            // LF makes it "ABC"; "ABCDE" has 5 and is refused at once, which keeps an endless line
            // from filling memory.
            if (hit && !record.empty() && record.back() == '\r') record.pop_back();
            // Room for n bytes and a CR that may still be followed by the LF.
            if ((hit || record.size() > n + 1) && !put()) return -1;
        }
    }
    // A last line without an LF still becomes a record. An empty one here means the file ended
    // with an LF, and writing it would add a record of blanks; an empty line inside the file does
    // become such a record.
    if (!record.empty() && !put()) return -1;
    if (ConvertCommit(c) != 0) return -1;
    ShowMsg(s, "DLGCNVRT65", "Converted RECFM=V to RECFM=F, new file '%s'", c.newPath.c_str());
    return 0;
}

int FileConvertFtoV(Session* s, std::string_view oldFile, std::string_view newFile, long length) {
    if (!LengthAllowed(s, length)) return -1;
    Conversion c;
    if (ConvertOpen(s, kFtoVIds, oldFile, newFile, &c) != 0) return -1;
    const int rc = RecordsEach(c, length, [&](std::string_view record) {
        // Blanks inside or before the text stay: "AB  CD  " becomes "AB  CD". A record of nothing
        // but blanks finds no position and becomes an empty line, so the number of lines equals
        // the number of records.
        const size_t keep = record.find_last_not_of(' ');
        record = keep == std::string_view::npos ? std::string_view() : record.substr(0, keep + 1);
        ConvertRecordWrite(record, "\r\n", &c.out, record.size());
    });
    // After a read error the message is already shown, and the short circuit keeps ConvertCommit
    // from running.
    if (rc != 0 || ConvertCommit(c) != 0) return -1;
    ShowMsg(s, "DLGCNVRT95", "Converted RECFM=F to RECFM=V, new file '%s'", c.newPath.c_str());
    return 0;
}

int FileConvertReclen(Session* s, std::string_view oldFile, std::string_view newFile,
                      long oldLength, long newLength) {
    // Equality is tested before the range, so two equal lengths outside the range get this message
    // and not the one from LengthAllowed.
    if (oldLength == newLength) {
        ShowMsg(s, "DLGCNVRT30", "New reclen must be different than old reclen");
        return -1;
    }
    if (!LengthAllowed(s, oldLength) || !LengthAllowed(s, newLength)) return -1;
    Conversion c;
    if (ConvertOpen(s, kReclenIds, oldFile, newFile, &c) != 0) return -1;
    const size_t n = static_cast<size_t>(newLength);
    // Records are cut or padded one for one; data does not flow from one into the next. From 4 to
    // 6, "ABCDEFGH" becomes "ABCD  EFGH  ", and a shorter last record is padded to the full new
    // length as well.
    const int rc = RecordsEach(
        c, oldLength, [&](std::string_view record) { ConvertRecordWrite(record, {}, &c.out, n); });
    if (rc != 0 || ConvertCommit(c) != 0) return -1;
    ShowMsg(s, "DLGCNVRT35", "Converted fixed reclen %ld to %ld, new file '%s'", oldLength,
            newLength, c.newPath.c_str());
    return 0;
}

int FileConvertCharset(Session* s, std::string_view oldFile, std::string_view newFile, int oldCode,
                       int newCode) {
    const XlateFn xlate = CharsetTable(oldCode, newCode);
    if (!xlate) {
        ShowMsg(s, "DLGCNVRT160", "New charset must be different than old charset");
        return -1;
    }
    Conversion c;
    if (ConvertOpen(s, kCharsetIds, oldFile, newFile, &c) != 0) return -1;
    char buf[kChunk];
    for (;;) {
        const long long n = FileBytesRead(&c.in, buf, sizeof buf);
        if (n < 0) return ConvertReadFailed(c);
        if (n == 0) break;
        // Translates in place, one byte for one, so the length stays n and chunk borders need no
        // care. Line ends are translated like other bytes.
        xlate(s, buf, buf, static_cast<long>(n));
        FileBytesPut(&c.out, buf, static_cast<size_t>(n));
    }
    if (ConvertCommit(c) != 0) return -1;
    ShowMsg(s, "DLGCNVRT165", "Converted %s to %s, new file '%s'", ConvertCharsetName(oldCode),
            ConvertCharsetName(newCode), c.newPath.c_str());
    return 0;
}
