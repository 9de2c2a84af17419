// The template list: the binding's templates of every ZPATH.TEMPLATES folder, a name of an earlier
// folder hiding the same name of a later one; the one selected is inserted, none or several are
// refused; the refusals before the list in each edition's words.
#include "core/dialogs/template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "tests/support/files_fixture.h"

namespace {

// What the dialog "runtime" of these tests saw and answers: it pushes the dialog's frame, as a
// runtime does, and leaves the selection given.
std::vector<std::string> g_templateRuns;
std::vector<std::string> g_replies;  // the names selected

// The name of each run is recorded before anything else, so a test can tell a dialog that ran from
// a refusal made earlier. The reply stem holds its count in item 0: for g_replies {"A", "B"} it
// leaves Reply.0 = "2", Reply.1 = "A" and Reply.2 = "B", and for no replies just Reply.0 = "0".
int TemplateRunStub(Session* s, std::string_view name) {
    g_templateRuns.emplace_back(name);
    DisplayFramePush(s, "dialog", "TEMPLATE");
    VarSet(s, "Template.List.Reply.0", std::to_string(g_replies.size()));
    for (size_t i = 0; i < g_replies.size(); ++i)
        VarSet(s, "Template.List.Reply." + std::to_string(i + 1), g_replies[i]);
    return DLG_OK;
}

class TemplateListTest : public FilesTest {
   protected:
    void SetUp() override {
        FilesTest::SetUp();
        g_templateRuns.clear();
        g_replies.clear();
        DialogCalls calls;
        calls.run = TemplateRunStub;
        DialogCallsSet(s(), &calls);
        WriteFp("TC", "Recfm=VARIABLE\nMaxRecLen=100\nTemplate=TB\n");
        // The order in this path decides which file wins. "b.tpl" in t1 and "B.TPL" in t2 are the
        // same name once case is ignored, so the list must show one B. notes.txt checks that other
        // extensions are left out.
        VarSet(s(), "ZPATH.TEMPLATES", ts.root() + "/t1;" + ts.root() + "/t2");
        ts.WriteFile("t1/TB/b.tpl", "from one\n");
        ts.WriteFile("t1/TB/a.tpl", "alpha\n");
        ts.WriteFile("t1/TB/notes.txt", "not a template\n");
        ts.WriteFile("t2/TB/B.TPL", "from two\n");
        ts.WriteFile("t2/TB/c.v2.tpl", "gamma\n");
    }
    // The frame of kind "task" is pushed by hand so that the tests can check that it is on top
    // again after the dialog. The cursor goes to the first text column, just right of the
    // line-command field. Messages are cleared last, so that LastMessage reports the command under
    // test and not the opening of the file.
    void OpenLines(const std::string& edition, const std::string& fp = "TC") {
        s()->edition = edition;
        Open(ts.WriteFile("task.txt", ""), fp, {"x", "y"});
        DisplayFramePush(s(), "task", "task.txt");
        TaskSetCursorRow(task, 3);
        TaskSetCursorCol(task, task->lcmdWidth + 1);
        ts.ClearMessages();
    }
    // Reads the list back as the dialog would, with the count in item 0 and names from item 1. A
    // list that was never built has an empty count, which atoi turns into 0, so the result is an
    // empty vector.
    std::vector<std::string> List() {
        std::vector<std::string> out;
        const int n = std::atoi(VarGet(s(), "Template.List.0").c_str());
        for (int i = 1; i <= n; ++i)
            out.push_back(VarGet(s(), "Template.List." + std::to_string(i)));
        return out;
    }
};

TEST_F(TemplateListTest, AnEarlierFolderHidesANameAndTheSelectionIsInserted) {
    OpenLines("Lumira");
    g_replies = {"C"};
    ts.Run("TEMPLATE");
    EXPECT_EQ(g_templateRuns, (std::vector<std::string>{"template"}));
    EXPECT_EQ(List(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(VarGet(s(), "Template.List.Top"), "0");
    EXPECT_EQ(VarGet(s(), "Template.Popup.Reply"), "");
    // "C" is the file c.v2.tpl: the name up to its first dot, inserted as c.tpl is not there.
    EXPECT_EQ(ts.LastMessage(), "TEMPLATE45:  Unable to load template 'TB/C.tpl'");
    ts.WriteFile("t2/TB/c.tpl", "gamma\n");
    g_replies = {"B"};
    ts.Run("TEMPLATE");
    // Hiding works between folders, not within one: c.tpl and c.v2.tpl both lie in t2/TB and both
    // shorten to C, so the name is listed twice.
    EXPECT_EQ(List(), (std::vector<std::string>{"A", "B", "C", "C"}));
    // The inserted text proves which B was loaded: "from one" is t1's b.tpl, while t2's B.TPL
    // would have given "from two".
    EXPECT_EQ(Data(), (std::vector<std::string>{"x", "from one", "y"}));
    ASSERT_NE(DisplayFrameTop(s()), nullptr);
    EXPECT_EQ(DisplayFrameTop(s())->kind, "task");
}

// Both cases use the same open file one after the other, so a refusal that changed the text or
// left the dialog's frame behind would also upset the round after it.
TEST_F(TemplateListTest, NoneOrSeveralSelectedAreRefused) {
    OpenLines("Lumira");
    struct Case {
        std::vector<std::string> replies;
        const char* message;
    };
    const Case cases[] = {
        {{}, "TEMPLATE35:  Must select one template."},
        {{"A", "B"}, "TEMPLATE30:  Only allowed to select one template."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        g_replies = c.replies;
        ts.Run("TEMPLATE");
        EXPECT_EQ(ts.LastMessage(), c.message);
        EXPECT_EQ(Data(), (std::vector<std::string>{"x", "y"}));
        // The dialog's frame is dropped (the list is posted again).
        EXPECT_EQ(DisplayFrameTop(s())->kind, "task");
    }
}

// These runners push no frame, so the task's own frame is on top when they return. Dropping the
// top frame without checking its kind would take away the task's frame, after a cancel as well as
// after an OK. The OK run sets no reply either, which counts as nothing selected.
TEST_F(TemplateListTest, AShownBoxWithoutAFrameLeavesTheTaskFrame) {
    OpenLines("Lumira");
    // The stand-in of a missing dialog runtime: a box, no frame of its own.
    DialogCalls calls;
    calls.run = [](Session*, std::string_view) { return static_cast<int>(DLG_CANCEL); };
    DialogCallsSet(s(), &calls);
    ts.Run("TEMPLATE");
    ASSERT_NE(DisplayFrameTop(s()), nullptr);
    EXPECT_EQ(DisplayFrameTop(s())->kind, "task");
    calls.run = [](Session*, std::string_view) { return static_cast<int>(DLG_OK); };
    DialogCallsSet(s(), &calls);
    ts.Run("TEMPLATE");
    EXPECT_EQ(ts.LastMessage(), "TEMPLATE35:  Must select one template.");
    ASSERT_NE(DisplayFrameTop(s()), nullptr);
    EXPECT_EQ(DisplayFrameTop(s())->kind, "task");
}

TEST_F(TemplateListTest, RefusalsBeforeTheListInEachEdition) {
    WriteFp("NOTPL", "Recfm=VARIABLE\nMaxRecLen=100\n");
    // The folder t3/TB exists but holds no template, so the message about missing files comes from
    // the file filter and not from an absent folder.
    ts.WriteFile("t3/TB/readme.txt", "");
    // An empty path means that the two folders of SetUp stay in force. With task false the dialog
    // is called while the session has no current task.
    struct Case {
        const char* edition;
        const char* fp;
        std::string path;
        bool task;
        std::string message;
    };
    const std::string t3 = ts.root() + "/t3";
    const Case cases[] = {
        {"Lumira", "NOTPL", "", true,
         "TEMPLATE15:  No template binding specified for file type NOTPL"},
        {"Tolmar", "NOTPL", "", true,
         "DLGTEMPLATE10:  No template binding specified for file type NOTPL"},
        {"Lumira", "TC", ";", true,
         "TEMPLATE20:  No path set for templates, check menu OPTIONS, item PATHS."},
        {"Tolmar", "TC", " ", true,
         "DLGTEMPLATE15:  No path set for templates, check menu OPTIONS, item PATHS."},
        {"Lumira", "TC", t3, true, "TEMPLATE10:  No '*.TPL' files found in path '" + t3 + "/TB/'"},
        {"Tolmar", "TC", t3, true,
         "DLGTEMPLATE5:  No '*.TPL' files found in path '" + t3 + "/TB/'"},
        {"Lumira", "TC", "", false, "TEMPLATE25:  No task active, command ignored."},
        {"Tolmar", "TC", "", false,
         "DLGTEMPLATE20:  No task active, can not launch TEMPLATE dialog."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        OpenLines(c.edition, c.fp);
        if (!c.path.empty()) VarSet(s(), "ZPATH.TEMPLATES", c.path);
        // The task is put aside for the call and put back before the checks, so the next round
        // starts from a session with its task in place.
        Task* current = s()->currentTask;
        if (!c.task) s()->currentTask = nullptr;
        // The function is called directly, not through the TEMPLATE command, so that its return
        // value can be checked and it can be reached without a current task.
        EXPECT_EQ(TemplateListDialog(s()), -1);
        s()->currentTask = current;
        EXPECT_EQ(ts.LastMessage(), c.message);
        EXPECT_TRUE(g_templateRuns.empty());
        // OpenLines does not set the path, so it is restored here; otherwise a later case with an
        // empty path would run with this round's folders.
        VarSet(s(), "ZPATH.TEMPLATES", ts.root() + "/t1;" + ts.root() + "/t2");
    }
}

}  // namespace
