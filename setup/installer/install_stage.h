// The stage: the folder beside the install folder that the archives are unpacked into. Only a
// stage that holds every archive whole takes the install folder's place, in one step; the
// earlier install's own additions are carried into it and the rest of the earlier install is
// deleted. A run that fails before that deletes the stage: the earlier install stays as it was.
#pragma once

#include "setup/installer/installer.h"

// Sets in.stage (.<name>.new beside in.place). A run killed earlier may have left a stage, or an
// earlier install moved aside (.<name>.old) with nothing in its place: the earlier install is put
// back, the rest deleted. Then the stage and its sub-folders are made. 0, or -1 after the message.
int InstallStageBegin(Installer& in);
// Writes the uninstall list into the stage, puts the stage in the install folder's place, carries
// over what the earlier install held beyond the archives and deletes the rest of it. 0; -1 after
// the message when the stage did not take the place (the earlier install is as it was); 1 after
// the message when it did but the earlier install's files could not all be carried or deleted.
int InstallStageCommit(Installer& in);
// After a failure: deletes the stage and the empty folders this run made above the target.
void InstallStageAbandon(Installer& in);
