// A headless session on a temporary read/write root, for tests that drive the editor as a user
// does and check what the user would see.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct Session;

// One hand-over of the command runner, as recorded by TestSession::RecordDispatch.
struct DispatchRecord {
    std::string to;        // "edit", "general", "filelist", "dialog", "macro", "linecmd", "jump"
    std::string verb;      // dispatchers: the verb they got
    std::string operands;  // dispatchers: the operands they got
    int number = 0;        // dispatchers: the command number
    std::string text;      // macro: the command text; linecmd: the line command; jump: the name

    bool operator==(const DispatchRecord&) const = default;
};
void PrintTo(const DispatchRecord& r, std::ostream* os);

// Shorthands for expected records.
DispatchRecord Dispatch(std::string to, std::string verb, int number, std::string operands = "");
DispatchRecord MacroCall(std::string text);

// Runs body in a child process and hands back the text it returned: the child's own checks travel
// as text, the parent's on the files it left. Tests that need permission bits to count while the
// suite runs as root switch to an ordinary user inside body (DropRootForTest).
std::string InChild(const std::function<std::string()>& body);
// The command texts posted to the main window and not taken yet (taken now).
std::vector<std::string> PostedCommands();
// In a child: as root, become the unprivileged user 65534 (the tested folders must let it in);
// false when the switch failed.
bool DropRootForTest();

class TestSession {
   public:
    TestSession();
    ~TestSession();
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;

    Session* session() const { return session_; }
    const std::string& root() const { return root_; }  // the temporary folder, removed at the end
    // Every text shown so far, boxes and status texts alike, oldest first.
    std::vector<std::string> Messages() const;
    std::string LastMessage() const;  // "" when nothing was shown
    void ClearMessages();
    void SetAnswers(const char* list);  // scripted message-box answers
    // Writes a file under root() (folders made as needed) and returns its full path.
    std::string WriteFile(const std::string& relPath, const std::string& bytes) const;
    std::string ReadFile(const std::string& path) const;

    // Runs a command line through the primary-command runner.
    void Run(std::string_view commandLine);
    // Puts recorders in place of the session's dispatchers, macro runner, line-command entry and
    // menu jump; from then on every hand-over is recorded instead of run.
    void RecordDispatch();
    const std::vector<DispatchRecord>& Dispatched() const { return dispatched_; }
    void ClearDispatched() { dispatched_.clear(); }
    // Called after each recorded hand-over, so a test can play a handler (it may run commands).
    void OnDispatch(std::function<void(const DispatchRecord&)> handler) {
        onDispatch_ = std::move(handler);
    }
    // Records one hand-over (used by the recorders).
    int Record(DispatchRecord record);

   private:
    Session* session_ = nullptr;
    std::string root_;
    std::vector<DispatchRecord> dispatched_;
    std::function<void(const DispatchRecord&)> onDispatch_;
};
