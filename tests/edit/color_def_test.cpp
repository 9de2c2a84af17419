// Colorization definitions: reading .clr files as users write them, the messages for bad ones,
// writing them back without loss, and the palette entries.
#include "core/edit/color_def.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/session/color_selectors.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

// The search path has three folders in order: the user's, the one for all users, and the
// definitions in the source tree. A read can fall through to a later folder while a write goes to
// the first, so tests can read shipped files without changing them.
class ClrDefTest : public ::testing::Test {
   protected:
    // Must stay ahead of the path strings: members are initialized in declaration order and their
    // initializers call t.root().
    TestSession t;
    std::string user = t.root() + "/rw/System/tester";
    std::string allUsers = t.root() + "/rw/System/AllUsers";
    std::string install = std::string(VEK_SOURCE_DIR) + "/data/common/Profiles";

    void SetUp() override {
        VarSet(t.session(), "ZPATH.COLORIZATION", user + ";" + allUsers + ";" + install);
    }
    // Writes <name> into the user's folder.
    std::string UserFile(const std::string& name, const std::string& text) {
        return t.WriteFile("rw/System/tester/" + name, text);
    }
    ClrDefPtr Read(const std::string& type) { return ClrDefPtr(ClrDefRead(t.session(), type)); }
    ClrDefPtr ReadText(const std::string& text) {
        UserFile("T.clr", text);
        return Read("T");
    }
    // Sorted because readdir promises no order. A folder that can't be opened gives an empty list,
    // just as an empty one does.
    std::vector<std::string> Files(const std::string& folder) {
        std::vector<std::string> out;
        if (DIR* d = opendir(folder.c_str())) {
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != "..") out.push_back(n);
            }
            closedir(d);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Words come out in capitals under the default setting, so the setting has to be known before the
// first word is taken in; a late one rejects the file.
TEST_F(ClrDefTest, CaseSenseAfterWordRejectsTheFile) {
    std::string path = UserFile("T.clr",
                                "COLOR_WORD_SET 10,3\n"
                                "COLOR_WORD if then\n"
                                "COLOR_CASE_SENSE YES\n");
    EXPECT_EQ(Read("T"), nullptr);
    EXPECT_EQ(t.LastMessage(),
              "CLRSPEC30:  Colorization file " + path + ", COLOR_CASE_SENSE, must precede words.");
}

// The lower-case row shows that keywords are matched in any case. The "must precede words" rows
// need a word actually read, not just a COLOR_WORD_SET.
TEST_F(ClrDefTest, FatalLinesRejectTheWholeFile) {
    struct Case {
        const char* text;
        const char* message;  // after "Colorization file <path>, " unless it starts with '!'
    } cases[] = {
        {"COLOR_ALIAS C\n", "!CLRSPEC5:  COLOR_ALIAS no longer supported."},
        {"COLOR_BLANK_IS_DELIMITER MAYBE\n",
         "CLRSPEC15|COLOR_BLANK_IS_DELIMITER, must be YES or NO."},
        {"COLOR_WORD_SET 1,2\nCOLOR_WORD x\nCOLOR_BLANK_IS_DELIMITER NO\n",
         "CLRSPEC20|COLOR_BLANK_IS_DELIMITER, must precede words."},
        {"COLOR_CASE_SENSE\n", "CLRSPEC25|COLOR_CASE_SENSE, must be YES or NO."},
        {"color_word_set 1,2\ncolor_word x\ncolor_case_sense no\n",
         "CLRSPEC30|COLOR_CASE_SENSE, must precede words."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string path = UserFile("T.clr", c.text);
        t.ClearMessages();
        EXPECT_EQ(Read("T"), nullptr);
        std::string m = c.message;
        if (m[0] == '!') {
            EXPECT_EQ(t.LastMessage(), m.substr(1));
        } else {
            // The bar splits the id from the text so that the path, known at run time, can go
            // between: "CLRSPEC15|X" becomes "CLRSPEC15:  Colorization file <path>, X".
            size_t bar = m.find('|');
            EXPECT_EQ(t.LastMessage(),
                      m.substr(0, bar) + ":  Colorization file " + path + ", " + m.substr(bar + 1));
        }
    }
}

// Blanks between delimiters just separate them, \d9 is a tab, and the CR of one line is not taken
// as a delimiter. Byte() packs a colour as foreground * 16 + background, so 12,3 is 195.
TEST_F(ClrDefTest, ReadsEveryKeyword) {
    auto def = ReadText(
        "  // a comment line and an unknown line are passed over\n"
        "SOMETHING ELSE\n"
        "\n"
        "COLOR_DELIMITERS ( ) \\d9 ,\r\n"
        "COLOR_BLANK_IS_DELIMITER no\n"
        "COLOR_CASE_SENSE yes\n"
        "COLOR_LITERALS 12,3\n"
        "COLOR_BEGEND 4,3,/*,*/\n"
        "COLOR_TO_END 5,3,//\n"
        "COLOR_COL_TO_END 6,3,*,7\n"
        "COLOR_INTEGERS 13,3\n"
        "COLOR_WORD_SET 10,3\n"
        "COLOR_WORD if then\n");
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(t.Messages().empty());
    EXPECT_EQ(def->typeName, "T");
    EXPECT_EQ(def->delimiters, std::string("()\t,"));
    EXPECT_FALSE(def->blankIsDelimiter);
    EXPECT_TRUE(def->caseSense);
    EXPECT_EQ(def->literals.Byte(), 12 * 16 + 3);
    EXPECT_EQ(def->beginText, "/*");
    EXPECT_EQ(def->endText, "*/");
    EXPECT_EQ(def->begEnd.Byte(), 4 * 16 + 3);
    EXPECT_EQ(def->toEndText, "//");
    EXPECT_EQ(def->colToEndText, "*");
    EXPECT_EQ(def->colToEndColumn, 7);
    EXPECT_EQ(def->integers.Byte(), 13 * 16 + 3);
    EXPECT_EQ(ClrWordSetList(*def, 0), (std::vector<std::string>{"if", "then"}));
    EXPECT_EQ(def->sets[0].color.Byte(), 10 * 16 + 3);
}

// A type without a file gives nullptr and no message, so a caller can tell it from a rejected file
// by the messages. Absent numbers read as 0: "7" alone is foreground 7 on background 0.
TEST_F(ClrDefTest, MissingFileAndMissingNumbersAreNoError) {
    EXPECT_EQ(Read("NOSUCH"), nullptr);
    EXPECT_EQ(Read(""), nullptr);
    auto def = ReadText("COLOR_LITERALS\nCOLOR_INTEGERS 7\n");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->literals.fg, 0);
    EXPECT_EQ(def->literals.bg, 0);
    EXPECT_EQ(def->integers.fg, 7);
    EXPECT_EQ(def->integers.bg, 0);
    EXPECT_TRUE(t.Messages().empty());
}

// Without COLOR_CASE_SENSE words are folded to capitals before they are compared, so "loop"
// repeats "LOOP". The duplicate is reported and dropped, and the file is still accepted.
TEST_F(ClrDefTest, OneSetOfThreeWordsAndCaseFolding) {
    auto def = ReadText("COLOR_WORD_SET 10,3\nCOLOR_WORD begin End LOOP\nCOLOR_WORD loop\n");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(ClrWordSetList(*def, 0), (std::vector<std::string>{"BEGIN", "END", "LOOP"}));
    EXPECT_TRUE(def->sets[0].used);
    EXPECT_FALSE(def->sets[1].used);
    EXPECT_EQ(
        t.LastMessage(),
        "CLRSPEC45:  Word 'LOOP' is a duplicate, please delete from colorization file T.CLR.");
}

// Duplicates are looked for across all sets, not just the current one: MOVE in the second set
// repeats "move" of the first, and ADD in the third repeats "add" of the second. The earlier word
// stays. The messages come in file order, two for digit words and two for duplicates.
TEST_F(ClrDefTest, DigitWordsAreRefusedAndLaterDuplicatesDropped) {
    auto def = ReadText(
        "COLOR_WORD_SET 10,3\nCOLOR_WORD 123 A1 move " + std::string(31, '9') +
        "X\nCOLOR_WORD_SET 11,3\nCOLOR_WORD MOVE add\nCOLOR_WORD_SET 0,0\nCOLOR_WORD ADD\n");
    ASSERT_NE(def, nullptr);
    // A word cut to 31 digits is all digits too: kept, it would be refused when read back.
    EXPECT_EQ(ClrWordSetList(*def, 0), (std::vector<std::string>{"A1", "MOVE"}));
    EXPECT_EQ(ClrWordSetList(*def, 1), (std::vector<std::string>{"ADD"}));
    // A set without a colour that only got a duplicate holds nothing and is not written.
    EXPECT_FALSE(def->sets[2].used);
    EXPECT_EQ(ClrDefFormat(*def).find("COLOR_WORD_SET 0,0"), std::string::npos);
    std::vector<std::string> expected = {
        "CLRSPEC40:  Colorization word consisting of all digits is not allowed.",
        "CLRSPEC40:  Colorization word consisting of all digits is not allowed.",
        "CLRSPEC45:  Word 'MOVE' is a duplicate, please delete from colorization file T.CLR.",
        "CLRSPEC45:  Word 'ADD' is a duplicate, please delete from colorization file T.CLR.",
    };
    EXPECT_EQ(t.Messages(), expected);
}

// The order is by first character, then by length: "Z" sorts before "a" in ASCII, so the long word
// leads, and within "a" the two-letter words come before "abc" and "abcd".
TEST_F(ClrDefTest, WordsAreKeptShortestFirstAndCutAt31) {
    std::string longWord(40, 'Z');
    auto def = ReadText("COLOR_CASE_SENSE YES\nCOLOR_WORD_SET 1,2\nCOLOR_WORD abcd ab abc ax " +
                        longWord + "\n");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(ClrWordSetList(*def, 0),
              (std::vector<std::string>{std::string(31, 'Z'), "ab", "ax", "abc", "abcd"}));
}

// Three words are dropped over two reads, yet one message is given. Both reads still return a
// definition.
TEST_F(ClrDefTest, WordsBeforeAnySetAreDroppedWithOneMessagePerRun) {
    auto def = ReadText("COLOR_WORD a\nCOLOR_WORD b\n");
    ASSERT_NE(def, nullptr);
    auto again = ReadText("COLOR_WORD c\n");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(t.Messages(), std::vector<std::string>{
                                "CLRSPEC50:  COLOR_WORD_SET must be specified before COLOR_WORD."});
    EXPECT_FALSE(def->sets[0].used);
}

// The two limits work differently. The ninth word set falls into the eighth, which takes in W9 but
// keeps its own colour 8; the ninth field is dropped and the eighth stays untouched.
TEST_F(ClrDefTest, NinthWordSetAndFieldAreHeldToEight) {
    std::string text;
    for (int k = 1; k <= 9; ++k) {
        text +=
            "COLOR_WORD_SET " + std::to_string(k) + ",0\nCOLOR_WORD w" + std::to_string(k) + "\n";
    }
    auto def = ReadText(text);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(ClrWordSetList(*def, 7), (std::vector<std::string>{"W8", "W9"}));
    EXPECT_EQ(def->sets[7].color.fg, 8);

    text.clear();
    for (int k = 1; k <= 9; ++k) {
        text += "COLOR_FIELD 1,2," + std::to_string(k * 10) + "," + std::to_string(k * 10 + 5) +
                ",Field " + std::to_string(k) + "\n";
    }
    def = ReadText(text);
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(def->fields.size(), 8u);
    EXPECT_EQ(def->fields[7].name, "Field 8");
    EXPECT_EQ(def->fields[7].from, 80);
    EXPECT_EQ(def->fields[7].to, 85);
}

// An escape takes up to three digits, so \d0650 is character 65, "A", followed by a plain "0". \D
// works like \d, and \d0 stays literal text. The last row has 36 characters and is held to 30.
TEST_F(ClrDefTest, DelimiterEscapes) {
    struct Case {
        const char* line;
        std::string delimiters;
    } cases[] = {
        {"COLOR_DELIMITERS ( ) \\d9 ,", "()\t,"},
        {"COLOR_DELIMITERS \\D44\\d32", ", "},
        {"COLOR_DELIMITERS \\d0 \\x \\", "\\d0\\x\\"},  // not an escape: the backslash itself
        {"COLOR_DELIMITERS \\d0650", "A0"},             // three digits at most
        {"COLOR_DELIMITERS 0123456789abcdefghijklmnopqrstuvwxyz", "0123456789abcdefghijklmnopqrst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto def = ReadText(std::string(c.line) + "\n");
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->delimiters, c.delimiters);
    }
}

// Unlike the fatal lines, a bad colour costs just its own line and the rest is read. Three lines
// are out of range but the one message names the first. The bad field takes no slot, so "Good" is
// at index 0.
TEST_F(ClrDefTest, ColoursOutsideThePaletteAreReportedOnceAndDropped) {
    std::string path = UserFile("T.clr",
                                "COLOR_LITERALS 16,3\n"
                                "COLOR_INTEGERS -1,3\n"
                                "COLOR_FIELD 99,0,1,5,Bad\n"
                                "COLOR_FIELD 1,0,6,9,Good\n");
    auto def = Read("T");
    ASSERT_NE(def, nullptr);
    EXPECT_FALSE(def->literals.Set());
    EXPECT_FALSE(def->integers.Set());
    ASSERT_EQ(def->fields.size(), 1u);
    EXPECT_EQ(def->fields[0].name, "Good");
    EXPECT_EQ(t.Messages(), std::vector<std::string>{"CLRSPEC10:  Colorization file " + path +
                                                     ", COLOR_LITERALS, colors must be 0 to 15."});
}

TEST_F(ClrDefTest, BinaryAndOverlongInputReadsSafely) {
    std::string junk;
    // 131 is odd, so each run of 256 steps yields every byte value once, NUL and line feed
    // included. The junk therefore also breaks into lines of its own.
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 131 + 7) & 0xFF);
    std::string text = "COLOR_WORD_SET 1,2\nCOLOR_WORD " + junk + "\nCOLOR_BEGEND 4,3," +
                       std::string(300, 'b') + "," + std::string(300, 'e') + "\n" +
                       "COLOR_FIELD 1,2,3,4," + std::string(100, 'n') + "\nCOLOR_WORD";
    UserFile("T.clr", text);
    auto def = Read("T");  // whatever the junk gives, it reads without harm
    UserFile("U.clr", "COLOR_BEGEND 4,3," + std::string(300, 'b') + "," + std::string(300, 'e'));
    def = Read("U");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->beginText, std::string(kClrMaxText, 'b'));
    EXPECT_EQ(def->endText, std::string(kClrMaxText, 'e'));
}

// The secret file really exists one level above the user's folder, so the refusal can't be put
// down to a missing file. TOOLONGX has eight characters and is refused, while the seven of
// "cobarea" are accepted in a later test.
TEST_F(ClrDefTest, OnlyPlainNamesReachTheFileSystem) {
    t.WriteFile("rw/System/secret.clr", "COLOR_LITERALS 1,2\n");
    for (const char* name : {"../secret", "/etc/x", ".hidden", "TOOLONGX", "a\tb"}) {
        SCOPED_TRACE(name);
        t.ClearMessages();
        EXPECT_EQ(Read(name), nullptr);
        EXPECT_EQ(t.LastMessage().rfind("CLRSPEC55:  ", 0), 0u) << t.LastMessage();
        EXPECT_EQ(ClrDefNew(t.session(), name), nullptr);
    }
    ClrDefPtr def(ClrDefNew(t.session(), "ok"));
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->typeName, "OK");
    // typeName can be changed after ClrDefNew has checked it, so the write has to check it again
    // before it builds a path.
    def->typeName = "../X";
    t.ClearMessages();
    EXPECT_EQ(ClrDefWrite(t.session(), def.get()), -1);
    EXPECT_EQ(t.LastMessage().rfind("CLRSPEC55:  ", 0), 0u);
    EXPECT_EQ(Files(user), std::vector<std::string>{});
}

// Once a definition has fields, its delimiters and words are left out of the file.
TEST_F(ClrDefTest, FieldDefinitionWritesOnlyFields) {
    ClrDefPtr def(ClrDefNew(t.session(), "cobarea"));
    ASSERT_NE(def, nullptr);
    // The members are from, to, colour, name, but the file puts the colour first: {1, 6, {1, 2}}
    // is written as 1,2,1,6. The name comes last on the line, so its comma reads back as part of
    // it.
    def->fields = {{1, 6, {1, 2}, "Sequence"}, {73, 80, {14, 3}, "Id, area"}};
    def->delimiters = "()";
    ClrWordsAdd(t.session(), def.get(), 0, "ignored", false);
    ASSERT_EQ(ClrDefWrite(t.session(), def.get()), 0);
    EXPECT_EQ(t.ReadFile(user + "/COBAREA.clr"),
              "COLOR_FIELD 1,2,1,6,Sequence\nCOLOR_FIELD 14,3,73,80,Id, area\n");
    auto back = Read("cobarea");
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->fields.size(), 2u);
    EXPECT_EQ(back->fields[1].name, "Id, area");
    EXPECT_EQ(back->fields[1].from, 73);
    EXPECT_EQ(back->fields[1].to, 80);
    EXPECT_EQ(back->fields[1].color.Byte(), 14 * 16 + 3);
}

TEST_F(ClrDefTest, WriteReadRoundTripLosesNothing) {
    ClrDefPtr def(ClrDefNew(t.session(), "Rt"));
    ASSERT_NE(def, nullptr);
    def->delimiters = std::string("( )\t\\,d\x7f", 8);
    def->blankIsDelimiter = false;
    def->caseSense = true;
    def->literals = {12, 3};
    def->begEnd = {4, 3};
    def->beginText = "/*";
    def->endText = "*/, end";
    def->toEnd = {5, 3};
    def->toEndText = "--";
    def->colToEnd = {6, 3};
    def->colToEndText = "*";
    def->colToEndColumn = 7;
    def->integers = {2, 2};  // no colour, but the pair is kept
    def->sets[0].color = {10, 3};
    ClrWordsAdd(t.session(), def.get(), 0, "if then Else", true);
    // The escapes give "two words", "tab", a tab and "x", then "back\d9", a lone backslash and
    // "\x". \d092 is the backslash itself, and the "d9" after it is plain text. If the writer put
    // that backslash out bare, "back\d9" would read back with a tab.
    ClrWordsAdd(t.session(), def.get(), 0, "two\\d32words tab\\d9x back\\d092d9 \\d092 \\d92x",
                true);
    def->sets[2].color = {9, 3};  // coloured, no words yet; set 2 stays empty between
    def->sets[3].color = {7, 7};  // words without colour
    ClrWordsAdd(t.session(), def.get(), 3, "plain", true);
    ASSERT_TRUE(t.Messages().empty());

    ASSERT_EQ(ClrDefWrite(t.session(), def.get()), 0);
    auto back = Read("RT");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(t.Messages().empty());
    EXPECT_EQ(back->delimiters, def->delimiters);
    EXPECT_EQ(back->blankIsDelimiter, false);
    EXPECT_EQ(back->caseSense, true);
    EXPECT_EQ(back->endText, "*/, end");
    EXPECT_EQ(back->colToEndColumn, 7);
    EXPECT_EQ(back->integers.fg, 2);
    // Compared by index because position counts: if the writer skipped the empty set at index 1,
    // the sets at 2 and 3 would each come back one place too early.
    for (int k = 0; k < kClrMaxWordSets; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(ClrWordSetList(*back, k), ClrWordSetList(*def, k));
        EXPECT_EQ(back->sets[k].color.fg, def->sets[k].color.fg);
        EXPECT_EQ(back->sets[k].color.bg, def->sets[k].color.bg);
    }
    EXPECT_EQ(ClrWordSetList(*back, 0),
              (std::vector<std::string>{"Else", "\\", "\\x", "back\\d9", "if", "then", "tab\tx",
                                        "two words"}));
    // Covers the members not compared one by one, such as the begin and to-end texts.
    EXPECT_EQ(ClrDefFormat(*back), ClrDefFormat(*def));
}

// The tab is written with three digits, so a digit after it could not be taken into the escape.
// Settings the input left out are written with their defaults, and each word gets its own line, in
// list order and not as typed.
TEST_F(ClrDefTest, WriterFormat) {
    auto def = ReadText(
        "COLOR_DELIMITERS ( ) \\d9\n"
        "COLOR_LITERALS 12,3\n"
        "COLOR_WORD_SET 10,3\n"
        "COLOR_WORD then if\n");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(ClrDefFormat(*def),
              "COLOR_DELIMITERS ( ) \\d009\n"
              "COLOR_BLANK_IS_DELIMITER YES\n"
              "COLOR_CASE_SENSE NO\n"
              "COLOR_LITERALS 12,3\n"
              "\n"
              "//**** WORD SET ****\n"
              "COLOR_WORD_SET 10,3\n"
              "COLOR_WORD IF\n"
              "COLOR_WORD THEN\n");
}

TEST_F(ClrDefTest, WriteGoesToTheFirstFolderAndReplacesWhole) {
    // The shipped C.clr is found in the install folder; the user's copy lands in the first folder.
    auto def = Read("c");
    ASSERT_NE(def, nullptr);
    std::string shipped = t.ReadFile(install + "/C.clr");
    ClrWordsAdd(t.session(), def.get(), 0, "elif", true);
    ASSERT_EQ(ClrDefWrite(t.session(), def.get()), 0);
    EXPECT_EQ(Files(user), std::vector<std::string>{"C.clr"});
    EXPECT_EQ(t.ReadFile(install + "/C.clr"), shipped);
    EXPECT_NE(t.ReadFile(user + "/C.clr").find("COLOR_WORD elif\n"), std::string::npos);

    // A user file under another case is rewritten in place, not doubled.
    std::string rexx = UserFile("rexx.clr", "COLOR_LITERALS 1,2\n");
    // A mode set on purpose, to show that replacing the file carries the old permissions over.
    chmod(rexx.c_str(), 0640);
    def = Read("REXX");
    ASSERT_NE(def, nullptr);
    def->literals = {3, 4};
    ASSERT_EQ(ClrDefWrite(t.session(), def.get()), 0);
    EXPECT_EQ(Files(user), (std::vector<std::string>{"C.clr", "rexx.clr"}));
    EXPECT_NE(t.ReadFile(rexx).find("COLOR_LITERALS 3,4\n"), std::string::npos);
    struct stat st;
    ASSERT_EQ(stat(rexx.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the file keeps its mode
}

// The first folder doesn't exist and the write fails there; it does not move on to the second one
// in the path. With an empty path the message shows the bare file name.
TEST_F(ClrDefTest, FailedWriteSaysSoAndLeavesNoFile) {
    VarSet(t.session(), "ZPATH.COLORIZATION", user + "/missing;" + install);
    ClrDefPtr def(ClrDefNew(t.session(), "X"));
    EXPECT_EQ(ClrDefWrite(t.session(), def.get()), -1);
    EXPECT_EQ(t.LastMessage(),
              "CLRSPEC35:  Unable to open '" + user + "/missing/X.clr' for write.");
    EXPECT_EQ(ClrDefWrite(t.session(), nullptr), -1);
    VarSet(t.session(), "ZPATH.COLORIZATION", "");
    t.ClearMessages();
    EXPECT_EQ(ClrDefWrite(t.session(), def.get()), -1);
    EXPECT_EQ(t.LastMessage(), "CLRSPEC35:  Unable to open 'X.clr' for write.");

    // A rename that fails (a folder stands in the way) leaves no temporary file behind.
    VarSet(t.session(), "ZPATH.COLORIZATION", user);
    // A folder with a file in it now has the target's name, and a plain file can't be renamed over
    // a folder. "keep" lets the last check show that its contents are untouched.
    t.WriteFile("rw/System/tester/X.clr/keep", "");
    EXPECT_EQ(ClrDefWrite(t.session(), def.get()), -1);
    EXPECT_EQ(t.LastMessage(),
              "CLRSPEC60:  Unable to write '" + user + "/X.clr'; the file was not changed.");
    EXPECT_EQ(Files(user), std::vector<std::string>{"X.clr"});
    EXPECT_EQ(Files(user + "/X.clr"), std::vector<std::string>{"keep"});
}

// ")" is both a word and a delimiter, which the check refuses. Sets are indexed from 0 in calls
// but counted from 1 in the message, so index 1 is "Wordset 2". Deleting a word that is gone
// returns -1.
TEST_F(ClrDefTest, WordDeleteAndDelimiterCheck) {
    auto def = ReadText(
        "COLOR_DELIMITERS ( ) ,\nCOLOR_WORD_SET 1,2\nCOLOR_WORD a\n"
        "COLOR_WORD_SET 3,4\nCOLOR_WORD + ) do\n");
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(def->oneLetterWord);
    EXPECT_EQ(ClrWordDelimiterCheck(t.session(), def.get()), -1);
    EXPECT_EQ(t.LastMessage(),
              "Wordset 2, word ')' is duplicate of delimiter ')'\n\nFor correct colorization, "
              "delete the word or the delimiter,\nthen click OK.");
    EXPECT_EQ(ClrWordDelete(def.get(), 1, ")"), 0);
    EXPECT_EQ(ClrWordDelete(def.get(), 1, ")"), -1);
    EXPECT_EQ(ClrWordDelimiterCheck(t.session(), def.get()), 0);
    EXPECT_EQ(ClrWordSetList(*def, 1), (std::vector<std::string>{"+", "DO"}));
}

TEST_F(ClrDefTest, ShippedDefinitionsReadCleanly) {
    std::vector<std::string> files = Files(install);
    int count = 0;
    for (const std::string& f : files) {
        if (f.size() < 4 || f.substr(f.size() - 4) != ".clr") continue;
        SCOPED_TRACE(f);
        ++count;
        auto def = Read(f.substr(0, f.size() - 4));
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(ClrWordDelimiterCheck(t.session(), def.get()), 0);
        EXPECT_TRUE(def->fields.size() || def->sets[0].used);
    }
    // Files gives an empty list for a missing folder, and the loop would then pass without
    // checking anything.
    EXPECT_GE(count, 5);
    EXPECT_TRUE(t.Messages().empty()) << t.LastMessage();
}

// Entry 5 shows the byte order: 32896 is 0x008080 as BBGGRR, so red and green are 0x80 and blue is
// 0, which is 0x808000 as RRGGBB. In the same way 255 is pure red. Entries run from 0 to 15, and
// an index on either side gives -1.
TEST_F(ClrDefTest, PaletteEntriesTakeTheirDefaults) {
    Session* s = t.session();
    VarSet(s, "ZCOLOR.PALETTE.03", "255");
    PaletteDefaults(s);
    EXPECT_EQ(VarGet(s, "ZCOLOR.PALETTE.05"), "32896");
    // The variables keep Windows values (0x00BBGGRR); the session palette is 0xRRGGBB.
    EXPECT_EQ(SessionGetPaletteColor(s, 5), 0x808000u);  // 128,128,0
    EXPECT_EQ(SessionGetPaletteColor(s, 9), 0x408080u);  // 64,128,128
    EXPECT_EQ(VarGet(s, "ZCOLOR.PALETTE.03"), "255");    // a set value is kept
    EXPECT_EQ(SessionGetPaletteColor(s, 3), 0xFF0000u);  // red
    EXPECT_EQ(PaletteEntryGet(s, 0, 16), -1);
    EXPECT_EQ(PaletteEntryGet(s, 0, -1), -1);
}

}  // namespace
