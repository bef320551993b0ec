// The real media players: their commands on the game's mixer (backend/sdl/audio_device.h). MIDI files
// share the one music stream, each played from its rendering beside it or else synthesised live; WAV
// files each have a channel of their own.
#include "backend/sdl/media.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "backend/sdl/audio_device.h"
#include "backend/sdl/decoded_sound.h"
#include "backend/sdl/media_events.h"
#include "backend/sdl/rendered_track.h"
#include "backend/sdl/synthesised_track.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/media_player.h"
#include "platform/music_rendering.h"
#include "toolkit/events.h"

namespace platform {

namespace {

using sdl::MusicSource;

// The number of the music play under way; an end reported for any other play is stale.
std::uintptr_t currentPlay = 0;
std::uintptr_t playsStarted = 0;
// The player whose track holds the music stream; the other music player's position is its start.
MediaPlayer* streamOwner = nullptr;

// The device is opened when something is first to be played: a game with music and sound off never
// opens it nor starts its thread. Players that outlive it at the program's end find it gone.
sdl::AudioDevice* openedDevice = nullptr;

struct OpenedDevice {
    sdl::AudioDevice device;
    ~OpenedDevice() { openedDevice = nullptr; }
};

sdl::AudioDevice& TheDevice() {
    static OpenedDevice opened;
    openedDevice = &opened.device;
    return opened.device;
}

void HoldWhenSilent() {
    if (openedDevice) openedDevice->HoldWhenSilent();
}

bool IsMusicFile(const std::string& fileName) {
    std::string extension = std::filesystem::path(fileName).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".mid" || extension == ".midi";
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

// A MIDI file plays from its rendering when the rendering was made from these very bytes: decoding
// the stream costs a small part of what the synthesiser does, which then is never even loaded.
std::unique_ptr<MusicSource> LoadMusic(const std::string& fileName,
                                       const std::vector<std::string>& soundFonts) {
    auto midi = ReadMediaFile(fileName);
    if (!midi) return nullptr;
    if (auto rendered = sdl::OpenRenderedTrack(RenderingOf(fileName), *midi)) return rendered;
    return sdl::SynthesiseTrack(std::move(*midi), soundFonts);
}

std::unique_ptr<std::vector<std::int16_t>> ReadSound(const std::string& fileName) {
    auto bytes = ReadMediaFile(fileName);
    return bytes ? sdl::DecodeSound(*bytes) : nullptr;
}

} // namespace

// A track that played to its end stays there, as a tape does: "Play" does nothing until "Prev".
enum class PlayState { AtStart, Playing, Stopped, Ended };

struct MediaPlayer::Native {
    bool isMusic = false;
    std::unique_ptr<MusicSource> music;
    // A MIDI file is read on a thread of its own when it is first played: synthesised, it loads its
    // soundfont, which takes a good part of a second. Until the track is there the player keeps its
    // state, and a track asked to play starts as soon as it is read.
    std::thread reader;
    std::future<std::unique_ptr<MusicSource>> read;
    // The file of a track or sound not read yet: it is read when it is first played, so a game that
    // keeps its music off never reads it at all.
    std::string unread;
    std::unique_ptr<std::vector<std::int16_t>> sound;
    int channel = -1;
    PlayState state = PlayState::AtStart;
    // Commands given before the audio is set up: opened, and asked to play.
    bool earlyOpen = false;
    bool earlyPlay = false;
};

namespace {

// One track is read at a time: two synthesisers loading their soundfonts at once would only hold
// each other up.
std::mutex readingMusic;

void StartReading(MediaPlayer::Native& native, const std::string& fileName) {
    std::promise<std::unique_ptr<MusicSource>> promise;
    native.read = promise.get_future();
    native.reader =
        std::thread([fileName, soundFonts = sdl::SoundFonts(), promise = std::move(promise)]() mutable {
            std::lock_guard<std::mutex> lock(readingMusic);
            promise.set_value(LoadMusic(fileName, soundFonts));
            sdl::PushMediaEvent(sdl::kMusicRead);
        });
}

// Waits for a read under way and drops its track: the player is opened again or goes away.
void AbandonReading(MediaPlayer::Native& native) {
    if (native.reader.joinable()) native.reader.join();
    if (native.read.valid()) native.read.get();
}

// Stopping the stream by command: never the end of a track.
void ReleaseStream() {
    currentPlay = 0;
    if (openedDevice) openedDevice->HaltMusic();
    if (streamOwner) streamOwner->Backend().state = PlayState::AtStart;
    streamOwner = nullptr;
}

// A track still being read holds the stream all the same, so that it starts once it is read.
void StartMusic(MediaPlayer& player) {
    MediaPlayer::Native& native = player.Backend();
    ReleaseStream();
    if (!native.unread.empty()) StartReading(native, std::exchange(native.unread, std::string()));
    if (native.music) {
        if (!native.music->Rewind()) return;
        currentPlay = ++playsStarted;
        TheDevice().StartMusic(*native.music, currentPlay, player.Silent());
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
    native.music = native.read.get();
    if (streamOwner != &player) return;
    bool playing = native.state == PlayState::Playing;
    streamOwner = nullptr;
    native.state = PlayState::AtStart;
    if (playing) StartMusic(player);
}

void PlayMusic(MediaPlayer& player) {
    PlayState& state = player.Backend().state;
    if (state == PlayState::Stopped && streamOwner == &player) {
        if (player.Backend().music) TheDevice().PauseMusic(false);
        state = PlayState::Playing;
    } else if (state == PlayState::AtStart) {
        StartMusic(player);
    }
}

void StopMusic(MediaPlayer& player) {
    if (streamOwner != &player || player.Backend().state != PlayState::Playing) return;
    if (player.Backend().music) TheDevice().PauseMusic(true);
    player.Backend().state = PlayState::Stopped;
}

void RewindMusic(MediaPlayer& player) {
    if (streamOwner == &player) ReleaseStream();
    player.Backend().state = PlayState::AtStart;
}

// A sound that finished on its own is at its end; the mixer knows, the player has not been told.
PlayState SoundState(const MediaPlayer::Native& sound) {
    if (sound.state == PlayState::Playing && !TheDevice().SoundPlaying(sound.channel))
        return PlayState::Ended;
    return sound.state;
}

void PlaySound(MediaPlayer& player) {
    MediaPlayer::Native& sound = player.Backend();
    PlayState state = SoundState(sound);
    if (state == PlayState::Stopped) {
        TheDevice().PauseSound(sound.channel, false);
        sound.state = PlayState::Playing;
    } else if (state == PlayState::AtStart) {
        TheDevice().StartSound(sound.channel, *sound.sound, player.Silent());
        sound.state = PlayState::Playing;
    }
}

void StopSound(MediaPlayer::Native& sound) {
    if (SoundState(sound) != PlayState::Playing) return;
    TheDevice().PauseSound(sound.channel, true);
    sound.state = PlayState::Stopped;
}

void RewindSound(MediaPlayer::Native& sound) {
    TheDevice().HaltSound(sound.channel);
    sound.state = PlayState::AtStart;
}

void Open(MediaPlayer& player) {
    MediaPlayer::Native& native = player.Backend();
    if (streamOwner == &player) ReleaseStream();
    if (native.channel >= 0) TheDevice().HaltSound(native.channel);
    AbandonReading(native);
    native.music.reset();
    native.sound.reset();
    native.state = PlayState::AtStart;
    native.isMusic = IsMusicFile(player.FileName);
    native.unread = player.FileName;
}

void LoadSound(MediaPlayer& player, const std::string& fileName) {
    MediaPlayer::Native& native = player.Backend();
    native.sound = ReadSound(fileName);
    if (native.sound && native.channel < 0) native.channel = TheDevice().NewChannel();
}

// A file is read when it is first played, once the device is open; false when there is no device.
bool ReadyToPlay(MediaPlayer& player) {
    if (!TheDevice().Open()) return false;
    MediaPlayer::Native& native = player.Backend();
    if (!native.isMusic && !native.unread.empty())
        LoadSound(player, std::exchange(native.unread, std::string()));
    return true;
}

// The audio is set up once the program first waits for input, so that the main window is on the
// screen before the sound device is opened. Until then a player only notes its commands: open or
// not, asked to play or not; a track stopped that early has not got anywhere yet.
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
    if (play == 0 || play != currentPlay || !streamOwner) return;
    MediaPlayer* player = streamOwner;
    if (player->Backend().state != PlayState::Playing) return;
    currentPlay = 0;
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
    if (native_->channel >= 0 && openedDevice) openedDevice->HaltSound(native_->channel);
    AbandonReading(*native_);
}

void MediaPlayer::SetSilent(bool silent) {
    silent_ = silent;
    if (!openedDevice) return;
    if (streamOwner == this && native_->music) openedDevice->SetMusicSilent(silent);
    if (native_->channel >= 0) openedDevice->SetSoundSilent(native_->channel, silent);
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
        if (command == "Play") PlaySound(*this);
        if (command == "Stop") StopSound(native);
        if (command == "Prev") RewindSound(native);
    }
    HoldWhenSilent();
}

namespace sdl {

void HandleMediaEvent(MediaEvent event, std::uintptr_t play) {
    if (event == kMusicEnded) MusicEnded(play);
    // Only a track that holds the stream has anything to do once it is read; the other player
    // takes its track at its next command.
    if (event == kMusicRead && streamOwner) CollectRead(*streamOwner);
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
