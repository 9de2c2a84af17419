// The file compare dialog's shared parts: where its file choosers start for a file name,
// and the Lumira edition's browse buttons, which put the chosen file (or nothing) into the option.
#include "core/dialogs/compare.h"

#include <gtest/gtest.h>

#include <string>

#include "core/session/dialogs.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

std::string g_folder, g_proposed, g_answer;

void BrowseStub(Session*, std::string* out, std::string_view folder, std::string_view proposed) {
    g_folder = std::string(folder);
    g_proposed = std::string(proposed);
    *out = g_answer;
}

int ShowStub(Session*, std::string_view) {
    return 0;
}

TEST(BrowseDefaults, FolderAndFilterOfASpecification) {
    TestSession ts;
    const struct {
        const char* named;
        const char* folder;
        const char* filter;
    } cases[] = {
        {"", "/", "*.*"},
        {"name.txt", "/", "*.*"},
        {"/src/prog.cbl", "/src", "*.cbl"},
        {"/src/v1.2/prog", "/src/v1.2", "*.*"},
        {"/top.c", "/", "*.c"},
        {"/a/b/", "/a/b", "*.*"},
    };
    for (const auto& c : cases) {
        std::string folder, filter;
        BrowseDefaults(ts.session(), &folder, &filter, c.named);
        EXPECT_EQ(folder, c.folder) << c.named;
        EXPECT_EQ(filter, c.filter) << c.named;
    }
}

TEST(CompareButtons, TheChosenFileOrNothingGoesIntoTheOption) {
    TestSession ts;
    Session* s = ts.session();
    DialogCalls calls;
    calls.fileBrowse = BrowseStub;
    calls.show = ShowStub;
    DialogCallsSet(s, &calls);

    VarSet(s, "Compare.SpecOld", "/src/old.cbl");
    VarSet(s, "Compare.BtnPushed", "Old  ...  Old");
    g_answer = "/src/chosen.cbl";
    CompareApply(s);
    EXPECT_EQ(VarGet(s, "ZCOMP.SPEC.OLD"), "/src/chosen.cbl");
    EXPECT_EQ(g_folder, "/src");
    EXPECT_EQ(g_proposed, "*.cbl");

    // The new file's chooser starts from the old file when no new one is named.
    VarSet(s, "Compare.SpecNew", "");
    VarSet(s, "Compare.BtnPushed", "New  ...  New");
    g_answer = "";
    VarSet(s, "ZCOMP.SPEC.NEW", "/before");
    CompareApply(s);
    EXPECT_EQ(VarGet(s, "ZCOMP.SPEC.NEW"), "");
    EXPECT_EQ(g_folder, "/src");
    EXPECT_EQ(ts.Messages(), std::vector<std::string>{});
}

}  // namespace
