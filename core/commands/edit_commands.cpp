/*
 * Routes a numbered edit command to its handler and then settles the state of the current task.
 * The number is first turned into a row of one table, directly for the Lumira edition and through
 * a map built by verb for the Tolmar edition. The handler works on the task and leaves flags on
 * it, and the common tail reads those flags to renumber, load more lines, repaint and move the
 * caret. The tail runs even when no handler did. Installation hangs the dispatcher on the
 * session's hooks and must come before the first command.
 */
#include "core/commands/edit_commands.h"

#include <array>

#include "core/commands/general_commands.h"
#include "core/commands/help_command.h"
#include "core/dialogs/find.h"
#include "core/dialogs/labels.h"
#include "core/dialogs/template.h"
#include "core/edit/charedit.h"
#include "core/edit/clipboard_commands.h"
#include "core/edit/color_def.h"
#include "core/edit/color_table.h"
#include "core/edit/cols_commands.h"
#include "core/edit/cursor.h"
#include "core/edit/dataline.h"
#include "core/edit/find_cmd.h"
#include "core/edit/labels.h"
#include "core/edit/linecmd.h"
#include "core/edit/linelist.h"
#include "core/edit/match_command.h"
#include "core/edit/mergemsg.h"
#include "core/edit/print_command.h"
#include "core/edit/profile_commands.h"
#include "core/edit/reset_command.h"
#include "core/edit/rows.h"
#include "core/edit/scroll.h"
#include "core/edit/select_command.h"
#include "core/edit/sort_command.h"
#include "core/edit/stand_ins.h"
#include "core/edit/tagfind.h"
#include "core/edit/task.h"
#include "core/edit/template_command.h"
#include "core/edit/text_commands.h"
#include "core/edit/undo.h"
#include "core/edit/view_commands.h"
#include "core/files/charset.h"
#include "core/files/create_replace.h"
#include "core/files/crypt_commands.h"
#include "core/files/enterlines.h"
#include "core/files/eor_commands.h"
#include "core/files/export_command.h"
#include "core/files/fileload.h"
#include "core/files/import_command.h"
#include "core/files/install.h"
#include "core/files/label_commands.h"
#include "core/files/numbering.h"
#include "core/files/save_commands.h"
#include "core/macro/macro_run.h"
#include "core/profiles/profile.h"
#include "core/profiles/profile_dialog.h"
#include "core/session/cmdtables.h"
#include "core/session/dsnvars.h"
#include "core/session/session.h"

namespace {

constexpr int kFirst = 54;  // the Lumira edition's first edit command
constexpr int kLast = 126;
// 126 - 54 + 1 = 73 rows, at positions 0 to 72.
constexpr int kCount = kLast - kFirst + 1;

// Reads the color table again for the task; operands are ignored and the result is 0 whatever the
// load does.
int RecolorCommand(Session*, Task* task, std::string_view) {
    ColorTableLoad(task);
    return 0;
}

// Rows must stay in number order without gaps, because kRows is indexed by number - kFirst and the
// number itself is not searched for: BOTTOM, 54, is row 0 and UP, 126, is row 72.
struct EditCmdRow {
    int number;  // in the Lumira edition
    const char* verb;
    EditCmdFn handler;  // null: the command's area is not built yet (EDITCMD5)
};

// Every command of the edit table. A null handler belongs to an area that fills it when it lands.
const EditCmdRow kRows[kCount] = {
    {54, "BOTTOM", BottomCommand},
    {55, "BOUNDS", BoundsCommand},
    {56, "CAPS", CapsCommand},
    {57, "CHANGE", ChangeCommand},
    {58, "CHANGEFP", ChangeFpCommand},
    {59, "CHARSET", CharsetCommand},
    {60, "COLORMAP", ColormapCommand},
    {61, "COLSCOPY", ColsCopyEntry},
    {62, "COLSCUT", ColsCutEntry},
    {63, "COLSDELETE", ColsDeleteEntry},
    {64, "COLSINSERT", ColsInsertEntry},
    {65, "COLSPASTE", ColsPasteEntry},
    {66, "COPY", CopyEntry},
    {67, "COPYL", CopylEntry},
    {68, "CREATE", CreateCommand},
    {69, "CURSOR", CursorCommand},
    {70, "CURSORMOVE", EditCmdCursorMove},
    {71, "CUT", CutEntry},
    {72, "DATA", EditCmdData},
    {73, "DATALINE", DataLineEntry},
    {74, "DECRYPT", DecryptCommand},
    {75, "DELEOL", EditCmdDeleol},
    {76, "DELETE", DeleteEntry},
    {77, "DELWORD", EditCmdDelword},
    {78, "DOWN", EditCmdDown},
    {79, "ENCRYPT", EncryptCommand},
    {80, "ENTER", EnterPrimaryCommand},
    {81, "EXCLUDE", ExcludeCommand},
    {82, "EXPORT", ExportEntry},
    {83, "FIND", FindCommand},
    {84, "FINDHK", FindHkCommand},
    {85, "FLIP", FlipCommand},
    {86, "FUZZYDATE", FuzzyDateCommand},
    {87, "HELP", HelpEditCommand},
    {88, "HEX", HexCommand},
    {89, "HEXIN", EditCmdHexin},
    {90, "HIDE", HideCommand},
    {91, "IMPORT", ImportEntry},
    {92, "INSERTLINE", InsertLineCommand},
    {93, "LABELS", LabelsCommand},
    {94, "LEFT", EditCmdLeft},
    {95, "LOCATE", LocateEntry},
    {96, "MATCH", MatchCommand},
    {97, "MERGEMSG", MergeMsgCommand},
    {98, "NOTELINE", NoteLineEntry},
    {99, "NUMBER", NumberCommand},
    {100, "PASTE", PasteEntry},
    {101, "PRINT", PrintCommand},
    {102, "PROFILE", ProfileCommand},
    {103, "RCHANGE", RChangeCommand},
    {104, "RECOLOR", RecolorCommand},
    {105, "RENUMBER", RenumberCommand},
    {106, "REPLACE", ReplaceCommand},
    {107, "RESET", ResetCommand},
    {108, "RFIND", RFindCommand},
    {109, "RIGHT", EditCmdRight},
    {110, "RULER", RulerCommand},
    {111, "SAVE", SaveCommand},
    {112, "SAVEAS", SaveAsEntry},
    {113, "SELECT", SelectEntry},
    {114, "SETEOR", SeteorEntry},
    {115, "SHOWEOL", ShowEolCommand},
    {116, "SORT", SortCommand},
    {117, "STOLOWER", StoLowerEntry},
    {118, "STOUPPER", StoUpperEntry},
    {119, "SXCLUDE", SXcludeEntry},
    {120, "TAGFIND", TagFindCommand},
    {121, "TEMPLATE", TemplateEntry},
    {122, "TABS", TabsCommand},
    {123, "TOP", TopCommand},
    {124, "UNDO", UndoCommand},
    {125, "UNNUMBER", UnnumberCommand},
    {126, "UP", EditCmdUp},
};

// The Tolmar edition numbers its edit commands 8-77: each maps to the row of the same verb.
const std::array<int, 256>& TolmarIndex() {
    // Built once, on the first Tolmar lookup, and kept for the rest of the run.
    static const std::array<int, 256> map = [] {
        std::array<int, 256> m;
        // Numbers that no table entry claims stay at -1, which callers take as outside the table.
        m.fill(-1);
        // The table ends at an entry with an empty verb.
        for (const PrimaryCommandEntry* e = PanelEditCommandTable; e->verb[0]; ++e) {
            // The verb is what ties the two editions together. A verb numbered 78 in
            // EditCommandTable is stored as 78 - 54 = 24, the DOWN row of kRows. A verb not found
            // there is left at -1.
            int i = PrimaryCommandFind(EditCommandTable, e->verb);
            if (i >= 0 && e->number >= 0 && e->number < 256)
                m[static_cast<size_t>(e->number)] = EditCommandTable[i].number - kFirst;
        }
        return m;
    }();
    return map;
}

// True for empty text as well; only spaces and tabs count as blank.
bool Blank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t') return false;
    return true;
}

}  // namespace

int EditCommandIndex(const Session* s, int number) {
    // The range is tested before the cast, since a negative number turned into size_t would index
    // far past the 256 entries.
    if (SessionIsTolmar(s))
        return number >= 0 && number < 256 ? TolmarIndex()[static_cast<size_t>(number)] : -1;
    // For example 97 gives 43, the MERGEMSG row, while 53 and 127 give -1.
    return number >= kFirst && number <= kLast ? number - kFirst : -1;
}

const char* EditCommandVerb(int index) {
    return index >= 0 && index < kCount ? kRows[index].verb : "";
}

// The number alone picks the command; the verb argument is not used. A handler's result is
// dropped, so the tail follows a failed command just as it follows a good one.
void EditCommandDispatch(Session* s, std::string_view, std::string_view operands, int number) {
    int index = EditCommandIndex(s, number);
    Task* task = SessionGetCurrentTask(s);
    if (index >= 0 && task) {
        const EditCmdRow& row = kRows[index];
        // Handlers see operands of nothing but blanks as empty, so they need no blank test of
        // their own for that case.
        if (Blank(operands)) operands = {};
        // A message file's name may use &-symbols (&zdsnpath ...).
        std::string substituted;
        // The row carries the Lumira number, so this test finds MERGEMSG in both editions.
        if (row.number == 97) {
            substituted = SymbolSubstitute(s, operands);
            // The view now points into substituted, which is declared outside this block so that
            // it outlives the handler call.
            operands = substituted;
        }
        if (row.handler)
            row.handler(s, task, operands);
        else
            EditCmdUnavailable(s, row.verb);
    }
    EditCommandTail(s);
}

void EditCommandTail(Session* s) {
    Task* task = SessionGetCurrentTask(s);
    // Line numbers are put right before more of the file is read, so the load starts from a
    // numbered list.
    if (task && task->renumberNeeded) TaskRenumber(task);
    task = SessionGetCurrentTask(s);  // the command may have changed it
    if (!task) return;
    int before = task->lineCount;
    // Called without a null test: the hook has to be set before any command ends with a current
    // task.
    s->edit.files.loadChunk(task);
    // The load may ask for numbering again, so the flag is looked at a second time.
    if (task->renumberNeeded) TaskRenumber(task);
    // Rows left empty below the last line take the lines just read.
    if (task->lineCount != before && !TaskGetFrameLine(task, FrameUsableRows(task))) {
        // Rebuilt only if lines arrived and the last usable row has none. With 40 usable rows and
        // a line in row 40, the new lines lie below the screen and the frame stays as it is.
        FrameRebuild(task);
        // Set ahead of the test below, so the rebuilt rows are painted in this same pass.
        task->repaintNeeded = true;
    }
    if (task->repaintNeeded) {
        FrameInvalidateRows(task, 1, s->edit.rows, false);
        task->repaintNeeded = false;
    }
    if (task->cursorMoved) {
        // Cleared before the caret update, so a move flagged during the update is kept for the
        // next tail.
        task->cursorMoved = false;
        CaretUpdate(task->session);
    }
}

// The hooks are plain assignments, so a later install on the same session replaces them.
void EditCommandsInstall(Session* s) {
    s->hooks.editDispatch = EditCommandDispatch;
    s->hooks.lineCommandEnter = LineCommandEnter;
    ClrDefInstall(s);
    FileProfileDialogInstall(s);
    FilesInstall(s);
    // Has an effect only if the session's edition already reads Lumira at this moment.
    GeneralCommandsInstall(s);
    TemplateDialogsInstall(s);
    FindDialogsInstall(s);
    LabelsDialogsInstall(s);
    HelpCommandsInstall(s);
    MacroInstall(s);
}
