/*
 * Opens files in edit tasks, fills and runs the command field, and reads the painted grid back for
 * the tests. The readers paint before they look, so a test sees the effect of its last key without
 * asking for a paint. Rows and columns come in counted from 1 and are turned into 0-based grid
 * indexes here.
 */
#include "tests/support/tolmar_fixture.h"

#include "core/edit/tasklife.h"
#include "core/files/fileopen.h"
#include "panel/editview.h"
#include "panel/fieldedit.h"
#include "panel/painter.h"
#include "tests/support/screen_check.h"

std::string TolmarScreen::Open(const std::vector<std::string>& lines, const std::string& name) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    std::string path = ts.WriteFile(name, text);
    EXPECT_EQ(FileOpenInEditor(s, path, 'E'), 0);
    if (Task* t = T()) EditViewRefresh(t);
    PanelCursorToCommandField(P());
    ts.ClearMessages();
    return path;
}

// The loop ends when no task is current, so it counts on TaskDestroy to move s->currentTask on.
void TolmarScreen::TearDown() {
    while (Task* t = T()) TaskDestroy(t);
}

void TolmarScreen::Field(std::string_view text) {
    PanelSetCommandField(P(), text);
    PanelCursorToCommandField(P());
}

void TolmarScreen::Command(std::string_view text) {
    Field(text);
    // Ctrl matches the default key3270 of EnterStyle; a test that sets another key there has to
    // press it itself.
    Key(UIK_ENTER, PanelProfileState(s)->enterStyle == "3270" ? UIM_CTRL : 0);
}

std::string TolmarScreen::Row(int r) {
    PanelPaint(s);
    std::string line;
    const UiGrid& g = P()->grid;
    for (int c = 0; c < g.cols; ++c)
        line += static_cast<char>(g.cells[static_cast<size_t>(r - 1) * g.cols + c].ch);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string TolmarScreen::Screen() {
    PanelPaint(s);
    return ScreenText(P()->grid);
}

void TolmarScreen::ExpectScreen(std::string_view expected, const char* file, int line) {
    ExpectScreenText(Screen(), expected, file, line);
}

std::string TolmarScreen::Cells(int r, int c, int n) {
    PanelPaint(s);
    std::string out;
    const UiGrid& g = P()->grid;
    // Stops at the right edge, so the result can be shorter than n: on 80 columns, c = 78 and n =
    // 5 give three characters.
    for (int i = 0; i < n && c - 1 + i < g.cols; ++i)
        out += static_cast<char>(g.cells[static_cast<size_t>(r - 1) * g.cols + c - 1 + i].ch);
    return out;
}

int TolmarScreen::ColorAt(int r, int c) {
    PanelPaint(s);
    const UiGrid& g = P()->grid;
    return g.cells[static_cast<size_t>(r - 1) * g.cols + c - 1].color;
}

int TolmarScreen::ElementColor(int element) {
    int fg = 0, bg = 0;
    PanelColorSelectorGet(s, element, &fg, &bg);
    return fg * 16 + bg;
}

bool TolmarScreen::Shown(std::string_view text) const {
    for (const std::string& m : ts.Messages())
        if (m == text) return true;
    return false;
}
