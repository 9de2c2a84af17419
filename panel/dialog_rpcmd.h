// The Tolmar edition's RPCMD list: the RETRIEVE stack's commands as rows; R (or S) puts a
// command into the command field, E runs it as if typed and entered, X takes it off the stack.
#pragma once

struct Session;

// DIALOG RPCMD: RPCMD.PCMDLIST.1 .. n, the non-empty RETRIEVE entries from the most recent, and
// the panel "rpcmd".
void RpcmdShow(Session* s);
// ENTER on the list. Every line command is read first, then the rows act in order: X marks the
// row's command, the first R, S or E ends the walk and acts, any other command is refused
// (DLGRPCMD10). Marked commands are removed and the list shown once; when an R or E came with
// them it is not acted on. No line command: DLGRPCMD5 and the list again.
void PanelRpcmdApply(Session* s);
