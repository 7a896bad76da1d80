// Tests of the champions file: layout, loading damaged files, and saves that fail safely.
#include "ChampionsFileFixture.h"

#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

using ChampionsFile = TChampionsFileTest;

// The file is shared with other builds of the game: its bytes must be exactly these,
// on every machine, with zeros wherever a byte means nothing.
TEST_F(ChampionsFile, SavedBytesFollowTheRecordLayout) {
    const TBytes expected = {// 1: "Иван", 57 s
                             4, 0xC8, 0xE2, 0xE0, 0xED, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                             0, //
                             0, 0, 0, 57, 0, 0,
                             0, //
                                // 2: "Александра Петровна!" (20 characters), 0x12345678 s
                             20, 0xC0, 0xEB, 0xE5, 0xEA, 0xF1, 0xE0, 0xED, 0xE4, 0xF0, 0xE0, 0x20,
                             0xCF, 0xE5, 0xF2, 0xF0, 0xEE, 0xE2, 0xED, 0xE0, 0x21, //
                             0, 0, 0, 0x78, 0x56, 0x34, 0x12,                      //
                                                              // 3: "Ёж", -2 s
                             2, 0xA8, 0xE6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
                             0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(expected.size(), ChampionsFileSize);

    SaveChampions(SampleChampions());
    EXPECT_EQ(ReadFile(), expected);
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"tsl.cfg"});
}

// What the game writes at exit must come back unchanged at the next start.
TEST_F(ChampionsFile, WrittenFileReadsBackTheSameEntries) {
    SaveChampions(SampleChampions());
    TChampions loaded;
    LoadChampions(loaded);
    EXPECT_EQ(loaded, SampleChampions());
}

// A first start has no file; that is normal and must not bother the player.
TEST_F(ChampionsFile, MissingFileGivesTheDefaultsWithoutError) {
    TChampions champions = NonDefaultChampions();
    EXPECT_NO_THROW(LoadChampions(champions));
    EXPECT_EQ(champions, TChampions());
    EXPECT_TRUE(DirEntries().empty());
}

// A truncated file must fail with the message the player knows, yet keep the records it
// holds whole: only the categories after them get the defaults, never a half-read record.
TEST_F(ChampionsFile, ShortFilesKeepTheirWholeRecordsAndFailWithReadBeyondEndOfFile) {
    const TChampions sample = SampleChampions();
    const TBytes full = Bytes(sample);
    const struct {
        std::size_t Size;
        int WholeRecords;
    } cases[] = {{0, 0}, {27, 0}, {28, 1}, {55, 1}, {56, 2}, {60, 2}, {83, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Size) + " bytes");
        WriteFile(TBytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.Size)));
        TChampions champions = NonDefaultChampions();
        EXPECT_EQ(ErrorOf([&champions] { LoadChampions(champions); }), "Read beyond end of file");
        for (int category = 1; category <= CategoryCount; ++category)
            EXPECT_EQ(champions[category],
                      category <= c.WholeRecords ? sample[category] : DefaultChampion())
                << "category " << category;
        EXPECT_TRUE(champions.Changes().empty());
    }
}

// Bytes after the third record belong to nobody and must not change what is read.
TEST_F(ChampionsFile, LongerFileReadsOnlyItsFirst84Bytes) {
    const TChampionsImage image = FormatChampions(SampleChampions());
    TBytes bytes(image.begin(), image.end());
    bytes.resize(200, 0xEE);
    WriteFile(bytes);
    TChampions champions;
    LoadChampions(champions);
    EXPECT_EQ(champions, SampleChampions());
}

// The length byte decides the name; padding and alignment bytes are noise, and a
// damaged length above 20 must not read past the name's 20 bytes.
TEST_F(ChampionsFile, LengthByteDecidesTheNameAndIsCappedAtTwenty) {
    struct TCase {
        std::uint8_t Length;
        std::string Name;
    };
    const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
    for (const TCase& c : {TCase{0, ""}, TCase{3, "ABC"}, TCase{20, twenty}, TCase{21, twenty},
                           TCase{255, twenty}}) {
        TBytes bytes(ChampionsFileSize, 0xAA); // noise in every meaningless byte
        for (std::size_t rec = 0; rec < ChampionsFileSize; rec += ChampionRecSize) {
            bytes[rec] = c.Length;
            std::copy(twenty.begin(), twenty.end(), bytes.begin() + rec + 1);
            bytes[rec + 24] = 0x2C; // 300 s
            bytes[rec + 25] = 0x01;
            bytes[rec + 26] = 0;
            bytes[rec + 27] = 0;
        }
        WriteFile(bytes);
        TChampions champions;
        LoadChampions(champions);
        for (int category = 1; category <= CategoryCount; ++category) {
            EXPECT_EQ(champions[category].Name, c.Name) << "length byte " << int{c.Length};
            EXPECT_EQ(champions[category].Time, 300) << "length byte " << int{c.Length};
        }
    }
}

// A name longer than 20 bytes that reached the table some other way is cut, never
// spilled into the alignment and time bytes.
TEST_F(ChampionsFile, OverlongNameIsWrittenAsItsFirstTwentyBytes) {
    TChampions champions;
    const std::string name25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    champions[1] = {name25, 42};
    const TChampionsImage image = FormatChampions(champions);
    EXPECT_EQ(image[0], 20);
    EXPECT_EQ(std::string(image.begin() + 1, image.begin() + 21), name25.substr(0, 20));
    EXPECT_EQ(image[21], 0);
    EXPECT_EQ(image[24], 42);
}

// After a reset the file must be rewritten with the defaults at exit.
TEST_F(ChampionsFile, ResetThenSaveWritesTheDefaults) {
    SaveChampions(SampleChampions());
    TChampions champions;
    LoadChampions(champions);
    std::uint8_t recordsChanged = 0;
    ResetChampions(champions, recordsChanged);
    SaveChangedChampions(champions, recordsChanged);

    const TChampionsImage defaults = FormatChampions(TChampions());
    EXPECT_EQ(ReadFile(), TBytes(defaults.begin(), defaults.end()));
    TChampions loaded = NonDefaultChampions();
    LoadChampions(loaded);
    EXPECT_EQ(loaded, TChampions());
}

// With nothing changed the file is not touched, whatever it holds.
TEST_F(ChampionsFile, UnchangedTableLeavesTheFileAlone) {
    const TBytes odd = {1, 2, 3};
    WriteFile(odd);
    SaveChangedChampions(SampleChampions(), 0);
    EXPECT_EQ(ReadFile(), odd);
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"tsl.cfg"});
}

// A "tsl.cfg" that cannot be opened for reading and writing fails like a file that
// may not be written, even for root, and leaves the defaults.
TEST_F(ChampionsFile, LoadingADirectoryIsFileAccessDenied) {
    fs::create_directory(ChampionsFileName);
    TChampions champions = NonDefaultChampions();
    try {
        LoadChampions(champions);
        ADD_FAILURE() << "a directory loaded without error";
    } catch (const TRecordsError& error) {
        EXPECT_STREQ(error.what(), "File access denied");
    }
    EXPECT_EQ(champions, TChampions());
}

// A save that cannot replace "tsl.cfg" must say so, leave it as it was, leave no
// temporary file, and keep the table marked so that the next close tries again.
TEST_F(ChampionsFile, SavingOverADirectoryIsFileAccessDeniedAndLeavesNoTrace) {
    fs::create_directory(ChampionsFileName);
    TChampions champions;
    std::uint8_t recordsChanged = 0;
    EnterChampion(champions, 1, 10, "Win", recordsChanged);
    try {
        SaveChangedChampions(champions, recordsChanged);
        ADD_FAILURE() << "saved over a directory";
    } catch (const TRecordsError& error) {
        EXPECT_STREQ(error.what(), "File access denied");
    }
    EXPECT_TRUE(fs::is_directory(ChampionsFileName));
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"tsl.cfg"});
    EXPECT_EQ(recordsChanged, 1);

    fs::remove(ChampionsFileName);
    SaveChangedChampions(champions, recordsChanged);
    TChampions loaded;
    LoadChampions(loaded);
    EXPECT_EQ(loaded, champions);
}

// Failures other than the known ones must still tell the player what went wrong, naming
// the file as typed, whatever its letters.
TEST_F(ChampionsFile, OtherFailuresNameTheirCause) {
    const std::string message = ErrorOf(
        [this] { SaveChampions(TChampions(), Dir / u8"нет-такой-папки" / ChampionsFileName); });
    EXPECT_NE(message.find("нет-такой-папки"), std::string::npos) << message;
    EXPECT_EQ(message.find("Cannot "), 0u) << message;
#ifdef _WIN32
    // The system's own text of the cause, after the name.
    EXPECT_GT(message.size(), message.find("\": ") + 3) << message;
#else
    const std::string cause = std::make_error_code(std::errc::no_such_file_or_directory).message();
    EXPECT_NE(message.find(cause), std::string::npos) << message;
#endif
}

// Names go through the platform's own encoding and back: a folder with a Cyrillic name
// holds the file like any other.
TEST_F(ChampionsFile, AFolderWithACyrillicNameHoldsTheFile) {
    const fs::path folder = Dir / u8"Чемпионы";
    fs::create_directory(folder);
    std::uint8_t recordsChanged = 0;
    TChampions champions = SampleChampions();
    EnterChampion(champions, 1, 7, Utf8ToCp1251("Ёлка"), recordsChanged);
    SaveChangedChampions(champions, recordsChanged, folder / ChampionsFileName);
    TChampions loaded;
    LoadChampions(loaded, folder / ChampionsFileName);
    EXPECT_EQ(loaded, champions);
    EXPECT_EQ(DirEntries(folder), std::vector<std::string>{"tsl.cfg"});
}

// A game alone in its folder writes exactly its own table, whatever the file held at its
// start: the merge with the file must not change a single game's bytes. Only a file that
// could not be read whole is kept aside.
TEST_F(ChampionsFile, AGameAloneWritesItsOwnTable) {
    const TBytes sample = Bytes(SampleChampions());
    TBytes longer = sample;
    longer.resize(200, 0xEE);
    struct TCase {
        const char* Label;
        bool Exists;
        TBytes Stored;
        std::vector<std::string> Entries;
    };
    const std::vector<std::string> sound = {"tsl.cfg"};
    const std::vector<std::string> keptAside = {"tsl.cfg", "tsl.cfg.damaged"};
    for (const TCase& c :
         {TCase{"no file", false, {}, sound}, TCase{"intact file", true, sample, sound},
          TCase{"longer file", true, longer, sound},
          TCase{"short file", true, TBytes(sample.begin(), sample.begin() + 30), keptAside},
          TCase{"empty file", true, {}, keptAside}}) {
        ClearDir();
        if (c.Exists)
            WriteFile(c.Stored);
        TChampions champions;
        ErrorOf([&champions] { LoadChampions(champions); }); // the short ones fail, reported
        std::uint8_t recordsChanged = 0;
        EnterChampion(champions, 2, 33, "New", recordsChanged);
        ResetChampions(champions, recordsChanged);
        EnterChampion(champions, 3, 44, "Newer", recordsChanged);
        EnterChampion(champions, 3, 40, "Newest", recordsChanged);
        SaveChangedChampions(champions, recordsChanged);
        EXPECT_EQ(ReadFile(), Bytes(champions)) << c.Label;
        EXPECT_EQ(DirEntries(), c.Entries) << c.Label;
    }
}

// A file the player may not write fails at the start, as the open asks for writing too, and
// at the save, which must not replace it behind the player's back.
TEST_F(ChampionsFile, AReadOnlyFileIsFileAccessDeniedAndStaysAsItWas) {
    SaveChampions(SampleChampions());
    const TBytes previous = ReadFile();
    const auto loadAndSave = [] {
        TChampions champions = NonDefaultChampions();
        std::string result = ErrorOf([&champions] { LoadChampions(champions); });
        result += champions == TChampions() ? " (defaults)" : " (not the defaults)";
        std::uint8_t recordsChanged = 0;
        EnterChampion(champions, 1, 5, "Ro", recordsChanged);
        return result + ", " + ErrorOf([&] { SaveChangedChampions(champions, recordsChanged); });
    };
#ifdef _WIN32
    ASSERT_TRUE(::SetFileAttributesW(L"tsl.cfg", FILE_ATTRIBUTE_READONLY));
    const bool writable = static_cast<bool>(std::ofstream(ChampionsFileName, std::ios::app));
    const std::string results = writable ? "" : loadAndSave();
    ::SetFileAttributesW(L"tsl.cfg", FILE_ATTRIBUTE_NORMAL);
    if (writable) // Wine run by root, for one, lets root write anything
        GTEST_SKIP() << "this system lets the user write a read-only file";
#else
    fs::permissions(ChampionsFileName,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Only the file is read-only: the folder takes a lock file and a temporary file.
    fs::permissions(Dir, fs::perms::all);
    // Root may write anything, so the test plays an ordinary user in a child process.
    const std::string results = InChild([&loadAndSave] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return std::string("<cannot leave root>");
        return loadAndSave();
    });
#endif
    EXPECT_EQ(results, "File access denied (defaults), File access denied");
    EXPECT_EQ(ReadFile(), previous);
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"tsl.cfg"});
}

#ifndef _WIN32

// A disk that fills up half-way through a save must not cost the old champions:
// the previous file stays byte for byte, no temporary file is left, and a later
// save, once there is room, succeeds. (Windows has no per-process limit on a file's size.)
TEST_F(ChampionsFile, SaveThatRunsOutOfSpaceKeepsThePreviousFile) {
    SaveChampions(SampleChampions());
    const TBytes previous = ReadFile();
    TChampions champions;
    std::uint8_t recordsChanged = 0;
    EnterChampion(champions, 2, 33, "New", recordsChanged);

    for (const rlim_t limit : {0, 1, 40, 83}) {
        // Files of the child may not grow beyond `limit` bytes; root is bound by this too.
        const std::string message = InChild([&] {
            std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
            const rlimit rl{limit, limit};
            if (::setrlimit(RLIMIT_FSIZE, &rl) != 0)
                return std::string("<setrlimit failed>");
            return ErrorOf([&] { SaveChangedChampions(champions, recordsChanged); });
        });
        EXPECT_EQ(message, "Disk full") << "limit " << limit;
        EXPECT_EQ(ReadFile(), previous) << "limit " << limit;
        EXPECT_EQ(DirEntries(), std::vector<std::string>{"tsl.cfg"}) << "limit " << limit;
    }
    EXPECT_EQ(recordsChanged, 1);

    SaveChangedChampions(champions, recordsChanged);
    TChampions loaded;
    LoadChampions(loaded);
    TChampions expected = SampleChampions();
    expected[2] = champions[2];
    EXPECT_EQ(loaded, expected);
}

// A damaged file that cannot be copied aside (the disk is full) must not be replaced either:
// the save fails, the file stays as it was, and no part of a copy is left behind.
TEST_F(ChampionsFile, ADamagedFileThatCannotBeKeptAsideIsNotReplaced) {
    const TBytes sample = Bytes(SampleChampions());
    const TBytes damaged(sample.begin(), sample.begin() + 60);
    WriteFile(damaged);
    TChampions champions;
    std::uint8_t recordsChanged = 0;
    EnterChampion(champions, 3, 5, "New", recordsChanged);
    const std::string message = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{10, 10}; // room for part of the copy only
        if (::setrlimit(RLIMIT_FSIZE, &rl) != 0)
            return std::string("<setrlimit failed>");
        return ErrorOf([&] { SaveChangedChampions(champions, recordsChanged); });
    });
    EXPECT_EQ(message, "Disk full");
    EXPECT_EQ(ReadFile(), damaged);
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"tsl.cfg"});
}

#endif

} // namespace
