// The compile block: one compiled macro and the state of its run, with the six pools its records
// and texts come from. A block lives for one run: made before the compile, freed right after the
// run (or after the first compile error), showing the error file on the way out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/session/dlist.h"

struct Session;
struct MemPool;
struct MacroArea;
struct MacroVar;

// A pool handing out zero-filled space from large blocks of its MemPool; everything it gave goes
// when the pool is destroyed. A request too large for a shared block gets a block of its own.
struct MacroPool {
    MemPool* pool = nullptr;
    char* next = nullptr;
    size_t left = 0;
};

// A file the preprocessor read: the macro source or an include, in reading order.
struct MacroFile {
    std::string name;      // as the lines name it: upper-cased, at most 31 characters
    std::string path;      // the full path it was read from
    std::string text;      // its bytes; the source lines point into them
    bool reading = false;  // its lines are being read (an include of it now would recurse)
};

// One line of the source or of an included file, in reading order.
struct SourceLine : SLink {
    int32_t lineNumber = 0;           // within its file, from 1; #include lines count too
    const MacroFile* file = nullptr;  // the file it comes from
    const char* text = nullptr;       // the line as read, leading blanks and the line end included
    int32_t length = 0;
};

// Token classes.
enum : int32_t {
    TOK_OPERATOR = 1,
    TOK_RESERVED = 2,
    TOK_IDENTIFIER = 3,
    TOK_TYPE = 4,      // given by the parser
    TOK_FUNCTION = 5,  // given by the parser
    TOK_VARIABLE = 6,  // given by the parser
    TOK_LITERAL = 7,
};

struct Token : DLink {
    char* text = nullptr;  // null for an operator and for the empty literal
    int32_t cls = 0;
    int32_t code = 0;  // operator or reserved-word code; 0 for identifiers and literals
    int32_t line = 0;
    int32_t column = 0;
    int32_t length = 0;
    const MacroFile* file = nullptr;
};

// An extension entry point the macro registered; handle n is entry n - 1 of the block.
struct DllEntry {
    void (*address)() = nullptr;  // called through its real type: texts in, a text out
    int32_t parmCount = 0;        // 0 to 8 texts
    bool returns = false;         // its returned text is the call's result
    std::string dllName;          // as the macro wrote them
    std::string entryName;
};
constexpr size_t kDllEntriesMax = 32;

constexpr int kCompBlkPools = 6;
constexpr size_t kMacroNameMax = 31;  // a source or include file name, ".C" included

struct CompBlk {
    DList tokens;                   // Token, records in pool 2, texts in pool 6
    DList globals;                  // MacroVar: argc, argv, then the globals in declaration order
    SList sourceLines;              // SourceLine, in pool 1
    SList globalInits;              // the parser's assignments from initialisers of globals
    SList functions;                // the parser's functions, in definition order
    SList pswStack;                 // the interpreter's program status words, most recent first
    DList spareVars;                // frame variables given back, for the next call's frame
    SourceLine* curLine = nullptr;  // line the lexer reads (the last line stored, after reading)
    MacroVar* result = nullptr;     // the variable RESULT
    MacroArea* area = nullptr;
    void* curFunction = nullptr;     // the function being parsed
    int errorFd = -1;                // the error file, once the first error has made it
    MacroPool pools[kCompBlkPools];  // 1 lines, 2 tokens, 3 nodes, 4 variables, 5 elements, 6 texts
    const char* charPtr = nullptr;   // next character of the lexer; null at the end of the input
    int32_t parseState = 0;
    int32_t column = 1;     // column of the lexer in the current line, from 1
    int32_t errorCode = 0;  // -1 once any error was reported; every stage stops then
    int32_t braceDepth = 0, caseDepth = 0, parenDepth = 0, runDepth = 0;
    int32_t switchDepth = 0;  // switch bodies being parsed
    int32_t nestDepth = 0;    // levels of the parse under way (braces, parentheses, calls)
    bool inInitialiser = false;
    bool endRequested = false;
    int32_t pollCountdown = 0;         // statements until the next look for Escape
    bool folderIsContext = false;      // folder is the context folder, not one the command named
    std::string name;                  // the macro name as typed
    std::string args;                  // the argument text of the command
    std::string folder;                // where the source and its includes are looked for first
    std::string errorFilePath;         // the error file, once made
    std::string sourcePath;            // full path of the macro source
    std::string lastError;             // text of the last error reported
    std::string traceText;             // the traced statement, shown at the next trace prompt
    std::string traceVars;             // its variables and their values
    std::deque<MacroFile> files;       // the source and its includes as read
    std::vector<DllEntry> dllEntries;  // registered by this block's runs, at most 32
};

// A zero-filled block with its six pools ("CompBlkNew()-1" .. "-6"); null when memory is short.
CompBlk* CompBlkNew();
// Shows the error file when the block has one (the source opened with the errors merged under
// ZEDIT.NEWEDITS "KeepInCurrentSession", else a message and the file browsed), then frees the
// pools and the block. Null does nothing.
void CompBlkFree(CompBlk* b);
Session* CompBlkGetSession(const CompBlk* b);

// Zero-filled space from pool n (1 to 6) of the block; null when memory is short.
void* CompBlkAlloc(CompBlk* b, int n, size_t size);
// Zero-filled space for a text of size bytes in pool 6; null when memory is short.
char* CompBlkTextAlloc(CompBlk* b, size_t size);
// A copy of text, ended by a zero byte, in pool 6; null when memory is short.
char* CompBlkText(CompBlk* b, std::string_view text);
