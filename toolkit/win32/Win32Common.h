// The Win32 backend's shared pieces: text conversion, fonts, brushes, the control registry,
// the message pump with its key pre-translation, modal loops and the hint display.
#pragma once

#include <windows.h>

#include "toolkit/Types.h"
#include "toolkit/windows/WindowsText.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tk {

class TBitmap;
class TControl;
class TForm;
class TWin32PeerBase;

// ---- text ----

// A window's text as UTF-8.
std::string WindowText(HWND window);

// ---- colours, fonts, brushes ----

inline COLORREF ToColorRef(TColor color) {
    const std::uint32_t rgb = color.Rgb();
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}
// A solid brush of the colour, kept for the run (a few colours are ever asked for).
HBRUSH BrushOf(COLORREF color);
// The font for a TFont, made once and kept for the run.
HFONT FontOf(const TFont& font);
// A memory device context for measuring texts (no window's: measuring never waits for a
// window to have a surface). Shared by the thread; whoever selects a font into it leaves
// it there.
HDC MeasuringDc();
// The size a text takes in a font as a label lays it out: its lines (and, given a width,
// its words wrapped within it); an empty text is as high as one line and 0 wide.
SIZE MeasureText(const TFont& font, const std::wstring& text, int wrapWidth = 0);
// The toolkit's standard dialog font (the platform's boxes and the help window).
TFont DialogFont(bool bold = false);

// ---- registry: which control and which peer a window stands for ----

void RegisterWindow(HWND window, TControl* control, TWin32PeerBase* peer);
void UnregisterWindow(HWND window);
// The peer registered on exactly this window, or null.
TWin32PeerBase* PeerOf(HWND window);
// The control a window stands for: its own or its nearest registered ancestor's (stopping
// at the top-level window), or null.
TControl* ControlOf(HWND window);
// The window of a control's peer.
HWND WindowOf(const TControl& control);
// The window a new control's window is placed in: its parent control's.
HWND ParentWindowOf(const TControl& control);
// The colour a control's parent paints behind it.
TColor BackgroundOf(const TControl& control);

// Control ids of child windows; they start above the dialog manager's IDOK, IDCANCEL...
int NextControlId();

// ---- window classes ----

// A window's text and place, changed only when they differ from what it has: under Wine each
// change is a round trip to its server, and a control's properties are often set again to
// what they already are.
void SetWindowTextIfChanged(HWND window, const std::wstring& text);
void MoveWindowIfChanged(HWND window, int left, int top, int width, int height);
// Asks for a whole repaint of a shown window; a hidden one is painted whole when it shows.
void RepaintIfShown(HWND window);

// Registers (once) a window class of ours with the given procedure and cursor.
const wchar_t* OurWindowClass(const wchar_t* name, WNDPROC procedure, UINT style = 0);
HINSTANCE Instance();

// Forwards the notifications a parent receives about a child (WM_COMMAND, WM_CTLCOLOR*,
// WM_DRAWITEM, WM_NOTIFY) to the child's peer. True when it answered, with the result.
bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// ---- the message loop ----

// The platform's key in the toolkit's terms.
TKeyCode FromVirtualKey(WPARAM key);
// The key being pressed, as the toolkit answers it: Other while Ctrl, Alt or Shift is held.
TKeyCode UnmodifiedKey(WPARAM key);
// A key pressed in the help window (`root` is the top-level window it went to): its viewer
// decides. False when `root` is no help window or the viewer left the key to the window.
bool HelpKeyPressed(HWND root, TKeyCode key);

// Runs one retrieved message: the key pre-translation (Enter, Esc, the dialog keys), then
// the translation and the dispatch. The application's first-frame steps run before the
// first input message, or after the main form's first frame is painted.
void RunMessage(MSG& message);
// Runs every pending message. False when a WM_QUIT came (it is posted again for the loop
// that owns it).
bool ProcessPendingMessages();

// ---- modal windows ----

// One modal window on the backend's stack: a form or one of our standard boxes.
struct TModalWindow {
    HWND Window = nullptr;
    std::string Name; // a standard window's name; empty for a form
    TForm* Form = nullptr;
};
// One modal run: its window, and the other windows it disabled until it ends.
struct TModalRun {
    TModalWindow Modal;
    std::vector<HWND> Disabled;
};
// The modal runs now going, innermost last.
std::vector<TModalRun*>& ModalRuns();

// Runs `window` application-modal: every other visible top-level window of the thread is
// disabled until `done` returns true (checked after each message), then enabled again.
// `alive` turning false (the window was destroyed) also ends the run. Returns false when
// the loop ended for a WM_QUIT (posted again) or the window went.
bool RunModalLoop(const TModalWindow& modal, const std::function<bool()>& done,
                  const std::shared_ptr<bool>& alive);
// Enables again the windows the innermost modal run of `window` disabled (before it hides).
void EndModalDisabling(HWND window);
// Wakes the thread's message wait so that a modal run looks at its end condition.
void WakeMessageLoop();

// ---- the hint display ----

// The application's one tooltip: shown after the hint pause when the pointer rests on a
// control with a hint, withdrawn when the pointer leaves, a button is pressed or the
// program cancels it.
namespace Hint {
// What the hint display shows and what it waits for.
struct TState {
    HWND Tip = nullptr;  // the tooltip window, made at the first hint
    HWND Over = nullptr; // the window the pointer was last over
    POINT Pointer{};     // where, on the screen
    UINT_PTR Pause = 0;
    UINT_PTR AutoHide = 0;
    bool Visible = false;
    std::string Text; // the text on screen while Visible
};
TState& State();
// A mouse message reached `window` (the window of `control`).
void MouseMessage(HWND window, TControl& control, UINT message);
// Shows `text` at a point of the screen for the window in State().Over, until the pointer
// leaves it, a button is pressed or the hint's time is up.
void ShowTip(const std::string& text, POINT at);
void Cancel();
// The control's window goes: forget it.
void Forget(HWND window);
} // namespace Hint

// ---- the icons of every form ----

// The window class of our forms.
inline constexpr const wchar_t* FormClassName = L"TessellonForm";

void SetFormIcons(HICON big, HICON small);
void ApplyFormIcons(HWND form);

// A 32-bit top-down DIB header of the size.
BITMAPINFO DibInfo(int width, int height);
// A DIB section holding a picture's pixels (straight alpha; all opaque when asked), or null.
HBITMAP MakeDibSection(const TBitmap& picture, bool opaque = false);

// ---- the help window ----

// The window classes of the help window and of its text window (beside it, a list box of
// the topics).
inline constexpr const wchar_t* HelpClassName = L"TessellonHelp";
inline constexpr const wchar_t* HelpTextClassName = L"TessellonHelpText";

} // namespace tk
