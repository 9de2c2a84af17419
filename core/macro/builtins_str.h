// The string functions, character-class tests and NEGATE of the runtime library.
#pragma once

// Declares handlers that share one signature, so a single function pointer type fits them all.
// Each takes the compile block, a MacroFunction and the StmtNode of the call, and gives back a
// text the caller may not write through. CompileCall builds call nodes with the name upper-cased
// in text and the arguments, in source order, in the items list. It lets a whole array stand as an
// argument only for calls named STRPARSE and STRPARSEX; under other names a bare array name stops
// the compile. The three types are only declared, because pointers to them need no more; code that
// looks inside them must include their full definitions.
struct CompBlk;
struct MacroFunction;
struct StmtNode;

const char* BuiltinStrCat(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrCenter(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrCmp(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrCpy(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrDelSubstr(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrFindLast(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrFindSubstr(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrGenStr(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrGetSubstr(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrInsSubstr(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrIsAlnum(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrIsAlpha(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrIsDigit(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrIsInSet(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrIsLower(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrIsUpper(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrLen(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrLwr(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrNCmp(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrNCpy(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrOvlSubstr(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrParse(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrParseWord(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrParseX(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrRev(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrStripLeading(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrStripTrailing(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinStrUpr(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinNegate(CompBlk* b, MacroFunction* f, StmtNode* call);
