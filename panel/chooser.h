// The file and folder choosers of a character screen: a terminal has no system dialog, so each
// is a panel of its own over the listing of a folder, shown on a "chooser" frame and run modally
// (the caller goes on once the user chose or ended it). S beside a folder enters it, ".." in the
// command field goes up, a path typed into the Path field goes there; the file chooser returns
// the file marked S (or the name typed into its Name field) and narrows the listing by a choice
// of the ZFILTERS annotations; the folder chooser returns the folder shown when its Select
// button is pressed. END, CANCEL and Escape return the empty text. A screen with choosers of its
// own (the headless backend's scripted answers) is asked instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;

// True where the screen has choosers of its own (the headless backend's scripted answers):
// the call points and PanelFileBrowse ask those instead of showing the panel chooser.
bool PanelScreenHasChoosers();

// The panel's file chooser titled title in startFolder (the install root when empty); proposed is a
// mask ("*.exe") that narrows the listing, or a name put into the Name field. *filterIndex, when
// given, is the ZFILTERS pair chosen first (1-based, 0 none) and afterwards the one in force.
void PanelChooseFile(Session* s, std::string* out, std::string_view title,
                     std::string_view startFolder, std::string_view proposed, int* filterIndex);
// The panel's folder chooser titled title in startFolder (the current folder when empty).
void PanelChooseFolder(Session* s, std::string* out, std::string_view title,
                       std::string_view startFolder);
// A chooser of the caller's items titled title: S beside one takes it; *out is empty when ended.
void PanelChooseItem(Session* s, std::string* out, std::string_view title,
                     const std::vector<std::string>& items);

// The dialog call points of the edition (DialogCalls): FileBrowse, FileBrowseTitled and
// FolderBrowse.
void PanelFileBrowseCall(Session* s, std::string* out, std::string_view startFolder,
                         std::string_view proposed);
void PanelFileBrowseTitledCall(Session* s, std::string* out, std::string_view title,
                               std::string_view startFolder, std::string_view proposed);
void PanelFolderBrowseCall(Session* s, std::string* out);

// Enter on the chooser's frame, and its drawing again (a frame above it was popped).
void PanelChooserEnter(Session* s);
void PanelChooserShow(Session* s);
