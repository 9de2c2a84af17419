// Faults during SAVE: the process killed at random points of a large save, and a file that
// another program replaced after the load. After each, the file on disk is whole: the old bytes
// or the new, never a mixture, never empty or missing, and never the other program's bytes
// overwritten. (A file system that fills while writing: filesave_test.cpp.)
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "core/files/filesave.h"
#include "platform/os/tempfile.h"
#include "tests/support/files_fixture.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class SaveFaultTest : public FilesTest {
   protected:
    // A hash of the file's bytes; 0 for a missing file.
    static size_t FileHash(const std::string& path, size_t* size) {
        std::ifstream f(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        *size = bytes.size();
        return f ? std::hash<std::string>{}(bytes) : 0;
    }
    // The folder's entries other than the file itself.
    static std::vector<std::string> Others(const std::string& folder, const std::string& name) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename() != name) out.push_back(e.path().filename().string());
        return out;
    }
};

// 100 MB of records; SAVE runs in a child process that is killed with SIGKILL after a random
// time within (a little more than) one whole save, 20 times. It takes minutes on a busy machine:
// CMakeLists.txt runs it as a test of its own with a longer time limit.
TEST_F(SaveFaultTest, DISABLED_SaveKilledAtRandomLeavesTheOldOrTheNewFile) {
    constexpr int kRecords = 1310720;  // 80 bytes each: 100 MB
    // In memory where it can: a killed process leaves the page cache as it was, so what it left
    // shows there as on a disk, without waiting for the disk to take 2 GB.
    std::string base = ts.root();
    std::string shm = "/dev/shm/vekkill.XXXXXX";
    if (mkdtemp(shm.data())) base = shm;
    struct Remove {
        std::string dir;
        ~Remove() {
            std::error_code ec;
            if (dir.rfind("/dev/shm/", 0) == 0) fs::remove_all(dir, ec);
        }
    } remove{base};
    const std::string folder = base + "/kill";
    OsMakeDirs(folder, 0700);
    const std::string path = folder + "/big.txt";
    const std::string ref = base + "/big.old";
    {
        std::string old;
        old.reserve(size_t{kRecords} * 80);
        char line[81];
        for (int i = 0; i < kRecords; ++i) {
            std::snprintf(line, sizeof line, "old record %08d %59s\n", i, "text");
            old.append(line, 80);
        }
        std::ofstream(ref, std::ios::binary).write(old.data(), static_cast<long>(old.size()));
    }
    size_t oldSize = 0;
    const size_t oldHash = FileHash(ref, &oldSize);
    ASSERT_EQ(oldSize, size_t{kRecords} * 80);
    fs::copy_file(ref, path);

    VarSet(s(), "ZBACKUP", "NEVER");
    ASSERT_NE(Load(path, "TXT"), nullptr);
    FileLoadRest(task);
    ASSERT_EQ(TaskGetMode(task), 'E');
    // Every record changes, so a mixture of old and new shows anywhere in the file.
    for (LineRecord* l = task->first; l; l = l->next)
        if (l->kind == LineKind::DATA)
            LineTextSet(task, l, reinterpret_cast<const unsigned char*>("new"), 3);
    FileReader* r = TaskGetFileReader(task);
    ASSERT_NE(r, nullptr);

    // One save in a child, from a fresh copy of the old file; killed after delay unless negative.
    // The child's exit status, or -SIGKILL.
    auto saveInChild = [&](std::chrono::microseconds delay) {
        fs::copy_file(ref, path, fs::copy_options::overwrite_existing);
        OsFileInfo info;
        OsFileInfoGet(path, true, &info);
        FileStampNote(r, info);
        pid_t pid = fork();
        if (pid == 0) {
            task->modified = true;
            _exit(FileSave(task, 1) == 0 ? 0 : 1);
        }
        if (delay.count() >= 0) {
            std::this_thread::sleep_for(delay);
            kill(pid, SIGKILL);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
    };

    // A whole save: how long one takes, and the new file's bytes.
    Clock::time_point start = Clock::now();
    ASSERT_EQ(saveInChild(std::chrono::microseconds(-1)), 0);
    auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    size_t newSize = 0;
    const size_t newHash = FileHash(path, &newSize);
    ASSERT_EQ(newSize, size_t{kRecords} * 4);
    ASSERT_TRUE(Others(folder, "big.txt").empty());

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", a whole save " +
                 std::to_string(whole.count() / 1000) + " ms");
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> at(0, whole.count() * 6 / 5);
    int oldLeft = 0, newLeft = 0, mixed = 0;
    for (int run = 1; run <= 20; ++run) {
        auto delay = std::chrono::microseconds(at(random));
        SCOPED_TRACE("run " + std::to_string(run) + ": killed after " +
                     std::to_string(delay.count() / 1000) + " ms");
        int result = saveInChild(delay);
        EXPECT_TRUE(result == -SIGKILL || result == 0) << result;
        size_t size = 0;
        size_t hash = FileHash(path, &size);
        EXPECT_TRUE(hash == oldHash || hash == newHash)
            << "the file holds " << size << " bytes that are neither the old nor the new file";
        (hash == oldHash ? oldLeft : hash == newHash ? newLeft : mixed) += 1;
        // Only a temporary file of the save's own making may stay, and the next save of the file
        // removes it once nobody has written to it for a minute.
        for (const std::string& name : Others(folder, "big.txt")) {
            EXPECT_EQ(name.rfind(".big.txt.vektmp.", 0), 0u) << name;
            struct timespec old[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
            utimensat(AT_FDCWD, (folder + "/" + name).c_str(), old, 0);
        }
        OsTempSweep(path, 60);
        EXPECT_TRUE(Others(folder, "big.txt").empty());
    }
    std::printf(
        "killed saves: %d left the old file, %d the new, %d neither (seed %u, a whole save %ld "
        "ms)\n",
        oldLeft, newLeft, mixed, seed, static_cast<long>(whole.count() / 1000));
}

// Another program replaces the file after the load, keeping the old file's time as a copy that
// preserves times does: SAVE refuses (FILE70) and the other program's bytes stay.
TEST_F(SaveFaultTest, FileReplacedAfterTheLoadIsNotOverwritten) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path, const std::string& folder)> replace;
    } cases[] = {
        {"renamed over, same time",
         [](const std::string& path, const std::string& folder) {
             struct stat st {};
             stat(path.c_str(), &st);
             std::string other = folder + "/other";
             std::ofstream(other, std::ios::binary) << "theirs\n";
             struct timespec times[2] = {st.st_atim, st.st_mtim};
             utimensat(AT_FDCWD, other.c_str(), times, 0);
             rename(other.c_str(), path.c_str());
         }},
        {"rewritten in place, same time",
         [](const std::string& path, const std::string&) {
             struct stat st {};
             stat(path.c_str(), &st);
             std::ofstream(path, std::ios::binary | std::ios::trunc) << "theirs\n";
             struct timespec times[2] = {st.st_atim, st.st_mtim};
             utimensat(AT_FDCWD, path.c_str(), times, 0);
         }},
        {"renamed over, later time",
         [](const std::string& path, const std::string& folder) {
             std::string other = folder + "/other";
             std::ofstream(other, std::ios::binary) << "theirs\n";
             struct timespec times[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
             utimensat(AT_FDCWD, other.c_str(), times, 0);
             rename(other.c_str(), path.c_str());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = ts.root() + "/r";
        fs::remove_all(folder);
        OsMakeDirs(folder, 0700);
        const std::string path = ts.WriteFile("r/file.txt", "mine, old\n");
        ASSERT_NE(Load(path, "TXT"), nullptr);
        LineTextSet(task, DataLine(1), reinterpret_cast<const unsigned char*>("mine, new"), 9);
        task->modified = true;
        task->endConfirmed = true;
        c.replace(path, folder);
        EXPECT_EQ(FileSave(task, 0), -1);
        EXPECT_EQ(ts.LastMessage(), "FILE70:  File:  " + path +
                                        "\n\nmodified by another program, you can not write it "
                                        "under this name, use SAVEAS to save contents.");
        EXPECT_TRUE(task->modified);
        EXPECT_FALSE(task->endConfirmed);
        EXPECT_EQ(ts.ReadFile(path), "theirs\n");
        EXPECT_EQ(Others(folder, "file.txt"), std::vector<std::string>{});
        // Saved under another name, the lines are kept.
    }
}

}  // namespace
