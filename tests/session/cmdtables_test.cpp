// The command tables of both editions: their sizes, the numbers other modules switch on, and the
// rule that a number names one command within an edition.
#include "core/session/cmdtables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/session/session.h"
#include "tests/support/harness.h"

namespace {

// Checks the command tables both as plain data and through the lookup functions. A table is an
// array of rows ended by one with an empty verb, and PrimaryCommandFind returns a row index or -1,
// from which the helpers read the number or the quick reference flag. The tables are grouped by
// edition because each edition numbers its commands on its own: FIND in the edit table is 83 in
// one and 35 in the other. The last test changes the edition of a live session to see which tables
// the session lookups use.
const PrimaryCommandEntry* const kLumira[] = {GeneralCommandTable, EditCommandTable,
                                              FileListCommandTable};
// Listed in the order of their numbers: dialog 1 to 7, edit 8 to 77, file list 78 to 113, general
// 114 to 205.
const PrimaryCommandEntry* const kTolmar[] = {DialogCommandTable, PanelEditCommandTable,
                                              PanelFileListCommandTable, PanelGeneralCommandTable};

// The index must be tested before it is used, as a missing verb gives -1. Returning -1 cannot be
// mistaken for a command, since the numbers start at 1.
int Number(const PrimaryCommandEntry* table, const char* verb) {
    int i = PrimaryCommandFind(table, verb);
    return i < 0 ? -1 : table[i].number;
}

// A missing verb gives -1, so an expected 0 also proves that the row exists.
int QuickRef(const PrimaryCommandEntry* table, const char* verb) {
    int i = PrimaryCommandFind(table, verb);
    return i < 0 ? -1 : table[i].quickRef;
}

// Numbers in use and, for each, the verbs that carry it.
std::map<int, std::set<std::string>> NumbersOf(const PrimaryCommandEntry* const* tables, int n) {
    // Gaps show up as missing keys and shared numbers as sets with more than one verb. A row
    // repeated with the same verb and number would vanish in the set; the row counts are what
    // reveal it.
    std::map<int, std::set<std::string>> out;
    // The parameter is a pointer and does not know its length, so n must match the array passed
    // in.
    for (int t = 0; t < n; ++t)
        for (int i = 0; tables[t][i].verb[0]; ++i)
            out[tables[t][i].number].insert(tables[t][i].verb);
    return out;
}

}  // namespace

// The counts agree with the numbering. The first three tables have 163 rows for 160 numbers in
// use, the other four 206 rows for 203; the difference of 3 comes from SPLITF, SPLITH and SPLITV
// sharing one number and FIND and SEARCH another.
TEST(CommandTables, RowCounts) {
    EXPECT_EQ(CommandTableRows(GeneralCommandTable), 55);
    EXPECT_EQ(CommandTableRows(EditCommandTable), 73);
    EXPECT_EQ(CommandTableRows(FileListCommandTable), 35);
    EXPECT_EQ(CommandTableRows(DialogCommandTable), 7);
    EXPECT_EQ(CommandTableRows(PanelEditCommandTable), 70);
    EXPECT_EQ(CommandTableRows(PanelFileListCommandTable), 36);
    EXPECT_EQ(CommandTableRows(PanelGeneralCommandTable), 93);
}

// The numbers do not follow the alphabet and cannot be derived by sorting: TEMPLATE is 121 and
// TABS 122, KEYS 167 and KEY 168. The same verb also differs by table, BOTTOM being 54, 1 or 8, so
// a number means something only together with its edition.
TEST(CommandTables, NumbersOfNamedCommands) {
    struct Case {
        const PrimaryCommandEntry* table;
        const char* verb;
        int number;
    } cases[] = {
        {GeneralCommandTable, "ALIASCMD", 1},
        {GeneralCommandTable, "BROWSE", 4},
        {GeneralCommandTable, "DIAGNOSE", 9},
        {GeneralCommandTable, "SPLITH", 45},
        {GeneralCommandTable, "WINDOWSAVE", 53},
        {EditCommandTable, "BOTTOM", 54},
        {EditCommandTable, "CHANGE", 57},
        {EditCommandTable, "FIND", 83},
        {EditCommandTable, "RESET", 107},
        {EditCommandTable, "SAVE", 111},
        {EditCommandTable, "TEMPLATE", 121},
        {EditCommandTable, "TABS", 122},
        {EditCommandTable, "UP", 126},
        {FileListCommandTable, "FIND", 135},
        {FileListCommandTable, "SEARCH", 135},
        {FileListCommandTable, "MAKEDIR", 143},
        {FileListCommandTable, "MAXRECLEN", 142},
        {FileListCommandTable, "SELECT", 154},
        {FileListCommandTable, "XMACRO", 161},
        {DialogCommandTable, "BOTTOM", 1},
        {DialogCommandTable, "RESET", 4},
        {DialogCommandTable, "UP", 7},
        {PanelEditCommandTable, "BOTTOM", 8},
        {PanelEditCommandTable, "CHANGE", 11},
        {PanelEditCommandTable, "FIND", 35},
        {PanelEditCommandTable, "RESET", 58},
        {PanelEditCommandTable, "SAVE", 62},
        {PanelEditCommandTable, "TEMPLATE", 72},
        {PanelEditCommandTable, "TABS", 73},
        {PanelEditCommandTable, "UP", 77},
        {PanelFileListCommandTable, "ALLLOWER", 78},
        {PanelFileListCommandTable, "FIND", 86},
        {PanelFileListCommandTable, "SEARCH", 86},
        {PanelFileListCommandTable, "MAXRECLEN", 93},
        {PanelFileListCommandTable, "MAKEDIR", 94},
        {PanelFileListCommandTable, "SELECT", 105},
        {PanelFileListCommandTable, "TOGGLEOPENWITH", 109},
        {PanelFileListCommandTable, "TOGGLESHOW", 110},
        {PanelFileListCommandTable, "XMACRO", 113},
        {PanelGeneralCommandTable, "ALIASCMD", 114},
        {PanelGeneralCommandTable, "CODFILEOPEN", 134},
        {PanelGeneralCommandTable, "CODFLISTPXBPATH", 136},
        {PanelGeneralCommandTable, "EPCMD", 155},
        {PanelGeneralCommandTable, "FILESCAN", 159},
        {PanelGeneralCommandTable, "FILEPARTITION", 160},
        {PanelGeneralCommandTable, "KEY", 168},
        {PanelGeneralCommandTable, "KEYS", 167},
        {PanelGeneralCommandTable, "SPLITV", 193},
        {PanelGeneralCommandTable, "WINDOWSAVE", 205},
    };
    for (const Case& c : cases) EXPECT_EQ(Number(c.table, c.verb), c.number) << c.verb;
}

TEST(CommandTables, VerbsMissingFromTheTolmarTables) {
    for (const char* verb : {"DECRYPT", "ENCRYPT", "IMPORT"})
        EXPECT_EQ(PrimaryCommandFind(PanelEditCommandTable, verb), -1) << verb;
    // TOGGLESHOW is in this table, but a match on part of a verb does not count.
    EXPECT_EQ(PrimaryCommandFind(PanelFileListCommandTable, "SHOW"), -1);
}

// The flag belongs to the row, not to the verb: DELEOL is 1 in one edit table and 0 in the other.
TEST(CommandTables, QuickReferenceFlags) {
    EXPECT_EQ(QuickRef(EditCommandTable, "DELEOL"), 1);
    EXPECT_EQ(QuickRef(PanelEditCommandTable, "DELEOL"), 0);
    EXPECT_EQ(QuickRef(FileListCommandTable, "CHANGE"), 1);
    EXPECT_EQ(QuickRef(PanelFileListCommandTable, "CHANGE"), 0);
    EXPECT_EQ(QuickRef(EditCommandTable, "HELP"), 0);
    EXPECT_EQ(QuickRef(EditCommandTable, "TABS"), 0);
    EXPECT_EQ(QuickRef(FileListCommandTable, "SEARCH"), 0);
    EXPECT_EQ(QuickRef(GeneralCommandTable, "BROWSE"), 1);
    EXPECT_EQ(QuickRef(PanelGeneralCommandTable, "PANELID"), 1);
    EXPECT_EQ(QuickRef(DialogCommandTable, "LEFT"), 1);
}

TEST(CommandTables, EachNumberNamesOneCommandWithinAnEdition) {
    // A number with several verbs must carry exactly one of these sets; SPLITH and SPLITV without
    // SPLITF would fail.
    const std::set<std::set<std::string>> shared = {{"SPLITF", "SPLITH", "SPLITV"},
                                                    {"FIND", "SEARCH"}};
    struct Edition {
        const PrimaryCommandEntry* const* tables;
        int count, highest;
        // Gaps in the numbering. A new command that takes one of these numbers, or goes past the
        // highest, has to be entered here too.
        std::set<int> unused;
    } editions[] = {{kLumira, 3, 161, {153}}, {kTolmar, 4, 205, {104, 135}}};
    for (const Edition& e : editions) {
        auto numbers = NumbersOf(e.tables, e.count);
        // Each number in the range must be present once as a key, or be absent if it is listed as
        // unused.
        for (int n = 1; n <= e.highest; ++n)
            EXPECT_EQ(numbers.count(n), e.unused.count(n) ? 0u : 1u) << n;
        // The loop above cannot see numbers outside 1 to highest; the total can. It must be 161 -
        // 1 = 160 for the first edition and 205 - 2 = 203 for the second.
        EXPECT_EQ(numbers.size(), static_cast<size_t>(e.highest) - e.unused.size());
        for (const auto& [n, verbs] : numbers) {
            if (verbs.size() > 1) {
                EXPECT_TRUE(shared.count(verbs)) << n;
            }
        }
    }
}

TEST(CommandTables, LookupIsExact) {
    EXPECT_EQ(PrimaryCommandFind(EditCommandTable, "find"), -1);
    EXPECT_EQ(PrimaryCommandFind(EditCommandTable, "FIN"), -1);
    // The row that ends a table has an empty verb; an empty search must not match it.
    EXPECT_EQ(PrimaryCommandFind(EditCommandTable, ""), -1);
    EXPECT_EQ(PrimaryCommandFind(EditCommandTable, std::string(40, 'A')), -1);
    EXPECT_EQ(PrimaryCommandFind(nullptr, "FIND"), -1);
}

// The tables are chosen at the time of the call: assigning s->edition is enough to change the
// results, and nothing has to be loaded again.
TEST(CommandTables, EditionPicksTheTables) {
    TestSession t;
    Session* s = t.session();
    EXPECT_TRUE(SessionIsTolmar(s));
    EXPECT_EQ(CommandTableGet(s, CMDTABLE_DIALOG), DialogCommandTable);
    EXPECT_EQ(PrimaryCommandNumber(s, CMDTABLE_EDIT, "FIND"), 35);
    // No table is named here, so a verb counts wherever the edition has it. TOGGLESHOW is known to
    // one edition and LISTFILE to the other.
    EXPECT_EQ(IsPrimaryCommand(s, "TOGGLESHOW"), 1);
    EXPECT_EQ(IsPrimaryCommand(s, "LISTFILE"), 0);
    s->edition = "Lumira";
    EXPECT_FALSE(SessionIsTolmar(s));
    // This edition has no dialog table; the null result is one that PrimaryCommandFind accepts,
    // answering -1.
    EXPECT_EQ(CommandTableGet(s, CMDTABLE_DIALOG), nullptr);
    EXPECT_EQ(PrimaryCommandNumber(s, CMDTABLE_EDIT, "FIND"), 83);
    // The number lookup stays within the named table, though FIND exists in the edit table.
    EXPECT_EQ(PrimaryCommandNumber(s, CMDTABLE_GENERAL, "FIND"), -1);
    EXPECT_EQ(IsPrimaryCommand(s, "TOGGLESHOW"), 0);
    EXPECT_EQ(IsPrimaryCommand(s, "LISTFILE"), 1);
    EXPECT_EQ(IsPrimaryCommand(s, "SEARCH"), 1);
    // An abbreviation is not a command, which leaves F free to be defined as an alias.
    EXPECT_EQ(IsPrimaryCommand(s, "F"), 0);
}
