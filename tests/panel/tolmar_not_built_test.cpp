// Edit commands whose work is not built yet say so when the user types them, and only then: the
// commands that run them inside stay quiet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/tolmar_fixture.h"

namespace {

using NotBuilt = TolmarScreen;

}  // namespace

TEST_F(NotBuilt, TypedCommandsSaySoAndInternalRunsStayQuiet) {
    struct Case {
        const char* command;
        std::vector<std::string> messages;
    } cases[] = {
        {"LOCATE", {"EDITCMD5:  The LOCATE dialog is not available yet."}},
        {"locate   ", {"EDITCMD5:  The LOCATE dialog is not available yet."}},
        // TAGFIND is built: its own first check speaks.
        {"tagfind main",
         {"TAGFIND5:  variable ZCTAGSACTION must be set to 'browse' or 'edit' before using "
          "TAGFIND."}},
        // RESET is built: it resets quietly.
        {"RESET X", {}},
        {"reset hx", {}},
        // HEX ON resets HX displays and a search resets found marks: nothing is said.
        {"HEX ON", {}},
        {"HEX OFF", {}},
        {"FIND abc", {}},
        {"LOCATE 1", {}},
    };
    Open({"abc", "xyz"});
    for (const Case& c : cases) {
        ts.ClearMessages();
        Command(c.command);
        EXPECT_EQ(Messages(), c.messages) << c.command;
    }
}
