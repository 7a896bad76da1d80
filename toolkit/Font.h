// Font mapping: the platform face names and heights the program uses, on installed fonts.
#pragma once

#include <QFont>
#include <QString>

// Makes a font from a face name and a height in the platform's sense: a negative height is
// the character height in pixels (-11: 11 pixels). "MS Sans Serif" and other classic
// faces map to an installed sans serif with Cyrillic (DejaVu Sans).
QFont MakeFont(const QString& faceName, int height, bool bold = false);
