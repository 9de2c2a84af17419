// The built installer run as a user runs it: copied beside its archives in a temporary folder,
// fed scripted standard input, with HOME and the XDG folders inside that temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/setup/zip_writer.h"

struct ProgramRun {
    int status = -1;     // exit status, 128 + signal, or -1 when it did not start
    std::string output;  // standard output and error together (with splitErrors: output only)
    std::string errors;  // with splitErrors: standard error alone
};

// Runs argv with exactly the environment env ("NAME=value"), input as its standard input and
// folder as its working folder.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                      const std::string& input, const std::string& folder,
                      bool splitErrors = false);
// Runs argv as the user uid (group gid), standard input empty, in folder; its output through a
// file in folder. Only root can.
ProgramRun RunAs(unsigned uid, unsigned gid, const std::vector<std::string>& argv,
                 const std::vector<std::string>& env, const std::string& folder);
inline constexpr unsigned kNobody = 65534;
// Where the program name is found along PATH, "" when nowhere.
std::string FindOnPath(const std::string& name);
// How often needle occurs in text.
int Count(const std::string& text, const std::string& needle);
// Whether text holds part.
inline bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The value of key in a desktop entry's text, its string escapes undone.
std::string DesktopValue(const std::string& entry, const std::string& key);
// The arguments of an Exec value as the desktop entry rules split them.
std::vector<std::string> DesktopExecArgs(const std::string& exec);

// The freedesktop validator passes the entry at path without a word.
void ExpectDesktopEntryValid(const std::string& path);
// The built Tolmar edition copied to path (made executable).
void CopyTolmarEdition(const std::string& path);

// Runs the Exec arguments of an entry as the menu would, on the headless screen: env found along
// PATH, %F a file in folder holding text; env the environment besides PATH and VEK_UI.
ProgramRun RunAsMenu(std::vector<std::string> args, std::vector<std::string> env,
                     const std::string& text, const std::string& folder);

class InstallerTest : public ::testing::Test {
   protected:
    void SetUp() override;
    void TearDown() override;

    // The archives of the edition ('T' or 'L'), one member per archive named for its sub-folder
    // (bin/ gets uninstall.txt and the program); each may be replaced before a run.
    void MakeArchives(char letter);
    void WriteArchive(const std::string& fileName, const std::vector<ZipEntry>& entries) const;
    // The members MakeArchives puts in each sub-folder.
    static const std::map<std::string, std::string>& Members();

    // Runs the installer with args and input; PATH from this process unless path is given.
    ProgramRun Install(const std::string& input, const std::vector<std::string>& args = {},
                       const std::string& path = "", bool splitErrors = false) const;
    // The usual answers: Enter, the edition letter, the base folder, N, Enter.
    std::string Answers(const std::string& letter) const;

    std::string Target(const std::string& edition) const { return base_ + "/VEKRQ/V70/" + edition; }
    // The folder an install is unpacked into before it takes the target's place.
    std::string Stage(const std::string& edition) const {
        return base_ + "/VEKRQ/V70/." + edition + ".new";
    }
    // The desktop entry of the install in Target(edition): the system's as root.
    std::string EntryPath(const std::string& edition) const;
    std::string LogPath(const std::string& edition) const {
        return root_ + "/state/vek/VEKRQ-V70-" + edition + "-InstallLog.txt";
    }
    // The first line of every log entry, in order.
    std::vector<std::string> LogHeads(const std::string& edition) const;
    // Every path below folder (links not followed) with its size, sorted.
    std::vector<std::string> Tree(const std::string& folder) const;
    // Tree(root_) but the install log's folder, which every run writes to.
    std::vector<std::string> TreeButLog() const;
    std::string Read(const std::string& path) const;
    std::vector<std::string> Environment(const std::string& path) const;

    std::string root_;                                        // the temporary folder of the test
    std::string dist_;                                        // the installer and its archives
    std::string base_;                                        // the base folder typed at the prompt
    std::string programBytes_ = "#!/bin/sh\necho started\n";  // bin/<Edition>Edition
};
