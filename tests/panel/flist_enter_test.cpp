// Enter on a panel file list: the line commands of the rows checked, paired and run in their
// order, the mouse selection taken instead, the path and type fields applied, en-masse edits.
#include "panel/flist_enter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/tasklife.h"
#include "core/files/dirlist.h"
#include "core/files/fileopen.h"
#include "core/files/flist.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "core/session/winpos.h"
#include "panel/flist.h"
#include "platform/os/files.h"
#include "tests/panel/flist_fixture.h"
#include "tests/support/tolmar_fixture.h"

namespace {

// Drives a panel file list the way a user does and checks what Enter leaves behind. Tests type
// into row fields, set the path or type field, or select with the mouse, then press Enter through
// an empty command field and compare messages, files on disk, entry counts and the display on top.
// SetUp gives each test a new folder and list with no messages pending. L() and Pf() look up the
// current list at every call, so their answer changes once a nested list opens.
class PanelFlistEnterTest : public TolmarScreen {
   protected:
    void SetUp() override {
        TolmarScreen::SetUp();
        PanelOptionsFileListRead(s);
        // Two of the files lie in subfolders, so the list of fl holds two folders, d1 and d2, and
        // five files. The counts expected in the tests start from these numbers.
        for (const char* name :
             {"d1/x.txt", "d2/y.txt", "a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
            ts.WriteFile(std::string("fl/") + name, "line\n");
        folder = ts.root() + "/fl";
        ASSERT_EQ(PanelFlistCreate(s, folder, "*.*"), 0);
        // Many tests compare the whole message list, so anything reported while the list was built
        // must be gone first.
        ts.ClearMessages();
    }
    PanelFlist* Pf() { return PanelFlistCurrent(s); }
    FlistWindow* L() { return FlistCurrent(s); }
    // Types text into the line-command field of the row showing name.
    void Lcmd(const std::string& name, const std::string& text) { FlistRowLcmdType(s, name, text); }
    void Enter() { Command(""); }
    std::string folder;
};

}  // namespace

// The cases share one list: each types its line commands, presses Enter and expects exactly one
// message, with no file lost.
TEST_F(PanelFlistEnterTest, BadLineCommandsStopTheEnterWithTheirMessage) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> typed;
        std::string message;
    };
    // The cases cover a block with no end, a block closed by another command, an unknown letter,
    // commands that must run alone, and a command not allowed on a folder.
    const std::vector<Case> cases = {
        {{{"b.txt", "CC"}},
         "FLIST55:  Expected end for 'CC' block, no more line commands found, can not continue."},
        {{{"b.txt", "CC"}, {"d.txt", "MM"}},
         "FLIST50:  Line command conflict, expected 'CC', got 'MM' instead, can not continue."},
        {{{"c.txt", "Z"}}, "FLIST60:  'Z' is not a valid line command in File List."},
        {{{"a.txt", "D"}, {"c.txt", "C"}},
         "FLIST15:  'C' can not run concurrent with other line commands."},
        {{{"d1", "P"}}, "FLIST65:  Print not allowed on directory."},
        {{{"a.txt", "U"}, {"b.txt", "U"}},
         "FLIST15:  'U' can not run concurrent with other line commands."},
    };
    for (const Case& c : cases) {
        ts.ClearMessages();
        for (const auto& [name, text] : c.typed) Lcmd(name, text);
        Enter();
        EXPECT_EQ(ts.Messages(), std::vector<std::string>{c.message}) << c.message;
        // The fourth case puts D on a.txt beside a refused C. That a.txt survives shows the whole
        // Enter is refused before the valid command runs.
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
            EXPECT_TRUE(OsExists(folder + "/" + name)) << name;
        // Puts the shared list back for the next case, since text left in the fields by a refused
        // Enter could pair with what that case types.
        PrimaryCommandRun(s, "RESET");
        PrimaryCommandRun(s, "TOP");
    }
}

// One end of the block is typed in capitals and the other in small letters, and they still pair.
TEST_F(PanelFlistEnterTest, AnXxBlockHidesItsEntriesAndTheCountsDrop) {
    int files = L()->filesShown;
    ASSERT_EQ(files, 5);
    Lcmd("b.txt", "XX");
    Lcmd("e.txt", "xx");
    Enter();
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
    // The block includes both its ends: b, c, d and e go, so 5 - 4 leaves one file.
    EXPECT_EQ(L()->filesShown, files - 4);
    // Both folders lie outside the block and stay counted.
    EXPECT_EQ(L()->dirsShown, 2);
    std::string screen = Screen();
    EXPECT_NE(screen.find("a.txt"), std::string::npos);
    for (const char* gone : {"b.txt", "c.txt", "d.txt", "e.txt"})
        EXPECT_EQ(screen.find(gone), std::string::npos) << gone;
}

TEST_F(PanelFlistEnterTest, DeleteRunsLastAndAsksOnlyWhenTheOptionSaysSo) {
    // With confirmation on, the question itself would be recorded as a message, and the check for
    // no messages would fail.
    VarSet(s, "ZFLOPTION.CONFIRMDELETE", "FALSE");
    Lcmd("a.txt", "D");
    Lcmd("c.txt", "d");
    Enter();
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
    EXPECT_FALSE(OsExists(folder + "/a.txt"));
    EXPECT_FALSE(OsExists(folder + "/c.txt"));
    // Two of the five files were deleted, and the list's count follows without a refresh being
    // asked for.
    EXPECT_EQ(L()->filesShown, 3);
}

// Several edits started by one Enter open in this instance whatever the option says, and a notice
// explains this the first time.
TEST_F(PanelFlistEnterTest, ThreeEditsEnMasseStayInThisInstanceAndSaySoOncePerRun) {
    // Set to a value that differs from the forced one, so that the override has something to
    // report.
    VarSet(s, "ZEDIT.NEWEDITS", "NewSessionCascade");
    Lcmd("a.txt", "E");
    Lcmd("b.txt", "E");
    Lcmd("c.txt", "E");
    Enter();
    EXPECT_EQ(TaskCount(s), 3);
    // Three edits give one message, so the notice belongs to the Enter and not to each file.
    ASSERT_EQ(ts.Messages().size(), 1u);
    EXPECT_EQ(ts.LastMessage(),
              "FLIST47:  When edits are launched en masse via File List,\nedit option 'NewEdits' "
              "is coerced to:\n\n        KeepInCurrentSession\n\nWhen edits are launched one by "
              "one,\ncurrent setting for edit option 'NewEdits' is followed:\n\n        "
              "NewSessionCascade");
    // The override holds for the batch alone; the user's stored setting must come through
    // unchanged.
    EXPECT_EQ(VarGet(s, "ZEDIT.NEWEDITS"), "NewSessionCascade");
    while (TaskCount(s) > 0) PrimaryCommandRun(s, "END");
    ASSERT_EQ(FlistCurrent(s), L());
    ts.ClearMessages();
    Lcmd("d.txt", "E");
    Lcmd("e.txt", "E");
    Enter();
    // Two edits are en masse as well, yet the second batch adds no message because the session has
    // already shown the notice.
    EXPECT_EQ(TaskCount(s), 2);
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
}

TEST_F(PanelFlistEnterTest, SOpensByTheOpenWithModeAndOnAFolderANestedList) {
    Lcmd("a.txt", "s");
    Enter();
    ASSERT_EQ(TaskCount(s), 1);
    EXPECT_EQ(s->currentTask->mode, 'E');
    PrimaryCommandRun(s, "END");
    // Kept before Enter, because L() returns the nested list afterwards.
    FlistWindow* outer = L();
    Lcmd("d1", "S");
    Enter();
    ASSERT_NE(L(), outer);
    // The list stores its folder with a closing slash, here added to a name typed without one.
    EXPECT_EQ(L()->paths.front(), folder + "/d1/");
}

// A bad path must not cost the user the line commands typed along with it: the path is restored
// and the rows are still processed.
TEST_F(PanelFlistEnterTest, APathNamingNoFolderIsRefusedAndTheLineCommandsGoOn) {
    PanelObject* path = PanelFindObject(P(), "FLISTPXBPATH");
    ASSERT_NE(path, nullptr);
    PanelObjectSetValue(P(), path, "/no/such/folder");
    Lcmd("b.txt", "X");
    Enter();
    EXPECT_EQ(ts.Messages(),
              std::vector<std::string>{"The path you specified is not valid:\n\n/no/such/folder"
                                       "\n\nRestoring last valid path."});
    EXPECT_EQ(L()->paths.front(), folder + "/");
    // The X on b.txt was carried out after the refusal, so 5 - 1 files remain shown.
    EXPECT_EQ(L()->filesShown, 4);
}

// New path and type values are taken as plain data, and the list built from them replaces the rows
// on which commands were typed.
TEST_F(PanelFlistEnterTest, PathAndTypeFieldsRebuildTheListDirectly) {
    ts.WriteFile("fl/d1/z.c", "int z;\n");
    PanelObject* path = PanelFindObject(P(), "FLISTPXBPATH");
    PanelObject* type = PanelFindObject(P(), "FLISTPXBEXT");
    ASSERT_TRUE(path && type);
    // Text that would be two commands if it were ever run as one.
    PanelObjectSetValue(P(), type, "*.c;END");
    PanelObjectSetValue(P(), path, folder + "/d1");
    // This D belongs to an entry of the old folder. It must not run once the path has changed.
    Lcmd("a.txt", "D");
    Enter();
    EXPECT_EQ(L()->paths.front(), folder + "/d1/");
    // The mask is kept whole, semicolon included, rather than cut at a command separator.
    EXPECT_EQ(L()->typeMask, "*.c;END");
    EXPECT_TRUE(OsExists(folder + "/a.txt"));  // dropped with the old entries
    // Had END been run as a command, the file list would have left the display stack.
    EXPECT_EQ(DisplayFrameTop(s)->kind, "filelist");
}

// A label gives the ascending sort first and the descending one when the list is already sorted
// ascending by that field.
TEST_F(PanelFlistEnterTest, HeadingLabelsBecomeSortCommandsThatTurnTheOrder) {
    PanelFlist* pf = Pf();
    EXPECT_EQ(PanelFlistSortCommand(s, pf, "Size"), "SORT SIZE ASCENDING");
    PrimaryCommandRun(s, "SORT SIZE ASCENDING");
    EXPECT_EQ(PanelFlistSortCommand(s, pf, "Size"), "SORT SIZE DESCENDING");
    // Labels are matched with their case: "size" is no heading, so the text comes back as it was
    // given.
    EXPECT_EQ(PanelFlistSortCommand(s, pf, "size"), "size");
    // The list is now sorted by size, so Name starts again at ascending.
    EXPECT_EQ(PanelFlistSortCommand(s, pf, "Name"), "SORT NAME ASCENDING");
}

namespace {

// The Panel row showing the entry of that name, or 0.
int RowOf(Session* s, const std::string& name) {
    PanelFlist* pf = PanelFlistCurrent(s);
    // Slots can be empty or hold a marker row, and both are skipped. The index counts from the
    // first list row, so slot 2 is the Panel row firstListRow + 2.
    for (size_t n = 0; n < pf->rows.size(); ++n)
        if (pf->rows[n] && !pf->rows[n]->isMarker && pf->rows[n]->name == name)
            return pf->firstListRow + static_cast<int>(n);
    return 0;
}

}  // namespace

// A range may not take in a folder together with files, so the shift-click reports the rule and
// leaves a selection in place.
TEST_F(PanelFlistEnterTest, ExtendingASelectionOntoAFolderSelectsItAlone) {
    int a = RowOf(s, "a.txt"), d1 = RowOf(s, "d1"), d2 = RowOf(s, "d2");
    ASSERT_TRUE(a && d1 && d2);
    // A press followed by a release makes one click; the same pair with shift extends the
    // selection from here.
    Mouse(a, 6, 1, 1);
    Mouse(a, 6, 1, 0);
    Mouse(d1, 6, 1, 1, UIM_SHIFT);
    Mouse(d1, 6, 1, 0, UIM_SHIFT);
    EXPECT_EQ(ts.Messages(),
              std::vector<std::string>{"FLIST9:  Only allowed to select one directory."});
    EXPECT_TRUE(PanelFlistLineCmdTyped(s));  // a selection is there for Enter
}

TEST_F(PanelFlistEnterTest, ASelectionRunsItsCommandOnEverySelectedEntry) {
    int b = RowOf(s, "b.txt"), d = RowOf(s, "d.txt");
    ASSERT_TRUE(b && d);
    Mouse(b, 6, 1, 1);
    Mouse(b, 6, 1, 0);
    Mouse(d, 6, 1, 1, UIM_SHIFT);
    Mouse(d, 6, 1, 0, UIM_SHIFT);
    // Sets the selection's command directly, with nothing typed on a row, so that Enter has only
    // the selection to work from.
    PanelFlistCurrent(s)->selectionCmd = "X";
    Enter();
    // The range includes both clicked rows, so 5 - 3 files remain.
    EXPECT_EQ(L()->filesShown, 2);  // b, c and d excluded
    // Enter uses the selection up; otherwise the next Enter would run the command again.
    EXPECT_FALSE(L()->listing->hasSelection);
    EXPECT_FALSE(PanelFlistLineCmdTyped(s));
}

// The leading ampersand is not part of the command: ".." moves from fl to its parent, while the
// field keeps the full text for repeating.
TEST_F(PanelFlistEnterTest, CommandFieldDotDotGoesUpAndAnAmpersandKeepsTheText) {
    Command("&..");
    EXPECT_EQ(L()->paths.front(), ts.root() + "/");
    EXPECT_EQ(PanelGetCommandField(P()), "&..");
}

TEST_F(PanelFlistEnterTest, TypingOnAnEntryRowDropsTheMouseSelection) {
    int a = RowOf(s, "a.txt");
    ASSERT_TRUE(a);
    Mouse(a, 6, 1, 1);
    Mouse(a, 6, 1, 0);
    ASSERT_TRUE(L()->listing->hasSelection);
    // Moving the cursor alone keeps the selection, as checked below; it takes a typed character to
    // drop it.
    Key(UIK_TAB);  // the next row's line-command field: b.txt
    ASSERT_EQ(P()->cursorRow, RowOf(s, "b.txt"));
    ASSERT_TRUE(L()->listing->hasSelection);
    Chars("d");
    EXPECT_FALSE(L()->listing->hasSelection);
    VarSet(s, "ZFLOPTION.CONFIRMDELETE", "FALSE");
    Enter();
    // The typed d applies to its own row. Had the selection survived, a.txt could have been taken
    // for the command instead.
    EXPECT_TRUE(OsExists(folder + "/a.txt"));
    EXPECT_FALSE(OsExists(folder + "/b.txt"));
}

TEST_F(PanelFlistEnterTest, AListShownAgainReadsItsEditedFilesAgain) {
    PanelFlistEnterHooksFill(&hooks);
    Lcmd("a.txt", "E");
    Enter();
    ASSERT_EQ(TaskCount(s), 1);
    // The file grows from 5 bytes to 26 behind the list's back, so the old size would show if the
    // entry were not read again.
    ts.WriteFile("fl/a.txt", "a longer line than before\n");  // as the task's SAVE leaves it
    PrimaryCommandRun(s, "END");
    ASSERT_EQ(DisplayFrameTop(s)->kind, "filelist");
    // Looked up only after the return, since entries may have been replaced when the list was
    // shown again.
    DirEntry* a = PanelFlistEntryFind(s, folder + "/a.txt");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->size, 26u);
    EXPECT_EQ(PanelFlistActionText(a), "Edited");
}

namespace {

// The files a second instance was started on, "<mode> <path>" each; what it answers.
std::vector<std::string> g_started;
// The caller reads 0 as "the other instance took the file"; any other test value, here 1, makes it
// open the file itself.
int g_startAnswer = 0;

// Takes the place of starting a real second program, so a test can see which files and modes would
// be handed over.
int RecordInstance(Session*, const std::string& path, char mode) {
    g_started.push_back(std::string(1, mode) + " " + path);
    return g_startAnswer;
}

}  // namespace

// With "Keep visible" on, a file opened from the list goes to a new instance placed over this
// window, and the list stays; a folder still opens as a nested list here.
TEST_F(PanelFlistEnterTest, KeepVisibleOpensFilesInANewInstanceAndTheListStays) {
    // The record and the answer are globals that outlive a test, so both are reset before use.
    g_started.clear();
    g_startAnswer = 0;
    FileOpenSetNewInstance(s, RecordInstance);
    VarSet(s, "ZFLOPTION.KEEPVISIBLE", "TRUE");
    FlistWindow* outer = L();
    Lcmd("a.txt", "E");
    Enter();
    Lcmd("b.txt", "b");
    Enter();
    // The mode arrives in capitals even where a small b was typed.
    EXPECT_EQ(g_started,
              (std::vector<std::string>{"E " + folder + "/a.txt", "B " + folder + "/b.txt"}));
    EXPECT_EQ(TaskCount(s), 0);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "filelist");
    EXPECT_EQ(L(), outer);
    EXPECT_EQ(VarGet(s, "ZEDIT.NEWEDITS"), "NewSessionCascade");
    // The window's position has been saved under "current", from which a new instance can be
    // placed.
    EXPECT_TRUE(OsExists(SavedWindowPath(s, "current")));
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();

    // An instance that cannot be used: the file opens here.
    g_startAnswer = 1;
    Lcmd("c.txt", "E");
    Enter();
    // The third call shows that the new instance was tried first and that opening here is the
    // fallback.
    EXPECT_EQ(g_started.size(), 3u);
    ASSERT_EQ(TaskCount(s), 1);
    EXPECT_EQ(s->currentTask->fileSpec, folder + "/c.txt");
    PrimaryCommandRun(s, "END");

    Lcmd("d1", "E");
    Enter();
    // The count stays at 3: a folder is never offered to the new instance.
    EXPECT_EQ(g_started.size(), 3u);
    EXPECT_EQ(L()->paths.front(), folder + "/d1/");

    // Off: the file opens in this instance.
    VarSet(s, "ZFLOPTION.KEEPVISIBLE", "FALSE");
    VarSet(s, "ZEDIT.NEWEDITS", "KeepInCurrentSession");
    // x.txt is inside d1, the nested list that the previous step left current.
    Lcmd("x.txt", "E");
    Enter();
    EXPECT_EQ(g_started.size(), 3u);
    EXPECT_EQ(TaskCount(s), 1);
}

// A folder path longer than 256 bytes is listed whole: its path bar, title, rows and status, and
// Enter runs the line commands there rather than taking the path bar for a new path.
TEST_F(PanelFlistEnterTest, AFolderPathLongerThan256BytesListsAndRunsItsLineCommands) {
    std::string deep = ts.root();
    std::string relative;
    // Adds 60-letter folder names until the path passes 300 characters. Each name after the first
    // adds 61 with its slash, so a root of 20 characters needs five names and gives 325. Many
    // short parts keep each name within file system limits.
    for (char part = 'a'; deep.size() <= 300; ++part) {
        relative += (relative.empty() ? "" : "/") + std::string(60, part);
        deep = ts.root() + "/" + relative;
    }
    ts.WriteFile(relative + "/one.txt", "1\n");
    ts.WriteFile(relative + "/two.txt", "22\n");
    ts.WriteFile(relative + "/inner/three.txt", "333\n");
    ASSERT_GT(deep.size(), 256u);
    ASSERT_EQ(PanelFlistCreate(s, deep, "*.*"), 0);
    EXPECT_EQ(L()->paths.front(), deep + "/");
    // The variable holds the folder without the closing slash that the list's own path carries.
    EXPECT_EQ(VarGet(s, "ZFLISTPATH"), deep);
    std::string title;
    for (char c : deep + "/") title += c == '/' ? std::string(" > ") : std::string(1, c);
    PanelObject* titleObject = PanelFindObject(P(), "FLISTPATHOBJ");
    ASSERT_NE(titleObject, nullptr);
    // The title holds as much of the path as a row can.
    const std::string shown = PanelObjectGetValue(P(), titleObject);
    EXPECT_GE(shown.size(), 200u) << shown;
    // The full title begins with " > " for the leading slash. Finding the shown text at index 1
    // means that it starts at the path's beginning, less the first blank.
    EXPECT_EQ(title.find(shown), 1u) << shown;
    const std::string screen = Screen();
    for (const char* name : {"inner", "one.txt", "two.txt"})
        EXPECT_NE(screen.find(name), std::string::npos) << name << "\n" << screen;
    // "1\n" and "22\n" make 2 + 3 = 5 bytes; the file below inner is not counted because the list
    // is not recursive.
    EXPECT_NE(screen.find("Dirs(1)  Files(2)  Bytes(5)"), std::string::npos) << screen;

    VarSet(s, "ZFLOPTION.CONFIRMDELETE", "FALSE");
    Lcmd("one.txt", "D");
    Enter();
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
    EXPECT_FALSE(OsExists(deep + "/one.txt"));
    EXPECT_EQ(L()->paths.front(), deep + "/");
    // Deleting the 2-byte file leaves one file and 3 bytes.
    EXPECT_NE(Screen().find("Dirs(1)  Files(1)  Bytes(3)"), std::string::npos) << Screen();

    Lcmd("inner", "S");
    Enter();
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
    EXPECT_EQ(L()->paths.front(), deep + "/inner/");
    EXPECT_NE(Screen().find("three.txt"), std::string::npos) << Screen();
    Command("..");
    EXPECT_EQ(L()->paths.front(), deep + "/");
}
