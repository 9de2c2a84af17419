/*
 * Answers edit requests with a function installed in the session when there is one, and otherwise
 * with a message or a small local substitute. HELP falls back to the not-available message, while
 * printing falls back to cutting the file into temporary line records and passing them to
 * PrintLines. The dialog opener has no such choice and just passes a name on.
 */
#include "core/edit/stand_ins.h"

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/edit/cursor.h"
#include "core/edit/line.h"
#include "core/edit/printlines.h"
#include "core/edit/task.h"
#include "core/session/dialogs.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "platform/os/files.h"

int EditCmdUnavailable(Session* s, std::string_view verb) {
    // The view need not end in a NUL, so its length goes along with %.*s.
    ShowMsg(s, "EDITCMD5", "The %.*s command is not available yet.", static_cast<int>(verb.size()),
            verb.data());
    return -1;
}

int EditCallHelp(Session* s, std::string_view ops) {
    if (!s->help.command) return EditCmdUnavailable(s, "HELP");
    s->help.command(s, ops);
    return 0;
}

int FindDialogShow(Session* s, Task*, bool change) {
    DialogOpen(s, change ? "CHANGE" : "FIND");
    return 0;
}

int EditCallFlatFilePrint(Session* s, const std::string& path, const std::string& title) {
    if (s->edit.print.flatFile) return s->edit.print.flatFile(s, path, title);
    std::string bytes;
    if (OsFileReadAll(path, &bytes) != 0) return 0;
    // Records end at LF, CRs dropped; the lines are records of a list of their own over the bytes.
    std::erase(bytes, '\r');
    std::vector<std::pair<size_t, size_t>> records;  // start, length
    // For a, LF, LF, b this gives (0,1), (2,0) and (3,1): an empty line keeps its record, but a
    // final LF adds none.
    for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        records.emplace_back(start, end - start);
        start = end + 1;
    }
    if (records.empty()) return 0;
    LineSlotRun run(records.size());
    LineRecord* lines = run.lines();
    if (!lines) throw std::bad_alloc();
    for (size_t i = 0; i < records.size(); ++i) {
        LineRecord& l = lines[i];
        l.kind = LineKind::DATA;
        // The records borrow the text in bytes, which must stay unchanged until PrintLines
        // returns.
        l.text = reinterpret_cast<unsigned char*>(bytes.data() + records[i].first);
        l.length = l.capacity = static_cast<int32_t>(records[i].second);
        if (i + 1 < records.size()) l.next = &lines[i + 1];
        if (i > 0) l.prev = &lines[i - 1];
    }
    PrintLines(s, 0, lines, lines + records.size() - 1, title, PRINT_ALL);
    return 0;
}
