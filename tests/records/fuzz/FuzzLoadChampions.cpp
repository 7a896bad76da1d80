// Fuzz target: any bytes either load as three champions or fail with a player's message.
#include "records/ChampionsFile.h"
#include "records/Cp1251.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

bool IsKnownMessage(const char* message) {
    return std::strcmp(message, ReadBeyondEndMessage) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The records a file holds whole, however short or damaged it is: each reads as it would
    // in a whole file, the categories after them keep the defaults, and the file counts as
    // damaged exactly when it is short or a whole record's name length is above 20.
    const TStoredRecords stored = ReadStoredRecords(std::span<const std::uint8_t>(data, size));
    const int whole =
        static_cast<int>(std::min<std::size_t>(size / ChampionRecSize, CategoryCount));
    TChampionsImage padded{};
    std::memcpy(padded.data(), data, std::min(size, padded.size()));
    const TStoredRecords full = ReadStoredRecords(padded);
    bool overlong = false;
    for (int category = 1; category <= CategoryCount; ++category) {
        const bool held = category <= whole;
        if (stored.Champions[category] != (held ? full.Champions[category] : DefaultChampion()))
            std::abort();
        overlong = overlong || (held && data[(category - 1) * ChampionRecSize] > MaxNameLength);
    }
    if (stored.WholeRecords != whole || stored.Damaged != (whole < CategoryCount || overlong))
        std::abort();

    TChampions champions;
    try {
        champions = ParseChampions(std::span<const std::uint8_t>(data, size));
    } catch (const TRecordsError& error) {
        // Only a short input may fail, and only with the run time's message.
        if (size >= ChampionsFileSize || !IsKnownMessage(error.what()))
            std::abort();
        return 0;
    }
    if (size < ChampionsFileSize || champions != stored.Champions)
        std::abort();
    for (int category = 1; category <= CategoryCount; ++category) {
        const TChampion& champion = champions[category];
        if (champion.Name.size() > MaxNameLength)
            std::abort();
        // The name must be shown whatever its bytes.
        (void)Cp1251ToUtf8(champion.Name);
    }
    // What was read is written back unchanged: same time bytes, same name bytes with
    // the length capped at 20, and it reads the same again.
    const TChampionsImage image = FormatChampions(champions);
    for (std::size_t rec = 0; rec < ChampionsFileSize; rec += ChampionRecSize) {
        const std::size_t length = data[rec] < MaxNameLength ? data[rec] : MaxNameLength;
        if (image[rec] != length ||
            std::memcmp(&image[rec + ChampionRecNameOffset], &data[rec + ChampionRecNameOffset],
                        length) != 0 ||
            std::memcmp(&image[rec + ChampionRecTimeOffset], &data[rec + ChampionRecTimeOffset],
                        4) != 0)
            std::abort();
    }
    if (ParseChampions(image) != champions)
        std::abort();

    // A game alone in its folder: whatever it does the way the game does it (the bytes after
    // the records choose entries and resets), replaying its changes on the table it loaded
    // gives its own table, so its save writes what it always wrote.
    TChampions run = champions;
    std::uint8_t recordsChanged = 0;
    for (std::size_t i = ChampionsFileSize; i < size; ++i) {
        const int category = data[i] % 4;
        if (category == 0) {
            ResetChampions(run, recordsChanged);
            continue;
        }
        const std::int64_t time = std::int64_t{run[category].Time} - 1 - (data[i] >> 2);
        if (time >= INT32_MIN && BeatsChampion(run, category, static_cast<std::int32_t>(time)))
            EnterChampion(run, category, static_cast<std::int32_t>(time),
                          champions[category].Name + "!", recordsChanged);
    }
    if (ApplyChanges(champions, run) != run)
        std::abort();
    return 0;
}
