// The web backend's help window: a framed window on the page (not modal) with the topic list
// and the current topic, laid out and drawn by the toolkit's help view on a canvas that shows
// the part of the text in view as it scrolls, with links (elements over the canvas where it
// shows them) that move between topics.
#include "toolkit/web/WebHelp.h"
#include "toolkit/Application.h"
#include "toolkit/Help.h"
#include "toolkit/HelpView.h"
#include "toolkit/Peers.h"
#include "toolkit/web/WebCanvas.h"
#include "toolkit/web/WebPeer.h"

#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tk {

namespace {

// The page's JavaScript is kept as written: the formatter would take it for C++.
// clang-format off

// The window's own input: a choice in the list (a press on an item, or Up and Down while it
// has the focus), the text's scrolling (an event of kind `scrolled`), and the keys pressed
// anywhere in it (Tab going between its two parts), which the page's listener for the forms
// never sees.
EM_JS(void, tk_help_wire, (int frame, int list, int view, int scrolled), {
    var tk = Module.tk, f = tk.els[frame], l = tk.els[list], v = tk.els[view];
    var choose = function (index) {
        if (index >= 0 && index < l.children.length) tk.push([6, list, index, 0, 0, 0]);
    };
    l.addEventListener('mousedown', function (e) {
        if (e.button !== 0) return;
        l.focus({ preventScroll: true });
        var item = e.target.closest('.tk-help-topic');
        if (item) choose(Array.prototype.indexOf.call(l.children, item));
    });
    v.addEventListener('mousedown', function () { v.focus({ preventScroll: true }); });
    v.addEventListener('scroll', function () { tk.push([scrolled, view, 0, 0, 0, 0]); });
    // The part with the focus shows it in its border, drawn the same way every time (the
    // page's own focus ring is drawn as the page pleases).
    [l, v].forEach(function (part) {
        part.style.outline = 'none';
        part.addEventListener('focus', function () { part.style.borderColor = '#0078d7'; });
        part.addEventListener('blur', function () { part.style.borderColor = '#a0a0a0'; });
    });
    f.addEventListener('keydown', function (e) {
        e.stopPropagation();
        if (e.key === 'Tab') {
            e.preventDefault();
            (document.activeElement === l ? v : l).focus({ preventScroll: true });
            return;
        }
        if (document.activeElement === l && (e.key === 'ArrowUp' || e.key === 'ArrowDown')) {
            e.preventDefault();
            var at = l.tkSelected === undefined ? -1 : l.tkSelected;
            choose(e.key === 'ArrowUp' ? at - 1 : at + 1);
            return;
        }
        var code = tk.key(e.key);
        if (code === 6) e.preventDefault();
        if (code) tk.push([5, frame, code, 0, 0, 0]);
    });
});

// The list's items, their texts parted by 0x1f, each a line of the list in the font the list
// has; none chosen.
EM_JS(void, tk_help_topics, (int list, const char* titles), {
    var l = Module.tk.els[list], all = UTF8ToString(titles);
    l.textContent = "";
    l.tkSelected = -1;
    if (!all) return;
    all.split(String.fromCharCode(31)).forEach(function (title) {
        var item = document.createElement('div');
        item.className = 'tk-help-topic';
        item.textContent = title;
        var s = item.style;
        s.whiteSpace = 'pre'; s.overflow = 'hidden'; s.padding = '0 2px'; s.cursor = 'default';
        l.appendChild(item);
    });
});

// Marks the chosen item in the highlight's colours and scrolls it into view.
EM_JS(void, tk_help_select, (int list, int index, const char* back, const char* text), {
    var l = Module.tk.els[list];
    for (var i = 0; i < l.children.length; i++) {
        var s = l.children[i].style;
        s.background = i === index ? UTF8ToString(back) : "";
        s.color = i === index ? UTF8ToString(text) : "";
    }
    l.tkSelected = index;
    var item = l.children[index];
    if (!item) return;
    if (item.offsetTop < l.scrollTop) l.scrollTop = item.offsetTop;
    else if (item.offsetTop + item.offsetHeight > l.scrollTop + l.clientHeight)
        l.scrollTop = item.offsetTop + item.offsetHeight - l.clientHeight;
});

// The topic's links as elements over the canvas where the text shows them, in the content's
// coordinates (they scroll with it): `boxes` holds each one's left, top, right, bottom and
// topic, `texts` their texts parted by 0x1f. A click on one asks for its topic (an event of
// kind `clicked` with the topic as its button).
EM_JS(void, tk_help_links, (int view, int count, const int* boxes, const char* texts, int clicked), {
    var tk = Module.tk, v = tk.els[view];
    v.querySelectorAll('.tk-link').forEach(function (old) { old.remove(); });
    var all = UTF8ToString(texts).split(String.fromCharCode(31));
    for (var i = 0; i < count; i++) {
        var at = (boxes >> 2) + 5 * i;
        var l = HEAP32[at], t = HEAP32[at + 1], r = HEAP32[at + 2], b = HEAP32[at + 3];
        var link = document.createElement('a');
        link.className = 'tk-link';
        link.textContent = all[i];
        var s = link.style;
        s.position = 'absolute'; s.left = l + 'px'; s.top = t + 'px';
        s.width = (r - l) + 'px'; s.height = (b - t) + 'px'; s.zIndex = '1';
        s.color = 'transparent'; s.overflow = 'hidden'; s.whiteSpace = 'pre';
        s.cursor = 'pointer'; s.userSelect = 'none';
        (function (topic) {
            link.addEventListener('click', function (e) {
                if (e.button === 0) tk.push([clicked, view, topic, 0, 0, 0]);
            });
        })(HEAP32[at + 4]);
        v.appendChild(link);
    }
});

// The view's inside (without its border and scroll bar).
EM_JS(void, tk_help_view_size, (int view, int* out), {
    var v = Module.tk.els[view];
    HEAP32[out >> 2] = v.clientWidth;
    HEAP32[(out >> 2) + 1] = v.clientHeight;
});

// Scrolls the view to `y` (unless it is below 0); returns where it is scrolled to.
EM_JS(int, tk_help_scroll, (int view, int y), {
    var v = Module.tk.els[view];
    if (y >= 0) v.scrollTop = y;
    return Math.round(v.scrollTop);
});

// clang-format on

constexpr int ClientWidth = 560;
constexpr int ClientHeight = 400;
constexpr int ListWidth = 180;
constexpr int Gap = 8;
const TPoint OuterSize = TWebWindowFrame::OuterSize(ClientWidth, ClientHeight);

// Measures as the page's canvas draws.
class TWebHelpMeasurer : public THelpMeasurer {
public:
    int LineHeight(const TFont& font) override { return web::FontHeight(font); }
    int Advance(const TFont& font, const std::string& text) override {
        return web::TextAdvance(font, text);
    }
};

class TWebHelpViewerPeer;
TWebHelpViewerPeer* ShownPeer = nullptr;

class TWebHelpViewerPeer : public THelpViewerPeer, public TWebInputSink {
public:
    explicit TWebHelpViewerPeer(THelpViewer& viewer) : Viewer(viewer), Layout(viewer.Layout()) {
        Parts.Frame = web::CreateElement("div", 0, "tk-help");
        Window = MakeWindowFrame(Parts.Frame);
        Parts.List = web::CreateElement("div", Window.Client, "tk-help-topics");
        Parts.View = web::CreateElement("div", Window.Client, "tk-help-text");
        Parts.Canvas = web::CreateElement("canvas", Parts.View, "tk-help-canvas");
        Spacer = web::CreateElement("div", Parts.View, "");

        // Hidden, not gone, while closed: the text is laid out at the view's width even then.
        // Framed as the page's forms are (the page's style sheet draws their title bar and
        // close box).
        web::SetStyles(Parts.Frame,
                       {{"visibility", "hidden"},
                        {"width", std::to_string(OuterSize.X) + "px"},
                        {"height", std::to_string(OuterSize.Y) + "px"},
                        {"border", std::to_string(TWebWindowFrame::Border) + "px solid #767676"},
                        {"background", web::Css(clBtnFace)},
                        {"box-shadow", "0 2px 10px rgba(0,0,0,.35)"}});
        web::SetBounds(Window.Client, TRect{0, TWebWindowFrame::TitleHeight, ClientWidth,
                                            TWebWindowFrame::TitleHeight + ClientHeight});
        web::SetStyle(Window.Client, "background", web::Css(clBtnFace));
        web::SetBounds(Parts.List, TRect{Gap, Gap, Gap + ListWidth, ClientHeight - Gap});
        web::SetStyles(Parts.List, {{"font", web::Css(TFont{"MS Sans Serif", -11})},
                                    {"border", "1px solid #a0a0a0"},
                                    {"overflow-y", "auto"},
                                    {"background", web::Css(clWindow)}});
        web::SetTabIndex(Parts.List, 0);
        web::SetBounds(Parts.View,
                       TRect{2 * Gap + ListWidth, Gap, ClientWidth - Gap, ClientHeight - Gap});
        web::SetStyles(Parts.View, {{"overflow-x", "hidden"},
                                    {"overflow-y", "scroll"},
                                    {"border", "1px solid #a0a0a0"},
                                    {"background", web::Css(clWindow)}});
        web::SetTabIndex(Parts.View, 0);
        // The canvas stays in view as the text under it scrolls; the spacer below it makes
        // the scroll range the text's height.
        web::SetStyles(Parts.Canvas, {{"position", "sticky"}, {"display", "block"}, {"top", "0"}});
        web::SetStyles(Spacer, {{"position", "static"}, {"width", "1px"}, {"height", "0"}});
        tk_help_wire(Parts.Frame, Parts.List, Parts.View, web::evScroll);
        for (const web::TElement element :
             {Parts.Frame, Parts.List, Parts.View, Parts.Canvas, Window.CloseBox})
            RegisterSink(element, this);
        ShownPeer = this;
    }

    ~TWebHelpViewerPeer() override {
        if (ShownPeer == this)
            ShownPeer = nullptr;
        for (const web::TElement element :
             {Parts.Frame, Parts.List, Parts.View, Parts.Canvas, Window.CloseBox})
            UnregisterSink(element);
        for (const web::TElement element :
             {Window.Title, Window.Caption, Window.CloseBox, Window.Client, Parts.List, Parts.View,
              Parts.Canvas, Spacer})
            web::ForgetElement(element);
        web::DestroyElement(Parts.Frame);
    }

    void ShowFile() override {
        // The help's own title, else the program's.
        const std::string& title = Viewer.File().Title();
        web::SetText(Window.Caption, title.empty() ? Application().Title() : title);
        std::string titles;
        for (const THelpTopic& topic : Viewer.File().Topics())
            titles += (titles.empty() ? "" : "\x1f") + THelpLayout::ListTitle(topic);
        tk_help_topics(Parts.List, titles.c_str());
        LayOut(nullptr); // the topic shown was the last file's
    }

    void ShowCurrent() override {
        const auto& topics = Viewer.File().Topics();
        for (std::size_t i = 0; i < topics.size(); ++i) {
            if (topics[i].Number != Viewer.CurrentTopic())
                continue;
            tk_help_select(Parts.List, static_cast<int>(i), web::Css(clHighlight).c_str(),
                           web::Css(clHighlightText).c_str());
            LayOut(&topics[i]);
        }
    }

    void Raise() override {
        if (!Placed) {
            const TPoint page = web::ViewportSize();
            web::SetStyle(Parts.Frame, "left",
                          std::to_string(std::max(0, (page.X - OuterSize.X) / 2)) + "px");
            web::SetStyle(Parts.Frame, "top",
                          std::to_string(std::max(0, (page.Y - OuterSize.Y) / 2)) + "px");
            Placed = true;
        }
        web::SetStyle(Parts.Frame, "z-index", std::to_string(NextWindowLayer()));
        web::SetStyle(Parts.Frame, "visibility", "visible");
        Shown = true;
        web::Focus(Parts.List);
    }

    void Close() override {
        web::SetStyle(Parts.Frame, "visibility", "hidden");
        Shown = false;
    }

    bool Visible() const override { return Shown; }

    void HandleEvent(const web::TEvent& event) override {
        switch (event.Kind) {
        case web::evKeyDown:
            Viewer.KeyPressed(static_cast<TKeyCode>(event.Button));
            break;
        case web::evClick:
            if (event.Element == Window.CloseBox)
                Close();
            else if (event.Element == Parts.View && event.Button != 0)
                Viewer.GoToTopic(event.Button); // a link
            break;
        case web::evRadio: {
            const auto& topics = Viewer.File().Topics();
            if (event.Element == Parts.List && event.Button >= 0 &&
                static_cast<std::size_t>(event.Button) < topics.size())
                Viewer.GoToTopic(topics[static_cast<std::size_t>(event.Button)].Number);
            break;
        }
        case web::evScroll:
            Paint();
            break;
        default:
            break;
        }
    }

    const TWebHelpParts& Elements() const { return Parts; }

    int ScrollTo(int y) {
        const int reached = tk_help_scroll(Parts.View, std::max(0, y));
        Paint();
        return reached;
    }

private:
    TPoint ViewSize() const {
        int size[2] = {0, 0};
        tk_help_view_size(Parts.View, size);
        return TPoint{size[0], size[1]};
    }

    // Lays the topic out at the view's width, from its start.
    void LayOut(const THelpTopic* topic) {
        const TPoint view = ViewSize();
        TWebHelpMeasurer measurer;
        Layout.LayOut(topic, view.X, measurer);
        web::SetStyle(Spacer, "height",
                      std::to_string(std::max(0, Layout.Height() - view.Y)) + "px");
        // A link's pieces that follow each other on a line are one element: its words and the
        // spaces between them.
        std::vector<int> boxes;
        std::vector<std::string> texts;
        const THelpRun* last = nullptr;
        for (const THelpRun& run : Layout.Runs()) {
            if (run.Link == 0) {
                last = nullptr;
                continue;
            }
            if (last != nullptr && last->Link == run.Link && last->Box.Top == run.Box.Top) {
                boxes[boxes.size() - 3] = run.Box.Right;
                boxes[boxes.size() - 2] = std::max(boxes[boxes.size() - 2], run.Box.Bottom);
                texts.back() += *run.Text;
            } else {
                boxes.insert(boxes.end(),
                             {run.Box.Left, run.Box.Top, run.Box.Right, run.Box.Bottom, run.Link});
                texts.push_back(*run.Text);
            }
            last = &run;
        }
        std::string joined;
        for (std::size_t i = 0; i < texts.size(); ++i)
            joined += (i == 0 ? "" : "\x1f") + texts[i];
        tk_help_links(Parts.View, static_cast<int>(boxes.size() / 5), boxes.data(), joined.c_str(),
                      web::evClick);
        tk_help_scroll(Parts.View, 0);
        Paint();
    }

    // Draws the part of the text in view.
    void Paint() {
        const TPoint view = ViewSize();
        web::SetStyle(Parts.Canvas, "width", std::to_string(view.X) + "px");
        web::SetStyle(Parts.Canvas, "height", std::to_string(view.Y) + "px");
        web::CanvasResize(Parts.Canvas, view.X, view.Y);
        TWebCanvas canvas(Parts.Canvas);
        Layout.Draw(canvas, TRect{0, 0, view.X, view.Y}, tk_help_scroll(Parts.View, -1));
    }

    THelpViewer& Viewer;
    THelpLayout& Layout;
    TWebHelpParts Parts;
    TWebWindowFrame Window; // the title bar and client area in Parts.Frame
    web::TElement Spacer = 0;
    bool Placed = false;
    bool Shown = false;
};

} // namespace

const TWebHelpParts* WebHelpParts() {
    return ShownPeer != nullptr ? &ShownPeer->Elements() : nullptr;
}

int ScrollWebHelpTo(int y) {
    return ShownPeer != nullptr ? ShownPeer->ScrollTo(y) : 0;
}

std::unique_ptr<THelpViewerPeer> MakeHelpViewerPeer(THelpViewer& viewer) {
    return std::make_unique<TWebHelpViewerPeer>(viewer);
}

} // namespace tk
