// What each backend provides behind the toolkit's controls: the peers and their factories.
// Only the toolkit's own sources and its backends include this.
#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tk {

class TBitBtn;
class TControl;
class TForm;
class TGroupBox;
class THelpViewer;
class TImage;
class TLabel;
class TPaintBox;
class TPanel;
class TRadioGroup;
class TStatusBar;
class TStringGrid;

// The platform window behind a control. The control keeps its properties; the peer shows
// them and reports the player's input back to the control.
class TControlPeer {
public:
    virtual ~TControlPeer() = default;

    virtual void SetBounds(const TRect& bounds) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetHint(const std::string& hint) = 0;
    virtual void SetCursor(TCursor cursor) = 0;
    virtual void SetFont(const TFont& font) = 0;
    virtual void SetFocus() = 0;
    virtual void SetTabStop(bool tabStop) = 0;

    // ---- Questions only the platform can answer ----
    // The control keeps every property it tells its peer (place, state, texts, font) and
    // reads none of them back. It asks its peer only what the platform alone decides.
    // Whether the window holds the keyboard focus (the platform moves it with clicks and keys).
    virtual bool Focused() const = 0;
    // ---- end of the platform's questions ----

    // Asks for a repaint of a rectangle in control coordinates.
    virtual void Invalidate(const TRect& rect) = 0;
    // The canvas of a control that the program draws on (grid, paint box, status bar).
    virtual TCanvas* Canvas() { return nullptr; }
    // A property the peer shows changed (caption, items, picture...): show it anew.
    virtual void Changed() {}
};

class TRadioGroupPeer : public TControlPeer {
public:
    // ---- Questions only the platform can answer ----
    // The rectangle of item i's button in the group's coordinates (the platform's style
    // places the buttons).
    virtual TRect ItemRect(int index) const = 0;
    // ---- end of the platform's questions ----
};

class TFormPeer : public TControlPeer {
public:
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetBorderStyle(int style) = 0;
    virtual void SetClientSize(int width, int height) = 0;
    virtual void MoveFrameTo(int left, int top) = 0;
    virtual void CentreOnScreen() = 0;
    virtual void SetColor(TColor color) = 0;
    // Puts the window on screen, on top and active (the form has run OnShow already).
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // A modal showing: BeginModal makes the form application-modal before it is shown;
    // RunModal then runs a nested loop until EndModal, unless the run has ended or the window
    // was hidden before. RunModal returns false when the form was destroyed meanwhile
    // (nothing of it may be touched then).
    virtual void BeginModal() = 0;
    virtual bool RunModal() = 0;
    virtual void EndModal() = 0;
    virtual void SetTabOrder(const std::vector<TControl*>& controls) = 0;
};

// What the application object needs of the platform.
class TApplicationPeer {
public:
    virtual ~TApplicationPeer() = default;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetDesktopName(const std::string& name) = 0;
    virtual void SetIcon(const std::vector<std::string>& pictureFiles) = 0;
    // Runs the message loop until Quit; returns its exit code.
    virtual int RunLoop() = 0;
    virtual void Quit() = 0;
    virtual void CancelHint() = 0;
    // Steps wait for the main form's first frame: call TApplication::RunFirstFrameSteps
    // once a frame of a form that TApplication::AwaitsFrameOf is on screen, and
    // TApplication::InputArriving before any input reaches a window.
    virtual void AwaitFirstFrame() = 0;
    // A modal message box: the error box (critical icon) or the help engine's (warning).
    enum TBoxKind { bkError, bkHelp };
    virtual void ShowBox(TBoxKind kind, const std::string& caption, const std::string& text) = 0;
};

std::unique_ptr<TApplicationPeer> MakeApplicationPeer(int& argc, char** argv);

class THelpViewerPeer {
public:
    virtual ~THelpViewerPeer() = default;
    // Shows the viewer's file: the topic list, and the current topic's text.
    virtual void ShowFile() = 0;
    virtual void ShowCurrent() = 0;
    virtual void Raise() = 0;
    virtual void Close() = 0;
    // ---- Questions only the platform can answer ----
    // The viewer's window is on screen (the player closes it on the platform's own terms).
    virtual bool Visible() const = 0;
    // ---- end of the platform's questions ----
};

std::unique_ptr<TFormPeer> MakeFormPeer(TForm& form);
std::unique_ptr<TControlPeer> MakeLabelPeer(TLabel& label);
std::unique_ptr<TControlPeer> MakeBitBtnPeer(TBitBtn& button);
std::unique_ptr<TControlPeer> MakeGroupBoxPeer(TGroupBox& group);
std::unique_ptr<TRadioGroupPeer> MakeRadioGroupPeer(TRadioGroup& group);
std::unique_ptr<TControlPeer> MakePanelPeer(TPanel& panel);
std::unique_ptr<TControlPeer> MakeImagePeer(TImage& image);
std::unique_ptr<TControlPeer> MakeStringGridPeer(TStringGrid& grid);
std::unique_ptr<TControlPeer> MakePaintBoxPeer(TPaintBox& box);
std::unique_ptr<TControlPeer> MakeStatusBarPeer(TStatusBar& bar);
std::unique_ptr<THelpViewerPeer> MakeHelpViewerPeer(THelpViewer& viewer);

} // namespace tk
