// MERGEMSG: message files in the file format (a first line naming the source, or itself a
// message as in the macro error file) and in the listing format, notes above the named lines,
// the refusals in their order, the file taken from the edited file's folder, quoted names.
#include "core/edit/mergemsg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/frame.h"
#include "tests/support/edit_fixture.h"

namespace {

class MergeMsgTest : public EditTest {
   protected:
    void SetUp() override { DisplayFramePush(s(), "task", "prog"); }
    void TearDown() override {
        DisplayFramePopAll(s());
        EditTest::TearDown();
    }

    // A task of 20 numbered lines for the file <root>/src/<name>.
    void Source(const std::string& name) {
        TaskRecordFree(task);
        s()->edit.rows = 20;
        s()->edit.columns = 80;
        task = TaskNewFromLines(s(), Numbered(20), 'E', ts.root() + "/src/" + name);
        ts.ClearMessages();
    }
    // The lines from the top: notes as "NOTE text", data lines by their text.
    std::vector<std::string> Notes() const {
        std::vector<std::string> v;
        for (LineRecord* l = task->first; l; l = l->next)
            if (l->kind == LineKind::NOTE)
                v.push_back("NOTE " + std::string(LineView(l)) + " / " +
                            std::string(LineView(l->next)));
        return v;
    }
    // A listing line: the name, the line number in columns 66-75, a digit in 77, ':' in 80.
    static std::string Listing(const std::string& name, const std::string& number,
                               const std::string& text, char colon = ':') {
        std::string l = name;
        l.resize(65, ' ');
        l += number;
        l.resize(75, ' ');
        l += " 1  ";
        l += colon;
        return l + "  " + text;
    }
};

TEST_F(MergeMsgTest, MessageFilesMergeAboveTheirLines) {
    struct Case {
        const char* source;
        std::string text;
        std::vector<std::string> notes;
    } cases[] = {
        {"prog.c", "prog.c\nprog.c(12) : error x\nother.h(3) : w\n", {"NOTE error x / line 12"}},
        // The macro error file: its first line is a message too.
        {"MYMAC.C",
         "MYMAC.C(4,7) bad\nMYMAC.C(9,1) worse\n",
         {"NOTE (Col 7) bad / line 4", "NOTE (Col 1) worse / line 9"}},
        // Names compare by base name, whatever the folder, extension or case.
        {"prog.c",
         "C:\\build\\PROG.obj\r\nsrc/prog.h(2) ::  two\r\nlines\n/x/prog.c(30) past the end\n",
         {"NOTE two / line 2", "NOTE past the end / *** Bottom of File ***"}},
        {"prog.cbl",
         Listing("PROG.CBL", "3", "first") + "\n" + Listing("other.cbl", "4", "not ours") +
             "\nno-blank-here\n" + Listing("prog.cbl", "17", "   second"),
         {"NOTE first / line 3", "NOTE second / line 17"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Source(c.source);
        ts.WriteFile("src/msgs.txt", c.text);
        ts.Run("MERGEMSG msgs.txt");
        EXPECT_EQ(Notes(), c.notes);
        EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
        EXPECT_FALSE(task->modified);
        // The view from the top, the first note in view.
        EXPECT_EQ(task->topLine->kind, LineKind::NOTE);
    }
}

TEST_F(MergeMsgTest, RefusalsEndTheMergeAndSayNothingQualified) {
    const std::string none =
        "MERGEMSG35:  No error message lines qualified for merge.\n\nMake sure file is in Micro "
        "Focus or Microsoft error message format.";
    struct Case {
        std::string text;
        std::vector<std::string> messages;
        size_t notes;
    } cases[] = {
        {"prog.c\nprog.c(0) : x\n", {"MERGEMSG30:  Line number must be greater than 0.", none}, 0},
        {"prog.c\nprog.c(3) : x\nprog.c(x) : y\nprog.c(4) : z\n",
         {"MERGEMSG15:  Message file not in format: file-name(line-number) : ...msg..."},
         1},
        {"prog.c\nprog.c(3 : x\n",
         {"MERGEMSG15:  Message file not in format: file-name(line-number) : ...msg...", none},
         0},
        {"prog.c\n", {"MERGEMSG5:  No error messages."}, 0},
        {"prog.c\nother.c(1) : x\n", {none}, 0},
        {"", {"MERGEMSG5:  No error messages."}, 0},
        {Listing("prog.c", "5", "x") + "\n" + Listing("prog.c", "6", "y", '-'),
         {"MERGEMSG10:  Message file not in correct format"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Source("prog.c");
        ts.WriteFile("src/msgs.txt", c.text);
        ts.Run("MERGEMSG msgs.txt");
        EXPECT_EQ(ts.Messages(), c.messages);
        EXPECT_EQ(Notes().size(), c.notes);
    }
}

TEST_F(MergeMsgTest, NamesOfTheMessageFile) {
    Source("prog.c");
    ts.Run("MERGEMSG");
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{"MERGEMSG45:  Command requires file name."});

    ts.ClearMessages();
    ts.Run("MERGEMSG nosuch.txt");
    EXPECT_EQ(ts.LastMessage(),
              "MERGEMSG40:  Unable to open error message file '" + ts.root() + "/src/nosuch.txt'");

    // A quoted name with a blank, from the folder; a full path elsewhere.
    ts.WriteFile("src/my msgs.txt", "prog.c\nprog.c(2) : quoted\n");
    ts.ClearMessages();
    ts.Run("MERGEMSG 'my msgs.txt'");
    EXPECT_EQ(Notes(), std::vector<std::string>{"NOTE quoted / line 2"});
    std::string other = ts.WriteFile("elsewhere/m.err", "prog.c\nprog.c(5) : full path\n");
    ts.Run("MERGEMSG " + other);
    EXPECT_EQ(Notes().size(), 2u);
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
}

TEST_F(MergeMsgTest, NotesAreCutAtTheRecordLengthAndTheModifiedFlagIsKept) {
    Source("prog.c");
    task->prof.maxRecLen = 10;
    task->modified = true;
    ts.WriteFile("src/m.txt", "prog.c\nprog.c(1) : 0123456789abcdef\n");
    EXPECT_TRUE(MergeMessages(*s(), *task, ts.root() + "/src/m.txt"));
    EXPECT_EQ(Notes(), std::vector<std::string>{"NOTE 0123456789 / line 1"});
    EXPECT_TRUE(task->modified);
    EXPECT_EQ(Data().size(), 20u);
}

}  // namespace
