/*
 * Keeps one small text file of "key=value" lines that carries a task's file, line and mode from
 * one run of the program to the next. CheckpointWrite produces the three lines and CheckpointParse
 * reads them back, so a change to a key must be made in both. CheckpointRead joins the option
 * check, the single use of the file and the parse.
 */
#include "core/files/checkpoint.h"

#include <algorithm>

#include "core/edit/line.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

namespace {

constexpr long kLineMax = 999999999;

// Only the exact text "TRUE" counts as on; an unset or otherwise spelled value is off.
bool OptionOn(Session* s) {
    return VarGet(s, "ZEDIT.STICKY.TOPEDIT") == "TRUE";
}

}  // namespace

std::string CheckpointPath(Session* s) {
    return OsPathJoin(UserFolderPath(s, "System"), "LastEditCheckpoint.txt");
}

void CheckpointWrite(Session* s, Task* task) {
    if (!OptionOn(s)) return;
    std::string path = CheckpointPath(s);
    if (!task) {
        OsRemoveFile(path);
        return;
    }
    int number = 1;
    // The first row may be a line that is not data, so the walk goes on to the next data line.
    // With none below, the number stays 1.
    for (LineRecord* l = TaskGetFrameLine(task, 1); l; l = l->next) {
        if (l->kind == LineKind::DATA) {
            number = l->number;
            break;
        }
    }
    std::string text = "Filename=" + task->fileSpec + "\nOrdinalLinenum=" + std::to_string(number) +
                       "\nMode=" + std::string(1, task->mode) + "\n";
    OsWriteFileWhole(path, text);
}

bool CheckpointParse(std::string_view text, std::string* path, long* line, char* mode) {
    path->clear();
    *line = 0;
    *mode = 'E';
    // Lines may come in any order, unknown ones are passed over, and a repeated key takes its last
    // value.
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view l = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (l.starts_with("Filename=")) {
            *path = l.substr(9);
        } else if (l.starts_with("OrdinalLinenum=")) {
            // A number past any file is held at a bound: the open goes to the last line.
            long n = 0;
            // Reading stops at the first character that is no digit: "12x" gives 12 and "-5" gives
            // 0.
            for (char c : l.substr(15)) {
                if (c < '0' || c > '9') break;
                n = std::min(n * 10 + (c - '0'), kLineMax);
            }
            *line = n;
        } else if (l.starts_with("Mode=") && l.size() > 5) {
            char m = l[5];
            *mode = m == 'B' || m == 'V' ? m : 'E';
        }
    }
    return !path->empty();
}

bool CheckpointRead(Session* s, std::string* path, long* line, char* mode) {
    path->clear();
    *line = 0;
    *mode = 'E';
    if (!OptionOn(s)) return false;
    std::string file = CheckpointPath(s);
    std::string text;
    if (OsFileReadAll(file, &text) != 0) return false;
    // Deleted before the parse, so a text that names no file is not read again at the next start.
    OsRemoveFile(file);
    return CheckpointParse(text, path, line, mode);
}
