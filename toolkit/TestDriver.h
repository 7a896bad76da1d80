// The test driver: real input events and readings of what the windows show, on any backend.
#pragma once

#include "toolkit/Bitmap.h"
#include "toolkit/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tk {

class TControl;
class TForm;

// Window tests drive the program only through these and the toolkit's interface, so that
// the same tests run on every backend. Events go through the platform's own input path as
// far as it lets a program inject them.
namespace TestDriver {

// Called first in a test program's main, before the application object: the tests' windows
// go off screen unless the environment chose where they go, so that the window tests need
// no display of their own wherever they are started from (where every program has a
// screen, nothing changes), and the system colours take the classic values whatever the
// machine's theme.
void PrepareTestDisplay();

// Destroys every form made by CreateForm and the help window, forgets the main form and the
// steps still waiting for the first frame, and clears Terminated, so that one process can
// start the program more than once.
void ResetApplication();

// Replaces what ShellOpen does; an empty handler puts the desktop's back. Returns the
// handler it replaces.
using TShellOpenHandler = std::function<void(const std::string& address)>;
TShellOpenHandler SetShellOpenHandler(TShellOpenHandler handler);

// Mouse events at a point in a control's coordinates. A press goes to the control's
// innermost child window under the point (as a real press would); a release and movements
// while a button is held go to the control that got the press, wherever the point is.
void MousePress(TControl& control, TMouseButton button, int x, int y);
void MouseRelease(TControl& control, TMouseButton button, int x, int y);
// A movement with the buttons now held.
void MouseMove(TControl& control, int x, int y);
// A press and release at the point, or at the control's centre.
void Click(TControl& control, TMouseButton button, int x, int y);
void Click(TControl& control, TMouseButton button = mbLeft);

enum TKey { vkReturn, vkKeypadEnter, vkEscape, vkTab, vkSpace, vkLeft, vkRight, vkUp, vkDown };
// A key press and release sent to the focused control of the active window (or to the
// given control).
void Key(TKey key);
void Key(TControl& control, TKey key);
// Types text (UTF-8, Cyrillic included) into the focused control: one key press and release
// per character, each carrying its text, as a keyboard sends them.
void TypeText(const std::string& text);

// Lets every pending event run (painting, timers whose real time came, deferred deletes).
void ProcessEvents();
// The processor time the program has used so far, in ms (std::clock is wall time on some
// platforms).
double ProcessorTimeMs();
// Runs `poll` every `ms` of real time from now until the returned object goes, also inside
// modal loops (where tests answer dialogs).
std::shared_ptr<void> Poll(std::function<void()> poll, int ms);

// The close box of a form's window.
void CloseWindow(TForm& form);

// The control with the keyboard focus (a radio group for its buttons), or null.
TControl* FocusedControl();

// The modal window on top: one of the program's forms, or a standard box or dialog.
bool ModalOpen();
// The window's caption.
std::string ModalCaption();
// A standard window's name (ConfirmDialogName, InputDialogName, ErrorBoxName,
// HelpMessageBoxName); empty for a form.
std::string ModalName();
// The program's form on top, or null for a standard window.
TForm* ModalForm();
// The message or prompt texts the window shows, in order.
std::vector<std::string> ModalTexts();
// The input dialog's edit: its text and the longest text it takes.
std::string ModalEditText();
int ModalEditMaxLength();
// Presses the window's button with this caption (as shown, "&Yes" with its mnemonic) as the
// player does. False when it has none.
bool PressModalButton(const std::string& caption);
// The window's close box.
void CloseModal();
// Tags the window on top, so that a test tells a window it has seen from a new one (also a
// new one of the same caption, which a platform may make at the same address).
void MarkModal();
bool ModalMarked();
// The window as shown, at scale 1.
TBitmap GrabModal();

// A control (or form) as the screen shows it, at scale 1, in its own coordinates; empty
// while it is not on screen.
TBitmap Grab(const TControl& control);

// The application's hint display.
bool HintShown();
std::string HintText();
// Shows a hint for the control now, as a resting pointer would.
void ShowHint(TControl& control, const std::string& text);

// The help window as shown, at scale 1 (empty when none is open).
TBitmap GrabHelp();
// The help window's parts, when one is open.
std::vector<std::string> HelpTopicTitles();
// Follows a link of the shown topic, as a click on it does; false when it has none to N.
bool ClickHelpLink(int topic);
// Scrolls the help text to its end and lets the window draw there.
void ScrollHelpToEnd();
// A word of the shown topic where the help window laid it out: the line it is on (the
// topic's lines counted from 0 at the top, title included) and the x-range its characters'
// advances take on that line. Bullets are not words.
struct THelpWord {
    std::string Text;
    int Line = 0;
    double Left = 0;
    double Right = 0;
};
// The shown topic's words in reading order, and the advance of a space in its body's font.
std::vector<THelpWord> HelpWords();
double HelpSpaceAdvance();

} // namespace TestDriver

} // namespace tk
