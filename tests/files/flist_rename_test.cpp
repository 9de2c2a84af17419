// The file-list renames (PREFIX, SUFFIX, RENEXT, ALLLOWER, ALLUPPER) and MAKEDIR, driven as a
// user does: a folder on disk as a list, answers to the OK/Cancel questions from the script, the
// names checked on disk and in the list, and the messages the user reads.
#include "core/files/flist_rename.h"

#include "tests/files/flist_fixture.h"

namespace {

// Checks file-list commands against a real folder. A test creates files with File(), lists the
// folder with Open(), queues its answers and then runs a command line. OnDisk() gives the names in
// the folder and Shown() those in the list, so comparing both catches a rename that reaches one
// but not the other. Questions and closing notes land in the same message record, in the order
// they appeared. Answers must be queued before Run(), because the questions come up while the
// command is running.
class FlistRenameTest : public FlistFolderTest {};

TEST_F(FlistRenameTest, PrefixRenamesTheFilesThatBeginWithItExactly) {
    File("old.txt");
    File("older.txt");
    File("Old.txt");
    Open();
    ts.SetAnswers("OK,OK");
    ts.Run("PREFIX old new");
    // Old.txt stays because the match is case-sensitive. "older.txt" matches too, as "old" needs
    // to be just the start of the name: the rest, "er.txt", is carried over to give "newer.txt".
    EXPECT_EQ(OnDisk(), (Names{"Old.txt", "new.txt", "newer.txt"}));
    EXPECT_EQ(Shown(), (Names{"Old.txt", "new.txt", "newer.txt"}));
    EXPECT_EQ(ts.Messages(),
              (Names{"OK to rename file?\n\nOld name:  old.txt\n\nNew name:  new.txt",
                     "OK to rename file?\n\nOld name:  older.txt\n\nNew name:  newer.txt"}));
    // Rows count from 0 here: Old.txt keeps row 0 and new.txt sits at row 1, which the command
    // brings to the top.
    EXPECT_EQ(FlistCurrent(s())->topRow, 1);  // the first file renamed
}

TEST_F(FlistRenameTest, PrefixAddsOrRemovesAPrefix) {
    File("a.txt");
    File("xb.txt");
    Open();
    ts.SetAnswers("OK,OK");
    // An empty old prefix matches any name, so x is put in front even of xb.txt, which becomes
    // xxb.txt.
    ts.Run("PREFIX \"\" x");
    EXPECT_EQ(OnDisk(), (Names{"xa.txt", "xxb.txt"}));
    ts.SetAnswers("OK,OK");
    // With the second operand left out, the new prefix is empty and the old one is cut off. It is
    // cut once per name: xxb.txt goes back to xb.txt, not to b.txt.
    ts.Run("PREFIX x");
    EXPECT_EQ(OnDisk(), (Names{"a.txt", "xb.txt"}));
}

TEST_F(FlistRenameTest, CancelAtEveryQuestionRenamesNothing) {
    File("old.txt");
    File("older.txt");
    Open();
    // Two answers are needed because a cancel skips one file and does not end the command; the
    // question for older.txt still follows.
    ts.SetAnswers("CANCEL,CANCEL");
    ts.Run("PREFIX old new");
    EXPECT_EQ(OnDisk(), (Names{"old.txt", "older.txt"}));
    EXPECT_EQ(ts.LastMessage(), "PCMDFLIST150:  Prefix 'old' not found in any file names in list");
}

// Each row runs in a fresh list under its own edition, since both the wording and the number of
// operands needed can depend on the edition: RENEXT with one operand is a missing-operand error in
// Lumira, while Tolmar goes on to check the characters of that operand.
TEST_F(FlistRenameTest, ParameterErrorsEndTheCommandBeforeAnyQuestion) {
    struct Case {
        const char* edition;
        const char* command;
        const char* message;
    } cases[] = {
        {"Lumira", "PREFIX a.b",
         "PCMDFLIST130:  PREFIX command, prefix can not contain period(.) character."},
        {"Lumira", "PREFIX a b.c",
         "PCMDFLIST135:  PREFIX command, prefix can not contain period(.) character."},
        {"Tolmar", "PREFIX a.b", "PCMDFLST155:  Prefix can not contain period(.) character."},
        {"Lumira", "PREFIX",
         "PCMDFLIST140:  PREFIX command at least one parameter:  P1 = old-prefix  [P2 = "
         "new-prefix]"},
        {"Lumira", "SUFFIX .x", "PCMDFLST155:  Suffix can not contain period(.) character."},
        {"Lumira", "RENEXT t-x md",
         "PCMDFLIST195:  RENEXT, characters in EXT must be from set:  a to z,  A to Z,  0 to 9."},
        {"Lumira", "RENEXT txt m.d",
         "PCMDFLIST200:  RENEXT, characters in EXT must be from set:  a to z,  A to Z,  0 to 9."},
        {"Lumira", "RENEXT txt",
         "PCMDFLIST205:  RENEXT requires two parameters:  P1 = old-ext  P2 = new-ext"},
        {"Tolmar", "RENEXT t-x",
         "PCMDFLIST185:  RENEXT, characters in EXT must be from set:  a to z,  A to Z,  0 to 9."},
        {"Lumira", "MAKEDIR", "PCMDFLIST175:  MAKEDIR requires one parameter: P1=directory-name"},
        {"Tolmar", "MAKEDIR", "PCMDFLST130:  MAKEDIR requires one parameter:  P1=directory-name"},
    };
    // This name begins with "a.b" and ends in "txt", so PREFIX a.b or RENEXT txt would have a file
    // to work on if the operand check did not stop them first.
    File("a.b.txt");
    for (const Case& c : cases) {
        Edition(c.edition);
        Open();
        ts.Run(c.command);
        // Comparing the whole message record, not just the last entry, also proves that no
        // question was asked, as a question would be recorded ahead of the error.
        EXPECT_EQ(ts.Messages(), Names{c.message}) << c.command;
        FlistEnd(s());
    }
    EXPECT_EQ(OnDisk(), Names{"a.b.txt"});
}

TEST_F(FlistRenameTest, SuffixWorksOnTheBaseName) {
    File("report_old.txt");
    File("a.txt");
    File("plain");
    Open();
    ts.SetAnswers("OK");
    ts.Run("SUFFIX _old");
    // The suffix is looked for in front of the extension: report_old.txt is split into
    // "report_old" and "txt", loses "_old" and gets its extension back. One answer is enough, as
    // the other two names do not match.
    EXPECT_EQ(OnDisk(), (Names{"a.txt", "plain", "report.txt"}));
    ts.SetAnswers("OK,OK,OK");
    ts.Run("SUFFIX \"\" _v2");
    // A name without an extension takes the suffix at its very end, so plain becomes plain_v2.
    EXPECT_EQ(OnDisk(), (Names{"a_v2.txt", "plain_v2", "report_v2.txt"}));
    ts.ClearMessages();
    ts.Run("SUFFIX _zz");
    EXPECT_EQ(ts.LastMessage(), "PCMDFLST175:  Suffix '_zz' not found in any file names in list");
}

TEST_F(FlistRenameTest, RenextMatchesTheExtensionExactly) {
    File("a.txt");
    File("b.TXT");
    File("README");
    Open();
    ts.SetAnswers("OK");
    ts.Run("RENEXT txt md");
    // b.TXT is left alone because extensions are compared with case; that is why a single OK is
    // queued.
    EXPECT_EQ(OnDisk(), (Names{"README", "a.md", "b.TXT"}));
    // The list entry holds the extension as a field of its own, which must follow the rename or a
    // later RENEXT in the same list would match against the old one.
    EXPECT_EQ(Entry("a.md")->ext, "md");
    ts.SetAnswers("OK");
    // NONE stands for "no extension" in either position: as the old one it picks README, and as
    // the new one, below, it turns a.md into a, dot included.
    ts.Run("RENEXT NONE txt");
    EXPECT_EQ(OnDisk(), (Names{"README.txt", "a.md", "b.TXT"}));
    ts.SetAnswers("OK");
    ts.Run("RENEXT md NONE");
    EXPECT_EQ(OnDisk(), (Names{"README.txt", "a", "b.TXT"}));
    EXPECT_EQ(Entry("a")->ext, "");
    ts.ClearMessages();
    ts.Run("RENEXT doc txt");
    EXPECT_EQ(ts.Messages(), Names{"PCMDFLIST215:  No files renamed."});
}

TEST_F(FlistRenameTest, ARenameNeverReplacesAnExistingFile) {
    File("old.txt", "mine\n");
    File("new.txt", "theirs\n");
    File("oldb.txt");
    Open();
    ts.SetAnswers("OK,OK");
    ts.Run("PREFIX old new");
    // old.txt would become new.txt, which is taken, so the command ends there. The second OK stays
    // unused: oldb.txt could have become newb.txt but keeps its name.
    EXPECT_EQ(ts.LastMessage(), "PCMDFLIST145:  Rename failed on:\n\nold.txt");
    EXPECT_EQ(ts.ReadFile(dir + "/old.txt"), "mine\n");
    EXPECT_EQ(ts.ReadFile(dir + "/new.txt"), "theirs\n");
    EXPECT_EQ(OnDisk(), (Names{"new.txt", "old.txt", "oldb.txt"}));  // the rest not asked
}

TEST_F(FlistRenameTest, AllLowerKeepsBothFilesWhoseNamesDifferInCaseOnly) {
    File("README", "upper\n");
    File("readme", "lower\n");
    File("Mixed.TXT");
    Open();
    ts.SetAnswers("OK");
    ts.Run("ALLLOWER");
    // One question covers the whole list, unlike PREFIX, which asks for each matching file. The
    // test needs a file system that keeps README and readme apart.
    EXPECT_EQ(ts.Messages(), (Names{"Rename ALL files in current list to ALL lowercase?",
                                    "FLISTCMDS40:  Rename failed."}));
    // README cannot become readme while that name is taken, yet Mixed.TXT is still renamed: a
    // failure on one file does not undo the others.
    EXPECT_EQ(OnDisk(), (Names{"README", "mixed.txt", "readme"}));
    EXPECT_EQ(ts.ReadFile(dir + "/README"), "upper\n");
    EXPECT_EQ(Shown(), (Names{"mixed.txt", "README", "readme"}));  // refreshed
    ts.ClearMessages();
    ts.SetAnswers("CANCEL");
    ts.Run("ALLUPPER");
    EXPECT_EQ(OnDisk(), (Names{"README", "mixed.txt", "readme"}));
}

TEST_F(FlistRenameTest, MakedirMakesOneFolderAndRefusesAnExistingOne) {
    File("a.txt");
    VarSet(s(), "ZFLIST.REPOSLIST", "TRUE");
    Open();
    ts.Run("MAKEDIR sub");
    // A relative name is resolved against the listed folder, while a full path, as in the a.txt
    // case below, is used as it stands.
    EXPECT_TRUE(OsIsDir(dir + "/sub"));
    EXPECT_EQ(Shown(true), Names{"sub"});
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
    ts.Run("MAKEDIR sub");
    EXPECT_EQ(ts.LastMessage(), "PCMDFLIST160:  Directory already exists:\n\n" + dir + "/sub");
    ts.Run("MAKEDIR " + dir + "/a.txt");
    EXPECT_EQ(
        ts.LastMessage(),
        "PCMDFLIST160:  File with same name as directory already exists:\n\n" + dir + "/a.txt");
    // The parent folder "no" does not exist and is not created on the way, so the command makes
    // one level at a time.
    ts.Run("MAKEDIR no/such");
    EXPECT_EQ(ts.LastMessage(),
              "PCMDFLIST170:  Unable to create directory:\n\n'" + dir + "/no/such'");
    // A lock keeps the list's contents fixed, not the disk: the folder is made, and the message
    // explains why "two" is not among the names shown.
    FlistCurrent(s())->locked = true;
    ts.Run("MAKEDIR two");
    EXPECT_TRUE(OsIsDir(dir + "/two"));
    EXPECT_EQ(ts.LastMessage(),
              "PCMDFLIST165:  File List is locked, new directory is not displayed.");
    EXPECT_EQ(Shown(true), Names{"sub"});
}

}  // namespace
