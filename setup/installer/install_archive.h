// The edition's archives: which there are, where each is unpacked, the check of their members,
// and unpacking one with Debian's unzip (started with an argument vector, waited for).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "setup/installer/installer.h"

struct InstallArchive {
    const char* suffix;     // after the edition letter: "E-bin" makes TE-bin.zip
    const char* subfolder;  // below the target, the name the editions read
    bool tolmarOnly;
};

// What one archive may unpack to, and how many times its packed size a member above
// kArchiveRatioFrom may grow: the editions' archives stay far below both, a zip bomb does not.
inline constexpr uint64_t kArchiveUnpackedMax = uint64_t{512} << 20;
inline constexpr uint64_t kArchiveRatioMax = 100;
inline constexpr uint64_t kArchiveRatioFrom = uint64_t{1} << 20;

// The edition's archives in the order they are unpacked.
std::vector<InstallArchive> ArchivesOf(const InstallEdition& edition);
// "TE-bin" and the like, without ".zip".
std::string ArchiveName(const InstallEdition& edition, const InstallArchive& archive);
// The sub-folders to make below the target, parents first ("Templates" before "Templates/C").
std::vector<std::string> ArchiveSubfolders(const InstallEdition& edition);
// The top sub-folders ("Templates", not "Templates/C"): what the install consists of.
std::vector<std::string> ArchiveTopFolders(const InstallEdition& edition);

struct ArchiveMember {
    std::string name;
    bool link = false;       // its mode says symbolic link, whatever system made the archive
    bool special = false;    // its mode says something else that is neither file nor folder
    bool encrypted = false;  // unzip would ask for a password
    uint64_t packed = 0;     // its compressed size
    uint64_t size = 0;       // its size once unpacked, as the archive says
};
// The members of an archive from its bytes (its central directory), checked against unzip's
// listing of their names (unzip -Z1, one a line): false when the directory cannot be read or
// the two do not agree, so that what is judged is what unzip will unpack.
bool ArchiveListingParse(std::string_view names, std::string_view bytes,
                         std::vector<ArchiveMember>* members);
// A member that unpacks inside its folder: not empty, not absolute, no ".." part ('\' counts as a
// separator too, as unzip reads it in archives made on other systems).
bool ArchiveMemberSafe(std::string_view name);
// Why the members may not be unpacked ("" when they may): a place outside the folder, a name
// holding a control character, a link or other special member, an encrypted one, a member that
// grows more than kArchiveRatioMax times, or more than kArchiveUnpackedMax in all.
std::string ArchiveMembersRefusal(const std::vector<ArchiveMember>& members);
// Lists the archive fileName in folder and judges its members; with test, then tests it whole
// (unzip -t) and counts what it unpacks to, all without writing a file. The member count in
// *count. 0, or -1 after the message.
int ArchiveCheck(Installer& in, const std::string& folder, const std::string& fileName, bool test,
                 size_t* count = nullptr);
// Copies the archive into its sub-folder of the stage, unpacks it there, deletes the copy and
// settles what it unpacked (files and folders only, the installer's modes). 0, or -1 after the
// message.
int ArchiveUnpack(Installer& in, const InstallArchive& archive);
