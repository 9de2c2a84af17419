// The Tolmar compare dialogs: COMPARE with its fields set, then Enter (refusals show the dialog
// again, Full opens the report in browse mode over it, Quick closes it, the profile is written);
// its browse commands; COMPDIR over fixture folders, its report read back from the disk.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/edit/task.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/userprofile.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/ui/headless/headless.h"
#include "tests/panel/dialog_fixture.h"

namespace {

using Vars = std::vector<std::pair<std::string, std::string>>;

class TolmarCompareDialogs : public DialogScreen {
   protected:
    void SetUp() override {
        DialogScreen::SetUp();
        // The dialogs are read from the source tree, so these tests also depend on the definitions
        // kept there.
        VarSet(s, "ZPATH.DIALOGS", std::string(VEK_SOURCE_DIR) + "/data/tolmar/Dialogs");
        ProfileCompareDefaults(s);
        s->profileLoaded = true;
        // Gives the dialogs a task to lie over. When a dialog closes, this file, fixture.txt, is
        // what comes back to the top.
        Open({"one"});
    }
    // The dialog with the variables set, then Enter on it; the messages it gave.
    std::vector<std::string> Enter(const std::string& dialog, const Vars& vars) {
        // Set before the dialog opens, because its fields are loaded from these variables at that
        // time. Later pairs overwrite earlier ones of the same name.
        for (const auto& [name, value] : vars) VarSet(s, name, value);
        Command("DIALOG " + dialog);
        // Exactly one frame is required, so a caller that loops must close the dialog before it
        // comes here again.
        EXPECT_EQ(FramesNamed(dialog), 1) << Screen();
        // Drops whatever the opening said, so that the result holds only the answer to Enter.
        ts.ClearMessages();
        Command("");
        return Messages();
    }
    // Counts through the whole stack and not just the top, so a dialog that was shown again by
    // stacking a second copy would give 2.
    int FramesNamed(const std::string& name) const {
        int n = 0;
        for (const DisplayFrame& f : s->frames) n += f.kind == "dialog" && f.name == name;
        return n;
    }
    // Empty when there is no frame at all, which lets a comparison fail instead of reading through
    // a null pointer.
    std::string TopKind() const { return DisplayFrameTop(s) ? DisplayFrameTop(s)->kind : ""; }
    std::string Profile() const { return UserFolderPath(s, "System") + "/VEKRQ.prf"; }
};

class TolmarCompare : public TolmarCompareDialogs {
   protected:
    std::string oldFile, newFile;
    void SetUp() override {
        TolmarCompareDialogs::SetUp();
        oldFile = ts.WriteFile("c/old.txt", "same\nold line\n");
        newFile = ts.WriteFile("c/new.txt", "same\nnew line\n");
        ts.WriteFile("c/empty.txt", "");
    }
    // Starts from a compare that succeeds and lets the caller spoil or change single fields. Since
    // the caller's pairs come last, {"ZCOMP.SPEC.OLD", ""} sets the name to oldFile and then to
    // empty. The five base fields are thereby reset at each call; other variables keep what an
    // earlier call gave them.
    std::vector<std::string> Compare(const Vars& vars) {
        Vars all = {{"ZCOMP.SPEC.OLD", oldFile},
                    {"ZCOMP.SPEC.NEW", newFile},
                    {"ZCOMP.COL.START", "1"},
                    {"ZCOMP.COL.END", "80"},
                    {"ZCOMP.MODE", "Full"}};
        all.insert(all.end(), vars.begin(), vars.end());
        return Enter("COMPARE", all);
    }
};

TEST_F(TolmarCompare, RefusalsShowTheDialogAgainWithTheirMessage) {
    const std::string dir = ts.root() + "/c";
    // Each row spoils one rule and leaves the other fields valid. A folder or an empty file counts
    // as having size 0, a start column of "x" is refused like 0, and the range 10 to 9 fails
    // although both numbers are valid alone.
    const struct {
        Vars vars;
        const char* message;
    } cases[] = {
        {{{"ZCOMP.SPEC.OLD", ""}}, "DLGCMPF40:  old and new file names must be specified."},
        {{{"ZCOMP.SPEC.NEW", ""}}, "DLGCMPF40:  old and new file names must be specified."},
        {{{"ZCOMP.SPEC.OLD", "old.txt"}}, "DLGCMPF10:  old file must be fully qualified name."},
        {{{"ZCOMP.SPEC.OLD", dir + "/none.txt"}},
         "DLGCMPF5:  old file does not exist or has size 0."},
        {{{"ZCOMP.SPEC.OLD", dir + "/empty.txt"}},
         "DLGCMPF5:  old file does not exist or has size 0."},
        {{{"ZCOMP.SPEC.OLD", dir}}, "DLGCMPF5:  old file does not exist or has size 0."},
        {{{"ZCOMP.SPEC.NEW", "new.txt"}}, "DLGCMPF20:  new file must be fully qualified name."},
        {{{"ZCOMP.SPEC.NEW", dir + "/none.txt"}},
         "DLGCMPF15:  new file does not exist or has size 0."},
        {{{"ZCOMP.COL.START", "0"}}, "DLGCMPF30:  'From' column must be equal or grater than 1."},
        {{{"ZCOMP.COL.START", "x"}}, "DLGCMPF30:  'From' column must be equal or grater than 1."},
        {{{"ZCOMP.COL.START", "10"}, {"ZCOMP.COL.END", "9"}},
         "DLGCMPF25:  'To' column must be equal or grater than 'From' column."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Equality with a one-element list means that checking stops at one message; a second one
        // would fail the test.
        EXPECT_EQ(Compare(c.vars), std::vector<std::string>{c.message});
        EXPECT_EQ(TopKind(), "dialog");
        EXPECT_EQ(FramesNamed("COMPARE"), 1);
        // Closes the dialog so that the next round finds a single COMPARE frame again.
        Command("CANCEL");
    }
    // The profile is written only once a compare is started, so after refusals alone there must be
    // no file.
    EXPECT_FALSE(OsExists(Profile())) << "no compare ran";
}

TEST_F(TolmarCompare, FullOpensTheReportInBrowseOverTheDialogAndWritesTheProfile) {
    // A Full compare says nothing; its result is the report that opens.
    EXPECT_EQ(Compare({}), std::vector<std::string>{});
    ASSERT_EQ(TopKind(), "task");
    ASSERT_NE(T(), nullptr);
    EXPECT_EQ(OsBaseName(T()->fileSpec), "VEKcompare.txt");
    EXPECT_EQ(T()->mode, 'B');
    // The report's row for the deleted line: D, then line number 2 in six digits, then the text.
    EXPECT_NE(Screen().find("D 000002 'old line"), std::string::npos) << Screen();
    // The profile holds name=value lines; the line end in the search makes sure that the whole
    // path was written and not just its beginning.
    EXPECT_NE(ts.ReadFile(Profile()).find("ZCOMP.SPEC.OLD=" + oldFile + "\n"), std::string::npos);
    // Ending the report uncovers the dialog that stayed below it.
    Command("END");
    EXPECT_EQ(TopKind(), "dialog");
    EXPECT_EQ(FramesNamed("COMPARE"), 1);
}

TEST_F(TolmarCompare, QuickClosesTheDialogAndWritesTheProfile) {
    EXPECT_EQ(Compare({{"ZCOMP.MODE", "Quick"}, {"ZCOMP.IGNORE.CASE", "TRUE"}}),
              std::vector<std::string>{"FILECOMP25:  Quick compare:\n\n    First old line deleted "
                                       "at 2\n    First new line inserted at 2"});
    EXPECT_EQ(FramesNamed("COMPARE"), 0);
    EXPECT_EQ(TopKind(), "task");
    // The current task is the one opened in SetUp, so no report was opened.
    EXPECT_EQ(OsBaseName(T()->fileSpec), "fixture.txt");
    // Went in as TRUE; after a Quick compare it reads FALSE.
    EXPECT_EQ(VarGet(s, "ZCOMP.IGNORE.CASE"), "FALSE");
    EXPECT_NE(ts.ReadFile(Profile()).find("ZCOMP.MODE=Quick\n"), std::string::npos);
}

// The record length 10 is less than the end column 80. Unlike the refusals of the dialog's own
// checks, this one comes from the compare itself, after the profile has been written, so the file
// exists although the compare failed.
TEST_F(TolmarCompare, AFailedCompareWritesTheProfileAndShowsTheDialogAgain) {
    EXPECT_EQ(Compare({{"ZCOMP.MAXRECLEN", "10"}}),
              std::vector<std::string>{
                  "FILECOMP5:  Max record length must be equal or greater than end column."});
    EXPECT_EQ(TopKind(), "dialog");
    EXPECT_TRUE(OsExists(Profile()));
}

TEST_F(TolmarCompare, AnEmptyModeShowsFull) {
    VarSet(s, "ZCOMP.MODE", "");
    Command("DIALOG COMPARE");
    // The default shows in the dialog's field as soon as it opens, with no Enter needed.
    EXPECT_EQ(VarGet(s, "Compare.Mode"), "Full");
}

TEST_F(TolmarCompare, TheBrowseCommandsStartInTheFilesFolderAndFillTheNames) {
    VarSet(s, "ZDSNPATH", ts.root() + "/c");
    VarSet(s, "ZCOMP.SPEC.OLD", "");
    Command("DIALOG COMPARE");
    // Queues the answers to the next two file choosers, split at the bar: the first picks the old
    // file, the second cancels.
    HeadlessSetChoices((oldFile + "|CANCEL").c_str());
    Command("CODCMPFOLD");
    EXPECT_EQ(HeadlessLastFileChoice().title, "File Compare");
    EXPECT_EQ(HeadlessLastFileChoice().folder, ts.root() + "/c");
    EXPECT_EQ(VarGet(s, "ZCOMP.SPEC.OLD"), oldFile);
    EXPECT_EQ(VarGet(s, "Compare.SpecOld"), oldFile) << "the fields are loaded again";
    EXPECT_EQ(TopKind(), "dialog");
    // The dialog is shown again with the new name in place, not stacked a second time.
    EXPECT_EQ(FramesNamed("COMPARE"), 1);
    EXPECT_NE(Screen().find(oldFile), std::string::npos) << Screen();

    // Filled first, because on an already empty name the cancelled choice would show no effect.
    VarSet(s, "ZCOMP.SPEC.NEW", newFile);
    Command("CODCMPFNEW");
    EXPECT_EQ(VarGet(s, "ZCOMP.SPEC.NEW"), "") << "cancelled: the name is emptied";
    EXPECT_EQ(VarGet(s, "Compare.SpecNew"), "");
    EXPECT_EQ(FramesNamed("COMPARE"), 1);
    // The queue is set without a session, so it is emptied here to keep answers from reaching
    // another test.
    HeadlessSetChoices("");
}

TEST_F(TolmarCompare, CompareAndCompareDirOpenTheirDialogs) {
    Command("COMPARE");
    EXPECT_EQ(FramesNamed("COMPARE"), 1);
    // Clears the first dialog away before the second verb is tried.
    Command("CANCEL");
    Command("COMPAREDIR");
    EXPECT_EQ(FramesNamed("COMPDIR"), 1);
    EXPECT_EQ(VarGet(s, "CompDir.FileType"), "*.*");
}

class TolmarCompDir : public TolmarCompareDialogs {
   protected:
    std::string a, b;
    void SetUp() override {
        TolmarCompareDialogs::SetUp();
        a = ts.root() + "/A";
        b = ts.root() + "/B";
        // B has to exist even when a test puts nothing in it. A appears with the first file
        // written there, so a test must write one before it compares.
        OsMakeDirs(b, 0700);
    }
    // Layers the caller's pairs over a valid set, as Compare does. The report folder is emptied
    // each time because a run can fill it in.
    std::vector<std::string> CompDir(const Vars& vars) {
        Vars all = {{"ZCOMPDIR.PATHA", a},
                    {"ZCOMPDIR.PATHB", b},
                    {"ZCOMPDIR.PATHREPORT", ""},
                    {"ZCOMPDIR.FILETYPE", "*.*"}};
        all.insert(all.end(), vars.begin(), vars.end());
        return Enter("COMPDIR", all);
    }
};

TEST_F(TolmarCompDir, ThreeFilesAgainstAnEmptyFolderAreReportedAndOpenedInBrowse) {
    ts.WriteFile("A/one.txt", "1");
    ts.WriteFile("A/three.txt", "333");
    ts.WriteFile("A/two.c", "22");
    // The report goes into A itself, yet A still counts 0003 files, so the report is not part of
    // its own listing.
    EXPECT_EQ(CompDir({}), std::vector<std::string>{});
    const std::string dash70(70, '-');
    // Compared as a whole, blank lines included. The names are padded to the longest one plus two
    // blanks: three.txt has 9 characters, so the text after each name starts 11 characters after
    // the name does.
    EXPECT_EQ(ts.ReadFile(a + "/CompareDirectory.txt"),
              "\n  ------------------------\n  Directory Compare Report\n"
              "  ------------------------\n\n"
              "\n  " +
                  dash70 +
                  "\n\n"
                  "\n  " +
                  dash70 +
                  "\n\n"
                  "  one.txt    In path A, not in B\n"
                  "  three.txt  In path A, not in B\n"
                  "  two.c      In path A, not in B\n"
                  "\n  " +
                  dash70 +
                  "\n\n"
                  "\n  -------\n  Summary\n  -------\n\n"
                  "  Total files in Path A:       0003\n\n"
                  "  Total files in Path B:       0000\n\n"
                  "  Total files in B match A:    0000\n\n"
                  "  Total files in B nomatch A:  0000\n\n"
                  "  Total files in A not in B:   0003\n\n"
                  "  Total files in B not in A:   0000\n\n"
                  "  -------------\n  End of Report\n  -------------\n");
    EXPECT_EQ(VarGet(s, "ZCOMPDIR.PATHREPORT"), a) << "an empty report folder is folder A";
    ASSERT_EQ(TopKind(), "task");
    EXPECT_EQ(T()->fileSpec, a + "/CompareDirectory.txt");
    EXPECT_EQ(T()->mode, 'B');
    // Guards the next line: with fewer than two frames the unsigned subtraction would wrap round
    // and index far outside the list.
    ASSERT_GE(s->frames.size(), 2u);
    EXPECT_EQ(s->frames[s->frames.size() - 2].name, "COMPDIR") << "the dialog stays under it";
}

TEST_F(TolmarCompDir, PairsByNameWithoutCaseThenBySizeAndBytes) {
    // The names differ only in case and still make a pair; the report row shows the spelling from
    // A.
    ts.WriteFile("A/A.TXT", "same");
    ts.WriteFile("B/a.txt", "same");
    // Equal in size, 4 bytes each, and different in the third, so only reading the contents can
    // tell them apart.
    ts.WriteFile("A/byte.txt", "abcd");
    ts.WriteFile("B/byte.txt", "abXd");
    // 3 bytes against 4: the size alone settles it.
    ts.WriteFile("A/size.txt", "abc");
    ts.WriteFile("B/size.txt", "abcd");
    ts.WriteFile("B/onlyb.txt", "b");
    // Does not fit *.txt, which leaves 3 files in A and 4 in B: one match, two that differ, and
    // one only in B.
    ts.WriteFile("A/skip.dat", "not listed");
    const std::string report = ts.root() + "/R";
    OsMakeDirs(report, 0700);
    EXPECT_EQ(CompDir({{"ZCOMPDIR.PATHREPORT", report}, {"ZCOMPDIR.FILETYPE", "*.txt"}}),
              std::vector<std::string>{});
    const std::string text = ts.ReadFile(report + "/CompareDirectory.txt");
    // Each row is looked for by itself, so this test does not fix the order of the rows.
    for (const char* row :
         {"  A.TXT      In A & B, match\n", "  byte.txt   In A & B, no match\n",
          "  size.txt   In A & B, no match\n", "  onlyb.txt  In path B, not in A\n",
          "  Total files in Path A:       0003\n", "  Total files in Path B:       0004\n",
          "  Total files in B match A:    0001\n", "  Total files in B nomatch A:  0002\n",
          "  Total files in A not in B:   0000\n", "  Total files in B not in A:   0001\n"})
        EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
    EXPECT_EQ(text.find("skip.dat"), std::string::npos);
    // With a report folder given, nothing is written into A.
    EXPECT_FALSE(OsExists(a + "/CompareDirectory.txt"));
}

TEST_F(TolmarCompDir, RefusalsShowTheDialogAgain) {
    // Makes A a real folder, so that a row fails only for the field it changes.
    ts.WriteFile("A/x.txt", "x");
    const std::string file = ts.WriteFile("plain.txt", "p");
    const struct {
        Vars vars;
        // A list, because both folder fields are checked before the dialog gives up: a relative A
        // together with an empty B brings two messages at once. The two file type rows fail
        // separately, "*" for lack of a dot and "abc.txt" for lack of a wild card.
        std::vector<std::string> messages;
    } cases[] = {
        {{{"ZCOMPDIR.FILETYPE", "*"}}, {"DLGCMPD15:  File type must contain dot character"}},
        {{{"ZCOMPDIR.FILETYPE", "abc.txt"}},
         {"DLGCMPD20:  File type must contain wild card character"}},
        {{{"ZCOMPDIR.PATHA", "A"}, {"ZCOMPDIR.PATHB", ""}},
         {"DLGCMPD5:  Directory A is required and must be a path",
          "DLGCMPD10:  Directory B is required and must be a path"}},
        {{{"ZCOMPDIR.PATHA", ts.root() + "/none"}}, {"DLGCMPD30:  unable to access PathA"}},
        {{{"ZCOMPDIR.PATHA", file}}, {"DLGCMPD25:  PathA is not a directory"}},
        {{{"ZCOMPDIR.PATHB", ts.root() + "/none"}}, {"DLGCMPD40:  unable to access PathB"}},
        {{{"ZCOMPDIR.PATHB", file}}, {"DLGCMPD35:  PathB is not a directory"}},
        {{{"ZCOMPDIR.PATHREPORT", ts.root() + "/none"}},
         {"DLGCMPD65:  unable to open report file " + ts.root() + "/none/CompareDirectory.txt'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.messages.front());
        EXPECT_EQ(CompDir(c.vars), c.messages);
        EXPECT_EQ(TopKind(), "dialog");
        EXPECT_EQ(FramesNamed("COMPDIR"), 1);
        Command("CANCEL");
    }
    // No refused run may leave a report in A, the folder that an empty report field stands for.
    EXPECT_FALSE(OsExists(a + "/CompareDirectory.txt"));
}

}  // namespace
