// A shared object the macro tests load as an extension: C entry points taking and giving texts.
#include <cctype>
#include <string>

namespace {

std::string out;
int calls = 0;

}  // namespace

extern "C" {

const char* VekUpper(const char* text) {
    out = text;
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out.c_str();
}

const char* VekHello() {
    return "hello";
}

// Counts its calls, so a test can see a call that must not happen.
const char* VekCount(const char* text) {
    ++calls;
    return text;
}

const char* VekCalls() {
    out = std::to_string(calls);
    return out.c_str();
}

const char* VekJoin8(const char* a, const char* b, const char* c, const char* d, const char* e,
                     const char* f, const char* g, const char* h) {
    out = std::string(a) + b + c + d + e + f + g + h;
    return out.c_str();
}

const char* VekNull() {
    return nullptr;
}

const char* VekLong() {
    out.assign(5000, 'x');
    return out.c_str();
}
}
