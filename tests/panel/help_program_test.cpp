// HELP through the program itself, headless: the second instance runs in the foreground on the
// same output, so its screen comes first, browsing the command's document with the heading on
// the second row; an unknown command is named in a message and starts nothing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/harness.h"
#include "tests/support/program_run.h"

namespace {

class HelpProgramTest : public ::testing::Test {
   protected:
    TestSession t;
    std::string rw = t.root() + "/prog-rw";
    std::string help = std::string(VEK_BIN_DIR) + "/../share/vek/Tolmar/Help";

    // The program run to its end on one file with the command; everything it printed.
    std::string Run(const std::string& command) {
        std::string file = t.WriteFile("data/file.txt", "line one\nline two\n");
        return HeadlessProgramRun("TolmarEdition", {file, "-S" + command}, rw);
    }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // The first screen's data rows: the lines after its command line.
    static std::vector<std::string> FirstScreen(const std::string& output) {
        std::vector<std::string> lines = Lines(output);
        if (lines.empty() || lines[0].find("COMMAND ===>") == std::string::npos) return {};
        return {lines.begin() + 1, lines.end()};
    }

    // The document's lines from the one above the heading, as a screen shows them (cut short).
    std::vector<std::string> DocumentAt(const std::string& name, const std::string& heading) {
        std::vector<std::string> lines = Lines(t.ReadFile(help + "/" + name));
        for (size_t i = 1; i < lines.size(); ++i)
            if (lines[i] == heading) {
                std::vector<std::string> out;
                for (size_t j = i - 1; j < lines.size() && out.size() < 6; ++j)
                    out.push_back(lines[j].substr(0, 60));
                return out;
            }
        return {};
    }
};

TEST_F(HelpProgramTest, HelpOnACommandBrowsesItsDocumentAtTheHeading) {
    struct Case {
        const char* command;
        const char* document;
        const char* heading;
    };
    const Case cases[] = {
        {"HELP find", "PcmdEdit.help", "TOPIC: FIND"},
        {"HELP swap", "PcmdGen.help", "TOPIC: SWAP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string output = Run(c.command);
        const std::vector<std::string> screen = FirstScreen(output);
        const std::vector<std::string> document = DocumentAt(c.document, c.heading);
        ASSERT_EQ(document.size(), 6u);
        ASSERT_GE(screen.size(), 6u) << output;
        EXPECT_EQ(screen[1], c.heading) << output;
        for (size_t i = 0; i < document.size(); ++i)
            EXPECT_EQ(screen[i].substr(0, document[i].size()), document[i]) << i;
        // Then this instance's own screen, its file unchanged.
        EXPECT_NE(output.find("000001 line one"), std::string::npos);
    }
}

TEST_F(HelpProgramTest, AnUnknownCommandIsNamedAndStartsNothing) {
    const std::string output = Run("HELP xyz");
    EXPECT_NE(output.find("HELP5:  Primary command not found:  'xyz'"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("TOPIC:"), std::string::npos);
    EXPECT_NE(FirstScreen(output).at(1).find("line one"), std::string::npos) << output;
}

}  // namespace
