// The Tolmar edition's program entry.
#include "panel/tolmar.h"

int main(int argc, char** argv) { return TolmarMain(argc, argv); }
