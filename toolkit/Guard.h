// The handler boundary: runs program code from an event handler so no exception crosses Qt.
#pragma once

#include <utility>

// Hands the exception being handled (inside a catch block) to the application's default
// handler, which shows its message in an error box. Never throws.
void HandleCurrentException() noexcept;

// Runs f; any exception it raises is caught here and shown by TApplication::HandleException,
// so the program carries on with its message loop. Every signal emission and virtual hook
// that runs program code from a Qt event goes through this.
template <class F> void Guarded(F&& f) noexcept {
    try {
        std::forward<F>(f)();
    } catch (...) {
        HandleCurrentException();
    }
}
