// TEMPLATE: a template file of the task's binding (the profile's Template key, a sub-folder of the
// ZPATH.TEMPLATES folders) inserted above the cursor line, indented to the cursor column, with the
// cursor put where the template's "%cursor%" mark stood.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;
struct Task;

// A template file's lines: every line whole (LF, CR LF or a lone CR ends one; the last needs no
// end), the first "%cursor%" taken out of its line and remembered as line and offset.
struct TemplateText {
    std::vector<std::string> lines;
    int markLine = -1;  // the line that held the mark, -1 when none did
    int markOffset = 0;
};
TemplateText TemplateTextRead(std::string_view bytes);

// True for a name that may reach the file system as one component: not empty, no '/', no "..",
// no control character.
bool TemplateNameIsPlain(std::string_view name);

// The task's template binding (its profile's Template key); "" after missingId "No template
// binding specified for file type %s" or, for a binding that is not a plain name, TEMPLATE65.
std::string TemplateBinding(Task* task, const char* missingId);

// Inserts <binding>/<name>.tpl at the cursor: the lines journaled as inserted (one UNDO takes
// them out) and the task modified. 0, or -1 after its message.
int TemplateInsert(Task* task, std::string_view name);
// TEMPLATE [name]: browse refused; with a name TemplateInsert, without one the dialog "TEMPLATE"
// (the Tolmar edition first keeps the cursor as "col,row" in ZEDITPOS). 0 or -1.
int TemplateCommand(Task* task, std::string_view name);
int TemplateEntry(Session* s, Task* task, std::string_view ops);
