#include "setup/installer/install_archive.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/os/env.h"
#include "platform/os/process.h"
#include "setup/installer/install_console.h"
#include "setup/installer/install_files.h"
#include "setup/installer/install_log.h"

namespace {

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

// Runs unzip in folder with args; its standard output in *out. The status, or -1 after the
// message when it cannot be started.
int RunUnzip(const std::vector<std::string>& args, const std::string& folder, std::string* out) {
    std::vector<std::string> argv{kUnzip};
    argv.insert(argv.end(), args.begin(), args.end());
    int status = OsProcessRun(argv, folder, out, kListingMax);
    if (status < 0) {
        InstallErrorPause(InstallFormat("Unable to run '%s' (Debian package unzip) in:\n\n%s\n\n%s",
                                        kUnzip, folder.c_str(), std::strerror(errno)));
    }
    return status;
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

bool ArchiveListingParse(std::string_view names, std::string_view listing,
                         std::vector<ArchiveMember>* members) {
    members->clear();
    // "Zip file size: 578 bytes, number of entries: 6", then one line per entry.
    constexpr std::string_view kCount = "number of entries: ";
    std::vector<std::string_view> lines = Lines(listing);
    size_t at = 0;
    while (at < lines.size() && lines[at].find(kCount) == std::string_view::npos) at++;
    if (at == lines.size()) return false;
    std::string_view countText = lines[at].substr(lines[at].find(kCount) + kCount.size());
    size_t count = 0;
    size_t digits = 0;
    while (digits < countText.size() &&
           std::isdigit(static_cast<unsigned char>(countText[digits]))) {
        if (count > 10000000) return false;
        count = count * 10 + static_cast<size_t>(countText[digits] - '0');
        digits++;
    }
    if (digits == 0 || digits != countText.size()) return false;
    if (count == 0) return true;  // unzip -Z1 says "Empty zipfile." then
    if (lines.size() - at - 1 < count) return false;
    std::vector<std::string_view> nameLines = Lines(names);
    if (nameLines.size() != count) return false;
    for (size_t i = 0; i < count; i++) {
        std::string_view entry = lines[at + 1 + i];
        members->push_back({std::string(nameLines[i]), !entry.empty() && entry.front() == 'l'});
    }
    return true;
}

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

int ArchiveCheck(const std::string& folder, const std::string& fileName, size_t* count) {
    std::string path = folder + "/" + fileName;
    std::string listing;
    int status = RunUnzip({"-Z", "-s", fileName}, folder, &listing);
    if (status < 0) return -1;
    if (status >= 2) {
        InstallErrorPause(
            InstallFormat("Unable to read archive (unzip status %d):\n\n%s", status, path.c_str()));
        return -1;
    }
    std::string names;
    status = RunUnzip({"-Z1", fileName}, folder, &names);
    if (status < 0) return -1;
    std::vector<ArchiveMember> members;
    if (status >= 2 || listing.size() > kListingMax || names.size() > kListingMax ||
        !ArchiveListingParse(names, listing, &members)) {
        InstallErrorPause("Unable to list the members of archive:\n\n" + path);
        return -1;
    }
    for (const ArchiveMember& m : members) {
        if (!ArchiveMemberSafe(m.name)) {
            InstallErrorPause(InstallFormat(
                "Archive refused: member '%s' would be unpacked outside its folder:\n\n%s",
                m.name.c_str(), path.c_str()));
            return -1;
        }
        if (m.link) {
            InstallErrorPause(
                InstallFormat("Archive refused: member '%s' is a symbolic link:\n\n%s",
                              m.name.c_str(), path.c_str()));
            return -1;
        }
    }
    if (count) *count = members.size();
    return 0;
}

int ArchiveUnpack(Installer& in, const InstallArchive& archive) {
    std::string subfolder = archive.subfolder;
    std::string banner = subfolder;
    for (char& c : banner) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    InstallBanner("Installing files: " + banner);

    std::string fileName = ArchiveName(*in.edition, archive) + ".zip";
    std::string folder = in.target + "/" + subfolder;
    std::string copy = folder + "/" + fileName;
    if (InstallCopyFile(in, in.source + "/" + fileName, copy) != 0) return -1;
    if (InstallMakeWritable(in, copy) != 0) return -1;

    if (!in.dryRun && OsSetCurrentFolder(folder) != 0) {
        InstallErrorPause(
            InstallFormat("Unable to UNZIP  '%s'  in directory:\n\n%s", kUnzip, folder.c_str()));
        return -1;
    }
    InstallLogWrite(in, "Changed to directory:\n\n" + folder);

    // The copy is what is unpacked: its members are judged again, whatever became of the source.
    size_t members = 1;
    if (!in.dryRun && ArchiveCheck(folder, fileName, &members) != 0) {
        InstallDeleteFile(in, copy);
        return -1;
    }
    if (members == 0) {
        // unzip calls an empty archive a warning; a sub-folder with nothing to install yet is none.
        std::string empty = "Nothing to unzip, the archive is empty:\n\n" + copy;
        InstallPrint("\n" + empty + "\n");
        InstallLogWrite(in, empty);
        return InstallDeleteFile(in, copy);
    }
    InstallPrint("\n" + std::string(kUnzip) + " -o -q " + fileName + "\n");
    int status = 0;
    if (!in.dryRun) {
        status = RunUnzip({"-o", "-q", fileName}, folder, nullptr);
        if (status < 0) {
            InstallDeleteFile(in, copy);
            return -1;
        }
    }
    if (status >= 2) {
        InstallErrorPause(
            InstallFormat("Unable to unzip (unzip status %d):\n\n%s", status, copy.c_str()));
        InstallDeleteFile(in, copy);
        return -1;
    }
    if (status == 1) {
        std::string warning = "Unzip warning (unzip status 1):\n\n" + copy;
        InstallPrint("\n" + warning + "\n\n");
        InstallLogWrite(in, warning);
    }
    InstallLogWrite(in, "Unziped:\n\n" + copy);
    InstallDebugPause(in);
    return InstallDeleteFile(in, copy, in.dryRun);
}
