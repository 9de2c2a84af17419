// SETEOR as typed on a task's command line: the terminator the next SAVE writes, the form of its
// operands, the profile and extension check, the record formats without a terminator, and both
// editions' IDs.
#include "core/files/eor_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "core/session/frame.h"
#include "tests/support/files_fixture.h"

namespace {

// Types SETEOR at a task opened on a file of known bytes and checks the return code, the modified
// flag, the reader's terminator, the message and, after SAVE, the bytes on disk. Opened has to run
// before the command, because it writes the file and its profile, opens the task and pushes its
// frame. Refusals about the file end in the text of Tail, which carries the full path.
class SeteorTest : public FilesTest {
   protected:
    // The file name under root holding bytes, opened under the profile written from fp.
    std::string Opened(const std::string& name, const std::string& bytes, const std::string& fp,
                       const std::vector<std::string>& lines, const ReadState& rs) {
        std::string path = ts.WriteFile(name, bytes);
        WriteFp("TXT", fp);
        Open(path, "TXT", lines, rs);
        DisplayFramePush(s(), "task", name);
        return path;
    }
    static std::string Tail(const std::string& path) {
        return "\n\nEOR type not changed for file:\n\n       " + path;
    }
};

const char kVariable[] = "Recfm=VARIABLE\nMaxRecLen=80\n";

TEST_F(SeteorTest, TheNextSaveWritesTheNewTerminator) {
    const std::string path = Opened("x.txt", "a\r\nbb\r\n", kVariable, {"a", "bb"}, {"CR+LF"});
    ts.Run("seteor lf");
    // The new terminator alone marks the task modified, though no line was edited. The file keeps
    // its CR+LF until SAVE rewrites both records and clears the flag.
    EXPECT_TRUE(task->modified);
    EXPECT_EQ(ts.LastMessage(), "");
    ts.Run("SAVE");
    EXPECT_EQ(ts.ReadFile(path), "a\nbb\n");
    EXPECT_FALSE(task->modified);
    // The same terminator again changes nothing.
    EXPECT_EQ(SeteorCommand(task, "LF"), -1);
    // SAVE cleared the flag just before, so a command that sets it without changing anything would
    // show here.
    EXPECT_FALSE(task->modified);
    // A later word replaces an earlier one.
    EXPECT_EQ(SeteorCommand(task, "LF CR"), 0);
    // The reader already stands at LF. Had the first word won, the command would have found
    // nothing to change and returned -1, so both the 0 and the CR on disk come from the second
    // word.
    ts.Run("SAVE");
    EXPECT_EQ(ts.ReadFile(path), "a\rbb\r");
}

TEST_F(SeteorTest, RefusalsInBothEditions) {
    struct Case {
        const char* name;
        const char* fp;
        const char* command;
        std::string lumira;  // the text; the Tolmar edition differs only where given
        std::string tolmar;
    } cases[] = {
        {"x.txt", kVariable, "SETEOR", "Correct form: SETEOR  CR | LF | CR+LF  [MIXEXTOK]",
         "Correct form:  SETEOR  CR | LF | CR+LF  [MIXEXTOK]"},
        {"x.txt", kVariable, "SETEOR MIXEXTOK", "Correct form: SETEOR  CR | LF | CR+LF  [MIXEXTOK]",
         "Correct form:  SETEOR  CR | LF | CR+LF  [MIXEXTOK]"},
        {"x.txt", kVariable, "SETEOR LF NL", "Correct form: SETEOR  CR | LF | CR+LF  [MIXEXTOK]",
         "Correct form:  SETEOR  CR | LF | CR+LF  [MIXEXTOK]"},
        {"x.dat", kVariable, "SETEOR LF",
         "Active File Profile 'TXT' does not match file extension 'dat', use parameter MIXEXTOK "
         "to override." +
             Tail("@/x.dat"),
         ""},
        {"x.txt", "Recfm=FIXED\nMaxRecLen=80\n", "SETEOR LF",
         "RECFM=F files do not have an EOR" + Tail("@/x.txt"), ""},
        {"x.dat", "Recfm=RDP\n", "SETEOR LF MIXEXTOK",
         "RECFM=RDP files do not have an EOR" + Tail("@/x.dat"), ""},
    };
    for (const char* edition : {"Lumira", "Tolmar"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(edition) + " " + c.name + " " + c.command);
            s()->edition = edition;
            const std::string path = Opened(c.name, "a\r\n", c.fp, {"a"}, {"CR+LF"});
            ts.Run(c.command);
            const bool tolmar = std::string(edition) == "Tolmar";
            // An empty Tolmar text means that both editions share the Lumira one; the usage text
            // differs by a blank after the colon.
            std::string text = tolmar && !c.tolmar.empty() ? c.tolmar : c.lumira;
            // The root is known only at run time, so the table writes it as @. Each text holds at
            // most one.
            if (size_t at = text.find("@"); at != std::string::npos) text.replace(at, 1, ts.root());
            EXPECT_EQ(ts.LastMessage(), (tolmar ? "TASK110:  " : "TASK135:  ") + text);
            EXPECT_FALSE(task->modified);
            // "SETEOR LF NL" has a valid word before the bad one, so this also shows that nothing
            // is applied before all operands are accepted.
            EXPECT_EQ(TaskGetFileReader(task)->terminator, "CR+LF");
            DisplayFramePopAll(s());
        }
    }
}

TEST_F(SeteorTest, MixextokAllowsAnotherProfileAndATaskWithoutItsFileIsRefused) {
    Opened("x.dat", "a\r\n", kVariable, {"a"}, {"CR+LF"});
    EXPECT_EQ(SeteorCommand(task, "cr+lf mixextok"), -1);  // already CR+LF
    EXPECT_EQ(SeteorCommand(task, "LF MIXEXTOK"), 0);
    EXPECT_EQ(TaskGetFileReader(task)->terminator, "LF");
    // Without its reader the task has no active file. The message still names the path, so the
    // path does not come from the reader.
    task->reader.reset();
    s()->edition = "Lumira";
    EXPECT_EQ(SeteorCommand(task, "CR MIXEXTOK"), -1);
    EXPECT_EQ(ts.LastMessage(), "TASK135:  File not active" + Tail(ts.root() + "/x.dat"));
}

}  // namespace
