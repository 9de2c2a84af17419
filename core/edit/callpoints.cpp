#include "core/edit/callpoints.h"

// Until the owning area fills it: no printer.
int EditCallFlatFilePrint(Session*, const std::string&, const std::string&) { return 0; }
