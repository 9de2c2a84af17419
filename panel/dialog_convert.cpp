/*
 * Drives five file conversion dialogs that share the old and new file names in ZCONVERT variables.
 * The Show routines fill in defaults where needed and run the panel; the Apply routines read the
 * fields afresh and pass them to the conversion routines. ConvertFileBrowse serves all five, since
 * they use the same variable for the old file.
 */
#include "panel/dialog_convert.h"

#include <string>

#include "core/files/fileconvert.h"
#include "core/session/var.h"
#include "panel/dialog_run.h"
#include "panel/frames.h"
#include "panel/options.h"

namespace {

// A value already there is kept, so the choice made for one conversion still stands when the
// dialog is opened again.
void DefaultIfEmpty(Session* s, const char* name, const char* value) {
    if (VarGet(s, name).empty()) VarSet(s, name, value);
}

std::string OldFile(Session* s) {
    return VarGet(s, "ZCONVERT.FILE.OLD");
}

std::string NewFile(Session* s) {
    return VarGet(s, "ZCONVERT.FILE.NEW");
}

}  // namespace

void PanelConvert1Show(Session* s) {
    DefaultIfEmpty(s, "ZCONVERT.TERMINATOR.OLD", "CR/LF");
    DefaultIfEmpty(s, "ZCONVERT.TERMINATOR.NEW", "LF");
    PanelDialogRun(s, "convert1");
}

void PanelConvert2Show(Session* s) {
    PanelDialogRun(s, "convert2");
}

void PanelConvert3Show(Session* s) {
    PanelDialogRun(s, "convert3");
}

void PanelConvert4Show(Session* s) {
    PanelDialogRun(s, "convert4");
}

void PanelConvert5Show(Session* s) {
    DefaultIfEmpty(s, "ZCONVERT.CHARSET.OLD", "EBCDIC");
    DefaultIfEmpty(s, "ZCONVERT.CHARSET.NEW", "ASCII-ISO8859");
    PanelDialogRun(s, "convert5");
}

void PanelConvert1Apply(Session* s) {
    FileConvertTerminator(s, OldFile(s), NewFile(s),
                          ConvertTerminatorBytes(VarGet(s, "ZCONVERT.TERMINATOR.OLD")),
                          ConvertTerminatorBytes(VarGet(s, "ZCONVERT.TERMINATOR.NEW")));
}

void PanelConvert2Apply(Session* s) {
    const long length = ConvertLengthParse(s, VarGet(s, "ZCONVERT.LRECL"));
    // A length of 0 or less is not usable, and no file is touched.
    if (length > 0) FileConvertVtoF(s, OldFile(s), NewFile(s), length);
}

void PanelConvert3Apply(Session* s) {
    const long length = ConvertLengthParse(s, VarGet(s, "ZCONVERT.LRECL"));
    if (length > 0) FileConvertFtoV(s, OldFile(s), NewFile(s), length);
}

void PanelConvert4Apply(Session* s) {
    const long oldLength = ConvertLengthParse(s, VarGet(s, "ZCONVERT.LRECL.OLD"));
    // The new length is not even parsed when the old one is unusable, so only one of them is dealt
    // with at a time.
    if (oldLength <= 0) return;
    const long newLength = ConvertLengthParse(s, VarGet(s, "ZCONVERT.LRECL.NEW"));
    if (newLength > 0) FileConvertReclen(s, OldFile(s), NewFile(s), oldLength, newLength);
}

void PanelConvert5Apply(Session* s) {
    FileConvertCharset(s, OldFile(s), NewFile(s),
                       ConvertCharsetCodeOf(VarGet(s, "ZCONVERT.CHARSET.OLD")),
                       ConvertCharsetCodeOf(VarGet(s, "ZCONVERT.CHARSET.NEW")));
}

void ConvertFileBrowse(Session* s) {
    std::string pick;
    PanelFileBrowse(s, "File Convert", "", 0, &pick, nullptr);
    VarSet(s, "ZCONVERT.FILE.OLD", pick);
    // The push and pop have no lasting effect on the frames; they make the dialog beneath show the
    // new file name.
    PanelDisplayFramePush(s, "dialog", "dummy");
    PanelDisplayFramePop(s);
}
