/*
 * Names an edition's archives and folders, judges what an archive claims to hold, and unpacks it
 * with unzip inside the stage. ArchiveCheck compares unzip's listing with the zip directory, puts
 * the members through ArchiveMembersRefusal and, when asked, has ArchiveTest read all the data
 * without writing a file. ArchiveUnpack copies the archive into its folder, checks that copy,
 * unpacks it, deletes it and settles the modes. A failure found here is shown to the user where it
 * is found, and the caller gets just -1.
 */
#include "setup/installer/install_archive.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/os/env.h"
#include "platform/os/files.h"
#include "platform/os/process.h"
#include "setup/installer/install_console.h"
#include "setup/installer/install_files.h"
#include "setup/installer/install_log.h"
#include "setup/installer/install_tree.h"
#include "setup/installer/install_zipdir.h"

namespace {

// The edition's letter goes before the first field, so 'T' and "E-bin" name TE-bin. The order here
// is the order in which ArchivesOf returns them.
constexpr InstallArchive kArchives[] = {
    {"E-bin", "bin", false},
    {"E-dialogs", "Dialogs", false},
    {"E-help", "Help", false},
    {"E-macros", "Macros", false},
    {"E-menus", "Menus", true},
    {"E-profiles", "Profiles", false},
    {"E-templates-c", "Templates/C", false},
};

constexpr const char* kUnzip = "unzip";
// A listing longer than this is refused rather than judged in part.
constexpr size_t kListingMax = size_t{1} << 24;
// Every unzip run that reads a member's data is given a password, so that an encrypted member
// that got this far fails with a status instead of asking on the terminal.
const std::vector<std::string> kNoPassword = {"-P", ""};

// The file type bits of a Unix mode, in octal.
constexpr unsigned kTypeMask = 0170000;
constexpr unsigned kTypeLink = 0120000;
constexpr unsigned kTypeFile = 0100000;
constexpr unsigned kTypeFolder = 0040000;

// The views point into text, which must outlive them. A last line without '\n' counts, and a final
// '\n' adds no empty line: "a\nb" and "a\nb\n" both give two.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

// What unzip's exit status means, in a few words.
const char* UnzipStatusWords(int status) {
    switch (status) {
        // A warning is not a failure to the callers here, which refuse from status 2 up.
        case 1:
            return "a warning";
        case 2:
            return "a damaged archive";
        case 3:
            return "a severe error in the archive";
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
            return "out of memory";
        case 9:
            return "no such archive";
        case 10:
            return "invalid options";
        case 11:
            return "no matching files";
        case 50:
            return "the disk is full";
        case 51:
            return "unexpected end of the archive";
        case 80:
            return "interrupted";
        case 81:
            return "unsupported compression or encryption";
        case 82:
            return "no correct password";
        default:
            // Statuses from 128 up follow the shell's convention of 128 plus the signal's number.
            return status >= 128 ? "killed by a signal" : "an error";
    }
}

std::string UnzipStatusText(int status) {
    return InstallFormat("unzip status %d: %s", status, UnzipStatusWords(status));
}

// Runs unzip in folder with args; its standard output in *out. The status, or -1 after the
// message when it cannot be started.
int RunUnzip(Installer& in, const std::vector<std::string>& args, const std::string& folder,
             std::string* out) {
    std::vector<std::string> argv{kUnzip};
    argv.insert(argv.end(), args.begin(), args.end());
    int status = OsProcessRun(argv, folder, out, kListingMax);
    if (status < 0) {
        InstallErrorPause(
            in, InstallFormat("Unable to run '%s' (Debian package unzip) in:\n\n%s\n\n%s", kUnzip,
                              folder.c_str(), std::strerror(errno)));
    }
    return status;
}

std::string Mib(uint64_t bytes) {
    // Rounds up, so 1 byte reads "1 MiB" and 1048577 bytes read "2 MiB". A total just over a limit
    // of whole MiB therefore never reads the same as the limit.
    return InstallFormat("%llu MiB",
                         static_cast<unsigned long long>((bytes + (1 << 20) - 1) >> 20));
}

// Tests every member (unzip -t) and counts what the archive really unpacks to (unzip -p, no file
// written): an archive whose directory understates its sizes is caught here, before its members
// can fill a disk. 0, or -1 after the message.
int ArchiveTest(Installer& in, const std::string& folder, const std::string& fileName,
                const std::string& path, uint64_t declared) {
    // The option must stay first in args: the second run below keeps the rest and replaces only
    // args[0].
    std::vector<std::string> args{"-tq"};
    args.insert(args.end(), kNoPassword.begin(), kNoPassword.end());
    args.push_back(fileName);
    std::string said;
    int status = RunUnzip(in, args, folder, &said);
    if (status < 0) return -1;
    if (status >= 2) {
        InstallErrorPause(in, InstallFormat("Archive refused: a member is damaged (%s):\n\n%s",
                                            UnzipStatusText(status).c_str(), path.c_str()));
        return -1;
    }
    args[0] = "-p";
    std::vector<std::string> argv{kUnzip};
    argv.insert(argv.end(), args.begin(), args.end());
    unsigned long long count = 0;
    status = OsProcessRunCounted(argv, folder, declared, &count);
    // Judged before the status, so that an archive that overruns its directory is refused for that
    // reason even when the run also ended badly.
    if (count > declared) {
        InstallErrorPause(in,
                          InstallFormat("Archive refused: its members unpack to more than its "
                                        "directory says (%llu bytes):\n\n%s",
                                        static_cast<unsigned long long>(declared), path.c_str()));
        return -1;
    }
    // A run that could not be carried out (status below 0) refuses the archive too: untested data
    // is not let through.
    if (status < 0 || status >= 2) {
        InstallErrorPause(in, InstallFormat("Archive refused: a member is damaged (%s):\n\n%s",
                                            UnzipStatusText(status).c_str(), path.c_str()));
        return -1;
    }
    return 0;
}

}  // namespace

std::vector<InstallArchive> ArchivesOf(const InstallEdition& edition) {
    std::vector<InstallArchive> out;
    for (const InstallArchive& a : kArchives) {
        if (!a.tolmarOnly || edition.letter == 'T') out.push_back(a);
    }
    return out;
}

std::string ArchiveName(const InstallEdition& edition, const InstallArchive& archive) {
    return std::string(1, edition.letter) + archive.suffix;
}

// A parent comes before what lies in it, so the folders can be made in this order: "Templates/C"
// adds "Templates", then "Templates/C". Only parents are checked for duplicates, so kArchives must
// name each sub-folder once and must not list one after something that lies inside it.
std::vector<std::string> ArchiveSubfolders(const InstallEdition& edition) {
    std::vector<std::string> out;
    for (const InstallArchive& a : ArchivesOf(edition)) {
        std::string sub = a.subfolder;
        size_t slash = 0;
        while ((slash = sub.find('/', slash + 1)) != std::string::npos) {
            std::string parent = sub.substr(0, slash);
            if (std::find(out.begin(), out.end(), parent) == out.end()) out.push_back(parent);
        }
        out.push_back(sub);
    }
    return out;
}

std::vector<std::string> ArchiveTopFolders(const InstallEdition& edition) {
    std::vector<std::string> out;
    for (const std::string& sub : ArchiveSubfolders(edition)) {
        // "Templates" stays in the result while "Templates/C" is left out.
        if (sub.find('/') == std::string::npos) out.push_back(sub);
    }
    return out;
}

// Fills *members only if unzip's names and the archive's own directory agree in number, order and
// spelling. The refusals are judged on the directory while unzip does the unpacking, so the two
// must see the same members. After false *members may hold the first few and is not to be used.
bool ArchiveListingParse(std::string_view names, std::string_view bytes,
                         std::vector<ArchiveMember>* members) {
    members->clear();
    std::vector<ZipMember> dir;
    if (!ZipDirRead(bytes, &dir)) return false;
    std::vector<std::string_view> nameLines = Lines(names);
    if (dir.empty()) return nameLines.size() <= 1;  // unzip -Z1 says "Empty zipfile." then
    if (nameLines.size() != dir.size()) return false;
    for (size_t i = 0; i < dir.size(); i++) {
        const ZipMember& z = dir[i];
        if (nameLines[i] != z.name) return false;
        ArchiveMember m;
        m.name = z.name;
        // The upper 16 bits of the external attributes hold a Unix mode: 0xA1FF0000 shifts to
        // 0120777, and the mask leaves 0120000, a link.
        unsigned type = (z.external >> 16) & kTypeMask;
        m.link = type == kTypeLink;
        // Type 0 is let through because an archive made without Unix modes leaves these bits
        // clear.
        m.special = type != 0 && type != kTypeFile && type != kTypeFolder && !m.link;
        // Bit 0 of a zip member's flags marks it as encrypted.
        m.encrypted = (z.flags & 1) != 0;
        m.packed = z.packed;
        m.size = z.size;
        members->push_back(std::move(m));
    }
    return true;
}

// Both slashes count as separators, so "a/../b" and "a\..\b" are refused alike. Only a whole ".."
// part matters: "a..b/c" passes.
bool ArchiveMemberSafe(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    size_t pos = 0;
    while (pos <= name.size()) {
        size_t end = name.find_first_of("/\\", pos);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(pos, end - pos) == "..") return false;
        pos = end + 1;
    }
    return true;
}

// The first member that breaks a rule gives the answer, in the archive's order; the total is
// judged only when no single member was refused.
std::string ArchiveMembersRefusal(const std::vector<ArchiveMember>& members) {
    uint64_t total = 0;
    for (const ArchiveMember& m : members) {
        std::string name = SetupVisible(m.name);
        if (!ArchiveMemberSafe(m.name))
            return "member '" + name + "' would be unpacked outside its folder";
        // SetupVisible changes nothing but control characters, so any difference means the name
        // holds one. The messages use the visible form so that such a name cannot disturb the
        // terminal.
        if (name != m.name) return "member '" + name + "' has a control character in its name";
        if (m.link) return "member '" + name + "' is a symbolic link";
        if (m.special) return "member '" + name + "' is neither a file nor a folder";
        if (m.encrypted) return "member '" + name + "' is encrypted (it needs a password)";
        // Dividing the size avoids the overflow that multiplying the packed size could bring. The
        // remainder is dropped: were the highest ratio 100, a member of 1000 packed bytes could
        // grow to 100099 bytes but not to 100100. Members up to kArchiveRatioFrom are spared this
        // test, as small repetitive files pack very tightly.
        if (m.size > kArchiveRatioFrom && m.size / kArchiveRatioMax > m.packed) {
            return InstallFormat(
                "member '%s' would grow from %llu to %llu bytes, more than %llu "
                "times its packed size",
                name.c_str(), static_cast<unsigned long long>(m.packed),
                static_cast<unsigned long long>(m.size),
                static_cast<unsigned long long>(kArchiveRatioMax));
        }
        total += m.size;  // at most 65535 members of under 4 GiB each: no overflow
    }
    if (total > kArchiveUnpackedMax) {
        return "it would unpack to " + Mib(total) + ", more than the " + Mib(kArchiveUnpackedMax) +
               " an archive may hold";
    }
    return "";
}

// The steps go from cheap to dear: list the names, read the directory, judge the members, and only
// then, with test set, unpack everything to count it. *count is set only on success.
int ArchiveCheck(Installer& in, const std::string& folder, const std::string& fileName, bool test,
                 size_t* count) {
    std::string path = folder + "/" + fileName;
    std::string names;
    int status = RunUnzip(in, {"-Z1", fileName}, folder, &names);
    if (status < 0) return -1;
    // Status 1 goes on, since unzip also warns about an empty archive, which is allowed.
    if (status >= 2) {
        InstallErrorPause(in, InstallFormat("Unable to read archive (%s):\n\n%s",
                                            UnzipStatusText(status).c_str(), path.c_str()));
        return -1;
    }
    // The directory is read from the archive itself; no archive of ours comes near this size.
    std::string bytes;
    std::vector<ArchiveMember> members;
    OsFileInfo info;
    // The order counts: the size has to be known and within bounds before the whole archive is
    // read into memory.
    if (names.size() > kListingMax || OsFileInfoGet(path, true, &info) != 0 ||
        info.size > kArchiveUnpackedMax || OsFileReadAll(path, &bytes) != 0 ||
        !ArchiveListingParse(names, bytes, &members)) {
        InstallErrorPause(in, "Unable to list the members of archive:\n\n" + path);
        return -1;
    }
    std::string refusal = ArchiveMembersRefusal(members);
    if (!refusal.empty()) {
        InstallErrorPause(in, "Archive refused: " + refusal + ":\n\n" + path);
        return -1;
    }
    uint64_t declared = 0;
    // This sum cannot overflow, as ArchiveMembersRefusal has already held the total to
    // kArchiveUnpackedMax.
    for (const ArchiveMember& m : members) declared += m.size;
    if (test && !members.empty() && ArchiveTest(in, folder, fileName, path, declared) != 0)
        return -1;
    if (count) *count = members.size();
    return 0;
}

// In a dry run no unzip is started and the current folder does not change, but the banner, the
// printed command and the log lines still come out, so the run can be followed step by step.
int ArchiveUnpack(Installer& in, const InstallArchive& archive) {
    std::string subfolder = archive.subfolder;
    std::string banner = subfolder;
    for (char& c : banner) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    InstallBanner("Installing files: " + banner);

    std::string fileName = ArchiveName(*in.edition, archive) + ".zip";
    std::string folder = in.stage + "/" + subfolder;
    std::string copy = folder + "/" + fileName;
    // The copy goes into the very folder it is unpacked in, so unzip gets a bare file name and its
    // members land beside it.
    if (InstallCopyFile(in, in.source + "/" + fileName, copy) != 0) return -1;
    if (InstallMakeWritable(in, copy) != 0) return -1;

    if (!in.dryRun && OsSetCurrentFolder(folder) != 0) {
        InstallErrorPause(in, InstallFormat("Unable to UNZIP  '%s'  in directory:\n\n%s", kUnzip,
                                            folder.c_str()));
        return -1;
    }
    InstallLogWrite(in, "Changed to directory:\n\n" + folder);

    // The copy is what is unpacked: its members are judged again, whatever became of the source
    // since it was tested whole. A copy that would still fail or overrun its listing now fails
    // in the stage, which is then deleted.
    size_t members = 1;
    if (!in.dryRun && ArchiveCheck(in, folder, fileName, /*test=*/false, &members) != 0) return -1;
    // members keeps its starting value of 1 in a dry run, where nothing was counted, so this
    // branch is not taken by mistake.
    if (members == 0) {
        // unzip calls an empty archive a warning; a sub-folder with nothing to install yet is none.
        std::string empty = "Nothing to unzip, the archive is empty:\n\n" + copy;
        InstallPrint("\n" + empty + "\n");
        InstallLogWrite(in, empty);
        // Nothing was unpacked, so there are no modes to settle; the copy still has to go, or it
        // would be left in the stage.
        return InstallDeleteFile(in, copy);
    }
    InstallPrint("\n" + std::string(kUnzip) + " -o -q " + fileName + "\n");
    int status = 0;
    if (!in.dryRun) {
        // -o overwrites without asking, so the run cannot stop at a question; -q keeps unzip from
        // naming each file.
        std::vector<std::string> args{"-o", "-q"};
        args.insert(args.end(), kNoPassword.begin(), kNoPassword.end());
        args.push_back(fileName);
        status = RunUnzip(in, args, folder, nullptr);
        if (status < 0) return -1;
    }
    if (status >= 2) {
        InstallErrorPause(in, InstallFormat("Unable to unzip (%s):\n\n%s",
                                            UnzipStatusText(status).c_str(), copy.c_str()));
        return -1;
    }
    // After a warning the installation goes on, but the user and the log are both told.
    if (status == 1) {
        std::string warning = "Unzip warning (unzip status 1):\n\n" + copy;
        InstallPrint("\n" + warning + "\n\n");
        InstallLogWrite(in, warning);
    }
    InstallLogWrite(in, "Unziped:\n\n" + copy);
    InstallDebugPause(in);
    // The copy goes before the tree is settled, so the step below sees only what came out of the
    // archive.
    if (InstallDeleteFile(in, copy, in.dryRun) != 0) return -1;

    // unzip may have made what its listing hid (a link from a system whose modes it reads its
    // own way) and gives the modes the archive holds: both are settled before anything goes on.
    std::string found;
    // found tells the two failures apart: when it is set it names the thing that may not be there,
    // and when it is empty a mode could not be changed and errno says why.
    if (!in.dryRun && InstallTreeSettle(folder, &found) != 0) {
        if (!found.empty()) {
            InstallErrorPause(in,
                              InstallFormat("Archive refused: it unpacked '%s', which is "
                                            "neither a file nor a folder:\n\n%s",
                                            found.c_str(), (in.source + "/" + fileName).c_str()));
        } else {
            InstallErrorPause(in, InstallFormat("Unable to change file mode in:\n\n%s\n\n%s",
                                                folder.c_str(), std::strerror(errno)));
        }
        return -1;
    }
    InstallLogWrite(in, "Set modes (folders 0755, files 0644, programs 0755):\n\n" + folder);
    return 0;
}
