// Text flow (TF): a list item flowed with its hanging indent, paragraph ends, two blanks after a
// full stop when asked for, the blank-line refusal, and long words kept whole.
#include "core/edit/textflow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/linecmd.h"
#include "core/edit/undo.h"
#include "core/session/var.h"
#include "tests/support/edit_fixture.h"

namespace {

class TextFlowTest : public EditTest {
   protected:
    void SetUp() override { s()->edition = "Lumira"; }
    void Tf(int n, const char* cmd) {
        // Closes whatever was journaled before, so the flow starts an undo step of its own.
        UndoInteractionEnd(task);
        LineCmdFieldSet(task, DataLine(n), cmd);
        TaskLineCmdAdd(task, DataLine(n));
        LineCmdProcess(task);
    }
};

TEST_F(TextFlowTest, ListItemFlowsWithHangingIndentUpToAParagraphEnd) {
    Make({"  1. one two three four five six", "     seven eight nine ten eleven", "     .stop here",
          "after"});
    Tf(1, "TF30");
    // "six" would take the first line from 28 to 32 columns, past 30, so it moves down behind the
    // five-column indent.
    EXPECT_EQ(Data(), (std::vector<std::string>{"  1. one two three four five",
                                                "     six seven eight nine ten", "     eleven",
                                                "     .stop here", "after"}));
    EXPECT_TRUE(task->modified);
}

TEST_F(TextFlowTest, OneUndoBringsTheParagraphBack) {
    const std::vector<std::string> before = {"one two three", "four five six seven", "", "after"};
    Make(before);
    UndoNew(task);
    Tf(1, "TF40");
    ASSERT_NE(Data(), before);
    // The flow's step has to be closed before UNDO takes it back as a whole.
    UndoInteractionEnd(task);
    UndoCommand(s(), task, "");
    EXPECT_EQ(Data(), before) << ts.LastMessage();
}

TEST_F(TextFlowTest, FullStopGetsTwoBlanksWhenChecked) {
    VarSet(s(), "ZEDIT.CHECKFULLSTOP", "TRUE");
    Make({"It ends. Next word", "more."});
    Tf(1, "TF40");
    EXPECT_EQ(Data(), (std::vector<std::string>{"It ends.  Next word more."})) << ts.LastMessage();
}

TEST_F(TextFlowTest, BlankAndEmptyLinesAreRefused) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"     ", "TEXTFLOW20:  Can not start text flow on blank line."},
        {"", "TEXTFLOW25:  Can not start text flow on empty line."},
    };
    for (const Case& c : cases) {
        Make({c.text, "x"});
        ts.ClearMessages();
        Tf(1, "TF30");
        EXPECT_EQ(ts.LastMessage(), c.message);
        EXPECT_EQ(Data(), (std::vector<std::string>{c.text, "x"}));
        EXPECT_FALSE(task->modified);
    }
}

TEST_F(TextFlowTest, LongWordsStayWholeOnALineOfTheirOwn) {
    // At 50 characters the word exceeds the limit of 20, yet it is neither cut nor joined with its
    // neighbours.
    const std::string word(50, 'w');
    Make({"a " + word + " b"});
    Tf(1, "TF20");
    EXPECT_EQ(Data(), (std::vector<std::string>{"a", word, "b"}));
}

}  // namespace
