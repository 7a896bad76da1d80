// Small colour helpers shared by the pixel-exact drawings.
#include "Shading.h"

#include <algorithm>
#include <cmath>

QColor MixColor(const QColor& from, const QColor& to, double a) {
    a = std::clamp(a, 0.0, 1.0);
    auto mix = [a](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * a)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()), mix(from.alpha(), to.alpha()));
}
