// The page's system colours: those of the Linux build's default light theme, so that what the
// toolkit draws on a canvas comes out as on Linux, and the page's own controls match it.
#pragma once

#include "toolkit/Types.h"

#include <cstdint>

namespace tk::web {

constexpr std::uint32_t ThemeColorRgb(TSystemColor color) {
    switch (color) {
    case TSystemColor::BtnFace:
        return 0xEFEFEFu;
    case TSystemColor::BtnShadow:
        return 0x9F9F9Fu;
    case TSystemColor::BtnHighlight:
    case TSystemColor::Window:
    case TSystemColor::HighlightText:
        return 0xFFFFFFu;
    case TSystemColor::DkShadow3D:
        return 0x767676u;
    case TSystemColor::Light3D:
        return 0xCACACAu;
    case TSystemColor::Highlight:
        return 0x308CC6u;
    case TSystemColor::WindowText:
        break;
    }
    return 0x000000u; // window text, and any colour without a value of its own
}

} // namespace tk::web
