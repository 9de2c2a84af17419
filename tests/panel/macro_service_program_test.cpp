// A macro given to the program with -S drives the editor through VEKSERVICE, headless: it
// locates a line, upper-cases it, and the SAVE and END after it on the same line run once the
// macro has ended.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/env.h"
#include "tests/support/harness.h"

namespace {

class MacroServiceProgramTest : public ::testing::Test {
   protected:
    TestSession t;
    std::string rw = t.root() + "/prog-rw";

    void SetUp() override {
        for (const char* sub : {"/System/", "/Temp/"}) {
            std::filesystem::create_directories(rw + sub + OsUserName());
            std::filesystem::create_directories(rw + sub + "AllUsers");
        }
    }

    // The program run to its end in folder; what it wrote.
    std::string Run(const std::string& folder, const std::vector<std::string>& args) {
        std::string program = std::string(VEK_BIN_DIR) + "/TolmarEdition";
        std::string out = t.root() + "/out.txt";
        std::vector<std::string> argv = {program};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> env = {"VEK_UI=headless", "VEKRQ70RW=" + rw, "HOME=" + rw};
        std::vector<char*> av, ev;
        for (std::string& a : argv) av.push_back(a.data());
        for (std::string& e : env) ev.push_back(e.data());
        av.push_back(nullptr);
        ev.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addchdir_np(&fa, folder.c_str());
        pid_t pid = 0;
        int rc = posix_spawn(&pid, program.c_str(), &fa, nullptr, av.data(), ev.data());
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) return "spawn failed";
        waitpid(pid, nullptr, 0);
        return t.ReadFile(out);
    }
};

TEST_F(MacroServiceProgramTest, AMacroUpperCasesALineThatIsThenSaved) {
    std::string file = t.WriteFile("data/file.txt", "one\ntwo\nthree\n");
    t.WriteFile("data/upline.c",
                "char *t;\nvoid main(void)\n{\n"
                "  VEKSERVICE(\"CMD\", \"LOCATE 2\");\n"
                "  t = VEKSERVICE(\"QUERY\", \"LINE_DATA\");\n"
                "  STRUPR(t);\n"
                "  VEKSERVICE(\"SET\", \"LINE_DATA\", t);\n"
                "  MSG(STRCOMPOSE(VEKSERVICE(\"QUERY\", \"LINE_NUMBER\"), \": \",\n"
                "    VEKSERVICE(\"QUERY\", \"LINE_DATA\"), \" modified=\",\n"
                "    VEKSERVICE(\"QUERY\", \"FILEMODIFIED\")));\n}\n");
    std::string shown = Run(t.root() + "/data", {file, "-SUPLINE;SAVE;END"});
    EXPECT_NE(shown.find("2: TWO modified=TRUE"), std::string::npos) << shown;
    EXPECT_EQ(t.ReadFile(file), "one\nTWO\nthree\n");
}

}  // namespace
