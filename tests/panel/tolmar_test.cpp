// The Tolmar edition as a program, without a screen: start-up in its order, the files of the
// command line, the start-up macro and the histories, closing by ending every display frame,
// shutdown writing the histories, the profile and the window's place; the general commands it
// answers now, PRINT of the screen, short messages on the status row, typed commands kept for
// RETRIEVE.
#include "panel/tolmar.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/edit/linelist.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/files/flist.h"
#include "core/session/alias.h"
#include "core/session/frame.h"
#include "core/session/history.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "panel/colorscheme.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "panel/frames.h"
#include "panel/general_commands.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/profile.h"
#include "panel/startup.h"
#include "platform/os/dirscan.h"
#include "platform/os/env.h"
#include "platform/os/files.h"
#include "platform/print/recordsink.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"
#include "tests/support/harness.h"

namespace {

// What the call points saw, in order.
std::vector<std::string> g_events;

Session* S() {
    return SessionGet();
}

std::string Count() {
    return " retrieve=" + std::to_string(RetrieveCount(S()));
}

int RecordMacro(Session*, std::string_view text) {
    g_events.push_back("macro " + std::string(text) + Count());
    return 0;
}

void RecordDialog(Session*, std::string_view name) {
    g_events.push_back("dialog " + std::string(name) + Count());
}

void RecordMenu(Session*, std::string_view name) {
    g_events.push_back("menu " + std::string(name));
}

// A dialog started after the files of the command line: first the task that opened (its file
// and mode; "after-profile" when it took the editor options, which are read with the profile),
// then the dialog.
void RecordOpenAndDialog(Session* s, std::string_view name) {
    if (Task* task = s->currentTask)
        g_events.push_back("open " + task->fileSpec + " " + task->mode +
                           (task->hScrollAtEdge ? " after-profile" : ""));
    RecordDialog(s, name);
}

class TolmarTest : public ::testing::Test {
   protected:
    void SetUp() override {
        g_events.clear();
        s = t.session();
        env.programPath = t.root() + "/inst/bin/TolmarEdition";
        env.userName = "tester";
        env.installVar = std::string(VEK_BIN_DIR) + "/../share/vek/Tolmar";
        env.rwVar = t.root() + "/rw";
        env.home = t.root() + "/home";
        // A user who has started the program before: the first start's set-up dialogs have
        // their own tests.
        VarSet(s, "ZONETIME", "TRUE");
        PanelCalls& calls = PanelStateGet(s)->calls;
        calls.dialogStart = RecordDialog;
        calls.menuRead = RecordMenu;
    }
    void TearDown() override {
        while (Task* task = s->currentTask) TaskDestroy(task);
    }

    std::string UserSystem() const { return t.root() + "/rw/System/tester"; }
    void WriteProfile(const std::string& text) { t.WriteFile("rw/System/tester/VEKRQ.prf", text); }

    int Start(const std::vector<std::string>& args = {}) {
        int rc = TolmarStartup(s, env, args);
        if (rc == 0) s->hooks.macroRun = RecordMacro;
        return rc;
    }

    // A start without files: it shows the primary option menu (the recorder reads it, so no
    // frame is pushed); the events after it are the test's own.
    void StartToMenu() {
        ASSERT_EQ(Start(), 0);
        ASSERT_EQ(g_events, std::vector<std::string>{"menu PrimeOptLegacy"});
        g_events.clear();
    }

    // Types a command into the command field and presses Enter.
    void Type(std::string_view text) {
        Panel* p = SessionGetPanel(s);
        PanelCursorToCommandField(p);
        for (char c : text) PanelTypeChar(p, static_cast<unsigned char>(c));
        PanelEnter(p);
    }

    // The terminal took a new size.
    void Resize(int columns, int rows) {
        UiMsg resize;
        resize.window = s->mainWindow;
        resize.code = UI_RESIZE;
        resize.x = columns;
        resize.y = rows;
        UiSend(resize);
    }

    // The message loop until the program ends (the headless backend closes the window when
    // nothing is left to do), then shutdown.
    void RunToEnd() {
        UiRunLoop();
        TolmarShutdown(s);
    }

    TestSession t;
    Session* s = nullptr;
    StartupEnv env;
};

}  // namespace

TEST_F(TolmarTest, StartUpRunsInTheEditionsOrder) {
    t.WriteFile("rw/System/tester/VEKPcmdHistory.txt", "find a\nfind b\n");
    t.WriteFile("rw/System/AllUsers/VEKINIT.C", "main() {}\n");
    t.WriteFile("rw/System/tester/VEKINIT.C", "main() {}\n");
    WriteProfile("ZMENUSTYLE=MenuBar\n");
    t.WriteFile("a.txt", "x\n");
    PanelStateGet(s)->calls.dialogStart = RecordOpenAndDialog;
    // The macro call point is in place before start-up, so the one of the test records it.
    s->hooks.macroRun = RecordMacro;
    ASSERT_EQ(TolmarStartup(s, env, {"-B", t.root() + "/a.txt", "-SDIALOG AFTERFILES"}), 0);

    EXPECT_EQ(g_events, (std::vector<std::string>{
                            "open " + t.root() + "/a.txt B after-profile",
                            "dialog AFTERFILES retrieve=0",
                            "macro " + t.root() + "/rw/System/AllUsers/VEKINIT.C retrieve=0",
                        }));
    EXPECT_EQ(RetrieveCount(s), 2);  // the histories come after the macro
    EXPECT_EQ(SessionGetRetrieve(s, 1), "find a");
    EXPECT_TRUE(s->startedWithArgs);
    EXPECT_EQ(VarGet(s, "ZEDITVIACMDLINE"), "TRUE");
    EXPECT_EQ(VarGet(s, "ZVEKEDITION"), "Tolmar");
    EXPECT_EQ(VarGet(s, "ZATTRCHOICE"), "'Ignore','MustBeOn','MustBeOff'");
    // The profile's old menu style becomes ModernH, and the menu bar takes row 1.
    EXPECT_EQ(VarGet(s, "ZMENUSTYLE"), "ModernH");
    EXPECT_TRUE(PanelStateGet(s)->menuBarShown);
    Panel* p = SessionGetPanel(s);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->commandRow, 2);
    PanelObject* first = PanelFindObject(p, "MENUBTN");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, " File ");
    EXPECT_EQ(first->command, "MENUBARBTN1");
    // The task opened names the window.
    EXPECT_EQ(UiGetTitle().rfind(" a.txt  Path=" + t.root() + "/", 0), 0u) << UiGetTitle();
    EXPECT_TRUE(t.Messages().empty()) << t.LastMessage();
}

TEST_F(TolmarTest, NewUserOnTheDefaultRootIsToldAndRecoversOptionsLast) {
    env.rwVar.clear();
    s->hooks.macroRun = RecordMacro;
    ASSERT_EQ(TolmarStartup(s, env, {}), 0);
    std::string root = t.root() + "/home/.local/share/vek/Tolmar";
    EXPECT_TRUE(OsIsDir(root + "/System/tester"));
    ASSERT_FALSE(t.Messages().empty());
    EXPECT_EQ(t.Messages()[0], "Created READ/WRITE directory for saving of modified options:\n\n" +
                                   root + "/System/tester\n\n");
    // The primary option menu of a start without files, then the recovery of options.
    EXPECT_EQ(g_events, (std::vector<std::string>{"menu PrimeOptLegacy",
                                                  "dialog RECOVEROPTIONS retrieve=0"}));
    EXPECT_FALSE(s->startedWithArgs);
    EXPECT_EQ(UiGetTitle(), "VEK");
}

TEST_F(TolmarTest, SharedReadWriteRootMakesOnlyTheUsersFoldersWithTheirMessages) {
    std::string rw = t.root() + "/shared";
    OsMakeDirs(rw, 0755);
    env.rwVar = rw;
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(t.Messages(),
              (std::vector<std::string>{
                  "Created user directory for VEK options files:\n\n" + rw + "/System/tester",
                  "Created user directory for VEK temporary files:\n\n" + rw + "/Temp/tester",
              }));
    // No RECOVEROPTIONS (start-up made no folder of its own): only the primary option menu.
    EXPECT_EQ(g_events, std::vector<std::string>{"menu PrimeOptLegacy"});
}

TEST_F(TolmarTest, UnusableAccountNameStopsStartUp) {
    env.userName = "../x";
    EXPECT_EQ(TolmarStartup(s, env, {}), -1);
    EXPECT_EQ(s->mainWindow, 0);
}

TEST_F(TolmarTest, UserNameComesFromTheAccountNotTheEnvironment) {
    setenv("USERNAME", "somebody-else", 1);
    EXPECT_EQ(StartupEnvFromSystem().userName, OsUserName());
    unsetenv("USERNAME");
}

TEST_F(TolmarTest, FilesOfTheCommandLineOpenUntilOneFails) {
    t.WriteFile("one", "1\n");
    t.WriteFile("never", "2\n");
    OsMakeDirs(t.root() + "/dir", 0700);
    std::string bad = t.root() + "/one/bad";  // below a file: it cannot be opened
    ASSERT_EQ(Start({"-V", t.root() + "/one", t.root() + "/dir", bad, t.root() + "/never",
                     "-SDIALOG NOTRUN"}),
              0);
    ASSERT_EQ(TaskCount(s), 1);
    EXPECT_EQ(s->currentTask->fileSpec, t.root() + "/one");
    EXPECT_EQ(s->currentTask->mode, 'V');
    EXPECT_TRUE(s->currentTask->hScrollAtEdge);  // opened after the profile and its options
    EXPECT_TRUE(g_events.empty());               // the -S commands stay unrun
    // The folder became a file list opened in view mode.
    EXPECT_EQ(VarGet(s, "ZFLOPTION.OPENWITH"), "View");
    ASSERT_NE(FlistCurrent(s), nullptr);
    EXPECT_EQ(FlistCurrent(s)->paths.front(), t.root() + "/dir/");
    EXPECT_EQ(FlistCurrent(s)->openWith, 'V');
    EXPECT_EQ(t.Messages(), (std::vector<std::string>{"FILE5:  Access denied:\n\n" + bad}));
}

// The last-edit checkpoint is a call that a later screen puts into the session's panel calls.
TEST_F(TolmarTest, WithoutFilesTheCheckpointsFileOpensAndClosingRecordsTheTask) {
    static std::string file, recorded;
    file = t.WriteFile("last.txt", "a\nb\nc\n");
    recorded.clear();
    PanelCalls& calls = PanelStateGet(s)->calls;
    calls.checkpointRead = [](Session*, std::string* path, long* line, char* mode) {
        *path = file;
        *line = 2;
        *mode = 'B';
        return true;
    };
    calls.checkpointWrite = [](Session*, Task* task) { recorded = task->fileSpec; };
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(TaskCount(s), 1);
    EXPECT_EQ(s->currentTask->fileSpec, file);
    EXPECT_EQ(s->currentTask->mode, 'B');
    EXPECT_TRUE(s->startedWithArgs);
    TolmarCloseRequest(s);
    EXPECT_EQ(recorded, file);
    EXPECT_EQ(TaskCount(s), 0);
    EXPECT_TRUE(UiQuitting());
}

// -R merges a message file into the first file of the command line, its name quoted whole.
TEST_F(TolmarTest, MessageFileOfTheCommandLineMergesIntoTheFirstFile) {
    std::string first = t.WriteFile("src/prog.c", "a\nb\nc\n");
    std::string second = t.WriteFile("src/other.c", "x\n");
    std::string errors = t.WriteFile("my errors/prog's.err", "prog.c\nprog.c(2) : bad b\n");
    ASSERT_EQ(Start({"-R" + errors, first, second}), 0);
    ASSERT_EQ(TaskCount(s), 2);
    Task* task = TaskList(s)[0]->fileSpec == first ? TaskList(s)[0] : TaskList(s)[1];
    ASSERT_EQ(task->fileSpec, first);
    LineRecord* b = TaskGetDataLine(task, 2);
    ASSERT_EQ(b->prev->kind, LineKind::NOTE);
    EXPECT_EQ(LineView(b->prev), "bad b");
    EXPECT_FALSE(task->modified);
    EXPECT_TRUE(t.Messages().empty()) << t.LastMessage();
}

TEST_F(TolmarTest, FileOfTheCommandLineOpensAsATaskAndEndClosesTheProgram) {
    std::string path = t.WriteFile("a.txt", "one\ntwo\n");
    ASSERT_EQ(Start({path}), 0);
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    ASSERT_EQ(TaskCount(s), 1);
    EXPECT_EQ(s->currentTask->fileSpec, path);
    Type("end");
    EXPECT_EQ(TaskCount(s), 0);
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
    RunToEnd();
    EXPECT_TRUE(UiQuitting());
    EXPECT_TRUE(t.Messages().empty()) << t.LastMessage();
}

TEST_F(TolmarTest, ModifiedTaskAnsweredCancelKeepsTheProgramRunning) {
    std::string path = t.WriteFile("a.txt", "one\n");
    ASSERT_EQ(Start({path}), 0);
    for (int i = 0; i < 3; ++i) PanelDisplayFramePush(s, "dialog", std::to_string(i));
    ASSERT_NE(s->currentTask, nullptr);
    s->currentTask->modified = true;
    VarSet(s, "ZEDIT.PROMPTONEXIT", "TRUE");
    t.SetAnswers("CANCEL");
    TolmarCloseRequest(s);
    EXPECT_EQ(t.LastMessage(), "File modified, save changes?\n\n" + path);
    EXPECT_EQ(TaskCount(s), 1);
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    EXPECT_FALSE(s->closing);
    EXPECT_FALSE(UiQuitting());

    t.SetAnswers("NO");
    TolmarCloseRequest(s);
    EXPECT_EQ(TaskCount(s), 0);
    EXPECT_TRUE(UiQuitting());
    EXPECT_EQ(t.ReadFile(path), "one\n");
}

// An exit macro that ends its task during SAVE: END saves on the way out, CANCEL answered YES
// lets the edit go, answered NO keeps the task and the SAVE goes on; nothing stays beside the file.
TEST_F(TolmarTest, ExitMacroThatEndsTheTaskDuringSave) {
    struct Case {
        const char* macro;
        const char* answer;  // to "exit without saving?"
        const char* onDisk;
        int tasks;
    };
    for (const Case& c : {Case{"END", "", "xyz\n", 0}, Case{"CANCEL", "YES", "abc\n", 0},
                          Case{"CANCEL", "NO", "xyz\n", 1}}) {
        SCOPED_TRACE(std::string(c.macro) + " " + c.answer);
        const std::string folder = std::string("x") + c.macro + c.answer;
        std::string path = t.WriteFile(folder + "/x.txt", "abc\n");
        VarSet(s, "ZEDIT.PROMPTONCANCEL", "TRUE");
        t.SetAnswers(c.answer);
        ASSERT_EQ(Start({std::string("-X") + c.macro, path, "-SCHANGE abc xyz;SAVE"}), 0);
        EXPECT_EQ(TaskCount(s), c.tasks);
        EXPECT_EQ(t.ReadFile(path), c.onDisk);
        // The file and its backup copy, and nothing more.
        for (const auto& e : std::filesystem::directory_iterator(t.root() + "/" + folder)) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name == "x.txt" || name == "x.txt.bak") << name;
        }
        while (s->currentTask) {
            s->currentTask->modified = false;
            TaskEnd(s->currentTask);
        }
        DisplayFramePopAll(s);
    }
}

TEST_F(TolmarTest, ShutdownWritesHistoriesProfileAndWindowPlace) {
    WriteProfile(
        "ZFOO=bar\nZHISTORY.FILEPATH.1=/old\nZHISTORY.FILEPATH.2=/new\n"
        "ZHISTORY.FILETYPE.1=*.cbl\nZHISTORY.PCMD.1=ignored\n");
    t.WriteFile("rw/System/tester/VEKFileHistory.txt", "/x/recent.txt\n");
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(PathHistoryGet(s, 0), "/new");
    Type("find abc");
    RunToEnd();
    std::string profile = t.ReadFile(UserSystem() + "/VEKRQ.prf");
    EXPECT_NE(profile.find("ZFOO=bar\n"), std::string::npos);
    EXPECT_NE(profile.find("ZCOLORSCHEME=3270BLUE\n"), std::string::npos);
    EXPECT_NE(profile.find("ZHISTORY.FILEPATH.1=/old\nZHISTORY.FILEPATH.2=/new\n"
                           "ZHISTORY.FILETYPE.1=*.cbl\n"),
              std::string::npos);
    EXPECT_EQ(profile.find("ZHISTORY.PCMD"), std::string::npos);
    EXPECT_EQ(t.ReadFile(UserSystem() + "/VEKPcmdHistory.txt"), "find abc\n");
    EXPECT_EQ(t.ReadFile(UserSystem() + "/VEKFileHistory.txt").substr(0, 14), "/x/recent.txt\n");
    EXPECT_EQ(t.ReadFile(UserSystem() + "/VEKcurrent.pos"),
              "X_POS=0\nY_POS=0\nX_EXTENT=80\nY_EXTENT=24\nMAXIMIZED=FALSE");
}

TEST_F(TolmarTest, UnknownHistoryLineOfTheProfileIsNamed) {
    WriteProfile("ZHISTORY.OTHER.1=x\n");
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(t.Messages(),
              std::vector<std::string>{"PROFILE5:  Unknown history var found in VEK global profile "
                                       "'ZHISTORY.OTHER.1'"});
}

TEST_F(TolmarTest, TypedCommandsAreKeptExceptSecrets) {
    ASSERT_EQ(Start(), 0);
    AliasAdd(s, &s->aliasCmds, "HIDEIT ENCRYPT");
    for (const char* typed :
         {"find abc", "up", "find x;encrypt mykey", "hideit mykey", "DECRYPT k", "locate 5"})
        Type(typed);
    RunToEnd();
    EXPECT_EQ(t.ReadFile(UserSystem() + "/VEKPcmdHistory.txt"), "locate 5\nfind abc\n");
}

TEST_F(TolmarTest, ClosingEndsEveryFrameHoweverMany) {
    StartToMenu();
    for (int i = 0; i < 100; ++i) PanelDisplayFramePush(s, "dialog", std::to_string(i));
    PanelDisplayFramePush(s, "menu", "M");
    TolmarCloseRequest(s);
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
    EXPECT_TRUE(UiQuitting());
    // Menus and dialogs are not shown again on the way down.
    EXPECT_TRUE(g_events.empty());
}

TEST_F(TolmarTest, TaskAnsweredCancelKeepsTheProgramRunning) {
    StartToMenu();
    Task* task = TaskNewFromLines(s, {"x"}, 'E', t.root() + "/a.txt");
    ASSERT_NE(task, nullptr);
    PanelDisplayFramePush(s, "task", task->fileSpec);
    for (int i = 0; i < 70; ++i) PanelDisplayFramePush(s, "dialog", std::to_string(i));
    // The task is changed, and the user answers Cancel when asked to save it.
    task->modified = true;
    VarSet(s, "ZEDIT.PROMPTONEXIT", "TRUE");
    t.SetAnswers("CANCEL");
    t.ClearMessages();
    TolmarCloseRequest(s);
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    EXPECT_EQ(s->frames.size(), 1u);
    EXPECT_EQ(TaskCount(s), 1);
    EXPECT_FALSE(s->closing);
    EXPECT_FALSE(UiQuitting());
    EXPECT_EQ(t.Messages(),
              std::vector<std::string>{"File modified, save changes?\n\n" + task->fileSpec});
    EXPECT_TRUE(g_events.empty());  // no dialog was shown again on the way down

    // A task that ends (not saved) lets the close go on to the end.
    t.SetAnswers("NO");
    TolmarCloseRequest(s);
    EXPECT_EQ(TaskCount(s), 0);
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
    EXPECT_TRUE(UiQuitting());
}

TEST_F(TolmarTest, EndWithNoFrameAndExitCloseTheProgram) {
    ASSERT_EQ(Start(), 0);
    Type("end");
    RunToEnd();
    EXPECT_TRUE(UiQuitting());
    EXPECT_TRUE(t.Messages().empty()) << t.LastMessage();
}

TEST_F(TolmarTest, DialogsAndMenusOfLaterScreensShowNothing) {
    StartToMenu();
    Type("dialog colors");
    Type("menu keys");
    EXPECT_EQ(g_events, (std::vector<std::string>{"dialog COLORS retrieve=1", "menu keys"}));
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
    // A frame of such a screen shown again reaches the call point once, and nothing loops.
    g_events.clear();
    PanelDisplayFramePush(s, "dialog", "colors");
    PanelFrameRedraw(s);
    EXPECT_EQ(g_events, std::vector<std::string>{"dialog COLORS retrieve=2"});
    EXPECT_EQ(s->frames.size(), 1u);
    // MENU END leaves a menu on top, and only a menu.
    Type("menu end");
    EXPECT_EQ(s->frames.size(), 1u);
    PanelDisplayFramePush(s, "menu", "keys");
    Type("menu end");
    EXPECT_EQ(DisplayFrameTop(s)->kind, "dialog");
    EXPECT_TRUE(t.Messages().empty()) << t.LastMessage();
    Type("fontset");
    EXPECT_EQ(t.LastMessage().rfind("FONTSET15:  FONTSET requires five parameters", 0), 0u)
        << t.LastMessage();
}

TEST_F(TolmarTest, PrintOfAMenuOrDialogPrintsTheScreenUnderItsName) {
    ASSERT_EQ(Start(), 0);
    static RecordSinkState printed;
    s->edit.print.open = [](Session*, const PrintSetup&, std::string*, std::string*) {
        return RecordSinkCreate(&printed, 595, 842, {12, 7});
    };
    for (const char* kind : {"menu", "dialog"}) {
        printed = RecordSinkState{};
        PanelDisplayFramePush(s, kind, "abc");
        t.ClearMessages();
        Type("print");
        EXPECT_TRUE(t.Messages().empty()) << kind << ": " << t.LastMessage();
        bool titled = false;
        for (const RecordedDraw& d : printed.draws)
            titled |= d.text.find(std::string(kind) == "menu" ? "Menu 'ABC'" : "Dialog 'ABC'") !=
                      std::string::npos;
        EXPECT_TRUE(titled) << kind;
    }
}

TEST_F(TolmarTest, PrintScreenWritesTheScreenWithItsTitle) {
    ASSERT_EQ(Start(), 0);
    PanelDisplayFramePush(s, "dialog", "abc");
    UiSetTitle("VEK - a dialog");
    Panel* p = SessionGetPanel(s);
    DLMAddObj(p, "T", "Some text   ", "", POBJ_STATIC, 4, 3, 12, 12, 0, 3);
    DLMAddObj(p, "ARROW", "  ", "", POBJ_BUTTON, 4, 20, 2, 2, 0, 2);
    DLMAddObj(p, "OK", " OK ", "", POBJ_BUTTON, 5, 2, 4, 4, 0, 2);
    // The printed pages go to a recording sink.
    static RecordSinkState printed;
    printed = RecordSinkState{};
    s->edit.print.open = [](Session*, const PrintSetup&, std::string*, std::string*) {
        return RecordSinkCreate(&printed, 595, 842, {12, 7});
    };
    EXPECT_EQ(PanelPrintScreen(p), 0);
    // The title, then the screen's rows as they stand; empty rows print nothing.
    std::vector<std::string> texts;
    for (const RecordedDraw& d : printed.draws)
        if (d.kind == RecordedDraw::TEXT) texts.push_back(d.text);
    const std::vector<std::string> rows{" VEK - a dialog", " COMMAND ===>", "  Some text", "  OK"};
    EXPECT_NE(std::search(texts.begin(), texts.end(), rows.begin(), rows.end()), texts.end())
        << ::testing::PrintToString(texts);
    EXPECT_TRUE(t.Messages().empty()) << t.LastMessage();
    // The work file is gone once printed.
    int left = 0;
    OsDirScan(t.root() + "/rw/Temp/tester", [&](const OsDirItem& item) {
        left += std::string_view(item.name).starts_with("VEKprintscreen");
        return true;
    });
    EXPECT_EQ(left, 0);

    VarSet(s, "ZPATH.TEMP", t.root() + "/missing");
    EXPECT_EQ(PanelPrintScreen(p), -1);
    EXPECT_EQ(t.LastMessage(),
              "DLM145:  Unable to open '" + t.root() +
                  "/missing/VEKprintscreen.txt' temporary work file for screen print.");
}

TEST_F(TolmarTest, ShortMessagesShowOnTheStatusRowUntilEnter) {
    ASSERT_EQ(Start(), 0);
    MsgActionAdd(s, "TEST5", "ShowShortMsg");
    ShowMsg(s, "TEST5", "Saved & done");
    Panel* p = SessionGetPanel(s);
    PanelObject* status = PanelFindObject(p, "STATUS");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(PanelObjectGetValue(p, status), "TEST5: Saved & done");
    int fg, bg;
    PanelColorSelectorGet(s, PE_MESSAGELINE, &fg, &bg);
    EXPECT_EQ(status->bg, bg);
    EXPECT_TRUE(s->shortMsgShown);
    PanelSetStatus(p, "clock");  // held back while the message is up
    EXPECT_EQ(PanelObjectGetValue(p, status), "TEST5: Saved & done");
    PanelEnter(p);
    EXPECT_FALSE(s->shortMsgShown);
    EXPECT_EQ(PanelObjectGetValue(p, status), "");
    PanelColorSelectorGet(s, PE_STATUSLINE, &fg, &bg);
    EXPECT_EQ(status->bg, bg);
}

TEST_F(TolmarTest, PanelNeverGrowsPastItsLimitsOnAResize) {
    ASSERT_EQ(Start(), 0);
    Resize(400, 300);
    Panel* p = SessionGetPanel(s);
    EXPECT_EQ(p->rows, 200);
    EXPECT_EQ(p->columns, 255);
    Resize(10, 5);
    p = SessionGetPanel(s);
    EXPECT_EQ(p->rows, 16);
    EXPECT_EQ(p->columns, 42);
}

TEST_F(TolmarTest, ResizeShowsTheTopFrameAgain) {
    StartToMenu();
    PanelDisplayFramePush(s, "dialog", "colors");
    Resize(100, 30);
    EXPECT_EQ(g_events, std::vector<std::string>{"dialog COLORS retrieve=0"});
    EXPECT_EQ(PanelGetColumns(SessionGetPanel(s)), 100);
}

TEST_F(TolmarTest, PostedCommandsRunThroughTheRunner) {
    StartToMenu();
    UiPostCommand(s->mainWindow, "DIALOG POSTED");
    UiPumpPosted();
    EXPECT_EQ(g_events, std::vector<std::string>{"dialog POSTED retrieve=0"});
}

TEST_F(TolmarTest, NewSchemeRebuildsThePanelInItsColours) {
    ASSERT_EQ(Start(), 0);
    ColorScheme scheme = ColorSchemeCurrent(s);
    scheme.elements[PE_STATUSLINE] = {1, 5};
    ColorSchemeSet(s, scheme);
    PanelObject* status = PanelFindObject(SessionGetPanel(s), "STATUS");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->fg, 1);
    EXPECT_EQ(status->bg, 5);
}
