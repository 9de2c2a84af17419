// POSIX services for the core: environment, program path, user, folders and file tests.
// Functions return 0 / -1 (or a result) silently; the caller words any message.
#pragma once

#include <string>
#include <string_view>

std::string OsGetEnv(const char* name);            // empty when unset
std::string OsProgramPath();                       // full path of the running program
std::string OsUserName();                          // account name from the system, "" when unknown
std::string OsHomeDir();
int OsMakeDir(const std::string& path, unsigned mode);      // one folder; 0 when it exists already
int OsMakeDirs(const std::string& path, unsigned mode);     // with every missing parent
bool OsIsDir(const std::string& path);
bool OsIsFile(const std::string& path);            // a regular file (symbolic links followed)
bool OsExists(const std::string& path);
std::string OsDirName(std::string_view path);      // "/a/b" -> "/a"; "b" -> "."
std::string OsBaseName(std::string_view path);     // "/a/b" -> "b"
std::string OsPathJoin(std::string_view dir, std::string_view name);
