// TAGFIND through the program itself, headless: a tag in another file starts a second instance
// browsing that file at the definition; it prints its own screen before this one's.
#include <gtest/gtest.h>

#include <string>

#include "platform/os/env.h"
#include "tests/support/harness.h"
#include "tests/support/program_run.h"

namespace {

TEST(TagFindProgram, ATagInAnotherFileOpensItAtTheDefinition) {
    TestSession t;
    const std::string rw = t.root() + "/rw";
    t.WriteFile("rw/Temp/" + OsUserName() + "/.keep", "");
    t.WriteFile("rw/System/AllUsers/.keep", "");
    const std::string tags = t.WriteFile("src/tags",
                                         "foo\ta.h\t/^int foo(void);$/;\"\tp\n"
                                         "foo\ta.c\t/^int foo(void) {$/;\"\tf\n");
    t.WriteFile("src/a.h", "int foo(void);\n");
    t.WriteFile("src/a.c",
                "#include \"a.h\"\n\n/* the one */\nint foo(void) {\n    return 1;\n}\n");
    t.WriteFile("src/b.c", "int main(void) { return foo(); }\n");
    t.WriteFile("rw/System/" + OsUserName() + "/VEKRQ.prf",
                "ZONETIME=TRUE\nZCTAGSACTION=browse\nZCTAGSFILE=" + tags + "\n");

    const std::string out =
        HeadlessProgramRun("TolmarEdition", {"b.c", "-SFIND foo;TAGFIND f"}, rw, t.root() + "/src");
    // The second instance's screen comes first: a.c with the definition on its first data row.
    const size_t second = out.find(" COMMAND ===>");
    ASSERT_NE(second, std::string::npos) << out;
    const size_t firstRow = out.find('\n', second) + 1;
    EXPECT_EQ(out.compare(firstRow, 15, "int foo(void) {"), 0) << out;
    EXPECT_EQ(out.find("/* the one */"), std::string::npos) << out;
    // Then this instance's own screen, still on b.c.
    const size_t own = out.find(" COMMAND ===>", firstRow);
    ASSERT_NE(own, std::string::npos) << out;
    EXPECT_NE(out.find("int main(void) { return foo(); }", own), std::string::npos) << out;
}

}  // namespace
