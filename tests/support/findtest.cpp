#include "tests/support/findtest.h"

#include "core/session/var.h"

int FindTaskStub::Find(Session* s, FindParms* p, std::string_view text) {
    env.searchKind = SEARCH_FIND;
    VarSet(s, "ZFIND.SAVE", "TRUE");
    return FindParseParms(s, p, text, 1, FIND_PARSE_SEARCH, true, env);
}

int FindTaskStub::Change(Session* s, FindParms* p, std::string_view text) {
    env.searchKind = SEARCH_CHANGE;
    VarSet(s, "ZFIND.SAVE", "TRUE");
    return FindParseParms(s, p, text, 2, FIND_PARSE_CHANGE, true, env);
}

namespace {

std::array<unsigned char, 256> g_to{}, g_from{};

void BuildTables() {
    g_to.fill(0x01);
    g_from.fill(0x01);
    auto pair = [](unsigned char c, unsigned char e) {
        g_to[c] = e;
        g_from[e] = c;
    };
    for (int i = 0; i < 9; ++i) {
        pair(static_cast<unsigned char>('a' + i), static_cast<unsigned char>(0x81 + i));
        pair(static_cast<unsigned char>('j' + i), static_cast<unsigned char>(0x91 + i));
        pair(static_cast<unsigned char>('A' + i), static_cast<unsigned char>(0xC1 + i));
        pair(static_cast<unsigned char>('J' + i), static_cast<unsigned char>(0xD1 + i));
    }
    for (int i = 0; i < 8; ++i) {
        pair(static_cast<unsigned char>('s' + i), static_cast<unsigned char>(0xA2 + i));
        pair(static_cast<unsigned char>('S' + i), static_cast<unsigned char>(0xE2 + i));
    }
    for (int i = 0; i < 10; ++i)
        pair(static_cast<unsigned char>('0' + i), static_cast<unsigned char>(0xF0 + i));
    pair(' ', 0x40);
    pair('.', 0x4B);
    pair('(', 0x4D);
    pair('+', 0x4E);
    pair('&', 0x50);
    pair('*', 0x5C);
    pair(')', 0x5D);
    pair(';', 0x5E);
    pair('-', 0x60);
    pair('/', 0x61);
    pair(',', 0x6B);
    pair('_', 0x6D);
    pair(':', 0x7A);
    pair('#', 0x7B);
    pair('@', 0x7C);
    pair('\'', 0x7D);
    pair('=', 0x7E);
    pair('"', 0x7F);
    g_to[0] = g_from[0] = 0;
}

void To(Session*, const char* src, char* dst, long n) {
    for (long i = 0; i < n; ++i) dst[i] = static_cast<char>(g_to[static_cast<unsigned char>(src[i])]);
}
void From(Session*, const char* src, char* dst, long n) {
    for (long i = 0; i < n; ++i)
        dst[i] = static_cast<char>(g_from[static_cast<unsigned char>(src[i])]);
}

}  // namespace

TestCodepage::TestCodepage() : before_(FindGetCodepageCalls()) {
    BuildTables();
    FindCodepageCalls calls;
    calls.isoToEbcdic = To;
    calls.pcToEbcdic = To;
    calls.ebcdicToIso = From;
    calls.ebcdicToPc = From;
    FindSetCodepageCalls(calls);
}

TestCodepage::~TestCodepage() { FindSetCodepageCalls(before_); }

unsigned char TestCodepage::ToEbcdic(unsigned char c) { return g_to[c]; }
unsigned char TestCodepage::FromEbcdic(unsigned char e) { return g_from[e]; }

std::string TestCodepage::Ebcdic(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(g_to[static_cast<unsigned char>(c)]);
    return out;
}
