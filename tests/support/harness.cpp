/*
 * Builds a session on the headless backend in a fresh temporary folder and lets a test observe it
 * from outside. Command lines go through the primary-command runner; after RecordDispatch, the
 * hooks turn each hand-over into a DispatchRecord, which the session named by g_recording stores
 * and then passes to the test's handler. Shown texts and posted commands live in the UI layer, not
 * in the session, and the constructor resets them, so creating a second TestSession wipes what the
 * first one has shown.
 */
#include "tests/support/harness.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/commands/edit_commands.h"
#include "core/session/command.h"
#include "core/session/session.h"
#include "platform/os/files.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"

namespace {

// The hook lambdas capture nothing and find their session through this pointer. The latest
// RecordDispatch wins; while it is null the recorders drop what they get.
TestSession* g_recording = nullptr;  // the test session whose hand-overs are recorded

void RecordDispatcher(const char* to, std::string_view verb, std::string_view operands,
                      int number) {
    if (g_recording)
        g_recording->Record({to, std::string(verb), std::string(operands), number, ""});
}

int RecordText(const char* to, std::string_view text) {
    return g_recording ? g_recording->Record({to, "", "", 0, std::string(text)}) : 0;
}

}  // namespace

void PrintTo(const DispatchRecord& r, std::ostream* os) {
    *os << r.to << "{verb=\"" << r.verb << "\" number=" << r.number << " operands=\"" << r.operands
        << "\" text=\"" << r.text << "\"}";
}

DispatchRecord Dispatch(std::string to, std::string verb, int number, std::string operands) {
    return {std::move(to), std::move(verb), std::move(operands), number, ""};
}

DispatchRecord MacroCall(std::string text) {
    return {"macro", "", "", 0, std::move(text)};
}

void TestSession::Run(std::string_view commandLine) {
    PrimaryCommandRun(session_, commandLine);
}

// The record is stored before the handler runs, so the handler already finds it in Dispatched().
// The handler gets the local copy, which stays valid when a command it runs adds records and the
// vector reallocates.
int TestSession::Record(DispatchRecord record) {
    dispatched_.push_back(record);
    if (onDispatch_) onDispatch_(record);
    return 0;
}

void TestSession::RecordDispatch() {
    g_recording = this;
    CallPoints& h = session_->hooks;
    h.editDispatch = [](Session*, std::string_view v, std::string_view o, int n) {
        RecordDispatcher("edit", v, o, n);
    };
    h.generalDispatch = [](Session*, std::string_view v, std::string_view o, int n) {
        RecordDispatcher("general", v, o, n);
    };
    h.fileListDispatch = [](Session*, std::string_view v, std::string_view o, int n) {
        RecordDispatcher("filelist", v, o, n);
    };
    h.dialogDispatch = [](Session*, std::string_view v, std::string_view o, int n) {
        RecordDispatcher("dialog", v, o, n);
    };
    h.macroRun = [](Session*, std::string_view t) { return RecordText("macro", t); };
    h.lineCommandEnter = [](Session*, std::string_view t) { RecordText("linecmd", t); };
    // A recorded jump is refused, as by a menu that does not hold it.
    h.menuJump = [](Session*, std::string_view t) {
        RecordText("jump", t);
        return -1;
    };
}

std::vector<std::string> PostedCommands() {
    std::vector<std::string> out;
    UiMsg m;
    // Empties the whole queue: messages with other codes are taken and dropped too.
    while (UiPeekMessage(&m))
        if (m.code == UI_COMMAND) out.push_back(m.text);
    return out;
}

TestSession::TestSession() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vektest.XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so root_ is copied only afterwards.
    if (!mkdtemp(tmpl.data())) abort();
    root_ = tmpl;
    UiReset();
    UiBackendRegister(HeadlessBackend());
    UiBackendSet(HeadlessBackend());
    HeadlessClearShown();
    HeadlessSetAnswers("");
    HeadlessSetChoices("");
    HeadlessOnDialog(nullptr);
    HeadlessEscapeAfterPolls(0);
    session_ = SessionCreate();
    EditCommandsInstall(session_);
    session_->rwRoot = root_ + "/rw";
    session_->installFolder = std::string(VEK_BIN_DIR) + "/../share/vek/Tolmar";
    session_->userName = "tester";
    session_->edition = "Tolmar";
    for (const char* sub : {"System", "Temp"}) {
        OsMakeDirs(session_->rwRoot + "/" + sub + "/tester", 0700);
        OsMakeDirs(session_->rwRoot + "/" + sub + "/AllUsers", 0700);
    }
}

TestSession::~TestSession() {
    // Only when still this one, since a later session may have taken over the recording.
    if (g_recording == this) g_recording = nullptr;
    SessionDestroy(session_);
    UiReset();
    // With an error code remove_all reports failure without throwing, which in a destructor would
    // end the test program.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::vector<std::string> TestSession::Messages() const {
    std::vector<std::string> out;
    for (const HeadlessShown& s : HeadlessShownList()) out.push_back(s.text);
    return out;
}

std::string TestSession::LastMessage() const {
    const auto& list = HeadlessShownList();
    return list.empty() ? std::string() : list.back().text;
}

void TestSession::ClearMessages() {
    HeadlessClearShown();
}
void TestSession::SetAnswers(const char* list) {
    HeadlessSetAnswers(list);
}

std::string TestSession::WriteFile(const std::string& relPath, const std::string& bytes) const {
    std::string path = root_ + "/" + relPath;
    OsMakeDirs(OsDirName(path), 0700);
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Takes a full path, unlike WriteFile; a file that cannot be opened gives "".
std::string TestSession::ReadFile(const std::string& path) const {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string InChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string out = body();
        if (write(fds[1], out.data(), out.size()) < 0) _exit(2);
        // _exit skips destructors and exit handlers, so the child does not remove the temporary
        // folder the parent still uses.
        _exit(0);
    }
    // While the parent held a write end open, the read loop would never see end of file.
    close(fds[1]);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // Waiting comes after reading: a child with more text than the pipe holds blocks until it is
    // read.
    waitpid(pid, &status, 0);
    return out;
}

bool DropRootForTest() {
    if (geteuid() != 0) return true;
    // Group first, because after setuid the process no longer has the right to change it.
    return setgid(65534) == 0 && setuid(65534) == 0;
}
