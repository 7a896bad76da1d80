// Small colour helpers shared by the pixel-exact drawings.
#pragma once

#include <QColor>

// The colour a of the way from 'from' to 'to' (a in 0..1), rounded per channel.
QColor MixColor(const QColor& from, const QColor& to, double a);
