// The shipped profiles on SAVE: a Linux text file keeps every byte of the lines the user did not
// change (tabs, trailing blanks, the last terminator); the host types keep expanding tabs on read
// and stripping trailing blanks on write.
#include <string>
#include <vector>

#include "core/edit/taskprofile.h"
#include "core/files/filesave.h"
#include "core/profiles/profile.h"
#include "core/session/frame.h"
#include "core/session/optkeys.h"
#include "core/session/var.h"
#include "tests/support/files_fixture.h"

namespace {

class ShippedProfilesSave : public FilesTest {
   protected:
    void SetUp() override {
        FilesTest::SetUp();
        OptionsEditorRead(s());
        VarSet(s(), "ZPATH.FILEPROFILES", s()->installFolder + "/Profiles");
    }

    // Opens the file as the editor does (its profile chosen by its name), runs the change and
    // SAVE as typed on the command line, and gives back the file's bytes.
    std::string EditAndSave(const std::string& path, const std::string& change) {
        Load(path, "");
        EXPECT_NE(task, nullptr);
        if (!task) return {};
        DisplayFramePopAll(s());
        DisplayFramePush(s(), "task", path);
        ts.Run(change);
        ts.Run("SAVE");
        EXPECT_EQ(ts.LastMessage(), "FILE90:  File saved");
        DisplayFramePopAll(s());
        return ts.ReadFile(path);
    }
};

// Where two texts of the same length differ.
std::vector<size_t> DifferingBytes(const std::string& a, const std::string& b) {
    std::vector<size_t> at;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) at.push_back(i);
    return at;
}

TEST_F(ShippedProfilesSave, LinuxTextFilesChangeOnlyTheChangedLine) {
    const std::string before =
        "# a comment\twith a tab\n"
        "target: dep\n"
        "\trecipe line\t\tinner tabs\n"
        "line break in markdown  \n"
        "   \n"
        "\n"
        "the old value here\n"
        "\t \ttabs and blanks mixed \t\n"
        "last line\n";
    const std::string changedLine = "the new value here\n";
    const size_t from = before.find("the old value here\n");
    std::string after = before;
    after.replace(from, changedLine.size(), changedLine);

    struct Case {
        const char* name;
        const char* profile;
    } cases[] = {
        {"prog.c", "C"},       {"defs.h", "H"},      {"prog.cpp", "CPP"},   {"prog.cc", "CC"},
        {"prog.cxx", "CXX"},   {"defs.hpp", "HPP"},  {"Main.java", "JAVA"}, {"build.sh", "SH"},
        {"README.md", "MD"},   {"rules.mk", "MK"},   {"Makefile", "MK"},    {"GNUmakefile", "MK"},
        {"makefile", "MK"},    {"notes.txt", "TXT"}, {"notes.xyz", "TXT"},  {"LOG.2", "NUMBER"},
        {"LICENSE", "NOTYPE"},  // NOTYPE reads DEFAULT.fp
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = ts.WriteFile(std::string("data/") + c.name, before);
        std::string saved = EditAndSave(path, "CHANGE old new");
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(TaskProfile(task)->ProfileName, c.profile);
        // A tab is held as the tab byte itself.
        EXPECT_EQ(Data()[2], "\trecipe line\t\tinner tabs");
        ASSERT_EQ(saved.size(), before.size());
        EXPECT_EQ(saved, after);
        for (size_t at : DifferingBytes(before, saved)) {
            EXPECT_GE(at, from);
            EXPECT_LT(at, from + changedLine.size());
        }
    }
}

TEST_F(ShippedProfilesSave, HostTypesExpandTabsAndStripTrailingBlanks) {
    const std::string before = "\tOLD   \nA\tB\n";
    const std::string after = "        NEW\nA       B\n";
    for (const char* name : {"PROG.cbl", "PROG.cob", "COPY.cpy", "PROG.cobol", "JOB.jcl", "MOD.asm",
                             "MAC1.mac", "EXEC.rexx"}) {
        SCOPED_TRACE(name);
        std::string path = ts.WriteFile(std::string("data/") + name, before);
        EXPECT_EQ(EditAndSave(path, "CHANGE OLD NEW"), after);
    }
}

}  // namespace
