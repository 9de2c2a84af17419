#include "core/files/stand_ins.h"
