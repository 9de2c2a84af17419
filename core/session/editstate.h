// The edit engine's state that belongs to the session rather than to one task: the geometry of the
// edit window, the colour table, the task-bar layout, the once-per-run warnings and the state of
// running commands; and the calls through which the layers below reach the edit engine and the
// files layer, filled when those layers install themselves.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/print/pagesink.h"
#include "platform/print/printjob.h"
#include "platform/print/printsetup.h"

struct Session;
struct tm;
struct Task;
struct TaskView;
struct ColorizationDef;

// Display elements of the colour table, in the session's element order.
enum ColorElement {
    CLR_EDIT_TEXT,
    CLR_BROWSE_TEXT,
    CLR_SELECT_TEXT,
    CLR_FOUND_TEXT,
    CLR_LINE_NUMBER,
    CLR_LINE_COMMAND,
    CLR_LINE_LABEL,
    CLR_CURSOR_LINE,
    CLR_INSERT_LINE,
    CLR_TOF_LINE,
    CLR_BNDS_LINE,
    CLR_COLS_LINE,
    CLR_EXCLUDE_LINE,
    CLR_FIELD_LINE,
    CLR_HEX_LINE,
    CLR_MASK_LINE,
    CLR_NOTE_LINE,
    CLR_RULER_LINE,
    CLR_TABS_LINE,
    CLR_DIR_ENTRY,
    CLR_FILE_ENTRY,
    CLR_SELECT_ENTRY,
    CLR_ELEMENT_COUNT
};

struct ColorPair {
    int fg = 0;
    int bg = 3;
};

constexpr int kTaskBarButtons = 16;

// One task-bar button as laid out for the front ends; width 0 means hidden.
struct TaskBarButton {
    std::string text;
    int x = 0, y = 0, width = 0, height = 0;
    int taskIndex = -1;  // the place in the task list of the task it stands for
};

// The task bar of the edit frame as data: where the bar and each button go.
struct TaskBarLayoutData {
    int x = 0, y = 0, width = 0, height = 0;  // width 0: the bar is hidden
    std::array<TaskBarButton, kTaskBarButtons> buttons;
};

// The files layer's work that the edit engine asks for (core/files fills these: FilesInstall).
// Until it does, a task is one held in memory: nothing to open, read, save, decrypt or renumber.
struct EditFileCalls {
    // Opens the task's file and reads its first records: 0, or -1 after its message.
    int (*open)(Task* task) = [](Task*) { return -1; };
    // One more chunk of a partly read file (1 while records remain); everything still unread.
    int (*loadChunk)(Task* task) = [](Task*) { return 0; };
    void (*loadRest)(Task* task) = [](Task*) {};
    // Closes the task's file and lets go of its lock (the reader stays).
    void (*close)(Task* task) = [](Task*) {};
    // The file's part of the task's description: read as UTF-16, the record terminator's name.
    void (*describe)(Task* task, TaskView* out) = [](Task*, TaskView*) {};
    // Writes the task's lines to its file (closing 1: the task is ending): 0, else nonzero after
    // its message.
    int (*save)(Task* task, int closing) = [](Task*, int) { return -1; };
    // Decrypts a file that carries the encryption tag as it loads; encrypts a modified one as its
    // task ends. 0, or -1 after a message.
    int (*decrypt)(Task* task) = [](Task*) { return -1; };
    int (*encrypt)(Task* task) = [](Task*) { return -1; };
    // Restores the sticky labels of the file; sets the task's labelsChanged when it set one.
    void (*labelsRestore)(Task* task) = [](Task*) {};
    // Deletes the file's label file (RESET LABELS); nothing until label files are kept.
    void (*labelFileDelete)(Task* task) = [](Task*) {};
    // Rewrites the sequence numbers of every data line (RENUMBER).
    void (*renumber)(Task* task) = [](Task*) {};
    // The Enter work on the task (typed-over special lines, pending line commands, a new insert
    // line): nonzero when it opened a line for input or a command reported something.
    int (*enter)(Task* task) = [](Task*) { return 0; };
    // Drops the inserted lines never typed into and ends the insert range.
    void (*insertedLinesPurge)(Task* task) = [](Task*) {};
    // A CREATE or REPLACE waiting for a block writes the CC or MM block that just completed.
    int (*createResume)(Task* task) = [](Task*) { return 0; };
};

// Printing (core/edit/printlines.h): the print setup, taken from the system's defaults on first
// use, and the calls a print run goes through. Null calls are the real ones (PrintJobOpen in the
// user's temp folder, PrintJobSubmit, the local time); tests put a recording sink and a fixed
// clock in their place.
struct EditPrintState {
    bool setupMade = false;
    PrintSetup setup;
    PageSink* (*open)(Session* s, const PrintSetup& setup, std::string* pdfPath,
                      std::string* error) = nullptr;
    PrintSubmitResult (*submit)(const PrintSetup& setup, const std::string& pdfPath,
                                std::string_view title, std::string* error) = nullptr;
    bool (*clock)(struct tm* out) = nullptr;  // false: the time cannot be had
    // Prints a file from disk by its profile's records (core/files); null: the edit layer's
    // stand-in, which prints its LF-ended lines.
    int (*flatFile)(Session* s, const std::string& path, const std::string& title) = nullptr;
};

struct EditSessionState {
    // Geometry of the edit window (the Tolmar edition: the text rows and columns of the edit
    // panel).
    int rows = 0;              // data rows visible
    int columns = 0;           // data columns visible, the line-command area included
    int lineHeight = 1;        // pixels per row (1 in a character panel)
    int charWidth = 1;         // pixels per column
    int controlCharWidth = 1;  // average width of the controls' font
    int mainWidth = 0;         // client width of the main window
    int toolbarHeight = 28;
    int taskBarHeight = 20;

    // Option flags copied from the Options files.
    bool showLineNum = true;       // ZEDIT.SHOWLINENUM
    bool colorCursorLcmd = false;  // ZEDIT.COLORCURSORLCMD
    bool colorCursorLine = false;  // ZEDIT.COLORCURSORLINE

    // Colour table: the session palette (0xRRGGBB, see core/session/color_selectors.h) and the
    // selector of each display element.
    std::array<uint32_t, 16> palette{};
    std::array<ColorPair, CLR_ELEMENT_COUNT> selectors{};

    TaskBarLayoutData taskBar;

    // Warnings shown only once in a program run.
    bool overlayBoundsWarned = false;  // LINE40
    bool numberNearMaxWarned = false;  // LINE35
    bool colsLimitShown = false;       // LCMDDISP115, the COLS line's width limit

    // Commands under way: block line-command operations carried out so far (a dispatch compares
    // the count before and after); the kind of search command running (SearchCommandScope).
    int lineCmdOperations = 0;
    int searchKind = 0;

    // Colorization definitions as file profiles load them for their Color key: <type>.clr read
    // (null when that fails, after its own message) and freed. The edit engine puts its own in
    // (ClrDefInstall); until then a profile loads no colouring.
    ColorizationDef* (*clrDefRead)(Session* s, std::string_view type) = nullptr;
    void (*clrDefFree)(ColorizationDef* def) = nullptr;

    // The files layer: its work for the edit engine; the task whose SAVE runs the exit macro (a
    // macro that saves again does not run itself once more); opening a file in a new program
    // instance (ZEDIT.NEWEDITS), which a front end fills: 0 started, -1 after its message, 1 when
    // the file opens here (null: it always does).
    EditFileCalls files;
    EditPrintState print;
    const Task* savingTask = nullptr;
    // CHARSET and CHANGEFP end a task and open its file again: while that open runs it is the
    // same open going on (its initial macro ran already), and the task it makes is left here for
    // an open whose initial macro did the reopen.
    bool reopening = false;
    Task* reopened = nullptr;
    // The cipher's eleven translate tables; null: the program's own (a test puts others in).
    const std::array<std::string_view, 11>* cryptTables = nullptr;
    int (*newInstance)(Session* s, const std::string& path, char mode) = nullptr;
};
