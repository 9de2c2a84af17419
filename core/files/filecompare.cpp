#include "core/files/filecompare.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/edit/task.h"
#include "core/files/filebytes.h"
#include "core/session/codepage.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/title.h"
#include "core/session/var.h"
#include "platform/os/tempfile.h"

namespace {

constexpr size_t kReadBlock = size_t{1} << 16;
// The longest compared piece that white space or case may be ignored in.
constexpr size_t kPieceMax = 1023;
// A run this long ends the search for a longer one.
constexpr uint32_t kRunEnough = 100;
constexpr int kDotsMax = 80;
// The most bytes of a record a report line shows.
constexpr size_t kReportTextMax = 256;

// One record of a compared file.
struct CompareLine {
    size_t text = 0;      // offset of its first EndCol bytes in the file's texts
    uint32_t number = 0;  // counted from 1 in its file
    int length = 0;       // EndCol, or 0 for a blank record
};

struct CompareFile {
    std::string texts;  // EndCol bytes a record, blank-padded
    std::vector<CompareLine> lines;
};

// One compare, from FileCompare's start to its end.
struct Compare {
    Session* s = nullptr;
    int start = 1, end = 1;
    char blank = ' ', tab = '\t';
    bool ebcdic = false, terminators = false;
    bool ignoreWhitespace = false, ignoreEmpty = false, ignoreCase = false;
    bool aborted = false;
    std::string mode;
    long long recordSize = 0;  // the record buffer: a line's bytes, or a block's
    CompareFile oldFile, newFile;
    std::vector<const CompareLine*> deleted, inserted;
    long matched = 0;
    std::string title;
    int dots = 0;
};

bool SameWord(std::string_view a, std::string_view b) {
    return AsciiUpper(a) == AsciiUpper(b);
}

// The leading decimal digits of text, held below the int range; 0 without digits.
long long LeadingNumber(std::string_view text) {
    size_t i = text.find_first_not_of(' ');
    long long n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = std::min<long long>(n * 10 + (text[i] - '0'), INT32_MAX);
    return n;
}

void RecordAdd(Compare& c, CompareFile* f, std::string* rec) {
    const size_t keep = static_cast<size_t>(c.end);
    rec->resize(keep, c.blank);
    CompareLine line;
    line.text = f->texts.size();
    line.number = static_cast<uint32_t>(f->lines.size() + 1);
    bool blank = std::all_of(rec->begin(), rec->end(), [&](char b) { return b == c.blank; });
    line.length = blank ? 0 : c.end;
    f->texts += *rec;
    f->lines.push_back(line);
    rec->clear();
}

// Reads the records of path: lines ended by LF, CR LF or a lone CR (a line longer than the
// record buffer goes on as the next record), or blocks of the record size (the last one padded
// with blanks). 0, or -1 when it cannot be opened or read.
int RecordsRead(Compare& c, const std::string& path, CompareFile* f) {
    FileBytesIn in;
    if (FileBytesOpen(&in, path) != 0) return -1;
    const size_t keep = static_cast<size_t>(c.end);
    const long long chunk = c.terminators ? c.recordSize + 1 : c.recordSize;
    std::vector<char> buf(kReadBlock);
    std::string rec;
    rec.reserve(keep);
    long long count = 0;   // bytes of the record so far
    bool afterCr = false;  // the last byte was a CR that ended a record
    for (;;) {
        long long n = FileBytesRead(&in, buf.data(), buf.size());
        if (n < 0) return -1;
        for (long long k = 0; k < n; ++k) {
            char b = buf[static_cast<size_t>(k)];
            if (c.terminators) {
                if (afterCr) {
                    afterCr = false;
                    if (b == '\n') continue;
                }
                if (b == '\n' || b == '\r') {
                    RecordAdd(c, f, &rec);
                    count = 0;
                    afterCr = b == '\r';
                    continue;
                }
            }
            if (count == chunk) {
                RecordAdd(c, f, &rec);
                count = 0;
            }
            if (rec.size() < keep) rec += b;
            ++count;
            if (!c.terminators && count == chunk) {
                RecordAdd(c, f, &rec);
                count = 0;
            }
        }
        if (static_cast<size_t>(n) < buf.size()) break;
    }
    if (count > 0) RecordAdd(c, f, &rec);
    return 0;
}

const char* Text(const CompareFile& f, const CompareLine& l) {
    return f.texts.data() + l.text;
}

void Dot(Compare& c) {
    if (c.dots >= kDotsMax) return;
    ++c.dots;
    c.title += '.';
    MainTitleUpdate(c.s, c.title);
}

// The longest-run search over the records left after the common head, with each record's
// compared text reduced to a class number: two records are equal exactly when their classes
// are. For every new record in order, the run that starts at its first equal old record is
// measured; the first longest run splits both sides into the part before and the part after
// it, which are compared the same way (a stack instead of recursion).
class RunSearch {
   public:
    RunSearch(Compare& c, const std::vector<const CompareLine*>& oldLines,
              const std::vector<const CompareLine*>& newLines)
        : c_(c), old_(oldLines), new_(newLines) {}

    void Run() {
        Classify();
        struct Pair {
            uint32_t oLo, oHi, nLo, nHi;
        };
        std::vector<Pair> stack;
        stack.push_back(
            {0, static_cast<uint32_t>(old_.size()), 0, static_cast<uint32_t>(new_.size())});
        while (!stack.empty()) {
            Pair p = stack.back();
            stack.pop_back();
            if (p.oLo == p.oHi || p.nLo == p.nHi) {
                Leftovers(p.oLo, p.oHi, p.nLo, p.nHi);
                continue;
            }
            Dot(c_);
            uint32_t bi = 0, bj = 0;
            uint32_t best = Longest(p.oLo, p.oHi, p.nLo, p.nHi, &bi, &bj);
            if (best == 0) {
                Leftovers(p.oLo, p.oHi, p.nLo, p.nHi);
                continue;
            }
            c_.matched += best;
            stack.push_back({bi + best, p.oHi, bj + best, p.nHi});
            stack.push_back({p.oLo, bi, p.nLo, bj});
        }
    }

   private:
    static constexpr uint32_t kNone = UINT32_MAX;

    void Leftovers(uint32_t oLo, uint32_t oHi, uint32_t nLo, uint32_t nHi) {
        for (uint32_t i = oLo; i < oHi; ++i) c_.deleted.push_back(old_[i]);
        for (uint32_t j = nLo; j < nHi; ++j) c_.inserted.push_back(new_[j]);
    }

    // The compared piece of a record as equality sees it: the record's own bytes, or (white
    // space or case ignored) a copy changed in *piece. False when the record cannot be equal to
    // any other (too long to squeeze or fold).
    bool Piece(const CompareFile& f, const CompareLine& l, std::string* piece,
               std::string_view* out) {
        const char* text = Text(f, l) + (c_.start - 1);
        size_t len = static_cast<size_t>(l.length - c_.start + 1);
        *out = std::string_view(text, len);
        if (!c_.ignoreWhitespace && !c_.ignoreCase) return true;
        if (len > kPieceMax) return false;
        piece->assign(text, len);
        if (c_.ignoreWhitespace)
            piece->resize(WhitespaceSqueeze(piece->data(), piece->size(), c_.blank, c_.tab));
        if (c_.ignoreCase) {
            if (c_.ebcdic)
                EbcdicStrUpper(piece->data(), piece->size());
            else
                for (char& ch : *piece)
                    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        }
        *out = {};
        return true;
    }

    // Class numbers: 0 for blank records (equal to each other), a number of its own for a
    // record equal to no other, else one number for each distinct compared piece. Then the old
    // positions of every class in ascending order.
    void Classify() {
        // The changed pieces, one after another; a piece of a record's own bytes is a view of
        // them (kind 3).
        std::string arena;
        std::vector<std::pair<size_t, size_t>> offsets;
        std::vector<std::string_view> spans;  // per record (old, then new)
        std::vector<uint8_t> kind;            // 0 blank, 1 changed piece, 2 alone, 3 own bytes
        const size_t total = old_.size() + new_.size();
        spans.reserve(total);
        kind.reserve(total);
        std::string piece;
        std::string_view own;
        bool oldText = false, newText = false;
        for (size_t k = 0; k < total; ++k) {
            bool isOld = k < old_.size();
            const CompareLine& l = isOld ? *old_[k] : *new_[k - old_.size()];
            const CompareFile& f = isOld ? c_.oldFile : c_.newFile;
            spans.emplace_back();
            if (l.length == 0) {
                kind.push_back(0);
                continue;
            }
            (isOld ? oldText : newText) = true;
            if (l.length < c_.start || !Piece(f, l, &piece, &own)) {
                kind.push_back(2);
            } else if (own.data()) {
                spans.back() = own;
                kind.push_back(3);
            } else {
                // The offset for now: the arena may still move.
                spans.back() = std::string_view(nullptr, 0);
                kind.push_back(1);
                offsets.push_back({arena.size(), piece.size()});
                arena += piece;
            }
        }
        for (size_t k = 0, o = 0; k < total; ++k)
            if (kind[k] == 1) {
                spans[k] = std::string_view(arena.data() + offsets[o].first, offsets[o].second);
                ++o;
            }
        if (oldText && newText && (c_.ignoreWhitespace || c_.ignoreCase) &&
            static_cast<size_t>(c_.end - c_.start + 1) > kPieceMax) {
            c_.aborted = true;
            ShowMsg(c_.s, "FILECOMP35",
                    "Not allowed to compare > 1023 chars when IGNORE WHITESPACE or IGNORE CASE "
                    "set.");
        }
        std::unordered_map<std::string_view, uint32_t> ids;
        ids.reserve(total);
        uint32_t next = 1;
        oc_.resize(old_.size());
        nc_.resize(new_.size());
        for (size_t k = 0; k < total; ++k) {
            uint32_t id = 0;
            if (kind[k] == 2) {
                id = next++;
            } else if (kind[k] != 0) {
                auto [it, added] = ids.try_emplace(spans[k], next);
                if (added) ++next;
                id = it->second;
            }
            if (k < old_.size())
                oc_[k] = id;
            else
                nc_[k - old_.size()] = id;
        }
        // Where each class stands among the old records.
        posStart_.assign(static_cast<size_t>(next) + 1, 0);
        for (uint32_t id : oc_) ++posStart_[id + 1];
        for (size_t i = 1; i < posStart_.size(); ++i) posStart_[i] += posStart_[i - 1];
        positions_.resize(old_.size());
        std::vector<uint32_t> fill(posStart_.begin(), posStart_.end() - 1);
        for (uint32_t i = 0; i < oc_.size(); ++i) positions_[fill[oc_[i]]++] = i;
    }

    // The first old record at or after lo and before hi in the class; kNone when there is none.
    uint32_t FirstOld(uint32_t cls, uint32_t lo, uint32_t hi) const {
        auto first = positions_.begin() + posStart_[cls];
        auto last = positions_.begin() + posStart_[cls + 1];
        auto it = std::lower_bound(first, last, lo);
        return it != last && *it < hi ? *it : kNone;
    }

    uint32_t Longest(uint32_t oLo, uint32_t oHi, uint32_t nLo, uint32_t nHi, uint32_t* bi,
                     uint32_t* bj) const {
        uint32_t best = 0;
        uint32_t lastI = 0, lastJ = 0, lastRun = 0;
        for (uint32_t j = nLo; j < nHi; ++j) {
            uint32_t i = FirstOld(nc_[j], oLo, oHi);
            if (i == kNone) continue;
            // Inside the run just measured and on its diagonal: a shorter tail of it, which
            // cannot be longer than the best.
            if (lastRun > 0 && j < lastJ + lastRun && i - lastI == j - lastJ && i >= lastI)
                continue;
            uint32_t run = 1;
            while (i + run < oHi && j + run < nHi && oc_[i + run] == nc_[j + run]) ++run;
            lastI = i;
            lastJ = j;
            lastRun = run;
            if (run > best) {
                best = run;
                *bi = i;
                *bj = j;
                if (best >= kRunEnough) break;
            }
        }
        return best;
    }

    Compare& c_;
    const std::vector<const CompareLine*>& old_;
    const std::vector<const CompareLine*>& new_;
    std::vector<uint32_t> oc_, nc_;  // class of each old and new record
    std::vector<uint32_t> posStart_, positions_;
};

void ReportLine(const Compare& c, const CompareFile& f, const CompareLine& l, char kind,
                std::string* out) {
    char head[32];
    std::snprintf(head, sizeof head, "%c %06u '", kind, l.number);
    *out += head;
    size_t n = std::min<size_t>(static_cast<size_t>(c.end), kReportTextMax);
    std::string text(Text(f, l), n);
    if (c.ebcdic) XlateEbcdicToIso8859(c.s, text.data(), text.data(), static_cast<long>(n));
    if (c.terminators) text.erase(text.find_last_not_of(' ') + 1);
    *out += text;
    *out += '\n';
}

std::string Report(const Compare& c, std::string_view oldPath, std::string_view newPath) {
    const bool full = SameWord(c.mode, "Full");
    auto flag = [](bool on, bool last) {
        return std::string(on ? "(ON)" : "(OFF)") + (last ? "\n" : ",\n");
    };
    const std::string pad(10, ' ');
    std::string r = "------------\nFile Compare\n------------\n\n";
    r += "Report:   " + c.mode + "\n\n";
    r += std::string("Options:  Charset=") + (c.ebcdic ? "EBCDIC,\n" : "ASCII,\n");
    r += pad + "RecordTerminators" + flag(c.terminators, false);
    r += pad + "IgnoreWhitespace" + flag(c.ignoreWhitespace, false);
    r += pad + "IgnoreEmptyLines" + flag(c.ignoreEmpty, false);
    r += pad + "IgnoreCase" + flag(c.ignoreCase, true);
    r += "\n";
    r += "Columns:  " + std::to_string(c.start) + " through " + std::to_string(c.end) + "\n\n";
    r += "New file: " + std::string(newPath) + "\n";
    r += "Old file: " + std::string(oldPath) + "\n\n";
    if (full) {
        for (const CompareLine* l : c.deleted) ReportLine(c, c.oldFile, *l, 'D', &r);
        if (!c.deleted.empty()) r += "\n";
        for (const CompareLine* l : c.inserted) ReportLine(c, c.newFile, *l, 'I', &r);
        if (!c.inserted.empty()) r += "\n";
    }
    if (c.aborted) {
        r += "Compare aborted due to error";
    } else if (c.deleted.empty() && c.inserted.empty()) {
        r += EditIsTolmar(c.s) ? "Summary: all lines matched" : "Summary:  all lines match";
    } else {
        char line[160];
        std::snprintf(line, sizeof line,
                      "Summary:  %zu lines deleted,  %zu lines inserted,  %ld lines matched",
                      c.deleted.size(), c.inserted.size(), c.matched);
        r += line;
    }
    r += "\n\n-------------\nEnd of Report\n-------------\n";
    return r;
}

void QuickResult(Compare& c) {
    Session* s = c.s;
    if (c.deleted.empty() && c.inserted.empty()) {
        ShowMsg(s, "FILECOMP20", "Quick file compare result: files match.");
    } else if (c.deleted.empty()) {
        ShowMsg(s, "FILECOMP25", "Quick compare: first new line inserted at %u.",
                c.inserted.front()->number);
    } else if (c.inserted.empty()) {
        ShowMsg(s, "FILECOMP25", "Quick compare: first old line deleted at %u.",
                c.deleted.front()->number);
    } else {
        ShowMsg(s, "FILECOMP25",
                "Quick compare:\n\n    First old line deleted at %u\n    First new line "
                "inserted at %u",
                c.deleted.front()->number, c.inserted.front()->number);
    }
}

int CompareRun(Compare& c, const std::string& oldPath, const std::string& newPath) {
    Session* s = c.s;
    if (RecordsRead(c, oldPath, &c.oldFile) != 0) {
        ShowMsg(s, "FILECOMP10", "Unable to open '%s' for read.", oldPath.c_str());
        return -1;
    }
    if (RecordsRead(c, newPath, &c.newFile) != 0) {
        ShowMsg(s, "FILECOMP15", "Unable to open '%s' for read.", newPath.c_str());
        return -1;
    }
    const bool quick = SameWord(c.mode, "Quick");
    if (!quick) {
        c.ignoreWhitespace = VarGet(s, "ZCOMP.IGNORE.WHITESPACE") == "TRUE";
        c.ignoreEmpty = VarGet(s, "ZCOMP.IGNORE.EMPTYLINES") == "TRUE";
        c.ignoreCase = VarGet(s, "ZCOMP.IGNORE.CASE") == "TRUE";
    }
    std::vector<const CompareLine*> oldLines, newLines;
    for (auto [f, list] : {std::pair{&c.oldFile, &oldLines}, std::pair{&c.newFile, &newLines}}) {
        list->reserve(f->lines.size());
        for (const CompareLine& l : f->lines)
            if (!(c.ignoreEmpty && l.length == 0)) list->push_back(&l);
    }
    // The common head.
    size_t head = 0;
    while (head < oldLines.size() && head < newLines.size() &&
           oldLines[head]->length == newLines[head]->length &&
           std::memcmp(Text(c.oldFile, *oldLines[head]), Text(c.newFile, *newLines[head]),
                       static_cast<size_t>(c.end)) == 0)
        ++head;
    c.matched = static_cast<long>(head);
    oldLines.erase(oldLines.begin(), oldLines.begin() + static_cast<long>(head));
    newLines.erase(newLines.begin(), newLines.begin() + static_cast<long>(head));
    RunSearch(c, oldLines, newLines).Run();

    if (quick) {
        QuickResult(c);
        return 0;
    }
    std::string report = Report(c, oldPath, newPath);
    if (OsWriteFileWhole(FileReportPath(s, "VEKcompare.txt"), report) != 0)
        ShowMsg(s, "FILECOMP30", "Unable to open compare report file COMPARE.TXT");
    return 0;
}

}  // namespace

size_t WhitespaceSqueeze(char* text, size_t length, char blank, char tab) {
    size_t out = 0;
    for (size_t i = 0; i < length; ++i) {
        char ch = text[i] == tab ? blank : text[i];
        // A blank is kept only after a non-blank; one left at the end goes below.
        if (ch == blank && (out == 0 || text[out - 1] == blank)) continue;
        text[out++] = ch;
    }
    if (out > 0 && text[out - 1] == blank) --out;
    return out;
}

int FileCompare(Session* s, std::string_view oldPath, std::string_view newPath, int startCol,
                int endCol) {
    Compare c;
    c.s = s;
    c.start = startCol;
    c.end = endCol;
    c.ebcdic = VarGet(s, "ZCOMP.EBCDIC") == "TRUE";
    if (c.ebcdic) {
        c.blank = '\x40';
        c.tab = '\x05';
    }
    c.recordSize = LeadingNumber(VarGet(s, "ZCOMP.MAXRECLEN"));
    if (c.recordSize < endCol) {
        ShowMsg(s, "FILECOMP5", "Max record length must be equal or greater than end column.");
        return -1;
    }
    if (startCol < 1 || endCol < startCol || endCol > kCompareColumnMax) {
        ShowMsg(s, "FILECOMP65",
                "Columns %d through %d can not be compared: columns run from 1 to %d and the "
                "start column may not be after the end column.",
                startCol, endCol, kCompareColumnMax);
        return -1;
    }
    c.terminators = VarGet(s, "ZCOMP.TERMINATORS") == "TRUE";
    c.mode = VarGet(s, "ZCOMP.MODE");
    const std::string keptTitle = MainWindowGetTitle(s);
    c.title = "File Compare ";
    int rc = CompareRun(c, std::string(oldPath), std::string(newPath));
    MainWindowSetTitle(s, keptTitle);
    return rc;
}

int FileCompareBinary(Session* s, std::string_view pathA, std::string_view pathB) {
    constexpr size_t kBlock = 1024;
    constexpr size_t kChunk = kBlock * 64;
    const std::string a(pathA), b(pathB);
    FileBytesIn inA, inB;
    if (FileBytesOpen(&inA, a) != 0) {
        ShowMsg(s, "FILECOMP60", "unable to open for READ %s", a.c_str());
        return -1;
    }
    if (FileBytesOpen(&inB, b) != 0) {
        ShowMsg(s, "FILECOMP55", "unable to open for READ %s", b.c_str());
        return -1;
    }
    std::vector<char> bufA(kChunk), bufB(kChunk);
    for (;;) {
        long long na = FileBytesRead(&inA, bufA.data(), kChunk);
        if (na < 0) {
            ShowMsg(s, "FILECOMP40", "I/O error reading %s'", a.c_str());
            return -1;
        }
        long long nb = FileBytesRead(&inB, bufB.data(), kChunk);
        if (nb < 0) {
            ShowMsg(s, "FILECOMP45", "I/O error reading %s'", b.c_str());
            return -1;
        }
        // Block by block as 1024-byte reads in step see it: the first block that differs
        // decides, a block where one file is shorter than the other included.
        size_t common = static_cast<size_t>(std::min(na, nb));
        size_t differ = common;
        if (std::memcmp(bufA.data(), bufB.data(), common) != 0) {
            differ = 0;
            while (bufA[differ] == bufB[differ]) ++differ;
        }
        if (na != nb && differ / kBlock >= common / kBlock) {
            ShowMsg(s, "FILECOMP50", "bytes read not equal, file A is %s", a.c_str());
            return -1;
        }
        if (differ < common) return 1;
        if (static_cast<size_t>(na) < kChunk) return 0;
    }
}
