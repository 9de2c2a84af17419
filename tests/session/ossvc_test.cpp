// Operating-system services: tests, attributes, status texts, copy and delete of files and
// trees, starting programs, typed paths.
#include "core/session/ossvc.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <regex>
#include <string>
#include <vector>

#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/ui/headless/headless.h"
#include "tests/support/harness.h"

namespace {

// Exercises the file services on real files under a TestSession's root and checks the return code,
// the messages and what remains on disk. A test builds its files, sets the answers to expected
// questions if there are any, calls the service and then looks at the folder again. In the copy
// tests 0 means done, -1 failed and -2 declined or cancelled, and callers depend on the
// difference. This helper returns a folder's names sorted, because a folder has no fixed order;
// comparing the full list also reveals leftover temporary files. The root itself contains the
// session's "rw" folder, so that name appears in such lists.
std::vector<std::string> OsNames(const std::string& dir) {
    std::vector<std::string> names;
    OsDirNames(dir, false, &names);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// These queries answer without a message even when the name does not exist, so a caller can use
// them to probe.
TEST(OsTests, ExistenceFoldersAndSizes) {
    TestSession t;
    Session* s = t.session();
    std::string file = t.WriteFile("a/f.txt", "12345");
    std::string dir = t.root() + "/a";
    EXPECT_EQ(OS_file_exists(s, file), 1);
    EXPECT_EQ(OS_file_exists(s, dir + "/none"), 0);
    EXPECT_EQ(OS_is_dir(s, "/"), 1);
    EXPECT_EQ(OS_is_dir(s, dir), 1);
    EXPECT_EQ(OS_is_dir(s, dir + "/"), 1);
    EXPECT_EQ(OS_is_dir(s, file), 0);
    EXPECT_EQ(OS_is_dir(s, dir + "/none"), 0);
    EXPECT_EQ(OS_file_size(s, file), 5);
    // A missing file has size 0, the same as an empty one, so the size cannot serve as a test for
    // existence.
    EXPECT_EQ(OS_file_size(s, dir + "/none"), 0);
    EXPECT_EQ(OS_file_readable(s, file), 1);
    EXPECT_EQ(OS_file_writable(s, file), 1);
    EXPECT_EQ(OS_file_readable(s, dir + "/none"), 0);
    EXPECT_EQ(OS_dir_create(s, dir + "/sub"), 0);
    // Creating a folder that exists is a failure, not a success without effect.
    EXPECT_EQ(OS_dir_create(s, dir + "/sub"), -1);
    EXPECT_EQ(OS_dir_create(s, dir + "/x/y"), -1);  // parents are not made
    EXPECT_TRUE(t.Messages().empty());
}

TEST(OsTests, TouchSetsTheModificationTime) {
    TestSession t;
    Session* s = t.session();
    std::string file = t.WriteFile("f.txt", "x");
    // The first element is the access time and the second the modification time. Both lie far in
    // the past, so a touch shows up however coarse the file system's clock is.
    struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), old, 0), 0);
    EXPECT_EQ(OS_file_mtime(s, file), 1000000000);
    EXPECT_EQ(OS_file_touch(s, file), 0);
    EXPECT_GT(OS_file_mtime(s, file), 1000000000);
    // Unlike the shell command of that name, touching a missing file fails and does not create it.
    EXPECT_EQ(OS_file_touch(s, t.root() + "/none"), -1);
    EXPECT_FALSE(OS_file_exists(s, t.root() + "/none"));
}

// The text has four fixed places, a dot meaning not set. A leading dot in the name puts H in the
// second place, and a mode without write permission puts R in the third. A missing file looks like
// a plain one, with four dots.
TEST(OsAttributes, HiddenAndReadOnly) {
    TestSession t;
    Session* s = t.session();
    std::string plain = t.WriteFile("plain", "x");
    std::string hidden = t.WriteFile(".hidden", "x");
    std::string ro = t.WriteFile("ro", "x");
    chmod(ro.c_str(), 0444);
    EXPECT_EQ(FileAttrText(s, plain), "....");
    EXPECT_EQ(FileAttrText(s, hidden), ".H..");
    EXPECT_EQ(FileAttrText(s, ro), "..R.");
    EXPECT_EQ(FileAttrText(s, t.root() + "/none"), "....");
    EXPECT_EQ(OS_file_readonly(s, ro), 1);
    EXPECT_EQ(OS_file_readonly(s, plain), 0);
}

TEST(OsAttributes, StatusTextOfFileAndFolder) {
    TestSession t;
    Session* s = t.session();
    std::string file = t.WriteFile("d/f.txt", "1234");
    std::string text = FileStatusText(s, file);
    // A time is six numbers in parentheses: a four-digit year, then five numbers without leading
    // zeros, which is why those take one or two digits.
    std::string time = R"(\(\d{4} \d{1,2} \d{1,2} \d{1,2} \d{1,2} \d{1,2}\))";
    EXPECT_TRUE(
        std::regex_match(text, std::regex("Type=File Size=4 Attrs=\\.\\.\\.\\. Created=" + time +
                                          " Accessed=" + time + " Modified=" + time)))
        << text;
    // Checks just the start of the text, up to the attributes: a folder reports size 0 whatever it
    // contains.
    EXPECT_EQ(FileStatusText(s, t.root() + "/d").rfind("Type=Directory Size=0 Attrs=", 0), 0u);
    EXPECT_EQ(FileStatusText(s, t.root() + "/none"), "");
}

TEST(OsFileCopy, OverwriteModes) {
    // The target exists in each row. NEVER comes with a YES ready to show that no question is
    // asked, and an unknown mode is an error, -1, which leaves the old content as a refusal does.
    struct Case {
        const char* mode;
        const char* answers;
        int rc;
        const char* target;  // content afterwards
        bool asked;
    } cases[] = {
        {"ALWAYS", "", 0, "new", false},   {"NEVER", "YES", -2, "old", false},
        {"PROMPT", "NO", -2, "old", true}, {"PROMPT", "YES", 0, "new", true},
        {"other", "", -1, "old", false},
    };
    for (const Case& c : cases) {
        TestSession t;
        t.SetAnswers(c.answers);
        std::string src = t.WriteFile("src.txt", "new");
        std::string dst = t.WriteFile("dst.txt", "old");
        EXPECT_EQ(OS_file_copy(t.session(), src, dst, c.mode), c.rc) << c.mode;
        EXPECT_EQ(t.ReadFile(dst), c.target) << c.mode;
        bool asked = false;
        for (const std::string& m : t.Messages())
            asked = asked || m == "OK to overwrite:\n\n" + dst;
        EXPECT_EQ(asked, c.asked) << c.mode;
        // A refusal is the user's wish, so no failure message follows: the list holds the question
        // if one was asked and is otherwise empty.
        if (c.rc == -2) {
            EXPECT_EQ(t.Messages().size(), c.asked ? 1u : 0u) << c.mode;
        }
        // Whatever the outcome, no partial or temporary file may remain beside the two files.
        EXPECT_EQ(OsNames(t.root()), (std::vector<std::string>{"dst.txt", "rw", "src.txt"}));
    }
}

// NEVER forbids replacing, not copying, so a new target is made. The copy takes over the
// permission bits and the modification time.
TEST(OsFileCopy, NewTargetKeepsModeAndTimes) {
    TestSession t;
    Session* s = t.session();
    std::string src = t.WriteFile("src.sh", "#!/bin/sh\n");
    chmod(src.c_str(), 0750);
    struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    // Has to come after the file is written, because writing sets the modification time to now.
    utimensat(AT_FDCWD, src.c_str(), old, 0);
    std::string dst = t.root() + "/copy.sh";
    EXPECT_EQ(OS_file_copy(s, src, dst, "NEVER"), 0);
    EXPECT_EQ(t.ReadFile(dst), "#!/bin/sh\n");
    OsFileInfo info;
    ASSERT_EQ(OsFileInfoGet(dst, false, &info), 0);
    EXPECT_EQ(info.mode, 0750u);
    EXPECT_EQ(info.modified, 1000000000);
}

TEST(OsFileCopy, ANewTargetNeverReplacesANameThatExistsAndLeavesNothingBehind) {
    TestSession t;
    std::string src = t.WriteFile("src.txt", "new");
    std::string dst = t.WriteFile("dst.txt", "old");
    // Cleared first, so that EEXIST afterwards is known to come from this call.
    errno = 0;
    // The false argument forbids replacing. This is the lower layer without modes or questions, so
    // the reason is passed on through errno.
    EXPECT_EQ(OsFileCopy(src, dst, false), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(t.ReadFile(dst), "old");
    EXPECT_EQ(OsFileCopy(src, t.root() + "/fresh.txt", false), 0);
    EXPECT_EQ(t.ReadFile(t.root() + "/fresh.txt"), "new");
    EXPECT_EQ(OsNames(t.root()),
              (std::vector<std::string>{"dst.txt", "fresh.txt", "rw", "src.txt"}));
}

// The third poll for the key reports Esc. The files a and b are copied by then, and the copy stops
// before c, names it and returns -2. What has been copied stays in place.
TEST(DirCopyTreeEscape, EscStopsBeforeTheNextFileAndSaysWhere) {
    TestSession t;
    for (const char* name : {"a", "b", "c", "d"}) t.WriteFile(std::string("src/") + name, name);
    const std::string src = t.root() + "/src", dst = t.root() + "/dst";
    OsMakeDir(dst, 0777);
    HeadlessEscapeAfterPolls(3);
    EXPECT_EQ(DirCopyTree(t.session(), src, dst, "ALWAYS"), -2);
    // The setting takes no session, so it is switched off here to keep it from reaching later
    // tests.
    HeadlessEscapeAfterPolls(0);
    EXPECT_EQ(t.LastMessage(),
              "OS25:  Directory copy cancelled via ESC key at file:  " + src + "/c");
    EXPECT_EQ(OsNames(dst), (std::vector<std::string>{"a", "b"}));
}

// 255 bytes is the usual limit for one name, so a temporary name made by adding to the target's
// name would be too long. The first copy creates the target and the second replaces it, which
// covers both ways.
TEST(OsFileCopy, LongestNamesCopy) {
    TestSession t;
    std::string name(255, 'n');
    std::string src = t.WriteFile("a/" + name, "x");
    EXPECT_EQ(OS_file_copy(t.session(), src, t.root() + "/" + name, "ALWAYS"), 0);
    EXPECT_EQ(OS_file_copy(t.session(), src, t.root() + "/" + name, "ALWAYS"), 0);
    EXPECT_EQ(t.ReadFile(t.root() + "/" + name), "x");
}

TEST(OsFileCopy, FailuresAreReported) {
    TestSession t;
    Session* s = t.session();
    std::string none = t.root() + "/none";
    EXPECT_EQ(OS_file_copy(s, none, t.root() + "/x", "ALWAYS"), -1);
    EXPECT_EQ(t.LastMessage(), "FILESERV150:  File not copied:\n\n" + none);
    std::string src = t.WriteFile("a.txt", "a");
    // Missing parent folders of the target are not created, so the copy fails.
    EXPECT_EQ(OS_file_copy(s, src, t.root() + "/missing/dir/a.txt", "ALWAYS"), -1);
    // A folder as the source is refused by the single file copy, and no target is left behind.
    EXPECT_EQ(OS_file_copy(s, t.root() + "/rw", t.root() + "/x", "ALWAYS"), -1);
    EXPECT_EQ(OS_file_exists(s, t.root() + "/x"), 0);
}

// Three refusals: a folder is left to the tree delete, a read-only file needs a yes, and a missing
// file is reported when its attributes cannot be read.
TEST(OsFileDelete, FilesFoldersAndReadOnly) {
    TestSession t;
    Session* s = t.session();
    std::string dir = t.root() + "/rw";
    EXPECT_EQ(OS_file_delete(s, dir), -1);
    EXPECT_EQ(t.LastMessage(), "OS15:  OS_file_delete: '" + dir + "' is a directory");
    EXPECT_EQ(OS_is_dir(s, dir), 1);

    std::string ro = t.WriteFile("ro.txt", "x");
    chmod(ro.c_str(), 0444);
    t.ClearMessages();
    // The answers are used up in order: the first delete gets NO and returns -1 with the file
    // still there, the second gets YES.
    t.SetAnswers("NO,YES");
    EXPECT_EQ(OS_file_delete(s, ro), -1);
    EXPECT_EQ(t.Messages(), std::vector<std::string>{
                                "Trying to delete READ/ONLY file, continue with DELETE?\n\n" + ro});
    EXPECT_EQ(OS_file_exists(s, ro), 1);
    EXPECT_EQ(OS_file_delete(s, ro), 0);
    EXPECT_EQ(OS_file_exists(s, ro), 0);

    t.ClearMessages();
    EXPECT_EQ(OS_file_delete(s, t.root() + "/none"), -1);
    EXPECT_EQ(t.LastMessage(), "Unable to get attributes for file:\n\n" + t.root() + "/none");
}

TEST(OsFileDelete, LinkToAFolderIsDeletedAsALink) {
    // Both the file delete and the tree delete take a link for itself, never for its target.
    for (auto del : {OS_file_delete, DirDeleteTree}) {
        // A new session for each of the two functions, because the first one has already deleted
        // its link.
        TestSession t;
        Session* s = t.session();
        t.WriteFile("target/keep.txt", "x");
        std::string link = t.root() + "/link";
        ASSERT_EQ(symlink((t.root() + "/target").c_str(), link.c_str()), 0);
        EXPECT_EQ(del(s, link), 0);
        EXPECT_EQ(OS_file_exists(s, link), 0);
        EXPECT_EQ(t.ReadFile(t.root() + "/target/keep.txt"), "x");
    }
}

// The tree has a dot file, nested folders and links to both a folder and a file outside. The links
// must go without being followed, or keep.txt would be lost with them.
TEST(DirDeleteTree, DeletesTheTreeButNotWhatLinksPointAt) {
    TestSession t;
    Session* s = t.session();
    t.WriteFile("outside/keep.txt", "keep");
    t.WriteFile("tree/a.txt", "a");
    t.WriteFile("tree/.dot", "d");
    t.WriteFile("tree/sub/deep/b.txt", "b");
    std::string tree = t.root() + "/tree";
    ASSERT_EQ(symlink((t.root() + "/outside").c_str(), (tree + "/sub/linkdir").c_str()), 0);
    ASSERT_EQ(symlink((t.root() + "/outside/keep.txt").c_str(), (tree + "/linkfile").c_str()), 0);
    EXPECT_EQ(DirDeleteTree(s, tree), 0);
    EXPECT_EQ(OS_file_exists(s, tree), 0);
    EXPECT_EQ(t.ReadFile(t.root() + "/outside/keep.txt"), "keep");
    EXPECT_TRUE(t.Messages().empty());
}

// The walk meets m.txt before z.txt. NO to the first ends the whole delete, so z.txt is still
// there, and the -1 brings no second message after the question.
TEST(DirDeleteTree, ReadOnlyFileAnsweredNoStopsTheWalk) {
    TestSession t;
    Session* s = t.session();
    std::string ro = t.WriteFile("tree/m.txt", "m");
    t.WriteFile("tree/z.txt", "z");
    chmod(ro.c_str(), 0444);
    t.SetAnswers("NO");
    EXPECT_EQ(DirDeleteTree(s, t.root() + "/tree"), -1);
    EXPECT_EQ(t.Messages().size(), 1u);
    EXPECT_EQ(OsNames(t.root() + "/tree"), (std::vector<std::string>{"m.txt", "z.txt"}));
}

TEST(DirDeleteTree, FolderThatStaysIsReported) {
    TestSession t;
    Session* s = t.session();
    std::string none = t.root() + "/none";
    EXPECT_EQ(DirDeleteTree(s, none), -1);
    EXPECT_EQ(t.LastMessage(), "Directory not deleted:\n\n" + none);
}

// Names with a leading dot are copied too, and a link is copied as a link. NEVER does no harm
// here, since the sub-folder that exists in the target holds no file of the same name.
TEST(DirCopyTree, CopiesEverythingButFollowsNoLink) {
    TestSession t;
    Session* s = t.session();
    t.WriteFile("src/a.txt", "a");
    t.WriteFile("src/.profile", "dot");
    t.WriteFile("src/.git/config", "cfg");
    t.WriteFile("src/sub/b.txt", "b");
    t.WriteFile("outside/big.txt", "not copied");
    ASSERT_EQ(symlink((t.root() + "/outside").c_str(), (t.root() + "/src/link").c_str()), 0);
    t.WriteFile("dst/sub/old.txt", "old");  // an existing sub-folder is reused
    std::string dst = t.root() + "/dst";
    EXPECT_EQ(DirCopyTree(s, t.root() + "/src", dst, "NEVER"), 0);
    EXPECT_EQ(OsNames(dst), (std::vector<std::string>{".git", ".profile", "a.txt", "link", "sub"}));
    EXPECT_EQ(t.ReadFile(dst + "/.git/config"), "cfg");
    EXPECT_EQ(OsNames(dst + "/sub"), (std::vector<std::string>{"b.txt", "old.txt"}));
    OsFileInfo info;
    // The false argument asks about the link itself; with the link followed, the type would be
    // that of the folder behind it.
    ASSERT_EQ(OsFileInfoGet(dst + "/link", false, &info), 0);
    EXPECT_EQ(info.type, OS_TYPE_LINK);
    EXPECT_TRUE(t.Messages().empty());
}

TEST(DirCopyTree, IntoItsOwnSubFolderIsRefused) {
    TestSession t;
    Session* s = t.session();
    t.WriteFile("src/a.txt", "a");
    t.WriteFile("src/inner/b.txt", "b");
    std::string src = t.root() + "/src";
    // Four ways of ending up inside the source: an existing sub-folder, one not made yet, the
    // source itself, and a path that leads back through "..". The last shows that the paths are
    // resolved before they are compared, while the message repeats the target as given.
    for (std::string target : {src + "/inner", src + "/new", src, src + "/../src/inner/"}) {
        t.ClearMessages();
        EXPECT_EQ(DirCopyTree(s, src, target, "ALWAYS"), -1) << target;
        EXPECT_EQ(t.LastMessage(), "OS20:  Not allowed to copy a directory into itself:\n\n" + src +
                                       "\n\n" + target);
    }
    // The refusal comes before anything is created, so the folder "new" does not exist afterwards.
    EXPECT_EQ(OsNames(src), (std::vector<std::string>{"a.txt", "inner"}));
    EXPECT_EQ(OsNames(src + "/inner"), std::vector<std::string>{"b.txt"});
}

TEST(DirCopyTree, FailureInASubFolderStopsTheCopyAndIsReturned) {
    TestSession t;
    Session* s = t.session();
    t.WriteFile("src/sub/deeper/f.txt", "f");
    t.WriteFile("src/z.txt", "z");
    // A plain file takes the place of the folder two levels down, so creating that folder fails
    // there and the failure has to travel up through both calls.
    t.WriteFile("dst/sub/deeper", "a file where the folder should go");
    std::string src = t.root() + "/src", dst = t.root() + "/dst";
    // A move copies first and deletes the source only after a copy that returned 0.
    EXPECT_NE(DirCopyTree(s, src, dst, "ALWAYS"), 0);
    EXPECT_EQ(t.LastMessage(),
              "FILESERV150:  New directory not created:\n\n" + dst + "/sub/deeper");
    EXPECT_EQ(OS_file_exists(s, dst + "/z.txt"), 0);
    EXPECT_EQ(t.ReadFile(src + "/sub/deeper/f.txt"), "f");
}

// The -2 of a refused file has to come through from the sub-folder unchanged, so that the caller
// can tell a declined overwrite from an error. Nothing is reported, because NEVER settles it
// without a question.
TEST(DirCopyTree, RefusedOverwriteInASubFolderIsReturned) {
    TestSession t;
    Session* s = t.session();
    t.WriteFile("src/sub/f.txt", "new");
    t.WriteFile("dst/sub/f.txt", "old");
    EXPECT_EQ(DirCopyTree(s, t.root() + "/src", t.root() + "/dst", "NEVER"), -2);
    EXPECT_EQ(t.ReadFile(t.root() + "/dst/sub/f.txt"), "old");
    EXPECT_TRUE(t.Messages().empty());
}

// A source that cannot be listed must not pass for an empty folder, which would return 0 with
// nothing copied.
TEST(DirCopyTree, UnreadableSourceIsAFailure) {
    TestSession t;
    Session* s = t.session();
    std::string none = t.root() + "/none";
    EXPECT_EQ(DirCopyTree(s, none, t.root() + "/rw", "ALWAYS"), -1);
    EXPECT_EQ(t.LastMessage(), "FILESERV150:  File not copied:\n\n" + none);
}

// The verb may be a single letter or a word. MAKEDIR and M are different actions, so looking at
// the first letter alone would report a new folder as a move.
TEST(FileServiceFailMsg, VerbWords) {
    TestSession t;
    struct Case {
        const char* verb;
        const char* text;
    } cases[] = {
        {"C", "File not copied:\n\n/p"},
        {"DELETE", "File not deleted:\n\n/p"},
        {"M", "File not moved:\n\n/p"},
        {"R", "File not renamed:\n\n/p"},
        {"MAKEDIR", "New directory not created:\n\n/p"},
    };
    for (const Case& c : cases) {
        FileServiceFailMsg(t.session(), "/p", c.verb);
        EXPECT_EQ(t.LastMessage(), std::string("FILESERV150:  ") + c.text);
    }
}

TEST(ProcessRunWait, StartsAProgramOrSaysWhyNot) {
    TestSession t;
    Session* s = t.session();
    // An empty command is not an error: there is nothing to start and the result is 0.
    EXPECT_EQ(ProcessRunWait(s, {}), 0);
    // A bare name is looked up in the PATH, while the next call gives the full path and passes
    // arguments.
    EXPECT_EQ(ProcessRunWait(s, {"true"}), 0);
    EXPECT_EQ(ProcessRunWait(s, {"/bin/sh", "-c", "exit 0"}), 0);
    EXPECT_TRUE(t.Messages().empty());
    std::string missing = t.root() + "/no-such-program";
    EXPECT_EQ(ProcessRunWait(s, {missing}), -1);
    EXPECT_EQ(t.LastMessage(), "OS5:  Unable to create process for:\n\n" + missing);
    // The message shows the command as one would type it in a shell. The argument with a blank
    // gets quotes, so that it can be told from two arguments.
    EXPECT_EQ(ProcessRunWait(s, {missing, "a b", "c"}), -1);
    EXPECT_EQ(t.LastMessage(), "OS5:  Unable to create process for:\n\n" + missing + " 'a b' c");
}

// Blanks go from both ends but stay inside, as in "/a/b c", because a file name may contain them.
// Text made of blanks alone becomes empty.
TEST(PathTextNormalize, TrimsBlanks) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"  /a/b c  ", "/a/b c"}, {"   ", ""}, {"", ""}, {"/x", "/x"}};
    for (const Case& c : cases) {
        // The function changes its string in place, so it works on a copy of the literal.
        std::string p = c.in;
        PathTextNormalize(&p);
        EXPECT_EQ(p, c.out);
    }
}
