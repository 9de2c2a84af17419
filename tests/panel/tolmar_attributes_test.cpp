// The Tolmar attributes dialog: only over a file list; nothing checked is refused and the dialog
// shown again; read-only takes the write bits from every listed file (folders untouched), sets
// the file-list options and refreshes the list; archive, system and hidden are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/frame.h"
#include "core/session/var.h"
#include "panel/flist.h"
#include "panel/options.h"
#include "platform/os/files.h"
#include "tests/panel/dialog_fixture.h"

namespace {

// Opens the attributes dialog over a list built on a real temporary folder and judges the outcome
// by mode bits on disk, session variables and the top display frame. SetUp leaves the file list on
// top. The first two tests then open the dialog, set its boxes with Check and send an empty
// command, which stands for Enter. Check writes the dialog's variables directly, so it sits
// between those two commands.
class TolmarAttributes : public DialogScreen {
   protected:
    std::string folder;
    void SetUp() override {
        DialogScreen::SetUp();
        VarSet(s, "ZPATH.DIALOGS", std::string(VEK_SOURCE_DIR) + "/data/tolmar/Dialogs");
        PanelOptionsFileListRead(s);
        // The file inside d1 is there only to make d1 exist, so that the list holds a folder
        // beside the two files.
        for (const char* name : {"d1/x.txt", "a.txt", "b.txt"})
            ts.WriteFile(std::string("fl/") + name, "line\n");
        folder = ts.root() + "/fl";
        ASSERT_EQ(PanelFlistCreate(s, folder, "*.*"), 0);
        ts.ClearMessages();
    }
    unsigned Mode(const std::string& name) {
        OsFileInfo info;
        EXPECT_EQ(OsFileInfoGet(folder + "/" + name, true, &info), 0) << name;
        // The mask keeps the nine permission bits and drops the file type, so modes of files and
        // folders can be compared as plain numbers.
        return info.mode & 0777u;
    }
    bool DialogOnTop() const {
        const DisplayFrame* top = DisplayFrameTop(s);
        return top && top->kind == "dialog" && top->name == "ATTRIBUTES";
    }
    void Check(const std::vector<const char*>& names) {
        // All four boxes are reset first, so a box ticked for an earlier dialog does not carry
        // over: Check({"Archive"}) after Check({"ReadOnly"}) leaves ReadOnly FALSE.
        for (const char* n : {"Archive", "ReadOnly", "System", "Hidden"})
            VarSet(s, std::string("Attributes.Attr.") + n, "FALSE");
        for (const char* n : names) VarSet(s, std::string("Attributes.Attr.") + n, "TRUE");
    }
};

TEST_F(TolmarAttributes, NothingCheckedIsRefusedAndTheDialogShownAgain) {
    Command("DIALOG ATTRIBUTES");
    ASSERT_TRUE(DialogOnTop()) << Screen();
    Check({});
    Command("");
    EXPECT_TRUE(Shown("DLGATTRIBUTES10:  ATTRIBUTES command, must check at least one attribute."))
        << ::testing::PrintToString(Messages());
    EXPECT_TRUE(DialogOnTop());
    EXPECT_NE(Mode("a.txt") & 0200u, 0u);
}

TEST_F(TolmarAttributes, ReadOnlyTakesTheWriteBitsFromEveryListedFile) {
    // Read before the command runs, as the folder's mode is later compared with this value.
    const unsigned dirMode = Mode("d1");
    Command("DIALOG ATTRIBUTES");
    Check({"ReadOnly"});
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Mode("a.txt") & 0222u, 0u);
    EXPECT_EQ(Mode("b.txt") & 0222u, 0u);
    EXPECT_EQ(Mode("d1"), dirMode);
    EXPECT_EQ(VarGet(s, "ZFLOPTION.ATTR.READONLY"), "MustBeOn");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.ATTR.ARCHIVE"), "Ignore");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.ATTR.HIDDEN"), "Ignore");
    EXPECT_EQ(DisplayFrameTop(s)->kind, "filelist");

    // Unchecked, read-only is cleared again: the owner may write.
    Command("DIALOG ATTRIBUTES");
    // Archive is ticked only because an empty choice would be refused. Its message does not stop
    // the read-only change.
    Check({"Archive"});
    Command("");
    EXPECT_TRUE(
        Shown("FILESERV122:  The Archive and System attributes do not exist here and were "
              "not set."))
        << ::testing::PrintToString(Messages());
    EXPECT_NE(Mode("a.txt") & 0200u, 0u);
    EXPECT_EQ(VarGet(s, "ZFLOPTION.ATTR.READONLY"), "Ignore");
}

TEST_F(TolmarAttributes, OverATaskItDoesNothing) {
    // The task opened here covers the file list, so the command finds no list on top.
    Open({"one"});
    ts.ClearMessages();
    Command("DIALOG ATTRIBUTES");
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

}  // namespace
