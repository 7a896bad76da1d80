// Mouse buttons as the controls report them to the program.
#pragma once

#include <Qt>

#include <optional>

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The three buttons the program knows; other buttons (back, forward) give nothing and
// raise no mouse event.
inline std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}
