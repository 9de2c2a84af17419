/*
 * Runs the built setup programs in scratch folders under /tmp and reads back what they printed and
 * left on disk. SetUp makes root_ and derives dist_ and base_ from it; MakeArchives fills dist_,
 * and Install then starts the installer copied there. Install and RunAsMenu go through RunProgram,
 * which gives the child just the environment it is handed, while RunAs forks by itself to change
 * the user. Paths and answers are worked out from base_ at each call, so a test sets base_, and
 * programBytes_ before MakeArchives, ahead of using them. The desktop helpers undo an entry's
 * escapes and quoting so that its command can be compared and run.
 */
#include "tests/setup/installer_fixture.h"

#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "setup/common/setup_desktop.h"

namespace fs = std::filesystem;

namespace {

// Binary, so line ends arrive as they are on disk. A file that cannot be opened reads as "", the
// same as an empty one.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the folders above the file first and replaces what the file held.
void WriteAll(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace

// Runs argv[0] and waits for its end, with files for input and output: unlike pipes they cannot
// fill up and block either side. argv[0] must be a path, since posix_spawn does not search PATH.
// If the scratch folder or the start fails, the result keeps its initial values.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                      const std::string& input, const std::string& folder, bool splitErrors) {
    char scratch[] = "/tmp/vek-run-XXXXXX";
    ProgramRun run;
    if (!mkdtemp(scratch)) return run;
    std::string in = std::string(scratch) + "/in", out = std::string(scratch) + "/out";
    std::string err = std::string(scratch) + "/err";
    WriteAll(in, input);
    std::vector<char*> args, envp;
    // The arrays only borrow the strings' memory; argv and env outlive the call. Both lists must
    // end in a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (splitErrors) {
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    } else {
        // Runs after descriptor 1 is opened, as the actions go in order. Sharing one open file
        // keeps a common write position; opening the file twice would let the streams overwrite
        // each other.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid;
    int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // As a shell reports it: a program killed by signal 11 gives 139.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.output = ReadAll(out);
        if (splitErrors) run.errors = ReadAll(err);
    }
    fs::remove_all(scratch);
    return run;
}

// Like RunProgram, but as another user, which needs root. It forks because the groups and ids must
// change between the start of the child and its exec. The output goes to a file in folder for the
// length of the run.
ProgramRun RunAs(unsigned uid, unsigned gid, const std::vector<std::string>& argv,
                 const std::vector<std::string>& env, const std::string& folder) {
    ProgramRun run;
    std::string out = folder + "/.out";
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        // Opened before the ids change: the other user may have no right to create this file, but
        // can write through the open descriptor.
        int in = open("/dev/null", O_RDONLY);
        int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || fd < 0 || dup2(in, 0) < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0) _exit(126);
        // The user id goes last, since without root the process could no longer change its groups.
        // Dropping the extra groups keeps root's from staying with the child.
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(126);
        if (chdir(folder.c_str()) != 0) _exit(126);
        execve(args[0], args.data(), envp.data());
        // 127 says the program could not be started, 126 that a step before it failed. _exit
        // leaves out the exit handlers and stream buffers copied from the test process.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.output = ReadAll(out);
    fs::remove(out);
    return run;
}

// Searches the PATH of the test process itself, not the one a child is given. The first match
// wins, empty elements are passed over, and "" means not found.
std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::string candidate = folder + "/" + name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// Matches do not overlap: "aa" counts twice in "aaaa". The needle must not be empty, or the search
// would not move on.
int Count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t pos = text.find(needle); pos != std::string::npos;
         pos = text.find(needle, pos + needle.size()))
        n++;
    return n;
}

// Gives the value of the first line that starts with the key, or "" if there is none. The match
// must be at the line's start, so "Exec" does not find "TryExec=".
std::string DesktopValue(const std::string& entry, const std::string& key) {
    std::stringstream lines(entry);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(key + "=", 0) != 0) continue;
        std::string raw = line.substr(key.size() + 1), out;
        for (size_t i = 0; i < raw.size(); i++) {
            // The escaped character is consumed with its backslash, so two backslashes and an 's'
            // give a backslash and an 's', not a space. An escape not listed here gives the
            // character itself.
            if (raw[i] == '\\' && i + 1 < raw.size()) {
                char c = raw[++i];
                out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c == 's' ? ' ' : c;
            } else {
                out += raw[i];
            }
        }
        return out;
    }
    return "";
}

// Splits an Exec value, already unescaped by DesktopValue, into arguments: "my dir/x" in double
// quotes followed by %F gives my dir/x and %F.
std::vector<std::string> DesktopExecArgs(const std::string& exec) {
    std::vector<std::string> args;
    std::string cur;
    bool inArg = false, quoted = false;
    for (size_t i = 0; i < exec.size(); i++) {
        char c = exec[i];
        // Tested before the quotes, so that a doubled '%' becomes one on either side of them.
        if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
            cur += exec[++i];  // a literal '%', quoted or not
            inArg = true;
        } else if (quoted) {
            // Only inside quotes does a backslash protect the next character; outside it is an
            // ordinary one.
            if (c == '\\' && i + 1 < exec.size()) {
                cur += exec[++i];
            } else if (c == '"') {
                // Closing the quotes does not end the argument: text right after them still joins
                // it. Only a space or the end does.
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == ' ') {
            // inArg and not the length decides: repeated spaces add nothing, while an empty pair
            // of quotes still counts as an argument.
            if (inArg) args.push_back(cur);
            cur.clear();
            inArg = false;
        } else if (c == '"') {
            quoted = inArg = true;
        } else {
            cur += c;
            inArg = true;
        }
    }
    if (inArg) args.push_back(cur);
    return args;
}

// A missing validator fails the test instead of skipping the check. So does a remark the validator
// prints while ending with status 0.
void ExpectDesktopEntryValid(const std::string& path) {
    std::string validator = FindOnPath("desktop-file-validate");
    if (validator.empty()) {
        ADD_FAILURE() << "desktop-file-validate missing: scripts/setup installs desktop-file-utils";
        return;
    }
    ProgramRun valid = RunProgram({validator, path}, {"PATH=/usr/bin:/bin"}, "", "/");
    EXPECT_EQ(valid.status, 0) << valid.output;
    EXPECT_EQ(valid.output, "");
}

void CopyTolmarEdition(const std::string& path) {
    WriteAll(path, ReadAll(VEK_BIN_DIR "/TolmarEdition"));
    // WriteAll makes a plain file with no execute bit.
    fs::permissions(path, fs::perms::owner_all);
}

// Does a menu's part: puts a real file in place of "%F" and starts the command. "env" becomes a
// full path because RunProgram does not search for it.
ProgramRun RunAsMenu(std::vector<std::string> args, std::vector<std::string> env,
                     const std::string& text, const std::string& folder) {
    std::string file = folder + "/note.txt";
    WriteAll(file, text);
    for (std::string& arg : args) {
        if (arg == "env") arg = FindOnPath("env");
        if (arg == "%F") arg = file;
    }
    env.insert(env.end(), {"PATH=/usr/bin:/bin", "VEK_UI=headless"});
    return RunProgram(args, env, "", folder);
}

void InstallerTest::SetUp() {
    char scratch[] = "/tmp/vek-setup-XXXXXX";
    // On failure the assertion leaves SetUp here with root_ still empty, which TearDown checks.
    // The folder starts as 0700, hence the wider mode set below.
    ASSERT_NE(mkdtemp(scratch), nullptr);
    root_ = scratch;
    // Open to every user, as the folders above an install usually are.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    dist_ = root_ + "/dist";
    base_ = root_ + "/apps";
    fs::create_directories(dist_);
    fs::copy_file(VEK_BIN_DIR "/installer", dist_ + "/installer");
}

void InstallerTest::TearDown() {
    if (!root_.empty()) fs::remove_all(root_);
}

// One text member for each archive, keyed by the folder it belongs to. MakeArchives looks the keys
// up with at(), which throws if one is missing, so the two lists must agree.
const std::map<std::string, std::string>& InstallerTest::Members() {
    static const std::map<std::string, std::string> members = {
        {"bin", "notes.txt"},          {"Dialogs", "OPENFILE.dlg"}, {"Help", "General.help"},
        {"Macros", "VEKINIT.C"},       {"Menus", "ISPF.mnu"},       {"Profiles", "sub folder/C.fp"},
        {"Templates/C", "main.c.tpl"},
    };
    return members;
}

// For 'T' this writes TE-bin.zip, TE-dialogs.zip and so on into dist_. The bin archive also gets
// the edition's program, made of programBytes_ as they are at this call.
void InstallerTest::MakeArchives(char letter) {
    const std::string edition = letter == 'T' ? "TolmarEdition" : "LumiraEdition";
    const std::pair<const char*, const char*> archives[] = {
        {"E-bin", "bin"},
        {"E-dialogs", "Dialogs"},
        {"E-help", "Help"},
        {"E-macros", "Macros"},
        {"E-menus", "Menus"},
        {"E-profiles", "Profiles"},
        {"E-templates-c", "Templates/C"},
    };
    for (const auto& [suffix, sub] : archives) {
        std::vector<ZipEntry> entries{{Members().at(sub), std::string(sub) + " text\n"}};
        if (std::string(sub) == "bin") entries.push_back({edition, programBytes_, 0755});
        WriteArchive(std::string(1, letter) + suffix + ".zip", entries);
    }
}

void InstallerTest::WriteArchive(const std::string& fileName,
                                 const std::vector<ZipEntry>& entries) const {
    WriteAll(dist_ + "/" + fileName, ZipBytes(entries));
}

// The child's whole environment, with home, state and data folders inside root_, away from the
// real user's. An empty path means the test's own PATH.
std::vector<std::string> InstallerTest::Environment(const std::string& path) const {
    const char* inherited = std::getenv("PATH");
    return {"PATH=" + (path.empty() ? std::string(inherited ? inherited : "/usr/bin:/bin") : path),
            "HOME=" + root_ + "/home",
            "XDG_STATE_HOME=" + root_ + "/state",
            "XDG_DATA_HOME=" + root_ + "/data",
            "XDG_DATA_DIRS=" + root_ + "/sysdata",
            "LANG=C"};
}

ProgramRun InstallerTest::Install(const std::string& input, const std::vector<std::string>& args,
                                  const std::string& path, bool splitErrors) const {
    std::vector<std::string> argv{dist_ + "/installer"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, Environment(path), input, root_, splitErrors);
}

// Where the installer puts the entry: every user's menu for root, else the user's own. The tag
// comes from the install folder, so another base_ gives another name.
std::string InstallerTest::EntryPath(const std::string& edition) const {
    std::string lower = edition;
    // tolower is undefined for negative values, which a plain char may hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return root_ + (geteuid() == 0 ? "/sysdata" : "/data") + "/applications/vek-" + lower + "-" +
           DesktopFolderTag(Target(edition)) + ".desktop";
}

// N turns down the desktop entry, so an install with these answers makes none.
std::string InstallerTest::Answers(const std::string& letter) const {
    return "\n" + letter + "\n" + base_ + "\nN\n\n";
}

// A log of "a:", "x", "b:", "y" with blank lines between gives "a:" and "b:". A detail with a
// blank line inside would upset the alternation.
std::vector<std::string> InstallerTest::LogHeads(const std::string& edition) const {
    // Each entry is "head:\n\ndetail" and "\n\n": the pieces between blank lines alternate.
    std::vector<std::string> heads;
    std::string log = Read(LogPath(edition));
    size_t pos = 0;
    for (bool head = true; pos < log.size(); head = !head) {
        size_t end = log.find("\n\n", pos);
        // A last piece with no blank line after it runs to the end; pos then passes the log's size
        // and the loop stops.
        if (end == std::string::npos) end = log.size();
        if (head) heads.push_back(log.substr(pos, end - pos));
        pos = end + 2;
    }
    return heads;
}

// Gives relative paths, files with their size. A missing folder gives an empty list, just as an
// empty one does.
std::vector<std::string> InstallerTest::Tree(const std::string& folder) const {
    std::vector<std::string> out;
    if (!fs::exists(fs::symlink_status(folder))) return out;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::end(it); ++it) {
        std::string rel = fs::relative(it->path(), folder).string();
        // Looks at the entry itself, so a link to a file is not listed as a regular file.
        auto status = it->symlink_status();
        if (fs::is_regular_file(status)) rel += " " + std::to_string(fs::file_size(it->path()));
        if (fs::is_symlink(status)) rel += " -> link";
        out.push_back(rel);
    }
    // Directory order is unspecified; sorting lets tests compare whole lists.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> InstallerTest::TreeButLog() const {
    std::vector<std::string> out;
    for (const std::string& path : Tree(root_)) {
        // Drops the state folder that Environment names and what is below it. The slash keeps a
        // name such as "statement" in the list.
        if (path != "state" && path.rfind("state/", 0) != 0) out.push_back(path);
    }
    return out;
}

std::string InstallerTest::Read(const std::string& path) const {
    return ReadAll(path);
}
