/*
 * Turns a folder-list variable and a file name into the path of an existing entry. FilePathSearch
 * refuses an unsafe name before it builds a path, joins the variable's value and the install
 * folder into one list, and hands the folders in order to FileFindInFolder until one gives a path.
 * An empty string means not found throughout, and no state is kept between calls.
 */
#include "core/session/zpath.h"

#include <cctype>
#include <vector>

#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

constexpr size_t kMaxListValue = 255;   // characters of the variable's value used
constexpr size_t kMaxSearchList = 767;  // value, ';' and the install folder

// text cut after its last whole ';'-separated entry that ends within limit characters.
std::string_view CutList(std::string_view text, size_t limit) {
    if (text.size() <= limit) return text;
    // The search starts at index limit itself, so an entry of exactly limit characters stays: with
    // limit 6, "ab;cde;f" gives "ab;cde", with limit 5 just "ab". A first entry that is too long
    // gives an empty text, never half a path.
    size_t semi = text.rfind(';', limit);
    return semi == std::string_view::npos ? std::string_view() : text.substr(0, semi);
}

// Names equal but for case, letter by letter as the C library's case-blind compare takes them.
bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if (x != y && std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

}  // namespace

bool FilePathNameIsSafe(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    size_t pos = 0;
    while (pos <= name.size()) {
        size_t slash = name.find('/', pos);
        if (slash == std::string_view::npos) slash = name.size();
        std::string_view part = name.substr(pos, slash - pos);
        if (part.empty() || part == "." || part == "..") return false;
        pos = slash + 1;
    }
    return true;
}

std::string FileFindInFolder(const std::string& folder, std::string_view name) {
    std::string exact = OsPathJoin(folder, name);
    // Checking this one length is enough, as SameNoCase takes only names of equal size and the
    // walk below cannot lengthen the path.
    if (exact.size() > kFilePathMax) return "";
    if (OsExists(exact)) return exact;
    std::string at = folder;
    size_t pos = 0;
    while (pos < name.size()) {
        size_t slash = name.find('/', pos);
        if (slash == std::string_view::npos) slash = name.size();
        std::string wanted(name.substr(pos, slash - pos));
        std::vector<std::string> names;
        if (OsDirNames(at, true, &names) != 0) return "";
        std::string best;
        for (const std::string& n : names) {
            // Taking the smallest name makes the result independent of directory order: of "Prof"
            // and "PROF", "PROF" wins. The walk does not come back to try the other one when a
            // later component is missing.
            if (SameNoCase(n, wanted) && (best.empty() || n < best)) best = n;
        }
        if (best.empty()) return "";
        at = OsPathJoin(at, best);
        pos = slash + 1;
    }
    return at;
}

std::string FilePathSearch(Session* s, std::string_view listVar, std::string_view fileName) {
    if (!FilePathNameIsSafe(fileName)) return "";
    std::string last = s->installFolder;
    if (listVar == "ZPATH.DIALOGS") last = OsPathJoin(last, "Dialogs");
    if (listVar == "ZPATH.MACROS") last = OsPathJoin(last, "Macros");
    if (listVar == "ZPATH.MENUS") last = OsPathJoin(last, "Menus");
    std::string value = listVar.empty() ? std::string() : VarGet(s, listVar);
    std::string list(CutList(value, kMaxListValue));
    list = list.empty() ? last : list + ";" + last;
    // A value of 255 characters leaves 511 for the last folder; a longer one is dropped whole.
    if (list.size() > kMaxSearchList) list = std::string(CutList(list, kMaxSearchList));
    size_t pos = 0;
    while (pos < list.size()) {
        size_t semi = list.find(';', pos);
        if (semi == std::string::npos) semi = list.size();
        std::string folder = list.substr(pos, semi - pos);
        if (!folder.empty()) {
            std::string found = FileFindInFolder(folder, fileName);
            if (!found.empty()) return found;
        }
        pos = semi + 1;
    }
    return "";
}
