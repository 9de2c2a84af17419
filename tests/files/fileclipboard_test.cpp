// The file clipboard as a file list calls it: CUTX and COPYX add files, PASTEX drops them into a
// folder; checked in the clipboard file, on disk, in the list and in the messages.
#include "core/files/fileclipboard.h"

#include "tests/files/fileverb_fixture.h"

namespace {

using V = std::vector<std::string>;

// Adds files to the clipboard, pastes them into a folder and checks the results. The entries pass
// from FileClipboardAdd to FileClipboardPaste through a text file in the user's folder, one line
// for each, so a test can read that file between the two calls or see whether it exists.
// FileClipboardParse turns such text into words and paths and is checked without a session.
class FileClipboardTest : public FileVerbTest {
   protected:
    std::string Clip() { return s()->rwRoot + "/System/tester/VEKclipboard.txt"; }
};

TEST_F(FileClipboardTest, CutAndCopyThenPasteMovesAndCopiesAndEmptiesTheClipboard) {
    std::string x = File("a/x.txt", "cut me");
    std::string y = File("b/y.txt", "copy me");
    OsMakeDirs(Path("c"), 0700);
    Open(Path("a"));
    EXPECT_EQ(FileClipboardAdd(s(), "CUT", x), 0);
    EXPECT_EQ(FileClipboardAdd(s(), "COPY", y), 0);
    // Each entry is the verb, a blank and the path, in the order added. Cuts and copies can stand
    // side by side, and the paste treats each by its own verb.
    EXPECT_EQ(ts.ReadFile(Clip()), "CUT " + x + "\nCOPY " + y + "\n");
    EXPECT_EQ(FileClipboardPaste(s(), Path("c")), 0) << AllMessages();
    EXPECT_EQ(Read("c/x.txt"), "cut me");
    EXPECT_EQ(Read("c/y.txt"), "copy me");
    EXPECT_FALSE(Exists("a/x.txt"));
    EXPECT_EQ(Read("b/y.txt"), "copy me");
    // The open list shows folder a, whose single file was moved away, and it is up to date without
    // being opened again.
    EXPECT_EQ(Listed(), V{});
    EXPECT_FALSE(OsExists(Clip()));
    EXPECT_EQ(FileClipboardPaste(s(), Path("c")), -1);
    EXPECT_EQ(ts.LastMessage(), "VEK file clipboard is empty.");
}

TEST_F(FileClipboardTest, ACutPastedIntoItsOwnFolderKeepsTheFile) {
    std::string x = File("a/x.txt", "stay");
    EXPECT_EQ(FileClipboardAdd(s(), "CUT", x), 0);
    // Source and target are the same path here. A move done as a copy followed by a delete would
    // lose the file.
    EXPECT_EQ(FileClipboardPaste(s(), Path("a")), 0);
    EXPECT_EQ(Read("a/x.txt"), "stay");
}

TEST_F(FileClipboardTest, NoToOneExistingFileStillPastesTheNext) {
    std::string x = File("a/x.txt", "new x");
    std::string y = File("a/y.txt", "new y");
    File("c/x.txt", "old x");
    File("c/y.txt", "old y");
    FileClipboardAdd(s(), "COPY", x);
    FileClipboardAdd(s(), "COPY", y);
    // The answers are used up one for each question: NO keeps the old x.txt, YES replaces y.txt.
    // The paste still returns -1, because one entry was not pasted.
    ts.SetAnswers("NO,YES");
    EXPECT_EQ(FileClipboardPaste(s(), Path("c")), -1);
    EXPECT_EQ(Read("c/x.txt"), "old x");
    EXPECT_EQ(Read("c/y.txt"), "new y");
    EXPECT_EQ(ts.Messages().at(0),
              "File already exists:\n\n" + Path("c/x.txt") + "\n\nOK to overwrite?");
}

TEST_F(FileClipboardTest, FoldersFilesAsTargetsAndLineEndsAreRefused) {
    OsMakeDirs(Path("sub"), 0700);
    std::string f = File("f.txt");
    EXPECT_EQ(FileClipboardAdd(s(), "CUT", Path("sub")), -1);
    EXPECT_EQ(ts.LastMessage(), "Not allowed to CUT directory to VEK file clipboard.");
    std::string odd = File("two\nlines");
    // An entry ends at the line end, so a path with a line break in it would be read back as two
    // entries.
    EXPECT_EQ(FileClipboardAdd(s(), "COPY", odd), -1);
    EXPECT_FALSE(OsExists(Clip()));
    FileClipboardAdd(s(), "COPY", f);
    EXPECT_EQ(FileClipboardPaste(s(), f), -1);
    EXPECT_EQ(ts.LastMessage(),
              "Not allowed to paste file into file.\n\nCorrect operation is to paste file into "
              "directory.");
    // A refused target leaves the clipboard as it was, so its entries can still be pasted into a
    // folder.
    EXPECT_TRUE(OsExists(Clip()));
}

TEST_F(FileClipboardTest, LongPathsAreReadWhole) {
    // Each name stays below the usual limit of 255 bytes, but two of them make a path of more than
    // 500, which a short line buffer would cut.
    std::string name(250, 'n');
    std::string x = File("a/" + name + "/" + name + "/x.txt", "deep");
    OsMakeDirs(Path("c"), 0700);
    FileClipboardAdd(s(), "COPY", x);
    EXPECT_EQ(FileClipboardPaste(s(), Path("c")), 0) << AllMessages();
    EXPECT_EQ(Read("c/x.txt"), "deep");
}

TEST(FileClipboardParse, LinesAreSplitAtTheFirstBlankAndReadWhole) {
    std::string longPath = "/" + std::string(400, 'p');
    // The blank inside "x y.txt" stays in the path, the run of blanks after COPY is skipped and
    // the CR is dropped. A line without a blank still gives an entry, with an empty path.
    auto lines = FileClipboardParse("CUT /a/x y.txt\r\nCOPY    " + longPath + "\nODD\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].word, "CUT");
    EXPECT_EQ(lines[0].path, "/a/x y.txt");
    EXPECT_EQ(lines[1].word, "COPY");
    EXPECT_EQ(lines[1].path, longPath);
    EXPECT_EQ(lines[2].word, "ODD");
    EXPECT_EQ(lines[2].path, "");
}

}  // namespace
