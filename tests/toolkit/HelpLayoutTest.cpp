// Tests of the help view's layout and drawing, with a measurer of fixed advances.
#include "toolkit/HelpView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace tk;

namespace {

// Every character is 5 pixels wide (6 in bold), a line is the font's height and 2.
class TFixedMeasurer : public THelpMeasurer {
public:
    int LineHeight(const TFont& font) override { return -font.Height + 2; }
    int Advance(const TFont& font, const std::string& text) override {
        ++Calls[{font.Height, font.Underline, text}];
        int characters = 0;
        for (const char c : text)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return characters * (font.Bold ? 6 : 5);
    }
    std::map<std::tuple<int, bool, std::string>, int> Calls;
};

// A run as "top:left-right text", with "@N" for a link to N and "*" for a bullet.
std::vector<std::string> View(const THelpLayout& layout) {
    std::vector<std::string> view;
    for (const THelpRun& run : layout.Runs()) {
        view.push_back(std::to_string(run.Box.Top) + ":" + std::to_string(run.Box.Left) + "-" +
                       std::to_string(run.Box.Right) + " " + *run.Text +
                       (run.Link != 0 ? "@" + std::to_string(run.Link) : "") +
                       (run.Bullet ? "*" : ""));
    }
    return view;
}

THelpLayout LaidOut(const std::string& title, const std::string& body, int width,
                    TFixedMeasurer& measurer) {
    const THelpTopic topic{1, title, body};
    THelpLayout layout;
    layout.LayOut(&topic, width, measurer);
    return layout;
}

// Words wrap at the line's right margin (the view's width less 8, 48 at least); a word wider
// than a line starts a line of its own and is broken by characters; a bullet takes a 16-pixel
// indent; a link's pieces and the spaces between them on a line are its area, not a space
// where its line breaks. Without a title the body starts below an empty title line: 8 + 18 + 6.
TEST(HelpView, LaysOutWordsBulletsAndLinksIntoLines) {
    const struct {
        const char* Name;
        const char* Body;
        int Width;
        std::vector<std::string> Runs;
        int Height;
    } cases[] = {
        {"wrapping", "aaa bbb ccc", 58, {"32:8-23 aaa", "32:28-43 bbb", "45:8-23 ccc"}, 64},
        {"a margin of 48 at least",
         "aaa bbb ccc",
         10,
         {"32:8-23 aaa", "32:28-43 bbb", "45:8-23 ccc"},
         64},
        {"a word longer than the line",
         "b aaaaaaaaaaaaaaaaaaaa x",
         58,
         {"32:8-13 b", "45:8-48 aaaaaaaa", "58:8-48 aaaaaaaa", "71:8-28 aaaa", "71:33-38 x"},
         90},
        {"characters, not bytes", "жжжжжжжжжж", 58, {"32:8-48 жжжжжжжж", "45:8-18 жж"}, 64},
        {"bullets",
         "- one\n- two",
         200,
         {"32:8-24 •*", "32:24-39 one", "51:8-24 •*", "51:24-39 two"},
         70},
        {"a link with a space inside",
         "go {5|two words} end",
         200,
         {"32:8-18 go", "32:23-38 two@5", "32:38-43  @5", "32:43-68 words@5", "32:73-88 end"},
         51},
        {"a link broken at the line's end",
         "{5|aaaa bbbb}",
         58,
         {"32:8-28 aaaa@5", "45:8-28 bbbb@5"},
         64},
        {"spaces at a line's start are not drawn", "  a", 200, {"32:8-13 a"}, 51},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFixedMeasurer measurer;
        const THelpLayout layout = LaidOut("", c.Body, c.Width, measurer);
        EXPECT_EQ(View(layout), c.Runs);
        EXPECT_EQ(layout.Height(), c.Height);
    }
}

// The link areas answer at every point inside them, the space between two words of a link
// included, and nowhere else.
TEST(HelpView, FindsTheLinkAtAPoint) {
    TFixedMeasurer measurer;
    const THelpLayout layout = LaidOut("", "go {5|two words} end\n\n{7|next}", 200, measurer);
    const struct {
        int X, Y, Link;
    } points[] = {{23, 32, 5}, {40, 44, 5}, {67, 38, 5}, {68, 38, 0}, {20, 38, 0},
                  {40, 45, 0}, {40, 31, 0}, {10, 51, 7}, {28, 60, 0}};
    for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p.X) + "," + std::to_string(p.Y));
        EXPECT_EQ(layout.LinkAt(p.X, p.Y), p.Link);
    }
    const auto firstTo = [&](int topic) {
        const auto& runs = layout.Runs();
        return std::find_if(runs.begin(), runs.end(),
                            [&](const THelpRun& run) { return run.Link == topic; });
    };
    ASSERT_NE(firstTo(5), layout.Runs().end());
    EXPECT_EQ(*firstTo(5)->Text, "two");
    EXPECT_EQ(firstTo(6), layout.Runs().end());
}

// The title stands in bold, cut to its first 200 characters; the plain text keeps it whole.
// Each distinct piece is measured once however often it stands.
TEST(HelpView, CutsTheTitleAndMeasuresEachPieceOnce) {
    std::string title;
    for (int i = 0; i < 250; ++i)
        title += "т";
    TFixedMeasurer measurer;
    const THelpLayout layout = LaidOut(title, "x x x\n- x", 10000, measurer);
    ASSERT_FALSE(layout.Runs().empty());
    const THelpRun& heading = layout.Runs().front();
    EXPECT_EQ(*heading.Text, title.substr(0, 400));
    EXPECT_EQ(heading.Box, (TRect{8, 8, 8 + 1200, 8 + 18}));
    EXPECT_EQ(heading.Font, hfTitle);
    EXPECT_EQ(layout.PlainText(), title + "\nx x x\nx");
    EXPECT_EQ((measurer.Calls[{-11, false, "x"}]), 1);
    EXPECT_EQ((measurer.Calls[{-11, false, " "}]), 1);
    EXPECT_EQ(layout.SpaceAdvance(), 5);
}

// Records what is drawn.
class TRecordingCanvas : public TCanvas {
public:
    void FillRect(const TRect& rect) override { Filled.push_back({rect, Brush.Color}); }
    void Draw(int, int, const TBitmap&) override {}
    void TextRect(const TRect&, int, int, const std::string&) override {}
    void TextAt(int x, int y, const std::string& text) override {
        Texts.push_back({std::to_string(y) + ":" + std::to_string(x) + " " + text, FontColor});
        Underlined.push_back(Font.Underline);
    }
    void DrawFocusRect(const TRect&) override {}
    std::vector<std::pair<TRect, TColor>> Filled;
    std::vector<std::pair<std::string, TColor>> Texts;
    std::vector<bool> Underlined;
};

// Drawing fills the view and writes the pieces that reach into it, moved up by the scroll,
// however long the topic: links in blue and underlined, the rest in the window's text colour.
TEST(HelpView, DrawsOnlyThePiecesInView) {
    std::string body;
    for (int i = 0; i < 1000; ++i)
        body += "- w" + std::to_string(i) + "\n";
    body += "{3|end}";
    TFixedMeasurer measurer;
    const THelpLayout layout = LaidOut("", body, 200, measurer);
    // Items stand 19 pixels apart from 32: item 26 at 526 reaches into a view scrolled by 530,
    // item 29 at 583 starts within its 60 pixels, item 30 at 602 does not.
    TRecordingCanvas canvas;
    layout.Draw(canvas, TRect{0, 0, 200, 60}, 530);
    ASSERT_EQ(canvas.Filled.size(), 1u);
    EXPECT_EQ(canvas.Filled[0].first, (TRect{0, 0, 200, 60}));
    EXPECT_EQ(canvas.Filled[0].second, clWindow);
    std::vector<std::pair<std::string, TColor>> expected;
    for (int i = 26; i <= 29; ++i) {
        const std::string top = std::to_string(32 + 19 * i - 530);
        expected.push_back({top + ":8 •", clWindowText});
        expected.push_back({top + ":24 w" + std::to_string(i), clWindowText});
    }
    EXPECT_EQ(canvas.Texts, expected);

    TRecordingCanvas atEnd;
    layout.Draw(atEnd, TRect{0, 0, 200, 60}, layout.Height() - 60);
    ASSERT_FALSE(atEnd.Texts.empty());
    EXPECT_EQ(atEnd.Texts.back().second, THelpLayout::LinkColor);
    EXPECT_TRUE(atEnd.Underlined.back());
    EXPECT_FALSE(atEnd.Underlined.front());
}

} // namespace
