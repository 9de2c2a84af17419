// A file's or folder's properties (INFO): its name, type, size, dates and attribute flags in the
// Property dialog, and the flags the user changed written back.
#pragma once

#include <cstdint>
#include <string>

struct Session;

// The date and time text of a time (seconds since 1970, local time) in the form ZDATEFORMAT
// names: USA, EUR, ISO or JIS. Another form gives a placeholder and its message.
void PropertyDateText(Session* s, int64_t time, std::string* out);
// Fills the Property.* variables for path and runs the Property dialog; OK applies it. 0 shown
// (and applied or left), -1 not shown (after its message), help asked, or the apply failed.
int FileProperties(Session* s, const std::string& path);
// Sets the attributes of the file in ZFILEPROPSPEC to the Property.* flags: R is the owner's write
// bit; H follows the name and A and S do not exist here, so a change of those is refused with its
// message. 0 applied, 1 an attribute could not be set.
int FilePropertiesApply(Session* s);
