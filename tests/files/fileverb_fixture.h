// A fixture for the file verbs as a file list calls them: the folder d of the file-list tests,
// a list opened on it (in the Lumira edition unless a test says otherwise), and the checks a user
// would make on disk and on screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "tests/files/flist_fixture.h"
#include "tests/support/harness.h"

class FileVerbTest : public FlistFolderTest {
   protected:
    void TearDown() override {
        while (FlistCurrent(s())) FlistEnd(s());
        FlistFolderTest::TearDown();
    }
    // A file under d; its full path.
    std::string File(const std::string& rel, const std::string& bytes = "x") {
        return ts.WriteFile("d/" + rel, bytes);
    }
    std::string Path(const std::string& rel) { return dir + "/" + rel; }
    bool Exists(const std::string& rel) { return OsExists(Path(rel)); }
    std::string Read(const std::string& rel) { return ts.ReadFile(Path(rel)); }
    FlistWindow* Open(const std::string& folder = "") {
        EXPECT_EQ(FlistOpen(s(), folder.empty() ? dir : folder, "*.*"), 0) << ts.LastMessage();
        ts.ClearMessages();
        return FlistCurrent(s());
    }
    // The names the current list shows.
    std::vector<std::string> Listed() {
        std::vector<std::string> out;
        FlistWindow* list = FlistCurrent(s());
        for (auto* l : {&list->listing->dirs, &list->listing->files})
            for (const DirEntry* e : *l)
                if (!e->isMarker && !e->hidden) out.push_back(e->name);
        return out;
    }
    bool Shown(const std::string& text) {
        for (const std::string& m : ts.Messages())
            if (m == text) return true;
        return false;
    }
    std::string AllMessages() {
        std::string out;
        for (const std::string& m : ts.Messages()) out += "[" + m + "]\n";
        return out;
    }
};
