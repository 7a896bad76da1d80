// The help engine: the "TSLHELP 1" file format, topic layout and the help window's state.
#include "toolkit/Help.h"

#include "toolkit/HelpView.h"
#include "toolkit/Peers.h"
#include "toolkit/System.h"

#include <cctype>
#include <set>

namespace tk {

namespace {

// Turns help text into numbered topics, lays a topic out as paragraphs with links, and tracks
// which topic the viewer shows. Load reads the bytes and passes them to Parse, which fills the
// topic list; Layout later splits one topic's body and leaves the links to AppendSpans. Load and
// Parse report failure by throwing THelpError through Fail, whereas a malformed link merely stays
// plain text. The viewer updates its own file and topic number before it tells the peer to show
// them.
constexpr int MaxTopicNumber = 999999;

[[noreturn]] void Fail(const std::string& message) {
    throw THelpError(message);
}

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

std::string NotAHelpFile(const std::string& name, int line, const std::string& why) {
    return "The file " + Quoted(name) + " is not a help file (line " + std::to_string(line) + ": " +
           why + ").";
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr clamps to the text's length, so a text shorter than the prefix compares unequal
    // instead of reading past its end.
    return text.substr(0, prefix.size()) == prefix;
}

bool IsBlank(std::string_view text) {
    for (const char c : text) {
        if (c != ' ' && c != '\t')
            return false;
    }
    return true;
}

std::string Trimmed(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    // The cast matters for UTF-8 text: isspace is undefined for the negative values a signed char
    // gives bytes above 127.
    while (first < last && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    return std::string(text.substr(first, last - first));
}

// A run of 1 to 6 digits at the start of text, as a number (0 when there is none).
int LeadingNumber(std::string_view text, std::size_t& length) {
    length = 0;
    int number = 0;
    // Reading goes one digit past the limit so that a longer run is seen and refused rather than
    // cut: "1234567" stops at length 7 and yields 0. A run of zeros also yields 0, which callers
    // treat as no number.
    while (length < text.size() && length < 7 &&
           std::isdigit(static_cast<unsigned char>(text[length]))) {
        number = number * 10 + (text[length] - '0');
        ++length;
    }
    return length >= 1 && length <= 6 ? number : 0;
}

// A line's text with its {N|text} links as link spans; everything else plain.
void AppendSpans(std::string_view line, std::vector<THelpSpan>& spans) {
    const auto plain = [&spans](std::string_view text) {
        if (text.empty())
            return;
        // Link 0 marks plain text, so neighbouring plain pieces merge into one span, even across
        // calls that share the same list.
        if (!spans.empty() && spans.back().Link == 0)
            spans.back().Text += text;
        else
            spans.push_back(THelpSpan{std::string(text), 0});
    };
    // For "See {12|Rules}.", open is 4, bar 7 and close 13, which gives plain "See ", a link
    // "Rules" to 12, then plain ".".
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t open = line.find('{', at);
        if (open == std::string_view::npos)
            break;
        std::size_t digits = 0;
        const int number = LeadingNumber(line.substr(open + 1), digits);
        const std::size_t bar = open + 1 + digits;
        // Searching for either brace means a second opening brace inside the link text makes the
        // link malformed.
        const std::size_t close = line.find_first_of("{}", bar + 1);
        if (number == 0 || bar >= line.size() || line[bar] != '|' ||
            close == std::string_view::npos || line[close] != '}') {
            // Only the text up to and including this brace is given up as plain, so a valid link
            // later in the line is still found: "{x {3|Go}" yields plain "{x " and a link to 3.
            plain(line.substr(at, open + 1 - at));
            at = open + 1;
            continue;
        }
        plain(line.substr(at, open - at));
        spans.push_back(THelpSpan{std::string(line.substr(bar + 1, close - bar - 1)), number});
        at = close + 1;
    }
    plain(line.substr(at));
}

} // namespace

THelpFile THelpFile::Load(const std::string& path, const std::string& displayName) {
    TInputFile::TOpenError error = TInputFile::oeNone;
    const std::unique_ptr<TInputFile> file = OpenInputFile(path, error);
    if (!file && error == TInputFile::oeMissing)
        Fail("The help file " + Quoted(displayName) + " was not found.");
    if (!file)
        Fail("The help file " + Quoted(displayName) + " cannot be read.");
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (file->Size() > MaxFileBytes)
        Fail("The help file " + Quoted(displayName) + " is too large.");
    std::string text(static_cast<std::size_t>(file->Size()), '\0');
    std::size_t got = 0;
    // A read may return less than was asked for, so reading goes on until the buffer is full or
    // the file ends.
    while (got < text.size()) {
        const long long n = file->Read(text.data() + got, text.size() - got);
        if (n < 0)
            Fail("The help file " + Quoted(displayName) + " cannot be read.");
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // Drops the unfilled tail if the file ended early; otherwise its zero bytes would be parsed as
    // text.
    text.resize(got);
    return Parse(text, displayName);
}

THelpFile THelpFile::Parse(std::string_view bytes, const std::string& displayName) {
    std::vector<std::string_view> lines;
    // At least one line is stored even for empty input, which lines.front() below relies on. A
    // final newline adds an empty last line.
    for (std::size_t at = 0;;) {
        const std::size_t end = bytes.find('\n', at);
        std::string_view line = bytes.substr(at, end == std::string_view::npos ? end : end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        at = end + 1;
    }
    if (lines.front() != "TSLHELP 1")
        Fail("The file " + Quoted(displayName) + " is not a help file.");

    THelpFile result;
    std::set<int> seen;
    THelpTopic* open = nullptr;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const int lineNumber = static_cast<int>(i + 1);
        // Skipped inside topics too, without leaving a blank line in the body.
        if (StartsWith(line, "#"))
            continue;
        // Once a topic is open, a title line counts as body text. Before that, the last one given
        // wins.
        if (!open && StartsWith(line, "@title ")) {
            result.TitleText = Trimmed(line.substr(7));
            continue;
        }
        if (StartsWith(line, "@topic")) {
            // "@topic N" or "@topic N Title".
            std::size_t digits = 0;
            const std::string_view rest = line.substr(6);
            // For "@topic 12 Moves", rest is " 12 Moves", digits is 2 and after is " Moves".
            // Exactly one space must precede the number, so "@topic12" and "@topics" are rejected
            // as bad numbers.
            const int number = StartsWith(rest, " ") ? LeadingNumber(rest.substr(1), digits) : 0;
            const std::string_view after = number != 0 ? rest.substr(1 + digits) : rest;
            if (number < 1 || number > MaxTopicNumber || (!after.empty() && after.front() != ' '))
                Fail(NotAHelpFile(displayName, lineNumber, "bad topic number"));
            if (!seen.insert(number).second)
                Fail(NotAHelpFile(displayName, lineNumber,
                                  "topic " + std::to_string(number) + " appears twice"));
            result.TopicList.push_back(THelpTopic{number, Trimmed(after), std::string()});
            // Adding a topic may move the vector's elements, so the pointer is taken again after
            // each push_back.
            open = &result.TopicList.back();
            continue;
        }
        if (!open)
            continue; // text before the first topic belongs to none
        // Blank lines before the first text vanish because the body is still empty; later ones
        // survive as the breaks Layout looks for.
        if (!open->Body.empty())
            open->Body += '\n';
        open->Body += line;
    }
    for (THelpTopic& topic : result.TopicList) {
        while (!topic.Body.empty() && topic.Body.back() == '\n')
            topic.Body.pop_back();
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

std::vector<THelpParagraph> THelpFile::Layout(const THelpTopic& topic) {
    std::vector<THelpParagraph> paragraphs;
    bool inParagraph = false; // the last paragraph is plain and still open
    std::string_view body = topic.Body;
    // An empty body still makes one pass, sees a blank line and returns no paragraphs.
    for (std::size_t at = 0; at <= body.size();) {
        const std::size_t end = std::min(body.find('\n', at), body.size());
        const std::string_view line = body.substr(at, end - at);
        at = end + 1;
        if (IsBlank(line)) {
            inParagraph = false;
        } else if (StartsWith(line, "- ")) {
            paragraphs.push_back(THelpParagraph{true, {}});
            AppendSpans(line.substr(2), paragraphs.back().Spans);
            // A bullet is a single line: an unmarked line after it starts a new paragraph instead
            // of continuing the bullet.
            inParagraph = false;
        } else {
            if (!inParagraph)
                paragraphs.push_back(THelpParagraph{false, {}});
            else
                AppendSpans(" ", paragraphs.back().Spans); // lines of a paragraph join with a space
            AppendSpans(line, paragraphs.back().Spans);
            inParagraph = true;
        }
        if (end == body.size())
            break;
    }
    return paragraphs;
}

THelpViewer::THelpViewer()
    : LayoutPtr(std::make_unique<THelpLayout>()), PeerPtr(MakeHelpViewerPeer(*this)) {}

THelpViewer::~THelpViewer() = default;

void THelpViewer::ShowTopic(THelpFile file, int number) {
    Shown = std::move(file);
    // Parse accepts no topic 0, so if the requested number is unknown the title stays empty rather
    // than naming a topic by the previous file's number. The window is raised either way.
    Current = 0;
    PeerPtr->ShowFile();
    GoToTopic(number);
    PeerPtr->Raise();
}

bool THelpViewer::GoToTopic(int number) {
    // An unknown number leaves the current topic and the display untouched.
    if (!Shown.Find(number))
        return false;
    Current = number;
    PeerPtr->ShowCurrent();
    return true;
}

std::string THelpViewer::CurrentTitle() const {
    const THelpTopic* topic = Shown.Find(Current);
    return topic ? topic->Title : std::string();
}

std::string THelpViewer::CurrentText() const {
    return LayoutPtr->PlainText();
}

bool THelpViewer::Visible() const {
    return PeerPtr->Visible();
}

void THelpViewer::Close() {
    PeerPtr->Close();
}

bool THelpViewer::KeyPressed(TKeyCode key) {
    if (key != TKeyCode::Escape)
        return false;
    Close();
    return true;
}

} // namespace tk
