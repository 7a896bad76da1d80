// TBitBtn: a push button with a caption and a glyph placed a margin from its left edge.
#pragma once

#include "toolkit/Bitmap.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"

#include <functional>
#include <string>
#include <vector>

namespace tk {

// Enter or Space on the focused button clicks it; the default button is also clicked by
// Enter anywhere on its form (unless another button has the focus), the cancel button by
// Esc. A click runs OnClick (through the guard) and then sets the form's modal result when
// the button has one.
class TBitBtn : public TControl {
public:
    explicit TBitBtn(TWinControl* parent);

    std::function<void()> OnClick;

    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return CaptionText; }
    // The glyph. A glyph without an alpha channel takes its bottom-left pixel's colour as
    // transparent, as bitmap buttons do.
    void SetGlyph(const TBitmap& glyph);
    const TBitmap& Glyph() const { return GlyphImage; }
    // Distance of the glyph from the left edge; -1 (default) centres glyph and caption.
    void SetMargin(int margin);
    int Margin() const { return MarginPx; }
    // The gap between glyph and caption.
    static constexpr int Spacing = 4;
    void SetDefault(bool isDefault);
    bool Default() const { return DefaultFlag; }
    void SetCancel(bool isCancel) { CancelFlag = isCancel; }
    bool Cancel() const { return CancelFlag; }
    void SetModalResult(TModalResult result) { Result = result; }
    TModalResult ModalResult() const { return Result; }

    // Clicks the button as the player does (OnClick, then the modal result).
    void Click();

private:
    std::string CaptionText;
    TBitmap GlyphImage;
    int MarginPx = -1;
    bool DefaultFlag = false;
    bool CancelFlag = false;
    TModalResult Result = mrNone;
};

// Every button on a container (a form), at any depth, in the order they were made: where a
// form looks for its default and cancel buttons.
std::vector<TBitBtn*> ButtonsOf(const TWinControl& container);

} // namespace tk
