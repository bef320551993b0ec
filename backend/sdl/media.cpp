// The real media players on SDL2_mixer: MIDI files on the mixer's one music stream, from their
// rendering beside them or else through FluidSynth with the system's General MIDI soundfont, WAV files
// each on a mixer channel of their own.
#include "backend/sdl/media.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <alsa/asoundlib.h>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "backend/sdl/event_wait.h"
#include "backend/sdl/mixer_library.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/media_player.h"
#include "platform/music_rendering.h"
#include "toolkit/events.h"

namespace platform {

namespace {

// The system's General MIDI soundfont: the link Debian's alternatives keep pointing at whichever
// soundfont package the player chose, then the one our package recommends by name.
constexpr const char* kSoundFonts[] = {"/usr/share/sounds/sf2/default-GM.sf2",
                                       "/usr/share/sounds/sf2/TimGM6mb.sf2"};
constexpr int kSampleRate = 44100;
// Samples per mixing buffer: about 46 ms before a cue is heard, and few wake-ups of the audio thread.
constexpr int kBufferSamples = 2048;

enum MediaEvent : Sint32 { kMusicEnded = 1, kSoundEnded = 2, kMusicRead = 3 };

// alsa-lib prints every failure to stderr; on a machine without a sound card that is a screenful
// at each start, for a condition the game handles by playing unheard.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The number of the music play whose end is the end of its track. Set to 0 before a command stops
// the stream: the mixer reports a halt exactly as it reports an end.
std::atomic<std::uintptr_t> endingPlay{0};
std::uintptr_t playsStarted = 0;
// The player whose track holds the music stream; the other music player's position is its start.
MediaPlayer* streamOwner = nullptr;

void PushMediaEvent(Sint32 code, std::uintptr_t play) {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = code;
    // The play number rides in the pointer field, never used as one.
    event.user.data1 = reinterpret_cast<void*>(play); // NOLINT(performance-no-int-to-ptr)
    SDL_PushEvent(&event);
    sdl::WakeEventLoop();
}

// Both hooks run on the audio thread, or inside a halt on ours: they push an event and do nothing else.
void MusicFinished() {
    PushMediaEvent(kMusicEnded, endingPlay.load());
}
void ChannelFinished(int) {
    PushMediaEvent(kSoundEnded, 0);
}

// Only one: the synthesiser would load every soundfont of a list, and the link usually leads to the
// second.
const char* SoundFont() {
    for (const char* file : kSoundFonts)
        if (std::filesystem::exists(file)) return file;
    return kSoundFonts[0];
}

bool OpenMixer() {
    if (!sdl::LoadMixerLibrary() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (sdl::Mix().OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferSamples) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// The mixer keeps its device's number to itself. SDL numbers the devices it opens from 2, and the
// mixer's is the only one this program opens, so the first number in use is the mixer's.
SDL_AudioDeviceID MixerDevice() {
    for (SDL_AudioDeviceID id = 2; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

class Mixer {
  public:
    Mixer() {
        snd_lib_error_set_handler(IgnoreAlsaError);
        open_ = OpenMixer();
        if (!open_) {
            // No sound card or server: the dummy driver consumes the sound unheard, so music still
            // takes its time and the tracks still alternate.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            open_ = OpenMixer();
        }
        if (!open_) return;
        device_ = MixerDevice();
        sdl::Mix().SetSoundFonts(SoundFont());
        sdl::Mix().HookMusicFinished(MusicFinished);
        sdl::Mix().ChannelFinished(ChannelFinished);
    }
    ~Mixer() {
        if (!open_) return;
        // Closing the device waits for its thread, which must not be waiting for us.
        if (held_) SDL_UnlockAudioDevice(device_);
        sdl::Mix().HookMusicFinished(nullptr);
        sdl::Mix().ChannelFinished(nullptr);
        sdl::Mix().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    bool Open() const { return open_; }

    int NewChannel() {
        int channel = channels_++;
        if (channels_ > sdl::Mix().AllocateChannels(-1)) sdl::Mix().AllocateChannels(channels_);
        return channel;
    }

    // While no track and no sound is under way the device's thread is held: it waits for the mixer,
    // which this thread keeps locked, so it does not wake at all (a paused SDL device would still
    // wake to hand the driver silence many times a second). Whatever is paused keeps its place; what
    // the driver was given before still plays out.
    void HoldWhenSilent() {
        if (!open_ || !device_) return;
        bool sounding = sdl::Mix().PlayingMusic() && !sdl::Mix().PausedMusic();
        for (int channel = 0; channel < channels_ && !sounding; ++channel)
            sounding = sdl::Mix().Playing(channel) && !sdl::Mix().Paused(channel);
        if (sounding == !held_) return;
        held_ = !sounding;
        if (held_)
            SDL_LockAudioDevice(device_);
        else
            SDL_UnlockAudioDevice(device_);
    }

  private:
    bool held_ = false;
    bool open_ = false;
    SDL_AudioDeviceID device_ = 0;
    int channels_ = 0;
};

// The mixer, and with it the sound device, is opened when something is first to be played: a game
// with music and sound off never opens the device nor starts the synthesiser.
Mixer* openedMixer = nullptr;

Mixer& TheMixer() {
    static Mixer mixer;
    openedMixer = &mixer;
    return mixer;
}

void HoldWhenSilent() {
    if (openedMixer) openedMixer->HoldWhenSilent();
}

struct MusicDeleter {
    void operator()(Mix_Music* music) const { sdl::Mix().FreeMusic(music); }
};
struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { sdl::Mix().FreeChunk(chunk); }
};

bool IsMusicFile(const std::string& fileName) {
    std::string extension = std::filesystem::path(fileName).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".mid" || extension == ".midi";
}

int Volume(bool silent) {
    return silent ? 0 : MIX_MAX_VOLUME;
}

// Far beyond any piece or cue of the game, far below what would strain the memory.
constexpr std::size_t kMaxMediaBytes = 32 << 20;

// The file's bytes, or nothing when it is missing, unreadable, too large or no regular file at all:
// a FIFO or a device under a media file's name would otherwise hold up its reader for good.
std::unique_ptr<std::string> ReadMediaFile(const std::string& fileName) {
    try {
        return std::make_unique<std::string>(ReadRegularFile(fileName, kMaxMediaBytes));
    } catch (const GameError&) {
        return nullptr;
    }
}

SDL_RWops* ReadingFrom(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// A music track with the bytes the mixer reads it from, which must outlive it.
struct LoadedMusic {
    std::unique_ptr<std::string> bytes;
    Mix_Music* music = nullptr;
};

// A MIDI file plays from its rendering when the rendering was made from these very bytes: decoding
// the stream costs a small part of what the synthesiser does, which then never loads its soundfont.
LoadedMusic LoadMusic(const std::string& fileName) {
    LoadedMusic loaded{ReadMediaFile(fileName)};
    if (!loaded.bytes) return loaded;
    auto rendering = ReadMediaFile(RenderingOf(fileName).string());
    if (rendering && RenderedFrom(*rendering, *loaded.bytes)) loaded.bytes = std::move(rendering);
    loaded.music = sdl::Mix().LoadMUS_RW(ReadingFrom(*loaded.bytes), 1);
    return loaded;
}

// The mixer decodes a sound whole, so its bytes can go once it is loaded.
Mix_Chunk* ReadSound(const std::string& fileName) {
    auto bytes = ReadMediaFile(fileName);
    return bytes ? sdl::Mix().LoadWAV_RW(ReadingFrom(*bytes), 1) : nullptr;
}

} // namespace

// A track that played to its end stays there, as a tape does: "Play" does nothing until "Prev".
enum class PlayState { AtStart, Playing, Stopped, Ended };

struct MediaPlayer::Native {
    bool isMusic = false;
    std::unique_ptr<std::string> musicBytes;
    std::unique_ptr<Mix_Music, MusicDeleter> music;
    // A MIDI file is read on a thread of its own when it is first played: the synthesiser loads its
    // soundfont for it, which takes a good part of a second. Until the track is there the player keeps
    // its state, and a track asked to play starts as soon as it is read.
    std::thread reader;
    std::future<LoadedMusic> read;
    // The file of a track or sound not read yet: it is read when it is first played, so a game that
    // keeps its music off never loads the synthesiser and its soundfont at all.
    std::string unread;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> sound;
    int channel = -1;
    PlayState state = PlayState::AtStart;
    // Commands given before the audio is set up: opened, and asked to play.
    bool earlyOpen = false;
    bool earlyPlay = false;
};

namespace {

// The mixer's music decoders are set up on first use, which is not safe from two threads at once.
std::mutex readingMusic;

void StartReading(MediaPlayer::Native& native, const std::string& fileName) {
    std::promise<LoadedMusic> promise;
    native.read = promise.get_future();
    native.reader = std::thread([fileName, promise = std::move(promise)]() mutable {
        std::lock_guard<std::mutex> lock(readingMusic);
        promise.set_value(LoadMusic(fileName));
        PushMediaEvent(kMusicRead, 0);
    });
}

// Waits for a read under way and drops its track: the player is opened again or goes away.
void AbandonReading(MediaPlayer::Native& native) {
    if (native.reader.joinable()) native.reader.join();
    if (native.read.valid()) sdl::Mix().FreeMusic(native.read.get().music);
}

// Stopping the stream by command: the halt it causes must not count as the end of the track.
void ReleaseStream() {
    endingPlay = 0;
    sdl::Mix().HaltMusic();
    if (streamOwner) streamOwner->Backend().state = PlayState::AtStart;
    streamOwner = nullptr;
}

// A track still being read holds the stream all the same, so that it starts once it is read.
void StartMusic(MediaPlayer& player) {
    MediaPlayer::Native& native = player.Backend();
    ReleaseStream();
    if (!native.unread.empty()) StartReading(native, std::exchange(native.unread, std::string()));
    if (native.music) {
        sdl::Mix().VolumeMusic(Volume(player.Silent()));
        endingPlay = ++playsStarted;
        if (sdl::Mix().PlayMusic(native.music.get(), 0) != 0) {
            endingPlay = 0;
            return;
        }
    } else if (!native.read.valid()) {
        return; // the file is missing or unreadable: a silent player
    }
    streamOwner = &player;
    native.state = PlayState::Playing;
}

// Takes the track once its reading has finished; if the player was asked to play meanwhile, it
// starts now, from its beginning.
void CollectRead(MediaPlayer& player) {
    MediaPlayer::Native& native = player.Backend();
    if (!native.read.valid() || native.read.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    native.reader.join();
    LoadedMusic loaded = native.read.get();
    native.music.reset();
    native.musicBytes = std::move(loaded.bytes);
    native.music.reset(loaded.music);
    if (streamOwner != &player) return;
    bool playing = native.state == PlayState::Playing;
    streamOwner = nullptr;
    native.state = PlayState::AtStart;
    if (playing) StartMusic(player);
}

void PlayMusic(MediaPlayer& player) {
    PlayState& state = player.Backend().state;
    if (state == PlayState::Stopped && streamOwner == &player) {
        sdl::Mix().ResumeMusic();
        state = PlayState::Playing;
    } else if (state == PlayState::AtStart) {
        StartMusic(player);
    }
}

void StopMusic(MediaPlayer& player) {
    if (streamOwner != &player || player.Backend().state != PlayState::Playing) return;
    if (player.Backend().music) sdl::Mix().PauseMusic();
    player.Backend().state = PlayState::Stopped;
}

void RewindMusic(MediaPlayer& player) {
    if (streamOwner == &player) ReleaseStream();
    player.Backend().state = PlayState::AtStart;
}

// A sound that finished on its own is at its end; the mixer knows, the player has not been told.
PlayState SoundState(const MediaPlayer::Native& sound) {
    if (sound.state == PlayState::Playing && !sdl::Mix().Playing(sound.channel)) return PlayState::Ended;
    return sound.state;
}

void PlaySound(MediaPlayer::Native& sound) {
    PlayState state = SoundState(sound);
    if (state == PlayState::Stopped) {
        sdl::Mix().Resume(sound.channel);
        sound.state = PlayState::Playing;
    } else if (state == PlayState::AtStart &&
               sdl::Mix().PlayChannel(sound.channel, sound.sound.get(), 0) >= 0) {
        sound.state = PlayState::Playing;
    }
}

void StopSound(MediaPlayer::Native& sound) {
    if (SoundState(sound) != PlayState::Playing) return;
    sdl::Mix().Pause(sound.channel);
    sound.state = PlayState::Stopped;
}

void RewindSound(MediaPlayer::Native& sound) {
    sdl::Mix().HaltChannel(sound.channel);
    sound.state = PlayState::AtStart;
}

void Open(MediaPlayer& player) {
    MediaPlayer::Native& native = player.Backend();
    if (streamOwner == &player) ReleaseStream();
    if (native.channel >= 0) sdl::Mix().HaltChannel(native.channel);
    AbandonReading(native);
    native.music.reset();
    native.musicBytes.reset();
    native.sound.reset();
    native.unread.clear();
    native.state = PlayState::AtStart;
    native.isMusic = IsMusicFile(player.FileName);
    native.unread = player.FileName;
}

void LoadSound(MediaPlayer& player, const std::string& fileName) {
    MediaPlayer::Native& native = player.Backend();
    native.sound.reset(ReadSound(fileName));
    if (!native.sound) return;
    if (native.channel < 0) native.channel = TheMixer().NewChannel();
    sdl::Mix().Volume(native.channel, Volume(player.Silent()));
}

// A file is read when it is first played, once the mixer is open; false when there is no mixer.
bool ReadyToPlay(MediaPlayer& player) {
    if (!TheMixer().Open()) return false;
    MediaPlayer::Native& native = player.Backend();
    if (!native.isMusic && !native.unread.empty())
        LoadSound(player, std::exchange(native.unread, std::string()));
    return true;
}

// The audio is set up once the program first waits for input, so that the main window is on the
// screen before the sound device and the mixer are opened. Until then a player only notes its
// commands: open or not, asked to play or not; a track stopped that early has not got anywhere yet.
bool audioStarted = false;

std::vector<MediaPlayer*>& Players() {
    static std::vector<MediaPlayer*> players;
    return players;
}

void KeepForStart(MediaPlayer::Native& native, const std::string& command) {
    if (command == "Open") native.earlyOpen = true, native.earlyPlay = false;
    if (command == "Play") native.earlyPlay = native.earlyOpen;
    if (command == "Stop" || command == "Prev") native.earlyPlay = false;
}

// The end of the stream's play: the end of its track unless a command has stopped it since.
void MusicEnded(std::uintptr_t play) {
    if (play == 0 || play != endingPlay.load() || !streamOwner) return;
    MediaPlayer* player = streamOwner;
    if (player->Backend().state != PlayState::Playing) return;
    endingPlay = 0;
    streamOwner = nullptr;
    player->Backend().state = PlayState::Ended;
    PostEvent(player->Owner(), [player] {
        if (player->OnDone) player->OnDone();
    });
}

} // namespace

MediaPlayer::MediaPlayer(Form& owner) : owner_(owner), native_(std::make_unique<Native>()) {
    Players().push_back(this);
}

MediaPlayer::~MediaPlayer() {
    auto& early = Players();
    early.erase(std::remove(early.begin(), early.end(), this), early.end());
    if (streamOwner == this) ReleaseStream();
    AbandonReading(*native_);
}

void MediaPlayer::SetSilent(bool silent) {
    silent_ = silent;
    if (streamOwner == this) sdl::Mix().VolumeMusic(Volume(silent));
    if (native_->sound) sdl::Mix().Volume(native_->channel, Volume(silent));
}

void MediaPlayer::Command(const std::string& command) {
    Native& native = *native_;
    if (!audioStarted) {
        KeepForStart(native, command);
        return;
    }
    if (command == "Open") Open(*this);
    if (command == "Play" && !ReadyToPlay(*this)) return;
    if (native.isMusic) {
        CollectRead(*this);
        if (command == "Play") PlayMusic(*this);
        if (command == "Stop") StopMusic(*this);
        if (command == "Prev") RewindMusic(*this);
    } else if (native.sound) {
        if (command == "Play") PlaySound(native);
        if (command == "Stop") StopSound(native);
        if (command == "Prev") RewindSound(native);
    }
    HoldWhenSilent();
}

namespace sdl {

void HandleMediaEvent(const SDL_UserEvent& event) {
    if (event.code == kMusicEnded) MusicEnded(reinterpret_cast<std::uintptr_t>(event.data1));
    // Only a track that holds the stream has anything to do once it is read; the other player
    // takes its track at its next command.
    if (event.code == kMusicRead && streamOwner) CollectRead(*streamOwner);
    HoldWhenSilent();
}

void StartAudio() {
    if (std::exchange(audioStarted, true)) return;
    for (MediaPlayer* player : Players()) {
        MediaPlayer::Native& native = player->Backend();
        if (native.earlyOpen) player->Command("Open");
        if (native.earlyPlay) player->Command("Play");
    }
}

} // namespace sdl
} // namespace platform
