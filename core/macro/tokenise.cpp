/*
 * Turns the block's linked source lines into the token list b->tokens, one character at a time.
 * The position is shared state in the compile block: curLine, charPtr (null at the end of the
 * input) and column. Tokenise looks up the class of the current character and calls the matching
 * handler, which consumes its characters and appends at most one token through Make and TokenNew;
 * comments append none. Words come out only as reserved words, literals or identifiers, and
 * telling types, variables and functions apart is left to the parser. The loop ends at the end of
 * the input or once b->errorCode is set.
 */
#include "core/macro/tokenise.h"

#include <array>
#include <cstring>
#include <new>
#include <string_view>

#include "core/macro/compblk.h"
#include "core/macro/macro_error.h"

namespace {

// Lies outside 0 to 255, so that no byte of the source can be taken for it.
constexpr int kEnd = -1;  // the end of the input
// A byte of this value in the source reads as the end of the input, and what follows it is
// ignored.
constexpr char kEofChar = 26;

// CC_SKIP has to stay first: its value 0 is what the zero-filled class table gives to bytes that
// MakeClasses does not set.
enum CharClass : uint8_t {
    CC_SKIP,  // control bytes, 127 and 128-255: skipped without a column
    CC_BLANK,
    CC_LINE_END,
    CC_EOF,
    CC_OPERATOR,  // with a two-character form
    CC_SINGLE,    // one-character operators
    CC_QUOTE,
    CC_DIGIT,
    CC_WORD,
    CC_BACKQUOTE,
    CC_BACKSLASH,
    CC_CARET,
    CC_QUESTION,
    CC_TILDE,
    CC_HASH,
};

constexpr std::array<uint8_t, 256> MakeClasses() {
    std::array<uint8_t, 256> t{};
    t[' '] = t['\t'] = CC_BLANK;
    t['\n'] = t['\r'] = CC_LINE_END;
    t[static_cast<unsigned char>(kEofChar)] = CC_EOF;
    for (char c : std::string_view("+-*/%=><!&|")) t[static_cast<unsigned char>(c)] = CC_OPERATOR;
    for (char c : std::string_view("(){}[]:;,")) t[static_cast<unsigned char>(c)] = CC_SINGLE;
    t['"'] = t['\''] = CC_QUOTE;
    for (int c = '0'; c <= '9'; ++c) t[c] = CC_DIGIT;
    for (int c = 'a'; c <= 'z'; ++c) t[c] = t[c - 'a' + 'A'] = CC_WORD;
    // These four count as letters, so a.b or $x is one word and may also begin with them.
    t['_'] = t['$'] = t['.'] = t['@'] = CC_WORD;
    t['`'] = CC_BACKQUOTE;
    t['\\'] = CC_BACKSLASH;
    t['^'] = CC_CARET;
    t['?'] = CC_QUESTION;
    t['~'] = CC_TILDE;
    t['#'] = CC_HASH;
    return t;
}
constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

// The codes must not be 0, since Word takes 0 for "not reserved". RW_LITERAL_WORD marks the words
// that become literal tokens, with the word itself as their text.
struct ReservedWord {
    std::string_view word;
    int32_t code;
};
// Sorted by byte value: the search ends at a row whose first character is greater.
constexpr ReservedWord kReservedWords[] = {
    {"BOOL", RW_BOOL},         {"BYTE", RW_BYTE},         {"FALSE", RW_LITERAL_WORD},
    {"NULL", RW_LITERAL_WORD}, {"TRUE", RW_LITERAL_WORD}, {"bool", RW_BOOL},
    {"break", RW_BREAK},       {"case", RW_CASE},         {"char", RW_BYTE},
    {"const", RW_CONST},       {"default", RW_DEFAULT},   {"do", RW_DO},
    {"else", RW_ELSE},         {"for", RW_FOR},           {"if", RW_IF},
    {"int", RW_INT},           {"return", RW_RETURN},     {"switch", RW_SWITCH},
    {"void", RW_VOID},         {"while", RW_WHILE},
};

bool IsWordChar(int c) {
    // The test for c >= 0 keeps kEnd from being used as a table index.
    return c >= 0 && (kClasses[c] == CC_WORD || kClasses[c] == CC_DIGIT);
}

const char* LineEnd(const SourceLine* l) {
    return l->text + l->length;
}

int Cur(const CompBlk* b) {
    if (!b->charPtr) return kEnd;
    char c = *b->charPtr;
    // Without the cast a byte such as 0xFF could become -1 where char is signed, and so look like
    // kEnd.
    return c == kEofChar ? kEnd : static_cast<unsigned char>(c);
}

// The character after the current one, on the next line when this one ends its line.
int Peek(const CompBlk* b) {
    if (!b->charPtr) return kEnd;
    const char* next = b->charPtr + 1;
    if (next >= LineEnd(b->curLine)) {
        // Lines of length 0 have no character to look at and are passed over, just as CharAdvance
        // does.
        const SourceLine* l = static_cast<const SourceLine*>(b->curLine->next);
        while (l && l->length == 0) l = static_cast<const SourceLine*>(l->next);
        if (!l) return kEnd;
        next = l->text;
    }
    return *next == kEofChar ? kEnd : static_cast<unsigned char>(*next);
}

// Each character counts as one column, a tab too. Code that must not move the column calls
// CharAdvance directly.
void Advance(CompBlk* b) {
    CharAdvance(b);
    ++b->column;
}

// The line is a parameter so that an error in a literal can name the line where the literal began;
// the column is still the current one.
void Error(CompBlk* b, const SourceLine* line, std::string_view text) {
    MacroError(b, line->file ? std::string_view(line->file->name) : "Unknown file",
               line->lineNumber, b->column, text);
}
void Error(CompBlk* b, std::string_view text) {
    Error(b, b->curLine, text);
}

Token* Make(CompBlk* b, int32_t cls, int32_t code, std::string_view text, const SourceLine* line,
            int32_t column) {
    // TokenNew stamps the token with the current position, which by now is past the token and
    // perhaps on a later line, so line, file and column are set again below.
    Token* t = TokenNew(b, cls, code, static_cast<int32_t>(text.size()));
    if (!t) {
        Error(b, "not enough memory for the macro's tokens.");
        return nullptr;
    }
    // The text is copied, so the caller may pass a view of a local buffer, as Literal does.
    if (!text.empty()) std::memcpy(t->text, text.data(), text.size());
    t->line = line->lineNumber;
    t->file = line->file;
    t->column = column;
    return t;
}

// A line end: a carriage return is taken together with the character after it.
void LineEndSkip(CompBlk* b) {
    // CR LF counts as one line end, and a CR followed by something else is a line end by itself.
    if (Cur(b) == '\r') {
        CharAdvance(b);
        if (Cur(b) == '\n') CharAdvance(b);
    } else {
        CharAdvance(b);
    }
    // At the end of the input the column stays on the last line end, where its errors point.
    if (b->charPtr) b->column = 1;
}

void Operator(CompBlk* b) {
    // The position is saved before the first Advance, which can already move curLine on when the
    // operator ends its line.
    const SourceLine* line = b->curLine;
    const int32_t column = b->column;
    const int first = Cur(b);
    Advance(b);
    const int next = Cur(b);
    int32_t code = 0;
    // Called with the first character already consumed: it takes the second one and sets the code.
    // The single-character arms below are wrapped in void() because both arms of the conditional
    // must have the same type. The longest form wins, so a+++b reads as a, ++, + and b.
    auto two = [&](int32_t c) {
        Advance(b);
        code = c;
    };
    switch (first) {
        case '+':
            next == '=' ? two(OP_PLUS_ASSIGN) : next == '+' ? two(OP_INC) : void(code = OP_PLUS);
            break;
        case '-':
            next == '=' ? two(OP_MINUS_ASSIGN) : next == '-' ? two(OP_DEC) : void(code = OP_MINUS);
            break;
        case '*':
            next == '=' ? two(OP_STAR_ASSIGN) : void(code = OP_STAR);
            break;
        case '%':
            next == '=' ? two(OP_PERCENT_ASSIGN) : void(code = OP_PERCENT);
            break;
        case '=':
            // Both => and >= give OP_GE.
            next == '=' ? two(OP_EQ) : next == '>' ? two(OP_GE) : void(code = OP_ASSIGN);
            break;
        case '>':
            next == '=' ? two(OP_GE) : void(code = OP_GT);
            break;
        case '<':
            next == '=' ? two(OP_LE) : void(code = OP_LT);
            break;
        case '!':
            next == '=' ? two(OP_NE) : void(code = OP_NOT);
            break;
        case '&':
            next == '&' ? two(OP_AND) : void(code = OP_AMP);
            break;
        case '|':
            if (next != '|') {
                Error(b,
                      "unary VERTICAL-BAR operator (bitwise OR) not supported in this "
                      "implementation.");
                return;
            }
            two(OP_OR);
            break;
        case '/':
            if (next == '=') {
                two(OP_SLASH_ASSIGN);
            } else if (next == '/') {
                Advance(b);
                // A line comment: up to the line end, which the next round handles.
                for (int c = Cur(b); c != '\n' && c != '\r'; c = Cur(b)) {
                    // The input may not end inside a line comment, so a comment on the very last
                    // line needs a line end after it.
                    if (c == kEnd) {
                        Error(b, "unexpected end of file");
                        return;
                    }
                    Advance(b);
                }
                return;
            } else if (next == '*') {
                Advance(b);
                // A block comment, nesting.
                int depth = 1;
                while (depth > 0) {
                    int c = Cur(b);
                    if (c == kEnd) {
                        Error(b, "unexpected end of file");
                        return;
                    }
                    if (c == '\n' || c == '\r') {
                        // Line ends go through LineEndSkip here so that the column starts again at
                        // 1 for tokens after the comment.
                        LineEndSkip(b);
                    } else if (c == '/' && Peek(b) == '*') {
                        Advance(b);
                        Advance(b);
                        ++depth;
                    } else if (c == '*' && Peek(b) == '/') {
                        Advance(b);
                        Advance(b);
                        --depth;
                    } else {
                        Advance(b);
                    }
                }
                return;
            } else {
                code = OP_SLASH;
            }
            break;
        default:
            break;
    }
    // Operator tokens have no text; they are told apart by their code.
    Make(b, TOK_OPERATOR, code, {}, line, column);
}

void Single(CompBlk* b) {
    // The two tables run in parallel: ';' is at index 7 in kChars, and kCodes[7] is OP_SEMI. A
    // character given CC_SINGLE in MakeClasses must be in both, or find returns npos as the index.
    static constexpr std::string_view kChars = "():{}[];,";
    static constexpr int32_t kCodes[] = {OP_LPAREN,   OP_RPAREN,   OP_COLON, OP_LBRACE, OP_RBRACE,
                                         OP_LBRACKET, OP_RBRACKET, OP_SEMI,  OP_COMMA};
    const SourceLine* line = b->curLine;
    const int32_t column = b->column;
    const int32_t code = kCodes[kChars.find(static_cast<char>(Cur(b)))];
    Advance(b);
    Make(b, TOK_OPERATOR, code, {}, line, column);
}

int HexValue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Lower case is moved to upper case first, so 'f' becomes 'F' and gives 15. kEnd fits no range
    // and gives -1.
    if (c >= 'a' && c <= 'f') c -= 'a' - 'A';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The escape after a backslash (the backslash already passed): its byte, or -1 after an error.
int Escape(CompBlk* b, const SourceLine* start) {
    const int c = Cur(b);
    switch (c) {
        case '"':
        case '\'':
        case '?':
        case '\\':
            Advance(b);
            return c;
        case 'a':
            Advance(b);
            return 7;
        case 'b':
            Advance(b);
            return 8;
        case 'f':
            Advance(b);
            return 12;
        case 'n':
            Advance(b);
            return 10;
        case 'r':
            Advance(b);
            return 13;
        case 't':
            Advance(b);
            return 9;
        case 'v':
            Advance(b);
            return 11;
        case kEnd:
            Error(b, start, "unexpected end of file");
            return -1;
        case 'x': {
            Advance(b);
            int value = 0;
            // Exactly two digits are taken: \x41 gives 4 * 16 + 1 = 65, and in \x414 the last 4 is
            // an ordinary character. The value stays within 1 to 255, so it cannot be confused
            // with the -1 for an error.
            for (int i = 0; i < 2; ++i) {
                const int h = Cur(b);
                if (h == kEnd) {
                    Error(b, start, "unexpected end of file");
                    return -1;
                }
                const int v = HexValue(h);
                if (v < 0) {
                    Error(b, start, "hex digit must be in set 0-9 or A-F.");
                    return -1;
                }
                value = value * 16 + v;
                Advance(b);
            }
            if (value == 0) {
                Error(b, start, "character x'00' not allowed in string");
                return -1;
            }
            return value;
        }
        default:
            if (c >= '0' && c <= '9')
                Error(b, start,
                      "octal form of escape sequence in string is not currently supported.");
            else
                Error(b, start, "unknown form of escape sequence in string.");
            return -1;
    }
}

void Literal(CompBlk* b) {
    // Errors name this line even when joined pieces have carried the reading further down.
    const SourceLine* start = b->curLine;
    const int quote = Cur(b);
    Advance(b);
    // Taken after the opening quote, so the token's column is that of the first character inside
    // the literal.
    const int32_t column = b->column;
    char text[kMacroLiteralMax];
    int len = 0;
    for (;;) {
        int c = Cur(b);
        if (c == kEnd) {
            Error(b, start, "unexpected end of file");
            return;
        }
        if (c == '\n' || c == '\r') {
            Error(b, start, "unexpected end of line parsing literal.");
            return;
        }
        // An escaped quote does not reach this test, because the backslash before it makes Escape
        // consume both.
        if (c == quote) {
            Advance(b);
            // Adjacent literals of the same quote join, across lines too.
            for (c = Cur(b);; c = Cur(b)) {
                if (c == ' ' || c == '\t')
                    Advance(b);
                else if (c == '\n' || c == '\r')
                    LineEndSkip(b);
                else
                    break;
            }
            if (c == quote) {
                Advance(b);
                continue;
            }
            // Something must follow a literal: the input may not end right after it, nor after the
            // blanks and line ends behind it.
            if (c == kEnd) {
                Error(b, start, "unexpected end of file");
                return;
            }
            // Blanks and line ends are already passed here, so a letter or digit is refused even
            // when it stands apart from the literal, while a word starting with _, $, . or @ is
            // let through.
            if (IsWordChar(c) && c != '_' && c != '$' && c != '.' && c != '@') {
                Error(b, start, "unexpected alphanumeric following quoted string.");
                return;
            }
            break;
        }
        if (c == '\\') {
            Advance(b);
            c = Escape(b, start);
            if (c < 0) return;
        } else {
            Advance(b);
        }
        // Tested before the store, so a literal of exactly kMacroLiteralMax characters fits and
        // one more fails. Joined pieces share the one buffer and its limit.
        if (len >= kMacroLiteralMax) {
            Error(b, start, "quoted string length exceeds max internal buffer size");
            return;
        }
        text[len++] = static_cast<char>(c);
    }
    Make(b, TOK_LITERAL, 0, std::string_view(text, static_cast<size_t>(len)), start, column);
}

// A run of one line's characters of the given kind; the number of characters.
size_t Run(CompBlk* b, bool (*in)(int)) {
    size_t n = 0;
    // The predicate must answer false for kEnd, or the loop would not stop at the end of the
    // input.
    while (in(Cur(b))) {
        Advance(b);
        ++n;
    }
    return n;
}

// The digits are kept as text and not converted, so no value can overflow here. A sign is a
// separate operator token. The result has the same class and code as a quoted literal, so 12 and
// "12" give tokens alike but for their position.
void Number(CompBlk* b) {
    const SourceLine* line = b->curLine;
    const char* from = b->charPtr;
    const size_t n = Run(b, [](int c) { return c >= '0' && c <= '9'; });
    if (Cur(b) == kEnd) {
        Error(b, "unexpected end of file");
        return;
    }
    // The column is read after the run, so it is the one just behind the number: 12 at column 5
    // gives 7. Words are placed the same way, unlike operators, which keep their first column.
    Make(b, TOK_LITERAL, 0, std::string_view(from, n), line, b->column);
}

void Word(CompBlk* b) {
    const SourceLine* line = b->curLine;
    const char* from = b->charPtr;
    const size_t n = Run(b, IsWordChar);
    // The 255 in the message is fixed text and has to change together with kMacroIdentifierMax.
    if (n > static_cast<size_t>(kMacroIdentifierMax)) {
        Error(b, "identifier longer than 255 characters.");
        return;
    }
    if (Cur(b) == kEnd) {
        Error(b, "unexpected end of file");
        return;
    }
    std::string_view word(from, n);
    int32_t code = 0;
    for (const ReservedWord& r : kReservedWords) {
        // For count the search ends at "default", because 'd' is greater than 'c'. The comparison
        // is by case, so Bool matches no row and becomes an identifier.
        if (static_cast<unsigned char>(r.word[0]) > static_cast<unsigned char>(word[0])) break;
        if (word == r.word) {
            code = r.code;
            break;
        }
    }
    if (code == RW_LITERAL_WORD)
        Make(b, TOK_LITERAL, 0, word, line, b->column);
    else if (code)
        Make(b, TOK_RESERVED, code, word, line, b->column);
    else
        Make(b, TOK_IDENTIFIER, 0, word, line, b->column);
}

}  // namespace

// Moves to the next character, going on to the next line that has any, so a charPtr that is not
// null points at a readable character. This is where curLine changes during scanning, so handlers
// save it before they consume anything. The column is left to the caller.
void CharAdvance(CompBlk* b) {
    if (!b->charPtr) {
        Error(b, "Internal error, can not increment null BufPtr.");
        return;
    }
    ++b->charPtr;
    if (b->charPtr < LineEnd(b->curLine)) return;
    for (auto* l = static_cast<SourceLine*>(b->curLine->next); l;
         l = static_cast<SourceLine*>(l->next)) {
        if (l->length > 0) {
            b->curLine = l;
            b->charPtr = l->text;
            return;
        }
    }
    b->charPtr = nullptr;  // the current line stays the last one, for the errors at the end
}

// With a length above 0 the caller has to fill in the text; with 0 no text is allocated. The token
// joins the list only after both allocations succeeded, so a failure leaves no half-made token in
// it.
Token* TokenNew(CompBlk* b, int32_t cls, int32_t code, int32_t length) {
    void* p = CompBlkAlloc(b, 2, sizeof(Token));
    if (!p) return nullptr;
    auto* t = new (p) Token();
    if (length > 0) {
        t->text = CompBlkTextAlloc(b, static_cast<size_t>(length) + 1);
        if (!t->text) return nullptr;
    }
    t->cls = cls;
    t->code = code;
    t->length = length;
    t->column = b->column;
    if (b->curLine) {
        t->line = b->curLine->lineNumber;
        t->file = b->curLine->file;
    }
    DListAppend(&b->tokens, t);
    return t;
}

void Tokenise(CompBlk* b) {
    b->charPtr = nullptr;
    // Starts from b->curLine, which Preprocess leaves at the last line it stored, so it has to be
    // set back to the first line before the call. If no line from there on has any characters,
    // charPtr stays null and no token is made.
    for (auto* l = b->curLine; l; l = static_cast<SourceLine*>(l->next)) {
        if (l->length > 0) {
            b->curLine = l;
            b->charPtr = l->text;
            break;
        }
    }
    b->column = 1;
    while (b->charPtr && b->errorCode == 0) {
        const int c = Cur(b);
        if (c == kEnd) break;
        switch (kClasses[c]) {
            case CC_SKIP:
                CharAdvance(b);
                break;
            case CC_BLANK:
                Advance(b);
                break;
            case CC_LINE_END:
                LineEndSkip(b);
                break;
            case CC_EOF:
                b->charPtr = nullptr;
                break;
            case CC_OPERATOR:
                Operator(b);
                break;
            case CC_SINGLE:
                Single(b);
                break;
            case CC_QUOTE:
                Literal(b);
                break;
            case CC_DIGIT:
                Number(b);
                break;
            case CC_WORD:
                Word(b);
                break;
            case CC_BACKQUOTE:
                // This and the error cases below do not consume the character, so the loop relies
                // on the error setting b->errorCode to end.
                Error(b, "APOSTROPHE not allowed outside literal.");
                break;
            case CC_BACKSLASH:
                Error(b, "BACKSLASH not allowed outside literal.");
                break;
            case CC_CARET:
                Error(b, "CARET operator (bitwise XOR) not supported in this implementation.");
                break;
            case CC_QUESTION:
                Error(b,
                      "QUESTION-MARK operator (trinary 'if' EXP2) not supported in this "
                      "implementation.");
                break;
            case CC_TILDE:
                Error(b, "TILDE operator (one's complement) not supported in this implementation.");
                break;
            case CC_HASH:
                Error(b,
                      "HASHMARK operator (preprocessor escape) not supported in this "
                      "implementation.");
                break;
        }
    }
}
