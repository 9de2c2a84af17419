// The dialog call points: until a front end installs its dialogs, each dialog is put to the user
// interface as an OK/Cancel box that the headless backend answers from its scripted answers.
#include "core/session/dialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/headless/headless.h"
#include "tests/support/harness.h"

namespace {

TEST(Dialogs, TheStandInIsAnsweredByTheScriptedAnswers) {
    TestSession ts;
    ts.SetAnswers("OK,CANCEL");
    EXPECT_EQ(DialogRun(ts.session(), "labels"), DLG_OK);
    EXPECT_EQ(DialogRun(ts.session(), "labels"), DLG_CANCEL);
    // Out of answers: the box's default, Cancel.
    EXPECT_EQ(DialogRun(ts.session(), "labels"), DLG_CANCEL);
    ASSERT_FALSE(HeadlessShownList().empty());
    EXPECT_EQ(HeadlessShownList().back().text, "DIALOG LABELS");
    EXPECT_EQ(HeadlessShownList().back().title, "VEK Dialog");
}

TEST(Dialogs, FileBrowseGivesThePathOnOkAndNothingOnCancel) {
    TestSession ts;
    std::string out = "old";
    ts.SetAnswers("OK,CANCEL");
    FileBrowse(ts.session(), &out, "/data/src", "?file-name?");
    EXPECT_EQ(out, "/data/src/?file-name?");
    FileBrowse(ts.session(), &out, "/data/src/", "x.txt");
    EXPECT_EQ(out, "");
}

TEST(Dialogs, TheProfileDialogOpensAtThePageOfItsRecordFormat) {
    TestSession ts;
    std::string sys = UserFolderPath(ts.session(), "System");
    VarSet(ts.session(), "ZPATH.FILEPROFILES", sys);
    ts.WriteFile("rw/System/tester/FIX.fp", "Recfm=FIXED\nMaxRecLen=80\n");
    FileProfileEditBegin(ts.session(), "FIX");
    EXPECT_EQ(ts.LastMessage(), "DIALOG FPRECFMF");
    ts.ClearMessages();
    FileProfileEditBegin(ts.session(), "../FIX");  // never a path
    EXPECT_TRUE(ts.Messages().empty());
}

std::string g_dialogOpened;

TEST(Dialogs, AFrontEndsOpenersTakeOver) {
    TestSession ts;
    DialogCalls calls;
    calls.run = [](Session*, std::string_view name) {
        g_dialogOpened = std::string(name);
        return static_cast<int>(DLG_HELP);
    };
    calls.helpEditShow = [](Session*) { g_dialogOpened = "help chooser"; };
    DialogCallsSet(ts.session(), &calls);
    EXPECT_EQ(DialogRun(ts.session(), "find"), DLG_HELP);
    EXPECT_EQ(g_dialogOpened, "find");
    HelpEditShow(ts.session());
    EXPECT_EQ(g_dialogOpened, "help chooser");
    // Openers left out keep their stand-ins, which run through the installed runner.
    std::string out;
    FileBrowse(ts.session(), &out, "/a", "b");
    EXPECT_EQ(g_dialogOpened, "COD");
    EXPECT_EQ(out, "");
    EXPECT_TRUE(ts.Messages().empty());
    DialogCallsSet(ts.session(), nullptr);
    EXPECT_EQ(DialogRun(ts.session(), "find"), DLG_CANCEL);
    EXPECT_EQ(ts.LastMessage(), "DIALOG FIND");
}

}  // namespace
