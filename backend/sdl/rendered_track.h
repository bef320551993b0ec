// A MIDI file's rendering (platform/music_rendering.h) played as an Ogg Vorbis stream, decoded from
// the file while it plays.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "backend/sdl/music_source.h"

namespace platform::sdl {

// The rendering in `file` when it records that it was made from `midi` (the MIDI file's bytes);
// nullptr when it was not, or is missing, no regular file, or no 44.1 kHz stereo Vorbis stream.
std::unique_ptr<MusicSource> OpenRenderedTrack(const std::filesystem::path& file, std::string_view midi);

} // namespace platform::sdl
