// The Tolmar recent-files list: the file history's paths as rows of name and folder, line
// commands that open the files or take them off the history, and refusals that change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/history.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "panel/dialog_recent.h"
#include "tests/panel/propsheet_fixture.h"

namespace {

class RecentFiles : public ListDialogScreen {
   protected:
    void SetUp() override {
        ListDialogScreen::SetUp();
        Open({"one"});
        ts.ClearMessages();
    }
    // The history holds the paths (written to the user's history file), then REDIT.
    void Show(const std::vector<std::string>& paths) {
        s->history.files.fill(kFileHistoryPlaceholder);
        for (size_t i = 0; i < paths.size(); ++i) s->history.files[i] = paths[i];
        FileHistorySave(s);
        Command("REDIT");
    }
    std::string File(const std::string& name) { return ts.WriteFile("hist/" + name, "x\n"); }
    std::string HistoryFile() {
        return ts.ReadFile(UserFolderPath(s, "System") + "/VEKFileHistory.txt");
    }
};

TEST_F(RecentFiles, AnEmptyHistoryShowsNoList) {
    Show({});
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"DLGRECENT5:  Most recent edits list is empty."});
    EXPECT_EQ(FramesNamed("RECENT"), 0);
}

TEST_F(RecentFiles, RowsShowNameAndFolderAndCutLongNames) {
    const std::string folder = ts.root() + "/hist/";
    const std::string longName(40, 'n');
    Show({File("b.txt"), File(longName), ts.WriteFile("other/A.txt", "")});
    ASSERT_EQ(TopName(), "RECENT");
    EXPECT_EQ(VarGet(s, "ZMRULIST.0"), "3");
    EXPECT_EQ(VarGet(s, "ZMRULIST.1"), "b.txt" + std::string(27, ' ') + "  In: " + folder);
    EXPECT_EQ(VarGet(s, "ZMRULIST.2"), std::string(29, 'n') + "...  In: " + folder);
    EXPECT_NE(RowOf("b.txt"), 0) << Screen();

    // Sorted by name: A from another folder before b; the list is built again on Enter.
    VarSet(s, "ZRECENT.SORTBYNAME", "TRUE");
    Command("");
    EXPECT_EQ(VarGet(s, "ZMRULIST.1").substr(0, 6), "A.txt ");
    EXPECT_EQ(VarGet(s, "ZMRULIST.2").substr(0, 6), "b.txt ");

    // The cut name still opens its own file.
    LineCommands({{std::string(29, 'n') + "...", "e"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(T()->fileSpec, folder + longName);
}

TEST_F(RecentFiles, EOnTwoRowsOpensBoth) {
    const std::string a = File("a.txt"), b = File("b.txt");
    Show({a, b});
    const int before = TaskCount(s);
    LineCommands({{"a.txt", "e"}, {"b.txt", "s"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(TaskCount(s), before + 2);
    EXPECT_EQ(FramesNamed("RECENT"), 0);
}

TEST_F(RecentFiles, XRemovesOnlyItsOwnSlotAndARefusalBelowRemovesNothing) {
    const std::string x = File("x.txt"), bak = File("x.txt.bak"), y = File("y.txt");
    Show({bak, x, y});
    LineCommands({{"x.txt", "x"}, {"y.txt", "q"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGRECENT15:  'Q' line command not supported in this list."});
    EXPECT_EQ(HistoryFile().substr(0, bak.size() + x.size() + 2), bak + "\n" + x + "\n");
    EXPECT_EQ(TopName(), "RECENT");

    ts.ClearMessages();
    VarSet(s, "ZLISTLCMD.1", "ED");
    PanelRecentApply(s);
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGRECENT15:  'ED' line command not supported in this list."});

    ts.ClearMessages();
    LineCommands({{"x.txt", "x"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(HistoryFile().substr(0, bak.size() + y.size() + 2), bak + "\n" + y + "\n");
    EXPECT_EQ(VarGet(s, "ZMRULIST.0"), "2");
    EXPECT_EQ(FramesNamed("RECENT"), 1);

    // The last rows gone, the list ends.
    LineCommands({{"x.txt.bak", "x"}, {"y.txt", "x"}});
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"DLGRECENT5:  Most recent edits list is empty."});
    EXPECT_EQ(FramesNamed("RECENT"), 0);
}

}  // namespace
