// The hall of fame's table: one champion per field size, and the rules that change it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Categories 1, 2, 3 are the field sizes 8, 10, 15.
constexpr int CategoryCount = 3;
// Names are kept as at most this many Windows-1251 bytes (one byte per character).
constexpr std::size_t MaxNameLength = 20;
// The default time is a barrier, not a record: only a faster solution enters the table.
constexpr std::int32_t DefaultChampionTime = 999;

struct TChampion {
    std::string Name; // Windows-1251 bytes, at most MaxNameLength
    std::int32_t Time = DefaultChampionTime;

    bool operator==(const TChampion&) const = default;
};

// "Неизвестен" with 999 seconds, the entry of every category without a champion.
TChampion DefaultChampion();

// The three champions, indexed by category 1..3; starts with the defaults.
class TChampions {
public:
    TChampions();

    // Throws std::out_of_range for a category outside 1..3.
    TChampion& operator[](int category);
    const TChampion& operator[](int category) const;

    bool operator==(const TChampions&) const = default;

private:
    std::array<TChampion, CategoryCount> Entries;
};

// Whether a solution in `time` seconds takes category's title; an equal time does not.
bool BeatsChampion(const TChampions& Champions, int category, std::int32_t time);

// Makes the player champion of the category, keeping the first MaxNameLength bytes
// of the name, and sets RecordsChanged to 1.
void EnterChampion(TChampions& Champions, int category, std::int32_t time,
                   std::string_view nameCp1251, std::uint8_t& RecordsChanged);

// Puts every category back to the default entry and sets RecordsChanged to 1.
void ResetChampions(TChampions& Champions, std::uint8_t& RecordsChanged);
