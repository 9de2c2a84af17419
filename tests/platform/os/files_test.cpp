// Files and folders of the OS layer: the write lock of an open file description, whole reads,
// modification times, folders made once or with their parents, deletion, the working folder and
// temporary files written over a target as streams.
#include "platform/os/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/os/env.h"
#include "platform/os/tempfile.h"
#include "tests/support/harness.h"

namespace {

// Callers compare the whole list, so a temporary file left behind fails a test as an extra name.
std::vector<std::string> FolderNames(const std::string& dir) {
    std::vector<std::string> names;
    OsDirNames(dir, false, &names);
    return names;
}

}  // namespace

TEST(OsFileLock, SecondDescriptionIsRefusedUntilTheFirstCloses) {
    TestSession t;
    std::string path = t.WriteFile("f.txt", "abc");
    bool locked = false;
    int first = OsFileOpenLocked(path, false, &locked);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(locked);

    // The lock belongs to the open file description: the same process is refused as well.
    bool again = true;
    // Cleared first, so that the EWOULDBLOCK checked below must come from the refused open.
    errno = 0;
    EXPECT_EQ(OsFileOpenLocked(path, false, &again), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
    // The flag went in as true, so false here proves that a refused call writes it too.
    EXPECT_FALSE(again);
    // Reading is not locked out.
    int reader = OsFileOpenRead(path);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(OsFileClose(reader), 0);

    EXPECT_EQ(OsFileClose(first), 0);
    // With the first descriptor closed its description is gone and the lock with it, so the same
    // call now succeeds.
    int second = OsFileOpenLocked(path, false, &again);
    ASSERT_GE(second, 0);
    EXPECT_TRUE(again);
    OsFileClose(second);
    EXPECT_EQ(t.ReadFile(path), "abc");  // opening for writing changes nothing
}

TEST(OsFileLock, CreateMakesAMissingFileOnly) {
    TestSession t;
    std::string path = t.root() + "/new.txt";
    bool locked = false;
    errno = 0;
    // Without the create flag a missing file is an error, and the attempt must not leave an empty
    // file behind.
    EXPECT_EQ(OsFileOpenLocked(path, false, &locked), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(OsExists(path));

    int fd = OsFileOpenLocked(path, true, &locked);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(locked);
    OsFileInfo info;
    ASSERT_EQ(OsFileInfoOf(fd, &info), 0);
    EXPECT_EQ(info.type, OS_TYPE_FILE);
    EXPECT_EQ(info.size, 0u);
    // The file is asked for with 0666 and the umask takes its bits away: a umask of 022 gives
    // 0644. The mode field is compared whole, so it holds permission bits without the file type.
    EXPECT_EQ(info.mode, 0666 & ~OsUmask());
    OsFileClose(fd);

    // An existing file is opened as it is, never truncated.
    t.WriteFile("new.txt", "kept");
    fd = OsFileOpenLocked(path, true, &locked);
    ASSERT_GE(fd, 0);
    OsFileClose(fd);
    EXPECT_EQ(t.ReadFile(path), "kept");
}

TEST(OsFileRead, ReadFullFillsTheBufferOrStopsAtTheEnd) {
    TestSession t;
    std::string bytes(100000, 'x');
    // A repeating alphabet rather than one letter, so that a read from the wrong offset shows.
    // Byte 60000 is an 's' (60000 % 26 is 18), while the file starts with an 'a'.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    std::string path = t.WriteFile("big.txt", bytes);
    int fd = OsFileOpenRead(path);
    ASSERT_GE(fd, 0);
    std::string got(60000, '\0');
    EXPECT_EQ(OsReadFull(fd, got.data(), got.size()), 60000);
    EXPECT_EQ(got, bytes.substr(0, 60000));
    // Only 40000 of the 100000 bytes are left, so the call returns a short count instead of an
    // error. The next call, already at the end, returns 0; -1 is kept for failures such as a bad
    // descriptor.
    EXPECT_EQ(OsReadFull(fd, got.data(), got.size()), 40000);
    // Just the first 40000 bytes belong to this read; the buffer is still 60000 long, so the rest
    // must be left out of the comparison.
    EXPECT_EQ(got.substr(0, 40000), bytes.substr(60000));
    EXPECT_EQ(OsReadFull(fd, got.data(), got.size()), 0);
    OsFileClose(fd);
    EXPECT_EQ(OsReadFull(-1, got.data(), got.size()), -1);
    EXPECT_EQ(OsFileOpenRead(t.root() + "/none"), -1);
}

TEST(OsFileTimes, ModificationTimeInNanosecondsByPathAndDescriptor) {
    TestSession t;
    std::string path = t.WriteFile("f.txt", "x");
    // utimensat takes the access time first and the modification time second. The two differ, so
    // fields filled the wrong way round would be noticed.
    struct timespec times[2] = {{1000000000, 0}, {1234567890, 123456789}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    OsFileInfo byPath;
    ASSERT_EQ(OsFileInfoGet(path, true, &byPath), 0);
    EXPECT_EQ(byPath.modified, 1234567890);
    // Seconds and fraction in one number: 1234567890 * 1000000000 + 123456789. It needs 64 bits.
    EXPECT_EQ(byPath.modifiedNs, 1234567890123456789LL);
    EXPECT_EQ(byPath.accessed, 1000000000);

    int fd = OsFileOpenRead(path);
    ASSERT_GE(fd, 0);
    OsFileInfo byFd;
    ASSERT_EQ(OsFileInfoOf(fd, &byFd), 0);
    OsFileClose(fd);
    EXPECT_EQ(byFd.modifiedNs, byPath.modifiedNs);
    EXPECT_EQ(byFd.size, 1u);
    EXPECT_EQ(byFd.inode, byPath.inode);

    // A link followed gives its file's time; unfollowed, its own facts.
    std::string link = t.root() + "/link";
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
    OsFileInfo followed, itself;
    ASSERT_EQ(OsFileInfoGet(link, true, &followed), 0);
    // The second argument decides whether a link is followed; with false the facts are those of
    // the link, hence the link type below.
    ASSERT_EQ(OsFileInfoGet(link, false, &itself), 0);
    EXPECT_EQ(followed.modifiedNs, byPath.modifiedNs);
    EXPECT_EQ(itself.type, OS_TYPE_LINK);

    errno = 0;
    OsFileInfo none;
    EXPECT_EQ(OsFileInfoGet(t.root() + "/none", true, &none), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(OsFileInfoOf(-1, &none), -1);
}

TEST(OsFolders, OneFolderRefusesAnExistingNameAFolderPathAcceptsIt) {
    TestSession t;
    std::string dir = t.root() + "/a";
    EXPECT_EQ(OsMakeDir(dir, 0755), 0);
    EXPECT_TRUE(OsIsDir(dir));
    errno = 0;
    EXPECT_EQ(OsMakeDir(dir, 0755), -1);
    EXPECT_EQ(errno, EEXIST);
    // The folder x is missing, so the call fails, and it must not create x on the way.
    EXPECT_EQ(OsMakeDir(t.root() + "/x/y", 0755), -1);  // no parents
    EXPECT_FALSE(OsExists(t.root() + "/x"));

    EXPECT_EQ(OsMakeDirs(t.root() + "/x/y/z", 0700), 0);
    EXPECT_TRUE(OsIsDir(t.root() + "/x/y/z"));
    // Repeating the call on a full path that exists is a success, unlike OsMakeDir, so callers
    // need not test for the folder first.
    EXPECT_EQ(OsMakeDirs(t.root() + "/x/y/z", 0700), 0);
    // This folder was made with 0755; asking with a different mode is still accepted.
    EXPECT_EQ(OsMakeDirs(dir, 0700), 0);
    std::string file = t.WriteFile("f", "x");
    // Existing is not enough: a plain file as the last part of the path, or in the middle of it as
    // in the next call, is refused.
    EXPECT_EQ(OsMakeDirs(file, 0700), -1);
    EXPECT_EQ(OsMakeDirs(file + "/sub", 0700), -1);
    EXPECT_EQ(OsMakeDirs("", 0700), -1);
}

TEST(OsFolders, RemoveFileTakesFilesAndLinksNeverFolders) {
    TestSession t;
    std::string file = t.WriteFile("d/f.txt", "x");
    std::string dir = t.root() + "/d";
    std::string link = t.root() + "/link";
    // The link points to a folder on purpose: removal has to act on the link's own name and not be
    // refused because of what lies behind it.
    ASSERT_EQ(symlink(dir.c_str(), link.c_str()), 0);

    errno = 0;
    EXPECT_EQ(OsRemoveFile(dir), -1);
    // Linux's unlink reports EISDIR for a folder, where POSIX names EPERM, so the value expected
    // here is the Linux one.
    EXPECT_EQ(errno, EISDIR);
    EXPECT_TRUE(OsIsDir(dir));
    EXPECT_EQ(OsRemoveFile(link), 0);  // the link goes, its folder stays
    EXPECT_FALSE(OsExists(link));
    EXPECT_EQ(OsRemoveFile(file), 0);
    EXPECT_FALSE(OsExists(file));
    EXPECT_EQ(OsRemoveFile(file), -1);
    // This works only because f.txt was removed above; a folder must be empty to be removed.
    EXPECT_EQ(OsRemoveDir(dir), 0);
}

TEST(OsFolders, RenameNeverReplacesAFileAFolderOrALink) {
    TestSession t;
    std::string a = t.WriteFile("d/a.txt", "a");
    std::string b = t.WriteFile("d/b.txt", "b");
    std::string sub = t.root() + "/d/sub";
    ASSERT_EQ(OsMakeDir(sub, 0777), 0);
    std::string link = t.root() + "/d/link";
    // The target does not exist, so a test for existence that follows links would call this name
    // free and the rename would destroy the link.
    ASSERT_EQ(symlink("nowhere", link.c_str()), 0);

    // A plain rename would silently replace the file and the link. Here all three kinds of taken
    // name give the same error, EEXIST, and a stays in place for the successful rename further
    // down.
    for (const std::string& taken : {b, sub, link}) {
        errno = 0;
        EXPECT_EQ(OsRenameNoReplace(a, taken), -1) << taken;
        EXPECT_EQ(errno, EEXIST) << taken;
    }
    std::string kept;
    ASSERT_EQ(OsFileReadAll(b, &kept), 0);
    EXPECT_EQ(kept, "b");
    EXPECT_EQ(OsRenameNoReplace(a, t.root() + "/d/c.txt"), 0);
    EXPECT_FALSE(OsExists(a));
    EXPECT_EQ(OsRenameNoReplace(sub, t.root() + "/d/sub2"), 0);  // folders rename too
    EXPECT_TRUE(OsIsDir(t.root() + "/d/sub2"));
}

TEST(OsEnv, CurrentFolderIsTheWorkingFolder) {
    TestSession t;
    std::string before = OsCurrentFolder();
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(chdir(t.root().c_str()), 0);
    std::string here = OsCurrentFolder();
    // The working folder belongs to the whole process, so it is put back before the comparison;
    // otherwise a failure would leave later tests in a folder of this session.
    ASSERT_EQ(chdir(before.c_str()), 0);
    // The root is resolved because the system reports the working folder with links already
    // followed, and the temporary root may itself be reached through one.
    EXPECT_EQ(here, OsResolvePath(t.root()));
}

// A link to a file not made yet resolves to that file, so that writing it keeps the link.
TEST(OsPaths, DanglingLinkResolvesToItsTarget) {
    TestSession t;
    t.WriteFile("l/keep", "");
    // Resolved once at the start, so that links in the path of the root cannot make the expected
    // strings differ.
    std::string folder = OsResolvePath(t.root() + "/l");
    // The folder sub is never made, so "sub/.." has to be dropped from the text of the path.
    // Resolving b goes to a, then to sub/../target.txt, and ends at target.txt in the same folder.
    ASSERT_EQ(symlink("sub/../target.txt", (folder + "/a").c_str()), 0);
    ASSERT_EQ(symlink("a", (folder + "/b").c_str()), 0);
    // This link names itself, so following it never reaches a file and the resolver has to give
    // up.
    ASSERT_EQ(symlink("loop", (folder + "/loop").c_str()), 0);
    EXPECT_EQ(OsResolvePath(folder + "/b"), folder + "/target.txt");
    EXPECT_EQ(OsResolvePath(folder + "/missing"), folder + "/missing");
    EXPECT_EQ(OsResolvePath(folder + "/loop"), "");
}

TEST(OsTempFile, StreamCommitReplacesTheTargetAndKeepsItsMode) {
    TestSession t;
    std::string target = t.WriteFile("out/f.txt", "old");
    // 0640 is unlike the mode a new file usually gets, so finding it after the commit shows that
    // it was carried over from the old target.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    std::string temp;
    std::FILE* f = OsTempBesideStream(target, "w", &temp);
    ASSERT_NE(f, nullptr);
    // The temporary file must share the target's folder, since a rename can replace a file in one
    // step only within one file system.
    EXPECT_EQ(OsDirName(temp), OsDirName(target));
    std::fputs("new text\n", f);
    EXPECT_EQ(t.ReadFile(target), "old");  // nothing reaches the target before the commit
    // The text was not flushed, so the commit must write out what the stream still holds before
    // the target changes. It also takes over the stream: nothing here closes f afterwards.
    EXPECT_EQ(OsTempCommitStream(f, temp, target), 0);
    EXPECT_EQ(t.ReadFile(target), "new text\n");
    OsFileInfo info;
    ASSERT_EQ(OsFileInfoGet(target, true, &info), 0);
    EXPECT_EQ(info.mode, 0640u);
    EXPECT_EQ(FolderNames(t.root() + "/out"), std::vector<std::string>{"f.txt"});
}

TEST(OsTempFile, UnnamedFileHasNoNameUntilCommitted) {
    TestSession t;
    std::string target = t.WriteFile("u/f.txt", "old");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    std::string temp;
    int fd = OsTempBeside(target, &temp, true);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "new", 3), 3);
    // A link count of 0 means that the open file has no name in any folder. Where that is not
    // supported the temporary file has a name, and the listing check is skipped.
    struct stat st {};
    ASSERT_EQ(fstat(fd, &st), 0);
    // Where the file system has unnamed files, nothing but the target is in the folder yet.
    if (st.st_nlink == 0) {
        EXPECT_EQ(FolderNames(t.root() + "/u"), std::vector<std::string>{"f.txt"});
    }
    // The commit ends the use of the descriptor, as OsTempAbandon does below; the test closes it
    // in neither case.
    EXPECT_EQ(OsTempCommit(fd, temp, target), 0);
    EXPECT_EQ(t.ReadFile(target), "new");
    OsFileInfo info;
    ASSERT_EQ(OsFileInfoGet(target, true, &info), 0);
    EXPECT_EQ(info.mode, 0640u);
    EXPECT_EQ(FolderNames(t.root() + "/u"), std::vector<std::string>{"f.txt"});

    // Given up: nothing is left either way.
    fd = OsTempBeside(target, &temp, true);
    ASSERT_GE(fd, 0);
    OsTempAbandon(fd, temp);
    EXPECT_EQ(FolderNames(t.root() + "/u"), std::vector<std::string>{"f.txt"});
    EXPECT_EQ(t.ReadFile(target), "new");
}

TEST(OsTempFile, FailuresLeaveTheTargetAndNoTemporary) {
    TestSession t;
    const std::string base = t.root() + "/w";
    ASSERT_EQ(OsMakeDir(base, 0755), 0);
    std::string temp = "unchanged";
    // The folder for the temporary file is missing, so nothing can be opened. The name is written
    // only on success, which the untouched "unchanged" shows.
    EXPECT_EQ(OsTempBesideStream(base + "/none/f.txt", "w", &temp), nullptr);
    EXPECT_EQ(temp, "unchanged");
    EXPECT_EQ(OsTempBesideStream(base + "/f.txt", "bad mode", &temp), nullptr);
    EXPECT_EQ(temp, "unchanged");
    // The call with the bad mode had a usable folder, so an empty listing proves that it left no
    // file there.
    EXPECT_TRUE(FolderNames(base).empty());

    // A commit over a folder fails: the folder stays and the temporary file goes.
    std::string dir = base + "/dir";
    ASSERT_EQ(OsMakeDir(dir, 0755), 0);
    // A file inside keeps the folder from being empty, so no rename could take its place.
    t.WriteFile("w/dir/keep", "x");
    // Opening succeeds even though the target is a folder, because the temporary file goes beside
    // it, into base. The error comes only at the commit, which then has to delete that file.
    std::FILE* f = OsTempBesideStream(dir, "w", &temp);
    ASSERT_NE(f, nullptr);
    std::fputs("text", f);
    EXPECT_EQ(OsTempCommitStream(f, temp, dir), -1);
    EXPECT_TRUE(OsIsDir(dir));
    EXPECT_EQ(FolderNames(base), std::vector<std::string>{"dir"});

    // OsWriteFileWhole returns the error number itself and 0 on success, unlike the calls above
    // that return -1 and leave the reason in errno.
    EXPECT_EQ(OsWriteFileWhole(dir, "text"), EISDIR);
    EXPECT_EQ(OsWriteFileWhole(base + "/none/f.txt", "text"), ENOENT);
    EXPECT_EQ(FolderNames(base), std::vector<std::string>{"dir"});
    EXPECT_EQ(OsWriteFileWhole(base + "/w.txt", "whole"), 0);
    EXPECT_EQ(t.ReadFile(base + "/w.txt"), "whole");
}

TEST(OsFileOpenEmptied, EmptiesAFileButNeverWritesThroughALinkOrIntoAPipe) {
    TestSession t;
    std::string file = t.WriteFile("log.txt", "old text");
    int fd = OsFileOpenEmptied(file, 0600);
    ASSERT_GE(fd, 0);
    // Success is 0 here, not the number of bytes written.
    ASSERT_EQ(OsWriteFull(fd, "new", 3), 0);
    OsFileClose(fd);
    // The new text is shorter than the old; a file opened without being emptied would read "new
    // text".
    EXPECT_EQ(t.ReadFile(file), "new");

    std::string made = t.root() + "/made.txt";
    fd = OsFileOpenEmptied(made, 0600);
    ASSERT_GE(fd, 0);
    OsFileClose(fd);
    OsFileInfo info;
    ASSERT_EQ(OsFileInfoGet(made, false, &info), 0);
    EXPECT_EQ(info.mode & 0777, 0600u);

    std::string victim = t.WriteFile("victim.txt", "keep");
    std::string link = t.root() + "/link.txt";
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    EXPECT_EQ(OsFileOpenEmptied(link, 0600), -1);
    // ELOOP is what open reports when told not to follow a link in the last part of the path.
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(t.ReadFile(victim), "keep");

    std::string pipe = t.root() + "/pipe";
    // Opening a pipe for writing normally blocks until some process reads from it. None does here,
    // so a blocking open would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(OsFileOpenEmptied(pipe, 0600), -1);  // returns at once: no reader is waited for
}
