// The lexer: the compile block's source lines turned into its list of tokens.
#pragma once

#include <cstdint>

struct CompBlk;
struct Token;

// Operator codes (class TOK_OPERATOR).
enum : int32_t {
    OP_EQ = 1,
    OP_GT,
    OP_LT,
    OP_GE,
    OP_LE,
    OP_NE,
    OP_ASSIGN,
    OP_PLUS,
    OP_MINUS,
    OP_STAR,
    OP_SLASH,
    OP_PERCENT,
    OP_INC,
    OP_DEC,
    OP_PLUS_ASSIGN,
    OP_MINUS_ASSIGN,
    OP_STAR_ASSIGN,
    OP_SLASH_ASSIGN,
    OP_PERCENT_ASSIGN,
    OP_AND,
    OP_OR,
    OP_NOT,
    OP_LPAREN,
    OP_RPAREN,
    OP_COLON,
    OP_LBRACE,
    OP_RBRACE,
    OP_LBRACKET,
    OP_RBRACKET,
    OP_SEMI,
    OP_COMMA,
    OP_AMP
};
// Reserved-word codes (class TOK_RESERVED); 38 (TRUE, FALSE, NULL) makes a literal instead.
enum : int32_t {
    RW_BOOL = 33,
    RW_BYTE,
    RW_INT,
    RW_VOID,
    RW_CONST,
    RW_LITERAL_WORD,
    RW_BREAK,
    RW_CASE,
    RW_DEFAULT,
    RW_DO,
    RW_ELSE,
    RW_FOR,
    RW_IF,
    RW_RETURN,
    RW_SWITCH,
    RW_WHILE
};

constexpr int kMacroLiteralMax = 1023;
constexpr int kMacroIdentifierMax = 255;

// Reads from the block's current line to the end of the input or the first error.
void Tokenise(CompBlk* b);
// Moves the lexer one character on, over line ends to the next source line; null after the last.
void CharAdvance(CompBlk* b);
// A token appended to the block's list: a text buffer of length + 1 bytes unless length is 0,
// the file and line of the current line, the block's column. Null when memory is short.
Token* TokenNew(CompBlk* b, int32_t cls, int32_t code, int32_t length);
