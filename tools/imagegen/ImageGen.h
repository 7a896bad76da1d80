// The pictures of the game, each drawn by one function so the generator can rebuild them all.
#pragma once

#include <QImage>

// Field cells, 16 x 15: they fill a 17 x 16 grid cell drawn from one pixel inside its corner.
QImage DrawUpCell();
QImage DrawDownCell();
QImage DrawCheckedCell();
QImage DrawEmptyCell();

// The 69 x 69 sector menu: pressedSector 0 is the idle picture, 1..8 shows that sector pressed.
QImage DrawMenuImage(int pressedSector);

// The title (241 x 57), the about box picture (50 x 68), button glyphs and the program icon.
QImage DrawTitle();
QImage DrawProgramPicture();
QImage DrawStartGlyph();
QImage DrawFameGlyph();
QImage DrawIcon(int size);
