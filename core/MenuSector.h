// Which of the sector menu's eight triangles a point lies in.
#pragma once

// The square of `width` x `height` is cut by its two diagonals and its two
// middle lines into sectors 1..8, clockwise from the left edge above the
// middle. The middle column belongs to the right side in the upper half and
// to the left side in the lower half. Points outside the square get the
// sector these comparisons give them. The menu's pictures are drawn from this
// very test, so what the player sees and what a click does always agree.
constexpr int SectorAt(int x, int y, int width, int height) {
    if (y < height / 2) {
        if (x < width / 2) {
            return x > y ? 2 : 1;
        }
        return x + y > width ? 4 : 3;
    }
    if (x > width / 2) {
        return x > y ? 5 : 6;
    }
    return x + y > width ? 7 : 8;
}
