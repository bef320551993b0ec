// libvorbisfile reading a rendering through the descriptor that was checked to be a regular file: a
// few kilobytes at a time, as the audio callback asks for them, never the whole file in memory.
#include "backend/sdl/rendered_track.h"

#include <SDL.h>
#include <cerrno>
#include <string>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include "platform/error.h"
#include "platform/file_descriptor.h"
#include "platform/files.h"
#include "platform/music_rendering.h"

namespace platform::sdl {

namespace {

// The comment header that names the MIDI file lies on the stream's second page; an Ogg page holds at
// most 27 + 255 + 255 × 255 bytes, so two of them fit in this.
constexpr std::size_t kHeadBytes = std::size_t{2} * 65307;

std::string ReadHead(const FileDescriptor& file) {
    std::string head(kHeadBytes, '\0');
    std::size_t got = 0;
    while (got < head.size()) {
        ssize_t n = pread(file.Get(), head.data() + got, head.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    head.resize(got);
    return head;
}

std::size_t ReadFile(void* buffer, std::size_t size, std::size_t count, void* source) {
    const auto& file = *static_cast<const FileDescriptor*>(source);
    for (;;) {
        ssize_t n = read(file.Get(), buffer, size * count);
        if (n >= 0) return static_cast<std::size_t>(n) / size;
        if (errno != EINTR) return 0;
    }
}

int SeekFile(void* source, ogg_int64_t offset, int whence) {
    const auto& file = *static_cast<const FileDescriptor*>(source);
    return lseek(file.Get(), static_cast<off_t>(offset), whence) < 0 ? -1 : 0;
}

long TellFile(void* source) {
    const auto& file = *static_cast<const FileDescriptor*>(source);
    return static_cast<long>(lseek(file.Get(), 0, SEEK_CUR));
}

// The descriptor closes itself; the decoder is given no close of its own.
constexpr ov_callbacks kFileCallbacks{ReadFile, SeekFile, nullptr, TellFile};

class RenderedTrack : public MusicSource {
  public:
    explicit RenderedTrack(FileDescriptor file) : file_(std::move(file)) {}
    ~RenderedTrack() override {
        if (open_) ov_clear(&stream_);
    }
    RenderedTrack(const RenderedTrack&) = delete;
    RenderedTrack& operator=(const RenderedTrack&) = delete;

    bool OpenStream() {
        open_ = ov_open_callbacks(&file_, &stream_, nullptr, 0, kFileCallbacks) == 0;
        if (!open_) return false;
        const vorbis_info* info = ov_info(&stream_, -1);
        return info && info->rate == kSampleRate && info->channels == kChannels;
    }

    std::size_t Render(std::int16_t* frames, std::size_t count) override {
        constexpr std::size_t kFrameBytes = sizeof(std::int16_t) * kChannels;
        constexpr int kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
        auto* out = reinterpret_cast<char*>(frames);
        std::size_t bytes = 0;
        while (bytes < count * kFrameBytes) {
            int section = 0;
            long got = ov_read(&stream_, out + bytes, static_cast<int>(count * kFrameBytes - bytes),
                               kBigEndian, 2, 1, &section);
            // A hole in the stream is skipped; its end or a damaged stream ends the track.
            if (got == OV_HOLE) continue;
            if (got <= 0) break;
            bytes += static_cast<std::size_t>(got);
        }
        return bytes / kFrameBytes;
    }

    bool Rewind() override { return ov_raw_seek(&stream_, 0) == 0; }

  private:
    FileDescriptor file_;
    OggVorbis_File stream_{};
    bool open_ = false;
};

} // namespace

std::unique_ptr<MusicSource> OpenRenderedTrack(const std::filesystem::path& file, std::string_view midi) {
    try {
        FileDescriptor rendering = OpenRegularFile(file);
        if (!RenderedFrom(ReadHead(rendering), midi)) return nullptr;
        auto track = std::make_unique<RenderedTrack>(std::move(rendering));
        if (!track->OpenStream()) return nullptr;
        return track;
    } catch (const GameError&) {
        return nullptr;
    }
}

} // namespace platform::sdl
