// Tests of the help engine: the file format, the topic layout, the viewer and its errors.
#include "ToolkitFixture.h"

#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/Help.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace tk;

namespace {

const char* const FixtureHelp = "TSLHELP 1\r\n"
                                "# a comment before any topic\r\n"
                                "text before any topic\r\n"
                                "@topic 1 Содержание\r\n"
                                "See {10|the rules}.\r\n"
                                "@topic 10 Правила игры\r\n"
                                "Paint cells to match the clues.\r\n"
                                "# a comment inside a topic\r\n"
                                "\r\n"
                                "- left button paints\r\n"
                                "- right button marks <b>empty</b>\r\n"
                                "Back to {1|contents}.\r\n"
                                "\r\n"
                                "@topic 20 О программе\r\n"
                                "<script>alert(1)</script><img src=\"http://x/y.png\">\r\n";

// A paragraph as (bullet, [(link, text)...]), so that layouts compare and print plainly.
using TSpanView = std::pair<int, std::string>;
using TParagraphView = std::pair<bool, std::vector<TSpanView>>;

std::vector<TParagraphView> View(const std::vector<THelpParagraph>& paragraphs) {
    std::vector<TParagraphView> view;
    for (const THelpParagraph& paragraph : paragraphs) {
        std::vector<TSpanView> spans;
        for (const THelpSpan& span : paragraph.Spans)
            spans.emplace_back(span.Link, span.Text);
        view.emplace_back(paragraph.Bullet, std::move(spans));
    }
    return view;
}

std::vector<TParagraphView> LayoutOf(const std::string& body) {
    return View(THelpFile::Layout(THelpTopic{1, "t", body}));
}

// The file's topics are what the viewer lists and shows: their numbers, titles and lines,
// without the comments, the text before the first topic and the blank lines at the end.
TEST(HelpFileFormat, ParsesTopicsWithoutCommentsOrStrayText) {
    const THelpFile file = THelpFile::Parse(FixtureHelp, "tsl.hlp");
    ASSERT_EQ(file.Topics().size(), 3u);
    EXPECT_EQ(file.Topics()[0].Number, 1);
    EXPECT_EQ(file.Topics()[0].Title, "Содержание");
    EXPECT_EQ(file.Topics()[0].Body, "See {10|the rules}.");
    const THelpTopic* rules = file.Find(10);
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->Title, "Правила игры");
    EXPECT_EQ(rules->Body, "Paint cells to match the clues.\n"
                           "\n"
                           "- left button paints\n"
                           "- right button marks <b>empty</b>\n"
                           "Back to {1|contents}.");
    EXPECT_EQ(file.Find(2), nullptr);
    const THelpFile bare = THelpFile::Parse("TSLHELP 1\n@topic 7\n@topic 8   Восемь  \n", "x");
    EXPECT_EQ(bare.Find(7)->Title, "");
    EXPECT_EQ(bare.Find(8)->Title, "Восемь");
}

// The help's own title names its window; only a title line before the first topic is one.
TEST(HelpFileFormat, TitleLineBeforeTheTopicsIsTheHelpsTitle) {
    const THelpFile file = THelpFile::Parse(
        "TSLHELP 1\n@title  Справка Tessellon \n@topic 1 Один\n@title not a title\n", "x");
    EXPECT_EQ(file.Title(), "Справка Tessellon");
    EXPECT_EQ(file.Find(1)->Body, "@title not a title");
    EXPECT_EQ(THelpFile::Parse("TSLHELP 1\n@topic 1 Один\n", "x").Title(), "");
}

// The viewer lays a topic out from these paragraphs: lines join into paragraphs, blank lines
// part them, "- " starts a bullet item, and only well-formed {N|text} marks become links;
// anything else stays text as written.
TEST(HelpLayout, LinesParagraphsBulletsAndLinks) {
    using P = TParagraphView;
    const struct {
        const char* Body;
        std::vector<P> Expected;
    } cases[] = {
        {"", {}},
        {"one line", {P{false, {{0, "one line"}}}}},
        {"line one\nline two", {P{false, {{0, "line one line two"}}}}},
        {"a\n\nb", {P{false, {{0, "a"}}}, P{false, {{0, "b"}}}}},
        {"a\n \t \nb", {P{false, {{0, "a"}}}, P{false, {{0, "b"}}}}},
        {"- one\n- two", {P{true, {{0, "one"}}}, P{true, {{0, "two"}}}}},
        {"text\n- item\nmore",
         {P{false, {{0, "text"}}}, P{true, {{0, "item"}}}, P{false, {{0, "more"}}}}},
        {"-no space", {P{false, {{0, "-no space"}}}}},
        {"See {10|the rules}.", {P{false, {{0, "See "}, {10, "the rules"}, {0, "."}}}}},
        {"{1|a} and {999999|b}", {P{false, {{1, "a"}, {0, " and "}, {999999, "b"}}}}},
        {"- go {20|there}", {P{true, {{0, "go "}, {20, "there"}}}}},
        {"{10 rules} {0|zero} {x|y} {1234567|long} {10|open",
         {P{false, {{0, "{10 rules} {0|zero} {x|y} {1234567|long} {10|open"}}}}},
        {"{{10|x}}", {P{false, {{0, "{"}, {10, "x"}, {0, "}"}}}}},
        {"{10|a{b}", {P{false, {{0, "{10|a{b}"}}}}},
        {"a {1|b}\nc", {P{false, {{0, "a "}, {1, "b"}, {0, " c"}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Body);
        EXPECT_EQ(LayoutOf(c.Body), c.Expected);
    }
}

// Runs each test in its own working directory, where the help file is looked up, with a
// main form for the help window to belong to.
class HelpEngine : public TScratchDirTest {
protected:
    void SetUp() override {
        TScratchDirTest::SetUp();
        Main = std::make_unique<TForm>();
        Application().SetMainForm(Main.get());
        Application().SetHelpFile("tsl.hlp");
    }
    void TearDown() override {
        drv::ResetApplication();
        Main.reset();
        Application().SetHelpFile("");
        TScratchDirTest::TearDown();
    }
    void Write(const std::string& text) { WriteFile("tsl.hlp", text); }

    std::unique_ptr<TForm> Main;
};

// Help opens at the asked topic, lists every topic, moves between topics by the list and by
// links, shows its text as written, and one window serves later calls.
TEST_F(HelpEngine, OpensTopicTenAndMovesBetweenTopics) {
    Write(FixtureHelp);
    EXPECT_EQ(Application().HelpViewer(), nullptr);
    ASSERT_TRUE(Application().HelpContext(10));
    THelpViewer* viewer = Application().HelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->Visible());
    EXPECT_FALSE(drv::ModalOpen());
    EXPECT_EQ(viewer->CurrentTopic(), 10);
    EXPECT_EQ(viewer->CurrentTitle(), "Правила игры");
    const std::string text = viewer->CurrentText();
    EXPECT_NE(text.find("Paint cells to match the clues."), std::string::npos);
    EXPECT_NE(text.find("right button marks <b>empty</b>"), std::string::npos);
    EXPECT_EQ(text.find("comment"), std::string::npos);
    EXPECT_EQ(drv::HelpTopicTitles(),
              (std::vector<std::string>{"Содержание", "Правила игры", "О программе"}));
    EXPECT_FALSE(drv::GrabHelp().Empty());

    EXPECT_TRUE(viewer->GoToTopic(1));
    EXPECT_EQ(viewer->CurrentTopic(), 1);
    EXPECT_FALSE(viewer->GoToTopic(5));
    EXPECT_EQ(viewer->CurrentTopic(), 1);
    EXPECT_FALSE(drv::ClickHelpLink(1)); // topic 1 links to 10 only
    ASSERT_TRUE(drv::ClickHelpLink(10));
    EXPECT_EQ(viewer->CurrentTopic(), 10);
    EXPECT_EQ(viewer->CurrentTitle(), "Правила игры");

    ASSERT_TRUE(Application().HelpContext(20));
    EXPECT_EQ(Application().HelpViewer(), viewer);
    EXPECT_EQ(viewer->CurrentTopic(), 20);
    EXPECT_NE(viewer->CurrentText().find("<script>alert(1)</script><img src=\"http://x/y.png\">"),
              std::string::npos);
}

// However long an unbroken word or a title, the viewer shows the text as written (its line
// breaks are its own business), and Esc closes the window as it closes the game's boxes.
TEST_F(HelpEngine, LongWordsAreShownWholeAndEscClosesTheWindow) {
    const std::string word(300, 'w');
    Write("TSLHELP 1\n@topic 10 " + std::string(250, 't') + "\n" + word + " end\n");
    ASSERT_TRUE(Application().HelpContext(10));
    THelpViewer* viewer = Application().HelpViewer();
    EXPECT_NE(viewer->CurrentText().find(word + " end"), std::string::npos);
    EXPECT_EQ(viewer->CurrentTitle(), std::string(250, 't'));
    Pump();
    drv::Key(drv::vkEscape);
    EXPECT_FALSE(viewer->Visible());
}

// Esc closes the help from whichever part has the focus: the window, its topic list or its
// text (the Tabs move the focus through them; each backend starts it in its own place).
TEST_F(HelpEngine, EscClosesTheWindowWhicheverPartHasTheFocus) {
    Write(FixtureHelp);
    for (const int tabs : {0, 1, 2}) {
        SCOPED_TRACE(tabs);
        ASSERT_TRUE(Application().HelpContext(10));
        THelpViewer* viewer = Application().HelpViewer();
        Pump();
        for (int i = 0; i < tabs; ++i)
            drv::Key(drv::vkTab);
        ASSERT_TRUE(viewer->Visible());
        drv::Key(drv::vkEscape);
        EXPECT_FALSE(viewer->Visible());
    }
}

// The words of a line stand on one line in their order, a space's advance apart, each as
// wide as the advances it is drawn with (whatever letters the machine's fonts draw wider).
TEST_F(HelpEngine, WordsAreLaidOutASpaceApart) {
    Write("TSLHELP 1\n@topic 10 Т\nтттттттт тттттттт тттттттт\n");
    ASSERT_TRUE(Application().HelpContext(10));
    Pump();
    const std::vector<drv::THelpWord> words = drv::HelpWords();
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0].Text, "Т");
    const double space = drv::HelpSpaceAdvance();
    EXPECT_GT(space, 0);
    for (std::size_t i = 1; i < words.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(words[i].Text, "тттттттт");
        EXPECT_GT(words[i].Line, words[0].Line);
        EXPECT_EQ(words[i].Line, words[1].Line);
        EXPECT_GT(words[i].Right, words[i].Left);
        if (i > 1) {
            EXPECT_NEAR(words[i].Left - words[i - 1].Right, space, 0.5);
        }
    }
}

// Help opens and scrolls to its end at once however many bullet items or paragraphs a topic
// holds, up to the largest file read: a rich-text list's costs grew with the square of its
// items (a topic of 25,000 items froze the window for 20 s). Each takes under 0.2 s of
// processor time on either backend; the bound, twice the second a player may be kept
// waiting, is far from that.
TEST_F(HelpEngine, LargestFilesOfShortItemsOpenAndScrollAtOnce) {
    const struct {
        const char* Name;
        const char* Item;
    } cases[] = {{"bullet items", "- x\n"}, {"paragraphs", "x\n\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string text = "TSLHELP 1\n@topic 10 Пункты\n";
        const std::string item = c.Item;
        const std::string last = "последний\n";
        std::size_t items = 0;
        for (; text.size() + item.size() + last.size() <= THelpFile::MaxFileBytes; ++items)
            text += item;
        text += last;
        Write(text);
        const double start = drv::ProcessorTimeMs();
        ASSERT_TRUE(Application().HelpContext(10));
        Pump();
        drv::ScrollHelpToEnd();
        EXPECT_FALSE(drv::GrabHelp().Empty());
        EXPECT_LT(drv::ProcessorTimeMs() - start, 2000);
        const std::vector<drv::THelpWord> words = drv::HelpWords();
        ASSERT_EQ(words.size(), items + 2); // the title, the items and the last line
        EXPECT_EQ(words[1].Text, "x");
        EXPECT_EQ(words.back().Text, "последний");
        EXPECT_GT(words.back().Line, words[1].Line);
        Application().HelpViewer()->Close();
    }
}

// A topic shows from its start, whatever the topic shown before was scrolled to: as it
// shows after a topic left at its start.
TEST_F(HelpEngine, ATopicShowsFromItsStartAfterAScrolledOne) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "- пункт " + std::to_string(i) + "\n";
    Write("TSLHELP 1\n@topic 10 Первая\n" + text + "@topic 20 Вторая\n" + text);
    ASSERT_TRUE(Application().HelpContext(10));
    THelpViewer* viewer = Application().HelpViewer();
    Pump();
    ASSERT_TRUE(viewer->GoToTopic(20));
    Pump();
    const TBitmap unscrolled = drv::GrabHelp();
    ASSERT_TRUE(viewer->GoToTopic(10));
    Pump();
    drv::ScrollHelpToEnd();
    ASSERT_TRUE(viewer->GoToTopic(20));
    Pump();
    EXPECT_EQ(FirstDifference(drv::GrabHelp(), unscrolled), "");
}

// Every failure is reported by the engine in its own box naming the file and the problem,
// and the program goes on without a help window.
TEST_F(HelpEngine, ReportsMissingDamagedOrOversizedFilesAndMissingTopics) {
    const struct {
        const char* Name;
        std::function<void()> Make;
        int Topic;
        const char* Message;
    } cases[] = {
        {"no file", [] {}, 10, "The help file \"tsl.hlp\" was not found."},
        {"a folder", [] { fs::create_directory("tsl.hlp"); }, 10,
         "The help file \"tsl.hlp\" cannot be read."},
        {"not a help file", [this] { Write("BM\x01\x02"); }, 10,
         "The file \"tsl.hlp\" is not a help file."},
        {"empty file", [this] { Write(""); }, 10, "The file \"tsl.hlp\" is not a help file."},
        {"larger than any help",
         [this] { Write("TSLHELP 1\n@topic 10 A\n" + std::string(THelpFile::MaxFileBytes, 'x')); },
         10, "The help file \"tsl.hlp\" is too large."},
        {"missing topic", [this] { Write("TSLHELP 1\n@topic 1 One\ntext\n"); }, 10,
         "The help file \"tsl.hlp\" has no topic 10."},
        {"duplicate topic", [this] { Write("TSLHELP 1\n@topic 10 A\n@topic 10 B\n"); }, 10,
         "The file \"tsl.hlp\" is not a help file (line 3: topic 10 appears twice)."},
        {"bad topic number", [this] { Write("TSLHELP 1\n@topic ten A\n"); }, 10,
         "The file \"tsl.hlp\" is not a help file (line 2: bad topic number)."},
        {"topic number too large", [this] { Write("TSLHELP 1\n@topic 1000000 A\n"); }, 10,
         "The file \"tsl.hlp\" is not a help file (line 2: bad topic number)."},
        {"number run into the title", [this] { Write("TSLHELP 1\n@topic 10A\n"); }, 10,
         "The file \"tsl.hlp\" is not a help file (line 2: bad topic number)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all("tsl.hlp");
        c.Make();
        std::string name, caption;
        std::vector<std::string> texts;
        TModalAnswer answer([&] {
            name = drv::ModalName();
            caption = drv::ModalCaption();
            texts = drv::ModalTexts();
            EXPECT_TRUE(drv::PressModalButton("OK"));
        });
        EXPECT_FALSE(Application().HelpContext(c.Topic));
        EXPECT_TRUE(answer.Answered);
        EXPECT_EQ(name, HelpMessageBoxName);
        EXPECT_EQ(caption, "Tessellon");
        EXPECT_EQ(texts, std::vector<std::string>{c.Message});
        EXPECT_EQ(Application().HelpViewer(), nullptr);
    }
}

// A program with no help file set says so instead of looking for a file of no name.
TEST_F(HelpEngine, NoHelpFileSetIsReported) {
    Application().SetHelpFile("");
    std::vector<std::string> texts;
    TModalAnswer answer([&] {
        texts = drv::ModalTexts();
        drv::CloseModal();
    });
    EXPECT_FALSE(Application().HelpContext(1));
    EXPECT_EQ(texts, std::vector<std::string>{"No help file is set."});
}

// The help window goes away with the program's main form.
TEST_F(HelpEngine, HelpWindowClosesWhenTheMainFormCloses) {
    Write(FixtureHelp);
    TApplication& app = Application();
    drv::ResetApplication();
    TForm* main = app.CreateForm<TForm>();
    main->Show();
    ASSERT_TRUE(app.HelpContext(10));
    ASSERT_NE(app.HelpViewer(), nullptr);
    EXPECT_TRUE(app.HelpViewer()->Visible());
    main->Close();
    EXPECT_TRUE(app.Terminated());
    EXPECT_FALSE(app.HelpViewer()->Visible());
    drv::ResetApplication();
    EXPECT_EQ(app.HelpViewer(), nullptr);
    EXPECT_TRUE(drv::GrabHelp().Empty());
}

} // namespace
