// SHA-256 of a run of bytes, as 64 lowercase hexadecimal digits: what a music rendering records of
// the MIDI file it was made from (`sha256sum` prints the same digits).
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string Sha256Hex(std::string_view bytes);

} // namespace platform
