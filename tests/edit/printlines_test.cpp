// Printing lines as a user does it: PRINT with its operands on a task, laid out by a print style
// onto a recording sink whose cells are one unit wide and high, so that positions read as columns
// and rows; the date forms, header codes, folding, numbering, copies, form feeds, colours and the
// refusals that leave no sheet behind.
#include "core/edit/printlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/edit/linecmd.h"
#include "core/session/frame.h"
#include "platform/os/files.h"
#include "platform/os/process.h"
#include "platform/print/recordsink.h"
#include "tests/support/files_fixture.h"

namespace {

// The hooks below are free functions with no fixture to reach, so the recording, page size, clock,
// outcome and paths pass through these globals. SetUp resets them all, so a value changed in one
// test does not reach the next.
RecordSinkState* gRec = nullptr;
double gPageWidth = 80, gPageHeight = 60;
std::tm gNow{};
PrintSubmitResult gSubmitResult = PrintSubmitResult::SPOOLED;
std::string gSubmittedTitle;
std::string gPdfPath;

// The page size is read when PRINT opens its sink, so a test must set gPageWidth and gPageHeight
// before it runs the command. The path handed back is empty unless the test set gPdfPath.
PageSink* OpenRecording(Session*, const PrintSetup&, std::string* pdfPath, std::string*) {
    *pdfPath = gPdfPath;
    return RecordSinkCreate(gRec, gPageWidth, gPageHeight);
}

// Keeps the title for a later check and answers with the outcome the test chose; nothing is sent
// anywhere.
PrintSubmitResult SubmitRecorded(const PrintSetup&, const std::string&, std::string_view title,
                                 std::string*) {
    gSubmittedTitle = title;
    return gSubmitResult;
}

bool FixedPrintClock(std::tm* out) {
    *out = gNow;
    return true;
}

// std::tm counts years from 1900 and months from 0, so At(2005, 3, 5, 13, 5) stores 105 and 2.
// Seconds stay 0 from the braces, which is why the ISO and JIS forms end in 00; the weekday is not
// worked out.
std::tm At(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

// Routes PRINT through the three hooks: open gives a sink that writes into rec, submit keeps the
// title, clock gives a fixed time. A test writes a style, opens lines, runs PRINT and reads rec.
// One that prints again first assigns a fresh RecordSinkState, so the draws it reads belong to the
// last run.
class PrintTest : public FilesTest {
   protected:
    RecordSinkState rec;
    std::string styles = ts.root() + "/styles";

    // The base set-up comes first because s() is used right after it. ZPRNSTYLE is T to match the
    // file T.pstl that Style writes into the directory named by ZPATH.PRINTSTYLES.
    void SetUp() override {
        FilesTest::SetUp();
        s()->edition = "Lumira";
        gRec = &rec;
        gPageWidth = 80;
        gPageHeight = 60;
        gNow = At(2005, 3, 5, 13, 5);
        gSubmitResult = PrintSubmitResult::SPOOLED;
        gPdfPath.clear();
        gSubmittedTitle.clear();
        s()->edit.print.open = OpenRecording;
        s()->edit.print.submit = SubmitRecorded;
        s()->edit.print.clock = FixedPrintClock;
        OsMakeDirs(styles, 0700);
        VarSet(s(), "ZPATH.PRINTSTYLES", styles);
        VarSet(s(), "ZPRNSTYLE", "T");
        VarSet(s(), "ZDATEFORMAT", "USA");
    }
    void TearDown() override {
        gRec = nullptr;
        FilesTest::TearDown();
    }
    // The style T: no margins, no header or footer unless the lines say so.
    void Style(const std::string& lines) {
        // With zero margins the first text cell is row 0, column 0. A test that needs margins, or
        // their defaults, writes the file itself. PRINT picks up the new content at its next run,
        // so a style can change between two runs on the same open task.
        ts.WriteFile("styles/T.pstl",
                     "Describe=test\nTopMarg=0\nBotMarg=0\nLeftMarg=0\n"
                     "RightMarg=0\n" +
                         lines);
    }
    // Pushes the task's frame so that the commands given to ts.Run act on this task, then drops
    // messages left by opening, so that a later check sees those of the command alone.
    void Lines(const std::vector<std::string>& lines, const std::string& path = "") {
        Open(path.empty() ? ts.root() + "/src.txt" : path, "", lines);
        DisplayFramePush(s(), "task", "prog");
        ts.ClearMessages();
    }
    std::vector<std::string> Numbered(int n) {
        std::vector<std::string> v;
        for (int i = 1; i <= n; ++i) v.push_back("line " + std::to_string(i));
        return v;
    }
    // Counts pages that really began: a StartPage that fails leaves no PAGE_START, which the sink
    // failure test relies on.
    int Pages() const {
        return static_cast<int>(std::count_if(rec.draws.begin(), rec.draws.end(), [](auto& d) {
            return d.kind == RecordedDraw::PAGE_START;
        }));
    }
    bool DocStarted() const {
        return std::any_of(rec.draws.begin(), rec.draws.end(),
                           [](auto& d) { return d.kind == RecordedDraw::DOC_START; });
    }
    // The texts drawn on a page, in drawing order, with their cell: "row,col:text".
    std::vector<std::string> Texts(int page) const {
        std::vector<std::string> out;
        // Keeps text alone, so the rules that draw an underscore do not show up here. Positions
        // are cut to whole cells.
        for (const RecordedDraw& d : rec.draws)
            if (d.kind == RecordedDraw::TEXT && d.page == page)
                out.push_back(std::to_string(static_cast<int>(d.y)) + "," +
                              std::to_string(static_cast<int>(d.x)) + ":" + d.text);
        return out;
    }
    // The page as rows of cells.
    std::vector<std::string> Picture(int page) const {
        // Texts may arrive in any row order, and a later text overwrites the cells of an earlier
        // one. Header, body and footer therefore need no fixed drawing sequence for the picture to
        // come out right.
        std::map<int, std::string> rows;
        int last = -1;
        for (const RecordedDraw& d : rec.draws) {
            if (d.kind != RecordedDraw::TEXT || d.page != page) continue;
            std::string& row = rows[static_cast<int>(d.y)];
            size_t x = static_cast<size_t>(d.x);
            // Widens the row with blanks up to the end of the text: "abc" at column 4 of an empty
            // row gives four blanks and then abc.
            if (row.size() < x + d.text.size()) row.resize(x + d.text.size(), ' ');
            row.replace(x, d.text.size(), d.text);
            last = std::max(last, static_cast<int>(d.y));
        }
        // Rows between drawn ones come out as empty strings, and rows below the last drawn one are
        // absent. A page without text leaves last at -1 and gives an empty vector.
        std::vector<std::string> out(static_cast<size_t>(last + 1));
        for (auto& [y, row] : rows) out[static_cast<size_t>(y)] = row;
        return out;
    }
    // The ZZ line command typed on data lines a and b.
    void ZZ(int a, int b) {
        // Both commands are queued before LineCmdProcess runs, so that the two ZZ are seen
        // together as the ends of one block.
        for (int n : {a, b}) {
            LineCmdFieldSet(task, DataLine(n), "ZZ");
            TaskLineCmdAdd(task, DataLine(n));
        }
        LineCmdProcess(task);
    }
    static std::string Msg(const char* id, const std::string& text) {
        return std::string(id) + ":  " + text;
    }
};

TEST_F(PrintTest, DateFormsAtOneInstant) {
    struct Case {
        const char* format;
        std::tm at;
        const char* date;
        const char* time;
    };
    // The 12-hour clock has two edge cases: hour 0 is written 12 AM and hour 12 is 12 PM. ISO and
    // EUR part the time with full stops, JIS with colons.
    const Case cases[] = {
        {"USA", At(2005, 3, 5, 13, 5), "3/5/2005", "1:05PM"},
        {"ISO", At(2005, 3, 5, 13, 5), "2005-03-05", "13.05.00"},
        {"JIS", At(2005, 3, 5, 13, 5), "2005-03-05", "13:05:00"},
        {"EUR", At(2005, 3, 5, 13, 5), "5.3.2005", "13.05.00"},
        {"USA", At(2005, 3, 5, 0, 5), "3/5/2005", "12:05AM"},
        {"USA", At(2005, 3, 5, 12, 0), "3/5/2005", "12:00PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        std::string date, time;
        PrintDateTime(s(), &c.at, c.format, &date, &time);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(time, c.time);
    }
    ts.ClearMessages();
    std::string date, time;
    std::tm at = At(2005, 3, 5, 13, 5);
    PrintDateTime(s(), &at, "XYZ", &date, &time);
    // The backslashes keep the compiler from reading two question marks and a slash as a trigraph;
    // the string itself is plain question marks and slashes. An unknown form fills both results
    // with them and shows a message.
    EXPECT_EQ(date, "?\?/?\?/?\?\?\?");
    EXPECT_EQ(time, "?\?:?\?:?\?");
    EXPECT_EQ(ts.LastMessage(), Msg("PRINTLINES10", "Unknown date form."));
    // A null time gives zeros in one fixed shape, though USA would otherwise write the month
    // without a leading zero.
    PrintDateTime(s(), nullptr, "USA", &date, &time);
    EXPECT_EQ(date + " " + time, "00/00/0000 00:00:00");
}

TEST_F(PrintTest, HeaderCodesAndTheDefaultSpreadHeader) {
    // The page number is not known at this stage, so &p stays in the text, raised to &P, for the
    // line drawing to fill in. An unknown code such as &x passes through untouched, and &N takes
    // what follows the last slash.
    EXPECT_EQ(PrintHeaderExpand("&N - page &p &x &", "d", "t", "/home/u/src/prog.c"),
              "prog.c - page &P &x &");
    EXPECT_EQ(PrintHeaderExpand("&F|&d|&T", "D", "T", "noslash"), "noslash|D|T");
    // The expanded text is cut at 255 characters.
    EXPECT_EQ(PrintHeaderExpand(std::string(300, 'a'), "", "", "").size(), 255u);

    // Page 3 of a file that fills three pages, the header left-aligned.
    Style("HdrShow=TRUE\nHdrText=&N - page &p &x\nHdrAlign=LEFT\nHdrSpace=0\n");
    gPageHeight = 10;
    Lines(Numbered(25), ts.root() + "/src/prog.c");
    ts.Run("PRINT");
    ASSERT_EQ(Pages(), 3);
    EXPECT_EQ(Picture(3)[0], "prog.c - page 3 &x");
    EXPECT_EQ(Picture(3)[1], "line 19");

    // The default header: path at the left, date and time ending at the right edge; the footer
    // centred; the date at midnight on the 12-hour clock.
    rec = RecordSinkState{};
    gNow = At(2005, 3, 5, 0, 5);
    // Written directly because Style would set the margins to zero, and the default margins,
    // spacing and texts are what is checked here.
    ts.WriteFile("styles/T.pstl", "HdrShow=TRUE\nFtrShow=TRUE\n");
    gPageWidth = 124;
    gPageHeight = 20;
    Lines({"first"}, ts.root() + "/a.c");
    ts.Run("PRINT");
    const std::string path = ts.root() + "/a.c";
    std::vector<std::string> p = Picture(1);
    // The last drawn row is the footer at row 17, which gives 18 rows; rows 18 and 19 of the page
    // are the bottom margin.
    ASSERT_EQ(p.size(), 18u);
    const std::string right = "3/5/2005 12:05AM";
    // Guards the unsigned subtraction below, which would wrap for a path longer than 120 - 16 =
    // 104 characters.
    ASSERT_LT(path.size(), 100u);
    // Two margins of 2 leave 120 of the 124 columns. The blanks fill what the path and the 16
    // characters of date and time leave, so the time ends at the right margin.
    EXPECT_EQ(p[2], "  " + path + std::string(120 - path.size() - right.size(), ' ') + right);
    EXPECT_EQ(p[4], "  first");
    // The middle of the print width is column 2 + 60, and half of the six characters of "Page 1"
    // is 3, so the footer starts at column 59.
    EXPECT_EQ(p[17], std::string(2 + 60 - 3, ' ') + "Page 1");
}

TEST_F(PrintTest, AlignmentsPlaceTheHeaderInTheWidth) {
    struct Case {
        const char* align;
        const char* text;
        std::vector<std::string> drawn;
    };
    // In a width of 10, "abcd" is centred at (10 - 4) / 2 = 3 and right-aligned at 10 - 4 = 6. A
    // text wider than the line starts at 0 and not at a negative column. SPREAD puts its three
    // parts left, centred and right and drops a fourth; an unknown or empty alignment draws
    // nothing. Case does not matter.
    const Case cases[] = {
        {"CENTER", "abcd", {"0,3:abcd"}},
        {"center", "&P", {"0,4:12"}},
        {"LEFT", "abcd", {"0,0:abcd"}},
        {"RIGHT", "abcd", {"0,6:abcd"}},
        {"RIGHT", "abcdefghijk", {"0,0:abcdefghijk"}},
        {"SPREAD", "l|mm|r|dropped", {"0,0:l", "0,4:mm", "0,9:r"}},
        {"SPREAD", "only", {"0,0:only"}},
        {"X", "abcd", {}},
        {"", "abcd", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.align) + " " + c.text);
        rec = RecordSinkState{};
        PageSink* sink = RecordSinkCreate(&rec, 10, 10);
        // The 12 is the page number that replaces &P, and 10 is the width to align in.
        PrintHeaderLine(sink, c.align, c.text, 0, 0, 10, 1, 12, false);
        PageSinkClose(sink);
        // No page was started on this sink, so its draws carry page 0.
        EXPECT_EQ(Texts(0), c.drawn);
    }
}

TEST_F(PrintTest, RulersSitUnderTheHeaderAndOverTheFooter) {
    Style(
        "HdrShow=TRUE\nFtrShow=TRUE\nRulerInHdr=TRUE\nRulerInFtr=TRUE\nHdrText=\nFtrSpace=0\n"
        "HdrSpace=0\n");
    gPageWidth = 30;
    // Six rows are exactly used up: ruler, three lines, ruler, footer. A row lost or gained
    // anywhere would push a line to a second page.
    gPageHeight = 6;
    Lines({"a", "b", "c"});
    ts.Run("PRINT");
    // The digit of each ten sits in its own column, 1 in column 10 and 2 in column 20, with the 0
    // spilling into the next. The ruler is cut at the page width, so column 30 shows a 3 without
    // its 0.
    const std::string ruler = "----+----10---+----20---+----3";
    EXPECT_EQ(Picture(1), (std::vector<std::string>{ruler, "a", "b", "c", ruler,
                                                    std::string(12, ' ') + "Page 1"}));
}

TEST_F(PrintTest, FoldNumbersOnlyTheFirstRow) {
    // 104 cells less the number column (3 + 1) leave 100 print columns.
    Style("Fold=TRUE\nLineNumbers=TRUE\n");
    gPageWidth = 104;
    Lines({std::string(250, 'a') + "", "next"});
    ts.Run("PRINT");
    // 250 characters fold into 100, 100 and 50. The continuation rows keep the text column but
    // carry no number, so the next line is numbered 002 although it stands on row 3.
    EXPECT_EQ(Texts(1),
              (std::vector<std::string>{"0,0:001", "0,4:" + std::string(100, 'a'),
                                        "1,4:" + std::string(100, 'a'),
                                        "2,4:" + std::string(50, 'a'), "3,0:002", "3,4:next"}));

    // Without Fold the line is cut at the print width; FoldAtColumn narrows it.
    rec = RecordSinkState{};
    Style("LineNumbers=TRUE\n");
    ts.Run("PRINT");
    EXPECT_EQ(Texts(1), (std::vector<std::string>{"0,0:001", "0,4:" + std::string(100, 'a'),
                                                  "1,0:002", "1,4:next"}));
    // Without numbers the full 104 columns are free, but 120 is still too many. The setting is
    // dropped and folding goes on at the print width: 104, 104 and 42 characters, plus the row of
    // "next", make four rows.
    rec = RecordSinkState{};
    Style("Fold=TRUE\nFoldAtColumn=120\n");
    ts.Run("PRINT");
    EXPECT_TRUE(Shown(Msg("PRINTLINES25",
                          "Print Style field 'FoldAtColumn' exceeds available print columns, "
                          "ignored.")));
    EXPECT_EQ(Picture(1).size(), 4u);
    rec = RecordSinkState{};
    Style("Fold=TRUE\nFoldAtColumn=90\n");
    ts.Run("PRINT");
    EXPECT_EQ(Picture(1), (std::vector<std::string>{std::string(90, 'a'), std::string(90, 'a'),
                                                    std::string(70, 'a'), "next"}));
}

TEST_F(PrintTest, NumbersWidenWithTheCountAndRestartInEachCopy) {
    Style("LineNumbers=TRUE\n");
    // Tall enough for all the lines on one page, so that two pages mean two copies.
    gPageHeight = 2000;
    struct Case {
        int lines;
        const char* first;
        const char* last;
    };
    // The number column is at least three digits wide and grows with the line count: 1000 lines
    // need four digits, 999 still fit in three.
    for (const Case& c : {Case{1000, "0001", "1000"}, Case{999, "001", "999"}}) {
        SCOPED_TRACE(c.lines);
        rec = RecordSinkState{};
        Lines(Numbered(c.lines));
        // With setupMade set, PRINT takes the copies from the setup given here.
        s()->edit.print.setupMade = true;
        s()->edit.print.setup.copies = 2;
        ts.Run("PRINT");
        ASSERT_EQ(Pages(), 2);
        for (int page = 1; page <= 2; ++page) {
            std::vector<std::string> p = Picture(page);
            ASSERT_EQ(static_cast<int>(p.size()), c.lines);
            // The number ends at the first blank of the row, so this compares it with its leading
            // zeros.
            EXPECT_EQ(p.front().substr(0, p.front().find(' ')), c.first);
            EXPECT_EQ(p.back().substr(0, p.back().find(' ')), c.last);
        }
    }
}

TEST_F(PrintTest, TwoCopiesOfOneAndAHalfPagesGiveFourPages) {
    Style("");
    // 15 lines on pages of ten give a full page and a half one. The second copy starts on a fresh
    // page 3 and does not fill up the rest of page 2.
    gPageHeight = 10;
    Lines(Numbered(15));
    s()->edit.print.setupMade = true;
    s()->edit.print.setup.copies = 2;
    gPdfPath = ts.root() + "/job.pdf";
    ts.Run("PRINT");
    std::vector<RecordedDraw::Kind> pages;
    for (const RecordedDraw& d : rec.draws)
        if (d.kind != RecordedDraw::TEXT) pages.push_back(d.kind);
    using K = RecordedDraw;
    // Both copies lie within a single document, so one DOC_START and one DOC_END enclose all four
    // pages.
    EXPECT_EQ(pages, (std::vector<RecordedDraw::Kind>{
                         K::DOC_START, K::PAGE_START, K::PAGE_END, K::PAGE_START, K::PAGE_END,
                         K::PAGE_START, K::PAGE_END, K::PAGE_START, K::PAGE_END, K::DOC_END}));
    EXPECT_EQ(Picture(2).size(), 5u);
    EXPECT_EQ(Picture(3).front(), "line 1");
    // The job carries the file's path as its title.
    EXPECT_EQ(gSubmittedTitle, ts.root() + "/src.txt");
}

TEST_F(PrintTest, FormFeedEndsThePage) {
    Style("FormFeed=TRUE\n");
    // The feed is the first byte of its line: what follows it, ABC, opens the new page. A line
    // holding the feed alone breaks the page without taking a row, so "three" stands at the top of
    // page 3.
    Lines({"one", "\fABC", "two", "\f", "three"});
    ts.Run("PRINT");
    ASSERT_EQ(Pages(), 3);
    EXPECT_EQ(Picture(1), (std::vector<std::string>{"one"}));
    EXPECT_EQ(Picture(2), (std::vector<std::string>{"ABC", "two"}));
    EXPECT_EQ(Picture(3), (std::vector<std::string>{"three"}));

    // Without FormFeed the byte is text like any other.
    rec = RecordSinkState{};
    Style("");
    ts.Run("PRINT");
    EXPECT_EQ(Pages(), 1);
}

TEST_F(PrintTest, RefusalsStartNoDocument) {
    struct Case {
        const char* style;
        const char* id;
        std::string text;
    };
    // The depth check refuses equality too: 30 + 30 is exactly the 60 rows of the page. In the
    // second case the margins alone come to 57 plus the default 2, still below 60, and the header
    // and footer rows tip it over. In the third, 80 - 50 - 30 leaves no column.
    const Case cases[] = {
        {"TopMarg=30\nBotMarg=30\n", "PRINTLINES30",
         "Sum(topmarg hdr hdrspc ftrspc ftr botmarg) >= pagedepth, can not print."},
        {"TopMarg=57\nHdrShow=TRUE\nFtrShow=TRUE\n", "PRINTLINES30",
         "Sum(topmarg hdr hdrspc ftrspc ftr botmarg) >= pagedepth, can not print."},
        {"LeftMarg=50\nRightMarg=30\n", "PRINTLINES45",
         "Margins leave no print columns (print width 0), can not print."},
    };
    Lines({"one"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        rec = RecordSinkState{};
        ts.ClearMessages();
        ts.WriteFile("styles/T.pstl", c.style);
        ts.Run("PRINT");
        EXPECT_EQ(ts.LastMessage(), Msg(c.id, c.text));
        // The checks come before StartDoc, so not even a DOC_START may be recorded.
        EXPECT_TRUE(rec.draws.empty());
    }
    // The Tolmar edition words the depth check as PRINTLINES25.
    s()->edition = "Tolmar";
    // The style on disk is still the last case, margins that leave no column; it is refused in
    // this edition as well.
    rec = RecordSinkState{};
    ts.Run("PRINT");
    EXPECT_TRUE(rec.draws.empty());
    ts.WriteFile("styles/T.pstl", "TopMarg=60\n");
    ts.Run("PRINT");
    EXPECT_EQ(ts.LastMessage(),
              Msg("PRINTLINES25",
                  "Sum(topmarg hdr hdrspc ftrspc ftr botmarg) >= pagedepth, can not print."));
    EXPECT_FALSE(DocStarted());

    // A missing style, and a style whose control file is malformed.
    VarSet(s(), "ZPRNSTYLE", "NONE");
    ts.ClearMessages();
    ts.Run("PRINT");
    // The loader reports why the file could not be read, and PRINT then adds its own refusal, in
    // this order.
    EXPECT_EQ(ts.Messages(),
              (std::vector<std::string>{
                  Msg("POBJMGR25", "PObjRead: unable to open control file 'NONE.pstl' for read."),
                  Msg("PRINTLINES5", "Unable to load print style 'NONE'")}));
    VarSet(s(), "ZPRNSTYLE", "T");
    // The keyword has 16 characters, which is over the allowed length, and the whole style is
    // refused although its other lines are well formed.
    ts.WriteFile("styles/T.pstl", "TopMarg=1\nBotMarg=1\nSixteenCharsLong=1\n");
    ts.ClearMessages();
    ts.Run("PRINT");
    EXPECT_EQ(ts.Messages().front(),
              Msg("POBJMGR20",
                  "PObjRead: control file 'T.pstl', keyword 'SixteenCharsLong' exceeds max "
                  "length allowed."));
    EXPECT_FALSE(DocStarted());
}

TEST_F(PrintTest, PrintOperandsChooseTheLines) {
    Style("");
    Lines({"a", "b", "c", "d", "e"});
    ts.Run("SELECT WHOLELINE 2 1 3 1");
    ts.Run("SXCLUDE");
    struct Case {
        const char* command;
        std::vector<std::string> printed;
    };
    // X takes the hidden lines and NX the shown ones, in either case of letters. Without an
    // operand, or with ALL, hidden lines are printed as well.
    const Case cases[] = {
        {"PRINT X", {"b", "c"}},
        {"PRINT nx", {"a", "d", "e"}},
        {"PRINT", {"a", "b", "c", "d", "e"}},
        {"PRINT ALL", {"a", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        rec = RecordSinkState{};
        ts.Run(c.command);
        EXPECT_EQ(Picture(1), c.printed);
    }

    ts.ClearMessages();
    rec = RecordSinkState{};
    // PART needs a selection and there is none here, so the command explains how to make one and
    // opens no document.
    ts.Run("PRINT PART");
    EXPECT_EQ(ts.LastMessage(),
              Msg("SELECT207",
                  "To print part of file, use mouse or ZZ line command to select lines to be "
                  "printed, then invoke PRINT command."));
    EXPECT_TRUE(rec.draws.empty());
    s()->edition = "Tolmar";
    ts.Run("PRINT PART");
    // Eleven characters cover the ID with its colon and one blank; the wording of this edition is
    // not compared.
    EXPECT_EQ(ts.LastMessage().substr(0, 11), "SELECT210: ");
}

TEST_F(PrintTest, ASelectionPrintsItsLinesAloneAndIsCleared) {
    Style("HdrShow=TRUE\nHdrText=&f\nHdrAlign=LEFT\nHdrSpace=0\n");
    gPdfPath = ts.root() + "/job.pdf";
    for (const char* edition : {"Lumira", "Tolmar"}) {
        SCOPED_TRACE(edition);
        s()->edition = edition;
        rec = RecordSinkState{};
        Lines({"a", "b", "c", "d"});
        ZZ(2, 3);
        // Without a selection PRINT would print the whole file, so the test stops here rather than
        // blame the printing.
        ASSERT_TRUE(TaskHasSelection(task));
        ts.Run("PRINT");
        // The same title serves the header code &f and the submitted job, so both have to carry
        // the suffix of the Tolmar edition.
        const std::string title =
            ts.root() + "/src.txt" + (std::string(edition) == "Tolmar" ? " (selection)" : "");
        EXPECT_EQ(Picture(1), (std::vector<std::string>{title, "b", "c"}));
        EXPECT_EQ(gSubmittedTitle, title);
        EXPECT_FALSE(TaskHasSelection(task));
    }
    // An EXPECT that failed in the loop lets the test run on, so this ends it before the second
    // part.
    if (::testing::Test::HasFailure()) return;
    // With a selection, X prints the hidden lines among them only.
    s()->edition = "Lumira";
    rec = RecordSinkState{};
    Style("");
    Lines({"a", "b", "c", "d"});
    ts.Run("SELECT WHOLELINE 3 1 3 1");
    ts.Run("SXCLUDE");
    ZZ(1, 3);
    ts.Run("PRINT X");
    EXPECT_EQ(Picture(1), (std::vector<std::string>{"c"}));
}

TEST_F(PrintTest, ColoursRunThroughThePalette) {
    Style("Color=TRUE\n");
    Lines({"int x_y;", "plain"});
    LineRecord* coloured = DataLine(1);
    // The line has no colour bytes of its own until they are allocated, so this must come before
    // LineColorBuf is used.
    ASSERT_EQ(LineColorBufAlloc(task, coloured), 0);
    unsigned char* c = LineColorBuf(coloured);
    // "int" blue on white, " x_y;" black on white.
    for (int i = 0; i < 8; ++i) c[i] = i < 3 ? 0x1F : 0x0F;
    for (int i = 0; i < 16; ++i) s()->edit.palette[static_cast<size_t>(i)] = 0;
    // Palette values hold blue in the lowest byte, so 0x0000FF must come back as b = 255.
    s()->edit.palette[1] = 0x0000FF;
    s()->edit.palette[15] = 0xFFFFFF;
    ts.Run("PRINT");
    std::vector<RecordedDraw> drawn;
    for (const RecordedDraw& d : rec.draws)
        if (d.kind == RecordedDraw::TEXT || d.kind == RecordedDraw::RULE) drawn.push_back(d);
    // "int", " x", two rules, "y;" and "plain". The underscore splits the black run in two, since
    // it is drawn as rules and not as text.
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[0].text, "int");
    EXPECT_EQ(drawn[0].fg.b, 255);
    EXPECT_EQ(drawn[0].bg.r, 255);
    EXPECT_TRUE(drawn[0].opaque);
    EXPECT_EQ(drawn[1].text, " x");
    EXPECT_EQ(drawn[1].x, 3);
    EXPECT_EQ(drawn[1].fg.b, 0);
    // The underscore cell is two rules near the foot of its cell.
    EXPECT_EQ(drawn[2].kind, RecordedDraw::RULE);
    EXPECT_EQ(drawn[3].kind, RecordedDraw::RULE);
    EXPECT_EQ(drawn[2].x, 5);
    EXPECT_EQ(drawn[2].x2, 6);
    EXPECT_EQ(drawn[3].y, drawn[2].y + 1);
    EXPECT_EQ(drawn[4].text, "y;");
    EXPECT_EQ(drawn[4].x, 6);
    // A line without colours prints black on white.
    EXPECT_EQ(drawn[5].text, "plain");
    EXPECT_EQ(drawn[5].y, 1);
    EXPECT_TRUE(drawn[5].opaque);
    EXPECT_EQ(drawn[5].fg.r + drawn[5].fg.g + drawn[5].fg.b, 0);
    // Each channel is at most 255, so the sum reaches 3 * 255 for pure white alone.
    EXPECT_EQ(drawn[5].bg.r + drawn[5].bg.g + drawn[5].bg.b, 3 * 255);

    // Colour off: the sink's own colours, not opaque.
    rec = RecordSinkState{};
    Style("");
    ts.Run("PRINT");
    for (const RecordedDraw& d : rec.draws) {
        if (d.kind == RecordedDraw::TEXT) {
            EXPECT_FALSE(d.opaque);
        }
    }
}

TEST_F(PrintTest, EbcdicLinesAreTranslatedWhole) {
    Style("Fold=TRUE\n");
    gPageWidth = 100;
    // 0xC1 and 0xC2 are A and B in EBCDIC. The 2001 bytes fill 20 rows of 100 and one more cell,
    // so the lone B shows that translation reaches the very last byte of a long line.
    Lines({std::string(2000, '\xC1') + "\xC2"});
    DataLine(1)->ebcdic = true;
    ts.Run("PRINT");
    std::vector<std::string> p = Picture(1);
    ASSERT_EQ(p.size(), 21u);
    EXPECT_EQ(p[19], std::string(100, 'A'));
    EXPECT_EQ(p[20], "B");
}

TEST_F(PrintTest, SinkFailuresStopAndEndTheDocument) {
    struct Case {
        int startDoc, startPage, endPage;
        const char* id;
        const char* text;
        int pages;
    };
    // Each number tells which call of its kind fails, with 0 for none: startPage 2 lets the first
    // page through and fails the second. A failure on the first page and one on a later page have
    // different IDs. The last column counts the pages that began.
    const Case cases[] = {
        {1, 0, 0, "PRINTLINES20", "Error on StartDoc, can not print.", 0},
        {0, 1, 0, "PRINTLINES15", "Error on StartPage, can not print.", 0},
        {0, 2, 0, "PRINTLINES35", "Error on StartPage, can not print.", 1},
        {0, 0, 1, "PRINTLINES40", "Print error ending page.", 1},
    };
    Style("");
    gPageHeight = 10;
    // 15 lines on pages of ten need a second page, without which the case that fails the second
    // StartPage could not occur.
    Lines(Numbered(15));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        rec = RecordSinkState{};
        rec.failStartDoc = c.startDoc;
        rec.failStartPage = c.startPage;
        rec.failEndPage = c.endPage;
        ts.ClearMessages();
        ts.Run("PRINT");
        EXPECT_EQ(ts.LastMessage(), Msg(c.id, c.text));
        EXPECT_EQ(Pages(), c.pages);
        // Every document started is ended.
        EXPECT_EQ(rec.docStarted, false);
    }
}

TEST_F(PrintTest, PrintScreenPrintsTheRowsFromAWorkFileOfItsOwn) {
    Style("");
    const std::string temp = ts.root() + "/tmp";
    OsMakeDirs(temp, 0700);
    // A temp directory of the test's own lets the listing at the end show exactly what PRINT
    // SCREEN left behind.
    VarSet(s(), "ZPATH.TEMP", temp);
    Lines({"first", "second"});
    ts.WriteFile("tmp/VEKPrntScr.txt", "in the way");
    ts.Run("PRINT SCREEN");
    std::vector<std::string> p = Picture(1);
    // Row 0 lies above the data, so the two lines are looked for in rows 1 and 2.
    ASSERT_GE(p.size(), 3u);
    EXPECT_NE(p[1].find("first"), std::string::npos);
    EXPECT_NE(p[2].find("second"), std::string::npos);
    // The work file is gone; a file of the old fixed name is left alone.
    std::vector<std::string> names;
    OsDirNames(temp, false, &names);
    EXPECT_EQ(names, (std::vector<std::string>{"VEKPrntScr.txt"}));
    EXPECT_EQ(ts.ReadFile(temp + "/VEKPrntScr.txt"), "in the way");
}

TEST_F(PrintTest, TheJobsOutcomeIsShown) {
    Style("");
    Lines({"one"});
    gPdfPath = ts.root() + "/job.pdf";
    // The recording sink writes no file, so one is placed at the path for PRINT to keep or remove.
    ts.WriteFile("job.pdf", "%PDF");
    // KEPT means the file is the result, so its path is shown to the user; a spooled job says
    // nothing.
    gSubmitResult = PrintSubmitResult::KEPT;
    ts.Run("PRINT");
    EXPECT_EQ(ts.LastMessage(), Msg("PRINTLINES50", "Print file written:\n\n" + gPdfPath));
    ts.ClearMessages();
    gSubmitResult = PrintSubmitResult::SPOOLED;
    ts.Run("PRINT");
    EXPECT_TRUE(ts.Messages().empty());
    // Refused before the document: the file the job made goes.
    ts.WriteFile("styles/T.pstl", "TopMarg=60\n");
    ts.Run("PRINT");
    EXPECT_FALSE(OsExists(gPdfPath));
}

}  // namespace

// The whole way, as on a machine without a printer: the shipped default style, the real PDF
// document, no lp on PATH. The PDF stays, its path is shown, and its text reads back in order.
TEST_F(PrintTest, WithoutLpThePdfStaysAndReadsBack) {
    // Looked up before PATH is changed, because the test needs the program again after printing.
    const std::string pdftotext = OsFindProgram("pdftotext");
    if (pdftotext.empty()) GTEST_SKIP() << "pdftotext is not installed";
    // Drops the hooks from SetUp so that the real sink and submission run. The clock alone is
    // fixed again, as the header's date and time are compared below.
    s()->edit.print = EditPrintState{};
    s()->edit.print.clock = FixedPrintClock;
    VarSet(s(), "ZPATH.PRINTSTYLES", std::string(VEK_SOURCE_DIR) + "/data/common/Profiles");
    VarSet(s(), "ZPRNSTYLE", "DEFAULT");
    const std::string temp = ts.root() + "/tmp";
    OsMakeDirs(temp, 0700);
    VarSet(s(), "ZPATH.TEMP", temp);
    const std::string empty = ts.root() + "/nobin";
    OsMakeDirs(empty, 0700);
    const char* oldPath = std::getenv("PATH");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", empty.c_str(), 1);
    Lines(Numbered(200), ts.root() + "/src.txt");
    ts.Run("PRINT");
    // Restored before the first ASSERT, which could leave the test early and keep the empty PATH
    // for later tests.
    setenv("PATH", savedPath.c_str(), 1);

    const std::string shown = ts.LastMessage();
    const std::string prefix = Msg("PRINTLINES50", "Print file written:\n\n");
    // rfind with position 0 can match at the start alone, so this is a test for the prefix.
    ASSERT_EQ(shown.rfind(prefix, 0), 0u) << shown;
    const std::string pdf = shown.substr(prefix.size());
    EXPECT_EQ(pdf.rfind(temp + "/", 0), 0u) << pdf;
    ASSERT_TRUE(OsExists(pdf));

    std::string text;
    ASSERT_EQ(OsProcessRunCapture({pdftotext, "-layout", pdf, "-"}, &text), 0);
    // Pages end at form feeds; each has the header, its lines and "Page n" at its foot.
    std::vector<std::string> pages;
    size_t at = 0;
    // Each feed closes one page; whatever follows the last feed is not taken as a page.
    for (size_t ff; (ff = text.find('\f', at)) != std::string::npos; at = ff + 1)
        pages.push_back(text.substr(at, ff - at));
    ASSERT_GE(pages.size(), 2u);
    int expected = 1;
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        std::vector<std::string> rows;
        std::string row;
        for (char c : pages[p]) {
            if (c != '\n') {
                row += c;
                continue;
            }
            // Blank rows from margins and spacing are dropped, so the first row left is the header
            // and the last one the footer.
            if (row.find_first_not_of(' ') != std::string::npos) rows.push_back(row);
            row.clear();
        }
        ASSERT_GE(rows.size(), 3u);
        // Header: the path at the left, date and time at the right.
        EXPECT_EQ(rows.front().find(ts.root() + "/src.txt"), rows.front().find_first_not_of(' '));
        EXPECT_NE(rows.front().find("3/5/2005 1:05PM"), std::string::npos) << rows.front();
        EXPECT_GT(rows.front().find("3/5/2005"), rows.front().size() / 2);
        // Footer: "Page n", centred (its middle near the middle of the header's width).
        const std::string footer = "Page " + std::to_string(p + 1);
        const size_t f = rows.back().find(footer);
        ASSERT_NE(f, std::string::npos) << rows.back();
        const double middle = static_cast<double>(f) + static_cast<double>(footer.size()) / 2;
        // Text columns merely approximate positions on the PDF page, so the footer's middle may be
        // up to six columns off.
        EXPECT_NEAR(middle, static_cast<double>(rows.front().size()) / 2, 6.0);
        // The file's lines, in order, carrying on from the last page.
        for (size_t r = 1; r + 1 < rows.size(); ++r) {
            const size_t start = rows[r].find_first_not_of(' ');
            EXPECT_EQ(rows[r].substr(start), "line " + std::to_string(expected));
            ++expected;
        }
    }
    // The count runs on across the pages and ends one past 200, which shows that no line was lost
    // or repeated at a page break.
    EXPECT_EQ(expected, 201);
    std::remove(pdf.c_str());
}
