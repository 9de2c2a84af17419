/*
 * Turns a task's data lines into encrypted text and back, in memory, with the key registered for
 * its file. Both directions load the whole file, lift the texts out of the data lines, transform
 * them as one list and put them back in the same order with TextsPut. The header line is linked in
 * front after encrypting and removed before the decoded texts return. wipeFreed is set before any
 * line is rewritten, and the temporary texts are wiped on the way.
 */
#include "core/files/fileencrypt.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/edit/color_task.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/reset_command.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/files/crypt.h"
#include "core/files/fileload.h"
#include "core/profiles/profile.h"
#include "core/session/cryptkey.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

// Tables held by the session take precedence over the built-in ones. Both directions choose them
// here, so text encrypted under one set must be decrypted under the same one.
const CryptTableSet& Tables(Session* s) {
    return s->edit.cryptTables ? *s->edit.cryptTables : CryptTablesBuiltIn();
}

LineRecord* FirstData(Task* task) {
    for (LineRecord* l = task->first; l; l = l->next)
        if (l->kind == LineKind::DATA) return l;
    return nullptr;
}

// The data lines' texts, in list order.
std::vector<std::string> Texts(Task* task) {
    // These are copies, so a failed decryption leaves the lines themselves as they were. Lines of
    // other kinds are skipped, here and in TextsPut, which keeps text i matched to data line i.
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(task->lineCount));
    for (LineRecord* l = task->first; l; l = l->next)
        if (l->kind == LineKind::DATA) out.emplace_back(LineView(l));
    return out;
}

// Puts the texts back into the data lines, in list order, wiping each as it goes. -1 after a
// buffer's message (the lines not reached keep their text).
int TextsPut(Task* task, std::vector<std::string>* texts) {
    size_t i = 0;
    int rc = 0;
    for (LineRecord* l = task->first; l && i < texts->size(); l = l->next) {
        if (l->kind != LineKind::DATA) continue;
        std::string& text = (*texts)[i++];
        const int length = static_cast<int>(text.size());
        // After a failure rc stays -1 and both branches are passed over, but the loop goes on so
        // that the remaining copies are still wiped.
        if (rc == 0 && l->text && length <= l->capacity) {
            // In place where it fits; the old text's tail goes with it.
            std::memcpy(l->text, text.data(), text.size());
            // If 50 bytes replace 80, bytes 50 to 79 are zeroed, so no end of the earlier text
            // stays in the buffer.
            for (int k = length; k < l->length; ++k) l->text[k] = 0;
            l->length = length;
        } else if (rc == 0 &&
                   LineTextSet(task, l, reinterpret_cast<const unsigned char*>(text.data()),
                               length) != 0) {
            rc = -1;
        }
        CryptWipe(&text);
    }
    // Covers texts for which the list had no data line left.
    for (; i < texts->size(); ++i) CryptWipe(&(*texts)[i]);
    return rc;
}

}  // namespace

int FileEncrypt(Task* task) {
    Session* s = task->session;
    const FileProfile* p = TaskProfile(task);
    const std::string& path = task->fileSpec;
    const char mode = TaskGetMode(task);
    if (task->encryptedNoKey) {
        ShowMsg(s, "", "File is already encrypted.");
        return -1;
    }
    if (mode == 'B' || mode == 'V') {
        ShowMsg(s, "", "ENCRYPT not allowed in BROWSE or VIEW mode.");
        return -1;
    }
    if (p->NumberType != FP_NUMBER_NONE) {
        ShowMsg(s, "", "ENCRYPT not allowed on file that has line numbering.");
        return -1;
    }
    if (p->CharsetFile == FP_CHARSET_EBCDIC) {
        ShowMsg(s, "", "ENCRYPT not allowed on EBCDIC coded file.");
        return -1;
    }
    if (p->Recfm != 'V') {
        ShowMsg(s, "", "ENCRYPT not allowed on files with file format:  %s",
                p->Recfm == 'F' ? "FIXED" : "RDP");
        return -1;
    }
    if (p->MaxRecLen < 60) {
        ShowMsg(s, "", "File Profile(%s)  MaxRecordLength(%d) too short for encryption.",
                p->ProfileName.c_str(), p->MaxRecLen);
        return -1;
    }
    const CryptKey* key = CryptKeyFind(s, path);
    if (!key) {
        ShowMsg(s, "", "No key is registered for encrypt/decrypt of file:\n\n%s\n\n", path.c_str());
        return -1;
    }
    // Only data lines are left: none excluded, hidden, labelled or selected.
    for (const char* what : {"", "HIDE", "HX", "LABEL", "SELECTION", "SPECIAL"})
        TaskReset(task, what);
    // Lines still waiting in the file would otherwise be missing from the texts and escape
    // encryption.
    FileLoadRest(task);
    const CryptTableSet& tables = Tables(s);
    // All tables are checked before the first line is touched, so a bad one leaves the text
    // readable.
    for (int t = 0; t < kCryptTables; ++t)
        if (CryptTableCheck(s, tables, t) != 0) return -1;
    task->wipeFreed = true;
    std::vector<std::string> texts = Texts(task);
    std::string header;
    // The view takes kCryptKeyLength characters whatever the stored key's own size, so a
    // registered key must hold at least that many.
    CryptEncryptLines(tables, std::string_view(key->key.data(), kCryptKeyLength), &texts, &header);
    if (TextsPut(task, &texts) != 0) return -1;
    LineRecord* head = LineNew(task, LineKind::DATA, header);
    if (!head) return -1;
    LineRecord* first = FirstData(task);
    // In a task without data lines the header goes before the last line of the list.
    TaskLineLinkBefore(task, first ? first : task->last, head);
    TaskRenumber(task);
    return 0;
}

int FileDecrypt(Task* task) {
    Session* s = task->session;
    const std::string& path = task->fileSpec;
    const CryptKey* key = CryptKeyFind(s, path);
    if (!key) {
        ShowMsg(s, "", "File not registered for encrypt/decrypt:\n\n%s", path.c_str());
        return -1;
    }
    task->wipeFreed = true;
    FileLoadRest(task);
    LineRecord* head = FirstData(task);
    if (!head || !LineView(head).starts_with(kCryptTag)) {
        ShowMsg(s, "", "File was not encrypted by VEK.");
        return -1;
    }
    const std::string header(LineView(head));
    std::vector<std::string> texts = Texts(task);
    // The header is not coded text. Removing it leaves one text for each data line that remains
    // once the header's record is gone.
    texts.erase(texts.begin());
    const int rc = CryptDecryptLines(Tables(s), std::string_view(key->key.data(), kCryptKeyLength),
                                     header, &texts);
    if (rc == -1) {
        // Nothing has been written to the task yet, so wiping the copies is all the cleanup this
        // refusal needs.
        for (std::string& t : texts) CryptWipe(&t);
        ShowMsg(s, "", "File was not encrypted by VEK.");
        return -1;
    }
    // The header's record must leave the list before the texts return; otherwise the first text
    // would land in it and each later one would sit a line too high.
    TaskLineUnlink(task, head);
    LineFree(task, head);
    TextsPut(task, &texts);
    TaskRenumber(task);
    if (rc == -2) {
        // What was decoded stays to be looked at; it must not be saved over the encrypted file.
        CryptKeyRemove(s, path);
        task->modified = false;
        TaskSetMode(task, 'V');
        ShowMsg(s, "", "Incorrect key.");
        FrameRebuild(task);
        task->repaintNeeded = true;
        return -1;
    }
    // FileEncrypt refuses a task while this flag is set, so clearing it allows the text to be
    // encrypted again.
    task->encryptedNoKey = false;
    TaskRecolor(task);
    FrameRebuild(task);
    task->repaintNeeded = true;
    return 0;
}
