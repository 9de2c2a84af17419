// A started program's readiness report: the pipe it inherits as VEK_READY_FD, and a wait that
// ends on the report, on the program's end, or when its time has passed.
#include "platform/os/ready.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/os/process.h"
#include "tests/support/harness.h"

TEST(OsReady, AProgramThatEndsAtOnceEndsTheWait) {
    int fd = -1;
    int pid = OsProcessStartReporting({"/bin/true"}, &fd);
    ASSERT_GT(pid, 0);
    // Far longer than the program takes: a wait that did not see its end would say 2.
    EXPECT_EQ(OsReadyWait(fd, 20000), 1);
    EXPECT_EQ(OsProcessWait(pid), 0);
}

TEST(OsReady, TheReportEndsTheWaitWhileTheProgramRunsOn) {
    int fd = -1;
    // The pipe is descriptor 3, named by the variable, and the only one above 2.
    int pid = OsProcessStartReporting(
        {"/bin/sh", "-c",
         "[ \"$VEK_READY_FD\" = 3 ] && [ -p /proc/$$/fd/3 ] && [ ! -e /proc/$$/fd/4 ] || exit 7; "
         "printf R >&3; exec 3>&-; sleep 0.2"},
        &fd);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(OsReadyWait(fd, 20000), 0);
    EXPECT_EQ(OsProcessWait(pid), 0);
}

TEST(OsReady, AProgramThatNeitherReportsNorEndsIsWaitedForOnlyAsLongAsAsked) {
    int fd = -1;
    int pid = OsProcessStartReporting({"/bin/sleep", "0.3"}, &fd);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(OsReadyWait(fd, 10), 2);
    OsReadyClose(fd);
    EXPECT_EQ(OsProcessWait(pid), 0);
}

TEST(OsReady, NothingStartedLeavesNothingOpen) {
    int fd = 99;
    EXPECT_EQ(OsProcessStartReporting({"/no/such/program"}, &fd), -1);
    EXPECT_EQ(fd, -1);
}

TEST(OsReady, TheReportIsMadeOnceAndOnlyIntoAPipe) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    setenv(kReadyFdVar, std::to_string(ends[1]).c_str(), 1);
    OsReadyReport();
    EXPECT_EQ(getenv(kReadyFdVar), nullptr);
    char byte = 0;
    EXPECT_EQ(read(ends[0], &byte, 1), 1);
    // The write end was closed by the report: the reader sees the end.
    EXPECT_EQ(read(ends[0], &byte, 1), 0);
    close(ends[0]);

    TestSession t;
    const std::string file = t.WriteFile("plain", "");
    int plain = open(file.c_str(), O_WRONLY);
    ASSERT_GE(plain, 3);
    for (std::string value : {std::to_string(plain), std::string("1"), std::string("3x")}) {
        setenv(kReadyFdVar, value.c_str(), 1);
        OsReadyReport();
        EXPECT_EQ(getenv(kReadyFdVar), nullptr) << value;
    }
    close(plain);
    EXPECT_EQ(t.ReadFile(file), "");
}
