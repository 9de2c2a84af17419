// The variable store as its users see it: names, values, persistence, history arrays, messages.
#include "core/session/var.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/harness.h"

namespace {

// Tests compare these as the start of a message, with the offending name put directly after the
// blank line.
const char* kInvalidChars = "VAR15:  Varname contains invalid characters:\n\n";
const char* kBadLength = "VAR15:  Varname must be between 3 and 63 characters long:\n\n";

bool StartsWith(const std::string& s, const std::string& prefix) {
    // A text shorter than the prefix compares unequal and gives false; compare does not throw, as
    // the start position 0 is valid even in an empty string.
    return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

TEST(VarNames, CaseDoesNotMatter) {
    TestSession t;
    EXPECT_EQ(VarSet(t.session(), "zedit.undo", "X"), 0);
    EXPECT_EQ(VarGet(t.session(), "ZEDIT.UNDO"), "X");
    EXPECT_EQ(VarGet(t.session(), "Zedit.Undo"), "X");
    // Equal pointers show that both spellings lead to one entry, not to two with the same value.
    // The entry keeps its name in upper case.
    EXPECT_EQ(VarLocate(t.session(), "zedit.undo"), VarLocate(t.session(), "ZEDIT.UNDO"));
    EXPECT_EQ(VarLocate(t.session(), "zedit.undo")->name, "ZEDIT.UNDO");
    EXPECT_TRUE(t.Messages().empty());
}

TEST(VarNames, RulesAndTheirMessages) {
    struct Case {
        std::string name;
        const char* message;  // null: valid
    };
    // The length limits are tried on both sides: 2 and 64 characters fail, 3 and 63 pass. An empty
    // name counts as a wrong length, not as a bad first character. An underscore is refused in
    // front but accepted later, as in a1_.b.
    const Case cases[] = {
        {"1ABC", kInvalidChars},
        {"A-B", kInvalidChars},
        {"_AB", kInvalidChars},
        {"AB C", kInvalidChars},
        {"AB", kBadLength},
        {"", kBadLength},
        {std::string(64, 'A'), kBadLength},
        {std::string(63, 'A'), nullptr},
        {"ABC", nullptr},
        {"a1_.b", nullptr},
        {"A0.9", nullptr},
    };
    for (const Case& c : cases) {
        // A new session for each case keeps the message count and the stored values of one name
        // from reaching the next.
        TestSession t;
        int rc = VarSet(t.session(), c.name, "v");
        if (c.message) {
            EXPECT_EQ(rc, -1) << c.name;
            // The count is checked before the calls below, since reading an invalid name reports a
            // message too.
            ASSERT_EQ(t.Messages().size(), 1u) << c.name;
            EXPECT_TRUE(StartsWith(t.LastMessage(), c.message + c.name)) << t.LastMessage();
            EXPECT_EQ(VarGet(t.session(), c.name), "");
            EXPECT_EQ(VarLocate(t.session(), c.name), nullptr);
            EXPECT_EQ(VarDeclare(t.session(), c.name, true), nullptr);
        } else {
            EXPECT_EQ(rc, 0) << c.name;
            EXPECT_EQ(VarGet(t.session(), c.name), "v");
            EXPECT_TRUE(t.Messages().empty()) << c.name;
        }
    }
}

TEST(VarNames, InvalidCharacterMessageExplainsTheRules) {
    TestSession t;
    VarGet(t.session(), "1ABC");
    EXPECT_EQ(t.LastMessage(),
              "VAR15:  Varname contains invalid characters:\n\n1ABC\n\n"
              "First char of name must be 'a..z', or 'A..Z'.\n\n"
              "Subsequent chars must be one of:\n\n"
              "      Dot '.'\n      Underscore '_'\n"
              "      Alphanumeric 'a..z', 'A..Z', '1..9'");
}

TEST(VarValues, UnsetAndEmptiedReadEmpty) {
    TestSession t;
    EXPECT_EQ(VarGet(t.session(), "NEVER.SET"), "");
    VarSet(t.session(), "SOME.VAR", "x");
    VarSet(t.session(), "SOME.VAR", "");
    EXPECT_EQ(VarGet(t.session(), "SOME.VAR"), "");
    // A read makes the variable: it is listed from then on.
    EXPECT_EQ(VarCount(t.session()), 2u);
}

TEST(VarValues, ReadValueIsNotChangedByALaterSet) {
    TestSession t;
    VarSet(t.session(), "ZOPEN.PATH", "/first/path");
    // held has its own storage, so neither the growth to 4000 characters nor the emptying of the
    // variable can reach it.
    std::string held = VarGet(t.session(), "ZOPEN.PATH");
    VarSet(t.session(), "ZOPEN.PATH", std::string(4000, 'x'));
    VarSet(t.session(), "ZOPEN.PATH", "");
    EXPECT_EQ(held, "/first/path");
}

TEST(VarValues, LongestValueIsKeptAndALongerOneRefused) {
    TestSession t;
    EXPECT_EQ(VarSet(t.session(), "BIG.VALUE", "old"), 0);
    // One character over the limit is refused as a whole: the value is not cut to fit, and the old
    // one stays.
    EXPECT_EQ(VarSet(t.session(), "BIG.VALUE", std::string(kVarValueMax + 1, 'y')), -1);
    EXPECT_TRUE(StartsWith(t.LastMessage(), "VAR20:  Value for variable BIG.VALUE is too long"));
    EXPECT_EQ(VarGet(t.session(), "BIG.VALUE"), "old");
    // Drops the message of the refused set, so the last check sees only what the set of exactly
    // kVarValueMax characters reports.
    t.ClearMessages();
    EXPECT_EQ(VarSet(t.session(), "BIG.VALUE", std::string(kVarValueMax, 'z')), 0);
    EXPECT_EQ(VarGet(t.session(), "BIG.VALUE").size(), kVarValueMax);
    EXPECT_TRUE(t.Messages().empty());
}

TEST(VarPersist, DeclareClearAndList) {
    TestSession t;
    Session* s = t.session();
    VarSet(s, "ZEDIT.UNDO", "TRUE");
    // Declaring and setting work in either order: ZEDIT.UNDO has its value first, ZAA.FIRST is
    // declared first, and both end up in the persistent list.
    ASSERT_NE(VarDeclare(s, "zedit.undo", true), nullptr);
    VarDeclare(s, "ZAA.FIRST", true);
    VarSet(s, "ZAA.FIRST", "1");
    VarSet(s, "DIALOG.FIELD", "not kept");
    VarDeclare(s, "ZGONE", true);
    VarSet(s, "ZGONE", "x");
    VarClear(s, "ZGONE");
    // A read makes a missing variable, so after this line there is an entry for VarLocate to
    // return and the next line does not go through null.
    EXPECT_EQ(VarGet(s, "ZGONE"), "");
    EXPECT_FALSE(VarLocate(s, "ZGONE")->persist);

    std::vector<std::string> names;
    // The list comes sorted by name, not in order of creation: ZAA.FIRST was made after ZEDIT.UNDO
    // but stands before it.
    for (const Var* v : VarList(s, true)) names.push_back(v->name + "=" + v->value);
    EXPECT_EQ(names, (std::vector<std::string>{"ZAA.FIRST=1", "ZEDIT.UNDO=TRUE"}));
    names.clear();
    for (const Var* v : VarList(s, false)) names.push_back(v->name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"DIALOG.FIELD", "ZAA.FIRST", "ZEDIT.UNDO", "ZGONE"}));
    // The longest name is DIALOG.FIELD with 12 characters, so variables that are not persistent
    // count as well.
    EXPECT_EQ(VarLongestName(s), 12);
}

namespace {

// Sets a history array directly: NAME.SIZE, NAME.0 and the entries.
void SetHistory(Session* s, const std::string& name, const std::string& size,
                const std::vector<std::string>& entries) {
    // The size is passed as text so that a test can also store one that is no number, such as abc.
    VarSet(s, name + ".SIZE", size);
    VarSet(s, name + ".0", std::to_string(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        VarSet(s, name + "." + std::to_string(i + 1), entries[i]);
}

std::vector<std::string> History(Session* s, const std::string& name) {
    std::vector<std::string> out;
    // NAME.0 must hold a number, as stoi throws on other text. Entries above that count are not
    // read, so leftovers there have to be checked separately.
    int n = std::stoi(VarGet(s, name + ".0"));
    for (int i = 1; i <= n; ++i) out.push_back(VarGet(s, name + "." + std::to_string(i)));
    return out;
}

}  // namespace

TEST(VarPushValue, HistoryArrays) {
    struct Case {
        std::vector<std::string> before;
        std::string push;
        bool exact;
        std::vector<std::string> after;
    };
    // With size 4, pushing E onto A, B, C, D drops D. Without exact, case is ignored: a match
    // further down moves to the front in its new spelling (b replaces B), but a match already in
    // front leaves the array as it is, old spelling included. With exact, a and A are two entries.
    const Case cases[] = {
        {{"A", "B", "C", "D"}, "E", false, {"E", "A", "B", "C"}},
        {{"A", "B"}, "a", false, {"A", "B"}},
        {{"A", "B", "C"}, "b", false, {"b", "A", "C"}},
        {{"A", "B"}, "a", true, {"a", "A", "B"}},
        {{"A", "B"}, "A", true, {"A", "B"}},
        {{}, "first", false, {"first"}},
        {{"x", "y", "z"}, "z", false, {"z", "x", "y"}},
        // Texts over 255 characters never match without exact.
        {{std::string(256, 'q')},
         std::string(256, 'Q'),
         false,
         {std::string(256, 'Q'), std::string(256, 'q')}},
    };
    for (const Case& c : cases) {
        TestSession t;
        SetHistory(t.session(), "ZOPEN.PATH", "4", c.before);
        VarPushValue(t.session(), "zopen.path", c.push, c.exact);
        EXPECT_EQ(History(t.session(), "ZOPEN.PATH"), c.after) << c.push;
        EXPECT_TRUE(t.Messages().empty());
    }
}

TEST(VarPushValue, FallenOffEntriesAreEmptiedAndNotPersistent) {
    TestSession t;
    Session* s = t.session();
    SetHistory(s, "HIST", "4", {"A", "B", "C", "D"});
    // Makes the last slot persistent, so the final check can show that the flag is taken away and
    // was not simply never set.
    VarDeclare(s, "HIST.4", true);
    VarPushValue(s, "HIST", "B", false);  // B moves up: A, C, D stay below it
    EXPECT_EQ(History(s, "HIST"), (std::vector<std::string>{"B", "A", "C", "D"}));
    // The two empty entries are skipped when the rest moves down, so E, A and D fill three slots.
    // The count drops from 4 to 3, and slot 4, which held D, is emptied.
    SetHistory(s, "HIST", "4", {"A", "", "", "D"});
    VarPushValue(s, "HIST", "E", false);
    EXPECT_EQ(History(s, "HIST"), (std::vector<std::string>{"E", "A", "D"}));
    EXPECT_EQ(VarGet(s, "HIST.4"), "");
    EXPECT_FALSE(VarLocate(s, "HIST.4")->persist);
}

TEST(VarPushValue, SizeOutOfRangeIsReportedAndChangesNothing) {
    // 3 and 33 lie just outside the range at either end. An empty size and one that is no number
    // get the same message.
    for (const char* size : {"", "3", "33", "abc"}) {
        TestSession t;
        SetHistory(t.session(), "ZHIST", size, {"A", "B"});
        VarPushValue(t.session(), "ZHIST", "C", false);
        EXPECT_EQ(t.LastMessage(),
                  "VAR10:  Var ZHIST.SIZE must be set within range 4..32, VarPushValue ignored")
            << size;
        EXPECT_EQ(History(t.session(), "ZHIST"), (std::vector<std::string>{"A", "B"}));
    }
}

TEST(VarPushValue, CountAboveSizeIsCut) {
    TestSession t;
    Session* s = t.session();
    // The count says 6 but the size allows 4: N takes the first place, A to C follow, and the
    // stored count comes down to 4.
    SetHistory(s, "HIST", "4", {"A", "B", "C", "D", "E", "F"});
    VarPushValue(s, "HIST", "N", false);
    EXPECT_EQ(History(s, "HIST"), (std::vector<std::string>{"N", "A", "B", "C"}));
}
