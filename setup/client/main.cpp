// The thin-client installer: this workstation prepared to run an edition from a server folder.
#include "setup/client/client.h"

int main(int argc, char** argv) {
    return ClientInstallMain(argc, argv);
}
