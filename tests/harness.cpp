/*
 * Gives a test its own editor session on a fresh temporary folder, with the headless backend in
 * place of a real window. The constructor resets the UI before creating the session, and the
 * destructor takes things down in reverse, the folder last. Shown texts and scripted answers live
 * in the backend, not in the object, so the constructor clears what an earlier test left there.
 */
#include "tests/harness.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/session/session.h"
#include "platform/os/os.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"

TestSession::TestSession() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vektest.XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in tmpl itself.
    if (!mkdtemp(tmpl.data())) abort();
    root_ = tmpl;
    UiReset();
    UiBackendRegister(HeadlessBackend());
    UiBackendSet(HeadlessBackend());
    HeadlessClearShown();
    HeadlessSetAnswers("");
    session_ = SessionCreate();
    session_->rwRoot = root_ + "/rw";
    // Read straight from the source tree; only rwRoot lies in the temporary folder.
    session_->installFolder = std::string(VEK_SOURCE_DIR) + "/data";
    session_->userName = "tester";
    session_->edition = "Tolmar";
    for (const char* sub : {"System", "Temp"}) {
        OsMakeDirs(session_->rwRoot + "/" + sub + "/tester", 0700);
        OsMakeDirs(session_->rwRoot + "/" + sub + "/AllUsers", 0700);
    }
}

TestSession::~TestSession() {
    SessionDestroy(session_);
    UiReset();
    std::error_code ec;
    // With ec, a failed removal is ignored instead of throwing out of the destructor.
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

void TestSession::ClearMessages() { HeadlessClearShown(); }
void TestSession::SetAnswers(const char* list) { HeadlessSetAnswers(list); }

std::string TestSession::WriteFile(const std::string& relPath, const std::string& bytes) const {
    std::string path = root_ + "/" + relPath;
    OsMakeDirs(OsDirName(path), 0700);
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Takes a full path, unlike WriteFile; a missing file reads as "", just like an empty one.
std::string TestSession::ReadFile(const std::string& path) const {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
