// The path associations: numbered pairs ZPATH.ASSOCIATE.PATH<n> / ZPATH.ASSOCIATE.PROF<n> from 1
// up to the first empty PATH. A PATH is a path extension (the last name of a folder path, upper
// case), its PROF the file profile of files in folders of that name.
#pragma once

#include <string>
#include <string_view>

struct Session;

// The PATH and PROF of pair n (from 1); "" past the last.
std::string PathAssocPath(Session* s, int n);
std::string PathAssocProf(Session* s, int n);
// The number of pairs: those before the first empty PATH.
int PathAssocCount(Session* s);
// 1 when a PATH equals ext without regard to case, else 0.
int PathAssocFind(Session* s, std::string_view ext);
// Removes the first pair whose PATH equals ext exactly; each later pair moves up one place and
// the last place is emptied. Nothing when no PATH equals it.
void PathAssocDelete(Session* s, std::string_view ext);
// Stores the pair after the last one and records that associations exist.
void PathAssocAdd(Session* s, std::string_view ext, std::string_view profile);
// 1 when text can be a path extension here: no '/' (a folder's last name holds none) and no
// blank; else 0.
int PathExtValid(std::string_view text);
// The PROF of the first pair whose PATH equals folderName exactly; "" when none does.
std::string PathAssocProfileOf(Session* s, std::string_view folderName);
