// The operating system's services apart from any windowing: regular files opened without
// blocking, the clock's readings and the desktop's "open" (the executable's folder is declared
// with the application). One folder per system provides them (posix/, windows/), chosen by the
// target system, so that every windowing backend on that system uses them as they are. Only
// the toolkit's own sources and its backends include this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tk {

// A regular file opened for reading. Opening never blocks (a FIFO or a device is refused,
// judged on the open handle, not by name first).
class TInputFile {
public:
    enum TOpenError { oeNone, oeMissing, oeNotRegular, oeUnreadable };
    virtual ~TInputFile() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads up to `count` bytes; returns how many were read (0 at the end), -1 on an error.
    virtual long long Read(void* buffer, std::size_t count) = 0;
};
std::unique_ptr<TInputFile> OpenInputFile(const std::string& path, TInputFile::TOpenError& error);

// The system's steady clock in milliseconds since an arbitrary start; unsigned 32-bit,
// wrapping modulo 2^32.
std::uint32_t SystemTickCount();
// The system's time of day in milliseconds since midnight UTC (0 .. 86 399 999).
std::uint32_t SystemTimeOfDay();

// The desktop's own "open" of an address. On Windows the system's shell does it, for any
// windowing (windows/). On a Linux desktop it belongs to the session the windows are shown
// in (a portal in a sandbox, else the desktop's own handler), which the windowing toolkit
// speaks to: there the windowing backend provides it.
void PlatformShellOpen(const std::string& address);

} // namespace tk
