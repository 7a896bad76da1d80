// The kept files on the desktop: the file system keeps them, and the program's own lock
// file makes its copies take turns.
#include "toolkit/Storage.h"

namespace tk {

TStorageResult ChangeKeptFiles(std::uint32_t, const std::function<void()>& change) {
    change();
    return srDone;
}

bool MayEndWithoutClose() {
    return false;
}

} // namespace tk
