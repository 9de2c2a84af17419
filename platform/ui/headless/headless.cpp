#include "platform/ui/headless/headless.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace {

struct HeadlessState {
    std::deque<int> answers;
    bool answersRead = false;
    std::vector<HeadlessShown> shown;
    UiGrid screen;
    int rows = 24, cols = 80;
    int escapeAfterPolls = 0;
};

HeadlessState& H() {
    static HeadlessState h;
    return h;
}

int AnswerFromWord(std::string_view w) {
    if (w == "YES") return UI_ANSWER_YES;
    if (w == "NO") return UI_ANSWER_NO;
    if (w == "CANCEL") return UI_ANSWER_CANCEL;
    if (w == "OK") return UI_ANSWER_OK;
    return 0;
}

void ParseAnswers(const char* list) {
    HeadlessState& h = H();
    h.answers.clear();
    h.answersRead = true;
    if (!list) return;
    std::string word;
    for (const char* p = list;; ++p) {
        if (*p == ',' || *p == 0) {
            std::string up;
            for (char c : word)
                if (c != ' ') up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (!up.empty()) h.answers.push_back(AnswerFromWord(up));
            word.clear();
            if (*p == 0) break;
        } else {
            word += *p;
        }
    }
}

bool AnswerFits(int answer, int type) {
    switch (type) {
        case UI_BOX_OK:
            return answer == UI_ANSWER_OK;
        case UI_BOX_OKCANCEL:
            return answer == UI_ANSWER_OK || answer == UI_ANSWER_CANCEL;
        case UI_BOX_YESNO:
            return answer == UI_ANSWER_YES || answer == UI_ANSWER_NO;
        case UI_BOX_YESNOCANCEL:
            return answer == UI_ANSWER_YES || answer == UI_ANSWER_NO || answer == UI_ANSWER_CANCEL;
    }
    return false;
}

bool WaitInput() {
    return false;
}

int MessageBox(std::string_view text, std::string_view title, int type, int defaultAnswer) {
    HeadlessState& h = H();
    if (!h.answersRead) ParseAnswers(std::getenv("VEK_ANSWERS"));
    int answer = defaultAnswer;
    // A plain OK box takes no scripted answer: it only informs.
    if (type != UI_BOX_OK && !h.answers.empty()) {
        int a = h.answers.front();
        h.answers.pop_front();
        if (AnswerFits(a, type)) answer = a;
    }
    h.shown.push_back({"box", std::string(text), std::string(title), answer});
    return answer;
}

void StatusText(std::string_view text) {
    if (text.empty()) return;
    H().shown.push_back({"status", std::string(text), "", 0});
}

void Present(const UiGrid& grid) {
    H().screen = grid;
}

void GridSize(int* rows, int* cols) {
    *rows = H().rows;
    *cols = H().cols;
}

// Headless takes no keys; only a scripted Escape arrives.
void PollInput() {
    HeadlessState& h = H();
    if (h.escapeAfterPolls <= 0 || --h.escapeAfterPolls > 0) return;
    UiMsg m;
    m.window = UiGetFocus() ? UiGetFocus() : UiMainWindow();
    m.code = UI_KEY;
    m.key.code = UIK_ESCAPE;
    UiPost(std::move(m));
}

const UiBackend kHeadless = {
    "headless", WaitInput, MessageBox, nullptr, nullptr,   StatusText,
    Present,    GridSize,  nullptr,    nullptr, PollInput,
};

}  // namespace

const UiBackend* HeadlessBackend() {
    return &kHeadless;
}

void HeadlessSetAnswers(const char* list) {
    if (list)
        ParseAnswers(list);
    else
        ParseAnswers(std::getenv("VEK_ANSWERS"));
}

void HeadlessEscapeAfterPolls(int n) {
    H().escapeAfterPolls = n;
}

const std::vector<HeadlessShown>& HeadlessShownList() {
    return H().shown;
}
void HeadlessClearShown() {
    H().shown.clear();
}
const UiGrid& HeadlessLastScreen() {
    return H().screen;
}

void HeadlessSetSize(int rows, int cols) {
    H().rows = rows;
    H().cols = cols;
}

std::string HeadlessScreenText() {
    const UiGrid& g = H().screen;
    std::string out;
    for (int r = 0; r < g.rows; ++r) {
        std::string line;
        for (int c = 0; c < g.cols; ++c) {
            unsigned char ch = g.cells[static_cast<size_t>(r) * g.cols + c].ch;
            line += (ch < 0x20 || ch == 0x7f) ? '.' : static_cast<char>(ch);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line;
        out += '\n';
    }
    return out;
}

void HeadlessPrintReport() {
    std::string screen = HeadlessScreenText();
    if (!screen.empty()) std::fputs(screen.c_str(), stdout);
    for (const HeadlessShown& s : H().shown)
        std::printf("[%s] %s\n", s.kind.c_str(), s.text.c_str());
    std::fflush(stdout);
}
