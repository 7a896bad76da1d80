// The small command pictures of the sector menu.
#pragma once

#include <QPainter>

// Draws the pictogram of a sector's command (1..8) in a square of 'size' pixels around centre.
void DrawPictogram(QPainter& painter, int sector, QPointF centre, double size);
