// The Lumira edition's progress window: a small top-level window over the main window with the
// operation's caption and its current line of text. No user can close it; it goes when the work
// ends.
#pragma once

struct FrontendHooks;

// The progress hook of this edition.
void ProgressHooksFill(FrontendHooks* hooks);
