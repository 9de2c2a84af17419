// The Lumira edition's general commands typed as a user does: DIALOG reaches the opener of the
// named dialog, the commands carried out by the dispatcher change what they should and say what
// they should, files and wildcards go to the editor or the file list, WINDOW hands a window
// rectangle to the UI layer, and RETURN ends every task.
#include "core/commands/general_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/history.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/title.h"
#include "core/session/var.h"
#include "core/session/winpos.h"
#include "platform/os/files.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"
#include "tests/support/harness.h"

namespace {

// What the recording calls saw, as "<call> <operands>" lines.
std::vector<std::string> g_calls;

// Keeps the calls in the order they came, which the tests compare along with the operands.
void Seen(std::string call) {
    g_calls.push_back(std::move(call));
}

// A windowed UI that answers boxes as the headless one does and records the window's moves.
struct Placement {
    int x, y, w, h;
    // The flag as the caller passed it; the tests expect false when a window saved while maximized
    // is merely moved.
    bool normal;
    // Lets a test compare a whole rectangle with its flag in one check.
    bool operator==(const Placement&) const = default;
};
std::vector<Placement> g_placed;

// Starts from a copy of the headless backend, so message boxes still take their answers from the
// test, and replaces two entries. The lambdas capture nothing and leave their results in g_placed.
UiBackend RecordingUi() {
    UiBackend b = *HeadlessBackend();
    // The expected rectangles of the WINDOW tests rest on these numbers: two frame edges add 8 to
    // a width, and caption plus menu bar add 37 to a height. Change one and those sums change too.
    b.windowMetrics = [](UiWindowMetrics* m) {
        m->workWidth = 1024;
        m->workHeight = 738;
        m->frameWidth = 4;
        m->frameHeight = 4;
        m->captionHeight = 18;
        m->menuHeight = 19;
    };
    b.placeWindow = [](int x, int y, int w, int h, bool normal) {
        g_placed.push_back({x, y, w, h, normal});
    };
    return b;
}

class LumiraGeneral : public ::testing::Test {
   protected:
    TestSession ts;
    Session* s = ts.session();
    // Handed over by address in SetUp, so it has to live as long as the tests use it.
    UiBackend ui = RecordingUi();

    void SetUp() override {
        g_calls.clear();
        g_placed.clear();
        // The edition has to be set before the install call below, which does nothing for the
        // general commands of another edition.
        s->edition = "Lumira";
        s->installFolder = std::string(VEK_BIN_DIR) + "/../share/vek/Lumira";
        GeneralCommandsInstall(s);
        UiBackendSet(&ui);
        VarSet(s, "ZPATH.FILEPROFILES", ts.root() + "/fp");
        ts.WriteFile("fp/TXT.fp", "Recfm=VARIABLE\nMaxRecLen=200\nTrailingBlanksOption=Keep\n");
        VarSet(s, "ZPROFILE", "TXT");
        s->edit.rows = 10;
        s->edit.columns = 80;
        // These stand in for the real file list and turn its six call points into text. The second
        // to fifth record the operand unchanged, so a test sees the case in which it was typed.
        FileListCallsSet(
            s, {
                   [](Session*, std::string_view folder, std::string_view mask) {
                       Seen("open " + std::string(folder) + " " + std::string(mask));
                   },
                   [](Session*, std::string_view o) { Seen("new " + std::string(o)); },
                   [](Session*, std::string_view o) { Seen("linecmds " + std::string(o)); },
                   [](Session*, std::string_view o) { Seen("show " + std::string(o)); },
                   [](Session*, std::string_view o) { Seen("resize " + std::string(o)); },
                   [](Session*) { Seen("end"); },
               });
    }
    void TearDown() override {
        while (Task* t = SessionGetCurrentTask(s)) TaskDestroy(t);
        // The headless backend goes back in before ui is destroyed with the fixture, so that no
        // later call reaches a dead object.
        UiBackendSet(HeadlessBackend());
    }

    // Old messages are dropped first, so Last and Silent speak about this command alone.
    void Run(std::string_view text) {
        ts.ClearMessages();
        ts.Run(text);
    }
    std::string Last() const { return ts.LastMessage(); }
    bool Silent() const { return ts.Messages().empty(); }

    // Opens the file by typing the command, as a user would, and so goes through the dispatcher. A
    // mode other than V or B means EDIT. The path is typed without quotes, so the name must not
    // contain a semicolon, which separates commands. The result is null if no task was opened,
    // hence the assertions in the callers.
    Task* Edit(const std::string& name, const std::string& bytes, char mode = 'E') {
        std::string path = ts.WriteFile("data/" + name, bytes);
        Run(std::string(mode == 'V' ? "VIEW " : mode == 'B' ? "BROWSE " : "EDIT ") + path);
        return SessionGetCurrentTask(s);
    }
    // Changes the first data line in memory and marks the task by hand; the file on disk keeps its
    // old text, which the CANCEL tests check. The 7 is the length of "changed" and must follow it.
    static void Modify(Task* t) {
        static const char kText[] = "changed";
        LineTextSet(t, TaskGetDataLine(t, 1), reinterpret_cast<const unsigned char*>(kText), 7);
        t->modified = true;
    }
};

// Installing is decided by the edition the session has at that moment: the second session calls
// the same function but must not receive this dispatcher.
TEST_F(LumiraGeneral, InstalledOnlyInTheLumiraEdition) {
    EXPECT_EQ(s->hooks.generalDispatch, &GeneralCommandDispatch);
    TestSession other;
    other.session()->edition = "Tolmar";
    GeneralCommandsInstall(other.session());
    EXPECT_NE(other.session()->hooks.generalDispatch, &GeneralCommandDispatch);
}

// The name is matched without regard to case, and words after it are ignored.
TEST_F(LumiraGeneral, DialogReachesTheOpenerOfItsName) {
    DialogOpenerSet(s, "ABOUT", [](Session*) { Seen("ABOUT"); });
    DialogOpenerSet(s, "XCMD", [](Session*) { Seen("XCMD"); });
    Run("DIALOG about");
    Run("dialog XCMD trailing words");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ABOUT", "XCMD"}));
    EXPECT_TRUE(Silent());
}

TEST_F(LumiraGeneral, DialogOfAnUnknownNameOrNoneDoesNothing) {
    DialogOpenerSet(s, "ABOUT", [](Session*) { Seen("ABOUT"); });
    // One name is a letter too long and one a letter too short, so a comparison by prefix in
    // either direction would be caught.
    for (const char* text : {"DIALOG ABOUTX", "DIALOG", "DIALOG ABOU"}) {
        Run(text);
        EXPECT_TRUE(Silent()) << text;
    }
    EXPECT_TRUE(g_calls.empty());
}

// GENOPTIONS is a known dialog with no opener set here, so a box with its name appears, whereas an
// unknown name is passed over silently.
TEST_F(LumiraGeneral, DialogWithoutAnOpenerShowsItsNameBox) {
    Run("DIALOG genoptions");
    EXPECT_EQ(Last(), "DIALOG GENOPTIONS");
}

TEST_F(LumiraGeneral, CommandsThatOpenADialogUseItsOpener) {
    for (const char* name : {"FLISTOPENVEK", "FPTYPE", "COD", "TASKLIST", "ALIASCMD"})
        DialogOpenerSet(s, name, [](Session*) { Seen("opener"); });
    struct Case {
        const char* command;
        const char* dialog;
    };
    for (const Case& c :
         {Case{"LISTFILE", "FLISTOPENVEK"}, Case{"PROFILES", "FPTYPE"}, Case{"FILEOPENCOD", "COD"},
          Case{"TASKLIST", "TASKLIST"}, Case{"ALIASCMD", "ALIASCMD"}}) {
        g_calls.clear();
        Run(c.command);
        EXPECT_EQ(g_calls, std::vector<std::string>{"opener"}) << c.command;
    }
    // No file is open at this point, and the folder left for the dialog is then the root.
    Run("FILENEW");
    EXPECT_EQ(VarGet(s, "ZLAST.COD.PATH"), "/");
    EXPECT_EQ(VarGet(s, "ZLAST.COD.NAME"), "*.*");
}

// Commands whose answer is one message (or none), and the variable they set.
TEST_F(LumiraGeneral, CommandsWithTheirMessages) {
    struct Case {
        const char* command;
        const char* message;  // "ID:  text" as the box shows it; "" for none
    };
    // The rows share one session with no task and no frame, which is why RETRIEVE and HELP give
    // their idle answers. An unknown word after FILELIST, KEY or FUNCTION is dropped without a
    // message, while BACKUP, DIAGNOSE and WINDOW complain about theirs. The row "splith" shows
    // that the message uses the upper case name however the command was typed.
    const Case cases[] = {
        {"BACKUP SOMETIMES", "GPCMD10:  BACKUP mode must be one of: ALWAYS, NEVER, FILEPROF"},
        {"BACKUP",
         "GPCMD15:  BACKUP command requires 1 parameter: P1=[ ALWAYS | NEVER | FILEPROF ]"},
        {"DIAGNOSE DISK", "GPCMD17:  DIAGNOSE:  diagnostic 'DISK' not found."},
        {"DIAGNOSE", "GPCMD17:  DIAGNOSE:  diagnostic '' not found."},
        {"SETNAME A-B", "GPCMD35:  session name must be alphanumeric (from set:  A to Z,  0 to 9)"},
        {"SPLITV", "SPLITV command is obsolete, use new command SPLIT"},
        {"splith", "SPLITH command is obsolete, use new command SPLIT"},
        {"KEYS",
         "KEYS command is obsolete.\n\nUse menu OPTIONS, item KEYS to access all key mappings."},
        {"RETRIEVE", "GPCMD30:  No primary command field in current context, can not RETRIEVE."},
        {"FILELIST XYZ", ""},
        {"FILELIST", ""},
        {"KEY XYZ", ""},
        {"FUNCTION", ""},
        {"FUNCTION LEGACY_OPT_1", ""},
        {"HELP",
         "There is no context specific help for idle context.\n\nFor general help, click on menu "
         "'Help'."},
        {"FONTSET",
         "FONTSET15:  FONTSET requires five parameters separated by comma:\n\nP1 = Edit | Dialog "
         "| Print\n\nP2 = ...face...\n\nP3 = ...size...\n\nP4 = Normal | Bold\n\nP5 = ANSI | "
         "DEFAULT | OEM\n\nExample:   fontset  Edit,Courier,10,Normal,DEFAULT"},
        {"COMPARE", "GPCMD5:  The COMPARE command is not available yet."},
        {"WINDOW FOO BAR",
         "Error in parms:  FOO BAR\n\nSee HELP, item QUICK REF, item GENERAL PRIMARY COMMANDS, "
         "review command WINDOW."},
        {"WINDOWSAVE MY WIN",
         "WINDOWSAVE:  name may not have blanks and must be all alphanumeric (A-Z, a-z, 0-9)"},
        {"WINDOWSAVE", "WINDOWSAVE:  requires one parameter,  P1 = name"},
        {"WINDOW NAME NOSUCH", "POSANDSIZEREAD:  No VEK window saved under name:  NOSUCH"},
    };
    for (const Case& c : cases) {
        Run(c.command);
        if (*c.message)
            EXPECT_EQ(Last(), c.message) << c.command;
        else
            EXPECT_TRUE(Silent()) << c.command << ": " << Last();
    }
    // Neither an unknown FILELIST word nor a refused WINDOW may get as far as the recording calls.
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(g_placed.empty());
}

TEST_F(LumiraGeneral, BackupSetsTheModeUpperCased) {
    Run("BACKUP never");
    EXPECT_EQ(VarGet(s, "ZBACKUP"), "NEVER");
    // A refused mode must leave the earlier value alone.
    Run("BACKUP SOMETIMES");
    EXPECT_EQ(VarGet(s, "ZBACKUP"), "NEVER");
}

TEST_F(LumiraGeneral, SetNameKeepsThirtyOneCharactersAndARefusedNameChangesNothing) {
    // Forty letters go in and 31 are kept, without a refusal. A bad character is refused as a
    // whole, and no operand at all clears the name.
    Run("SETNAME " + std::string(40, 'A'));
    EXPECT_EQ(s->views.name, std::string(31, 'A'));
    Run("SETNAME A-B");
    EXPECT_EQ(s->views.name, std::string(31, 'A'));
    Run("SETNAME");
    EXPECT_EQ(s->views.name, "");
}

// A dialog frame on top does not count as a place with a command field, so the answer is the same
// as in the idle session.
TEST_F(LumiraGeneral, RetrieveInADialogFrameHasNoField) {
    DisplayFramePush(s, "dialog", "FIND");
    Run("RETRIEVE");
    EXPECT_EQ(Last(), "GPCMD30:  No primary command field in current context, can not RETRIEVE.");
}

std::string g_field;

TEST_F(LumiraGeneral, RetrieveFillsTheCommandFieldOfTheTask) {
    // Static, so that the pointer given to the session stays valid beyond this function; the last
    // line takes it out again.
    static FrontendHooks hooks;
    hooks.commandFieldSet = [](Session*, std::string_view text) { g_field = text; };
    FrontendSet(s, &hooks);
    ASSERT_TRUE(Edit("r.txt", "one\n"));
    RetrieveAdd(s, "FIND older");
    RetrieveAdd(s, "FIND newer");
    // Each RETRIEVE steps one entry further back, beginning with the command added last.
    Run("RETRIEVE");
    EXPECT_EQ(g_field, "FIND newer");
    Run("RETRIEVE");
    EXPECT_EQ(g_field, "FIND older");
    // Emptied so that text left by the previous step cannot satisfy the check; which of the two
    // entries comes back is left open.
    g_field.clear();
    Run("RETRIEVE back");
    EXPECT_TRUE(g_field == "FIND newer" || g_field == "FIND older") << g_field;
    FrontendSet(s, nullptr);
}

TEST_F(LumiraGeneral, KeyInsertNeedsTheDataWindow) {
    Task* t = Edit("k.txt", "one\n");
    ASSERT_TRUE(t);
    // Area 2 refuses the key and area 3 accepts it. The mode is compared with its value
    // beforehand, so the test does not depend on how the session starts, and ZINSERT must follow
    // the flag.
    t->focusArea = 2;
    bool before = s->insertMode;
    Run("KEY INSERT");
    EXPECT_EQ(Last(), "INSERT key is not operative in this field.");
    EXPECT_EQ(s->insertMode, before);
    t->focusArea = 3;
    Run("key insert");
    EXPECT_TRUE(Silent());
    EXPECT_NE(s->insertMode, before);
    EXPECT_EQ(VarGet(s, "ZINSERT"), s->insertMode ? "TRUE" : "FALSE");
}

TEST_F(LumiraGeneral, FileListWordsReachTheirCallPoints) {
    Run("FILELIST NEW");
    // FILELIST OPEN arrives at the line command call point, not at the one that opens a folder
    // with a mask.
    Run("filelist open");
    Run("FILELIST SHOW");
    Run("FILELIST RESIZE");
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"new NEW", "linecmds open", "show SHOW", "resize RESIZE"}));
    EXPECT_TRUE(Silent());
}

TEST_F(LumiraGeneral, FileListStandInsSayTheyAreNotBuilt) {
    // A fresh session without FileListCallsSet, so the built-in entries answer.
    TestSession plain;
    plain.session()->edition = "Lumira";
    GeneralCommandsInstall(plain.session());
    plain.Run("FILELIST NEW");
    EXPECT_EQ(plain.LastMessage(), "GPCMD5:  The FILELIST command is not available yet.");
}

TEST_F(LumiraGeneral, CancelOfAModifiedTaskAsksWhenPromptOnCancel) {
    VarSet(s, "ZEDIT.PROMPTONCANCEL", "TRUE");
    Task* t = Edit("c.txt", "one\ntwo\n");
    ASSERT_TRUE(t);
    Modify(t);
    // The answer is laid down before the command because the box asks while CANCEL is running. NO
    // must keep both the task and its modified mark; YES closes it, removes its frame and leaves
    // the file as it was.
    ts.SetAnswers("NO");
    Run("CANCEL");
    EXPECT_EQ(Last(), "Do you really want to exit without saving changes?");
    ASSERT_EQ(SessionGetCurrentTask(s), t);
    EXPECT_TRUE(t->modified);

    ts.SetAnswers("YES");
    Run("CANCEL");
    EXPECT_EQ(SessionGetCurrentTask(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(ts.ReadFile(ts.root() + "/data/c.txt"), "one\ntwo\n");
}

// The prompt variable is not set, so even a modified task goes without a question.
TEST_F(LumiraGeneral, CancelWithoutPromptDropsTheChanges) {
    Task* t = Edit("d.txt", "one\n");
    ASSERT_TRUE(t);
    Modify(t);
    Run("CANCEL");
    EXPECT_TRUE(Silent());
    EXPECT_EQ(SessionGetCurrentTask(s), nullptr);
    EXPECT_EQ(ts.ReadFile(ts.root() + "/data/d.txt"), "one\n");
}

// The frame on top decides: with a file list there, both commands become its end call.
TEST_F(LumiraGeneral, EndAndCancelOfAFileListGoToTheFileList) {
    DisplayFramePush(s, "filelist", "FLIST");
    Run("END");
    Run("CANCEL");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"end", "end"}));
}

TEST_F(LumiraGeneral, OpenUsesTheOpenWithLetter) {
    std::string path = ts.WriteFile("data/my;file.txt", "text\n");
    VarSet(s, "ZOPEN.OPENWITH", "View");
    // The quotes keep the semicolon inside the file name; without them it would split the line
    // into two commands.
    Run("OPEN '" + path + "'");
    Task* t = SessionGetCurrentTask(s);
    ASSERT_TRUE(t) << Last();
    EXPECT_EQ(t->mode, 'V');
    EXPECT_EQ(t->fileSpec, path);
    // Task and frames are cleared so that the second OPEN starts from an idle session like the
    // first.
    TaskDestroy(t);
    DisplayFramePopAll(s);

    VarSet(s, "ZOPEN.OPENWITH", "Xyz");  // no verb of its own: EDIT
    Run("OPEN '" + path + "'");
    t = SessionGetCurrentTask(s);
    ASSERT_TRUE(t) << Last();
    EXPECT_EQ(t->mode, 'E');
}

// A * or ? in the last part of the path makes that part the mask, and a plain folder gets *.*.
// Quotes are removed before the split, and no task is created.
TEST_F(LumiraGeneral, OpenOfAWildcardOrAFolderGoesToTheFileList) {
    ts.WriteFile("data/a.txt", "a\n");
    std::string folder = ts.root() + "/data";
    Run("EDIT " + folder + "/*.txt");
    Run("BROWSE " + folder);
    Run("VIEW '" + folder + "/a?.txt'");
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"open " + folder + " *.txt", "open " + folder + " *.*",
                                        "open " + folder + " a?.txt"}));
    EXPECT_EQ(SessionGetCurrentTask(s), nullptr);
}

TEST_F(LumiraGeneral, OpenOfANameIsRelativeToTheCurrentTask) {
    Edit("first.txt", "1\n");
    ts.WriteFile("data/second.txt", "2\n");
    // The name has no folder, so it is looked up beside first.txt, the file of the current task.
    Run("BROWSE second.txt");
    Task* t = SessionGetCurrentTask(s);
    ASSERT_TRUE(t) << Last();
    EXPECT_EQ(t->fileSpec, ts.root() + "/data/second.txt");
    EXPECT_EQ(t->mode, 'B');
}

TEST_F(LumiraGeneral, EditWithoutANameAsksForOneAtTheFolderInUse) {
    Edit("first.txt", "1\n");
    Run("EDIT");
    EXPECT_EQ(VarGet(s, "ZOPEN.PATH.1"), ts.root() + "/data");
    EXPECT_EQ(VarGet(s, "ZOPEN.TYPE.1"), "*.*");
    EXPECT_EQ(VarGet(s, "ZOPEN.DIRMASK"), "*.*");
    // The dialog is asked for by a message to the main window, so after the command it is still
    // waiting there and the prepared variables can be checked.
    EXPECT_TRUE(UiMessageWaiting(UiMainWindow(), UI_COMMAND));
}

TEST_F(LumiraGeneral, PcmdEditRunsItsOperandsAsCommands) {
    // The semicolon separates two commands: the variable proves that the first ran, the message
    // that the second did.
    Run("PCMDEDIT BACKUP ALWAYS;SPLITF");
    EXPECT_EQ(VarGet(s, "ZBACKUP"), "ALWAYS");
    EXPECT_EQ(Last(), "SPLITF command is obsolete, use new command SPLIT");
}

TEST_F(LumiraGeneral, ReturnEndsEveryTaskAndShowsTheCaption) {
    Edit("one.txt", "1\n");
    Edit("two.txt", "2\n");
    // A dialog on top of the two tasks must not stop RETURN; its frame goes as well.
    DisplayFramePush(s, "dialog", "FIND");
    Run("RETURN");
    EXPECT_EQ(TaskCount(s), 0);
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(UiGetTitle(), MainCaption(s));
}

TEST_F(LumiraGeneral, ReturnStopsAtATaskThatStays) {
    VarSet(s, "ZEDIT.PROMPTONEXIT", "TRUE");
    Task* kept = Edit("one.txt", "1\n");
    Edit("two.txt", "2\n");
    ASSERT_TRUE(kept);
    Modify(kept);
    // The modified task is brought to the front so that RETURN meets it first. CANCEL then stops
    // the whole command, and two.txt, which has no changes, stays open too.
    SwapToTask(s, kept);
    ts.SetAnswers("CANCEL");
    Run("RETURN");
    EXPECT_EQ(TaskCount(s), 2);
    EXPECT_NE(DisplayFrameTop(s), nullptr);
}

// WINDOW on a work area of 1024 x 738 (frame 4, caption 18, menu bar 19).
TEST_F(LumiraGeneral, WindowPlacesTheWindowInTheWorkArea) {
    s->mainPlace = {100, 100, 400, 300, false};
    Run("WINDOW HSIZE HALF HPOS RIGHT VSIZE FULL VPOS TOP");
    EXPECT_TRUE(Silent());
    ASSERT_EQ(g_placed.size(), 1u);
    // Half of 1024 is 512, and right alignment puts x at 1024 - 512 = 512; full height is 738 from
    // the top.
    EXPECT_EQ(g_placed[0], (Placement{512, 0, 512, 738, true}));

    g_placed.clear();
    s->mainPlace = {300, 200, 400, 300, false};
    Run("window vsize half vpos center hsize full hpos left");
    ASSERT_EQ(g_placed.size(), 1u);
    // Half of 738 is 369, and centring gives (738 - 369) / 2 = 184.5, cut to 184. The pairs may
    // come in another order and in lower case.
    EXPECT_EQ(g_placed[0], (Placement{0, 184, 1024, 369, true}));
}

TEST_F(LumiraGeneral, WindowCascadeNearTheRightEdgeShrinks) {
    s->edit.charWidth = 8;
    s->mainPlace = {600, 100, 400, 300, false};
    Run("WINDOW CASCADE");
    ASSERT_EQ(g_placed.size(), 1u);
    // x: 600 - 4 + 32 = 628; the window (400 + 8 wide) would end at 1036, so it is 396 wide.
    EXPECT_EQ(g_placed[0], (Placement{628, 100 - 4 - 37 + 4 + 18, 396, 300 + 8 + 37, true}));
}

TEST_F(LumiraGeneral, WindowNormalMovesOnlyAMaximizedWindow) {
    s->mainPlace = {0, 0, 1024, 700, false};
    Run("WINDOW NORMAL");
    EXPECT_TRUE(g_placed.empty());
    // The same command now has something to undo: it places the window once and clears the flag.
    s->mainPlace.maximized = true;
    Run("WINDOW NORMAL");
    ASSERT_EQ(g_placed.size(), 1u);
    EXPECT_FALSE(s->mainPlace.maximized);
}

TEST_F(LumiraGeneral, WindowSaveThenWindowNameRestoresIt) {
    s->mainPlace = {50, 60, 700, 400, false};
    Run("WINDOWSAVE mywin");
    EXPECT_TRUE(Silent());
    EXPECT_TRUE(OsIsFile(SavedWindowPath(s, "mywin")));
    // The place is changed after saving, so the rectangle below can come only from the saved file,
    // which is found although the name is typed in another case.
    s->mainPlace = {0, 0, 300, 200, true};
    Run("WINDOW NAME MYWIN");
    EXPECT_TRUE(Silent()) << Last();
    ASSERT_EQ(g_placed.size(), 1u);
    // The session keeps the inner area and the UI gets the outer window: x 50 - 4 = 46, y 60 - 41
    // = 19, width 708, height 445.
    EXPECT_EQ(g_placed[0], (Placement{46, 60 - 4 - 37, 708, 400 + 8 + 37, true}));
    EXPECT_FALSE(s->mainPlace.maximized);
}

TEST_F(LumiraGeneral, WindowNameAfterAPairStillRestoresTheName) {
    s->mainPlace = {10, 20, 500, 300, true};
    Run("WINDOWSAVE SAVED1");
    s->mainPlace.maximized = false;
    // The half height (369) leaves no trace in the result, which is 337 high: NAME takes over from
    // the pair before it, with a single move.
    Run("WINDOW VSIZE HALF NAME saved1");
    ASSERT_EQ(g_placed.size(), 1u);
    // Saved while maximized: only moved there, the session's flag untouched.
    EXPECT_EQ(g_placed[0], (Placement{10, 20 - 37, 500, 300 + 37, false}));
}

TEST_F(LumiraGeneral, WindowIsRefusedWhileAFileListIsOnTop) {
    DisplayFramePush(s, "filelist", "FLIST");
    Run("WINDOW HSIZE HALF");
    EXPECT_EQ(Last(), "Not allowed to resize VEK when File List is active.");
    EXPECT_TRUE(g_placed.empty());
}

// The dispatcher is called directly because typed text cannot give it such a number: 0 and 54 lie
// below and above the table. A null session has to be turned away before it is used.
TEST_F(LumiraGeneral, NumbersOutsideTheTableDoNothing) {
    GeneralCommandDispatch(s, "BACKUP", "ALWAYS", 0);
    GeneralCommandDispatch(s, "BACKUP", "ALWAYS", 54);
    GeneralCommandDispatch(nullptr, "BACKUP", "ALWAYS", 3);
    EXPECT_EQ(VarGet(s, "ZBACKUP"), "");
    EXPECT_TRUE(Silent());
}

}  // namespace
