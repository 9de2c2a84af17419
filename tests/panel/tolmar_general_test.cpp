// The Tolmar general commands that leave or switch what is shown (CANCEL, RETURN, SWAP, SWAPBACK,
// KEY INSERT, the scrolling verbs on a menu), and closing the window over edited
// files, driven through the window as a user does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/linelist.h"
#include "core/edit/task.h"
#include "core/files/flist.h"
#include "core/session/frame.h"
#include "core/session/history.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "panel/frames.h"
#include "tests/support/tolmar_fixture.h"

namespace {

using PanelGeneral = TolmarScreen;

// Counts the calls of MenuShown. It is a global because the hook receives only a session; a test
// must set it to 0 before use.
int g_menus = 0;
void MenuShown(Session*) {
    ++g_menus;
}

}  // namespace

TEST_F(PanelGeneral, CancelEndsAnUnchangedTaskAndAsksAboutAChangedOne) {
    EnterStyle("3270");
    std::string path = Open({"one", "two"});
    Command("cancel");
    EXPECT_EQ(TaskCount(s), 0);

    Open({"one", "two"});
    // Only the flag is set and the text stays as read: the question depends on the flag.
    T()->modified = true;
    VarSet(s, "ZEDIT.PROMPTONCANCEL", "TRUE");
    // NO refuses the cancel, so the task stays and is still marked as changed. YES further down
    // ends it without saving.
    ts.SetAnswers("NO");
    Command("cancel");
    EXPECT_EQ(ts.LastMessage(), "Do you really want to exit without saving changes?");
    ASSERT_EQ(TaskCount(s), 1);
    EXPECT_TRUE(T()->modified);
    ts.SetAnswers("YES");
    Command("cancel");
    EXPECT_EQ(TaskCount(s), 0);
    EXPECT_EQ(ts.ReadFile(path), "one\ntwo\n");

    // Without the question a changed task ends unsaved at once.
    Open({"one", "two"});
    T()->modified = true;
    VarSet(s, "ZEDIT.PROMPTONCANCEL", "FALSE");
    ts.ClearMessages();
    Command("cancel");
    EXPECT_EQ(TaskCount(s), 0);
    // An empty message list shows that no question was put.
    EXPECT_TRUE(Messages().empty()) << ts.LastMessage();
}

TEST_F(PanelGeneral, SwapShowsTheOtherTask) {
    EnterStyle("3270");
    Open({"first file"}, "a.txt");
    Open({"second file"}, "b.txt");
    ASSERT_EQ(TaskCount(s), 2);
    ExpectScreen(R"(
 COMMAND ===>
****** **************************** Top of Data **************************** ^
000001 second file
****** ************************** Bottom of Data ***************************


















                                                                             v

)");
    // The file opened last is on top. With two tasks, swap and swapback each land on the other
    // one, so this test does not tell their directions apart.
    Command("swap");
    ExpectScreen(R"(
 COMMAND ===>
****** **************************** Top of Data **************************** ^
000001 first file
****** ************************** Bottom of Data ***************************


















                                                                             v

)");
    Command("swapback");
    ExpectScreen(R"(
 COMMAND ===>
****** **************************** Top of Data **************************** ^
000001 second file
****** ************************** Bottom of Data ***************************


















                                                                             v

)");
}

TEST_F(PanelGeneral, ReturnEndsEveryTaskAndShowsThePrimaryMenu) {
    EnterStyle("3270");
    g_menus = 0;
    PanelStateGet(s)->calls.primaryMenuShow = MenuShown;
    Open({"a"}, "a.txt");
    Open({"b"}, "b.txt");
    // A dialog over the two tasks: RETURN must take it away too, leaving no frame at all. The menu
    // is then shown once, not once per task.
    PanelDisplayFramePush(s, "dialog", "X");
    Command("return");
    EXPECT_EQ(TaskCount(s), 0);
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(g_menus, 1);

    // A task that asks and is answered Cancel stops it with that task shown.
    Open({"a"}, "a.txt");
    T()->modified = true;
    VarSet(s, "ZEDIT.PROMPTONEXIT", "TRUE");
    ts.SetAnswers("CANCEL");
    Command("return");
    EXPECT_EQ(TaskCount(s), 1);
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    // The count is still 1 from the first RETURN: a cancelled one must not bring up the menu.
    EXPECT_EQ(g_menus, 1);
}

TEST_F(PanelGeneral, ScrollingVerbsOnAMenuHaveNoMeaning) {
    DisplayFrameLink(s, "menu", "M");
    struct Case {
        const char* verb;
        const char* message;
    };
    // Verbs are accepted in either case and named in capitals in the message.
    const Case cases[] = {
        {"UP", "GPCMD10:  UP command has no meaning in current context."},
        {"down", "GPCMD15:  DOWN command has no meaning in current context."},
        {"LEFT", "GPCMD20:  LEFT command has no meaning in current context."},
        {"RIGHT", "GPCMD25:  RIGHT command has no meaning in current context."},
        {"top", "GPCMD30:  TOP command has no meaning in current context."},
        {"BOTTOM", "GPCMD35:  BOTTOM command has no meaning in current context."},
    };
    for (const Case& c : cases) {
        Command(c.verb);
        EXPECT_EQ(ts.LastMessage(), c.message);
    }
}

TEST_F(PanelGeneral, ClosingTheWindowOverAnEditedFileAsksFirst) {
    EnterStyle("3270");
    std::string path = Open({"one", "two"});
    VarSet(s, "ZEDIT.PROMPTONEXIT", "TRUE");
    // Row 1 is the command line and row 2 the top marker, so row 4 is the second line; its number
    // and a blank fill columns 1 to 7, so column 8 is its first character. X overtypes the t of
    // two.
    Click(4, 8);
    Chars("X");
    ASSERT_TRUE(T()->modified);
    UiMsg close;
    close.code = UI_CLOSE;
    ts.SetAnswers("CANCEL");
    Send(close);
    EXPECT_EQ(TaskCount(s), 1);
    EXPECT_FALSE(UiQuitting());
    ExpectScreen(R"(
 COMMAND ===>
****** **************************** Top of Data **************************** ^
000001 one
000002 Xwo
****** ************************** Bottom of Data ***************************

















                                                                             v

)");
    // Here NO means close without saving, so the file keeps its old text and the program quits.
    // CANCEL is the answer that stops the close, unlike in the cancel command's question, where NO
    // does.
    ts.SetAnswers("NO");
    Send(close);
    EXPECT_EQ(TaskCount(s), 0);
    EXPECT_TRUE(UiQuitting());
    EXPECT_EQ(ts.ReadFile(path), "one\ntwo\n");
}

// Calls into screens not built yet: their stand-ins until the session's panel calls hold others.
TEST_F(PanelGeneral, EndOfAFileListClosesIt) {
    ts.WriteFile("list/a.txt", "a\n");
    ASSERT_EQ(FlistOpen(s, ts.root() + "/list", "*"), 0) << ts.LastMessage();
    ASSERT_NE(FlistCurrent(s), nullptr);
    PanelGeneralCommandDispatch(s, "END", "", 154);
    EXPECT_EQ(FlistCurrent(s), nullptr);
    const DisplayFrame* top = DisplayFrameTop(s);
    // Either no frame is left or another kind is on top; only a file list still showing would be
    // wrong.
    EXPECT_TRUE(!top || top->kind != "filelist");
}

TEST_F(PanelGeneral, MenuBarButtonPullsDownItsEntry) {
    // Static, because a lambda that captures nothing can still reach it. It keeps its contents
    // between runs of the test, so it is cleared before use.
    static std::vector<int> pulled;
    pulled.clear();
    PanelStateGet(s)->calls.menuBarPulldown = [](Session*, int id) { pulled.push_back(id); };
    DLMAddObj(P(), "MENUBTN", " File ", "MENUBARBTN3", POBJ_BUTTON, 3, 10, 6, 6, 0, 0);
    Click(3, 12);
    EXPECT_EQ(pulled, std::vector<int>{3});
}

// SYSTEM and USERCMD of the Tolmar edition: a shell command with the task's file name in it, and
// a user command that is not there, which leaves the task shown.
TEST_F(PanelGeneral, SystemAndUserCommandsFromATask) {
    EnterStyle("3270");
    Open({"one", "two"});
    std::string copy = ts.root() + "/copy of it.txt";
    VarSet(s, "ZUSERCOPY", copy);
    // The variable names are written in small letters and are replaced before the shell runs. The
    // copy's name holds blanks, so the file can appear under it only if cp gets the name as one
    // argument.
    Command("system nostop cp &zdsn &zusercopy");
    EXPECT_EQ(ts.ReadFile(copy), "one\ntwo\n");
    EXPECT_TRUE(Messages().empty()) << ts.LastMessage();

    Command("usercmd nosuch");
    EXPECT_EQ(ts.LastMessage(),
              "POBJMGR25:  PObjRead: unable to open control file 'NOSUCH.ucmd' for read.");
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    EXPECT_EQ(TaskCount(s), 1);
}
