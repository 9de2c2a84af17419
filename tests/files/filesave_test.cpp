// SAVE: every record format written back byte for byte, the backup copy, the changed-on-disk
// refusal, saves that cannot complete, tab compression, and what the task and the disk hold after.
#include "core/files/filesave.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "core/files/fileopen.h"
#include "core/files/save_commands.h"
#include "core/session/frame.h"
#include "core/session/options.h"
#include "core/session/optstate.h"
#include "core/session/tasklist.h"
#include "tests/support/files_fixture.h"

namespace {

using SaveTest = FilesTest;

// One record format: a profile, the bytes of a file and the lines a load must make of them. Saving
// those lines under the same profile has to give the same bytes again.
struct RoundTrip {
    const char* name;
    const char* fp;                  // the .fp text
    std::string bytes;               // the file
    std::vector<std::string> lines;  // what the load gives
    ReadState rs;
};

// Counts the entries directly in the folder, names with a leading dot included, so a temporary
// file left behind by a save changes the number. A subfolder counts as one entry and its content
// is not visited.
int CountFiles(const std::string& folder) {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(folder)) (void)e, ++n;
    return n;
}

// Builds the string byte by byte so that zeros are kept. A string made from a plain literal would
// end at the first zero, which UTF-16 text and record lengths contain.
std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

// An RDP record carries its length in two bytes: "abc" is 3, 0 in Intel order and 0, 0 is an empty
// record. The IBM row puts the high byte first and adds 2, so "abc" has length 0, 5, between the
// static byte C1 before it and the two zeros after it. The "lf" row has a profile asking for
// CR+LF, yet the file must keep the LF it was read with.
std::vector<RoundTrip> RoundTrips() {
    // The load gives EBCDIC lines untranslated, so the same strings serve as file content and as
    // expected lines.
    const std::string e1 = B({0xC1, 0xC2, 0x40, 0xC3}), e2 = B({0xF1, 0xF2});
    return {
        {"fixed",
         "Recfm=FIXED\nMaxRecLen=10\n",
         "AAAAAAAAAABBBBB     ",
         {"AAAAAAAAAA", "BBBBB     "},
         {}},
        {"crlf", "Recfm=VARIABLE\n", "A\r\nBB\r\n\r\nC\r\n", {"A", "BB", "", "C"}, {"CR+LF"}},
        {"lf", "Recfm=VARIABLE\nNewFileRecordTerminator=CR+LF\n", "A\nBB\n", {"A", "BB"}, {"LF"}},
        {"cr", "Recfm=VARIABLE\n", "A\rBB\r", {"A", "BB"}, {"CR"}},
        {"rdp intel",
         "Recfm=RDP\nRDPReclenByteOrder=Intel\n",
         B({3, 0}) + "abc" + B({2, 0}) + "de" + B({0, 0}),
         {"abc", "de", ""},
         {}},
        {"rdp ibm",
         "Recfm=RDP\nRDPReclenByteOrder=IBM\nRDPAddToReclen=2\nRDPStaticBefore=C1\nRDPStaticAfter="
         "0000\n",
         B({0xC1, 0, 5, 0, 0}) + "abc" + B({0xC1, 0, 4, 0, 0}) + "de",
         {"abc", "de"},
         {}},
        {"ebcdic",
         "Recfm=VARIABLE\nCharsetFile=EBCDIC\nNewFileRecordTerminator=CR+LF\n",
         e1 + B({0x0D, 0x25}) + e2 + B({0x0D, 0x25}),
         {e1, e2},
         {"CR+LF"}},
        {"ebcdic lf",
         "Recfm=VARIABLE\nCharsetFile=EBCDIC\nNewFileRecordTerminator=LF\n",
         e1 + B({0x25}) + e2 + B({0x25}),
         {e1, e2},
         {"LF"}},
        {"utf16 le",
         "Recfm=VARIABLE\n",
         B({0xFF, 0xFE, 'A', 0, 0xE9, 0, '\r', 0, '\n', 0, 'B', 0, '\r', 0, '\n', 0}),
         {"A\xE9", "B"},
         {"CR+LF", true, false}},
        {"utf16 be",
         "Recfm=VARIABLE\n",
         B({0xFE, 0xFF, 0, 'A', 0, '\n', 0, 'B', 0, '\n'}),
         {"A", "B"},
         {"LF", true, true}},
        {"eof char",
         "Recfm=VARIABLE\nBOOLeofread=TRUE\nBOOLeofwrite=TRUE\n",
         "A\r\nB\r\n\x1A",
         {"A", "B"},
         {"CR+LF"}},
        {"blanks kept",
         "Recfm=VARIABLE\nTrailingBlanksOption=LeaveBlanksAsIs\n",
         "A  \n \n",
         {"A  ", " "},
         {"LF"}},
        {"tabs out",
         "Recfm=VARIABLE\nTabsIn=8\nTabsOut=8\n",
         "\tA\tB\n",
         {"        A       B"},
         {"LF"}},
        {"empty file", "Recfm=VARIABLE\n", "", {}, {}},
    };
}

TEST_F(SaveTest, LoadThenSaveIsByteIdentical) {
    for (const RoundTrip& c : RoundTrips()) {
        SCOPED_TRACE(c.name);
        // The profile is written anew for each row before the load, which picks it up by the
        // file's type.
        WriteFp("RT", c.fp);
        std::string path = ts.WriteFile("data/file.rt", c.bytes);
        // ASSERT ends the whole test here, not just this row, because the lines below work on the
        // loaded task.
        ASSERT_NE(Load(path, "RT"), nullptr) << ts.LastMessage();
        EXPECT_EQ(Data(), c.lines);
        // Set by hand, so that finding it false afterwards shows that the save cleared it.
        task->modified = true;
        ASSERT_EQ(FileSave(task, 0), 0) << ts.LastMessage();
        EXPECT_EQ(ts.ReadFile(path), c.bytes);
        EXPECT_TRUE(Shown("FILE90:  File saved"));
        EXPECT_FALSE(task->modified);
        // Saved again from what the first save left: the same bytes.
        task->modified = true;
        // The second save works from the terminator, byte order and lines that the first one left
        // in the task. Damage done to them without harm to the first file would show here.
        ASSERT_EQ(FileSave(task, 0), 0) << ts.LastMessage();
        EXPECT_EQ(ts.ReadFile(path), c.bytes);
    }
}

// A file whose last record had no terminator gets one: the terminator the file was read with,
// or the profile's terminator for new files when it had none at all.
TEST_F(SaveTest, LastRecordGetsItsTerminator) {
    // With one terminator in the file, that one is repeated: the UTF-16 row gains 0, LF although
    // its profile says CR+LF. A single record without a terminator gives nothing to go by, so the
    // profile decides and Q is followed by 0, CR, 0, LF. With an end-of-file character, the
    // terminator goes in before it: B, 1A becomes B, CR, LF, 1A.
    struct Case {
        const char* name;
        const char* fp;
        std::string bytes;  // the file as read
        std::vector<std::string> lines;
        std::string saved;  // the file after SAVE
    } cases[] = {
        {"crlf", "Recfm=VARIABLE\n", "A\r\n\r\nC", {"A", "", "C"}, "A\r\n\r\nC\r\n"},
        {"lf over the profile's CR+LF",
         "Recfm=VARIABLE\nNewFileRecordTerminator=CR+LF\n",
         "A\nB",
         {"A", "B"},
         "A\nB\n"},
        {"cr", "Recfm=VARIABLE\nNewFileRecordTerminator=LF\n", "A\rB", {"A", "B"}, "A\rB\r"},
        {"one record, profile CR+LF",
         "Recfm=VARIABLE\nNewFileRecordTerminator=CR+LF\n",
         "ABCDEFGHIJ",
         {"ABCDEFGHIJ"},
         "ABCDEFGHIJ\r\n"},
        {"one record, profile LF",
         "Recfm=VARIABLE\nNewFileRecordTerminator=LF\n",
         "ABCDEFGHIJ",
         {"ABCDEFGHIJ"},
         "ABCDEFGHIJ\n"},
        {"utf16 be",
         "Recfm=VARIABLE\nNewFileRecordTerminator=CR+LF\n",
         B({0xFE, 0xFF, 0, 'P', 0, '\n', 0, 'Q'}),
         {"P", "Q"},
         B({0xFE, 0xFF, 0, 'P', 0, '\n', 0, 'Q', 0, '\n'})},
        {"utf16 le",
         "Recfm=VARIABLE\n",
         B({0xFF, 0xFE, 'A', 0, '\n', 0, 'B', 0}),
         {"A", "B"},
         B({0xFF, 0xFE, 'A', 0, '\n', 0, 'B', 0, '\n', 0})},
        {"utf16 be one record",
         "Recfm=VARIABLE\nNewFileRecordTerminator=CR+LF\n",
         B({0xFE, 0xFF, 0, 'Q'}),
         {"Q"},
         B({0xFE, 0xFF, 0, 'Q', 0, '\r', 0, '\n'})},
        {"before the eof char",
         "Recfm=VARIABLE\nBOOLeofread=TRUE\nBOOLeofwrite=TRUE\n",
         "A\r\nB\x1A",
         {"A", "B"},
         "A\r\nB\r\n\x1A"},
        {"ebcdic",
         "Recfm=VARIABLE\nCharsetFile=EBCDIC\nNewFileRecordTerminator=LF\n",
         B({0xC1, 0x25, 0xC2}),
         {B({0xC1}), B({0xC2})},
         B({0xC1, 0x25, 0xC2, 0x25})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFp("LT", c.fp);
        std::string path = ts.WriteFile("data/file.lt", c.bytes);
        ASSERT_NE(Load(path, "LT"), nullptr) << ts.LastMessage();
        EXPECT_EQ(Data(), c.lines);
        task->modified = true;
        ASSERT_EQ(FileSave(task, 0), 0) << ts.LastMessage();
        EXPECT_EQ(ts.ReadFile(path), c.saved);
        // Saved again: the same bytes, and read back the same lines.
        task->modified = true;
        // The last record now has its terminator, so a further save must not add a second one.
        ASSERT_EQ(FileSave(task, 0), 0) << ts.LastMessage();
        EXPECT_EQ(ts.ReadFile(path), c.saved);
        // Read afresh, the added terminator must close the last line and not open an empty one
        // after it.
        ASSERT_NE(Load(path, "LT"), nullptr);
        EXPECT_EQ(Data(), c.lines);
    }
}

TEST_F(SaveTest, RecordFormsOfEditedLines) {
    // The lines and the read state are handed to the task directly, without a load. With
    // MaxRecLen=8, "ab" and an empty line give 16 bytes without terminators. With TabsOut=4, the
    // four leading blanks become a tab, but the later gaps of the first line stay blanks because
    // they end short of a stop. In "ab  x" the two blanks end at column 4 and become a tab.
    struct Case {
        const char* name;
        const char* fp;
        std::vector<std::string> lines;
        std::string bytes;
        ReadState rs;  // last: in the middle, GCC 12 at -O2 gives a false -Wmaybe-uninitialized
    } cases[] = {
        // A new file gets the profile's terminator; a file read with LF keeps LF.
        {"new file", "Recfm=VARIABLE\nNewFileRecordTerminator=LF\n", {"x", "y"}, "x\ny\n", {}},
        {"read as CR", "Recfm=VARIABLE\nNewFileRecordTerminator=LF\n", {"x"}, "x\r", {"CR"}},
        {"strip blanks", "Recfm=VARIABLE\n", {"x   ", "   "}, "x\n\n", {"LF"}},
        {"pad blanks",
         "Recfm=VARIABLE\nMaxRecLen=8\nTrailingBlanksOption=PadBlanksOnWrite\n",
         {"x"},
         "x       \n",
         {"LF"}},
        {"fixed pads", "Recfm=FIXED\nMaxRecLen=8\n", {"ab", ""}, "ab              ", {}},
        {"ebcdic pads with 0x40",
         "Recfm=FIXED\nMaxRecLen=8\nCharsetFile=EBCDIC\n",
         {B({0xC1})},
         B({0xC1, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40}),
         {}},
        {"eof written",
         "Recfm=VARIABLE\nBOOLeofwrite=TRUE\nNewFileRecordTerminator=CR+LF\n",
         {"x"},
         "x\r\n\x1A",
         {}},
        {"tabs 4",
         "Recfm=VARIABLE\nTabsOut=4\n",
         {"    a  b   c", "ab  x"},
         "\ta  b   c\nab\tx\n",
         {"LF"}},
        {"new utf16",
         "Recfm=VARIABLE\nBOOLnewfileUTF16=TRUE\n",
         {"A"},
         B({0xFF, 0xFE, 'A', 0, '\r', 0, '\n', 0}),
         {"", true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFp("RF", c.fp);
        std::string path = ts.root() + "/data/new.rf";
        // Each row has to start without the file, or the last row's bytes would be on disk.
        // Removing a file that is not there is no error.
        std::filesystem::remove(path);
        // Nothing has been written to this folder before the first row, so the test has to make
        // it.
        OsMakeDirs(ts.root() + "/data", 0700);
        Open(path, "RF", c.lines, c.rs);
        task->modified = true;
        ASSERT_EQ(FileSave(task, 0), 0) << ts.LastMessage();
        EXPECT_EQ(ts.ReadFile(path), c.bytes);
        EXPECT_TRUE(task->newFileSaved);
    }
}

TEST_F(SaveTest, FixedLinesArePaddedInTheTask) {
    WriteFp("F8", "Recfm=FIXED\nMaxRecLen=8\n");
    std::string path = ts.WriteFile("f.f8", "abcdefgh");
    Open(path, "F8", {"ab"});
    ASSERT_EQ(FileSave(task, 0), 0);
    // The save puts the padded text back into the task as well: "ab" is filled with six blanks to
    // the record length of 8, so the lines match what is on disk.
    EXPECT_EQ(Data(), std::vector<std::string>{"ab      "});
}

TEST_F(SaveTest, RecordsThatDoNotFitAreRefused) {
    // The fixed row has nine characters for a record of eight. An RDP length must fit in two
    // bytes, at most 65535, and the addition counts too: 65532 + 4 is 65536, one more than fits,
    // while 65531 characters would still do.
    struct Case {
        const char* name;
        const char* fp;
        std::string line;
        const char* id;
    } cases[] = {
        {"fixed", "Recfm=FIXED\nMaxRecLen=8\n", "abcdefghi", "FILE86:  "},
        {"rdp", "Recfm=RDP\nRDPReclenByteOrder=Intel\n", std::string(65536, 'x'), "FILE87:  "},
        {"rdp with addition", "Recfm=RDP\nRDPAddToReclen=4\n", std::string(65532, 'x'),
         "FILE87:  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFp("TL", c.fp);
        std::string path = ts.WriteFile("t.tl", "old bytes");
        // The line that does not fit comes second, after a good one. A save that wrote records
        // straight into the file would already have destroyed the old bytes when it met it.
        Open(path, "TL", {"a", c.line});
        task->modified = true;
        EXPECT_EQ(FileSave(task, 0), -1);
        EXPECT_TRUE(ShownStarting(c.id)) << ts.LastMessage();
        EXPECT_FALSE(Shown("FILE90:  File saved"));
        EXPECT_EQ(ts.ReadFile(path), "old bytes");
        EXPECT_TRUE(task->modified);
    }
    // The largest RDP record that fits is written.
    WriteFp("TL", "Recfm=RDP\nRDPReclenByteOrder=Intel\n");
    std::string path = ts.WriteFile("t.tl", "old");
    Open(path, "TL", {std::string(65535, 'y')});
    ASSERT_EQ(FileSave(task, 0), 0);
    // 65535 is the byte pair FF FF, the largest length without an addition.
    EXPECT_EQ(ts.ReadFile(path), B({0xFF, 0xFF}) + std::string(65535, 'y'));
}

TEST_F(SaveTest, BrowseAndViewDoNotSaveAndKeepTheEdits) {
    for (char mode : {'B', 'V'}) {
        std::string path = ts.WriteFile("v.txt", "old\n");
        Open(path, "TXT", {"new"}, {"LF"}, mode);
        task->modified = true;
        // The refusal must leave the task marked as modified, since otherwise the edits would pass
        // for saved.
        EXPECT_EQ(FileSave(task, 0), -1);
        EXPECT_EQ(ts.LastMessage(), "FILE65:  SAVE is disabled, file not written");
        EXPECT_TRUE(task->modified);
        EXPECT_EQ(ts.ReadFile(path), "old\n");
    }
}

TEST_F(SaveTest, ModeLinksAndLockKept) {
    std::string path = ts.WriteFile("m/keep.txt", "old\n");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    std::string link = ts.root() + "/m/link.txt";
    ASSERT_EQ(symlink("keep.txt", link.c_str()), 0);
    // Opened through the symbolic link, so the save has to find the real file behind it.
    Open(link, "TXT", {"new"}, {"LF"});
    VarSet(s(), "ZEDIT.WRITELOCK", "TRUE");
    task->writeLock = true;
    // With 0 the task goes on after the save, so the file is opened and locked again. The call
    // with 1 further down is for a task that is ending.
    ASSERT_EQ(FileSave(task, 0), 0);
    struct stat st {};
    // lstat looks at the link itself. Renaming a new file onto the link's name would have turned
    // it into a plain file; stat, used next, follows it to the target.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ts.ReadFile(path), "new\n");
    // Opened again for update with the write lock: another description cannot lock it.
    FileReader* r = TaskGetFileReader(task);
    ASSERT_GE(r->fd, 0);
    EXPECT_TRUE(r->locked);
    int other = open(path.c_str(), O_RDWR);
    // The zeros make the range start at offset 0 and, with length 0, reach to the end of the file.
    // They also leave l_pid at 0, which F_OFD_SETLK requires.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    // An F_OFD_SETLK lock belongs to the open file description, so a second open in this same
    // process conflicts with it. An ordinary F_SETLK lock held by the process would not refuse its
    // own second request.
    EXPECT_NE(fcntl(other, F_OFD_SETLK, &fl), 0);
    close(other);
    // No temporary file is left beside it.
    EXPECT_EQ(CountFiles(ts.root() + "/m"), 2);
    // Ending: not opened again.
    task->modified = true;
    ASSERT_EQ(FileSave(task, 1), 0);
    // An ending save closes the file and leaves it closed, shown by the negative descriptor.
    EXPECT_LT(r->fd, 0);
}

TEST_F(SaveTest, TemporaryFilesOfKilledSavesGo) {
    std::string path = ts.WriteFile("k/keep.txt", "old\n");
    ASSERT_EQ(chmod(path.c_str(), 0604), 0);
    // Left by a save killed long ago, and one being written right now by another editor.
    std::string stale = ts.WriteFile("k/.keep.txt.vektmp.Ab3dEf", std::string(4096, 'x'));
    // The access time is left alone and the modification time is put back one hour. Age is what
    // tells a leftover from a file that another save is still writing.
    struct timespec old[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, stale.c_str(), old, 0), 0);
    ts.WriteFile("k/.keep.txt.vektmp.Xy9zW1", "now");
    // This one is made just as old below, but it belongs to another file name, so saving keep.txt
    // must not remove it.
    ts.WriteFile("k/.other.txt.vektmp.Ab3dEf", "not ours");
    utimensat(AT_FDCWD, (ts.root() + "/k/.other.txt.vektmp.Ab3dEf").c_str(), old, 0);
    Open(path, "TXT", {"new"}, {"LF"});
    ASSERT_EQ(FileSave(task, 1), 0);
    EXPECT_EQ(ts.ReadFile(path), "new\n");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The unusual mode 0604 shows that the permissions are taken over from the old file and not
    // from a default.
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(ts.root() + "/k"))
        names.push_back(e.path().filename().string());
    // A directory is read in no particular order, so the names are sorted before the comparison.
    // The leading dots put keep.txt last.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".keep.txt.vektmp.Xy9zW1",
                                               ".other.txt.vektmp.Ab3dEf", "keep.txt"}));
}

TEST_F(SaveTest, SaveTypedOnTheCommandLine) {
    // The COBOL profile with automatic numbers makes the typed SAVE renumber the lines, which the
    // check on the file's bytes relies on.
    WriteFp("CBL", "Recfm=VARIABLE\nNumberType=COBOL\nNumberAuto=Full\n");
    std::string path = ts.WriteFile("t.cbl", "000100 a\n000100 b\n");
    Open(path, "CBL", {"000100 a", "000100 b"}, {"LF"});
    // The command line acts on the frame on top, so the task needs one. It is popped again at the
    // end of the test.
    DisplayFramePush(s(), "task", "t.cbl");
    // The second line is replaced whole, with the number 000100 again. The 8 is the length of the
    // text in bytes.
    LineTextSet(task, DataLine(2), reinterpret_cast<const unsigned char*>("000100 c"), 8);
    task->modified = true;
    ts.Run("SAVE");
    EXPECT_EQ(ts.LastMessage(), "FILE90:  File saved");
    // Both lines carried 000100 before the save. The second comes out as 000200, so the numbers
    // are set before the records are written.
    EXPECT_EQ(ts.ReadFile(path), "000100 a\n000200 c\n");
    ts.Run("SAVE");
    // The first SAVE cleared the modified flag, so the second is ignored with a message.
    EXPECT_EQ(ts.LastMessage(), "FILE91:  File not modified since last SAVE, command ignored.");
    DisplayFramePopAll(s());
}

TEST_F(SaveTest, SavedNewFileStaysAtEnd) {
    for (bool save : {true, false}) {
        SCOPED_TRACE(save ? "saved" : "never saved");
        std::string path = ts.root() + (save ? "/saved.txt" : "/unsaved.txt");
        // The path does not exist yet, so the load gives a task for a new file.
        ASSERT_NE(Load(path, "TXT"), nullptr) << ts.LastMessage();
        EXPECT_TRUE(task->newFile);
        if (save) {
            ASSERT_EQ(FileSave(task, 0), 0);
        }
        ASSERT_EQ(TaskEnd(task), 1);
        // Ending the task frees it, so the fixture's pointer is cleared and nothing uses it
        // afterwards.
        task = nullptr;
        // Ending must not remove a new file that was saved, and must not leave one behind that was
        // not.
        EXPECT_EQ(std::filesystem::exists(path), save);
    }
}

TEST_F(SaveTest, QuietSaveShowsNothingOnce) {
    std::string path = ts.WriteFile("q.txt", "old\n");
    Open(path, "TXT", {"new"}, {"LF"});
    // The flag holds for a single save: the first shows nothing, and the second, without setting
    // it again, shows the usual message.
    task->quietSave = true;
    ASSERT_EQ(FileSave(task, 0), 0);
    EXPECT_TRUE(ts.Messages().empty());
    ASSERT_EQ(FileSave(task, 0), 0);
    EXPECT_TRUE(Shown("FILE90:  File saved"));
}

TEST_F(SaveTest, FileChangedOnDiskIsNotOverwritten) {
    std::string path = ts.WriteFile("c.txt", "old\n");
    Open(path, "TXT", {"mine"}, {"LF"});
    // Another program writes the file after the open.
    struct timespec times[2] = {{0, UTIME_OMIT}, {1000000, 0}};
    ts.WriteFile("c.txt", "theirs\n");
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    task->modified = true;
    // Set so that the check below can see the failed save take the confirmation back. Left
    // standing, it could let an end go through with the edits unsaved.
    task->endConfirmed = true;
    EXPECT_EQ(FileSave(task, 0), -1);
    EXPECT_EQ(ts.LastMessage(), "FILE70:  File:  " + path +
                                    "\n\nmodified by another program, you can not write it under "
                                    "this name, use SAVEAS to save contents.");
    EXPECT_FALSE(task->endConfirmed);
    EXPECT_TRUE(task->modified);
    EXPECT_EQ(ts.ReadFile(path), "theirs\n");
    // The Lumira edition's wording.
    s()->edition = "Lumira";
    // The second attempt is refused as well, so the first did not take the file's new state as the
    // one the task had read.
    EXPECT_EQ(FileSave(task, 0), -1);
    EXPECT_EQ(ts.LastMessage(), "FILE70:  File:  " + path +
                                    "\n\nwas modified by another program, you can not write it "
                                    "under this name,\nuse SAVEAS to save contents.");
}

// Backups ------------------------------------------------------------------------------------

class BackupTest : public FilesTest {
   protected:
    std::string path;
    // Each test starts with "old" on disk, which is what a backup has to hold after the first
    // save.
    void SetUp() override {
        FilesTest::SetUp();
        path = ts.WriteFile("src/prog.cbl", "old\n");
    }
    // The backup-path list as the Options dialog leaves it: written to its file, read when used.
    void SetBackupPaths(std::vector<BackupPathEntry> list) {
        OptionsStateGet(s()).backupPaths = std::move(list);
        OptionsBackupPathsWrite(s());
        // The list is marked as not loaded, so the save reads it back from the file just written
        // and does not use the copy in memory.
        OptionsStateGet(s()).backupPathsLoaded = false;
    }
    // Sets the option and the profile before opening, then saves the line "new" as an ending task.
    // It does not restore the old file content: a test that needs "old" on disk again writes it
    // first, and a second Save without that backs up "new". The confirmed end is there for the
    // tests that check that a refusal withdraws it.
    int Save(const char* zbackup, const char* fp = "Recfm=VARIABLE\nBOOLbackup=TRUE\n") {
        VarSet(s(), "ZBACKUP", zbackup);
        WriteFp("CBL", fp);
        Open(path, "CBL", {"new"}, {"LF"});
        task->modified = true;
        task->endConfirmed = true;
        return FileSave(task, 1);
    }
};

TEST_F(BackupTest, ByTheOption) {
    // FILEPROF follows the profile's BOOLbackup, while ALWAYS and NEVER overrule it in both
    // directions. An empty option makes no backup even when the profile asks for one.
    struct Case {
        const char* zbackup;
        const char* fp;
        bool made;
    } cases[] = {
        {"FILEPROF", "BOOLbackup=TRUE\n", true}, {"FILEPROF", "BOOLbackup=FALSE\n", false},
        {"ALWAYS", "BOOLbackup=FALSE\n", true},  {"NEVER", "BOOLbackup=TRUE\n", false},
        {"", "BOOLbackup=TRUE\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zbackup) + " " + c.fp);
        // A backup left by the row before would be mistaken for one made in a row that expects
        // none.
        std::filesystem::remove(path + ".bak");
        ts.WriteFile("src/prog.cbl", "old\n");
        ASSERT_EQ(Save(c.zbackup, c.fp), 0);
        EXPECT_EQ(ts.ReadFile(path), "new\n");
        EXPECT_EQ(std::filesystem::exists(path + ".bak"), c.made);
        if (c.made) {
            EXPECT_EQ(ts.ReadFile(path + ".bak"), "old\n");
        }
    }
}

TEST_F(BackupTest, OldBakReplaced) {
    ts.WriteFile("src/prog.cbl.bak", "older\n");
    ASSERT_EQ(Save("ALWAYS"), 0);
    // One generation is kept: "older" is gone and the .bak holds what was on disk just before this
    // save.
    EXPECT_EQ(ts.ReadFile(path + ".bak"), "old\n");
}

TEST_F(BackupTest, IntoTheBackupFolder) {
    std::string folder = ts.root() + "/backups";
    OsMakeDirs(folder, 0700);
    // A backup of the same name is already there, so this also checks that it is replaced.
    ts.WriteFile("backups/prog.cbl", "stale\n");
    // The first entry does not fit the file's folder, so the search has to go on to the second.
    // Taking the first entry whatever it says would lead to a folder that is not there.
    SetBackupPaths({{"/elsewhere", "/nowhere"}, {ts.root() + "/src", folder}});
    ASSERT_EQ(Save("ALWAYS"), 0);
    EXPECT_EQ(ts.ReadFile(folder + "/prog.cbl"), "old\n");
    EXPECT_EQ(ts.ReadFile(path), "new\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
    // "*" takes every file.
    SetBackupPaths({{"*", folder + "/"}});
    ASSERT_EQ(Save("ALWAYS"), 0);
    // The save before left "new" in the file, so this is the content backed up now.
    EXPECT_EQ(ts.ReadFile(folder + "/prog.cbl"), "new\n");
}

TEST_F(BackupTest, RefusedBackupsLeaveTheFile) {
    std::string src = ts.root() + "/src";
    // The second row names the same folder as /src/../src/. and must be refused like the first, so
    // comparing the two paths as plain text is not enough. In the last row the entry fits, but its
    // folder is missing and must not be created silently.
    struct Case {
        const char* name;
        std::vector<BackupPathEntry> list;
        std::string text;
    } cases[] = {
        {"same folder",
         {{"*", src}},
         "FILE75:  Can not backup modified file, backup path is same as current path, use SAVEAS "
         "to save."},
        {"same folder spelled otherwise",
         {{"*", src + "/../src/."}},
         "FILE75:  Can not backup modified file, backup path is same as current path, use SAVEAS "
         "to save."},
        {"missing folder",
         {{src, ts.root() + "/none"}},
         "FILE75:  Specified backup path does not exist:\n\n        " + ts.root() +
             "/none\n\nCreate this path then SAVE your file again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBackupPaths(c.list);
        EXPECT_EQ(Save("ALWAYS"), -1);
        EXPECT_EQ(ts.LastMessage(), c.text);
        EXPECT_FALSE(Shown("FILE90:  File saved"));
        // Save sets the confirmation. The refusal has to withdraw it, so that the task does not
        // end without its file being written.
        EXPECT_FALSE(task->endConfirmed);
        EXPECT_TRUE(task->modified);
        EXPECT_EQ(ts.ReadFile(path), "old\n");
        // The one entry is the file itself: neither a backup nor a temporary file was left by the
        // refused save.
        EXPECT_EQ(CountFiles(src), 1);
    }
}

// The old file itself becomes the backup (a second name, no bytes copied) wherever the backup
// lies on the file's own file system; on another file system, or for a file saved in place
// because it has other names, the backup is a copy. Either way it holds the old bytes and the
// file the new ones.
TEST_F(BackupTest, TheOldFileIsLinkedAsTheBackupWhereItCanBe) {
    const std::string src = ts.root() + "/src";
    // This folder lies under the same test root as the source folder, so the old file can be given
    // a second name in it.
    const std::string near = ts.root() + "/backups";
    OsMakeDirs(near, 0700);
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal. /dev/shm is normally a memory file system apart from the test
    // root.
    char shm[] = "/dev/shm/vekbackupXXXXXX";
    const bool haveShm = mkdtemp(shm) != nullptr;
    struct stat rootSt {
    }, shmSt{};
    // Having the folder is not enough: the device numbers must differ, or a link could be made
    // after all and the last row would expect the wrong result.
    const bool otherFs = haveShm && stat(src.c_str(), &rootSt) == 0 && stat(shm, &shmSt) == 0 &&
                         rootSt.st_dev != shmSt.st_dev;
    struct Case {
        const char* name;
        std::string folder;  // the backup folder, "" for the .bak beside the file
        bool secondName;     // the file has another name, so it is saved in place
        bool linked;
    } cases[] = {
        {"beside the file", "", false, true},
        {"a backup folder on the same file system", near, false, true},
        {"beside a file with another name", "", true, false},
        {"a backup folder on another file system", otherFs ? shm : "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves out the last row when there is no second file system, since its folder is then
        // empty and it would behave like the first row. The row is found by the words "another
        // file" in its name, which the row "beside a file with another name" does not contain, so
        // renaming rows can break this.
        if (!otherFs && std::string(c.name).find("another file") != std::string::npos) continue;
        std::filesystem::remove(path + ".bak");
        // Removing the second name brings the file back to one link, so the next row is not saved
        // in place by accident.
        std::filesystem::remove(src + "/twin.cbl");
        ts.WriteFile("src/prog.cbl", "old\n");
        if (c.secondName) {
            // With a second name the save must write into the existing file. Linking the backup to
            // it would then change the backup along with the file.
            ASSERT_EQ(link(path.c_str(), (src + "/twin.cbl").c_str()), 0);
        }
        // An empty list sends the backup to the .bak beside the file, and "*" sends it to the
        // row's folder.
        SetBackupPaths(c.folder.empty() ? std::vector<BackupPathEntry>{}
                                        : std::vector<BackupPathEntry>{{"*", c.folder}});
        struct stat old {};
        // Taken before the save, because afterwards the file's name may stand for a new inode.
        ASSERT_EQ(stat(path.c_str(), &old), 0);
        ASSERT_EQ(Save("ALWAYS"), 0);
        const std::string backup = c.folder.empty() ? path + ".bak" : c.folder + "/prog.cbl";
        EXPECT_EQ(ts.ReadFile(backup), "old\n");
        EXPECT_EQ(ts.ReadFile(path), "new\n");
        struct stat b {};
        ASSERT_EQ(stat(backup.c_str(), &b), 0);
        // Inode and device together identify a file. When both match, the backup is the old file
        // itself under a new name; otherwise it is a copy.
        EXPECT_EQ(b.st_ino == old.st_ino && b.st_dev == old.st_dev, c.linked);
        // One link means that the old file has lost its original name to the new one, or that the
        // copy stands alone.
        EXPECT_EQ(b.st_nlink, 1u);
        // No temporary name is left beside the backup.
        EXPECT_EQ(CountFiles(c.folder.empty() ? src : c.folder),
                  c.folder.empty() ? (c.secondName ? 3 : 2) : 1);
    }
    if (haveShm) std::filesystem::remove_all(shm);
}

TEST_F(BackupTest, OldBakThatCannotGo) {
    // A folder in the place of the .bak cannot be deleted as a file.
    OsMakeDirs(path + ".bak", 0700);
    EXPECT_EQ(Save("ALWAYS"), -1);
    EXPECT_EQ(ts.LastMessage(), "FILE75:  Unable to delete old backup file:\n\n" + path +
                                    ".bak\n\nUse SAVEAS to save.");
    // The backup is dealt with before the file is written, so when it fails the old bytes are
    // still in place.
    EXPECT_EQ(ts.ReadFile(path), "old\n");
}

// Saves that cannot complete ----------------------------------------------------------------------

std::string JoinedNames(const std::vector<std::string>& v) {
    // Ends each message with a newline, so that a whole list fits into the one string a function
    // run by InChild returns.
    std::string out;
    for (const std::string& m : v) out += m + "\n";
    return out;
}

// In a folder the user cannot write to, a read-only file is refused and keeps its bytes; a
// writable one is saved in place. Either way nothing else is left in the folder.
TEST_F(SaveTest, ReadOnlyFolderRefusesAReadOnlyFileAndSavesAWritableOneInPlace) {
    // 0444 takes the write right from everyone. 0666 gives it to everyone, so the file can still
    // be written by a user who does not own it, though no new file can be made beside it.
    struct Case {
        unsigned mode;
        const char* result;  // FileSave's return and its messages, {path} for the file's path
        const char* content;
    } cases[] = {
        {0444, "-1\nFILE80:  Unable to re-open file for write:\n\n{path}\n\nUse SAVEAS to save.\n",
         "old\n"},
        {0666, "0\nFILE90:  File saved\n", "new\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The mode is turned into decimal text, so the folders are ro292 for 0444 and ro438 for
        // 0666, a separate one for each row.
        const std::string sub = "ro" + std::to_string(c.mode);
        std::string path = ts.WriteFile(sub + "/file.txt", "old\n");
        std::string folder = ts.root() + "/" + sub;
        Open(path, "TXT", {"new"}, {"LF"});
        task->modified = true;
        task->endConfirmed = true;
        // The test's root folder must let another user pass through, or the save would fail on the
        // path and not on the rights being tested.
        chmod(ts.root().c_str(), 0755);
        // Without the write bit no name can be added to the folder or removed from it, so a
        // temporary file is out of the question.
        chmod(folder.c_str(), 0555);
        chmod(path.c_str(), c.mode);
        // The folder's write bit means nothing to root: the save runs as another user then.
        std::string messages = InChild([&] {
            // If the rights cannot be dropped, this text differs from both expected results and
            // the row fails, so it cannot pass by accident as root.
            if (!DropRootForTest()) return std::string("no setuid");
            int rc = FileSave(task, 0);
            return std::to_string(rc) + "\n" + JoinedNames(ts.Messages());
        });
        // The write right is given back so that the folder can be cleaned up.
        chmod(folder.c_str(), 0700);
        std::string expected = c.result;
        // The path is known only at run time, so the row's text holds a six-character mark that is
        // replaced here.
        if (size_t at = expected.find("{path}"); at != std::string::npos)
            expected.replace(at, 6, path);
        EXPECT_EQ(messages, expected);
        EXPECT_EQ(ts.ReadFile(path), c.content);
        EXPECT_EQ(CountFiles(folder), 1);
    }
}

TEST_F(SaveTest, HardLinkedFileKeepsItsLinks) {
    std::string path = ts.WriteFile("h/one.txt", "old\n");
    std::string other = ts.root() + "/h/two.txt";
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // The second round starts from what the first one wrote, which is why the backup is expected
    // to hold "new NONE" and not "old".
    for (const char* backup : {"NONE", "ALWAYS"}) {
        SCOPED_TRACE(backup);
        VarSet(s(), "ZBACKUP", backup);
        Open(path, "TXT", {std::string("new ") + backup}, {"LF"});
        ASSERT_EQ(FileSave(task, 1), 0);
        // Read through the other name. Replacing the file by a rename would have left the old
        // bytes here.
        EXPECT_EQ(ts.ReadFile(other), std::string("new ") + backup + "\n");
        struct stat a {
        }, b{};
        ASSERT_EQ(stat(path.c_str(), &a), 0);
        ASSERT_EQ(stat(other.c_str(), &b), 0);
        EXPECT_EQ(a.st_ino, b.st_ino);
        // Still two names after the round with a backup: had the .bak been linked to the file,
        // this would be 3.
        EXPECT_EQ(a.st_nlink, 2u);
        EXPECT_EQ(a.st_mode & 07777, 0640u);
    }
    // The backup is a copy of the old bytes, not a third name of the file.
    EXPECT_EQ(ts.ReadFile(path + ".bak"), "new NONE\n");
    // The three are the two names of the file and the backup.
    EXPECT_EQ(CountFiles(ts.root() + "/h"), 3);
}

TEST_F(SaveTest, FileSizeLimitLeavesTheOldFile) {
    std::string old(5000, 'o');
    std::string path = ts.WriteFile("lim/file.txt", old);
    // 100 lines of 99 characters and a terminator make 10000 bytes. The limit of 6000 set below
    // lies under that and above the 5000 bytes of the old file, so the write starts and then fails
    // partway.
    std::vector<std::string> lines(100, std::string(99, 'n'));
    Open(path, "TXT", lines, {"LF"});
    task->modified = true;
    task->endConfirmed = true;
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    // Just the soft limit is lowered. The hard limit stays as it was, so the old value can be set
    // again without special rights.
    small.rlim_cur = 6000;
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the save can report.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int rc = FileSave(task, 0);
    // The limit and the handler are put back before any check, so that a failing check or its
    // output does not run under the small limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(ts.LastMessage(), "FILE85:  Write error on file:\n\n" + path);
    EXPECT_FALSE(Shown("FILE90:  File saved"));
    EXPECT_TRUE(task->modified);
    EXPECT_FALSE(task->endConfirmed);
    // The whole old content is still there, so the new records did not go into the file itself.
    // The count below shows that the partly written one was removed.
    EXPECT_EQ(ts.ReadFile(path), old);
    EXPECT_EQ(CountFiles(ts.root() + "/lim"), 1);
}

TEST_F(SaveTest, FullFileSystemLeavesTheOldFile) {
    // A small file system of its own, where the system lets a process make one.
    std::string folder = ts.root() + "/small";
    OsMakeDirs(folder, 0700);
    std::string out = InChild([&]() -> std::string {
        // Read before unshare: in a new user namespace without mappings these calls would no
        // longer give the ids needed for the maps below.
        uid_t uid = geteuid();
        gid_t gid = getegid();
        // Root can make a mount namespace directly. Another user needs a new user namespace with
        // it, in which the process has the right to mount.
        if (unshare(uid == 0 ? CLONE_NEWNS : (CLONE_NEWUSER | CLONE_NEWNS)) != 0) return "skip";
        if (uid != 0) {
            // The id map files take their content in a single write, so a short write counts as a
            // failure and is not continued.
            auto put = [](const char* file, const std::string& text) {
                int fd = open(file, O_WRONLY);
                bool ok = fd >= 0 &&
                          write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
                if (fd >= 0) close(fd);
                return ok;
            };
            // A process without privileges may write its group map only after setgroups is denied.
            // The result is not looked at here: if the denial was needed and failed, writing the
            // group map fails and the test is skipped.
            put("/proc/self/setgroups", "deny");
            // Each map has one line: id 0 inside stands for the user's own id outside, for a range
            // of one.
            if (!put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
                return "skip";
        }
        // The mounts are made private first, down the whole tree, so that the small file system
        // does not appear outside this namespace.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
            return "skip";
        // The old file takes 40000 bytes, and the new one, 400 lines of 100 bytes, takes as many.
        // Either fits into 64k (65536 bytes), but both together need 80000, so writing the new
        // file beside the old one runs out of space.
        std::string old(40000, 'o');
        std::string path = ts.WriteFile("small/file.txt", old);
        std::vector<std::string> lines(400, std::string(99, 'n'));
        Open(path, "TXT", lines, {"LF"});
        task->modified = true;
        int rc = FileSave(task, 0);
        std::string result = std::to_string(rc) + "\n" + JoinedNames(ts.Messages());
        // The content is compared here and reported as text, since the small file system is
        // mounted in this namespace and the checks further down cannot read it.
        result += ts.ReadFile(path) == old ? "old file kept\n" : "old file changed\n";
        result += std::to_string(CountFiles(folder)) + " file(s)\n";
        return result;
    });
    // A system that does not allow such a mount gives no result, so the test is skipped and not
    // failed.
    if (out == "skip") GTEST_SKIP() << "no private file system here";
    EXPECT_EQ(out, "-1\nFILE85:  Write error on file:\n\n" + folder +
                       "/file.txt\nold file kept\n1 file(s)\n");
}

// Tab compression -----------------------------------------------------------------------------

TEST_F(SaveTest, TabsCompress) {
    // Stops lie at multiples of the width. In "abcdef  x" the blanks fill columns 6 and 7 and end
    // at stop 8, so they become one tab. "ab" and six blanks at width 4 pass stops 4 and 8, which
    // gives two tabs. Three blanks at width 2 give a tab to column 2 and one blank that does not
    // reach the next stop. Width 0 leaves the text alone.
    struct Case {
        std::string in;
        int width;
        std::string out;
    } cases[] = {
        {"        x", 8, "\tx"},
        {"abcdefg x", 8, "abcdefg x"},  // one blank before the stop stays a blank
        {"abcdef  x", 8, "abcdef\tx"},
        {"a               b", 8, "a\t\tb"},
        {"ab      ", 4, "ab\t\t"},
        {"a  b", 0, "a  b"},
        {"   ", 2, "\t "},
    };
    WriteFp("TB", "Recfm=VARIABLE\n");
    // The task needs no lines of its own here. It is passed along because its profile's character
    // set decides which bytes count as blank and tab.
    Open(ts.root() + "/none.tb", "TB", {});
    for (const Case& c : cases) {
        // A tab replaces at least two blanks, so the result fits into a buffer of the input's
        // length.
        std::string out(c.in.size(), '?');
        int n = TabsCompress(task, reinterpret_cast<unsigned char*>(out.data()),
                             reinterpret_cast<const unsigned char*>(c.in.data()),
                             static_cast<int>(out.size()), static_cast<int>(c.in.size()), c.width);
        EXPECT_EQ(out.substr(0, static_cast<size_t>(n)), c.out)
            << "'" << c.in << "' width " << c.width;
    }
    // EBCDIC blanks and tab.
    WriteFp("TE", "Recfm=VARIABLE\nCharsetFile=EBCDIC\n");
    Open(ts.root() + "/none.te", "TE", {});
    // Four EBCDIC blanks, 0x40, reach the stop at width 4 and become the EBCDIC tab 0x05, not the
    // ASCII 0x09.
    std::string in = B({0x40, 0x40, 0x40, 0x40, 0xC1});
    std::string out(in.size(), '?');
    int n = TabsCompress(task, reinterpret_cast<unsigned char*>(out.data()),
                         reinterpret_cast<const unsigned char*>(in.data()), 5, 5, 4);
    EXPECT_EQ(out.substr(0, static_cast<size_t>(n)), B({0x05, 0xC1}));
}

// ---- an exit macro that ends its own task ----

struct ExitEndCase {
    const char* name;
    bool inProfile;      // Xmacro in the profile, else the ZXMACRO option
    const char* prompt;  // ZEDIT.PROMPTONEXIT
    const char* answer;  // to "save changes?"
    const char* onDisk;  // the file after SAVE
};
// GoogleTest calls this to show the parameter in its output. Without it the structure would be
// printed as raw bytes.
void PrintTo(const ExitEndCase& c, std::ostream* os) {
    *os << c.name;
}

class ExitMacroEnds : public FilesTest, public ::testing::WithParamInterface<ExitEndCase> {};

// The exit macro ENDIT ends the current task as END and CANCEL do; the end saves the edits or
// lets them go as answered, and the SAVE that ran the macro leaves the freed task alone.
TEST_P(ExitMacroEnds, TaskIsNotTouchedAgainAndNothingStaysBeside) {
    const ExitEndCase& c = GetParam();
    WriteFp("TXT", std::string("Recfm=VARIABLE\n") + (c.inProfile ? "Xmacro=ENDIT\n" : ""));
    // The macro is named in one place per case, profile or option, so each way of finding it is
    // tested alone.
    if (!c.inProfile) VarSet(s(), "ZXMACRO", "ENDIT");
    VarSet(s(), "ZEDIT.PROMPTONEXIT", c.prompt);
    const std::string path = ts.WriteFile("x/x.txt", "abc\n");
    ASSERT_EQ(FileOpenInEditor(s(), path, 'E'), 0) << ts.LastMessage();
    Task* t = SessionGetCurrentTask(s());
    ASSERT_NE(t, nullptr);
    ts.Run("CHANGE abc xyz");
    // The edit must have taken hold, since a SAVE of an unmodified file is ignored and the macro
    // would not be reached.
    ASSERT_TRUE(t->modified) << ts.LastMessage();
    int ends = 0;
    ts.RecordDispatch();
    ts.OnDispatch([&](const DispatchRecord& r) {
        // The name is looked for in both the full text and the verb, so the macro is caught
        // whichever of the two carries it.
        if (r.text == "ENDIT" || r.verb == "ENDIT") {
            ++ends;
            // Ends and frees the task while the SaveCommand below is still running on it. From
            // here on the pointer t must not be followed, which is why the later checks look at
            // the session and the disk.
            TaskEnd(SessionGetCurrentTask(s()));
        }
    });
    // Set before the save, because the question comes up inside it. The cases without a prompt
    // pass an empty answer.
    ts.SetAnswers(c.answer);
    EXPECT_EQ(SaveCommand(s(), t, ""), 0);
    // The end may save the edits itself, and that must not run the exit macro a second time.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(TaskCount(s()), 0);
    EXPECT_EQ(ts.ReadFile(path), c.onDisk);
    // No temporary file remains, although the save was cut short by the end of its task.
    EXPECT_EQ(CountFiles(ts.root() + "/x"), 1);
    VarSet(s(), "ZXMACRO", "");
}

// Without a prompt the edits are saved, as they are for YES. NO is the one case in which "abc"
// stays on disk. The case names become part of the test names, so they may hold letters, digits
// and underscores but no blanks.
INSTANTIATE_TEST_SUITE_P(
    Save, ExitMacroEnds,
    ::testing::Values(ExitEndCase{"option", false, "FALSE", "", "xyz\n"},
                      ExitEndCase{"profile", true, "FALSE", "", "xyz\n"},
                      ExitEndCase{"answered_yes", false, "TRUE", "YES", "xyz\n"},
                      ExitEndCase{"answered_no", false, "TRUE", "NO", "abc\n"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
