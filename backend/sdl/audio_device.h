// The one sound device and the game's own mixer on it: the music stream and a channel for each sound
// player, summed with clipping on SDL's audio thread.
#pragma once

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "backend/sdl/music_source.h"

namespace platform::sdl {

class AudioDevice {
  public:
    // Opens the system's device, else SDL's dummy device, which consumes the sound unheard.
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool Open() const { return device_ != 0; }

    // Plays `source` from where it stands on the music stream, in place of what played there. Its
    // end is reported with `play` (kMusicEnded); a halt or a replacement is never reported.
    void StartMusic(MusicSource& source, std::uintptr_t play, bool silent);
    void HaltMusic();
    void PauseMusic(bool paused);
    void SetMusicSilent(bool silent);

    // A channel of its own for a sound player.
    int NewChannel();
    // Plays interleaved stereo frames from their start; the frames must outlive the play.
    void StartSound(int channel, const std::vector<std::int16_t>& samples, bool silent);
    void HaltSound(int channel);
    void PauseSound(int channel, bool paused);
    void SetSoundSilent(int channel, bool silent);
    // False once the sound has played to its end or was halted.
    bool SoundPlaying(int channel);

    // While nothing sounds the device's thread is held: it waits for the mixer, which this thread
    // keeps locked, so it does not wake at all (a paused SDL device would still wake to hand the
    // driver silence many times a second). What the driver was given before still plays out.
    void HoldWhenSilent();

  private:
    struct Music {
        MusicSource* source = nullptr;
        std::uintptr_t play = 0;
        bool paused = false;
        bool silent = false;
    };
    struct Channel {
        const std::vector<std::int16_t>* samples = nullptr;
        std::size_t at = 0;
        bool paused = false;
        bool silent = false;
    };

    static void Callback(void* self, Uint8* stream, int bytes);
    void Mix(std::int16_t* out, std::size_t frames);
    void MixMusic(std::int16_t* out, std::size_t frames);
    void MixSound(Channel& channel, std::int16_t* out, std::size_t frames);
    bool Sounding() const;

    SDL_AudioDeviceID device_ = 0;
    bool held_ = false;
    // Touched only under the device's lock: the audio thread mixes under it.
    Music music_;
    std::vector<Channel> channels_;
    std::vector<std::int16_t> scratch_;
};

} // namespace platform::sdl
