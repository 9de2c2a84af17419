// BOUNDS as typed on a task's command line: the defaults of each number type, '*' keeping a
// bound, the refusals with both editions' IDs, the profile file written at once and every =BNDS>
// line rebuilt.
#include "core/edit/profile_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "core/edit/linecmd.h"
#include "core/session/frame.h"
#include "tests/support/files_fixture.h"

namespace {

// Runs BOUNDS against a real profile file and checks both places that hold the bounds: the task in
// memory and the file on disk.
class BoundsTest : public FilesTest {
   protected:
    // A task under the profile BT written from fp, with its frame on top.
    void Profiled(const std::string& fp, const std::string& edition = "Tolmar") {
        // The edition and the profile file must be in place before Open, which gives the task its
        // bounds from that file.
        s()->edition = edition;
        WriteFp("BT", fp);
        Open(ts.root() + "/x.bt", "BT", {"first line", "second line"});
        DisplayFramePush(s(), "task", "x.bt");
        ts.ClearMessages();
    }
    // A =BNDS> line above a data line, as the BNDS line command makes it.
    void BndsLineAbove(int n) {
        LineCmdFieldSet(task, DataLine(n), "BNDS");
        TaskLineCmdAdd(task, DataLine(n));
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_EQ(LineCmdProcess(task), 0) << ts.LastMessage();
    }
    std::vector<std::string> BndsLines() const {
        std::vector<std::string> v;
        for (LineRecord* l = task->first; l; l = l->next)
            if (l->kind == LineKind::BNDS) v.emplace_back(LineView(l));
        return v;
    }
    // The newline makes the match run to the end of the line, so "Bounds=5,40" is not found in
    // "Bounds=5,400".
    bool FpHas(const std::string& line) { return Fp("BT").find(line + "\n") != std::string::npos; }
};

const char kPlain80[] = "Recfm=VARIABLE\nMaxRecLen=80\nBounds=5,60\nNumberType=None\n";

TEST_F(BoundsTest, AsteriskKeepsABoundAndEveryBndsLineFollows) {
    Profiled(kPlain80);
    BndsLineAbove(1);
    BndsLineAbove(2);
    ts.Run("BOUNDS * 40");
    EXPECT_TRUE(FpHas("Bounds=5,40")) << Fp("BT");
    EXPECT_EQ(TaskGetBoundsLeft(task), 5);
    EXPECT_EQ(TaskGetBoundsRight(task), 40);
    // Four blanks put the left mark in column 5, and 34 more for columns 6 to 39 put the right one
    // in column 40.
    const std::string expected = "    <" + std::string(34, ' ') + ">";
    EXPECT_EQ(BndsLines(), (std::vector<std::string>{expected, expected}));
    // The 40 kept here comes from the command before, not from the 60 the profile began with.
    ts.Run("BOUNDS 10 *");
    EXPECT_TRUE(FpHas("Bounds=10,40"));
}

TEST_F(BoundsTest, DefaultsByNumberType) {
    struct Case {
        const char* fp;
        // The defaults leave out the number columns: numbers in 1 to 6 move the left bound to 7,
        // numbers in 73 to 80 move the right one to 72, and COB+STD does both. Without numbers the
        // whole record of 80 is used.
        const char* bounds;
    } cases[] = {
        {"MaxRecLen=80\nBounds=5,60\nNumberType=None\n", "Bounds=1,80"},
        {"MaxRecLen=80\nBounds=5,60\nNumberType=COB+STD\nNumberColStart=1\nNumberColEnd=6\n",
         "Bounds=7,72"},
        {"MaxRecLen=80\nBounds=5,60\nNumberType=COBOL\nNumberColStart=1\nNumberColEnd=6\n",
         "Bounds=7,80"},
        {"MaxRecLen=80\nBounds=5,60\nNumberType=STD\nNumberColStart=73\nNumberColEnd=80\n",
         "Bounds=1,72"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fp);
        Profiled(c.fp);
        ts.Run("BOUNDS");
        EXPECT_TRUE(FpHas(c.bounds)) << Fp("BT");
        // Profiled pushes a frame on each pass, so it is taken off before the next one.
        DisplayFramePopAll(s());
    }
}

TEST_F(BoundsTest, RefusalsInBothEditions) {
    struct Case {
        const char* command;
        const char* lumira;
        const char* tolmar;
        const char* text;
    } cases[] = {
        {"BOUNDS 5", "TASK125", "TASK130", "BOUNDS: parm two must be number or asterisk."},
        {"BOUNDS 5 x", "TASK125", "TASK130", "BOUNDS: parm two must be number or asterisk."},
        {"BOUNDS x 5", "TASK120", "TASK122", "BOUNDS: parm one must be number or asterisk."},
        {"BOUNDS -1 5", "TASK120", "TASK122", "BOUNDS: parm one must be number or asterisk."},
        {"BOUNDS 0 10", "TASK115", "TASK120", "BOUNDS: left bound may not be 0"},
        {"BOUNDS 1 999", "TASK122", "TASK125",
         "BOUNDS: right bound may not exceed max record length."},
        {"BOUNDS 1 99999999999999999999", "TASK122", "TASK125",
         "BOUNDS: right bound may not exceed max record length."},
        {"BOUNDS 30 20", "TASK130", "TASK135",
         "BOUNDS: right bound must greater or equal to left bound"},
        {"BOUNDS 99999999999999999999 20", "TASK130", "TASK135",
         "BOUNDS: right bound must greater or equal to left bound"},
    };
    for (const char* edition : {"Lumira", "Tolmar"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(edition) + " " + c.command);
            Profiled(kPlain80, edition);
            ts.Run(c.command);
            const std::string id = std::string(edition) == "Lumira" ? c.lumira : c.tolmar;
            EXPECT_EQ(ts.LastMessage(), id + ":  " + c.text);
            // A refusal must leave both copies alone, the file and the task's own bounds.
            EXPECT_TRUE(FpHas("Bounds=5,60")) << Fp("BT");
            EXPECT_EQ(TaskGetBoundsRight(task), 60);
            DisplayFramePopAll(s());
        }
    }
}

}  // namespace
