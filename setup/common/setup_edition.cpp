/*
 * Finds an edition by its letter in a constant table, so the pointer returned stays valid for the
 * whole run.
 */
#include "setup/common/setup_edition.h"

namespace {

constexpr InstallEdition kEditions[] = {
    {'L', "Lumira", "LumiraEdition", "VEKLE70", "VEKLE70RW", false},
    {'T', "Tolmar", "TolmarEdition", "VEKRQ70", "VEKRQ70RW", true},
};

}  // namespace

const InstallEdition* InstallEditionOf(char letter) {
    for (const InstallEdition& e : kEditions) {
        if (e.letter == letter) return &e;
    }
    return nullptr;
}
