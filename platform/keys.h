// The virtual key codes the game knows: what the window system hands to KeyDown. Letters are their
// capitals' codes (65..90), digits theirs (48..57); control keys also reach KeyPress as characters.
#pragma once

namespace platform::key {
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
} // namespace platform::key
