// The file list of the core and its primary commands, driven as a user does: a folder on disk, a
// list opened on it, command texts through the runner; what is checked is what the user would
// see: the messages, the rows' order, the top row, the variables, the report on disk.
#include "core/files/flist_commands.h"

#include <gtest/gtest.h>

#include "core/edit/tasklife.h"
#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/ui/headless/headless.h"
#include "tests/files/flist_fixture.h"
#include "tests/support/harness.h"

namespace {

// The listed files of these tests are empty unless given bytes.
class FlistTest : public FlistFolderTest {
   protected:
    // Hides the fixture's File, whose default content is "x\n"; empty files keep the byte totals
    // and sizes here easy to predict.
    void File(const std::string& rel, const std::string& bytes = "") {
        ts.WriteFile("d/" + rel, bytes);
    }
    // Returns the stored order without leaving out hidden entries, unlike the fixture's Shown(),
    // so it suits tests that don't narrow the list.
    std::vector<std::string> Files() {
        std::vector<std::string> out;
        for (const DirEntry* e : FlistCurrent(s())->listing->files) out.push_back(e->name);
        return out;
    }
};

using V = std::vector<std::string>;

TEST_F(FlistTest, OpenPushesAFileListFrameAndEndClosesIt) {
    File("a.c");
    // Writing sub/x makes the folder sub appear in the list; x itself lies below the listed level
    // and isn't counted.
    File("sub/x");
    FlistWindow* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(DisplayFrameTop(s())->kind, "filelist");
    EXPECT_EQ(list->dirsShown, 1);
    EXPECT_EQ(list->filesShown, 1);
    // One more than the folder and the file together; the scrolling limits depend on this extra
    // row.
    EXPECT_EQ(list->rowCount, 3);
    EXPECT_EQ(VarGet(s(), "ZFLISTPATH"), dir);
    // The list stores its path with a trailing slash, while ZFLISTPATH has none.
    EXPECT_STREQ(FlistFirstPath(list), (dir + "/").c_str());
    FlistEnd(s());
    EXPECT_EQ(FlistCurrent(s()), nullptr);
    EXPECT_EQ(DisplayFrameTop(s()), nullptr);
}

TEST_F(FlistTest, AMissingFolderLeavesNoList) {
    // A failed open must leave neither a list nor a frame, or the user would land on an empty
    // screen.
    EXPECT_EQ(FlistOpen(s(), dir + "/none", "*.*"), -1);
    EXPECT_EQ(ts.LastMessage(), "FILELIST9:  Directory does not exist:\n\n" + dir + "/none");
    EXPECT_EQ(FlistCurrent(s()), nullptr);
    EXPECT_EQ(DisplayFrameTop(s()), nullptr);
}

TEST_F(FlistTest, LimitAndMaskThroughAnOpenedList) {
    for (int i = 0; i < 300; ++i) File("f" + std::to_string(i) + ".txt");
    // The limit is set below the 300 files, so the list stops at 250 and says so once, when it
    // opens.
    VarSet(s(), "ZFLIST.MAXENTRIES", "250");
    ASSERT_EQ(FlistOpen(s(), dir, "*.*"), 0);
    EXPECT_EQ(ts.Messages(), V{"DIRLIST10:  File List limited to 250 files, click on menu "
                               "OPTIONS, item FILE LIST to change limit."});
    EXPECT_EQ(FlistCurrent(s())->filesShown, 250);
    ts.ClearMessages();
    // Reading the folder again over the same limit gives no second warning.
    ts.Run("REFRESH");
    EXPECT_TRUE(ts.Messages().empty());
    FlistEnd(s());
    // Lifts the limit again for the next open. The 300 text files are still on disk, and the mask
    // is what leaves them out.
    VarSet(s(), "ZFLIST.MAXENTRIES", "");
    File("a.c");
    File("b.C");
    File("a.cpp");
    // The mask ignores case, so b.C is taken, but it must match the whole extension, so a.cpp
    // isn't.
    Open("*.c");
    EXPECT_EQ(Files(), (V{"a.c", "b.C"}));
}

TEST_F(FlistTest, EscapeDuringARecursiveScanCancelsIt) {
    File("a/b/x.c");
    File("z/y.c");
    VarSet(s(), "ZOPEN.RECURS", "TRUE");
    // Scripts an Escape for the scan; the fixture's TearDown sets it back to 0 so that it can't
    // reach a later test.
    HeadlessEscapeAfterPolls(1);
    EXPECT_EQ(FlistOpen(s(), dir, "*.*"), -1);
    EXPECT_EQ(ts.Messages(), V{"DIRLIST15:  Recursive File List cancelled via ESC key."});
    // Cancelling drops the whole list rather than showing the part already gathered.
    EXPECT_EQ(FlistCurrent(s()), nullptr);
}

TEST_F(FlistTest, RecursiveListIsRefusedOnTheRootAndWithACompoundMask) {
    VarSet(s(), "ZOPEN.RECURS", "TRUE");
    // Each refusal is tried alone: a compound mask on an ordinary folder, then the root with a
    // plain mask.
    EXPECT_EQ(FlistOpen(s(), dir, "*.c;*.h"), -1);
    EXPECT_EQ(ts.LastMessage(),
              "FILELISTVEK12:  Not allowed to specify recursive File List with compound file "
              "type.");
    EXPECT_EQ(FlistOpen(s(), "/", "*.*"), -1);
    EXPECT_EQ(ts.LastMessage(),
              "FILELISTVEK10:  Not allowed to specify recursive File List for root directory.");
}

TEST_F(FlistTest, RecursiveListGathersTheFilesOfEverySubFolder) {
    File("a/b/x.c");
    File("z/y.c");
    File("top.c");
    File("z/n.h");
    VarSet(s(), "ZOPEN.RECURS", "TRUE");
    FlistWindow* list = Open("*.c");
    EXPECT_TRUE(list->locked);
    // Names are sorted across folders, so the order ignores that they come from d, a/b and z.
    // z/n.h fails the mask.
    EXPECT_EQ(Files(), (V{"top.c", "x.c", "y.c"}));
    EXPECT_TRUE(list->listing->multiPath);
}

TEST_F(FlistTest, SortMessagesAndOrders) {
    File("x", "12345");
    File("y", "54321");
    File("small", "1");
    Open();
    ts.Run("SORT SIZE DATE");
    EXPECT_EQ(ts.LastMessage(), "DIRLIST25:  File List, SORT, only allowed to sort one field.");
    ts.Run("SORT BIGGEST");
    EXPECT_EQ(ts.LastMessage(), "DIRLIST20:  File List, SORT, invalid parameter 'BIGGEST'");
    // Neither refused SORT has touched the order, which is still by name.
    EXPECT_EQ(Files(), (V{"small", "x", "y"}));
    ts.Run("SORT SIZE");
    // x and y are both 5 bytes, so their order shows how ties fall: ascending gives y before x,
    // and descending, below, x before y.
    EXPECT_EQ(Files(), (V{"small", "y", "x"}));
    // Goes back to name order, so the descending sort starts from the same order as the ascending
    // one did.
    ts.Run("SORT NAME");
    ts.Run("SORT SIZE D");
    EXPECT_EQ(Files(), (V{"x", "y", "small"}));
    ts.Run("SORT DATE D");
    // The short D is stored as the full word, together with the field.
    EXPECT_EQ(VarGet(s(), "ZFLIST.LASTSORT"), "DATE DESCENDING");
}

TEST_F(FlistTest, ExtSortPutsNamesWithoutExtensionFirst) {
    for (const char* n : {"b.txt", "a.TXT", "plain", "c.c"}) File(n);
    Open();
    ts.Run("SORT EXT");
    // Extensions are compared with case: no extension comes first, then TXT, c and txt, since
    // capitals sort before small letters.
    EXPECT_EQ(Files(), (V{"plain", "a.TXT", "c.c", "b.txt"}));
}

TEST_F(FlistTest, Locate) {
    // Name order ignores case here, so the rows are sub 0, AAA.TXT 1, ABCDEF.TXT 2, my file.txt 3
    // and XYZ.TXT 4.
    for (const char* n : {"AAA.TXT", "ABCDEF.TXT", "XYZ.TXT", "my file.txt"}) File(n);
    File("sub/x");
    FlistWindow* list = Open();
    // A prefix in any case is enough: abc finds ABCDEF.TXT.
    ts.Run("LOCATE abc");
    EXPECT_TRUE(ts.Messages().empty());
    EXPECT_EQ(list->topRow, 2);  // one folder, then AAA.TXT
    // Two words are refused rather than joined, so a name with a blank needs the quotes used next.
    ts.Run("LOCATE a b");
    EXPECT_EQ(ts.LastMessage(),
              "LOCATE only allowed to specify one filename.\n\nIf filename has blanks, put in "
              "quotes.");
    ts.Run("LOCATE 'my file' /F");
    EXPECT_EQ(list->topRow, 3);  // sub, AAA.TXT, ABCDEF.TXT, then my file.txt
    ts.Run("LOCATE");
    EXPECT_EQ(ts.LastMessage(),
              "PCMDFLIST125:  LOCATE requires at least one parameter: P1 = file-name (or prefix)");
    // No name starts with ABD, so the list goes to ABCDEF.TXT, the nearest by its first letters,
    // and still says the target wasn't found.
    ts.Run("LOCATE ABD");
    EXPECT_EQ(ts.LastMessage(),
              "PCMDFLIST277:  Target 'ABD' not found, positioned to closest entry.");
    EXPECT_EQ(list->topRow, 2);
    // No name starts with Q at all, so a different message appears.
    ts.Run("LOCATE Q");
    EXPECT_EQ(ts.LastMessage(), "PCMDFLIST120:  Target name starting with 'Q' not found.");
}

TEST_F(FlistTest, ScrollingCommands) {
    for (int i = 0; i < 50; ++i) File("f" + std::to_string(100 + i));
    FlistWindow* list = Open();
    // Fixes the page at 20 rows; a half page is then 10, and the expected values below follow from
    // that.
    list->rowsShown = 20;
    const struct {
        const char* cmd;
        int top;
    } cases[] = {{"DOWN 3", 3},  {"DOWN halfway", 13}, {"UP 1", 12},  {"DOWN", 32},
                 {"TOP", 0},     {"BOTTOM", 32},       {"UP MAX", 0}, {"DOWN M", 32},
                 {"UP CSR", 12}, {"DOWN 1000", 51}};
    // Every step starts from the row the last one left. From 3, halfway adds 10 to give 13, UP 1
    // gives 12 and a plain DOWN adds a page to reach 32. BOTTOM also gives 32, while a counted
    // DOWN can go on to 51.
    for (const auto& c : cases) {
        ts.Run(c.cmd);
        EXPECT_EQ(list->topRow, c.top) << c.cmd;
    }
    ts.ClearMessages();
    // MAX and M are accepted but not the full word; the message shows the operand in capitals, cut
    // to four letters.
    ts.Run("DOWN maximum");
    EXPECT_EQ(ts.LastMessage(), "PCMDFLIST45:  'DOWN MAXI' is not a valid command.");
    ts.Run("UP sideways");
    EXPECT_EQ(ts.LastMessage(), "PCMDFLIST275:  'UP SIDE' is not a valid command.");
    for (const char* c : {"LEFT 0", "LEFT -2", "LEFT x"}) {
        // Set to 10 each time, so a result of 2 shows that the operand sent the list back to its
        // first column. Zero, negative and non-numeric counts all do that.
        list->leftCol = 10;
        ts.Run(c);
        EXPECT_EQ(list->leftCol, 2) << c;
    }
    ts.Run("RIGHT 5");
    // Counts from the 2 left by the last LEFT: 2 + 5 = 7.
    EXPECT_EQ(list->leftCol, 7);
}

TEST_F(FlistTest, Show) {
    File("a");
    File("sub/x");
    FlistWindow* list = Open();
    // SHOW DIRS is a switch, so the first use hides the folders and the next brings them back.
    ts.Run("SHOW DIRS");
    EXPECT_FALSE(list->showDirs);
    EXPECT_EQ(list->dirsShown, 0);
    // Folders are already hidden, so hiding the files too would leave nothing to show; the command
    // is refused and the files stay.
    ts.Run("SHOW FILES");
    EXPECT_EQ(ts.LastMessage(),
              "PCMDFLIST272:  SHOW:  Not allowed to dismiss FILES when DIRS are not showing.");
    EXPECT_TRUE(list->showFiles);
    ts.Run("SHOW DIRS");
    EXPECT_EQ(list->dirsShown, 1);
    ts.Run("SHOW size");
    EXPECT_TRUE(list->showSize);
    ts.Run("SHOW COLOUR");
    EXPECT_EQ(ts.LastMessage(), "PCMDFLIST273:  SHOW:  'COLOUR' is not a valid parameter.");
}

TEST_F(FlistTest, OptionCommands) {
    Open();
    const struct {
        const char* cmd;
        const char* var;
        const char* value;
        const char* msg;
    } cases[] = {
        {"MAXRECLEN 128001", "ZMAXRECLEN", "", "MAXRECLEN may not exceed 128000"},
        {"MAXRECLEN 80", "ZMAXRECLEN", "80", ""},
        {"MAXRECLEN 0", "ZMAXRECLEN", "", ""},
        {"MAXRECLEN", "ZMAXRECLEN", "",
         "PCMDFLIST185:  MAXRECLEN requires one parameter: P1 = max-record-length"},
        {"CONFIRM on", "ZFLIST.CONFIRMDELETE", "TRUE", ""},
        {"CONFIRM maybe", "ZFLIST.CONFIRMDELETE", "TRUE",
         "PCMDFLIST40:  CONFIRM requires one parameter: P1 = ON | OFF"},
        {"IMACRO mymac", "ZIMACRO", "mymac", ""},
        {"XMACRO  x y", "ZXMACRO", "x y", ""},
        {"PROFILE COBOL", "ZPROFILE", "COBOL", ""},
    };
    // The rows share one session and their order matters. MAXRECLEN 0 clears the 80 stored just
    // before, and the refused CONFIRM keeps the TRUE of the row above. XMACRO loses its leading
    // blanks but keeps the one inside.
    for (const auto& c : cases) {
        // Lets an empty expected text mean that the command said nothing.
        ts.ClearMessages();
        ts.Run(c.cmd);
        EXPECT_EQ(VarGet(s(), c.var), c.value) << c.cmd;
        EXPECT_EQ(ts.LastMessage(), c.msg) << c.cmd;
    }
}

TEST_F(FlistTest, TolmarIdsOfTheSharedCommands) {
    Edition("Tolmar");
    Open();
    // The same command has another prefix and number here, and a second blank after the colon.
    ts.Run("CONFIRM maybe");
    EXPECT_EQ(ts.LastMessage(), "PCMDFLST25:  CONFIRM requires one parameter:  P1 = ON | OFF");
    ts.Run("MAXRECLEN 128001");
    EXPECT_EQ(ts.LastMessage(), "PCMDFLST135:  MAXRECLEN may not exceed 128000");
    ts.Run("CONFIRM OFF");
    // The setting lives under ZFLOPTION in this edition, so code reading ZFLIST.CONFIRMDELETE
    // would miss it.
    EXPECT_EQ(VarGet(s(), "ZFLOPTION.CONFIRMDELETE"), "FALSE");
    ts.Run("TOGGLESHOW");
    EXPECT_EQ(ts.LastMessage(), "EDITCMD5:  The TOGGLESHOW command is not available yet.");
}

TEST_F(FlistTest, ParentAtTheRootAndInARecursiveList) {
    // Opened directly because Open() works on the test folder alone.
    ASSERT_EQ(FlistOpen(s(), "/", "*.*"), 0);
    ts.ClearMessages();
    ts.Run("PARENT");
    EXPECT_EQ(ts.LastMessage(), "PCMDFLIST280:  Already at root directory.");
    Edition("Tolmar");
    ts.Run("PARENT");
    EXPECT_EQ(ts.LastMessage(), "PCMDFLIST150:  Already at root directory.");
    // The list still stands at the root, yet the recursive refusal is the one shown, so that check
    // comes before the root check.
    VarSet(s(), "ZFLOPTION.RECURS", "TRUE");
    ts.Run("PARENT");
    EXPECT_EQ(ts.LastMessage(), "PCMDFLST145:  Back up to parent not allowed in recursive list.");
}

TEST_F(FlistTest, ParentOpensTheFolderAboveAndActsAsEndOverAnotherList) {
    File("sub/x.c");
    ASSERT_EQ(FlistOpen(s(), dir + "/sub", "*.c"), 0);
    ts.Run("PARENT");
    FlistWindow* list = FlistCurrent(s());
    ASSERT_NE(list, nullptr);
    // PARENT keeps the mask and takes the place of the old list: there is still one list and one
    // frame.
    EXPECT_EQ(list->paths, V{dir + "/"});
    EXPECT_EQ(list->typeMask, "*.c");
    EXPECT_EQ(s()->views.flists.size(), 1u);
    EXPECT_EQ(s()->frames.size(), 1u);
    // With the parent's list already underneath, PARENT closes the upper one instead of opening
    // the folder again; the pointer comparison shows it is the very same list.
    ASSERT_EQ(FlistOpen(s(), dir + "/sub", "*.*"), 0);
    ts.Run("PARENT");
    EXPECT_EQ(FlistCurrent(s()), list);
}

TEST_F(FlistTest, RefreshReadsTheDiskAgainAndRunsThePendingLocate) {
    File("a");
    FlistWindow* list = Open();
    File("new.txt");
    VarSet(s(), "ZFLIST.REPOSLIST", "TRUE");
    // The locate isn't run at once. It is stored as command text, with the name quoted and the
    // folder removed, and the list is flagged as changed.
    FlistPendLocateSet(s(), dir + "/new.txt", false);
    EXPECT_TRUE(list->changed);
    EXPECT_EQ(VarGet(s(), "ZFLIST.PEND.LOCATE"), "/FILE \"new.txt\"");
    ts.Run("REFRESH");
    EXPECT_EQ(Files(), (V{"a", "new.txt"}));
    // Row 0 is a and row 1 the new file, which the refresh had to read before the locate could
    // find it.
    EXPECT_EQ(list->topRow, 1);
    // Cleared after use, so a later refresh doesn't move the list again.
    EXPECT_EQ(VarGet(s(), "ZFLIST.PEND.LOCATE"), "");
}

TEST_F(FlistTest, EntryLookupsOfTheFileServices) {
    File("a.txt");
    File("b.TXT");
    File("sub/c.txt");
    Open("*.txt");
    // For a file, both the folder and the mask must fit: sub/c.txt fails on the folder, b on the
    // mask. For a directory, the last argument being true, the mask doesn't count and the path
    // needn't exist.
    EXPECT_TRUE(FlistPathBelongs(s(), dir + "/b.TXT", false));
    EXPECT_FALSE(FlistPathBelongs(s(), dir + "/sub/c.txt", false));
    EXPECT_FALSE(FlistPathBelongs(s(), dir + "/b", false));
    EXPECT_TRUE(FlistPathBelongs(s(), dir + "/newdir", true));
    DirEntry* e = FlistEntryFind(s(), dir + "/a.txt");
    // The entry must be found before it is removed, as FlistEntryRemove works on the entry and not
    // on a path.
    ASSERT_NE(e, nullptr);
    FlistEntryRemove(s(), e);
    EXPECT_EQ(FlistCurrent(s())->filesShown, 1);
    EXPECT_EQ(FlistEntryFind(s(), dir + "/a.txt"), nullptr);
}

TEST_F(FlistTest, ByteTotalIsSixtyFourBit) {
    File("a");
    File("b");
    FlistWindow* list = Open();
    // Sizes are set on the entries because the files on disk are empty. The sum of 8000000000
    // exceeds 4294967296, so a 32-bit total would wrap to 3705032704.
    for (DirEntry* e : list->listing->files) DirEntrySetSize(e, 4000000000ULL);
    // The total isn't kept up to date by the size change; it has to be counted again.
    FlistCountShown(s());
    EXPECT_EQ(list->bytesShown, 8000000000ULL);
}

TEST_F(FlistTest, ListToFileWritesTheBoxedReportAndBrowsesIt) {
    File("a.txt", "abc");
    File("sub/x");
    VarSet(s(), "ZPATH.TEMP", ts.root() + "/tmp");
    // The folder named by ZPATH.TEMP is made first, for the report to be written into.
    OsMakeDirs(ts.root() + "/tmp", 0700);
    Open();
    ts.Run("LISTTOFILE");
    const std::string report = ts.root() + "/tmp/VEKfilelist.txt";
    std::string t = " File List:  " + dir + "/*.*";
    // The rule is as long as the title without its two slashes, so it grows with the path.
    std::string dash = "//" + std::string(t.size(), '-') + "\n";
    std::string c = " Dirs(1)  Files(1)  Bytes(3)  SorteBy(NAME)";
    std::string cdash = "//" + std::string(c.size(), '-') + "\n";
    // Folders are set off by a leading blank, sub here, while files start in the first column.
    EXPECT_EQ(ts.ReadFile(report), "\n" + dash + "//" + t + "\n" + dash + "\n sub\na.txt\n\n" +
                                       cdash + "//" + c + "\n" + cdash);
    ASSERT_NE(DisplayFrameTop(s()), nullptr);
    // The report opens as a task above the list.
    EXPECT_EQ(DisplayFrameTop(s())->kind, "task");
}

TEST_F(FlistTest, TolmarReportForm) {
    Edition("Tolmar");
    File("a.txt", "1234");
    VarSet(s(), "ZPATH.TEMP", ts.root() + "/tmp");
    OsMakeDirs(ts.root() + "/tmp", 0700);
    Open();
    ts.Run("SORT SIZE D");
    ts.Run("LISTTOFILE my.txt");
    std::string t = "File List:  " + dir + "/*.*";
    // The length is taken before the blank after the slashes is added, so each rule ends one
    // column short of its title line.
    std::string dash = "//" + std::string(t.size(), '-') + "\n";
    // A descending sort is named in full, where the ascending one in the test above gives the
    // field name alone.
    std::string c = "Dirs(0)  Files(1)  Bytes(4)  SortBy(SIZE DESCENDING)";
    std::string cdash = "//" + std::string(c.size(), '-') + "\n";
    EXPECT_EQ(
        ts.ReadFile(ts.root() + "/tmp/my.txt"),
        "\n" + dash + "// " + t + "\n" + dash + "\na.txt\n\n" + cdash + "// " + c + "\n" + cdash);
}

TEST_F(FlistTest, AFailedReportWriteIsReportedAndNothingIsBrowsed) {
    VarSet(s(), "ZPATH.TEMP", ts.root() + "/tmp");
    // Opening a directory for writing fails, for root as well, so the failure doesn't depend on
    // the user running the test.
    OsMakeDirs(ts.root() + "/tmp/VEKfilelist.txt", 0700);  // a folder where the file goes
    Open();
    ts.Run("LISTTOFILE");
    // Compares the start of the message alone, leaving out the details that follow it.
    EXPECT_EQ(ts.LastMessage().rfind("PCMDFLIST193:  File List could not be written to:", 0), 0u)
        << ts.LastMessage();
    EXPECT_EQ(DisplayFrameTop(s())->kind, "filelist");
}

TEST_F(FlistTest, PrintWithANameWritesToTheOpenPath) {
    File("a");
    // The named report goes under ZOPEN.PATH, not under the temporary folder LISTTOFILE uses.
    VarSet(s(), "ZOPEN.PATH", ts.root());
    Open();
    ts.Run("PRINT out.txt");
    EXPECT_EQ(ts.LastMessage(),
              "PCMDFLIST192:  File List contents written to:\n\n" + ts.root() + "/out.txt");
    // The line breaks on both sides make sure that a stands as a row of its own and isn't matched
    // inside the path.
    EXPECT_NE(ts.ReadFile(ts.root() + "/out.txt").find("\na\n"), std::string::npos);
}

TEST_F(FlistTest, CommandsNotBuiltSaySoAndNothingRunsWithoutAList) {
    Edition("Tolmar");
    Open();
    ts.Run("TOGGLESHOW");
    EXPECT_EQ(ts.LastMessage(), "EDITCMD5:  The TOGGLESHOW command is not available yet.");
    FlistEnd(s());
    ts.ClearMessages();
    Edition("Lumira");
    // BIGGEST and the empty LOCATE would each give a message with a list open; without one they
    // end silently.
    FileListCommandDispatch(s(), "SORT", "BIGGEST", 157);
    FileListCommandDispatch(s(), "LOCATE", "", 141);
    FileListCommandDispatch(s(), "ALLLOWER", "", 127);
    FileListCommandDispatch(s(), "FIND", "abc", 135);
    EXPECT_TRUE(ts.Messages().empty());
}

}  // namespace
