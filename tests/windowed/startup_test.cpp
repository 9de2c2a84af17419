// The Lumira edition's start and end, headless: the command line, a new user's first start, the
// status window with its short messages, the main window's sizes, the close sequence, dropped
// files and recent-files items, the PF legend's buttons and the menu's commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/history.h"
#include "core/session/msg.h"
#include "core/session/rwfolders.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/window.h"
#include "tests/support/harness.h"
#include "windowed/lumira.h"
#include "windowed/menu.h"
#include "windowed/profile.h"
#include "windowed/status.h"

namespace {

// Runs the edition's start, its window messages and its close on the headless platform. Most tests
// call Start, which prepares a StartupEnv and a profile for LumiraStartup, then send messages with
// UiDispatch or the Headless helpers and check the session, its tasks and the recorded messages.
// After a key, a click or a dropped file, UiPumpPosted has to run before the result is checked.
// TearDown frees the tasks that a test left open.
class LumiraStartTest : public ::testing::Test {
   protected:
    void SetUp() override { s = t.session(); }
    void TearDown() override {
        while (!s->views.tasks.empty()) TaskEndNow(s->views.tasks.back());
    }
    // Starts the edition over the test's read/write root (or, with xdg, a default root made
    // below it), the first-start dialog already answered unless firstRun.
    int Start(std::vector<std::string> args, bool firstRun = false, bool xdg = false) {
        StartupEnv env;
        env.programPath = std::string(VEK_BIN_DIR) + "/LumiraEdition";
        env.userName = "tester";
        env.installVar = std::string(VEK_BIN_DIR) + "/../share/vek/Lumira";
        // Just one of the two roots is named. With xdgDataHome the start makes its own tree,
        // vek/Lumira, below that folder; with rwVar the given folder is the root itself.
        if (xdg)
            env.xdgDataHome = t.root() + "/xdg";
        else
            env.rwVar = t.root() + "/rw";
        env.home = t.root();
        // This file lies below rw, so it answers the dialog only when rwVar names the root. It
        // replaces a profile that a test wrote there earlier.
        if (!firstRun) t.WriteFile("rw/System/tester/VEKRQ.prf", "ZENTERKEYFIRSTTIME=TRUE\n");
        return LumiraStartup(s, env, args);
    }
    // Takes the task out of the list before freeing it, which is also what lets TearDown's loop
    // end. The task has to be in the list still, because erase must not be given the end iterator.
    // Being static, the method gets the session from the task.
    static void TaskEndNow(Task* task) {
        Session* s = TaskGetSession(task);
        s->views.tasks.erase(std::find(s->views.tasks.begin(), s->views.tasks.end(), task));
        TaskRecordFree(task);
    }
    std::string File(const std::string& name, int lines) {
        std::string text;
        for (int i = 1; i <= lines; ++i) text += "line " + std::to_string(i) + "\n";
        return t.WriteFile(name, text);
    }
    Task* Named(const std::string& path) const {
        for (Task* task : s->views.tasks)
            if (TaskGetFileSpec(task) == path) return task;
        return nullptr;
    }
    bool Shown(const std::string& text) const {
        // Kept in a local so that both iterators below belong to the same container.
        auto m = t.Messages();
        return std::find(m.begin(), m.end(), text) != m.end();
    }
    TestSession t;
    Session* s = nullptr;
};

}  // namespace

TEST_F(LumiraStartTest, CommandLineErrorsOpenNothing) {
    std::string a = File("a.txt", 3);
    // A bad option does not make the start fail: it returns 0, shows the message and leaves even
    // the valid a.txt unopened.
    ASSERT_EQ(Start({"-Q", a}), 0);
    EXPECT_TRUE(Shown("Invalid command option 'Q'."));
    EXPECT_EQ(TaskCount(s), 0);

    // One name more than the limit of 32. The whole list is refused, not just the last name.
    std::vector<std::string> many(33, a);
    TestSession t2;
    t.ClearMessages();
    ASSERT_EQ(Start(many), 0);
    EXPECT_TRUE(Shown("Max number of file names is limited to 32'"));
    EXPECT_EQ(TaskCount(s), 0);
}

TEST_F(LumiraStartTest, LineOptionPositionsTheFirstFileOnly) {
    std::string a = File("a.txt", 30), b = File("b.txt", 30);
    ASSERT_EQ(Start({"-L(10,5)", a, b}), 0);
    ASSERT_EQ(TaskCount(s), 2);
    Task* first = Named(a);
    Task* second = Named(b);
    ASSERT_TRUE(first && second);
    LineRecord* top = TaskGetFrameLine(first, 1);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(LineGetNumber(top), 10);
    EXPECT_EQ(first->cursorRow, 1);
    // cursorCol also counts the columns of the line command area, so its width is taken off to get
    // the 5 of -L(10,5).
    EXPECT_EQ(first->cursorCol - TaskGetLcmdWidth(first), 5);
    // The second file's cursor stays on row 0, as the option was spent on the first.
    EXPECT_EQ(second->cursorRow, 0);
    EXPECT_EQ(VarGet(s, "ZEDITVIACMDLINE"), "TRUE");
}

TEST_F(LumiraStartTest, ANewUserIsWelcomedAndAskedToRecoverOptionsLast) {
    // Without a profile and without a named root the start has to make the folders and ask for the
    // Enter key's settings.
    ASSERT_EQ(Start({}, true, true), 0);
    std::vector<std::string> m = t.Messages();
    ASSERT_FALSE(m.empty());
    std::string folder = t.root() + "/xdg/vek/Lumira/System/tester";
    EXPECT_TRUE(OsIsDir(folder));
    // Gives the position of a message, or the size of m when it did not come. A missing text would
    // thus count as later than the others, so made and keys are also compared with the size; first
    // lies between them and needs no check of its own.
    auto at = [&](const std::string& text) {
        return std::find(m.begin(), m.end(), text) - m.begin();
    };
    auto made =
        at("Created READ/WRITE directory for saving of modified options:\n\n" + folder + "\n\n");
    auto first = at("In a moment you will set preferences for certain keyboard settings.");
    auto keys = at("DIALOG KEYSENTER");
    ASSERT_LT(made, static_cast<long>(m.size()));
    EXPECT_LT(made, first);
    EXPECT_LT(first, keys);
    ASSERT_LT(keys, static_cast<long>(m.size()));
    EXPECT_EQ(m.back(), "DIALOG RECOVEROPTIONS");
    EXPECT_EQ(VarGet(s, "ZENTERKEYFIRSTTIME"), "TRUE");
}

TEST_F(LumiraStartTest, AnExistingReadWriteRootMakesNothingAndRecoversNothing) {
    ASSERT_EQ(Start({}), 0);
    EXPECT_FALSE(Shown("DIALOG RECOVEROPTIONS"));
    EXPECT_FALSE(OsExists(t.root() + "/xdg"));
}

TEST_F(LumiraStartTest, AShortMessageIsCutToTheWidthAndStandsUntilTheNextArrowKey) {
    ASSERT_EQ(Start({}), 0);
    s->edit.columns = 40;
    StatusTextSet(s, std::string(50, 'm'));
    // With 40 columns, 36 characters and three dots remain, 39 in all, one less than the width.
    EXPECT_EQ(StatusWindowText(s), std::string(36, 'm') + "...");
    StatusTextShow(s, "something else");  // the clock or a status line
    EXPECT_EQ(StatusWindowText(s), std::string(36, 'm') + "...");
    UiKey down;
    down.code = UIK_DOWN;
    HeadlessKey(static_cast<UiWindow>(s->mainWindow), down);
    UiPumpPosted();
    // The same call as before the key; this time the text gets through, because the arrow key has
    // released the short message.
    StatusTextShow(s, "something else");
    EXPECT_EQ(StatusWindowText(s), "something else");
}

TEST_F(LumiraStartTest, AnUnknownDateFormatIsShownInPlaceOfTheClock) {
    ASSERT_EQ(Start({}), 0);
    VarSet(s, "ZDATEFORMAT", "usa");
    StatusRefresh(s);
    EXPECT_EQ(StatusWindowText(s), "Unknown date/time format: 'usa'");
}

TEST_F(LumiraStartTest, TooSmallAWindowKeepsItsWidth) {
    ASSERT_EQ(Start({}), 0);
    UiWindow main = static_cast<UiWindow>(s->mainWindow);
    int before = s->mainPlace.width;
    // If the width were 0 here, the comparison at the end could hold without a real width having
    // been kept.
    ASSERT_GT(before, 0);
    UiMsg msg;
    msg.window = main;
    msg.code = UI_RESIZE;
    // 32 character widths is too narrow to be accepted. The height stays as it was, so the width
    // is the only change asked for.
    msg.x = 32 * s->edit.charWidth;
    msg.y = s->mainPlace.height;
    UiDispatch(msg);
    EXPECT_TRUE(Shown("At minimum VEK width."));
    EXPECT_EQ(s->mainPlace.width, before);
}

TEST_F(LumiraStartTest, CloseStopsAtATaskThatStaysAndOtherwiseWritesEverything) {
    std::string a = File("a.txt", 3);
    ASSERT_EQ(Start({a}), 0);
    ASSERT_EQ(TaskCount(s), 1);
    VarSet(s, "ZEDIT.PROMPTONEXIT", "TRUE");
    // A modified task with ZEDIT.PROMPTONEXIT set makes the close ask, and the prepared answer
    // "cancel" keeps the task open.
    s->currentTask->modified = true;
    t.SetAnswers("cancel");
    UiMsg close;
    close.window = static_cast<UiWindow>(s->mainWindow);
    close.code = UI_CLOSE;
    UiDispatch(close);
    EXPECT_EQ(TaskCount(s), 1);
    // After a cancelled close the session is not marked as closing and still has a frame on
    // display, so work can go on.
    EXPECT_FALSE(s->closing);
    ASSERT_NE(DisplayFrameTop(s), nullptr);

    // With nothing modified the same message is sent again, and now the task ends.
    s->currentTask->modified = false;
    UiDispatch(close);
    EXPECT_EQ(TaskCount(s), 0);
    LumiraShutdown(s);
    std::string system = t.root() + "/rw/System/tester/";
    for (const char* name : {"VEKRQ.prf", "VEKcurrent.pos", "VEKFileHistory.txt"})
        EXPECT_TRUE(OsIsFile(system + name)) << name;
}

TEST_F(LumiraStartTest, DroppedFilesAndRecentItemsOpenExactlyThatFile) {
    ASSERT_EQ(Start({}), 0);
    // The blank and the semicolon belong to the file name. The drop must open this one path and
    // not break it up at either character.
    std::string odd = t.WriteFile("x;END y.txt", "odd\n");
    HeadlessDropFiles(static_cast<UiWindow>(s->mainWindow), {odd});
    UiPumpPosted();
    ASSERT_EQ(TaskCount(s), 1);
    EXPECT_NE(Named(odd), nullptr);

    std::string amp = t.WriteFile("b&c.txt", "amp\n");
    // In a menu text a single & marks the access key, so the one in the name is doubled.
    // FileHistoryOpen gets this item text and has to turn "b&&c.txt" back into "b&c.txt" to open
    // the right file.
    EXPECT_EQ(FileHistoryItemText(1, amp), "&1  " + t.root() + "/b&&c.txt");
    FileHistoryOpen(s, FileHistoryItemText(1, amp));
    ASSERT_EQ(TaskCount(s), 2);
    EXPECT_NE(Named(amp), nullptr);
}

// The help's work copy in the user's temporary folder never becomes a recent file; a file the
// user opens does, and the folders below the named read/write root came without a box.
TEST_F(LumiraStartTest, TheHelpsWorkCopiesStayOutOfTheRecentFiles) {
    ASSERT_EQ(Start({}), 0);
    EXPECT_TRUE(OsIsDir(t.root() + "/rw/Temp/tester"));
    for (const std::string& m : t.Messages())
        EXPECT_EQ(m.find("Created user directory"), std::string::npos) << m;
    std::string work = t.WriteFile("rw/Temp/tester/$VEKTEMP1.txt", "help text\n");
    std::string mine = t.WriteFile("mine.txt", "mine\n");
    t.Run("EDIT " + work);
    t.Run("EDIT " + mine);
    // Both files did open as tasks, so their different treatment in the history is not due to a
    // failed EDIT.
    ASSERT_EQ(TaskCount(s), 2);
    const auto& files = s->history.files;
    EXPECT_NE(std::find(files.begin(), files.end(), mine), files.end());
    EXPECT_EQ(std::find(files.begin(), files.end(), work), files.end());
}

TEST_F(LumiraStartTest, ALegendButtonRunsItsPfKey) {
    // The profile is written and LumiraStartup called here directly, because Start would put its
    // own one-line profile over this one.
    t.WriteFile("rw/System/tester/VEKRQ.prf",
                "ZENTERKEYFIRSTTIME=TRUE\nZPFSHOW.GLOBAL=TRUE\nZPFSHOW.F13TOF24=TRUE\n"
                "ZPF13.MAP=MYCMD\n");
    t.RecordDispatch();
    StartupEnv env;
    env.programPath = std::string(VEK_BIN_DIR) + "/LumiraEdition";
    env.userName = "tester";
    env.rwVar = t.root() + "/rw";
    ASSERT_EQ(LumiraStartup(s, env, {}), 0);
    t.RecordDispatch();  // start-up installed the edition's own dispatchers
    LumiraProfile* l = LumiraProfileState(s);
    // The buttons are counted from 0, so index 12 is F13. Only the row F13 to F24 is switched on,
    // which is why the button at index 0, for F1, has to be hidden.
    UiWindow button = static_cast<UiWindow>(l->legendButtons[12]);
    EXPECT_TRUE(UiWindowVisible(button));
    EXPECT_FALSE(UiWindowVisible(static_cast<UiWindow>(l->legendButtons[0])));
    HeadlessClick(button);
    UiPumpPosted();
    bool ran = false;
    // The whole record is searched, so the test does not depend on MYCMD being the first or only
    // command dispatched.
    for (const DispatchRecord& r : t.Dispatched()) ran = ran || r.text == "MYCMD";
    EXPECT_TRUE(ran);
}

TEST_F(LumiraStartTest, MenuItemsRunTheirCommands) {
    ASSERT_EQ(Start({}), 0);
    t.RecordDispatch();
    const UiMenuItem* item = UiMenuFind(static_cast<UiWindow>(s->mainWindow), 330);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text, "Standard File List...");
    UiMsg pick;
    pick.window = static_cast<UiWindow>(s->mainWindow);
    pick.code = UI_COMMAND;
    pick.id = 330;
    UiDispatch(pick);
    pick.id = 390;  // task: SAVE, nothing without a task
    UiDispatch(pick);
    // Two picks leave one record: 330 was dispatched and 390 added nothing.
    ASSERT_EQ(t.Dispatched().size(), 1u);
    EXPECT_EQ(t.Dispatched()[0].verb, "LISTFILE");
    pick.id = 118;
    UiDispatch(pick);
    EXPECT_NE(t.LastMessage().find("To search multiple files for a text string"),
              std::string::npos);
}

TEST_F(LumiraStartTest, TheProgressWindowShowsItsTextAndCannotBeClosed) {
    ASSERT_EQ(Start({}), 0);
    ProgressShow(s, "FIND in files");
    ProgressSetText(s, "/w/a.txt");
    UiWindow progress = static_cast<UiWindow>(LumiraProfileState(s)->progressWindow);
    ASSERT_NE(progress, 0);
    EXPECT_TRUE(UiWindowVisible(progress));
    // The window's own text is the title given to ProgressShow; the path set afterwards does not
    // replace it.
    EXPECT_EQ(UiWindowText(progress), "FIND in files");
    UiMsg close;
    close.window = progress;
    close.code = UI_CLOSE;
    UiDispatch(close);
    EXPECT_TRUE(UiWindowVisible(progress));  // the user cannot close it
    ProgressHide(s);
    EXPECT_FALSE(UiWindowVisible(progress));
}

TEST_F(LumiraStartTest, ASharedStartupMacroRunsOnlyWhenNoOneElseCouldHavePlantedIt) {
    std::string shared = t.WriteFile("rw/System/AllUsers/VEKINIT.C", "// shared\n");
    std::string own = t.WriteFile("rw/System/tester/VEKINIT.C", "// own\n");
    // No start runs in this test, so the root and the user name that lead to the two macro files
    // are set by hand.
    s->rwRoot = t.root() + "/rw";
    s->userName = "tester";
    OsChmod(shared, 0644);
    // Both files exist, so the shared one comes before the user's own as long as only its owner
    // may write it.
    EXPECT_EQ(StartupMacroPath(s), shared);
    OsChmod(shared, 0666);  // others may write it: the user's own runs instead
    EXPECT_EQ(StartupMacroPath(s), own);
    EXPECT_NE(t.LastMessage().find(shared), std::string::npos);
}

TEST(LumiraEditPopup, ItemsFromTheSettingWithSeparatorsCounted) {
    TestSession t;
    // Ids run from 50 in the order of the entries. The empty entries after CUT and after the last
    // comma give no item and use no id, so COPY is 51, and PASTE is 53 because the dashes used up
    // 52.
    VarSet(t.session(), "ZEDIT.POPUP", "CUT,,COPY,--------,PASTE,");
    std::vector<UiMenuItem> items = EditPopupMenuBuild(t.session());
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].id, 50);
    EXPECT_EQ(items[0].text, "CUT");
    EXPECT_EQ(items[1].id, 51);
    EXPECT_EQ(items[2].id, 0);  // the separator takes id 52
    EXPECT_EQ(items[3].id, 53);
    EXPECT_EQ(items[3].text, "PASTE");
}

TEST_F(LumiraStartTest, ADialogOnTopMovesAlongWithTheMainWindow) {
    ASSERT_EQ(Start({}), 0);
    UiWindow main = static_cast<UiWindow>(s->mainWindow);
    DisplayFramePush(s, "dialog", "TEST");
    UiDialogTemplate dialog;
    dialog.title = "Test";
    dialog.x = 10, dialog.y = 10, dialog.w = 100, dialog.h = 50;
    UiRect before, after;
    // The dialog is open only while UiDialogRun runs, so the move is sent from this callback, with
    // the dialog's place taken before and after it. UiDialogEnd then lets UiDialogRun return.
    HeadlessOnDialog([&](UiWindow d) {
        before = UiWindowRect(d);
        UiMsg move;
        move.window = main;
        move.code = UI_MOVE;
        move.x = s->mainPlace.x + 30;
        move.y = s->mainPlace.y + 20;
        UiDispatch(move);
        after = UiWindowRect(d);
        UiDialogEnd(d, 1);
    });
    UiDialogRun(main, dialog, nullptr, nullptr);
    // The callback refers to locals of this test, so it is removed before they go out of scope.
    HeadlessOnDialog(nullptr);
    // The dialog shifts by the distance the main window moved, 30 and 20, and keeps its width.
    EXPECT_EQ(after.x, before.x + 30);
    EXPECT_EQ(after.y, before.y + 20);
    EXPECT_EQ(after.w, before.w);
    DisplayFramePop(s);
}
