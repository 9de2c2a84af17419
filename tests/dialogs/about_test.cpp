// The About box's shared controller: its three variables, and its definition shown through the
// session's dialog screen, which a front end fills.
#include "core/dialogs/about.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/dialogs.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

namespace {

std::vector<std::string> g_shown;

TEST(AboutDialog, SetsItsVariablesAndShowsAbout) {
    TestSession ts;
    Session* s = ts.session();
    s->edition = "Tolmar";
    VarSet(s, "ZVEKEDITION", "Tolmar");
    VarSet(s, "ZVEKVERSION", "7.0");
    VarSet(s, "ZVEKBUILD", "1651");
    s->installFolder = "/opt/vek";
    s->rwRoot = "/home/u/.local/share/vek/Tolmar";
    g_shown.clear();
    DialogCalls calls;
    calls.show = [](Session*, std::string_view name) {
        g_shown.emplace_back(name);
        return 0;
    };
    calls.close = [](Session*) { g_shown.emplace_back("<close>"); };
    DialogCallsSet(s, &calls);
    AboutShow(s);
    EXPECT_EQ(VarGet(s, "About.Product"), "VEK/TolmarEdition 7.0   Build 1651");
    EXPECT_EQ(VarGet(s, "About.Home"), "/opt/vek");
    EXPECT_EQ(VarGet(s, "About.Options"), "/home/u/.local/share/vek/Tolmar");
    // The panel keeps the dialog up until its ENTER; a modal screen has ended it on return.
    EXPECT_EQ(g_shown, std::vector<std::string>{"about"});
    s->edition = "Lumira";
    g_shown.clear();
    AboutShow(s);
    EXPECT_EQ(g_shown, (std::vector<std::string>{"about", "<close>"}));
}

}  // namespace
