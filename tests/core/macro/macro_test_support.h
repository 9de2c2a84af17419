// What the macro tests share: a compile block of a test session, its source lines and tokens as
// text, and the error file's lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/tasklife.h"
#include "core/macro/compblk.h"
#include "core/macro/macro_area.h"
#include "core/macro/macro_error.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

// Ends the tasks a test opened (an error file shown in browse): the session itself leaves them.
inline void DestroyTasks(Session* s) {
    while (Task* task = TaskFirst(s)) TaskDestroy(task);
}

// A test session whose macros run from a task frame, with their files in <root>/work (ZDSNPATH);
// the tasks they open are ended after each test.
class MacroSessionTest : public ::testing::Test {
   protected:
    MacroSessionTest() {
        s = t.session();
        VarSet(s, "ZEDIT.NEWEDITS", "");
        DisplayFramePush(s, "task", "f");
        VarSet(s, "ZDSNPATH", Folder());
    }
    void TearDown() override { DestroyTasks(s); }
    std::string Folder() const { return t.root() + "/work"; }

    TestSession t;
    Session* s = nullptr;
};

// A block of the session with folder as the folder its files are looked for in first; freed
// (showing its error file) at the end.
struct TestBlock {
    TestBlock(TestSession& t, const std::string& folder) : s(t.session()) {
        b = CompBlkNew();
        b->area = MacroAreaGet(t.session());
        b->folder = folder;
    }
    ~TestBlock() {
        CompBlkFree(b);
        DestroyTasks(s);
    }
    TestBlock(const TestBlock&) = delete;
    TestBlock& operator=(const TestBlock&) = delete;

    // "<FILE>:<line>:<text without its line end>" for every source line.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (SLink* l = b->sourceLines.first; l; l = l->next) {
            auto* sl = static_cast<SourceLine*>(l);
            std::string text(sl->text, static_cast<size_t>(sl->length));
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            out.push_back(sl->file->name + ":" + std::to_string(sl->lineNumber) + ":" + text);
        }
        return out;
    }
    Session* s;
    CompBlk* b = nullptr;
};

// The lines of the session's macro error file; empty when there is none.
inline std::vector<std::string> ErrorFileLines(TestSession& t) {
    std::vector<std::string> out;
    std::string path = MacroErrorFilePath(t.session());
    std::string text = t.ReadFile(path);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}
