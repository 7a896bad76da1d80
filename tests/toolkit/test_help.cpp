// Tests of the help engine: the file format, the viewer at a context number, and its errors.
#include "test_app_modal.h"

#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Help.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The order of the topics matters: 1, 10 and 20 become list rows 0, 1 and 2, which the tests index
// directly. Lines end in CRLF here, while the failure table below uses bare LF. Topics 10 and 20
// carry raw tags to exercise escaping.
const char* const FixtureHelp = "TSLHELP 1\r\n"
                                "# a comment before any topic\r\n"
                                "@topic 1 Содержание\r\n"
                                "See {10|the rules}.\r\n"
                                "@topic 10 Правила игры\r\n"
                                "Paint cells to match the clues.\r\n"
                                "# a comment inside a topic\r\n"
                                "\r\n"
                                "- left button paints\r\n"
                                "- right button marks <b>empty</b>\r\n"
                                "Back to {1|contents}.\r\n"
                                "@topic 20 О программе\r\n"
                                "<script>alert(1)</script><img src=\"http://x/y.png\">\r\n";

// Runs each test in its own working directory, where the help file is looked up.
class HelpEngine : public ::testing::Test {
protected:
    // The help file is set by a relative name, so the working directory has to point at the
    // temporary one before a test asks for help. A failed assertion here makes GoogleTest skip the
    // test body.
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Saved = QDir::currentPath();
        QDir::setCurrent(Dir.path());
        Main = std::make_unique<TForm>();
        Application().SetMainForm(Main.get());
        Application().SetHelpFile(QStringLiteral("tsl.hlp"));
    }
    // The viewer is a child widget of the main form, so it is deleted while that form still
    // exists; when a test leaves no viewer, the delete acts on null and does nothing. The
    // application drops its pointer before the form is destroyed, and the old directory is
    // restored before Dir's destructor removes the temporary one.
    void TearDown() override {
        delete Application().HelpViewer();
        Application().SetMainForm(nullptr);
        Main.reset();
        QDir::setCurrent(Saved);
    }
    // Replaces any earlier contents, since WriteOnly truncates. The file is flushed and closed
    // when the QFile goes out of scope, so the engine can read it as soon as this returns. A
    // failed assertion leaves only this helper, not the calling test.
    void Write(const QByteArray& text) {
        QFile file(Dir.filePath(QStringLiteral("tsl.hlp")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir Dir;
    QString Saved;
    // Owned by the fixture; the application is given just the raw pointer.
    std::unique_ptr<TForm> Main;
};

// Help opens at the asked topic in a window owned by the main form, lists every topic,
// follows links, and one window serves later calls.
TEST_F(HelpEngine, OpensTopicTenAndMovesBetweenTopics) {
    Write(FixtureHelp);
    ASSERT_TRUE(Application().HelpContext(10));
    THelpViewer* viewer = Application().HelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->parentWidget(), Main.get());
    EXPECT_FALSE(viewer->isModal());
    EXPECT_EQ(viewer->CurrentTopic(), 10);
    EXPECT_EQ(viewer->CurrentTitle(), QStringLiteral("Правила игры"));
    const QString text = viewer->CurrentText();
    EXPECT_TRUE(text.contains(QStringLiteral("Paint cells to match the clues.")));
    EXPECT_TRUE(text.contains(QStringLiteral("right button marks <b>empty</b>")));
    // The word occurs only in the fixture's # lines, one of them inside topic 10, so finding it
    // would mean a comment line had leaked into the body.
    EXPECT_FALSE(text.contains(QStringLiteral("comment")));

    auto* list = viewer->findChild<QListWidget*>(QString::fromLatin1(HelpTopicListName));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("О программе"));
    EXPECT_EQ(list->currentRow(), 1);
    // Changing the row in code emits the list's selection signal, as a user's choice would.
    list->setCurrentRow(0);
    EXPECT_EQ(viewer->CurrentTopic(), 1);

    auto* browser = viewer->findChild<QTextBrowser*>(QString::fromLatin1(HelpTextName));
    ASSERT_NE(browser, nullptr);
    // Emitting the signal stands in for a click, with no need to find the link's position on
    // screen.
    emit browser->anchorClicked(QUrl(QStringLiteral("topic:10")));
    EXPECT_EQ(viewer->CurrentTopic(), 10);

    ASSERT_TRUE(Application().HelpContext(20));
    EXPECT_EQ(Application().HelpViewer(), viewer);
    EXPECT_EQ(viewer->CurrentTopic(), 20);
}

// The file is data, not markup: nothing in it becomes a tag, a script or a loaded resource.
TEST_F(HelpEngine, TopicTextIsShownAsPlainText) {
    Write(FixtureHelp);
    ASSERT_TRUE(Application().HelpContext(20));
    const THelpFile file = THelpFile::Parse(FixtureHelp, QStringLiteral("tsl.hlp"));
    const QString html = THelpFile::BodyToHtml(*file.Find(20));
    EXPECT_FALSE(html.contains(QStringLiteral("<script")));
    EXPECT_FALSE(html.contains(QStringLiteral("<img")));
    // Had the tags been interpreted as markup, they would be absent from the displayed text.
    EXPECT_TRUE(Application().HelpViewer()->CurrentText().contains(
        QStringLiteral("<script>alert(1)</script><img src=\"http://x/y.png\">")));
    const QString rules = THelpFile::BodyToHtml(*file.Find(10));
    EXPECT_TRUE(
        rules.contains(QStringLiteral("<li>right button marks &lt;b&gt;empty&lt;/b&gt;</li>")));
    EXPECT_TRUE(rules.contains(QStringLiteral("<a href=\"topic:1\">contents</a>")));
}

// Every failure is reported by the engine in its own box naming the file and the problem,
// and the program goes on without a help window.
TEST_F(HelpEngine, ReportsMissingFileBadFileAndMissingTopic) {
    struct TCase {
        const char* Name;
        const char* Contents; // null: no file
        int Topic;
        const char* Message;
    };
    const TCase cases[] = {
        {"no file", nullptr, 10, "The help file \"tsl.hlp\" was not found."},
        {"not a help file", "BM\x01\x02", 10, "The file \"tsl.hlp\" is not a help file."},
        {"missing topic", "TSLHELP 1\n@topic 1 One\ntext\n", 10,
         "The help file \"tsl.hlp\" has no topic 10."},
        {"duplicate topic", "TSLHELP 1\n@topic 10 A\n@topic 10 B\n", 10,
         "The file \"tsl.hlp\" is not a help file (line 3: topic 10 appears twice)."},
        {"bad topic number", "TSLHELP 1\n@topic ten A\n", 10,
         "The file \"tsl.hlp\" is not a help file (line 2: bad topic number)."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears the previous row's file, so a row with null contents really runs without one.
        QFile::remove(Dir.filePath(QStringLiteral("tsl.hlp")));
        if (c.Contents)
            Write(c.Contents);
        QString title, text, name;
        // Set up before the call, because HelpContext does not return until its message box has
        // been closed.
        TModalAnswer answer([&](QWidget* modal) {
            name = modal->objectName();
            title = modal->windowTitle();
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                text = box->text();
            modal->close();
        });
        EXPECT_FALSE(Application().HelpContext(c.Topic));
        EXPECT_TRUE(answer.Answered);
        EXPECT_EQ(name, QString::fromLatin1(HelpMessageBoxName));
        EXPECT_EQ(title, QStringLiteral("Tessellon"));
        EXPECT_EQ(text, QString::fromUtf8(c.Message));
        EXPECT_EQ(Application().HelpViewer(), nullptr);
    }
}

// The help window goes away with the program's main form.
TEST_F(HelpEngine, HelpWindowClosesWhenTheMainFormCloses) {
    Write(FixtureHelp);
    TApplication& app = Application();
    // Drops the fixture's form as main form, so that the form created next takes that role.
    app.Reset();
    TForm* main = app.CreateForm<TForm>();
    main->Show();
    ASSERT_TRUE(app.HelpContext(10));
    ASSERT_NE(app.HelpViewer(), nullptr);
    EXPECT_EQ(app.HelpViewer()->parentWidget(), main);
    main->Close();
    EXPECT_TRUE(app.Terminated());
    // Checked before Reset, after which there is no viewer left to ask.
    EXPECT_FALSE(app.HelpViewer()->isVisible());
    app.Reset();
    EXPECT_EQ(app.HelpViewer(), nullptr);
    app.SetMainForm(Main.get());
}

} // namespace
