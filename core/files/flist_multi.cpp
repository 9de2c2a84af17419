/*
 * Runs one operation over the files a list shows and records the outcome in the entries' action
 * field and, for FIND and CHANGE, in hitCount. FIND and CHANGE push a filter level, hide files
 * without a hit, and finish in FlistNarrowedShow or, when nothing was hit, in FlistEnd. SETEOR and
 * FOREACH hide nothing and only mark entries. The loops walk the vector returned by
 * FlistShownFiles, a snapshot, so hiding an entry on the way does not upset the iteration. The
 * progress display and the macro suppression are scoped objects, undone when their block ends,
 * also after a break.
 */
#include "core/files/flist_multi.h"

#include <array>
#include <string>
#include <vector>

#include "core/files/dirlist.h"
#include "core/files/filequiet.h"
#include "core/files/flist.h"
#include "core/files/flist_filter.h"
#include "core/session/ask.h"
#include "core/session/cmdtables.h"
#include "core/session/dsnvars.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/title.h"
#include "core/session/usercmd.h"
#include "core/session/var.h"
#include "core/session/views.h"
#include "platform/ui/ui.h"

namespace {

const char* Id(Session* s, const char* lumira, const char* tolmar) {
    return SessionIsTolmar(s) ? tolmar : lumira;
}

std::string_view TrimLeft(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    return t;
}

// A string in a no-hit message: in single quotes unless it begins with a quote.
std::string Quoted(std::string_view text) {
    if (!text.empty() && (text[0] == '\'' || text[0] == '"')) return std::string(text);
    return "'" + std::string(text) + "'";
}

// The progress of a long loop: the Lumira progress window, the Tolmar title.
class Progress {
   public:
    Progress(Session* s, std::string_view verb, std::string_view caption)
        : s_(s), verb_(verb), caption_(caption) {}
    // Runs however the loop's block is left. The title is put back only if File changed it, which
    // it does in Tolmar alone.
    ~Progress() {
        if (ProgressShown(s_)) ProgressHide(s_);
        if (SessionIsTolmar(s_) && titled_) MainTitleUpdate(s_);
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void Show() {
        if (!SessionIsTolmar(s_)) ProgressShow(s_, caption_);
    }
    void File(const std::string& path) {
        if (SessionIsTolmar(s_)) {
            MainTitleUpdate(s_, "Press ESC to cancel " + verb_ + ", " + path);
            titled_ = true;
        } else {
            ProgressSetText(s_, path);
        }
    }

   private:
    Session* s_;
    std::string verb_, caption_;
    bool titled_ = false;
};

// ZSUPPRESSIANDX "TRUE" while hidden tasks are made: their files run no initial macro.
class SuppressInitialMacros {
   public:
    explicit SuppressInitialMacros(Session* s) : s_(s) { VarSet(s, "ZSUPPRESSIANDX", "TRUE"); }
    // Writes FALSE and not a saved value, so the variable is FALSE after the block whatever it
    // held before.
    ~SuppressInitialMacros() { VarSet(s_, "ZSUPPRESSIANDX", "FALSE"); }
    SuppressInitialMacros(const SuppressInitialMacros&) = delete;
    SuppressInitialMacros& operator=(const SuppressInitialMacros&) = delete;

   private:
    Session* s_;
};

}  // namespace

int PcmdFlistFind(Session* s, std::string_view ops) {
    const bool tolmar = SessionIsTolmar(s);
    std::array<std::string, 4> strings;
    bool fromVars = false;
    ops = TrimLeft(ops);
    if (!ops.empty()) {
        // A typed parameter is one search string, inner blanks and quotes included; several
        // strings can come only from the variables.
        strings[0] = std::string(ops);
    } else {
        for (int i = 0; i < 4; ++i) {
            std::string var = (tolmar ? "ZMULTOPEN.FIND." : "ZOPEN.FIND.") + std::to_string(i + 1);
            strings[i] = VarGet(s, var);
            // Emptied so that a later FIND without a parameter does not repeat this search.
            VarSet(s, var, "");
        }
        fromVars = true;
    }
    // Only the first string is required. The check comes before the push, so a missing string
    // leaves the list unnarrowed.
    if (strings[0].empty()) {
        ShowMsg(s, Id(s, "PCMDFLIST70", "PCMDFLST65"),
                "FIND requires at least one parameter: P1=...find-string...");
        return 0;
    }
    FlistWindow* list = FlistCurrent(s);
    // Once the push has succeeded the list carries a new level, so every exit further down has to
    // go through FlistEnd or FlistNarrowedShow.
    if (!list || FlistFilterPush(s, list) != 0) return 0;
    int found = 0;
    const char* stopId = nullptr;
    const char* stopText = nullptr;
    {
        SuppressInitialMacros suppress(s);
        MsgLogOpen(s, "File List FIND");
        Progress progress(s, "FIND", "File List Find");
        progress.Show();
        for (DirEntry* e : FlistShownFiles(list)) {
            const std::string path = e->path + e->name;
            progress.File(path);
            int n = 0;
            // The strings are alternatives and the first one with a hit decides. With no hit for
            // the first string and 3 for the second, n is 3; with 2 for the first, the second is
            // not searched at all. hitCount is therefore the count of one string, not a sum.
            for (const std::string& text : strings) {
                if (text.empty()) continue;
                VarSet(s, "ZFIND.SAVE", "TRUE");
                n = FileFindQuiet(s, path, text);
                if (n != 0) break;
            }
            // An error ends the whole search, not just this file. The failing file is neither
            // hidden nor counted, and the files after it stay shown because the loop has not
            // reached them.
            if (n < 0) {
                stopId = Id(s, "PCMDFLIST55", "PCMDFLST50");
                stopText =
                    "File List FIND request terminated due to error, correct error and try again.";
                break;
            }
            if (n == 0) {
                FlistFilterHide(list, e);
            } else {
                ++found;
                e->hitCount = n;
                e->action = DIRACT_FIND;
            }
            // Polled after the file's result is stored, so the file just searched still counts
            // when the user cancels.
            if (UiEscapePoll()) {
                stopId = Id(s, "PCMDFLIST60", "PCMDFLST55");
                stopText = "File List FIND cancelled via ESC key";
                break;
            }
        }
        // The block closes right after the log, so the progress display and the macro suppression
        // are gone before a message comes up.
        MsgLogClose(s);
    }
    // Shown once the log is closed, so that the user sees why the search stopped.
    if (stopId) ShowMsgText(s, stopId, stopText);
    if (found == 0) {
        // For the strings abc and "x y", the second with its own quotes, the names read 'abc', "x
        // y" and the message starts with Strings.
        std::string names;
        int given = 0;
        for (const std::string& text : strings) {
            if (text.empty()) continue;
            names += (given++ ? ", " : "") + Quoted(text);
        }
        ShowMsg(s, Id(s, "PCMDFLIST65", "PCMDFLST60"), "%s %s not found in any %s.",
                given > 1 ? "Strings" : "String", names.c_str(),
                tolmar ? "files in this list" : "files in list");
        // The level pushed above is still in force when the list is ended here.
        FlistEnd(s);
        if (stopId) MsgLogOffer(s);
        return 0;
    }
    // The strings abc and def give "FIND  abc  def". This has to follow the push, which clears the
    // text.
    std::string text = "FIND";
    for (const std::string& t : strings)
        if (!t.empty()) text += "  " + t;
    FlistFindTextSet(s, list, text);
    FlistNarrowedShow(s, list);
    // Strings from a dialog: END closes this list at once.
    if (fromVars) list->filterLevel = 0;
    MsgLogOffer(s);
    return found;
}

int PcmdFlistChange(Session* s, std::string_view ops) {
    const bool tolmar = SessionIsTolmar(s);
    ops = TrimLeft(ops);
    if (ops.empty()) {
        ShowMsg(s, Id(s, "PCMDFLIST35", "PCMDFLST45"),
                "CHANGE requires at least two parameters: P1=...find-string...  "
                "P2=...change-to-string...");
        return 0;
    }
    AskYesNo(s, "Change ALL occurences in ALL files in File List?");
    FlistWindow* list = FlistCurrent(s);
    // The answer comes back through ZYESNOANSWER. Anything but YES leaves before the push, so
    // neither the files nor the list are touched.
    if (VarGet(s, "ZYESNOANSWER") != "YES" || !list) return 0;
    if (FlistFilterPush(s, list) != 0) return 0;
    // Both settings belong to the session and are changed only for the loop. They are put back by
    // plain statements after it, which is why the loop is left by break; a return inside it would
    // leave prompting and undo switched off.
    const std::string promptOnExit = VarGet(s, "ZEDIT.PROMPTONEXIT");
    const bool undoOn = SessionGetUndoOn(s);
    VarSet(s, "ZEDIT.PROMPTONEXIT", "FALSE");
    SessionSetUndoOn(s, false);
    int changed = 0;
    bool cancelled = false;
    {
        SuppressInitialMacros suppress(s);
        Progress progress(s, "CHANGE", "File List Change");
        progress.Show();
        MsgLogOpen(s, "File List CHANGE");
        for (DirEntry* e : FlistShownFiles(list)) {
            const std::string path = e->path + e->name;
            progress.File(path);
            VarSet(s, "ZFIND.SAVE", "TRUE");
            int n = FileChangeQuiet(s, path, ops);
            // Zero and negative results are treated alike: the file is hidden and the loop goes
            // on, whereas FIND stops at a negative result.
            if (n > 0) {
                ++changed;
                e->hitCount = n;
                e->action = DIRACT_CHANGE;
            } else {
                FlistFilterHide(list, e);
            }
            if (UiEscapePoll()) {
                cancelled = true;
                break;
            }
        }
        MsgLogClose(s);
    }
    VarSet(s, "ZEDIT.PROMPTONEXIT", promptOnExit);
    SessionSetUndoOn(s, undoOn);
    // A cancelled run carries on below: files changed before ESC stay changed, are counted, and
    // the list is narrowed as after a full run.
    if (cancelled)
        ShowMsg(s, Id(s, "PCMDFLIST25", "PCMDFLST35"), "File List CHANGE cancelled via ESC key");
    if (changed == 0) {
        ShowMsg(s, Id(s, "PCMDFLIST30", "PCMDFLST40"), "%s not found in any %s.",
                Quoted(ops).c_str(), tolmar ? "files in this list" : "files in list");
        FlistEnd(s);
        return 0;
    }
    FlistFindTextSet(s, list, "CHANGE  " + std::string(ops));
    FlistNarrowedShow(s, list);
    MsgLogOffer(s);
    return changed;
}

// No filter level is pushed here, so files that did not qualify stay in view and the action field
// tells the changed ones apart. The operands are handed to FileSeteorQuiet as they came.
void PcmdFlistSeteor(Session* s, std::string_view ops) {
    AskYesNo(s, "OK to change 'EndOfRecord' type for ALL files in this File List?");
    FlistWindow* list = FlistCurrent(s);
    if (VarGet(s, "ZYESNOANSWER") != "YES" || !list) return;
    int changed = 0;
    bool cancelled = false;
    {
        SuppressInitialMacros suppress(s);
        Progress progress(s, "SETEOR", "File List SETEOR");
        for (DirEntry* e : FlistShownFiles(list)) {
            const std::string path = e->path + e->name;
            // 0 means the file was changed; other results leave it unmarked and the loop goes on.
            // Progress starts with the first changed file, so a run that changes nothing displays
            // none.
            if (FileSeteorQuiet(s, path, ops) == 0) {
                if (changed++ == 0) progress.Show();
                progress.File(path);
                e->action = DIRACT_SETEOR;
            }
            if (UiEscapePoll()) {
                cancelled = true;
                break;
            }
        }
    }
    if (cancelled)
        ShowMsg(s, Id(s, "PCMDFLIST260", "PCMDFLST102"), "File List SETEOR cancelled via ESC key");
    // After an early ESC with nothing changed, this message follows the one about the cancel.
    if (changed == 0) {
        ShowMsg(s, Id(s, "PCMDFLIST265", "PCMDFLST105"),
                "No files in this list qualified for change by SETEOR.");
        return;
    }
    ShowMsg(s, Id(s, "PCMDFLIST270", "PCMDFLST110"),
            "Files changed by SETEOR are indicated by 'SetEOR' in 'Action' field.");
    list->topRow = 0;
    FlistScrollBarUpdate(s);
    FlistPaint(s);
}

void PcmdFlistForeach(Session* s, std::string_view ops) {
    std::string name(TrimLeft(ops));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty()) {
        ShowMsg(s, Id(s, "PCMDFLIST85", "PCMDFLST80"),
                "FOREACH requires one parameter: P1 = user-command-name");
        return;
    }
    // Checked before the loop, so that an unknown command does not mark entries or set the file
    // variables.
    if (UserCmdFind(s, name).empty()) {
        ShowMsg(s, Id(s, "PCMDFLIST80", "PCMDFLST75"), "User command '%s' not found.",
                name.c_str());
        return;
    }
    FlistWindow* list = FlistCurrent(s);
    if (!list) {
        ShowMsg(s, Id(s, "PCMDFLIST75", "PCMDFLST70"),
                "FOREACH command ignored, no File List active.");
        return;
    }
    for (DirEntry* e : FlistShownFiles(list)) {
        // The mark and the variables naming the file are set before the run, so that the command
        // works on this entry's file.
        e->action = DIRACT_USERCMD;
        SetDsnVars(s, e->path + e->name);
        UserCmdRun(s, name);
        // A user command may end the list; the entries went with it.
        if (FlistCurrent(s) != list) return;
    }
}
