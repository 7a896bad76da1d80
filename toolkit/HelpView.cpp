// The help viewer's text: laid out from a topic's paragraphs, drawn on a canvas.
#include "toolkit/HelpView.h"

#include <algorithm>

namespace tk {

namespace {

// A piece of a word broken by characters is never longer than this many characters, so
// that measuring it stays cheap however long the word.
constexpr std::size_t MaxPiece = 256;

bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The byte offsets where the first `limit` characters of text after `from` end, in order
// (the last one is where the piece ends).
std::vector<std::size_t> CharacterEnds(const std::string& text, std::size_t from,
                                       std::size_t limit) {
    std::vector<std::size_t> ends;
    for (std::size_t i = from + 1; i <= text.size() && ends.size() < limit; ++i) {
        if (i == text.size() || StartsCharacter(text[i]))
            ends.push_back(i);
    }
    return ends;
}

} // namespace

TFont THelpLayout::FontFor(THelpFontKind kind) {
    TFont font{"MS Sans Serif", kind == hfTitle ? -16 : -11, kind == hfTitle, fcRussian};
    font.Underline = kind == hfLink;
    return font;
}

std::string THelpLayout::ShownTitle(const std::string& title) {
    int characters = 0;
    for (std::size_t i = 0; i < title.size(); ++i) {
        if (StartsCharacter(title[i]) && characters++ == MaxShownTitle)
            return title.substr(0, i);
    }
    return title;
}

std::string THelpLayout::ListTitle(const THelpTopic& topic) {
    return topic.Title.empty() ? std::to_string(topic.Number) : ShownTitle(topic.Title);
}

void THelpLayout::LayOut(const THelpTopic* topic, int width, THelpMeasurer& measurer) {
    // The runs of the topic laid out before point into the measures.
    RunList.clear();
    for (TMeasured& measured : Measured)
        measured.clear();
    Plain.clear();
    Tallest = 0;
    Measurer = &measurer;
    const int right = std::max(width - Margin, Margin + 40);
    // Each font's line height and space, measured once for the whole topic.
    for (int kind = hfTitle; kind <= hfLink; ++kind) {
        const TFont font = FontFor(static_cast<THelpFontKind>(kind));
        LineHeights[kind] = measurer.LineHeight(font);
        Spaces[kind] = measurer.Advance(font, " ");
    }
    int y = Margin;
    if (topic != nullptr) {
        Plain = topic->Title;
        LayParagraph({THelpSpan{ShownTitle(topic->Title), 0}}, hfTitle, Margin, right, y);
        y += ParagraphGap;
        for (const THelpParagraph& paragraph : THelpFile::Layout(*topic)) {
            Plain += '\n';
            for (const THelpSpan& span : paragraph.Spans)
                Plain += span.Text;
            int left = Margin;
            if (paragraph.Bullet) {
                const auto& bullet = Measure(hfBody, "\xE2\x80\xA2");
                RunList.push_back(
                    THelpRun{TRect{left, y, left + BulletIndent, y + LineHeights[hfBody]},
                             &bullet.first, bullet.second, 0, hfBody, true});
                Tallest = std::max(Tallest, LineHeights[hfBody]);
                left += BulletIndent;
            }
            LayParagraph(paragraph.Spans, hfBody, left, right, y);
            y += ParagraphGap;
        }
    }
    ContentHeight = y;
    Measurer = nullptr;
}

void THelpLayout::LayParagraph(const std::vector<THelpSpan>& spans, THelpFontKind kind, int left,
                               int right, int& y) {
    int x = left;
    int lineHeight = 0;
    for (const THelpSpan& span : spans) {
        const THelpFontKind font = span.Link != 0 ? hfLink : kind;
        lineHeight = std::max(lineHeight, LineHeights[font]);
        const std::string& text = span.Text;
        // A space between two words of a link on one line belongs to the link (it is
        // underlined and answers a click); one where the line breaks does not.
        int spaceFrom = -1;
        std::size_t spaces = 0;
        const auto placeSpace = [&] {
            if (spaceFrom >= 0 && span.Link != 0)
                AddRun(TRect{spaceFrom, y, x, y + lineHeight}, std::string(spaces, ' '), span.Link,
                       font);
            spaceFrom = -1;
            spaces = 0;
        };
        std::size_t at = 0;
        while (at < text.size()) {
            if (text[at] == ' ') {
                if (x > left) {
                    if (spaceFrom < 0)
                        spaceFrom = x;
                    ++spaces;
                    x += Spaces[font];
                }
                ++at;
                continue;
            }
            const std::size_t end = std::min(text.find(' ', at), text.size());
            const std::string word = text.substr(at, end - at);
            at = end;
            // A word longer than any line is never measured whole: its cost would grow with
            // its length at every line it fills.
            const bool endless = CharacterEnds(word, 0, MaxPiece + 1).size() > MaxPiece;
            const TMeasured::value_type* measured = endless ? nullptr : &Measure(font, word);
            const int width = measured != nullptr ? measured->second : 0;
            if (x > left && (endless || x + width > right)) {
                x = left;
                y += lineHeight;
                spaceFrom = -1; // the line broke at the spaces: they are not drawn
            }
            placeSpace();
            if (!endless && x + width <= right) {
                RunList.push_back(THelpRun{TRect{x, y, x + width, y + lineHeight}, &measured->first,
                                           width, span.Link, font, false});
                Tallest = std::max(Tallest, lineHeight);
                x += width;
                continue;
            }
            // A word wider than a line is broken by characters, a line's worth at a time.
            for (std::size_t from = 0; from < word.size();) {
                const std::size_t fit = Fit(word, from, font, right - x);
                const int partWidth =
                    AddRun(TRect{x, y, x, y + lineHeight}, word.substr(from, fit), span.Link, font);
                from += fit;
                if (from < word.size()) {
                    x = left;
                    y += lineHeight;
                } else {
                    x += partWidth;
                }
            }
        }
    }
    if (lineHeight == 0)
        lineHeight = LineHeights[kind];
    y += lineHeight;
}

std::size_t THelpLayout::Fit(const std::string& word, std::size_t from, THelpFontKind font,
                             int room) {
    const std::vector<std::size_t> ends = CharacterEnds(word, from, MaxPiece);
    // The most characters whose advance is within the room, found by halving: the advance
    // grows with each character.
    std::size_t fits = 1; // characters
    std::size_t lo = 2;
    std::size_t hi = ends.size();
    const TFont shownIn = FontFor(font);
    while (lo <= hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (Measurer->Advance(shownIn, word.substr(from, ends[mid - 1] - from)) <= room) {
            fits = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return ends[fits - 1] - from;
}

const THelpLayout::TMeasured::value_type& THelpLayout::Measure(THelpFontKind font,
                                                               const std::string& text) {
    const auto [at, added] = Measured[font].try_emplace(text, 0);
    if (added)
        at->second = Measurer->Advance(FontFor(font), text);
    return *at;
}

int THelpLayout::AddRun(TRect box, const std::string& text, int link, THelpFontKind font) {
    const TMeasured::value_type& measured = Measure(font, text);
    if (box.Right == box.Left)
        box.Right = box.Left + measured.second;
    RunList.push_back(THelpRun{box, &measured.first, measured.second, link, font, false});
    Tallest = std::max(Tallest, box.Height());
    return measured.second;
}

std::vector<THelpRun>::const_iterator THelpLayout::FirstReaching(int y) const {
    // Runs stand in reading order, their tops never going up; none is taller than Tallest.
    return std::partition_point(RunList.begin(), RunList.end(),
                                [&](const THelpRun& run) { return run.Box.Top + Tallest < y; });
}

int THelpLayout::LinkAt(int x, int y) const {
    for (auto run = FirstReaching(y); run != RunList.end() && run->Box.Top <= y; ++run) {
        if (run->Link != 0 && run->Box.Contains(x, y))
            return run->Link;
    }
    return 0;
}

void THelpLayout::Draw(TCanvas& canvas, const TRect& area, int scroll) const {
    canvas.Brush.Color = clWindow;
    canvas.FillRect(area);
    for (auto run = FirstReaching(scroll + area.Top); run != RunList.end(); ++run) {
        const int top = run->Box.Top - scroll;
        if (top > area.Bottom)
            break;
        if (run->Box.Bottom - scroll < area.Top)
            continue;
        canvas.Font = FontFor(run->Font);
        canvas.FontColor = run->Link != 0 ? LinkColor : clWindowText;
        canvas.TextAt(run->Box.Left, top, *run->Text);
    }
}

} // namespace tk
