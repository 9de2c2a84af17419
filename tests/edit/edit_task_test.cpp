// The task record and its line list: insert, delete, renumber, ordinal lookup, block ends,
// scratch buffers, hex rows, file names and the remembered FIND/CHANGE texts.
#include <cstring>

#include "core/edit/exclude.h"
#include "core/session/var.h"
#include "tests/support/edit_fixture.h"

namespace {

using TaskTest = EditTest;

// The line count takes in the Top and Bottom of File lines, so three data lines give 5; the data
// line count leaves them out, so an empty task gives 0. The line command field is 7 wide in edit
// and has no width in BROWSE.
TEST_F(TaskTest, BuiltFromLines) {
    Make(Numbered(3));
    EXPECT_EQ(s()->currentTask, task);
    EXPECT_EQ(TaskGetLineCount(task), 5);
    EXPECT_EQ(TaskGetFirstLine(task)->kind, LineKind::TOF);
    EXPECT_EQ(TaskGetLastLine(task)->kind, LineKind::BOF);
    EXPECT_EQ(TaskGetTopLine(task), TaskGetFirstLine(task));
    EXPECT_EQ(TaskGetLcmdWidth(task), 7);
    EXPECT_EQ(DataLine(2)->number, 2);
    EXPECT_FALSE(task->modified);
    EXPECT_EQ(TaskGetFileName(task), "PROG1.cbl");
    EXPECT_EQ(TaskGetFolder(task), "/work/src/");
    Make({}, 20, 80, 'B');
    EXPECT_EQ(TaskGetLcmdWidth(task), 0);
    EXPECT_EQ(TaskGetDataLineCount(task), 0);
}

// The extension starts after the first dot that is not the name's first character: "prog.tar.gz"
// gives "tar.gz" and ".profile" gives none. A path without a slash yields neither name nor
// extension, though the file spec is still stored.
TEST_F(TaskTest, FileNameParts) {
    struct Case {
        const char* path;
        const char* name;
        const char* ext;
    } cases[] = {
        {"/a/b/prog", "prog", ""},
        {"/a/prog.tar.gz", "prog.tar.gz", "tar.gz"},
        {"/a/.profile", ".profile", ""},
        {"noslash.txt", "", ""},
    };
    Make({});
    for (const Case& c : cases) {
        TaskSetFileSpec(task, c.path);
        EXPECT_EQ(task->fileName, c.name) << c.path;
        EXPECT_EQ(task->extension, c.ext) << c.path;
        EXPECT_EQ(task->fileSpec, c.path);
    }
}

// Ordinals start at 1, and both 0 and one past the end give null instead of the nearest line.
TEST_F(TaskTest, DataLineByOrdinal) {
    Make(Numbered(1000));
    EXPECT_EQ(TaskGetDataLine(task, 0), nullptr);
    EXPECT_EQ(LineView(TaskGetDataLine(task, 1)), "line 1");
    EXPECT_EQ(LineView(TaskGetDataLine(task, 1000)), "line 1000");
    EXPECT_EQ(TaskGetDataLine(task, 1001), nullptr);
    // After an insert in the middle the ordinals follow the list again.
    TaskLineInsert(task, DataLine(500), LineNew(task, LineKind::DATA, "new"));
    // The insert just flags the numbers as stale. The next lookup by ordinal renumbers and drops
    // the flag, so a number read straight from a record is reliable only after such a lookup.
    EXPECT_TRUE(task->renumberNeeded);
    EXPECT_EQ(LineView(TaskGetDataLine(task, 500)), "new");
    EXPECT_EQ(LineView(TaskGetDataLine(task, 1001)), "line 1000");
    EXPECT_EQ(TaskGetDataLine(task, 1001)->number, 1001);
    EXPECT_FALSE(task->renumberNeeded);
    // Special lines between are not counted.
    TaskLineLinkBefore(task, DataLine(10), LineNew(task, LineKind::NOTE, "note"));
    EXPECT_EQ(LineView(TaskGetDataLine(task, 10)), "line 10");
}

// Lines made at different times sit in scattered places: inserted between others, moved, made
// again where deleted ones were. Every DATA line is still found by its number, and every shown
// line by its place, exactly as a walk of the list finds them.
TEST_F(TaskTest, OrdinalsFollowTheListWhereverItsLinesWereMade) {
    Make(Numbered(3000));
    for (int i = 0; i < 40; ++i)
        TaskLineInsert(task, DataLine(1 + i * 70),
                       LineNew(task, LineKind::DATA, "in" + std::to_string(i)));
    // Two runs swap places: the lines of 100..199 go after line 2500.
    for (int i = 0; i < 100; ++i) {
        // Ordinal 100 names a new line on each pass, because unlinking one moves the next up into
        // its place.
        LineRecord* l = DataLine(100);
        TaskLineUnlink(task, l);
        // The numbers must be marked stale before the next lookup, so that ordinal 2500 is counted
        // in the list without the unlinked line.
        task->renumberNeeded = true;
        // The run keeps its order: the line moved last slips to 2499 when the next one is
        // unlinked, and the next one then lands right behind it at 2500.
        TaskLineLinkBefore(task, DataLine(2500), l);
    }
    TaskLinesDelete(task, DataLine(1000), 300, true, false);
    for (int i = 0; i < 50; ++i)  // the freed slots are taken again
        TaskLineInsert(task, DataLine(2 * i + 1),
                       LineNew(task, LineKind::DATA, "re" + std::to_string(i)));
    // The list now holds 3000 + 40 - 300 + 50 = 2790 data lines, so each ordinal below 2700
    // exists.
    for (int n = 5; n < 2700; n += 9) LineExclude(task, DataLine(n));
    ExcludedMarkersRebuild(task);

    // The plain walk is the reference for both lookups. Data lines are collected whether hidden or
    // not; shown lines may be of any kind, markers and the Top and Bottom of File lines included.
    std::vector<LineRecord*> data, shown;
    for (LineRecord* l = task->first; l; l = l->next) {
        if (l->kind == LineKind::DATA) data.push_back(l);
        if (LineShownIn(task->hideExcluded, l)) shown.push_back(l);
    }
    // The count has to agree before the loop runs, since the loop uses the walk's size as the
    // range of valid ordinals.
    ASSERT_EQ(TaskGetDataLineCount(task), static_cast<int>(data.size()));
    for (size_t i = 0; i < data.size(); ++i) {
        ASSERT_EQ(TaskGetDataLine(task, static_cast<int>(i) + 1), data[i]) << "line " << i + 1;
        ASSERT_EQ(data[i]->number, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(TaskGetDataLine(task, static_cast<int>(data.size()) + 1), nullptr);
    ASSERT_EQ(TaskGetVisibleLineCount(task), static_cast<int>(shown.size()));
    for (size_t i = 0; i < shown.size(); ++i)
        ASSERT_EQ(TaskGetVisibleLine(task, static_cast<int>(i) + 1), shown[i]) << "row " << i + 1;
}

// Numbering goes on from the number held by the Top of File line: 40 there gives 41 to 43. Lookup
// still uses the place in the list, so ordinal 1 finds the line numbered 41.
TEST_F(TaskTest, RenumberStartsAfterTheTopOfFileNumber) {
    Make(Numbered(3));
    task->first->number = 40;
    TaskRenumber(task);
    EXPECT_EQ(DataLine(1)->number, 41);
    EXPECT_EQ(DataLine(3)->number, 43);
}

// Inserting before the top line would put the new line out of sight above the view, so the top
// moves to it. An insert also marks the task as modified.
TEST_F(TaskTest, InsertBeforeTheTopLineMakesItTheTop) {
    Make(Numbered(5));
    TaskSetTopLine(task, DataLine(3));
    LineRecord* l = LineNew(task, LineKind::DATA, "in");
    TaskLineInsert(task, DataLine(3), l);
    EXPECT_EQ(TaskGetTopLine(task), l);
    EXPECT_TRUE(task->modified);
    EXPECT_EQ(Data(),
              (std::vector<std::string>{"line 1", "line 2", "in", "line 3", "line 4", "line 5"}));
}

// The return value is the number of lines really removed, which can be less than the number asked
// for.
TEST_F(TaskTest, DeleteFromTopOfFileCountsItButKeepsIt) {
    Make(Numbered(5));
    EXPECT_EQ(TaskLinesDelete(task, task->first, 3, true, false), 2);
    EXPECT_EQ(Data(), (std::vector<std::string>{"line 3", "line 4", "line 5"}));
    EXPECT_TRUE(task->modified);
    EXPECT_TRUE(task->renumberNeeded);
    // The Bottom of File line ends the walk.
    EXPECT_EQ(TaskLinesDelete(task, DataLine(2), 10, true, false), 2);
    EXPECT_EQ(Data(), (std::vector<std::string>{"line 3"}));
    EXPECT_EQ(task->last->kind, LineKind::BOF);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"*** Top of File ***", "line 3",
                                                "*** Bottom of File ***"}));
}

TEST_F(TaskTest, DeletingTheTopLineMovesTheTopDown) {
    Make(Numbered(5));
    TaskSetTopLine(task, DataLine(2));
    TaskLinesDelete(task, DataLine(2), 1, true, false);
    EXPECT_EQ(Row(1), "line 3");
}

TEST_F(TaskTest, KeepFrameEmptiesRowsOfDeletedLines) {
    Make(Numbered(5));
    TaskLinesDelete(task, DataLine(2), 2, true, true);
    EXPECT_EQ(Row(2), "line 1");
    EXPECT_EQ(Row(3), "<empty>");
    EXPECT_EQ(Row(4), "<empty>");
    EXPECT_EQ(Row(5), "line 4");
    FrameRebuild(task);
    EXPECT_EQ(Row(3), "line 4");
}

TEST_F(TaskTest, DeletingABlockEndDropsTheWholePair) {
    Make(Numbered(6));
    task->destA = DataLine(2);
    task->destB = DataLine(5);
    task->blocks[BLK_HXX] = {DataLine(3), DataLine(4)};
    task->blocks[BLK_DATA_LEFT] = {DataLine(4), DataLine(6)};
    task->shiftAmount[BLK_DATA_LEFT] = 3;
    task->blocks[BLK_CC] = {DataLine(1), DataLine(6)};
    TaskLinesDelete(task, DataLine(2), 1, true, false);  // the A line: B goes too
    EXPECT_EQ(task->destA, nullptr);
    EXPECT_EQ(task->destB, nullptr);
    TaskLinesDelete(task, DataLine(3), 1, true, false);  // "line 4": HXX and << go
    EXPECT_EQ(task->blocks[BLK_HXX].first, nullptr);
    EXPECT_EQ(task->blocks[BLK_HXX].second, nullptr);
    EXPECT_EQ(task->blocks[BLK_DATA_LEFT].second, nullptr);
    EXPECT_EQ(task->shiftAmount[BLK_DATA_LEFT], 0);
    EXPECT_NE(task->blocks[BLK_CC].first, nullptr);
}

// Here the line itself stays, so just the end on that line is cleared and the other waits for a
// new partner, unlike a delete, which drops both.
TEST_F(TaskTest, TypingOverACommandFieldLeavesThePartnerPending) {
    Make(Numbered(4));
    task->blocks[BLK_MM] = {DataLine(1), DataLine(3)};
    TaskBlockEndClear(task, DataLine(1));
    EXPECT_EQ(task->blocks[BLK_MM].first, nullptr);
    EXPECT_EQ(task->blocks[BLK_MM].second, DataLine(3));
}

// Each kind of pointer is repaired in its own way when its line goes: a selection end moves to the
// next line, a lost start ends the selection, the find line becomes null, and the insert range
// shrinks from the front.
TEST_F(TaskTest, DeletedLinesLeaveNoPointerBehind) {
    Make(Numbered(6));
    task->sel = {DataLine(2), DataLine(4), SEL_WHOLELINE, 0, 0};
    task->findLine = DataLine(3);
    task->insertFirst = DataLine(5);
    task->insertLast = DataLine(6);
    TaskLinesDelete(task, DataLine(4), 1, true, false);  // the selection's end: next line ends it
    EXPECT_EQ(LineView(task->sel.endLine), "line 5");
    TaskLinesDelete(task, DataLine(2), 2, true, false);  // its start and the find line
    EXPECT_FALSE(TaskHasSelection(task));
    EXPECT_EQ(task->findLine, nullptr);
    TaskLinesDelete(task, DataLine(2), 1, true, false);  // "line 5", first of the insert range
    EXPECT_EQ(task->insertFirst, task->insertLast);
    EXPECT_EQ(LineView(task->insertFirst), "line 6");
}

// A line counts as at or before itself, and a null line gives false instead of failing.
TEST_F(TaskTest, LineOrder) {
    Make(Numbered(50));
    EXPECT_TRUE(LineIsAtOrBefore(DataLine(3), DataLine(3)));
    EXPECT_TRUE(LineIsAtOrBefore(DataLine(3), DataLine(40)));
    EXPECT_FALSE(LineIsAtOrBefore(DataLine(40), DataLine(3)));
    EXPECT_TRUE(LineIsAtOrBefore(task->first, task->last));
    EXPECT_FALSE(LineIsAtOrBefore(nullptr, DataLine(1)));
}

TEST_F(TaskTest, ScratchBuffers) {
    Make({});
    unsigned char* a = TaskScratchGet(task);
    unsigned char* b = TaskScratchGet(task);
    EXPECT_NE(a, b);
    // Fills the promised size, the record length plus 8 bytes, to the last byte; the buffer must
    // still be accepted on release and handed out again.
    std::memset(a, 'x', static_cast<size_t>(TaskGetMaxRecLen(task) + 8));
    TaskScratchRelease(task, a);
    EXPECT_EQ(TaskScratchGet(task), a);
    // Memory that did not come from TaskScratchGet is answered with a message, and the buffers
    // stay usable afterwards.
    unsigned char other[16];
    TaskScratchRelease(task, other);
    EXPECT_EQ(ts.LastMessage(), "TASK105:  Tried to free corrupted record buffer, can't continue");
    // A longer record length makes the released one too small.
    TaskScratchRelease(task, b);
    task->prof.maxRecLen = 4000;
    unsigned char* c = TaskScratchGet(task);
    // The record length is now 4000, so the buffer must hold 4008 bytes; reusing the smaller one
    // just released would overrun it here.
    std::memset(c, 'y', 4008);
    TaskScratchRelease(task, c);
    TaskScratchRelease(task, a);
}

// Each line except Bottom of File gets three hex rows, which count as lines of the list: 4 + 3 * 3
// = 13. They are a matter of view, so neither building nor removing them counts as a change to the
// file.
TEST_F(TaskTest, HexRowsFollowEveryLineButTheLast) {
    Make(Numbered(2));
    // No marker rebuild follows, so the list holds no marker and the kinds below are just data and
    // hex rows.
    LineExclude(task, DataLine(2));
    ASSERT_EQ(TaskHexRowsBuild(task), 0);
    EXPECT_EQ(TaskGetLineCount(task), 4 + 3 * 3);
    std::vector<LineKind> kinds;
    std::vector<bool> shown;
    for (LineRecord* l = task->first; l; l = l->next) {
        kinds.push_back(l->kind);
        shown.push_back(l->visible);
    }
    using K = LineKind;
    EXPECT_EQ(kinds, (std::vector<K>{K::TOF, K::HEXROW1, K::HEXROW2, K::HEXSEP, K::DATA, K::HEXROW1,
                                     K::HEXROW2, K::HEXSEP, K::DATA, K::HEXROW1, K::HEXROW2,
                                     K::HEXSEP, K::BOF}));
    EXPECT_FALSE(shown[9]);  // the hidden line's rows are hidden too
    EXPECT_FALSE(task->modified);
    // Removing the hex rows would leave the top on a record that is gone; it must fall back to the
    // line the row belonged to.
    TaskSetTopLine(task, task->first->next);  // a hex row on top
    TaskHexRowsRemove(task);
    EXPECT_EQ(TaskGetLineCount(task), 4);
    EXPECT_EQ(TaskGetTopLine(task), task->first);
    EXPECT_EQ(TaskGetHexRowsPerLine(task), 0);
}

// The character set is looked up in the profile on each call, so a switch takes effect at once. CR
// has the same code, 0x0D, in both sets.
TEST_F(TaskTest, CharactersOfTheFilesCharacterSet) {
    Make({});
    EXPECT_EQ(TaskCharBlank(task), 0x20);
    EXPECT_EQ(TaskCharLF(task), 0x0A);
    task->prof.charsetFile = kCharsetEbcdic;
    EXPECT_EQ(TaskCharBlank(task), 0x40);
    EXPECT_EQ(TaskCharTab(task), 0x05);
    EXPECT_EQ(TaskCharLF(task), 0x25);
    EXPECT_EQ(TaskCharDigit9(task), 0xF9);
    EXPECT_EQ(TaskCharUpperZ(task), 0xE9);
    EXPECT_EQ(TaskCharCR(task), 0x0D);
}

// With the global option on, the texts are also kept in session variables. A CHANGE overwrites the
// shared FIND text too, but leaves the task's own FIND text alone.
TEST_F(TaskTest, LastFindAndChangeParameters) {
    Make({});
    VarSet(s(), "ZEDIT.FIND.GLOBAL", "TRUE");
    TaskSetLastFindParms(task, "abc ALL");
    EXPECT_EQ(TaskGetLastFindParms(task), "abc ALL");
    EXPECT_EQ(VarGet(s(), "ZFIND.LAST.FIND.PARMS"), "abc ALL");
    TaskSetLastChangeParms(task, "a b ALL");
    EXPECT_EQ(VarGet(s(), "ZFIND.LAST.FIND.PARMS"), "a b ALL");
    EXPECT_EQ(VarGet(s(), "ZFIND.LAST.CHANGE.PARMS"), "a b ALL");
    EXPECT_EQ(TaskGetLastFindParms(task), "abc ALL");
    VarSet(s(), "ZEDIT.FIND.GLOBAL", "FALSE");
    // The text is cut to 255 characters, and with the option off the session variable keeps its
    // earlier value.
    TaskSetLastFindParms(task, std::string(300, 'x'));
    EXPECT_EQ(TaskGetLastFindParms(task).size(), 255u);
    EXPECT_EQ(VarGet(s(), "ZFIND.LAST.FIND.PARMS"), "a b ALL");
}

// The saved form must give the same search when it is read back, so it carries the notation: x for
// hex, c for exact case, p for a picture. A text holding an apostrophe is put in double quotes.
TEST_F(TaskTest, SavedFindStringsInQuotedForm) {
    Make({});
    VarSet(s(), "ZEDIT.FIND.GLOBAL", "TRUE");
    FindParms* f = TaskGetFindBlock(task);
    // Clears the whole block before filling string 1, so no flag from the previous call can affect
    // the quoted form.
    auto set1 = [&](const char* text, int len, int exact, int hex, int picture) {
        *f = FindParms{};
        std::memcpy(f->string1, text, static_cast<size_t>(len));
        f->len1 = len;
        f->exact1 = exact;
        f->hex1 = hex;
        f->picture1 = picture;
        TaskSaveFindString(task, 1);
        return TaskGetLastString(task, 1);
    };
    EXPECT_EQ(set1("abc", 3, 0, 0, 0), "'abc'");
    EXPECT_EQ(set1("\xC1\xC2", 2, 1, 1, 0), "x'C1C2'");
    EXPECT_EQ(set1("it's", 4, 1, 0, 0), "c\"it's\"");
    EXPECT_EQ(set1("##", 2, 0, 0, 1), "p'##'");
    EXPECT_EQ(VarGet(s(), "ZFIND.LAST.STR1"), "p'##'");
    // Set after the last picture case, because each set1 call empties both strings. String 2 gets
    // no c prefix even when it is exact.
    std::memcpy(f->string2, "xyz", 3);
    f->len2 = 3;
    f->exact2 = 1;
    TaskSaveFindString(task, 2);
    EXPECT_EQ(TaskGetLastString(task, 2), "'xyz'");
    EXPECT_EQ(VarGet(s(), "ZFIND.LAST.STR2"), "'xyz'");
    task->prof.charsetFile = kCharsetEbcdic;  // shown in the display character set
    // The bytes C1 7D C2 are A, an apostrophe and B in EBCDIC. The quote is chosen after
    // translation, hence the double quotes.
    EXPECT_EQ(set1("\xC1\x7D\xC2", 3, 0, 0, 0), "\"A'B\"");
}

}  // namespace
