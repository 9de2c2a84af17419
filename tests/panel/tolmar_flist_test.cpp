// The panel file list: its screen (path bar, buttons, title, headings, marker rows, rows and the
// status row), the fields of its rows, the recursive and compound-mask refusals, opening a list by
// name and the mouse selection, driven through the window as a user does.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "panel/colorscheme.h"
#include "panel/flist.h"
#include "platform/os/mounts.h"
#include "tests/panel/flist_fixture.h"
#include "tests/support/tolmar_fixture.h"

namespace {

// Builds small folder trees on disk, opens them as file lists by call or by typed command, and
// checks the painted rows together with the session variables and the list's own data. The tests
// count on a fixed layout: path bar in row 2, title in row 3, headings in row 4, the top marker in
// row 5, entries from row 6 and the status in row 24. Folders come before files, so in the usual
// folder the entries are sub1, sub2, a.txt, b.c and c.h. Lists stack, so a test that opens several
// in turn ends one before creating the next.
class PanelFlistTest : public TolmarScreen {
   protected:
    // The session must exist before its options are set. The date format is fixed because the
    // tests compare text that depends on it.
    void SetUp() override {
        TolmarScreen::SetUp();
        FlistTestOptions(s);
        VarSet(s, "ZDATEFORMAT", "USA");
    }
    // The lists belong to the session, so they are released before the base class takes it down.
    void TearDown() override {
        FlistReleaseAll(s);
        TolmarScreen::TearDown();
    }
    // A folder of two folders and three files under the test's root; its path.
    std::string Folder() {
        ts.WriteFile("FOLDER/sub1/x", "");
        ts.WriteFile("FOLDER/sub2/y", "");
        // Each file holds three bytes, which gives the status row its total of 9. The files x and
        // y above are there to bring their folders into being.
        for (const char* f : {"FOLDER/a.txt", "FOLDER/b.c", "FOLDER/c.h"}) ts.WriteFile(f, "hi\n");
        return ts.root() + "/FOLDER";
    }
    // Sets a file's last-write time (local time).
    static void Stamp(const std::string& path, int y, int mo, int d, int h, int mi, int sec) {
        struct tm t {};
        // The C library counts years from 1900 and months from 0, so March 2024 is passed as 124
        // and 2.
        t.tm_year = y - 1900;
        t.tm_mon = mo - 1;
        t.tm_mday = d;
        t.tm_hour = h;
        t.tm_min = mi;
        t.tm_sec = sec;
        // A negative value lets mktime find out whether daylight saving applies on that date. A
        // fixed 0 could shift a summer time by an hour.
        t.tm_isdst = -1;
        // The first element is the access time and the second the modification time; the list
        // shows the latter.
        struct timeval tv[2] = {{mktime(&t), 0}, {mktime(&t), 0}};
        ASSERT_EQ(utimes(path.c_str(), tv), 0);
    }
    std::string Status() { return Row(24); }
};

}  // namespace

TEST_F(PanelFlistTest, AFolderShowsPathBarTitleHeadingsMarkersAndStatus) {
    std::string folder = Folder();
    ASSERT_EQ(PanelFlistCreate(s, folder, "*.*"), 0);
    EXPECT_NE(Row(2).find("PathExt " + folder + "/"), std::string::npos) << Row(2);
    EXPECT_NE(Row(3).find(" Mode   Show   <"), std::string::npos) << Row(3);
    std::string title;
    // The title shows each slash as an arrow with blanks: "/t/FOLDER/" becomes " > t > FOLDER > ",
    // and the mask follows directly.
    for (char c : folder + "/") title += c == '/' ? std::string(" > ") : std::string(1, c);
    EXPECT_NE(Row(3).find(title + "*.*"), std::string::npos) << Row(3);
    EXPECT_NE(Row(4).find("Name"), std::string::npos);
    EXPECT_NE(Row(4).find("Size"), std::string::npos);
    EXPECT_NE(Row(4).find("Date....Time"), std::string::npos);
    EXPECT_NE(Row(4).find("Attr"), std::string::npos);
    EXPECT_NE(Row(4).find("Action"), std::string::npos);
    // The top marker takes the first list row, so entry n is painted in row n + 5 while the list
    // is at its top. The bottom marker follows the fifth entry in row 11.
    EXPECT_NE(Row(5).find(" Top of List "), std::string::npos) << Row(5);
    EXPECT_NE(Row(6).find("sub1"), std::string::npos);
    EXPECT_NE(Row(6).find("<DIR>"), std::string::npos);
    EXPECT_NE(Row(7).find("sub2"), std::string::npos);
    EXPECT_NE(Row(8).find("a.txt"), std::string::npos);
    EXPECT_NE(Row(10).find("c.h"), std::string::npos);
    EXPECT_NE(Row(11).find(" Bottom of List "), std::string::npos) << Row(11);
    EXPECT_NE(MainWindowGetTitle(s).find(
                  "File List  (In List,  left-click to select,  right-click for popup menu)"),
              std::string::npos);
    // The folders are counted apart from the files and add nothing to the bytes: 3 files of 3
    // bytes make 9.
    EXPECT_NE(Status().find("Mode(Edit)  Show(Dir+File)  Dirs(2)  Files(3)  Bytes(9)"),
              std::string::npos)
        << Status();
    // The variable holds the folder without the closing slash that the path bar shows.
    EXPECT_EQ(VarGet(s, "ZFLISTPATH"), folder);
    EXPECT_EQ(VarGet(s, "ZMULTOPEN"), "FALSE");
}

TEST_F(PanelFlistTest, FieldsShowEachDateFormatSizesAndLongNames) {
    std::string folder = Folder();
    // The three times cover the turns of a 12-hour clock: hour 0 is shown as 12 AM, hour 12 stays
    // 12 PM and hour 13 becomes 1 PM. The one-digit day and month show the blank padding.
    Stamp(folder + "/a.txt", 2024, 3, 7, 0, 5, 9);
    Stamp(folder + "/b.c", 2024, 3, 7, 12, 30, 0);
    Stamp(folder + "/c.h", 2024, 11, 17, 13, 45, 59);
    struct Case {
        const char* format;
        const char* a;  // a.txt, five past midnight
        const char* b;  // b.c, half past noon
        const char* c;  // c.h, a quarter to two in the afternoon
    } cases[] = {
        {"USA", " 3/07/2024  12:05AM", " 3/07/2024  12:30PM", "11/17/2024   1:45PM"},
        {"EUR", " 7.03.2024   0.05.09", " 7.03.2024  12.30.00", "17.11.2024  13.45.59"},
        {"ISO", "2024-03-07  00.05.09", "2024-03-07  12.30.00", "2024-11-17  13.45.59"},
        {"JIS", "2024-03-07  00:05:09", "2024-03-07  12:30:00", "2024-11-17  13:45:59"},
        {"DMY", "xx-xx-xxxx  xx:xx:xx", "xx-xx-xxxx  xx:xx:xx", "xx-xx-xxxx  xx:xx:xx"},
    };
    for (const Case& c : cases) {
        // The format is set before the list is created, and the list is ended after each pass, so
        // every format is checked on a fresh list.
        VarSet(s, "ZDATEFORMAT", c.format);
        ASSERT_EQ(PanelFlistCreate(s, folder, "*.*"), 0);
        // The 3 is the file size. Searching for it together with the two blanks and the date also
        // checks that the columns stand side by side, with the padding blank of " 3/07" in place.
        EXPECT_NE(Row(8).find(std::string("3  ") + c.a), std::string::npos) << c.format << Row(8);
        EXPECT_NE(Row(9).find(std::string("3  ") + c.b), std::string::npos) << c.format << Row(9);
        EXPECT_NE(Row(10).find(std::string("3  ") + c.c), std::string::npos) << c.format << Row(10);
        FlistEnd(s);
    }

    // A sparse file of 20 GB has more digits than the column; a long name is cut with "...".
    std::string big = ts.WriteFile("BIG/big.bin", "");
    // Growing the file by truncate sets its length without writing the data, so the test needs no
    // 20 GB of disk. The 11 digits do not fit, and the field refers to INFO instead.
    ASSERT_EQ(truncate(big.c_str(), 20000000000LL), 0);
    ASSERT_EQ(PanelFlistCreate(s, ts.root() + "/BIG", "*.*"), 0);
    EXPECT_NE(Row(6).find("big.bin"), std::string::npos) << Row(6);
    EXPECT_NE(Row(6).find("   See INFO  "), std::string::npos) << Row(6);
    FlistEnd(s);
    std::string longName(100, 'n');
    ts.WriteFile("LONG/" + longName, "x");
    ASSERT_EQ(PanelFlistCreate(s, ts.root() + "/LONG", "*.*"), 0);
    PanelFlist* pf = PanelFlistCurrent(s);
    ASSERT_NE(pf, nullptr);
    EXPECT_EQ(pf->nameWidth, 80 - 6);
    // With a name width of 74, the first 71 letters and the three dots fill it exactly.
    std::string cut = longName.substr(0, static_cast<size_t>(pf->nameWidth - 3)) + "...";
    // The comparison runs to the end of the row, so it also shows that no size or date follows a
    // name this long.
    EXPECT_EQ(Row(6).substr(4), cut) << Row(6);
}

TEST_F(PanelFlistTest, RecursiveListsAreLockedAndRefusedOnRootsAndCompoundMasks) {
    std::string folder = Folder();
    ts.WriteFile("FOLDER/sub1/deep.txt", "d\n");
    // An open task lies under the lists, so that a refused list leaves a frame of kind "task" on
    // top, as checked in the loop.
    Open({"below"});
    VarSet(s, "ZFLOPTION.RECURS", "TRUE");
    ASSERT_EQ(PanelFlistCreate(s, folder, "*.txt"), 0);
    EXPECT_NE(PanelFlistCurrent(s)->statusText.find("Lock(ON)  Recurs(ON)  SortBy("),
              std::string::npos)
        << PanelFlistCurrent(s)->statusText;
    EXPECT_NE(Screen().find("deep.txt"), std::string::npos);
    // The option serves for one list and is switched off once that list is made. A later list
    // would otherwise be recursive without being asked for.
    EXPECT_EQ(VarGet(s, "ZFLOPTION.RECURS"), "FALSE");
    FlistEnd(s);

    struct Case {
        std::string path, mask, message;
    } cases[] = {
        {"/", "*.*", "FLIST10:  Not allowed to specify recursive File List for root directory."},
        {folder, "*.c;*.h",
         "FLIST12:  Not allowed to specify recursive File List with compound file type."},
    };
    for (const Case& c : cases) {
        ts.ClearMessages();
        // Set again on each pass because a refused list switches the option off as well.
        VarSet(s, "ZFLOPTION.RECURS", "TRUE");
        EXPECT_EQ(PanelFlistCreate(s, c.path, c.mask), -1);
        EXPECT_EQ(ts.LastMessage(), c.message);
        EXPECT_EQ(FlistCurrent(s), nullptr);
        EXPECT_EQ(VarGet(s, "ZFLOPTION.RECURS"), "FALSE");
        EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    }

    // Not recursive, the mask's pieces each add their files.
    ASSERT_EQ(PanelFlistCreate(s, folder, "*.c;*.h"), 0);
    // The mask picks the files b.c and c.h, but both folders are still counted, since folders are
    // listed whatever the mask.
    EXPECT_NE(Status().find("Dirs(2)  Files(2)"), std::string::npos) << Status();
    EXPECT_EQ(Screen().find("a.txt"), std::string::npos);
}

TEST_F(PanelFlistTest, AMissingFolderListsItsMountPointAndARelativeOneAsksForADrive) {
    Open({"below"});
    std::vector<std::string> dialogs;
    // The lambda captures nothing, so it reaches the local vector through this static pointer.
    static std::vector<std::string>* seen;
    seen = &dialogs;
    PanelStateGet(s)->calls.dialogStart = [](Session*, std::string_view name) {
        seen->emplace_back(name);
    };
    std::string missing = ts.root() + "/no/such";
    ASSERT_EQ(PanelFlistCreate(s, missing, "*.*"), 0);
    EXPECT_EQ(Messages().front(), "Directory does not exist:\n\n" + missing);
    std::string mount = OsMountPointOf(missing);
    // The list falls back to the mount point that holds the missing path. List paths end in a
    // slash, which the root already has, so "/" is kept as it is.
    EXPECT_EQ(FlistCurrent(s)->paths.front(), mount == "/" ? mount : mount + "/");
    EXPECT_TRUE(dialogs.empty());
    FlistEnd(s);

    ts.ClearMessages();
    // A relative path has no mount point to fall back to: the call fails, the drive list is asked
    // for and no list is left open.
    EXPECT_EQ(PanelFlistCreate(s, "relative/path", "*.*"), -1);
    EXPECT_EQ(Messages().front(), "Directory does not exist:\n\nrelative/path");
    EXPECT_EQ(dialogs, std::vector<std::string>{"DRIVELIST"});
    EXPECT_EQ(FlistCurrent(s), nullptr);
}

TEST_F(PanelFlistTest, AMultiPathListShowsEachEntrysFolder) {
    std::string folder = Folder();
    ts.WriteFile("OTHER/z.txt", "z\n");
    // With these four fields off, the row's width is left to the name and the path, so the folder
    // can be found in full.
    for (const char* name : {"ZFLOPTION.SHOW.FIELD.SIZE", "ZFLOPTION.SHOW.FIELD.DATE",
                             "ZFLOPTION.SHOW.FIELD.ATTR", "ZFLOPTION.SHOW.FIELD.ACTION"})
        VarSet(s, name, "FALSE");
    // Element 0 is the count and the paths start at 1. The name ZMULTILIST in place of a path
    // makes the list read them from here.
    VarSet(s, "ZMULT.PATH.0", "2");
    VarSet(s, "ZMULT.PATH.1", folder);
    VarSet(s, "ZMULT.PATH.2", ts.root() + "/OTHER");
    ASSERT_EQ(PanelFlistCreate(s, "ZMULTILIST", "*.txt"), 0);
    EXPECT_NE(Row(3).find("Multipath list for file type:  *.txt"), std::string::npos) << Row(3);
    EXPECT_NE(Row(4).find("Path"), std::string::npos) << Row(4);
    EXPECT_NE(Screen().find("z.txt"), std::string::npos);
    EXPECT_NE(Screen().find(ts.root() + "/OTHER"), std::string::npos) << Screen();
    EXPECT_EQ(VarGet(s, "ZMULTOPEN"), "TRUE");
    FlistEnd(s);

    // The count is still 2 and the first folder exists, yet one missing folder refuses the whole
    // list. There is no fallback to a mount point as with a single path.
    VarSet(s, "ZMULT.PATH.2", ts.root() + "/GONE");
    EXPECT_EQ(PanelFlistCreate(s, "ZMULTILIST", "*.*"), -1);
    EXPECT_EQ(ts.LastMessage(), "FLIST5:  Directory does not exist:\n\n" + ts.root() + "/GONE");
}

TEST_F(PanelFlistTest, EditBrowseAndViewOpenFilesFoldersAndMasks) {
    std::string folder = Folder();
    ts.WriteFile("FOLDER/d/one.txt", "1\n");
    ts.WriteFile("FOLDER/d/two.c", "2\n");
    ASSERT_EQ(PanelFlistCreate(s, folder, "*.*"), 0);
    Command("EDIT d/*.txt");
    FlistWindow* list = FlistCurrent(s);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->paths.front(), folder + "/d/");
    EXPECT_EQ(list->typeMask, "*.txt");
    EXPECT_NE(Screen().find("one.txt"), std::string::npos);
    EXPECT_EQ(Screen().find("two.c"), std::string::npos);
    // The new list opens on top of the first one, which stays open below.
    EXPECT_EQ(s->views.flists.size(), 2u);

    // A plain folder brings the mask *.*, so the *.txt of the list before it is not carried over.
    Command("browse " + folder + "/sub1");
    EXPECT_EQ(FlistCurrent(s)->paths.front(), folder + "/sub1/");
    EXPECT_EQ(FlistCurrent(s)->typeMask, "*.*");
    EXPECT_EQ(VarGet(s, "ZFLISTPXBPATH"), folder + "/sub1");

    Command("view " + folder + "/a.txt");
    ASSERT_NE(T(), nullptr);
    EXPECT_EQ(T()->fileSpec, folder + "/a.txt");
    // The command decides the mode of the opened file: view gives V.
    EXPECT_EQ(T()->mode, 'V');
}

TEST_F(PanelFlistTest, TheMouseSelectsExtendsAndClears) {
    std::string folder = Folder();
    ASSERT_EQ(PanelFlistCreate(s, folder, "*.*"), 0);
    const int selected = ElementColor(PE_FILELISTSELECT), file = ElementColor(PE_FILELISTFILE);
    // If both colours were the same, the checks below would pass or fail without saying anything
    // about the selection.
    ASSERT_NE(selected, file);
    Click(8, 10);  // a.txt
    EXPECT_EQ(ColorAt(8, 6), selected);
    EXPECT_EQ(ColorAt(9, 6), file);
    // The status counts entries and not screen rows: a.txt in screen row 8 is entry 3, after the
    // two folders.
    EXPECT_NE(Status().find(" Row 3 "), std::string::npos) << Status();
    // A press and its release make one click. With Shift it extends the selection from the last
    // clicked row 8 down to row 10.
    Mouse(10, 10, 1, 1, UIM_SHIFT);  // to c.h
    Mouse(10, 10, 1, 0, UIM_SHIFT);
    for (int r : {8, 9, 10}) EXPECT_EQ(ColorAt(r, 6), selected) << r;

    // Onto a folder: the folder alone.
    Mouse(6, 10, 1, 1, UIM_SHIFT);
    Mouse(6, 10, 1, 0, UIM_SHIFT);
    // Extending up to row 6 would take in both folders, so the range is refused and the files
    // selected before lose their colour.
    EXPECT_EQ(ts.LastMessage(), "FLIST9:  Only allowed to select one directory.");
    EXPECT_EQ(ColorAt(6, 6), selected);
    for (int r : {8, 9, 10}) EXPECT_EQ(ColorAt(r, 6), file) << r;

    // Ctrl adds; a press left of the names clears.
    Mouse(9, 10, 1, 1, UIM_CTRL);
    Mouse(9, 10, 1, 0, UIM_CTRL);
    EXPECT_EQ(ColorAt(9, 6), selected);
    EXPECT_EQ(ColorAt(6, 6), selected);
    // Column 2 belongs to the line command field. A press there selects nothing and drops what was
    // selected, the folder included.
    Click(9, 2);
    EXPECT_EQ(ColorAt(9, 6), file);
    EXPECT_FALSE(FlistCurrent(s)->listing->hasSelection);

    // The marker rows show the status alone.
    Click(5, 10);
    // Row 5 is the top marker and stands for no entry, so the status has no row number to show.
    EXPECT_EQ(Status().find("Row"), std::string::npos) << Status();
    Click(6, 10);
    EXPECT_NE(Status().find(" Row 1 "), std::string::npos) << Status();
}

TEST_F(PanelFlistTest, ADoubleClickSelectsTheEntryAndRunsEnterWithS) {
    std::string folder = Folder();
    ASSERT_EQ(PanelFlistCreate(s, folder, "*.*"), 0);
    static std::string typed;
    PanelStateGet(s)->calls.flistEnter = [](Session* session) {
        // Entry 4 is b.c, in screen row 9. The replaced Enter call notes the name and line command
        // at the moment it runs, so it proves that S was already stored by then.
        DirEntry* e = PanelFlistRowEntry(session, 4);
        typed = e ? e->name + ":" + e->lineCmd.data() : "";
    };
    Mouse(9, 10, 1, 2);
    Mouse(9, 10, 1, 0);
    EXPECT_EQ(typed, "b.c:S");
    EXPECT_TRUE(PanelFlistRowEntry(s, 4)->selected);
}

TEST_F(PanelFlistTest, PagingShowsLaterEntriesAndAnEmptyListNoMarkers) {
    // Starting at 100 keeps the names equally long, f100 to f139, so that sorting by name gives
    // the same order as counting.
    for (int i = 0; i < 40; ++i) ts.WriteFile("MANY/f" + std::to_string(100 + i), "");
    ASSERT_EQ(PanelFlistCreate(s, ts.root() + "/MANY", "*.*"), 0);
    PanelFlist* pf = PanelFlistCurrent(s);
    EXPECT_EQ(pf->listRows, P()->bodyRows - 3);
    EXPECT_NE(Row(6).find("f100"), std::string::npos);
    Command("down");
    // A page down moves by the number of list rows, and the top marker counts as one of them. With
    // 19 list rows, the first page shows the marker and f100 to f117, so the next one starts with
    // f118: "f1" and 19 - 1.
    EXPECT_EQ(FlistCurrent(s)->topRow, pf->listRows);
    EXPECT_NE(Row(5).find("f1" + std::to_string(pf->listRows - 1)), std::string::npos) << Row(5);
    Command("bottom");
    EXPECT_NE(Screen().find(" Bottom of List "), std::string::npos);
    FlistEnd(s);

    ASSERT_EQ(PanelFlistCreate(s, ts.root() + "/MANY", "*.none"), 0);
    // A mask that matches nothing leaves out both markers, and the status gives a count of 0 in
    // place of a row number.
    EXPECT_EQ(Screen().find("of List"), std::string::npos);
    EXPECT_NE(Status().find("0 matching dirs/files"), std::string::npos) << Status();
    EXPECT_EQ(Status().find("Row"), std::string::npos);
}

TEST_F(PanelFlistTest, MarkerTextsAndReportRows) {
    // The text with its blanks takes 13 of the 20 columns. The 7 left are split into 3 stars
    // before and 4 after, so an odd star goes to the right; with 21 columns both sides get 4.
    EXPECT_EQ(FlistMarkerText("Top", 20), "*** Top of List ****");
    EXPECT_EQ(FlistMarkerText("Top", 21), "**** Top of List ****");
    // The text alone is 16 long and so wider than 10. It is returned whole, without stars and
    // without being cut.
    EXPECT_EQ(FlistMarkerText("Bottom", 10), " Bottom of List ");
    std::string folder = Folder();
    ASSERT_EQ(PanelFlistCreate(s, folder, "*.*"), 0);
    DirEntry* e = PanelFlistEntryFind(s, folder + "/b.c");
    ASSERT_NE(e, nullptr);
    // Entries are found by full path with the case kept, so B.C is not b.c.
    EXPECT_EQ(PanelFlistEntryFind(s, folder + "/B.C"), nullptr);
    EXPECT_EQ(PanelFlistEntryFind(s, folder + "/sub1")->isDir, true);
    std::string row = PanelFlistReportRow(PanelFlistCurrent(s), e, 4);
    // The name, 13 blanks and the size digit fill the first 17 characters, with the size set to
    // the right in its field.
    EXPECT_EQ(row.substr(0, 17), "b.c" + std::string(13, ' ') + "3") << row;
    e->action = 6;
    EXPECT_EQ(PanelFlistActionText(e), "Edited");
    ts.WriteFile("FOLDER/b.c", "longer text\n");
    // The file on disk has grown to 12 bytes behind the list's back. The flag is raised before the
    // update, which brings the new size into the entry, and the row is painted again before it is
    // read.
    PanelFlistCurrent(s)->actionsChanged = true;
    PanelFlistActionsUpdate(s);
    PanelFlistPaint(s);
    EXPECT_NE(Row(9).find("12  "), std::string::npos) << Row(9);
    EXPECT_NE(Row(9).find("Edited"), std::string::npos) << Row(9);
}

TEST_F(PanelFlistTest, HitTestCoversTheListRowsAndTheirColumns) {
    std::string folder = Folder();
    // The scroll bar is switched on before the list is made, so the hit area below is the one that
    // leaves room for it at the right.
    VarSet(s, "ZSCROLLBAR.V", "TRUE");
    ASSERT_EQ(PanelFlistCreate(s, folder, "*.*"), 0);
    PanelFlist* pf = PanelFlistCurrent(s);
    const int first = pf->firstListRow, last = first + pf->listRows - 1;
    struct Case {
        // The cases sit on both sides of every edge: columns 2 and 77 belong to the list while 1
        // and 78 do not, and the first and last list rows are both included.
        int row, col, hit;
    } cases[] = {
        {first, 2, 1},     {first, 77, 1}, {first, 78, 0},   {first, 1, 0},
        {first - 1, 5, 0}, {last, 5, 1},   {last + 1, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelFlistHitTest(s, c.row, c.col), c.hit) << c.row << "," << c.col;
}

TEST_F(PanelFlistTest, ProgressDotsGrowInTheTitleOnEachStep) {
    s->batch = false;
    PanelDirListProgress(s, "Sort", 3, 2);  // not a step
    EXPECT_EQ(MainWindowGetTitle(s).find("DirList"), std::string::npos);
    // The step is 2, so 4 and 6 each add a dot while 3 added none, which makes two dots in the
    // title.
    PanelDirListProgress(s, "Sort", 4, 2);
    PanelDirListProgress(s, "Sort", 6, 2);
    EXPECT_NE(MainWindowGetTitle(s).find("DirListSort: .."), std::string::npos)
        << MainWindowGetTitle(s);
}

TEST_F(PanelFlistTest, ATypedLineCommandStaysWhenTheMouseSelects) {
    std::string folder = Folder();
    ASSERT_EQ(PanelFlistCreate(s, folder, "*.*"), 0);
    // Column 2 of row 8 is the line command field of a.txt, and the letter typed there is not
    // entered yet.
    PanelSetCursor(P(), 8, 2);
    Chars("e");
    Click(9, 10);
    // Selecting another row repaints the list, and the typed letter must survive that, or a user
    // would lose commands not yet run.
    EXPECT_EQ(Cells(8, 2, 2), "e ");
    EXPECT_TRUE(PanelFlistRowEntry(s, 4)->selected);
}
