// Printing lines: a range of a line list laid out by the print style named in ZPRNSTYLE (a
// "<style>.pstl" control file along ZPATH.PRINTSTYLES) on the pages of one print document, which
// then goes to lp or stays as a PDF in the user's temp folder.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "platform/print/pagesink.h"

struct Session;
struct LineRecord;

// Which data lines print.
enum PrintLineChoice { PRINT_ALL = 1, PRINT_EXCLUDED = 2, PRINT_SHOWN = 3 };

// The style's settings, as read from its file over the defaults.
struct PrintStyle {
    int topMarg = 2, botMarg = 2, leftMarg = 2, rightMarg = 2;
    bool hdrShow = false, ftrShow = false;
    int hdrSpace = 1, ftrSpace = 1;
    std::string hdrAlign = "SPREAD", ftrAlign = "CENTER";
    std::string hdrText = "&f||&d &t", ftrText = "Page &p";
    bool fold = false;
    int foldAtColumn = 0;
    bool formFeed = false, color = false, rulerInHdr = false, rulerInFtr = false;
    bool lineNumbers = false;
};

// Prints the data lines from first to last (both included) that pass the choice; path fills &F
// and &N and titles the job; charsetDisplay (0 ISO 8859-1, 1 code page 437) is what EBCDIC lines
// are translated to. Failures are reported by message.
void PrintLines(Session* s, int charsetDisplay, LineRecord* first, LineRecord* last,
                std::string_view path, int choice);

// Reads the style's file into *style (absent keys keep their defaults). 0, or -1 after the
// control file's message and PRINTLINES5.
int PrintStyleLoad(Session* s, std::string_view name, PrintStyle* style);

// The date and time texts of format (USA, EUR, ISO, JIS) for the time *now; null now: the time
// could not be had. Another format gives question marks and PRINTLINES10.
void PrintDateTime(Session* s, const std::tm* now, std::string_view format, std::string* date,
                   std::string* time);

// The template with &D, &T, &F and &N replaced (either case) and &P written as "&P" for the page
// number; other "&x" pairs stay. At most 255 characters.
std::string PrintHeaderExpand(std::string_view tmpl, std::string_view date, std::string_view time,
                              std::string_view path);

// Draws an expanded header or footer at (x, y) within width columns, "&P" replaced by page, by
// the first letter of align: C centre, L left, R right, S the three "|"-separated parts spread.
// With colour on, in black on white.
void PrintHeaderLine(PageSink* sink, std::string_view align, std::string_view text, double x,
                     double y, int width, double charWidth, int page, bool colour);

// Draws a run of text cells at (x, y); each underscore is two rules one unit apart near the foot
// of its cell, so that it shows whatever the font does with it.
void PrintUnderscoreRun(PageSink* sink, std::string_view text, double x, double y, double charWidth,
                        double lineHeight, PrintRgb fg, PrintRgb bg, bool opaque);

// An EBCDIC line translated whole to the display character set.
std::string PrintXlateEbcdic(Session* s, int charsetDisplay, const LineRecord* line);
