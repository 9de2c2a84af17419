// The About box, shared by both editions: its variables (the product line, the install folder
// and the read/write root) and its definition "about" shown through the session's dialog screen.
#pragma once

struct Session;

// About.Product "VEK/<edition>Edition <version>   Build <build>", About.Home, About.Options; then
// the dialog "about". A modal screen (the windowed edition) has ended the dialog when the show
// returns, which then closes it; on the panel the dialog stays until its ENTER closes it.
void AboutShow(Session* s);
