// Tests of the champions file: layout, loading damaged files, and saves that fail safely.
#include "records/ChampionsFile.h"
#include "records/Cp1251.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

using TBytes = std::vector<std::uint8_t>;

// Each test runs in a fresh empty directory of its own, which it also makes the
// working directory, so that the default file name "tsl.cfg" is exercised.
class ChampionsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        for (;;) {
            Dir = fs::temp_directory_path() / ("tessellon-records-" + std::to_string(random()));
            if (fs::create_directory(Dir))
                break;
        }
        PreviousDir = fs::current_path();
        fs::current_path(Dir);
    }
    void TearDown() override {
        fs::current_path(PreviousDir);
        fs::remove_all(Dir);
    }

    static void WriteFile(const TBytes& bytes, const fs::path& file = ChampionsFileName) {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    static TBytes ReadFile(const fs::path& file = ChampionsFileName) {
        std::ifstream in(file, std::ios::binary);
        return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Everything in the test's directory: a failed save must leave no temporary file.
    std::vector<std::string> DirEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Dir))
            names.push_back(entry.path().filename().string());
        return names;
    }
    static TChampions SampleChampions() {
        TChampions champions;
        champions[1] = {Utf8ToCp1251("Иван"), 57};
        champions[2] = {Utf8ToCp1251("Александра Петровна!"), 0x12345678};
        champions[3] = {Utf8ToCp1251("Ёж"), -2};
        return champions;
    }
    // A table that is certainly not the defaults, to see a load put them back.
    static TChampions NonDefaultChampions() {
        TChampions champions;
        champions[2] = {"x", 1};
        return champions;
    }

    fs::path Dir;
    fs::path PreviousDir;
};

// The file is shared with other builds of the game: its bytes must be exactly these,
// on every machine, with zeros wherever a byte means nothing.
TEST_F(ChampionsFileTest, SavedBytesFollowTheRecordLayout) {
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
TEST_F(ChampionsFileTest, WrittenFileReadsBackTheSameEntries) {
    SaveChampions(SampleChampions());
    TChampions loaded;
    LoadChampions(loaded);
    EXPECT_EQ(loaded, SampleChampions());
}

// A first start has no file; that is normal and must not bother the player.
TEST_F(ChampionsFileTest, MissingFileGivesTheDefaultsWithoutError) {
    TChampions champions = NonDefaultChampions();
    EXPECT_NO_THROW(LoadChampions(champions));
    EXPECT_EQ(champions, TChampions());
    EXPECT_TRUE(DirEntries().empty());
}

// A truncated file must fail with the message the player knows, and the table must
// hold the defaults rather than a half-read mixture.
TEST_F(ChampionsFileTest, ShortFilesFailWithReadBeyondEndOfFile) {
    const TChampionsImage image = FormatChampions(SampleChampions());
    const TBytes full(image.begin(), image.end());
    for (const std::size_t size : {0, 27, 28, 83}) {
        WriteFile(TBytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size)));
        TChampions champions = NonDefaultChampions();
        try {
            LoadChampions(champions);
            ADD_FAILURE() << size << " bytes loaded without error";
        } catch (const TRecordsError& error) {
            EXPECT_STREQ(error.what(), "Read beyond end of file") << size << " bytes";
        }
        EXPECT_EQ(champions, TChampions()) << size << " bytes";
    }
}

// Bytes after the third record belong to nobody and must not change what is read.
TEST_F(ChampionsFileTest, LongerFileReadsOnlyItsFirst84Bytes) {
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
TEST_F(ChampionsFileTest, LengthByteDecidesTheNameAndIsCappedAtTwenty) {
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
TEST_F(ChampionsFileTest, OverlongNameIsWrittenAsItsFirstTwentyBytes) {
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
TEST_F(ChampionsFileTest, ResetThenSaveWritesTheDefaults) {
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
TEST_F(ChampionsFileTest, UnchangedTableLeavesTheFileAlone) {
    const TBytes odd = {1, 2, 3};
    WriteFile(odd);
    SaveChangedChampions(SampleChampions(), 0);
    EXPECT_EQ(ReadFile(), odd);
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"tsl.cfg"});
}

// A "tsl.cfg" that cannot be opened for reading and writing fails like a file that
// may not be written, even for root, and leaves the defaults.
TEST_F(ChampionsFileTest, LoadingADirectoryIsFileAccessDenied) {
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
TEST_F(ChampionsFileTest, SavingOverADirectoryIsFileAccessDeniedAndLeavesNoTrace) {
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

// Failures other than the known ones must still tell the player what went wrong.
TEST_F(ChampionsFileTest, OtherFailuresNameTheirCause) {
    try {
        SaveChampions(TChampions(), Dir / "no-such-folder" / ChampionsFileName);
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const TRecordsError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("no-such-folder"), std::string::npos) << message;
        const std::string cause =
            std::make_error_code(std::errc::no_such_file_or_directory).message();
        EXPECT_NE(message.find(cause), std::string::npos) << message;
    }
}

#ifndef _WIN32

// Runs SaveChampions in a child process whose files may not grow beyond `limit`
// bytes (root is bound by this too) and returns the message it raised.
std::string SaveUnderFileSizeLimit(const TChampions& champions, rlim_t limit) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "<pipe failed>";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
        const rlimit rl{limit, limit};
        std::string message = "<no error>";
        if (::setrlimit(RLIMIT_FSIZE, &rl) != 0)
            message = "<setrlimit failed>";
        else
            try {
                SaveChampions(champions);
            } catch (const TRecordsError& error) {
                message = error.what();
            } catch (...) {
                message = "<other exception>";
            }
        [[maybe_unused]] const auto written = ::write(pipeFds[1], message.data(), message.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string message;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        message.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return message;
}

// A disk that fills up half-way through a save must not cost the old champions:
// the previous file stays byte for byte, no temporary file is left, and a later
// save, once there is room, succeeds.
TEST_F(ChampionsFileTest, SaveThatRunsOutOfSpaceKeepsThePreviousFile) {
    SaveChampions(SampleChampions());
    const TBytes previous = ReadFile();
    TChampions champions;
    std::uint8_t recordsChanged = 0;
    EnterChampion(champions, 2, 33, "New", recordsChanged);

    for (const rlim_t limit : {0, 1, 40, 83}) {
        EXPECT_EQ(SaveUnderFileSizeLimit(champions, limit), "Disk full") << "limit " << limit;
        EXPECT_EQ(ReadFile(), previous) << "limit " << limit;
        EXPECT_EQ(DirEntries(), std::vector<std::string>{"tsl.cfg"}) << "limit " << limit;
    }
    EXPECT_EQ(recordsChanged, 1);

    SaveChangedChampions(champions, recordsChanged);
    TChampions loaded;
    LoadChampions(loaded);
    EXPECT_EQ(loaded, champions);
}

#endif

} // namespace
