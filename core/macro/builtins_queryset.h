// QUERY and SET of the editor service: answers about the current edit task, the display frames,
// the session and the clock; the title, the current line's text and the cursor changed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct Session;
struct Task;

// The answer to a QUERY selector (operand p3 where the selector takes one), at most 1023
// characters; empty after a complaint.
std::string ServiceQuery(Session* s, std::optional<std::string_view> selector,
                         std::optional<std::string_view> p3);
// SET of a selector to a value.
void ServiceSet(Session* s, std::optional<std::string_view> selector,
                std::optional<std::string_view> value);
// The current line's text becomes text, translated to EBCDIC for an EBCDIC file when translate
// is set; one step for UNDO.
void LineDataSet(Session* s, std::string_view text, bool translate);
// "<date> <time>" of the session's clock in the form "USA", "EUR", "ISO" or "JIS".
std::string QueryDateTime(Session* s, std::string_view form);
// True when a data line lies in the task's selection range.
bool TaskSelectionHasData(const Task* task);
