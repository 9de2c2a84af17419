// The file services of a panel file list's line commands: one verb on one listed file or folder.
#pragma once

#include <string>
#include <string_view>

struct Session;

// A one-letter verb widened to its word (B BROWSE, C COPY, D DELETE, E EDIT, I INFO, M MOVE,
// O OPEN, P PRINT, R RENAME, T TOUCH, U USERCMD, V VIEW, W WITH, X XCLUDE); any other text as it
// stands.
std::string PanelFileVerbWiden(std::string_view verb);

// Runs the service of the verb on the full path: BROWSE, EDIT and VIEW open it in the editor,
// DELETE deletes it (asking only when ZFLOPTION.CONFIRMDELETE is "TRUE"), OPEN, PRINT, TOUCH,
// USERCMD and WITH as every edition runs them; INFO shows the Property panel, RENAME the
// Rename panel, RESTORE puts a file of a recycle folder back. Any other verb (COPY, MOVE, XCLUDE,
// SELECT, ...) does nothing: 0. The service's result: 0, or nonzero after its message.
int PanelFileVerbDispatch(Session* s, const std::string& path, std::string_view verb);
