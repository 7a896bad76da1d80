// The Qt backend's help window: the topic list and the current topic as text with links.
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Help.h"
#include "toolkit/Peers.h"
#include "toolkit/qt/QtCommon.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QPointer>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QUrl>

namespace {

// A break opportunity the viewer may wrap at: invisible, and no space.
constexpr char16_t ZeroWidthSpace = u'\u200B';
// The longest run of characters without a break opportunity. Laying out one unbroken word
// costs Qt time that grows with the square of its length (a 200,000-letter word took six
// seconds); with a break opportunity every so often any help file lays out at once.
constexpr int MaxUnbrokenRun = 64;
// A title longer than any title is cut: it stands on one line in the list and as a heading.
constexpr int MaxShownTitle = 200;

// How many bytes of a UTF-8 title are shown: its first MaxShownTitle characters.
std::size_t ShownTitleBytes(const std::string& title) {
    int characters = 0;
    for (std::size_t i = 0; i < title.size(); ++i) {
        if ((static_cast<unsigned char>(title[i]) & 0xC0) != 0x80 && characters++ == MaxShownTitle)
            return i;
    }
    return title.size();
}

// The text escaped for HTML, with break opportunities in runs longer than MaxUnbrokenRun.
QString Breakable(const std::string& utf8) {
    const QString text = ToQString(utf8);
    QString result;
    result.reserve(text.size() + text.size() / MaxUnbrokenRun);
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > MaxUnbrokenRun && !c.isLowSurrogate()) {
            result += ZeroWidthSpace;
            run = 1;
        }
        result += c;
    }
    return result.toHtmlEscaped();
}

// The topic as HTML: every text escaped, links as "topic:N" anchors.
QString TopicHtml(const THelpTopic& topic) {
    QString html = QStringLiteral("<h2>%1</h2>")
                       .arg(Breakable(topic.Title.substr(0, ShownTitleBytes(topic.Title))));
    bool inList = false;
    for (const THelpParagraph& paragraph : THelpFile::Layout(topic)) {
        QString inner;
        for (const THelpSpan& span : paragraph.Spans) {
            const QString text = Breakable(span.Text);
            inner += span.Link == 0
                         ? text
                         : QStringLiteral("<a href=\"topic:%1\">%2</a>").arg(span.Link).arg(text);
        }
        if (paragraph.Bullet && !inList)
            html += QStringLiteral("<ul>");
        if (!paragraph.Bullet && inList)
            html += QStringLiteral("</ul>");
        inList = paragraph.Bullet;
        html += paragraph.Bullet ? QStringLiteral("<li>%1</li>").arg(inner)
                                 : QStringLiteral("<p>%1</p>").arg(inner);
    }
    if (inList)
        html += QStringLiteral("</ul>");
    return html;
}

class TQtHelpViewerPeer : public THelpViewerPeer {
public:
    explicit TQtHelpViewerPeer(THelpViewer& viewer) : Viewer(viewer) {
        // A window of the main form's, so it stays with the game.
        QWidget* owner = nullptr;
        if (ApplicationExists() && Application().MainForm() != nullptr)
            owner = WidgetOf(*Application().MainForm());
        Window = new QWidget(owner, Qt::Window);
        Window->setAttribute(Qt::WA_DeleteOnClose, false);
        TopicList = new QListWidget(Window);
        TextView = new QTextBrowser(Window);
        Window->setObjectName(QStringLiteral("HelpViewer"));
        TopicList->setObjectName(QStringLiteral("HelpTopicList"));
        TextView->setObjectName(QStringLiteral("HelpText"));
        // Links only move between topics: nothing is opened, followed or loaded from outside.
        TextView->setOpenLinks(false);
        TextView->setOpenExternalLinks(false);
        TopicList->setMaximumWidth(180);
        auto* layout = new QHBoxLayout(Window);
        layout->addWidget(TopicList);
        layout->addWidget(TextView, 1);
        Window->resize(560, 400);
        // Esc closes the help, as it closes the game's boxes.
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), Window);
        QObject::connect(close, &QShortcut::activated, Window, [this] { Window->close(); });
        QObject::connect(TextView, &QTextBrowser::anchorClicked, Window, [this](const QUrl& url) {
            if (url.scheme() == QLatin1String("topic"))
                Viewer.GoToTopic(url.path().toInt());
        });
        QObject::connect(TopicList, &QListWidget::currentRowChanged, Window, [this](int row) {
            const auto& topics = Viewer.File().Topics();
            if (row >= 0 && static_cast<std::size_t>(row) < topics.size())
                Viewer.GoToTopic(topics[static_cast<std::size_t>(row)].Number);
        });
    }
    ~TQtHelpViewerPeer() override { delete Window.data(); }

    void ShowFile() override {
        const std::string& title = Viewer.File().Title();
        Window->setWindowTitle(ToQString(title.empty() ? Application().Title() : title));
        const QSignalBlocker block(TopicList);
        TopicList->clear();
        for (const THelpTopic& topic : Viewer.File().Topics())
            TopicList->addItem(topic.Title.empty() ? QString::number(topic.Number)
                                                   : ToQString(topic.Title.substr(
                                                         0, ShownTitleBytes(topic.Title))));
    }

    void ShowCurrent() override {
        const auto& topics = Viewer.File().Topics();
        for (std::size_t i = 0; i < topics.size(); ++i) {
            if (topics[i].Number != Viewer.CurrentTopic())
                continue;
            TextView->setHtml(TopicHtml(topics[i]));
            const QSignalBlocker block(TopicList);
            TopicList->setCurrentRow(static_cast<int>(i));
        }
    }

    void Raise() override {
        Window->show();
        Window->raise();
        Window->activateWindow();
    }

    std::string Text() const override {
        return FromQString(TextView->toPlainText().remove(ZeroWidthSpace));
    }
    bool Visible() const override { return Window && Window->isVisible(); }
    void Close() override {
        if (Window)
            Window->close();
    }

private:
    THelpViewer& Viewer;
    QPointer<QWidget> Window;
    QListWidget* TopicList;
    QTextBrowser* TextView;
};

} // namespace

std::unique_ptr<THelpViewerPeer> MakeHelpViewerPeer(THelpViewer& viewer) {
    return std::make_unique<TQtHelpViewerPeer>(viewer);
}
