// The web backend's test driver for the help window: its topic list, its links clicked as
// the player clicks them, its scrolling, and its pixels.
#include "toolkit/Application.h"
#include "toolkit/Help.h"
#include "toolkit/HelpView.h"
#include "toolkit/TestDriver.h"
#include "toolkit/TestDriverShared.h"
#include "toolkit/web/WebHelp.h"
#include "toolkit/web/WebTestDriver.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// clang-format off

// The list's item texts, each ended by a 0x1f (malloc'ed, for the caller to free).
EM_JS(char*, tkh_titles, (int list), {
    var l = Module.tk.els[list], text = "";
    for (var i = 0; i < l.children.length; i++) text += l.children[i].textContent + String.fromCharCode(31);
    var size = lengthBytesUTF8(text) + 1, out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// A left button's press, release and click at a point of the element, on what is shown there
// (a link over it, say), as the pointer gives them.
EM_JS(void, tkh_click, (int h, int x, int y), {
    var el = Module.tk.els[h], r = el.getBoundingClientRect();
    var cx = r.left + el.clientLeft + x, cy = r.top + el.clientTop + y;
    var target = document.elementFromPoint(cx, cy) || el;
    var at = { clientX: cx, clientY: cy, button: 0, bubbles: true, cancelable: true, composed: true, view: window };
    at.buttons = 1;
    target.dispatchEvent(new MouseEvent('mousedown', at));
    at.buttons = 0;
    target.dispatchEvent(new MouseEvent('mouseup', at));
    target.dispatchEvent(new MouseEvent('click', at));
});

// clang-format on

} // namespace

namespace tk::TestDriver {

TBitmap GrabHelp() {
    const TWebHelpParts* parts = WebHelpParts();
    const THelpViewer* viewer = ApplicationExists() ? Application().HelpViewer() : nullptr;
    if (parts == nullptr || viewer == nullptr || !viewer->Visible())
        return TBitmap();
    return ScreenPixelsOf(parts->Frame);
}

std::vector<std::string> HelpTopicTitles() {
    std::vector<std::string> titles;
    const TWebHelpParts* parts = WebHelpParts();
    if (parts == nullptr)
        return titles;
    char* text = tkh_titles(parts->List);
    const std::string all = text;
    std::free(text);
    for (std::size_t from = 0, end; (end = all.find('\x1f', from)) != std::string::npos;
         from = end + 1)
        titles.push_back(all.substr(from, end - from));
    return titles;
}

bool ClickHelpLink(int topic) {
    const TWebHelpParts* parts = WebHelpParts();
    const THelpRun* link = FirstHelpLinkTo(topic);
    if (parts == nullptr || link == nullptr)
        return false;
    // Scrolled into view, then clicked in its middle.
    const int scroll = ScrollWebHelpTo(link->Box.Top - THelpLayout::Margin);
    tkh_click(parts->Canvas, (link->Box.Left + link->Box.Right) / 2,
              (link->Box.Top + link->Box.Bottom) / 2 - scroll);
    ProcessEvents();
    return true;
}

void ScrollHelpToEnd() {
    if (const TWebHelpParts* parts = WebHelpParts(); parts != nullptr) {
        const THelpViewer* viewer = Application().HelpViewer();
        ScrollWebHelpTo(viewer != nullptr ? viewer->Layout().Height() : 0);
    }
    ProcessEvents();
}

} // namespace tk::TestDriver
