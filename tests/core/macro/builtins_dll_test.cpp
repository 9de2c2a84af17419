// Extension entry points as a Lumira macro uses them: a shared object built with the tests is
// registered and called; refusals end the macro before anything is loaded or called.
#include <gtest/gtest.h>

#include "core/session/session.h"
#include "tests/core/macro/macro_test_support.h"

namespace {

using Lines = std::vector<std::string>;

class DllEntryTest : public MacroSessionTest {
   protected:
    DllEntryTest() { s->edition = "Lumira"; }
    // Runs main with the body, the test library's path in lib; gives what it showed.
    Lines Run(const std::string& body) {
        path = t.WriteFile("work/d.c", std::string("char *lib = \"") + VEK_TEST_EXTENSION +
                                           "\"; int h; int g; char *t;\nvoid main(void)\n{\n" +
                                           body + "\n}\n");
        t.ClearMessages();
        t.Run(Folder() + "/D");
        return t.Messages();
    }
    // The runtime error the macro ended with, without its source position; "" for none.
    std::string Error() {
        const Lines lines = ErrorFileLines(t);
        if (lines.size() < 2) return "";
        const size_t at = lines[1].find("RUNTIME:");
        return at == std::string::npos ? lines[1] : lines[1].substr(at);
    }
    std::string path;
};

TEST_F(DllEntryTest, RegisteredOnceAndCalled) {
    EXPECT_EQ(Run("h = DLLEPREGISTER(lib, \"VekUpper\", \"TRUE\", 1);"
                  " g = DLLEPREGISTER(lib, \"VekUpper\", \"TRUE\", \"1\");"
                  " MSG(STRCOMPOSE(h, g, DLLEPREGISTER(lib, \"VekHello\", \"TRUE\", 0)));"
                  " MSG(DLLEPCALL(h, \"abc\")); MSG(DLLEPCALL(2));"),
              (Lines{"112", "ABC", "hello"}));
    EXPECT_EQ(Error(), "");
}

TEST_F(DllEntryTest, ResultsOfTheCall) {
    const struct {
        std::string body;
        std::string shows;
    } cases[] = {
        // Registered without a result: the text it gives is not looked at.
        {"h = DLLEPREGISTER(lib, \"VekHello\", \"FALSE\", 0);"
         " MSG(STRCOMPOSE(\"[\", DLLEPCALL(h), \"]\"));",
         "[]"},
        {"h = DLLEPREGISTER(lib, \"VekNull\", \"TRUE\", 0);"
         " MSG(STRCOMPOSE(\"[\", DLLEPCALL(h), \"]\"));",
         "[]"},
        {"h = DLLEPREGISTER(lib, \"VekLong\", \"TRUE\", 0); MSG(STRLEN(DLLEPCALL(h)));", "1023"},
        // Nine given to an entry of eight: it gets the first eight, the ninth is not evaluated.
        {"h = DLLEPREGISTER(lib, \"VekJoin8\", \"TRUE\", 8);"
         " MSG(DLLEPCALL(h, 1, 2, 3, 4, 5, 6, 7, 8, STRGETSUBSTR(\"a\", 9, 9)));",
         "12345678"},
        // An empty name registers nothing and says nothing.
        {"MSG(STRCOMPOSE(\"[\", DLLEPREGISTER(\"\", \"VekHello\", \"TRUE\", 0), \"]\"));", "[]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.body), Lines{c.shows}) << c.body;
        EXPECT_EQ(Error(), "") << c.body;
        DestroyTasks(s);
    }
}

TEST_F(DllEntryTest, Refusals) {
    const struct {
        std::string body;
        std::string error;
    } cases[] = {
        {"h = DLLEPREGISTER(lib, \"VekUpper\", \"true\", 1);",
         "RUNTIME: 'returns' parm must be 'TRUE' or 'FALSE'"},
        {"h = DLLEPREGISTER(lib, \"VekUpper\", \"TRUE\", 9);",
         "RUNTIME: parm-count must be 0 to 8"},
        {"h = DLLEPREGISTER(lib, \"VekUpper\", \"TRUE\");",
         "RUNTIME: four parameters required, P1=DLL-name, P2=EP-name, P3=return-bool, "
         "P4=parm-count"},
        {"h = DLLEPREGISTER(\"libvek-none.so\", \"VekUpper\", \"TRUE\", 1);",
         "RUNTIME: DLL not found"},
        {"h = DLLEPREGISTER(lib, \"VekNone\", \"TRUE\", 1);",
         "RUNTIME: DLL found but entrypoint not found"},
        {"t = DLLEPCALL(0);", "RUNTIME: invalid DLL entrypoint handle value"},
        {"t = DLLEPCALL(33);", "RUNTIME: invalid DLL entrypoint handle value"},
        {"h = DLLEPREGISTER(lib, \"VekHello\", \"TRUE\", 0); t = DLLEPCALL(2);",
         "RUNTIME: DLL entrypoint handle refers to NULL entrypoint"},
        {"t = DLLEPCALL();",
         "RUNTIME: one parameter required, P1=DLL-entrypoint-handle (see DllEpRegister)"},
    };
    for (const auto& c : cases) {
        Run(c.body);
        EXPECT_EQ(Error(), c.error) << c.body;
        DestroyTasks(s);
    }
}

TEST_F(DllEntryTest, AWrongReturnsWordLoadsNothing) {
    // A library path that does not exist would be "not found" if it were loaded.
    Run("h = DLLEPREGISTER(\"/nonexistent/lib.so\", \"VekUpper\", \"true\", 1);");
    EXPECT_EQ(Error(), "RUNTIME: 'returns' parm must be 'TRUE' or 'FALSE'");
}

TEST_F(DllEntryTest, AShortCallNeverReachesTheEntry) {
    Run("h = DLLEPREGISTER(lib, \"VekCalls\", \"TRUE\", 0); MSG(DLLEPCALL(h));");
    const Lines before = t.Messages();
    ASSERT_EQ(before.size(), 1u);
    Run("h = DLLEPREGISTER(lib, \"VekCount\", \"TRUE\", 1); t = DLLEPCALL(h);");
    EXPECT_EQ(Error(),
              "RUNTIME: number of parms passed does not match DLL entrypoint registry entry");
    DestroyTasks(s);
    EXPECT_EQ(Run("h = DLLEPREGISTER(lib, \"VekCalls\", \"TRUE\", 0); MSG(DLLEPCALL(h));"), before);
}

TEST_F(DllEntryTest, TheFocusIsGivenBackAfterACall) {
    static int restored = 0;
    restored = 0;
    MacroAreaGet(s)->focusRestore = [](Session*) { ++restored; };
    Run("h = DLLEPREGISTER(lib, \"VekHello\", \"TRUE\", 0); t = DLLEPCALL(h); t = DLLEPCALL(h);");
    EXPECT_EQ(restored, 2);
    MacroAreaGet(s)->focusRestore = nullptr;
}

TEST_F(DllEntryTest, TolmarHasNoExtensionEntries) {
    s->edition = "Tolmar";
    for (const char* body :
         {"t = DLLEPCALL(1);", "h = DLLEPREGISTER(lib, \"VekHello\", \"TRUE\", 0);"}) {
        Run(body);
        EXPECT_EQ(Error(), "RUNTIME: unknown function") << body;
        DestroyTasks(s);
    }
}

}  // namespace
