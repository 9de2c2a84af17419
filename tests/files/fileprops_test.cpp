// INFO: a file's or folder's properties as the Property dialog shows them (the dialog answered by
// a stand-in that may change its fields), the date texts of each form, and the flags written back.
#include "core/files/fileprops.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/files/fileverb.h"
#include "core/session/dialogs.h"
#include "tests/files/fileverb_fixture.h"

namespace {

using V = std::vector<std::string>;

// PropertyDialog runs this while the verb waits for the dialog's answer, so the variables it sets
// count as what the user typed. When empty, the fields go back to the verb as they were shown.
std::function<void(Session*)> g_edit;
int g_button = DLG_OK;

// Takes the place of the real dialog through the session's dialog calls. A call under another name
// fails the test, but the edit still runs and the button is still returned, so the verb finishes
// normally.
int PropertyDialog(Session* s, std::string_view name) {
    EXPECT_EQ(name, "Property");
    if (g_edit) g_edit(s);
    return g_button;
}

// A time of the local clock.
int64_t Local(int year, int month, int day, int hour, int minute, int second) {
    // struct tm counts years from 1900 and months from 0, so 5 March 2024 is stored as 124, 2 and
    // 5.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // -1 lets mktime work out whether daylight saving time applies on that day. The zero left by
    // the initializer would claim standard time and could shift summer times by an hour.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

class FilePropsTest : public FileVerbTest {
   protected:
    void SetUp() override {
        FileVerbTest::SetUp();
        DialogCalls calls{};
        calls.run = PropertyDialog;
        DialogCallsSet(s(), &calls);
        // The edit and the button are globals shared by the tests of one process. Resetting them
        // keeps a Cancel or an edit of an earlier test out of this one.
        g_edit = nullptr;
        g_button = DLG_OK;
        // A fixed form keeps the expected date texts independent of the session's default. Tests
        // of other forms set the variable again.
        VarSet(s(), "ZDATEFORMAT", "ISO");
    }
    void TearDown() override {
        // An edit can hold references to a test's locals, so it is dropped before the session is
        // torn down.
        g_edit = nullptr;
        FileVerbTest::TearDown();
    }
    std::string Var(const char* name) { return VarGet(s(), name); }
    // The messages are cleared first, so what a test reads after Info comes from that one call.
    int Info(const std::string& path) {
        ts.ClearMessages();
        return FileVerbDispatch(s(), path, "INFO");
    }
    // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits: a
    // plain file's 0100644 becomes 0644.
    unsigned Mode(const std::string& path) {
        struct stat st;
        EXPECT_EQ(stat(path.c_str(), &st), 0);
        return st.st_mode & 07777;
    }
};

TEST_F(FilePropsTest, AFolderShowsItsTypeNoSizeAndItsCreationEverywhere) {
    OsMakeDirs(Path("sub"), 0700);
    // Cancel leaves the folder's flags alone, while the variables filled for the dialog can still
    // be read afterwards.
    g_button = DLG_CANCEL;
    EXPECT_EQ(Info(Path("sub")), 0);
    EXPECT_EQ(Var("Property.Type"), "Directory");
    EXPECT_EQ(Var("Property.Size"), "0");
    EXPECT_EQ(Var("Property.FileSpec"), Path("sub"));
    EXPECT_EQ(Var("ZFILEPROPSPEC"), Path("sub"));
    EXPECT_EQ(Var("Property.DateModified"), Var("Property.DateCreated"));
    // rfind from position 0 tests for a prefix: the creation text must begin with the accessed
    // date and the two blanks that part date and time.
    EXPECT_EQ(Var("Property.DateCreated").rfind(Var("Property.DateAccessed") + "  ", 0), 0u);
    EXPECT_EQ(Var("Property.DateAccessed").size(), 10u);
    EXPECT_TRUE(ts.Messages().empty()) << AllMessages();
}

TEST_F(FilePropsTest, AFileShowsItsGroupedSizeAndFlags) {
    File("big.dat", std::string(1234567, 'x'));
    File(".hidden", "x");
    // OK with untouched fields sends back the flags just as shown, which must be accepted with 0
    // and not taken for a forbidden change.
    EXPECT_EQ(Info(Path("big.dat")), 0);
    EXPECT_EQ(Var("Property.Type"), "File");
    EXPECT_EQ(Var("Property.Size"), "1,234,567");
    EXPECT_EQ(Var("Property.Hidden"), "FALSE");
    EXPECT_EQ(Var("Property.ReadOnly"), "FALSE");
    // Without write bits the file counts as read-only, and the leading dot of its name is what
    // makes it hidden.
    chmod(Path(".hidden").c_str(), 0444);
    g_button = DLG_CANCEL;
    EXPECT_EQ(Info(Path(".hidden")), 0);
    EXPECT_EQ(Var("Property.Size"), "1");
    EXPECT_EQ(Var("Property.Hidden"), "TRUE");
    EXPECT_EQ(Var("Property.ReadOnly"), "TRUE");
    EXPECT_EQ(Var("Property.Archive"), "FALSE");
    EXPECT_EQ(Var("Property.System"), "FALSE");
}

TEST_F(FilePropsTest, DateTextsOfEachForm) {
    // Each text is a ten-character date, two blanks and an eight-character time. EUR pads day and
    // hour with a blank, so 9:07:03 on the 5th gives three blanks in the middle. USA drops the
    // seconds and fills up with a blank after AM or PM; hour 0 stays 00, 12 stays 12 and 13
    // becomes 01.
    struct Case {
        const char* form;
        int64_t time;
        const char* text;
    } cases[] = {
        {"EUR", Local(2024, 3, 5, 9, 7, 3), " 5.03.2024   9.07.03"},
        {"EUR", Local(2024, 12, 25, 23, 59, 58), "25.12.2024  23.59.58"},
        {"USA", Local(2024, 3, 5, 12, 30, 0), "03/05/2024  12:30PM "},
        {"USA", Local(2024, 3, 5, 0, 5, 0), "03/05/2024  00:05AM "},
        {"USA", Local(2024, 3, 5, 13, 45, 0), "03/05/2024  01:45PM "},
        {"USA", Local(2024, 3, 5, 11, 59, 0), "03/05/2024  11:59AM "},
        {"ISO", Local(2024, 3, 5, 9, 7, 3), "2024-03-05  09.07.03"},
        {"JIS", Local(2024, 3, 5, 9, 7, 3), "2024-03-05  09:07:03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        VarSet(s(), "ZDATEFORMAT", c.form);
        std::string text;
        PropertyDateText(s(), c.time, &text);
        EXPECT_EQ(text, c.text);
    }
    EXPECT_TRUE(ts.Messages().empty()) << AllMessages();
}

TEST_F(FilePropsTest, AnEurDateOnTheFifthKeepsItsLeadingBlankInTheDatePart) {
    const std::string path = File("a.txt", "x");
    const int64_t fifth = Local(2024, 3, 5, 10, 0, 0);
    // The first entry is the access time and the second the modification time. Both get the same
    // second, so both fields must show the 5th.
    struct timespec times[2] = {{static_cast<time_t>(fifth), 0}, {static_cast<time_t>(fifth), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    VarSet(s(), "ZDATEFORMAT", "EUR");
    g_button = DLG_CANCEL;
    EXPECT_EQ(Info(path), 0);
    EXPECT_EQ(Var("Property.DateModified"), " 5.03.2024  10.00.00");
    // The date part starts with a blank, so cutting the text at its first blank would give an
    // empty date. All ten characters are expected.
    EXPECT_EQ(Var("Property.DateAccessed"), " 5.03.2024");
}

TEST_F(FilePropsTest, AnUnknownFormShowsThePlaceholderOncePerDate) {
    File("a.txt", "x");
    OsMakeDirs(Path("sub"), 0700);
    // The form names are case-sensitive: lower-case "iso" counts as unknown.
    VarSet(s(), "ZDATEFORMAT", "iso");
    g_button = DLG_CANCEL;
    const std::string msg = "FILESERV130:  Unknown date form.";
    EXPECT_EQ(Info(Path("a.txt")), 0);
    // A file has three dates to format, and each one reports the unknown form.
    EXPECT_EQ(ts.Messages(), (V{msg, msg, msg}));
    // The literal stands for a single backslash and four question marks. The placeholder has the
    // same two blanks before its time, so the accessed field can still show the date part alone.
    EXPECT_EQ(Var("Property.DateCreated"), "\\????  ??:??:??");
    EXPECT_EQ(Var("Property.DateAccessed"), "\\????");
    EXPECT_EQ(Info(Path("sub")), 0);
    // A folder shows its creation date in all three fields, so one message is expected.
    EXPECT_EQ(ts.Messages(), V{msg});
    // The Tolmar edition's own placeholder and number.
    Edition("Tolmar");
    ts.ClearMessages();
    std::string text;
    PropertyDateText(s(), 0, &text);
    EXPECT_EQ(text, "xx-xx-xxxx  xx:xx:xx");
    EXPECT_EQ(ts.Messages(), V{"FILESERV40:  Unknown date form."});
}

TEST_F(FilePropsTest, ClearingReadOnlyMakesTheFileWritableAndMarksTheList) {
    const std::string path = File("ro.txt", "x");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // The list has to be open before the verb runs, because the checks below look for the mark on
    // its entry.
    Open();
    g_edit = [](Session* session) {
        for (const char* name :
             {"Property.Archive", "Property.Hidden", "Property.ReadOnly", "Property.System"})
            VarSet(session, name, "FALSE");
    };
    EXPECT_EQ(Info(path), 0) << AllMessages();
    // Clearing read-only gives the write bit back to the owner alone: 0444 becomes 0644, not 0666.
    EXPECT_EQ(Mode(path), 0644u);
    EXPECT_EQ(OsAccess(path, true), 1);
    EXPECT_TRUE(ts.Messages().empty()) << AllMessages();
    EXPECT_EQ(FlistEntryFind(s(), path)->action, DIRACT_INFO);
    EXPECT_TRUE(FlistCurrent(s())->changed);
    // And back: read-only takes every write bit.
    g_edit = [](Session* session) { VarSet(session, "Property.ReadOnly", "TRUE"); };
    EXPECT_EQ(Info(path), 0);
    EXPECT_EQ(Mode(path), 0444u);
}

TEST_F(FilePropsTest, AnEditedNameIsExplainedAndTheFlagsGoToTheFileShown) {
    const std::string shown = File("shown.txt", "x");
    const std::string typed = File("typed.txt", "x");
    // The typed name belongs to a second existing file, so flags applied to the edited name
    // instead of the one shown would turn up there.
    g_edit = [typed](Session* session) {
        VarSet(session, "Property.FileSpec", typed);
        VarSet(session, "Property.ReadOnly", "TRUE");
    };
    EXPECT_EQ(Info(shown), 0);
    EXPECT_EQ(ts.Messages(),
              V{"FILESERV115:  'Name' field is presented non-static to provide horizontal scroll "
                "and name copy capability only, use RENAME to rename file."});
    EXPECT_EQ(Mode(shown) & 0222, 0u);
    EXPECT_NE(Mode(typed) & 0200, 0u);
}

TEST_F(FilePropsTest, FlagsThatCannotBeSetHereAreRefusedAndAFailedSetIsReported) {
    const std::string dot = File(".dot", "x");
    const std::string plain = File("plain.txt", "x");
    struct Case {
        std::string path;
        const char* var;
        const char* value;
        const char* msg;
    } cases[] = {
        {plain, "Property.Archive", "TRUE",
         "FILESERV122:  The Archive and System attributes do not exist here and were not set."},
        {plain, "Property.System", "TRUE",
         "FILESERV122:  The Archive and System attributes do not exist here and were not set."},
        {plain, "Property.Hidden", "TRUE",
         "FILESERV121:  The Hidden attribute is a name starting with '.' here; use RENAME to "
         "change it."},
        {dot, "Property.Hidden", "FALSE",
         "FILESERV121:  The Hidden attribute is a name starting with '.' here; use RENAME to "
         "change it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg);
        // The case is captured by reference, which holds because the edit runs inside the Info
        // call of the same pass.
        g_edit = [&c](Session* session) {
            VarSet(session, c.var, c.value);
            // Read-only is changed along with the refused flag. The verb returns -1 for the
            // refusal, yet this change must still reach the file.
            VarSet(session, "Property.ReadOnly", "TRUE");
        };
        EXPECT_EQ(Info(c.path), -1);
        EXPECT_EQ(ts.Messages(), V{c.msg});
        // What can be set still is.
        EXPECT_EQ(Mode(c.path) & 0222, 0u);
        // Three of the rows use the same plain file, so its write bits are restored for each to
        // start from a writable one.
        chmod(c.path.c_str(), 0644);
    }
    // The file gone before the apply.
    g_edit = [plain](Session*) { OsRemoveFile(plain); };
    EXPECT_EQ(Info(plain), -1);
    EXPECT_EQ(ts.Messages(), V{"FILESERV120:  Error setting file attributes."});
}

TEST_F(FilePropsTest, AMissingPathIsRefusedBeforeTheDialog) {
    g_edit = [](Session*) { ADD_FAILURE() << "the dialog ran"; };
    EXPECT_EQ(Info(Path("none.txt")), -1);
    EXPECT_EQ(ts.Messages(), V{"FILESERV25:  " + Path("none.txt") + " does not exist."});
}

}  // namespace
