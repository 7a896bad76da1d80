// TGroupBox: an etched frame with a caption, holding controls placed in its coordinates.
#pragma once

#include "toolkit/Control.h"

#include <string>

namespace tk {

// The caption stands on the frame's top line, 8 pixels from the left, as on the platform.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TWinControl* parent);

    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return CaptionText; }

protected:
    // For a control that is a group box of its own kind: no peer is made here.
    struct TNoPeer {};
    TGroupBox(TWinControl* parent, TNoPeer);

private:
    std::string CaptionText;
};

} // namespace tk
