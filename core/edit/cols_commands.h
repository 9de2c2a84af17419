// The column-block commands: COLSCOPY, COLSCUT, COLSDELETE, COLSINSERT and COLSPASTE on a
// rectangle of columns over a range of lines, given by operands (columns and labels) or by a
// BLOCK selection.
#pragma once

#include <string_view>

struct Session;
struct Task;
struct LineRecord;

// A column block: all four set, or the block is unusable.
struct ColsBlock {
    LineRecord* first = nullptr;
    LineRecord* last = nullptr;
    int firstCol = 0;
    int lastCol = 0;
};

// Fills the block from the operand (numbers: the first and last column; labels: the first and
// last line) or, without one, from the BLOCK selection; checkColumns refuses a first column below
// 1 and a last column below the first. True when the block is usable (else all zero, after its
// message where there is one).
bool ColsBlockParse(Task* task, ColsBlock* block, std::string_view operand, bool checkColumns);

// Each 0, or -1 after a refusal (COLSDELETE: or the failing character delete's result).
int ColsCopyCommand(Task* task, std::string_view operand);
int ColsCutCommand(Task* task, std::string_view operand);
int ColsDeleteCommand(Task* task, std::string_view operand);
int ColsInsertCommand(Task* task, std::string_view operand);
int ColsPasteCommand(Task* task, std::string_view operand);

// The edit table's handlers (COLSCOPY then clears the selection).
int ColsCopyEntry(Session* s, Task* task, std::string_view ops);
int ColsCutEntry(Session* s, Task* task, std::string_view ops);
int ColsDeleteEntry(Session* s, Task* task, std::string_view ops);
int ColsInsertEntry(Session* s, Task* task, std::string_view ops);
int ColsPasteEntry(Session* s, Task* task, std::string_view ops);
