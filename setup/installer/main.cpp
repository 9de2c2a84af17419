// The installer: one edition of VEK/RQ installed from the archives beside this program.
#include "setup/installer/installer.h"

int main(int argc, char** argv) {
    return InstallMain(argc, argv);
}
