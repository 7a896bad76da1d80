// The Windows calls the system clock makes, behind plain types: the toolkit's clock header
// declares a GetTickCount of its own, which must not meet the Windows one in one source.
#pragma once

#include <cstdint>

namespace tk {

namespace Win32Clock {
// A thread timer calling `elapsed(id)` every `ms`; returns its id (0 on failure).
using TElapsed = void (*)(std::uintptr_t id);
std::uintptr_t StartTimer(std::uint32_t ms, TElapsed elapsed);
void StopTimer(std::uintptr_t id);
// Sleeps until a message arrives or `ms` pass.
void WaitForMessage(std::uint32_t ms);
// Runs every pending message; false when the program is ending (WM_QUIT).
bool ProcessPending();
// Sleeps until a window needs painting or `ms` pass.
void WaitForPaint(std::uint32_t ms);
// Paints every window that needs it; no other message is taken from the queue.
void PaintPending();
} // namespace Win32Clock

} // namespace tk
