// The sound device, opened once with SDL's audio callback, and the mixing of the music stream with
// the sound channels in it.
#include "backend/sdl/audio_device.h"

#include <algorithm>
#include <alsa/asoundlib.h>

#include "backend/sdl/media_events.h"

namespace platform::sdl {

namespace {

// Frames per mixing buffer: about 46 ms before a cue is heard, and few wake-ups of the audio thread.
constexpr int kBufferFrames = 2048;

// alsa-lib prints every failure to stderr; on a machine without a sound card that is a screenful
// at each start, for a condition the game handles by playing unheard.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

SDL_AudioDeviceID OpenDevice(void* mixer, SDL_AudioCallback callback) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = callback;
    wanted.userdata = mixer;
    // No changes allowed: SDL converts to whatever the driver takes, the mixer always sees this format.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device;
}

void AddClipped(std::int16_t* out, const std::int16_t* in, std::size_t samples) {
    for (std::size_t i = 0; i < samples; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(out[i] + in[i], INT16_MIN, INT16_MAX));
}

// Holds the mixer still while the window's thread changes what it plays; the device's lock nests.
class Locked {
  public:
    explicit Locked(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Locked() { SDL_UnlockAudioDevice(device_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

} // namespace

AudioDevice::AudioDevice() {
    snd_lib_error_set_handler(IgnoreAlsaError);
    device_ = OpenDevice(this, Callback);
    if (!device_) {
        // No sound card or server: the dummy driver consumes the sound unheard, so music still takes
        // its time and the tracks still alternate.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        device_ = OpenDevice(this, Callback);
    }
    if (!device_) return;
    scratch_.resize(static_cast<std::size_t>(kBufferFrames) * kChannels);
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    if (!device_) return;
    // Closing the device waits for its thread, which must not be waiting for us.
    if (held_) SDL_UnlockAudioDevice(device_);
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::StartMusic(MusicSource& source, std::uintptr_t play, bool silent) {
    Locked lock(device_);
    music_ = Music{&source, play, false, silent};
}

void AudioDevice::HaltMusic() {
    Locked lock(device_);
    music_ = Music{};
}

void AudioDevice::PauseMusic(bool paused) {
    Locked lock(device_);
    music_.paused = paused;
}

void AudioDevice::SetMusicSilent(bool silent) {
    Locked lock(device_);
    music_.silent = silent;
}

int AudioDevice::NewChannel() {
    Locked lock(device_);
    channels_.emplace_back();
    return static_cast<int>(channels_.size()) - 1;
}

void AudioDevice::StartSound(int channel, const std::vector<std::int16_t>& samples, bool silent) {
    Locked lock(device_);
    channels_[static_cast<std::size_t>(channel)] = Channel{&samples, 0, false, silent};
}

void AudioDevice::HaltSound(int channel) {
    Locked lock(device_);
    channels_[static_cast<std::size_t>(channel)] = Channel{};
}

void AudioDevice::PauseSound(int channel, bool paused) {
    Locked lock(device_);
    channels_[static_cast<std::size_t>(channel)].paused = paused;
}

void AudioDevice::SetSoundSilent(int channel, bool silent) {
    Locked lock(device_);
    channels_[static_cast<std::size_t>(channel)].silent = silent;
}

bool AudioDevice::SoundPlaying(int channel) {
    Locked lock(device_);
    return channels_[static_cast<std::size_t>(channel)].samples != nullptr;
}

bool AudioDevice::Sounding() const {
    if (music_.source && !music_.paused) return true;
    return std::any_of(channels_.begin(), channels_.end(),
                       [](const Channel& c) { return c.samples && !c.paused; });
}

void AudioDevice::HoldWhenSilent() {
    if (!device_) return;
    bool sounding = false;
    {
        Locked lock(device_);
        sounding = Sounding();
    }
    if (sounding == !held_) return;
    held_ = !sounding;
    if (held_)
        SDL_LockAudioDevice(device_);
    else
        SDL_UnlockAudioDevice(device_);
}

void AudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    std::size_t samples = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    std::fill(out, out + samples, std::int16_t{0});
    static_cast<AudioDevice*>(self)->Mix(out, samples / kChannels);
}

void AudioDevice::Mix(std::int16_t* out, std::size_t frames) {
    // Any buffer SDL asks for, in pieces no larger than the scratch buffer.
    std::size_t piece = scratch_.size() / kChannels;
    for (std::size_t done = 0; done < frames; done += piece) {
        std::size_t count = std::min(piece, frames - done);
        MixMusic(out + done * kChannels, count);
        for (Channel& channel : channels_) MixSound(channel, out + done * kChannels, count);
    }
}

void AudioDevice::MixMusic(std::int16_t* out, std::size_t frames) {
    if (!music_.source || music_.paused) return;
    std::size_t got = music_.source->Render(scratch_.data(), frames);
    // A silent track still takes its time, so that the tracks take turns as they would be heard.
    if (!music_.silent) AddClipped(out, scratch_.data(), got * kChannels);
    if (got == frames) return;
    PushMediaEvent(kMusicEnded, music_.play);
    music_ = Music{};
}

void AudioDevice::MixSound(Channel& channel, std::int16_t* out, std::size_t frames) {
    if (!channel.samples || channel.paused) return;
    std::size_t count = std::min(frames * kChannels, channel.samples->size() - channel.at);
    if (!channel.silent) AddClipped(out, channel.samples->data() + channel.at, count);
    channel.at += count;
    if (channel.at < channel.samples->size()) return;
    channel = Channel{};
    PushMediaEvent(kSoundEnded);
}

} // namespace platform::sdl
