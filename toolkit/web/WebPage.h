// The page's side of the web backend: elements, their canvases, text measuring and the
// player's input, reached through small JavaScript functions. Only the web backend includes
// this.
#pragma once

#include "toolkit/Types.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace tk {

class TBitmap;
class TControl;

namespace web {

// An element of the page, by the handle the page keeps it under (0: none, the page's body
// as a parent).
using TElement = int;

TElement CreateElement(const char* tag, TElement parent, const char* className);
void DestroyElement(TElement element);
// Drops the handle of an element already gone with its parent.
void ForgetElement(TElement element);
void SetInputType(TElement input, const char* type, const std::string& name);
void SetChecked(TElement input, bool checked);
void SetBounds(TElement element, const TRect& bounds);
void SetShown(TElement element, bool shown);
void SetText(TElement element, const std::string& text);
void SetStyle(TElement element, const char* property, const std::string& value);
// Adds the class to the element's, or takes it away.
void SetClass(TElement element, const char* name, bool on);
struct TStyle {
    const char* Property;
    std::string Value;
};
void SetStyles(TElement element, std::initializer_list<TStyle> styles);
void SetFont(TElement element, const TFont& font);
void SetEnabled(TElement element, bool enabled);
// The hint the page's hint display shows for the element (empty: none).
void SetHint(TElement element, const std::string& hint);
// Withdraws the hint on screen at once; the next one waits for the pointer to move and rest.
void CancelHint();
// The text of the hint on screen, if one is.
bool ShownHint(std::string& text);
// Shows a hint for the element now, as a resting pointer would.
void ShowHint(TElement element, const std::string& text);
void Focus(TElement element);
void SetTabIndex(TElement element, int index);
// Puts an element right after a sibling of it (the order Tab follows).
void MoveAfter(TElement element, TElement previous);
bool HasFocus(TElement element);
// The control an element shows (set when the peer is made), for the input's dispatch.
void Register(TElement element, TControl* control);
void Unregister(TElement element);
TControl* ControlOf(TElement element);

// The rectangle two have in common (empty when none), and the least one holding both.
TRect Common(const TRect& a, const TRect& b);
TRect Around(const TRect& a, const TRect& b);

// A CSS colour and font for the page.
std::string Css(TColor color);
std::string Css(const TFont& font);

// Drawing on a <canvas> element, in its own pixels; a clip rectangle limits each drawing.
void CanvasResize(TElement canvas, int width, int height);
void CanvasFill(TElement canvas, const TRect& rect, const TRect& clip, std::uint32_t rgb);
void CanvasText(TElement canvas, int x, int y, const std::string& text, const TFont& font,
                std::uint32_t rgb, const TRect& clip);
// A bitmap is kept on the page once drawn, and made anew only when its pixels have changed.
void CanvasBitmap(TElement canvas, int x, int y, const TBitmap& bitmap, const TRect& clip);
void CanvasFocusRect(TElement canvas, const TRect& rect, const TRect& clip);
void CanvasClear(TElement canvas);

// The page's visible size; what the page does of its own (open an address: a mail
// address in place, any other in a new tab; the page's title).
TPoint ViewportSize();
// Sets the page's half up, for a script of its own to use it (the elements do it themselves).
void Prepare();
void Call(const char* what, const std::string& argument);

// The size of a text in a font, as the page measures it (a line is one pixel more than the
// font's height).
TPoint MeasureText(const TFont& font, const std::string& text, int wrapWidth);
// The font's whole pixels above and below the baseline.
int FontHeight(const TFont& font);
// The advance of a line of text in a font, to the nearest pixel.
int TextAdvance(const TFont& font, const std::string& text);

// The player's input, queued by the page's listeners until the loop takes it.
enum TEventKind {
    evNone,
    evClick,
    evMouseDown,
    evMouseUp,
    evMouseMove,
    evKeyDown,
    evRadio,
    evClose,
    evScroll, // an element scrolled
    evFocus   // the element took or lost the focus
};
struct TEvent {
    int Kind = evNone;
    TElement Element = 0;
    int Button = 0; // the mouse button, the radio item or the key's TKeyCode
    int X = 0;
    int Y = 0;
    int Held = 0; // mouse buttons held (bit 0: left)
};
bool NextEvent(TEvent& event);
// Pauses the C++ code (Asyncify) until input is queued or `ms` pass, the page going on;
// Sleep pauses `ms` whatever comes.
void PauseUntilInput(int ms);
// Pauses the C++ code until the page has painted its next frame (or input is queued).
void PauseForPaintedFrame();
void Sleep(int ms);
// The milliseconds the program spent paused (the page's own work and idle time), and a pause
// of its own counted in.
double PausedMs();
void CountPause(double ms);
// The page's clock in milliseconds.
double Now();

} // namespace web
} // namespace tk
