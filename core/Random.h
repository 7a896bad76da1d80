// The run's one pseudo-random generator, shared by puzzle generation and hints.
#pragma once

#include <cstdint>

// A 32-bit linear congruential generator. A draw with bound n is the upper
// half of the 64-bit product of the new seed and n, so it is uniform enough
// for small n and replays exactly from a given seed.
class TRandom {
public:
    explicit TRandom(std::uint32_t seed = 0) : Seed(seed) {}

    // Reseeds from the UTC time of day in milliseconds, which the caller reads.
    void Randomize(std::uint32_t msOfDay) { Seed = msOfDay; }

    // An integer in 0..n-1 (0 when n is 0).
    std::uint32_t Random(std::uint32_t n) {
        Seed = Seed * 134775813u + 1u;
        return static_cast<std::uint32_t>((std::uint64_t{Seed} * n) >> 32);
    }

    std::uint32_t Seed;
};
