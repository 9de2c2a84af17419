#include "core/edit/exclude.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/session.h"

namespace {

// The hex rows right after a line, in their order, while HEX view is on.
template <typename Fn>
void ForHexRows(Task* task, LineRecord* line, Fn fn) {
    if (!task->hexView) return;
    LineRecord* l = line->next;
    for (LineKind k : {LineKind::HEXROW1, LineKind::HEXROW2, LineKind::HEXSEP}) {
        if (!l || l->kind != k) return;
        fn(l);
        l = l->next;
    }
}

// A marker with a pending target or block end typed on it survives the rebuild with its block.
bool MarkerKeeps(const LineRecord* marker) {
    const char* cmd = LineGetLineCmd(marker);
    if (cmd[0] == ' ') return false;
    std::string word;
    for (int i = 0; i < 7 && cmd[i] != ' ' && cmd[i] != '\0'; ++i)
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(cmd[i])));
    return word == "A" || word == "B" || word == "MM" || word == "CC" || word == "DD" ||
           word == "XX";
}

}  // namespace

void LineExclude(Task* task, LineRecord* line) {
    auto hide = [](LineRecord* l) {
        l->visible = false;
        l->found = false;
        l->changed = false;
    };
    hide(line);
    ForHexRows(task, line, hide);
    ++task->stamp;
}

void LineUnexclude(Task* task, LineRecord* line) {
    line->visible = true;
    ForHexRows(task, line, [](LineRecord* l) { l->visible = true; });
    ++task->stamp;
}

int ExcludedMarkerWidth(const Task* task) {
    const EditSessionState& e = task->session->edit;
    return std::min(TaskGetMaxRecLen(task) - TaskGetOffset(task), e.columns - task->lcmdWidth);
}

int ExcludedMarkersRebuild(Task* task) {
    const bool wasModified = task->modified;
    int rc = 0;

    // What stays on the top row: the top line itself, or a line to find the new marker from.
    LineRecord* keepTop = nullptr;
    LineRecord* anchor = nullptr;
    if (LineRecord* top = task->topLine) {
        // A hex row on the top stands for its line (a marker's rows go with the marker).
        while (LineIsHexRow(top) && top->prev) top = top->prev;
        if (top->kind != LineKind::EXCLUDED) {
            // A top line hidden by this change shows as its run's marker.
            (top->visible ? keepTop : anchor) = top;
        } else if (top->next && !top->next->visible && top->next->kind != LineKind::EXCLUDED) {
            anchor = top->next;
        } else if (top->prev && !top->prev->visible && top->prev->kind != LineKind::EXCLUDED) {
            anchor = top->prev;
        } else {
            for (LineRecord* l = top->prev; l; l = l->prev)
                if (l->visible && l->kind != LineKind::EXCLUDED) {
                    keepTop = l;
                    break;
                }
        }
    }
    const int width = ExcludedMarkerWidth(task);

    // Old markers go, except those holding a pending target or block end.
    for (LineRecord* l = task->first; l;) {
        LineRecord* next = l->next;
        if (l->kind == LineKind::EXCLUDED && !MarkerKeeps(l)) {
            // The marker's own hex rows go with it.
            int count = 1;
            ForHexRows(task, l, [&](LineRecord* row) {
                ++count;
                next = row->next;
            });
            TaskLinesDelete(task, l, count, true, true);
        }
        l = next;
    }

    // One marker before each run of hidden lines; a kept marker's run stays its block.
    std::vector<LineRecord*> markers;
    for (LineRecord* l = task->first; l;) {
        if (l->visible && l->kind != LineKind::EXCLUDED) {
            l = l->next;
            continue;
        }
        LineRecord* kept = l->kind == LineKind::EXCLUDED ? l : nullptr;
        LineRecord* runFirst = kept ? LineNext(l) : l;
        int count = 0;
        for (l = runFirst; l && !l->visible; l = l->next)
            if (l->kind == LineKind::DATA) ++count;
        LineRecord* marker = kept;
        if (!marker) {
            marker = LineNew(task, nullptr, 0);
            if (!marker) {
                rc = -1;
                break;
            }
            marker->kind = LineKind::EXCLUDED;
            TaskLineInsert(task, runFirst, marker);
        }
        if (ExcludedMarkerSet(task, marker, width, count) < 0) {
            rc = -1;
            continue;
        }
        LineExtraGet(marker)->runEnd = l;
        markers.push_back(marker);
    }

    LineRecord* top = keepTop;
    if (!top && anchor) {
        for (LineRecord* l = anchor; l; l = l->prev)
            if (l->kind == LineKind::EXCLUDED) {
                top = l;
                break;
            }
    }
    task->topLine = top ? top : task->first;
    // The list is final now: the markers' runs are current until the next change.
    for (LineRecord* m : markers)
        if (LineExtra* x = LineExtraOf(m)) x->runStamp = task->stamp;
    task->modified = wasModified;
    FrameRebuild(task);
    task->cursorMoved = true;
    task->repaintNeeded = true;
    return rc;
}
