// A headless session with a file-profile folder of its own and an edit task opened on a real
// file, for the save, numbering, special-line and CHARSET tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/edit/taskprofile.h"
#include "core/files/fileload.h"
#include "core/profiles/profile.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "tests/support/edit_fixture.h"
#include "tests/support/harness.h"

// How the loader leaves the reader of a file it read.
struct ReadState {
    std::string terminator;  // "" for RECFM F and RDP
    bool utf16 = false;
    bool bigEndian = false;
};

// The edit fixture's session, task and line readers, with files on disk.
class FilesTest : public EditTest {
   protected:
    std::string fpDir = ts.root() + "/profiles";

    void SetUp() override {
        OsMakeDirs(fpDir, 0700);
        VarSet(s(), "ZPATH.FILEPROFILES", fpDir);
        s()->edit.rows = 20;
        s()->edit.columns = 80;
    }
    void TearDown() override {
        TaskDestroy(task);
        task = nullptr;
    }

    std::string WriteFp(const std::string& name, const std::string& text) {
        return ts.WriteFile("profiles/" + name + ".fp", text);
    }
    std::string Fp(const std::string& name) { return ts.ReadFile(fpDir + "/" + name + ".fp"); }

    // The task of the file at path, loaded under the profile in the mode.
    Task* Load(const std::string& path, const std::string& profile, char mode = 'E') {
        TaskDestroy(task);
        VarSet(s(), "ZPROFILE", profile);
        task = TaskNew(s(), path, mode);
        VarSet(s(), "ZPROFILE", "");
        ts.ClearMessages();
        return task;
    }

    // A task built in memory for the file at path, as a load in edit mode leaves it: the profile
    // read (its .fp written first when text is given), the lines, the reader with the file's time.
    Task* Open(const std::string& path, const std::string& profile,
               const std::vector<std::string>& lines, const ReadState& rs = {}, char mode = 'E') {
        TaskDestroy(task);
        task = TaskNewFromLines(s(), {}, mode, path);
        TaskProfileAttach(task, FileProfileRead(s(), profile));
        // The lines again now that the profile says which character set they are in.
        LineRecord* bof = task->last;
        for (const std::string& text : lines) {
            LineRecord* l = LineNew(task, LineKind::DATA, text);
            l->ebcdic = TaskIsEbcdic(task);
            TaskLineLinkBefore(task, bof, l);
        }
        TaskRenumber(task);
        TaskSetTopLine(task, task->first);
        task->reader = std::unique_ptr<FileReader, FileReaderFree>(
            new FileReader(), FileReaderFree{FileReaderDestroy});
        FileReader* r = task->reader.get();
        r->terminator = rs.terminator;
        r->utf16 = rs.utf16;
        if (rs.utf16) {
            r->firstBytes[0] = rs.bigEndian ? 0xFE : 0xFF;
            r->firstBytes[1] = rs.bigEndian ? 0xFF : 0xFE;
        }
        r->atEnd = true;
        OsFileInfo info;
        if (OsFileInfoGet(path, true, &info) == 0) FileStampNote(r, info);
        if (r->savedTime == 0) task->newFile = true;
        ts.ClearMessages();
        return task;
    }

    bool Shown(const std::string& text) const {
        std::vector<std::string> m = ts.Messages();
        return std::find(m.begin(), m.end(), text) != m.end();
    }
    bool ShownStarting(const std::string& prefix) const {
        for (const std::string& m : ts.Messages())
            if (m.rfind(prefix, 0) == 0) return true;
        return false;
    }
};
