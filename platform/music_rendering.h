// A MIDI track rendered once, when the assets are made, into an Ogg Vorbis stream beside it
// ("brx0.ogg" beside "brx0.mid"): played instead of synthesising the MIDI file live, but only while
// the MIDI file is the very one it was made from. The rendering records the SHA-256 of that file in
// its Vorbis comment MIDI_SHA256, so a player who puts a piece of their own in its place hears theirs.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

std::filesystem::path RenderingOf(const std::filesystem::path& midiFile);

// True when `rendering`, the bytes of an Ogg Vorbis file, records that it was made from `midi`.
bool RenderedFrom(std::string_view rendering, std::string_view midi);

} // namespace platform
