// The Tolmar edition's conversion dialogs CONVERT1 to CONVERT5: each shows its panel with the
// ZCONVERT.* fields, and ENTER converts the named file into a new one (core/files/fileconvert)
// and leaves the dialog shown, so that several conversions can be made in a row. The browse
// button of all five fills the old file's name.
#pragma once

struct Session;

// DialogStart routines: the defaults of the dialog's empty fields, then its panel.
void PanelConvert1Show(Session* s);  // terminators "CR/LF" and "LF"
void PanelConvert2Show(Session* s);
void PanelConvert3Show(Session* s);
void PanelConvert4Show(Session* s);
void PanelConvert5Show(Session* s);  // character sets "EBCDIC" and "ASCII-ISO8859"
// DialogComplete routines: the fields read, the conversion run; it reports its own result.
void PanelConvert1Apply(Session* s);  // record terminator
void PanelConvert2Apply(Session* s);  // RECFM=V to RECFM=F
void PanelConvert3Apply(Session* s);  // RECFM=F to RECFM=V
void PanelConvert4Apply(Session* s);  // fixed record length
void PanelConvert5Apply(Session* s);  // character set
// CODCNVTERM, CODCNVVTOF, CODCNVFTOV, CODCNVFTOF and CODCNVCHAR: the file chooser titled
// "File Convert" into ZCONVERT.FILE.OLD (empty when ended), then the dialog shown again.
void ConvertFileBrowse(Session* s);
