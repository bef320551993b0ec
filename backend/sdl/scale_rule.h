// How large the game's 800 × 600 picture appears: every picture pixel becomes a square of whole
// screen pixels, so nothing is blurred. Plain arithmetic, kept apart from SDL so that tests can try
// any screen.
#pragma once

namespace platform::sdl {

// The share of the usable area's width and of its height, in percent, that a window leaves free on
// each side: a window never reaches the screen's edges or hides the panels' neighbourhood.
constexpr int kScreenMarginPercent = 5;

// The desktop's scale hint (GDK_SCALE) as a whole number from 1 to 16; 0 when it is unset or
// anything else (empty, a fraction, text).
int ScaleHint(const char* scaleHint);

// The largest whole factor at which a width × height picture fits an area; at least 1.
int FactorThatFits(int areaWidth, int areaHeight, int width, int height);

// The windows' factor on a usable area of that size: the desktop's scale hint (GDK_SCALE, a whole
// number from 1 on; nullptr or anything else when none is set) where there is one, else the largest
// factor that fits inside the margin. A hint never makes a window larger than the usable area.
int WindowFactor(int usableWidth, int usableHeight, int width, int height, const char* scaleHint);

// The pointer's size in pixels at that factor: the desktop's pointer size (XCURSOR_SIZE, else 24 at
// the desktop's own scale) counts as made for the hinted scale, and grows with the game's factor.
int PointerSize(const char* pointerSizeSetting, const char* scaleHint, int factor);

} // namespace platform::sdl
