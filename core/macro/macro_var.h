// The variables of a running macro: plain variables and arrays of them, made in the pools of the
// macro's compile block and gone with it.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/session/dlist.h"

struct CompBlk;

enum : int32_t { MVAR_BOOL = 0, MVAR_STRING = 1, MVAR_INT = 2 };

constexpr int kMacroVarNameMax = 63;
constexpr int kMacroElementsPerBlock = 50;

// A block of element pointers of an array.
struct MacroElementBlock : SLink {
    struct MacroVar* items[kMacroElementsPerBlock] = {};
};

struct MacroVar : DLink {
    SList elements;  // MacroElementBlock, for an array
    // Block n of the elements at [n]: element i is found without walking the blocks.
    MacroElementBlock** blockIndex = nullptr;
    int32_t blockCapacity = 0;
    char* value = nullptr;  // null until the first non-empty value is stored
    int32_t type = MVAR_BOOL;
    int32_t count = 0;     // elements of an array
    int32_t capacity = 0;  // size of the value buffer
    int32_t length = 0;    // of the value's text
    int32_t number = 0;    // the value read as a number, while numberValid
    bool numberValid = false;
    bool numberExact = false;  // the value is number as printed (set by MacroVarSetNumber)
    bool isArray = false, isElement = false, isConst = false, isGlobal = false, isPointer = false;
    char name[kMacroVarNameMax + 1] = {};  // as written, case kept
};

// A zero-filled variable of that name (type BOOL) in no list; null after the macro error
// "VarNew: name too long: %s" when the name has more than 63 characters (a longer name is never
// cut, so two long names cannot become one variable).
MacroVar* VarNew(CompBlk* b, std::string_view name);
// Gives back the value and, for an array, every element, then the variable.
void MacroVarFree(CompBlk* b, MacroVar* v);
// "RESULT" is the block's result variable; other names are compared exactly along the list.
MacroVar* MacroVarLookup(CompBlk* b, DList* list, std::string_view name);
// Stores a copy of text; a null variable does nothing, an empty text empties the value.
void MacroVarSetText(CompBlk* b, MacroVar* v, std::string_view text);
// The value as text ("" for none).
std::string_view MacroVarText(const MacroVar* v);
// Stores n as a decimal text and keeps the number beside it.
void MacroVarSetNumber(CompBlk* b, MacroVar* v, int32_t n);
// to := from's value, with the number kept beside it.
void MacroVarCopy(CompBlk* b, MacroVar* to, const MacroVar* from);
// The value read as a number (MacroTextNumber), kept until the value changes.
int32_t MacroVarNumber(MacroVar* v);
// The number rule of every text a macro computes with: leading white space skipped, an optional
// sign, the decimal digits up to the first other character; no digits give 0, a number beyond
// 32 bits the nearest limit.
int32_t MacroTextNumber(std::string_view text);
// n as a decimal text into buf (at least 12 bytes); its length.
size_t MacroNumberText(int32_t n, char* buf);
// A new element named like the array, with its type and flags, stored at index count.
MacroVar* MacroArrayAppend(CompBlk* b, MacroVar* array);
// Element index (from 0), or null.
MacroVar* MacroArrayGet(CompBlk* b, MacroVar* array, int32_t index);
