#include "core/edit/printscreen.h"

#include <algorithm>
#include <cstdio>

#include "core/edit/line.h"
#include "core/edit/prefix.h"
#include "core/edit/rows.h"
#include "core/edit/stand_ins.h"
#include "core/edit/task.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/tempfile.h"

namespace {

// Drops the selection and its marks on the lines (and the ZZ pair it set).
void SelectionDrop(Task* task) {
    TaskSelection& sel = task->sel;
    for (LineRecord* l = sel.startLine; l && l != sel.endLine; l = l->next) {
        LineSetSelStart(l, 0);
        LineSetSelEnd(l, 0);
    }
    sel = TaskSelection{};
    task->blocks[BLK_ZZ] = BlockPair{};
}

}  // namespace

std::string PrintScreenText(Task* task) {
    const EditSessionState& e = task->session->edit;
    const int w = task->lcmdWidth;
    std::string out;
    for (int row = 1; row <= e.rows; ++row) {
        LineRecord* line = TaskGetFrameLine(task, row);
        if (!line) break;
        if (LineIsHexRow(line)) HexRowFill(task, HexRowOwner(line), line);
        if (w >= 1) out += LinePrefixText(task, line, w);
        const unsigned char* shown = LineDisplayText(task, line);
        int n = std::min(line->length, e.columns - w);
        if (shown && n > 0)
            out.append(reinterpret_cast<const char*>(shown), static_cast<size_t>(n));
        out += '\n';
    }
    return out;
}

int PrintScreen(Task* task) {
    Session* s = task->session;
    SelectionDrop(task);
    std::string folder = VarGet(s, "ZPATH.TEMP");
    if (folder.empty()) folder = UserFolderPath(s, "Temp");
    // A fresh name of its own (mkstemp) in the private temp folder: never a fixed one that another
    // run, or another user's link, could be waiting at.
    const std::string target = folder + "/VEKPrntScr.txt";
    std::string path;
    std::string text = PrintScreenText(task);
    std::FILE* f = OsTempBesideStream(target, "wb", &path);
    bool written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f && std::fclose(f) != 0) written = false;
    if (!written) {
        if (f) std::remove(path.c_str());
        ShowMsg(s, "PrntScr", "Unable to open temp file for current screen content.\n\nFile: %s",
                target.c_str());
        return -1;
    }
    EditCallFlatFilePrint(s, path, task->fileSpec);
    std::remove(path.c_str());
    return 0;
}
