// The page's side of the web backend: every element the controls show, kept by handle in
// the page's script, and the listeners that queue the player's input for the loop.
#include "toolkit/web/WebPage.h"

#include "toolkit/Application.h"
#include "toolkit/Bitmap.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace {

// The face the page ships (page-fonts.js loads it), then what a browser that cannot load it
// falls back to.
constexpr const char* PageFace = "\"Tessellon Sans\", \"Liberation Sans\", Arial, sans-serif";

// The page's JavaScript is kept as written: the formatter would take it for C++.
// clang-format off

// The page's half: a table of elements by handle, a queue of input and the wake-up of a
// paused loop. Made on the first call.
EM_JS(void, tk_page_init, (const char* face, int hintPause), {
    if (Module.tk) return;
    var tk = Module.tk = { els: [null], free: [], events: [], wake: null, measure: null,
                           face: UTF8ToString(face), bitmaps: {} };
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
    // Keeps an element under a new handle, by which C++ names it.
    tk.adopt = function (el) {
        var h = tk.free.length ? tk.free.pop() : tk.els.length;
        tk.els[h] = el;
        el.tkHandle = h;
        return h;
    };
    tk.handleOf = function (el) {
        while (el && el.tkHandle === undefined) el = el.parentElement;
        return el ? el.tkHandle : 0;
    };
    tk.at = function (el, e) {
        var r = el.getBoundingClientRect();
        return [Math.floor(e.clientX - r.left - el.clientLeft), Math.floor(e.clientY - r.top - el.clientTop)];
    };
    // A font's ascent and its line as the desktop lays text out: whole pixels each above
    // and below the baseline, and one more for the line.
    tk.metrics = {};
    tk.fontMetrics = function (font) {
        var m = tk.metrics[font];
        if (m) return m;
        var c = tk.measure || (tk.measure = document.createElement('canvas').getContext('2d'));
        c.font = font;
        var box = c.measureText('Hg');
        m = { ascent: Math.round(box.fontBoundingBoxAscent), descent: Math.round(box.fontBoundingBoxDescent) };
        return (tk.metrics[font] = m);
    };
    tk.lineHeight = function (font) {
        var m = tk.fontMetrics(font);
        return m.ascent + m.descent + 1;
    };
    // The hint display, as the Linux build's: a control's hint comes up once the pointer
    // has rested on it for the hint pause, below and right of the pointer, and goes with a
    // press, with the pointer leaving the control, after 10 s, or when withdrawn. The text
    // shown is the one the control had when it came up.
    tk.hint = { el: null, text: "", box: null, timer: 0, ends: 0, pause: hintPause };
    tk.hintOf = function (el) {
        while (el && !el.tkHint) el = el.parentElement;
        return el;
    };
    tk.hideHint = function () {
        var hint = tk.hint;
        clearTimeout(hint.timer); clearTimeout(hint.ends);
        hint.timer = hint.ends = 0;
        if (hint.box) hint.box.style.display = 'none';
        hint.el = null; hint.text = "";
    };
    tk.showHint = function (el, text, x, y) {
        var hint = tk.hint;
        tk.hideHint();
        if (!hint.box) {
            hint.box = document.createElement('div');
            hint.box.className = 'tk-hint';
            document.body.appendChild(hint.box);
        }
        hint.el = el; hint.text = text;
        hint.box.textContent = text;
        hint.box.style.left = (x + 2) + 'px';
        hint.box.style.top = (y + 16) + 'px';
        hint.box.style.display = "";
        hint.ends = setTimeout(tk.hideHint, 10000);
    };
    document.addEventListener('mousemove', function (e) {
        var hint = tk.hint, el = tk.hintOf(e.target);
        if (hint.el && hint.el === el) return;
        if (hint.el) tk.hideHint();
        clearTimeout(hint.timer);
        hint.timer = 0;
        if (!el || e.buttons) return;
        var x = e.clientX, y = e.clientY;
        hint.timer = setTimeout(function () {
            hint.timer = 0;
            if (el.isConnected && el.tkHint) tk.showHint(el, el.tkHint, x, y);
        }, hint.pause);
    }, true);
    document.addEventListener('mousedown', function () { tk.hideHint(); }, true);
    // Tab and Shift+Tab go round the stops of one window, in their elements' order: the
    // window of the focus, else the topmost one. A stop is a focusable control the player
    // can use; a radio group is one stop, its chosen button (its first when none is).
    tk.topForm = function () {
        var top = null;
        document.querySelectorAll('.tk-form').forEach(function (f) {
            if (f.style.display === 'none') return;
            if (!top || (+f.style.zIndex || 0) >= (+top.style.zIndex || 0)) top = f;
        });
        return top;
    };
    tk.stops = function (form) {
        var client = form.querySelector('.tk-client');
        var all = Array.prototype.slice.call(client.querySelectorAll('button, input, [tabindex]'));
        return all.filter(function (el) {
            if (el.tabIndex < 0 || el.disabled || el.closest('[data-tk-disabled]')) return false;
            if (!el.getClientRects().length) return false;
            if (el.type !== 'radio') return true;
            var group = all.filter(function (o) { return o.type === 'radio' && o.name === el.name; });
            var chosen = group.filter(function (o) { return o.checked; })[0] || group[0];
            return el === chosen;
        });
    };
    tk.tab = function (back) {
        var active = document.activeElement;
        var form = (active && active.closest && active.closest('.tk-form')) || tk.topForm();
        if (!form) return;
        var stops = tk.stops(form);
        if (!stops.length) return;
        var at = stops.indexOf(active);
        var next = at < 0 ? (back ? stops.length - 1 : 0) : (at + (back ? stops.length - 1 : 1)) % stops.length;
        stops[next].focus({ preventScroll: true });
    };
    document.addEventListener('keydown', function (e) {
        var inWindow = !e.target.closest || !e.target.closest('dialog, .tk-help');
        if (e.key === 'Tab' && !e.altKey && !e.ctrlKey && !e.metaKey && inWindow) {
            e.preventDefault();
            tk.tab(e.shiftKey);
            return;
        }
        var code = tk.key(e.key);
        // Enter and Esc are the form's to decide, not the focused button's.
        if (code === 5 || code === 6 || (code >= 1 && code <= 4 && e.target.tagName !== 'INPUT'))
            e.preventDefault();
        // The key's target is the focused element (or the element a key was sent to).
        tk.push([5, tk.handleOf(e.target), code, 0, 0, 0]);
    });
    document.body.style.margin = '0';
    document.body.style.background = '#3a6ea5';
    document.body.style.position = 'relative';
    // The looks of the page's own controls, as the Linux build's default theme draws them;
    // an element's own style (its place, its font) comes from the control.
    var sheet = document.createElement('style');
    sheet.textContent = [
        '.tk-form { border: 1px solid #767676; background: #efefef;',
        '  box-shadow: 0 2px 10px rgba(0,0,0,.35); }',
        '.tk-title { background: linear-gradient(#f6f6f6, #e3e3e3); border-bottom: 1px solid #cacaca;',
        '  font: bold 12px ' + tk.face + '; color: #000; }',
        '.tk-title > .tk-caption { left: 8px; top: 5px; white-space: pre; }',
        '.tk-close { right: 0; top: 0; width: 32px; height: 100%; border: none; background: transparent;',
        '  font: 16px ' + tk.face + '; color: #000; }',
        '.tk-close:hover { background: #e81123; color: #fff; }',
        '.tk-backdrop { position: fixed; left: 0; top: 0; right: 0; bottom: 0; background: rgba(0,0,0,.2); }',
        'button, input, legend { font: inherit; color: inherit; }',
        '.tk-button { border: 1px solid #ababab; border-radius: 2px; color: #000;',
        '  background: linear-gradient(#fdfdfd, #eeeeee); outline: none; }',
        '.tk-button.tk-default { background: linear-gradient(#fcfdfd, #dce4e9); }',
        '.tk-button:focus { border-color: #26709e; }',
        '.tk-button:active { background: linear-gradient(#dcdcdc, #e8e8e8); }',
        '.tk-button:disabled { color: #bebebe; }',
        '.tk-button > * { pointer-events: none; }',
        '.tk-button:active > * { transform: translate(1px, 1px); }',
        '.tk-button > .tk-caption { overflow: visible; white-space: pre; }',
        '.tk-group { border: none; min-inline-size: 0; }',
        '.tk-group > .tk-frame { pointer-events: none; }',
        '.tk-group > legend { white-space: pre; padding: 0 1px; background: #efefef; float: none; }',
        '.tk-radio { display: flex; align-items: center; gap: 6px; }',
        '.tk-radio > * { position: static !important; flex: none; }',
        '.tk-radio > input { appearance: none; width: 14px; height: 14px; margin: 0; border-radius: 50%;',
        '  border: 1px solid #a7a7a7; background: radial-gradient(#ffffff 60%, #ececec); outline: none; }',
        '.tk-radio > input:checked { background: radial-gradient(circle, #4b4b4b 0 2.3px, #262626 3.1px,',
        '  #ffffff 3.6px); }',
        '.tk-radio > input:focus-visible { border-color: #26709e; }',
        '.tk-radio > span { white-space: pre; }',
        '.tk-label { line-height: normal; }',
        '.tk-hint { position: fixed; z-index: 2147483647; pointer-events: none; white-space: pre;',
        '  background: #ffffdc; color: #000; border: 1px solid #767676; padding: 1px 3px;',
        '  font: 11px ' + tk.face + '; }',
    ].join('\n');
    document.head.appendChild(sheet);
});

EM_JS(int, tk_create, (const char* tag, int parent, const char* cls, int focusKind), {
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
    var h = tk.adopt(el);
    (parent ? tk.els[parent] : document.body).appendChild(el);
    var mouse = function (kind) {
        return function (e) {
            // A movement goes on up the page, but only the innermost control takes it.
            if (e.tkTaken) return;
            e.tkTaken = true;
            var p = tk.at(el, e);
            tk.push([kind, h, e.button === 2 ? 1 : e.button === 1 ? 2 : 0, p[0], p[1], e.buttons]);
            if (kind !== 4) e.stopPropagation();
        };
    };
    if (el.tagName === 'CANVAS') {
        var focus = function () { tk.push([focusKind, h, 0, 0, 0, 0]); };
        el.addEventListener('focus', focus);
        el.addEventListener('blur', focus);
    }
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

EM_JS(void, tk_class, (int h, const char* name, int on), {
    Module.tk.els[h].classList.toggle(UTF8ToString(name), !!on);
});

EM_JS(void, tk_style, (int h, const char* prop, const char* value), {
    Module.tk.els[h].style.setProperty(UTF8ToString(prop), UTF8ToString(value));
});

EM_JS(void, tk_enabled, (int h, int enabled), {
    var el = Module.tk.els[h];
    if ('disabled' in el) el.disabled = !enabled;
    el.style.pointerEvents = enabled ? "" : 'none';
    el.toggleAttribute('data-tk-disabled', !enabled);
});

EM_JS(void, tk_hint, (int h, const char* text), {
    Module.tk.els[h].tkHint = UTF8ToString(text);
});

EM_JS(void, tk_cancel_hint, (), { if (Module.tk) Module.tk.hideHint(); });

// The hint on screen (malloc'ed, for the caller to free), or null for none.
EM_JS(char*, tk_shown_hint, (), {
    var hint = Module.tk.hint;
    if (!hint.el) return 0;
    var size = lengthBytesUTF8(hint.text) + 1, out = _malloc(size);
    stringToUTF8(hint.text, out, size);
    return out;
});

EM_JS(void, tk_show_hint, (int h, const char* text), {
    var el = Module.tk.els[h], r = el.getBoundingClientRect();
    Module.tk.showHint(el, UTF8ToString(text), Math.floor(r.left + r.width / 2), Math.floor(r.top + r.height / 2));
});

EM_JS(void, tk_focus, (int h), {
    var el = Module.tk.els[h];
    if (!el.hasAttribute('tabindex') && el.tagName !== 'BUTTON' && el.tagName !== 'INPUT') el.tabIndex = -1;
    el.focus({ preventScroll: true });
});

EM_JS(void, tk_tabindex, (int h, int index), { Module.tk.els[h].tabIndex = index; });

EM_JS(void, tk_move_after, (int h, int previous), {
    var el = Module.tk.els[h], before = Module.tk.els[previous];
    if (el && before && el !== before && el.parentNode === before.parentNode) before.after(el);
});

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

// An underlined text has its line a pixel below the baseline, a pixel thick, as wide as its
// advance.
EM_JS(void, tk_canvas_text, (int h, int x, int y, const char* text, const char* font, int underline, const char* color, int cl, int ct, int cr, int cb), {
    var g = Module.tk.els[h].getContext('2d');
    g.save();
    if (cr > cl && cb > ct) { g.beginPath(); g.rect(cl, ct, cr - cl, cb - ct); g.clip(); }
    g.font = UTF8ToString(font);
    g.fillStyle = UTF8ToString(color);
    // From the baseline, one ascent below the text's top, as the desktop draws a line; an
    // underline a pixel below the baseline, a pixel thick, as wide as the advance.
    g.textBaseline = 'alphabetic';
    var t = UTF8ToString(text), ascent = Module.tk.fontMetrics(g.font).ascent;
    g.fillText(t, x, y + ascent);
    if (underline) g.fillRect(x, y + ascent + 1, Math.round(g.measureText(t).width), 1);
    g.restore();
});

// A bitmap kept ready to draw under the handle `id` (replacing what that handle held): its
// pixels (RGBA bytes), put on a canvas of its own once it is drawn a second time. A canvas
// costs its context (a millisecond or two): a picture drawn once goes through a scratch one.
EM_JS(void, tk_bitmap_keep, (int id, int w, int ht, const unsigned char* rgba), {
    var data = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + w * ht * 4)), w, ht);
    Module.tk.bitmaps[id] = { data: data, canvas: null, drawn: false };
});

EM_JS(void, tk_bitmap_drop, (int id), { delete Module.tk.bitmaps[id]; });

// A kept bitmap composed over what the canvas shows.
EM_JS(void, tk_canvas_bitmap, (int h, int x, int y, int id, int cl, int ct, int cr, int cb), {
    var tk = Module.tk, kept = tk.bitmaps[id];
    var w = kept.data ? kept.data.width : kept.canvas.width;
    var ht = kept.data ? kept.data.height : kept.canvas.height;
    var source = kept.canvas;
    if (!source && kept.drawn) {
        source = kept.canvas = document.createElement('canvas');
        source.width = w; source.height = ht;
        source.getContext('2d').putImageData(kept.data, 0, 0);
        kept.data = null;
    } else if (!source) {
        kept.drawn = true;
        source = tk.scratch || (tk.scratch = document.createElement('canvas'));
        if (source.width < w) source.width = w;
        if (source.height < ht) source.height = ht;
        source.getContext('2d').putImageData(kept.data, 0, 0);
    }
    var g = tk.els[h].getContext('2d');
    g.save();
    if (cr > cl && cb > ct) { g.beginPath(); g.rect(cl, ct, cr - cl, cb - ct); g.clip(); }
    g.imageSmoothingEnabled = false;
    g.drawImage(source, 0, 0, w, ht, x, y, w, ht);
    g.restore();
});

// The dotted focus rectangle: every other pixel along the inside of the rectangle inverted,
// the dots counted from its corner, only those inside the clip (none given: the canvas).
EM_JS(void, tk_canvas_focus, (int h, int l, int t, int r, int b, int cl, int ct, int cr, int cb), {
    var c = Module.tk.els[h];
    if (!(cr > cl && cb > ct)) { cl = 0; ct = 0; cr = c.width; cb = c.height; }
    var x0 = Math.max(0, l, cl), y0 = Math.max(0, t, ct);
    var x1 = Math.min(c.width, r, cr), y1 = Math.min(c.height, b, cb);
    if (x1 <= x0 || y1 <= y0) return;
    var g = c.getContext('2d'), w = x1 - x0, ht = y1 - y0;
    var d = g.getImageData(x0, y0, w, ht), p = d.data;
    var flip = function (x, y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1 || (x - l + y - t) % 2) return;
        var i = ((y - y0) * w + (x - x0)) * 4;
        p[i] = 255 - p[i]; p[i + 1] = 255 - p[i + 1]; p[i + 2] = 255 - p[i + 2];
    };
    for (var x = l; x < r; x++) { flip(x, t); if (b - t > 1) flip(x, b - 1); }
    for (var y = t + 1; y < b - 1; y++) { flip(l, y); if (r - l > 1) flip(r - 1, y); }
    g.putImageData(d, x0, y0);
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
    // A mail address goes to the mail program in place: a new tab would stay empty.
    case 'open':
        if (/^mailto:/i.test(a)) window.location.href = a;
        else window.open(a, '_blank', 'noopener');
        break;
    case 'page-title': document.title = a; break;
    }
});

// Width and height of a text: each line's advance, the lines broken at spaces to fit
// `wrap` when it is above 0; the height is the font's line cell times the lines.
EM_JS(void, tk_measure, (const char* font, const char* text, int wrap, int* out), {
    var tk = Module.tk;
    var c = tk.measure || (tk.measure = document.createElement('canvas').getContext('2d'));
    c.font = UTF8ToString(font);
    var line = tk.lineHeight(c.font);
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

EM_JS(int, tk_font_height, (const char* font), {
    var m = Module.tk.fontMetrics(UTF8ToString(font));
    return m.ascent + m.descent;
});

// The advance of one line of text, to the nearest pixel: where text drawn after it starts.
EM_JS(int, tk_advance, (const char* font, const char* text), {
    var tk = Module.tk;
    var c = tk.measure || (tk.measure = document.createElement('canvas').getContext('2d'));
    c.font = UTF8ToString(font);
    return Math.round(c.measureText(UTF8ToString(text)).width);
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
    var start = performance.now();
    await new Promise(function (resolve) {
        // A zero wait is one turn of the page's tasks, which a timer's would stretch to its
        // clamped minimum (4 ms once timers nest).
        if (ms <= 0) {
            var channel = new MessageChannel();
            channel.port1.onmessage = function () { tk.wake = null; resolve(); };
            tk.wake = resolve;
            channel.port2.postMessage(0);
            return;
        }
        var timer = setTimeout(function () { tk.wake = null; resolve(); }, ms);
        tk.wake = function () { clearTimeout(timer); resolve(); };
    });
    tk.paused = (tk.paused || 0) + performance.now() - start;
});

EM_ASYNC_JS(void, tk_sleep, (int ms), {
    var tk = Module.tk, start = performance.now();
    await new Promise(function (resolve) { setTimeout(resolve, ms); });
    tk.paused = (tk.paused || 0) + performance.now() - start;
});

EM_JS(double, tk_paused, (double add), {
    var tk = Module.tk;
    tk.paused = (tk.paused || 0) + add;
    return tk.paused;
});

// Until the page has painted a frame: a task queued from the next animation frame runs
// once that frame is drawn. Input ends it early, and so does a page that draws no frames
// (hidden).
EM_ASYNC_JS(void, tk_pause_for_frame, (), {
    var tk = Module.tk, start = performance.now();
    if (tk.events.length) return;
    await new Promise(function (resolve) {
        var done = false;
        var end = function () {
            if (done) return;
            done = true; tk.wake = null; clearTimeout(timer); resolve();
        };
        var timer = setTimeout(end, 250);
        tk.wake = end;
        requestAnimationFrame(function () { setTimeout(end, 0); });
    });
    tk.paused = (tk.paused || 0) + performance.now() - start;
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
        tk_page_init(PageFace, tk::TApplication::HintPause);
        done = true;
    }
}

bool SameName(const char* a, const std::string& b) {
    const std::size_t n = std::strlen(a);
    if (n != b.size())
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

namespace tk::web {

TElement CreateElement(const char* tag, TElement parent, const char* className) {
    InitOnce();
    return tk_create(tag, parent, className, evFocus);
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
void SetClass(TElement element, const char* name, bool on) {
    tk_class(element, name, on ? 1 : 0);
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
void SetHint(TElement element, const std::string& hint) {
    tk_hint(element, hint.c_str());
}
void CancelHint() {
    tk_cancel_hint();
}
bool ShownHint(std::string& text) {
    InitOnce();
    char* shown = tk_shown_hint();
    if (shown == nullptr)
        return false;
    text = shown;
    std::free(shown);
    return true;
}
void ShowHint(TElement element, const std::string& text) {
    tk_show_hint(element, text.c_str());
}
void Focus(TElement element) {
    tk_focus(element);
}
void SetTabIndex(TElement element, int index) {
    tk_tabindex(element, index);
}
void MoveAfter(TElement element, TElement previous) {
    tk_move_after(element, previous);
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

TRect Common(const TRect& a, const TRect& b) {
    return TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                 std::min(a.Bottom, b.Bottom)};
}

TRect Around(const TRect& a, const TRect& b) {
    return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom)};
}

std::string Css(TColor color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(color.Rgb()));
    return text;
}

std::string Css(const TFont& font) {
    // A negative height is the characters' own (the CSS size); a positive one is the line
    // cell's, which takes about a fifth more, as the desktop reads it.
    const int px = font.Height < 0   ? -font.Height
                   : font.Height > 0 ? std::max(1, font.Height * 5 / 6)
                                     : 11;
    // The classic sans faces are the page's own face, which draws them on the desktop too;
    // any other face is asked for by name, with the page's face behind it.
    static constexpr const char* sansFaces[] = {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2",
                                                "Tahoma", "Arial"};
    const bool sans = font.Name.empty() ||
                      std::any_of(std::begin(sansFaces), std::end(sansFaces),
                                  [&](const char* face) { return SameName(face, font.Name); });
    const std::string face = sans ? std::string() : "\"" + font.Name + "\", ";
    return std::string(font.Bold ? "bold " : "") + std::to_string(px) + "px " + face + PageFace;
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
    tk_canvas_text(canvas, x, y, text.c_str(), Css(font).c_str(), font.Underline ? 1 : 0,
                   Css(TColor(rgb)).c_str(), c.Left, c.Top, c.Right, c.Bottom);
}

namespace {

// A bitmap the page keeps ready to draw, by the TBitmap it was made from: the pixels it was
// made of tell whether that bitmap still holds them (a bitmap changed, or another one now
// at the same address, is made anew).
struct TKeptBitmap {
    int Id = 0;
    int Width = 0;
    int Height = 0;
    bool Alpha = false;
    std::vector<std::uint32_t> Pixels;
    std::uint64_t LastUse = 0;
};

class TKeptBitmaps {
public:
    // The page's handle of the bitmap, made or remade when its pixels are not the kept ones.
    int Ready(const TBitmap& bitmap) {
        TKeptBitmap& kept = Kept[&bitmap];
        kept.LastUse = ++Uses;
        const std::size_t count = static_cast<std::size_t>(bitmap.Width()) * bitmap.Height();
        if (kept.Id != 0 && kept.Width == bitmap.Width() && kept.Height == bitmap.Height() &&
            kept.Alpha == bitmap.HasAlpha() &&
            std::equal(kept.Pixels.begin(), kept.Pixels.end(), bitmap.Bits()))
            return kept.Id;
        if (kept.Id == 0)
            kept.Id = ++LastId;
        KeptPixels += count;
        KeptPixels -= kept.Pixels.size();
        kept.Width = bitmap.Width();
        kept.Height = bitmap.Height();
        kept.Alpha = bitmap.HasAlpha();
        kept.Pixels.assign(bitmap.Bits(), bitmap.Bits() + count);
        std::vector<unsigned char> rgba(count * 4);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t argb = kept.Pixels[i];
            rgba[i * 4 + 0] = static_cast<unsigned char>(argb >> 16);
            rgba[i * 4 + 1] = static_cast<unsigned char>(argb >> 8);
            rgba[i * 4 + 2] = static_cast<unsigned char>(argb);
            rgba[i * 4 + 3] = kept.Alpha ? static_cast<unsigned char>(argb >> 24) : 255;
        }
        tk_bitmap_keep(kept.Id, kept.Width, kept.Height, rgba.data());
        const int id = kept.Id;
        DropOldest(&bitmap);
        return id;
    }

private:
    // Bitmaps that went or changed leave their pixels behind: past the budget the least
    // recently drawn are dropped (never `drawing`, about to be drawn).
    void DropOldest(const TBitmap* drawing) {
        while (KeptPixels > BudgetPixels && Kept.size() > 1) {
            auto oldest = Kept.end();
            for (auto it = Kept.begin(); it != Kept.end(); ++it)
                if (it->first != drawing &&
                    (oldest == Kept.end() || it->second.LastUse < oldest->second.LastUse))
                    oldest = it;
            KeptPixels -= oldest->second.Pixels.size();
            tk_bitmap_drop(oldest->second.Id);
            Kept.erase(oldest);
        }
    }

    static constexpr std::size_t BudgetPixels = std::size_t{4} << 20;
    std::unordered_map<const TBitmap*, TKeptBitmap> Kept;
    std::size_t KeptPixels = 0;
    std::uint64_t Uses = 0;
    int LastId = 0;
};

TKeptBitmaps& KeptBitmaps() {
    static TKeptBitmaps kept;
    return kept;
}

} // namespace

void CanvasBitmap(TElement canvas, int x, int y, const TBitmap& bitmap, const TRect& c) {
    if (bitmap.Empty())
        return;
    tk_canvas_bitmap(canvas, x, y, KeptBitmaps().Ready(bitmap), c.Left, c.Top, c.Right,
                     c.Bottom);
}

void CanvasFocusRect(TElement canvas, const TRect& r, const TRect& c) {
    tk_canvas_focus(canvas, r.Left, r.Top, r.Right, r.Bottom, c.Left, c.Top, c.Right, c.Bottom);
}
void CanvasClear(TElement canvas) {
    tk_canvas_clear(canvas);
}

void Prepare() {
    InitOnce();
}

TPoint ViewportSize() {
    InitOnce();
    return TPoint{tk_viewport(0), tk_viewport(1)};
}

void Call(const char* what, const std::string& argument) {
    InitOnce();
    tk_call(what, argument.c_str());
}

TPoint MeasureText(const TFont& font, const std::string& text, int wrapWidth) {
    InitOnce();
    int out[2] = {0, 0};
    tk_measure(Css(font).c_str(), text.c_str(), wrapWidth, out);
    return TPoint{out[0], out[1]};
}

int FontHeight(const TFont& font) {
    InitOnce();
    return tk_font_height(Css(font).c_str());
}

int TextAdvance(const TFont& font, const std::string& text) {
    InitOnce();
    return tk_advance(Css(font).c_str(), text.c_str());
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

void PauseForPaintedFrame() {
    InitOnce();
    tk_pause_for_frame();
}

void Sleep(int ms) {
    InitOnce();
    tk_sleep(ms);
}

double PausedMs() {
    InitOnce();
    return tk_paused(0);
}

void CountPause(double ms) {
    InitOnce();
    tk_paused(ms);
}

double Now() {
    return tk_now();
}

} // namespace tk::web
