// Messages as the user meets them: boxes, short status texts, silence, sounds, the message log of
// long operations with its offer, and the progress window.
#include "core/session/msg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/cryptkey.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"
#include "tests/support/harness.h"

TEST(ShowMsg, BoxShowsIdAndTextOrTheTextAlone) {
    TestSession t;
    // The format is filled in first, then the ID is put in front with a colon and two blanks.
    // Without an ID the text stands alone.
    ShowMsg(t.session(), "FIND5", "'%s' not found", "abc");
    ShowMsg(t.session(), "", "Plain notice.");
    ASSERT_EQ(HeadlessShownList().size(), 2u);
    EXPECT_EQ(HeadlessShownList()[0].kind, "box");
    EXPECT_EQ(HeadlessShownList()[0].title, "VEK Message");
    EXPECT_EQ(HeadlessShownList()[0].text, "FIND5:  'abc' not found");
    EXPECT_EQ(HeadlessShownList()[1].text, "Plain notice.");
}

TEST(ShowMsg, ActionListDecidesHowAnIdIsShown) {
    struct Case {
        const char* id;
        const char* kind;  // "box", "status" or "" for nothing shown
        const char* text;
    };
    // All rows show the same text. A status line has no room for line breaks, so the break and its
    // indent shrink to one blank, and the & is doubled; a box keeps the text as it is. The prefix
    // differs too: " X5: " in the status line, "X6:  " in a box.
    const Case cases[] = {
        {"X5", "status", " X5: a b && c"},
        {"X6", "box", "X6:  a\n  b & c"},  // no entry: the default action
        {"X7", "box", "X7:  a\n  b & c"},  // an explicit popup entry
        {"X8", "", ""},                    // any other action silences the ID
        {"x5", "box", "x5:  a\n  b & c"},  // IDs are compared exactly
        {"", "box", "a\n  b & c"},
    };
    for (const Case& c : cases) {
        // A new session for each row, so action entries do not pile up from one row to the next.
        TestSession t;
        MsgActionAdd(t.session(), "X5", "ShowShortMsg");
        MsgActionAdd(t.session(), "X7", "ShowPopupMsg");
        MsgActionAdd(t.session(), "X8", "Nothing");
        MsgActionAdd(t.session(), "X5", "ShowPopupMsg");  // only the first entry counts
        // Drops whatever the setup may have shown, so the count below covers this one message
        // only.
        t.ClearMessages();
        ShowMsg(t.session(), c.id, "a\n  b & c");
        if (*c.kind == 0) {
            EXPECT_TRUE(HeadlessShownList().empty()) << c.id;
            // The check below demands exactly one message, so a silenced ID ends its row here.
            continue;
        }
        ASSERT_EQ(HeadlessShownList().size(), 1u) << c.id;
        EXPECT_EQ(HeadlessShownList()[0].kind, c.kind) << c.id;
        EXPECT_EQ(HeadlessShownList()[0].text, c.text) << c.id;
    }
}

TEST(ShowMsg, ShortMessageWithoutIdAndTheShortMessageFlag) {
    TestSession t;
    MsgActionAdd(t.session(), "X5", "ShowShortMsg");
    EXPECT_FALSE(t.session()->shortMsgShown);
    ShowMsg(t.session(), "X5", "%d lines", 3);
    EXPECT_TRUE(t.session()->shortMsgShown);
    EXPECT_EQ(t.LastMessage(), " X5: 3 lines");
    // The flag is true only while the short text is on display; refreshing the status line takes
    // the text away and resets it.
    StatusRefresh(t.session());
    EXPECT_FALSE(t.session()->shortMsgShown);
}

TEST(ShowMsg, ActionEntriesKeepTheirLimits) {
    TestSession t;
    EXPECT_EQ(MsgActionAdd(t.session(), "ABCDEFGHIJKLMNO", "ShowShortMsg"), 0);
    // An ID may have 15 characters, and this one has 16. The action in the next line also has 16
    // and is refused. Each refusal puts up a message, which makes the two counted below, and only
    // the first entry is stored.
    EXPECT_EQ(MsgActionAdd(t.session(), "ABCDEFGHIJKLMNOP", "ShowShortMsg"), -1);
    EXPECT_EQ(MsgActionAdd(t.session(), "ID1", "ShowShortMsgXXXX"), -1);
    EXPECT_EQ(MsgActions(t.session()).size(), 1u);
    EXPECT_EQ(t.Messages().size(), 2u);
}

namespace {

std::vector<int> g_beeps;

const UiBackend* RecordingBackend() {
    // Static, because the backend is used through this pointer long after the function has
    // returned. It starts as a copy of the headless backend, so everything except beep works as
    // before.
    static UiBackend b = [] {
        UiBackend copy = *HeadlessBackend();
        copy.name = "beeps";
        copy.beep = [](int kind) { g_beeps.push_back(kind); };
        return copy;
    }();
    return &b;
}

}  // namespace

TEST(MsgSound, SoundChosenByZmsgsound) {
    struct Case {
        const char* value;
        int beep;  // -1: silence
    };
    // Only the four exact names make a sound. A different case, a missing digit or a number past 4
    // means silence, not a default sound.
    const Case cases[] = {
        {"Sound1", UI_BEEP_INFO},
        {"Sound2", UI_BEEP_EXCLAMATION},
        {"Sound3", UI_BEEP_ERROR},
        {"Sound4", UI_BEEP_QUESTION},
        {"Sound5", -1},
        {"sound1", -1},
        {"", -1},
        {"Sound", -1},
    };
    for (const Case& c : cases) {
        TestSession t;
        UiBackendSet(RecordingBackend());
        g_beeps.clear();
        VarSet(t.session(), "ZMSGSOUND", c.value);
        ShowMsg(t.session(), "A1", "text");
        if (c.beep < 0)
            EXPECT_TRUE(g_beeps.empty()) << c.value;
        else
            EXPECT_EQ(g_beeps, std::vector<int>{c.beep}) << c.value;
        // A silenced ID makes no sound either.
        g_beeps.clear();
        MsgActionAdd(t.session(), "A2", "Quiet");
        ShowMsg(t.session(), "A2", "text");
        EXPECT_TRUE(g_beeps.empty());
    }
}

namespace {

// The separator in front of each log entry: an empty line, 80 hyphens and another empty line.
std::string Rule() {
    return "\n" + std::string(80, '-') + "\n\n";
}

class MsgLogTest : public ::testing::Test {
   protected:
    void SetUp() override {
        // The log goes to the folder named by this variable, so it must be set before MsgLogOpen
        // for the file to appear at logPath.
        VarSet(t.session(), "ZPATH.TEMP", t.root());
        logPath = t.root() + "/VEKmsglog.txt";
    }
    TestSession t;
    std::string logPath;
};

}  // namespace

TEST_F(MsgLogTest, ThreeLoggedMessagesAndTheOffer) {
    Session* s = t.session();
    // From here until MsgLogClose each message goes to the file with a running number and none is
    // shown. The title and the count outlive the close, because the offer made afterwards needs
    // both.
    MsgLogOpen(s, "File List FIND");
    ShowMsg(s, "FIND5", "'%s' not found in %s", "abc", "a.txt");
    ShowMsg(s, "", "Second message.\nWith a second line.");
    ShowMsgText(s, "SESSION35", "Third");
    EXPECT_TRUE(t.Messages().empty());  // nothing interrupts the user while logging
    MsgLogClose(s);
    // Each entry starts with the separator and ends with one line end. The further line end after
    // the last entry closes the file.
    EXPECT_EQ(t.ReadFile(logPath),
              Rule() + "Message#: 1    ID: FIND5\n\n'abc' not found in a.txt\n" + Rule() +
                  "Message#: 2    ID: None\n\nSecond message.\nWith a second line.\n" + Rule() +
                  "Message#: 3    ID: SESSION35\n\nThird\n" + "\n");

    // The answer has to be queued before the offer, which asks its question at once and leaves the
    // reply in ZYESNOANSWER.
    t.SetAnswers("NO");
    MsgLogOffer(s);
    ASSERT_EQ(t.Messages().size(), 1u);
    EXPECT_EQ(
        t.LastMessage(),
        "3 messages were logged during File List FIND.\n\nDo you want to see these messages?");
    EXPECT_EQ(VarGet(s, "ZYESNOANSWER"), "NO");

    // After the log is closed messages are shown again.
    ShowMsg(s, "X1", "shown");
    EXPECT_EQ(t.LastMessage(), "X1:  shown");
}

TEST_F(MsgLogTest, NothingLoggedOffersNothing) {
    MsgLogOpen(t.session(), "File List CHANGE");
    MsgLogClose(t.session());
    MsgLogOffer(t.session());
    EXPECT_TRUE(t.Messages().empty());
}

TEST_F(MsgLogTest, SecondOpenKeepsTheFirstTitleAndCount) {
    Session* s = t.session();
    t.SetAnswers("NO");
    MsgLogOpen(s, "File List FIND");
    ShowMsg(s, "", "one");
    // Opening a log that is already open changes nothing: the title stays and numbering goes on,
    // so the offer counts both messages. One close is enough for the two opens.
    MsgLogOpen(s, "Other");
    ShowMsg(s, "", "two");
    MsgLogClose(s);
    MsgLogOffer(s);
    EXPECT_EQ(
        t.LastMessage(),
        "2 messages were logged during File List FIND.\n\nDo you want to see these messages?");
}

TEST_F(MsgLogTest, LongTextsWrapAfterSeventyCharacters) {
    Session* s = t.session();
    std::string words;
    while (words.size() < 200) words += "word ";  // 200 characters
    words.resize(200);
    MsgLogOpen(s, "Wrap");
    ShowMsgText(s, "W1", words);
    ShowMsgText(s, "W2", "ends with a line end\n");
    MsgLogClose(s);
    std::string log = t.ReadFile(logPath);
    // Each output line ends at the first blank met after 70 characters: 15 words.
    std::string line70 = "word";
    for (int i = 1; i < 15; ++i) line70 += " word";
    std::string expected = Rule() + "Message#: 1    ID: W1\n\n" + line70 + "\n" + line70 + "\n" +
                           words.substr(150) + "\n" + Rule() +
                           "Message#: 2    ID: W2\n\nends with a line end\n\n";
    EXPECT_EQ(log, expected);
}

TEST_F(MsgLogTest, LogThatCannotBeCreatedLeavesMessagesShown) {
    Session* s = t.session();
    // Replaces the path from SetUp with a folder that does not exist, so creating the log fails.
    VarSet(s, "ZPATH.TEMP", t.root() + "/no/such/folder");
    MsgLogOpen(s, "File List FIND");
    EXPECT_FALSE(MsgLogIsOpen(s));
    ShowMsg(s, "X1", "still shown");
    EXPECT_EQ(t.LastMessage(), "X1:  still shown");
    // Close and offer may follow a failed open, so callers need not check it. Neither adds a
    // message, and the count stays at the one shown above.
    MsgLogClose(s);
    MsgLogOffer(s);
    EXPECT_EQ(t.Messages().size(), 1u);
}

TEST_F(MsgLogTest, EncryptionKeysNeverReachTheLog) {
    Session* s = t.session();
    std::string file = t.WriteFile("secret.txt", "data\n");
    const std::string key = "K3y-0f-16-chars!";
    // The key must be registered before the message is logged, because the log can only mask keys
    // that the session knows.
    ASSERT_EQ(CryptRegister(s, file, key), 0);
    MsgLogOpen(s, "File List FIND");
    ShowMsg(s, "", "Wrong key %s for %s", key.c_str(), file.c_str());
    MsgLogClose(s);
    std::string log = t.ReadFile(logPath);
    EXPECT_EQ(log.find(key), std::string::npos);
    // The key's 16 characters become 16 asterisks, while the rest of the text, including the file
    // name, stays readable.
    EXPECT_NE(log.find("Wrong key **************** for " + file), std::string::npos);
}

namespace {

struct ProgressPaint {
    bool shown;
    std::string caption, text;
};
std::vector<ProgressPaint> g_paints;

}  // namespace

TEST(Progress, ShownUpdatedAndHiddenThroughTheFrontEnd) {
    TestSession t;
    Session* s = t.session();
    // Static, so the hooks remain valid for as long as the session uses the pointer it is given.
    // The hook captures nothing and records into g_paints.
    static const FrontendHooks hooks = [] {
        FrontendHooks h;
        h.progressPaint = [](Session*, bool shown, std::string_view caption,
                             std::string_view text) {
            g_paints.push_back({shown, std::string(caption), std::string(text)});
        };
        return h;
    }();
    FrontendSet(s, &hooks);
    g_paints.clear();
    ProgressSetText(s, "before any show");  // no window yet: nothing
    EXPECT_TRUE(g_paints.empty());
    ProgressShow(s, "File List Find");
    EXPECT_TRUE(ProgressShown(s));
    ProgressSetText(s, "/data/a.txt");
    ProgressHide(s);
    EXPECT_FALSE(ProgressShown(s));
    ProgressShow(s, "Again");
    // The four calls after the first show, change, hide and show again, one paint each. The text
    // before any show painted nothing.
    ASSERT_EQ(g_paints.size(), 4u);
    EXPECT_TRUE(g_paints[1].shown);
    // The text update passes only a text; the caption comes from the last ProgressShow.
    EXPECT_EQ(g_paints[1].caption, "File List Find");
    EXPECT_EQ(g_paints[1].text, "/data/a.txt");
    EXPECT_FALSE(g_paints[2].shown);
    EXPECT_EQ(g_paints[3].caption, "Again");
    EXPECT_TRUE(t.Messages().empty());
}

// An open log comes before the action list: Q1 would otherwise vanish and S1 would go to the
// status line, but both are written and neither is shown.
TEST_F(MsgLogTest, SilencedAndShortMessagesAreLoggedToo) {
    Session* s = t.session();
    MsgActionAdd(s, "Q1", "Quiet");
    MsgActionAdd(s, "S1", "ShowShortMsg");
    MsgLogOpen(s, "File List CHANGE");
    ShowMsg(s, "Q1", "quiet one");
    ShowMsg(s, "S1", "short one");
    MsgLogClose(s);
    EXPECT_TRUE(t.Messages().empty());
    EXPECT_EQ(t.ReadFile(logPath), Rule() + "Message#: 1    ID: Q1\n\nquiet one\n" + Rule() +
                                       "Message#: 2    ID: S1\n\nshort one\n\n");
}
