// The one message function: every user message is an ID and a text, shown by the action the
// message-action list gives the ID (a box titled "VEK Message", a short status text, or nothing),
// or written to the message log while a long operation has it open.
#pragma once

#include <string_view>

struct Session;

#if defined(__GNUC__)
#define VEK_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define VEK_PRINTF(fmt, args)
#endif

// Shows one message; id may be empty. The text is a printf format.
void ShowMsg(Session* s, std::string_view id, const char* fmt, ...) VEK_PRINTF(3, 4);
// The same with a finished text (no format).
void ShowMsgText(Session* s, std::string_view id, std::string_view text);
