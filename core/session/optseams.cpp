// TEMPORARY: see optseams.h. Nothing here survives the merge of the alias and message modules.
#include "core/session/optseams.h"

#include <cctype>

#include "core/session/msg.h"
#include "core/session/optstate.h"

namespace {

// The verbs of the Lumira command tables, enough to refuse an alias the way the runner will.
constexpr std::string_view kVerbs =
    " ALIASCMD ALIASPRF BACKUP BROWSE CANCEL COMPARE COMPAREDIR CONVERT DIAGNOSE DIALOG DIALOGTEST"
    " EDIT END EXIT FILEHEAD FILELIST FILENEW FILEOPENCOD FILEPARTITION FILESCAN FLISTOPTIONS"
    " FONTSET FUNCTION HELP KEY KEYS LISTDRIVE LISTDYNAMIC LISTFILE LISTMULTI LISTRECENT"
    " MAPNETWORKDRIVE OPEN PCMDEDIT PCMDFILELIST PFSHOW PROFILES REGAPP REGEXT RETRIEVE RETURN"
    " RPCMD SETNAME SPLIT SPLITF SPLITH SPLITV SWAP SWAPBACK SYSTEM TASKLIST USERCMD VIEW WINDOW"
    " WINDOWSAVE BOTTOM BOUNDS CAPS CHANGE CHANGEFP CHARSET COLORMAP COLSCOPY COLSCUT COLSDELETE"
    " COLSINSERT COLSPASTE COPY COPYL CREATE CURSOR CURSORMOVE CUT DATA DATALINE DECRYPT DELEOL"
    " DELETE DELWORD DOWN ENCRYPT ENTER EXCLUDE EXPORT FIND FINDHK FLIP FUZZYDATE HEX HEXIN HIDE"
    " IMPORT INSERTLINE LABELS LEFT LOCATE MATCH MERGEMSG NOTELINE NUMBER PASTE PRINT PROFILE"
    " RCHANGE RECOLOR RENUMBER REPLACE RESET RFIND RIGHT RULER SAVE SAVEAS SELECT SETEOR SHOWEOL"
    " SORT STOLOWER STOUPPER SXCLUDE TAGFIND TEMPLATE TABS TOP UNDO UNNUMBER UP ALLLOWER ALLUPPER"
    " ANYWHERE ATTRIBUTES CONFIRM FOREACH IMACRO LISTTOFILE MAKEDIR MAXRECLEN PARENT PREFIX"
    " REFRESH RENEXT SAVEPROJ SEARCH SHOW SUFFIX XMACRO ";

// Finds the word in kVerbs by searching for it with a blank on both sides, so a part of a verb
// does not match: "EDI" is searched as " EDI " and misses " EDIT ". This relies on the list
// starting and ending with a blank, and case counts.
bool IsVerb(std::string_view word) {
    if (word.empty()) return false;
    std::string key = " " + std::string(word) + " ";
    return kVerbs.find(key) != std::string_view::npos;
}

}  // namespace

// Splits the line at its first blank: "E EDIT" gives the verb "E" and the actual text "EDIT". A
// line without a blank is accepted with an empty actual text.
int AliasAdd(Session* s, AliasList* list, std::string_view line) {
    if (!list || line.empty()) return -1;
    size_t blank = line.find(' ');
    std::string_view verb = line.substr(0, blank);
    std::string_view actual;
    if (blank != std::string_view::npos) {
        actual = line.substr(blank);
        while (!actual.empty() && actual.front() == ' ') actual.remove_prefix(1);
    }
    // A line that starts with a blank has its first blank at 0, so its verb is empty and it is
    // refused here without a message.
    if (verb.empty()) return -1;
    if (IsVerb(verb)) {
        ShowMsg(s, "", "'%.*s' is an existing VEK primary command, it can not be used as an alias.",
                static_cast<int>(verb.size()), verb.data());
        return -1;
    }
    // Longer texts are refused silently; trailing blanks were not removed from actual and count
    // towards its 16 characters.
    if (verb.size() > 14 || actual.size() > 16) return -1;
    // Duplicates are not checked: a second alias with the same verb is stored, but AliasFind keeps
    // returning the first.
    list->entries.push_back(AliasEntry{std::string(verb), std::string(actual)});
    return 0;
}

// The pointer leads into the list's vector, so a later AliasAdd or AliasListClear can leave it
// dangling.
const AliasEntry* AliasFind(Session*, AliasList* list, std::string_view verb) {
    if (!list) return nullptr;
    for (const AliasEntry& e : list->entries)
        if (e.verb == verb) return &e;
    return nullptr;
}

void AliasListClear(AliasList* list) {
    if (list) list->entries.clear();
}

std::vector<std::pair<std::string, std::string>> AliasListItems(const AliasList* list) {
    std::vector<std::pair<std::string, std::string>> out;
    if (list)
        for (const AliasEntry& e : list->entries) out.emplace_back(e.verb, e.actual);
    return out;
}

// Appends without looking for the ID first, so repeated IDs stay as separate entries in the order
// they came.
void MsgActionAppend(Session* s, std::string_view id, std::string_view action) {
    OptionsStateGet(s).msgActions.emplace_back(std::string(id), std::string(action));
}

std::vector<std::pair<std::string, std::string>> MsgActionItems(Session* s) {
    return OptionsStateGet(s).msgActions;
}

void MsgActionsClear(Session* s) {
    OptionsStateGet(s).msgActions.clear();
}
