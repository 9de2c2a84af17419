// The panel file list: its screen (path bar, buttons, title, headings, marker rows, rows and the
// status row), the fields of its rows, the recursive and compound-mask refusals, opening a list by
// name and the mouse selection, driven through the window as a user does.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "panel/flist.h"
#include "tests/support/tolmar_fixture.h"

namespace {

class PanelFlistTest : public TolmarScreen {
   protected:
    void SetUp() override {
        TolmarScreen::SetUp();
        for (const char* name : {"ZFLOPTION.SHOW.FILES", "ZFLOPTION.SHOW.DIRS",
                                 "ZFLOPTION.SHOW.FIELD.SIZE", "ZFLOPTION.SHOW.FIELD.DATE",
                                 "ZFLOPTION.SHOW.FIELD.ATTR", "ZFLOPTION.SHOW.FIELD.ACTION"})
            VarSet(s, name, "TRUE");
        VarSet(s, "ZFLOPTION.OPENWITH", "Edit");
        VarSet(s, "ZFLOPTION.RECURS", "FALSE");
        VarSet(s, "ZFLOPTION.DIRMASK", "*.*");
        VarSet(s, "ZDATEFORMAT", "USA");
        VarSet(s, "ZSCROLLBAR.V", "FALSE");
    }
    void TearDown() override {
        while (FlistWindow* list = FlistPop(s)) FlistRelease(s, list);
        TolmarScreen::TearDown();
    }
    // A folder of two folders and three files under the test's root; its path.
    std::string Folder() {
        ts.WriteFile("FOLDER/sub1/x", "");
        ts.WriteFile("FOLDER/sub2/y", "");
        for (const char* f : {"FOLDER/a.txt", "FOLDER/b.c", "FOLDER/c.h"}) ts.WriteFile(f, "hi\n");
        return ts.root() + "/FOLDER";
    }
    // Sets a file's last-write time (local time).
    static void Stamp(const std::string& path, int y, int mo, int d, int h, int mi, int sec) {
        struct tm t {};
        t.tm_year = y - 1900;
        t.tm_mon = mo - 1;
        t.tm_mday = d;
        t.tm_hour = h;
        t.tm_min = mi;
        t.tm_sec = sec;
        t.tm_isdst = -1;
        struct timeval tv[2] = {{mktime(&t), 0}, {mktime(&t), 0}};
        ASSERT_EQ(utimes(path.c_str(), tv), 0);
    }
    std::string Status() { return Row(24); }
};

}  // namespace

TEST_F(PanelFlistTest, AFolderShowsPathBarTitleHeadingsMarkersAndStatus) {
    std::string folder = Folder();
    ASSERT_EQ(PanelFlistCreate(s, folder, "*.*"), 0);
    EXPECT_NE(Row(2).find("PathExt " + folder + "/"), std::string::npos) << Row(2);
    EXPECT_NE(Row(3).find(" Mode   Show   <"), std::string::npos) << Row(3);
    std::string title;
    for (char c : folder + "/") title += c == '/' ? std::string(" > ") : std::string(1, c);
    EXPECT_NE(Row(3).find(title + "*.*"), std::string::npos) << Row(3);
    EXPECT_NE(Row(4).find("Name"), std::string::npos);
    EXPECT_NE(Row(4).find("Size"), std::string::npos);
    EXPECT_NE(Row(4).find("Date....Time"), std::string::npos);
    EXPECT_NE(Row(4).find("Attr"), std::string::npos);
    EXPECT_NE(Row(4).find("Action"), std::string::npos);
    EXPECT_NE(Row(5).find(" Top of List "), std::string::npos) << Row(5);
    EXPECT_NE(Row(6).find("sub1"), std::string::npos);
    EXPECT_NE(Row(6).find("<DIR>"), std::string::npos);
    EXPECT_NE(Row(7).find("sub2"), std::string::npos);
    EXPECT_NE(Row(8).find("a.txt"), std::string::npos);
    EXPECT_NE(Row(10).find("c.h"), std::string::npos);
    EXPECT_NE(Row(11).find(" Bottom of List "), std::string::npos) << Row(11);
    EXPECT_NE(MainWindowGetTitle(s).find(
                  "File List  (In List,  left-click to select,  right-click for popup menu)"),
              std::string::npos);
    EXPECT_NE(Status().find("Mode(Edit)  Show(Dir+File)  Dirs(2)  Files(3)  Bytes(9)"),
              std::string::npos)
        << Status();
    EXPECT_EQ(VarGet(s, "ZFLISTPATH"), folder);
    EXPECT_EQ(VarGet(s, "ZMULTOPEN"), "FALSE");
}
