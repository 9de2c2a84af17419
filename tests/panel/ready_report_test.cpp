// Both editions tell the instance that started them when their first screen is up: run headless
// on a file, each reports on the pipe it inherits before it ends.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/os/process.h"
#include "platform/os/ready.h"
#include "tests/support/harness.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
struct EnvSet {
    std::string name, old;
    bool had;
    EnvSet(const char* n, const std::string& value) : name(n), had(getenv(n) != nullptr) {
        if (had) old = getenv(n);
        setenv(n, value.c_str(), 1);
    }
    ~EnvSet() {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

TEST(ReadyReport, EachEditionReportsItsFirstScreen) {
    TestSession t;
    const std::string file = t.WriteFile("a.txt", "one\n");
    EnvSet ui("VEK_UI", "headless");
    EnvSet tolmarRw("VEKRQ70RW", t.root() + "/rw");
    EnvSet lumiraRw("VEKLE70RW", t.root() + "/rw");
    for (const char* program : {"TolmarEdition", "LumiraEdition"}) {
        SCOPED_TRACE(program);
        int fd = -1;
        const int pid =
            OsProcessStartReporting({std::string(VEK_BIN_DIR) + "/" + program, "--", file}, &fd);
        ASSERT_GT(pid, 0);
        // 1 would be an end without a report; 2 neither within the time.
        EXPECT_EQ(OsReadyWait(fd, 60000), 0);
        EXPECT_EQ(OsProcessWait(pid), 0);
    }
}

}  // namespace
