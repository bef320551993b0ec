// The virtual key codes the game knows: what the window system hands to KeyDown. Letters are their
// capitals' codes (65..90), digits theirs (48..57); control keys also reach KeyPress as characters.
// A letter key of a layout that types no Latin letter there (Cyrillic, Greek) comes as the letter at
// its place on a US keyboard, with kLetterByPlace among the modifiers.
#pragma once

namespace platform::key {
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kPause = 19;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kF1 = 112;
constexpr int kF2 = 113;

// The modifiers KeyDown hands over beside the key code, as bits.
constexpr int kShiftMask = 1;
constexpr int kCtrlMask = 2;
constexpr int kAltMask = 4;
constexpr int kLetterByPlace = 8;
} // namespace platform::key
