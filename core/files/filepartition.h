// FILEHEAD and FILEPARTITION: the first records of a file copied into a new file beside it
// ("<name>.Head.<ext>"), or a file cut into files of a fixed number of records ("<name>.01.<ext>",
// "<name>.02.<ext>" ...). Records are fixed length (Fnnn) or end with CR, LF or CR+LF. The user
// confirms first; the main title shows the progress.
#pragma once

#include <string_view>

struct Session;

// The parameters are "<file> <format> <count>": the file (quotes allowed around a name with
// blanks), CR, LF, CR+LF or F2..F128000, a count from 1000 to 500000. head: FILEHEAD, else
// FILEPARTITION. 0 when it ran to the end, 1 when the user said no, -1 after a message.
int FileHeadPartition(Session* s, bool head, std::string_view parameters);
// The two commands.
int FileHeadCommand(Session* s, std::string_view parameters);
int FilePartitionCommand(Session* s, std::string_view parameters);
