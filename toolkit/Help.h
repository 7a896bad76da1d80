// The help engine: reads help files ("TSLHELP 1" text) and shows their topics in a viewer.
#pragma once

#include "toolkit/Errors.h"
#include "toolkit/Types.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

struct THelpTopic {
    int Number = 0;
    std::string Title;
    std::string Body; // the topic's lines as written, comments removed
};

// A run of a paragraph's text: plain, or a link to another topic.
struct THelpSpan {
    std::string Text;
    int Link = 0; // the topic it links to; 0 for plain text
};

// A paragraph of a topic as the viewer lays it out: a bullet item or a plain paragraph.
struct THelpParagraph {
    bool Bullet = false;
    std::vector<THelpSpan> Spans;
};

// A failure of the help engine; what() is the message shown to the player (UTF-8).
class THelpError : public TToolkitError {
public:
    using TToolkitError::TToolkitError;
};

// A parsed help file.
class THelpFile {
public:
    // The largest help file read; a longer one is refused (no real help comes near it).
    static constexpr std::size_t MaxFileBytes = 1u << 20;

    // Reads and parses a file; throws THelpError naming the file ("displayName") when it
    // is missing, not a regular file, too large, unreadable or not a help file.
    static THelpFile Load(const std::string& path, const std::string& displayName);
    // Parses help text; throws THelpError naming displayName when it is not a help file.
    static THelpFile Parse(std::string_view text, const std::string& displayName);

    const std::vector<THelpTopic>& Topics() const { return TopicList; }
    // The help's own title (its "@title" line), for the viewer's caption; empty when none.
    const std::string& Title() const { return TitleText; }
    // The topic with this context number, or null.
    const THelpTopic* Find(int number) const;
    // The topic's body as paragraphs: blank lines part them, "- " starts a bullet item,
    // "{N|text}" links to topic N.
    static std::vector<THelpParagraph> Layout(const THelpTopic& topic);

private:
    std::vector<THelpTopic> TopicList;
    std::string TitleText;
};

class THelpLayout;
class THelpViewerPeer;

// The help window: a list of topics and the current topic's text, with working links.
// Non-modal; nothing in it loads external resources.
class THelpViewer {
public:
    THelpViewer();
    ~THelpViewer();
    THelpViewer(const THelpViewer&) = delete;
    THelpViewer& operator=(const THelpViewer&) = delete;

    // Shows `file` at topic `number` (which must exist) and brings the window up.
    void ShowTopic(THelpFile file, int number);
    // Moves to another topic of the file shown; false when it has none of that number.
    bool GoToTopic(int number);
    int CurrentTopic() const { return Current; }
    std::string CurrentTitle() const;
    // Plain text of what the viewer shows.
    std::string CurrentText() const;
    bool Visible() const;
    void Close();
    // A key the player pressed, unmodified, in the viewer's window (whichever part of it has
    // the focus): Esc closes the viewer, as it closes the game's boxes. True when the viewer
    // took the key; the window's part handles any other key as it does.
    bool KeyPressed(TKeyCode key);

    const THelpFile& File() const { return Shown; }
    // The current topic as laid out at the width of the viewer's text (the peer lays it out
    // in its measurer, whenever the topic or the width changes).
    THelpLayout& Layout() { return *LayoutPtr; }
    const THelpLayout& Layout() const { return *LayoutPtr; }
    THelpViewerPeer& Peer() const { return *PeerPtr; }

private:
    std::unique_ptr<THelpLayout> LayoutPtr;
    std::unique_ptr<THelpViewerPeer> PeerPtr;
    THelpFile Shown;
    int Current = 0;
};

} // namespace tk
