// The file list through the program itself, headless: "TolmarEdition FOLDER" shows the folder's
// list with its path bar, buttons, headings, marker rows, entries and status, as a user starting
// it from a shell sees it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/os/env.h"
#include "tests/support/harness.h"
#include "tests/support/program_run.h"

namespace {

std::vector<std::string> ProgramLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool Has(const std::string& row, const std::string& text) {
    return row.find(text) != std::string::npos;
}

TEST(FlistProgram, AFolderOnTheCommandLineShowsItsList) {
    TestSession t;
    const std::string rw = t.root() + "/rw";
    t.WriteFile("rw/Temp/" + OsUserName() + "/.keep", "");
    t.WriteFile("rw/System/" + OsUserName() + "/.keep", "");
    t.WriteFile("FOLDER/sub1/x", "");
    t.WriteFile("FOLDER/sub2/y", "");
    for (const char* f : {"FOLDER/a.txt", "FOLDER/b.c", "FOLDER/c.h"}) t.WriteFile(f, "hi\n");
    const std::string folder = t.root() + "/FOLDER";

    const std::vector<std::string> rows = ProgramLines(TolmarProgramRun({"FOLDER"}, rw, t.root()));
    const std::string all = ::testing::PrintToString(rows);
    ASSERT_GE(rows.size(), 24u) << all;
    EXPECT_EQ(rows[0].rfind(" COMMAND ===>", 0), 0u) << all;
    // The path bar: the folder, its history and browse buttons, the mask and Options.
    EXPECT_EQ(rows[1].rfind(" PathExt " + folder + "/ ", 0), 0u) << all;
    EXPECT_TRUE(Has(rows[1], "*.*")) << all;
    EXPECT_TRUE(Has(rows[1], " Options")) << all;
    // The buttons and the title, each '/' of the path shown as " > ".
    std::string title;
    for (char c : folder + "/") title += c == '/' ? std::string(" > ") : std::string(1, c);
    EXPECT_EQ(rows[2].rfind("  Mode   Show   <  " + title + "*.*", 0), 0u) << all;
    size_t at = 0;
    for (const char* heading : {"Name", "Size", "Date....Time", "Attr", "Action"}) {
        at = rows[3].find(heading, at);
        EXPECT_NE(at, std::string::npos) << heading << "\n" << all;
    }
    EXPECT_TRUE(Has(rows[4], "* Top of List *")) << all;
    const struct {
        const char* name;
        const char* size;
    } entries[] = {
        {"sub1", "<DIR>"}, {"sub2", "<DIR>"}, {"a.txt", " 3 "}, {"b.c", " 3 "}, {"c.h", " 3 "}};
    for (size_t n = 0; n < std::size(entries); ++n) {
        const std::string& row = rows[5 + n];
        EXPECT_EQ(row.rfind(std::string("    ") + entries[n].name + " ", 0), 0u) << all;
        EXPECT_TRUE(Has(row, entries[n].size)) << all;
    }
    EXPECT_TRUE(Has(rows[10], "* Bottom of List *")) << all;
    bool status = false;
    for (std::string row : rows) {
        row.erase(row.find_last_not_of(' ') + 1);
        status = status || row ==
                               "  Mode(Edit)  Show(Dir+File)  Dirs(2)  Files(3)  Bytes(9)  "
                               "SortBy(NAME)";
    }
    EXPECT_TRUE(status) << all;
    EXPECT_FALSE(Has(all, "[box]")) << all;
}

}  // namespace
