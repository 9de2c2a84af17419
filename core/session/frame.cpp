#include "core/session/frame.h"

#include "core/session/session.h"

const DisplayFrame* DisplayFrameTop(Session* s) {
    return s->frames.empty() ? nullptr : &s->frames.back();
}

void DisplayFramePush(Session* s, std::string_view kind, std::string_view name) {
    s->frames.push_back(DisplayFrame{std::string(kind), std::string(name.substr(0, 63))});
}

void DisplayFramePop(Session* s) {
    if (!s->frames.empty()) s->frames.pop_back();
}
