// The undo journal of an edit task: before-images of changed lines, deleted lines held for their
// return, inserted lines to take out again, all stamped with the task's interaction number; and the
// UNDO command that takes back one interaction at a time.
//
// The changes made one after another in an interaction share one CHANGED entry: their
// before-images (the line, the cursor column, the bytes) lie one after another in a few blocks,
// so a CHANGE ALL of a million lines costs about its bytes, not a record and a buffer per line.
//
// Entries and the journal head live in the task's pool, so a task freed with its journal still
// open loses nothing. A journaled deleted line is off the line list for as long as the journal
// holds it: no record is ever both journaled as deleted and on the list.
#pragma once

#include <string_view>

struct Session;
struct Task;
struct LineRecord;

enum UndoKind { UNDO_CHANGED = 1, UNDO_DELETED = 2, UNDO_INSERTED = 3 };

struct UndoImages;  // the before-images of one run of changes, in blocks of the task's pool

struct UndoEntry {
    UndoEntry* next = nullptr;   // the next older entry
    LineRecord* line = nullptr;  // DELETED, INSERTED: the line concerned; CHANGED: null
    union {
        LineRecord* saved = nullptr;  // DELETED: the position line
        UndoImages* images;           // CHANGED: the before-images, newest block first
    };
    int kind = 0;
    int interaction = 0;
};

struct UndoJournal {
    UndoEntry* first = nullptr;  // newest first
    long count = 0;
};

// Gives the task a journal when it has none. No message.
void UndoNew(Task* task);
// Frees every held line and before-image and the journal; the task then journals nothing.
void UndoFree(Task* task);
// UndoFree, then a new empty journal.
void UndoClear(Task* task);
// True when the task has a journal holding at least one entry.
bool UndoHasEntries(const Task* task);

// The before-image of a data line about to change in place (nothing without a journal).
void UndoJournalChanged(Task* task, LineRecord* line);
// A data line that is being deleted, with the line it is to go back before (the next data line or
// the Bottom of File line). The line's command field, label, marks and insert flags are cleared.
// True when the journal keeps the record: the caller unlinks it and must not free it.
bool UndoJournalDeleted(Task* task, LineRecord* line, LineRecord* position);
// A data line just inserted (or made a data line by MD).
void UndoJournalInserted(Task* task, LineRecord* line);

// Drops every entry of a line that was inserted and deleted again without ever holding text (the
// empty lines of I and TE that Enter takes away): it is as if the line had never been there, so
// UNDO never spends a step on it. A deleted line the journal held is freed; entries that were to
// put another line back before it use the line that followed it.
void UndoForgetLine(Task* task, LineRecord* line);

// Ends the current interaction: the lines journaled in it may be journaled again, the count of
// journaled lines is reset and the interaction number advances. Enter and every executed block
// line command end with it.
void UndoInteractionEnd(Task* task);

// Takes back the newest interaction. 0, or -1 after UNDO15 (no task) or UNDO10 (nothing to undo).
int UndoExecute(Task* task);
// UNDO [n | ALL | CLEAR | ON | OFF | TOGGLE] on the given task (the session's current task).
// 0, or -1 after its message (UNDO5, UNDO10, UNDO15).
int UndoCommand(Session* session, Task* task, std::string_view operands);
