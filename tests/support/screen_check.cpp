/*
 * Turns a painted grid into text and compares two such texts row by row. ScreenText makes the
 * text; ExpectScreenText cuts both sides with SplitRows, returns at once when the rows agree, and
 * otherwise gathers the differing rows and the literal from ScreenLiteral into one failure. Both
 * sides go through the same splitting, so trailing blanks and a missing last newline make no
 * difference.
 */
#include "tests/support/screen_check.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <vector>

#include "platform/ui/ui.h"

namespace {

// A newline ends a row rather than parting two: "a\n\nb\n" gives "a", "" and "b", with no fourth
// row. Empty text gives no rows.
std::vector<std::string> SplitRows(std::string_view text) {
    std::vector<std::string> rows;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string row(text.substr(start, end - start));
        while (!row.empty() && row.back() == ' ') row.pop_back();
        rows.push_back(std::move(row));
        start = end + 1;
    }
    return rows;
}

bool Printable(unsigned char c) {
    return c >= 0x20 && c < 0x7f;
}

// The rows as source text for the test: a raw string when every byte prints, else one string per
// row with octal escapes (which, unlike \x, never take in the character after them).
std::string ScreenLiteral(const std::vector<std::string>& rows) {
    bool printable = true;
    for (const std::string& r : rows)
        for (char c : r) printable = printable && Printable(static_cast<unsigned char>(c));
    std::string out = "    ExpectScreen(";
    if (printable) {
        // A row holding )" would end a plain raw string early, so the delimiter "screen" is used
        // then.
        std::string open = "R\"(", close = ")\"";
        for (const std::string& r : rows)
            if (r.find(")\"") != std::string::npos) open = "R\"screen(", close = ")screen\"";
        // ExpectScreenText drops this newline again when the literal is pasted in.
        out += open + "\n";
        for (const std::string& r : rows) out += r + "\n";
        out += close;
    } else {
        for (const std::string& r : rows) {
            out += "\n        \"";
            for (char c : r) {
                unsigned char u = static_cast<unsigned char>(c);
                // A quote or backslash would break the string literal, so both are escaped too:
                // the quote becomes \042.
                if (!Printable(u) || c == '"' || c == '\\') {
                    char buf[8];
                    snprintf(buf, sizeof buf, "\\%03o", u);
                    out += buf;
                } else {
                    out += c;
                }
            }
            out += "\\n\"";
        }
    }
    return out + ");\n";
}

}  // namespace

std::string ScreenText(const UiGrid& grid) {
    std::string out;
    for (int r = 0; r < grid.rows; ++r) {
        std::string line;
        for (int c = 0; c < grid.cols; ++c)
            line += static_cast<char>(grid.cells[static_cast<size_t>(r) * grid.cols + c].ch);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

void ExpectScreenText(std::string_view screen, std::string_view expected, const char* file,
                      int line) {
    // One newline goes, no more: a second one stands for a blank first row.
    if (!expected.empty() && expected.front() == '\n') expected.remove_prefix(1);
    std::vector<std::string> want = SplitRows(expected);
    std::vector<std::string> have = SplitRows(screen);
    if (want == have) return;
    std::string report = "The screen differs from the expected one";
    if (want.size() != have.size())
        report += " (" + std::to_string(want.size()) + " rows expected, " +
                  std::to_string(have.size()) + " on the screen)";
    report += ":\n";
    for (size_t r = 0; r < std::max(want.size(), have.size()); ++r) {
        // The longer text decides how far the loop runs; a null pointer marks the side that has no
        // such row.
        const std::string* w = r < want.size() ? &want[r] : nullptr;
        const std::string* h = r < have.size() ? &have[r] : nullptr;
        if (w && h && *w == *h) continue;
        std::string label = "row " + std::string(r + 1 < 10 ? " " : "") + std::to_string(r + 1);
        report += label + " expected: " + (w ? "|" + *w + "|" : "(none)") + "\n";
        report += "         actual: " + (h ? "|" + *h + "|" : "(none)") + "\n";
    }
    report += "The screen now, to paste into the test:\n" + ScreenLiteral(have);
    // This failure is not fatal, so the test goes on after it.
    ADD_FAILURE_AT(file, line) << report;
}
