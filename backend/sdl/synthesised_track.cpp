// FluidSynth driven by the audio callback: the synthesiser's own player reads the MIDI file from
// memory and advances with the samples written, so the track keeps the device's time exactly.
#include "backend/sdl/synthesised_track.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "backend/sdl/synth_library.h"

namespace platform::sdl {

namespace {

// The system's General MIDI soundfont: the link Debian's alternatives keep pointing at whichever
// soundfont package the player chose, then the one our package recommends by name. Only one: the
// synthesiser would load every soundfont of a list, and the link usually leads to the second.
constexpr const char* kSoundFonts[] = {"/usr/share/sounds/sf2/default-GM.sf2",
                                       "/usr/share/sounds/sf2/TimGM6mb.sf2"};

// FluidSynth's own default of 0.2 is far quieter than the renderings, which were made at 1.2, the
// gain the music had at full volume before the game mixed it itself.
constexpr float kGain = 1.2F;

template <typename T, auto Delete> struct Deleter {
    void operator()(T* handle) const { (Synth().*Delete)(handle); }
};
using Settings = std::unique_ptr<fluid_settings_t, Deleter<fluid_settings_t, &SynthLibrary::DeleteSettings>>;
using Synthesiser = std::unique_ptr<fluid_synth_t, Deleter<fluid_synth_t, &SynthLibrary::DeleteSynth>>;
using Player = std::unique_ptr<fluid_player_t, Deleter<fluid_player_t, &SynthLibrary::DeletePlayer>>;

bool Forced() {
    const char* force = SDL_getenv("SDL_FORCE_SOUNDFONTS");
    return force && *force && std::string(force) != "0" && SDL_strcasecmp(force, "false") != 0;
}

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find_first_of(":;", start);
        if (end == std::string::npos) end = list.size();
        if (end > start) parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

class SynthesisedTrack : public MusicSource {
  public:
    SynthesisedTrack(Settings settings, Synthesiser synth, std::string midi)
        : settings_(std::move(settings)), synth_(std::move(synth)), midi_(std::move(midi)) {}

    std::size_t Render(std::int16_t* frames, std::size_t count) override {
        // The player stops two seconds after the file's last event: the last notes ring out.
        if (!player_ || Synth().Status(player_.get()) != FLUID_PLAYER_PLAYING) return 0;
        if (Synth().WriteS16(synth_.get(), static_cast<int>(count), frames, 0, kChannels, frames, 1,
                             kChannels) != FLUID_OK)
            return 0;
        return count;
    }

    // The synthesiser's player does not start again once done: a new one reads the file afresh,
    // and the reset silences what still rang from the last play.
    bool Rewind() override {
        player_.reset();
        Synth().Reset(synth_.get());
        Player player(Synth().NewPlayer(synth_.get()));
        if (!player || Synth().AddMidi(player.get(), midi_.data(), midi_.size()) != FLUID_OK ||
            Synth().Play(player.get()) != FLUID_OK)
            return false;
        player_ = std::move(player);
        return true;
    }

  private:
    Settings settings_;
    Synthesiser synth_;
    std::string midi_;
    Player player_;
};

} // namespace

std::vector<std::string> SoundFonts() {
    const char* list = SDL_getenv("SDL_SOUNDFONTS");
    if (list && *list && Forced()) return Split(list);
    for (const char* file : kSoundFonts)
        if (std::filesystem::exists(file)) return {file};
    return {kSoundFonts[0]};
}

std::unique_ptr<MusicSource> SynthesiseTrack(std::string midi, const std::vector<std::string>& soundFonts) {
    // Anything else under a MIDI file's name stays silent, and never loads the synthesiser.
    if (midi.compare(0, 4, "MThd") != 0 || !LoadSynthLibrary()) return nullptr;
    Settings settings(Synth().NewSettings());
    if (!settings) return nullptr;
    Synth().SetNumber(settings.get(), "synth.sample-rate", kSampleRate);
    Synthesiser synth(Synth().NewSynth(settings.get()));
    if (!synth) return nullptr;
    bool loaded = false;
    for (const std::string& file : soundFonts)
        loaded |= Synth().LoadSoundFont(synth.get(), file.c_str(), 1) >= 0;
    if (!loaded) return nullptr;
    Synth().SetGain(synth.get(), kGain);
    auto track = std::make_unique<SynthesisedTrack>(std::move(settings), std::move(synth), std::move(midi));
    if (!track->Rewind()) return nullptr;
    return track;
}

} // namespace platform::sdl
