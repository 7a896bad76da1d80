// The toolkit's one opening for test programs: what the test driver replaces inside it.
#pragma once

#include "toolkit/Types.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tk {

// Only the test driver's library implements and installs this. The game never does, so in
// the game the pointer stays null and none of the code behind it is linked in.
class TTestHooks {
public:
    // The value a system colour takes in the tests, where the platform's theme would differ
    // from machine to machine (Qt's offscreen platform makes one up); none keeps the theme's.
    virtual std::optional<std::uint32_t> SystemColorRgb(TSystemColor color) const = 0;
    // Takes an address that ShellOpen was given instead of the desktop; false leaves it to
    // the desktop.
    virtual bool ShellOpen(const std::string& address) = 0;

protected:
    ~TTestHooks() = default;
};

// The installed hooks, or null (always, in the game).
inline TTestHooks* TestHooks = nullptr;

} // namespace tk
