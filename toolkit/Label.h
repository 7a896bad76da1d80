// TLabel: a plain-text label, sized to its text or fixed with clipping, with a click event.
#pragma once

#include "toolkit/Control.h"

#include <functional>
#include <optional>
#include <string>

namespace tk {

// Shows its caption as plain text only (never markup), on the parent's background.
class TLabel : public TControl {
public:
    explicit TLabel(TWinControl* parent);

    // A left-button press and release on the label.
    std::function<void()> OnClick;

    // Places the label; with automatic size only the corner counts.
    void SetBounds(int left, int top, int width, int height) override;
    // A label sized to its text and not measured yet is measured first.
    TRect BoundsRect() const override;
    // Moves the corner and keeps the size.
    void SetPosition(int left, int top);

    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return CaptionText; }
    // Automatic size (the default): the label takes the size of its text (with word wrap:
    // keeps its width and takes the height of the wrapped text). Off: fixed size, clipped.
    void SetAutoSize(bool autoSize);
    bool AutoSize() const { return Auto; }
    void SetWordWrap(bool wrap);
    bool WordWrap() const { return Wrap; }
    // Colour of the text (default: the window text).
    void SetFontColor(TColor color);
    TColor FontColor() const { return TextColor; }

protected:
    void FontChanged() override { FitToText(); }
    void Showing() override;

private:
    // What a label sized to its text is measured from.
    struct TMeasure {
        std::string Text;
        TFont Font;
        bool Wrap = false;
    };
    // A measuring still to do: of the label as it will be then, or of the text it had when
    // its automatic size was turned off.
    struct TPending {
        bool Current = true;
        TMeasure Then;
    };

    void FitToText();
    void FitIfPending();
    void Fit(const TMeasure& measure);
    TMeasure Now() const { return TMeasure{CaptionText, Font(), Wrap}; }

    std::optional<TPending> Pending;
    bool EverShown = false;
    std::string CaptionText;
    TColor TextColor = clWindowText;
    bool Auto = true;
    bool Wrap = false;
};

} // namespace tk
