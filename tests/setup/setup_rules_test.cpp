// The rules the client and the remover apply to text from outside, line by line: which list
// lines the remover takes and where they lead, and what the client writes into a profile.
#include <gtest/gtest.h>

#include <string>

#include "setup/client/client_profile.h"
#include "setup/remover/remover_list.h"

namespace {

// Has no slash at its end. The TolmarOld case shows that a plain prefix match is not enough: the
// root must be followed by a slash.
constexpr const char* kRulesRoot = "/srv/VEKRQ/V70/Tolmar";

// An empty path alone is ambiguous, since an empty line is skipped without complaint while "/" is
// refused. The refused flag separates the two.
struct LineCase {
    const char* line;
    const char* path;  // "" when skipped or refused
    bool refused;
    bool desktopEntry;
};

}  // namespace

TEST(RemoverListLine, LeadsInsideTheRootOrToOurDesktopEntriesOnly) {
    const LineCase cases[] = {
        {"", "", false, false},
        {"bin", "/srv/VEKRQ/V70/Tolmar/bin", false, false},
        {"Templates//C/", "/srv/VEKRQ/V70/Tolmar/Templates/C", false, false},
        {"/srv/VEKRQ/V70/Tolmar/Help", "/srv/VEKRQ/V70/Tolmar/Help", false, false},
        {"/srv/VEKRQ/V70/Tolmar", "", true, false},
        {"/srv/VEKRQ/V70/Tolmar/", "", true, false},
        {"/srv/VEKRQ/V70/TolmarOld/bin", "", true, false},
        {"/", "", true, false},
        {".", "", true, false},
        {"../../x", "", true, false},
        {"bin/../../x", "", true, false},
        {"/srv/VEKRQ/V70/Tolmar/../x", "", true, false},
        {"/etc/passwd", "", true, false},
        {"/home/u/.local/share/applications/vek-tolmar.desktop",
         "/home/u/.local/share/applications/vek-tolmar.desktop", false, true},
        {"/home/u/.local/share/applications/other.desktop", "", true, false},
        {"/home/u/.local/share/applications/vek-.desktop", "", true, false},
        {"/home/u/applications/../.bashrc/vek-x.desktop", "", true, false},
        {"/home/u/notapplications/vek-x.desktop", "", true, false},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Starts as true so that the function has to clear it itself, for skipped and refused
        // lines too.
        bool desktopEntry = true;
        std::string why;
        EXPECT_EQ(RemoverLinePath(kRulesRoot, c.line, &desktopEntry, &why), c.path);
        // A reason is given exactly when the line is refused, so callers can tell a refusal from a
        // skipped line by it.
        EXPECT_EQ(!why.empty(), c.refused) << why;
        EXPECT_EQ(desktopEntry, c.desktopEntry);
    }
}

// The key is matched whole and without regard to case, so ZCLIENTS is another setting and stays. A
// wrong or repeated ZCLIENT line is dropped: "ZCLIENT,FALSE\nZA=1\n" becomes
// "ZA=1\nZCLIENT,TRUE\n". A last line without its line end gets one before the new line is added.
TEST(ClientProfile, GetsTheClientLineAndKeepsTheOthers) {
    struct Case {
        const char* old;
        const char* text;  // nullptr: nothing to write
    };
    const Case cases[] = {
        {"", "ZCLIENT,TRUE\n"},
        {"ZCLIENT,TRUE\n", nullptr},
        {"zclient = TRUE  \r\n", nullptr},
        {"ZPATH.MACROS=/a b\nZEDIT.X,1", "ZPATH.MACROS=/a b\nZEDIT.X,1\nZCLIENT,TRUE\n"},
        {"ZCLIENT,FALSE\nZA=1\n", "ZA=1\nZCLIENT,TRUE\n"},
        {"ZCLIENT,TRUE\nZCLIENT,FALSE\n", "ZCLIENT,TRUE\n"},
        {"ZCLIENTS,TRUE\n", "ZCLIENTS,TRUE\nZCLIENT,TRUE\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old);
        std::string text;
        EXPECT_EQ(ClientProfileText(c.old, &text), c.text != nullptr);
        // When there is nothing to write, the output string must be left empty.
        EXPECT_EQ(text, c.text ? c.text : "");
    }
}
