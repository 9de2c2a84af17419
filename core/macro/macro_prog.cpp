/*
 * Allocates statement nodes from the compile block and gives the parser its shared helpers for
 * tokens, errors and nesting depth. Their state lives in the block, where the first error sets
 * errorCode and silences later parse errors.
 */
#include "core/macro/macro_prog.h"

#include <new>

#include "core/macro/compblk.h"

StmtNode* StmtNodeNew(CompBlk* b, int32_t kind, const Token* at) {
    void* p = CompBlkAlloc(b, 3, sizeof(StmtNode));
    if (!p) return nullptr;
    auto* n = new (p) StmtNode();
    n->kind = kind;
    if (at) {
        n->line = at->line;
        n->column = at->column;
        n->file = at->file;
    }
    return n;
}

StmtNode* ReturnNodeNew(CompBlk* b, const Token* at) {
    return StmtNodeNew(b, NODE_END, at);
}

MacroFunction* CurFunction(CompBlk* b) {
    return static_cast<MacroFunction*>(b->curFunction);
}

#include "core/macro/macro_error.h"
#include "core/macro/parse_tokens.h"

namespace {

// Deep enough for any real macro, shallow enough for the smallest thread stack.
constexpr int32_t kNestMax = 200;

}  // namespace

bool IsNumber(const Token* t) {
    // Digits only: "12" passes, while "-1", "1.5" and an empty literal do not. The size of the
    // number is not checked.
    if (!IsLiteral(t) || t->length == 0 || !t->text) return false;
    for (int32_t i = 0; i < t->length; ++i)
        if (t->text[i] < '0' || t->text[i] > '9') return false;
    return true;
}

void ParseError(CompBlk* b, const Token* t, std::string_view text) {
    if (b->errorCode) return;
    // Without a token the error is placed at the last one in the list.
    if (!t && b->tokens.last) t = static_cast<const Token*>(b->tokens.last);
    if (!t) {
        MacroError(b, "Unknown file", 1, 1, text);
        return;
    }
    MacroError(b, t->file ? std::string_view(t->file->name) : "Unknown file", t->line, t->column,
               text);
}

Token* TokenNext(CompBlk* b, Token* t) {
    Token* n = TokenAfter(t);
    if (!n) ParseError(b, t, "unexpected end of file");
    return n;
}

// A true result needs one matching NestLeave; a refusal at depth 200 leaves the count unchanged,
// so it needs none.
bool NestEnter(CompBlk* b, const Token* t) {
    if (b->nestDepth >= kNestMax) {
        ParseError(b, t, "nesting too deep");
        return false;
    }
    ++b->nestDepth;
    return true;
}

void NestLeave(CompBlk* b) {
    if (b->nestDepth > 0) --b->nestDepth;
}
