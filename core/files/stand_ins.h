// The files layer's stand-ins for work not built yet: each says so (or does nothing) as the
// command or the moment that needs it expects, until its area lands.
#pragma once
