// The runtime library's extension entry points (Lumira): DLLEPREGISTER loads a shared object and
// registers one of its C functions in the compile block; DLLEPCALL calls it with up to eight texts.
#pragma once

struct CompBlk;
struct MacroFunction;
struct StmtNode;

const char* BuiltinDllEpRegister(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinDllEpCall(CompBlk* b, MacroFunction* f, StmtNode* call);
