/*
 * Prints a range of edit lines as pages on a PageSink and submits the resulting file. PrintLines
 * loads the style, opens the sink, sets the font and only then works out the layout, since rows
 * and columns follow from the font's metrics. PrintRun::Copy then walks the lines once per copy,
 * with StartPage and EndPage drawing the header and footer around the body. Header and footer text
 * is expanded in two steps: date, time and path once for the run, the page number on each page.
 */
#include "core/edit/printlines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/linecmd_dispatch.h"
#include "core/edit/task.h"
#include "core/profiles/pathobj.h"
#include "core/profiles/pathsearch.h"
#include "core/session/clocktext.h"
#include "core/session/codepage.h"
#include "core/session/color_selectors.h"
#include "core/session/fontsetting.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/title.h"
#include "core/session/var.h"
#include "platform/ui/ui.h"

namespace {

// Slots handed to PObjRead; StyleApply knows 19 keywords, so each fits once.
constexpr int kStylePairs = 20;
constexpr size_t kExpandedMax = 255;
constexpr int kRulerMax = 255;
constexpr PrintRgb kBlack{0, 0, 0};
constexpr PrintRgb kWhite{255, 255, 255};

// A number from the start of the value (0 when it does not start with one), kept within reason
// so that a wild value cannot overflow the layout's sums.
int StyleNumber(const std::string& value) {
    // "12abc" gives 12, while "-5" and an empty value give 0.
    long n = std::strtol(value.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp(n, 0L, 100000L));
}

// Keywords are matched exactly and unknown ones are ignored. A flag is on only for the value TRUE
// in capitals; any other value turns it off, even where the default is on.
void StyleApply(const PObjKeyValue& p, PrintStyle* st) {
    const std::string& k = p.keyword;
    const std::string& v = p.value;
    const bool on = v == "TRUE";
    struct Num {
        const char* key;
        int PrintStyle::*field;
    };
    static constexpr Num kNums[] = {
        {"TopMarg", &PrintStyle::topMarg},          {"BotMarg", &PrintStyle::botMarg},
        {"LeftMarg", &PrintStyle::leftMarg},        {"RightMarg", &PrintStyle::rightMarg},
        {"HdrSpace", &PrintStyle::hdrSpace},        {"FtrSpace", &PrintStyle::ftrSpace},
        {"FoldAtColumn", &PrintStyle::foldAtColumn}};
    struct Flag {
        const char* key;
        bool PrintStyle::*field;
    };
    static constexpr Flag kFlags[] = {{"HdrShow", &PrintStyle::hdrShow},
                                      {"FtrShow", &PrintStyle::ftrShow},
                                      {"Fold", &PrintStyle::fold},
                                      {"FormFeed", &PrintStyle::formFeed},
                                      {"Color", &PrintStyle::color},
                                      {"RulerInHdr", &PrintStyle::rulerInHdr},
                                      {"RulerInFtr", &PrintStyle::rulerInFtr},
                                      {"LineNumbers", &PrintStyle::lineNumbers}};
    for (const Num& n : kNums)
        if (k == n.key) st->*n.field = StyleNumber(v);
    for (const Flag& f : kFlags)
        if (k == f.key) st->*f.field = on;
    if (k == "HdrAlign") st->hdrAlign = v;
    if (k == "FtrAlign") st->ftrAlign = v;
    if (k == "HdrText") st->hdrText = v;
    if (k == "FtrText") st->ftrText = v;
}

// Red is in bits 16 to 23: 0xFF8000 gives 255, 128, 0. Higher bits are dropped.
PrintRgb Rgb(uint32_t c) {
    return PrintRgb{static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                    static_cast<uint8_t>(c)};
}

// Kinds other than DATA, such as notes and hex rows, are not printed under any choice.
bool Passes(const LineRecord* line, int choice) {
    if (line->kind != LineKind::DATA) return false;
    if (choice == PRINT_EXCLUDED) return !line->visible;
    if (choice == PRINT_SHOWN) return line->visible;
    return true;
}

// Digits for the line numbers, from the lines that pass the same filter as in Copy: 1200 of them
// need 4. The walk ends after last, or at the end of the list.
int NumberWidth(const LineRecord* first, const LineRecord* last, int choice) {
    long count = 0;
    for (const LineRecord* l = first; l; l = l == last ? nullptr : l->next)
        if (Passes(l, choice)) ++count;
    return count <= 999 ? 3 : count <= 9999 ? 4 : count <= 99999 ? 5 : 6;
}

// Rows a header or footer takes: its text, its ruler and the space to the body.
int BandLines(bool show, const std::string& text, bool ruler, int space) {
    // With neither text nor ruler the space is not reserved either. Text, ruler and a space of 2
    // take 4 rows.
    if (!show || (text.empty() && !ruler)) return 0;
    return (text.empty() ? 0 : 1) + (ruler ? 1 : 0) + space;
}

// The print font of ZFONT.PRINT: face, points, "Bold" or not, "OEM" or not.
PrintFontRequest PrintFontFromSetting(const std::string& setting) {
    std::vector<std::string> f = FontSpecSplit(setting);
    // Missing fields become empty strings, so the four indexes below exist for a short or empty
    // setting.
    f.resize(std::max<size_t>(f.size(), 4));
    PrintFontRequest font;
    font.face = f[0];
    int points = std::atoi(f[1].c_str());
    if (points > 0 && points <= 400) font.points = points;
    font.bold = f[2] == "Bold";
    font.oem = f[3] == "OEM";
    return font;
}

std::string TempFolder(Session* s) {
    std::string folder = VarGet(s, "ZPATH.TEMP");
    return folder.empty() ? UserFolderPath(s, "Temp") : folder;
}

// False when the clock or the conversion fails; PrintDateTime then gets null and gives zeros.
bool LocalNow(std::tm* out) {
    std::time_t now = std::time(nullptr);
    return now != static_cast<std::time_t>(-1) && localtime_r(&now, out);
}

// One run of PrintLines over an open sink.
struct PrintRun {
    Session* s;
    PageSink* sink;
    const PrintStyle& st;
    const bool tolmar;
    // Cell width and line height in the sink's units, set from the font's metrics.
    double cw = 1, lh = 1;
    // Characters in a body row, the first row below the body, and the digits of a line number (0
    // when numbers are off).
    int width = 0, footerRow = 0, lnw = 0;
    int hdrLines = 0, ftrLines = 0;
    double bandX = 0;  // where headers, footers and text start
    // Expanded once, but with &P still in place for each page's number.
    std::string hdr, ftr, ruler;
    // True while the sink has an open page. PrintLines opens the first one itself, so StartPage
    // must not open it again.
    bool pageStarted = false;
    bool abort = false;
    // Starts again with each copy.
    int page = 0;

    // Drawn from bandX, where the text starts behind any line numbers, so its columns match those
    // of the body.
    void Ruler(int row) {
        int n = std::min({width, kRulerMax, static_cast<int>(ruler.size())});
        sink->text(sink, bandX, row * lh, std::string_view(ruler).substr(0, static_cast<size_t>(n)),
                   kBlack, kWhite, st.color);
    }

    // The footer from the footer row, then the end of the page.
    void EndPage() {
        int row = footerRow;
        if (ftrLines > 0) {
            // The footer mirrors the header: space, ruler, text. It starts at a fixed row, however
            // short the body is.
            row += st.ftrSpace;
            if (st.rulerInFtr) Ruler(row++);
            if (!st.ftrText.empty())
                PrintHeaderLine(sink, st.ftrAlign, ftr, bandX, row * lh, width, cw, page, st.color);
        }
        if (!sink->endPage(sink)) {
            ShowMsgText(s, tolmar ? "PRINTLINES35" : "PRINTLINES40", "Print error ending page.");
            abort = true;
            return;
        }
        pageStarted = false;
    }

    // Starts a page and draws its header: the first body row.
    int StartPage() {
        if (!pageStarted) {
            if (!sink->startPage(sink)) {
                ShowMsgText(s, tolmar ? "PRINTLINES30" : "PRINTLINES35",
                            "Error on StartPage, can not print.");
                abort = true;
                return 0;
            }
            pageStarted = true;
        }
        ++page;
        char title[40];
        std::snprintf(title, sizeof title, "Printing page %d", page);
        MainTitleUpdate(s, title);
        int row = st.topMarg;
        if (hdrLines > 0) {
            if (!st.hdrText.empty())
                PrintHeaderLine(sink, st.hdrAlign, hdr, bandX, row++ * lh, width, cw, page,
                                st.color);
            if (st.rulerInHdr) Ruler(row++);
            row += st.hdrSpace;
        }
        return row;
    }

    // The cells of text at x, in runs of equal colour bytes through the palette.
    void Cells(std::string_view text, const unsigned char* colors, double x, double y) {
        // Without colour the text is drawn transparent. In a colour print a line that has no
        // colour bytes is still opaque, black on white.
        if (!st.color) {
            PrintUnderscoreRun(sink, text, x, y, cw, lh, kBlack, kWhite, false);
            return;
        }
        if (!colors) {
            PrintUnderscoreRun(sink, text, x, y, cw, lh, kBlack, kWhite, true);
            return;
        }
        size_t i = 0;
        while (i < text.size()) {
            size_t j = i + 1;
            while (j < text.size() && colors[j] == colors[i]) ++j;
            // The high half of a colour byte is the foreground, the low half the background: 0x1F
            // takes palette entries 1 and 15.
            PrintRgb fg = Rgb(SessionGetPaletteColor(s, colors[i] >> 4));
            PrintRgb bg = Rgb(SessionGetPaletteColor(s, colors[i] & 0x0F));
            PrintUnderscoreRun(sink, text.substr(i, j - i), x + static_cast<double>(i) * cw, y, cw,
                               lh, fg, bg, true);
            i = j;
        }
    }

    // Each pass of the loop prints one row. A line that needs more rows leaves its remainder in
    // rest and sets pending, and the walk moves to the next line only once pending is clear. rest
    // points into full, which may point into xlated, so neither may change until the line is
    // finished.
    void Copy(LineRecord* first, LineRecord* last, int choice, int charsetDisplay) {
        page = 0;
        int row = 0;
        int number = 0;
        bool pending = false;
        std::string_view rest;
        std::string_view full;  // the current line's printed text
        const unsigned char* colors = nullptr;
        std::string xlated;
        LineRecord* line = first;
        const double numberShift = st.lineNumbers ? (lnw + 1) * cw : 0;
        while (!abort && (line || pending)) {
            if (!pending && !Passes(line, choice)) {
                line = line == last ? nullptr : line->next;
                continue;
            }
            // Row 0 means that no page is under way. A body that begins at row 0 causes no second
            // start, because the row counter moves on before this is tested again.
            if (row == 0) row = StartPage();
            if (abort) break;
            const double y = row * lh;
            double x = st.leftMarg * cw;
            std::string_view text;
            if (pending) {
                // A continued row is indented past the number columns but gets no number of its
                // own.
                x += numberShift;
                text = rest;
                pending = false;
            } else {
                if (st.lineNumbers) {
                    char num[16];
                    std::snprintf(num, sizeof num, "%0*d", lnw, ++number);
                    sink->text(sink, x, y, num, kBlack, kWhite, st.color);
                    x += numberShift;
                }
                if (line->ebcdic && line->length > 0) {
                    // Translation keeps one byte per cell, so the line's colour bytes still fit
                    // the translated text.
                    xlated = PrintXlateEbcdic(s, charsetDisplay, line);
                    full = xlated;
                } else {
                    full = LineView(line);
                }
                colors = LineColorBuf(line);
                text = full;
            }
            if (st.formFeed && !text.empty() && text[0] == '\f') {
                // The page ends after this row; what follows the form feed opens the next one.
                row = footerRow - 1;
                // "\fABC" leaves this row without text and prints ABC on the next page; a lone
                // form feed only ends the page.
                if (text.size() > 1) {
                    rest = text.substr(1);
                    pending = true;
                }
            } else if (!text.empty()) {
                if (static_cast<int>(text.size()) > width) {
                    // At width 80 a line of 200 characters folds into rows of 80, 80 and 40;
                    // without folding the last 120 are dropped.
                    if (st.fold) {
                        rest = text.substr(static_cast<size_t>(width));
                        pending = true;
                    }
                    text = text.substr(0, static_cast<size_t>(width));
                }
                // On a continued row the text starts inside the line, so the colours have to be
                // moved on by the same distance.
                const unsigned char* c = colors ? colors + (text.data() - full.data()) : nullptr;
                Cells(text, c, x, y);
            }
            if (++row >= footerRow) {
                EndPage();
                row = 0;
            }
            if (!pending) line = line == last ? nullptr : line->next;
        }
        // Ends a page that is only partly filled. When no line passed the filter, row is still 0
        // and the open page is left to PrintLines.
        if (!abort && row > 0) EndPage();
    }
};

void Submit(Session* s, const std::string& pdf, std::string_view title) {
    // The document holds every copy already: lp prints it once.
    PrintSetup once = s->edit.print.setup;
    once.copies = 1;
    std::string error;
    // The session's own submit function takes the place of PrintJobSubmit when one is set.
    PrintSubmitResult r = s->edit.print.submit ? s->edit.print.submit(once, pdf, title, &error)
                                               : PrintJobSubmit(once, pdf, title, &error);
    if (r == PrintSubmitResult::KEPT)
        ShowMsg(s, "PRINTLINES50", "Print file written:\n\n%s", pdf.c_str());
    else if (r == PrintSubmitResult::FAILED)
        ShowMsg(s, "PRINTLINES55", "Unable to print:\n\n%s", error.c_str());
}

}  // namespace

int PrintStyleLoad(Session* s, std::string_view name, PrintStyle* style) {
    *style = PrintStyle{};
    std::vector<PObjKeyValue> pairs(kStylePairs);
    // The style already holds its defaults here, so keywords absent from the file keep them. On
    // failure the caller gets -1 with the defaults in place.
    if (PObjRead(s, "ZPATH.PRINTSTYLES", name, ".pstl", &pairs) != 0) {
        ShowMsg(s, "PRINTLINES5", "Unable to load print style '%.*s'",
                static_cast<int>(name.size()), name.data());
        return -1;
    }
    for (const PObjKeyValue& p : pairs) StyleApply(p, style);
    return 0;
}

void PrintDateTime(Session* s, const std::tm* now, std::string_view format, std::string* date,
                   std::string* time) {
    if (!now) {
        *date = "00/00/0000";
        *time = "00:00:00";
        return;
    }
    const int d = now->tm_mday, m = now->tm_mon + 1, y = now->tm_year + 1900;
    const int h = now->tm_hour, mi = now->tm_min, se = now->tm_sec;
    char db[48], tb[48];
    // Day 5 of month 3 starts 3/5/ in USA and 5.3. in EUR, and ends -03-05 in ISO and JIS. ISO and
    // JIS differ only in the time, 14.07.09 against 14:07:09; USA leaves out the seconds.
    if (format == "USA") {
        std::snprintf(db, sizeof db, "%d/%d/%04d", m, d, y);
        std::snprintf(tb, sizeof tb, "%d:%02d%s", ClockHour12(h), mi, h >= 12 ? "PM" : "AM");
    } else if (format == "EUR") {
        std::snprintf(db, sizeof db, "%d.%d.%04d", d, m, y);
        std::snprintf(tb, sizeof tb, "%d.%02d.%02d", h, mi, se);
    } else if (format == "ISO" || format == "JIS") {
        std::snprintf(db, sizeof db, "%04d-%02d-%02d", y, m, d);
        std::snprintf(tb, sizeof tb, format == "ISO" ? "%02d.%02d.%02d" : "%02d:%02d:%02d", h, mi,
                      se);
    } else {
        *date = std::string(10, '?');
        (*date)[2] = (*date)[5] = '/';
        *time = std::string(8, '?');
        (*time)[2] = (*time)[5] = ':';
        ShowMsgText(s, "PRINTLINES10", "Unknown date form.");
        return;
    }
    *date = db;
    *time = tb;
}

// Replaces the two-character codes, in either case: &D date, &T time, &F path, &N the path's last
// part. The result is cut at 255 characters.
std::string PrintHeaderExpand(std::string_view tmpl, std::string_view date, std::string_view time,
                              std::string_view path) {
    std::string out;
    for (size_t i = 0; i < tmpl.size(); ++i) {
        const char c = tmpl[i];
        const char code = i + 1 < tmpl.size() && c == '&' ? tmpl[i + 1] : 0;
        switch (code) {
            case 'D':
            case 'd':
                out += date;
                break;
            case 'T':
            case 't':
                out += time;
                break;
            case 'F':
            case 'f':
                out += path;
                break;
            case 'N':
            case 'n': {
                const size_t slash = path.rfind('/');
                out += slash == std::string_view::npos ? path : path.substr(slash + 1);
                break;
            }
            case 'P':
            case 'p':
                // Kept as a code in capitals, the one form PrintHeaderLine looks for, because the
                // page is not known yet.
                out += "&P";
                break;
            default:
                // An ampersand without a known code is copied alone and the next character is read
                // afresh, so &&D gives an ampersand and the date.
                out += c;
                continue;
        }
        ++i;
    }
    if (out.size() > kExpandedMax) out.resize(kExpandedMax);
    return out;
}

// Draws one header or footer row at y. Only the first letter of align counts, in either case: C,
// L, R, or S for split; with any other, or an empty one, nothing is drawn.
void PrintHeaderLine(PageSink* sink, std::string_view align, std::string_view text, double x,
                     double y, int width, double charWidth, int page, bool colour) {
    std::string line;
    const std::string number = std::to_string(page);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == 'P') {
            line += number;
            ++i;
        } else {
            line += text[i];
        }
    }
    auto draw = [&](std::string_view part, double at) {
        if (!part.empty()) sink->text(sink, at, y, part, kBlack, kWhite, colour);
    };
    auto centre = [&](std::string_view part) {
        // With width 80 and 11 characters the shift is 40 - 5 = 35, and 69 when aligned right. A
        // part wider than the row starts at x and is not cut.
        int shift = width / 2 - static_cast<int>(part.size()) / 2;
        return shift >= 1 ? x + shift * charWidth : x;
    };
    auto right = [&](std::string_view part) {
        int shift = width - static_cast<int>(part.size());
        return shift >= 1 ? x + shift * charWidth : x;
    };
    const char how = align.empty() ? 0 : static_cast<char>(std::toupper(align[0]));
    std::string_view l = line;
    if (how == 'C') {
        draw(l, centre(l));
    } else if (how == 'L') {
        draw(l, x);
    } else if (how == 'R') {
        draw(l, right(l));
    } else if (how == 'S') {
        // "a|b|c|d" puts a left, b in the centre and c right, and drops d. Parts without a bar
        // stay empty and are not drawn.
        const size_t bar1 = l.find('|');
        std::string_view left = l.substr(0, bar1);
        std::string_view mid, rightPart;
        if (bar1 != std::string_view::npos) {
            const size_t bar2 = l.find('|', bar1 + 1);
            mid = l.substr(bar1 + 1, bar2 == std::string_view::npos ? bar2 : bar2 - bar1 - 1);
            if (bar2 != std::string_view::npos) rightPart = l.substr(bar2 + 1);
            rightPart = rightPart.substr(0, rightPart.find('|'));
        }
        draw(left, x);
        draw(mid, centre(mid));
        draw(rightPart, right(rightPart));
    }
}

// Underscores are drawn as rules exactly one cell wide, so neighbouring ones meet in an unbroken
// line; the text between them keeps its column positions.
void PrintUnderscoreRun(PageSink* sink, std::string_view text, double x, double y, double charWidth,
                        double lineHeight, PrintRgb fg, PrintRgb bg, bool opaque) {
    if (text.find('_') == std::string_view::npos) {
        sink->text(sink, x, y, text, fg, bg, opaque);
        return;
    }
    // The upper rule lies 8 percent of the line height, rounded, above the bottom of the row: a
    // height of 20 gives y + 18, with the second rule at y + 19.
    const double upper = y + lineHeight - std::floor(lineHeight * 8 / 100 + 0.5);
    size_t i = 0;
    while (i < text.size()) {
        const double at = x + static_cast<double>(i) * charWidth;
        if (text[i] == '_') {
            sink->rule(sink, at, at + charWidth, upper);
            sink->rule(sink, at, at + charWidth, upper + 1);
            ++i;
            continue;
        }
        // The ordinary cells up to the next underscore go as one run.
        size_t j = text.find('_', i);
        if (j == std::string_view::npos) j = text.size();
        sink->text(sink, at, y, text.substr(i, j - i), fg, bg, opaque);
        i = j;
    }
}

// Works on a copy, translated in place, so the edit line keeps its EBCDIC bytes. Character set 1
// selects the IBM PC table, any other the ISO 8859 one.
std::string PrintXlateEbcdic(Session* s, int charsetDisplay, const LineRecord* line) {
    std::string out(LineView(line));
    if (charsetDisplay == 1)
        XlateEbcdicToIbmpc(s, out.data(), out.data(), static_cast<long>(out.size()));
    else
        XlateEbcdicToIso8859(s, out.data(), out.data(), static_cast<long>(out.size()));
    return out;
}

// The line numbers, margins and bands are all settled before the document starts. Failures up to
// the first page show a message and return without submitting; once the sink is open they also go
// through drop.
void PrintLines(Session* s, int charsetDisplay, LineRecord* first, LineRecord* last,
                std::string_view path, int choice) {
    const bool tolmar = EditIsTolmar(s);
    // Taken before StartPage overwrites the title with its progress text.
    const std::string savedTitle = UiGetTitle().substr(0, 255);
    EditPrintState& ps = s->edit.print;
    // Defaults are made once and then kept in the session, so later runs use the same setup.
    if (!ps.setupMade) {
        ps.setup = PrintSetupDefault();
        ps.setupMade = true;
    }
    PrintStyle st;
    const std::string styleName = VarGet(s, "ZPRNSTYLE");
    if (PrintStyleLoad(s, styleName, &st) != 0) return;

    std::string date, time;
    // One reading of the clock serves the whole run, so its pages carry the same time.
    if (st.hdrShow || st.ftrShow) {
        std::tm now{};
        const bool had = ps.clock ? ps.clock(&now) : LocalNow(&now);
        PrintDateTime(s, had ? &now : nullptr, VarGet(s, "ZDATEFORMAT"), &date, &time);
    }

    std::string pdf, error;
    PageSink* sink = ps.open ? ps.open(s, ps.setup, &pdf, &error)
                             : PrintJobOpen(ps.setup, TempFolder(s), &pdf, &error);
    if (!sink) {
        ShowMsg(s, "PRINTLINES55", "Unable to print:\n\n%s", error.c_str());
        return;
    }
    // Nothing printed: the sink and its file go.
    auto drop = [&] {
        // The sink is closed before its file is removed.
        PageSinkClose(sink);
        if (!pdf.empty()) std::remove(pdf.c_str());
    };

    PrintRun run{s, sink, st, tolmar};
    if (st.rulerInHdr || st.rulerInFtr) run.ruler = ColsRulerText(s, kRulerMax);
    run.lnw = st.lineNumbers ? NumberWidth(first, last, choice) : 0;
    PrintFontMetrics m;
    // The metrics are divisors below, so zero or less has to be refused here.
    if (!sink->setFont(sink, PrintFontFromSetting(VarGet(s, "ZFONT.PRINT")), &m) ||
        m.lineHeight <= 0 || m.charWidth <= 0) {
        ShowMsgText(s, "PRINTLINES20", "Error on StartDoc, can not print.");
        drop();
        return;
    }
    run.cw = m.charWidth;
    run.lh = m.lineHeight;
    const int depth = static_cast<int>(sink->pageHeight / m.lineHeight);
    // A page 600 wide with cells of 6 has 100 columns; margins of 5 on both sides and three-digit
    // numbers with their blank leave 86. Large margins make the result negative, which is caught
    // below.
    long width = static_cast<long>(sink->pageWidth / m.charWidth) - st.rightMarg - st.leftMarg;
    if (st.lineNumbers) width -= run.lnw + 1;
    if (width <= 0) {
        // Folding could never get through a line.
        ShowMsg(s, "PRINTLINES45",
                "Margins leave no print columns (print width %ld), can not print.", width);
        drop();
        return;
    }
    run.width = static_cast<int>(width);
    // A fold column narrows the row for headers and footers too, since they are aligned in the
    // same width.
    if (st.fold && st.foldAtColumn > 0) {
        if (st.foldAtColumn > run.width)
            ShowMsgText(s, "PRINTLINES25",
                        "Print Style field 'FoldAtColumn' exceeds available print columns, "
                        "ignored.");
        else
            run.width = st.foldAtColumn;
    }
    run.hdrLines = BandLines(st.hdrShow, st.hdrText, st.rulerInHdr, st.hdrSpace);
    run.ftrLines = BandLines(st.ftrShow, st.ftrText, st.rulerInFtr, st.ftrSpace);
    if (run.hdrLines > 0) run.hdr = PrintHeaderExpand(st.hdrText, date, time, path);
    if (run.ftrLines > 0) run.ftr = PrintHeaderExpand(st.ftrText, date, time, path);
    if (static_cast<long>(st.topMarg) + run.hdrLines + run.ftrLines + st.botMarg >= depth) {
        ShowMsgText(s, tolmar ? "PRINTLINES25" : "PRINTLINES30",
                    "Sum(topmarg hdr hdrspc ftrspc ftr botmarg) >= pagedepth, can not print.");
        drop();
        return;
    }
    // The test above leaves at least one body row. With a depth of 66, a top and bottom margin of
    // 3 and bands of 2 rows, the body runs from row 5 to row 60 and the footer starts at 61.
    run.footerRow = depth - run.ftrLines - st.botMarg;
    run.bandX = (st.leftMarg + (st.lineNumbers ? run.lnw + 1 : 0)) * m.charWidth;

    if (!sink->startDoc(sink, path)) {
        ShowMsgText(s, "PRINTLINES20", "Error on StartDoc, can not print.");
        drop();
        return;
    }
    // Opened here and not in Copy, so that a failure can still end the document and remove the
    // file.
    if (!sink->startPage(sink)) {
        ShowMsgText(s, "PRINTLINES15", "Error on StartPage, can not print.");
        sink->endDoc(sink);
        drop();
        return;
    }
    run.pageStarted = true;
    // Each copy is written into the same document, with pages and line numbers counted from 1
    // again.
    const int copies = std::max(1, ps.setup.copies);
    for (int copy = 0; copy < copies && !run.abort; ++copy)
        run.Copy(first, last, choice, charsetDisplay);
    // When no line passed the filter, the first page is still open and is ended here without a
    // header or text.
    if (run.pageStarted) sink->endPage(sink);
    const bool complete = sink->endDoc(sink);
    PageSinkClose(sink);
    if (tolmar)
        MainTitleUpdate(s);
    else
        MainTitleUpdate(s, savedTitle);
    // Without a file name from the sink there is nothing to submit.
    if (pdf.empty()) return;
    // A document that did not end properly is removed and not submitted.
    if (!complete) {
        ShowMsg(s, "PRINTLINES55", "Unable to print:\n\n%s",
                "the print file could not be finished");
        std::remove(pdf.c_str());
        return;
    }
    Submit(s, pdf, path);
}
