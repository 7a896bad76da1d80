// The test driver on the page: real DOM events (mouse, keyboard, typed text) dispatched on
// the elements, where the backend's listeners queue them as a player's input, then run by
// the loop; the registry of modal runs; grabs that are the browser's own screenshots.
#include "toolkit/TestDriver.h"

#include "toolkit/Application.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "toolkit/Png.h"
#include "toolkit/TestDriverShared.h"
#include "toolkit/web/WebPeer.h"
#include "toolkit/web/WebTestDriver.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// The page's JavaScript is kept as written: the formatter would take it for C++.
// clang-format off

// The driver's half on the page: which element each mouse button was pressed on (a release
// and the movements meanwhile go there, as the other platforms' implicit grab sends them),
// the buttons held, and what a browser does by default for the events a script dispatches
// (which it never does for them itself: focus on a press, a click after press and release,
// Space on a button, the arrows in a radio group, typed text; the page moves Tab's focus
// itself).
EM_JS(void, tkd_init, (), {
    if (Module.tkd) return;
    var d = Module.tkd = { pressed: [null, null, null], held: 0 };
    // TMouseButton (left, right, middle) as the DOM numbers them.
    d.button = [0, 2, 1];
    d.bit = [1, 2, 4];
    d.shown = function (el) { return !!el && el.isConnected && el.getClientRects().length > 0; };
    // The element a point falls on inside `el`: its innermost shown child there that takes
    // the pointer (later siblings lie above earlier ones), else `el`.
    d.deepest = function (el, x, y) {
        for (var i = el.children.length - 1; i >= 0; i--) {
            var c = el.children[i];
            if (!d.shown(c) || !d.takesPointer(c)) continue;
            var r = c.getBoundingClientRect();
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return d.deepest(c, x, y);
        }
        return el;
    };
    // A point in an element's own coordinates (inside its border) on the page.
    d.point = function (el, x, y) {
        var r = el.getBoundingClientRect();
        return [r.left + el.clientLeft + x, r.top + el.clientTop + y];
    };
    d.takesPointer = function (el) {
        return getComputedStyle(el).pointerEvents !== 'none';
    };
    // Where a point of `el` is hit: inside it, or, when it takes no pointer (disabled), in
    // what lies below it.
    d.hit = function (el, x, y) {
        var from = el;
        while (from.parentElement && !d.takesPointer(from)) from = from.parentElement;
        if (from === el) return d.deepest(el, x, y);
        var under = d.deepest(from, x, y);
        return el.contains(under) ? from : under;
    };
    // A disabled control gets no mouse events at all.
    d.mouse = function (type, target, p, button) {
        if (target.disabled) return false;
        var e = new MouseEvent(type, { bubbles: true, cancelable: true, composed: true, view: window,
            clientX: p[0], clientY: p[1], button: d.button[button], buttons: d.held, detail: 1 });
        return target.dispatchEvent(e);
    };
    d.focusable = function (el) {
        return el.closest('button:not([disabled]), input:not([disabled]), [tabindex]');
    };
    d.scope = function (el) {
        return (el && el.closest && el.closest('.tk-form, dialog')) || document.body;
    };
    d.radios = function (radio) {
        var group = d.scope(radio).querySelectorAll('input[type=radio]');
        return Array.prototype.filter.call(group, function (r) { return r.name === radio.name && !r.disabled; });
    };
    d.keyTarget = function () {
        var active = document.activeElement;
        return active && active !== document.documentElement ? active : document.body;
    };
});

EM_JS(void, tkd_press, (int h, int button, int x, int y), {
    var d = Module.tkd, el = Module.tk.els[h];
    if (!el) return;
    var p = d.point(el, x, y), target = d.hit(el, p[0], p[1]);
    d.pressed[button] = target;
    d.held |= d.bit[button];
    if (d.mouse('mousedown', target, p, button)) {
        var focus = d.focusable(target);
        if (focus) focus.focus({ preventScroll: true });
    }
});

EM_JS(void, tkd_release, (int h, int button, int x, int y), {
    var d = Module.tkd, el = Module.tk.els[h];
    if (!el) return;
    var p = d.point(el, x, y), under = d.hit(el, p[0], p[1]);
    var target = d.pressed[button] || under;
    d.pressed[button] = null;
    d.held &= ~d.bit[button];
    d.mouse('mouseup', target, p, button);
    // The click goes where press and release meet: the innermost element holding both.
    if (button !== 0) return;
    var common = target;
    while (common && !common.contains(under)) common = common.parentElement;
    if (common && target.isConnected) d.mouse('click', common, p, button);
});

EM_JS(void, tkd_move, (int h, int x, int y), {
    var d = Module.tkd, el = Module.tk.els[h];
    if (!el) return;
    var p = d.point(el, x, y);
    var target = d.pressed[0] || d.pressed[1] || d.pressed[2] || d.hit(el, p[0], p[1]);
    d.mouse('mousemove', target, p, 0);
});

// A key pressed and released on the element (or the focused one), with the browser's own
// default actions for a key a script sends.
EM_JS(void, tkd_key, (int h, const char* keyName, const char* codeName, int location), {
    var d = Module.tkd, key = UTF8ToString(keyName), code = UTF8ToString(codeName);
    var target = h ? Module.tk.els[h] : d.keyTarget();
    if (!target) return;
    var init = { key: key, code: code, location: location, bubbles: true, cancelable: true, composed: true, view: window };
    var taken = !target.dispatchEvent(new KeyboardEvent('keydown', init));
    if (!taken && target.type === 'radio' && /^Arrow/.test(key)) {
        var group = d.radios(target), i = group.indexOf(target);
        if (group.length && i >= 0) {
            var step = key === 'ArrowLeft' || key === 'ArrowUp' ? group.length - 1 : 1;
            var next = group[(i + step) % group.length];
            next.focus({ preventScroll: true });
            next.checked = true;
            next.dispatchEvent(new Event('input', { bubbles: true }));
            next.dispatchEvent(new Event('change', { bubbles: true }));
        }
    }
    var released = (target.isConnected ? target : d.keyTarget()).dispatchEvent(new KeyboardEvent('keyup', init));
    var space = key === ' ' && released && !taken && target.isConnected && !target.disabled;
    if (space && (target.tagName === 'BUTTON' || (target.type === 'radio' && !target.checked)))
        target.click();
});

// One character typed into the focused element: its key, and in an edit its text where
// the caret is, as long as the edit's longest text allows.
EM_JS(void, tkd_type, (const char* text), {
    var d = Module.tkd, ch = UTF8ToString(text), target = d.keyTarget();
    var init = { key: ch, bubbles: true, cancelable: true, composed: true, view: window };
    var taken = !target.dispatchEvent(new KeyboardEvent('keydown', init));
    var edit = target.tagName === 'INPUT' && ['text', 'search', 'password'].indexOf(target.type) >= 0 &&
        !target.disabled && !target.readOnly;
    if (!taken && edit) {
        var begin = target.selectionStart, end = target.selectionEnd, v = target.value;
        var room = target.maxLength < 0 || v.length - (end - begin) + ch.length <= target.maxLength;
        var before = new InputEvent('beforeinput', { inputType: 'insertText', data: ch, bubbles: true, cancelable: true, composed: true });
        if (room && target.dispatchEvent(before)) {
            target.value = v.slice(0, begin) + ch + v.slice(end);
            target.setSelectionRange(begin + ch.length, begin + ch.length);
            target.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: ch, bubbles: true, composed: true }));
        }
    }
    target.dispatchEvent(new KeyboardEvent('keyup', init));
});

// Handles of the page's elements (0: none).
EM_JS(int, tkd_focused, (), {
    var el = document.activeElement;
    while (el && el.tkHandle === undefined) el = el.parentElement;
    return el ? el.tkHandle : 0;
});

EM_JS(int, tkd_find, (int h, const char* selector), {
    var el = Module.tk.els[h], found = el && el.querySelector(UTF8ToString(selector));
    return found && found.tkHandle !== undefined ? found.tkHandle : 0;
});

EM_JS(int, tkd_shown, (int h), { return Module.tkd.shown(Module.tk.els[h]) ? 1 : 0; });

EM_JS(int, tkd_usable, (int h), {
    var el = Module.tk.els[h];
    return Module.tkd.shown(el) && !el.disabled ? 1 : 0;
});

EM_JS(void, tkd_size, (int h, int* out), {
    var el = Module.tk.els[h];
    HEAP32[out >> 2] = el ? el.clientWidth : 0;
    HEAP32[(out >> 2) + 1] = el ? el.clientHeight : 0;
});

// Texts of the page as malloc'ed UTF-8 for the caller to free: an element's text, an edit's
// value, and the shown texts of a selector's elements inside one, each ended by a 0x1f.
EM_JS(char*, tkd_text, (int h, int what), {
    var el = Module.tk.els[h], text = "";
    if (el) text = what === 1 ? el.value : what === 2 ? String(el.maxLength) : el.textContent;
    var size = lengthBytesUTF8(text) + 1, out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(char*, tkd_texts, (int h, const char* selector), {
    var el = Module.tk.els[h], text = "";
    if (el) {
        var all = el.querySelectorAll(UTF8ToString(selector));
        for (var i = 0; i < all.length; i++)
            if (Module.tkd.shown(all[i]) && all[i].textContent) text += all[i].textContent + String.fromCharCode(31);
    }
    var size = lengthBytesUTF8(text) + 1, out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// The close request of a standard window (a <dialog>): its cancel, then its close, as Esc
// does on a page.
EM_JS(void, tkd_cancel, (int h), {
    var el = Module.tk.els[h];
    if (!el) return;
    if (el.dispatchEvent(new Event('cancel', { cancelable: true })) && el.open) el.close();
});

// What the screen shows of an element, its border included or (`inner`) inside it: a
// screenshot the page's driver takes of that rectangle (the page goes on drawing while the
// C++ code waits for it). Returns the PNG's bytes (malloc'ed, for the caller to free) and
// their count in *size.
EM_ASYNC_JS(unsigned char*, tkd_grab, (int h, int inner, int* size), {
    HEAP32[size >> 2] = 0;
    var el = Module.tk.els[h];
    if (!Module.tkd.shown(el)) return 0;
    // The browser's screenshot draws a new frame of the page as it is now.
    var r = el.getBoundingClientRect();
    var rect = inner ? { x: r.left + el.clientLeft, y: r.top + el.clientTop, width: el.clientWidth, height: el.clientHeight }
                     : { x: r.left, y: r.top, width: r.width, height: r.height };
    if (rect.width <= 0 || rect.height <= 0) return 0;
    rect.x += window.scrollX;
    rect.y += window.scrollY;
    var reply = await fetch('/grab', { method: 'POST', body: JSON.stringify(rect) });
    if (!reply.ok) return 0;
    var bytes = new Uint8Array(await reply.arrayBuffer());
    var out = _malloc(bytes.length);
    HEAPU8.set(bytes, out);
    HEAP32[size >> 2] = bytes.length;
    return out;
});

// The processor time the page's main thread has used, in ms, as the page's driver reads it
// from the browser; below 0 when no driver answers.
EM_ASYNC_JS(double, tkd_cpu, (), {
    try {
        var reply = await fetch('/cpu', { method: 'POST' });
        return reply.ok ? parseFloat(await reply.text()) : -1;
    } catch (e) {
        return -1;
    }
});

// clang-format on

using namespace tk;

void Init() {
    static bool done = false;
    if (!done) {
        tkd_init();
        done = true;
    }
}

// The element a control's coordinates are in: a form's client area, else its element.
web::TElement ElementOf(const TControl& control) {
    const TWebElementPeer* peer = WebPeerOf(control);
    if (peer == nullptr)
        return 0;
    return dynamic_cast<const TForm*>(&control) != nullptr ? peer->Container() : peer->Element();
}

std::string Take(char* text) {
    std::string taken = text != nullptr ? text : "";
    std::free(text);
    return taken;
}

// Lets the input just dispatched reach the program, as the other platforms' drivers run the
// messages they post.
void RunInput() {
    RunLoopOnce(0);
}

const TWebModal* TopModal() {
    const std::vector<TWebModal*>& runs = ModalRuns();
    if (runs.empty() || runs.back()->Frame == 0 || tkd_shown(runs.back()->Frame) == 0)
        return nullptr;
    return runs.back();
}

// The element a modal window's grab and texts come from: a form's client area, a standard
// window's own element.
web::TElement ModalElement(const TWebModal& modal) {
    return modal.Form != nullptr ? ElementOf(*modal.Form) : modal.Frame;
}

void ClickElement(web::TElement element) {
    Init();
    int size[2] = {0, 0};
    tkd_size(element, size);
    tkd_press(element, mbLeft, size[0] / 2, size[1] / 2);
    RunInput();
    tkd_release(element, mbLeft, size[0] / 2, size[1] / 2);
    RunInput();
}

std::string WithoutMnemonics(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

struct TKeyName {
    const char* Key;
    const char* Code;
    int Location;
};

TKeyName NameOf(TestDriver::TKey key) {
    switch (key) {
    case TestDriver::vkReturn:
        return {"Enter", "Enter", 0};
    case TestDriver::vkKeypadEnter:
        return {"Enter", "NumpadEnter", 3};
    case TestDriver::vkEscape:
        return {"Escape", "Escape", 0};
    case TestDriver::vkTab:
        return {"Tab", "Tab", 0};
    case TestDriver::vkSpace:
        return {" ", "Space", 0};
    case TestDriver::vkLeft:
        return {"ArrowLeft", "ArrowLeft", 0};
    case TestDriver::vkRight:
        return {"ArrowRight", "ArrowRight", 0};
    case TestDriver::vkUp:
        return {"ArrowUp", "ArrowUp", 0};
    case TestDriver::vkDown:
        return {"ArrowDown", "ArrowDown", 0};
    }
    return {"", "", 0};
}

void KeyTo(web::TElement element, TestDriver::TKey key) {
    Init();
    const TKeyName name = NameOf(key);
    tkd_key(element, name.Key, name.Code, name.Location);
    RunInput();
}

} // namespace

namespace tk::TestDriver {

namespace {

// A screenshot of the element (`inner`: inside its border), opaque.
TBitmap Screenshot(web::TElement element, bool inner) {
    if (element == 0)
        return TBitmap();
    Init();
    RepaintAll();
    int size = 0;
    // The screenshot is the browser's work, not the program's.
    const double start = web::Now();
    unsigned char* png = tkd_grab(element, inner ? 1 : 0, &size);
    web::CountPause(web::Now() - start);
    TBitmap shot;
    const bool decoded = png != nullptr && DecodePng(png, static_cast<std::size_t>(size), shot);
    std::free(png);
    if (!decoded || shot.Empty())
        return TBitmap();
    std::vector<std::uint32_t> pixels(shot.Bits(), shot.Bits() + static_cast<std::size_t>(shot.Width()) * shot.Height());
    for (std::uint32_t& pixel : pixels)
        pixel |= 0xFF000000u;
    TBitmap opaque;
    opaque.Assign(shot.Width(), shot.Height(), std::move(pixels), false);
    return opaque;
}

} // namespace

TBitmap ScreenPixelsOf(web::TElement element) {
    return Screenshot(element, true);
}

// The page is its own screen; the test driver's page gives it a fixed size at scale 1.
void PrepareTestDisplay() {
    InstallHooks();
}

void MousePress(TControl& control, TMouseButton button, int x, int y) {
    Init();
    tkd_press(ElementOf(control), button, x, y);
    RunInput();
}

void MouseRelease(TControl& control, TMouseButton button, int x, int y) {
    Init();
    tkd_release(ElementOf(control), button, x, y);
    RunInput();
}

void MouseMove(TControl& control, int x, int y) {
    Init();
    tkd_move(ElementOf(control), x, y);
    RunInput();
}

void Key(TKey key) {
    KeyTo(0, key);
}

void Key(TControl& control, TKey key) {
    const TWebElementPeer* peer = WebPeerOf(control);
    KeyTo(peer != nullptr ? peer->Element() : 0, key);
}

void TypeText(const std::string& text) {
    Init();
    // One character at a time: a lead byte and its continuation bytes.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        tkd_type(text.substr(i, end - i).c_str());
        RunInput();
        i = end;
    }
}

void ProcessEvents() {
    RunLoopOnce(0);
}

// A page cannot read its own processor time (std::clock counts the page's wall time): the
// browser's reading of its main thread's comes through the page's driver; without one, the
// time the program ran, all but its pauses, stands in.
double ProcessorTimeMs() {
    const double cpu = tkd_cpu();
    return cpu >= 0 ? cpu : web::Now() - web::PausedMs();
}

std::shared_ptr<void> Poll(std::function<void()> poll, int ms) {
    return EveryMs(std::move(poll), ms);
}

void CloseWindow(TForm& form) {
    const TWebElementPeer* peer = WebPeerOf(form);
    if (peer == nullptr)
        return;
    if (const web::TElement closeBox = tkd_find(peer->Element(), ".tk-close"))
        ClickElement(closeBox);
}

TControl* FocusedControl() {
    Init();
    return web::ControlOf(tkd_focused());
}

bool ModalOpen() {
    return TopModal() != nullptr;
}

std::string ModalCaption() {
    const TWebModal* modal = TopModal();
    if (modal == nullptr)
        return std::string();
    if (!modal->Caption.empty())
        return modal->Caption;
    const web::TElement caption = tkd_find(modal->Frame, ".tk-caption");
    return caption != 0 ? Take(tkd_text(caption, 0)) : std::string();
}

std::string ModalName() {
    const TWebModal* modal = TopModal();
    return modal != nullptr ? modal->Name : std::string();
}

TForm* ModalForm() {
    const TWebModal* modal = TopModal();
    return modal != nullptr ? modal->Form : nullptr;
}

std::vector<std::string> ModalTexts() {
    const TWebModal* modal = TopModal();
    if (modal == nullptr)
        return {};
    if (modal->Form == nullptr)
        return modal->Texts;
    // A form's texts are its labels'.
    std::vector<std::string> texts;
    const std::string all = Take(tkd_texts(modal->Frame, ".tk-label"));
    for (std::size_t start = 0, end; (end = all.find('\x1f', start)) != std::string::npos;
         start = end + 1)
        texts.push_back(all.substr(start, end - start));
    return texts;
}

std::string ModalEditText() {
    const TWebModal* modal = TopModal();
    return modal != nullptr && modal->Edit != 0 ? Take(tkd_text(modal->Edit, 1)) : std::string();
}

int ModalEditMaxLength() {
    const TWebModal* modal = TopModal();
    if (modal == nullptr || modal->Edit == 0)
        return 0;
    return modal->EditMaxLength > 0 ? modal->EditMaxLength
                                    : std::atoi(Take(tkd_text(modal->Edit, 2)).c_str());
}

bool PressModalButton(const std::string& caption) {
    const TWebModal* modal = TopModal();
    if (modal == nullptr)
        return false;
    // Matched as written, or without mnemonic marks where the platform adds them ("&OK").
    const auto matches = [&](const std::string& shown) {
        return shown == caption || WithoutMnemonics(shown) == WithoutMnemonics(caption);
    };
    web::TElement chosen = 0;
    for (const TWebModal::TButton& button : modal->Buttons) {
        if (chosen == 0 && matches(button.Caption) && tkd_usable(button.Element) != 0)
            chosen = button.Element;
    }
    // A form's buttons are its bitmap buttons, at any depth, their captions shown without
    // the marks.
    const std::function<void(const TWinControl&)> search = [&](const TWinControl& parent) {
        for (const TControl* control : parent.Controls()) {
            const TWebElementPeer* peer = WebPeerOf(*control);
            const web::TElement text =
                peer != nullptr && dynamic_cast<const TBitBtn*>(control) != nullptr
                    ? tkd_find(peer->Element(), ".tk-caption")
                    : 0;
            if (chosen == 0 && text != 0 && tkd_usable(peer->Element()) != 0 &&
                matches(Take(tkd_text(text, 0))))
                chosen = peer->Element();
            if (const auto* inner = dynamic_cast<const TWinControl*>(control))
                search(*inner);
        }
    };
    if (chosen == 0 && modal->Form != nullptr)
        search(*modal->Form);
    if (chosen == 0)
        return false;
    ClickElement(chosen);
    return true;
}

void CloseModal() {
    const TWebModal* modal = TopModal();
    if (modal == nullptr)
        return;
    if (modal->Form != nullptr) {
        CloseWindow(*modal->Form);
        return;
    }
    if (const web::TElement closeBox = tkd_find(modal->Frame, ".tk-close")) {
        ClickElement(closeBox);
        return;
    }
    tkd_cancel(modal->Frame);
    RunInput();
}

void MarkModal() {
    if (TopModal() != nullptr)
        ModalRuns().back()->Marked = true;
}

bool ModalMarked() {
    const TWebModal* modal = TopModal();
    return modal != nullptr && modal->Marked;
}

TBitmap GrabModal() {
    const TWebModal* modal = TopModal();
    return modal != nullptr ? ScreenPixelsOf(ModalElement(*modal)) : TBitmap();
}

// A control as a whole, its border included (a button's is part of its look).
TBitmap Grab(const TControl& control) {
    return Screenshot(ElementOf(control), false);
}

bool HintShown() {
    std::string text;
    return web::ShownHint(text);
}

std::string HintText() {
    std::string text;
    web::ShownHint(text);
    return text;
}

void ShowHint(TControl& control, const std::string& text) {
    const TWebElementPeer* peer = WebPeerOf(control);
    if (peer != nullptr)
        web::ShowHint(peer->Element(), text);
}

} // namespace tk::TestDriver
