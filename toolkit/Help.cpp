// The help engine: the "TSLHELP 1" file format and the help window that shows its topics.
#include "toolkit/Help.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>

#include <set>

namespace {

constexpr int MaxTopicNumber = 999999;

[[noreturn]] void Fail(const QString& message) {
    throw THelpError(message.toStdString());
}

QString NotAHelpFile(const QString& name, int line, const QString& why) {
    return QStringLiteral("The file \"%1\" is not a help file (line %2: %3).")
        .arg(name)
        .arg(line)
        .arg(why);
}

// Text of a line with its {N|text} links turned into anchors; everything else escaped.
QString InlineToHtml(const QString& line) {
    static const QRegularExpression link(QStringLiteral("\\{(\\d{1,6})\\|([^{}]*)\\}"));
    QString html;
    qsizetype at = 0;
    for (auto it = link.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        html += line.mid(at, m.capturedStart() - at).toHtmlEscaped();
        html += QStringLiteral("<a href=\"topic:%1\">%2</a>")
                    .arg(m.captured(1).toInt())
                    .arg(m.captured(2).toHtmlEscaped());
        at = m.capturedEnd();
    }
    html += line.mid(at).toHtmlEscaped();
    return html;
}

} // namespace

THelpFile THelpFile::Load(const QString& path, const QString& displayName) {
    QFileInfo info(path);
    if (!info.exists())
        Fail(QStringLiteral("The help file \"%1\" was not found.").arg(displayName));
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("The help file \"%1\" cannot be read.").arg(displayName));
    return Parse(file.readAll(), displayName);
}

THelpFile THelpFile::Parse(const QByteArray& bytes, const QString& displayName) {
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (lines.isEmpty() || lines.front() != QLatin1String("TSLHELP 1"))
        Fail(QStringLiteral("The file \"%1\" is not a help file.").arg(displayName));

    static const QRegularExpression topicLine(QStringLiteral("^@topic (\\d+)(?: (.*))?$"));
    THelpFile result;
    std::set<int> seen;
    THelpTopic* open = nullptr;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const int lineNumber = static_cast<int>(i + 1);
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("@topic"))) {
            const QRegularExpressionMatch m = topicLine.match(line);
            bool ok = false;
            const int number = m.hasMatch() ? m.captured(1).toInt(&ok) : 0;
            if (!m.hasMatch() || !ok || number < 1 || number > MaxTopicNumber)
                Fail(NotAHelpFile(displayName, lineNumber, QStringLiteral("bad topic number")));
            if (!seen.insert(number).second)
                Fail(NotAHelpFile(displayName, lineNumber,
                                  QStringLiteral("topic %1 appears twice").arg(number)));
            result.TopicList.push_back(THelpTopic{number, m.captured(2).trimmed(), QString()});
            open = &result.TopicList.back();
            continue;
        }
        if (!open)
            continue; // text before the first topic belongs to none
        if (!open->Body.isEmpty())
            open->Body += QLatin1Char('\n');
        open->Body += line;
    }
    for (THelpTopic& topic : result.TopicList) {
        while (topic.Body.endsWith(QLatin1Char('\n')))
            topic.Body.chop(1);
    }
    return result;
}

const THelpTopic* THelpFile::Find(int number) const {
    for (const THelpTopic& topic : TopicList) {
        if (topic.Number == number)
            return &topic;
    }
    return nullptr;
}

QString THelpFile::BodyToHtml(const THelpTopic& topic) {
    QString html = QStringLiteral("<h2>%1</h2>").arg(topic.Title.toHtmlEscaped());
    QStringList paragraph;
    bool inList = false;
    auto flushParagraph = [&] {
        if (!paragraph.isEmpty())
            html += QStringLiteral("<p>%1</p>").arg(paragraph.join(QLatin1Char(' ')));
        paragraph.clear();
    };
    auto closeList = [&] {
        if (inList)
            html += QStringLiteral("</ul>");
        inList = false;
    };
    for (const QString& line : topic.Body.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty()) {
            flushParagraph();
            closeList();
        } else if (line.startsWith(QLatin1String("- "))) {
            flushParagraph();
            if (!inList)
                html += QStringLiteral("<ul>");
            inList = true;
            html += QStringLiteral("<li>%1</li>").arg(InlineToHtml(line.mid(2)));
        } else {
            closeList();
            paragraph << InlineToHtml(line);
        }
    }
    flushParagraph();
    closeList();
    return html;
}

THelpViewer::THelpViewer(QWidget* owner)
    : QWidget(owner, Qt::Window), TopicList(new QListWidget(this)), Text(new QTextBrowser(this)) {
    setObjectName(HelpViewerName);
    setAttribute(Qt::WA_DeleteOnClose, false);
    TopicList->setObjectName(HelpTopicListName);
    Text->setObjectName(HelpTextName);
    // Links only move between topics: nothing is opened, followed or loaded from outside.
    Text->setOpenLinks(false);
    Text->setOpenExternalLinks(false);
    TopicList->setMaximumWidth(180);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(TopicList);
    layout->addWidget(Text, 1);
    resize(560, 400);
    connect(Text, &QTextBrowser::anchorClicked, this, &THelpViewer::LinkClicked);
    connect(TopicList, &QListWidget::currentRowChanged, this, &THelpViewer::TopicRowChanged);
}

void THelpViewer::ShowTopic(const THelpFile& file, const QString& fileName, int number) {
    File = file;
    FileName = fileName;
    {
        const QSignalBlocker block(TopicList);
        TopicList->clear();
        for (const THelpTopic& topic : File.Topics())
            TopicList->addItem(topic.Title.isEmpty() ? QString::number(topic.Number) : topic.Title);
    }
    GoToTopic(number);
    show();
    raise();
    activateWindow();
}

bool THelpViewer::GoToTopic(int number) {
    const auto& topics = File.Topics();
    for (std::size_t i = 0; i < topics.size(); ++i) {
        if (topics[i].Number != number)
            continue;
        Current = number;
        Text->setHtml(THelpFile::BodyToHtml(topics[i]));
        const QSignalBlocker block(TopicList);
        TopicList->setCurrentRow(static_cast<int>(i));
        return true;
    }
    return false;
}

QString THelpViewer::CurrentTitle() const {
    const THelpTopic* topic = File.Find(Current);
    return topic ? topic->Title : QString();
}

QString THelpViewer::CurrentText() const {
    return Text->toPlainText();
}

void THelpViewer::LinkClicked(const QUrl& url) {
    if (url.scheme() == QLatin1String("topic"))
        GoToTopic(url.path().toInt());
}

void THelpViewer::TopicRowChanged(int row) {
    const auto& topics = File.Topics();
    if (row >= 0 && static_cast<std::size_t>(row) < topics.size())
        GoToTopic(topics[static_cast<std::size_t>(row)].Number);
}
