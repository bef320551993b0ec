// Looking up SDL_mixer's functions by name in the library Debian installs.
#include "backend/sdl/mixer_library.h"

#include <dlfcn.h>

#include "platform/library.h"

namespace platform::sdl {

namespace {

// The one table of function pointers, filled only by Load; its fields stay null until the first
// LoadMixerLibrary call has run.
MixerLibrary library;

// The library is opened by its soname with every symbol bound at once (RTLD_NOW) and kept out of
// the global namespace (RTLD_LOCAL). The && chain stops at the first lookup that fails, so fields
// after it stay null while earlier ones may be set; only a true result makes the table usable.
bool Load() {
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    MixerLibrary& m = library;
    return Find(handle, m.OpenAudio, "Mix_OpenAudio") && Find(handle, m.CloseAudio, "Mix_CloseAudio") &&
           Find(handle, m.SetSoundFonts, "Mix_SetSoundFonts") &&
           Find(handle, m.HookMusicFinished, "Mix_HookMusicFinished") &&
           Find(handle, m.ChannelFinished, "Mix_ChannelFinished") &&
           Find(handle, m.AllocateChannels, "Mix_AllocateChannels") &&
           Find(handle, m.PlayingMusic, "Mix_PlayingMusic") &&
           Find(handle, m.PausedMusic, "Mix_PausedMusic") && Find(handle, m.Playing, "Mix_Playing") &&
           Find(handle, m.Paused, "Mix_Paused") && Find(handle, m.LoadMUS_RW, "Mix_LoadMUS_RW") &&
           Find(handle, m.FreeMusic, "Mix_FreeMusic") && Find(handle, m.LoadWAV_RW, "Mix_LoadWAV_RW") &&
           Find(handle, m.FreeChunk, "Mix_FreeChunk") && Find(handle, m.PlayMusic, "Mix_PlayMusic") &&
           Find(handle, m.HaltMusic, "Mix_HaltMusic") && Find(handle, m.PauseMusic, "Mix_PauseMusic") &&
           Find(handle, m.ResumeMusic, "Mix_ResumeMusic") && Find(handle, m.VolumeMusic, "Mix_VolumeMusic") &&
           Find(handle, m.PlayChannel, "Mix_PlayChannel") && Find(handle, m.HaltChannel, "Mix_HaltChannel") &&
           Find(handle, m.Pause, "Mix_Pause") && Find(handle, m.Resume, "Mix_Resume") &&
           Find(handle, m.Volume, "Mix_Volume");
}

} // namespace

bool LoadMixerLibrary() {
    // A function-local static: Load runs on the first call alone, concurrent first calls wait for
    // it, and every later call returns the same answer.
    static const bool loaded = Load();
    return loaded;
}

// The table is returned even after a failed load, with null or partly set pointers, so callers
// check LoadMixerLibrary first.
const MixerLibrary& Mix() {
    return library;
}

} // namespace platform::sdl
