// A headless session holding one edit task built from lines in memory, with helpers that read
// back what a user would see: the lines, the rows of the frame, the messages.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/session.h"
#include "tests/support/harness.h"

class EditTest : public ::testing::Test {
   protected:
    TestSession ts;
    Task* task = nullptr;

    Session* s() const { return ts.session(); }

    // A task of the given lines on a window of rows x columns; it becomes the current task.
    Task* Make(const std::vector<std::string>& lines, int rows = 20, int columns = 80,
               char mode = 'E') {
        TaskRecordFree(task);
        s()->edit.rows = rows;
        s()->edit.columns = columns;
        task = TaskNewFromLines(s(), lines, mode, "/work/src/PROG1.cbl");
        return task;
    }

    // "line 1" .. "line n".
    static std::vector<std::string> Numbered(int n) {
        std::vector<std::string> v;
        for (int i = 1; i <= n; ++i) v.push_back("line " + std::to_string(i));
        return v;
    }

    // The texts of every DATA line, in order.
    std::vector<std::string> Data() const {
        std::vector<std::string> v;
        for (LineRecord* l = task->first; l; l = l->next)
            if (l->kind == LineKind::DATA) v.emplace_back(LineView(l));
        return v;
    }

    // The texts on the filled rows of the frame.
    std::vector<std::string> Rows() const {
        std::vector<std::string> v;
        for (int r = 1; r <= kFrameRowsMax; ++r)
            if (LineRecord* l = TaskGetFrameLine(task, r)) v.emplace_back(LineView(l));
        return v;
    }

    std::string Row(int r) const {
        LineRecord* l = TaskGetFrameLine(task, r);
        return l ? std::string(LineView(l)) : std::string("<empty>");
    }

    LineRecord* DataLine(int n) { return TaskGetDataLine(task, n); }

    // A COBOL-numbered profile: numbers in columns 1-6.
    void NumberCobol() {
        task->prof.numberType = 1;
        task->prof.numberColStart = 1;
        task->prof.numberColEnd = 6;
        task->prof.name = "COBOL";
    }

    void TearDown() override { TaskRecordFree(task); }
};
