// The page's side of the web backend: every element the controls show, kept by handle in
// the page's script, and the listeners that queue the player's input for the loop.
#include "toolkit/web/WebPage.h"

#include "toolkit/Bitmap.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace {

// The page's JavaScript is kept as written: the formatter would take it for C++.
// clang-format off

// The page's half: a table of elements by handle, a queue of input and the wake-up of a
// paused loop. Made on the first call.
EM_JS(void, tk_page_init, (), {
    if (Module.tk) return;
    var tk = Module.tk = { els: [null], free: [], events: [], wake: null, measure: null };
    tk.push = function (e) {
        tk.events.push(e);
        if (tk.wake) { var w = tk.wake; tk.wake = null; w(); }
    };
    tk.key = function (k) {
        switch (k) {
        case 'ArrowLeft': return 1; case 'ArrowRight': return 2;
        case 'ArrowUp': return 3; case 'ArrowDown': return 4;
        case 'Enter': case 'NumpadEnter': return 5; case 'Escape': return 6;
        default: return 0;
        }
    };
    tk.handleOf = function (el) {
        while (el && el.tkHandle === undefined) el = el.parentElement;
        return el ? el.tkHandle : 0;
    };
    tk.at = function (el, e) {
        var r = el.getBoundingClientRect();
        return [Math.floor(e.clientX - r.left - el.clientLeft), Math.floor(e.clientY - r.top - el.clientTop)];
    };
    document.addEventListener('keydown', function (e) {
        var code = tk.key(e.key);
        // Enter and Esc are the form's to decide, not the focused button's.
        if (code === 5 || code === 6 || (code >= 1 && code <= 4 && e.target.tagName !== 'INPUT'))
            e.preventDefault();
        tk.push([5, tk.handleOf(document.activeElement), code, 0, 0, 0]);
    });
    document.body.style.margin = '0';
    document.body.style.background = '#3a6ea5';
    document.body.style.position = 'relative';
});

EM_JS(int, tk_create, (const char* tag, int parent, const char* cls), {
    var tk = Module.tk;
    var el = document.createElement(UTF8ToString(tag));
    el.className = UTF8ToString(cls);
    el.style.position = 'absolute';
    el.style.boxSizing = 'border-box';
    el.style.margin = '0';
    el.style.padding = '0';
    el.style.overflow = 'hidden';
    // The toolkit draws its own focus (a grid's focused cell): no page's outline over it.
    if (el.tagName === 'CANVAS') el.style.outline = 'none';
    var h = tk.free.length ? tk.free.pop() : tk.els.length;
    tk.els[h] = el;
    el.tkHandle = h;
    (parent ? tk.els[parent] : document.body).appendChild(el);
    var mouse = function (kind) {
        return function (e) {
            var p = tk.at(el, e);
            tk.push([kind, h, e.button === 2 ? 1 : e.button === 1 ? 2 : 0, p[0], p[1], e.buttons]);
            if (kind !== 4) e.stopPropagation();
        };
    };
    if (el.tagName === 'CANVAS' || el.tagName === 'DIV') {
        el.addEventListener('mousedown', mouse(2));
        el.addEventListener('mouseup', mouse(3));
        el.addEventListener('mousemove', mouse(4));
        el.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    }
    if (el.tagName === 'INPUT') {
        el.addEventListener('change', function () { tk.push([6, h, 0, 0, 0, 0]); });
        el.addEventListener('mousedown', function (e) { e.stopPropagation(); });
    }
    if (el.tagName === 'BUTTON') {
        el.addEventListener('click', function (e) { e.stopPropagation(); tk.push([1, h, 0, 0, 0, 0]); });
    }
    return h;
});

EM_JS(void, tk_destroy, (int h), {
    var tk = Module.tk, el = tk.els[h];
    if (!el) return;
    el.remove();
    tk.els[h] = null;
    tk.free.push(h);
});

EM_JS(void, tk_forget, (int h), {
    var tk = Module.tk;
    if (!tk.els[h]) return;
    tk.els[h] = null;
    tk.free.push(h);
});

EM_JS(void, tk_input_type, (int h, const char* type, const char* name), {
    var el = Module.tk.els[h];
    el.type = UTF8ToString(type);
    el.name = UTF8ToString(name);
});

EM_JS(void, tk_checked, (int h, int checked), { Module.tk.els[h].checked = !!checked; });

EM_JS(void, tk_bounds, (int h, int l, int t, int w, int ht), {
    var s = Module.tk.els[h].style;
    s.left = l + 'px'; s.top = t + 'px'; s.width = w + 'px'; s.height = ht + 'px';
});

EM_JS(void, tk_shown, (int h, int shown), {
    Module.tk.els[h].style.display = shown ? "" : 'none';
});

EM_JS(void, tk_text, (int h, const char* text), {
    Module.tk.els[h].textContent = UTF8ToString(text);
});

EM_JS(void, tk_style, (int h, const char* prop, const char* value), {
    Module.tk.els[h].style.setProperty(UTF8ToString(prop), UTF8ToString(value));
});

EM_JS(void, tk_enabled, (int h, int enabled), {
    var el = Module.tk.els[h];
    if ('disabled' in el) el.disabled = !enabled;
    el.style.pointerEvents = enabled ? "" : 'none';
});

EM_JS(void, tk_title, (int h, const char* title), {
    Module.tk.els[h].title = UTF8ToString(title);
});

EM_JS(void, tk_focus, (int h), {
    var el = Module.tk.els[h];
    if (!el.hasAttribute('tabindex') && el.tagName !== 'BUTTON' && el.tagName !== 'INPUT') el.tabIndex = -1;
    el.focus({ preventScroll: true });
});

EM_JS(void, tk_tabindex, (int h, int index), { Module.tk.els[h].tabIndex = index; });

EM_JS(int, tk_has_focus, (int h), {
    var el = Module.tk.els[h];
    return el && el.contains(document.activeElement) ? 1 : 0;
});

EM_JS(void, tk_canvas_resize, (int h, int w, int ht), {
    var c = Module.tk.els[h];
    if (c.width !== w) c.width = w;
    if (c.height !== ht) c.height = ht;
});

EM_JS(void, tk_canvas_fill, (int h, int l, int t, int r, int b, int cl, int ct, int cr, int cb, const char* color), {
    var g = Module.tk.els[h].getContext('2d');
    g.save();
    if (cr > cl && cb > ct) { g.beginPath(); g.rect(cl, ct, cr - cl, cb - ct); g.clip(); }
    g.fillStyle = UTF8ToString(color);
    g.fillRect(l, t, r - l, b - t);
    g.restore();
});

EM_JS(void, tk_canvas_text, (int h, int x, int y, const char* text, const char* font, const char* color, int cl, int ct, int cr, int cb), {
    var g = Module.tk.els[h].getContext('2d');
    g.save();
    if (cr > cl && cb > ct) { g.beginPath(); g.rect(cl, ct, cr - cl, cb - ct); g.clip(); }
    g.font = UTF8ToString(font);
    g.fillStyle = UTF8ToString(color);
    g.textBaseline = 'top';
    g.fillText(UTF8ToString(text), x, y);
    g.restore();
});

// The bitmap's pixels (RGBA bytes) composed over what the canvas shows.
EM_JS(void, tk_canvas_bitmap, (int h, int x, int y, int w, int ht, const unsigned char* rgba, int cl, int ct, int cr, int cb), {
    var tk = Module.tk;
    var g = tk.els[h].getContext('2d');
    var scratch = tk.scratch || (tk.scratch = document.createElement('canvas'));
    scratch.width = w; scratch.height = ht;
    var sg = scratch.getContext('2d');
    var data = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + w * ht * 4)), w, ht);
    sg.putImageData(data, 0, 0);
    g.save();
    if (cr > cl && cb > ct) { g.beginPath(); g.rect(cl, ct, cr - cl, cb - ct); g.clip(); }
    g.imageSmoothingEnabled = false;
    g.drawImage(scratch, x, y);
    g.restore();
});

// The dotted focus rectangle: every other pixel along the inside of the rectangle inverted.
EM_JS(void, tk_canvas_focus, (int h, int l, int t, int r, int b), {
    var c = Module.tk.els[h];
    l = Math.max(0, l); t = Math.max(0, t); r = Math.min(c.width, r); b = Math.min(c.height, b);
    if (r <= l || b <= t) return;
    var g = c.getContext('2d'), w = r - l, ht = b - t;
    var d = g.getImageData(l, t, w, ht), p = d.data;
    var flip = function (x, y) {
        if ((x + y) % 2) return;
        var i = (y * w + x) * 4;
        p[i] = 255 - p[i]; p[i + 1] = 255 - p[i + 1]; p[i + 2] = 255 - p[i + 2];
    };
    for (var x = 0; x < w; x++) { flip(x, 0); if (ht > 1) flip(x, ht - 1); }
    for (var y = 1; y < ht - 1; y++) { flip(0, y); if (w > 1) flip(w - 1, y); }
    g.putImageData(d, l, t);
});

EM_JS(void, tk_canvas_clear, (int h), {
    var c = Module.tk.els[h];
    c.getContext('2d').clearRect(0, 0, c.width, c.height);
});

EM_JS(int, tk_viewport, (int which), {
    return which ? window.innerHeight : window.innerWidth;
});

EM_JS(void, tk_call, (const char* what, const char* arg), {
    var a = UTF8ToString(arg);
    switch (UTF8ToString(what)) {
    case 'open': window.open(a, '_blank', 'noopener'); break;
    case 'alert': window.alert(a); break;
    case 'page-title': document.title = a; break;
    }
});

EM_JS(int, tk_confirm, (const char* text), { return window.confirm(UTF8ToString(text)) ? 1 : 0; });

// The text the player typed (malloc'ed, for the caller to free), or null when cancelled.
EM_JS(char*, tk_prompt, (const char* text, const char* value), {
    var answer = window.prompt(UTF8ToString(text), UTF8ToString(value));
    if (answer === null) return 0;
    var size = lengthBytesUTF8(answer) + 1, out = _malloc(size);
    stringToUTF8(answer, out, size);
    return out;
});

// Width and height of a text: each line's advance, the lines broken at spaces to fit
// `wrap` when it is above 0; the height is the font's line cell times the lines.
EM_JS(void, tk_measure, (const char* font, const char* text, int wrap, int* out), {
    var tk = Module.tk;
    var c = tk.measure || (tk.measure = document.createElement('canvas').getContext('2d'));
    c.font = UTF8ToString(font);
    var m = c.measureText('Hg');
    var line = Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
    var paragraphs = UTF8ToString(text).split('\n');
    var lines = 0, width = 0;
    paragraphs.forEach(function (p) {
        if (wrap <= 0) { width = Math.max(width, Math.ceil(c.measureText(p).width)); lines++; return; }
        var words = p.split(' '), current = "";
        words.forEach(function (word) {
            var tried = current ? current + ' ' + word : word;
            if (current && c.measureText(tried).width > wrap) {
                width = Math.max(width, Math.ceil(c.measureText(current).width)); lines++;
                current = word;
            } else current = tried;
        });
        width = Math.max(width, Math.ceil(c.measureText(current).width)); lines++;
    });
    HEAP32[out >> 2] = width;
    HEAP32[(out >> 2) + 1] = line * lines;
});

EM_JS(int, tk_next_event, (int* out), {
    var e = Module.tk.events.shift();
    if (!e) return 0;
    for (var i = 0; i < 6; i++) HEAP32[(out >> 2) + i] = e[i];
    return 1;
});

EM_ASYNC_JS(void, tk_pause, (int ms), {
    var tk = Module.tk;
    if (tk.events.length) return;
    await new Promise(function (resolve) {
        var timer = setTimeout(function () { tk.wake = null; resolve(); }, ms);
        tk.wake = function () { clearTimeout(timer); resolve(); };
    });
});

EM_JS(double, tk_now, (), { return performance.now(); });

// clang-format on

std::unordered_map<int, tk::TControl*>& Controls() {
    static std::unordered_map<int, tk::TControl*> controls;
    return controls;
}

void InitOnce() {
    static bool done = false;
    if (!done) {
        tk_page_init();
        done = true;
    }
}

} // namespace

namespace tk::web {

TElement CreateElement(const char* tag, TElement parent, const char* className) {
    InitOnce();
    return tk_create(tag, parent, className);
}
void DestroyElement(TElement element) {
    tk_destroy(element);
}
void ForgetElement(TElement element) {
    tk_forget(element);
}
void SetInputType(TElement input, const char* type, const std::string& name) {
    tk_input_type(input, type, name.c_str());
}
void SetChecked(TElement input, bool checked) {
    tk_checked(input, checked ? 1 : 0);
}
void SetBounds(TElement element, const TRect& b) {
    tk_bounds(element, b.Left, b.Top, b.Width(), b.Height());
}
void SetShown(TElement element, bool shown) {
    tk_shown(element, shown ? 1 : 0);
}
void SetText(TElement element, const std::string& text) {
    tk_text(element, text.c_str());
}
void SetStyle(TElement element, const char* property, const std::string& value) {
    tk_style(element, property, value.c_str());
}
void SetStyles(TElement element, std::initializer_list<TStyle> styles) {
    for (const TStyle& style : styles)
        SetStyle(element, style.Property, style.Value);
}
void SetFont(TElement element, const TFont& font) {
    SetStyle(element, "font", Css(font));
    SetStyle(element, "text-decoration", font.Underline ? "underline" : "none");
}
void SetEnabled(TElement element, bool enabled) {
    tk_enabled(element, enabled ? 1 : 0);
}
void SetTitle(TElement element, const std::string& title) {
    tk_title(element, title.c_str());
}
void Focus(TElement element) {
    tk_focus(element);
}
void SetTabIndex(TElement element, int index) {
    tk_tabindex(element, index);
}
bool HasFocus(TElement element) {
    return tk_has_focus(element) != 0;
}

void Register(TElement element, TControl* control) {
    Controls()[element] = control;
}
void Unregister(TElement element) {
    Controls().erase(element);
}
TControl* ControlOf(TElement element) {
    const auto found = Controls().find(element);
    return found == Controls().end() ? nullptr : found->second;
}

std::string Css(TColor color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(color.Rgb()));
    return text;
}

std::string Css(const TFont& font) {
    // A negative height is the characters' own (the CSS size); a positive one is the line
    // cell's, of which the characters take about seven eighths.
    const int px = font.Height < 0
                       ? -font.Height
                       : std::max(1, static_cast<int>(std::lround(font.Height * 0.875)));
    // The old bitmap faces of the desktop have metric equivalents on the page.
    std::string face = "\"" + font.Name + "\", ";
    return std::string(font.Bold ? "bold " : "") + std::to_string(px) + "px " + face +
           "\"Liberation Sans\", Arial, sans-serif";
}

void CanvasResize(TElement canvas, int width, int height) {
    tk_canvas_resize(canvas, std::max(0, width), std::max(0, height));
}

void CanvasFill(TElement canvas, const TRect& r, const TRect& c, std::uint32_t rgb) {
    tk_canvas_fill(canvas, r.Left, r.Top, r.Right, r.Bottom, c.Left, c.Top, c.Right, c.Bottom,
                   Css(TColor(rgb)).c_str());
}

void CanvasText(TElement canvas, int x, int y, const std::string& text, const TFont& font,
                std::uint32_t rgb, const TRect& c) {
    tk_canvas_text(canvas, x, y, text.c_str(), Css(font).c_str(), Css(TColor(rgb)).c_str(), c.Left,
                   c.Top, c.Right, c.Bottom);
}

void CanvasBitmap(TElement canvas, int x, int y, const TBitmap& bitmap, const TRect& c) {
    if (bitmap.Empty())
        return;
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    const std::uint32_t* bits = bitmap.Bits();
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i) {
        const std::uint32_t argb = bits[i];
        rgba[i * 4 + 0] = static_cast<unsigned char>(argb >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(argb >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(argb);
        rgba[i * 4 + 3] = bitmap.HasAlpha() ? static_cast<unsigned char>(argb >> 24) : 255;
    }
    tk_canvas_bitmap(canvas, x, y, w, h, rgba.data(), c.Left, c.Top, c.Right, c.Bottom);
}

void CanvasFocusRect(TElement canvas, const TRect& r) {
    tk_canvas_focus(canvas, r.Left, r.Top, r.Right, r.Bottom);
}
void CanvasClear(TElement canvas) {
    tk_canvas_clear(canvas);
}

TPoint ViewportSize() {
    InitOnce();
    return TPoint{tk_viewport(0), tk_viewport(1)};
}

void Call(const char* what, const std::string& argument) {
    InitOnce();
    tk_call(what, argument.c_str());
}

bool Confirm(const std::string& text) {
    return tk_confirm(text.c_str()) != 0;
}

bool Prompt(const std::string& text, std::string& value) {
    char* answer = tk_prompt(text.c_str(), value.c_str());
    if (answer == nullptr)
        return false;
    value = answer;
    std::free(answer);
    return true;
}

TPoint MeasureText(const TFont& font, const std::string& text, int wrapWidth) {
    InitOnce();
    int out[2] = {0, 0};
    tk_measure(Css(font).c_str(), text.c_str(), wrapWidth, out);
    return TPoint{out[0], out[1]};
}

bool NextEvent(TEvent& event) {
    InitOnce();
    int out[6];
    if (tk_next_event(out) == 0)
        return false;
    event = TEvent{out[0], out[1], out[2], out[3], out[4], out[5]};
    return true;
}

void PauseUntilInput(int ms) {
    InitOnce();
    tk_pause(ms);
}

double Now() {
    return tk_now();
}

} // namespace tk::web
