// The hall of fame's table and its rules.
#include "Champions.h"

#include <algorithm>

#include <stdexcept>

namespace {

// "Неизвестен" in Windows-1251.
constexpr std::string_view DefaultName = "\xCD\xE5\xE8\xE7\xE2\xE5\xF1\xF2\xE5\xED";

// Maps category 1..3 to index 0..2. The range test must precede the cast, where category 0 would
// become a huge index.
std::size_t IndexOf(int category) {
    if (category < 1 || category > CategoryCount)
        throw std::out_of_range("champion category " + std::to_string(category) +
                                " is outside 1.." + std::to_string(CategoryCount));
    return static_cast<std::size_t>(category - 1);
}

} // namespace

TChampion DefaultChampion() {
    return TChampion{std::string(DefaultName), DefaultChampionTime};
}

TChampions::TChampions() {
    Entries.fill(DefaultChampion());
}

// A write through this reference leaves no entry in ChangeLog. ParseChampions and ApplyChanges
// fill tables this way; a change that a later save must replay has to go through EnterChampion or
// ResetChampions.
TChampion& TChampions::operator[](int category) {
    return Entries[IndexOf(category)];
}

const TChampion& TChampions::operator[](int category) const {
    return Entries[IndexOf(category)];
}

bool BeatsChampion(const TChampions& Champions, int category, std::int32_t time) {
    return time < Champions[category].Time;
}

void EnterChampion(TChampions& Champions, int category, std::int32_t time,
                   std::string_view nameCp1251, std::uint8_t& RecordsChanged) {
    // An invalid category throws here, before the table, the log or the flag has changed. The time
    // is not compared, so asking BeatsChampion first is up to the caller.
    TChampion& champion = Champions[category];
    champion.Time = time;
    champion.Name = std::string(nameCp1251.substr(0, MaxNameLength));
    // Logged after the name is cut, so a replay enters exactly what the table holds.
    Champions.ChangeLog.push_back({TChampionsChange::ckEnter, category, champion});
    RecordsChanged = 1;
}

void ResetChampions(TChampions& Champions, std::uint8_t& RecordsChanged) {
    Champions.Entries.fill(DefaultChampion());
    // Nothing before a reset can matter to the file any more.
    Champions.ChangeLog.assign({TChampionsChange{TChampionsChange::ckReset, 0, {}}});
    RecordsChanged = 1;
}

TChampions ApplyChanges(const TChampions& stored, const TChampions& run) {
    TChampions result;
    // Copied entry by entry so that the change log of `stored` stays behind.
    for (int category = 1; category <= CategoryCount; ++category)
        result[category] = stored[category];
    // With 50 stored, entries of 60 and then 45 leave 45. If a reset comes first, 60 is measured
    // against 999 and enters, then 45 replaces it.
    for (const TChampionsChange& change : run.Changes()) {
        if (change.Kind == TChampionsChange::ckReset)
            result = TChampions();
        else if (BeatsChampion(result, change.Category, change.Champion.Time))
            result[change.Category] = change.Champion;
    }
    return result;
}

void ForgetChanges(TChampions& Champions, std::size_t count) {
    auto& log = Champions.ChangeLog;
    log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(std::min(count, log.size())));
}
