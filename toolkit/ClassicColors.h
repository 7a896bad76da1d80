// The system colours of a desktop theme, and the classic theme's: the values the window tests
// compare pixels with.
#pragma once

#include "toolkit/Types.h"

#include <cstdint>

namespace tk {

// Each system colour of a theme, 0x00RRGGBB.
struct TThemeColors {
    std::uint32_t BtnFace;
    std::uint32_t BtnShadow;
    std::uint32_t BtnHighlight;
    std::uint32_t DkShadow3D;
    std::uint32_t Light3D;
    std::uint32_t Window;
    std::uint32_t WindowText;
    std::uint32_t Highlight;
    std::uint32_t HighlightText;
};

constexpr std::uint32_t ThemeColorRgb(const TThemeColors& theme, TSystemColor color) {
    switch (color) {
    case TSystemColor::BtnFace:
        return theme.BtnFace;
    case TSystemColor::BtnShadow:
        return theme.BtnShadow;
    case TSystemColor::BtnHighlight:
        return theme.BtnHighlight;
    case TSystemColor::DkShadow3D:
        return theme.DkShadow3D;
    case TSystemColor::Light3D:
        return theme.Light3D;
    case TSystemColor::Window:
        return theme.Window;
    case TSystemColor::Highlight:
        return theme.Highlight;
    case TSystemColor::HighlightText:
        return theme.HighlightText;
    case TSystemColor::WindowText:
        break;
    }
    return theme.WindowText; // window text, and any colour without a value of its own
}

inline constexpr TThemeColors ClassicColors{
    .BtnFace = 0xF0F0F0u,
    .BtnShadow = 0xA0A0A0u,
    .BtnHighlight = 0xFFFFFFu,
    .DkShadow3D = 0x696969u,
    .Light3D = 0xE3E3E3u,
    .Window = 0xFFFFFFu,
    .WindowText = 0x000000u,
    .Highlight = 0x0078D7u,
    .HighlightText = 0xFFFFFFu,
};

constexpr std::uint32_t ClassicColorRgb(TSystemColor color) {
    return ThemeColorRgb(ClassicColors, color);
}

} // namespace tk
