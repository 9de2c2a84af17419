// The PDF page sink: runs of text at their cells, read back from the file; the bytes drawn
// through ISO 8859-1 or code page 437; the font fontconfig finds, and its stand-in; a file that
// cannot be written.
#include "platform/print/pdfsink.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/os/files.h"
#include "tests/platform/print/print_fixture.h"

namespace {

// Leaves a test at the point just before its first startPage: the file is open, the font set and
// the document started. The file is out.pdf in the given folder, opened with O_TRUNC, so a second
// PdfDoc in the same folder would empty the first one's file.
struct PdfDoc {
    std::string path;
    PageSink* sink = nullptr;
    PrintFontMetrics m;
    PdfDoc(const std::string& folder, const PrintFontRequest& font) {
        path = folder + "/out.pdf";
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        std::string error;
        // 595.28 by 841.89 points is A4. The sink gets the descriptor; only the path is kept here,
        // for reading the file back.
        sink = PdfSinkCreate(fd, 595.28, 841.89, &error);
        EXPECT_TRUE(sink) << error;
        // Fills m, from which At works out its positions, so this must come before any text is
        // drawn. The checks are EXPECT because ASSERT returns from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(sink->setFont(sink, font, &m));
        EXPECT_TRUE(sink->startDoc(sink, "test"));
    }
    ~PdfDoc() { PageSinkClose(sink); }
    // The bytes at (column, row) of the page.
    void At(int col, int row, std::string_view bytes) {
        // Cells are counted from a margin of 36 points, half an inch. At(7, 1, ...) starts 7
        // character widths right of the margin and one line below the first row.
        sink->text(sink, 36 + col * m.charWidth, 36 + row * m.lineHeight, bytes, {},
                   {255, 255, 255}, false);
    }
};

// The lines of text, trailing blanks dropped.
std::vector<std::string> PdfLines(const std::string& text) {
    // A last line without a newline still counts, and a final newline adds no empty line: "a
    // \nb\n" gives "a" and "b". Empty text gives an empty vector, so callers that take [0] rely on
    // there being some text.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

TEST(PdfSink, RunsComeBackAtTheirRowsAndPages) {
    PrintFixture f;
    PdfDoc doc(f.root(), {"", 10, false, false});
    ASSERT_TRUE(doc.sink->startPage(doc.sink));
    doc.At(0, 0, "First row, left");
    // The blank counts: "Second " is 7 characters, so the next run, at column 7, joins it without
    // a gap or an overlap.
    doc.At(0, 1, "Second ");
    doc.At(7, 1, "row in two runs");
    // Row 2 gets no text, to show that an empty row survives as an empty line instead of closing
    // up.
    doc.At(4, 3, "fourth row, indented");
    // Drawn through the sink itself, as At always passes the same colours and flag. It lands on
    // row 4, right below the indented row.
    doc.sink->text(doc.sink, 36, 36 + 4 * doc.m.lineHeight, "red on yellow", {255, 0, 0},
                   {255, 255, 0}, true);
    doc.sink->rule(doc.sink, 36, 100, 200);
    ASSERT_TRUE(doc.sink->endPage(doc.sink));
    ASSERT_TRUE(doc.sink->startPage(doc.sink));
    doc.At(0, 0, "Page two");
    ASSERT_TRUE(doc.sink->endPage(doc.sink));
    ASSERT_TRUE(doc.sink->endDoc(doc.sink));
    std::string bytes;
    ASSERT_EQ(OsFileReadAll(doc.path, &bytes), 0);
    // Checked before the text is extracted, so that a machine without pdftotext still proves that
    // a PDF was written.
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    bool ran = false;
    std::string text = PdfText(doc.path, &ran);
    if (!ran) GTEST_SKIP() << "pdftotext is not installed";
    std::vector<std::string> pages;
    // pdftotext ends each page with a form feed. Starting again after it means the last one opens
    // no further page: "A\fB\f" gives two pages, not three.
    for (size_t start = 0, ff; start < text.size(); start = ff + 1) {
        ff = text.find('\f', start);
        if (ff == std::string::npos) ff = text.size();
        pages.push_back(text.substr(start, ff - start));
    }
    ASSERT_EQ(pages.size(), 2u) << text;
    std::vector<std::string> lines = PdfLines(pages[0]);
    // The checks below index up to lines[4]; ASSERT stops the test before they could read past the
    // end.
    ASSERT_GE(lines.size(), 5u) << pages[0];
    EXPECT_EQ(lines[0], "First row, left");
    EXPECT_EQ(lines[1], "Second row in two runs");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "    fourth row, indented");
    EXPECT_EQ(lines[4], "red on yellow");
    EXPECT_EQ(PdfLines(pages[1])[0], "Page two");
}

TEST(PdfSink, BytesAreDrawnThroughTheFontsCharacterSet) {
    // The two cases reach the same letter from different bytes: é is 0xE9 in ISO 8859-1 and 0x82
    // in code page 437. A sink that ignored the flag would fail one of them.
    struct Case {
        bool oem;
        std::string bytes;
        std::string shown;  // UTF-8
    } cases[] = {
        {false, "caf\xE9 \xA3", "café £"},
        {true, "\xC9\xCD\xBB caf\x82", "╔═╗ café"},
    };
    for (const Case& c : cases) {
        PrintFixture f;
        {
            PdfDoc doc(f.root(), {"", 10, false, c.oem});
            ASSERT_TRUE(doc.sink->startPage(doc.sink));
            doc.At(0, 0, c.bytes);
            ASSERT_TRUE(doc.sink->endPage(doc.sink));
            ASSERT_TRUE(doc.sink->endDoc(doc.sink));
            // The text is read while the sink is still open, so endDoc itself must have put the
            // whole file on disk.
            bool ran = false;
            std::string text = PdfText(doc.path, &ran);
            if (!ran) GTEST_SKIP() << "pdftotext is not installed";
            EXPECT_EQ(PdfLines(text)[0], c.shown) << "oem " << c.oem;
        }
    }
}

TEST(PdfSink, MissingFaceFallsBackToMonospaceWithItsMetrics) {
    PrintFixture f;
    PdfDoc plain(f.root(), {"", 12, false, false});
    std::string monospace = PdfSinkFontFamily(plain.sink);
    EXPECT_FALSE(monospace.empty());
    // A fixed-pitch font of 12 points: a cell about 0.6 em wide, a row a little over an em.
    EXPECT_GT(plain.m.charWidth, 5.0);
    // The bounds are loose because the font differs between systems: 0.6 em at 12 points is 7.2,
    // well inside 5 to 9.
    EXPECT_LT(plain.m.charWidth, 9.0);
    EXPECT_GE(plain.m.lineHeight, 12.0);
    EXPECT_LT(plain.m.lineHeight, 20.0);

    PrintFontMetrics missing;
    // An unknown face is no error: setFont succeeds, and only the family and the metrics show
    // which font was taken.
    ASSERT_TRUE(
        plain.sink->setFont(plain.sink, {"No Such Face Anywhere", 12, false, false}, &missing));
    EXPECT_EQ(PdfSinkFontFamily(plain.sink), monospace);
    EXPECT_DOUBLE_EQ(missing.charWidth, plain.m.charWidth);
    EXPECT_DOUBLE_EQ(missing.lineHeight, plain.m.lineHeight);

    // The face by name, in any case, when the system has it; twice the size, twice the cell.
    PrintFontMetrics named;
    std::string upper = monospace;
    // The cast to unsigned char matters because toupper is undefined for negative values other
    // than EOF, which a plain char above 0x7F can be.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_TRUE(plain.sink->setFont(plain.sink, {upper, 24, true, false}, &named));
    EXPECT_EQ(PdfSinkFontFamily(plain.sink), monospace);
    // Near, not equal, to leave room for rounding: a 7.2 point cell at size 12 may come back as
    // anything from 13.9 to 14.9 at size 24.
    EXPECT_NEAR(named.charWidth, 2 * plain.m.charWidth, 0.5);

    PrintFontMetrics none;
    // A size of 0 is refused, unlike an unknown face, which is replaced.
    EXPECT_FALSE(plain.sink->setFont(plain.sink, {"", 0, false, false}, &none));
}

TEST(PdfSink, AFileThatCannotBeWrittenFailsTheDocument) {
    // /dev/full opens normally but every write to it fails with ENOSPC, so the sink can be created
    // and the error comes only once output is flushed.
    int fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0) GTEST_SKIP() << "no /dev/full";
    std::string error;
    PageSink* sink = PdfSinkCreate(fd, 595.28, 841.89, &error);
    ASSERT_TRUE(sink) << error;
    PrintFontMetrics m;
    ASSERT_TRUE(sink->setFont(sink, {"", 10, false, false}, &m));
    ASSERT_TRUE(sink->startDoc(sink, "full"));
    bool ok = true;
    // Enough pages to fill the buffer: the failure shows at a page's end or the document's.
    for (int page = 0; page < 40 && ok; ++page) {
        ok = sink->startPage(sink);
        // 60 rows of 64 characters on 40 pages make 153,600 characters. The letter changes from
        // row to row and starts again at 'a' on row 26. text returns nothing that is checked, so a
        // failure has to come out through startPage or endPage.
        for (int row = 0; row < 60 && ok; ++row)
            sink->text(sink, 36, 36 + row * m.lineHeight, std::string(64, 'a' + row % 26), {}, {},
                       false);
        ok = ok && sink->endPage(sink);
    }
    // Either way of failing passes: if a page has already failed, endDoc is not called; if all
    // pages went through, endDoc must report the error.
    EXPECT_FALSE(ok && sink->endDoc(sink));
    PageSinkClose(sink);
}

TEST(PdfSink, AnEndedDocumentTakesNothingMore) {
    PrintFixture f;
    PdfDoc doc(f.root(), {"", 10, false, false});
    ASSERT_TRUE(doc.sink->startPage(doc.sink));
    doc.At(0, 0, "only page");
    ASSERT_TRUE(doc.sink->endPage(doc.sink));
    ASSERT_TRUE(doc.sink->endDoc(doc.sink));
    std::string before;
    ASSERT_EQ(OsFileReadAll(doc.path, &before), 0);
    // A separate variable, so that the refused setFont cannot touch doc.m, which At still uses
    // below.
    PrintFontMetrics m;
    EXPECT_FALSE(doc.sink->setFont(doc.sink, {"", 10, false, false}, &m));
    EXPECT_FALSE(doc.sink->startPage(doc.sink));
    // Neither text nor rule gives a result to check; that they did nothing is shown by comparing
    // the file's bytes before and after.
    doc.At(0, 1, "late");
    doc.sink->rule(doc.sink, 0, 10, 10);
    EXPECT_FALSE(doc.sink->endPage(doc.sink));
    EXPECT_FALSE(doc.sink->endDoc(doc.sink));
    std::string after;
    ASSERT_EQ(OsFileReadAll(doc.path, &after), 0);
    EXPECT_EQ(after, before);
}
