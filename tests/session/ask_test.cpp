// Yes/No questions leave the answer in ZYESNOANSWER or ZYESNOCANCELANSWER.
#include "core/session/ask.h"

#include <gtest/gtest.h>

#include <string>

#include "core/session/var.h"
#include "platform/ui/headless/headless.h"
#include "tests/support/harness.h"

// Each case scripts its answers in a fresh session, asks the two questions in turn and reads the
// variables back, so "NO,CANCEL" gives NO to the first question and CANCEL to the second.
TEST(AskYesNo, AnswersLandInTheirVariables) {
    struct Case {
        const char* answers;
        const char* yesNo;
        const char* yesNoCancel;
    } cases[] = {
        {"YES,YES", "YES", "YES"},
        {"NO,NO", "NO", "NO"},
        {"NO,CANCEL", "NO", "CANCEL"},
    };
    for (const Case& c : cases) {
        TestSession t;
        t.SetAnswers(c.answers);
        AskYesNo(t.session(), "Go on?");
        AskYesNoCancel(t.session(), "Save first?");
        EXPECT_EQ(VarGet(t.session(), "ZYESNOANSWER"), c.yesNo) << c.answers;
        EXPECT_EQ(VarGet(t.session(), "ZYESNOCANCELANSWER"), c.yesNoCancel) << c.answers;
        // Two on each pass: dialogs of the previous case are not carried over, and the indexing
        // below needs both.
        ASSERT_EQ(HeadlessShownList().size(), 2u);
        EXPECT_EQ(HeadlessShownList()[0].title, "VEK Message");
        EXPECT_EQ(HeadlessShownList()[1].text, "Save first?");
    }
}
