// A folder on disk shown as a file list of the core, for the tests of the file-list commands:
// files written under it, the list opened on it (both kinds shown, sorted by name), the names
// shown and the names on disk.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/edit/tasklife.h"
#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "platform/os/dirscan.h"
#include "platform/os/files.h"
#include "platform/ui/headless/headless.h"
#include "tests/support/harness.h"

class FlistFolderTest : public ::testing::Test {
   protected:
    TestSession ts;
    Session* s() { return ts.session(); }
    std::string dir = ts.root() + "/d";

    void SetUp() override {
        OsMakeDirs(dir, 0700);
        Edition("Lumira");
    }
    void TearDown() override {
        HeadlessEscapeAfterPolls(0);
        while (Task* task = TaskFirst(s())) TaskDestroy(task);
    }
    void Edition(const char* edition) {
        s()->edition = edition;
        bool tolmar = std::string(edition) == "Tolmar";
        VarSet(s(), tolmar ? "ZFLOPTION.SHOW.DIRS" : "ZOPEN.SHOW.DIRS", "TRUE");
        VarSet(s(), tolmar ? "ZFLOPTION.SHOW.FILES" : "ZOPEN.SHOW.FILES", "TRUE");
        VarSet(s(), "ZFLIST.LASTSORT", "NAME ASCENDING");
    }
    std::string File(const std::string& rel, const std::string& bytes = "x\n") {
        return ts.WriteFile("d/" + rel, bytes);
    }
    FlistWindow* Open(const std::string& mask = "*.*") {
        EXPECT_EQ(FlistOpen(s(), dir, mask), 0) << ts.LastMessage();
        ts.ClearMessages();
        return FlistCurrent(s());
    }
    // The names of the current list's shown files (or directories), in list order.
    std::vector<std::string> Shown(bool dirs = false) {
        std::vector<std::string> out;
        FlistWindow* list = FlistCurrent(s());
        if (!list || !list->listing) return out;
        for (const DirEntry* e : dirs ? list->listing->dirs : list->listing->files)
            if (!e->hidden && !e->isMarker) out.push_back(e->name);
        return out;
    }
    DirEntry* Entry(const std::string& name) {
        for (DirEntry* e : FlistCurrent(s())->listing->files)
            if (e->name == name) return e;
        return nullptr;
    }
    // The names in the folder, sorted.
    std::vector<std::string> OnDisk() {
        std::vector<std::string> out;
        OsDirScan(dir + "/", [&](const OsDirItem& item) {
            out.push_back(item.name);
            return true;
        });
        std::sort(out.begin(), out.end());
        return out;
    }
};

using Names = std::vector<std::string>;
