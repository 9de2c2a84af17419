// Message boxes of the headless backend take their answers from the script, then the default.
#include "platform/ui/headless/headless.h"

#include <gtest/gtest.h>

#include "core/session/msg.h"
#include "platform/ui/ui.h"
#include "tests/support/harness.h"

// Puts the headless backend's scripted input and message queue to work and checks what the Ui
// calls give back. Each test makes a TestSession first, then loads a script or posts messages, and
// reads the outcome from return values, the last message or a counter. Order matters: each box
// uses up one scripted answer, and queued keys come back as they were posted.
TEST(HeadlessBoxes, ScriptedAnswersThenDefault) {
    TestSession t;
    t.SetAnswers("NO,CANCEL");
    EXPECT_EQ(UiMessageBox("Save?", "VEK Message", UI_BOX_YESNO, UI_ANSWER_YES), UI_ANSWER_NO);
    EXPECT_EQ(UiMessageBox("Save?", "VEK Message", UI_BOX_YESNOCANCEL, UI_ANSWER_YES),
              UI_ANSWER_CANCEL);
    // Both scripted answers are used up by now, so the box gives its default, Yes.
    EXPECT_EQ(UiMessageBox("Save?", "VEK Message", UI_BOX_YESNO, UI_ANSWER_YES), UI_ANSWER_YES);
}

TEST(HeadlessBoxes, AnswerThatDoesNotFitTheBoxTakesTheDefault) {
    TestSession t;
    t.SetAnswers("CANCEL");
    EXPECT_EQ(UiMessageBox("Go on?", "VEK Message", UI_BOX_YESNO, UI_ANSWER_NO), UI_ANSWER_NO);
}

TEST(HeadlessBoxes, MessageBoxShowsIdAndText) {
    TestSession t;
    ShowMsg(t.session(), "EPCMD10", "Not in EDIT, command ignored.");
    EXPECT_EQ(t.LastMessage(), "EPCMD10:  Not in EDIT, command ignored.");
}

TEST(HeadlessLoop, ClosesMainWindowWhenIdle) {
    TestSession t;
    // Being static, the counter can be used by a lambda that captures nothing; the reset below
    // keeps a repeated run from starting at 1.
    static int closes = 0;
    closes = 0;
    UiWindowCreate(
        "VEKMain",
        [](UiWindow w, const UiMsg& m, void*) {
            if (m.code == UI_CLOSE) {
                ++closes;
                UiWindowDestroy(w);
                UiQuit(0);
            }
            return 0;
        },
        nullptr);
    EXPECT_EQ(UiRunLoop(), 0);
    EXPECT_EQ(closes, 1);
}

// A long loop's poll takes the Escape and leaves what was typed around it, in order.
TEST(EscapePoll, TakesEscapeAndKeepsOtherKeysInOrder) {
    TestSession t;
    auto key = [](int code, unsigned char ch) {
        UiMsg m;
        m.window = 1;
        // Escape travels as UI_KEY and letters as UI_CHAR, the code that the loop below asks for.
        m.code = code == UIK_ESCAPE ? UI_KEY : UI_CHAR;
        m.key.code = code;
        m.key.ch = ch;
        return m;
    };
    UiPost(key(UIK_CHAR, 'a'));
    UiPost(key(UIK_ESCAPE, 0));
    UiPost(key(UIK_CHAR, 'b'));
    EXPECT_TRUE(UiEscapePoll());
    EXPECT_FALSE(UiEscapePoll());
    std::string typed;
    UiMsg m;
    while (UiMessageWaiting(1, UI_CHAR) && UiGetMessage(&m)) typed += static_cast<char>(m.key.ch);
    EXPECT_EQ(typed, "ab");
}

TEST(EscapePoll, ScriptedEscapeArrivesAtItsPoll) {
    TestSession t;
    // The count includes the poll that sees the Escape: two say no, the third says yes, and the
    // fourth finds it gone.
    HeadlessEscapeAfterPolls(3);
    EXPECT_FALSE(UiEscapePoll());
    EXPECT_FALSE(UiEscapePoll());
    EXPECT_TRUE(UiEscapePoll());
    EXPECT_FALSE(UiEscapePoll());
}
