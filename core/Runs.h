// The run-length scan of one line, shared by clue generation and the solution check.
#pragma once

#include <cstdint>

// Walks the n cells of a line, `painted(i)` telling whether cell i counts as
// painted, and adds each cell of the k-th maximal run to `run(k)`, which the
// caller has zeroed. A run that reaches the far end is closed there. Returns
// the number of runs.
template <class Painted, class Run>
std::int32_t ScanRuns(std::int32_t n, Painted painted, Run run) {
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        if (painted(i)) {
            ++run(k);
        } else if (i > 0 && painted(i - 1)) {
            ++k;
        }
    }
    if (n > 0 && painted(n - 1)) {
        ++k;
    }
    return k;
}
