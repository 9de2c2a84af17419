// When the terminal is gone with unsaved edits: the modified tasks' lines go to copies in the
// user's temporary folder, the files stay as they were, and the next start names the copies.
#include "core/files/recovery.h"

#include <filesystem>

#include "core/files/fileopen.h"
#include "core/session/tasklist.h"
#include "tests/support/files_fixture.h"

namespace {

class RecoveryTest : public FilesTest {
   protected:
    Task* OpenAsUser(const std::string& path) {
        EXPECT_EQ(FileOpenInEditor(s(), path, 'E'), 0) << ts.LastMessage();
        return SessionGetCurrentTask(s());
    }
    std::vector<std::string> Copies() {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(RecoveryFolder(s()), ec))
            if (e.path().filename() != "Recovered.txt") out.push_back(e.path().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    void TearDown() override {
        while (TaskFirst(s())) TaskDestroy(TaskFirst(s()));
        task = nullptr;
    }
};

TEST_F(RecoveryTest, ModifiedTasksGoToCopiesAndTheFilesStay) {
    WriteFp("TXT", "Recfm=VARIABLE\nNewFileRecordTerminator=CR+LF\n");
    const std::string edited = ts.WriteFile("d/a.txt", "one\r\ntwo\r\n");
    const std::string untouched = ts.WriteFile("d/b.txt", "keep\r\n");
    OpenAsUser(untouched);
    OpenAsUser(edited);
    ts.Run("CHANGE two zwei");
    ts.ClearMessages();

    EXPECT_EQ(RecoveryCopiesWrite(s()), 1);
    EXPECT_EQ(ts.ReadFile(edited), "one\r\ntwo\r\n");
    EXPECT_EQ(ts.ReadFile(untouched), "keep\r\n");
    std::vector<std::string> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    // The copy has the file's own record form, so it can take the file's place as it is.
    EXPECT_EQ(ts.ReadFile(copies[0]), "one\r\nzwei\r\n");
    EXPECT_EQ(std::filesystem::path(copies[0]).filename().string().rfind("a.txt.", 0), 0u);
    EXPECT_TRUE(ts.Messages().empty()) << ts.LastMessage();
    // A second loss the same second keeps the first copy.
    EXPECT_EQ(RecoveryCopiesWrite(s()), 1);
    EXPECT_EQ(Copies().size(), 2u);

    RecoveryCopiesReport(s());
    const std::string shown = ts.LastMessage();
    EXPECT_EQ(shown.rfind("RECOVER10:", 0), 0u) << shown;
    EXPECT_NE(shown.find(edited), std::string::npos);
    for (const std::string& copy : Copies()) EXPECT_NE(shown.find(copy), std::string::npos);
    EXPECT_EQ(shown.find(untouched), std::string::npos);
    // Named once; the copies stay for the user.
    ts.ClearMessages();
    RecoveryCopiesReport(s());
    EXPECT_TRUE(ts.Messages().empty());
    EXPECT_EQ(Copies().size(), 2u);
}

TEST_F(RecoveryTest, NothingModifiedLeavesNothing) {
    OpenAsUser(ts.WriteFile("d/a.txt", "one\n"));
    EXPECT_EQ(RecoveryCopiesWrite(s()), 0);
    EXPECT_FALSE(std::filesystem::exists(RecoveryFolder(s())));
    RecoveryCopiesReport(s());
    EXPECT_TRUE(ts.Messages().empty());
}

}  // namespace
