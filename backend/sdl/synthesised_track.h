// A MIDI file played live through FluidSynth, for a piece that has no rendering made from it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/music_source.h"

namespace platform::sdl {

// The soundfonts to load: SDL_SOUNDFONTS (a list separated by ':' or ';') when SDL_FORCE_SOUNDFONTS
// is set as well, else the system's General MIDI soundfont alone. Read on the window's thread.
std::vector<std::string> SoundFonts();

// The synthesiser with its soundfonts, ready to play `midi` from its start; nullptr when the library,
// every soundfont or the MIDI file cannot be loaded. Takes a good part of a second: the soundfont is
// read whole.
std::unique_ptr<MusicSource> SynthesiseTrack(std::string midi, const std::vector<std::string>& soundFonts);

} // namespace platform::sdl
