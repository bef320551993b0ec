// FluidSynth, opened by name the first time a MIDI file has no rendering made from it: linked, it
// would bring its chain of libraries (GLib, libsndfile, the sound servers' clients) into every start,
// while the shipped music never needs it.
#pragma once

#include <fluidsynth.h>

namespace platform::sdl {

struct SynthLibrary {
    void* handle = nullptr;
    decltype(&::new_fluid_settings) NewSettings = nullptr;
    decltype(&::delete_fluid_settings) DeleteSettings = nullptr;
    decltype(&::fluid_settings_setnum) SetNumber = nullptr;
    decltype(&::new_fluid_synth) NewSynth = nullptr;
    decltype(&::delete_fluid_synth) DeleteSynth = nullptr;
    decltype(&::fluid_synth_sfload) LoadSoundFont = nullptr;
    decltype(&::fluid_synth_set_gain) SetGain = nullptr;
    decltype(&::fluid_synth_system_reset) Reset = nullptr;
    decltype(&::fluid_synth_write_s16) WriteS16 = nullptr;
    decltype(&::new_fluid_player) NewPlayer = nullptr;
    decltype(&::delete_fluid_player) DeletePlayer = nullptr;
    decltype(&::fluid_player_add_mem) AddMidi = nullptr;
    decltype(&::fluid_player_play) Play = nullptr;
    decltype(&::fluid_player_get_status) Status = nullptr;
};

// Opens the library once and keeps it; false when it or one of its functions is missing, which is
// told on the standard error once, naming the library (the music it was for is then silent).
// Safe from any thread.
bool LoadSynthLibrary();
// The loaded functions; only after LoadSynthLibrary returned true.
const SynthLibrary& Synth();

} // namespace platform::sdl
