// The runtime library's process, clock and message functions: BEEP, DATE, TIME, GETENV, PUTENV,
// MSGWITHID and RANDINRANGE.
#pragma once

struct CompBlk;
struct MacroFunction;
struct StmtNode;

const char* BuiltinBeep(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinDate(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinTime(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinGetEnv(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinPutEnv(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinMsgWithId(CompBlk* b, MacroFunction* f, StmtNode* call);
const char* BuiltinRandInRange(CompBlk* b, MacroFunction* f, StmtNode* call);
