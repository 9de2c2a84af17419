// FILEHEAD and FILEPARTITION typed in a Lumira session on real files: the parts and the head file
// hold exactly the records asked for, the user's No writes nothing, bad parameters are refused
// with their messages, and the progress title is given back.
#include "core/files/filepartition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/general_commands.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/ui/ui.h"
#include "tests/support/harness.h"

namespace {

class FilePartition : public ::testing::Test {
   protected:
    TestSession ts;
    Session* s = ts.session();
    // Built from ts, so it must stay declared after it: members are initialised in the order of
    // declaration.
    std::string dir = ts.root() + "/data";

    void SetUp() override {
        s->edition = "Lumira";
        GeneralCommandsInstall(s);
        OsMakeDirs(dir, 0700);
        // The standing answer to the confirmation. Tests that run several commands rely on this
        // one call; those that want a refusal set their own answers.
        ts.SetAnswers("YES");
    }
    // Ends only because TaskDestroy takes the task out of the session, which makes another task,
    // or none, the current one.
    void TearDown() override {
        while (Task* t = SessionGetCurrentTask(s)) TaskDestroy(t);
    }

    // Old messages go first, so Last() can only report on the command just run.
    void Run(const std::string& text) {
        ts.ClearMessages();
        ts.Run(text);
    }
    std::string Last() const { return ts.LastMessage(); }
    std::string Read(const std::string& name) const { return ts.ReadFile(dir + "/" + name); }
    bool Exists(const std::string& name) const { return OsExists(dir + "/" + name); }
    // Sorted because a directory is read in no fixed order. Byte order puts digits and capitals
    // before small letters: "b.01.dat" before "b.dat", "a.Head.txt" before "a.txt".
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        OsDirNames(dir, true, &names);
        std::sort(names.begin(), names.end());
        return names;
    }
};

// n records "<i>" padded with '.' to width bytes, the last byte of each the given end.
std::string PartRecords(int n, int width, const std::string& end = "") {
    std::string out;
    for (int i = 1; i <= n; ++i) {
        std::string r = std::to_string(i);
        // resize pads a short number and cuts a long one. With width 2 and "\n" one byte is left,
        // so record 10 becomes "1\n". The width must not be less than the length of end, or the
        // unsigned subtraction wraps.
        r.resize(static_cast<size_t>(width) - end.size(), '.');
        out += r + end;
    }
    return out;
}

// 2500 records of 80 bytes are 200000 bytes. A part of 1000 records takes 80000, which leaves
// 40000 bytes, or 500 records, for the third.
TEST_F(FilePartition, FixedRecordsAreCutIntoPartsOfTheCount) {
    const std::string data = PartRecords(2500, 80);
    ts.WriteFile("data/b.dat", data);
    Run("FILEPARTITION " + dir + "/b.dat F80 1000");
    EXPECT_EQ(Read("b.01.dat"), data.substr(0, 80000));
    EXPECT_EQ(Read("b.02.dat"), data.substr(80000, 80000));
    EXPECT_EQ(Read("b.03.dat"), data.substr(160000));
    EXPECT_EQ(Names(), (std::vector<std::string>{"b.01.dat", "b.02.dat", "b.03.dat", "b.dat"}));
}

// 2000 records fill exactly two parts, so a third file may be created only once there is a record
// to put in it. The small letters also show that the command and the F format ignore case.
TEST_F(FilePartition, AnInputEndingAtAPartBoundaryMakesNoEmptyPart) {
    const std::string data = PartRecords(2000, 80);
    ts.WriteFile("data/b.dat", data);
    Run("filepartition " + dir + "/b.dat f80 1000");
    EXPECT_EQ(Read("b.02.dat"), data.substr(80000));
    EXPECT_FALSE(Exists("b.03.dat"));
}

// The width of 20 includes the terminator, so the same offsets serve all three formats: 1000
// records are 20000 bytes, and the last 100 go to part three.
TEST_F(FilePartition, TerminatedRecordsSplitAfterTheirTerminator) {
    struct Case {
        const char* format;
        std::string end;
    };
    for (const Case& c : {Case{"LF", "\n"}, Case{"CR", "\r"}, Case{"CR+LF", "\r\n"}}) {
        const std::string data = PartRecords(2100, 20, c.end);
        ts.WriteFile("data/v.txt", data);
        Run("FILEPARTITION " + dir + "/v.txt " + c.format + " 1000");
        EXPECT_EQ(Read("v.01.txt"), data.substr(0, 20000)) << c.format;
        EXPECT_EQ(Read("v.02.txt"), data.substr(20000, 20000)) << c.format;
        EXPECT_EQ(Read("v.03.txt"), data.substr(40000)) << c.format;
        // Removed so that the next format cannot pass on parts left by the one before.
        for (const char* part : {"v.01.txt", "v.02.txt", "v.03.txt"})
            OsRemoveFile(dir + "/" + part);
    }
}

// 101001 records of 2 bytes give 101 full parts and one record over. Part n starts at byte (n - 1)
// * 2000, so part 100 starts at 99 * 2000.
TEST_F(FilePartition, PartsGoOnPastNinetyNineWithThreeDigits) {
    const std::string data = PartRecords(101 * 1000 + 1, 2, "\n");
    ts.WriteFile("data/m.log", data);
    Run("FILEPARTITION " + dir + "/m.log LF 1000");
    EXPECT_EQ(Read("m.99.log"), data.substr(98 * 2000, 2000));
    EXPECT_EQ(Read("m.100.log"), data.substr(99 * 2000, 2000));
    // The only record in the last part is number 101001, cut to its first digit by the width of 2.
    EXPECT_EQ(Read("m.102.log"), "1\n");
}

TEST_F(FilePartition, HeadWritesTheFirstRecordsOrAllOfAShortFile) {
    ts.WriteFile("data/a.txt", "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n");
    // 1000 is the smallest count accepted, so a file of five records is copied whole.
    Run("FILEHEAD " + dir + "/a.txt CR+LF 1000");
    EXPECT_EQ(Read("a.Head.txt"), "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n");

    const std::string data = PartRecords(1500, 10, "\n");
    ts.WriteFile("data/long.txt", data);
    Run("FILEHEAD " + dir + "/long.txt LF 1000");
    EXPECT_EQ(Read("long.Head.txt"), data.substr(0, 10000));
}

TEST_F(FilePartition, CrLfOnLfLinesIsOneRecordAndCrWithoutLfStops) {
    // There is no CR in this file, so no terminator is found and all eight bytes count as one
    // record, which is copied without an error.
    ts.WriteFile("data/u.txt", "one\ntwo\n");
    Run("FILEHEAD " + dir + "/u.txt CR+LF 1000");
    EXPECT_EQ(Read("u.Head.txt"), "one\ntwo\n");

    // The CR after "two" is followed by "t", not LF, which stops the command. The records before
    // that point stay in the head file, and "two" is closed there with a full CR+LF.
    ts.WriteFile("data/m.txt", "one\r\ntwo\rthree\r\n");
    Run("FILEHEAD " + dir + "/m.txt CR+LF 1000");
    EXPECT_EQ(Last(),
              "PCMDGENxx:  In terminator parameter you specified CR+LF, input file does not have "
              "that record terminator.");
    EXPECT_EQ(Read("m.Head.txt"), "one\r\ntwo\r\n");
}

TEST_F(FilePartition, TheConfirmationNamesBothFilesAndTheFormat) {
    ts.WriteFile("data/a.txt", "x\n");
    // One No for each of the two commands below.
    ts.SetAnswers("NO,NO");
    Run("FILEHEAD " + dir + "/a.txt LF 1000");
    // After a No nothing more is reported, so the last message is the question itself. LF is shown
    // as format V with a terminator, F120 as format F with a length.
    EXPECT_EQ(Last(), "First 1000 records of file:\n\n" + dir +
                          "/a.txt\n\nwill be written to file:\n\n" + dir +
                          "/a.Head.txt\n\nRecordFormat = V\n\nRecordTerminator = LF\n\nDo you "
                          "want to proceed?");
    Run("FILEPARTITION " + dir + "/a.txt F120 2000");
    EXPECT_EQ(Last(),
              "Base file:\n\n" + dir +
                  "/a.txt\n\nwill be partitioned into multiple files of 2000 records "
                  "each.\n\nRecordFormat = F\n\nRecordLength = 120\n\nDo you want to proceed?");
    EXPECT_EQ(Names(), std::vector<std::string>{"a.txt"});
}

// The numeric rows lie just outside the limits: 999 and 500001 for the count, 1 and 128001 for the
// record length. "CRLF" without the plus sign is no format, and a folder fails like a file that is
// missing.
TEST_F(FilePartition, BadParametersAreRefused) {
    ts.WriteFile("data/a.txt", "x\n");
    const std::string a = dir + "/a.txt";
    const std::string three =
        "command requires three parameters:\n\n        P1 = filename\n\n        P2 = "
        "record-format  (one of:  CR+LF  |  CR  |  LF  |  Fnnn)\n\n        P3 = record-count";
    struct Case {
        std::string command;
        std::string message;
    };
    const Case cases[] = {
        {"FILEHEAD", "PCMDGENxx:  HEAD " + three},
        {"FILEPARTITION " + a + " LF", "PCMDGENxx:  PARTITION " + three},
        {"FILEHEAD " + a + " LF 999",
         "PCMDGENxx:  Parm3, record count, must be between 1000 and 500000"},
        {"FILEHEAD " + a + " LF 500001",
         "PCMDGENxx:  Parm3, record count, must be between 1000 and 500000"},
        {"FILEHEAD " + a + " LF 12x4",
         "PCMDGENxx:  Parm3, record count, must be between 1000 and 500000"},
        {"FILEHEAD " + a + " F1 1000",
         "Parm2, fixed record length 1 not valid, must be between 2 and 128000."},
        {"FILEHEAD " + a + " F128001 1000",
         "Parm2, fixed record length 128001 not valid, must be between 2 and 128000."},
        {"FILEHEAD " + a + " CRLF 1000",
         "PCMDGENxx:  Parm2, record-format, must be one of:  CR+LF  |  LF  |  CR  |  Fnnn"},
        {"FILEHEAD " + dir + "/none.txt LF 1000",
         "PCMDGENxx:  Unable to open file for READ:\n\n" + dir + "/none.txt"},
        {"FILEHEAD " + dir + " LF 1000", "PCMDGENxx:  Unable to open file for READ:\n\n" + dir},
    };
    for (const Case& c : cases) {
        Run(c.command);
        EXPECT_EQ(Last(), c.message) << c.command;
    }
    // One check after the loop is enough, since nothing is removed between the commands: an output
    // from any row would still be here.
    EXPECT_EQ(Names(), std::vector<std::string>{"a.txt"});
}

// Accepted forms of the parameters and the output names they give.
TEST_F(FilePartition, AcceptedFormsAndTheirOutputNames) {
    struct Case {
        const char* input;  // under data/
        const char* command;
        const char* p1;  // as typed, %s the data folder
        const char* rest;
        const char* output;
    };
    // F2 cuts the 8 bytes into four records, while F128000 takes them as one short record that is
    // still written. A name with a blank needs quotes of either kind, and a name without an
    // extension gets ".Head" at its end.
    const Case cases[] = {
        {"a.txt", "FILEHEAD", "%s/a.txt", "F2 1000", "a.Head.txt"},
        {"a.txt", "FILEHEAD", "%s/a.txt", "F128000 1000", "a.Head.txt"},
        {"my file.txt", "FILEHEAD", "'%s/my file.txt'", "LF 1000", "my file.Head.txt"},
        {"my file.txt", "FILEPARTITION", "\"%s/my file.txt\"", "LF 1000", "my file.01.txt"},
        {"noext", "FILEHEAD", "%s/noext", "lf   1000  ", "noext.Head"},
    };
    for (const Case& c : cases) {
        ts.WriteFile(std::string("data/") + c.input, "abc\ndef\n");
        std::string p1 = c.p1;
        // Each p1 must contain "%s": without it find returns npos and replace throws.
        p1.replace(p1.find("%s"), 2, dir);
        Run(std::string(c.command) + " " + p1 + " " + c.rest);
        EXPECT_EQ(Read(c.output), "abc\ndef\n") << c.command << " " << p1;
        // The first two rows share a.Head.txt, so the second would find the file of the first if
        // it were left.
        OsRemoveFile(dir + "/" + c.output);
    }
}

TEST_F(FilePartition, ARelativeNameIsInTheFolderOfTheCurrentTask) {
    ts.WriteFile("data/shown.txt", "s\n");
    ts.WriteFile("data/rel.txt", "r\n");
    VarSet(s, "ZPATH.FILEPROFILES", ts.root() + "/fp");
    ts.WriteFile("fp/TXT.fp", "Recfm=VARIABLE\nMaxRecLen=200\n");
    // The profile has to be chosen before EDIT, which opens shown.txt and so makes data/ the
    // folder of the current task.
    VarSet(s, "ZPROFILE", "TXT");
    Run("EDIT " + dir + "/shown.txt");
    ASSERT_TRUE(SessionGetCurrentTask(s)) << Last();
    ts.SetAnswers("YES");
    // rel.txt is typed without a folder, and its head file must appear beside it in data/.
    Run("FILEHEAD rel.txt LF 1000");
    EXPECT_EQ(Read("rel.Head.txt"), "r\n");
}

TEST_F(FilePartition, AnOldOutputIsReplacedWholeAndTheTitleGivenBack) {
    ts.WriteFile("data/a.txt", PartRecords(3000, 40, "\n"));
    // Far longer than the new output of 1000 * 40 = 40000 bytes: writing over it in place would
    // leave 460000 bytes of "z" at the end.
    ts.WriteFile("data/a.Head.txt", std::string(500000, 'z'));
    UiSetTitle("before");
    Run("FILEHEAD " + dir + "/a.txt LF 1000");
    EXPECT_EQ(Read("a.Head.txt"), PartRecords(1000, 40, "\n"));
    EXPECT_EQ(UiGetTitle(), "before");
    // The full list also shows that no work file is left behind.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.Head.txt", "a.txt"}));
}

}  // namespace
