// The fixed lists behind the help's table of contents and the two line-command quick references:
// their rows are the headings of general.help, LcmdEdit.help and LcmdFlist.help.
#pragma once

#include <string_view>

inline constexpr int kHelpTocEntries = 202;  // entries before the empty one that ends the table
inline constexpr int kHelpTocWidth = 44;     // every entry is padded with blanks to this width

// Kind word ("CHAPTER:", "TOPIC:" or "SUBTOPIC:"), one blank, the title, blanks to
// kHelpTocWidth; chapters in order, each followed by its topics, a topic by its subtopics.
// The entry at kHelpTocEntries is empty.
extern const std::string_view HelpTocTable[kHelpTocEntries + 1];

inline constexpr int kQrfEditLcmdRows = 50;
inline constexpr int kQrfFlistLcmdRows = 21;

// The edit line commands' quick reference: "Introduction", then the line commands; each row is a
// topic of LcmdEdit.help.
extern const std::string_view QrfEditLcmdList[kQrfEditLcmdRows];
// The file list's line-command quick reference: "Introduction", the commands by name, the
// separator "=======", "CutX", "CopyX", "PasteX".
extern const std::string_view QrfFlistLcmdList[kQrfFlistLcmdRows];
