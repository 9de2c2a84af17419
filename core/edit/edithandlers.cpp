/*
 * Carries out edit commands: a handler checks its operands and the state of the file, answers a
 * refusal with a message and -1, and otherwise changes the task or its file profile. CAPS,
 * COLORMAP and NUMBER share one order: set the profile's fields, apply them to the task, write the
 * profile and return the result of that write. View commands set task flags such as repaintNeeded,
 * and rebuild the frame when the rows to show may differ. Clipboard, save and decryption work is
 * handed to the EditCmdCall functions.
 */
#include "core/edit/edithandlers.h"

#include <array>
#include <cctype>
#include <string>

#include "core/edit/callpoints.h"
#include "core/edit/color_def.h"
#include "core/edit/cursor.h"
#include "core/edit/editcalls.h"
#include "core/edit/labels.h"
#include "core/edit/color_task.h"
#include "core/edit/linecmd.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/profiles/pathsearch.h"
#include "core/profiles/profile.h"
#include "core/session/command.h"
#include "core/session/cryptkey.h"
#include "core/session/dialogs.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

// The operand as a keyword: blanks around it dropped, in capitals.
std::string Keyword(std::string_view ops) {
    // Blanks inside the operand stay, so " on  std " becomes "ON  STD", and an operand of blanks
    // only gives an empty keyword. The cast to unsigned char is needed because toupper is
    // undefined for negative char values.
    size_t a = ops.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    size_t b = ops.find_last_not_of(' ');
    std::string k(ops.substr(a, b - a + 1));
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

// A message whose ID differs between the editions (the text is the same).
void EdMsg(Session* s, const char* lumiraId, const char* tolmarId, const char* text) {
    ShowMsgText(s, EditIsTolmar(s) ? tolmarId : lumiraId, text);
}

void Repaint(Task* task) { task->repaintNeeded = true; }

// A switch operand: none toggles, ON and OFF set; anything else is -1.
int OnOff(std::string_view ops, bool current) {
    // Only a truly empty operand toggles; one made of blanks becomes an empty keyword and ends as
    // -1.
    if (ops.empty()) return current ? 0 : 1;
    std::string k = Keyword(ops);
    if (k == "ON") return 1;
    if (k == "OFF") return 0;
    return -1;
}

// The selection check of COPY, CUT and DELETE: nothing selected and the cursor on the command line.
bool NoSelection(Session* s, Task* task, const char* lumiraId, const char* tolmarId) {
    // With nothing selected but the cursor on a row below the command line, the command still goes
    // ahead, and what it acts on is left to the called function.
    if (TaskHasSelection(task) || task->cursorRow != 0) return false;
    EdMsg(s, lumiraId, tolmarId, "No selection");
    return true;
}

// STANDARD and COB+STD numbers end in column 80: refused unless MaxRecLen is 80.
bool RecordLengthNot80(Session* s, const FileProfile* p, const char* type) {
    if (p->MaxRecLen == 80) return false;
    // The first letter is enough to tell STANDARD from COB+STD, the two types passed in, and it
    // picks the message ID.
    bool standard = type[0] == 'S';
    if (EditIsTolmar(s))
        ShowMsg(s, standard ? "EPCMD55" : "EPCMD60",
                "File profile record length must be 80 before setting number type to %s.", type);
    else
        ShowMsg(s, standard ? "EPCMD65" : "EPCMD70",
                "File profile record length must be set to 80 for number type %s.", type);
    return true;
}

}  // namespace

int CapsCommand(Session* s, Task* task, std::string_view ops) {
    if (ops.empty()) {
        EdMsg(s, "EPCMD30", "EPCMD20", "CAPS requires one parameter, ON or OFF.");
        return -1;
    }
    std::string k = Keyword(ops);
    if (k != "ON" && k != "OFF") {
        EdMsg(s, "EPCMD25", "EPCMD15", "CAPS parameter must be ON or OFF");
        return -1;
    }
    FileProfile* p = TaskProfile(task);
    int on = k == "ON" ? 1 : 0;
    // CapsMode and CapsOn describe the same setting and have to change together.
    p->CapsMode = on ? FP_CAPS_ON : FP_CAPS_OFF;
    p->CapsOn = on;
    TaskProfileApply(task);
    // The new setting is already in force in the task when the write is tried, so a failed write
    // changes the result but does not undo it.
    return FileProfileWrite(s, p, true);
}

int ColormapCommand(Session* s, Task* task, std::string_view ops) {
    if (ops.empty()) {
        EdMsg(s, "EPCMD40", "EPCMD30", "COLORMAP requires one parameter:  P1 = colorization-type");
        return -1;
    }
    std::string name = Keyword(ops);
    FileProfile* p = TaskProfile(task);
    // Stays null for NONE, which removes the colouring without reading a definition.
    ColorizationDef* def = nullptr;
    if (name != "NONE") {
        // A name that cannot be used keeps the colouring the task has.
        if (name.size() > kClrMaxTypeName) {
            EdMsg(s, "EPCMD35", "EPCMD25", "COLORMAP name too long.");
            return -1;
        }
        if (ClrTypeNameCheck(s, name) != 0) return -1;
        // The reader is silent about a missing file; a file it refuses it reports.
        if (FilePathSearch(s, "ZPATH.COLORIZATION", name + ".clr").empty()) {
            ShowMsg(s, "EDITCMD10", "Colorization type '%s' not found.", name.c_str());
            return -1;
        }
        def = ClrDefRead(s, name);
        if (!def) return -1;
    }
    // The old definition is released only here, after the new one has been read, so the early
    // returns above leave the profile with a usable one. The profile then owns the new definition
    // and carries the function that frees it.
    ClrDefFree(p->ClrDef);
    p->ClrDef = def;
    p->ClrDefFree = ClrDefFree;
    p->Color = name;
    TaskProfileApply(task);
    int rc = FileProfileWrite(s, p, true);
    // Recolouring uses the definition just applied and runs even if the profile could not be
    // written.
    TaskRecolor(task);
    Repaint(task);
    return rc;
}

int EncryptCommand(Session* s, Task* task, std::string_view) {
    const std::string& path = task->fileSpec;
    const FileProfile* p = TaskProfile(task);
    // Every refusal of the encryption at the task's end is checked now, before the key is made
    // and the user told that the file will be encrypted.
    if (task->encryptedNoKey) {
        // The first condition that holds decides the message, and each refusal ends at the -1
        // below. An EBCDIC file with line numbers, for example, is reported for its numbering.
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
        ShowMsg(s, "", "ENCRYPT not allowed on files with file format:  %s",
                p->Recfm == 'F' ? "FIXED" : "RDP");
    } else if (p->MaxRecLen < 60) {
        ShowMsg(s, "", "File Profile(%s)  MaxRecordLength(%d) too short for encryption.",
                p->ProfileName.c_str(), p->MaxRecLen);
    } else {
        std::array<char, 17> key{};
        EditCmdCallCryptKeyGenerate(s, &key);
        // The view covers the 16 characters without the NUL and points into the key array, so the
        // array must not be cleared before the last use of keyText.
        std::string_view keyText(key.data(), 16);
        int rc = CryptRegister(s, path, keyText);
        // The key must also be found again under the file's path before the user is told that it
        // is registered.
        if (rc == 0 && CryptKeyFind(s, path)) {
            // The text itself has not changed, but the file has to be written again to become
            // encrypted, so the task is marked as modified.
            task->modified = true;
            std::string line = "File: " + path + "  Pswd: ";
            line.append(keyText);
            EditCmdCallClipboardPut(task, line);
            for (char& c : line) c = 0;
            ShowMsg(s, "",
                    "File and key are now registered for automatic encrypt/decrypt.  File will "
                    "be encrypted on exit from Edit.\n\nVEK put the filename and key into the "
                    "Windows clipboard. You can edit your password file now and paste the key "
                    "into it.");
        }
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
    size_t a = ops.find_first_not_of(' ');
    size_t b = ops.find_last_not_of(' ');
    // The key is trimmed but, unlike a keyword, not put in capitals, since upper and lower case
    // are different key characters. The test for npos matters: substr would throw if given it as
    // the start.
    std::string_view key = a == std::string_view::npos ? std::string_view() : ops.substr(a, b - a + 1);
    // Registration comes first because the decryption works with the key registered for the task's
    // file.
    if (CryptRegister(s, path, key) != 0 || !CryptKeyFind(s, path)) return -1;
    if (EditCmdCallFileDecrypt(task) != 0) {
        // Takes the registration back after a failed decryption; otherwise the next DECRYPT with
        // another key would be refused by the check at the top.
        CryptKeyRemove(s, path);
        return -1;
    }
    // A task without a line-command area keeps the mode it had; the others become editable.
    if (task->lcmdWidth >= 1) task->mode = 'E';
    return 0;
}

int FindHkCommand(Session*, Task* task, std::string_view) {
    task->findHighlightKeep = !task->findHighlightKeep;
    Repaint(task);
    return 0;
}

int HelpEditCommand(Session* s, Task* task, std::string_view ops) {
    if (!ops.empty()) return EditCmdCallHelp(s, ops);
    // Without operands the help is shown only if the check for pending line commands returns 0;
    // the command returns 0 in both cases.
    if (LineCmdPendingReport(task) == 0) HelpEditShow(s);
    return 0;
}

int HexCommand(Session* s, Task* task, std::string_view ops) {
    // Without an operand the view toggles. With one, ON switches it on and another word switches
    // it off.
    bool on = ops.empty() ? !task->hexView : Keyword(ops) == "ON";
    int rc = 0;
    if (on) {
        // Rows are built from the lines in the list, so the rest of the file is brought in before
        // the build.
        task->session->edit.files.loadRest(task);
        EditCmdCallTaskReset(s, task, "HX");
        // Clearing earlier hex rows first keeps HEX ON from doubling them when the view is already
        // on.
        TaskHexRowsRemove(task);
        rc = TaskHexRowsBuild(task);
        // A build that fails part way may leave some rows behind. They are removed and hexView
        // stays false, so the flag and the list agree; the frame is still rebuilt below before the
        // error is returned.
        if (rc != 0) TaskHexRowsRemove(task);
        task->hexView = rc == 0;
    } else {
        TaskHexRowsRemove(task);
        task->hexView = false;
    }
    FrameRebuild(task);
    task->cursorMoved = true;
    Repaint(task);
    EditFrameResize(s);
    return rc;
}

int HideCommand(Session* s, Task* task, std::string_view ops) {
    if (ops.empty()) {
        ShowMsg(s, "EPCMD58", "HIDE requires one parameter:  P1 = X or EX");
        return -1;
    }
    std::string k = Keyword(ops);
    if (k != "X" && k != "EX") {
        ShowMsg(s, "EPCMD57", "Valid parameter for HIDE is X or EX");
        return -1;
    }
    // X and EX have the same effect. Only the flag changes here, and the frame rebuild then
    // chooses the rows by it.
    task->hideExcluded = true;
    FrameRebuild(task);
    task->cursorMoved = true;
    Repaint(task);
    return 0;
}

int InsertLineCommand(Session* s, Task* task, std::string_view ops) {
    size_t i = 0;
    long number = 0;
    while (i < ops.size() && ops[i] >= '0' && ops[i] <= '9') {
        // Digits stop counting once the number reaches 100000000. The largest value is thus
        // 99999999 * 10 + 9 = 999999999, which fits a 32-bit long. The number serves only for the
        // test against zero; LocateEntry gets the digits as typed.
        if (number < 100000000) number = number * 10 + (ops[i] - '0');
        ++i;
    }
    std::string_view digits = ops.substr(0, i);
    while (i < ops.size() && ops[i] == ' ') ++i;
    // Blanks after the number are optional: "12 ABC" and "12ABC" both give the digits 12 and the
    // data ABC.
    std::string_view data = ops.substr(i);
    if (number > 0) {
        // The locate has to come first, because the data line is inserted at the cursor and takes
        // no line number of its own.
        LocateEntry(s, task, digits);
        if (!data.empty()) return EditCmdCallDataLine(s, task, data);
    }
    EdMsg(s, "EPCMD60", "EPCMD50",
          "INSERTLINE requires two parameters:  P1 = line-number,  P2 = line-data");
    return -1;
}

int LabelsCommand(Session* s, Task* task, std::string_view ops) {
    std::string k = Keyword(ops);
    if (k == "SHOW") {
        PrimaryCommandRun(s, "DIALOG LABELS");
    } else if (k == "SAVE") {
        return EditCmdCallLabelsSave(task);
    } else if (k == "RESTORE") {
        // The count has three outcomes: negative means that a message was already shown, zero gets
        // its message here, and a positive number of labels is success.
        int n = EditCmdCallLabelsRestore(task);
        if (n == 0) {
            ShowMsg(s, "EDIT62", "No labels found for file:\n\n    %s", task->fileSpec.c_str());
            return -1;
        }
        return n < 0 ? -1 : 0;
    }
    // SHOW ends here, and so does an operand that matches none of the three words, without a
    // message.
    return 0;
}

int NumberCommand(Session* s, Task* task, std::string_view ops) {
    if (ops.empty()) {
        EdMsg(s, "EPCMD85", "EPCMD75",
              "NUMBER requires one parameter: P1 = COBOL | STANDARD | COB+STD | OFF");
        return -1;
    }
    std::string k = Keyword(ops);
    // A leading ON is optional: "ON  COBOL" is cut to "COBOL". ON alone leaves an empty keyword,
    // which matches no type and ends in the parameter message.
    if (k.compare(0, 2, "ON") == 0) {
        size_t i = 2;
        while (i < k.size() && k[i] == ' ') ++i;
        k.erase(0, i);
    }
    FileProfile* p = TaskProfile(task);
    // One row of settings for a number type: the columns holding the number, the left and right
    // bounds of the text, and the horizontal offset. The fields are filled by position, so their
    // order must match the lists below.
    struct Kind {
        int type, colStart, colEnd, left, right, offset;
    };
    Kind kind{};
    if (k == "COB" || k == "COBOL") {
        // The number takes columns 1 to 6, so the text is bounded from 7 to the record length and
        // the view is shifted by 6.
        kind = {FP_NUMBER_COBOL, 1, 6, 7, p->MaxRecLen, 6};
    } else if (k == "STD" || k == "STANDARD") {
        if (RecordLengthNot80(s, p, "STANDARD")) return -1;
        // The number stands behind the text, in columns 73 to 80, so the text keeps 1 to 72 and no
        // shift is needed.
        kind = {FP_NUMBER_STANDARD, 73, 80, 1, 72, 0};
    } else if (k == "COB+STD") {
        if (RecordLengthNot80(s, p, "COB+STD")) return -1;
        // The number columns set are those at the front, but the right bound of 72 also keeps the
        // text out of columns 73 to 80.
        kind = {FP_NUMBER_COBSTD, 1, 6, 7, 72, 6};
    } else if (k == "OTHER") {
        if (EditIsTolmar(s))
            ShowMsg(s, "EPCMD65", "Use menu OPTIONS, item PROFILES to set line number type OTHER.");
        else
            ShowMsg(s, "EPCMD75",
                    "Use menu OPTIONS, item FILE PROFILES to set line number type OTHER.");
        return -1;
    } else if (k == "OFF") {
        kind = {FP_NUMBER_NONE, 0, 0, 1, p->MaxRecLen, 0};
    } else {
        EdMsg(s, "EPCMD80", "EPCMD70",
              "NUMBER parameter must be one of COBOL | STANDARD | COB+STD | OFF");
        return -1;
    }
    bool off = kind.type == FP_NUMBER_NONE;
    p->NumberType = kind.type;
    p->NumberAuto = off ? FP_NUMAUTO_NONE : FP_NUMAUTO_INCR;
    // Numbering starts at 100 in steps of 100, giving 100, 200, 300; with numbering off both
    // values are zero.
    p->NumberStart = off ? 0 : 100;
    p->NumberIncrement = off ? 0 : 100;
    p->NumberColStart = kind.colStart;
    p->NumberColEnd = kind.colEnd;
    p->BoundsLeft = kind.left;
    p->BoundsRight = kind.right;
    p->Offset = kind.offset;
    // The new columns and bounds must be in force before the lines are renumbered, so the profile
    // is applied first.
    TaskProfileApply(task);
    if (off)
        TaskRenumber(task);
    else
        task->session->edit.files.renumber(task);
    int rc = FileProfileWrite(s, p, true);
    // Scrolls the view to match the type: an offset of 6 puts column 7, the first text column
    // after a front number, at the left edge.
    task->horzOffset = p->Offset;
    Repaint(task);
    return rc;
}

int ProfileCommand(Session* s, Task* task, std::string_view) {
    // A copy of the name is taken, so it does not depend on the task's profile once the profile
    // edit begins.
    std::string name = TaskProfile(task)->ProfileName;
    // The message does not end the command: the profile edit is opened after it and the result is
    // 0.
    ShowMsg(s, EditIsTolmar(s) ? "EPCMD80" : "EPCMD90",
            "You can not modify File Profile '%s' while it is in use.", name.c_str());
    FileProfileEditBegin(s, name);
    return 0;
}

int RulerCommand(Session* s, Task* task, std::string_view ops) {
    int on = OnOff(ops, task->rulerOn);
    if (on < 0) {
        EdMsg(s, "EPCMD95", "EPCMD85", "RULER has one optional parameter:  P1 = ON | OFF");
        return -1;
    }
    // The field bar and rulerOn are switched together, since the next RULER without an operand
    // toggles from rulerOn. The layout call follows so that it sees the new state before anything
    // is painted.
    TaskSetFieldbarShown(task, on == 1);
    task->rulerOn = on == 1;
    FrontendEditFrameLayout(s);
    if (on == 1) {
        FieldbarRepaint(task);
    } else {
        FrameRebuild(task);
    }
    EditFrameResize(s);
    return 0;
}

int SaveCommand(Session* s, Task* task, std::string_view ops) {
    if (!ops.empty()) {
        EdMsg(s, "EPCMD100", "EPCMD90",
              "SAVE does not take parameters. Use SAVEAS to save under new name.");
        return -1;
    }
    // This test comes before the one for a key, so an unchanged file with a registered key gets
    // the message about no changes.
    if (!task->modified) {
        ShowMsg(s, "FILE91", "File not modified since last SAVE, command ignored.");
        return -1;
    }
    // The refusal applies only outside the Tolmar edition; there a file with a registered key goes
    // on to the save.
    if (!EditIsTolmar(s) && CryptKeyFind(s, task->fileSpec)) {
        ShowMsg(s, "", "Not allowed to SAVE encrypted file.\n\nModified file is saved on exit from Edit.");
        return -1;
    }
    // Any nonzero result of the save is reduced to -1.
    return EditCmdCallFileSave(task, 0) == 0 ? 0 : -1;
}

int SaveAsEntry(Session* s, Task* task, std::string_view ops) {
    if (!EditIsTolmar(s) && CryptKeyFind(s, task->fileSpec)) {
        ShowMsg(s, "",
                "Not allowed to SAVEAS encrypted file.\n\nModified file is saved on exit from Edit.");
        return -1;
    }
    // The call returns no result, so 0 here means only that it was made.
    EditCmdCallSaveAs(s, ops);
    return 0;
}

int ShowEolCommand(Session* s, Task* task, std::string_view ops) {
    // An empty operand toggles from the present state, and a value of -1 leaves showEol as it was.
    int on = OnOff(ops, task->showEol);
    Repaint(task);
    if (on < 0) {
        EdMsg(s, "EPCMD105", "EPCMD95", "SHOWEOL parameter must be ON or OFF");
        return -1;
    }
    task->showEol = on == 1;
    return 0;
}

int TabsCommand(Session* s, Task*, std::string_view) {
    EdMsg(s, "EPCMD110", "EPCMD100",
          "Edit does not support the TABS primary command.\n\nUse PROFILE command to view current "
          "file profile (see field 'TabKeyStopsAt').");
    return -1;
}

int CopyEntry(Session* s, Task* task, std::string_view) {
    if (NoSelection(s, task, "EPCMD45", "EPCMD35")) return -1;
    int rc = EditCmdCallCopy(task);
    // The selection is cleared whether or not the copy succeeded. CUT and DELETE do not clear it
    // in their handlers and leave it to the functions they call.
    SelectionClear(task);
    return rc;
}

int CutEntry(Session* s, Task* task, std::string_view) {
    if (NoSelection(s, task, "EPCMD50", "EPCMD40")) return -1;
    return EditCmdCallCut(task);
}

int DeleteEntry(Session* s, Task* task, std::string_view ops) {
    // With operands this is the command that deletes lines, and the selection plays no part;
    // without them it deletes the selection.
    if (!ops.empty()) return DeleteLinesCommand(s, task, ops);
    if (NoSelection(s, task, "EPCMD55", "EPCMD45")) return -1;
    return EditCmdCallSelectionDelete(task);
}

int ColsCopyEntry(Session* s, Task* task, std::string_view ops) {
    // No check for a selection is made here, unlike COPY; the selection is cleared afterwards even
    // when the call fails.
    int rc = EditCmdCallColsCopy(s, task, ops);
    SelectionClear(task);
    return rc;
}
