// The file and folder choosers of the terminal: a panel over a folder's listing, run modally
// with the keys and clicks the user gives it; the headless screen's scripted answers where the
// screen has choosers of its own.
#include "panel/chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "panel/dialog_names.h"
#include "tests/support/tolmar_fixture.h"

namespace {

class PanelChooserTest : public TolmarScreen {
   protected:
    void SetUp() override {
        TolmarScreen::SetUp();
        ts.WriteFile("pick/a.txt", "a\n");
        ts.WriteFile("pick/b.c", "b\n");
        ts.WriteFile("pick/sub/c.txt", "c\n");
        ts.WriteFile("pick/sub/deeper/d.txt", "d\n");
        folder = ts.root() + "/pick";
    }
    // S beside the n-th listed entry (1-based), then Enter.
    void PostSelect(int n) {
        PostClick(P()->firstBodyRow + 3 + n, 2);
        PostChars("s");
        PostKey(UIK_ENTER);
    }
    void PostCommand(std::string_view text) {
        PostClick(P()->commandRow, 15);
        PostChars(text);
        PostKey(UIK_ENTER);
    }
    std::string folder;
};

}  // namespace

TEST_F(PanelChooserTest, FileChooserEntersFoldersAndGivesTheFileMarkedS) {
    PostSelect(1);  // sub/
    PostSelect(2);  // c.txt, after deeper/
    std::string out = "old";
    int filter = 0;
    PanelChooseFile(s, &out, "Pick one", folder, "", &filter);
    EXPECT_EQ(out, folder + "/sub/c.txt");
    EXPECT_EQ(DisplayFrameTop(s), nullptr);  // the chooser's frame is gone
    EXPECT_TRUE(Messages().empty()) << ts.LastMessage();
}

TEST_F(PanelChooserTest, ChooserShowsItsTitleFieldsAndFoldersFirst) {
    VarSet(s, "ZFILTERS.FILETYPE.1", "*.txt");
    VarSet(s, "ZFILTERS.ANNOTATE.1", "Text Files");
    // No key comes: the chooser ends with nothing and its last screen stays (no frame below).
    std::string out = "x";
    int filter = 1;
    PanelChooseFile(s, &out, "Pick one", folder, "", &filter);
    EXPECT_EQ(out, "");
    EXPECT_EQ(filter, 0);
    std::string screen = Screen();
    EXPECT_NE(screen.find("Pick one"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Type: 1"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Text Files  *.txt"), std::string::npos) << screen;
    size_t sub = screen.find("sub/"), a = screen.find("a.txt");
    EXPECT_NE(sub, std::string::npos);
    EXPECT_LT(sub, a);
    EXPECT_EQ(screen.find("b.c"), std::string::npos) << screen;
}

TEST_F(PanelChooserTest, DotDotGoesUpAndEndGivesNothing) {
    PostSelect(1);      // into sub
    PostCommand("..");  // back up
    PostSelect(2);      // a.txt: sub/, then the files by name
    std::string out;
    PanelChooseFile(s, &out, "Pick one", folder, "", nullptr);
    EXPECT_EQ(out, folder + "/a.txt");

    PostCommand("end");
    PanelChooseFile(s, &out, "Pick one", folder, "", nullptr);
    EXPECT_EQ(out, "");

    PostKey(UIK_ESCAPE);
    out = "x";
    PanelChooseFile(s, &out, "Pick one", folder, "", nullptr);
    EXPECT_EQ(out, "");
}

TEST_F(PanelChooserTest, AMaskOrAFilterNarrowsTheFiles) {
    VarSet(s, "ZFILTERS.FILETYPE.1", "*.txt");
    VarSet(s, "ZFILTERS.ANNOTATE.1", "Text Files");
    VarSet(s, "ZFILTERS.FILETYPE.2", "*.cpp;*.c");
    VarSet(s, "ZFILTERS.ANNOTATE.2", "C++ and C Program Source");
    // The Type field (after the Name field) takes the filter's number.
    PostClick(P()->firstBodyRow + 2, 46);
    PostChars("2");
    PostKey(UIK_ENTER);
    PostSelect(2);  // sub/, then b.c alone
    std::string out;
    int filter = 1;
    PanelChooseFile(s, &out, "Pick one", folder, "", &filter);
    EXPECT_EQ(out, folder + "/b.c");
    EXPECT_EQ(filter, 2);

    PostSelect(2);  // with the caller's mask "*.c" only b.c follows sub/
    PanelChooseFile(s, &out, "Pick one", folder, "*.c", nullptr);
    EXPECT_EQ(out, folder + "/b.c");
}

TEST_F(PanelChooserTest, ANameTypedIsTakenInTheFolderShown) {
    PostKey(UIK_ENTER);  // the proposed name as it stands
    std::string out;
    PanelChooseFile(s, &out, "Save", folder, "new.txt", nullptr);
    EXPECT_EQ(out, folder + "/new.txt");
}

TEST_F(PanelChooserTest, APathNamingNoFolderIsRefusedAndAFolderIsGoneTo) {
    std::string where = folder + "/sub/deeper";
    PostClick(P()->firstBodyRow + 1, 8);
    PostChars("/no/such/folder" + std::string(where.size(), ' '));
    PostKey(UIK_ENTER);
    PostClick(P()->firstBodyRow + 1, 8);
    PostChars(where);
    PostKey(UIK_ENTER);
    PostClick(P()->firstBodyRow + 2, 3);  // Select
    std::string out;
    PanelChooseFolder(s, &out, "Where", folder);
    EXPECT_EQ(out, where);
    EXPECT_EQ(Messages(), std::vector<std::string>{"The path you specified is not valid:\n\n"
                                                   "/no/such/folder\n\nRestoring last valid "
                                                   "path."});
}

TEST_F(PanelChooserTest, FolderChooserGivesTheFolderShownWhenSelectIsPressed) {
    PostSelect(1);                        // into sub
    PostClick(P()->firstBodyRow + 2, 3);  // Select
    std::string out;
    PanelChooseFolder(s, &out, "Where", folder);
    EXPECT_EQ(out, folder + "/sub");
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
}

TEST_F(PanelChooserTest, TheCallPointsTakeTheHeadlessScreensScriptedAnswers) {
    PanelDialogsInstall(s);
    HeadlessSetChoices("/data/src/x.cbl|CANCEL|/data/out");
    std::string out;
    FileBrowse(s, &out, folder, "*.*");
    EXPECT_EQ(out, "/data/src/x.cbl");
    FileBrowse(s, &out, folder, "*.*");
    EXPECT_EQ(out, "");
    FolderBrowse(s, &out);
    EXPECT_EQ(out, "/data/out");
    HeadlessSetChoices("");
}

TEST_F(PanelChooserTest, TheTaskBelowShowsAgainWhenTheChooserEnds) {
    Open({"first line", "second line"});
    ASSERT_NE(Screen().find("first line"), std::string::npos);
    PostCommand("END");
    std::string out;
    PanelChooseFile(s, &out, "Pick one", folder, "", nullptr);
    EXPECT_EQ(out, "");
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    std::string screen = Screen();
    EXPECT_NE(screen.find("first line"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Pick one"), std::string::npos) << screen;
}

namespace {

TEST_F(PanelChooserTest, ItemChooserGivesTheItemMarkedS) {
    PostSelect(2);
    std::string out;
    PanelChooseItem(s, &out, "Select the printer", {"laser", "office", "plotter"});
    EXPECT_EQ(out, "office");
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
    EXPECT_TRUE(Messages().empty()) << ts.LastMessage();
    // Nothing chosen: nothing given.
    PanelChooseItem(s, &out, "Select the printer", {"laser"});
    EXPECT_EQ(out, "");
    EXPECT_NE(Screen().find("S takes an entry, END cancels."), std::string::npos) << Screen();
}

}  // namespace
