/*
 * Turns a verb into a command number that a dispatcher can switch on, using constant arrays that
 * end with a row whose verb is empty. A lookup starts from the session's edition: SessionIsTolmar
 * picks the family of tables, CommandTableGet the array for one kind, and PrimaryCommandFind scans
 * that array from its first row. The scan gives a row position, from which the number is then
 * read; the two are not interchangeable, because some rows share a number and some stand out of
 * numeric order. A number has a meaning only together with the edition: 45 is SPLITF in Lumira and
 * LEFT in Tolmar's edit table. Nothing here changes the session, so the calls need no particular
 * order.
 */
#include "core/session/cmdtables.h"

#include <cctype>

#include "core/session/session.h"

// Rows are looked up by position from the first; the order is alphabetical unless noted.

// Lumira edition: general commands 1-53 (SPLITF, SPLITH and SPLITV are one command).
const PrimaryCommandEntry GeneralCommandTable[] = {
    {"ALIASCMD", 1, 0},       {"ALIASPRF", 2, 0},
    {"BACKUP", 3, 1},         {"BROWSE", 4, 1},
    {"CANCEL", 5, 1},         {"COMPARE", 6, 1},
    {"COMPAREDIR", 7, 1},     {"CONVERT", 8, 0},
    {"DIAGNOSE", 9, 0},       {"DIALOG", 10, 0},
    {"DIALOGTEST", 11, 1},    {"EDIT", 12, 1},
    {"END", 13, 1},           {"EXIT", 14, 1},
    {"FILEHEAD", 15, 1},      {"FILELIST", 16, 0},
    {"FILENEW", 17, 0},       {"FILEOPENCOD", 18, 0},
    {"FILEPARTITION", 19, 1}, {"FILESCAN", 20, 1},
    {"FLISTOPTIONS", 21, 0},  {"FONTSET", 22, 1},
    {"FUNCTION", 23, 0},      {"HELP", 24, 1},
    {"KEY", 25, 1},           {"KEYS", 26, 0},
    {"LISTDRIVE", 27, 0},     {"LISTDYNAMIC", 28, 0},
    {"LISTFILE", 29, 0},      {"LISTMULTI", 30, 0},
    {"LISTRECENT", 31, 0},    {"MAPNETWORKDRIVE", 32, 0},
    {"OPEN", 33, 1},          {"PCMDEDIT", 34, 0},
    {"PCMDFILELIST", 35, 0},  {"PFSHOW", 36, 1},
    {"PROFILES", 37, 0},      {"REGAPP", 38, 0},
    {"REGEXT", 39, 0},        {"RETRIEVE", 40, 1},
    {"RETURN", 41, 1},        {"RPCMD", 42, 0},
    {"SETNAME", 43, 1},       {"SPLIT", 44, 1},
    {"SPLITF", 45, 0},        {"SPLITH", 45, 0},
    {"SPLITV", 45, 0},        {"SWAP", 46, 1},
    {"SWAPBACK", 47, 1},      {"SYSTEM", 48, 1},
    {"TASKLIST", 49, 0},      {"USERCMD", 50, 1},
    {"VIEW", 51, 1},          {"WINDOW", 52, 1},
    {"WINDOWSAVE", 53, 1},    {"", 0, 0},
};

// Lumira edition: edit commands 54-126 (TEMPLATE stands before TABS).
const PrimaryCommandEntry EditCommandTable[] = {
    {"BOTTOM", 54, 1},     {"BOUNDS", 55, 1},
    {"CAPS", 56, 1},       {"CHANGE", 57, 1},
    {"CHANGEFP", 58, 1},   {"CHARSET", 59, 1},
    {"COLORMAP", 60, 1},   {"COLSCOPY", 61, 1},
    {"COLSCUT", 62, 1},    {"COLSDELETE", 63, 1},
    {"COLSINSERT", 64, 1}, {"COLSPASTE", 65, 1},
    {"COPY", 66, 1},       {"COPYL", 67, 1},
    {"CREATE", 68, 1},     {"CURSOR", 69, 1},
    {"CURSORMOVE", 70, 1}, {"CUT", 71, 1},
    {"DATA", 72, 1},       {"DATALINE", 73, 1},
    {"DECRYPT", 74, 0},    {"DELEOL", 75, 1},
    {"DELETE", 76, 1},     {"DELWORD", 77, 1},
    {"DOWN", 78, 1},       {"ENCRYPT", 79, 0},
    {"ENTER", 80, 1},      {"EXCLUDE", 81, 1},
    {"EXPORT", 82, 1},     {"FIND", 83, 1},
    {"FINDHK", 84, 1},     {"FLIP", 85, 1},
    {"FUZZYDATE", 86, 1},  {"HELP", 87, 0},
    {"HEX", 88, 1},        {"HEXIN", 89, 1},
    {"HIDE", 90, 1},       {"IMPORT", 91, 1},
    {"INSERTLINE", 92, 1}, {"LABELS", 93, 1},
    {"LEFT", 94, 1},       {"LOCATE", 95, 1},
    {"MATCH", 96, 1},      {"MERGEMSG", 97, 1},
    {"NOTELINE", 98, 1},   {"NUMBER", 99, 1},
    {"PASTE", 100, 1},     {"PRINT", 101, 1},
    {"PROFILE", 102, 1},   {"RCHANGE", 103, 1},
    {"RECOLOR", 104, 1},   {"RENUMBER", 105, 1},
    {"REPLACE", 106, 1},   {"RESET", 107, 1},
    {"RFIND", 108, 1},     {"RIGHT", 109, 1},
    {"RULER", 110, 1},     {"SAVE", 111, 1},
    {"SAVEAS", 112, 1},    {"SELECT", 113, 1},
    {"SETEOR", 114, 1},    {"SHOWEOL", 115, 1},
    {"SORT", 116, 1},      {"STOLOWER", 117, 1},
    {"STOUPPER", 118, 1},  {"SXCLUDE", 119, 1},
    {"TAGFIND", 120, 1},   {"TEMPLATE", 121, 1},
    {"TABS", 122, 0},      {"TOP", 123, 1},
    {"UNDO", 124, 1},      {"UNNUMBER", 125, 1},
    {"UP", 126, 1},        {"", 0, 0},
};

// Lumira edition: file-list commands 127-161 (SEARCH is FIND; no command has 153).
const PrimaryCommandEntry FileListCommandTable[] = {
    {"ALLLOWER", 127, 1},  {"ALLUPPER", 128, 1},   {"ANYWHERE", 129, 1}, {"ATTRIBUTES", 130, 1},
    {"BOTTOM", 131, 1},    {"CHANGE", 132, 1},     {"CONFIRM", 133, 1},  {"DOWN", 134, 1},
    {"FIND", 135, 1},      {"FOREACH", 136, 1},    {"HELP", 137, 0},     {"IMACRO", 138, 1},
    {"LEFT", 139, 1},      {"LISTTOFILE", 140, 1}, {"LOCATE", 141, 1},   {"MAKEDIR", 143, 1},
    {"MAXRECLEN", 142, 1}, {"PARENT", 144, 1},     {"PREFIX", 145, 1},   {"PRINT", 146, 1},
    {"PROFILE", 147, 1},   {"REFRESH", 148, 1},    {"RENEXT", 149, 1},   {"RESET", 150, 1},
    {"RIGHT", 151, 1},     {"SAVEPROJ", 152, 0},   {"SEARCH", 135, 0},   {"SELECT", 154, 1},
    {"SETEOR", 155, 1},    {"SHOW", 156, 1},       {"SORT", 157, 1},     {"SUFFIX", 158, 1},
    {"TOP", 159, 1},       {"UP", 160, 1},         {"XMACRO", 161, 1},   {"", 0, 0},
};

// Tolmar edition: commands of a panel dialog on show, 1-7.
const PrimaryCommandEntry DialogCommandTable[] = {
    {"BOTTOM", 1, 1}, {"DOWN", 2, 1}, {"LEFT", 3, 1}, {"RESET", 4, 1},
    {"RIGHT", 5, 1},  {"TOP", 6, 1},  {"UP", 7, 1},   {"", 0, 0},
};

// Tolmar edition: edit commands 8-77 (no DECRYPT, ENCRYPT or IMPORT).
const PrimaryCommandEntry PanelEditCommandTable[] = {
    {"BOTTOM", 8, 1},
    {"BOUNDS", 9, 1},
    {"CAPS", 10, 1},
    {"CHANGE", 11, 1},
    {"CHANGEFP", 12, 1},
    {"CHARSET", 13, 1},
    {"COLORMAP", 14, 1},
    {"COLSCOPY", 15, 1},
    {"COLSCUT", 16, 1},
    {"COLSDELETE", 17, 1},
    {"COLSINSERT", 18, 1},
    {"COLSPASTE", 19, 1},
    {"COPY", 20, 1},
    {"COPYL", 21, 1},
    {"CREATE", 22, 1},
    {"CURSOR", 23, 1},
    {"CURSORMOVE", 24, 1},
    {"CUT", 25, 1},
    {"DATA", 26, 1},
    {"DATALINE", 27, 1},
    {"DELEOL", 28, 0},
    {"DELETE", 29, 1},
    {"DELWORD", 30, 1},
    {"DOWN", 31, 1},
    {"ENTER", 32, 1},
    {"EXCLUDE", 33, 1},
    {"EXPORT", 34, 1},
    {"FIND", 35, 1},
    {"FINDHK", 36, 1},
    {"FLIP", 37, 1},
    {"FUZZYDATE", 38, 1},
    {"HELP", 39, 0},
    {"HEX", 40, 1},
    {"HEXIN", 41, 1},
    {"HIDE", 42, 1},
    {"INSERTLINE", 43, 1},
    {"LABELS", 44, 1},
    {"LEFT", 45, 1},
    {"LOCATE", 46, 1},
    {"MATCH", 47, 1},
    {"MERGEMSG", 48, 1},
    {"NOTELINE", 49, 1},
    {"NUMBER", 50, 1},
    {"PASTE", 51, 1},
    {"PRINT", 52, 1},
    {"PROFILE", 53, 1},
    {"RCHANGE", 54, 1},
    {"RECOLOR", 55, 1},
    {"RENUMBER", 56, 1},
    {"REPLACE", 57, 1},
    {"RESET", 58, 1},
    {"RFIND", 59, 1},
    {"RIGHT", 60, 1},
    {"RULER", 61, 1},
    {"SAVE", 62, 1},
    {"SAVEAS", 63, 1},
    {"SELECT", 64, 1},
    {"SETEOR", 65, 1},
    {"SHOWEOL", 66, 1},
    {"SORT", 67, 1},
    {"STOLOWER", 68, 1},
    {"STOUPPER", 69, 1},
    {"SXCLUDE", 70, 1},
    {"TAGFIND", 71, 1},
    {"TEMPLATE", 72, 1},
    {"TABS", 73, 0},
    {"TOP", 74, 1},
    {"UNDO", 75, 1},
    {"UNNUMBER", 76, 1},
    {"UP", 77, 1},
    {"", 0, 0},
};

// Tolmar edition: file-list commands 78-113 (SEARCH is FIND; no command has 104).
const PrimaryCommandEntry PanelFileListCommandTable[] = {
    {"ALLLOWER", 78, 1},
    {"ALLUPPER", 79, 1},
    {"ANYWHERE", 80, 1},
    {"ATTRIBUTES", 81, 1},
    {"BOTTOM", 82, 1},
    {"CHANGE", 83, 0},
    {"CONFIRM", 84, 1},
    {"DOWN", 85, 1},
    {"FIND", 86, 1},
    {"FOREACH", 87, 1},
    {"HELP", 88, 0},
    {"IMACRO", 89, 1},
    {"LEFT", 90, 1},
    {"LISTTOFILE", 91, 1},
    {"LOCATE", 92, 1},
    {"MAKEDIR", 94, 1},
    {"MAXRECLEN", 93, 1},
    {"PARENT", 95, 1},
    {"PREFIX", 96, 1},
    {"PRINT", 97, 1},
    {"PROFILE", 98, 1},
    {"REFRESH", 99, 1},
    {"RENEXT", 100, 1},
    {"RESET", 101, 1},
    {"RIGHT", 102, 1},
    {"SAVEPROJ", 103, 0},
    {"SEARCH", 86, 0},
    {"SELECT", 105, 1},
    {"SETEOR", 106, 1},
    {"SORT", 107, 1},
    {"SUFFIX", 108, 1},
    {"TOGGLEOPENWITH", 109, 0},
    {"TOGGLESHOW", 110, 0},
    {"TOP", 111, 1},
    {"UP", 112, 1},
    {"XMACRO", 113, 1},
    {"", 0, 0},
};

// Tolmar edition: general commands 114-205 (no command has 135).
const PrimaryCommandEntry PanelGeneralCommandTable[] = {
    {"ALIASCMD", 114, 0},
    {"ALIASPRF", 115, 0},
    {"BACKUP", 116, 1},
    {"BOTTOM", 117, 0},
    {"BROWSE", 118, 1},
    {"CANCEL", 119, 1},
    {"CODBACKUPFROM", 120, 0},
    {"CODBACKUPTO", 121, 0},
    {"CODCMPFNEW", 122, 0},
    {"CODCMPFOLD", 123, 0},
    {"CODCNVCHAR", 124, 0},
    {"CODCNVFTOF", 125, 0},
    {"CODCNVFTOV", 126, 0},
    {"CODCNVTERM", 127, 0},
    {"CODCNVVTOF", 128, 0},
    {"CODCOPY", 129, 0},
    {"CODCOPYL", 130, 0},
    {"CODCOPYMANYPATH", 131, 0},
    {"CODCREATE", 132, 0},
    {"CODDYNLISTNEW", 133, 0},
    {"CODFILEOPEN", 134, 0},
    {"CODFLISTPXBPATH", 136, 0},
    {"CODMLISTPATH", 137, 0},
    {"CODRECOVERPATH", 138, 0},
    {"CODREGAPPEDIT", 139, 0},
    {"CODREPLACE", 140, 0},
    {"COLORS", 141, 0},
    {"COMPARE", 142, 0},
    {"COMPAREDIR", 143, 0},
    {"CONVERT", 144, 0},
    {"DELEOL", 145, 1},
    {"DIAGNOSE", 146, 0},
    {"DIALOG", 147, 0},
    {"DIALOGTEST", 148, 0},
    {"DOWN", 149, 0},
    {"DYNLISTNEW", 150, 0},
    {"EDIT", 151, 1},
    {"EDITCLRWORDS", 152, 0},
    {"EDITOPTIONS", 153, 0},
    {"END", 154, 1},
    {"EPCMD", 155, 0},
    {"EXIT", 156, 1},
    {"FILEHEAD", 157, 1},
    {"FILELIST", 158, 0},
    {"FILESCAN", 159, 1},
    {"FILEPARTITION", 160, 1},
    {"FONTLIST", 161, 0},
    {"FONTSET", 162, 1},
    {"FUNCTION", 163, 0},
    {"GENOPTIONS", 164, 0},
    {"HELP", 165, 0},
    {"HELPTOCRFIND", 166, 0},
    {"KEY", 168, 1},
    {"KEYS", 167, 1},
    {"LEFT", 169, 0},
    {"MAINMENU", 170, 0},
    {"MAPNETWORKDRIVE", 171, 0},
    {"MENU", 172, 0},
    {"MULTILIST", 173, 0},
    {"OPEN", 174, 0},
    {"OPTIONSRESTORE", 175, 0},
    {"PANELID", 176, 1},
    {"PATHS", 177, 0},
    {"PCMDEDIT", 178, 0},
    {"PCMDFILELIST", 179, 0},
    {"PFSHOW", 180, 1},
    {"POPUPMENU", 181, 0},
    {"PRINT", 182, 0},
    {"PRINTSETUP", 183, 0},
    {"PRINTSTYLE", 184, 0},
    {"PROFILES", 185, 0},
    {"REDIT", 186, 1},
    {"RETRIEVE", 187, 1},
    {"RETURN", 188, 1},
    {"RIGHT", 189, 0},
    {"RPCMD", 190, 0},
    {"SETNAME", 191, 1},
    {"SPLIT", 192, 1},
    {"SPLITF", 193, 0},
    {"SPLITH", 193, 0},
    {"SPLITV", 193, 0},
    {"SWAP", 194, 1},
    {"SWAPBACK", 195, 1},
    {"SWAPDIRECT", 196, 0},
    {"SYSTEM", 197, 1},
    {"TASKLIST", 198, 0},
    {"TOP", 199, 0},
    {"UP", 200, 0},
    {"USERCMD", 201, 1},
    {"VARSET", 202, 0},
    {"VIEW", 203, 1},
    {"WINDOW", 204, 1},
    {"WINDOWSAVE", 205, 1},
    {"", 0, 0},
};

// Compares the edition name letter by letter without regard to case, so "tolmar" and "TOLMAR" both
// match, while "Tolmar " with a trailing blank does not. Every other name, an empty one included,
// counts as Lumira, which makes Lumira the fallback for the table choice below. The session must
// not be null.
bool SessionIsTolmar(const Session* s) {
    const std::string& e = s->edition;
    // The exact length is tested first: it keeps e[i] and t[i] in range in the loop and rules out
    // longer names that merely begin with the same six letters.
    if (e.size() != 6) return false;
    const char* t = "TOLMAR";
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, and a plain char above 0x7F can be negative.
    for (size_t i = 0; i < 6; ++i)
        if (std::toupper(static_cast<unsigned char>(e[i])) != t[i]) return false;
    return true;
}

// Returns a pointer to a static array, which stays valid for the whole run and must not be freed.
// The same verb usually has a different number in each edition: EDIT in the general table is 12
// for Lumira and 151 for Tolmar. A number must therefore be looked up and dispatched under the
// same edition.
const PrimaryCommandEntry* CommandTableGet(const Session* s, CommandTableKind kind) {
    bool tolmar = SessionIsTolmar(s);
    switch (kind) {
        case CMDTABLE_GENERAL:
            return tolmar ? PanelGeneralCommandTable : GeneralCommandTable;
        case CMDTABLE_EDIT:
            return tolmar ? PanelEditCommandTable : EditCommandTable;
        case CMDTABLE_FILELIST:
            return tolmar ? PanelFileListCommandTable : FileListCommandTable;
        // Null is a normal result for Lumira, not an error: CommandTableRows and
        // PrimaryCommandFind both accept it and report no rows and no match.
        case CMDTABLE_DIALOG:
            return tolmar ? DialogCommandTable : nullptr;
    }
    // Reached only for a value outside the enumeration, since each case above returns. Callers
    // then see the same null as for an absent table.
    return nullptr;
}

// Counts up to the end row, so a table must close with an empty verb or the scan would run past
// the array. The count can be larger than the number of distinct commands: GeneralCommandTable has
// 55 rows for the numbers 1 to 53, because 45 stands in three of them. Use the result as a bound
// for row positions, not for command numbers.
int CommandTableRows(const PrimaryCommandEntry* table) {
    // A null table fails the first half of the loop condition, so 0 is returned without a row
    // being read.
    int n = 0;
    while (table && table[n].verb[0]) ++n;
    return n;
}

// A linear scan that does not rely on alphabetical order, which the tables break in places, so a
// new row may stand anywhere before the end row. If a verb stood twice in one table, the first row
// would win and the second would never be reached. For example, SEARCH in FileListCommandTable is
// found at row 26, whose number is 135, the same number that FIND has at row 8.
int PrimaryCommandFind(const PrimaryCommandEntry* table, std::string_view verb) {
    // The longest verbs in the tables, such as MAPNETWORKDRIVE, have 15 characters, so the limit
    // hides no row. A verb of more than 31 characters added to a table could not be found.
    if (!table || verb.size() > 31) return -1;
    // The loop stops before the end row is compared, so an empty verb gives -1 and not the
    // position of the end row. Whole strings are compared: EDI does not find EDIT.
    for (int i = 0; table[i].verb[0]; ++i)
        if (verb == table[i].verb) return i;
    return -1;
}

// Joins the table choice and the scan for callers that need just the number. Numbers start at 1,
// so -1 cannot be mistaken for a command; it stands for an unknown verb as well as for an absent
// table. The kind matters even within one edition: HELP in Lumira is 24 as a general command, 87
// in edit and 137 in a file list.
int PrimaryCommandNumber(const Session* s, CommandTableKind kind, std::string_view verb) {
    const PrimaryCommandEntry* table = CommandTableGet(s, kind);
    int i = PrimaryCommandFind(table, verb);
    // The table is indexed only after a match, and a null table never gives one, so the null from
    // CommandTableGet is not dereferenced here.
    return i < 0 ? -1 : table[i].number;
}

// Answers for the edition as a whole, whatever display is on top at the moment. Aliases are not
// consulted, and case counts: EDIT gives 1 but edit gives 0, so the word has to be in upper case
// already.
int IsPrimaryCommand(const Session* s, std::string_view word) {
    // Leaving out the dialog kind does not change the answer: its verbs BOTTOM, DOWN, LEFT, RESET,
    // RIGHT, TOP and UP also stand in the Tolmar edit table. A dialog verb found in no other table
    // would need its kind added to this list.
    for (CommandTableKind k : {CMDTABLE_GENERAL, CMDTABLE_EDIT, CMDTABLE_FILELIST})
        if (PrimaryCommandFind(CommandTableGet(s, k), word) >= 0) return 1;
    return 0;
}
