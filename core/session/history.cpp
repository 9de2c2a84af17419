/*
 * Keeps two newest-first lists in the session, typed commands and opened paths, and moves each to
 * and from a text file with one entry per line. A typed command passes the filters of RetrieveAdd,
 * after which RetrievePush drops an equal entry and stores the text as entry 1. Both lists are
 * fixed arrays reordered by rotation, so an index tells how recent an entry is; commands are
 * numbered from 1, file slots from 0. Adding a command changes memory alone until PcmdHistorySave
 * is called, whereas FileHistoryAdd reloads and saves its file around the change.
 */
#include "core/session/history.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/session/alias.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

namespace {

// Linux paths may be far longer than the 255 characters of a command; a path longer than this
// is not kept rather than cut into a different path.
constexpr size_t kFileHistoryMaxPath = 4095;

// Compared with an upper-cased word, so a new entry must be written in upper case to match.
const char* const kSkipWords[] = {
    "COPY",     "CUT",    "DELETE", "DOWN",  "END",   "HELP",  "LEFT", "PASTE", "RCHANGE",
    "RETRIEVE", "RETURN", "RFIND",  "RIGHT", "RPCMD", "SPLIT", "SWAP", "UP",
};

// The getters return references, so an out-of-range request needs an empty string that outlives
// the call.
const std::string kEmpty;

std::string Upper(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char matters: toupper has undefined behaviour for the negative values a
    // plain char can hold in UTF-8 text.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string_view FirstWord(std::string_view text) {
    // With no delimiter find_first_of gives npos and substr then takes the whole text. A ';' ends
    // the word too, so "END;UP" yields "END".
    size_t end = text.find_first_of(" \t;");
    return text.substr(0, end);
}

bool IsSecretVerb(std::string_view verb) {
    std::string up = Upper(verb);
    return up == "ENCRYPT" || up == "DECRYPT";
}

// Without a writable root and a user name there is no System folder to address, so loading and
// saving both do nothing.
bool Usable(Session* s) {
    return s && !s->rwRoot.empty() && !s->userName.empty();
}

std::string HistoryPath(Session* s, const char* name) {
    return UserFolderPath(s, "System") + "/" + name;
}

// Writes the non-empty texts one per line, replacing the file; a failure is not reported.
template <size_t N>
void SaveLines(Session* s, const char* name, const std::array<std::string, N>& texts) {
    if (!Usable(s)) return;
    std::string out;
    for (const std::string& text : texts) {
        // Empty entries leave no line behind, so a gap in the array closes up when the file is
        // read back.
        if (text.empty()) continue;
        out += text;
        out += '\n';
    }
    OsWriteFileWhole(HistoryPath(s, name), out);
}

}  // namespace

bool RetrieveIsSecret(Session* s, std::string_view command) {
    // Every ';' counts, quoted or not: that finds every piece the command runner would split off
    // (and perhaps a few more), so no secret slips through a piece boundary.
    size_t start = 0;
    // Takes one piece per pass. For "TOP; &encrypt k" the first verb is "TOP"; the second piece
    // loses its blank and its '&', leaving the verb "encrypt", and the answer is true. A null
    // session skips only the alias lookup.
    for (;;) {
        size_t end = command.find(';', start);
        std::string_view piece = command.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        piece = TrimBlanks(piece);
        while (!piece.empty() && piece.front() == '&') piece = TrimBlanks(piece.substr(1));
        std::string_view verb = FirstWord(piece);
        if (!verb.empty()) {
            if (IsSecretVerb(verb)) return true;
            // A command alias of ENCRYPT or DECRYPT hides a secret as well.
            if (const AliasEntry* alias = s ? AliasFind(s, &s->aliasCmds, Upper(verb)) : nullptr)
                if (IsSecretVerb(FirstWord(TrimBlanks(alias->actual)))) return true;
        }
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

void RetrieveAdd(Session* s, std::string_view command) {
    if (command.size() < 2 || command.size() > static_cast<size_t>(kRetrieveMaxLen)) return;
    std::string_view trimmed = TrimBlanks(command);
    std::string_view word = FirstWord(trimmed);
    // Equal sizes mean the command is a single word. "up" is therefore dropped by the skip list,
    // while "UP 5" goes on to be kept.
    if (word.size() == trimmed.size()) {
        std::string up = Upper(word);
        for (const char* skip : kSkipWords)
            if (up == skip) return;
    }
    if (RetrieveIsSecret(s, command)) return;
    // The text is stored as typed, with its outer blanks; the trimmed copy served only the tests
    // above.
    RetrievePush(s, command);
}

void RetrievePush(Session* s, std::string_view command) {
    if (command.size() < 2 || command.size() > static_cast<size_t>(kRetrieveMaxLen)) return;
    HistoryState& h = s->history;
    for (int i = 1; i <= kRetrieveEntries; ++i) {
        // The comparison is exact, including letter case. Removing the equal entry first lowers
        // the count, and making room raises it again, so repeating entry 3 of 5 leaves 5 entries.
        if (h.retrieve[i - 1] == command) {
            RetrieveRemove(s, i);
            break;
        }
    }
    RetrieveMakeRoom(s);
    h.retrieve[0].assign(command);
    h.retrieveCursor = 1;
}

void RetrieveRemove(Session* s, int i) {
    if (i < 1 || i > kRetrieveEntries) return;
    HistoryState& h = s->history;
    // Moves entry i to the end, where it is cleared, and shifts the later ones up: removing entry
    // 2 of A, B, C leaves A, C and an empty slot.
    std::rotate(h.retrieve.begin() + (i - 1), h.retrieve.begin() + i, h.retrieve.end());
    h.retrieve.back().clear();
    if (h.retrieveCount > 0) --h.retrieveCount;
}

void RetrieveMakeRoom(Session* s) {
    HistoryState& h = s->history;
    // Rotating through reverse iterators shifts each entry one place down and brings the last to
    // the front, where it is cleared. With 32 entries filled, that loses the oldest and the count
    // stays at 32.
    std::rotate(h.retrieve.rbegin(), h.retrieve.rbegin() + 1, h.retrieve.rend());
    h.retrieve.front().clear();
    if (h.retrieveCount < kRetrieveEntries) ++h.retrieveCount;
}

const std::string& RetrieveNext(Session* s) {
    HistoryState& h = s->history;
    // Reads at the cursor first and steps afterwards: with 3 entries and the cursor at 1,
    // successive calls give 1, 2, 3, 1. The clamp keeps the index inside the array whatever the
    // cursor holds.
    int shown = std::clamp(h.retrieveCursor, 1, kRetrieveEntries);
    if (h.retrieveCursor >= h.retrieveCount)
        h.retrieveCursor = 1;
    else
        ++h.retrieveCursor;
    return h.retrieve[shown - 1];
}

const std::string& RetrievePrev(Session* s) {
    HistoryState& h = s->history;
    // Steps first and reads afterwards, the reverse of RetrieveNext. Right after a push the cursor
    // is 1, so with 3 entries the first call wraps to entry 3.
    if (h.retrieveCursor <= 1)
        h.retrieveCursor = h.retrieveCount > 0 ? h.retrieveCount : 1;
    else
        --h.retrieveCursor;
    return h.retrieve[std::clamp(h.retrieveCursor, 1, kRetrieveEntries) - 1];
}

const std::string& SessionGetRetrieve(Session* s, int i) {
    if (i < 1 || i > kRetrieveEntries) return kEmpty;
    return s->history.retrieve[i - 1];
}

int RetrieveCount(Session* s) {
    return s->history.retrieveCount;
}

void PcmdHistoryLoad(Session* s) {
    if (!Usable(s)) return;
    std::vector<std::string> lines;
    if (OsReadTextLines(HistoryPath(s, "VEKPcmdHistory.txt"), &lines) != 0) return;
    HistoryState& h = s->history;
    int n = 0;
    for (const std::string& line : lines) {
        if (n == kRetrieveEntries) break;
        // A line that RetrieveAdd could never have kept is left out: an over-long line would
        // otherwise turn into commands that were never typed, and a secret never comes back.
        if (line.empty() || line.size() > static_cast<size_t>(kRetrieveMaxLen)) continue;
        // The check consults the aliases the session holds at this moment, so they must be loaded
        // before the history for an aliased ENCRYPT to be recognised.
        if (RetrieveIsSecret(s, line)) continue;
        h.retrieve[n++] = line;
    }
    // Clears what the session held beyond the lines just read, so that the entries agree with the
    // new count.
    for (int i = n; i < kRetrieveEntries; ++i) h.retrieve[i].clear();
    h.retrieveCount = n;
    h.retrieveCursor = 1;
}

void PcmdHistorySave(Session* s) {
    SaveLines(s, "VEKPcmdHistory.txt", s->history.retrieve);
}

void FileHistoryAdd(Session* s, std::string_view path) {
    if (path.empty() || path.size() > kFileHistoryMaxPath) return;
    // A name holding a line end cannot be written as one line of the history file.
    if (path.find_first_of("\r\n") != std::string_view::npos) return;
    FileHistoryLoad(s);
    auto& files = s->history.files;
    auto found = std::find(files.begin(), files.end(), path);
    if (found == files.begin()) return;
    // A known path rotates up from its own slot; a new one takes over the last slot, which drops
    // the oldest. With three slots A, B, C, adding D rotates to C, A, B and then overwrites C with
    // D.
    auto last = found == files.end() ? files.end() - 1 : found;
    std::rotate(files.begin(), last, last + 1);
    files.front().assign(path);
    if (auto f = Frontend(s).fileHistoryMenu) f(s);
    FileHistorySave(s);
}

void FileHistoryRemove(Session* s, std::string_view path) {
    auto& files = s->history.files;
    auto found = std::find(files.begin(), files.end(), path);
    if (path.empty() || found == files.end()) return;
    std::rotate(found, found + 1, files.end());
    files.back() = kFileHistoryPlaceholder;
}

void FileHistoryLoad(Session* s) {
    if (!Usable(s)) return;
    std::vector<std::string> lines;
    if (OsReadTextLines(HistoryPath(s, "VEKFileHistory.txt"), &lines) != 0) return;
    size_t n = std::min(lines.size(), static_cast<size_t>(kFileHistorySlots));
    for (size_t i = 0; i < n; ++i) s->history.files[i] = lines[i];
}

void FileHistorySave(Session* s) {
    SaveLines(s, "VEKFileHistory.txt", s->history.files);
}

const std::string& SessionGetFileHistory(Session* s, int slot) {
    if (slot < 0 || slot >= kFileHistorySlots) return kEmpty;
    return s->history.files[slot];
}

bool FileHistoryIsPath(std::string_view slotText) {
    // Works because the placeholder text contains no slash; a changed placeholder must keep it
    // that way.
    return slotText.find('/') != std::string_view::npos;
}
