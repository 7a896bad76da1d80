// The colours every generated picture shares, so the game looks of one piece.
#pragma once

#include <QColor>

namespace Palette {
// Raised tiles: the undecided cell and the idle sector menu.
inline const QColor TileLight{0xe9, 0xec, 0xf1};
inline const QColor TileFace{0xd3, 0xd8, 0xe0};
inline const QColor TileDeep{0xc0, 0xc6, 0xd0};
inline const QColor TileHighlight{0xff, 0xff, 0xff};
inline const QColor TileShadow{0x8e, 0x95, 0xa1};
inline const QColor TileDarkShadow{0x5c, 0x63, 0x6f};
// A pressed tile sits in its own shadow.
inline const QColor TilePressedTop{0xa8, 0xaf, 0xbb};
inline const QColor TilePressedBottom{0xbe, 0xc4, 0xce};

// Painted cells: a deep ink blue that stays dark in grey scale.
inline const QColor InkLight{0x4a, 0x6d, 0xb0};
inline const QColor Ink{0x27, 0x45, 0x85};
inline const QColor InkDeep{0x1a, 0x30, 0x60};
inline const QColor InkEdge{0x10, 0x1e, 0x3d};

// Cells marked empty: a flat sheet with a cross.
inline const QColor Sheet{0xfb, 0xfa, 0xf6};
inline const QColor SheetRim{0x9a, 0xa0, 0xa8};
inline const QColor Cross{0x9c, 0x3b, 0x3b};

// Pictograms and lines.
inline const QColor Line{0x4a, 0x52, 0x60};
inline const QColor Glyph{0x24, 0x32, 0x4f};
inline const QColor Accent{0xc8, 0x3a, 0x32};
inline const QColor Bulb{0xf4, 0xc4, 0x30};
inline const QColor HelpBlue{0x2e, 0x6f, 0xd0};
inline const QColor Play{0x2f, 0x9e, 0x44};
inline const QColor Gold{0xe8, 0xb0, 0x20};
inline const QColor GoldDeep{0xa8, 0x76, 0x10};
} // namespace Palette
