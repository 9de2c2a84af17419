// The path-association dialogs as the windowed edition runs them: the list's New and Delete on
// the selected row, the new pair's checks, each dialog played by a script; the pair operations
// on the numbered ZPATH.ASSOCIATE variables and OptionsPathAssociate.txt on disk.
#include "core/dialogs/pathassociate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profiles/pathassoc.h"
#include "core/session/options.h"
#include "core/session/var.h"
#include "tests/support/scripted_dialogs.h"

namespace {

class PathAssociateDialogs : public ScriptedDialogs {
   protected:
    // Numbers the pairs from 1; the path takes the next number and its prof reuses it. No count is
    // stored, so PathAssocCount has to work from the numbered variables alone.
    void Pairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
        int n = 0;
        for (const auto& [path, prof] : pairs) {
            VarSet(s, "ZPATH.ASSOCIATE.PATH" + std::to_string(++n), path);
            VarSet(s, "ZPATH.ASSOCIATE.PROF" + std::to_string(n), prof);
        }
    }
    std::string Options() {
        return ts.ReadFile(OptionsUserFilePath(s, "OptionsPathAssociate.txt"));
    }
};

TEST_F(PathAssociateDialogs, ThePairOperations) {
    // "lib" is in lower case to show the difference: PathAssocFind ignores case, PathAssocDelete
    // does not. Find answers 1 for found, not a position, as "LIB" is the second pair, and a part
    // such as "SR" does not match.
    Pairs({{"SRC", "COBOL"}, {"lib", "C"}, {"JCL", "JCL"}});
    EXPECT_EQ(PathAssocCount(s), 3);
    EXPECT_EQ(PathAssocFind(s, "src"), 1);
    EXPECT_EQ(PathAssocFind(s, "LIB"), 1);
    EXPECT_EQ(PathAssocFind(s, "SR"), 0);
    // Delete compares exactly.
    PathAssocDelete(s, "LIB");
    EXPECT_EQ(PathAssocCount(s), 3);
    // Deleting closes the gap: "lib" moves from 2 to 1 and "JCL" from 3 to 2, and number 3 then
    // reads as empty.
    PathAssocDelete(s, "SRC");
    EXPECT_EQ(PathAssocCount(s), 2);
    EXPECT_EQ(PathAssocPath(s, 1), "lib");
    EXPECT_EQ(PathAssocProf(s, 2), "JCL");
    EXPECT_EQ(PathAssocPath(s, 3), "");
    EXPECT_EQ(PathAssocProf(s, 3), "");
    EXPECT_EQ(PathAssocProfileOf(s, "JCL"), "JCL");

    // A blank or a slash anywhere makes an extension invalid; a colon, a backslash and a dot are
    // allowed.
    for (const char* bad : {"a b", "a/b", " ", "/"}) EXPECT_EQ(PathExtValid(bad), 0) << bad;
    for (const char* good : {"SRC", "C:", "a\\b", "src.cobol"}) EXPECT_EQ(PathExtValid(good), 1);
}

TEST_F(PathAssociateDialogs, TheListRowsAndDeleteOnTheSelectedRow) {
    Pairs({{"SRC", "COBOL"}, {"JCLLIB", "JCL"}});
    // The reply carries the row as shown, path and prof together, and the path to delete is taken
    // from it. The options file is written by the delete itself, before the dialog is closed.
    Play("PathAssociate", {{"PathAssociate.Popup.Reply", "Delete"},
                           {"PathAssociate.List.Reply.0", "1"},
                           {"PathAssociate.List.Reply.1", "SRC                COBOL"}});
    ts.Run("DIALOG PATHASSOCIATE");
    EXPECT_EQ(VarGet(s, "PathAssociate.List.1"), "JCLLIB             JCL");
    EXPECT_EQ(Options(), "PATH JCLLIB\nPROF JCL\n");
    // Shown again at once after the delete; the script ends it with Cancel.
    EXPECT_EQ(Done(), (std::vector<std::string>{"run PathAssociate", "drop", "run PathAssociate",
                                                "close"}));
}

TEST_F(PathAssociateDialogs, DeleteWithoutARowSaysSo) {
    Pairs({{"SRC", "COBOL"}});
    // The verb comes through BtnPushed here and through Popup.Reply in the test before; the dialog
    // accepts either.
    Play("PathAssociate",
         {{"PathAssociate.BtnPushed", "Delete"}, {"PathAssociate.List.Reply.0", "0"}});
    ts.Run("DIALOG PATHASSOCIATE");
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{"Must select entry to delete."});
    EXPECT_EQ(PathAssocCount(s), 1);
}

// Path and prof are both stored in upper case, whatever was typed.
TEST_F(PathAssociateDialogs, NewAddsAPairAndRefusesADuplicate) {
    Play("PathAssociate", {{"PathAssociate.BtnPushed", "New"}});
    Play("PathAssociateNew",
         {{"PathAssociateNew.Path", "src"}, {"PathAssociateNew.Prof", "cobol"}});
    ts.Run("DIALOG PATHASSOCIATE");
    EXPECT_EQ(PathAssocPath(s, 1), "SRC");
    EXPECT_EQ(PathAssocProf(s, 1), "COBOL");
    EXPECT_EQ(Options(), "PATH SRC\nPROF COBOL\n");
    EXPECT_EQ(Done(),
              (std::vector<std::string>{"run PathAssociate", "run PathAssociateNew", "close"}));

    // The path alone decides what is a duplicate: "C" differs from the stored "COBOL", yet the
    // pair is refused and the first one stays. The typed values are kept for the second showing.
    Play("PathAssociateNew", {{"PathAssociateNew.Path", "SRC"}, {"PathAssociateNew.Prof", "C"}});
    ts.Run("DIALOG PATHASSOCIATENEW");
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{"Duplicate path extension ignored:\n\nSRC"});
    EXPECT_EQ(PathAssocCount(s), 1);
    // Shown again as entered, then cancelled by the script.
    EXPECT_EQ(Done(), (std::vector<std::string>{"run PathAssociateNew", "drop",
                                                "run PathAssociateNew", "close"}));
    EXPECT_EQ(VarGet(s, "PathAssociateNew.Path"), "SRC");
}

}  // namespace
