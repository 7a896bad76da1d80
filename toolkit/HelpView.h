// The help viewer's text, laid out and drawn the same way on every backend: the current
// topic's title and paragraphs word-wrapped into lines of positioned pieces, drawn on a
// canvas a part at a time as the view scrolls.
#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/Help.h"
#include "toolkit/Types.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace tk {

// Measures text as the backend's canvas draws it. The layout asks for each distinct piece
// of a topic once.
class THelpMeasurer {
public:
    virtual ~THelpMeasurer() = default;
    // The height of a line of text in the font.
    virtual int LineHeight(const TFont& font) = 0;
    // The advance of a piece of text (UTF-8, no line breaks) in the font: where text drawn
    // after it starts, as TCanvas::TextAt draws it.
    virtual int Advance(const TFont& font, const std::string& text) = 0;
};

enum THelpFontKind { hfTitle, hfBody, hfLink };

// One laid-out piece: a word or a part of one, the spaces inside a link, or a bullet.
struct THelpRun {
    TRect Box;               // in the content's coordinates (0 at the top of the title's margin)
    const std::string* Text; // kept in the layout's table of measured pieces
    int Advance;             // as measured; a bullet's box is its indent, wider than this
    int Link;                // the topic it links to; 0 for plain text
    THelpFontKind Font;
    bool Bullet;
};

class THelpLayout {
public:
    static constexpr int Margin = 8;
    static constexpr int BulletIndent = 16;
    static constexpr int ParagraphGap = 6;
    // The fonts of the title, the body and the links.
    static TFont FontFor(THelpFontKind kind);
    static constexpr TColor LinkColor = clBlue;
    // A title longer than any title is cut: it stands on one line in the list and as a
    // heading. The first MaxShownTitle characters of a UTF-8 title.
    static constexpr int MaxShownTitle = 200;
    static std::string ShownTitle(const std::string& title);
    // What stands for a topic in the topic list: its shown title, or its number when it has
    // no title.
    static std::string ListTitle(const THelpTopic& topic);

    // Lays the topic (none: nothing) out for a view `width` pixels wide: the title, then each
    // paragraph word-wrapped, bullet items indented behind their bullet.
    void LayOut(const THelpTopic* topic, int width, THelpMeasurer& measurer);

    const std::vector<THelpRun>& Runs() const { return RunList; }
    // The content's height, margins included.
    int Height() const { return ContentHeight; }
    // The advance of a space in the body's font.
    int SpaceAdvance() const { return Spaces[hfBody]; }
    // The plain text shown: the title, then a line for each paragraph.
    const std::string& PlainText() const { return Plain; }
    // The topic the link at a point of the content goes to; 0 when no link is there.
    int LinkAt(int x, int y) const;

    // Draws the content scrolled by `scroll` pixels into `area` (the view's client
    // rectangle, which it fills with the window colour first): only the pieces in view.
    void Draw(TCanvas& canvas, const TRect& area, int scroll) const;

private:
    using TMeasured = std::unordered_map<std::string, int>;
    const TMeasured::value_type& Measure(THelpFontKind font, const std::string& text);
    int AddRun(TRect box, const std::string& text, int link, THelpFontKind font);
    void LayParagraph(const std::vector<THelpSpan>& spans, THelpFontKind kind, int left, int right,
                      int& y);
    // How many bytes of the start of a word (at most a line's worth) fit in `room` pixels:
    // one character at least.
    std::size_t Fit(const std::string& word, std::size_t from, THelpFontKind font, int room);
    // The first run that may reach down to y or below.
    std::vector<THelpRun>::const_iterator FirstReaching(int y) const;

    THelpMeasurer* Measurer = nullptr;
    int LineHeights[3] = {};
    int Spaces[3] = {};
    // Pieces measured in each font, by their text: a topic repeats its words, and each
    // measurement asks the system. The runs point into these.
    TMeasured Measured[3];
    std::vector<THelpRun> RunList;
    int Tallest = 0; // the tallest run's height
    std::string Plain;
    int ContentHeight = 0;
};

} // namespace tk
