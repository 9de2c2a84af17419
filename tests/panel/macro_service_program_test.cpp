// A macro given to the program with -S drives the editor through VEKSERVICE, headless: it
// locates a line, upper-cases it, and the SAVE and END after it on the same line run once the
// macro has ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/env.h"
#include "tests/support/harness.h"
#include "tests/support/program_run.h"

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
    std::string shown = TolmarProgramRun({file, "-SUPLINE;SAVE;END"}, rw, t.root() + "/data");
    EXPECT_NE(shown.find("2: TWO modified=TRUE"), std::string::npos) << shown;
    EXPECT_EQ(t.ReadFile(file), "one\nTWO\nthree\n");
}

}  // namespace
