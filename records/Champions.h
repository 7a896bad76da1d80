// The hall of fame's table: one champion per field size, and the rules that change it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// One change this run made to the table. A save replays the run's changes on what the file
// holds by then, so that another game in the same folder that saved meanwhile keeps its own.
struct TChampionsChange {
    enum TKind { ckEnter, ckReset };
    TKind Kind = ckEnter;
    int Category = 0;   // ckEnter only
    TChampion Champion; // ckEnter only: the name as kept in the table

    bool operator==(const TChampionsChange&) const = default;
};

// The three champions, indexed by category 1..3; starts with the defaults. Beside the
// entries it keeps the changes made since it was created or loaded, which are never stored.
class TChampions {
public:
    TChampions();

    // Throws std::out_of_range for a category outside 1..3.
    TChampion& operator[](int category);
    const TChampion& operator[](int category) const;

    // Tables are equal when their entries are; how they came about does not count.
    bool operator==(const TChampions& other) const { return Entries == other.Entries; }

    // What EnterChampion and ResetChampions did to this table, in order.
    const std::vector<TChampionsChange>& Changes() const { return ChangeLog; }

private:
    friend void EnterChampion(TChampions&, int, std::int32_t, std::string_view, std::uint8_t&);
    friend void ResetChampions(TChampions&, std::uint8_t&);
    friend void ForgetChanges(TChampions&, std::size_t);

    std::array<TChampion, CategoryCount> Entries;
    std::vector<TChampionsChange> ChangeLog;
};

// Whether a solution in `time` seconds takes category's title; an equal time does not.
bool BeatsChampion(const TChampions& Champions, int category, std::int32_t time);

// Makes the player champion of the category, keeping the first MaxNameLength bytes
// of the name, and sets RecordsChanged to 1.
void EnterChampion(TChampions& Champions, int category, std::int32_t time,
                   std::string_view nameCp1251, std::uint8_t& RecordsChanged);

// Puts every category back to the default entry and sets RecordsChanged to 1.
void ResetChampions(TChampions& Champions, std::uint8_t& RecordsChanged);

// The table `stored` (as read from the file) with the changes of `run` applied in order: an
// entered champion takes its category only from a slower stored one, and a reset resets what
// is stored. For a table loaded from `stored` whose champions each beat the table when they
// were entered, as the game enters them, the result equals `run`.
TChampions ApplyChanges(const TChampions& stored, const TChampions& run);

// Drops the first `count` changes of the table's log (all when there are fewer): they are in
// the file, and applying them again (a reset above all) would undo what another game stored
// since.
void ForgetChanges(TChampions& Champions, std::size_t count);
