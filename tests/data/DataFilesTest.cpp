// Checks the game's data files: the committed pictures' sizes and how they read, and the help
// file as this build ships it.
#include "core/MenuSector.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Help.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace tk;

namespace {

std::string DataPath(const std::string& name) {
    return TESSELLON_DATA_DIR "/" + name;
}

// The help file as this build stages it for its installs and packages.
THelpFile StagedHelp() {
    return THelpFile::Load(TESSELLON_STAGED_DATA_DIR "/tsl.hlp", "tsl.hlp");
}

TBitmap LoadBitmap(const std::string& name) {
    TBitmap bitmap;
    bitmap.LoadFromFile(DataPath(name));
    return bitmap;
}

// The grey level a grey-scale screen shows for each pixel (weights 11, 16, 5 of 32).
std::vector<int> GreyLevels(const TBitmap& image) {
    std::vector<int> grey;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint32_t p = image.Pixel(x, y);
            const int r = (p >> 16) & 0xFF;
            const int g = (p >> 8) & 0xFF;
            const int b = p & 0xFF;
            grey.push_back((r * 11 + g * 16 + b * 5) / 32);
        }
    return grey;
}

bool Blank(const std::string& text) {
    for (const char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

struct TSized {
    const char* Name;
    int Width;
    int Height;
};

} // namespace

// The game loads all thirteen bitmaps at start; a wrong size would misdraw every cell or the menu.
TEST(DataFiles, GameBitmapsLoadAtTheSizesTheWindowsDrawThem) {
    const std::vector<TSized> bitmaps = {
        {"up.bmp", 16, 15},      {"down.bmp", 16, 15},    {"checked.bmp", 16, 15},
        {"empty.bmp", 16, 15},   {"menu1_0.bmp", 69, 69}, {"menu1_1.bmp", 69, 69},
        {"menu1_2.bmp", 69, 69}, {"menu1_3.bmp", 69, 69}, {"menu1_4.bmp", 69, 69},
        {"menu1_5.bmp", 69, 69}, {"menu1_6.bmp", 69, 69}, {"menu1_7.bmp", 69, 69},
        {"menu1_8.bmp", 69, 69}};
    for (const TSized& b : bitmaps) {
        SCOPED_TRACE(b.Name);
        TBitmap bitmap;
        ASSERT_NO_THROW(bitmap = LoadBitmap(b.Name));
        EXPECT_EQ(bitmap.Width(), b.Width);
        EXPECT_EQ(bitmap.Height(), b.Height);
    }
}

// The title, the about box picture, the glyphs and the icons are laid out at fixed sizes.
TEST(DataFiles, OtherPicturesHaveTheirLayoutSizesAndTransparency) {
    const std::vector<TSized> pictures = {{"title.png", 241, 57},
                                          {"program.png", 50, 68},
                                          {"glyph_start.png", 16, 16},
                                          {"glyph_fame.png", 16, 16},
                                          {"icon.png", 32, 32},
                                          {"icons/tessellon-016.png", 16, 16},
                                          {"icons/tessellon-032.png", 32, 32},
                                          {"icons/tessellon-048.png", 48, 48},
                                          {"icons/tessellon-064.png", 64, 64},
                                          {"icons/tessellon-128.png", 128, 128},
                                          {"icons/tessellon-256.png", 256, 256}};
    for (const TSized& p : pictures) {
        SCOPED_TRACE(p.Name);
        TBitmap image;
        ASSERT_TRUE(image.LoadPicture(DataPath(p.Name)));
        EXPECT_EQ(image.Width(), p.Width);
        EXPECT_EQ(image.Height(), p.Height);
        EXPECT_TRUE(image.HasAlpha());
    }
}

// A player must tell the four cell states apart at a glance, also on a grey-scale screen or
// with weak colour vision. Two 16 x 15 tiles whose grey levels differ by less than 24 on
// average (under a tenth of the range) look alike at that size; every pair must also differ
// strongly (by 64 levels, a quarter of the range) on at least a fifth of the tile's pixels.
TEST(DataFiles, CellPicturesStayDistinctInGrey) {
    const char* names[] = {"up.bmp", "down.bmp", "checked.bmp", "empty.bmp"};
    std::vector<std::vector<int>> grey;
    for (const char* name : names)
        grey.push_back(GreyLevels(LoadBitmap(name)));
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            SCOPED_TRACE(std::string(names[a]) + " vs " + names[b]);
            double sum = 0;
            int strong = 0;
            for (size_t i = 0; i < grey[a].size(); ++i) {
                const int d = std::abs(grey[a][i] - grey[b][i]);
                sum += d;
                strong += d >= 64 ? 1 : 0;
            }
            EXPECT_GE(sum / grey[a].size(), 24.0);
            EXPECT_GE(strong * 5, int(grey[a].size()));
        }
    }
}

// Pressing a sector must show that very sector sunk in: a picture that strays over the hit
// test's borders would show one command pressed and run another.
TEST(DataFiles, PressedMenuPicturesChangeExactlyTheirOwnSector) {
    const TBitmap idle = LoadBitmap("menu1_0.bmp");
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE("menu1_" + std::to_string(k));
        const TBitmap pressed = LoadBitmap("menu1_" + std::to_string(k) + ".bmp");
        int sectorPixels = 0, changedInSector = 0, changedElsewhere = 0;
        for (int y = 0; y < 69; ++y) {
            for (int x = 0; x < 69; ++x) {
                const bool inSector = SectorAt(x, y, 69, 69) == k;
                const bool changed = idle.Pixel(x, y) != pressed.Pixel(x, y);
                sectorPixels += inSector;
                changedInSector += inSector && changed;
                changedElsewhere += !inSector && changed;
            }
        }
        EXPECT_EQ(changedElsewhere, 0);
        // Most of the sector looks different; only its separating lines stay as they are.
        EXPECT_GE(changedInSector * 10, sectorPixels * 8);
    }
}

// The sector menu opens help at topic 10; a broken link or a missing topic strands the player.
TEST(DataFiles, HelpFileOpensAtTheGameTopicAndEveryLinkLeadsToATopic) {
    const THelpFile help = StagedHelp();
    ASSERT_NE(help.Find(10), nullptr);
    std::set<int> numbers;
    for (const THelpTopic& topic : help.Topics()) {
        SCOPED_TRACE(topic.Number);
        EXPECT_TRUE(numbers.insert(topic.Number).second);
        EXPECT_FALSE(Blank(topic.Title));
        EXPECT_FALSE(Blank(topic.Body));
    }
    int links = 0;
    for (const THelpTopic& topic : help.Topics())
        for (const THelpParagraph& paragraph : THelpFile::Layout(topic))
            for (const THelpSpan& span : paragraph.Spans) {
                if (span.Link == 0)
                    continue;
                SCOPED_TRACE(span.Text);
                ++links;
                EXPECT_NE(help.Find(span.Link), nullptr);
            }
    EXPECT_GT(links, 0) << "the main topic leads on to the others";
}

// A player looking for the champions file is told the folder where this very build keeps
// it: the Windows game beside its exe, the Linux game in the player's own folder that the
// launcher makes. Neither build names the other's.
TEST(DataFiles, HelpNamesTheFolderWhereThisBuildKeepsTheChampions) {
#ifdef _WIN32
    const std::string folder = "в папке игры, рядом с tessellon.exe,";
    const std::string otherBuilds = ".local/share";
#else
    const std::string folder =
        "в рабочей папке игры (у каждого игрока своя, обычно ~/.local/share/tessellon)";
    const std::string otherBuilds = "tessellon.exe";
#endif
    const THelpFile help = StagedHelp();
    const THelpTopic* fame = help.Find(60);
    ASSERT_NE(fame, nullptr);
    EXPECT_NE(fame->Body.find("Чемпионы хранятся в файле tsl.cfg " + folder +
                              " и записываются туда, когда игра закрывается"),
              std::string::npos)
        << fame->Body;
    for (const THelpTopic& topic : help.Topics()) {
        SCOPED_TRACE(topic.Number);
        EXPECT_EQ(topic.Body.find(otherBuilds), std::string::npos);
    }
}
