/*
 * Ties a key to the file of an edit task, for encryption at the task's end or for decryption at
 * once. Both commands look the path up among the registered keys, refuse one already there, and
 * count a registration as done only when a second lookup finds the key. EncryptCommand then
 * changes no text, it only marks the task; DecryptCommand converts the text through FileDecrypt
 * and takes the key back if that fails.
 */
#include "core/files/crypt_commands.h"

#include <array>
#include <string>

#include "core/edit/clipboard_text.h"
#include "core/edit/stand_ins.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/edit/taskprofile.h"
#include "core/files/crypt.h"
#include "core/files/fileencrypt.h"
#include "core/profiles/profile.h"
#include "core/session/cryptkey.h"
#include "core/session/msg.h"

int EncryptCommand(Session* s, Task* task, std::string_view) {
    const std::string& path = task->fileSpec;
    const FileProfile* p = TaskProfile(task);
    // Every refusal of the encryption at the task's end is checked now, before the key is made
    // and the user told that the file will be encrypted.
    if (task->encryptedNoKey) {
        ShowMsg(s, "", "File is already encrypted.");
    } else if (task->mode == 'B') {
        ShowMsg(s, "", "Not allowed to encrypt file in BROWSE mode.");
    } else if (task->mode == 'V') {
        ShowMsg(s, "", "ENCRYPT not allowed in BROWSE or VIEW mode.");
    } else if (CryptKeyFind(s, path)) {
        ShowMsg(s, "", "Key is already registered for this file.");
    } else if (p->NumberType != FP_NUMBER_NONE) {
        ShowMsg(s, "", "ENCRYPT not allowed on file that has line numbering.");
    } else if (p->CharsetFile == FP_CHARSET_EBCDIC) {
        ShowMsg(s, "", "ENCRYPT not allowed on EBCDIC coded file.");
    } else if (p->Recfm != 'V') {
        // Any format other than 'V' and 'F' is reported as RDP.
        ShowMsg(s, "", "ENCRYPT not allowed on files with file format:  %s",
                p->Recfm == 'F' ? "FIXED" : "RDP");
    } else if (p->MaxRecLen < 60) {
        ShowMsg(s, "", "File Profile(%s)  MaxRecordLength(%d) too short for encryption.",
                p->ProfileName.c_str(), p->MaxRecLen);
    } else {
        std::array<char, 17> key = CryptKeyGenerate();
        // The array has 17 characters and the key is the first 16, so the view gets its length
        // explicitly.
        std::string_view keyText(key.data(), 16);
        int rc = CryptRegister(s, path, keyText);
        if (rc == 0 && CryptKeyFind(s, path)) {
            // Set although no line has changed, since the encryption is still to come when the
            // task ends.
            task->modified = true;
            task->wipeFreed = true;
            std::string line = "File: " + path + "  Pswd: ";
            line.append(keyText);
            ClipboardPut(task, line);
            for (char& c : line) c = 0;
            ShowMsg(s, "",
                    "File and key are now registered for automatic encrypt/decrypt.  File will "
                    "be encrypted on exit from Edit.\n\nVEK put the filename and key into the "
                    "Windows clipboard. You can edit your password file now and paste the key "
                    "into it.");
        }
        // keyText is a view of this array, so the zeroing must follow its last use; it also runs
        // when the registration did not succeed.
        for (char& c : key) c = 0;
        return rc;
    }
    return -1;
}

int DecryptCommand(Session* s, Task* task, std::string_view ops) {
    const std::string& path = task->fileSpec;
    if (CryptKeyFind(s, path)) {
        ShowMsg(s, "", "Key is already registered for this file.");
        return -1;
    }
    // Trims blanks at both ends only: "  abc " gives a = 2, b = 4 and a key of 3 characters. Blank
    // operands give an empty key, which CryptRegister still receives.
    size_t a = ops.find_first_not_of(' ');
    size_t b = ops.find_last_not_of(' ');
    std::string_view key =
        a == std::string_view::npos ? std::string_view() : ops.substr(a, b - a + 1);
    if (CryptRegister(s, path, key) != 0 || !CryptKeyFind(s, path)) return -1;
    task->wipeFreed = true;
    if (FileDecrypt(task) != 0) {
        // The key had to be registered before FileDecrypt, which is handed only the task. Left in
        // place after a failure, it would make the next DECRYPT of this file stop at the lookup
        // above.
        CryptKeyRemove(s, path);
        return -1;
    }
    // A file opened for edit that showed in browse while encrypted is edited now.
    if (task->lcmdWidth >= 1 || task->encryptedForEdit) {
        task->mode = 'E';
        if (task->lcmdWidth < 1) task->lcmdWidth = TaskLcmdWidthFor(s, 'E');
        task->encryptedForEdit = false;
    }
    return 0;
}
