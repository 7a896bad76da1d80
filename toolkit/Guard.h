// The handler boundary: runs program code from an event handler so no exception crosses the
// platform's event dispatch.
#pragma once

#include <functional>
#include <utility>

namespace tk {

// Hands the exception being handled (inside a catch block) to the application's default
// handler, which shows its message in an error box. Never throws.
void HandleCurrentException() noexcept;

// Runs f; any exception it raises is caught here and shown by TApplication::HandleException,
// so the program carries on with its message loop. Every event that runs program code from
// the platform goes through this.
template <class F> void Guarded(F&& f) noexcept {
    try {
        std::forward<F>(f)();
    } catch (...) {
        HandleCurrentException();
    }
}

// Runs an event handler, when one is set, through the guard.
template <class... Params, class... Args>
void Fire(const std::function<void(Params...)>& handler, Args&&... args) noexcept {
    if (handler)
        Guarded([&] { handler(std::forward<Args>(args)...); });
}

} // namespace tk
