// The help engine: reads help files ("TSLHELP 1" text) and shows their topics in a viewer.
#pragma once

#include "toolkit/Errors.h"

#include <QString>
#include <QWidget>

#include <vector>

class QListWidget;
class QTextBrowser;
class QUrl;

struct THelpTopic {
    int Number = 0;
    QString Title;
    QString Body; // the topic's lines as written, comments removed
};

// A failure of the help engine; what() is the message shown to the player (UTF-8).
class THelpError : public TToolkitError {
public:
    using TToolkitError::TToolkitError;
};

// A parsed help file.
class THelpFile {
public:
    // Reads and parses a file; throws THelpError naming the file ("displayName") when it
    // is missing, unreadable or not a help file.
    static THelpFile Load(const QString& path, const QString& displayName);
    // Parses help text; throws THelpError naming displayName when it is not a help file.
    static THelpFile Parse(const QByteArray& text, const QString& displayName);

    const std::vector<THelpTopic>& Topics() const { return TopicList; }
    // The topic with this context number, or null.
    const THelpTopic* Find(int number) const;
    // The topic's body as HTML: every text escaped, links as "topic:N" anchors.
    static QString BodyToHtml(const THelpTopic& topic);

private:
    std::vector<THelpTopic> TopicList;
};

// Object names of the viewer's parts, for tests.
inline constexpr const char* HelpViewerName = "HelpViewer";
inline constexpr const char* HelpTopicListName = "HelpTopicList";
inline constexpr const char* HelpTextName = "HelpText";
inline constexpr const char* HelpMessageBoxName = "HelpMessageBox";

// The help window: a list of topics and the current topic's text, with working links.
// Non-modal; nothing in it loads external resources.
class THelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit THelpViewer(QWidget* owner);

    // Shows `file` at topic `number` (which must exist) and brings the window up.
    void ShowTopic(const THelpFile& file, const QString& fileName, int number);
    // Moves to another topic of the file shown; false when it has none of that number.
    bool GoToTopic(int number);
    int CurrentTopic() const { return Current; }
    QString CurrentTitle() const;
    QString CurrentText() const; // plain text of what the viewer shows

private:
    void LinkClicked(const QUrl& url);
    void TopicRowChanged(int row);

    THelpFile File;
    QString FileName;
    int Current = 0;
    QListWidget* TopicList;
    QTextBrowser* Text;
};
