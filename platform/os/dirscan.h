// Reading one folder for a directory listing: each name with the facts a listing shows, read
// with lstat so that a symbolic link is described as itself (and never entered by the caller).
// Reports nothing: 0 / -1 with errno.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct OsDirItem {
    const char* name = nullptr;  // valid during the callback only
    bool isDir = false;          // a folder, or a symbolic link to one (isLink then set)
    bool isLink = false;         // a symbolic link
    bool readOnly = false;       // the owner has no write bit
    uint64_t size = 0;           // bytes (the link itself for a link)
    int64_t modified = 0;        // seconds since 1970
    // The modification time in local time, month 1-12; all six 0 when it cannot be converted.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Calls each(item) for every name of folder but "." and "..", in the order the system gives;
// each returns false to stop. A name whose facts cannot be read is skipped. 0, or -1 when the
// folder cannot be opened.
int OsDirScan(const std::string& folder, const std::function<bool(const OsDirItem&)>& each);
// The facts of one path as a listing shows them (name left null), read with lstat; a link to a
// folder counts as a folder. 0, or -1 with errno.
int OsDirItemGet(const std::string& path, OsDirItem* item);
