// The page's system colours: those of the Linux build's default light theme, so that what the
// toolkit draws on a canvas comes out as on Linux, and the page's own controls match it.
#pragma once

#include "toolkit/ClassicColors.h"

namespace tk::web {

inline constexpr TThemeColors ThemeColors{
    .BtnFace = 0xEFEFEFu,
    .BtnShadow = 0x9F9F9Fu,
    .BtnHighlight = 0xFFFFFFu,
    .DkShadow3D = 0x767676u,
    .Light3D = 0xCACACAu,
    .Window = 0xFFFFFFu,
    .WindowText = 0x000000u,
    .Highlight = 0x308CC6u,
    .HighlightText = 0xFFFFFFu,
};

} // namespace tk::web
