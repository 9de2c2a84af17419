// Primary-command entry: a command line is split at ';' outside quotes, queued at the front,
// each verb aliased and looked up in the command tables by the kind of the top display frame,
// and handed to its dispatcher; a verb in no table runs as a macro. The dispatchers and the macro
// runner are call points of the session (callpoints.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/session/dlist.h"

struct Session;

constexpr size_t kCommandMax = 1023;  // the longest command line
constexpr int kCommandNestMax = 64;   // command lines run from inside a handler, deepest

// One queued command; it owns its text.
struct CommandQueueEntry : DLink {
    std::string text;
};

// Runs a command line and every command queued by then. Reentrant: a handler's line runs, with
// the rest of the queue, before the handler gets control back. Reports an over-long line and a
// line nested too deeply; handlers report their own failures.
void PrimaryCommandRun(Session* s, std::string_view text);
// Cuts a line into commands and puts them, in order, at the front of the queue. 0; -1 after the
// message for a line of more than 1,023 characters (nothing is queued).
int CommandSplit(Session* s, std::string_view text);
// Takes the front command off the queue and returns its text (also left in currentCommand);
// "" for an empty queue.
std::string CommandQueuePop(Session* s);
int32_t CommandQueueCount(const Session* s);
// Drops every queued command (session end).
void CommandQueueFree(Session* s);

// Text from outside (a path, a file's contents) as one quoted operand that the splitter keeps
// whole: single quotes, an inner quote doubled.
std::string CommandQuote(std::string_view text);
// The text inside a leading quoted operand with doubled quotes undone; text that does not begin
// with a quote comes back as it is.
std::string CommandUnquote(std::string_view operand);
