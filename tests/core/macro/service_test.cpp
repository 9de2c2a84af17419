// The editor service as a macro uses it: commands run through CMD, QUERY and SET on the current
// task, the session's variables, pauses and the messages each edition shows, after which the
// macro goes on.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/undo.h"
#include "core/macro/builtins_service.h"
#include "core/session/history.h"
#include "platform/ui/ui.h"
#include "tests/core/macro/macro_test_support.h"

namespace {

using ServiceLines = std::vector<std::string>;

// Runs small macros in a test session and compares the messages they show with the service's
// expected answers. ServiceTest writes a macro file, runs it and returns the messages; Query and
// Answer wrap one QUERY call in such a macro. Sleeps are noted in slept instead of being waited
// for, and the date tests put ServiceClock in place of the session's clock. Within one test the
// session lives on from run to run, so cursor, focus and variables left by one macro are what the
// next one finds.
std::vector<int> slept;
void RecordSleep(int ms) {
    slept.push_back(ms);
}

// Set by the date test before each query; the clock's date and seconds stay fixed.
int clockHour = 0, clockMinute = 0;
bool ServiceClock(std::tm* out) {
    *out = std::tm{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 2 stand for March 2026, while tm_mday
    // counts from 1.
    out->tm_year = 2026 - 1900;
    out->tm_mon = 2;
    out->tm_mday = 7;
    out->tm_hour = clockHour;
    out->tm_min = clockMinute;
    out->tm_sec = 9;
    // True means the time was filled in; the date test also uses a clock that returns false.
    return true;
}

class ServiceTest : public MacroSessionTest {
   protected:
    ServiceTest() {
        // The cursor tests depend on this size: row 999 is brought back to 20, and column 100 has
        // to scroll to fit into 80 columns.
        s->edit.rows = 20;
        s->edit.columns = 80;
        slept.clear();
        VekServiceSleepSet(RecordSleep);
    }
    // The sleep hook is set without naming a session, so it is taken down here to keep it from
    // outlasting the test.
    ~ServiceTest() override { VekServiceSleepSet(nullptr); }

    // Runs main with the body and gives what it showed.
    ServiceLines Run(const std::string& body, const std::string& name = "S") {
        // The body lands inside main, after the globals t, u and n, which is why test bodies use
        // them without declaring them.
        Write(name, "char *t; char *u; int n;\nvoid main(void)\n{\n" + body + "\n}\n");
        // Cleared just before the run, so the result holds this run's messages and none from
        // earlier ones.
        t.ClearMessages();
        t.Run(Folder() + "/" + name);
        return t.Messages();
    }
    void Write(const std::string& name, const std::string& text) {
        std::string lower = name;
        // The file gets a lower-case name while Run asks for the macro by the name as given. The
        // cast to unsigned char is needed because tolower is undefined for negative values other
        // than EOF.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        t.WriteFile("work/" + lower + ".c", text);
    }
    // What one QUERY answers, shown between brackets.
    ServiceLines Query(const std::string& selector, const std::string& p3 = "") {
        std::string call = "VEKSERVICE(\"QUERY\", \"" + selector + "\"";
        // An empty p3 leaves the argument out altogether, so this helper tests a missing parameter
        // and not an empty one.
        if (!p3.empty()) call += ", \"" + p3 + "\"";
        // The brackets make an empty answer visible as "[]" and show any blanks at its ends.
        return Run("MSG(STRCOMPOSE(\"[\", " + call + "), \"]\"));");
    }
    // Joins the messages with " | ". A query that complains and then answers nothing gives the
    // complaint, then " | []", so one string checks both and their order.
    std::string Answer(const std::string& selector, const std::string& p3 = "") {
        std::string out;
        for (const std::string& line : Query(selector, p3))
            out += (out.empty() ? "" : " | ") + line;
        return out;
    }
    // Keeps the new task in the task member, so Text and the direct checks look at the one opened
    // last.
    Task* Open(const std::vector<std::string>& lines, char mode = 'E') {
        task = TaskNewFromLines(s, lines, mode, Folder() + "/f.txt");
        return task;
    }
    // Data lines are numbered from 1. The view is copied into a string, so the result does not
    // depend on later edits of the line.
    std::string Text(int n) { return std::string(LineView(TaskGetDataLine(task, n))); }
    void Lumira() { s->edition = "Lumira"; }

    Task* task = nullptr;
};

// Locates line 2, upper-cases it and tells the line, its text and whether the file changed.
const char* kUpperLine2 =
    "VEKSERVICE(\"CMD\", \"LOCATE 2\");\n"
    "t = VEKSERVICE(\"QUERY\", \"LINE_DATA\");\n"
    "STRUPR(t);\n"
    "VEKSERVICE(\"SET\", \"LINE_DATA\", t);\n"
    "MSG(STRCOMPOSE(VEKSERVICE(\"QUERY\", \"LINE_NUMBER\"), \": \",\n"
    "  VEKSERVICE(\"QUERY\", \"LINE_DATA\"), \" modified=\",\n"
    "  VEKSERVICE(\"QUERY\", \"FILEMODIFIED\")));";

TEST_F(ServiceTest, AMacroLocatesReadsAndSetsALine) {
    Open({"one", "two", "three"});
    EXPECT_EQ(Run(kUpperLine2), ServiceLines{"2: TWO modified=TRUE"});
    EXPECT_EQ(Text(1), "one");
    EXPECT_EQ(Text(2), "TWO");
    EXPECT_EQ(Text(3), "three");
}

TEST_F(ServiceTest, WithoutATaskTheSameMacroIsToldSo) {
    // Of the service calls only SET complains. The queries answer with the text NO TASK ACTIVE
    // itself, which ends up in t and passes through STRUPR unchanged, and the macro runs to its
    // last line.
    EXPECT_EQ(
        Run(kUpperLine2),
        (ServiceLines{"XMAC-ENVSET50:  VEKSERVICE, SET, LINE_DATA, can not set line contents when "
                      "no task active.",
                      "NO TASK ACTIVE: NO TASK ACTIVE modified=FALSE"}));
}

// One macro body with the messages and the recorded sleeps in milliseconds expected from each
// edition, Lumira first.
struct EditionCase {
    std::string body;
    ServiceLines lumira;
    std::vector<int> lumiraSlept;
    ServiceLines tolmar;
    std::vector<int> tolmarSlept;
};

TEST_F(ServiceTest, ComplaintsAndPausesByEdition) {
    // The same message number can mean different things by edition: 20 is the upper sleep limit in
    // Lumira and a missing QUEUEMACRO name in Tolmar. Lumira refuses 0 and 15001 and sleeps the
    // times between as given. Tolmar raises 0 and 100 to 500, keeps 4999 and refuses 5000. The
    // long selector is the alphabet plus six letters, 32 characters, one over the 31 named in the
    // macro name message.
    const EditionCase cases[] = {
        {"VEKSERVICE(\"CMD\", \"\");",
         {"XMAC-VEKSERV5:  CMD, requres one parameter"},
         {},
         {"XMAC-VEKSERV5:  CMD, requires one parameter."},
         {}},
        {"VEKSERVICE(\"DIALOG\");",
         {"XMAC-VEKSERV10:  DIALOG, requires one parameter"},
         {},
         {"XMAC-VEKSERV10:  DIALOG, requires one parameter."},
         {}},
        {"VEKSERVICE(\"SLEEP\", \"0\");",
         {"XMAC-VEKSERV15:  SLEEP duration must be greater than 0 milliseconds."},
         {},
         {},
         {500}},
        {"VEKSERVICE(\"SLEEP\", \"100\");", {}, {100}, {}, {500}},
        {"VEKSERVICE(\"SLEEP\", \"4999\");", {}, {4999}, {}, {4999}},
        {"VEKSERVICE(\"SLEEP\", \"5000\");",
         {},
         {5000},
         {"XMAC-VEKSERV25:  SLEEP duration must be less than 5 seconds."},
         {}},
        {"VEKSERVICE(\"SLEEP\", \"15001\");",
         {"XMAC-VEKSERV20:  SLEEP duration greater than 15000 milliseconds not allowed."},
         {},
         {"XMAC-VEKSERV25:  SLEEP duration must be less than 5 seconds."},
         {}},
        {"VEKSERVICE(\"sleep\");",
         {"XMAC-VEKSERV25:  SLEEP, requires one parameter"},
         {},
         {"XMAC-VEKSERV30:  SLEEP, requires one parameter."},
         {}},
        {"VEKSERVICE(\"VGET\");",
         {"XMAC-VEKSERV30:  VGET, requires one parameter"},
         {},
         {"XMAC-VEKSERV35:  VGET, requires one parameter."},
         {}},
        {"VEKSERVICE(\"VPUT\", \"ZNAME\");",
         {"XMAC-VEKSERV35:  VPUT, requires two parameters"},
         {},
         {"XMAC-VEKSERV40:  VPUT, requires two parameters."},
         {}},
        {"VEKSERVICE(\"VDELETE\", \"\");",
         {"XMAC-VEKSERV40:  VDELETE, requires one parameter"},
         {},
         {"XMAC-VEKSERV45:  VDELETE, requires one parameter."},
         {}},
        {"VEKSERVICE(\"VPERSIST\");",
         {"XMAC-VEKSERV45:  VPERSIST, requires one parameter"},
         {},
         {"XMAC-VEKSERV50:  VPERSIST, requires one parameter."},
         {}},
        {"VEKSERVICE(\"Foo\");",
         {"XMAC-VEKSERV50:  'FOO', is not supported."},
         {},
         {"XMAC-VEKSERV55:  'FOO', is not supported."},
         {}},
        {"VEKSERVICE(\"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF\");",
         {"XMAC-VEKSERV55:  'ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF', selector too long"},
         {},
         {"XMAC-VEKSERV60:  'ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF', selector too long"},
         {}},
        {"VEKSERVICE(\"QUEUEMACRO\");",
         {"XMAC-VEKSERV50:  'QUEUEMACRO', is not supported."},
         {},
         {"XMAC-VEKSERV20:  QUEUEMACRO, requires one parameter."},
         {}},
        {"VEKSERVICE(\"QUEUEMACRO\", \"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF\");",
         {"XMAC-VEKSERV50:  'QUEUEMACRO', is not supported."},
         {},
         {"XMAC-VEKSERV15:  Macro name length may not exceed 31 characters."},
         {}},
    };
    for (const EditionCase& c : cases) {
        for (bool lumira : {true, false}) {
            s->edition = lumira ? "Lumira" : "Tolmar";
            // The constructor clears this once per test, but here many runs share one test.
            slept.clear();
            ServiceLines want = lumira ? c.lumira : c.tolmar;
            // Expected after every case, with or without a complaint: a bad call does not end the
            // macro.
            want.push_back("goes on");
            EXPECT_EQ(Run(c.body + "\nMSG(\"goes on\");"), want) << c.body << " " << s->edition;
            // Also catches a pause that should not happen, since a refused duration must leave the
            // list empty.
            EXPECT_EQ(slept, lumira ? c.lumiraSlept : c.tolmarSlept) << c.body << " " << s->edition;
        }
    }
}

TEST_F(ServiceTest, TheSelectorIsUpperCasedInItsVariableButNotAsALiteral) {
    VarSet(s, "ZVALUE", "kept");
    // The service writes the upper-cased selector back into t, so the second message is VGET
    // although the macro assigned "vget". The variable name ZVALUE goes in the next argument.
    EXPECT_EQ(Run("t = \"vget\";\nMSG(VEKSERVICE(t, \"ZVALUE\"));\nMSG(t);"),
              (ServiceLines{"kept", "VGET"}));
    EXPECT_EQ(Run("MSG(VEKSERVICE(\"vget\", \"ZVALUE\"));"), ServiceLines{"kept"});
}

TEST_F(ServiceTest, SessionVariablesAndTheRetrieveEntries) {
    // Entries are numbered from the newest: the last one added, FIND abc, is number 1 and TOP is
    // number 2. A missing number, 0 and 33 all read as empty.
    RetrieveAdd(s, "LOCATE 7");
    RetrieveAdd(s, "TOP");
    RetrieveAdd(s, "FIND abc");
    EXPECT_EQ(Run("MSG(VEKSERVICE(\"VGET\", \"ZPCMDHISTORY.1\"));\n"
                  "MSG(VEKSERVICE(\"VGET\", \"ZPCMDHISTORY.2\"));\n"
                  "MSG(STRCOMPOSE(\"[\", VEKSERVICE(\"VGET\", \"ZPCMDHISTORY.\"), \"]\"));\n"
                  "MSG(STRCOMPOSE(\"[\", VEKSERVICE(\"VGET\", \"ZPCMDHISTORY.0\"), \"]\"));\n"
                  "MSG(STRCOMPOSE(\"[\", VEKSERVICE(\"VGET\", \"ZPCMDHISTORY.33\"), \"]\"));"),
              (ServiceLines{"FIND abc", "TOP", "[]", "[]", "[]"}));

    // An empty third argument still counts as given, so VPUT stores an empty value instead of
    // complaining about its parameters.
    EXPECT_EQ(Run("VEKSERVICE(\"VPUT\", \"ZMINE\", \"value\");\n"
                  "MSG(VEKSERVICE(\"VGET\", \"ZMINE\"));\n"
                  "VEKSERVICE(\"VPUT\", \"ZMINE\", \"\");\n"
                  "MSG(STRCOMPOSE(\"[\", VEKSERVICE(\"VGET\", \"ZMINE\"), \"]\"));"),
              (ServiceLines{"value", "[]"}));
    Run("VEKSERVICE(\"VPUT\", \"ZKEEP\", \"x\"); VEKSERVICE(\"VPERSIST\", \"ZKEEP\");");
    ASSERT_NE(VarLocate(s, "ZKEEP"), nullptr);
    EXPECT_TRUE(VarLocate(s, "ZKEEP")->persist);
    Run("VEKSERVICE(\"VDELETE\", \"ZKEEP\");");
    // VDELETE does not remove the variable: it can still be located, but its value is empty and
    // its persist mark is gone.
    ASSERT_NE(VarLocate(s, "ZKEEP"), nullptr);
    EXPECT_FALSE(VarLocate(s, "ZKEEP")->persist);
    EXPECT_EQ(VarGet(s, "ZKEEP"), "");

    // A value longer than a macro text is cut, never overrun.
    VarSet(s, "ZLONG", std::string(1500, 'v'));
    EXPECT_EQ(Run("MSG(STRLEN(VEKSERVICE(\"VGET\", \"ZLONG\")));"), ServiceLines{"1023"});
}

// One query with its expected Answer text by edition, here Tolmar first, the other way round from
// EditionCase. An empty p3 means no third argument.
struct QueryCase {
    std::string selector;
    std::string p3;
    std::string tolmar;
    std::string lumira;
};

TEST_F(ServiceTest, QueriesWithoutATask) {
    // FONT_FACE and FONT_SIZE are the two halves of this one value, split at the comma.
    VarSet(s, "ZFONT.DISPLAY", "Courier New,10");
    const QueryCase cases[] = {
        {"FOO", "", "XMAC-ENVQRY25:  VEKService, QUERY, 'FOO', is not supported. | []",
         "XMAC-ENVQRY25:  VEKService, QUERY, 'FOO', is not supported. | []"},
        {"ROWS", "", "XMAC-ENVQRY25:  VEKService, QUERY, 'ROWS', is not supported. | []",
         "[NO TASK ACTIVE]"},
        {"LINE_DATA", "", "[NO TASK ACTIVE]", "[NO TASK ACTIVE]"},
        {"line_number", "", "[NO TASK ACTIVE]", "[NO TASK ACTIVE]"},
        {"FILEMODIFIED", "", "[FALSE]", "[FALSE]"},
        {"XSTATUS", "1", "[FALSE]", "[FALSE]"},
        {"HEX_CODE", "1", "[??]", "[??]"},
        {"CHARSET", "", "[ASCII-ISO8859]", "[ASCII-ISO8859]"},
        {"CHARSET_DISPLAY", "", "[ASCII-ISO8859]", "[ASCII-ISO8859]"},
        {"CONTEXT", "", "[TASK]", "[TASK]"},
        {"TASK_COUNT", "", "[0]", "[0]"},
        {"FONT_FACE", "", "[Courier New]", "[Courier New]"},
        {"FONT_SIZE", "", "[10]", "[10]"},
        {"ENVVAR", "", "XMAC-ENVQRY5:  VEKservice, QUERY, ENVVAR, requires var name. | []",
         "XMAC-ENVQRY5:  VEKservice, QUERY, ENVVAR, requires var name. | []"},
        {"LINE_LABEL", "", "[NO TASK ACTIVE]", "[NO TASK ACTIVE]"},
    };
    for (const QueryCase& c : cases) {
        for (bool lumira : {false, true}) {
            s->edition = lumira ? "Lumira" : "Tolmar";
            EXPECT_EQ(Answer(c.selector, c.p3), lumira ? c.lumira : c.tolmar)
                << c.selector << " " << s->edition;
        }
    }
    EXPECT_EQ(Run("VEKSERVICE(\"QUERY\");"),
              ServiceLines{"XMAC-ENVQRY30:  VEKService, QUERY, requires selector."});
    // CONTEXT follows the display frames and not the tasks: with no task open it was TASK above,
    // and it becomes IDLE once the frames are gone.
    DisplayFramePopAll(s);
    EXPECT_EQ(Answer("CONTEXT"), "[IDLE]");
}

TEST_F(ServiceTest, QueriesOfATask) {
    Open({"alpha", "beta   ", "gamma", "   "});
    LineLabelSet(TaskGetDataLine(task, 3), ".here");
    LineSetVisible(TaskGetDataLine(task, 2), false);
    // With four columns scrolled off, the first one shown is 5, and 73 data columns end at 4 + 73
    // = 77, hence COLS "5,77".
    task->horzOffset = 4;
    const QueryCase cases[] = {
        {"LINE_COUNT", "", "[4]", ""},
        {"LINE_LABEL", "3", "[.here]", ""},
        {"LINE_LABEL", "2", "[]", ""},
        {"LINE_LABEL", "9", "[]", ""},
        {"LINE_LABEL", "",
         "XMAC-ENVQRY15:  VEKservice, QUERY, LINE_LABEL, requires line number. | [NO TASK ACTIVE]",
         ""},
        {"XSTATUS", "2", "[TRUE]", ""},
        {"XSTATUS", "3", "[FALSE]", ""},
        {"XSTATUS", "0", "[FALSE]", ""},
        {"XSTATUS", "99", "[FALSE]", ""},
        {"LINE_NUMBER_TOP", "", "[0]", ""},
        {"COL_NUMBER", "", "[0]", ""},
        {"COLS", "", "[5,77]", ""},
        {"CURSOR_ROW", "", "[0]", ""},
        {"SELECT_MODE", "", "[NONE]", ""},
        {"SELECT_START_COL", "", "[0]", ""},
        {"SELECT_END_LINE", "", "[0]", ""},
        {"CONTEXT", "", "[EDIT]", ""},
        {"FILESPEC", "", "[" + Folder() + "/f.txt]", ""},
        {"TASK_COUNT", "", "[1]", ""},
        {"CAPS", "", "[FALSE]", ""},
    };
    // Runs in one edition and compares the tolmar field, so the lumira field stays empty in this
    // table.
    for (const QueryCase& c : cases) EXPECT_EQ(Answer(c.selector, c.p3), c.tolmar) << c.selector;

    // The cursor on the third row: line 2 there.
    Run("VEKSERVICE(\"SET\", \"CURSOR_ROW\", \"3\"); VEKSERVICE(\"SET\", \"COL_NUMBER\", \"2\");");
    EXPECT_EQ(Answer("LINE_DATA"), "[beta]");
    EXPECT_EQ(Answer("LINE_LENGTH"), "[4]");
    EXPECT_EQ(Answer("LINE_NUMBER"), "[2]");
    EXPECT_EQ(Answer("HEX_CODE", "1"), "[62]");
    // Column 1 holds b, hex 62. The line was given with 7 characters, blanks included, so column 8
    // lies past its end.
    EXPECT_EQ(Answer("HEX_CODE", "8"), "[??]");
    EXPECT_EQ(Answer("COL_NUMBER"), "[2]");
    // An all-blank line reads as empty.
    Run("VEKSERVICE(\"SET\", \"CURSOR_ROW\", \"5\");");
    EXPECT_EQ(Answer("LINE_DATA"), "[]");
    EXPECT_EQ(Answer("LINE_LENGTH"), "[0]");
}

TEST_F(ServiceTest, TheHomeReturnPositionIsReadOnceEach) {
    Open({"alpha", "beta", "gamma"});
    // Reading either half resets that half alone: after the line number has gone to 0, the column
    // still answers 5 once.
    task->savedCursorLine = 2;
    task->savedCursorCol = 5;
    EXPECT_EQ(Answer("LAST_LINE_NUMBER"), "[2]");
    EXPECT_EQ(Answer("LAST_LINE_NUMBER"), "[0]");
    EXPECT_EQ(Answer("LAST_COL_NUMBER"), "[5]");
    EXPECT_EQ(Answer("LAST_COL_NUMBER"), "[0]");
}

TEST_F(ServiceTest, DateFormsFromTheSessionClock) {
    s->edit.print.clock = ServiceClock;
    struct ClockCase {
        int hour, minute;
        std::string selector, shows;
    };
    // The hours around midnight and noon check the 12-hour form: 0 stays 0 with AM, 12 stays 12
    // with PM, and 13 becomes 1 with PM. The USA and European forms pad the first number with a
    // blank, as in " 3/07", while the ISO and JIS forms use zeros.
    const ClockCase cases[] = {
        {0, 30, "DATE", "[ 3/07/2026 0:30AM]"},       {12, 5, "DATE", "[ 3/07/2026 12:05PM]"},
        {13, 5, "DATE_USA", "[ 3/07/2026 1:05PM]"},   {11, 59, "DATE", "[ 3/07/2026 11:59AM]"},
        {9, 4, "DATE_EUR", "[ 7.03.2026  9.04.09]"},  {9, 4, "DATE_ISO", "[2026-03-07 09.04.09]"},
        {23, 4, "DATE_JIS", "[2026-03-07 23:04:09]"},
    };
    for (const ClockCase& c : cases) {
        clockHour = c.hour;
        clockMinute = c.minute;
        EXPECT_EQ(Answer(c.selector), c.shows) << c.hour << ":" << c.minute;
    }
    // A clock that cannot tell the time must give zeros in the usual layout and not an empty
    // answer. The lambda captures nothing.
    s->edit.print.clock = [](std::tm*) { return false; };
    EXPECT_EQ(Answer("DATE_ISO"), "[00/00/0000 00:00:00]");
    s->edit.print.clock = nullptr;
}

TEST_F(ServiceTest, ALongLineIsReadCutWithAMessage) {
    Open({std::string(2000, 'x')});
    ServiceLines shown =
        Run("VEKSERVICE(\"SET\", \"CURSOR_ROW\", \"2\");\n"
            "t = VEKSERVICE(\"QUERY\", \"LINE_DATA\");\nMSG(STRLEN(t));");
    EXPECT_EQ(shown, (ServiceLines{
                         "XMAC-ENVQRY10:  VEKservice: max length allowed for QUERY result is 1023 "
                         "characters",
                         "1023"}));
}

TEST_F(ServiceTest, SetComplaints) {
    Open({"one", "two"});
    // The order matters: the first cases need the cursor on the command line, and CURSOR_ROW 0
    // moves the focus even though it is refused, so it comes last. Some messages repeat the
    // selector as typed, such as 'cursor_row' and 'Width'.
    const std::pair<std::string, std::string> cases[] = {
        {"VEKSERVICE(\"SET\");", "XMAC-ENVSET40:  VEKservice, SET, requires selector"},
        {"VEKSERVICE(\"SET\", \"cursor_row\");",
         "XMAC-ENVSET35:  VEKservice, SET, 'cursor_row', requires value"},
        {"VEKSERVICE(\"SET\", \"Width\", \"3\");",
         "XMAC-ENVSET30:  VEKservice, SET, 'Width' not supported."},
        // The cursor is on the command line: the first row shows the Top of File line.
        {"VEKSERVICE(\"SET\", \"LINE_DATA\", \"x\");",
         "XMAC-ENVSET45:  VEKSERVICE, SET, LINE_DATA, can not set contents of non-data line."},
        {"VEKSERVICE(\"SET\", \"COL_NUMBER\", \"4\");",
         "XMAC-ENVSET5:  VEKSERVICE, SET, COL_NUMBER, must be on data line when setting data "
         "column."},
        {"VEKSERVICE(\"SET\", \"CURSOR_ROW\", \"0\");",
         "XMAC-ENVSET15:  VEKSERVICE, SET, CURSOR_ROW, can not set cursor row to 0"},
    };
    for (const auto& [body, shows] : cases) EXPECT_EQ(Run(body), ServiceLines{shows}) << body;
    EXPECT_EQ(Text(1), "one");
    EXPECT_FALSE(task->modified);
    EXPECT_EQ(task->focusArea, 3);  // CURSOR_ROW 0 took the focus all the same
    // Row 2 is a data line, so the next call gets past the data-line check and fails on the column
    // itself.
    Run("VEKSERVICE(\"SET\", \"CURSOR_ROW\", \"2\");");
    EXPECT_EQ(
        Run("VEKSERVICE(\"SET\", \"COL_NUMBER\", \"0\");"),
        ServiceLines{"XMAC-ENVSET10:  VEKSERVICE, SET, COL_NUMBER, can not set data column to 0"});
}

TEST_F(ServiceTest, CursorRowAndColumnStayInTheWindow) {
    Open({"one", "two", "three"});
    // Rows outside the window are brought to the nearest edge without a message, 999 to 20 and -4
    // to 1. Row 0 is different: it is refused, as the complaints test shows.
    Run("VEKSERVICE(\"SET\", \"CURSOR_ROW\", \"999\");");
    EXPECT_EQ(TaskGetCursorRow(task), 20);
    Run("VEKSERVICE(\"SET\", \"CURSOR_ROW\", \"-4\");");
    EXPECT_EQ(TaskGetCursorRow(task), 1);

    Run("VEKSERVICE(\"SET\", \"CURSOR_ROW\", \"2\"); VEKSERVICE(\"SET\", \"COL_NUMBER\", "
        "\"100\");");
    EXPECT_EQ(TaskGetCursorDataCol(task), 100);
    EXPECT_EQ(task->horzOffset, 27);  // 73 data columns shown, the last is 100
    // Column 100 less the 27 scrolled off is the 73rd data column, and the 7 screen columns in
    // front of the data make it 80, the right edge.
    EXPECT_EQ(task->cursorCol, 80);
    EXPECT_EQ(TaskGetCursorRow(task), 2);
    EXPECT_EQ(Answer("COL_NUMBER"), "[100]");

    // With 27 columns scrolled off, column 12 lies left of the first one shown, so the window has
    // to scroll back.
    Run("VEKSERVICE(\"SET\", \"COL_NUMBER\", \"12\");");
    EXPECT_EQ(task->horzOffset, 0);
    EXPECT_EQ(TaskGetCursorDataCol(task), 12);
    // A negative column becomes 1, while 0 is refused with a message.
    Run("VEKSERVICE(\"SET\", \"COL_NUMBER\", \"-30\");");
    EXPECT_EQ(task->horzOffset, 0);
    EXPECT_EQ(TaskGetCursorDataCol(task), 1);
    // Never past the record length.
    Run("VEKSERVICE(\"SET\", \"COL_NUMBER\", \"5000\");");
    EXPECT_EQ(TaskGetCursorDataCol(task), TaskGetMaxRecLen(task));
    // Scrolling far to the right must still leave the cursor on the screen.
    EXPECT_LE(TaskGetCursorCol(task), 80);
}

TEST_F(ServiceTest, SetLineDataIsOneUndoStepEach) {
    Open({"one", "two", "three"});
    // Called before the macro runs, so that both of its changes can be undone.
    UndoNew(task);
    Run("VEKSERVICE(\"SET\", \"CURSOR_ROW\", \"2\");\n"
        "VEKSERVICE(\"SET\", \"LINE_DATA\", \"first\");\n"
        "VEKSERVICE(\"SET\", \"CURSOR_ROW\", \"3\");\n"
        "VEKSERVICE(\"SET\", \"LINE_DATA_RAW\", \"second, longer than it was\");");
    EXPECT_EQ(Text(1), "first");
    EXPECT_EQ(Text(2), "second, longer than it was");
    EXPECT_TRUE(task->modified);
    t.Run("UNDO");
    EXPECT_EQ(Text(1), "first");
    EXPECT_EQ(Text(2), "two");
    t.Run("UNDO");
    EXPECT_EQ(Text(1), "one");
    EXPECT_EQ(Text(2), "two");
}

TEST_F(ServiceTest, SetLineDataIsRefusedInBrowseAndViewAndPastAFixedLength) {
    for (char mode : {'B', 'V'}) {
        // Closes the task of the round before, so the one opened next is the current task in its
        // mode.
        DestroyTasks(s);
        Open({"one", "two"}, mode);
        // View mode gets the same message as Browse, wording included.
        EXPECT_EQ(Run("VEKSERVICE(\"SET\", \"CURSOR_ROW\", \"2\");\n"
                      "VEKSERVICE(\"SET\", \"LINE_DATA\", \"x\");"),
                  ServiceLines{"XMAC-ENVSET55:  In BROWSE, no modify allowed"})
            << mode;
        EXPECT_EQ(Text(1), "one");
        EXPECT_FALSE(task->modified);
    }
    DestroyTasks(s);
    Open({"one", "two"});
    task->prof.recfm = 'F';
    // Six characters are refused whole and not cut to five. The second SET fits exactly and adds
    // no message, so the limit itself is allowed.
    task->prof.maxRecLen = 5;
    EXPECT_EQ(
        Run("VEKSERVICE(\"SET\", \"CURSOR_ROW\", \"2\");\n"
            "VEKSERVICE(\"SET\", \"LINE_DATA\", \"abcdef\");\n"
            "VEKSERVICE(\"SET\", \"LINE_DATA\", \"abcde\");"),
        ServiceLines{"XMAC-ENVSET60:  VEKSERVICE, SET, LINE_DATA, 6 characters exceed the maximum "
                     "record length 5."});
    EXPECT_EQ(Text(1), "abcde");
}

TEST_F(ServiceTest, LineDataOfAnEbcdicFileIsTranslatedBothWays) {
    Open({"x"});
    task->prof.charsetFile = kCharsetEbcdic;
    LineRecord* l = TaskGetDataLine(task, 1);
    const unsigned char ebcdic[] = {0xC1, 0xC2, 0x81, 0x40, 0x40};  // "ABa" and two blanks
    // Puts the bytes in as they are, so the line holds true EBCDIC. The two 0x40 blanks at the end
    // are dropped on reading, even by LINE_DATA_RAW: 5 bytes give a length of 3.
    LineTextSet(task, l, ebcdic, 5);
    EXPECT_EQ(Run("VEKSERVICE(\"SET\", \"CURSOR_ROW\", \"2\");\n"
                  "MSG(VEKSERVICE(\"QUERY\", \"LINE_DATA\"));\n"
                  "MSG(STRLEN(VEKSERVICE(\"QUERY\", \"LINE_DATA_RAW\")));\n"
                  "MSG(VEKSERVICE(\"QUERY\", \"LINE_LENGTH\"));\n"
                  "VEKSERVICE(\"SET\", \"LINE_DATA\", \"Za\");"),
              (ServiceLines{"ABa", "3", "3"}));
    // LINE_DATA translated Z to 0xE9 and a to 0x81 on the way in, while LINE_DATA_RAW below stores
    // the characters untranslated.
    EXPECT_EQ(Text(1), "\xE9\x81");
    Run("VEKSERVICE(\"SET\", \"LINE_DATA_RAW\", \"Za\");");
    EXPECT_EQ(Text(1), "Za");
}

TEST_F(ServiceTest, DialogResultsAndTheirFrames) {
    Lumira();
    // Static, so that the lambda can read it without a capture while the loop changes it between
    // runs.
    static int result = 0;
    s->dialogs.calls.run = [](Session* session, std::string_view name) {
        // The dialog leaves its frame up, so the frame found on top afterwards tells whether the
        // service removed it.
        DisplayFramePush(session, "dialog", name);
        return result;
    };
    // OK, HELP and CANCEL answer with their name and take the dialog's frame away. ERROR answers
    // too but leaves the frame, and RETURN gives an empty answer and leaves it as well.
    const std::pair<int, std::string> cases[] = {
        {DLG_OK, "[OK] task"},         {DLG_HELP, "[HELP] task"}, {DLG_CANCEL, "[CANCEL] task"},
        {DLG_ERROR, "[ERROR] dialog"}, {DLG_RETURN, "[] dialog"},
    };
    for (const auto& [rc, shows] : cases) {
        result = rc;
        ServiceLines shown = Run("MSG(STRCOMPOSE(\"[\", VEKSERVICE(\"DIALOG\", \"ASK\"), \"]\"));");
        // back() on an empty vector is undefined, so the test has to stop here if nothing was
        // shown.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back() + " " + DisplayFrameTop(s)->kind, shows) << rc;
        while (DisplayFrameTop(s)->kind != "task") DisplayFramePop(s);
    }
    // The panel's dialogs give no answer and leave their frame to the panel.
    s->edition = "Tolmar";
    result = DLG_OK;
    EXPECT_EQ(Run("MSG(STRCOMPOSE(\"[\", VEKSERVICE(\"DIALOG\", \"ASK\"), \"]\"));"),
              ServiceLines{"[]"});
    EXPECT_EQ(DisplayFrameTop(s)->kind, "dialog");
}

TEST_F(ServiceTest, FileMacrosFromTheVariablesOrTheProfile) {
    // Asked before a task is open, when the answer is FALSE.
    EXPECT_EQ(Run("MSG(VEKSERVICE(\"ISIMACRO\", \"START\"));"), ServiceLines{"FALSE"});
    Open({"x"});
    // Stored as Start and asked for as start, so the match ignores case. The empty ZXMACRO matches
    // no name, and an empty name is FALSE even where a macro is set.
    VarSet(s, "ZIMACRO", "Start");
    VarSet(s, "ZXMACRO", "");
    EXPECT_EQ(Run("MSG(VEKSERVICE(\"ISIMACRO\", \"start\"));\n"
                  "MSG(VEKSERVICE(\"ISIMACRO\", \"other\"));\n"
                  "MSG(VEKSERVICE(\"ISXMACRO\", \"start\"));\n"
                  "MSG(VEKSERVICE(\"ISIMACRO\", \"\"));"),
              (ServiceLines{"TRUE", "FALSE", "FALSE", "FALSE"}));
}

TEST_F(ServiceTest, CommandsRunOnlyWhereAUserCouldTypeThem) {
    Open({"one", "two", "three"});
    // With this frame on top of the task's, CMD leaves the file where it was. The same command
    // takes effect once the frame is popped.
    DisplayFramePush(s, "splash", "x");
    Run("VEKSERVICE(\"CMD\", \"LOCATE 3\");");
    DisplayFramePop(s);
    EXPECT_EQ(Answer("LINE_NUMBER_TOP"), "[0]");
    Run("VEKSERVICE(\"cmd\", \"LOCATE 3\");");
    EXPECT_EQ(Answer("LINE_NUMBER_TOP"), "[3]");
}

TEST_F(ServiceTest, CommandsAfterTheMacroOnItsLineWaitForItsEnd) {
    Open({"one", "two", "three"});
    // Written directly because the command line needs more after the macro's name than Run would
    // give it.
    Write("S",
          "void main(void)\n{\n  VEKSERVICE(\"CMD\", \"LOCATE 2\");\n"
          "  MSG(VEKSERVICE(\"QUERY\", \"LINE_NUMBER_TOP\"));\n}\n");
    t.ClearMessages();
    t.Run(Folder() + "/S;LOCATE 3");
    EXPECT_EQ(t.Messages(), ServiceLines{"2"});
    EXPECT_EQ(Answer("LINE_NUMBER_TOP"), "[3]");
}

TEST_F(ServiceTest, TolmarRefusesAMacroWithinAMacroAndRunsAQueuedOne) {
    Write("OTHER", "void main(void)\n{\n  MSG(\"other ran\");\n}\n");
    // The refusal is a message and not an error, so the outer macro carries on.
    EXPECT_EQ(Run("VEKSERVICE(\"CMD\", \"OTHER\");\nMSG(\"outer goes on\");"),
              (ServiceLines{"XMAC5:  Not allowed to call a macro from within a macro:\n\nOTHER",
                            "outer goes on"}));
    // The queued macro starts when the first one has ended, hence the order of the messages, and
    // both belong to the same Run.
    EXPECT_EQ(Run("VEKSERVICE(\"QUEUEMACRO\", \"" + Folder() + "/OTHER\");\nMSG(\"first ends\");"),
              (ServiceLines{"first ends", "other ran"}));
    // A dialog the macro left up keeps the queued macro waiting for the next run's end.
    VarSet(s, "ZMACDLGPENDING", "FALSE");
    EXPECT_EQ(Run("VEKSERVICE(\"QUEUEMACRO\", \"" + Folder() +
                  "/OTHER\");\nVEKSERVICE(\"VPUT\", \"ZMACDLGPENDING\", \"TRUE\");"),
              ServiceLines{});
    // OTHER is still queued from the run before, so it follows "later" although this macro queues
    // nothing itself.
    EXPECT_EQ(Run("MSG(\"later\");", "LATER"), (ServiceLines{"later", "other ran"}));
}

// Filled in by the dialog of the next test; -1 would mean that the dialog never ran.
int runningAtPeek = -1;

TEST_F(ServiceTest, LumiraRunsItselfThroughCmdInTheSameBlock) {
    Lumira();
    s->dialogs.calls.run = [](Session* session, std::string_view) {
        runningAtPeek = static_cast<int>(MacroAreaGet(session)->running.size());
        return static_cast<int>(DLG_RETURN);
    };
    // The first pass finds ZSELF empty, sets it and calls the same macro through CMD. The second
    // pass finds "1" and takes the else branch, which is what stops the recursion. The inner pass
    // ends before the outer one continues.
    EXPECT_EQ(Run("if (STRCMP(VEKSERVICE(\"VGET\", \"ZSELF\"), \"\") == 0) {\n"
                  "  VEKSERVICE(\"VPUT\", \"ZSELF\", \"1\");\n"
                  "  VEKSERVICE(\"CMD\", \"" +
                      Folder() +
                      "/SELF\");\n"
                      "  MSG(\"outer ends\");\n"
                      "} else {\n"
                      "  VEKSERVICE(\"DIALOG\", \"PEEK\");\n"
                      "  MSG(\"inner ends\");\n"
                      "}",
                  "SELF"),
              (ServiceLines{"inner ends", "outer ends"}));
    // Both passes are under way when the dialog looks, yet there is one running entry because they
    // share a block.
    EXPECT_EQ(runningAtPeek, 1);
    EXPECT_TRUE(MacroAreaGet(s)->running.empty());
}

TEST_F(ServiceTest, SetTitleReachesTheMainTitle) {
    ServiceLines shown = Run("VEKSERVICE(\"SET\", \"TITLE\", \"My title\"); MSG(\"done\");");
    EXPECT_EQ(shown, ServiceLines{"done"});
    // Searches within the title, as the main title may hold more than the text that was set.
    EXPECT_NE(UiGetTitle().find("My title"), std::string::npos) << UiGetTitle();
}

TEST_F(ServiceTest, WithoutArgumentsItIsARuntimeError) {
    // Unlike a bad selector, a call with no arguments ends the macro, so the MSG after it must not
    // show.
    ServiceLines shown = Run("VEKSERVICE();\nMSG(\"not reached\");");
    ASSERT_FALSE(shown.empty());
    // rfind from position 0 tests whether the message starts with this text; what follows it is
    // left open.
    EXPECT_EQ(shown.back().rfind("XMAC-COMPBLK10:  Macro S has an error", 0), 0u);
    ServiceLines errors = ErrorFileLines(t);
    // Stops the test before errors[1] is read if the error file has fewer than two lines.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_NE(
        errors[1].find("RUNTIME: one parm required: P1=service-selector, P2=optional, P3=optional"),
        std::string::npos);
}

}  // namespace
