// Programs started with an argument vector: exit status, no inherited descriptors, no shell;
// run and waited for, in a folder, with their output read.
#include "platform/os/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/os/files.h"
#include "tests/support/harness.h"

TEST(OsProcess, ExitStatusComesBack) {
    int pid = OsProcessStart({"/bin/sh", "-c", "exit 3"});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(OsProcessWait(pid), 3);
}

TEST(OsProcess, ArgumentsReachTheProgramWhole) {
    TestSession t;
    std::string out = t.root() + "/out";
    // One argument holding blanks, quotes and a ';' arrives as one argument, not shell text.
    int pid =
        OsProcessStart({"/bin/sh", "-c", "printf '%s|' \"$@\" > \"$0\"", out, "a b; c", "'q'"});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(OsProcessWait(pid), 0);
    EXPECT_EQ(t.ReadFile(out), "a b; c|'q'|");
}

TEST(OsProcess, DescriptorsOfThisProgramAreNotInherited) {
    int fd = open("/dev/null", O_RDONLY);  // deliberately without close-on-exec
    ASSERT_GE(fd, 3);
    std::string test = "[ -e /proc/$$/fd/" + std::to_string(fd) + " ]";
    int pid = OsProcessStart({"/bin/sh", "-c", test});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(OsProcessWait(pid), 1);
    close(fd);
}

TEST(OsProcess, MissingProgramIsNotStarted) {
    EXPECT_EQ(OsProcessStart({"/nonexistent/program"}), -1);
    EXPECT_EQ(OsProcessStart({}), -1);
}

TEST(OsProcessRun, OutputInTheGivenFolderAndTheStatus) {
    TestSession t;
    std::string out;
    EXPECT_EQ(OsProcessRun({"/bin/sh", "-c", "pwd; printf 'a b'; exit 4"}, t.root(), &out), 4);
    EXPECT_EQ(out, OsResolvePath(t.root()) + "\na b");
    // Output past the limit is read and dropped, and the size says so.
    EXPECT_EQ(OsProcessRun({"/bin/sh", "-c", "printf 0123456789"}, "", &out, 4), 0);
    EXPECT_EQ(out, "01234");
}

TEST(OsProcessRun, WhatCannotStartIsMinusOne) {
    std::string out;
    EXPECT_EQ(OsProcessRun({"no-such-program-of-vek"}, "", &out), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(OsProcessRun({"/bin/sh", "-c", "true"}, "/no/such/folder", &out), -1);
    EXPECT_EQ(OsProcessRun({}, "", &out), -1);
}

TEST(OsProcessRunCapture, ErrorsJoinTheOutput) {
    std::string out;
    EXPECT_EQ(OsProcessRunCapture({"/bin/sh", "-c", "echo out; echo err >&2; exit 4"}, &out), 4);
    EXPECT_EQ(out, "out\nerr\n");
}

TEST(OsFindProgram, FirstExecutableFileOnPath) {
    TestSession t;
    std::string saved = getenv("PATH") ? getenv("PATH") : "";
    std::string plain = t.WriteFile("a/tool", "#!/bin/sh\n");  // not executable
    std::string first = t.WriteFile("b/tool", "#!/bin/sh\n");
    std::string second = t.WriteFile("c/tool", "#!/bin/sh\n");
    OsChmod(first, 0700);
    OsChmod(second, 0700);
    OsMakeDirs(t.root() + "/d/tool", 0700);  // a folder of that name
    setenv("PATH",
           (":" + t.root() + "/d:" + t.root() + "/a:" + t.root() + "/b:" + t.root() + "/c").c_str(),
           1);
    EXPECT_EQ(OsFindProgram("tool"), first);
    EXPECT_EQ(OsFindProgram("none"), "");
    EXPECT_EQ(OsFindProgram("b/tool"), "");
    EXPECT_EQ(OsFindProgram(""), "");
    setenv("PATH", saved.c_str(), 1);
}
