// Code-page tables, EBCDIC letters and digits, hex helpers.
#include "core/session/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Table = unsigned char (*)(unsigned char);

// The Latin-1 capital of a Latin-1 small letter, or 0 when the byte is none.
unsigned char Latin1Upper(unsigned char c) {
    // The two ASCII cases lie 0x20 apart, so 'a' (0x61) gives 0x41, which is 'A'.
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
    // The accented letters keep the same distance: 0xE9 gives 0xC9. The division sign 0xF7 sits in
    // the middle of the range and is no letter. 0xDF and 0xFF are small letters without a capital
    // in Latin-1, so they stay outside the range and give 0.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
    return 0;
}

// From 0xC0 up, Latin-1 holds letters except for the multiplication sign 0xD7 and the division
// sign 0xF7. 0xDF and 0xFF therefore count as letters here although Latin1Upper gives 0 for them.
bool Latin1IsLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

}  // namespace

// Spot checks of single entries, one converter call per row. A result of 0x01 marks a byte without
// a counterpart in the other code page, while the conversion from ISO 8859 to the PC set gives '?'
// instead, as for 0xC2.
TEST(CodePageTables, SingleBytes) {
    struct Case {
        // Only a label for the failure text; the converter that runs is the one in fn.
        const char* table;
        Table fn;
        unsigned char in, out;
    } cases[] = {
        {"E2L", EbcdicToIso8859, 0x4B, '.'},
        {"E2L", EbcdicToIso8859, 0xC1, 'A'},
        {"E2L", EbcdicToIso8859, 0x81, 'a'},
        {"E2L", EbcdicToIso8859, 0xF0, '0'},
        {"E2L", EbcdicToIso8859, 0x40, ' '},
        {"E2L", EbcdicToIso8859, 0x15, 0x01},
        {"E2L", EbcdicToIso8859, 0x41, 0x01},
        {"E2L", EbcdicToIso8859, 0xFF, 0x01},
        {"E2L", EbcdicToIso8859, 0x00, 0x00},
        {"E2L", EbcdicToIso8859, 0xAD, '['},
        {"E2L", EbcdicToIso8859, 0xBD, ']'},
        {"E2L", EbcdicToIso8859, 0x5F, '^'},
        {"E2L", EbcdicToIso8859, 0xBA, 0xDD},
        {"E2L", EbcdicToIso8859, 0x8D, 0xFD},
        {"E2L", EbcdicToIso8859, 0x8E, 0xFE},
        {"E2L", EbcdicToIso8859, 0xAE, 0xDE},
        {"E2L", EbcdicToIso8859, 0xB3, 0x95},
        {"E2L", EbcdicToIso8859, 0xCA, 0x96},
        {"L2E", Iso8859ToEbcdic, '[', 0xAD},
        {"L2E", Iso8859ToEbcdic, 'A', 0xC1},
        {"L2E", Iso8859ToEbcdic, 0xA0, 0x01},
        {"L2E", Iso8859ToEbcdic, 0xB7, 0x01},
        {"L2E", Iso8859ToEbcdic, 0x92, 0xBE},
        {"L2E", Iso8859ToEbcdic, 0x0A, 0x01},
        // The PC display places the brackets where the ISO 8859 display does.
        {"E2P", EbcdicToIbmpc, 0xAD, '['},
        {"E2P", EbcdicToIbmpc, 0xBD, ']'},
        {"E2P", EbcdicToIbmpc, 0x4B, '.'},
        {"E2P", EbcdicToIbmpc, 0xC1, 'A'},
        {"E2P", EbcdicToIbmpc, 0x4A, 0x9B},
        {"E2P", EbcdicToIbmpc, 0xB0, 0xAA},
        {"P2E", IbmpcToEbcdic, 0x0A, 0x0A},
        {"P2E", IbmpcToEbcdic, 0x0D, 0x0D},
        {"P2E", IbmpcToEbcdic, 0xD3, 0x01},
        {"P2E", IbmpcToEbcdic, 0xFF, 0x01},
        {"P2E", IbmpcToEbcdic, '[', 0xAD},
        {"L2P", Iso8859ToIbmpc, 0xC5, 0x8F},
        {"L2P", Iso8859ToIbmpc, 0xC2, '?'},
        {"L2P", Iso8859ToIbmpc, 0xA0, ' '},
        {"L2P", Iso8859ToIbmpc, 0xA7, 0x15},
        {"L2P", Iso8859ToIbmpc, 0xF8, 0xED},
        {"L2P", Iso8859ToIbmpc, 0x05, '?'},
        {"L2P", Iso8859ToIbmpc, 0x85, 0x85},
        {"L2P", Iso8859ToIbmpc, 'x', 'x'},
    };
    for (const Case& c : cases) {
        // The cast to int makes the stream print the byte as a hex number and not as a character.
        EXPECT_EQ(c.fn(c.in), c.out) << c.table << " of 0x" << std::hex << int(c.in);
    }
}

// Each pair of tables is walked in both directions. As 256 - 65 = 191 bytes map each way between
// EBCDIC and ISO 8859, the mapped bytes must form a one-to-one set; the PC pair leaves 256 - 31 =
// 225.
TEST(CodePageTables, EveryOneToOneByteComesBack) {
    struct Pair {
        const char* name;
        Table there, back;
        int unmapped;  // bytes sent to the 0x01 marker
    } pairs[] = {
        {"E2L/L2E", EbcdicToIso8859, Iso8859ToEbcdic, 65},
        {"E2P/P2E", EbcdicToIbmpc, IbmpcToEbcdic, 31},
        {"L2E/E2L", Iso8859ToEbcdic, EbcdicToIso8859, 65},
        {"P2E/E2P", IbmpcToEbcdic, EbcdicToIbmpc, 31},
    };
    for (const Pair& p : pairs) {
        int unmapped = 0;
        for (int b = 0; b < 256; ++b) {
            unsigned char u = static_cast<unsigned char>(b);
            // A marker byte cannot be turned back, since many bytes share 0x01, so it is counted
            // and left out of the round trip.
            if (p.there(u) == 0x01) {
                ++unmapped;
                continue;
            }
            EXPECT_EQ(p.back(p.there(u)), u) << p.name << " of 0x" << std::hex << b;
        }
        // Without the exact count, a table that sent every byte to 0x01 would skip each comparison
        // and still pass.
        EXPECT_EQ(unmapped, p.unmapped) << p.name;
    }
}

TEST(CodePageTables, DisplayAndCaseAgreeOnEveryLetter) {
    // Whatever the case helpers call a letter shows as a letter, and its capital shows as the
    // capital of what the small letter shows.
    for (int b = 0; b < 256; ++b) {
        unsigned char u = static_cast<unsigned char>(b);
        unsigned char shown = EbcdicToIso8859(u);
        if (EbcdicIsAlpha(u)) {
            EXPECT_TRUE(Latin1IsLetter(shown)) << std::hex << b;
        }
        // A byte that changes under EbcdicToUpper is a small letter with a capital. Letters
        // without a pair, such as 0x70, skip this block.
        if (EbcdicToUpper(u) != u) {
            // Latin1Upper gives 0 for anything but a small letter with a capital, so a case pair
            // that shows as something else fails here too.
            EXPECT_EQ(EbcdicToIso8859(EbcdicToUpper(u)), Latin1Upper(shown)) << std::hex << b;
            // Coming back to the starting byte means that no two small letters may share one
            // capital.
            EXPECT_EQ(EbcdicToLower(EbcdicToUpper(u)), u) << std::hex << b;
        }
    }
}

TEST(CodePageTables, TranslateBuffersInPlaceAndIgnoreBadArguments) {
    std::string text = "\xC8\x85\x93\x93\x96";  // "Hello" in EBCDIC
    // Source and destination are the same buffer: one byte becomes one byte, so the length stays
    // the same.
    XlateEbcdicToIso8859(nullptr, text.data(), text.data(), static_cast<long>(text.size()));
    EXPECT_EQ(text, "Hello");
    XlateIso8859ToEbcdic(nullptr, text.data(), text.data(), static_cast<long>(text.size()));
    EXPECT_EQ(text, "\xC8\x85\x93\x93\x96");
    std::string pc(5, '\0');
    XlateEbcdicToIbmpc(nullptr, text.data(), pc.data(), 5);
    EXPECT_EQ(pc, "Hello");
    // A length of zero and a null source must both leave the destination alone. Had the first call
    // converted even one byte, the 'H' in pc would have become 0xC8.
    XlateIbmpcToEbcdic(nullptr, pc.data(), pc.data(), 0);
    XlateIbmpcToEbcdic(nullptr, nullptr, pc.data(), 5);
    EXPECT_EQ(pc, "Hello");
}

TEST(EbcdicLetters, CaseAndClasses) {
    EXPECT_EQ(EbcdicToUpper(0x81), 0xC1);
    EXPECT_EQ(EbcdicToUpper(0xA9), 0xE9);
    // The distance between the cases is not fixed in EBCDIC: 0x81 to 0xC1 is 0x40, 0x9C to 0x9E is
    // 2 and 0x8E to 0xAE is 0x20.
    EXPECT_EQ(EbcdicToUpper(0x9C), 0x9E);
    EXPECT_EQ(EbcdicToUpper(0x70), 0x70);  // o stroke has no pair
    EXPECT_EQ(EbcdicToUpper(0xC1), 0xC1);
    EXPECT_EQ(EbcdicToLower(0xE9), 0xA9);
    int letters = 0;
    // The results are summed, so EbcdicIsAlpha has to return exactly 1 for a letter and not just
    // any nonzero value.
    for (int b = 0; b < 256; ++b) letters += EbcdicIsAlpha(static_cast<unsigned char>(b));
    EXPECT_EQ(letters, 108);
    EXPECT_EQ(EbcdicIsAlphaSubset(0xC1), 1);
    EXPECT_EQ(EbcdicIsAlphaSubset(0x42), 1);
    EXPECT_EQ(EbcdicIsAlphaSubset(0x62), 0);  // an accented capital
    EXPECT_EQ(EbcdicIsAlphaSubset(0x4B), 0);
    // A small letter, a period, a capital and a small accented letter: only the first and the last
    // byte may change.
    std::string t = "\x81\x4B\xC2\x8E";
    EbcdicStrUpper(t.data(), t.size());
    EXPECT_EQ(t, "\xC1\x4B\xC2\xAE");
}

TEST(EbcdicDigits, LeadingDigitsAndLongText) {
    // Leading zeros are skipped over and the letter 0xC1 ends the number, so 00042A reads as 42.
    // Text that starts with a letter has no digits and gives 0.
    EXPECT_EQ(EbcdicToInt("\xF0\xF0\xF0\xF4\xF2\xC1"), 42);
    EXPECT_EQ(EbcdicToInt("\xC1\xF1"), 0);
    EXPECT_EQ(EbcdicToInt(""), 0);
    // Fifteen digits are still read, while sixteen give 0 and not a shortened number. A caller
    // cannot tell that 0 from a real zero.
    EXPECT_EQ(EbcdicToInt(std::string(15, '\xF1')), 111111111111111L);
    EXPECT_EQ(EbcdicToInt(std::string(16, '\xF1')), 0);
}

TEST(HexHelpers, PairsOfDigits) {
    std::string out;
    EXPECT_EQ(HexStringToBytes("c1c2", &out), 0);
    EXPECT_EQ(out, "\xC1\xC2");
    out.clear();
    EXPECT_EQ(HexStringToBytes("C1c", &out), -1);  // odd count: one byte, then refused
    EXPECT_EQ(out, "\xC1");
    out.clear();
    // The pair is refused as a whole: the valid '0' before the 'g' leaves nothing in the output.
    EXPECT_EQ(HexStringToBytes("0g", &out), -1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(HexStringToBytes("", &out), 0);
    EXPECT_EQ(out, "");
    // HexFromByte gets room for two characters and no terminating null, so the string below is
    // built with an explicit length.
    char two[2];
    HexFromByte(two, 0xAF);
    EXPECT_EQ(std::string(two, 2), "AF");
    EXPECT_EQ(HexFromBytes("\x01\xFE"), "01FE");
    // The digits may differ in case: 15 * 16 + 15 = 255.
    EXPECT_EQ(HexToByte('f', 'F'), 0xFF);
    EXPECT_EQ(IsHexDigit('e'), 1);
    EXPECT_EQ(IsHexDigit('G'), 0);
}
