// A print run's file and its hand-over to lp: a private file in the temporary folder, lp run with
// an argument vector (a fake lp first on PATH records what it was given), the file kept when there
// is no lp or no destination; the setup's destination and paper.
#include "platform/print/printjob.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/os/files.h"
#include "tests/platform/print/print_fixture.h"

namespace {

// A finished one-page PDF made by PrintJobOpen in folder; its path.
std::string MakePdf(const std::string& folder) {
    // Returns "" when no sink could be made, after recording the failure. The calls follow the
    // order a document needs: font, document, page, text, then the ends in reverse. endDoc has to
    // come before PageSinkClose, since a document closed without its end takes its file with it.
    std::string path, error;
    PageSink* sink = PrintJobOpen(PrintSetup{}, folder, &path, &error);
    EXPECT_TRUE(sink) << error;
    if (!sink) return "";
    PrintFontMetrics m;
    sink->setFont(sink, {"", 10, false, false}, &m);
    sink->startDoc(sink, "job");
    sink->startPage(sink);
    sink->text(sink, 36, 36, "hello", {}, {}, false);
    sink->endPage(sink);
    EXPECT_TRUE(sink->endDoc(sink));
    PageSinkClose(sink);
    return path;
}

// An lp that writes each argument it gets on a line of its own to <root>/argv, then ends with
// status.
void FakeLp(const PrintFixture& f, int status = 0, const std::string& said = "") {
    // The script uses only shell builtins, because after IsolatePath its PATH holds nothing but
    // bin. The argv file appears only when lp is run, so its absence proves that lp was not
    // called. What lp says goes to standard error; it stands in single quotes, so it must not
    // contain one itself.
    f.Script("lp", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + f.root() +
                       "/argv'\nprintf '%s' '" + said + "' >&2\nexit " + std::to_string(status) +
                       "\n");
}

}  // namespace

TEST(PrintJobOpen, MakesAPrivatePdfInTheTemporaryFolder) {
    PrintFixture f;
    std::string path = MakePdf(f.root());
    ASSERT_FALSE(path.empty());
    // rfind with position 0 matches only at the start, so this asks whether the path begins with
    // the folder.
    EXPECT_EQ(path.rfind(f.root() + "/", 0), 0u) << path;
    EXPECT_EQ(path.substr(path.size() - 4), ".pdf");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask keeps just the permission bits: read and write for the owner, nothing for group or
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string bytes;
    ASSERT_EQ(OsFileReadAll(path, &bytes), 0);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    // Each run has a file of its own.
    EXPECT_NE(MakePdf(f.root()), path);
}

TEST(PrintJobOpen, AMissingFolderGivesNoSink) {
    PrintFixture f;
    // The empty folder name is refused as well, rather than taken as the current folder. The stale
    // path must be cleared, so that a caller cannot go on with the name of an earlier file.
    for (const std::string& folder : {f.root() + "/missing", std::string()}) {
        std::string path = "stale", error;
        EXPECT_EQ(PrintJobOpen(PrintSetup{}, folder, &path, &error), nullptr) << folder;
        EXPECT_EQ(path, "");
        EXPECT_NE(error, "");
    }
}

TEST(PrintJobOpen, ADocumentDroppedBeforeItsEndLeavesNoFile) {
    PrintFixture f;
    std::string path, error;
    PageSink* sink = PrintJobOpen(PrintSetup{}, f.root(), &path, &error);
    ASSERT_TRUE(sink) << error;
    sink->startDoc(sink, "dropped");
    sink->startPage(sink);
    PageSinkClose(sink);
    // The path was handed out when the sink was opened, but closing without endDoc removes the
    // file behind it.
    EXPECT_FALSE(OsExists(path));
}

TEST(PrintJobSubmit, HandsTheFileToLpAsOneArgumentEach) {
    PrintFixture f;
    f.IsolatePath();
    FakeLp(f);
    std::string path = MakePdf(f.root());
    PrintSetup setup;
    setup.destination = "office laser";
    setup.copies = 2;
    std::string error;
    // Quotes, a semicolon and a command substitution: text that a shell would split or run. It
    // must come out of the argument list unchanged.
    const std::string title = "my \"file\" it's; $(rm -rf x) (selection)";
    EXPECT_EQ(PrintJobSubmit(setup, path, title, &error), PrintSubmitResult::SPOOLED) << error;
    // Seven arguments, one to a line, so "office laser" with its blank still fills a single line.
    // After lp ends with 0 the file is deleted.
    EXPECT_EQ(f.session().ReadFile(f.root() + "/argv"),
              "-d\noffice laser\n-t\n" + title + "\n-n\n2\n" + path + "\n");
    EXPECT_FALSE(OsExists(path));
}

TEST(PrintJobSubmit, KeepsTheFileWithoutLpOrDestinationOrWhenLpFails) {
    PrintFixture f;
    f.IsolatePath();
    // One file serves all three cases, which works only because each of them must leave it in
    // place for the next.
    std::string path = MakePdf(f.root());
    PrintSetup setup;
    setup.destination = "office";
    std::string error;
    // bin is empty and is the whole of PATH, so no lp can be found. That counts as KEPT, not as a
    // failure.
    EXPECT_EQ(PrintJobSubmit(setup, path, "t", &error), PrintSubmitResult::KEPT);
    EXPECT_TRUE(OsExists(path));

    FakeLp(f);
    setup.destination = "";
    EXPECT_EQ(PrintJobSubmit(setup, path, "t", &error), PrintSubmitResult::KEPT);
    EXPECT_FALSE(OsExists(f.root() + "/argv"));  // lp was never run
    EXPECT_TRUE(OsExists(path));

    // Now lp runs and refuses. The result is FAILED, and the error joins the exit status with what
    // lp wrote to standard error.
    FakeLp(f, 1, "lp: The printer or class does not exist.");
    setup.destination = "gone";
    EXPECT_EQ(PrintJobSubmit(setup, path, "t", &error), PrintSubmitResult::FAILED);
    EXPECT_EQ(error, "lp ended with status 1: lp: The printer or class does not exist.");
    EXPECT_TRUE(OsExists(path));
}

TEST(PrintSetupDefault, DestinationFromLpAndPaperFromTheSystem) {
    PrintFixture f;
    f.IsolatePath();
    // With neither lpstat nor the variables there is nothing to ask, yet a usable setup comes
    // back: no destination and one copy.
    PrintSetup none = PrintSetupDefault();
    EXPECT_EQ(none.destination, "");
    EXPECT_EQ(none.copies, 1);

    FakeLp(f);
    f.Script("lpstat", "echo 'system default destination: office-laser'\n");
    // The name is matched in any case and comes back in lower case. Letter is 8.5 by 11 inches, at
    // 72 points to the inch 612 by 792.
    setenv("PAPERSIZE", "Letter", 1);
    PrintSetup setup = PrintSetupDefault();
    EXPECT_EQ(setup.destination, "office-laser");
    EXPECT_EQ(setup.copies, 1);
    EXPECT_EQ(setup.paperName, "letter");
    EXPECT_DOUBLE_EQ(setup.paperWidth, 612);
    EXPECT_DOUBLE_EQ(setup.paperHeight, 792);

    // lpstat still names office-laser, so getting from-env shows that the variable goes first. An
    // unknown paper falls back to A4.
    setenv("LPDEST", "from-env", 1);
    setenv("PAPERSIZE", "no-such-paper", 1);
    setup = PrintSetupDefault();
    EXPECT_EQ(setup.destination, "from-env");
    EXPECT_EQ(setup.paperName, "a4");
    EXPECT_DOUBLE_EQ(setup.paperWidth, 595.28);

    // Without LPDEST lpstat is asked again. It can say that there is no default in two ways, with
    // a sentence and status 0 or with an error and status 1; both must give an empty destination.
    unsetenv("LPDEST");
    f.Script("lpstat", "echo 'no system default destination'\n");
    EXPECT_EQ(PrintSetupDefault().destination, "");
    f.Script("lpstat", "echo 'lpstat: Scheduler is not running.' >&2\nexit 1\n");
    EXPECT_EQ(PrintSetupDefault().destination, "");
}

TEST(PrintPaperSize, KnowsTheCommonNames) {
    double w = 0, h = 0;
    EXPECT_TRUE(PrintPaperSize("A4", &w, &h));
    EXPECT_DOUBLE_EQ(w, 595.28);
    EXPECT_DOUBLE_EQ(h, 841.89);
    EXPECT_TRUE(PrintPaperSize("legal", &w, &h));
    EXPECT_DOUBLE_EQ(h, 1008);
    // The whole name has to match: "a4x" is not accepted for beginning with "a4".
    EXPECT_FALSE(PrintPaperSize("a4x", &w, &h));
    EXPECT_FALSE(PrintPaperSize("", &w, &h));
}
