// The Qt backend's files on POSIX: FIFOs and devices never block a load, big files are not read.
#include "BmpFiles.h"
#include "ToolkitFixture.h"

#include "toolkit/Bitmap.h"
#include "toolkit/Errors.h"
#include "toolkit/Help.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace tk;

namespace {

// Runs `load` on another thread and waits for it a generous while; a load that blocks is
// released by writing nothing to the FIFO (opening its other end and closing it).
std::string OutcomeWithin(const std::function<std::string()>& load, const char* fifo) {
    auto outcome = std::async(std::launch::async, load);
    if (outcome.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
        return outcome.get();
    if (fifo != nullptr) {
        const int writer = ::open(fifo, O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    outcome.wait();
    return "blocked";
}

std::string BitmapOutcome(const char* name) {
    try {
        TBitmap bitmap;
        bitmap.LoadFromFile(name);
        return "loaded";
    } catch (const TToolkitError& error) {
        return error.what();
    }
}

std::string HelpOutcome(const char* name) {
    try {
        THelpFile::Load(name, name);
        return "loaded";
    } catch (const THelpError& error) {
        return error.what();
    }
}

std::string PictureOutcome(const char* name) {
    TBitmap picture;
    return picture.LoadPicture(name) ? "loaded" : "left out";
}

struct TNoFileCase {
    const char* Name;
    std::function<void(const char* path)> Make;
};

class SpecialFiles : public TScratchDirTest, public ::testing::WithParamInterface<TNoFileCase> {};

// A FIFO or a device named like one of the game's files must never hang the start or the
// help: it is refused at once, as a damaged file of its kind is.
TEST_P(SpecialFiles, AreRefusedWithoutBlocking) {
    const struct {
        const char* Name;
        std::function<std::string(const char*)> Load;
        const char* Expected;
    } files[] = {
        {"up.bmp", BitmapOutcome, "Bitmap image is not valid"},
        {"tsl.hlp", HelpOutcome, "The help file \"tsl.hlp\" cannot be read."},
        {"title.png", PictureOutcome, "left out"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.Name);
        GetParam().Make(file.Name);
        EXPECT_EQ(OutcomeWithin([&] { return file.Load(file.Name); }, file.Name), file.Expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialFiles,
    ::testing::Values(TNoFileCase{"Fifo",
                                  [](const char* path) { ASSERT_EQ(::mkfifo(path, 0600), 0); }},
                      TNoFileCase{"LinkToDevZero",
                                  [](const char* path) { fs::create_symlink("/dev/zero", path); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// Bytes this process has read from files so far (the kernel's count of read calls).
std::uint64_t BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    return 0;
}

class BitmapReads : public TScratchDirTest {};

// A bitmap's header is read first and then no more than it promises: a sound picture at the
// start of a 64 MiB file, or a gigabyte file refused by its size, costs a few kilobytes of
// reading, not the whole file.
TEST_F(BitmapReads, LoadReadsOnlyWhatTheHeaderPromises) {
    const TBmpFormat format{"TrueColour", 24, blBottomUp};
    WriteFile("up.bmp", BmpFile::Encode(BmpFile::TestPicture(17, 16, format), format));
    for (const std::uintmax_t size :
         {std::uintmax_t(MaxBitmapFileBytes), std::uintmax_t(1) << 30}) {
        SCOPED_TRACE(size);
        fs::resize_file("up.bmp", size);
        const std::uint64_t before = BytesRead();
        ASSERT_GT(before, 0u) << "no read count here";
        const std::string outcome = BitmapOutcome("up.bmp");
        EXPECT_LT(BytesRead() - before, 256u * 1024u);
        EXPECT_EQ(outcome, size == MaxBitmapFileBytes ? "loaded" : "Bitmap image is not valid");
    }
}

} // namespace
