/*
 * Encrypts text lines in place and writes a header that decryption needs beside the key.
 * Encryption first shortens common text into escape codes, then substitutes every alphanumeric
 * through one fixed table, then splits each line and substitutes again through a table sequence
 * drawn from the key, and last reorders the lines. Decryption reads the header and undoes these
 * steps in reverse order. Only alphanumerics are substituted by the built-in tables, so escapes,
 * blanks and line lengths survive both substitutions, which lets each inverse step take the same
 * decisions as its forward step. The passes build new text in one buffer per thread, so only one
 * of them may hold it at a time.
 */
#include "core/files/crypt.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "core/session/msg.h"

namespace {

// The plain alphabet: column i of every table row is the substitute for character i here.
// AlnumIndex computes the same order by arithmetic, so the two must change together.
constexpr std::string_view kAlnum =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Fixed once: every encrypted file depends on these.
constexpr CryptTableSet kTables = {
    "CI7jnX8zbluJ2TEsep5wRGh6yMHmLDaO3dv1iVt4A9gBrQkFcYWoqZPU0SfNxK",
    "4F0MtwUb7ODg8uKW9I2E1lvyTicJZejdmqNAph5RaX6sLHQS3BrGxoCzfkYVnP",
    "knrROHdYfSKwiXWGJuUAj6ExFP1B4cqmZDpNoQasehb3M8gzTLv29V57tlC0yI",
    "uakS0rwBhT5DtLbA21pEcQnmYOdvCl96ZoIFPi8zXGfxgMK7NReyjUJ4HsqWV3",
    "ZFKUb6XELz72B9QdkG1IerwAymD4si3xvPOY8gtMhuHTon5paJf0jCNWRSVlcq",
    "DKQ6IX5ZmwOhgl2ixdNtBc9Jvy4GRrA3ubSka0WjTnYzFCPqM8ef7U1VLEspHo",
    "SoKDur9RYq3NJvAmHUOenkyjWQL1cw6fV0iEF82sbxpBzG5XaCh7tMPdT4glIZ",
    "w3N45OrDJ6lzySFXHom7QCaKARkU9ec2Z1GupxsVtfMYTqLi8dIvEhgW0jBnPb",
    "8evPxun1FYyOKVbLpoMsjraRkZSm7E9JGhBf26TW5gq4i0zUdCHlQD3cNwAXtI",
    "iChn5U427PyW8SNgJXk3BdRlrQ0quLOI9tKojzepsfmvGw1AVZHMabYDFcTE6x",
    "g93teXjclBqxfDC45pO0ZSrWmUNYd2Ev6IAnLKPykhaTGwbMzisHoVRQJ178Fu",
};

// The word code tables; a row's code is its place in this list counted from 1 (1 to 109).
constexpr std::string_view kDoubled[] = {"ee", "ll", "ss", "oo", "tt", "ff",
                                         "rr", "nn", "pp", "cc", "mm", "dd"};
constexpr std::string_view kWords1[] = {"a", "A", "I", "i"};
constexpr std::string_view kWords2[] = {
    "of", "to", "in", "it", "is", "be", "as", "at", "so", "we", "he", "by", "or", "on",
    "do", "if", "me", "my", "up", "an", "go", "no", "us", "am", "Of", "To", "In", "It",
    "Is", "Be", "As", "At", "So", "We", "He", "By", "Or", "On", "Do", "If", "Me", "My",
    "Up", "An", "Go", "No", "Us", "Am", "OF", "TO", "IN", "IT", "IS", "BE", "AS", "AT",
    "SO", "WE", "HE", "BY", "OR", "ON", "DO", "IF", "ME", "MY", "UP", "AN", "GO"};
constexpr std::string_view kWords3[] = {"the", "and", "for", "are", "but", "not", "you", "all",
                                        "any", "can", "had", "her", "was", "one", "our", "out",
                                        "day", "get", "has", "him", "his", "how", "new", "now"};
// The first code of each table, with kCodeEnd one past the last: doubled letters have 1 to 12,
// then the words start at 13, 17 and 86, and kCodeEnd is 110. Adding or moving a row shifts the
// codes behind it, and text coded earlier would then expand to other words.
constexpr int kCode1 = 1 + std::size(kDoubled);
constexpr int kCode2 = kCode1 + std::size(kWords1);
constexpr int kCode3 = kCode2 + std::size(kWords2);
constexpr int kCodeEnd = kCode3 + std::size(kWords3);
static_assert(kCodeEnd - 1 == 109);

// The escape candidates in the order they are tried, and each one's two digits in a header.
constexpr std::string_view kEscapes = "~^|{}[]@#$%&*+=<>_!()/-";
static_assert(kEscapes.size() == 23);
constexpr int kEscapeCodeFirst = 11;  // candidate i is written as the digits of 11 + i

// The working buffer a pass builds a line's new text in; its capacity is kept from line to line,
// and each text it held is wiped as it goes.
std::string& Work() {
    // One buffer per thread, emptied at each call: a second call while an earlier reference is
    // still being filled destroys that text. Each pass therefore finishes with it before the next
    // one asks for it.
    thread_local std::string work;
    work.clear();
    return work;
}

// The fixed order in which table numbers missing from a key's digits are appended.
constexpr int kMissingOrder[] = {7, 3, 9, 1, 5, 0, 8, 2, 6, 4};

// Gives 0 to 9 for digits, 10 to 35 for capitals, 36 to 61 for small letters and -1 for other
// bytes. The -1 is what makes the keyed pass skip a character without moving its position.
int AlnumIndex(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 36;
    return -1;
}

// Each table's substitutes and their inverse, indexed by byte.
struct Substitution {
    std::array<std::array<unsigned char, 256>, kCryptTables> to{}, from{};
};

Substitution Build(const CryptTableSet& tables) {
    Substitution sub;
    for (int t = 0; t < kCryptTables; ++t) {
        // Every byte starts as its own substitute, so what a row does not cover, such as blanks
        // and escapes, passes through unchanged in both directions.
        for (int c = 0; c < 256; ++c) sub.to[t][c] = sub.from[t][c] = static_cast<unsigned char>(c);
        for (size_t i = 0; i < kAlnum.size() && i < tables[t].size(); ++i) {
            const unsigned char plain = static_cast<unsigned char>(kAlnum[i]);
            const unsigned char coded = static_cast<unsigned char>(tables[t][i]);
            sub.to[t][plain] = coded;
            // The inverse holds only if a row uses each character once; with a duplicate the later
            // column would overwrite the earlier. CryptTableCheck tests for this.
            sub.from[t][coded] = plain;
        }
    }
    return sub;
}

void FixedPass(const Substitution& sub, std::vector<std::string>* lines, bool back) {
    // Table 10 belongs to this pass alone; the key sequence holds only the numbers 0 to 9.
    const auto& map = back ? sub.from[10] : sub.to[10];
    for (std::string& line : *lines)
        for (char& c : line) c = static_cast<char>(map[static_cast<unsigned char>(c)]);
}

// The keyed pass: the table at the position; at an alphanumeric the count restarts the sequence
// once it has reached its length, the table taken stays, and the position moves on.
void KeyedPass(const Substitution& sub, const std::vector<int>& seq,
               std::vector<std::string>* lines, bool back) {
    const int length = static_cast<int>(seq.size());
    // Both counters run on from line to line, so a line's substitutes depend on all the lines
    // before it and decryption must first restore the line order.
    int position = 0, count = 0;
    for (std::string& line : *lines) {
        // The split comes before the substitution here and the merge after it on the way back, so
        // both directions meet the characters in the same order.
        if (!back) CryptCharsSplit(&line);
        for (char& c : line) {
            const unsigned char u = static_cast<unsigned char>(c);
            if (AlnumIndex(u) < 0) continue;
            const int t = seq[static_cast<size_t>(position)];
            // The restart takes effect after the table for this character was chosen. With ten
            // tables, characters 1 to 10 use entries 0 to 9 and the 11th entry 0, which resets the
            // count. The 22nd uses entry 1 and resets again, so the 23rd uses entry 1 once more
            // instead of entry 2.
            if (count >= length)
                position = count = 0;
            else
                ++count;
            c = static_cast<char>(back ? sub.from[t][u] : sub.to[t][u]);
            if (++position == length) position = 0;
        }
        if (back) CryptCharsMerge(&line);
    }
}

char HexDigit(int v) {
    return "0123456789ABCDEF"[v & 15];
}
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A code is always four characters: escape, kind and two capital hex digits, so value must lie in
// 0 to 255. With the escape ~, kind k and value 17 the result is ~k11.
void PutCode(std::string* out, char esc, char kind, int value) {
    out->push_back(esc);
    out->push_back(kind);
    out->push_back(HexDigit(value >> 4));
    out->push_back(HexDigit(value));
}

template <size_t N>
int RowCode(const std::string_view (&rows)[N], std::string_view text, int first) {
    for (size_t i = 0; i < N; ++i)
        if (rows[i] == text) return first + static_cast<int>(i);
    return 0;
}

// The codes of doubled letters (by the letter), one- and two-character words, looked up by their
// bytes: a line is many candidates, the tables few.
struct CodeIndex {
    std::array<uint8_t, 256> doubled{}, word1{};
    // One entry for each pair of bytes. Zero can mean no code here and in the arrays above because
    // the codes start at 1.
    std::vector<uint8_t> word2 = std::vector<uint8_t>(65536, 0);
    CodeIndex() {
        for (size_t i = 0; i < std::size(kDoubled); ++i)
            doubled[static_cast<unsigned char>(kDoubled[i][0])] = static_cast<uint8_t>(1 + i);
        for (size_t i = 0; i < std::size(kWords1); ++i)
            word1[static_cast<unsigned char>(kWords1[i][0])] = static_cast<uint8_t>(kCode1 + i);
        for (size_t i = 0; i < std::size(kWords2); ++i)
            word2[Key2(kWords2[i][0], kWords2[i][1])] = static_cast<uint8_t>(kCode2 + i);
    }
    static size_t Key2(char a, char b) {
        return static_cast<size_t>(static_cast<unsigned char>(a)) << 8 |
               static_cast<unsigned char>(b);
    }
};

const CodeIndex& Codes() {
    static const CodeIndex index;
    return index;
}

// The code of the word of `width` characters at p (no blank in it), 0 for none.
int WordCode(const char* p, size_t width) {
    const CodeIndex& c = Codes();
    switch (width) {
        case 1:
            return c.word1[static_cast<unsigned char>(p[0])];
        case 2:
            return c.word2[CodeIndex::Key2(p[0], p[1])];
        default:
            return RowCode(kWords3, std::string_view(p, 3), kCode3);
    }
}

// A line rebuilt only where a pass codes something: the text between codes is copied in runs,
// and a line with no code is left as it is.
struct Rebuild {
    const std::string& in;
    std::string& out;
    size_t copied = 0;
    bool coded = false;
    void Code(size_t at, size_t length, char esc, char kind, int value) {
        // Copies the uncoded text since the last code, then steps past the replaced characters.
        // Calls must come in rising order of position without overlap.
        out.append(in, copied, at - copied);
        PutCode(&out, esc, kind, value);
        copied = at + length;
        coded = true;
    }
    void Finish(std::string* line) {
        if (!coded) return;
        out.append(in, copied, std::string::npos);
        // After the swap the buffer holds the line's former text, which is wiped at once. The in
        // reference now sees the new text, so no further Code call may follow.
        line->swap(out);
        CryptWipe(&out);
    }
};

// One of the word passes: a word of `width` characters between two blanks whose text is a row
// becomes that row's code, the blanks with it.
void WordPass(std::string* line, char esc, size_t width) {
    const std::string& in = *line;
    Rebuild r{in, Work()};
    // The bound keeps the closing blank inside the line, so a word at the very start or end is not
    // coded. In "go of it" with the escape ~ the blank at 2 opens " of ", and the line becomes
    // "go~k11it".
    for (size_t i = in.find(' '); i != std::string::npos && i + width + 1 < in.size();) {
        const char* word = in.data() + i + 1;
        bool plain = in[i + width + 1] == ' ';
        for (size_t k = 0; plain && k < width; ++k) plain = word[k] != ' ';
        if (plain) {
            if (int code = WordCode(word, width)) {
                r.Code(i, width + 2, esc, 'k', code);
                // The closing blank went into the code and cannot open the next word: in " of to
                // in " the first and third words are coded and "to" stays as text.
                i = in.find(' ', i + width + 2);
                continue;
            }
        }
        i = in.find(' ', i + 1);
    }
    r.Finish(line);
}

void CodeLineIn(std::string* line, char esc) {
    // Doubled letters: of three equal letters the first two form the pair.
    {
        const std::string& in = *line;
        Rebuild r{in, Work()};
        const CodeIndex& c = Codes();
        for (size_t i = 0; i + 1 < in.size();) {
            const unsigned char u = static_cast<unsigned char>(in[i]);
            if (in[i] == in[i + 1] && c.doubled[u]) {
                r.Code(i, 2, esc, 'k', c.doubled[u]);
                i += 2;
                continue;
            }
            ++i;
        }
        r.Finish(line);
    }
    if (line->find(' ') == std::string::npos) return;
    // Codes contain no blanks, so these passes cannot match inside a code made earlier. A coded
    // word takes its two blanks along, which is why the blank runs are measured only afterwards.
    WordPass(line, esc, 1);
    WordPass(line, esc, 2);
    WordPass(line, esc, 3);
    // Runs of 4 or more blanks, 255 at a time.
    if (line->find("    ") == std::string::npos) return;
    std::string& out = Work();
    const std::string& in = *line;
    bool coded = false;
    for (size_t i = 0; i < in.size();) {
        size_t run = 0;
        while (i + run < in.size() && in[i + run] == ' ') ++run;
        if (run == 0) {
            out.push_back(in[i++]);
            continue;
        }
        i += run;
        // A run of 600 becomes codes for 255, 255 and 90. A rest below 4 stays as blanks, since a
        // code is itself four characters long.
        while (run >= 4) {
            const size_t take = std::min<size_t>(run, 255);
            PutCode(&out, esc, 'x', static_cast<int>(take));
            run -= take;
            coded = true;
        }
        out.append(run, ' ');
    }
    if (coded) line->swap(out);
    CryptWipe(&out);
}

// Maps a code back to its row and tells through word whether the caller must put the two blanks
// back around it. Code 0 and codes above 109 give an empty text, which the expansion treats as an
// error.
std::string_view CodeText(int code, bool* word) {
    *word = code >= kCode1;
    if (code >= 1 && code < kCode1) return kDoubled[code - 1];
    if (code >= kCode1 && code < kCode2) return kWords1[code - kCode1];
    if (code >= kCode2 && code < kCode3) return kWords2[code - kCode2];
    if (code >= kCode3 && code < kCodeEnd) return kWords3[code - kCode3];
    return {};
}

// Expands the codes of one line; false at a sequence that does not decode (the line unchanged).
bool ExpandLineIn(std::string* line, char esc) {
    if (line->find(esc) == std::string::npos) return true;
    std::string& out = Work();
    const std::string& in = *line;
    for (size_t i = 0; i < in.size();) {
        if (in[i] != esc) {
            out.push_back(in[i++]);
            continue;
        }
        // An escape needs three characters after it; a line that ends sooner is refused. The line
        // is swapped only after its last code has decoded, so each early return leaves it as it
        // was.
        if (i + 3 >= in.size()) return false;
        const int hi = HexValue(in[i + 2]), lo = HexValue(in[i + 3]);
        if (hi < 0 || lo < 0) return false;
        const int value = hi * 16 + lo;
        if (in[i + 1] == 'x') {
            out.append(static_cast<size_t>(value), ' ');
        } else if (in[i + 1] == 'k') {
            bool word = false;
            std::string_view text = CodeText(value, &word);
            if (text.empty()) return false;
            if (word) out.push_back(' ');
            out.append(text);
            if (word) out.push_back(' ');
        } else {
            return false;
        }
        i += 4;
    }
    line->swap(out);
    CryptWipe(&out);
    return true;
}

}  // namespace

const CryptTableSet& CryptTablesBuiltIn() {
    return kTables;
}

int CryptIndexToChar(int index) {
    return index >= 0 && index < static_cast<int>(kAlnum.size())
               ? kAlnum[static_cast<size_t>(index)]
               : index;
}

// Turns the key into table numbers: a digit stands for itself, a letter gives two, and other
// characters are ignored. For "AB", A gives 11 and B gives 48, so the digits are 1, 1, 4, 8. Equal
// neighbours collapse to 1, 4, 8, and the missing numbers follow as 7, 3, 9, 5, 0, 2, 6. Every
// table thus occurs, and the sequence is never empty, which the keyed pass relies on.
std::vector<int> CryptKeySchedule(std::string_view key) {
    std::vector<int> digits;
    for (char c : key) {
        const int i = AlnumIndex(static_cast<unsigned char>(c));
        if (i < 0) continue;
        if (i < 10) {
            digits.push_back(i);
            continue;
        }
        // Each letter's own pair of digits: 37 is prime to 100, so the 52 pairs differ.
        const int pair = ((i - 10) * 37 + 11) % 100;
        digits.push_back(pair / 10);
        digits.push_back(pair % 10);
    }
    std::vector<int> seq;
    for (size_t i = 0; i < digits.size(); ++i)
        if (i + 1 == digits.size() || digits[i] != digits[i + 1]) seq.push_back(digits[i]);
    for (int t : kMissingOrder)
        if (std::find(seq.begin(), seq.end(), t) == seq.end()) seq.push_back(t);
    return seq;
}

// Counts how often each alphanumeric occurs in row t and reports every one that is not there
// exactly once, going on after the first so that one call shows them all. Other characters in the
// row are not counted; t must be a valid row number.
int CryptTableCheck(Session* s, const CryptTableSet& tables, int t) {
    std::array<int, 62> seen{};
    for (char c : tables[static_cast<size_t>(t)]) {
        const int i = AlnumIndex(static_cast<unsigned char>(c));
        if (i >= 0) ++seen[static_cast<size_t>(i)];
    }
    int rc = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i] == 1) continue;
        rc = -1;
        if (seen[i] > 1)
            ShowMsg(s, "", "ENCRYPT translate table  %d  character %c  assigned more than once.", t,
                    kAlnum[i]);
        else
            ShowMsg(s, "", "ENCRYPT translate table  %d  character %c  not assigned.", t,
                    kAlnum[i]);
    }
    return rc;
}

namespace {
// Decides by length and number of alphanumerics alone. Splitting, merging and substituting
// alphanumerics for each other change neither, so the merge acts on exactly the lines that were
// split.
bool Splits(const std::string& line) {
    if (line.size() < 2 || line.size() % 2 != 0) return false;
    int alnum = 0;
    for (char c : line) alnum += AlnumIndex(static_cast<unsigned char>(c)) >= 0;
    return alnum >= 10;
}
}  // namespace

// Moves the characters at even offsets to the front half and those at odd offsets to the back
// half: "abcdefghij" becomes "acegibdfhj". Lines of odd length or with fewer than ten
// alphanumerics stay as they are.
void CryptCharsSplit(std::string* line) {
    if (!Splits(*line)) return;
    const size_t half = line->size() / 2;
    std::string& out = Work();
    out.resize(line->size());
    for (size_t i = 0; i < half; ++i) {
        out[i] = (*line)[2 * i];
        out[half + i] = (*line)[2 * i + 1];
    }
    line->swap(out);
    CryptWipe(&out);
}

void CryptCharsMerge(std::string* line) {
    if (!Splits(*line)) return;
    const size_t half = line->size() / 2;
    std::string& out = Work();
    out.resize(line->size());
    for (size_t i = 0; i < half; ++i) {
        out[2 * i] = (*line)[i];
        out[2 * i + 1] = (*line)[half + i];
    }
    line->swap(out);
    CryptWipe(&out);
}

int CryptLinesShuffle(std::vector<std::string>* lines) {
    std::vector<std::string> out;
    out.reserve(lines->size());
    for (size_t i = 0; i < lines->size(); i += 2) out.push_back(std::move((*lines)[i]));
    for (size_t i = 1; i < lines->size(); i += 2) out.push_back(std::move((*lines)[i]));
    const int odd = lines->size() % 2;
    lines->swap(out);
    return odd;
}

void CryptLinesUnshuffle(std::vector<std::string>* lines, int odd) {
    // The first half (one more line when odd) then the second: A1, B1, A2, B2 ... [A last].
    const size_t n = lines->size();
    const size_t h = n / 2;
    // Where the second half starts. For five lines with odd set, h is 2 and a is 3, so the order
    // taken is 0, 3, 1, 4 and then 2, the extra line of the first half.
    const size_t a = odd && n % 2 ? h + 1 : h;
    std::vector<std::string> out;
    out.reserve(n);
    for (size_t i = 0; i < h; ++i) {
        out.push_back(std::move((*lines)[i]));
        if (a + i < n) out.push_back(std::move((*lines)[a + i]));
    }
    if (a > h) out.push_back(std::move((*lines)[h]));
    // When odd is 0 but the number of lines is odd, one line is still left over; it is appended so
    // that none is lost.
    for (size_t i = out.size(); i < n; ++i) out.push_back(std::move((*lines)[i]));
    lines->swap(out);
}

std::array<char, 17> CryptKeyGenerate() {
    // 84 characters: the digits 1-9 four times, the letters but I, O, l and o.
    static constexpr std::string_view pool =
        "123456789123456789123456789123456789"
        "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz";
    // Only 16 characters are filled in, so the zero in the last place ends the key as a C string.
    std::array<char, 17> key{};
    std::random_device rd;
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    size_t n = 0;
    while (n < 16) {
        const char c = pool[pick(rd)];
        // A character already in the key is drawn again, so all 16 differ. The pool has 57
        // different characters, so the loop can always find another.
        if (std::find(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(n), c) ==
            key.begin() + static_cast<std::ptrdiff_t>(n))
            key[n++] = c;
    }
    return key;
}

void CryptEncryptLines(const CryptTableSet& tables, std::string_view key,
                       std::vector<std::string>* lines, std::string* header) {
    // The whole text is scanned before anything is coded: an escape that occurred in even one line
    // would be read as the start of a code there.
    std::array<bool, 256> used{};
    for (const std::string& line : *lines)
        for (char c : line) used[static_cast<unsigned char>(c)] = true;
    std::string escapes;
    for (char c : kEscapes)
        if (!used[static_cast<unsigned char>(c)]) escapes.push_back(c);
    // Only the first free candidate is used, though the header lists them all. When all 23 occur
    // in the text, nothing is coded and the list stays empty, which tells decryption to skip the
    // expansion.
    if (!escapes.empty())
        for (std::string& line : *lines) CodeLineIn(&line, escapes[0]);
    const Substitution sub = Build(tables);
    FixedPass(sub, lines, false);
    KeyedPass(sub, CryptKeySchedule(key), lines, false);
    const int odd = CryptLinesShuffle(lines);
    // After the tag come the odd digit, two digits for each free escape and the closing mark. An
    // odd number of lines with only ^ and | free gives 11213> behind the tag.
    header->assign(kCryptTag);
    header->push_back(odd ? '1' : '0');
    for (char c : escapes) {
        const int code = kEscapeCodeFirst + static_cast<int>(kEscapes.find(c));
        header->push_back(static_cast<char>('0' + code / 10));
        header->push_back(static_cast<char>('0' + code % 10));
    }
    header->push_back('>');
}

int CryptDecryptLines(const CryptTableSet& tables, std::string_view key, std::string_view header,
                      std::vector<std::string>* lines) {
    // The length check guarantees the odd digit and the closing mark, which the accesses below
    // need. Every -1 return comes before the lines are touched.
    if (!header.starts_with(kCryptTag) || header.size() < kCryptTag.size() + 2 ||
        header.back() != '>')
        return -1;
    const char oddDigit = header[kCryptTag.size()];
    if (oddDigit != '0' && oddDigit != '1') return -1;
    std::string_view list = header.substr(kCryptTag.size() + 1);
    list.remove_suffix(1);
    if (list.size() % 2 != 0) return -1;
    std::string escapes;
    for (size_t i = 0; i < list.size(); i += 2) {
        if (list[i] < '0' || list[i] > '9' || list[i + 1] < '0' || list[i + 1] > '9') return -1;
        const int code = (list[i] - '0') * 10 + (list[i + 1] - '0') - kEscapeCodeFirst;
        if (code < 0 || code >= static_cast<int>(kEscapes.size())) return -1;
        escapes.push_back(kEscapes[static_cast<size_t>(code)]);
    }
    CryptLinesUnshuffle(lines, oddDigit - '0');
    const Substitution sub = Build(tables);
    KeyedPass(sub, CryptKeySchedule(key), lines, true);
    FixedPass(sub, lines, true);
    if (escapes.empty()) return 0;
    // A -2 leaves the lines reordered and substituted, with those before the failing one already
    // expanded. A result of 0 says that the codes decoded, not that the key was the right one.
    for (std::string& line : *lines)
        if (!ExpandLineIn(&line, escapes[0])) return -2;
    return 0;
}

// The escape must not occur in the line beforehand; this is not checked, and CryptExpandLine would
// take it for a code.
void CryptCodeLine(std::string* line, char escape) {
    CodeLineIn(line, escape);
}

bool CryptExpandLine(std::string* line, char escape) {
    return ExpandLineIn(line, escape);
}

void CryptWipe(std::string* text) {
    // Writing through a volatile pointer keeps the compiler from dropping stores to text that is
    // about to be discarded. The string ends up empty.
    volatile char* p = text->data();
    for (size_t i = 0; i < text->size(); ++i) p[i] = 0;
    text->clear();
}
