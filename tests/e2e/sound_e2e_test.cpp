// The real mixer behind the real game: the audio it writes through SDL's disk driver with music on
// and off, two tiny tracks taking turns, the shipped tracks played from their renderings and a
// replaced one synthesised, and a machine without any sound device.
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <link.h>
#include <string>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "tests/e2e/x_session.h"

namespace {

// Sets environment variables for the game started in its scope (it inherits them), then removes them.
class Environment {
  public:
    Environment(std::initializer_list<std::pair<const char*, std::string>> values) {
        for (const auto& [name, value] : values) {
            setenv(name, value.c_str(), 1);
            names_.push_back(name);
        }
    }
    ~Environment() {
        for (const char* name : names_) unsetenv(name);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

  private:
    std::vector<const char*> names_;
};

Environment DiskAudio(const std::filesystem::path& file) {
    return {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", file.string()}};
}

constexpr int kRate = 44100;

// Music and sound are stored negated: -1 is on. A settings file also keeps the Settings window of a
// first start from taking the keys.
constexpr const char* kMusicAndSoundOn = "0,0,0,0,-1,-1\r\n";
constexpr const char* kMusicAndSoundOff = "0,0,0,0,1,1\r\n";
constexpr const char* kMusicOnSoundOff = "0,0,0,0,-1,1\r\n";

// The left channel of what the mixer wrote (16-bit stereo at 44.1 kHz), from a sample onwards.
std::vector<std::int16_t> LeftChannel(const std::filesystem::path& file, size_t from = 0) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> left;
    std::array<std::int16_t, 2> frame{};
    in.seekg(static_cast<std::streamoff>(from * sizeof frame));
    while (in.read(reinterpret_cast<char*>(frame.data()), sizeof frame)) left.push_back(frame[0]);
    return left;
}

int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// The notes heard one after the other, 440 or 880 Hz, told apart by the zero crossings of each 50 ms
// that sounds (a window across the start of a note counts for neither); a note held over several
// windows counts once.
std::vector<int> NotesInTurn(const std::vector<std::int16_t>& samples) {
    const size_t window = kRate / 20;
    std::vector<int> heard;
    for (size_t start = 0; start + window <= samples.size(); start += window) {
        std::vector<std::int16_t> part(samples.begin() + static_cast<long>(start),
                                       samples.begin() + static_cast<long>(start + window));
        if (Peak(part) < 1000) continue;
        int crossings = 0;
        for (size_t i = 1; i < part.size(); ++i) crossings += (part[i - 1] < 0) != (part[i] < 0);
        int hz = crossings * 10; // two crossings a cycle, twenty windows a second
        int note = std::abs(hz - 440) < 40 ? 440 : std::abs(hz - 880) < 80 ? 880 : 0;
        if (note && (heard.empty() || heard.back() != note)) heard.push_back(note);
    }
    return heard;
}

std::string VariableLength(std::uint32_t value) {
    std::string bytes(1, static_cast<char>(value & 0x7F));
    while (value >>= 7) bytes.insert(bytes.begin(), static_cast<char>((value & 0x7F) | 0x80));
    return bytes;
}

// A track of one near-sine note (an ocarina) held for half a second after a quarter-second rest.
void WriteOneNoteTrack(const std::filesystem::path& file, int key) {
    std::string events = VariableLength(0) + "\xC0\x4F" + VariableLength(240) + '\x90' +
                         static_cast<char>(key) + '\x64' + VariableLength(480) + '\x80' +
                         static_cast<char>(key) + '\x00' + VariableLength(48) +
                         std::string("\xFF\x2F\x00", 3);
    std::string size{0, 0, static_cast<char>(events.size() >> 8), static_cast<char>(events.size() & 0xFF)};
    std::ofstream(file, std::ios::binary)
        << std::string("MThd\0\0\0\6\0\0\0\1\1\xE0", 14) << "MTrk" << size << events;
}

// Notes whether a file is read. The synthesiser reads its whole soundfont when it loads it; opening
// the mixer only checks that the file is there.
class ReadWatch {
  public:
    explicit ReadWatch(const std::filesystem::path& file) : fd_(inotify_init1(IN_NONBLOCK)) {
        if (fd_ < 0 || inotify_add_watch(fd_, file.c_str(), IN_ACCESS) < 0)
            ADD_FAILURE() << "no watch on " << file;
    }
    ~ReadWatch() {
        if (fd_ >= 0) close(fd_);
    }
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;

    bool Read() {
        std::array<char, 4096> events{};
        while (fd_ >= 0 && read(fd_, events.data(), events.size()) > 0) read_ = true;
        return read_;
    }

  private:
    int fd_;
    bool read_ = false;
};

// True when the process has a library of that name among its mappings.
bool Mapped(pid_t pid, const std::string& library) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(library) != std::string::npos) return true;
    return false;
}

// Where the system keeps a library.
std::filesystem::path LibraryFile(const char* name) {
    void* library = dlopen(name, RTLD_LAZY);
    link_map* map = nullptr;
    if (!library || dlinfo(library, RTLD_DI_LINKMAP, &map) != 0) {
        ADD_FAILURE() << "no " << name;
        return {};
    }
    std::filesystem::path file = map->l_name;
    dlclose(library);
    return file;
}

// A copy of the system's soundfont that the mixer is made to use instead: no other program reads it.
Environment PrivateSoundFont(const std::filesystem::path& copy) {
    std::filesystem::copy_file("/usr/share/sounds/sf2/TimGM6mb.sf2", copy);
    return {{"SDL_SOUNDFONTS", copy.string()}, {"SDL_FORCE_SOUNDFONTS", "1"}};
}

class SoundE2E : public GameWindowTest {};

TEST_F(SoundE2E, DefaultSettingsPlayMusicUntilTheKeyMSwitchesItOff) {
    auto audio = folder.path() / "audio.raw";
    Environment disk = DiskAudio(audio);
    ASSERT_NO_FATAL_FAILURE(StartGame(kMusicAndSoundOn));
    EXPECT_TRUE(WaitUntil(5000, [&] { return Peak(LeftChannel(audio)) > 1000; }))
        << "no music in the first seconds";

    Key("m");
    Wait(500); // the buffers already on their way
    size_t after = LeftChannel(audio).size();
    Wait(1500);
    // With nothing sounding the device is held: it writes nothing at all, not even silence.
    EXPECT_EQ(LeftChannel(audio, after).size(), 0u) << "the device kept running with nothing to play";

    Key("m");
    EXPECT_TRUE(WaitUntil(5000, [&] { return Peak(LeftChannel(audio, after)) > 1000; }))
        << "the music did not come back";
}

TEST_F(SoundE2E, MusicAndSoundOffInTheSettingsFileWriteSilence) {
    auto audio = folder.path() / "audio.raw";
    Environment disk = DiskAudio(audio);
    ASSERT_NO_FATAL_FAILURE(StartGame(kMusicAndSoundOff));
    Key("n Down Down"); // a game, whose figures land without a sound
    // Silence cannot be waited for: the device writes for a while, and none of it may sound.
    Wait(2500);
    EXPECT_EQ(Peak(LeftChannel(audio)), 0);
}

TEST_F(SoundE2E, TheEndOfATrackStartsTheOther) {
    WriteOneNoteTrack(folder.path() / "brx0.mid", 69); // A4, 440 Hz
    WriteOneNoteTrack(folder.path() / "brx1.mid", 81); // A5, 880 Hz
    auto audio = folder.path() / "audio.raw";
    Environment disk = DiskAudio(audio);
    ASSERT_NO_FATAL_FAILURE(StartGame(kMusicAndSoundOn));
    // The synthesiser lets a track ring for two seconds after its last event before it ends.
    std::vector<int> heard;
    WaitUntil(15000, [&] {
        heard = NotesInTurn(LeftChannel(audio));
        return heard.size() >= 3;
    });
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(std::vector<int>(heard.begin(), heard.begin() + 3), (std::vector<int>{440, 880, 440}));
}

TEST_F(SoundE2E, WithoutASoundDeviceTheGameStartsPlaysAndPrintsNothing) {
    // ALSA with a device that does not exist: what a machine without a sound card gets.
    Environment none{{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "brx-no-such-device"}};
    ASSERT_NO_FATAL_FAILURE(StartGame(kMusicAndSoundOn));
    Key("n Down Down m m e e");
    // A game that fails would fail within this time; there is nothing that shows it did not.
    Wait(1500);
    EXPECT_EQ(game->WaitExit(0), -1) << "the game ended: " << game->StandardError();
    EXPECT_EQ(game->StandardError(), "");
}

// The game with music on and sound off, writing its audio to a file, its mixer made to use a private
// copy of the soundfont whose reads are watched.
class MusicRenderingE2E : public GameWindowTest {
  protected:
    void StartWithMusic() { ASSERT_NO_FATAL_FAILURE(StartGame(kMusicOnSoundOff)); }

    std::filesystem::path audio = folder.path() / "audio.raw";
    std::filesystem::path soundFont = folder.path() / "watched.sf2";
    Environment font = PrivateSoundFont(soundFont);
    ReadWatch watch{soundFont};
    Environment disk = DiskAudio(audio);
};

TEST_F(MusicRenderingE2E, TheShippedTrackPlaysItsRenderingWithoutLoadingTheSynthesiser) {
    ASSERT_NO_FATAL_FAILURE(StartWithMusic());
    EXPECT_TRUE(WaitUntil(5000, [&] { return Peak(LeftChannel(audio)) > 1000; }))
        << "no music in the first seconds";
    Wait(1000);
    EXPECT_FALSE(watch.Read()) << "the synthesiser loaded its soundfont";
    EXPECT_FALSE(Mapped(game->Pid(), "libfluidsynth")) << "the synthesiser's library was loaded";
}

TEST_F(MusicRenderingE2E, AReplacedTrackIsSynthesisedAndHeardAsItself) {
    WriteOneNoteTrack(folder.path() / "brx0.mid", 69); // A4, 440 Hz; brx0.ogg is of the shipped piece
    ASSERT_NO_FATAL_FAILURE(StartWithMusic());
    std::vector<int> heard;
    WaitUntil(5000, [&] {
        heard = NotesInTurn(LeftChannel(audio));
        return !heard.empty();
    });
    EXPECT_EQ(heard, std::vector<int>{440}) << "the shipped rendering played instead of the new piece";
    EXPECT_TRUE(watch.Read());
    EXPECT_TRUE(Mapped(game->Pid(), "libfluidsynth"));
}

TEST_F(MusicRenderingE2E, AReplacedTrackWithoutTheSynthesiserIsSilentAndTheLibraryNamed) {
    WriteOneNoteTrack(folder.path() / "brx0.mid", 69);
    // A library under the synthesiser's name that has none of its functions.
    std::filesystem::path libraries = folder.path() / "lib";
    std::filesystem::create_directory(libraries);
    std::filesystem::copy_file(LibraryFile("libogg.so.0"), libraries / "libfluidsynth.so.3");
    Environment path{{"LD_LIBRARY_PATH", libraries.string()}};
    ASSERT_NO_FATAL_FAILURE(StartWithMusic());
    EXPECT_TRUE(WaitUntil(5000, [&] {
        return game->StandardError().find("libfluidsynth.so.3") != std::string::npos;
    })) << game->StandardError();
    Wait(1000);
    EXPECT_EQ(game->WaitExit(0), -1) << "the game ended: " << game->StandardError();
    EXPECT_EQ(Peak(LeftChannel(audio)), 0);
}

} // namespace
