// A headless session on a temporary read/write root, for tests that drive the editor as a user
// does and check what the user would see.
#pragma once

#include <string>
#include <vector>

struct Session;

class TestSession {
public:
    TestSession();
    ~TestSession();
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;

    Session* session() const { return session_; }
    const std::string& root() const { return root_; }   // the temporary folder, removed at the end
    // Every text shown so far, boxes and status texts alike, oldest first.
    std::vector<std::string> Messages() const;
    std::string LastMessage() const;                      // "" when nothing was shown
    void ClearMessages();
    void SetAnswers(const char* list);                    // scripted message-box answers
    // Writes a file under root() (folders made as needed) and returns its full path.
    std::string WriteFile(const std::string& relPath, const std::string& bytes) const;
    std::string ReadFile(const std::string& path) const;

private:
    Session* session_ = nullptr;
    std::string root_;
};
