// A music track as the mixer pulls it: 16-bit stereo frames at the device's 44.1 kHz, a buffer at a
// time, on the audio thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::sdl {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;

class MusicSource {
  public:
    virtual ~MusicSource() = default;
    // Writes up to `count` frames (interleaved left, right); fewer than asked means the track has
    // ended after them.
    virtual std::size_t Render(std::int16_t* frames, std::size_t count) = 0;
    // Back to the beginning; false when the track can no longer be played.
    virtual bool Rewind() = 0;
};

} // namespace platform::sdl
