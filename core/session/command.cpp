/*
 * Runs command lines. CommandSplit cuts a text at its semicolons and puts the pieces at the front
 * of the session's queue; PrimaryCommandRun pops and runs them until the queue is empty. RunOne
 * looks for a verb in the table of the display on top, then in the general table, and hands what
 * neither knows to the macro hook. Nested runs share the one queue and the depth counter.
 */
#include "core/session/command.h"

#include "core/session/alias.h"
#include "core/session/callpoints.h"
#include "core/session/cmdtables.h"
#include "core/session/frame.h"
#include "core/session/mem.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

bool IsBlank(char c) {
    return c == ' ';
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

enum Context { CTX_GENERAL, CTX_EDIT, CTX_FILELIST, CTX_DIALOG };

// A dialog counts only in the Tolmar edition, the one with a dialog table. With no frame, or one
// of another kind, just the general commands apply.
Context ContextOf(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top) return CTX_GENERAL;
    if (top->kind == "task") return CTX_EDIT;
    if (top->kind == "filelist") return CTX_FILELIST;
    if (top->kind == "dialog" && SessionIsTolmar(s)) return CTX_DIALOG;
    return CTX_GENERAL;
}

// A line command typed on the command line goes to the current task's line-command entry.
void LineCommandFromCommandLine(Session* s, std::string_view text) {
    if (!SessionGetCurrentTask(s)) {
        ShowMsg(s, "EPCMD10", "Not in EDIT, command ignored.");
        return;
    }
    size_t i = 0;
    while (i < text.size() && text[i] == ':') ++i;
    s->hooks.lineCommandEnter(s, text.substr(i));
}

void RunOne(Session* s, const std::string& text) {
    size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    std::string verb = UpperAscii(std::string_view(text).substr(0, end));
    while (end < text.size() && IsBlank(text[end])) ++end;
    // A view into text, with case and trailing blanks kept; it is valid only as long as the caller
    // holds text.
    std::string_view operands = std::string_view(text).substr(end);

    // "=3.4" passes "3.4" to the menu hook. The command ends here whatever the hook returns, so
    // aliases and tables never see it.
    if (SessionIsTolmar(s) && !verb.empty() && verb[0] == '=') {
        if (s->hooks.menuJump(s, std::string_view(verb).substr(1)) != 0) {
            // Shows the top frame again.
            DisplayFramePush(s, "dummy", "dummy");
            DisplayFramePop(s);
        }
        return;
    }
    if (const AliasEntry* alias = AliasFind(s, &s->aliasCmds, verb)) verb = alias->actual;

    struct Lookup {
        CommandTableKind table;
        CommandDispatchFn dispatch;
    };
    Lookup order[2];
    int n = 0;
    switch (ContextOf(s)) {
        case CTX_EDIT:
            if (text[0] == ':' || text[0] == '.') {
                LineCommandFromCommandLine(s, text);
                return;
            }
            order[n++] = {CMDTABLE_EDIT, s->hooks.editDispatch};
            break;
        case CTX_FILELIST:
            order[n++] = {CMDTABLE_FILELIST, s->hooks.fileListDispatch};
            break;
        case CTX_DIALOG:
            order[n++] = {CMDTABLE_DIALOG, s->hooks.dialogDispatch};
            break;
        case CTX_GENERAL:
            break;
    }
    // The general table comes last so that a display's own verb wins: HELP on a Lumira edit task
    // is 87, not 24.
    order[n++] = {CMDTABLE_GENERAL, s->hooks.generalDispatch};
    for (int i = 0; i < n; ++i) {
        const PrimaryCommandEntry* table = CommandTableGet(s, order[i].table);
        int row = PrimaryCommandFind(table, verb);
        if (row >= 0) {
            order[i].dispatch(s, verb, operands, table[row].number);
            return;
        }
    }
    // The macro hook gets the whole text as typed, without the alias substitution made above.
    s->hooks.macroRun(s, text);
}

}  // namespace

// With C already queued, "A;B" leaves A, B, C, so new commands run before those still waiting.
int CommandSplit(Session* s, std::string_view text) {
    if (text.size() > kCommandMax) {
        std::string head(text.substr(0, 128));
        ShowMsg(s, "",
                "Primary command exceeds max length allowed.\nCommand not processed:\n\n%s...",
                head.c_str());
        return -1;
    }
    DLink* front = s->commandQueue.first;  // the pieces go in before it, in their order
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        while (i < text.size() && text[i] == ';') ++i;
        while (i < text.size() && IsBlank(text[i])) ++i;
        size_t start = i;
        // A semicolon inside quotes does not split: FIND 'a;b';SAVE gives two pieces. An unclosed
        // quote takes the rest of the text.
        while (i < text.size() && text[i] != ';') {
            char c = text[i++];
            if (c == '\'' || c == '"') {
                while (i < text.size() && text[i] != c) ++i;
                if (i < text.size()) ++i;
            }
        }
        if (i > start) {
            CommandQueueEntry* e = MemNew<CommandQueueEntry>();
            if (!e) {
                ShowMsg(s, "", "Not enough memory to queue the command:\n\n%.*s",
                        static_cast<int>(i - start), text.data() + start);
                // Pieces queued before the failure stay in the queue.
                return -1;
            }
            e->text.assign(text.substr(start, i - start));
            DListInsertBefore(&s->commandQueue, front, e);
        }
        if (i < text.size()) ++i;  // the ';'
    }
    return 0;
}

// The text is moved out before its entry is freed. An empty result ends the loop in
// PrimaryCommandRun, which works because CommandSplit queues no empty piece.
std::string CommandQueuePop(Session* s) {
    DLink* p = DListPopFront(&s->commandQueue);
    if (!p) return std::string();
    CommandQueueEntry* e = static_cast<CommandQueueEntry*>(p);
    std::string text = std::move(e->text);
    MemDelete(e);
    s->currentCommand = text;
    return text;
}

int32_t CommandQueueCount(const Session* s) {
    return DListCount(&s->commandQueue);
}

void CommandQueueFree(Session* s) {
    while (DLink* p = DListPopFront(&s->commandQueue))
        MemDelete(static_cast<CommandQueueEntry*>(p));
}

void PrimaryCommandRun(Session* s, std::string_view text) {
    if (!s || text.empty()) return;
    if (s->commandDepth >= kCommandNestMax) {
        std::string head(text.substr(0, 128));
        ShowMsg(s, "",
                "Primary commands nested more than %d levels deep.\nCommand not processed:\n\n%s%s",
                kCommandNestMax, head.c_str(), text.size() > 128 ? "..." : "");
        return;
    }
    // The destructor lowers the count on every way out of the function, so the nesting limit stays
    // exact.
    struct Depth {
        Session* s;
        explicit Depth(Session* ss) : s(ss) { ++s->commandDepth; }
        ~Depth() { --s->commandDepth; }
    } depth(s);
    // The loop runs even after a refused split and then takes what was queued before. A nested run
    // empties the shared queue too: if A of "A;B" runs X, both X and B run inside that nested
    // call.
    CommandSplit(s, text);
    // Each command is held here while it runs: a nested pop never changes what its handler got.
    for (std::string cmd = CommandQueuePop(s); !cmd.empty(); cmd = CommandQueuePop(s))
        RunOne(s, cmd);
}

std::string CommandQuote(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    out += '\'';
    return out;
}

// Undoes CommandQuote: 'it''s' becomes it's. Double quotes work the same way, text after the
// closing quote is dropped, and without a closing quote the rest is taken.
std::string CommandUnquote(std::string_view operand) {
    if (operand.empty() || (operand[0] != '\'' && operand[0] != '"')) return std::string(operand);
    char q = operand[0];
    std::string out;
    for (size_t i = 1; i < operand.size(); ++i) {
        if (operand[i] == q) {
            if (i + 1 < operand.size() && operand[i + 1] == q) {
                out += q;
                ++i;
                continue;
            }
            break;
        }
        out += operand[i];
    }
    return out;
}
