// Dynamic file lists: the definition file <NAME>.dld (one "Key=value" line a setting), read into
// the DYNLIST.READ.* variables and written from the DynListNew.* variables, in the user's System
// folder (scope "User") or the AllUsers System folder (any other scope; the Lumira edition only).
#pragma once

#include <string>
#include <string_view>

struct Session;

// One setting of a definition: its key with the '=', the variable suffix after DYNLIST.READ. and
// DynListNew., and the value a definition without the key has.
struct DynListField {
    std::string_view key;
    std::string_view name;
    std::string_view dflt;
};
inline constexpr int kDynListFields = 20;
// The settings in the order they are written.
const DynListField* DynListFieldTable();

// The user's System folder for "User", else the AllUsers one; the Tolmar edition's definitions
// are all in the user's.
std::string DynListFolder(Session* s, std::string_view scope);
// folder/name.dld; an existing file whose name differs only in case is the one meant.
void DynListPath(Session* s, std::string_view folder, std::string_view name, std::string* out);

// Sets the DYNLIST.READ.* variables to their defaults, then from the lines of the file: a line
// ends at LF, only its first 255 characters count (the rest up to its end is dropped), its value
// ends at a CR; keys compare exactly and the last of a repeated key wins. 0, or -1 when the file
// cannot be read (DLGDYNLIST30, Tolmar DLGDYNLIST20; the defaults stay).
int DynListRead(Session* s, std::string_view folder, std::string_view name);
// The same on text already read.
void DynListParse(Session* s, std::string_view text);

// The DynListNew.* fields of a New list: every setting at its default, Name empty, Mode "New".
void DynListNewDefaultsSet(Session* s);
// Every DynListNew.* field from its DYNLIST.READ.* value.
void DynListNewFromRead(Session* s);

// The apply of dialog DynListNew once its checks passed: writes DynListNew.Name's definition from
// the DynListNew.* variables (a value is cut at a line end, so it stays one line) through a
// temporary file, making the AllUsers folder when missing. A New list that exists asks first
// (Cancel brings the dialog back: 1). 0 written (the dialog's frame closed); -1 not written
// (DLGDYNLIST35, the dialog back).
int DynListWrite(Session* s);
