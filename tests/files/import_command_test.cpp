// IMPORT and COPYL: records of another file inserted before the cursor line or at an A or B
// destination, record ranges checked, notes, RDP refused and long records folded, never cut.
#include "core/files/import_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/linecmd.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "tests/support/files_fixture.h"

namespace {

// Runs IMPORT and COPYL on an open task and checks the resulting data lines, the notes and the
// message shown. OpenLines() sets up the edition, the task and its display frame, the test then
// sets a cursor row or a line-command destination, and the command inserts there. Import() wraps a
// run that needs a particular profile for the file being read. The cursor has to be set after
// OpenLines(), because that call opens a new task.
class ImportTest : public FilesTest {
   protected:
    // The edited file itself is empty on disk; the task's contents come from the lines passed in.
    // Messages are cleared last, so what a test reads afterwards comes from its own command and
    // not from the opening.
    void OpenLines(const std::string& edition, const std::vector<std::string>& lines) {
        s()->edition = edition;
        Open(ts.WriteFile("task.txt", ""), "", lines);
        DisplayFramePush(s(), "task", "task.txt");
        ts.ClearMessages();
    }
    // Imports under the profile name given (the imported file's own).
    void Import(const std::string& profile, const std::string& ops) {
        // The name is set for this one run and blanked again, so that a later command in the same
        // test does not pick up the profile.
        VarSet(s(), "ZPROFILE", profile);
        ts.Run(ops);
        VarSet(s(), "ZPROFILE", "");
    }
};

TEST_F(ImportTest, RecordRangesInsertBeforeTheCursorLine) {
    const std::string four = ts.WriteFile("four.txt", "r1\nr2\nr3\nr4\n");
    struct Case {
        const char* ops;
        std::vector<std::string> data;
        const char* message;
    };
    // The operands begin with a blank because they are glued to the path. An end past the last
    // record is cut back, so 3 to 5 of four records gives r3 and r4, but a start past it is an
    // error. The twenty-digit numbers exceed 64 bits and must still count as "not in file" instead
    // of wrapping round to a small record number.
    const Case cases[] = {
        {" 3 5", {"a", "r3", "r4", "b"}, ""},
        {" 6 9", {"a", "b"}, "TASK85:  Start line number is not in file."},
        {" 0", {"a", "b"}, "TASK65:  Start/end line number must be >= 1."},
        {" 3 2", {"a", "b"}, "TASK60:  End line number must be >= start line number."},
        {" 99999999999999999999 99999999999999999999",
         {"a", "b"},
         "TASK85:  Start line number is not in file."},
        {"", {"a", "r1", "r2", "r3", "r4", "b"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ops);
        OpenLines("Lumira", {"a", "b"});
        // Row 2 is the first data line, so row 3 is "b" and the records land between the two
        // lines.
        TaskSetCursorRow(task, 3);  // "b"
        Import("", "IMPORT " + four + c.ops);
        EXPECT_EQ(Data(), c.data);
        EXPECT_EQ(ts.LastMessage(), c.message);
    }
}

TEST_F(ImportTest, AsNotesMakesNoteLinesAndAnEmptyTaskTakesThemBeforeBottom) {
    const std::string f = ts.WriteFile("n.txt", "x\r\ny\r\n");
    OpenLines("Lumira", {});
    TaskSetCursorRow(task, 0);
    Import("", "IMPORT asnotes " + f);
    std::vector<std::string> notes;
    // Data() leaves note lines out, so the test walks the task's line chain to find them. The
    // texts "x" and "y" also show that the carriage return is taken off with the line end.
    for (LineRecord* l = task->first; l; l = l->next)
        if (l->kind == LineKind::NOTE) notes.emplace_back(LineView(l));
    EXPECT_EQ(notes, (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(Data().empty());
}

TEST_F(ImportTest, RdpIsRefusedAndLongRecordsFold) {
    WriteFp("RDPI", "Recfm=RDP\n");
    WriteFp("V80", "Recfm=VARIABLE\nMaxRecLen=80\nTabsIn=8\n");
    // The literal is split because a, b and c are hex digits and would be read as part of the \x03
    // escape. The length 5 is passed because the string starts with a zero byte, where a plain C
    // string would end.
    const std::string rdp = ts.WriteFile("in.rdp", std::string("\x00\x03"
                                                               "abc",
                                                               5));
    OpenLines("Lumira", {"a"});
    TaskSetCursorRow(task, 2);
    Import("RDPI", "IMPORT " + rdp);
    EXPECT_EQ(ts.LastMessage(), "TASK79:  Not allowed to import RECFM=RDW file.");
    EXPECT_EQ(Data(), (std::vector<std::string>{"a"}));

    const std::string wide = ts.WriteFile("wide.txt", std::string(200, 'w') + "\n");
    // With a limit of 80, the 200 characters become lines of 80, 80 and 40, kept in order in front
    // of "a".
    Import("V80", "IMPORT " + wide);
    EXPECT_EQ(ts.LastMessage(), "TASK80:  Import record 1 folded at max max record length.");
    EXPECT_EQ(Data(), (std::vector<std::string>{std::string(80, 'w'), std::string(80, 'w'),
                                                std::string(40, 'w'), "a"}));

    OpenLines("Lumira", {"a"});
    TaskSetCursorRow(task, 2);
    // Tabs are expanded before the length is checked. The record has 77 characters and would fit
    // in 80, but with stops every 8 columns the tab after column 75 fills up to column 80 and
    // pushes z to column 81, so it folds there.
    const std::string tabs = ts.WriteFile("tabs.txt", std::string(75, 't') + "\tz\n");
    Import("V80", "IMPORT " + tabs);
    EXPECT_EQ(ts.LastMessage(), "TASK80:  Import record 1 folded at max max record length.");
    EXPECT_EQ(Data(), (std::vector<std::string>{std::string(75, 't'),  // trailing blanks stripped
                                                "z", "a"}));
}

TEST_F(ImportTest, TolmarCopylNeedsADestinationAndLandsAfterTheALine) {
    const std::string f = ts.WriteFile("f.txt", "n1\nn2\n");
    OpenLines("Tolmar", {"a", "b", "c"});
    ts.Run("COPYL " + f);
    EXPECT_EQ(ts.LastMessage(),
              "TASK45:  A or B line command is required to set destination for COPYL.");
    // These three calls do what typing A over the line number and pressing Enter would do; the
    // destination is not set until LineCmdProcess() has run.
    LineCmdFieldSet(task, DataLine(1), "A");
    TaskLineCmdAdd(task, DataLine(1));
    LineCmdProcess(task);
    ts.Run("COPYL " + f);
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "n1", "n2", "b", "c"}));
    // The destination is used up by the copy, so another COPYL would need a new A or B.
    EXPECT_EQ(task->destA, nullptr);
    EXPECT_TRUE(task->modified);
}

TEST_F(ImportTest, BrowseAndMissingFilesAreRefused) {
    OpenLines("Lumira", {"a"});
    TaskSetCursorRow(task, 2);
    ts.Run("IMPORT " + ts.root() + "/none.txt");
    EXPECT_EQ(ts.LastMessage(),
              "TASK75:  '" + ts.root() + "/none.txt' does not exist or is not accessible.");
    ts.Run("IMPORT " + ts.root());
    EXPECT_EQ(ts.LastMessage(), "TASK65:  Not allowed to specify directory only.");
    // The mode is tested ahead of the file: the test never creates x, yet the message is about
    // BROWSE and not about a missing file.
    task->mode = 'B';
    ts.Run("IMPORT x");
    EXPECT_EQ(ts.LastMessage(), "TASK50:  In BROWSE, no modify allowed");
}

// What the IMPORT dialog of the next test leaves in ZIMPORTPARMS.
std::string g_importParms;

TEST_F(ImportTest, WithoutOperandsTheDialogLeavesTheOperands) {
    const std::string four = ts.WriteFile("four.txt", "r1\nr2\nr3\nr4\n");
    OpenLines("Lumira", {"a", "b"});
    TaskSetCursorRow(task, 3);  // "b"
    // Before a dialog runtime: the stand-in box, cancelled; an earlier value is not taken.
    VarSet(s(), "ZIMPORTPARMS", four);
    ts.SetAnswers("CANCEL");
    ts.Run("IMPORT");
    EXPECT_EQ(ts.LastMessage(), "DIALOG IMPORT");
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "b"}));
    // The variable is emptied by the command, so the path set above cannot be mistaken for a
    // choice made in the dialog.
    EXPECT_EQ(VarGet(s(), "ZIMPORTPARMS"), "");
    // The dialog's choice is imported as typed operands would be.
    g_importParms = four + " 2 3";
    // The opener reads g_importParms at the moment it is called and needs no capture for it, so
    // changing the variable is enough to give the next IMPORT a different choice.
    DialogOpenerSet(s(), "IMPORT",
                    [](Session* session) { VarSet(session, "ZIMPORTPARMS", g_importParms); });
    ts.Run("IMPORT");
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "r2", "r3", "b"}));
    // Blank operands count as no choice: nothing is imported and the lines from the run before
    // remain.
    g_importParms = "  ";
    ts.Run("IMPORT");
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", "r2", "r3", "b"}));
}

}  // namespace
