// A WAV sound decoded whole, once, into the device's format.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::sdl {

// Interleaved 16-bit stereo at 44.1 kHz; nullptr when `wav` is no WAV file SDL can convert.
std::unique_ptr<std::vector<std::int16_t>> DecodeSound(const std::string& wav);

} // namespace platform::sdl
