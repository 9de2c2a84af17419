/*
 * Checks the dialog's fields, lists two folders, marks each file by pairing and comparing it, and
 * turns the marks into a text report. DirCompareRun drives this: it hands the checked fields to
 * DirCompareFolders, which owns both lists while DirComparePair fills in the marks and
 * DirCompareReport reads them. The marks and the sorted file lists share their indexes, so a list
 * must not be reordered or freed in between. Every failure gives its message first, and
 * DirCompareRun then shows the dialog again.
 */
#include "core/dialogs/compdir.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/files/dirlist.h"
#include "core/files/dirsort.h"
#include "core/files/filecompare.h"
#include "core/files/fileopen.h"
#include "core/session/dialogs.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

namespace {

constexpr const char* kReportName = "CompareDirectory.txt";
constexpr const char* kDialog = "COMPDIR";

std::string Separator() {
    // Report rows end in a newline, so the leading one here leaves a blank line above the rule.
    return "\n  " + std::string(70, '-') + "\n\n";
}

// Lists the files of folder matching type, sorted by name. Every file is listed, past the file
// list's limit too: a cut list would report files as missing. Null when the folder cannot be read.
DirListRoot* FilesOf(Session* s, const std::string& folder, const std::string& type) {
    // Tested before anything is allocated, so the null return leaves nothing to free; otherwise
    // the caller owns the list and releases it with DirListFree.
    if (!OsAccess(folder, false)) return nullptr;
    auto* root = new DirListRoot();
    root->maxEntries = 0x7fffffff;
    root->wantFiles = true;
    root->fileMask = type;
    // The scan shows its progress in the title, which gets its text back afterwards.
    const std::string title = MainWindowGetTitle(s);
    s->views.dirListProgress = 0;
    // folder.back() needs a non-empty folder, which DirCompareRun ensures by requiring a '/' in
    // both paths. The slash is added only when absent: "/a/b" is scanned as "/a/b/".
    DirListScan(s, root, folder.back() == '/' ? folder : folder + "/", type, false, false);
    if (!s->batch) MainWindowSetTitle(s, title);
    DirListSortByName(s, root->files, 'A');
    return root;
}

// Step by step the folder checks of one side: 0, or -1 after its message.
int FolderCheck(Session* s, const std::string& path, const char* missingId, const char* missingText,
                const char* notDirId, const char* notDirText) {
    // Existence comes first, so a missing path gets its own message and not the one about not
    // being a directory.
    if (!OsExists(path)) {
        ShowMsg(s, missingId, "%s", missingText);
        return -1;
    }
    if (!OsIsDir(path)) {
        ShowMsg(s, notDirId, "%s", notDirText);
        return -1;
    }
    return 0;
}

void Again(Session* s) {
    DialogShowAgain(s, kDialog);
}

// What the compare found for one file.
enum DirCompareMark { kDirCmpNone, kDirCmpOnlyHere, kDirCmpEqual, kDirCmpDifferent };

// One compared folder: its files sorted by name and the mark of each.
struct DirCompareSide {
    // Borrowed from the DirListRoot, which must outlive this side.
    const std::vector<DirEntry*>* files = nullptr;
    // marks[i] belongs to (*files)[i]; DirComparePair sizes it.
    std::vector<DirCompareMark> marks;
};

// Pairs the files of a with those of b and marks both (kDirCmpNone left in b: only in B). 0, or
// -1 when a byte compare could not read a file (reported by FileCompareBinary).
int DirComparePair(Session* s, DirCompareSide* a, DirCompareSide* b) {
    a->marks.assign(a->files->size(), kDirCmpNone);
    b->marks.assign(b->files->size(), kDirCmpNone);
    // B's files by upper-cased name, each name's files in B's order; next[i] is the first of
    // them not yet paired.
    std::unordered_map<std::string, std::vector<size_t>> byName;
    byName.reserve(b->files->size());
    // Names that differ only in case share one key: "a.txt" at 0 and "A.TXT" at 1 give A.TXT the
    // indexes 0 and 1.
    for (size_t i = 0; i < b->files->size(); ++i)
        byName[AsciiUpper((*b->files)[i]->name)].push_back(i);
    std::unordered_map<std::string, size_t> next;
    for (size_t i = 0; i < a->files->size(); ++i) {
        const DirEntry* fa = (*a->files)[i];
        const std::string key = AsciiUpper(fa->name);
        auto found = byName.find(key);
        // The first use of a key creates its counter at 0, also for names B lacks.
        size_t& used = next[key];
        // Each file of B is paired at most once. With Readme.txt and README.TXT in A but one
        // readme.txt in B, the first takes it and raises used to 1; the second finds 1 >= 1 and
        // counts as only in A.
        if (found == byName.end() || used >= found->second.size()) {
            a->marks[i] = kDirCmpOnlyHere;
            continue;
        }
        const size_t j = found->second[used++];
        const DirEntry* fb = (*b->files)[j];
        DirCompareMark mark = kDirCmpDifferent;
        // Files of unequal size must differ, so they keep the preset mark and are never read.
        if (fa->size == fb->size) {
            // Path and name are joined without a separator. A result of 0 means equal, a positive
            // one different, and a negative one ends the whole compare with the marks half filled,
            // so no report may be built from them.
            const int rc = FileCompareBinary(s, fa->path + fa->name, fb->path + fb->name);
            if (rc < 0) return -1;
            mark = rc == 0 ? kDirCmpEqual : kDirCmpDifferent;
        }
        a->marks[i] = mark;
        b->marks[j] = mark;
    }
    return 0;
}

// The report's text for the marked sides.
std::string DirCompareReport(const DirCompareSide& a, const DirCompareSide& b) {
    // The width is taken over both sides so the status column lines up in all sections; it also
    // keeps width - name.size() below from going under zero.
    size_t width = 0;
    for (const DirCompareSide* side : {&a, &b})
        for (const DirEntry* e : *side->files) width = std::max(width, e->name.size());
    // Indexed by the DirCompareMark values, so the array must grow with the enum. A paired file of
    // B carries its partner's mark, so counting A's marks covers the matches and mismatches of
    // both sides.
    int counts[4] = {0, 0, 0, 0};  // by mark of A's files
    for (DirCompareMark m : a.marks) ++counts[m];
    int onlyB = 0;
    for (DirCompareMark m : b.marks) onlyB += m == kDirCmpNone;

    std::string r =
        "\n  ------------------------\n  Directory Compare Report\n"
        "  ------------------------\n\n";
    auto rows = [&](const DirCompareSide& side, DirCompareMark mark, const char* status) {
        for (size_t i = 0; i < side.files->size(); ++i) {
            if (side.marks[i] != mark) continue;
            const std::string& name = (*side.files)[i]->name;
            r += "  " + name + std::string(width - name.size(), ' ') + "  " + status + "\n";
        }
    };
    rows(a, kDirCmpEqual, "In A & B, match");
    r += Separator();
    rows(a, kDirCmpDifferent, "In A & B, no match");
    r += Separator();
    rows(a, kDirCmpOnlyHere, "In path A, not in B");
    r += Separator();
    rows(b, kDirCmpNone, "In path B, not in A");
    r += "\n  -------\n  Summary\n  -------\n\n";
    const struct {
        const char* label;
        int count;
    } totals[] = {
        {"Total files in Path A:       ", static_cast<int>(a.files->size())},
        {"Total files in Path B:       ", static_cast<int>(b.files->size())},
        {"Total files in B match A:    ", counts[kDirCmpEqual]},
        {"Total files in B nomatch A:  ", counts[kDirCmpDifferent]},
        {"Total files in A not in B:   ", counts[kDirCmpOnlyHere]},
        {"Total files in B not in A:   ", onlyB},
    };
    for (const auto& t : totals) {
        char number[16];
        // At least four digits: 7 prints as 0007, while 12345 prints in full and still fits the
        // buffer.
        std::snprintf(number, sizeof number, "%04d", t.count);
        r += std::string("  ") + t.label + number + "\n\n";
    }
    r += "  -------------\n  End of Report\n  -------------\n";
    return r;
}

}  // namespace

void CompDirShow(Session* s) {
    VarSet(s, "CompDir.PathA", VarGet(s, "ZCOMPDIR.PATHA"));
    VarSet(s, "CompDir.PathB", VarGet(s, "ZCOMPDIR.PATHB"));
    VarSet(s, "CompDir.PathReport", VarGet(s, "ZCOMPDIR.PATHREPORT"));
    const std::string type = VarGet(s, "ZCOMPDIR.FILETYPE");
    // The default passes DirCompareRun's own checks for a dot and a wild card.
    VarSet(s, "CompDir.FileType", type.empty() ? "*.*" : type);
    DialogShow(s, "compdir");
}

int DirCompareFolders(Session* s, const std::string& pathA, const std::string& pathB,
                      const std::string& type, std::string* report) {
    // The unique_ptr frees the list on every return, including when the second folder cannot be
    // listed.
    std::unique_ptr<DirListRoot, void (*)(DirListRoot*)> listA(FilesOf(s, pathA, type),
                                                               DirListFree);
    if (!listA) {
        ShowMsg(s, "DLGCMPD45", "unable to create directory list for PathA");
        return -1;
    }
    std::unique_ptr<DirListRoot, void (*)(DirListRoot*)> listB(FilesOf(s, pathB, type),
                                                               DirListFree);
    if (!listB) {
        ShowMsg(s, "DLGCMPD50", "unable to create directory list for PathB");
        return -1;
    }
    DirCompareSide a, b;
    a.files = &listA->files;
    b.files = &listB->files;
    // No message here, since the byte compare has already given it; *report stays untouched on
    // failure.
    if (DirComparePair(s, &a, &b) != 0) return -1;
    *report = DirCompareReport(a, b);
    return 0;
}

void DirCompareRun(Session* s) {
    const std::string pathA = VarGet(s, "CompDir.PathA");
    const std::string pathB = VarGet(s, "CompDir.PathB");
    std::string report = VarGet(s, "CompDir.PathReport");
    const std::string type = VarGet(s, "CompDir.FileType");
    // The default is stored below as an explicit report folder. It may still be empty here, but an
    // empty pathA is refused before report.back() is used.
    if (report.empty()) report = pathA;

    // Held back rather than returned at once, so one ENTER reports both bad folders; a bad file
    // type returns directly.
    bool refused = false;
    if (pathA.find('/') == std::string::npos) {
        ShowMsg(s, "DLGCMPD5", "Directory A is required and must be a path");
        refused = true;
    }
    if (pathB.find('/') == std::string::npos) {
        ShowMsg(s, "DLGCMPD10", "Directory B is required and must be a path");
        refused = true;
    }
    if (type.find('.') == std::string::npos) {
        ShowMsg(s, "DLGCMPD15", "File type must contain dot character");
        return Again(s);
    }
    if (type.find_first_of("*?") == std::string::npos) {
        ShowMsg(s, "DLGCMPD20", "File type must contain wild card character");
        return Again(s);
    }
    // Must precede the VarSet calls, so refused fields do not replace the stored options. Folders
    // that turn out to be missing are stored all the same.
    if (refused) return Again(s);
    VarSet(s, "ZCOMPDIR.PATHA", pathA);
    VarSet(s, "ZCOMPDIR.PATHB", pathB);
    VarSet(s, "ZCOMPDIR.PATHREPORT", report);
    VarSet(s, "ZCOMPDIR.FILETYPE", type);

    // A's result is kept and B is tested first in the condition below, so both checks run and both
    // messages can appear, A's before B's.
    const int failedA = FolderCheck(s, pathA, "DLGCMPD30", "unable to access PathA", "DLGCMPD25",
                                    "PathA is not a directory");
    if (FolderCheck(s, pathB, "DLGCMPD40", "unable to access PathB", "DLGCMPD35",
                    "PathB is not a directory") != 0 ||
        failedA != 0)
        return Again(s);

    VarSet(s, "ZSLIST.SHOW", "FilesOnly");
    std::string text;
    if (DirCompareFolders(s, pathA, pathB, type, &text) != 0) return Again(s);

    const std::string reportPath =
        report + (report.back() == '/' ? "" : "/") + std::string(kReportName);
    // Written after both listings, so this run's report is not among its own counts; one left in a
    // compared folder by an earlier run is listed like any other matching file.
    if (OsWriteFileWhole(reportPath, text) != 0) {
        ShowMsg(s, "DLGCMPD65", "unable to open report file %s'", reportPath.c_str());
        return Again(s);
    }
    FileOpenInEditor(s, reportPath, 'B');
}
