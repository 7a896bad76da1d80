// The Qt backend's help window: the topic list and the current topic as text with links.
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Help.h"
#include "toolkit/Peers.h"
#include "toolkit/qt/QtCommon.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QPointer>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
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

// Whether the viewer folds the character, with the others of its run, into one space
// between words, as rich text folds white space: every space but the no-break space, and the
// characters a text document would take for structure (the paragraph separator, its frame
// marks) rather than let one paragraph of the file stand as two.
bool Folds(QChar c) {
    return (c.isSpace() && c != QChar::Nbsp) || c == QChar::ParagraphSeparator ||
           c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
}

// The text as the viewer shows it: white space folded (none at the start of a paragraph,
// `afterSpace` telling whether the paragraph so far ends in a space or is empty), and break
// opportunities in runs longer than MaxUnbrokenRun.
QString Shown(const std::string& utf8, bool& afterSpace) {
    const QString text = ToQString(utf8);
    QString result;
    result.reserve(text.size() + text.size() / MaxUnbrokenRun);
    int run = 0;
    for (const QChar c : text) {
        if (Folds(c)) {
            if (!afterSpace)
                result += u' ';
            afterSpace = true;
            run = 0;
            continue;
        }
        afterSpace = false;
        run = c.isSpace() ? 0 : run + 1;
        if (run > MaxUnbrokenRun && !c.isLowSurrogate()) {
            result += ZeroWidthSpace;
            run = 1;
        }
        result += c;
    }
    return result;
}

// The longest list the viewer makes. A list's costs grow with the square of its items (a
// topic of 25,000 bullet items took 20 s to show), so a longer run of bullet items is cut
// into lists of this many; it looks the same, as each item draws its own bullet and the
// run's margins are its first and last item's.
constexpr int MaxListItems = 8;
// Rich text's look of a heading, a paragraph and a list, in pixels: the margins above and
// below a heading, and those of a paragraph or a run of bullet items.
constexpr qreal HeadingTopMargin = 16;
constexpr qreal HeadingBottomMargin = 12;
constexpr qreal ParagraphMargin = 12;

// A paragraph's shown text, in pieces of one format each.
struct TShownPiece {
    QString Text;
    int Link;
};
struct TShownParagraph {
    bool Bullet;
    std::vector<TShownPiece> Pieces;
};

// Fills the document with the topic, in place of what it held: the title as a heading, then
// its paragraphs and bullet items, links as "topic:N" anchors. Built block by block rather
// than from HTML, so that its cost grows with the topic's length alone. A paragraph with
// nothing to show has no block.
void BuildTopic(QTextDocument& document, const THelpTopic& topic) {
    std::vector<TShownParagraph> paragraphs;
    const auto add = [&](bool bullet, const std::vector<THelpSpan>& spans) {
        TShownParagraph shown{bullet, {}};
        bool afterSpace = true;
        for (const THelpSpan& span : spans) {
            QString text = Shown(span.Text, afterSpace);
            if (!text.isEmpty())
                shown.Pieces.push_back(TShownPiece{std::move(text), span.Link});
        }
        if (!shown.Pieces.empty())
            paragraphs.push_back(std::move(shown));
    };
    add(false, {THelpSpan{topic.Title.substr(0, ShownTitleBytes(topic.Title)), 0}});
    const bool titled = !paragraphs.empty();
    for (const THelpParagraph& paragraph : THelpFile::Layout(topic))
        add(paragraph.Bullet, paragraph.Spans);

    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    heading.setProperty(QTextFormat::FontSizeAdjustment, 2);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setForeground(QGuiApplication::palette().link());
    link.setProperty(QTextFormat::FontUnderline, true);
    link.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    QTextListFormat listFormat;
    listFormat.setStyle(QTextListFormat::ListDisc);
    listFormat.setIndent(1);

    // The document is emptied in the same edit that fills it, so that it is laid out once,
    // whole. (Emptied first and then filled, a tall topic's layout, 330,000 short paragraphs,
    // hung for minutes in Qt.)
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    document.clear();
    QTextList* list = nullptr;
    int listItems = 0;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const TShownParagraph& paragraph = paragraphs[i];
        const bool isHeading = titled && i == 0;
        QTextBlockFormat block;
        if (isHeading) {
            block.setHeadingLevel(2);
            block.setTopMargin(HeadingTopMargin);
            block.setBottomMargin(HeadingBottomMargin);
        } else if (!paragraph.Bullet) {
            block.setTopMargin(ParagraphMargin);
            block.setBottomMargin(ParagraphMargin);
        } else {
            if (i == 0 || !paragraphs[i - 1].Bullet)
                block.setTopMargin(ParagraphMargin);
            if (i + 1 == paragraphs.size() || !paragraphs[i + 1].Bullet)
                block.setBottomMargin(ParagraphMargin);
        }
        const bool joinsList = paragraph.Bullet && list != nullptr && listItems < MaxListItems &&
                               paragraphs[i - 1].Bullet;
        if (joinsList)
            block.setObjectIndex(list->objectIndex());
        const QTextCharFormat blockChars = isHeading ? heading : QTextCharFormat();
        if (i == 0) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(blockChars);
        } else {
            cursor.insertBlock(block, blockChars);
        }
        if (!paragraph.Bullet) {
            list = nullptr;
        } else if (joinsList) {
            ++listItems;
        } else {
            list = cursor.createList(listFormat);
            listItems = 1;
        }
        for (const TShownPiece& piece : paragraph.Pieces) {
            QTextCharFormat chars = isHeading ? heading : QTextCharFormat();
            if (piece.Link != 0) {
                chars = link;
                chars.setAnchorHref(QStringLiteral("topic:%1").arg(piece.Link));
            }
            cursor.insertText(piece.Text, chars);
        }
    }
    cursor.endEditBlock();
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
            QTextDocument* document = TextView->document();
            document->setUndoRedoEnabled(false); // nothing is edited here
            BuildTopic(*document, topics[i]);
            // The view's cursor, which the text went in at, goes back to the start, so that
            // nothing scrolls the view to the end of the topic.
            TextView->setTextCursor(QTextCursor(document));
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
