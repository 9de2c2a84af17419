// FILESCAN typed in the Tolmar edition: the file picked in the chooser titled "File Scan", the
// report shown in browse as the top task.
#include <gtest/gtest.h>

#include <string>

#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "tests/support/tolmar_fixture.h"

namespace {

using PanelFileScan = TolmarScreen;

std::string g_title;
std::string g_pick;

void Pick(Session*, std::string* out, std::string_view title, std::string_view, std::string_view) {
    g_title = title;
    *out = g_pick;
}

}  // namespace

TEST_F(PanelFileScan, TypedCommandScansThePickedFileAndBrowsesTheReport) {
    VarSet(s, "ZPATH.TEMP", ts.root() + "/rw/Temp/tester");
    DialogCalls calls;
    calls.fileBrowseTitled = Pick;
    DialogCallsSet(s, &calls);
    g_pick = ts.WriteFile("data/in.txt", "ab\r\ncd\r\n");
    Open({"one"});
    Command("filescan");
    EXPECT_EQ(g_title, "File Scan");
    ASSERT_NE(T(), nullptr);
    EXPECT_EQ(T()->fileSpec, ts.root() + "/rw/Temp/tester/VEKfilescan.txt");
    EXPECT_EQ(TaskGetMode(T()), 'B');
    ASSERT_NE(DisplayFrameTop(s), nullptr);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    EXPECT_NE(Screen().find("RECFM=V, total records: 2"), std::string::npos) << Screen();
}
