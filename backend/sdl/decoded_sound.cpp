// SDL's WAV reader and converter: a cue is a fraction of a second, kept decoded for the whole game so
// that playing it costs the audio thread nothing but the sum.
#include "backend/sdl/decoded_sound.h"

#include <SDL.h>
#include <cstring>

#include "backend/sdl/music_source.h"

namespace platform::sdl {

namespace {

struct WavDeleter {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

} // namespace

std::unique_ptr<std::vector<std::int16_t>> DecodeSound(const std::string& wav) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &spec, &buffer,
                        &length))
        return nullptr;
    std::unique_ptr<Uint8, WavDeleter> owned(buffer);
    SDL_AudioCVT convert{};
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, kChannels,
                          kSampleRate) < 0)
        return nullptr;
    // The converter works in place and may need several times the input's room.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(convert.len_mult));
    std::memcpy(work.data(), buffer, length);
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&convert) < 0) return nullptr;
    auto samples = std::make_unique<std::vector<std::int16_t>>(static_cast<std::size_t>(convert.len_cvt) /
                                                               sizeof(std::int16_t));
    std::memcpy(samples->data(), work.data(), samples->size() * sizeof(std::int16_t));
    return samples;
}

} // namespace platform::sdl
