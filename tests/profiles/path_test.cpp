// Path texts, and named objects found along ZPATH folder lists.
#include "core/profiles/path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profiles/pathsearch.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "tests/support/harness.h"

// Checks path text handling first, then file lookup and file opening through a folder list held in
// a session variable. The text tests are plain calls on strings and pass no session. The search
// tests each build a SearchFixture, write small files below its temporary root, set a ZPATH
// variable to folders joined by semicolons, and compare the full path that comes back. The open
// tests take the same route but go on to read or write the stream, where FileCommit decides
// whether written text replaces the old file.
TEST(PathMakeFull, ResolvesTypedNamesAgainstAFolder) {
    struct Case {
        const char* folder;
        const char* name;
        const char* full;
    } cases[] = {
        {"/a/b", "..", "/a"},
        {"/a/b", "../x", "/a/x"},
        {"/a/b", "x", "/a/b/x"},
        {"/a/b/", "x", "/a/b/x"},
        {"/a/b", "./x", "/a/b/x"},
        {"/a/b", ".", "/a/b"},
        {"/a/b", "/x", "/x"},
        {"/a/b", "/x/", "/x"},
        {"/a/b", "x/", "/a/b/x"},
        {"/a/b", "\"x y\"", "/a/b/x y"},
        {"/a/b", "'x'", "/a/b/x"},
        {"/a/b", "\"/c/d\"", "/c/d"},
        {"/a/b", "../../../x", "/x"},
        {"/a/b", "x/../y", "/a/b/y"},
        {"/", "..", "/"},
        {"/", "../x", "/x"},
        {"/", ".", "/"},
        {"/a/b", "D:X", "/a/b/D:X"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathMakeFull(nullptr, c.folder, c.name), c.full) << c.folder << " + " << c.name;
}

TEST(PathTexts, RootSlashAndExtension) {
    EXPECT_EQ(PathIsFullyQualified("/a"), 1);
    EXPECT_EQ(PathIsFullyQualified("a/b"), 0);
    EXPECT_EQ(PathIsFullyQualified(""), 0);
    EXPECT_EQ(PathIsRootSep("/a/b", 0), 1);
    EXPECT_EQ(PathIsRootSep("/a/b", 2), 0);
    EXPECT_EQ(PathIsRootSep("a/b", 1), 0);
    EXPECT_EQ(PathAddSlash("/a"), "/a/");
    EXPECT_EQ(PathAddSlash("/a/"), "/a/");
    // An empty path stays empty; a slash added here would turn it into the root folder.
    EXPECT_EQ(PathAddSlash(""), "");
    EXPECT_EQ(PathExtUpper(nullptr, "/src/x.tar.gz"), "GZ");
    // Only the last path component counts, so the dot in the folder name a.b yields no extension.
    EXPECT_EQ(PathExtUpper(nullptr, "/a.b/file"), "");
    EXPECT_EQ(PathExtUpper(nullptr, "/a/x."), "");
    // A leading dot counts as the start of an extension, so a dot file with no other dot is all
    // extension.
    EXPECT_EQ(PathExtUpper(nullptr, ".profile"), "PROFILE");
}

namespace {

// A session whose install folder is a temporary folder of the test.
struct SearchFixture {
    TestSession t;
    std::string d1, d2, install;
    SearchFixture() {
        d1 = t.root() + "/d1";
        d2 = t.root() + "/d2";
        install = t.root() + "/install";
        OsMakeDirs(d1, 0700);
        OsMakeDirs(d2, 0700);
        OsMakeDirs(install + "/Dialogs", 0700);
        // Must be set before a test searches, since lookups fall back to this folder after the
        // listed ones.
        t.session()->installFolder = install;
    }
    Session* s() { return t.session(); }
};

// Reads from the current position to the end in blocks of up to 256 bytes. A read error ends the
// loop just like end of file, and the stream stays open because the PathFile still owns it.
std::string ReadAll(PathFile* f) {
    std::string out;
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f->stream)) > 0) out.append(buf, n);
    return out;
}

}  // namespace

TEST(FilePathSearch, FirstFolderOfTheListWins) {
    SearchFixture f;
    f.t.WriteFile("d1/X.fp", "one");
    f.t.WriteFile("d2/X.fp", "two");
    // The second folder ends in a slash and the first does not; both forms must give a single
    // slash before the file name.
    VarSet(f.s(), "ZPATH.FILEPROFILES", f.d1 + ";" + f.d2 + "/");
    EXPECT_EQ(FilePathSearch(f.s(), "ZPATH.FILEPROFILES", "X.fp"), f.d1 + "/X.fp");
    VarSet(f.s(), "ZPATH.FILEPROFILES", f.d2 + "/;" + f.d1);
    EXPECT_EQ(FilePathSearch(f.s(), "ZPATH.FILEPROFILES", "X.fp"), f.d2 + "/X.fp");
}

// The path returned carries the spelling found on disk, not the one asked for, and this holds for
// a sub-folder inside the name as well.
TEST(FilePathSearch, NamesMatchWithoutRegardToCase) {
    SearchFixture f;
    f.t.WriteFile("d2/cobol.FP", "x");
    f.t.WriteFile("d2/binding/Main.TPL", "x");
    VarSet(f.s(), "ZPATH.FILEPROFILES", f.d1 + ";" + f.d2);
    EXPECT_EQ(FilePathSearch(f.s(), "ZPATH.FILEPROFILES", "COBOL.fp"), f.d2 + "/cobol.FP");
    EXPECT_EQ(FilePathSearch(f.s(), "ZPATH.FILEPROFILES", "BINDING/main.tpl"),
              f.d2 + "/binding/Main.TPL");
    EXPECT_EQ(FilePathSearch(f.s(), "ZPATH.FILEPROFILES", "NONE.fp"), "");
}

TEST(FilePathSearch, InstallFolderLastWithItsSubFolders) {
    SearchFixture f;
    f.t.WriteFile("install/Dialogs/Copy.dlg", "x");
    f.t.WriteFile("install/Copy.dlg", "x");
    f.t.WriteFile("install/DEFAULT.fp", "x");
    // Copy.dlg exists both in the install folder and in its Dialogs sub-folder; for ZPATH.DIALOGS
    // the sub-folder wins.
    EXPECT_EQ(FilePathSearch(f.s(), "ZPATH.DIALOGS", "Copy.dlg"), f.install + "/Dialogs/Copy.dlg");
    EXPECT_EQ(FilePathSearch(f.s(), "ZPATH.FILEPROFILES", "DEFAULT.fp"), f.install + "/DEFAULT.fp");
    EXPECT_EQ(FilePathSearch(f.s(), "", "DEFAULT.fp"), f.install + "/DEFAULT.fp");
    // A folder can be the result too, so a caller can't take a non-empty answer to mean a regular
    // file.
    EXPECT_EQ(FilePathSearch(f.s(), "ZPATH.FILEPROFILES", "Dialogs"), f.install + "/Dialogs");
}

TEST(FilePathSearch, NamesNeverLeaveTheirFolder) {
    SearchFixture f;
    // Lies in the parent of d1, so plain joining of d1 and ../secret.txt would reach an existing
    // file.
    f.t.WriteFile("secret.txt", "x");
    VarSet(f.s(), "ZPATH.FILEPROFILES", f.d1);
    for (const char* name : {"../secret.txt", "/etc/passwd", "", "a/../../secret.txt"})
        EXPECT_EQ(FilePathSearch(f.s(), "ZPATH.FILEPROFILES", name), "") << name;
}

TEST(FilePathSearch, OverlongListKeepsOnlyWholeFolders) {
    SearchFixture f;
    f.t.WriteFile("d1/X.fp", "x");
    // A value past 255 characters loses its last folder whole: the folder named by its first
    // 255 characters (which exists here) is never searched.
    std::string value = f.d2 + "/" + std::string(300, 'n') + ";" + f.d1;
    // The cut falls inside the run of 300 n's, so this is a valid folder name that a search using
    // the bare first 255 characters would hit.
    std::string cut = value.substr(0, 255);
    OsMakeDirs(cut, 0700);
    // WriteFile takes a path relative to the root, so the root and the slash after it are
    // stripped.
    f.t.WriteFile(cut.substr(f.t.root().size() + 1) + "/X.fp", "wrong");
    VarSet(f.s(), "ZPATH.FILEPROFILES", value);
    // d1 does hold X.fp, but it stands after the long name and so beyond the limit; it is lost
    // too.
    EXPECT_EQ(FilePathSearch(f.s(), "ZPATH.FILEPROFILES", "X.fp"), "");
    // With the order swapped, d1 and its semicolon fit well within 255 characters, so only the
    // long entry after it is dropped.
    VarSet(f.s(), "ZPATH.FILEPROFILES", f.d1 + ";" + f.d2 + "/" + std::string(300, 'n'));
    EXPECT_EQ(FilePathSearch(f.s(), "ZPATH.FILEPROFILES", "X.fp"), f.d1 + "/X.fp");
}

TEST(FileOpenByPath, ReadsTheFileFound) {
    SearchFixture f;
    f.t.WriteFile("d2/X.fp", "two");
    VarSet(f.s(), "ZPATH.FILEPROFILES", f.d1 + ";" + f.d2);
    // The mode letter is accepted in upper case, and the name is matched without regard to case as
    // in a plain search.
    auto file = FileOpenByPath(f.s(), "ZPATH.FILEPROFILES", "x.FP", "R");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->path, f.d2 + "/X.fp");
    EXPECT_EQ(ReadAll(file.get()), "two");
    // Committing a file opened for reading succeeds, so callers need not tell the two modes apart.
    EXPECT_EQ(FileCommit(file.get()), 0);
    EXPECT_FALSE(FileOpenByPath(f.s(), "ZPATH.FILEPROFILES", "none.fp", "r"));
    // A file that is not found gives a null result and no message; reporting it is left to the
    // caller.
    EXPECT_TRUE(f.t.Messages().empty());
}

TEST(FileOpenByPath, WritesIntoTheFirstFolderOnlyWhenCommitted) {
    SearchFixture f;
    f.t.WriteFile("d1/X.fp", "old");
    f.t.WriteFile("d2/X.fp", "theirs");
    VarSet(f.s(), "ZPATH.FILEPROFILES", f.d1 + ";" + f.d2);
    {
        auto file = FileOpenByPath(f.s(), "ZPATH.FILEPROFILES", "X.fp", "w");
        ASSERT_TRUE(file);
        std::fputs("half", file->stream);
        // Dropped without a commit: the old file stays whole and no temporary file is left.
    }
    EXPECT_EQ(f.t.ReadFile(f.d1 + "/X.fp"), "old");
    auto file = FileOpenByPath(f.s(), "ZPATH.FILEPROFILES", "X.fp", "wb");
    ASSERT_TRUE(file);
    std::fputs("new", file->stream);
    EXPECT_EQ(FileCommit(file.get()), 0);
    // Releases the file before the folder is inspected, so the listing below shows what remains
    // after both commit and cleanup.
    file.reset();
    EXPECT_EQ(f.t.ReadFile(f.d1 + "/X.fp"), "new");
    EXPECT_EQ(f.t.ReadFile(f.d2 + "/X.fp"), "theirs");
    auto again = FileOpenByPath(f.s(), "ZPATH.FILEPROFILES", "X.fp", "r");
    ASSERT_TRUE(again);
    EXPECT_EQ(ReadAll(again.get()), "new");
    std::vector<std::string> names;
    ASSERT_EQ(OsDirNames(f.d1, true, &names), 0);
    EXPECT_EQ(names, std::vector<std::string>{"X.fp"});  // no temporary file left behind
}

// Reading can fall back to the install folder, but writing does not: with no list set there is no
// target, and the refusal is silent.
TEST(FileOpenByPath, WriteNeedsAFolderList) {
    SearchFixture f;
    EXPECT_FALSE(FileOpenByPath(f.s(), "ZPATH.USERCOMMANDS", "a.ucmd", "w"));
    EXPECT_FALSE(f.t.Messages().size());
}

TEST(FileOpenByPath, OtherModesAreRefused) {
    SearchFixture f;
    for (const char* mode : {"a", "x", ""}) {
        // Cleared on each pass, so a message left by the previous mode can't satisfy the check for
        // this one.
        f.t.ClearMessages();
        EXPECT_FALSE(FileOpenByPath(f.s(), "ZPATH.FILEPROFILES", "X.fp", mode)) << mode;
        EXPECT_EQ(f.t.LastMessage(),
                  "FILESERV155:  FileOpenByPath: invalid open mode specified, must be 'r' or 'w'.");
    }
}
