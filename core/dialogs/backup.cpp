#include "core/dialogs/backup.h"

#include <algorithm>
#include <vector>

#include "core/session/dialogs.h"
#include "core/session/options.h"
#include "core/session/optstate.h"
#include "core/session/var.h"

namespace {

constexpr std::string_view kArrow = " --> ";

}  // namespace

void BackupShow(Session* s) {
    const std::vector<BackupPathEntry>* rules = OptionsBackupPathsRead(s);
    size_t width = 0;
    for (const BackupPathEntry& e : *rules) width = std::max(width, e.source.size());
    int n = 0;
    for (const BackupPathEntry& e : *rules) {
        std::string row = e.source;
        row.append(width - row.size(), ' ');
        VarSet(s, "Backup.List." + std::to_string(++n), row + std::string(kArrow) + e.backup);
    }
    VarSet(s, "Backup.List.0", std::to_string(n));
    DialogShow(s, "backup");
}

bool BackupRowSplit(Session*, std::string_view row, std::string* source, std::string* backup) {
    const size_t at = row.find(kArrow);
    if (at == std::string_view::npos) return false;
    std::string_view from = row.substr(0, at);
    while (!from.empty() && from.back() == ' ') from.remove_suffix(1);
    *source = std::string(from);
    *backup = std::string(row.substr(at + kArrow.size()));
    return true;
}

void BackupPathDelete(Session* s, std::string_view row) {
    std::string source, backup;
    if (!BackupRowSplit(s, row, &source, &backup)) return;
    std::vector<BackupPathEntry>* rules = OptionsBackupPathsRead(s);
    auto it = std::find_if(rules->begin(), rules->end(),
                           [&](const BackupPathEntry& e) { return e.source == source; });
    if (it == rules->end()) return;
    rules->erase(it);
    OptionsBackupPathsWrite(s);
}
