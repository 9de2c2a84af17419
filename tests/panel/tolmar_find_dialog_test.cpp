// The Tolmar FIND and CHANGE panels: FIND or CHANGE alone shows the task's last parameters as
// fields (the bounds standing for no columns), and Enter runs the one command they make, in the
// order scope, constraint, mask; without a task the panel is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dialogs/find.h"
#include "core/session/var.h"
#include "tests/panel/shipped_dialogs_fixture.h"

namespace {

class TolmarFindDialog : public ShippedDialogs {
   protected:
    // The edit commands run from the Enter on the panel (the one that opened it excluded).
    std::vector<std::string> EnterRuns() {
        editCommands.clear();
        Command("");
        return editCommands;
    }
};

TEST_F(TolmarFindDialog, FindShowsTheLastFindAndEnterRunsItAgain) {
    Open({"abc", "x abc y", "ABC"});
    Command("FIND C'abc' 1 72 NX ALL WORD");
    Command("FIND");
    ASSERT_TRUE(DialogOnTop("FIND")) << Screen();
    EXPECT_EQ(VarGet(s, "Find.FindStr"), "abc");
    EXPECT_EQ(VarGet(s, "Find.Exact"), "TRUE");
    EXPECT_EQ(VarGet(s, "Find.Mask"), "NonExcludedLines");
    EXPECT_EQ(VarGet(s, "Find.Scope"), "All");
    EXPECT_EQ(VarGet(s, "Find.Constrain"), "Word");
    EXPECT_EQ(EnterRuns(), std::vector<std::string>{"FIND C'abc' 1 72 All Word NX"});
    EXPECT_FALSE(DialogOnTop("FIND"));
}

TEST_F(TolmarFindDialog, NoColumnsShowAsTheBoundsAndTypedFieldsAreQuoted) {
    Open({"it's here", "two"});
    Command("DIALOG FIND");
    ASSERT_TRUE(DialogOnTop("FIND")) << Screen();
    const std::string bounds = VarGet(s, "Find.ColStart") + "," + VarGet(s, "Find.ColEnd");
    EXPECT_EQ(bounds.substr(0, 2), "1,");
    EXPECT_EQ(VarGet(s, "ZFINDCOLRANGE"), bounds);
    TypeField("Find:", "it's");
    TypeField("Match:", "prefix");
    TypeField("Lines:", "ExcludedLines");
    EXPECT_EQ(EnterRuns(),
              std::vector<std::string>{"FIND \"it's\" " + VarGet(s, "Find.ColStart") + " " +
                                       VarGet(s, "Find.ColEnd") + " First prefix X"});
}

TEST_F(TolmarFindDialog, ChangeRunsBothStringsAdjacent) {
    Open({"abc abc", "two"});
    Command("CHANGE 'abc' \"it's\" 1 72 ALL");
    Command("CHANGE");
    ASSERT_TRUE(DialogOnTop("CHANGE")) << Screen();
    EXPECT_EQ(VarGet(s, "Change.ChangeStr"), "it's");
    EXPECT_EQ(EnterRuns(), std::vector<std::string>{"CHANGE 'abc'\"it's\" 1 72 All"});
}

TEST_F(TolmarFindDialog, WithoutATaskNeitherPanelShows) {
    Command("DIALOG FIND");
    EXPECT_TRUE(Shown("DLGFIND5:  No task active, can not launch FIND dialog"))
        << ::testing::PrintToString(Messages());
    Command("DIALOG CHANGE");
    EXPECT_TRUE(Shown("DLGCHANGE5:  No task active, can not launch CHANGE dialog"));
    EXPECT_EQ(DisplayFrameTop(s), nullptr);
}

TEST(FindDialogQuoting, TheFiveRules) {
    struct Case {
        const char* text;
        bool exact;
        const char* quoted;
    };
    const Case cases[] = {
        {"abc", false, "'abc'"},     {"abc", true, "C'abc'"},    {"'ab c'", true, "C'ab c'"},
        {"it's", true, "C\"it's\""}, {"p'###'", true, "p'###'"}, {"X'C1'", true, "X'C1'"},
        {"a'b\"c", true, "a'b\"c"},
    };
    for (const Case& c : cases) EXPECT_EQ(FindDialogQuoted(c.text, c.exact), c.quoted) << c.text;
}

}  // namespace
