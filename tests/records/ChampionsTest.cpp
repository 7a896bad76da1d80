// Tests of the champions table: defaults, the new-champion rule, entering and reset.
#include "records/Champions.h"
#include "records/Cp1251.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// The hall of fame shows this entry for every size until someone beats 999 seconds.
TEST(Champions, StartWithTheUnknownPlayerAt999InEveryCategory) {
    const TChampions champions;
    for (int category = 1; category <= CategoryCount; ++category) {
        EXPECT_EQ(Cp1251ToUtf8(champions[category].Name), "Неизвестен");
        EXPECT_EQ(champions[category].Time, 999);
    }
    EXPECT_EQ(DefaultChampion().Name, "\xCD\xE5\xE8\xE7\xE2\xE5\xF1\xF2\xE5\xED");
}

// Only a strictly faster solution may take the title; a tie keeps the champion.
TEST(Champions, OnlyAStrictlyLowerTimeBeatsTheChampion) {
    TChampions champions;
    champions[2].Time = 120;
    struct TCase {
        int Category;
        std::int32_t Time;
        bool Beats;
    };
    for (const TCase c : {TCase{2, 119, true}, TCase{2, 120, false}, TCase{2, 121, false},
                          TCase{1, 998, true}, TCase{1, 999, false}, TCase{3, 0, true}}) {
        EXPECT_EQ(BeatsChampion(champions, c.Category, c.Time), c.Beats)
            << "category " << c.Category << ", time " << c.Time;
    }
}

// Entering a champion replaces that category only, keeps 20 characters, and marks
// the table for saving at exit.
TEST(Champions, EnteringAChampionKeepsTwentyCharactersAndMarksTheTable) {
    TChampions champions;
    std::uint8_t recordsChanged = 0;
    const std::string name25 = Utf8ToCp1251("Константин Эдуардович Ци");
    ASSERT_EQ(name25.size(), 24u);
    EnterChampion(champions, 3, 77, name25 + "x", recordsChanged);
    EXPECT_EQ(recordsChanged, 1);
    EXPECT_EQ(champions[3].Time, 77);
    EXPECT_EQ(Cp1251ToUtf8(champions[3].Name), "Константин Эдуардови");
    EXPECT_EQ(champions[1], DefaultChampion());
    EXPECT_EQ(champions[2], DefaultChampion());

    EnterChampion(champions, 1, 5, "Ann", recordsChanged);
    EXPECT_EQ(champions[1].Name, "Ann");
}

// A reset must bring back the defaults and still count as a change to be saved.
TEST(Champions, ResetRestoresTheDefaultsAndMarksTheTable) {
    TChampions champions;
    std::uint8_t recordsChanged = 0;
    champions[1] = {"A", 10};
    champions[3] = {"B", 20};
    ResetChampions(champions, recordsChanged);
    EXPECT_EQ(recordsChanged, 1);
    EXPECT_EQ(champions, TChampions());
}

// A wrong category is a programming error that must not touch memory beside the table.
TEST(Champions, CategoriesOutsideOneToThreeAreRejected) {
    TChampions champions;
    std::uint8_t recordsChanged = 0;
    for (const int category : {0, 4, -1}) {
        EXPECT_THROW(champions[category], std::out_of_range);
        EXPECT_THROW(EnterChampion(champions, category, 1, "x", recordsChanged), std::out_of_range);
    }
    EXPECT_EQ(recordsChanged, 0);
}

} // namespace
