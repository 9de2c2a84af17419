#include "core/edit/stand_ins.h"

#include <string>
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
    std::vector<LineRecord> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        LineRecord& l = lines.emplace_back();
        l.kind = LineKind::DATA;
        l.text = reinterpret_cast<unsigned char*>(bytes.data() + start);
        l.length = l.capacity = static_cast<int32_t>(end - start);
        start = end + 1;
    }
    if (lines.empty()) return 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        lines[i].next = &lines[i + 1];
        lines[i + 1].prev = &lines[i];
    }
    PrintLines(s, 0, &lines.front(), &lines.back(), title, PRINT_ALL);
    return 0;
}
