// The Tolmar edition: start-up, the main loop and shutdown.
#pragma once

int TolmarMain(int argc, char** argv);
