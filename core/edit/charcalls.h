// Call points of the character edits, cursor moves and scrolling into areas built elsewhere: the
// Enter processing, the pending line-command list, the selection, the TOP and BOTTOM operations. The defaults are the owning areas' functions where they exist; an area
// that lands later puts its own in (CharCalls().x = ..., or here), until then the default does
// what a task held in memory needs, or nothing.
#pragma once

struct Session;
struct Task;
struct LineRecord;

struct CharEditCalls {
    // Deletes the selected text. Default: the selection is only cleared.
    void (*selectionDelete)(Task* task);
};

// The process's call points (one session per process); tests may swap entries and put them back.
CharEditCalls& CharCalls();
// The defaults, for putting an entry back.
CharEditCalls CharCallDefaults();
