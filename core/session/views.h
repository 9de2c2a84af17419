// The session's lists of what the user looks at: the file-list stack, the task list, the files
// registered for encryption, the main title's state, and the hooks through which the front end
// and the edit task answer the session core. One member of Session.
#pragma once

#include <array>
#include <string>
#include <vector>

struct Session;
struct Task;
struct FlistWindow;
struct FrontendHooks;

// What the session core reads of an edit task (the title, the task list, SWAP).
struct TaskView {
    std::string path;    // the file's full path
    std::string name;    // the file's name
    std::string folder;  // the file's folder
    char mode = 'E';     // 'E' edit, 'B' browse, 'V' view
    bool hasProfile = false;
    std::string profileName;  // the file profile's name
    char recfm = 'F';         // 'F', 'V' or 'R' (RDP)
    bool ebcdic = false;      // the profile's file character set is EBCDIC
    bool utf16 = false;       // the file was read as UTF-16
    std::string eor;          // record-terminator name: found by the loader, else the profile's
};

// Filled by the owner of the edit task; a null hook does nothing (view: nothing known).
struct TaskHooks {
    bool (*view)(Task* task, TaskView* out) = nullptr;
    void (*setDsnVars)(Session* s, Task* task) = nullptr;   // the data-set variables of its file
    void (*rebuild)(Session* s, Task* task) = nullptr;      // frame of rows rebuilt, repaint marked
    void (*focus)(Session* s, Task* task) = nullptr;        // data window or command field
    void (*cursorMoved)(Session* s, Task* task) = nullptr;  // mark its cursor as moved
};

// A file registered for automatic encryption and decryption. The key is wiped when dropped.
struct CryptKey {
    std::string path;
    std::array<char, 17> key{};  // 16 characters and a terminator

    CryptKey() = default;
    CryptKey(const CryptKey&) = default;
    CryptKey& operator=(const CryptKey&) = default;
    ~CryptKey() {
        volatile char* p = key.data();
        for (size_t i = 0; i < key.size(); ++i) p[i] = 0;
    }
};

struct SessionViews {
    std::vector<FlistWindow*> flists;  // file-list stack; the current file list is last
    std::vector<Task*> tasks;          // most recently opened first
    std::vector<CryptKey> keys;        // files registered for encryption
    std::string caption;               // idle title (VersionCaption)
    std::string name;                  // session name (SETNAME), first in the title
    bool showPanelId = false;          // the Tolmar title names the top panel
    const FrontendHooks* frontend = nullptr;
    TaskHooks taskHooks;
    // Directory lists: the limit message is shown once per run; the title's progress dots.
    bool dirListLimitShown = false;
    int dirListProgress = 0;
    // Frees a file list's record (filled by the files layer); FlistRelease calls it.
    void (*flistFree)(Session* s, FlistWindow* list) = nullptr;
};
