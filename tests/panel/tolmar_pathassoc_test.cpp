// The Tolmar path-association dialogs: DIALOG PATHASSOCIATE lists the pairs (the path extension
// padded to 16, three blanks, the profile); D beside rows deletes their pairs and the later ones
// move up; the New panel stores a pair upper-cased and refuses a bad, duplicate or incomplete
// one. Every change is written to OptionsPathAssociate.txt, and the file-profile choice uses it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/profiles/profile.h"
#include "core/session/frame.h"
#include "core/session/options.h"
#include "core/session/optstate.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/fieldedit.h"
#include "tests/panel/dialog_fixture.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

class TolmarPathAssoc : public DialogScreen {
   protected:
    // The dialogs are read from the source tree's Tolmar folder, and that path has to be set
    // before a test opens one. The opened file puts a task frame under the dialogs, which the
    // two-row delete test looks for.
    void SetUp() override {
        DialogScreen::SetUp();
        VarSet(s, "ZPATH.DIALOGS", std::string(VEK_SOURCE_DIR) + "/data/tolmar/Dialogs");
        Open({"one"});
        ts.ClearMessages();
    }
    // Fills the numbered variables from 1 up. The first VarSet raises n and the second uses the
    // same number, so both halves of a pair share it. Slots above the last pair are left as they
    // are.
    void Store(const Pairs& pairs) {
        int n = 0;
        for (const auto& [path, prof] : pairs) {
            VarSet(s, "ZPATH.ASSOCIATE.PATH" + std::to_string(++n), path);
            VarSet(s, "ZPATH.ASSOCIATE.PROF" + std::to_string(n), prof);
        }
    }
    // Reads slots 1 to 9 and keeps a pair when either half is set, so a half-erased pair shows up
    // in the result. Wholly empty slots are skipped.
    Pairs Stored() {
        Pairs pairs;
        for (int n = 1; n < 10; ++n) {
            const std::string path = VarGet(s, "ZPATH.ASSOCIATE.PATH" + std::to_string(n));
            const std::string prof = VarGet(s, "ZPATH.ASSOCIATE.PROF" + std::to_string(n));
            if (!path.empty() || !prof.empty()) pairs.emplace_back(path, prof);
        }
        return pairs;
    }
    std::string Options() {
        return ts.ReadFile(OptionsUserFilePath(s, "OptionsPathAssociate.txt"));
    }
    // New on the list, both fields typed, Enter.
    void NewPair(const std::string& path, const std::string& prof) {
        // The list has to be on top, as New is its command. Messages are cleared only after both
        // fields are typed, so what a test reads afterwards comes from the final Enter. A failed
        // ASSERT_TRUE leaves this helper only, and the calling test goes on.
        Command("New");
        ASSERT_TRUE(DialogOnTop("PATHASSOCIATENEW")) << Screen();
        TypeAfter("Path extension:", path);
        TypeAfter("Profile:", prof);
        ts.ClearMessages();
        Command("");
    }
};

TEST_F(TolmarPathAssoc, ANewPairIsStoredUpperCasedWrittenAndListed) {
    Command("DIALOG PATHASSOCIATE");
    ASSERT_TRUE(DialogOnTop("PATHASSOCIATE")) << Screen();
    NewPair("src", "cobol");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Stored(), (Pairs{{"SRC", "COBOL"}}));
    EXPECT_TRUE(SessionGetPathAssociations(s));
    EXPECT_EQ(Options(), "PATH SRC\nPROF COBOL\n");
    EXPECT_TRUE(DialogOnTop("PATHASSOCIATE"));
    EXPECT_EQ(FramesNamed("PATHASSOCIATENEW"), 0);
    EXPECT_EQ(VarGet(s, "PathAssociate.List.0"), "1");
    // "SRC" takes 3 characters, the padding 13 and the gap 3, so 16 blanks stand before COBOL.
    EXPECT_EQ(VarGet(s, "PathAssociate.List.1"), "SRC                COBOL");
    EXPECT_GT(EntryRow("SRC"), 0) << Screen();

    // A file without an extension in a folder of that name now takes the profile.
    VarSet(s, "ZPATH.FILEPROFILES", std::string(VEK_SOURCE_DIR) + "/data/common/Profiles");
    // The folder is "src" in lower case while the stored extension is SRC, so the match ignores
    // case. The file itself is never created: the choice is made from the path alone.
    EXPECT_EQ(FileProfileSelect(s, ts.root() + "/work/src/payroll"), "COBOL");
}

// The two SRC cases show that duplicates are found regardless of case, while the message repeats
// the extension as typed. After each refusal the variables and the options file must still hold
// just the first pair.
TEST_F(TolmarPathAssoc, ABadDuplicateOrIncompletePairIsRefusedAndTheDialogShownAgain) {
    Store({{"SRC", "COBOL"}});
    Command("DIALOG PATHASSOCIATE");
    const struct {
        const char* path;
        const char* prof;
        const char* message;
    } cases[] = {
        {"SRC", "JAVA", "Duplicate path extension ignored:\n\nSRC"},
        {"src", "JAVA", "Duplicate path extension ignored:\n\nsrc"},
        {"a b", "JAVA",
         "PathExtension is the last element of a path specification.\n\nFor example, for path  "
         "/aaa/bbb/ccc  the PathExtension is  ccc\n\nIt can not contain slash(/) or blank( "
         "):\n\nError:  a b"},
        {"a/b", "JAVA",
         "PathExtension is the last element of a path specification.\n\nFor example, for path  "
         "/aaa/bbb/ccc  the PathExtension is  ccc\n\nIt can not contain slash(/) or blank( "
         "):\n\nError:  a/b"},
        {"LIB", "", "Profile not specified for path extension:\n\nLIB"},
        {"LIB", "../X",
         "PATHASSOCIATENEW10:  Profile must be a file profile name of at most 63 characters:\n\n"
         "../X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        NewPair(c.path, c.prof);
        EXPECT_TRUE(Shown(c.message)) << ::testing::PrintToString(Messages());
        EXPECT_TRUE(DialogOnTop("PATHASSOCIATENEW"));
        EXPECT_EQ(FramesNamed("PATHASSOCIATENEW"), 1);
        EXPECT_EQ(Stored(), (Pairs{{"SRC", "COBOL"}}));
        EXPECT_EQ(Options(), "PATH SRC\nPROF COBOL\n");
        // A refused pair leaves the New panel open. It has to be closed before the next case,
        // because NewPair starts from the list.
        Command("Cancel");
        ASSERT_TRUE(DialogOnTop("PATHASSOCIATE")) << Screen();
    }
}

// With no path the typed profile is dropped without a message and the New panel closes, unlike a
// path without a profile, which is refused.
TEST_F(TolmarPathAssoc, AnEmptyPathAddsNothing) {
    Store({{"SRC", "COBOL"}});
    Command("DIALOG PATHASSOCIATE");
    NewPair("", "JAVA");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Stored(), (Pairs{{"SRC", "COBOL"}}));
    EXPECT_TRUE(DialogOnTop("PATHASSOCIATE"));
}

TEST_F(TolmarPathAssoc, DeletingAPairMovesTheLaterOnesUp) {
    Store({{"A", "P1"}, {"B", "P2"}, {"C", "P3"}});
    Command("DIALOG PATHASSOCIATE");
    LineCommandsBeside({{"A", "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Stored(), (Pairs{{"B", "P2"}, {"C", "P3"}}));
    EXPECT_EQ(Options(), "PATH B\nPROF P2\nPATH C\nPROF P3\n");
    EXPECT_EQ(VarGet(s, "PathAssociate.List.0"), "2");
    EXPECT_EQ(EntryRow("A"), 0);
    EXPECT_EQ(FramesNamed("PATHASSOCIATE"), 1);
}

// Removing A moves C from slot 3 to slot 2 within the same pass. The second D still has to hit C:
// going by its old number, it would find slot 3 empty and C would stay.
TEST_F(TolmarPathAssoc, DBesideTwoRowsDeletesBothPairs) {
    Store({{"A", "P1"}, {"B", "P2"}, {"C", "P3"}});
    Command("DIALOG PATHASSOCIATE");
    LineCommandsBeside({{"A", "d"}, {"C", "d"}});
    EXPECT_EQ(Stored(), (Pairs{{"B", "P2"}}));
    EXPECT_EQ(Options(), "PATH B\nPROF P2\n");
    EXPECT_EQ(FramesNamed("PATHASSOCIATE"), 1);
    // Checked first because size() is unsigned: with fewer than two frames the subtraction below
    // would wrap round and index far outside the stack.
    ASSERT_GE(s->frames.size(), 2u);
    EXPECT_EQ(s->frames[s->frames.size() - 2].kind, "task") << "the frame below is lost";
}

// The unsupported X stands above the D, so the pass ends before B is reached and all three pairs
// stay.
TEST_F(TolmarPathAssoc, AnotherLetterStopsThePassAndNoneSaysSo) {
    Store({{"A", "P1"}, {"B", "P2"}, {"C", "P3"}});
    Command("DIALOG PATHASSOCIATE");
    LineCommandsBeside({{"A", "x"}, {"B", "d"}});
    EXPECT_TRUE(Shown("'X' line command not supported in this list"))
        << ::testing::PrintToString(Messages());
    EXPECT_EQ(Stored(), (Pairs{{"A", "P1"}, {"B", "P2"}, {"C", "P3"}}));
    EXPECT_EQ(FramesNamed("PATHASSOCIATE"), 1);

    ts.ClearMessages();
    // Enter with nothing typed beside a row. The new message also shows that the X and D of the
    // refused pass are no longer pending, or the first refusal would come again.
    Command("");
    EXPECT_TRUE(Shown("Specify line command before commiting dialog."))
        << ::testing::PrintToString(Messages());
    EXPECT_TRUE(DialogOnTop("PATHASSOCIATE"));
}

}  // namespace
