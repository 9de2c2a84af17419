// Print styles as both editions edit them: the record of a style's 20 settings (each a text of
// a fixed width), its "Print Style Options" property rows, and its control file "<NAME>.pstl"
// read along ZPATH.PRINTSTYLES and written into its first folder. ZPRNSTYLE names the style that
// printing uses.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/profiles/pathobj.h"

struct Session;

// One setting: its property row, its key in the file, its width, type and default.
struct PrintStyleField {
    const char* row;
    const char* key;
    size_t width;
    const char* type;
    const char* defaultValue;
};

inline constexpr size_t kPrintStyleFields = 20;
using PrintStyleRecord = std::array<std::string, kPrintStyleFields>;

// The 20 settings in the order of the rows and of the file's lines.
std::span<const PrintStyleField> PrintStyleFieldTable();
// Every field at its default.
PrintStyleRecord PrintStyleDefaults();
// The defaults, then each field whose key the file "<name>.pstl" holds (cut to its width).
// 0, or -1 after the control file's message.
int PrintStyleRead(Session* s, std::string_view name, PrintStyleRecord* record);
// Adds the 20 rows to the session's current property sheet; -1 when any was refused, else 0.
int PrintStyleSheetFill(Session* s, const PrintStyleRecord& record);
// Stores "Row=value" in the field of that row (exact name, cut to its width); -1 when the text
// has no "=" or names no row.
int PrintStyleSetField(PrintStyleRecord* record, std::string_view row);
// Writes "<name>.pstl" with the 20 keys into the first folder of ZPATH.PRINTSTYLES; on success
// ZPRNSTYLE is the name. The write's result.
int PrintStyleWrite(Session* s, const PrintStyleRecord& record, std::string_view name);

// The styles of one folder of ZPATH.PRINTSTYLES, as a list shows them.
using PrintStyleFolder = PObjFolderRows;
// The folders of ZPATH.PRINTSTYLES (at most four) with the styles each adds: a name already
// listed from an earlier folder (in any case) is left out. A style with a Describe value shows
// its name padded to 17 columns (two blanks after a longer one), then the description.
std::vector<PrintStyleFolder> PrintStyleListRows(Session* s);
