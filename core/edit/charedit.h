// Character edits of one line of the current task: the three primitives (overtype, insert,
// delete) with the number-column segments, record-length limits, undo journal, modified flag,
// caps and colouring applied in one place; a typed character (data area, line-command area, hex
// rows, text-entry word wrap); the Delete, Backspace and erase-to-end keys; and the commands
// HEXIN, DATA, DELEOL and DELWORD.
//
// Columns are 1-based data columns. Every refusal shows its message (CHAR..., numbered by the
// edition) and leaves the line as it was, unless a comment says otherwise.
#pragma once

#include <string_view>

struct Session;
struct Task;
struct LineRecord;

// Overtypes count bytes at column on a DATA, BNDS, MASK or TABS line; a column past the end pads
// with blanks. 0, or -1 refused (any other kind, a protected number column in the range, past
// MaxRecLen).
int CharOvertype(Task* task, LineRecord* line, const unsigned char* chars, int column, int count);
// Inserts count bytes at column; on RECFM F or numbered files only the segment holding the column
// shifts (its trailing blanks drop out), elsewhere the line grows. 0, or -1 refused or stopped
// part way (CHAR65: the bytes inserted so far stay).
int CharInsert(Task* task, LineRecord* line, const unsigned char* chars, int column, int count);
// Deletes count bytes at column; in a segment the rest of the segment moves left and blanks fill
// its end. 0 (also when the column is past the end), or -1 refused.
int CharDelete(Task* task, LineRecord* line, int column, int count);

// A typed byte at the cursor, in insert or overtype mode by the session; advances the cursor.
// 0, or -1 after a message (or the result of the last byte a word wrap typed).
int CharIn(Task* task, unsigned char ch);
// As CharIn, translating a byte typed on the display to EBCDIC first for an EBCDIC file's DATA or
// MASK line in the data area.
int CharInXlate(Task* task, unsigned char ch);
// HEXIN: pairs of hex digits typed as bytes at the cursor (blanks between pairs skipped). An empty
// text posts "DIALOG HEXIN". 0 or -1.
int HexIn(Task* task, std::string_view text);
// DATA: the operand (optionally in single or double quotes) typed at the cursor. 0 or -1.
int DataCommand(Task* task, std::string_view operand);

// The Delete key: the selection, a character of the command field, or the byte under the cursor.
void KeyDelete(Task* task);
// The Backspace key: one column left, deleting in insert mode or with a destructive Backspace.
void KeyBackspace(Task* task);
// DELEOL and the erase-to-end key: from the cursor to the end of the line or command field.
// 0 or -1.
int CharDeleteToEnd(Task* task);
// DELWORD: the word under the cursor and the blanks after it. 0 or -1.
int WordDelete(Task* task);

// Edit primary-command handlers, as the edit dispatcher calls them; 0 or -1 after the message.
int EditCmdHexin(Session* session, Task* task, std::string_view operands);
int EditCmdData(Session* session, Task* task, std::string_view operands);
int EditCmdDeleol(Session* session, Task* task, std::string_view operands);
int EditCmdDelword(Session* session, Task* task, std::string_view operands);
