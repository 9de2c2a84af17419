/*
 * Lays a message box out as a grid of coloured cells and turns input messages into its answer.
 * TermBoxLayout must come first: it wraps the text, sizes and centres the box, and fills in the
 * buttons and the focus that the other two functions rely on. TermBoxInput then takes one message
 * at a time and either returns an answer or moves the focus and repaints the buttons in the same
 * grid. Nothing here draws on the screen; the caller shows the cells at the box's top and left.
 */
#include "platform/ui/term/logic/termbox.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Palette indexes: black on silver for the box, white on navy for the title bar, the buttons
// black on white and the focused one white on blue.
constexpr unsigned char kBody = 0x02;
// The high digit is the foreground and the low digit the background, so 0x38 is white (3) on navy
// (8).
constexpr unsigned char kTitle = 0x38;
constexpr unsigned char kButton = 0x03;
constexpr unsigned char kFocused = 0x3A;

const char* Label(int answer) {
    switch (answer) {
        case UI_ANSWER_OK:
            return "OK";
        case UI_ANSWER_CANCEL:
            return "Cancel";
        case UI_ANSWER_YES:
            return "Yes";
        case UI_ANSWER_NO:
            return "No";
    }
    return "";
}

std::vector<int> Answers(int type) {
    switch (type) {
        case UI_BOX_OKCANCEL:
            return {UI_ANSWER_OK, UI_ANSWER_CANCEL};
        case UI_BOX_YESNO:
            return {UI_ANSWER_YES, UI_ANSWER_NO};
        case UI_BOX_YESNOCANCEL:
            return {UI_ANSWER_YES, UI_ANSWER_NO, UI_ANSWER_CANCEL};
    }
    // An unknown type still gets a button, so the focus index is valid and the box can be
    // answered.
    return {UI_ANSWER_OK};
}

std::vector<std::string> Wrap(std::string_view text, int width) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        // The body runs at least once, so an empty paragraph still gives its blank line.
        do {
            if (para.size() <= static_cast<size_t>(width)) {
                lines.emplace_back(para);
                break;
            }
            // The search starts at index width, one past the last character that fits, so a word
            // that exactly fills the line stays whole. With width 10, "hello world foo" is cut at
            // blank 5 into "hello" and "world foo".
            size_t cut = para.rfind(' ', static_cast<size_t>(width));
            // A word longer than the line has no usable blank and is cut hard at the width; a cut
            // of 0 would make no progress.
            if (cut == std::string_view::npos || cut == 0) cut = static_cast<size_t>(width);
            lines.emplace_back(para.substr(0, cut));
            para.remove_prefix(cut);
            while (!para.empty() && para.front() == ' ') para.remove_prefix(1);
        } while (!para.empty());
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    // May be empty, because trailing blank lines are dropped; the caller then adds one line
    // itself.
    return lines;
}

void Put(UiGrid* g, int row, int col, std::string_view text, unsigned char color) {
    for (size_t i = 0; i < text.size(); ++i) {
        int c = col + static_cast<int>(i);
        // Characters outside the grid are skipped one by one, so text wider than a clamped box is
        // clipped at its edge.
        if (row < 0 || row >= g->rows || c < 0 || c >= g->cols) continue;
        UiCell& cell = g->cells[static_cast<size_t>(row) * g->cols + c];
        cell.ch = static_cast<unsigned char>(text[i]);
        cell.color = color;
    }
}

}  // namespace

void TermBoxLayout(TermBox* box, std::string_view text, std::string_view title, int type,
                   int defaultAnswer, int screenRows, int screenCols) {
    box->type = type;
    std::vector<int> answers = Answers(type);
    // Kept between 10 and 70: a screen of 80 columns wraps at 70, one of 60 at 54, and one of 12
    // at 10.
    int textWidth = std::max(10, std::min(70, screenCols - 6));
    std::vector<std::string> lines = Wrap(text, textWidth);
    if (lines.empty()) lines.emplace_back();
    int maxLines = std::max(1, screenRows - 6);
    // On 24 rows at most 18 lines stay, and the last of them gives way to the dots that show the
    // cut.
    if (static_cast<int>(lines.size()) > maxLines) {
        lines.resize(static_cast<size_t>(maxLines));
        lines.back() = "...";
    }
    // A button is its label plus 4 cells but at least 8, with 2 blanks between buttons. Yes, No
    // and Cancel take 8 + 8 + 10 and two gaps, 30 in all; the gap counted after the last one is
    // taken off again.
    int buttonsWidth = 0;
    for (int a : answers)
        buttonsWidth += std::max(8, static_cast<int>(std::string_view(Label(a)).size()) + 4) + 2;
    buttonsWidth -= 2;
    int inner = std::max(buttonsWidth, static_cast<int>(title.size()) + 2);
    for (const std::string& l : lines) inner = std::max(inner, static_cast<int>(l.size()));
    int width = std::min(inner + 4, std::max(screenCols, 1));
    // The 5 extra rows are the title, a blank below it, a blank under the text, the buttons and a
    // blank at the bottom.
    int height = std::min(static_cast<int>(lines.size()) + 5, std::max(screenRows, 1));
    box->cells.rows = height;
    box->cells.cols = width;
    box->cells.cells.assign(static_cast<size_t>(width) * height, UiCell{' ', kBody});
    box->top = std::max(0, (screenRows - height) / 2);
    box->left = std::max(0, (screenCols - width) / 2);
    Put(&box->cells, 0, 0, std::string(static_cast<size_t>(width), ' '), kTitle);
    std::string t(title.substr(0, static_cast<size_t>(std::max(0, width - 2))));
    Put(&box->cells, 0, (width - static_cast<int>(t.size())) / 2, t, kTitle);
    for (size_t i = 0; i < lines.size(); ++i)
        Put(&box->cells, 2 + static_cast<int>(i), 2, lines[i], kBody);
    box->buttonRow = height - 2;
    box->buttons.clear();
    int col = std::max(0, (width - buttonsWidth) / 2);
    // Stays on the first button when the default answer is not one this type of box offers.
    box->focus = 0;
    for (int a : answers) {
        int w = std::max(8, static_cast<int>(std::string_view(Label(a)).size()) + 4);
        if (a == defaultAnswer) box->focus = static_cast<int>(box->buttons.size());
        box->buttons.push_back({a, col, w});
        col += w + 2;
    }
    TermBoxPaintButtons(box);
}

void TermBoxPaintButtons(TermBox* box) {
    for (size_t i = 0; i < box->buttons.size(); ++i) {
        const TermBoxButton& b = box->buttons[i];
        std::string label = Label(b.answer);
        std::string cell(static_cast<size_t>(b.width), ' ');
        // An odd remainder goes to the right: "Yes" in 8 cells has 2 blanks before it and 3 after.
        cell.replace(static_cast<size_t>(b.width - static_cast<int>(label.size())) / 2,
                     label.size(), label);
        Put(&box->cells, box->buttonRow, b.col, cell,
            static_cast<int>(i) == box->focus ? kFocused : kButton);
    }
}

int TermBoxInput(TermBox* box, const UiMsg& msg) {
    auto has = [&](int answer) {
        return std::any_of(box->buttons.begin(), box->buttons.end(),
                           [&](const TermBoxButton& b) { return b.answer == answer; });
    };
    int n = static_cast<int>(box->buttons.size());
    if (msg.code == UI_CHAR) {
        if (msg.key.ch == ' ') return box->buttons[static_cast<size_t>(box->focus)].answer;
        // The labels of one box type start with different letters, so the order of the buttons
        // does not matter here.
        for (const TermBoxButton& b : box->buttons)
            if (std::tolower(msg.key.ch) ==
                std::tolower(static_cast<unsigned char>(Label(b.answer)[0])))
                return b.answer;
        return 0;
    }
    if (msg.code == UI_MOUSE) {
        // Only a press of the first button counts; a release arrives with code 0 and a drag with
        // -1.
        if (msg.id != 1 || msg.key.code < 1 || msg.y != box->top + box->buttonRow) return 0;
        for (const TermBoxButton& b : box->buttons)
            if (msg.x >= box->left + b.col && msg.x < box->left + b.col + b.width) return b.answer;
        return 0;
    }
    if (msg.code != UI_KEY) return 0;
    switch (msg.key.code) {
        case UIK_ENTER:
            return box->buttons[static_cast<size_t>(box->focus)].answer;
        case UIK_ESCAPE:
            if (has(UI_ANSWER_CANCEL)) return UI_ANSWER_CANCEL;
            // A box with OK alone closes on Escape, while a Yes/No box ignores it because neither
            // answer means cancel.
            if (box->type == UI_BOX_OK) return UI_ANSWER_OK;
            return 0;
        case UIK_TAB:
        case UIK_RIGHT:
        case UIK_DOWN:
            box->focus = (box->focus + 1) % n;
            break;
        case UIK_BACKTAB:
        case UIK_LEFT:
        case UIK_UP:
            // Adding n first keeps the left side from going negative: with 3 buttons, focus 0
            // moves to 2.
            box->focus = (box->focus + n - 1) % n;
            break;
        default:
            return 0;
    }
    TermBoxPaintButtons(box);
    return 0;
}
