// The one way every stage of the macro compiler and interpreter reports an error: a line in the
// macro error file VEKerrmsg.txt, in the compiler-message form MERGEMSG reads.
#pragma once

#include <string>
#include <string_view>

struct CompBlk;
struct Session;

// Sets the block's error code to -1 and writes "<path>(<line>,<column>) <text>" to the error
// file, made by the block's first error in the user's private temporary folder (first line: the
// path of the file of that error). When no error file can be made, each error is shown as a
// message instead (XMAC-SYNANA5 in the Tolmar edition, XMAC-CTERP5 in the Lumira edition).
void MacroError(CompBlk* b, std::string_view fileName, int line, int column, std::string_view text);
// The full path of the error file of this session.
std::string MacroErrorFilePath(Session* s);
