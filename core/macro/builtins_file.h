// The runtime library's file functions over the 32 file slots of the macro area.
#pragma once

// Declares the macro file functions, which share one signature: the block, the running function
// and the call node whose arguments they evaluate. The handle answered by open serves read, write
// and close until it is closed. A null result, as from print, means no value.
struct CompBlk;
struct MacroFunction;
struct StmtNode;

const char* BuiltinFileOpen(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinFileClose(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinFileRecRead(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinFileRecWrite(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinFileExist(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinFileIsDir(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinFileDelete(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinFileRename(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinFileStatus(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinFileCopy(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinFilePrint(CompBlk* b, MacroFunction* f, StmtNode* call);
