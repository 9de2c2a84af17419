/*
 * Copies a file into a recycle folder beside it before a deletion, and brings such a copy back
 * later. FileRecycle deletes nothing itself: its result tells the caller whether the deletion may
 * go on. FileRestore finds the original place from the path alone, one folder above the recycle
 * folder, so no record of where a file came from is needed. Both copy through CopyReplacing, which
 * keeps links as links.
 */
#include "core/files/filerecycle.h"

#include <cstdio>

#include "core/files/flist.h"
#include "core/profiles/path.h"
#include "core/session/ask.h"
#include "core/session/cmdtables.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

// Folders whose files are deleted for good: the recycle folder itself, backups and labels.
bool NeverRecycledInto(const std::string& folder) {
    std::string last = OsBaseName(folder);
    return last == kRecycleFolder || last == "$BackupFiles" || last == "$LabelFiles";
}

bool IsLink(const std::string& path) {
    OsFileInfo info;
    return OsFileInfoGet(path, false, &info) == 0 && info.type == OS_TYPE_LINK;
}

// A copy that replaces whatever the target holds; a link is copied as a link.
int CopyReplacing(const std::string& src, const std::string& dst) {
    return IsLink(src) ? OsLinkCopy(src, dst, true) : OsFileCopy(src, dst, true);
}

}  // namespace

// A path that is not fully qualified, or a folder exempt from recycling, gives 0 with no copy
// made; a recycle folder or copy that fails gives -1.
int FileRecycle(Session* s, const std::string& path) {
    bool tolmar = SessionIsTolmar(s);
    if (!PathIsFullyQualified(path)) {
        ShowMsg(s, "",
                "Unable to save file in sub-directory '%s', path must be in form '/...'\n\n%s",
                kRecycleFolder, path.c_str());
        return 0;
    }
    std::string folder = OsDirName(path);
    if (NeverRecycledInto(folder)) {
        ShowMsg(s, tolmar ? "RECYCLE01" : "FILESERV22",
                "Files deleted from this directory will not be recycled:\n\n%s", folder.c_str());
        return 0;
    }
    std::string bin = OsPathJoin(folder, kRecycleFolder);
    // Only a real folder keeps copies: a link planted under that name is never followed.
    OsFileInfo info;
    // True only when this call creates the folder, so a folder already there is not added to the
    // list again.
    bool made = !OsExists(bin) && OsMakeDir(bin, 0777) == 0;
    // The false asks about the name itself, as in IsLink, so a link to a folder shows up as a link
    // and is refused.
    bool usable = made || (OsFileInfoGet(bin, false, &info) == 0 && info.type == OS_TYPE_DIR);
    if (!usable) {
        if (tolmar)
            ShowMsg(s, "", "Unable to create sub-directory '%s', file not saved:\n\n%s",
                    kRecycleFolder, path.c_str());
        else
            ShowMsg(
                s, "",
                "Unable to create sub-directory, file not saved.\n\nDirectory:  %s\n\nFile:  %s",
                kRecycleFolder, path.c_str());
        return -1;
    }
    // Failing to open the list does not stop the recycling.
    if (made) {
        if (OptionsFilePtr list = OptionsFileOpen(s, "PathsDeletedFiles.txt", "a"))
            std::fprintf(list.get(), "%s\n", bin.c_str());
    }
    // The copy keeps the base name, so /a/b.txt goes to /a/$DeletedFiles/b.txt and replaces a copy
    // kept there earlier under that name.
    if (CopyReplacing(path, OsPathJoin(bin, OsBaseName(path))) != 0) {
        ShowMsg(s, "", "Unable to save file in sub-directory '%s':\n\n%s", kRecycleFolder,
                path.c_str());
        return -1;
    }
    return 0;
}

int FileRestore(Session* s, const std::string& path) {
    if (!PathIsFullyQualified(path)) {
        ShowMsg(s, "", "File not restored.\n\nPath must be in form '/...'\n\n%s", path.c_str());
        return -1;
    }
    std::string bin = OsDirName(path);
    if (OsBaseName(bin) != kRecycleFolder) {
        ShowMsg(s, "",
                "File not restored.\n\nRestore can only be applied to files in sub-directory "
                "'%s'.\n\n%s",
                kRecycleFolder, path.c_str());
        return -1;
    }
    // Two levels up: /a/$DeletedFiles/b.txt gives bin /a/$DeletedFiles and target /a/b.txt.
    std::string target = OsPathJoin(OsDirName(bin), OsBaseName(path));
    if (OsExists(target)) {
        AskYesNo(s, "File already exists:\n\n" + target + "\n\nOK to overwrite?");
        // An answer other than YES leaves both files as they are.
        if (VarGet(s, "ZYESNOANSWER") != "YES") return -1;
    }
    if (CopyReplacing(path, target) != 0) {
        ShowMsg(s, "", "File not restored.\n\nUnable to copy to original directory.\n\n%s",
                target.c_str());
        return -1;
    }
    // The recycled copy goes only after the copy back succeeded. If it can't be removed the
    // restore still counts as done, and its list entry stays because the file does.
    if (OsRemoveFile(path) == 0) {
        if (DirEntry* e = FlistEntryFind(s, path)) FlistEntryRemove(s, e);
    }
    return 0;
}
