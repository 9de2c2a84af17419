// The remover: an installation deleted as the uninstall list beside this program names it.
#include "setup/remover/remover.h"

int main(int argc, char** argv) {
    return RemoverMain(argc, argv);
}
