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
    SList elements;         // MacroElementBlock, for an array
    char* value = nullptr;  // null until the first non-empty value is stored
    int32_t type = MVAR_BOOL;
    int32_t count = 0;     // elements of an array
    int32_t capacity = 0;  // size of the value buffer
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
// A new element named like the array, with its type and flags, stored at index count.
MacroVar* MacroArrayAppend(CompBlk* b, MacroVar* array);
// Element index (from 0), or null.
MacroVar* MacroArrayGet(CompBlk* b, MacroVar* array, int32_t index);
