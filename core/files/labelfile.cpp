/*
 * Carries labels between a task's lines and a small text file. Saving walks the line list and
 * builds the text; restoring reads the text, and LabelsApply sets the labels by ordinal. Both load
 * the rest of the edited file first, since ordinals refer to the whole of it. The task's
 * labelsChanged flag links the two: applying a label sets it, and LabelsSave uses it to decide
 * whether an existing label file may be deleted when no label is left.
 */
#include "core/files/labelfile.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "core/edit/labels.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/task.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

namespace {

// One place of the field goes to the '.', the rest to letters.
constexpr size_t kLabelLettersMax = kLineFieldWidth - 1;

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A label as the label line command makes it: '.', then 1-8 letters, the first not Z.
bool LabelValid(std::string_view label) {
    if (label.size() < 2 || label.size() > kLabelLettersMax + 1 || label[0] != '.') return false;
    if (label[1] == 'Z' || label[1] == 'z') return false;
    for (size_t i = 1; i < label.size(); ++i)
        if (!IsLetter(label[i])) return false;
    return true;
}

// A decimal ordinal of 1..max; 0 for anything else.
int Ordinal(std::string_view text, int max) {
    // Ten digits at most keep the sum far inside a long long, so the range test sees the true
    // value. Leading zeros are accepted: "0012" is 12.
    if (text.empty() || text.size() > 10) return 0;
    long long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= max ? static_cast<int>(n) : 0;
}

// The label field up to its first blank.
std::string_view LabelOf(const LineRecord* line) {
    std::string_view field(LineGetLabel(line), kLineFieldWidth);
    // A label that fills the field has no blank after it; find then returns npos and the whole
    // field is taken.
    return field.substr(0, field.find(' '));
}

// '\r' counts as a blank, so a text with CRLF line ends reads the same. '\n' does not, since it
// ends a pair.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The file's text as LabelsSave writes it: "" when no data line has a label.
std::string LabelsText(Task* task) {
    std::string out;
    int ordinal = 0;
    for (LineRecord* l = task->first; l; l = l->next) {
        if (l->kind != LineKind::DATA) continue;
        // Unlabelled data lines count as well: a label .A on the third data line is written as ".A
        // = 3" whatever notes stand between.
        ++ordinal;
        if (!LineHasLabel(l)) continue;
        out += LabelOf(l);
        out += " = ";
        out += std::to_string(ordinal);
        out += '\n';
    }
    return out;
}

}  // namespace

std::string LabelFilePath(const Task* task) {
    if (task->fileName.empty()) return "";
    std::string folder = task->folder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "$LabelFiles/" + task->fileName + ".vekl";
}

int LabelsSave(Task* task) {
    std::string path = LabelFilePath(task);
    if (path.empty()) return 0;
    task->session->edit.files.loadRest(task);
    std::string text = LabelsText(task);
    // The removal depends on labelsChanged, so this test must come before the flag is cleared.
    if (text.empty()) {
        // Labels the user took away stay away; a file nobody touched in this session stays.
        if (task->labelsChanged) OsRemoveFile(path);
        task->labelsChanged = false;
        return 0;
    }
    std::string old;
    if (OsFileReadAll(path, &old) == 0 && old == text) {
        task->labelsChanged = false;
        return 0;
    }
    if (OsMakeDirs(OsDirName(path), 0777) != 0 || OsWriteFileWhole(path, text) != 0) {
        ShowMsg(task->session, "LABELS20", "Unable to open label file:\n\n    %s", path.c_str());
        return -1;
    }
    task->labelsChanged = false;
    return 0;
}

int LabelsApply(Task* task, std::string_view text, std::string* first) {
    // Who holds each label now, so that a label moves instead of being doubled.
    std::unordered_map<std::string, LineRecord*> holders;
    // Built before any label is set. The loop below keeps it in step with the lines, so each pair
    // sees the effect of the pairs before it.
    for (LineRecord* l = task->first; l; l = l->next)
        if (LineHasLabel(l)) holders[std::string(LabelOf(l))] = l;
    int max = TaskGetDataLineCount(task);
    int set = 0;
    size_t pos = 0;
    auto word = [&]() {
        size_t start = pos;
        while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != '\n') ++pos;
        return text.substr(start, pos - start);
    };
    auto skip = [&](bool equals) {
        while (pos < text.size() && (IsBlank(text[pos]) || (equals && text[pos] == '='))) ++pos;
    };
    while (pos < text.size()) {
        skip(false);
        if (pos < text.size() && text[pos] == '\n') {
            ++pos;
            continue;
        }
        std::string_view label = word();
        skip(false);
        while (pos < text.size() && text[pos] == '=') ++pos;
        skip(false);
        // The word stops at a line end, so a label without a number gets an empty one and is
        // skipped, and the next line is still read as its own pair.
        std::string_view number = word();
        // Blanks and line ends were handled above, so an empty label only occurs at the end of the
        // text, where the loop stops.
        if (label.empty()) continue;
        int n = LabelValid(label) ? Ordinal(number, max) : 0;
        if (n == 0) continue;
        std::string name(label);
        for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        LineRecord* line = TaskGetDataLine(task, n);
        auto held = holders.find(name);
        if (held != holders.end() && held->second != line) LineLabelSet(held->second, "");
        if (LineHasLabel(line)) {
            auto old = holders.find(std::string(LabelOf(line)));
            if (old != holders.end() && old->second == line) holders.erase(old);
        }
        LineLabelSet(line, name);
        holders[name] = line;
        task->labelsChanged = true;
        if (set++ == 0 && first) *first = name;
    }
    return set;
}

int LabelsRestore(Task* task) {
    std::string path = LabelFilePath(task);
    OsFileInfo labels, edited;
    if (path.empty() || OsFileInfoGet(path, true, &labels) != 0 || labels.type != OS_TYPE_FILE)
        return 0;
    std::string text;
    if (OsFileReadAll(path, &text) != 0) return 0;
    // Equal times do not count as stale, nor does an edited file whose information cannot be read.
    bool stale =
        OsFileInfoGet(task->fileSpec, true, &edited) == 0 && edited.modifiedNs > labels.modifiedNs;
    if (stale)
        ShowMsg(task->session, "LABELS10", "Restored labels may not be in correct sequence.");
    // LabelsApply checks each ordinal against the number of data lines and looks the line up by
    // it, so the whole file has to be in the list by now.
    task->session->edit.files.loadRest(task);
    std::string first;
    int set = LabelsApply(task, text, &first);
    if (set > 0) LocateCommand(task, first);
    // The text has been read and applied by now. Labels that were set live on in the task with
    // labelsChanged on.
    if (stale) OsRemoveFile(path);
    return set;
}

void LabelFileDelete(Task* task) {
    std::string path = LabelFilePath(task);
    if (!path.empty() && OsIsFile(path)) OsRemoveFile(path);
}
