// The classic desktop theme's system colours: the values the window tests compare pixels
// with.
#pragma once

#include "toolkit/Types.h"

#include <cstdint>

namespace tk {

constexpr std::uint32_t ClassicColorRgb(TSystemColor color) {
    switch (color) {
    case TSystemColor::BtnFace:
        return 0xF0F0F0u;
    case TSystemColor::BtnShadow:
        return 0xA0A0A0u;
    case TSystemColor::BtnHighlight:
    case TSystemColor::Window:
    case TSystemColor::HighlightText:
        return 0xFFFFFFu;
    case TSystemColor::DkShadow3D:
        return 0x696969u;
    case TSystemColor::Light3D:
        return 0xE3E3E3u;
    case TSystemColor::Highlight:
        return 0x0078D7u;
    case TSystemColor::WindowText:
        break;
    }
    return 0x000000u; // window text, and any colour without a value of its own
}

} // namespace tk
