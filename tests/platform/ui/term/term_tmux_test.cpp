// The Tolmar edition in a real terminal: tmux runs it in an 80 x 24 pane; the tests read the
// screen back and check that the terminal is handed back as it was, whatever ends the program.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

bool HaveTmux() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/tmux").c_str(), X_OK) == 0) return true;
    return false;
}

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string ReadAll(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// One cell of a captured line: its character and its colours as the SGR codes set them.
struct Cell {
    std::string ch;
    std::string fg, bg;
};

// Splits a `capture-pane -e` line into cells, following the colour codes.
std::vector<Cell> Cells(const std::string& line) {
    std::vector<Cell> cells;
    std::string fg, bg;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
            size_t end = line.find('m', i);
            if (end == std::string::npos) break;
            std::vector<std::string> p;
            std::stringstream ss(line.substr(i + 2, end - i - 2));
            for (std::string part; std::getline(ss, part, ';');) p.push_back(part);
            if (p.empty()) p.push_back("0");
            for (size_t k = 0; k < p.size(); ++k) {
                int v = std::atoi(p[k].c_str());
                if (v == 0) {
                    fg.clear();
                    bg.clear();
                } else if ((v == 38 || v == 48) && k + 1 < p.size()) {
                    size_t n = p[k + 1] == "5" ? 2 : 4;
                    std::string value;
                    for (size_t j = k + 1; j <= k + n && j < p.size(); ++j) value += p[j] + ",";
                    (v == 38 ? fg : bg) = value;
                    k += n;
                } else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97) || v == 39) {
                    fg = p[k];
                } else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107) || v == 49) {
                    bg = p[k];
                }
            }
            i = end + 1;
            continue;
        }
        size_t len = 1;
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c >= 0xC0) len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        cells.push_back({line.substr(i, len), fg, bg});
        i += len;
    }
    return cells;
}

// Cells from a column (0-based) that keep its background.
int RunOfBackground(const std::vector<Cell>& cells, size_t from) {
    if (from >= cells.size()) return 0;
    size_t i = from;
    while (i < cells.size() && cells[i].bg == cells[from].bg) ++i;
    return static_cast<int>(i - from);
}

class TolmarInTmux : public ::testing::Test {
   protected:
    void SetUp() override {
        if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
        std::string tmpl = (std::filesystem::temp_directory_path() / "vektmux.XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        socket_ = "vektest-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::ofstream(dir_ + "/tmux.conf") << "set -g default-terminal tmux-256color\n";
        // The user's folders exist already, as after a first start: no box asks to be read, and
        // the profile knows the user (the first start's set-up dialogs have their own tests).
        struct passwd* pw = getpwuid(getuid());
        ASSERT_NE(pw, nullptr);
        userSystem_ = dir_ + "/rw/System/" + pw->pw_name;
        std::filesystem::create_directories(userSystem_);
        std::ofstream(userSystem_ + "/VEKRQ.prf") << "ZONETIME=TRUE\n";
        std::filesystem::create_directories(dir_ + "/rw/Temp/" + pw->pw_name);
        std::string env = " -e LANG=C.UTF-8 -e VEK_UI=term -e VEKRQ70RW=" + Quote(dir_ + "/rw") +
                          " -e ASAN_OPTIONS=detect_leaks=0";
        ASSERT_EQ(
            Tmux("-f " + Quote(dir_ + "/tmux.conf") + " new-session -d -x 80 -y 24" + env + " sh"),
            0);
        started_ = true;
    }

    void TearDown() override {
        if (started_) Tmux("kill-server");
        if (!dir_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
        }
    }

    int Tmux(const std::string& args, std::string* out = nullptr) {
        std::string cmd = "env -u TMUX tmux -L " + Quote(socket_) + " " + args + " 2>/dev/null";
        FILE* f = popen(cmd.c_str(), "r");
        if (!f) return -1;
        std::string text;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        int rc = pclose(f);
        if (out) *out = text;
        return rc;
    }

    // Types a shell command line into the pane.
    void Type(const std::string& line) {
        Tmux("send-keys -t 0 -l " + Quote(line));
        Tmux("send-keys -t 0 Enter");
    }

    std::vector<std::string> Screen(bool colours = false) {
        std::string text;
        Tmux(std::string("capture-pane -p -t 0") + (colours ? " -e" : ""), &text);
        std::vector<std::string> lines;
        std::stringstream ss(text);
        for (std::string line; std::getline(ss, line);) lines.push_back(line);
        return lines;
    }

    std::string Format(const std::string& format) {
        std::string text;
        Tmux("display-message -p -t 0 " + Quote(format), &text);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }

    // Waits (at most 15 seconds) for the condition; false when it never came.
    bool WaitFor(const std::function<bool()>& ok) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < end) {
            if (ok()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return ok();
    }

    bool FileReady(const std::string& name) {
        return WaitFor([&] {
            std::string s = ReadAll(dir_ + "/" + name);
            return !s.empty() && s.back() == '\n';
        });
    }

    // The panel is up: its command row, labelled " Option" under a legacy menu (the primary
    // option menu of a start without files) and "Command" elsewhere.
    bool PanelShown() {
        return WaitFor([&] {
            std::vector<std::string> lines = Screen();
            return !lines.empty() && (lines[0].rfind(" COMMAND ===>", 0) == 0 ||
                                      lines[0].rfind("  OPTION ===>", 0) == 0);
        });
    }

    std::string Bin() const { return std::string(VEK_BIN_DIR) + "/TolmarEdition"; }

    // The program started from the pane's shell, its process id written to a file.
    std::string StartLine(const std::string& args = "") const {
        return "sh -c " +
               Quote("echo $$ > " + Quote(dir_ + "/pid") + "; exec " + Quote(Bin()) + args);
    }

    // The program started in ModernH style under a menu bar of these entries.
    void StartUnderMenuBar(const std::string& entries) {
        std::ofstream(userSystem_ + "/VEKRQ.prf") << "ZONETIME=TRUE\nZMENUSTYLE=ModernH\n";
        std::ofstream(userSystem_ + "/OptionsMenuBar.txt") << "MENU\n" << entries << "MENUEND\n";
        for (const char* f : {"before", "after", "pid", "rc"})
            std::filesystem::remove(dir_ + "/" + f);
        Type("clear; stty -g > " + Quote(dir_ + "/before"));
        Type(StartLine());
    }
    pid_t ProgramPid() {
        if (!FileReady("pid")) return -1;
        return static_cast<pid_t>(std::atoi(ReadAll(dir_ + "/pid").c_str()));
    }

    // Starts the program from the pane's shell, noting the terminal's modes first.
    pid_t StartProgram(const std::string& args = "") {
        for (const char* f : {"before", "after", "pid", "rc"})
            std::filesystem::remove(dir_ + "/" + f);
        Type("clear; stty -g > " + Quote(dir_ + "/before"));
        Type(StartLine(args));
        if (!PanelShown()) return -1;
        return ProgramPid();
    }

    // Waits for the program to be gone, then notes its exit status and the terminal's modes.
    bool AfterProgram(pid_t pid) {
        if (!WaitFor([&] { return kill(pid, 0) != 0; })) return false;
        Type("echo $? > " + Quote(dir_ + "/rc") + "; stty -g > " + Quote(dir_ + "/after"));
        return FileReady("after");
    }

    // Every terminal mode the program may set is off again.
    void ExpectTerminalGivenBack() {
        EXPECT_EQ(Format("#{alternate_on}"), "0");
        EXPECT_EQ(
            Format("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}#{mouse_standard_flag}"),
            "0000");
        EXPECT_EQ(Format("#{cursor_flag}"), "1");
        EXPECT_EQ(Format("#{keypad_flag}#{keypad_cursor_flag}"), "00");
        EXPECT_EQ(ReadAll(dir_ + "/before"), ReadAll(dir_ + "/after"));
    }

    bool ScreenHas(const std::string& text) {
        for (const std::string& line : Screen())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // The row of a text on the screen, -1 when none shows it.
    int RowOf(const std::string& text) {
        std::vector<std::string> lines = Screen();
        for (size_t r = 0; r < lines.size(); ++r)
            if (lines[r].find(text) != std::string::npos) return static_cast<int>(r);
        return -1;
    }
    std::string Shown() {
        std::string all;
        for (const std::string& line : Screen()) all += line + "\n";
        return all;
    }
    // A cell of the screen: the capture gives each colour change once, so a row takes the
    // colours the rows above it left.
    Cell CellAt(size_t row, size_t col) {
        std::vector<std::string> lines = Screen(true);
        std::string above;
        for (size_t r = 0; r < row && r < lines.size(); ++r) above += lines[r];
        const size_t skip = Cells(above).size();
        std::vector<Cell> cells = Cells(above + (row < lines.size() ? lines[row] : ""));
        return skip + col < cells.size() ? cells[skip + col] : Cell{};
    }
    // A left click at a 0-based screen cell, as an SGR mouse report.
    void Click(int row, int col) {
        const std::string at = std::to_string(col + 1) + ";" + std::to_string(row + 1);
        Tmux("send-keys -t 0 -l " + Quote("\x1b[<0;" + at + "M\x1b[<0;" + at + "m"));
    }

    // Types a command into the command field and presses Enter.
    void Command(const std::string& text) {
        Tmux("send-keys -t 0 -l " + Quote(text));
        Tmux("send-keys -t 0 Enter");
    }

    // Presses named keys ("Tab Down C-j") in the pane.
    void Keys(const std::string& names) { Tmux("send-keys -t 0 " + names); }

    // Types a command into the command field and presses the Enter function of the 3270 style.
    void Enter(const std::string& text) {
        Tmux("send-keys -t 0 -l " + Quote(text));
        Keys("C-j");
    }

    std::string dir_;
    std::string userSystem_;
    std::string socket_;
    bool started_ = false;
};

}  // namespace

TEST_F(TolmarInTmux, DrawsThePanelAndFollowsAResize) {
    pid_t pid = StartProgram();
    ASSERT_GT(pid, 0);
    // Started without a file: the primary option menu.
    EXPECT_TRUE(WaitFor([&] { return ScreenHas("0  Settings"); }));
    EXPECT_EQ(Format("#{alternate_on}"), "1");
    EXPECT_EQ(Format("#{mouse_sgr_flag}"), "1");
    // The primary option menu titles the window.
    EXPECT_EQ(
        Format("#{pane_title}"),
        " VEK/TolmarEdition 7.0 Primary Option Panel  (3270-ENTER = Ctrl+Enter,  CR = Enter)");
    // The caret waits in the command field, which runs from column 15 to 79.
    EXPECT_EQ(Format("#{cursor_x},#{cursor_y}"), "14,0");
    std::vector<std::string> lines = Screen(true);
    ASSERT_EQ(lines.size(), 24u);
    std::vector<Cell> command = Cells(lines[0]);
    ASSERT_GE(command.size(), 79u);
    EXPECT_NE(command[14].bg, command[1].bg);
    EXPECT_EQ(RunOfBackground(command, 14), 65);
    // The status row's field spans columns 2 to 79 in its own colours.
    std::vector<Cell> status = Cells(lines[23]);
    ASSERT_GE(status.size(), 79u);
    EXPECT_EQ(RunOfBackground(status, 1), 78);
    EXPECT_NE(status[1].bg, command[1].bg);

    Tmux("resize-window -t 0 -x 100 -y 30");
    EXPECT_TRUE(WaitFor([&] {
        std::vector<std::string> l = Screen(true);
        return l.size() == 30 && RunOfBackground(Cells(l[0]), 14) == 85 &&
               RunOfBackground(Cells(l[29]), 1) == 98;
    }));

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(AfterProgram(pid));
    EXPECT_EQ(ReadAll(dir_ + "/rc"), "143\n");
    ExpectTerminalGivenBack();
}

TEST_F(TolmarInTmux, CtrlZSuspendsAndTheResumedProgramRedraws) {
    pid_t pid = StartProgram();
    ASSERT_GT(pid, 0);
    Tmux("send-keys -t 0 C-z");
    ASSERT_TRUE(WaitFor([&] {
        for (const std::string& line : Screen())
            if (line.find("Stopped") != std::string::npos) return true;
        return false;
    }));
    Type("stty -g > " + Quote(dir_ + "/after"));
    ASSERT_TRUE(FileReady("after"));
    ExpectTerminalGivenBack();

    Type("clear; fg");
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Format("#{alternate_on}"), "1");
    EXPECT_EQ(Format("#{mouse_sgr_flag}"), "1");
    std::filesystem::remove(dir_ + "/after");
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(AfterProgram(pid));
    ExpectTerminalGivenBack();
}

TEST_F(TolmarInTmux, FatalSignalsGiveTheTerminalBack) {
    for (int sig : {SIGINT, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT}) {
        SCOPED_TRACE(strsignal(sig));
        pid_t pid = StartProgram();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(kill(pid, sig), 0);
        ASSERT_TRUE(AfterProgram(pid));
        EXPECT_NE(ReadAll(dir_ + "/rc"), "0\n");
        ExpectTerminalGivenBack();
    }
}

TEST_F(TolmarInTmux, CommandRowLegendAndStatusWithAFileAndEndGivesTheTerminalBack) {
    std::ofstream(userSystem_ + "/VEKRQ.prf")
        << "ZONETIME=TRUE\nZPFSHOW=TRUE\nZENTER.STYLE=Standard\n";
    std::ofstream(dir_ + "/a.txt") << "hello\n";
    pid_t pid = StartProgram(" " + Quote(dir_ + "/a.txt"));
    ASSERT_GT(pid, 0);
    // The file opens as a task: no box has anything to say.
    EXPECT_FALSE(ScreenHas("VEK Message"));
    std::vector<std::string> lines = Screen(true);
    ASSERT_EQ(lines.size(), 24u);
    std::vector<Cell> command = Cells(lines[0]);
    ASSERT_GE(command.size(), 79u);
    std::string label;
    for (size_t i = 1; i <= 12; ++i) label += command[i].ch;
    EXPECT_EQ(label, "COMMAND ===>");  // from column 2
    EXPECT_EQ(command[0].ch, " ");
    // The PF legend above the status row: twelve keys of five cells after a margin of four.
    std::vector<std::string> plain = Screen();
    ASSERT_EQ(plain.size(), 24u);
    EXPECT_EQ(plain[22].substr(0, 16), "     F1    F2   ");
    EXPECT_NE(plain[22].find("F12"), std::string::npos);
    std::vector<Cell> legend = Cells(lines[22]);
    ASSERT_GE(legend.size(), 10u);
    EXPECT_NE(legend[5].bg, legend[0].bg);  // the key buttons have colours of their own
    std::vector<Cell> status = Cells(lines[23]);
    ASSERT_GE(status.size(), 79u);
    EXPECT_EQ(RunOfBackground(status, 1), 78);
    EXPECT_NE(status[1].bg, command[1].bg);

    Command("end");
    ASSERT_TRUE(AfterProgram(pid));
    EXPECT_EQ(ReadAll(dir_ + "/rc"), "0\n");
    ExpectTerminalGivenBack();
}

TEST_F(TolmarInTmux, ExitClosesTheProgramAndKeepsTheTypedCommand) {
    // The 3270 Enter style with Enter as its Enter key.
    std::ofstream(userSystem_ + "/VEKRQ.prf")
        << "ZONETIME=TRUE\nZENTER.KEY.3270=Enter\nZENTER.KEY.CR=Ctrl+Enter\n";
    pid_t pid = StartProgram();
    ASSERT_GT(pid, 0);
    Command("exit");
    ASSERT_TRUE(AfterProgram(pid));
    EXPECT_EQ(ReadAll(dir_ + "/rc"), "0\n");
    ExpectTerminalGivenBack();
    EXPECT_EQ(ReadAll(userSystem_ + "/VEKPcmdHistory.txt"), "exit\n");
    EXPECT_NE(ReadAll(userSystem_ + "/VEKRQ.prf").find("ZENTER.KEY.3270=Enter\n"),
              std::string::npos);
}

TEST_F(TolmarInTmux, LineCommandChangeSaveAndEndEditTheFileOnDisk) {
    // The shipped Enter style: 3270, the Enter function on Ctrl+Enter, which a terminal sends as
    // Ctrl+J when it cannot tell Ctrl+Enter from Enter.
    std::string path = dir_ + "/fixture.txt";
    std::ofstream(path) << "alpha a\nbravo a\ncharlie\ndelta a\necho\n";
    pid_t pid = StartProgram(" " + Quote(path));
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitFor([&] { return ScreenHas("charlie"); }));
    // Tab: the task's first row, column 1; three rows down is line 3's prefix.
    Keys("Tab Down Down Down");
    Tmux("send-keys -t 0 -l D");
    Keys("C-j");
    ASSERT_TRUE(WaitFor([&] { return !ScreenHas("charlie"); }));
    EXPECT_TRUE(ScreenHas("delta a"));
    Keys("Home");
    Enter("CHANGE a b ALL");
    ASSERT_TRUE(WaitFor([&] { return ScreenHas("Changed 7 occurrences in 3 lines."); }));
    Keys("Enter");  // the box goes
    ASSERT_TRUE(WaitFor([&] { return !ScreenHas("Changed 7"); }));
    std::vector<std::string> lines = Screen();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[2].substr(0, 14), "==CHG> blphb b");
    EXPECT_EQ(lines[3].substr(0, 14), "==CHG> brbvo b");
    EXPECT_EQ(lines[4].substr(0, 14), "==CHG> deltb b");
    EXPECT_EQ(lines[5].substr(0, 11), "000004 echo");
    Keys("Home");  // CHANGE put the cursor on the first change
    Enter("SAVE");
    ASSERT_TRUE(WaitFor([&] { return ScreenHas("File saved"); }));
    EXPECT_EQ(ReadAll(path), "blphb b\nbrbvo b\ndeltb b\necho\n");
    Keys("Enter");  // the box goes
    ASSERT_TRUE(WaitFor([&] { return !ScreenHas("File saved"); }));
    Enter("END");
    ASSERT_TRUE(AfterProgram(pid));
    EXPECT_EQ(ReadAll(dir_ + "/rc"), "0\n");
    ExpectTerminalGivenBack();
    EXPECT_EQ(ReadAll(path), "blphb b\nbrbvo b\ndeltb b\necho\n");
}

TEST_F(TolmarInTmux, TextTypedAfterInsertGoesIntoTheNewLine) {
    std::string path = dir_ + "/fixture.txt";
    std::ofstream(path) << "alpha\nbravo\ncharlie\ndelta\n";
    pid_t pid = StartProgram(" " + Quote(path));
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitFor([&] { return ScreenHas("charlie"); }));
    Keys("Tab Down Down");  // line 2's prefix
    Tmux("send-keys -t 0 -l i");
    Keys("C-j");
    ASSERT_TRUE(WaitFor([&] { return ScreenHas("000004 charlie"); }));
    Tmux("send-keys -t 0 -l 'NEW TEXT'");
    ASSERT_TRUE(WaitFor([&] { return ScreenHas("NEW TEXT"); }));
    std::vector<std::string> lines = Screen();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[3].substr(0, 12), "000002 bravo");
    EXPECT_EQ(lines[4].substr(0, 15), "       NEW TEXT");
    EXPECT_EQ(lines[5].substr(0, 14), "000004 charlie");
    Keys("Home");
    Enter("SAVE");
    ASSERT_TRUE(WaitFor([&] { return ScreenHas("File saved"); }));
    EXPECT_EQ(ReadAll(path), "alpha\nbravo\nNEW TEXT\ncharlie\ndelta\n");
    Keys("Enter");  // the box goes
    ASSERT_TRUE(WaitFor([&] { return !ScreenHas("File saved"); }));
    Enter("END");
    ASSERT_TRUE(AfterProgram(pid));
    ExpectTerminalGivenBack();
}

TEST_F(TolmarInTmux, FunctionKeysWithModifiersAreTheirPfKeys) {
    // No key is mapped: each says which one it was.
    std::ofstream(userSystem_ + "/OptionsPFKeys.txt") << "";
    std::ofstream(userSystem_ + "/OptionsAltKeys.txt") << "";
    pid_t pid = StartProgram();
    ASSERT_GT(pid, 0);
    struct Case {
        const char* keys;
        const char* message;
    };
    const Case cases[] = {
        {"S-F3", "F15 has no mapping value"},     {"C-M-F3", "F27 has no mapping value"},
        {"M-F3", "F39 has no mapping value"},     {"F5", "F5 has no mapping value, see OPTIONS"},
        {"M-x", "ALT + X  has no mapping value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Keys(c.keys);
        EXPECT_TRUE(WaitFor([&] { return ScreenHas(c.message); }));
        Keys("Enter");
        EXPECT_TRUE(WaitFor([&] { return !ScreenHas("has no mapping value"); }));
    }
    Enter("EXIT");
    ASSERT_TRUE(AfterProgram(pid));
    ExpectTerminalGivenBack();
}

TEST_F(TolmarInTmux, NarrowerThanTheMinimumSaysSo) {
    pid_t pid = StartProgram();
    ASSERT_GT(pid, 0);
    Tmux("resize-window -t 0 -x 30 -y 24");
    EXPECT_TRUE(WaitFor([&] { return ScreenHas("At minimum VEK width."); }));
    Keys("Enter");
    Tmux("resize-window -t 0 -x 80 -y 24");
    EXPECT_TRUE(WaitFor([&] { return !ScreenHas("At minimum VEK width.") && PanelShown(); }));
    // On a busy machine a size reported late can bring the message back after the check above:
    // it is answered, and EXIT typed again.
    for (int attempt = 0; attempt < 3 && kill(pid, 0) == 0; ++attempt) {
        if (ScreenHas("At minimum VEK width.")) Keys("Enter");
        Enter("EXIT");
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end && kill(pid, 0) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(AfterProgram(pid));
    ExpectTerminalGivenBack();
}

// The terminal goes away (the tmux server is killed, as when an ssh link drops) with a change not
// saved and a box on the screen: nobody answers for the user, the file stays as it was, the lines
// are kept in a copy, and the next start names it.
TEST_F(TolmarInTmux, HangUpKeepsUnsavedLinesInACopyAndNeverWritesTheFile) {
    std::string path = dir_ + "/fixture.txt";
    std::ofstream(path) << "alpha a\nbravo\n";
    pid_t pid = StartProgram(" " + Quote(path));
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitFor([&] { return ScreenHas("bravo"); }));
    Keys("Home");
    Enter("CHANGE a b ALL");
    ASSERT_TRUE(WaitFor([&] { return ScreenHas("Changed 4 occurrences"); }));
    Tmux("kill-server");
    started_ = false;
    ASSERT_TRUE(WaitFor([&] { return kill(pid, 0) != 0; }));

    EXPECT_EQ(ReadAll(path), "alpha a\nbravo\n");
    std::vector<std::string> copies, others;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        if (e.path().filename().string().find("vektmp") != std::string::npos)
            others.push_back(e.path().string());
    EXPECT_TRUE(others.empty()) << others[0];
    struct passwd* pw = getpwuid(getuid());
    std::string recovered = dir_ + "/rw/Temp/" + pw->pw_name + "/Recovered";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(recovered, ec))
        if (e.path().filename() != "Recovered.txt") copies.push_back(e.path().string());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadAll(copies[0]), "blphb b\nbrbvo\n");

    // The next start says where the lines are.
    std::string cmd = "VEK_UI=headless VEKRQ70RW=" + Quote(dir_ + "/rw") +
                      " ASAN_OPTIONS=detect_leaks=0 " + Quote(Bin()) + " 2>&1";
    FILE* f = popen(cmd.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    pclose(f);
    EXPECT_NE(out.find("RECOVER10"), std::string::npos) << out;
    EXPECT_NE(out.find(copies[0]), std::string::npos) << out;
}

TEST_F(TolmarInTmux, SplitOpensTheProgramInAPaneBesideAndEndThereLeavesThisOne) {
    Tmux("resize-window -t 0 -x 180 -y 24");
    std::ofstream(dir_ + "/a.txt") << "hello from the first\n";
    pid_t pid = StartProgram(" " + Quote(dir_ + "/a.txt"));
    ASSERT_GT(pid, 0);
    std::string first = Format("#{pane_id}");
    auto panes = [&] {
        std::string text;
        Tmux("list-panes -t 0 -F '#{pane_id}'", &text);
        std::vector<std::string> ids;
        std::stringstream ss(text);
        for (std::string id; std::getline(ss, id);) ids.push_back(id);
        return ids;
    };
    auto capture = [&](const std::string& pane) {
        std::string text;
        Tmux("capture-pane -p -t " + Quote(pane), &text);
        return text;
    };
    ASSERT_TRUE(
        WaitFor([&] { return capture(first).find("hello from the first") != std::string::npos; }));
    std::string before = capture(first);

    Enter("split v");
    ASSERT_TRUE(WaitFor([&] { return panes().size() == 2; })) << capture(first);
    std::vector<std::string> ids = panes();
    std::string second = ids[0] == first ? ids[1] : ids[0];
    // Beside: the same top row, another column.
    std::string where;
    Tmux("display-message -p -t " + Quote(second) + " '#{pane_top},#{pane_left}'", &where);
    EXPECT_EQ(where.substr(0, 2), "0,");
    EXPECT_NE(where, "0,0\n");
    // The program beside was started without a file: its primary option menu.
    ASSERT_TRUE(WaitFor([&] {
        std::string shown = capture(second);
        return shown.rfind("  OPTION ===>", 0) == 0 &&
               shown.find("0  Settings") != std::string::npos;
    })) << capture(second);
    EXPECT_EQ(capture(second).find("hello from the first"), std::string::npos);

    Tmux("send-keys -t " + Quote(second) + " -l end");
    Tmux("send-keys -t " + Quote(second) + " C-j");
    ASSERT_TRUE(WaitFor([&] { return panes().size() == 1; })) << capture(second);
    EXPECT_EQ(kill(pid, 0), 0);
    EXPECT_TRUE(WaitFor([&] { return capture(first) == before; })) << capture(first);

    Enter("end");
    ASSERT_TRUE(AfterProgram(pid));
    EXPECT_EQ(ReadAll(dir_ + "/rc"), "0\n");
}

TEST_F(TolmarInTmux, EditFromAFileListSavedAndEndedShowsEditedAndTheNewSize) {
    std::string folder = dir_ + "/fl";
    std::filesystem::create_directories(folder + "/sub");
    std::ofstream(folder + "/a.txt") << "alpha\nbravo\n";
    std::ofstream(folder + "/b.txt") << "x\n";
    pid_t pid = StartProgram(" " + Quote(folder));
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitFor([&] { return ScreenHas("Bottom of List"); }));
    // Tab: the path field, the type field, then the rows' line-command fields (sub, a.txt).
    Keys("Tab Tab Tab Tab");
    Tmux("send-keys -t 0 -l E");
    Keys("C-j");
    ASSERT_TRUE(WaitFor([&] { return ScreenHas("Top of Data"); }));
    Enter("CHANGE alpha alphabet");
    ASSERT_TRUE(WaitFor([&] { return ScreenHas("==CHG> alphabet"); }));
    Keys("Home");
    Enter("SAVE");
    ASSERT_TRUE(WaitFor([&] { return ScreenHas("File saved"); }));
    Keys("Enter");  // the box goes
    ASSERT_TRUE(WaitFor([&] { return !ScreenHas("File saved"); }));
    Keys("Home");
    Enter("END");
    ASSERT_TRUE(WaitFor([&] { return ScreenHas("Bottom of List"); }));
    std::string row;
    for (const std::string& line : Screen())
        if (line.find("a.txt") != std::string::npos) row = line;
    EXPECT_NE(row.find("Edited"), std::string::npos) << row;
    EXPECT_NE(row.find(" 15 "), std::string::npos) << row;  // "alphabet\nbravo\n"
    Enter("END");
    ASSERT_TRUE(AfterProgram(pid));
    ExpectTerminalGivenBack();
}

// The menu style ModernH: the menu bar on row 1; a click on a bar button whose entry has a
// command runs it (here EXIT, which ends the program).
TEST_F(TolmarInTmux, AMenuBarButtonPullsItsSubmenuDownAndDownEnterRunsAnItem) {
    StartUnderMenuBar(
        "  MENUITEM NAME=File ID=1\n"
        "  MENU\n"
        "    MENUITEM NAME=\"Open\" ID=11 PCMD=\"DIALOG FILEOPEN\"\n"
        "    MENUITEM NAME=\"Leave\" ID=12 PCMD=\"EXIT\"\n"
        "  MENUEND\n");
    ASSERT_TRUE(WaitFor([&] {
        std::vector<std::string> lines = Screen();
        return lines.size() > 1 && lines[0].rfind("  File", 0) == 0 &&
               ScreenHas("Menu style is 'ModernH'.");
    }));
    pid_t pid = ProgramPid();
    ASSERT_GT(pid, 0);
    // A click on " File " (columns 2 to 7 of row 1) pulls its submenu down as a boxed list.
    Tmux("send-keys -t 0 -l " + Quote("\x1b[<0;4;1M\x1b[<0;4;1m"));
    ASSERT_TRUE(WaitFor([&] { return ScreenHas("Open") && ScreenHas("Leave"); })) << [&] {
        std::string all;
        for (const std::string& line : Screen()) all += line + "\n";
        return all;
    }();
    // Down moves the bar from Open to Leave; Enter runs Leave's EXIT.
    Tmux("send-keys -t 0 Down");
    Tmux("send-keys -t 0 Enter");
    ASSERT_TRUE(AfterProgram(pid));
    EXPECT_EQ(ReadAll(dir_ + "/rc"), "0\n");
    ExpectTerminalGivenBack();
}

TEST_F(TolmarInTmux, AMenuBarButtonClickedRunsItsEntry) {
    StartUnderMenuBar(
        "  MENUITEM NAME=File ID=1\n"
        "  MENU\n"
        "    MENUITEM NAME=\"Open\" ID=11 PCMD=\"DIALOG FILEOPEN\"\n"
        "  MENUEND\n"
        "  MENUITEM NAME=Quit ID=2 PCMD=\"EXIT\"\n");
    // The bar on row 1, the command row under it, and the primary menu of the style.
    ASSERT_TRUE(WaitFor([&] {
        std::vector<std::string> lines = Screen();
        return lines.size() > 1 && lines[0].rfind("  File  Quit", 0) == 0 &&
               lines[1].rfind(" COMMAND ===>", 0) == 0 && ScreenHas("Menu style is 'ModernH'.");
    })) <<
        [&] {
            std::string all;
            for (const std::string& line : Screen()) all += line + "\n";
            return all;
        }();
    pid_t pid = ProgramPid();
    ASSERT_GT(pid, 0);
    // A left press and release on " Quit " (columns 8 to 13 of row 1), as the terminal reports it.
    Tmux("send-keys -t 0 -l " + Quote("\x1b[<0;10;1M\x1b[<0;10;1m"));
    ASSERT_TRUE(AfterProgram(pid));
    EXPECT_EQ(ReadAll(dir_ + "/rc"), "0\n");
    ExpectTerminalGivenBack();
}

TEST_F(TolmarInTmux, SelectingAColourSchemeRedrawsThePanelInItsColours) {
    // NIGHT gives the dialogs' labels the colours of the status row.
    std::string scheme = ReadAll(std::string(VEK_SOURCE_DIR) + "/data/common/Profiles/3270blue.cs");
    const size_t at = scheme.find("DialogLabel=11,0");
    ASSERT_NE(at, std::string::npos);
    scheme.replace(at, 16, "DialogLabel=7,10");
    std::ofstream(userSystem_ + "/night.cs") << scheme;
    pid_t pid = StartProgram();
    ASSERT_GT(pid, 0);
    Enter("DIALOG COLORLIST");
    auto rowOf = [&](const std::string& text) { return RowOf(text); };
    auto shown = [&] { return Shown(); };
    ASSERT_TRUE(WaitFor([&] {
        return rowOf("Scheme in use: 3270BLUE") >= 0 && rowOf("   NIGHT") >= 0;
    })) << shown();
    const int label = rowOf("Scheme in use:");
    const size_t labelCol = Screen()[static_cast<size_t>(label)].find("Scheme");
    auto cellAt = [&](size_t row, size_t col) { return CellAt(row, col); };
    auto labelCell = [&] { return cellAt(static_cast<size_t>(label), labelCol); };
    auto statusCell = [&] { return cellAt(23, 2); };
    const Cell before = labelCell();
    EXPECT_NE(before.bg, statusCell().bg);
    // S beside NIGHT (a click on its line-command cell), then the Enter function.
    const int night = rowOf("   NIGHT");
    Click(night, 1);
    Tmux("send-keys -t 0 -l s");
    Keys("C-j");
    ASSERT_TRUE(WaitFor([&] { return rowOf("Scheme in use: NIGHT") >= 0; })) << shown();
    const Cell after = labelCell();
    EXPECT_EQ(after.fg, statusCell().fg);
    EXPECT_EQ(after.bg, statusCell().bg);
    EXPECT_NE(after.bg, before.bg);
    // The fixed rows too: the command row's label is a dialog label.
    EXPECT_EQ(cellAt(0, 2).bg, statusCell().bg);

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(AfterProgram(pid));
    ExpectTerminalGivenBack();
}

// CLRPALETTE: an entry typed as red, green and blue reaches the terminal at once; the status
// row's background is entry 10.
TEST_F(TolmarInTmux, AChangedPaletteEntryRedrawsThePanelInTheNewColour) {
    pid_t pid = StartProgram();
    ASSERT_GT(pid, 0);
    Enter("DIALOG CLRPALETTE");
    ASSERT_TRUE(WaitFor([&] { return RowOf("Entry Red") >= 0; })) << Shown();
    const int header = RowOf("Entry Red");
    const std::string line = Screen()[static_cast<size_t>(header)];
    const size_t second = line.find("Entry", line.find("Entry") + 1);
    ASSERT_NE(second, std::string::npos) << Shown();
    const int row = header + 3;  // entries 8 to 15 in the second column, 10 the third
    ASSERT_NE(Screen()[static_cast<size_t>(row)].find("10"), std::string::npos) << Shown();
    const Cell before = CellAt(23, 2);
    int k = 0;
    for (const char* value : {"255", "128", "000"}) {
        Click(row, static_cast<int>(second) + 6 + 6 * k++);
        Tmux("send-keys -t 0 -l " + std::string(value));
    }
    Keys("C-j");
    ASSERT_TRUE(WaitFor([&] { return RowOf("Entry Red") < 0; })) << Shown();
    EXPECT_TRUE(WaitFor([&] { return CellAt(23, 2).bg != before.bg; }))
        << before.bg << " " << CellAt(23, 2).bg;
    EXPECT_NE(ReadAll(userSystem_ + "/3270blue.cs").find("Color10=255,128,0\n"), std::string::npos);

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(AfterProgram(pid));
    ExpectTerminalGivenBack();
}
