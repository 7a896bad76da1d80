// Tests of the save beside other games and odd files: the merge and its lock, links,
// permissions, what killed saves leave, and names that are no regular file.
#include "ChampionsFileFixture.h"
#include "HeldLock.h"

#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// Two games started in the same folder, each with its own table, acting in turn.
struct TStep {
    // acKeep: a save the game goes on after (the page's, at each change); acSave: its close.
    enum TAction { acEnter, acReset, acSave, acKeep };
    int Game; // 0 or 1
    TAction Action;
    int Category = 0;
    std::int32_t Time = 0;
    const char* Name = "";
};

TStep Enter(int game, int category, std::int32_t time, const char* name) {
    return {game, TStep::acEnter, category, time, name};
}
TStep Reset(int game) {
    return {game, TStep::acReset};
}
TStep Save(int game) {
    return {game, TStep::acSave};
}
TStep Keep(int game) {
    return {game, TStep::acKeep};
}

struct TTwoGamesCase {
    const char* Label;
    std::vector<TStep> Steps;
    std::array<TChampion, CategoryCount> Expected;
};

using ChampionsSave = TChampionsFileTest;

// B starts, then A starts; each wins or resets and exits in its own order. No champion
// either game saved may be lost to the other's older table: a champion takes its size only
// from a slower one in the file as it is at the save, and a reset resets that file.
TEST_F(ChampionsSave, TwoGamesInOneFolderKeepEachOthersChampions) {
    const TChampion old{"Old", 100};
    const TChampion none = DefaultChampion();
    const TChampion ann50{"Ann", 50}, ann40{"Ann", 40}, ann60{"Ann", 60};
    const TChampion bob60{"Bob", 60}, bob40{"Bob", 40}, bob70{"Bob", 70};
    const TTwoGamesCase cases[] = {
        {"different sizes",
         {Enter(0, 1, 50, "Ann"), Enter(1, 2, 60, "Bob"), Save(0), Save(1)},
         {ann50, bob60, old}},
        {"one size, the faster saved first",
         {Enter(0, 2, 40, "Ann"), Enter(1, 2, 60, "Bob"), Save(0), Save(1)},
         {none, ann40, old}},
        {"one size, the faster saved last",
         {Enter(0, 2, 60, "Ann"), Enter(1, 2, 40, "Bob"), Save(0), Save(1)},
         {none, bob40, old}},
        {"one size, the same time: the first stays",
         {Enter(0, 2, 40, "Ann"), Enter(1, 2, 40, "Bob"), Save(0), Save(1)},
         {none, ann40, old}},
        {"a champion beaten in its own run",
         {Enter(0, 2, 60, "Ann"), Enter(1, 2, 50, "Bob"), Enter(0, 2, 40, "Ann"), Save(1), Save(0)},
         {none, ann40, old}},
        {"a reset after the other's save",
         {Enter(0, 1, 50, "Ann"), Save(0), Reset(1), Save(1)},
         {none, none, none}},
        {"a reset saved before the other's champion",
         {Reset(1), Save(1), Enter(0, 1, 50, "Ann"), Save(0)},
         {ann50, none, none}},
        {"a reset, then a champion in the same run",
         {Enter(0, 1, 50, "Ann"), Enter(0, 2, 40, "Ann"), Save(0), Reset(1), Enter(1, 2, 70, "Bob"),
          Save(1)},
         {none, bob70, none}},
        {"a game that changed nothing writes nothing",
         {Enter(0, 1, 60, "Ann"), Save(0), Save(1)},
         {ann60, none, old}},
        {"a kept reset is not applied again at the close",
         {Reset(0), Keep(0), Enter(1, 2, 60, "Bob"), Save(1), Save(0)},
         {none, bob60, none}},
        {"a kept champion is not entered again at the close",
         {Enter(0, 1, 50, "Ann"), Keep(0), Reset(1), Save(1), Save(0)},
         {none, none, none}},
        {"what changed after a keep is saved at the close",
         {Enter(0, 1, 50, "Ann"), Keep(0), Reset(0), Enter(0, 2, 40, "Ann"), Keep(0), Save(0)},
         {none, ann40, none}},
    };
    for (const TTwoGamesCase& c : cases) {
        TChampions stored;
        stored[3] = old;
        SaveChampions(stored);
        struct TGame {
            TChampions Table;
            std::uint8_t RecordsChanged = 0;
        } games[2];
        for (TGame& game : games)
            LoadChampions(game.Table);
        for (const TStep& step : c.Steps) {
            TGame& game = games[step.Game];
            if (step.Action == TStep::acEnter)
                EnterChampion(game.Table, step.Category, step.Time, step.Name, game.RecordsChanged);
            else if (step.Action == TStep::acReset)
                ResetChampions(game.Table, game.RecordsChanged);
            else if (step.Action == TStep::acKeep)
                KeepChangedChampions(game.Table, game.RecordsChanged);
            else
                SaveChangedChampions(game.Table, game.RecordsChanged);
        }
        TChampions loaded;
        LoadChampions(loaded);
        for (int category = 1; category <= CategoryCount; ++category)
            EXPECT_EQ(loaded[category], c.Expected[category - 1])
                << c.Label << ", category " << category;
        EXPECT_EQ(DirEntries(), std::vector<std::string>{"tsl.cfg"}) << c.Label;
    }
}

// Games that exit at the same moment take turns at the file: every size ends with the best
// time any of them saved. Without the lock, one save would overwrite another's merge.
TEST_F(ChampionsSave, GamesSavingAtOnceKeepEveryBestTime) {
    constexpr int Games = 24;
    std::vector<std::string> errors(Games);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int g = 0; g < Games; ++g)
        threads.emplace_back([g, &errors, &ready] {
            try {
                TChampions table;
                std::uint8_t recordsChanged = 0;
                LoadChampions(table);
                EnterChampion(table, 1 + g % CategoryCount, 100 + g, "G" + std::to_string(g),
                              recordsChanged);
                ++ready;
                while (ready < Games)
                    std::this_thread::yield();
                SaveChangedChampions(table, recordsChanged);
            } catch (const std::exception& error) {
                errors[static_cast<std::size_t>(g)] = error.what();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int g = 0; g < Games; ++g)
        EXPECT_EQ(errors[static_cast<std::size_t>(g)], "") << "game " << g;
    TChampions loaded;
    LoadChampions(loaded);
    for (int category = 1; category <= CategoryCount; ++category)
        EXPECT_EQ(loaded[category], (TChampion{"G" + std::to_string(category - 1), 99 + category}))
            << "category " << category;
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"tsl.cfg"});
}

// A platform whose files need more than the file system (its own lock, a storage to bring up
// to date and write back) wraps the whole save: what it brings in before the save is what the
// merge reads, its failure before or after is the save's failure, and the save's own failure
// passes through it without the part after running.
TEST_F(ChampionsSave, APlatformsGuardWrapsTheReReadAndTheWrite) {
    const TChampion old{"Old", 100}, bob{"Bob", 50}, ann{"Ann", 40};
    const TChampion none = DefaultChampion();
    enum TGuard { gBringsBob, gRefusesBefore, gRefusesAfter, gSaveFails };
    const struct {
        const char* Label;
        TGuard Guard;
        const char* Error; // "" for none
        bool After;        // the guard's part after the save ran
        std::array<TChampion, CategoryCount> Stored;
    } cases[] = {
        {"another game's champion brought in", gBringsBob, "", true, {bob, ann, old}},
        {"the lock not had", gRefusesBefore, FileInUseMessage, false, {none, none, old}},
        {"the write not kept", gRefusesAfter, DiskFullMessage, true, {none, ann, old}},
        {"the save's own failure", gSaveFails, FileAccessDeniedMessage, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        ClearDir();
        TChampions stored;
        stored[3] = old;
        SaveChampions(stored);
        TChampions table;
        std::uint8_t recordsChanged = 0;
        LoadChampions(table);
        EnterChampion(table, 2, ann.Time, ann.Name, recordsChanged);
        bool after = false;
        const TSaveGuard guard = [&](const std::function<void()>& save) {
            if (c.Guard == gRefusesBefore)
                throw TRecordsError(FileInUseMessage);
            if (c.Guard == gBringsBob) {
                TChampions other = stored;
                other[1] = bob;
                WriteFile(Bytes(other));
            }
            if (c.Guard == gSaveFails) // a folder where the save's lock file goes
                fs::create_directory(std::string(ChampionsFileName) + ".lock");
            save();
            after = true;
            if (c.Guard == gRefusesAfter)
                throw TRecordsError(DiskFullMessage);
        };
        std::string error;
        try {
            KeepChangedChampions(table, recordsChanged, ChampionsFileName, {}, guard);
        } catch (const TRecordsError& failure) {
            error = failure.what();
        }
        EXPECT_EQ(error, c.Error);
        EXPECT_EQ(after, c.After);
        EXPECT_EQ(table.Changes().size(), *c.Error ? 1u : 0u)
            << "only a save that succeeded forgets what it wrote";
        if (c.Guard == gSaveFails)
            continue;
        TChampions loaded;
        LoadChampions(loaded);
        for (int category = 1; category <= CategoryCount; ++category)
            EXPECT_EQ(loaded[category], c.Stored[category - 1]) << "category " << category;
    }
}

// A save killed between creating its temporary file and renaming it leaves that file; the
// next save removes those of processes that are gone, and nothing else.
TEST_F(ChampionsSave, SavesRemoveWhatKilledSavesLeftAndNothingElse) {
    const std::string dead = std::to_string(DeadProcessId());
    const std::string live = std::to_string(CurrentProcessId());
    ASSERT_NE(dead, "0");
    const std::vector<std::string> stale = {"tsl.cfg." + dead + "-1.tmp",
                                            "tsl.cfg." + dead + "-27.tmp"};
    std::vector<std::string> kept = {
        "tsl.cfg",
        "tsl.cfg." + live + "-3.tmp", // a live process's
        "tsl.cfg.bak",
        "tsl.cfg." + dead + ".tmp",
        "tsl.cfg." + dead + "-1.tmp.old",
        "tsl.cfg.x" + dead + "-1.tmp",
        "tsl.cfg." + dead + "-x.tmp",
        "other.cfg." + dead + "-1.tmp",
    };
    SaveChampions(SampleChampions());
    for (const std::string& name : stale)
        WriteFile({1, 2, 3}, name);
    for (const std::string& name : kept)
        if (name != "tsl.cfg")
            WriteFile({1, 2, 3}, name);

    std::uint8_t recordsChanged = 0;
    TChampions champions;
    EnterChampion(champions, 1, 5, "Now", recordsChanged);
    SaveChangedChampions(champions, recordsChanged);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(DirEntries(), kept);
    TChampions loaded;
    LoadChampions(loaded);
    EXPECT_EQ(loaded[1], champions[1]);
}

// A file that could not be read whole still holds champions: the save merges the records it
// holds whole with the run's, as for any stored file, and first copies the file as it was to
// a new file beside it; a file damaged again later gets a copy of its own.
TEST_F(ChampionsSave, ADamagedFileIsKeptAsideAndItsWholeRecordsMerged) {
    TChampions stored;
    stored[1] = {"Ann", 50};
    stored[2] = {"Bob", 60};
    stored[3] = {"Cid", 70};
    const TBytes full = Bytes(stored);
    const auto firstBytes = [&full](std::size_t size) {
        return TBytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
    };
    TBytes overlongName = full;
    overlongName[ChampionRecSize] = 255; // record 2's length
    const TChampion none = DefaultChampion();
    const TChampion newest{"New", 40};
    const struct {
        const char* Label;
        TBytes Stored;
        std::array<TChampion, CategoryCount> Expected;
    } cases[] = {
        {"no whole record", firstBytes(20), {none, none, newest}},
        {"one whole record", firstBytes(30), {stored[1], none, newest}},
        {"two whole records", firstBytes(60), {stored[1], stored[2], newest}},
        {"a name length above 20",
         overlongName,
         {stored[1], {"Bob" + std::string(17, '\0'), 60}, newest}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        ClearDir();
        WriteFile(c.Stored);
        TChampions run; // started before the file was damaged: the save alone keeps its records
        std::uint8_t recordsChanged = 0;
        EnterChampion(run, 3, 40, "New", recordsChanged);
        SaveChangedChampions(run, recordsChanged);

        TChampions loaded;
        LoadChampions(loaded);
        for (int category = 1; category <= CategoryCount; ++category)
            EXPECT_EQ(loaded[category], c.Expected[category - 1]) << "category " << category;
        EXPECT_EQ(ReadFile("tsl.cfg.damaged"), c.Stored);

        const TBytes later = {3, 'A', 'B'};
        WriteFile(later);
        SaveChangedChampions(run, recordsChanged);
        EXPECT_EQ(ReadFile("tsl.cfg.damaged"), c.Stored) << "the first copy stays";
        EXPECT_EQ(ReadFile("tsl.cfg.damaged.1"), later);
        EXPECT_EQ(DirEntries(),
                  (std::vector<std::string>{"tsl.cfg", "tsl.cfg.damaged", "tsl.cfg.damaged.1"}));
    }
}

// A link planted at a copy's name must not take the copy: the save takes the next free name,
// and the link and what it leads to stay as they were, a missing file still missing.
TEST_F(ChampionsSave, ACopyOfADamagedFileIsNeverWrittenThroughALink) {
    const TBytes damaged = {1, 'X'};
    const TBytes victim = {7, 7, 7};
    for (const bool targetExists : {false, true}) {
        SCOPED_TRACE(targetExists ? "link to a file" : "link to a missing file");
        ClearDir();
        fs::create_directory("sub");
        if (targetExists)
            WriteFile(victim, "sub/victim");
        if (!MakeSymlink("sub/victim", "tsl.cfg.damaged"))
            GTEST_SKIP() << "this system makes no symbolic links here";
        WriteFile(damaged);
        TChampions run;
        std::uint8_t recordsChanged = 0;
        EnterChampion(run, 1, 5, "New", recordsChanged);
        SaveChangedChampions(run, recordsChanged);

        EXPECT_TRUE(IsSymlinkTo("tsl.cfg.damaged", "sub/victim"));
        EXPECT_EQ(DirEntries(Dir / "sub"),
                  targetExists ? std::vector<std::string>{"victim"} : std::vector<std::string>{});
        if (targetExists) {
            EXPECT_EQ(ReadFile("sub/victim"), victim);
        }
        EXPECT_EQ(ReadFile("tsl.cfg.damaged.1"), damaged);
        EXPECT_EQ(ReadFile(), Bytes(run));
    }
}

// A lock that another game holds for ever must not hold this one: the save waits a bounded
// time, giving its caller a wait step again and again to keep its windows alive, then fails
// with its own message and leaves the file and the other's lock as they were. A lock freed
// during the wait is taken and the save goes through.
TEST_F(ChampionsSave, ABusyLockFailsTheSaveAfterABoundedWaitAndAFreedOneIsTaken) {
    const struct {
        const char* Label;
        int FreedAtStep; // 0: never
        const char* Error;
    } cases[] = {
        {"held throughout", 0, "File is in use by another program"},
        {"freed during the wait", 5, "<no error>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        ClearDir();
        SaveChampions(SampleChampions());
        const TBytes previous = ReadFile();
        THeldLock held(Dir / "tsl.cfg.lock");
        ASSERT_TRUE(held.Held());

        TChampions run;
        std::uint8_t recordsChanged = 0;
        EnterChampion(run, 1, 5, "New", recordsChanged);
        int steps = 0;
        const auto step = [&] {
            if (++steps == c.FreedAtStep)
                held.Release();
            std::this_thread::sleep_for(SaveLockRetryPause);
        };
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(
            ErrorOf([&] {
                SaveChangedChampions(run, recordsChanged, "tsl.cfg", {SaveLockWaitLimit, step});
            }),
            c.Error);
        const auto waited = std::chrono::steady_clock::now() - start;

        TChampions loaded;
        LoadChampions(loaded);
        if (c.FreedAtStep == 0) {
            EXPECT_GE(waited, SaveLockWaitLimit);
            EXPECT_LT(waited, SaveLockWaitLimit + std::chrono::seconds(20)) << "a bounded wait";
            EXPECT_GT(steps, 10) << "the wait step runs all through the wait";
            EXPECT_EQ(ReadFile(), previous);
            EXPECT_EQ(DirEntries(), (std::vector<std::string>{"tsl.cfg", "tsl.cfg.lock"}));
        } else {
            EXPECT_EQ(steps, c.FreedAtStep) << "taken at the first try after it was freed";
            EXPECT_EQ(loaded[1], run[1]);
            EXPECT_EQ(DirEntries(), std::vector<std::string>{"tsl.cfg"});
        }
    }
}

// The lock file is opened only as a plain file under its own name: a link there is never
// followed (no file appears where it leads, nothing there is touched, the link stays), and a
// folder or a FIFO is no lock. The save fails at once, without waiting, and the file stays as
// it was.
TEST_F(ChampionsSave, ALinkOrAnotherNonFileAtTheLocksNameFailsTheSaveAndIsLeftAlone) {
    const TBytes victim = {7, 7, 7};
    enum TKind { kLink, kFolder, kFifo };
    const struct {
        const char* Label;
        TKind Kind;
        bool TargetExists;
    } cases[] = {
        {"link to a missing file", kLink, false},
        {"link to a file", kLink, true},
        {"folder", kFolder, false},
#ifndef _WIN32
        {"FIFO", kFifo, false},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        ClearDir();
        SaveChampions(SampleChampions());
        const TBytes previous = ReadFile();
        fs::create_directory("sub");
        if (c.TargetExists)
            WriteFile(victim, "sub/victim");
        if (c.Kind == kFolder)
            fs::create_directory("tsl.cfg.lock");
#ifndef _WIN32
        if (c.Kind == kFifo) {
            ASSERT_EQ(::mkfifo("tsl.cfg.lock", 0666), 0);
        }
#endif
        if (c.Kind == kLink && !MakeSymlink("sub/victim", "tsl.cfg.lock"))
            continue; // this system makes no symbolic links here: nothing to see

        TChampions run;
        std::uint8_t recordsChanged = 0;
        EnterChampion(run, 1, 5, "New", recordsChanged);
        int steps = 0;
        EXPECT_EQ(ErrorOf([&] {
                      SaveChangedChampions(run, recordsChanged, "tsl.cfg",
                                           {SaveLockWaitLimit, [&steps] { ++steps; }});
                  }),
                  "File access denied");
        EXPECT_EQ(steps, 0) << "nothing to wait for";
        EXPECT_EQ(ReadFile(), previous);
        EXPECT_EQ(DirEntries(), (std::vector<std::string>{"sub", "tsl.cfg", "tsl.cfg.lock"}));
        EXPECT_EQ(DirEntries(Dir / "sub"),
                  c.TargetExists ? std::vector<std::string>{"victim"} : std::vector<std::string>{});
        if (c.TargetExists) {
            EXPECT_EQ(ReadFile("sub/victim"), victim);
        }
        const fs::file_status status = fs::symlink_status("tsl.cfg.lock");
        if (c.Kind == kLink) {
            EXPECT_TRUE(IsSymlinkTo("tsl.cfg.lock", "sub/victim"));
        } else {
            EXPECT_TRUE(c.Kind == kFolder ? fs::is_directory(status) : fs::is_fifo(status));
        }
    }
}

#ifdef _WIN32

// Attributes the player gave the file, such as hidden, stay after a save.
TEST_F(ChampionsSave, SaveKeepsTheFilesAttributes) {
    SaveChampions(SampleChampions());
    ASSERT_TRUE(::SetFileAttributesW(L"tsl.cfg", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    std::uint8_t recordsChanged = 0;
    TChampions champions;
    EnterChampion(champions, 1, 5, "Now", recordsChanged);
    SaveChangedChampions(champions, recordsChanged);
    EXPECT_NE(::GetFileAttributesW(L"tsl.cfg") & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"tsl.cfg"});
}

// A symbolic link named tsl.cfg stays a link, and the file it leads to gets the records.
TEST_F(ChampionsSave, ALinkedFileStaysALinkAndItsTargetGetsTheRecords) {
    fs::create_directory("sub");
    SaveChampions(SampleChampions(), "sub/real.cfg");
    if (!MakeSymlink("sub\\real.cfg", "tsl.cfg"))
        GTEST_SKIP() << "this system makes no symbolic links here";

    TChampions champions;
    LoadChampions(champions);
    EXPECT_EQ(champions, SampleChampions());
    std::uint8_t recordsChanged = 0;
    EnterChampion(champions, 1, 5, "Link", recordsChanged);
    SaveChangedChampions(champions, recordsChanged);
    EXPECT_TRUE(IsSymlinkTo("tsl.cfg", "sub\\real.cfg"));
    EXPECT_EQ(DirEntries(), (std::vector<std::string>{"sub", "tsl.cfg"}));
    EXPECT_EQ(DirEntries(Dir / "sub"), std::vector<std::string>{"real.cfg"});
    TChampions loaded;
    LoadChampions(loaded, "sub/real.cfg");
    EXPECT_EQ(loaded, champions);
}

#else

// The permissions the player gave the file stay after a save, however they differ from
// what a new file would get.
TEST_F(ChampionsSave, SaveKeepsTheFilesPermissions) {
    for (const fs::perms mode :
         {fs::perms(0600), fs::perms(0640), fs::perms(0666), fs::perms(0604)}) {
        SaveChampions(SampleChampions());
        fs::permissions(ChampionsFileName, mode);
        std::uint8_t recordsChanged = 0;
        TChampions champions;
        EnterChampion(champions, 1, 5, "Now", recordsChanged);
        SaveChangedChampions(champions, recordsChanged);
        EXPECT_EQ(fs::status(ChampionsFileName).permissions(), mode)
            << std::oct << static_cast<unsigned>(mode);
        TChampions loaded;
        LoadChampions(loaded);
        EXPECT_EQ(loaded[1], champions[1]);
    }
}

// A symbolic link named tsl.cfg stays a link, and the file it leads to gets the records,
// with no temporary file left beside either. (A hard link cannot survive a save: the rename
// gives the name a new file, and the other names keep the old one.)
TEST_F(ChampionsSave, ALinkedFileStaysALinkAndItsTargetGetsTheRecords) {
    struct TCase {
        const char* Label;
        std::vector<std::pair<std::string, std::string>> Links; // name, target
        bool TargetExists;
    };
    const std::string absolute = (Dir / "sub" / "real.cfg").string();
    for (const TCase& c : {
             TCase{"relative link", {{"tsl.cfg", "sub/real.cfg"}}, true},
             TCase{"absolute link", {{"tsl.cfg", absolute}}, true},
             TCase{"chain of links", {{"tsl.cfg", "hop.cfg"}, {"hop.cfg", "sub/real.cfg"}}, true},
             TCase{"link to a file not there yet", {{"tsl.cfg", "sub/real.cfg"}}, false},
         }) {
        ClearDir();
        fs::create_directory("sub");
        if (c.TargetExists)
            SaveChampions(SampleChampions(), "sub/real.cfg");
        for (const auto& [name, target] : c.Links)
            fs::create_symlink(target, name);

        TChampions champions;
        LoadChampions(champions);
        EXPECT_EQ(champions, c.TargetExists ? SampleChampions() : TChampions()) << c.Label;
        std::uint8_t recordsChanged = 0;
        EnterChampion(champions, 1, 5, "Link", recordsChanged);
        SaveChangedChampions(champions, recordsChanged);

        std::vector<std::string> names = {"sub"};
        for (const auto& [name, target] : c.Links) {
            EXPECT_TRUE(fs::is_symlink(name)) << c.Label << ": " << name;
            EXPECT_EQ(fs::read_symlink(name), target) << c.Label;
            names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(DirEntries(), names) << c.Label;
        EXPECT_EQ(DirEntries(Dir / "sub"), std::vector<std::string>{"real.cfg"}) << c.Label;
        TChampions loaded;
        LoadChampions(loaded, "sub/real.cfg");
        EXPECT_EQ(loaded, champions) << c.Label;
    }
}

// Whatever stands in the file's place, the game must never wait on it: a FIFO or a device
// is refused at once, like a file that may not be written, and left as it was.
TEST_F(ChampionsSave, AFifoOrADeviceIsFileAccessDeniedWithoutWaiting) {
    struct TCase {
        const char* Label;
        void (*Make)();
    };
    for (const TCase& c : {
             TCase{"FIFO", [] { ASSERT_EQ(::mkfifo("tsl.cfg", 0666), 0); }},
             TCase{"link to a device", [] { fs::create_symlink("/dev/null", "tsl.cfg"); }},
         }) {
        c.Make();
        ::alarm(30); // a wait on it would otherwise hang the test
        TChampions champions = NonDefaultChampions();
        EXPECT_EQ(ErrorOf([&champions] { LoadChampions(champions); }), "File access denied")
            << c.Label;
        EXPECT_EQ(champions, TChampions()) << c.Label;
        std::uint8_t recordsChanged = 0;
        EnterChampion(champions, 1, 5, "Pipe", recordsChanged);
        EXPECT_EQ(ErrorOf([&] { SaveChangedChampions(champions, recordsChanged); }),
                  "File access denied")
            << c.Label;
        ::alarm(0);
        const fs::file_status status = fs::symlink_status(ChampionsFileName);
        EXPECT_TRUE(fs::is_fifo(status) || fs::is_symlink(status)) << c.Label;
        EXPECT_EQ(DirEntries(), std::vector<std::string>{"tsl.cfg"}) << c.Label;
        fs::remove(ChampionsFileName);
    }
}

#endif

} // namespace
