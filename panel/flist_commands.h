// The file-list primary commands of a panel file list: the ones the Tolmar edition has of its own
// or runs its own way (DOWN, UP, RESET, TOGGLEOPENWITH, TOGGLESHOW, and REFRESH through the
// panel's build); every other row of the edition's file-list table goes to the shared dispatcher
// (core/files/flist_commands.h), which runs it on the current list. Each does nothing without a
// current list.
#pragma once

#include <string_view>

struct Session;

// The session's file-list call point in the Tolmar edition (table numbers 78-113).
void PanelFileListCommandDispatch(Session* s, std::string_view verb, std::string_view operands,
                                  int number);

// DOWN and UP: a number of rows, or CURSOR, HALF, MAX, PAGE by the first letter; without one
// ZFLOPTION.VSCROLL. PCMDFLST30 / PCMDFLST260 for any other amount. The rows' typed line commands
// are kept by their entries first.
void PanelPcmdFlistDown(Session* s, std::string_view operands);
void PanelPcmdFlistUp(Session* s, std::string_view operands);
// RESET [X ...]: every parameter must be X (else PCMDFLST205 and nothing changes); with one the
// entries hidden by the line command X show again. The line commands of all entries are cleared.
void PanelPcmdFlistReset(Session* s, std::string_view operands);
// TOGGLEOPENWITH: ZFLOPTION.OPENWITH Browse -> Edit -> View -> Browse, the list's mode with it.
void PanelPcmdFlistOpenWith(Session* s);
// TOGGLESHOW: Dir+File -> FileOnly -> DirOnly -> Dir+File, written to OptionsFileList.txt.
void PanelPcmdFlistShowToggle(Session* s);
// REFRESH: the listing built again from the disk, sorted by ZFLIST.LASTSORT, shown from the top,
// then a pending LOCATE (ZFLIST.PEND.LOCATE) run.
void PanelPcmdFlistRefresh(Session* s);

// Installs PanelFileListCommandDispatch as the session's file-list call point.
void PanelFlistCommandsInstall(Session* s);
