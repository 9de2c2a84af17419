// The file-list primary commands and their dispatcher: FileListCommandDispatch runs the command
// of a file-list table row by its number, in either edition (Lumira 127-161, Tolmar 78-113), on
// the current file list; with no list open a command does nothing. The commands that move the
// view, change what is shown, set options for files opened from the list and write it out are
// here; the renaming ones are in flist_rename, the searching ones in flist_multi and
// flist_filter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;

// The session's file-list call point. A number outside the edition's table does nothing.
void FileListCommandDispatch(Session* s, std::string_view verb, std::string_view operands,
                             int number);

// The operations, each on the current list (nothing without one).
void PcmdFlistTop(Session* s);
void PcmdFlistBottom(Session* s);
void PcmdFlistDown(Session* s, std::string_view ops);
void PcmdFlistUp(Session* s, std::string_view ops);
void PcmdFlistLeft(Session* s, std::string_view ops);
void PcmdFlistRight(Session* s, std::string_view ops);
void PcmdFlistLocate(Session* s, std::string_view ops);
void PcmdFlistShow(Session* s, std::string_view ops);
void PcmdFlistSort(Session* s, std::string_view ops);
void PcmdFlistRefresh(Session* s);
void PcmdFlistReset(Session* s);
void PcmdFlistParent(Session* s);
void PcmdFlistImacro(Session* s, std::string_view ops);
void PcmdFlistXmacro(Session* s, std::string_view ops);
void PcmdFlistProfile(Session* s, std::string_view ops);
void PcmdFlistMaxRecLen(Session* s, std::string_view ops);
void PcmdFlistConfirm(Session* s, std::string_view ops);
void PcmdFlistHelp(Session* s, std::string_view ops);
void PcmdFlistAttributes(Session* s);
void PcmdFlistListToFile(Session* s, std::string_view ops);
void PcmdFlistPrint(Session* s, std::string_view ops);

// The words of a parameter: split at blanks, a word in ' or " kept whole (it may be empty).
std::vector<std::string> FlistQuotedWords(std::string_view text);
// The parent folder of path ("/a/b/" and "/a/b" give "/a/"); "" for the root.
std::string PathParent(std::string_view path);
