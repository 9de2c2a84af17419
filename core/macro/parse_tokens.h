// What the parser and the statement compiler ask of a token, and how they report at one.
#pragma once

#include <string_view>

#include "core/macro/compblk.h"
#include "core/macro/tokenise.h"

inline bool IsOp(const Token* t, int32_t code) {
    return t && t->cls == TOK_OPERATOR && t->code == code;
}
inline bool IsWord(const Token* t, int32_t code) {
    return t && t->cls == TOK_RESERVED && t->code == code;
}
inline bool IsSemicolon(const Token* t) {
    return IsOp(t, OP_SEMI);
}
inline bool IsComma(const Token* t) {
    return IsOp(t, OP_COMMA);
}
inline bool IsLParen(const Token* t) {
    return IsOp(t, OP_LPAREN);
}
inline bool IsRParen(const Token* t) {
    return IsOp(t, OP_RPAREN);
}
inline bool IsLBrace(const Token* t) {
    return IsOp(t, OP_LBRACE);
}
inline bool IsRBrace(const Token* t) {
    return IsOp(t, OP_RBRACE);
}
inline bool IsLBracket(const Token* t) {
    return IsOp(t, OP_LBRACKET);
}
inline bool IsRBracket(const Token* t) {
    return IsOp(t, OP_RBRACKET);
}
inline bool IsAssign(const Token* t) {
    return IsOp(t, OP_ASSIGN);
}
inline bool IsColon(const Token* t) {
    return IsOp(t, OP_COLON);
}
inline bool IsStar(const Token* t) {
    return IsOp(t, OP_STAR);
}
inline bool IsBreak(const Token* t) {
    return IsWord(t, RW_BREAK);
}
inline bool IsElse(const Token* t) {
    return IsWord(t, RW_ELSE);
}
inline bool IsType(const Token* t) {
    return t && t->cls == TOK_TYPE;
}
inline bool IsVoid(const Token* t) {
    return IsType(t) && t->code == RW_VOID;
}
inline bool IsVariable(const Token* t) {
    return t && t->cls == TOK_VARIABLE;
}
inline bool IsFunctionName(const Token* t) {
    return t && t->cls == TOK_FUNCTION;
}
inline bool IsLiteral(const Token* t) {
    return t && t->cls == TOK_LITERAL;
}
inline std::string_view TokenText(const Token* t) {
    return t && t->text ? std::string_view(t->text, static_cast<size_t>(t->length))
                        : std::string_view();
}
inline Token* TokenAfter(const Token* t) {
    return t ? static_cast<Token*>(t->next) : nullptr;
}
// A literal of digits only.
bool IsNumber(const Token* t);

// The macro error at the token's place (the end of the source when t is null).
void ParseError(CompBlk* b, const Token* t, std::string_view text);
// The next token, or null after "unexpected end of file" at t.
Token* TokenNext(CompBlk* b, Token* t);
// One nesting level more for a brace, parenthesis or call: false after an error when the source
// nests deeper than the compiler goes. NestLeave undoes one NestEnter.
bool NestEnter(CompBlk* b, const Token* t);
void NestLeave(CompBlk* b);
