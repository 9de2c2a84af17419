// Opening a file in a second instance (ZEDIT.NEWEDITS): what this instance does first, the
// argument vector the new one gets (seen through recording starters), the message when nothing
// starts, and the vector read back by the program's own command-line parser.
#include "core/files/fileopen_instance.h"

#include <string>
#include <vector>

#include "core/commands/general_commands.h"
#include "core/edit/task.h"
#include "core/files/fileverb.h"
#include "core/session/cmdline.h"
#include "core/session/proccalls.h"
#include "core/session/tasklist.h"
#include "core/session/userprofile.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/pixel.h"
#include "platform/ui/ui.h"
#include "tests/files/fileverb_fixture.h"

namespace {

using V = std::vector<std::string>;

// The starter lambdas capture nothing and go through the static Record, so what they see is kept
// at file scope; SetUp empties it before each test.
std::vector<std::string> g_instanceRuns;
// Each recording starter returns this value: 0 plays a successful start, -1 a process that could
// not be created.
int g_instanceStartResult = 0;
int g_placedCount = 0;

// One string holds both the starter used and the arguments, as in "foreground|/opt/vek
// dir/LumiraEdition|--|x.txt", so a single comparison catches a wrong starter, a wrong order or a
// split argument.
std::string JoinedArgs(const char* how, const V& argv) {
    std::string out = how;
    for (const std::string& a : argv) out += "|" + a;
    return out;
}

class FileNewInstanceTest : public FileVerbTest {
   protected:
    // A copy of the headless backend, so that changing placeWindow, name or pixel in a test leaves
    // the shared backend as it was.
    UiBackend placing = *HeadlessBackend();

    void SetUp() override {
        FileVerbTest::SetUp();
        g_instanceRuns.clear();
        g_instanceStartResult = 0;
        g_placedCount = 0;
        // The blank in the folder name shows up a path that gets cut at blanks, since the pieces
        // would be joined with an extra "|".
        s()->programPath = "/opt/vek dir/LumiraEdition";
        s()->profileLoaded = true;
        GeneralCommandsInstall(s());
        ProcessCallsSet(s(), {[](const V& argv) { return Record("start", argv); },
                              [](const V& argv) { return Record("foreground", argv); },
                              [](const V& argv) { return Record("quiet", argv); },
                              [](const V& argv) { return Record("startReady", argv); }});
        // The headless screen with a window place that is seen.
        placing.placeWindow = [](int, int, int, int, bool) { ++g_placedCount; };
        UiBackendSet(&placing);
    }
    void TearDown() override {
        // The headless backend goes back first, while the member placing still exists; the base
        // teardown then runs on a backend that outlives the fixture.
        UiBackendSet(HeadlessBackend());
        FileVerbTest::TearDown();
    }
    static int Record(const char* how, const V& argv) {
        g_instanceRuns.push_back(JoinedArgs(how, argv));
        return g_instanceStartResult;
    }
    // A task open here, with new edits still kept in this instance while it opens.
    void TaskOpen() {
        // NEWEDITS has to be set before the dispatch, or the file meant to be open here could go
        // to a new instance. A failed ASSERT leaves only this helper, and the calling test goes
        // on.
        File("open.txt", "one\n");
        VarSet(s(), "ZEDIT.NEWEDITS", "KeepInCurrentSession");
        ASSERT_EQ(FileVerbDispatch(s(), Path("open.txt"), "EDIT"), 0) << AllMessages();
        ts.ClearMessages();
    }
};

TEST_F(FileNewInstanceTest, CascadeViewStartsTheProgramWithItsWindowCommandAndProfile) {
    File("x.txt", "x\n");
    Open();
    TaskOpen();
    VarSet(s(), "ZEDIT.NEWEDITS", "NewSessionCascade");
    VarSet(s(), "ZPROFILE", "COBOL");
    // Set by hand so that the change back to a normal window can be seen below.
    s()->mainPlace.maximized = true;
    const Task* before = SessionGetCurrentTask(s());

    EXPECT_EQ(FileVerbDispatch(s(), Path("x.txt"), "VIEW"), 0) << AllMessages();

    EXPECT_EQ(g_instanceRuns,
              V{JoinedArgs("foreground", {s()->programPath, "-V", "-Swindow cascade", "-PCOBOL",
                                          "--", dir + "/x.txt"})});
    // "window normal" here: the maximized window goes back to its place.
    EXPECT_EQ(g_placedCount, 1);
    EXPECT_FALSE(s()->mainPlace.maximized);
    EXPECT_EQ(SessionGetCurrentTask(s()), before);
    EXPECT_TRUE(ts.Messages().empty()) << AllMessages();
    // What the new instance reads at its start is on disk first.
    const std::string system = UserFolderPath(s(), "System");
    for (const char* name : {"VEKRQ.prf", "VEKPcmdHistory.txt", "VEKFileHistory.txt"})
        EXPECT_TRUE(OsExists(system + "/" + name)) << name;
}

// The two sides split the screen: for NewSessionSideBySide in mode B the new instance gets "-B"
// and the right half. NewSessionFullOverlay has no window command for either side, and mode E adds
// no option.
TEST_F(FileNewInstanceTest, EachArrangementRunsItsCommandHereAndPassesTheOther) {
    File("x.txt", "x\n");
    TaskOpen();
    struct Case {
        const char* value;
        char mode;
        V options;
    } cases[] = {
        {"NewSessionFullOverlay", 'E', {}},
        {"NewSessionSideBySide", 'B', {"-B", "-Swindow hsize half hpos right"}},
        {"NewSessionOverUnder", 'E', {"-Swindow vsize half vpos bottom"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        VarSet(s(), "ZEDIT.NEWEDITS", c.value);
        g_instanceRuns.clear();
        g_placedCount = 0;
        // Called directly, not through the dispatcher, so each row can choose its own mode letter.
        EXPECT_EQ(FileOpenInNewInstance(s(), Path("x.txt"), c.mode), 0);
        V argv{s()->programPath};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        argv.insert(argv.end(), {"--", Path("x.txt")});
        EXPECT_EQ(g_instanceRuns, V{JoinedArgs("foreground", argv)});
        // Empty options stand for "no window command here". That holds for these rows only: a full
        // overlay row in mode B would have "-B" in its options and still place nothing.
        EXPECT_EQ(g_placedCount, c.options.empty() ? 0 : 1);
    }
}

// The same NEWEDITS value that starts an instance in the cascade test has no such effect while the
// session has no task.
TEST_F(FileNewInstanceTest, WithNoTaskOpenTheFileOpensHere) {
    File("x.txt", "x\n");
    VarSet(s(), "ZEDIT.NEWEDITS", "NewSessionCascade");
    EXPECT_EQ(FileVerbDispatch(s(), Path("x.txt"), "VIEW"), 0) << AllMessages();
    EXPECT_TRUE(g_instanceRuns.empty());
    ASSERT_NE(SessionGetCurrentTask(s()), nullptr);
    EXPECT_EQ(SessionGetCurrentTask(s())->mode, 'V');
}

TEST_F(FileNewInstanceTest, QuotesAndBlanksInValuesAddNoOption) {
    const std::string odd = File("a b 'c\" -X.txt", "x\n");
    TaskOpen();
    VarSet(s(), "ZEDIT.NEWEDITS", "NewSessionFullOverlay");
    VarSet(s(), "ZPROFILE", "CO BOL\" -XEVIL");
    VarSet(s(), "ZIMACRO", "'M -Sx'");
    VarSet(s(), "ZMAXRECLEN", "80");
    // Builds the vector without starting anything, so the exact elements can be compared and then
    // parsed.
    const V argv = FileNewInstanceArgs(s(), odd, 'E');
    EXPECT_EQ(argv, (V{s()->programPath, "-PCO BOL\" -XEVIL", "-I'M -Sx'", "-M80", "--", odd}));
    // The new instance's parser reads each back as one value.
    CommandLine cl;
    // The parser takes the arguments without the program path, hence begin() + 1.
    ASSERT_EQ(CommandLineParse(s(), V(argv.begin() + 1, argv.end()), &cl), 0);
    EXPECT_EQ(cl.profile, "CO BOL\" -XEVIL");
    // The parser takes off the outer quotes and upper-cases the macro text: "'M -Sx'" comes back
    // as "M -SX".
    EXPECT_EQ(cl.initMacro, "M -SX");
    // The "-XEVIL", "-Sx" and "-X" inside the values must not become options of their own, so
    // macro and commands stay empty.
    EXPECT_FALSE(cl.macro.has_value());
    EXPECT_TRUE(cl.commands.empty());
    EXPECT_EQ(cl.files, V{odd});
}

TEST_F(FileNewInstanceTest, NothingStartedIsReportedInEachEditionsWords) {
    File("x.txt", "x\n");
    TaskOpen();
    VarSet(s(), "ZEDIT.NEWEDITS", "NewSessionCascade");
    g_instanceStartResult = -1;
    // The starter's -1 comes back through the dispatcher as its own result, with one message
    // added.
    EXPECT_EQ(FileVerbDispatch(s(), Path("x.txt"), "EDIT"), -1);
    EXPECT_EQ(ts.Messages(), V{"FILESERV140:  Unable to create process to execute VEK."});
    Edition("Tolmar");
    ts.ClearMessages();
    EXPECT_EQ(FileOpenInNewInstance(s(), Path("x.txt"), 'E'), -1);
    EXPECT_EQ(ts.Messages(),
              V{"FILESERV85:  Unable to start new VEK process for new Edit/Browse."});
}

// No task is opened here: the direct call goes to a starter without one, so the check for an open
// task is not part of it.
TEST_F(FileNewInstanceTest, OnlyTheWindowedEditionWaitsForItsNewWindow) {
    File("x.txt", "x\n");
    VarSet(s(), "ZEDIT.NEWEDITS", "NewSessionFullOverlay");
    // Static because placing keeps a pointer to it until TearDown, which runs after the locals of
    // the test body are gone.
    static const UiPixelBackend kPixels{};
    placing.name = "windows";
    placing.pixel = &kPixels;
    EXPECT_EQ(FileOpenInNewInstance(s(), Path("x.txt"), 'E'), 0);
    Edition("Tolmar");
    EXPECT_EQ(FileOpenInNewInstance(s(), Path("x.txt"), 'E'), 0);
    const std::string rest = "|" + s()->programPath + "|--|" + Path("x.txt");
    // With the "windows" backend the first edition uses startReady and Tolmar plain start, with
    // equal arguments; under the headless name the tests above get "foreground".
    EXPECT_EQ(g_instanceRuns, (V{"startReady" + rest, "start" + rest}));
}

}  // namespace
