// The edition's archives: which there are, where each is unpacked, the check of their members,
// and unpacking one with Debian's unzip (started with an argument vector, waited for).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "setup/installer/installer.h"

struct InstallArchive {
    const char* suffix;     // after the edition letter: "E-bin" makes TE-bin.zip
    const char* subfolder;  // below the target, the name the editions read
    bool tolmarOnly;
};

// The edition's archives in the order they are unpacked.
std::vector<InstallArchive> ArchivesOf(const InstallEdition& edition);
// "TE-bin" and the like, without ".zip".
std::string ArchiveName(const InstallEdition& edition, const InstallArchive& archive);
// The sub-folders to make below the target, parents first ("Templates" before "Templates/C").
std::vector<std::string> ArchiveSubfolders(const InstallEdition& edition);

struct ArchiveMember {
    std::string name;
    bool link = false;
};
// The members from unzip's two listings of one archive: names, one a line (unzip -Z1), and the
// short listing (unzip -Z -s), whose entry lines tell links. False when the two do not agree on
// the count or the short listing has no entry count.
bool ArchiveListingParse(std::string_view names, std::string_view listing,
                         std::vector<ArchiveMember>* members);
// A member that unpacks inside its folder: not empty, not absolute, no ".." part ('\' counts as a
// separator too, as unzip reads it in archives made on other systems).
bool ArchiveMemberSafe(std::string_view name);
// Lists the archive fileName in folder and judges its members; their count in *count. 0, or -1
// after the message.
int ArchiveCheck(const std::string& folder, const std::string& fileName, size_t* count = nullptr);
// Copies the archive into its sub-folder, unpacks it there and deletes the copy. 0, or -1 after
// the message.
int ArchiveUnpack(Installer& in, const InstallArchive& archive);
