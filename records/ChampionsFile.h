// The champions file "tsl.cfg": its 84-byte layout, loading, and saves that lose nothing.
#pragma once

#include "Champions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>

// Used without a path: the file lives in the current working directory.
inline constexpr const char* ChampionsFileName = "tsl.cfg";

// One record per category, in the order 1, 2, 3, and nothing else: no header.
// Record layout: length byte, 20 name bytes, 3 alignment bytes, little-endian time.
constexpr std::size_t ChampionRecSize = 28;
constexpr std::size_t ChampionRecNameOffset = 1;
constexpr std::size_t ChampionRecTimeOffset = 24;
constexpr std::size_t ChampionsFileSize = ChampionRecSize * CategoryCount;

// The messages the player sees (the application adds the full stop).
inline constexpr const char* ReadBeyondEndMessage = "Read beyond end of file";
inline constexpr const char* FileAccessDeniedMessage = "File access denied";
inline constexpr const char* DiskFullMessage = "Disk full";

// A failure to read or write the champions file; what() is the player's message.
class TRecordsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TChampionsImage = std::array<std::uint8_t, ChampionsFileSize>;

// Reads the three records from the first 84 bytes; anything after them is ignored.
// Throws TRecordsError(ReadBeyondEndMessage) when fewer bytes are given. A length
// byte above 20 is taken as 20, so a damaged file never reads past a name's bytes.
TChampions ParseChampions(std::span<const std::uint8_t> bytes);

// The exact bytes of the file: names cut to 20 bytes, zeros in every byte that
// carries no meaning, times little-endian whatever the machine.
TChampionsImage FormatChampions(const TChampions& Champions);

// A missing file gives the defaults and no error. Anything but a regular file that can be
// opened for reading and writing (a folder, a FIFO, a device), or a file that cannot be read
// in full, throws TRecordsError and leaves the defaults. Clears the table's changes.
void LoadChampions(TChampions& Champions, const std::filesystem::path& file = ChampionsFileName);

// Replaces the file with the table. The records go to a temporary file beside the real file
// (the end of a chain of symbolic links) that takes the old file's permissions and is renamed
// over it only once completely written, so a failed save (TRecordsError) leaves the previous
// file as it was and no temporary. Saves of several processes take turns through a lock file
// beside the real file, and each first removes what saves of dead processes left behind.
void SaveChampions(const TChampions& Champions,
                   const std::filesystem::path& file = ChampionsFileName);

// The shutdown save: only when RecordsChanged is 1, and like SaveChampions, but what it writes
// is the file as it is by then with this run's changes applied (ApplyChanges), so another
// game in the same folder keeps what it saved meanwhile; a missing or short file is replaced
// by the table, as before. The flag is never cleared, so after a failure the next close
// tries again.
void SaveChangedChampions(const TChampions& Champions, std::uint8_t RecordsChanged,
                          const std::filesystem::path& file = ChampionsFileName);
