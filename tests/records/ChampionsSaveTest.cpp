// Tests of the save beside other games and odd files: the merge and its lock, links,
// permissions, what killed saves leave, and names that are no regular file.
#include "ChampionsFileFixture.h"

#include <array>
#include <atomic>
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
    enum TAction { acEnter, acReset, acSave };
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

struct TTwoGamesCase {
    const char* Label;
    std::vector<TStep> Steps;
    std::array<TChampion, CategoryCount> Expected;
};

// B starts, then A starts; each wins or resets and exits in its own order. No champion
// either game saved may be lost to the other's older table: a champion takes its size only
// from a slower one in the file as it is at the save, and a reset resets that file.
TEST_F(ChampionsFileTest, TwoGamesInOneFolderKeepEachOthersChampions) {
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
TEST_F(ChampionsFileTest, GamesSavingAtOnceKeepEveryBestTime) {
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

// A save killed between creating its temporary file and renaming it leaves that file; the
// next save removes those of processes that are gone, and nothing else.
TEST_F(ChampionsFileTest, SavesRemoveWhatKilledSavesLeftAndNothingElse) {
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

#ifdef _WIN32

// Attributes the player gave the file, such as hidden, stay after a save.
TEST_F(ChampionsFileTest, SaveKeepsTheFilesAttributes) {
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
TEST_F(ChampionsFileTest, ALinkedFileStaysALinkAndItsTargetGetsTheRecords) {
    fs::create_directory("sub");
    SaveChampions(SampleChampions(), "sub/real.cfg");
    const auto isLink = [] {
        const DWORD attributes = ::GetFileAttributesW(L"tsl.cfg");
        return attributes != INVALID_FILE_ATTRIBUTES &&
               (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    };
    ::CreateSymbolicLinkW(L"tsl.cfg", L"sub\\real.cfg",
                          SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    if (!isLink()) // Wine, for one, makes none; Windows needs developer mode or a privilege
        GTEST_SKIP() << "this system makes no symbolic links here";

    TChampions champions;
    LoadChampions(champions);
    EXPECT_EQ(champions, SampleChampions());
    std::uint8_t recordsChanged = 0;
    EnterChampion(champions, 1, 5, "Link", recordsChanged);
    SaveChangedChampions(champions, recordsChanged);
    EXPECT_TRUE(isLink());
    EXPECT_EQ(DirEntries(), (std::vector<std::string>{"sub", "tsl.cfg"}));
    EXPECT_EQ(DirEntries(Dir / "sub"), std::vector<std::string>{"real.cfg"});
    TChampions loaded;
    LoadChampions(loaded, "sub/real.cfg");
    EXPECT_EQ(loaded, champions);
}

#else

// The permissions the player gave the file stay after a save, however they differ from
// what a new file would get.
TEST_F(ChampionsFileTest, SaveKeepsTheFilesPermissions) {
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
TEST_F(ChampionsFileTest, ALinkedFileStaysALinkAndItsTargetGetsTheRecords) {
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
        for (const auto& entry : fs::directory_iterator(Dir))
            fs::remove_all(entry.path());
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
TEST_F(ChampionsFileTest, AFifoOrADeviceIsFileAccessDeniedWithoutWaiting) {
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
