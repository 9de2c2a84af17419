// Stand-ins for work that is not built yet: what the session's call points (callpoints.h) and
// dialog openers (dialogs.h) do until the module that does the work exists or a front end
// installs its own. Each says what a user would see in its place.
#pragma once

#include <string>
#include <string_view>

struct Session;

// Command dispatch. The dispatchers do nothing; the macro runner reports XMAC10 for the macro
// named by the first word; the line-command entry does nothing; the "=" jump reports JUMP327010
// and refuses; the typed line commands before a key's command are left as they are.
void CommandDispatchNone(Session* s, std::string_view verb, std::string_view operands, int number);
int MacroRunNone(Session* s, std::string_view text);
void LineCommandEnterNone(Session* s, std::string_view text);
int MenuJumpNone(Session* s, std::string_view name);
void LineCommandsProcessNone(Session* s);

// File lists (flistcalls.h): a listing or FILELIST NEW says GPCMD5 "The FILELIST command is not
// available yet."; OPEN, SHOW and RESIZE have no file list to act on; END of a file list says
// GPCMD5.
void FileListOpenNone(Session* s, std::string_view folder, std::string_view mask);
void FileListNewNone(Session* s, std::string_view operands);
void FileListOperandsNone(Session* s, std::string_view operands);
void FileListEndNone(Session* s);

// Dialogs. DialogRunBox asks "DIALOG <NAME>" in an OK/Cancel box titled "VEK Dialog" (default
// Cancel), so that the headless backend answers it from its scripted answers: OK is DLG_OK,
// anything else DLG_CANCEL. The openers run their dialog with DialogRun: HELPEDIT; the file
// dialog COD, which gives startFolder/proposed on OK.
int DialogRunBox(Session* s, std::string_view name);
// A shared controller's definition shown through DialogRunBox: 0 unless it failed (DLG_ERROR).
int DialogShowBox(Session* s, std::string_view definition);
void HelpEditShowBox(Session* s);
// A file list's help topic chooser (HELPFLIST) and Attributes dialog (ATTRIBUTES), run by name.
void HelpFlistShowBox(Session* s);
void AttributesShowBox(Session* s);
void FileBrowseBox(Session* s, std::string* out, std::string_view startFolder,
                   std::string_view proposed);
// Until the open-file-list and Quick List dialogs exist: a file list over ZOPEN.PATH with the
// mask ZOPEN.TYPE (the file list's own open call), and the dialog FLISTQUICK run by name. The
// folder chooser of the screen, titled "Navigate to desired directory, then click on 'OK'".
void FlistOpenByOpenVars(Session* s);
void QuickListRunByName(Session* s);
void FolderBrowseChooser(Session* s, std::string* out);
// LOCATE without operands: the LOCATE dialog is not built, so it says so (EDITCMD5).
void LocateShowUnavailable(Session* s);
