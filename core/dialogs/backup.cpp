/*
 * Keeps an ordered list of backup rules, each a source folder with its backup folder, behind a
 * list dialog and an entry dialog. Changes are made in place in the vector that
 * OptionsBackupPathsRead hands out, then saved with OptionsBackupPathsWrite. The session's
 * backupEditing carries the source of the rule being edited from BackupRuleEdit to BackupNewApply,
 * and showing the list clears it. List rows are plain text, so an action on a row first goes
 * through BackupRowSplit to get the folders back.
 */
#include "core/dialogs/backup.h"

#include <algorithm>
#include <vector>

#include "core/session/dialogs.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/optstate.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

constexpr std::string_view kArrow = " --> ";
constexpr size_t kBackupFolderMax = 255;

std::string Trimmed(std::string text) {
    const size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// The checks of a new rule; the message of the first that fails, or "" with the folders set.
bool BackupNewCheck(Session* s, std::string* source, std::string* backup) {
    if (source->empty()) {
        ShowMsg(s, "", "FROM path required.");
        return false;
    }
    if (*source == "*" && *backup == "*") {
        ShowMsg(s, "", "'From' path can not be same as 'To' path.");
        return false;
    }
    if (*source != "*" && !OsIsDir(*source)) {
        ShowMsg(s, "", "'%s' is not a valid path", source->c_str());
        return false;
    }
    if (backup->empty()) {
        ShowMsg(s, "", "TO path required.");
        return false;
    }
    // "/home/a" gives "/home/a/$BackupFiles" and "/" gives "/$BackupFiles". The source is known to
    // be non-empty here, which back() needs.
    if (*backup == "*") *backup = *source + (source->back() == '/' ? "" : "/") + "$BackupFiles";
    // Measured after the expansion, which can add 13 characters: a source of 243 with "*" as its
    // backup folder is refused at 256.
    for (const std::string* folder : {source, backup})
        if (folder->size() > kBackupFolderMax) {
            ShowMsg(s, "BACKUPNEW5", "Folder longer than %zu characters:\n\n%s", kBackupFolderMax,
                    folder->c_str());
            return false;
        }
    // The result of the creation is not looked at; the second OsIsDir decides whether the folder
    // is there.
    if (!OsIsDir(*backup)) OsMakeDir(*backup, 0777);
    if (!OsIsDir(*backup)) {
        ShowMsg(s, "", "Unable to create path:\n\n%s", backup->c_str());
        return false;
    }
    return true;
}

}  // namespace

void BackupShow(Session* s) {
    // The list shown again ends any edit of one of its rules.
    OptionsStateGet(s).backupEditing.clear();
    const std::vector<BackupPathEntry>* rules = OptionsBackupPathsRead(s);
    size_t width = 0;
    for (const BackupPathEntry& e : *rules) width = std::max(width, e.source.size());
    int n = 0;
    for (const BackupPathEntry& e : *rules) {
        std::string row = e.source;
        // With the sources "/a" and "/home/b" the width is 7, so "/a" gets 5 blanks and the arrows
        // line up.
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
    // Only the source identifies a rule; the backup folder of the row is not compared.
    auto it = std::find_if(rules->begin(), rules->end(),
                           [&](const BackupPathEntry& e) { return e.source == source; });
    if (it == rules->end()) return;
    rules->erase(it);
    OptionsBackupPathsWrite(s);
}

void BackupRuleEdit(Session* s, std::string_view row) {
    std::string from, to;
    // A row without the arrow leaves both texts empty. backupEditing is then empty too, and
    // applying the dialog adds a new rule.
    BackupRowSplit(s, row, &from, &to);
    VarSet(s, "BackupNew.From", from);
    VarSet(s, "BackupNew.To", to);
    OptionsStateGet(s).backupEditing = from;
    BackupNewShow(s);
}

void BackupNewShow(Session* s) {
    VarSet(s, "ZBACKUP.NEW.FROM", "");
    VarSet(s, "ZBACKUP.NEW.TO", "");
    DialogShow(s, "BackupNew");
}

void BackupNewApply(Session* s) {
    // A refusal returns before backupEditing is cleared, so the corrected entry still replaces the
    // rule being edited.
    std::string source = Trimmed(VarGet(s, "BackupNew.From"));
    std::string backup = Trimmed(VarGet(s, "BackupNew.To"));
    if (!BackupNewCheck(s, &source, &backup)) {
        DialogShowAgain(s, "BACKUPNEW");
        return;
    }
    VarSet(s, "ZBACKUP.NEW.FROM", source);
    VarSet(s, "ZBACKUP.NEW.TO", backup);
    VarSet(s, "BackupNew.From", "");
    VarSet(s, "BackupNew.To", "");
    std::vector<BackupPathEntry>* rules = OptionsBackupPathsRead(s);
    std::string& editing = OptionsStateGet(s).backupEditing;
    // The test for an empty name keeps a new rule from matching anything. If the edited rule is no
    // longer in the list, the entry is added as a new one.
    auto edited = std::find_if(rules->begin(), rules->end(), [&](const BackupPathEntry& e) {
        return !editing.empty() && e.source == editing;
    });
    // Cleared only after the search, because the lambda reads it by reference.
    editing.clear();
    if (edited != rules->end()) {
        // An edited rule keeps its place: a copy added after it would never be used.
        *edited = BackupPathEntry{source, backup};
    } else {
        // The catch-all rule stays last.
        auto at = !rules->empty() && rules->back().source == "*" ? rules->end() - 1 : rules->end();
        rules->insert(at, BackupPathEntry{source, backup});
    }
    OptionsBackupPathsWrite(s);
    DialogClose(s);
}
