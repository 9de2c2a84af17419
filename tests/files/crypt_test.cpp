// ENCRYPT and DECRYPT in the windowed edition: the cipher's steps, the round trip of every kind of
// text, and the encrypted file on disk as the user meets it.
#include "core/files/crypt.h"

#include <random>

#include "core/edit/tasklife.h"
#include "core/files/fileencrypt.h"
#include "core/files/fileopen.h"
#include "core/session/cryptkey.h"
#include "core/session/frame.h"
#include "core/session/tasklist.h"
#include "tests/support/files_fixture.h"

namespace {

constexpr std::string_view kKey = "ABCDEFGHJKMN2345";
// The order in which tables are added that the key itself did not choose.
const std::vector<int> kAllTables = {7, 3, 9, 1, 5, 0, 8, 2, 6, 4};

// A key of "!" chooses no table, so the whole default order results. A key of fives puts 5 first,
// and the other nine follow in default order with 5 left out.
TEST(CryptSchedule, EveryTableAtLeastOnce) {
    EXPECT_EQ(CryptKeySchedule("!!!!!!!!!!!!!!!!"), kAllTables);
    std::vector<int> fives = {5, 7, 3, 9, 1, 0, 8, 2, 6, 4};
    EXPECT_EQ(CryptKeySchedule("5555555555555555"), fives);
    for (std::string_view key : {kKey, std::string_view("zzzzzzzzzzzzzzzz")}) {
        std::vector<int> seq = CryptKeySchedule(key);
        EXPECT_GE(seq.size(), 10u);
        EXPECT_LE(seq.size(), 40u);
        for (int t = 0; t < 10; ++t) EXPECT_NE(std::find(seq.begin(), seq.end(), t), seq.end());
        // The last nine entries are outside this check. Writing i + 9 on the left avoids
        // subtracting from an unsigned size; with ten entries the loop does not run at all.
        for (size_t i = 1; i + 9 < seq.size(); ++i) {
            EXPECT_NE(seq[i], seq[i - 1]) << key;
        }
    }
}

TEST(CryptShuffle, OddAndEvenHalves) {
    struct Case {
        std::vector<std::string> in, stored;
        int odd;
    } cases[] = {
        {{"1", "2", "3", "4", "5"}, {"1", "3", "5", "2", "4"}, 1},
        {{"1", "2", "3", "4"}, {"1", "3", "2", "4"}, 0},
        {{"1"}, {"1"}, 1},
        {{}, {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = c.in;
        EXPECT_EQ(CryptLinesShuffle(&lines), c.odd);
        EXPECT_EQ(lines, c.stored);
        CryptLinesUnshuffle(&lines, c.odd);
        EXPECT_EQ(lines, c.in);
    }
}

// A run of at least four blanks becomes ~x and its length as two hex digits. One code reaches 255
// at most, so 300 blanks need FF and then 2D, which is 45. In "see the cat" the pair "ee" becomes
// ~k01, and " the " with both its blanks becomes ~k56.
TEST(CryptCoding, BlankRunsWordsAndSplit) {
    struct Case {
        std::string in, coded;
    } cases[] = {
        {"a   b", "a   b"},                                 // 3 blanks stay
        {"a    b", "a~x04b"},                               // 4 become one code
        {"x" + std::string(300, ' ') + "y", "x~xFF~x2Dy"},  // 255 then 45
        {"see the cat", "s~k01~k56cat"},                    // a pair; a word takes its blanks
        {"a in", "a in"},  // a word at the end without a blank is kept
    };
    for (const Case& c : cases) {
        std::string line = c.in;
        CryptCodeLine(&line, '~');
        EXPECT_EQ(line, c.coded) << c.in;
        ASSERT_TRUE(CryptExpandLine(&line, '~'));
        EXPECT_EQ(line, c.in);
    }
    // A malformed code makes the expansion fail instead of passing through as text.
    std::string bad = "x~q00";
    EXPECT_FALSE(CryptExpandLine(&bad, '~'));

    // Characters at offsets 0, 2, 4, 6, 8 come first, then those at 1, 3, 5, 7, 9. The merge is
    // given only the line, and it can apply the same conditions because reordering changes neither
    // the length nor the number of alphanumerics.
    std::string even = "0123456789";  // even, 10 alphanumerics: split
    CryptCharsSplit(&even);
    EXPECT_EQ(even, "0246813579");
    CryptCharsMerge(&even);
    EXPECT_EQ(even, "0123456789");
    std::string few = "ab, cd";  // fewer than 10: stays
    CryptCharsSplit(&few);
    EXPECT_EQ(few, "ab, cd");
}

// A random text of the kinds that stress the coding: the escape candidates, long blank runs,
// tabs, short words, doubled letters, empty lines.
std::vector<std::string> RandomText(std::mt19937& rng, bool everyCandidate) {
    static const std::string pieces[] = {
        "the", "a",          "to",    "In", "see", "all", "     ", std::string(300, ' '),
        "\t",  "x",          "Hello", "~",  "^",   "|",   "-",     "!",
        "#",   "0123456789", "ZZ",    "oo", ""};
    std::vector<std::string> lines(1 + rng() % 9);
    for (std::string& line : lines) {
        // Zero pieces are possible, which is where most empty lines come from.
        const int n = static_cast<int>(rng() % 12);
        for (int i = 0; i < n; ++i) {
            line += pieces[rng() % std::size(pieces)];
            if (rng() % 2) line += ' ';
        }
    }
    // This line uses up the candidates, so none is left free to serve as the escape.
    if (everyCandidate) lines.push_back("~^|{}[]@#$%&*+=<>_!()/-");
    return lines;
}

TEST(CryptRoundTrip, EveryTextComesBackByteForByte) {
    // The fixed seed gives the same texts on each run, so the index printed by a failure is enough
    // to find its text again.
    std::mt19937 rng(4711);
    for (int i = 0; i < 400; ++i) {
        const std::vector<std::string> plain = RandomText(rng, i % 7 == 0);
        std::vector<std::string> lines = plain;
        std::string header;
        CryptEncryptLines(CryptTablesBuiltIn(), kKey, &lines, &header);
        ASSERT_TRUE(header.starts_with(kCryptTag));
        ASSERT_EQ(header.back(), '>');
        // With no free escape character the header is at its shortest: one character and the
        // closing '>' after the tag.
        if (i % 7 == 0) {
            EXPECT_EQ(header.size(), kCryptTag.size() + 2) << header;
        }
        // The header made by the encryption has to be passed back, since the lines alone do not
        // say how they were coded.
        ASSERT_EQ(CryptDecryptLines(CryptTablesBuiltIn(), kKey, header, &lines), 0);
        ASSERT_EQ(lines, plain) << i;
    }
}

// Among these are text after the '>', too many characters before it and a missing '>'. A refused
// header must leave the lines as they were, so a caller can still show or keep them.
TEST(CryptHeader, OnlyHeadersThisCipherWritesAreRead) {
    for (const char* header : {"Encrypted<V7.1>x", "Encrypted<V7.2>", "Encrypted<V7.0123>",
                               "Encrypted<V7.099>", "Encrypted<V7.0"}) {
        std::vector<std::string> lines = {"abc"};
        EXPECT_EQ(CryptDecryptLines(CryptTablesBuiltIn(), kKey, header, &lines), -1) << header;
        EXPECT_EQ(lines, std::vector<std::string>{"abc"});
    }
}

// ---- the encrypted file as the user meets it --------------------------------------------------

class CryptFileTest : public FilesTest {
   protected:
    std::string path;
    std::string plain;

    void SetUp() override {
        FilesTest::SetUp();
        s()->edition = "Lumira";
        // The shipped profile for text files.
        WriteFp("TXT", ts.ReadFile(std::string(VEK_SOURCE_DIR) + "/data/common/Profiles/TXT.fp"));
        plain = "first line\n  indented\twith a tab   \n\nthe end of all " + std::string(300, ' ') +
                "x\nlast\n";
        path = ts.WriteFile("d/secret.txt", plain);
    }
    // The tasks go before the frames. The task pointer is cleared because the task it named has
    // just been destroyed.
    void TearDown() override {
        while (TaskFirst(s())) TaskDestroy(TaskFirst(s()));
        task = nullptr;
        DisplayFramePopAll(s());
    }
    Task* OpenAsUser(char mode = 'E') {
        EXPECT_EQ(FileOpenInEditor(s(), path, mode), 0) << ts.LastMessage();
        task = SessionGetCurrentTask(s());
        return task;
    }
    // ENCRYPT and END: the key it registered.
    std::string EncryptAndEnd() {
        // The key is copied while the task is still open. The file is written by TaskEnd, and only
        // then is the key removed, so the next open meets an encrypted file without a key.
        OpenAsUser();
        ts.Run("ENCRYPT");
        const CryptKey* key = CryptKeyFind(s(), path);
        EXPECT_NE(key, nullptr) << ts.LastMessage();
        // The key is taken as exactly 16 characters, without relying on an end mark.
        std::string k = key ? std::string(key->key.data(), 16) : "";
        EXPECT_EQ(TaskEnd(task), 1) << ::testing::PrintToString(ts.Messages());
        task = nullptr;
        CryptKeyRemove(s(), path);
        return k;
    }
};

TEST_F(CryptFileTest, EncryptEndAndDecryptGiveTheFileBack) {
    const std::string key = EncryptAndEnd();
    const std::string onDisk = ts.ReadFile(path);
    EXPECT_TRUE(onDisk.starts_with("Encrypted<V7.")) << onDisk;
    // The header is a line of its own, the first in the file.
    EXPECT_EQ(onDisk[onDisk.find('\n') - 1], '>');
    EXPECT_EQ(onDisk.find("indented"), std::string::npos);

    ts.ClearMessages();
    OpenAsUser();
    EXPECT_EQ(ts.Messages().front(),
              "File is encrypted, use DECRYPT command to register key for decryption.");
    // Edit was asked for, but without a key the task opens in mode B. A successful DECRYPT brings
    // it to E, and the decrypted text does not count as a change.
    EXPECT_EQ(TaskGetMode(task), 'B');
    ts.Run("DECRYPT " + key);
    EXPECT_EQ(TaskGetMode(task), 'E') << ts.LastMessage();
    EXPECT_FALSE(task->modified);
    std::string text;
    // Other kinds of lines in the task are not part of the file, so they are left out of the
    // comparison.
    for (LineRecord* l = task->first; l; l = l->next)
        if (l->kind == LineKind::DATA) text += std::string(LineView(l)) + "\n";
    EXPECT_EQ(text, plain);

    // Registered, the file decrypts as it opens.
    EXPECT_EQ(TaskEnd(task), 1);
    ts.ClearMessages();
    OpenAsUser();
    EXPECT_FALSE(task->encryptedNoKey);
    EXPECT_EQ(LineView(TaskGetDataLine(task, 1)), "first line");
}

// ENCRYPT only registers the wish and the key. The plain text stays on disk until END, so SAVE is
// refused.
TEST_F(CryptFileTest, SaveAfterEncryptWritesNothingUntilEnd) {
    OpenAsUser();
    ts.Run("ENCRYPT");
    ts.Run("SAVE");
    EXPECT_EQ(ts.LastMessage(),
              "Not allowed to SAVE encrypted file.\n\nModified file is saved on exit from Edit.");
    EXPECT_EQ(ts.ReadFile(path), plain);
}

// A key that fails is not registered, and the task moves to mode V. The second attempt gets a
// different message: after a wrong key this task is no longer taken as holding an encrypted file.
TEST_F(CryptFileTest, WrongKeyLeavesViewModeAndNoKey) {
    EncryptAndEnd();
    OpenAsUser();
    ts.Run("DECRYPT ZYXWVUTSRQPNMKJH");
    EXPECT_EQ(ts.LastMessage(), "Incorrect key.");
    EXPECT_EQ(CryptKeyFind(s(), path), nullptr);
    EXPECT_EQ(TaskGetMode(task), 'V');
    EXPECT_FALSE(task->modified);
    ts.Run("DECRYPT ZYXWVUTSRQPNMKJH");
    EXPECT_EQ(ts.LastMessage(), "File was not encrypted by VEK.");
}

TEST_F(CryptFileTest, AFaultyTableStopsTheEncryptionAndEndWritesNothing) {
    std::array<std::string_view, 11> tables = CryptTablesBuiltIn();
    // Table 3 with A twice and no B.
    std::string t3(tables[3]);
    // One replaced letter causes both faults, A assigned twice and B not at all, and each has its
    // own message.
    t3[t3.find('B')] = 'A';
    // The array holds views, so t3 must live as long as the table is in use.
    tables[3] = t3;
    s()->edit.cryptTables = &tables;
    OpenAsUser();
    ts.Run("ENCRYPT");
    ts.ClearMessages();
    // Zero means the task did not end. It stays open with its text readable, so the user loses
    // nothing when the encryption stops.
    EXPECT_EQ(TaskEnd(task), 0);
    EXPECT_EQ(ts.Messages(),
              (std::vector<std::string>{
                  "ENCRYPT translate table  3  character A  assigned more than once.",
                  "ENCRYPT translate table  3  character B  not assigned."}));
    EXPECT_EQ(TaskCount(s()), 1);
    EXPECT_EQ(ts.ReadFile(path), plain);
    EXPECT_EQ(LineView(TaskGetDataLine(task, 1)), "first line");
    // The session points to an array local to this test, so the pointer must go before the array
    // does; TearDown still works with the session.
    s()->edit.cryptTables = nullptr;
}

}  // namespace
