// The generator must replay exact sequences: puzzles and hints depend on it.
#include "core/Random.h"

#include <gtest/gtest.h>

#include <vector>

struct TDrawCase {
    std::uint32_t Seed;
    std::vector<std::uint32_t> Bounds;
    std::vector<std::uint32_t> Expected;
};

// Each draw: seed := seed * 134775813 + 1 (mod 2^32), value := (seed * n) >> 32.
// Seed 0 gives the seeds 1, 134775814, 3698175007, ... and so the draws
// (1*2)>>32 = 0, (134775814*2)>>32 = 0, (3698175007*2)>>32 = 1; the rest are
// worked out the same way.
TEST(Random, DrawsFollowTheLinearCongruentialFormula) {
    const std::vector<TDrawCase> cases = {
        {0, {2, 2, 2, 5, 10, 15}, {0, 0, 1, 1, 2, 10}},
        {1, {2, 5, 10, 15, 100}, {0, 4, 2, 4, 67}},
        {123456789, {2, 2, 5, 8, 16}, {1, 0, 1, 0, 12}},
        {0xFFFFFFFFu, {2, 10, 1000}, {1, 2, 519}},
    };
    for (const TDrawCase& tc : cases) {
        TRandom random(tc.Seed);
        for (std::size_t i = 0; i < tc.Bounds.size(); ++i) {
            EXPECT_EQ(random.Random(tc.Bounds[i]), tc.Expected[i])
                << "seed " << tc.Seed << " draw " << i;
        }
    }
}

// Reseeding from the time of day must restart the sequence exactly.
TEST(Random, RandomizeReplaysTheSameSequence) {
    TRandom a;
    TRandom b(99);
    a.Randomize(45'296'789);
    b.Randomize(45'296'789);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Random(15), b.Random(15));
    }
}

// Draws stay inside their bound even at the seed's extremes.
TEST(Random, DrawsStayBelowTheirBound) {
    TRandom random(0xFFFFFFF0u);
    for (int i = 0; i < 10'000; ++i) {
        ASSERT_LT(random.Random(15), 15u);
    }
}
