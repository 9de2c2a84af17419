/*
 * Builds the text of a menu entry, chooses the path of its file, and reads such a file back to
 * learn which program it starts. Writing escapes in two layers: each argument is quoted for the
 * command line, then the whole command line is escaped as an entry value. Reading uses only the
 * TryExec line, which has the value layer alone, so the program's path comes back exactly as it
 * was given. DesktopEntryText checks nothing, so DesktopEntryRefusal has to be asked before an
 * entry is written.
 */
#include "setup/common/setup_desktop.h"

#include <cctype>
#include <cerrno>
#include <cstdint>

#include "platform/os/env.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"
#include "setup/common/setup_console.h"
#include "setup/common/setup_folders.h"

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters: tolower is undefined for a negative value other than EOF, and a byte above
    // 0x7F is negative where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The first absolute folder of a colon-separated list. Empty and relative parts are passed over:
// ":share:/opt/share:/usr/share" gives "/opt/share". An empty list, or one with no absolute part,
// gives fallback.
std::string FirstAbsolute(const std::string& list, const std::string& fallback) {
    size_t pos = 0;
    while (pos < list.size()) {
        size_t colon = list.find(':', pos);
        if (colon == std::string::npos) colon = list.size();
        std::string folder = list.substr(pos, colon - pos);
        if (!folder.empty() && folder.front() == '/') return folder;
        pos = colon + 1;
    }
    return fallback;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Whether text is well-formed UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
bool Utf8Valid(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            i++;
            continue;
        }
        size_t more = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // the range of the byte after the first
        // 0xC0 and 0xC1 are left out because they could only begin an overlong form of an ASCII
        // character.
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            // Only the second byte needs a narrower range. After 0xE0 a byte below 0xA0 would
            // spell a code point under U+0800 in too many bytes; after 0xED one above 0x9F would
            // be a surrogate. The limits for 0xF0 and 0xF4 below work alike, for U+10000 and
            // U+10FFFF.
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // Keeps the loop below inside the text: "E2 82" at the end has 2 bytes left where more is
        // 2, so the cut character is refused before a third byte is read.
        if (text.size() - i <= more) return false;
        for (size_t k = 1; k <= more; k++) {
            unsigned char n = static_cast<unsigned char>(text[i + k]);
            if (n < (k == 1 ? lo : 0x80) || n > (k == 1 ? hi : 0xBF)) return false;
        }
        i += more + 1;
    }
    return true;
}

}  // namespace

std::string DesktopExecArg(std::string_view arg) {
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string out;
    // An empty argument is quoted too, or it would vanish from the command line.
    bool quote = arg.empty() || arg.find_first_of(kReserved) != std::string_view::npos;
    if (quote) out += '"';
    for (char c : arg) {
        // '%' starts a field code in an Exec line, quoted or not, so it is doubled in both cases:
        // the argument a b%$c becomes "a b%%\$c", with its quotes.
        if (c == '%') {
            out += "%%";
            continue;
        }
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
        out += c;
    }
    if (quote) out += '"';
    return out;
}

// A raw line end would end the value and let the rest pass for another key, so a name holding one
// cannot add a second TryExec line. On an Exec line this comes on top of the quoting: one
// backslash in an argument is two after DesktopExecArg and four here.
std::string DesktopValueEscape(std::string_view value) {
    std::string out;
    for (char c : value) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string DesktopEntryText(const DesktopEntry& entry) {
    std::string exec = "env";
    for (const std::string& var : entry.vars) exec += " " + DesktopExecArg(var);
    // %F, which the menu replaces with the chosen files, is added after the quoting; passed
    // through DesktopExecArg it would become a literal "%%F".
    exec += " " + DesktopExecArg(entry.program) + " %F";
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=" +
           DesktopValueEscape(entry.name) +
           "\n"
           "Comment=Full-screen text editor in the host-editor tradition\n"
           "TryExec=" +
           DesktopValueEscape(entry.program) +
           "\n"
           "Exec=" +
           DesktopValueEscape(exec) +
           "\n"
           "Terminal=" +
           (entry.terminal ? "true" : "false") +
           "\n"
           "Categories=Utility;TextEditor;\n";
}

std::string DesktopEntryRefusal(const DesktopEntry& entry) {
    if (entry.program.find('=') != std::string::npos)
        return "The program's path holds '=':\n\n" + entry.program;
    bool text = Utf8Valid(entry.program) && Utf8Valid(entry.name);
    for (const std::string& var : entry.vars) text = text && Utf8Valid(var);
    if (!text) return "The program's path is not UTF-8 text:\n\n" + SetupVisible(entry.program);
    return "";
}

std::string DesktopApplicationsFolder(bool forAllUsers) {
    std::string data;
    if (forAllUsers) {
        // The fallback means the system's folder is always known; only the user's folder below can
        // be missing.
        data = FirstAbsolute(OsGetEnv("XDG_DATA_DIRS"), "/usr/local/share");
    } else {
        data = SetupUserDataFolder();
        if (data.empty()) return "";
    }
    return data + "/applications";
}

std::string DesktopEntryPathFor(std::string_view name, bool forAllUsers) {
    std::string folder = DesktopApplicationsFolder(forAllUsers);
    if (folder.empty()) return "";
    // The prefix and suffix are what DesktopEntryPathOurs looks for, so change them in both
    // places.
    return folder + "/vek-" + Lower(name) + ".desktop";
}

bool DesktopEntryPathOurs(std::string_view path) {
    if (path.empty() || path.front() != '/') return false;
    size_t pos = 1;
    // The test is <= so that the empty part after a trailing '/' is visited as well; such a path
    // then fails below, as its name is empty.
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(pos, end - pos);
        if (part == "." || part == "..") return false;
        pos = end + 1;
    }
    std::string_view name = path.substr(path.rfind('/') + 1);
    std::string_view folder = path.substr(0, path.rfind('/'));
    // The length test leaves at least one character between prefix and suffix: "vek-.desktop" has
    // 12 and is refused. The '/' in "/applications" keeps out a folder such as
    // "/home/myapplications".
    return name.size() > std::string_view("vek-.desktop").size() && name.substr(0, 4) == "vek-" &&
           EndsWith(name, ".desktop") && EndsWith(folder, "/applications");
}

std::string DesktopFolderTag(std::string_view folder) {
    // FNV-1a: the same folder gives the same tag in every run, so a reinstall finds its entry.
    uint32_t hash = 2166136261u;
    // The bytes are hashed as they stand, so "/opt/vek" and "/opt/vek/" get different tags: pass
    // the folder spelled the same way each time. The unsigned cast keeps a byte above 0x7F from
    // being sign-extended, and the product wraps at 32 bits by design.
    for (char c : folder) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return InstallFormat("%08x", static_cast<unsigned>(hash));
}

std::string DesktopEntryProgram(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        constexpr std::string_view kKey = "TryExec=";
        // The first TryExec line decides; later ones are not looked at.
        if (line.substr(0, kKey.size()) != kKey) continue;
        std::string out;
        for (size_t i = kKey.size(); i < line.size(); i++) {
            char c = line[i];
            // Undoes DesktopValueEscape, and also takes \s for a space, which that function does
            // not write. An unknown escape loses its backslash, while a lone backslash at the end
            // of the line is kept.
            if (c == '\\' && i + 1 < line.size()) {
                c = line[++i];
                c = c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c == 's' ? ' ' : c;
            }
            out += c;
        }
        return out;
    }
    return "";
}

bool DesktopEntryStartsFrom(const std::string& path, const std::string& folder) {
    OsFileInfo info;
    if (OsFileInfoGet(path, false, &info) != 0 || info.type != OS_TYPE_FILE) return false;
    constexpr uint64_t kEntryMax = 1 << 16;  // ours are a few hundred bytes
    std::string text;
    // The size is tested before the read, so a huge file under this name is not loaded into
    // memory.
    if (info.size > kEntryMax || OsFileReadAll(path, &text) != 0) return false;
    std::string program = DesktopEntryProgram(text);
    std::string name = OsBaseName(program);
    // The folders are compared as text, so folder must be spelled as it is in the entry. The name
    // test is there because "/opt/vek/bin/.." has the right folder in front but names something
    // outside it.
    return !program.empty() && OsDirName(program) == folder && name != "." && name != "..";
}

int DesktopEntryFileWrite(const std::string& path, const DesktopEntry& entry) {
    constexpr unsigned kFolderMode = 0755, kEntryMode = 0644;
    if (SetupMakeFolders(OsDirName(path), kFolderMode, nullptr) != 0) return errno;
    if (int err = OsWriteFileWhole(path, DesktopEntryText(entry)); err != 0) return err;
    // If this fails the entry is already written and stays, though the caller gets an error.
    return OsChmod(path, kEntryMode) == 0 ? 0 : errno;
}
