/*
 * Widens a line-command verb to its word and runs the matching service on one path, keeping INFO,
 * RENAME and RESTORE apart from the verbs passed to the shared dispatcher.
 */
#include "panel/flist_verbs.h"

#include "core/files/filerecycle.h"
#include "core/files/fileverb.h"
#include "panel/flist_services.h"

std::string PanelFileVerbWiden(std::string_view verb) {
    if (verb.size() != 1) return std::string(verb);
    switch (verb[0]) {
        case 'B':
            return "BROWSE";
        case 'C':
            return "COPY";
        case 'D':
            return "DELETE";
        case 'E':
            return "EDIT";
        case 'I':
            return "INFO";
        case 'M':
            return "MOVE";
        case 'O':
            return "OPEN";
        case 'P':
            return "PRINT";
        case 'R':
            return "RENAME";
        case 'T':
            return "TOUCH";
        case 'U':
            return "USERCMD";
        case 'V':
            return "VIEW";
        case 'W':
            return "WITH";
        case 'X':
            return "XCLUDE";
        // A letter without a word, such as "S" or a lower-case "b", stays as it is and then
        // matches no service in the dispatch.
        default:
            return std::string(verb);
    }
}

int PanelFileVerbDispatch(Session* s, const std::string& path, std::string_view verb) {
    // Widened first, so "I" and "INFO" take the same route.
    const std::string word = PanelFileVerbWiden(verb);
    if (word == "INFO") return PanelFilePropertyShow(s, path);
    if (word == "RENAME") return PanelFileRename(s, path);
    if (word == "RESTORE") return FileRestore(s, path);
    for (const char* shared :
         {"BROWSE", "EDIT", "VIEW", "DELETE", "OPEN", "PRINT", "TOUCH", "USERCMD", "WITH"})
        if (word == shared) return FileVerbDispatch(s, path, word);
    // Zero counts as success, so a caller running a queue does not stop at a verb handled
    // elsewhere.
    return 0;
}
