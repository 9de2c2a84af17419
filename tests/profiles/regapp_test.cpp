// Registered applications and extensions: the program and arguments a launch starts (seen
// through a recording starter), the messages of a file without a name or an extension, and the
// extension as the lookup compares it (upper-cased).
#include "core/profiles/regapp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/proccalls.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

// Launches run here against a session whose process calls are replaced by recorders, so no program
// starts and the tests compare argument vectors. The first recorder fills g_regStarted and the
// second g_waited; they capture nothing, which is why both lists stand at namespace scope. SetUp
// empties the lists, installs the recorders and writes the two option files below the directory
// ZPATH.FILEPROFILES names. Each test then launches by application name or by file extension and
// checks the return value, the lists and the messages.
std::vector<std::vector<std::string>> g_regStarted;
std::vector<std::vector<std::string>> g_waited;

class RegApp : public ::testing::Test {
   protected:
    TestSession ts;
    Session* s = ts.session();
    std::string dir = ts.root();

    void SetUp() override {
        // The lists outlive the fixture, so argument vectors from an earlier test in the same
        // process would otherwise enter this test's comparison.
        g_regStarted.clear();
        g_waited.clear();
        ProcessCallsSet(s, {[](const std::vector<std::string>& argv) {
                                g_regStarted.push_back(argv);
                                return 0;
                            },
                            [](const std::vector<std::string>& argv) {
                                g_waited.push_back(argv);
                                return 0;
                            },
                            nullptr});
        VarSet(s, "ZPATH.FILEPROFILES", dir + "/fp");
        // A blank line ends each registration. Ed has a quoted program path with a blank in it
        // plus an argument, Plain an unquoted path with a blank, and Doc and Self differ only in
        // Interpret.
        ts.WriteFile("fp/OptionsRegApp.txt",
                     "Name=Ed\nDescription=editor\nOpenWith=\"" + dir +
                         "/ed x/ed\" -x\nInterpret=FALSE\n\n"
                         "Name=Plain\nOpenWith=" +
                         dir +
                         "/my editor\nInterpret=FALSE\n\n"
                         "Name=Doc\nOpenWith=NONE\nInterpret=TRUE\n\n"
                         "Name=Self\nOpenWith=NONE\nInterpret=FALSE\n\n"
                         "Name=Count\nOpenWith=\"/usr/bin/wc\" -l\nInterpret=TRUE\n\n");
        ts.WriteFile("fp/OptionsRegExt.txt",
                     "Extension=TXT\nApplication=Ed\n\nExtension=log\nApplication=Ed\n\n");
    }
};

TEST_F(RegApp, LaunchStartsTheProgramWithTheFileAsOneArgument) {
    using Argv = std::vector<std::string>;
    std::string file = dir + "/a b.txt";
    // For Ed the program ends at the closing quote and -x becomes its own argument; Plain has no
    // quotes, so its whole value, blank included, is the program.
    ASSERT_EQ(RegAppLaunch(s, "Ed", file), 0);
    ASSERT_EQ(RegAppLaunch(s, "Plain", file), 0);
    // With OpenWith=NONE, Interpret decides: TRUE hands the file to xdg-open, FALSE starts the
    // file itself.
    ASSERT_EQ(RegAppLaunch(s, "Doc", file), 0);
    ASSERT_EQ(RegAppLaunch(s, "Self", file), 0);
    // An empty file name adds no argument, so the vector ends at -x and not with an empty string.
    ASSERT_EQ(RegAppLaunch(s, "Ed", ""), 0);
    EXPECT_EQ(g_regStarted, (std::vector<Argv>{{dir + "/ed x/ed", "-x", file},
                                               {dir + "/my editor", file},
                                               {"xdg-open", file},
                                               {file},
                                               {dir + "/ed x/ed", "-x"}}));
    EXPECT_TRUE(g_waited.empty());
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
}

TEST_F(RegApp, InterpretTrueRunsTheShellWithTheFileQuoted) {
    // In the shell command the name's own quote closes the quoted part, is escaped and opens it
    // again, giving 'it'\''s; $(x) stays inside single quotes, where the shell does not expand it.
    ASSERT_EQ(RegAppLaunch(s, "Count", dir + "/it's $(x).txt"), 0);
    ASSERT_EQ(g_waited.size(), 1u);
    EXPECT_EQ(g_waited[0],
              (std::vector<std::string>{"/bin/sh", "-c",
                                        "\"/usr/bin/wc\" -l '" + dir + "/it'\\''s $(x).txt'"}));
    EXPECT_TRUE(g_regStarted.empty());
}

TEST_F(RegApp, NamesNotFoundAndFilesMissingOrWithoutExtension) {
    EXPECT_EQ(RegAppLaunch(s, "ed", "/x/a.txt"), -1);  // case counts
    EXPECT_TRUE(ts.Messages().empty());
    // A missing file gives a message but still returns 0, while the unknown name above returns -1
    // without one.
    EXPECT_EQ(RegAppLaunch(s, "Doc", ""), 0);
    EXPECT_EQ(ts.LastMessage(), "REGAPP5:  Application Doc requires a fully qualified file name.");
    EXPECT_EQ(RegExtLaunch(s, "/x/README"), -1);
    EXPECT_EQ(ts.LastMessage(),
              "REGEXT5:  File has no extension, can not associate with an application.");
    ts.ClearMessages();
    EXPECT_EQ(RegExtLaunch(s, "/x/b.log"), -1);  // registered as log, looked up as LOG
    EXPECT_TRUE(ts.Messages().empty());
    EXPECT_TRUE(g_regStarted.empty());
    // Only the lookup key is upper-cased, here to TXT; the program receives the file name as
    // typed.
    EXPECT_EQ(RegExtLaunch(s, "/x/a.Txt"), 0);
    EXPECT_EQ(g_regStarted,
              (std::vector<std::vector<std::string>>{{dir + "/ed x/ed", "-x", "/x/a.Txt"}}));
}

}  // namespace
