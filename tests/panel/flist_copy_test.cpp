// C and M on a panel file list: the COPY dialog for one folder, COPYMANY for files, the target
// rules of the copy engine, ESC during a run; then RESTORE, the RENAME panel and the Property
// panel run from the list's line commands.
#include "panel/flist_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/var.h"
#include "panel/dialog_def.h"
#include "panel/dialog_run.h"
#include "panel/flist.h"
#include "platform/os/files.h"
#include "platform/ui/headless/headless.h"
#include "tests/panel/dialog_fixture.h"
#include "tests/panel/flist_fixture.h"

namespace {

// Drives file commands from the list through their dialogs to the disk. A test types a line
// command with Lcmd, presses Enter to open the dialog, fills fields with Set and presses Enter
// again to run it. Top then tells whether the dialog stayed open, as after refused input, or the
// list is back. The tests check the files on disk as well as messages and list entries. Listed
// builds its paths from folder, so a test that lists another place and uses it must change folder
// too.
class PanelFlistCopyTest : public DialogScreen {
   protected:
    void SetUp() override {
        DialogScreen::SetUp();
        // The dialogs are the definitions in the source tree, so their field and variable names
        // must match the ones the tests use.
        VarSet(s, "ZPATH.DIALOGS", std::string(VEK_SOURCE_DIR) + "/data/tolmar/Dialogs");
        PanelOptionsFileListRead(s);
        // With ALWAYS an existing target file raises no question during a copy, so the questions
        // the tests do expect come from other rules.
        VarSet(s, "ZCOPY.OVERWRITE", "ALWAYS");
        // noext has no extension to replace, and src has a file beside a subfolder, so a folder
        // copy has to go down a level.
        for (const char* name : {"a.txt", "b.txt", "noext", "src/x.txt", "src/deep/y.txt"})
            ts.WriteFile(std::string("fl/") + name, "line\n");
        folder = ts.root() + "/fl";
        List(folder);
    }
    void List(const std::string& path) {
        ASSERT_EQ(PanelFlistCreate(s, path, "*.*"), 0);
        ts.ClearMessages();
    }
    // Types text into the line-command field of the row showing name.
    void Lcmd(const std::string& name, const std::string& text) {
        // ADD_FAILURE records the screen but does not stop the test, so the checks that follow may
        // fail as a result.
        if (!FlistRowLcmdType(s, name, text)) ADD_FAILURE() << Screen();
    }
    // Types value into the shown dialog's field of var.
    void Set(const std::string& var, const std::string& value) {
        PanelDialogDef* def = SessionGetPanelDialog(s);
        ASSERT_NE(def, nullptr);
        // Finds the dialog's input field by its variable, ignoring case; objects with input number
        // 0 are no input fields and are skipped. The number leads to the panel object, such as
        // DLG_INFIELD_2 for 2. The value goes into that object, not into the variable, so the
        // dialog has to pick it up as it would typed text.
        for (const PanelDialogObject& o : def->objects) {
            if (o.inputNumber == 0 || AsciiUpper(o.var) != AsciiUpper(var)) continue;
            PanelObject* field =
                PanelFindObject(P(), "DLG_INFIELD_" + std::to_string(o.inputNumber));
            ASSERT_NE(field, nullptr) << var;
            PanelObjectSetValue(P(), field, value);
            return;
        }
        FAIL() << var << " is no field of " << def->name;
    }
    // Gives kind and name of the top frame, such as dialog:COPYMANY or filelist:FLIST. Only the
    // name is put in upper case.
    std::string Top() const {
        const DisplayFrame* top = DisplayFrameTop(s);
        return top ? top->kind + ":" + AsciiUpper(top->name) : "";
    }
    // Asks the list for the full path instead of reading screen rows, so it does not show that the
    // entry is in view.
    bool Listed(const std::string& name) {
        return PanelFlistEntryFind(s, folder + "/" + name) != nullptr;
    }
    // RESTORE is longer than a row's field: it comes as the command of a selected entry.
    void Restore(const std::string& path) {
        DirEntry* e = PanelFlistEntryFind(s, path);
        ASSERT_NE(e, nullptr) << path;
        // The command is carried out on selected entries, so the entry is selected before Enter.
        PanelFlistEntrySelect(s, e);
        PanelFlistCurrent(s)->selectionCmd = "RESTORE";
        Enter();
    }
    void Enter() { Command(""); }
    std::string folder;
};

}  // namespace

TEST_F(PanelFlistCopyTest, ACopyToItsOwnFolderIsNamedCopyAndAMoveThereIsRefused) {
    Lcmd("a.txt", "C");
    Enter();
    ASSERT_EQ(Top(), "dialog:COPYMANY") << Screen();
    EXPECT_EQ(VarGet(s, "CopyMany.FileCountMsg"), "Copying 1 file");
    // The target is the file's own folder. The new name gets -Copy before the extension, a.txt to
    // a-Copy.txt, so the source is not overwritten even though ZCOPY.OVERWRITE is ALWAYS.
    Set("ZCOPY.TO", folder);
    Enter();
    EXPECT_EQ(Top(), "filelist:FLIST") << Screen();
    EXPECT_TRUE(Shown("COPY05:  Copy to SELF created new file:\n\n" + folder + "/a-Copy.txt"))
        << ::testing::PrintToString(Messages());
    EXPECT_EQ(ts.ReadFile(folder + "/a-Copy.txt"), "line\n");
    EXPECT_TRUE(Listed("a-Copy.txt"));

    ts.ClearMessages();
    Lcmd("a.txt", "M");
    Enter();
    ASSERT_EQ(Top(), "dialog:COPYMANY");
    EXPECT_EQ(VarGet(s, "CopyMany.FileCountMsg"), "Moving 1 file");
    Set("ZCOPY.TO", folder);
    Enter();
    // The refused move closes the dialog and leaves the file in place.
    EXPECT_TRUE(Shown("Not allowed to move to SELF:\n\n" + folder + "/a.txt"))
        << ::testing::PrintToString(Messages());
    EXPECT_TRUE(OsExists(folder + "/a.txt"));
    EXPECT_EQ(Top(), "filelist:FLIST");
}

TEST_F(PanelFlistCopyTest, ANewExtensionReplacesOrIsAppended) {
    struct Case {
        const char* file;
        const char* ext;
        const char* made;
    };
    OsMakeDir(ts.root() + "/out", 0777);
    // A plain extension replaces the old one, a.txt to a.bak, and with a leading *. it is added,
    // b.txt to b.txt.bak. A name without an extension gets it added either way.
    for (const Case& c : std::vector<Case>{{"a.txt", "bak", "a.bak"},
                                           {"b.txt", "*.bak", "b.txt.bak"},
                                           {"noext", "bak", "noext.bak"}}) {
        Lcmd(c.file, "C");
        Enter();
        ASSERT_EQ(Top(), "dialog:COPYMANY") << c.file;
        // A relative target is taken from the listed folder, so ../out from fl is the out folder
        // beside it.
        Set("ZCOPY.TO", "../out");
        Set("ZCOPY.NEWEXT", c.ext);
        Enter();
        EXPECT_TRUE(OsExists(ts.root() + "/out/" + c.made)) << c.made;
        // The field must be emptied after the run; a value left over would rename the files of the
        // next copy as well.
        EXPECT_EQ(VarGet(s, "ZCOPY.NEWEXT"), "");
    }
}

TEST_F(PanelFlistCopyTest, ManyFilesToNoFolderShowTheDialogAgainAndAMoveEmptiesTheFolder) {
    // MM on two rows marks the block between them, both ends included, here a.txt and b.txt.
    Lcmd("a.txt", "MM");
    Lcmd("b.txt", "MM");
    Enter();
    ASSERT_EQ(Top(), "dialog:COPYMANY");
    EXPECT_EQ(VarGet(s, "CopyMany.FileCountMsg"), "Moving 2 files");
    // Two files cannot go to one name, so a target that is no existing folder is refused before
    // anything moves, and the dialog stays for another try.
    Set("ZCOPY.TO", "nosuch");
    Enter();
    EXPECT_TRUE(Shown("FLIST70:  'TO' field must specify directory."));
    ASSERT_EQ(Top(), "dialog:COPYMANY");
    EXPECT_TRUE(OsExists(folder + "/a.txt"));

    OsMakeDir(folder + "/src/in", 0777);
    Set("ZCOPY.TO", "src/in");
    Enter();
    EXPECT_EQ(Top(), "filelist:FLIST");
    for (const char* name : {"a.txt", "b.txt"}) {
        EXPECT_FALSE(OsExists(folder + "/" + name)) << name;
        // The moved files must be gone from the list as well as from the folder.
        EXPECT_FALSE(Listed(name)) << name;
        EXPECT_EQ(ts.ReadFile(folder + "/src/in/" + name), "line\n");
    }
}

TEST_F(PanelFlistCopyTest, AFolderIsCopiedIntoANewSubFolderAndAMatchAsksFirst) {
    const std::string w = ts.root() + "/w";
    OsMakeDir(w, 0777);
    // A folder opens the COPY dialog, not the COPYMANY dialog that files get.
    Lcmd("src", "C");
    Enter();
    ASSERT_EQ(Top(), "dialog:COPY") << Screen();
    EXPECT_EQ(VarGet(s, "ZCOPY.TITLE"), "Copy Directory");
    Set("ZCOPY.TO", w);
    Enter();
    EXPECT_EQ(Top(), "filelist:FLIST");
    // w exists but holds no src yet, so the copy creates w/src and fills it without asking.
    EXPECT_TRUE(Shown("FILESERV90:  Created directory:\n\n" + w + "/src"))
        << ::testing::PrintToString(Messages());
    EXPECT_EQ(ts.ReadFile(w + "/src/deep/y.txt"), "line\n");
    EXPECT_EQ(ts.ReadFile(w + "/src/x.txt"), "line\n");

    ts.ClearMessages();
    // A file that exists only in the source shows whether a merge took place: after NO it must be
    // missing from w/src.
    ts.WriteFile("fl/src/new.txt", "new\n");
    ts.SetAnswers("NO");
    Lcmd("src", "C");
    Enter();
    Set("ZCOPY.TO", w);
    Enter();
    EXPECT_TRUE(
        Shown("Sub-dir of 'To' directory matches 'From' directory.\nDo you want to merge "
              "these matching directories?\n\n" +
              folder + "/src\n" + w + "/src"))
        << ::testing::PrintToString(Messages());
    EXPECT_FALSE(OsExists(w + "/src/new.txt"));
    EXPECT_EQ(Top(), "filelist:FLIST");
}

TEST_F(PanelFlistCopyTest, AFolderIsNeverMovedIntoItself) {
    Lcmd("src", "M");
    Enter();
    ASSERT_EQ(Top(), "dialog:COPY");
    // The target lies below the source and does not exist yet. It must be refused before it is
    // created, or the copy would start to walk into its own output.
    Set("ZCOPY.TO", folder + "/src/sub");
    Enter();
    EXPECT_TRUE(Shown("FILESERV96:  Not allowed to copy a directory into itself:\n\n" + folder +
                      "/src\n\n" + folder + "/src/sub"))
        << ::testing::PrintToString(Messages());
    EXPECT_EQ(Top(), "dialog:COPY");
    EXPECT_FALSE(OsExists(folder + "/src/sub"));
    EXPECT_EQ(ts.ReadFile(folder + "/src/deep/y.txt"), "line\n");
    EXPECT_EQ(ts.ReadFile(folder + "/src/x.txt"), "line\n");
}

TEST_F(PanelFlistCopyTest, TheTargetHistoryKeepsEightDistinctNewestFirst) {
    for (int i = 1; i <= 8; ++i) {
        OsMakeDir(ts.root() + "/h" + std::to_string(i), 0777);
        VarSet(s, "ZCOPY.TO.CHOICE." + std::to_string(i), ts.root() + "/h" + std::to_string(i));
    }
    // An unused history slot holds this word. It must not appear in the choices the dialog offers,
    // though it keeps its place among the eight.
    VarSet(s, "ZCOPY.TO.CHOICE.7", "uninitialized");
    Lcmd("a.txt", "C");
    Enter();
    EXPECT_EQ(VarGet(s, "ZCOPY.TO.CHOICES").find("uninitialized"), std::string::npos);
    Set("ZCOPY.TO", ts.root() + "/h5");
    Enter();
    EXPECT_TRUE(OsExists(ts.root() + "/h5/a.txt"));
    std::vector<std::string> want;
    // h5 moves from slot 5 to the front and 1 to 4 each go down one. Slots 6 to 8 do not move,
    // because the gap h5 left takes up the shift, so no entry is lost or doubled.
    for (int i : {5, 1, 2, 3, 4, 6}) want.push_back(ts.root() + "/h" + std::to_string(i));
    want.push_back("uninitialized");
    want.push_back(ts.root() + "/h8");
    std::vector<std::string> got;
    for (int i = 1; i <= 8; ++i) got.push_back(VarGet(s, "ZCOPY.TO.CHOICE." + std::to_string(i)));
    EXPECT_EQ(got, want);
}

TEST_F(PanelFlistCopyTest, EscStopsAManyFileCopyAfterTheFileItNames) {
    for (int i = 0; i < 8; ++i) ts.WriteFile("many/f" + std::to_string(i) + ".txt", "x\n");
    OsMakeDir(ts.root() + "/to", 0777);
    folder = ts.root() + "/many";
    List(folder);
    Lcmd("f0.txt", "CC");
    Lcmd("f7.txt", "CC");
    Enter();
    ASSERT_EQ(Top(), "dialog:COPYMANY");
    Set("ZCOPY.TO", ts.root() + "/to");
    // The third poll falls on f2.txt, which is still copied before the run stops, so f0 to f2
    // exist and f3 to f7 do not.
    HeadlessEscapeAfterPolls(3);
    Enter();
    // The setting takes no session and so outlives this run; 0 turns it off before later tests
    // poll for ESC.
    HeadlessEscapeAfterPolls(0);
    EXPECT_TRUE(Shown("FLIST67:  Multi-file COPY cancelled via ESC key at file:  f2.txt"))
        << ::testing::PrintToString(Messages());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(OsExists(ts.root() + "/to/f" + std::to_string(i) + ".txt"), i <= 2) << i;
    EXPECT_EQ(Top(), "filelist:FLIST");
}

TEST_F(PanelFlistCopyTest, RestorePutsAFileBackOnlyFromARecycleFolder) {
    const std::string bin = folder + "/$DeletedFiles";
    ts.WriteFile("fl/$DeletedFiles/x.txt", "old\n");
    List(bin);
    // The file goes to the folder that holds $DeletedFiles, not to a path stored elsewhere, and
    // its entry leaves the recycle list.
    Restore(bin + "/x.txt");
    EXPECT_EQ(ts.ReadFile(folder + "/x.txt"), "old\n");
    EXPECT_FALSE(OsExists(bin + "/x.txt"));
    EXPECT_EQ(PanelFlistEntryFind(s, bin + "/x.txt"), nullptr);

    List(folder);
    // a.txt lies outside any recycle folder, so the command only reports and leaves it alone.
    Restore(folder + "/a.txt");
    EXPECT_TRUE(OsExists(folder + "/a.txt"));
    EXPECT_TRUE(
        Shown("File not restored.\n\nRestore can only be applied to files in "
              "sub-directory '$DeletedFiles'.\n\n" +
              folder + "/a.txt"))
        << ::testing::PrintToString(Messages());
    EXPECT_TRUE(OsExists(folder + "/a.txt"));
}

TEST_F(PanelFlistCopyTest, RenameRefusesWildcardsAndRunsEachQueuedR) {
    Lcmd("a.txt", "R");
    Lcmd("b.txt", "R");
    Enter();
    ASSERT_EQ(Top(), "dialog:RENAME") << Screen();
    EXPECT_EQ(VarGet(s, "Rename.File.Current"), folder + "/a.txt");
    // A refused name keeps the panel on the same file, so the queue must not move on to b.txt yet.
    Set("Rename.File.New", "b*");
    Enter();
    EXPECT_TRUE(
        Shown("FILESERV75:  RENAME: not allowed to specify wildcard characters in new name."))
        << ::testing::PrintToString(Messages());
    ASSERT_EQ(Top(), "dialog:RENAME");
    EXPECT_TRUE(OsExists(folder + "/a.txt"));
    // A name without a folder keeps the file where it is. After the rename the panel opens for
    // b.txt at once, without a return to the list between the two.
    Set("Rename.File.New", "a2.txt");
    Enter();
    EXPECT_TRUE(OsExists(folder + "/a2.txt"));
    ASSERT_EQ(Top(), "dialog:RENAME");
    EXPECT_EQ(VarGet(s, "Rename.File.Current"), folder + "/b.txt");
    Set("Rename.File.New", "b2.txt");
    Enter();
    EXPECT_TRUE(OsExists(folder + "/b2.txt"));
    EXPECT_EQ(Top(), "filelist:FLIST");
    EXPECT_TRUE(Listed("a2.txt"));
    EXPECT_FALSE(Listed("a.txt"));
}

TEST_F(PanelFlistCopyTest, EndOnTheRenamePanelGoesOnWithTheNextR) {
    Lcmd("a.txt", "R");
    Lcmd("b.txt", "R");
    Enter();
    ASSERT_EQ(Top(), "dialog:RENAME");
    // END gives up only the rename of a.txt; the panel comes back with the next queued file.
    Command("END");
    ASSERT_EQ(Top(), "dialog:RENAME");
    EXPECT_EQ(VarGet(s, "Rename.File.Current"), folder + "/b.txt");
    Command("CANCEL");
    EXPECT_EQ(Top(), "filelist:FLIST");
    EXPECT_TRUE(OsExists(folder + "/a.txt"));
    EXPECT_TRUE(OsExists(folder + "/b.txt"));
}

TEST_F(PanelFlistCopyTest, ThePropertyPanelKeepsItsNameAndSetsReadOnly) {
    const std::string a = folder + "/a.txt";
    Lcmd("a.txt", "I");
    Enter();
    ASSERT_EQ(Top(), "dialog:PROPERTY") << Screen();
    EXPECT_EQ(VarGet(s, "Property.Type"), "File");
    EXPECT_EQ(VarGet(s, "Property.AttrReadOnly"), "FALSE");
    // The field accepts typing so that a long name can be scrolled and copied, but Enter with a
    // changed name is refused and sets nothing.
    Set("Property.FileSpec", a + "x");
    Enter();
    EXPECT_TRUE(
        Shown("FILESERV65:  'Name' field is presented non-static to provide horizontal "
              "scroll and name copy capability only, use RENAME to rename file."))
        << ::testing::PrintToString(Messages());
    ASSERT_EQ(Top(), "dialog:PROPERTY");

    // The panel still shows the altered name, so it must be put back, or the next Enter would be
    // refused again.
    Set("Property.FileSpec", a);
    Set("Property.AttrReadOnly", "TRUE");
    Enter();
    EXPECT_EQ(Top(), "filelist:FLIST");
    OsFileInfo info;
    ASSERT_EQ(OsFileInfoGet(a, true, &info), 0);
    // Read-only means no write bit for owner, group or others: a file of mode 0644 ends as 0444.
    EXPECT_EQ(info.mode & 0222u, 0u);
    DirEntry* e = PanelFlistEntryFind(s, a);
    ASSERT_NE(e, nullptr);
    EXPECT_NE(PanelFlistEntryFields(PanelFlistCurrent(s), e).find('R'), std::string::npos)
        << PanelFlistEntryFields(PanelFlistCurrent(s), e);
}

TEST_F(PanelFlistCopyTest, HiddenArchiveAndSystemCannotBeSetHere) {
    Lcmd("a.txt", "I");
    Enter();
    ASSERT_EQ(Top(), "dialog:PROPERTY");
    // Any message will do here; what counts is that the panel stays open instead of accepting an
    // attribute it cannot set.
    Set("Property.AttrSystem", "TRUE");
    Enter();
    EXPECT_FALSE(Messages().empty());
    EXPECT_EQ(Top(), "dialog:PROPERTY");
    Command("CANCEL");
    EXPECT_EQ(Top(), "filelist:FLIST");
}

TEST_F(PanelFlistCopyTest, RestoreOverAnExistingFileAsksFirst) {
    const std::string bin = folder + "/$DeletedFiles";
    ts.WriteFile("fl/$DeletedFiles/a.txt", "old\n");
    List(bin);
    // RESTORE asks although ZCOPY.OVERWRITE is ALWAYS, because that setting does not answer for
    // it. After NO both files must be as they were, so the same restore can be repeated with YES.
    ts.SetAnswers("NO");
    Restore(bin + "/a.txt");
    EXPECT_EQ(ts.ReadFile(folder + "/a.txt"), "line\n");
    EXPECT_TRUE(OsExists(bin + "/a.txt"));
    ts.SetAnswers("YES");
    Restore(bin + "/a.txt");
    EXPECT_EQ(ts.ReadFile(folder + "/a.txt"), "old\n");
    EXPECT_FALSE(OsExists(bin + "/a.txt"));
}

TEST_F(PanelFlistCopyTest, TheBrowseButtonsTakeTheFolderChosen) {
    const std::string w = ts.root() + "/w";
    OsMakeDir(w, 0777);
    Lcmd("src", "C");
    Enter();
    ASSERT_EQ(Top(), "dialog:COPY");
    // Supplies the folder that the chooser will return, since no user can pick one here.
    HeadlessSetChoices(w.c_str());
    Command("CODCOPY");
    ASSERT_EQ(Top(), "dialog:COPY");
    EXPECT_EQ(VarGet(s, "ZCOPY.TO"), w);
    Enter();
    EXPECT_EQ(ts.ReadFile(w + "/src/x.txt"), "line\n");
    EXPECT_EQ(Top(), "filelist:FLIST");

    HeadlessSetChoices(w.c_str());
    // The same chooser run from the list opens the chosen folder itself; its path is kept with a
    // slash at the end.
    Command("CODFLISTPXBPATH");
    EXPECT_EQ(std::string(FlistFirstPath(FlistCurrent(s))), w + "/");
    EXPECT_NE(PanelFlistEntryFind(s, w + "/src"), nullptr);
    HeadlessSetChoices("");
}

TEST_F(PanelFlistCopyTest, AFileCopiedIntoTheListedFolderIsShownAfterwards) {
    // 41 files are more than the screen can show, so the new copy could easily end up outside the
    // view.
    for (int i = 0; i < 40; ++i) ts.WriteFile("long/m" + std::to_string(100 + i) + ".txt", "m\n");
    ts.WriteFile("long/z.txt", "z\n");
    folder = ts.root() + "/long";
    List(folder);
    // z.txt must be in view before a line command can be typed on its row.
    Command("BOTTOM");
    Lcmd("z.txt", "C");
    Enter();
    ASSERT_EQ(Top(), "dialog:COPYMANY") << Screen();
    Set("ZCOPY.TO", folder);
    Enter();
    ASSERT_EQ(Top(), "filelist:FLIST");
    ASSERT_TRUE(OsExists(folder + "/z-Copy.txt"));
    bool onScreen = false;
    // Being in the list is not enough: the new entry must be among the rows in view, and the
    // painted screen must show its name.
    for (const DirEntry* e : PanelFlistCurrent(s)->rows) onScreen |= e->name == "z-Copy.txt";
    EXPECT_TRUE(onScreen) << Screen();
    EXPECT_NE(Screen().find("z-Copy.txt"), std::string::npos) << Screen();
}

TEST_F(PanelFlistCopyTest, ARunOfPropertyPanelsReadsTheListAgainOnlyAtItsEnd) {
    Lcmd("a.txt", "I");
    Lcmd("b.txt", "I");
    // Kept only to compare addresses. It may no longer be dereferenced once the list has been read
    // again.
    DirEntry* b = PanelFlistEntryFind(s, folder + "/b.txt");
    Enter();
    ASSERT_EQ(Top(), "dialog:PROPERTY");
    Set("Property.AttrReadOnly", "TRUE");
    Enter();
    ASSERT_EQ(Top(), "dialog:PROPERTY");
    EXPECT_EQ(VarGet(s, "Property.FileSpec"), folder + "/b.txt");
    // The queue still points into the listing it was read from.
    EXPECT_EQ(PanelFlistEntryFind(s, folder + "/b.txt"), b);
    // The second panel was the last one queued, so now the list is read again and b.txt gets a new
    // entry. Reading it after the first panel would have left the queue with a pointer into the
    // old listing.
    Enter();
    EXPECT_EQ(Top(), "filelist:FLIST");
    EXPECT_NE(PanelFlistEntryFind(s, folder + "/b.txt"), b);
    const std::string fields =
        PanelFlistEntryFields(PanelFlistCurrent(s), PanelFlistEntryFind(s, folder + "/a.txt"));
    EXPECT_NE(fields.find("..R."), std::string::npos) << fields;
    OsChmod(folder + "/a.txt", 0644);
}

TEST_F(PanelFlistCopyTest, ARenameTheFileSystemRefusesShowsTheEditionsMessageAndThePanel) {
    Lcmd("a.txt", "R");
    Enter();
    ASSERT_EQ(Top(), "dialog:RENAME");
    // b.txt exists. A plain POSIX rename would replace it silently, so its unchanged text shows
    // that the rename was really refused.
    Set("Rename.File.New", "b.txt");
    Enter();
    EXPECT_TRUE(Shown("FILESERV95:  File not renamed:\n\n" + folder + "/a.txt"))
        << ::testing::PrintToString(Messages());
    EXPECT_EQ(Top(), "dialog:RENAME");
    EXPECT_EQ(ts.ReadFile(folder + "/b.txt"), "line\n");
    EXPECT_TRUE(OsExists(folder + "/a.txt"));
}

TEST_F(PanelFlistCopyTest, EscDuringAFolderMoveStopsItAndTheSourceStaysWhole) {
    const std::string w = ts.root() + "/w";
    OsMakeDir(w, 0777);
    Lcmd("src", "M");
    Enter();
    ASSERT_EQ(Top(), "dialog:COPY");
    Set("ZCOPY.TO", w);
    // The tree is walked deep, deep/y.txt, x.txt: the third poll finds ESC before x.txt.
    HeadlessEscapeAfterPolls(3);
    Enter();
    HeadlessEscapeAfterPolls(0);
    EXPECT_TRUE(
        Shown("OS25:  Directory copy cancelled via ESC key at file:  " + folder + "/src/x.txt"))
        << ::testing::PrintToString(Messages());
    // The source is removed only after the whole tree has been copied. After ESC y.txt therefore
    // exists in both places, the partial copy stays in w, and no file is lost.
    EXPECT_EQ(ts.ReadFile(w + "/src/deep/y.txt"), "line\n");
    EXPECT_FALSE(OsExists(w + "/src/x.txt"));
    EXPECT_EQ(ts.ReadFile(folder + "/src/deep/y.txt"), "line\n");
    EXPECT_EQ(ts.ReadFile(folder + "/src/x.txt"), "line\n");
    EXPECT_EQ(Top(), "filelist:FLIST");
}
