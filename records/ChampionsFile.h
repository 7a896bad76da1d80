// The champions file "tsl.cfg": its 84-byte layout, loading, and saves that lose nothing.
#pragma once

#include "Champions.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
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
// Another game's save has held the lock for longer than a save waits.
inline constexpr const char* FileInUseMessage = "File is in use by another program";

// A failure to read or write the champions file; what() is the player's message.
class TRecordsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TChampionsImage = std::array<std::uint8_t, ChampionsFileSize>;

// What the first bytes of a stored file hold: the records that are there whole, in order, over
// a table of defaults, and whether the game can make full sense of the file. It cannot when
// the file is shorter than the three records or a record's name length is above 20 (no game
// writes one: the name read is a guess), so a save keeps such a file aside before replacing it.
struct TStoredRecords {
    TChampions Champions;
    int WholeRecords = 0; // 0..3
    bool Damaged = false;
};

// Reads the records held whole in `bytes`; anything after the third is ignored. A length
// byte above 20 is taken as 20, so a damaged file never reads past a name's bytes.
TStoredRecords ReadStoredRecords(std::span<const std::uint8_t> bytes);

// Reads the three records from the first 84 bytes, as ReadStoredRecords does. Throws
// TRecordsError(ReadBeyondEndMessage) when fewer bytes are given.
TChampions ParseChampions(std::span<const std::uint8_t> bytes);

// The exact bytes of the file: names cut to 20 bytes, zeros in every byte that
// carries no meaning, times little-endian whatever the machine.
TChampionsImage FormatChampions(const TChampions& Champions);

// A missing file gives the defaults and no error. Anything but a regular file that can be
// opened for reading and writing (a folder, a FIFO, a device) throws TRecordsError and leaves
// the defaults. A file shorter than 84 bytes keeps the records it holds whole (the categories
// after them get the defaults) and throws TRecordsError(ReadBeyondEndMessage), so the player
// is told and still sees those champions. Clears the table's changes.
void LoadChampions(TChampions& Champions, const std::filesystem::path& file = ChampionsFileName);

// How long a save waits by default for the lock that another game's save holds before it
// fails with FileInUseMessage: saves take milliseconds, so a lock held this long is held by a
// game that is stuck, or by something that is no game.
inline constexpr std::chrono::milliseconds SaveLockWaitLimit{3000};
// The pause between two tries for a busy lock.
inline constexpr std::chrono::milliseconds SaveLockRetryPause{10};
// The platform's own part of a save, where the file system alone neither makes the saves of
// several games take turns nor keeps what they write (a page's files live in memory, and the
// browser's storage, shared by the page's tabs, keeps them). It runs `save` once, holding
// the platform's lock, with the file first brought up to date with what other games stored
// and what `save` left stored afterwards; it fails by throwing TRecordsError, having run
// `save` or not, and lets the save's own TRecordsError pass. Empty: the file system alone.
using TSaveGuard = std::function<void(const std::function<void()>& save)>;

// How a save waits for a busy lock: at most `Limit`, doing `Step` between two tries, the
// caller's chance to keep its windows painted; a step should return after about
// SaveLockRetryPause. Without one (an empty function) the save just sleeps that long.
struct TLockWait {
    std::chrono::milliseconds Limit = SaveLockWaitLimit;
    std::function<void()> Step;
};

// Replaces the file with the table. The records go to a temporary file beside the real file
// (the end of a chain of symbolic links) that takes the old file's permissions and is renamed
// over it only once completely written, so a failed save (TRecordsError) leaves the previous
// file as it was and no temporary. Saves of several processes take turns through a lock file
// beside the real file (never followed if it is a link, and refused unless it is a regular
// file), waiting as `wait` says; each first removes what saves of dead processes
// left behind. A stored file that is damaged (TStoredRecords) is first copied whole to a new
// file beside it, "tsl.cfg.damaged", or "tsl.cfg.damaged.1", ".2" and so on when that name is
// taken: no earlier copy is ever overwritten, and no link is followed. All of it runs inside
// `guard`, when there is one.
void SaveChampions(const TChampions& Champions,
                   const std::filesystem::path& file = ChampionsFileName,
                   const TLockWait& wait = {}, const TSaveGuard& guard = {});

// The shutdown save: only when RecordsChanged is 1, and like SaveChampions, but what it writes
// is the file as it is by then with this run's changes applied (ApplyChanges), so another
// game in the same folder keeps what it saved meanwhile. A missing file is replaced by the
// table; of a damaged one, the records it holds whole are kept the same way. The flag is never
// cleared, so after a failure the next close tries again.
void SaveChangedChampions(const TChampions& Champions, std::uint8_t RecordsChanged,
                          const std::filesystem::path& file = ChampionsFileName,
                          const TLockWait& wait = {}, const TSaveGuard& guard = {});
// SaveChangedChampions for a save the run goes on after: once it succeeds, the changes it
// wrote are dropped from the table's log (ForgetChanges), so a later save applies only what
// came after them.
void KeepChangedChampions(TChampions& Champions, std::uint8_t RecordsChanged,
                          const std::filesystem::path& file = ChampionsFileName,
                          const TLockWait& wait = {}, const TSaveGuard& guard = {});
