// Until MERGEMSG is built, nothing is merged: the source opens without its messages.
#include "core/edit/mergemsg.h"

bool MergeMessages(Session&, Task&, const std::string&) {
    return false;
}
