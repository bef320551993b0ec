// Looking up FluidSynth's functions by name in the library Debian installs.
#include "backend/sdl/synth_library.h"

#include <cstdio>
#include <dlfcn.h>

namespace platform::sdl {

namespace {

constexpr const char* kLibrary = "libfluidsynth.so.3";

SynthLibrary library;

// The dlsym result is cast to the field's own pointer type, deduced from the argument; a missing
// symbol leaves the field null and yields false.
template <typename Function> bool Find(void* handle, Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

bool FindAll(SynthLibrary& s) {
    void* h = s.handle;
    // Stops at the first missing function; fields found before it stay set until Load resets the
    // table.
    return Find(h, s.NewSettings, "new_fluid_settings") &&
           Find(h, s.DeleteSettings, "delete_fluid_settings") &&
           Find(h, s.SetNumber, "fluid_settings_setnum") && Find(h, s.NewSynth, "new_fluid_synth") &&
           Find(h, s.DeleteSynth, "delete_fluid_synth") && Find(h, s.LoadSoundFont, "fluid_synth_sfload") &&
           Find(h, s.SetGain, "fluid_synth_set_gain") && Find(h, s.Reset, "fluid_synth_system_reset") &&
           Find(h, s.WriteS16, "fluid_synth_write_s16") && Find(h, s.NewPlayer, "new_fluid_player") &&
           Find(h, s.DeletePlayer, "delete_fluid_player") && Find(h, s.AddMidi, "fluid_player_add_mem") &&
           Find(h, s.Play, "fluid_player_play") && Find(h, s.Status, "fluid_player_get_status");
}

bool Load() {
    library.handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library.handle && FindAll(library)) return true;
    // dlerror names the library, and the function when that is what is missing.
    const char* reason = dlerror();
    std::fprintf(stderr, "brixelle: no music synthesiser (%s): %s\n", kLibrary, reason ? reason : "");
    if (library.handle) dlclose(library.handle);
    // Resetting after dlclose clears the handle and every pointer, none of which may be called
    // once the library is unloaded.
    library = SynthLibrary{};
    return false;
}

} // namespace

bool LoadSynthLibrary() {
    // A function-local static, so concurrent first calls wait on one Load and the message is
    // printed at most once.
    static const bool loaded = Load();
    return loaded;
}

// After a failed load every field here is null, because Load reset the table.
const SynthLibrary& Synth() {
    return library;
}

} // namespace platform::sdl
