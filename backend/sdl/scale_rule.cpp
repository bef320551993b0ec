/*
 * Turns screen sizes and the desktop's environment strings into whole-number factors and a pointer
 * size. ScaleHint parses the hint that both WindowFactor and PointerSize build on, and
 * FactorThatFits is the fit rule both window paths share.
 */
#include "backend/sdl/scale_rule.h"

#include <algorithm>
#include <cstdlib>

namespace platform::sdl {

int ScaleHint(const char* scaleHint) {
    if (!scaleHint || !*scaleHint) return 0;
    char* end = nullptr;
    // The check on end rejects trailing text: "2x" or "1.5" leave end past the digits, so they
    // give 0.
    long value = std::strtol(scaleHint, &end, 10);
    return *end == '\0' && value >= 1 && value <= 16 ? static_cast<int>(value) : 0;
}

int FactorThatFits(int areaWidth, int areaHeight, int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    // Each ratio floors, e.g. 1920 × 1080 for 800 × 600 gives min(2, 1) = 1; a zero result still
    // becomes 1.
    return std::max(1, std::min(areaWidth / width, areaHeight / height));
}

int WindowFactor(int usableWidth, int usableHeight, int width, int height, const char* scaleHint) {
    if (int hint = ScaleHint(scaleHint))
        return std::min(hint, FactorThatFits(usableWidth, usableHeight, width, height));
    // Both sides' margins come off: inner is 90, so 3840 × 2160 shrinks to 3456 × 1944 and the
    // factor is min(4, 3) = 3.
    int inner = 100 - 2 * kScreenMarginPercent;
    return FactorThatFits(usableWidth * inner / 100, usableHeight * inner / 100, width, height);
}

int PointerSize(const char* pointerSizeSetting, const char* scaleHint, int factor) {
    int hint = std::max(1, ScaleHint(scaleHint));
    int base =
        pointerSizeSetting && std::atoi(pointerSizeSetting) > 0 ? std::atoi(pointerSizeSetting) : 24 * hint;
    // Unset XCURSOR_SIZE, GDK_SCALE 2 and factor 3 give base 48 and size 48 × 3 / 2 = 72.
    return std::max(1, base * factor / hint);
}

} // namespace platform::sdl
