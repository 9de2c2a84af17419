// A dynamic file list opened in the Tolmar edition: its definition becomes the file list's
// options and path and mask bars, and FILELIST NEWSTANDARD lists the folder it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/dirlist.h"
#include "core/files/dynlist_open.h"
#include "core/files/flist.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "platform/os/mounts.h"
#include "tests/support/tolmar_fixture.h"

namespace {

using PanelDynList = TolmarScreen;

TEST_F(PanelDynList, ADefinitionOpensAsAFileListOverItsPathAndType) {
    ts.WriteFile("data/a.txt", "a\n");
    ts.WriteFile("data/b.c", "b\n");
    const std::string user = s->rwRoot + "/System/tester";
    ts.WriteFile("rw/System/tester/TEXTS.dld", "Path=" + ts.root() +
                                                   "/data\nType=*.txt\nOpenWith=Browse\n"
                                                   "ListStyle=QuickList\nQueueCmd=SORT SIZE\n");
    ASSERT_EQ(DynListOpenList(s, user, "TEXTS"), 0) << ts.LastMessage();
    FlistWindow* list = FlistCurrent(s);
    ASSERT_NE(list, nullptr) << ts.LastMessage();
    EXPECT_EQ(list->paths.front(), ts.root() + "/data/");
    EXPECT_EQ(list->typeMask, "*.txt");
    EXPECT_EQ(list->openWith, 'B');
    std::vector<std::string> names;
    for (const DirEntry* e : list->listing->files)
        if (!e->isMarker) names.push_back(e->name);
    EXPECT_EQ(names, std::vector<std::string>{"a.txt"});
    EXPECT_EQ(VarGet(s, "ZFLISTPXBPATH"), ts.root() + "/data");
    EXPECT_EQ(VarGet(s, "ZFLISTPXBEXT"), "*.txt");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.RECURS"), "FALSE");
    EXPECT_EQ(VarGet(s, "ZFLOPTION.DIRMASK"), "*.*");
    // The edition knows no list style: the Quick List is not what opened.
    EXPECT_EQ(VarGet(s, "DYNLIST.READ.LISTSTYLE"), "");
    EXPECT_EQ(VarGet(s, "ZQL.PATH"), "");
}

// The edition lists the mount point that holds a missing folder instead.
TEST_F(PanelDynList, AMissingFolderOpensTheMountPointHoldingIt) {
    const std::string user = s->rwRoot + "/System/tester";
    ts.WriteFile("rw/System/tester/NOWHERE.dld", "Path=" + ts.root() + "/none\n");
    ASSERT_EQ(DynListOpenList(s, user, "NOWHERE"), 0);
    FlistWindow* list = FlistCurrent(s);
    ASSERT_NE(list, nullptr);
    std::string mount = OsMountPointOf(ts.root() + "/none");
    EXPECT_EQ(list->paths.front(), mount == "/" ? mount : mount + "/");
    EXPECT_NE(ts.LastMessage().find("Directory does not exist"), std::string::npos)
        << ts.LastMessage();
}

}  // namespace
