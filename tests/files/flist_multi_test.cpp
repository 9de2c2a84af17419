// The file-list commands that work inside every shown file (FIND, CHANGE, SETEOR, FOREACH), the
// filter levels FIND and CHANGE push and END pops, and ANYWHERE: a folder on disk as a list,
// answers from the script, a scripted Escape; checked are the files shown, their Action, the
// files on disk and the messages.
#include "core/files/flist_multi.h"

#include <sys/stat.h>

#include "core/files/filequiet.h"
#include "core/session/frame.h"
#include "tests/files/flist_fixture.h"

namespace {

class FlistMultiTest : public FlistFolderTest {
   protected:
    // The files are chosen by their hits: a.txt holds abc on two lines, b.txt and c.txt not at
    // all. sub/inner.txt holds it too, but lies below the listed folder and must never appear.
    void SetUp() override {
        FlistFolderTest::SetUp();
        File("a.txt", "abc\nx abc y\n");
        File("b.txt", "nothing here\n");
        File("c.txt", "zzz\n");
        File("sub/inner.txt", "abc\n");
    }
    int Level() { return FlistCurrent(s())->filterLevel; }
};

TEST_F(FlistMultiTest, FindShowsTheFilesWithHitsAndEndWidensThenCloses) {
    Open();
    ts.Run("FIND abc");
    EXPECT_EQ(Shown(), Names{"a.txt"});
    // Folders are hidden along with the files without hits.
    EXPECT_EQ(Shown(true), Names{});
    DirEntry* a = Entry("a.txt");
    EXPECT_EQ(a->action, DIRACT_FIND);
    // Counts occurrences, one on each line of the file, not files.
    EXPECT_EQ(a->hitCount, 2);
    FlistWindow* list = FlistCurrent(s());
    EXPECT_TRUE(list->locked);
    EXPECT_EQ(list->findText, "FIND  abc");
    EXPECT_EQ(list->filesShown, 1);
    EXPECT_EQ(list->dirsShown, 0);
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
    // The first END takes off the filter level and restores files, folders, title and lock; with
    // no level left, the second closes the list and its frame.
    FlistEnd(s());
    EXPECT_EQ(Shown(), (Names{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(Shown(true), Names{"sub"});
    EXPECT_FALSE(list->locked);
    EXPECT_EQ(list->findText, "");
    FlistEnd(s());
    EXPECT_EQ(FlistCurrent(s()), nullptr);
    EXPECT_EQ(DisplayFrameTop(s()), nullptr);
}

TEST_F(FlistMultiTest, FindWithoutHitsSaysSoAndLeavesTheList) {
    Open();
    ts.Run("FIND xyz");
    EXPECT_EQ(ts.Messages(), Names{"PCMDFLIST65:  String 'xyz' not found in any files in list."});
    EXPECT_EQ(Shown(), (Names{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(Shown(true), Names{"sub"});
    // A search without hits pushes no level, so one END would still close the list.
    EXPECT_EQ(Level(), 0);
    EXPECT_FALSE(FlistCurrent(s())->locked);
    ts.ClearMessages();
    // Without operands, FIND looks for the dialog's strings; none are set, so a parameter is asked
    // for.
    ts.Run("FIND");
    EXPECT_EQ(ts.Messages(),
              Names{"PCMDFLIST70:  FIND requires at least one parameter: P1=...find-string..."});
}

TEST_F(FlistMultiTest, FindInANarrowedListSearchesOnlyTheShownFiles) {
    File("d.txt", "abc\n");
    File("e.txt", "x abc\n");  // left out by the first FIND below
    Open();
    ts.Run("FIND 'abc' 1");  // the editor's own FIND operands: in column 1 only
    EXPECT_EQ(Shown(), (Names{"a.txt", "d.txt"}));
    // Searches within the two files left, and pushes a second level on top of the first.
    ts.Run("FIND y");
    EXPECT_EQ(Shown(), Names{"a.txt"});
    EXPECT_EQ(Level(), 2);
    FlistEnd(s());
    EXPECT_EQ(Shown(), (Names{"a.txt", "d.txt"}));
    // Still locked, because one level remains after the first END.
    EXPECT_TRUE(FlistCurrent(s())->locked);
    FlistEnd(s());
    EXPECT_EQ(Shown(), (Names{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}));
    EXPECT_FALSE(FlistCurrent(s())->locked);
}

TEST_F(FlistMultiTest, FindFromTheDialogStringsTriesEachAndEndClosesAtOnce) {
    Open();
    VarSet(s(), "ZOPEN.FIND.1", "q1");
    VarSet(s(), "ZOPEN.FIND.2", "q2");
    // The third string is left unset on purpose: a gap doesn't end the search, and q4 is still
    // tried and named.
    VarSet(s(), "ZOPEN.FIND.4", "q4");
    ts.Run("FIND");
    EXPECT_EQ(ts.Messages(),
              Names{"PCMDFLIST65:  Strings 'q1', 'q2', 'q4' not found in any files in list."});
    // The strings are used up by the search, so they must be set again below.
    EXPECT_EQ(VarGet(s(), "ZOPEN.FIND.1"), "");
    VarSet(s(), "ZOPEN.FIND.1", "q1");
    VarSet(s(), "ZOPEN.FIND.2", "zzz");
    // The result is the number of files with hits, here c.txt alone.
    EXPECT_EQ(PcmdFlistFind(s(), ""), 1);
    EXPECT_EQ(Shown(), Names{"c.txt"});
    // After a search from the dialog strings a single END closes the list, unlike a typed FIND,
    // whose first END widens it.
    FlistEnd(s());
    EXPECT_EQ(FlistCurrent(s()), nullptr);
}

TEST_F(FlistMultiTest, BadFindOperandsStopAtTheFirstFileAndTheLogIsOffered) {
    Open();
    // Answers the closing question about the logged messages, not the search itself.
    ts.SetAnswers("NO");
    // Column 0 isn't a valid operand. One logged message for three listed files shows that the
    // search stopped at the first instead of repeating the error.
    EXPECT_EQ(PcmdFlistFind(s(), "abc 0"), 0);
    EXPECT_EQ(ts.Messages(),
              (Names{"PCMDFLIST55:  File List FIND request terminated due to error, correct error "
                     "and try again.",
                     "PCMDFLIST65:  String 'abc 0' not found in any files in list.",
                     "1 messages were logged during File List FIND.\n\nDo you want to see these "
                     "messages?"}));
    EXPECT_EQ(Shown(), (Names{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(Level(), 0);
}

TEST_F(FlistMultiTest, TheTolmarEditionNamesItsOwnVariablesAndMessages) {
    Edition("Tolmar");
    Open();
    VarSet(s(), "ZMULTOPEN.FIND.1", "nowhere");
    ts.Run("FIND");
    EXPECT_EQ(ts.Messages(),
              Names{"PCMDFLST60:  String 'nowhere' not found in any files in this list."});
    ts.ClearMessages();
    ts.Run("FIND abc");
    // The title text is read from a variable in this edition, and END has to empty it again.
    EXPECT_EQ(VarGet(s(), "ZFLIST.APPENDTITLE"), "FIND  abc");
    FlistEnd(s());
    EXPECT_EQ(VarGet(s(), "ZFLIST.APPENDTITLE"), "");
}

TEST_F(FlistMultiTest, AThirtySecondFilterLevelIsRefused) {
    Open();
    // Sets the depth by hand instead of narrowing 31 times. The last level is kFlistFilterLevels -
    // 1, and a push from there is refused before any file is hidden.
    FlistCurrent(s())->filterLevel = kFlistFilterLevels - 1;
    ts.Run("FIND abc");
    EXPECT_EQ(ts.Messages(),
              Names{"FLISTFILTER5:  File List already narrowed 31 times; press END to widen it "
                    "before another FIND or CHANGE."});
    EXPECT_EQ(Shown(), (Names{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(FlistMultiTest, FindNeverOpensAFileForUpdate) {
    // A missing file would be made by an open for update.
    std::string gone = dir + "/gone.txt";
    // Zero covers a missing file as well as one without hits; a negative result stands for
    // operands that can't be used.
    EXPECT_EQ(FileFindQuiet(s(), gone, "abc"), 0);
    EXPECT_FALSE(OsExists(gone));
    EXPECT_EQ(FileFindQuiet(s(), dir + "/a.txt", "abc"), 2);
    EXPECT_EQ(FileFindQuiet(s(), dir + "/a.txt", "abc 0"), -1);
    // The quiet search leaves no task behind and has batch mode switched off again, even after the
    // failed call.
    EXPECT_EQ(TaskFirst(s()), nullptr);
    EXPECT_FALSE(SessionGetBatch(s()));
}

TEST_F(FlistMultiTest, ChangeAnsweredNoChangesNothing) {
    Open();
    ts.SetAnswers("NO");
    // The question comes before any file is touched, so NO returns 0 with files, filter and list
    // as they were.
    EXPECT_EQ(PcmdFlistChange(s(), "abc QQ"), 0);
    EXPECT_EQ(ts.ReadFile(dir + "/a.txt"), "abc\nx abc y\n");
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(Shown(), (Names{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(FlistMultiTest, ChangeSavesEveryChangedFileWithoutAskingAndShowsOnlyThem) {
    File("d.txt", "zzz abc\n");
    Open();
    // With this on, saving could ask about each file; a single YES is scripted, for the change as
    // a whole.
    VarSet(s(), "ZEDIT.PROMPTONEXIT", "TRUE");
    ts.SetAnswers("YES");
    // Two files are changed although three occurrences are replaced, so the result counts files.
    EXPECT_EQ(PcmdFlistChange(s(), "abc QQ"), 2);
    EXPECT_EQ(ts.ReadFile(dir + "/a.txt"), "QQ\nx QQ y\n");
    EXPECT_EQ(ts.ReadFile(dir + "/d.txt"), "zzz QQ\n");
    EXPECT_EQ(ts.ReadFile(dir + "/b.txt"), "nothing here\n");
    EXPECT_EQ(Shown(), (Names{"a.txt", "d.txt"}));
    EXPECT_EQ(Entry("a.txt")->action, DIRACT_CHANGE);
    EXPECT_EQ(Entry("a.txt")->hitCount, 2);
    EXPECT_EQ(FlistCurrent(s())->findText, "CHANGE  abc QQ");
    // The user's own setting must survive the command, which has to save without asking.
    EXPECT_EQ(VarGet(s(), "ZEDIT.PROMPTONEXIT"), "TRUE");
    EXPECT_EQ(VarGet(s(), "ZSUPPRESSIANDX"), "FALSE");
    EXPECT_EQ(TaskFirst(s()), nullptr);
    FlistEnd(s());
    EXPECT_EQ(Shown(), (Names{"a.txt", "b.txt", "c.txt", "d.txt"}));
    ts.ClearMessages();
    ts.SetAnswers("YES");
    ts.Run("CHANGE nowhere x");
    EXPECT_EQ(ts.LastMessage(), "PCMDFLIST30:  'nowhere x' not found in any files in list.");
    // Nothing was found, so the refused change adds no level to the widened list.
    EXPECT_EQ(Level(), 0);
}

TEST_F(FlistMultiTest, EscapeStopsChangeAfterTheCurrentFile) {
    File("d.txt", "abc\n");
    Open();
    ts.SetAnswers("YES");
    // The scripted Escape takes effect after a.txt is done. That file stays changed and saved, and
    // the result of 1 counts it.
    HeadlessEscapeAfterPolls(1);
    EXPECT_EQ(PcmdFlistChange(s(), "abc QQ"), 1);
    EXPECT_EQ(ts.LastMessage(), "PCMDFLIST25:  File List CHANGE cancelled via ESC key");
    EXPECT_EQ(ts.ReadFile(dir + "/a.txt"), "QQ\nx QQ y\n");
    EXPECT_EQ(ts.ReadFile(dir + "/d.txt"), "abc\n");
    // After a cancel the list isn't narrowed, so files not reached, such as d.txt, remain in view.
    EXPECT_EQ(Shown(), (Names{"a.txt", "b.txt", "c.txt", "d.txt"}));  // the rest stay shown
}

TEST_F(FlistMultiTest, ChangeLeavesAReadOnlyFileUntouchedAndHidden) {
    std::string ro = File("r.txt", "abc\n");
    // Write permission is removed here, but root ignores permission bits, so the change has to run
    // as another user.
    chmod(ro.c_str(), 0444);
    chmod(ts.root().c_str(), 0777);
    chmod(dir.c_str(), 0777);
    // The folders and a.txt are opened to that user; otherwise a.txt would fail too and the test
    // couldn't tell the two files apart.
    chmod((dir + "/a.txt").c_str(), 0666);
    std::string got = InChild([&] {
        // If the rights can't be dropped, the text returned differs from the expected one and the
        // test fails instead of passing for the wrong reason.
        if (!DropRootForTest()) return std::string("no setuid");
        Open();
        ts.SetAnswers("YES");
        int n = PcmdFlistChange(s(), "abc QQ");
        std::string shown;
        for (const std::string& name : Shown()) shown += name + " ";
        return std::to_string(n) + " " + shown;
    });
    // The count, then the names still shown: r.txt holds abc but wasn't changed, so it is hidden.
    EXPECT_EQ(got, "1 a.txt ");
    EXPECT_EQ(ts.ReadFile(ro), "abc\n");
    EXPECT_EQ(ts.ReadFile(dir + "/a.txt"), "QQ\nx QQ y\n");
}

TEST_F(FlistMultiTest, ChangeNeverRewritesAFileThatStaysEncrypted) {
    // Both lines hold abc, so any rewrite would show in the comparison with the original bytes.
    const std::string enc = "Encrypted<V7.0> abc\nabc\n";
    File("enc.txt", enc);
    Open();
    ts.SetAnswers("YES,NO");  // the change; then not to see the logged messages
    // Just a.txt counts as changed, and the encrypted file is hidden with the files that have no
    // hit.
    EXPECT_EQ(PcmdFlistChange(s(), "abc QQ"), 1);
    EXPECT_EQ(ts.ReadFile(dir + "/enc.txt"), enc);
    EXPECT_EQ(Shown(), Names{"a.txt"});
    EXPECT_EQ(TaskFirst(s()), nullptr);
}

TEST_F(FlistMultiTest, SeteorMarksTheFilesItChanged) {
    Open();
    ts.SetAnswers("YES");
    ts.Run("SETEOR CR+LF MIXEXTOK");
    EXPECT_EQ(ts.LastMessage(),
              "PCMDFLIST270:  Files changed by SETEOR are indicated by 'SetEOR' in 'Action' "
              "field.");
    EXPECT_EQ(ts.ReadFile(dir + "/a.txt"), "abc\r\nx abc y\r\n");
    // Files are changed by their line ends alone, so c.txt is marked although it holds no abc.
    EXPECT_EQ(Entry("c.txt")->action, DIRACT_SETEOR);
    EXPECT_EQ(TaskFirst(s()), nullptr);
    ts.ClearMessages();
    ts.SetAnswers("YES");
    // Every line already ends in CR+LF after the first run, so no file qualifies and none is
    // rewritten.
    ts.Run("SETEOR CR+LF MIXEXTOK");
    EXPECT_EQ(ts.LastMessage(),
              "PCMDFLIST265:  No files in this list qualified for change by SETEOR.");
    ts.ClearMessages();
    ts.SetAnswers("NO");
    ts.Run("SETEOR LF MIXEXTOK");
    EXPECT_EQ(ts.ReadFile(dir + "/a.txt"), "abc\r\nx abc y\r\n");
}

TEST_F(FlistMultiTest, AnywhereKeepsTheNamesHoldingTheSegmentBeforeTheExtension) {
    for (const char* name : {"report.txt", "prep.doc", "myrep", "data.rep"}) File(name);
    Open();
    ts.Run("ANYWHERE rep");
    // data.rep is left out because its segment stands in the extension; myrep has no extension, so
    // its whole name is searched.
    EXPECT_EQ(Shown(), (Names{"myrep", "prep.doc", "report.txt"}));
    EXPECT_TRUE(FlistCurrent(s())->locked);
    ts.Run("REFRESH");
    // The dot before the extension counts as part of the searched name, so a segment ending in a
    // dot matches at the end of the name: report fits, prep doesn't.
    ts.Run("ANYWHERE 't.'");
    EXPECT_EQ(Shown(), Names{"report.txt"});
    FlistEnd(s());
    EXPECT_EQ(FlistCurrent(s()), nullptr);  // no filter level to drop
    Open();
    ts.Run("ANYWHERE qqq");
    EXPECT_EQ(ts.LastMessage(), "No files found with 'qqq' anywhere in the file name.");
    // All seven remain: the three files of the fixture and the four written here. A search without
    // a match leaves the list whole.
    EXPECT_EQ(Shown().size(), 7u);
    ts.Run("ANYWHERE");
    EXPECT_EQ(ts.LastMessage(),
              "PCMDFLIST15:  ANYWHERE command requires one parameter:\n\nP1 = file-name-segment");
}

TEST_F(FlistMultiTest, ForeachRunsTheUserCommandForEachShownFile) {
    // No list is open either, yet the unknown command is what gets reported, so the command is
    // looked up before the list.
    PcmdFlistForeach(s(), "nosuch");
    EXPECT_EQ(ts.Messages(), Names{"PCMDFLIST80:  User command 'nosuch' not found."});
    std::string cmds = ts.root() + "/ucmd";
    ts.WriteFile("ucmd/MARK.ucmd", "Name=MARK\nDescription=d\nCommand=TOP\nMode=Macro\n");
    VarSet(s(), "ZPATH.USERCOMMANDS", cmds);
    ts.ClearMessages();
    PcmdFlistForeach(s(), "MARK");
    EXPECT_EQ(ts.Messages(), Names{"PCMDFLIST75:  FOREACH command ignored, no File List active."});
    Open();
    // Narrows the list to a.txt, which lets the checks below show that hidden files are passed
    // over.
    ts.Run("FIND abc");
    ts.Run("FOREACH MARK");
    EXPECT_EQ(Entry("a.txt")->action, DIRACT_USERCMD);
    EXPECT_EQ(Entry("b.txt")->action, DIRACT_NONE);  // not shown
    // The variable keeps the full path of the last file the command ran for, a.txt being the only
    // one shown.
    EXPECT_EQ(VarGet(s(), "ZDSN"), dir + "/a.txt");
    // The command exists under the plain name, but a name with a path in it is reported as not
    // found.
    ts.Run("FOREACH ../MARK");
    EXPECT_EQ(ts.LastMessage(), "PCMDFLIST80:  User command '../MARK' not found.");
}

}  // namespace
