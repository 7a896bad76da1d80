// The files a program keeps from one run to the next, where the file system alone does not
// keep them or make the copies of the program that share them take turns: a page's files
// live in memory, the browser's storage keeps them between visits, and every tab of the page
// shares that storage.
#pragma once

#include <cstdint>
#include <functional>

namespace tk {

enum TStorageResult {
    srDone,
    srBusy,    // another copy of the program held the lock all through the wait
    srFull,    // the storage has no room for what was written
    srRefused, // the storage refused for another reason
};

// Runs `change` on the kept files as one step: holding the lock that every copy of the
// program shares (waiting at most `waitMs` for it, else srBusy without running `change`),
// with the files first brought up to date with what the other copies stored, and what
// `change` left written back to the storage afterwards. A storage that refuses leaves what
// it held as it was. An exception from `change` passes, with nothing written back. Where the
// file system is the storage (the desktop), it just runs `change`.
TStorageResult ChangeKeptFiles(std::uint32_t waitMs, const std::function<void()>& change);

// Whether the program may end without its windows being closed, and with no time left to
// store anything then (a page's tab closed or reloaded): what must be kept is best stored as
// soon as it changes. False on the desktop, where the program ends by closing.
bool MayEndWithoutClose();

} // namespace tk
