// Finding what a rendering records: its Vorbis comment header, the first packet of the stream's second
// page, and in it the comment MIDI_SHA256.
#include "platform/music_rendering.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sha256.h"

namespace platform {

namespace {

constexpr std::string_view kMidiComment = "MIDI_SHA256=";

// Reads the little-endian numbers and byte runs of a header, never beyond its end.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::optional<std::string_view> Take(std::size_t count) {
        if (count > bytes_.size() - at_) return std::nullopt;
        std::string_view taken = bytes_.substr(at_, count);
        at_ += count;
        return taken;
    }
    std::optional<std::uint32_t> Number(std::size_t size) {
        auto bytes = Take(size);
        if (!bytes) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>((*bytes)[i]);
        return value;
    }
    std::size_t At() const { return at_; }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

struct Page {
    std::string_view body;
    // The length of the page's first packet, when it ends on this page.
    std::optional<std::size_t> firstPacket;
};

// The Ogg page that starts where `reader` stands: "OggS", 22 bytes of header fields, the segment count
// and the segments' lengths.
std::optional<Page> NextPage(Reader& reader, std::string_view file) {
    auto capture = reader.Take(4);
    if (!capture || *capture != "OggS" || !reader.Take(22)) return std::nullopt;
    auto count = reader.Number(1);
    auto lengths = count ? reader.Take(*count) : std::nullopt;
    if (!lengths) return std::nullopt;
    std::size_t size = 0;
    Page page;
    for (unsigned char length : *lengths) {
        size += length;
        if (length < 255 && !page.firstPacket) page.firstPacket = size;
    }
    std::size_t start = reader.At();
    if (!reader.Take(size)) return std::nullopt;
    page.body = file.substr(start, size);
    return page;
}

bool SameKey(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

// The value of the MIDI_SHA256 comment in a Vorbis comment header: "\x03vorbis", the vendor string
// and the comments, each a length and "NAME=value".
std::optional<std::string_view> RecordedMidi(std::string_view header) {
    Reader reader(header);
    auto type = reader.Take(7);
    auto vendor = reader.Number(4);
    if (!type || *type != std::string_view("\x03vorbis", 7) || !vendor || !reader.Take(*vendor))
        return std::nullopt;
    auto count = reader.Number(4);
    for (std::uint32_t i = 0; count && i < *count; ++i) {
        auto length = reader.Number(4);
        auto comment = length ? reader.Take(*length) : std::nullopt;
        if (!comment) return std::nullopt;
        if (comment->size() >= kMidiComment.size() &&
            SameKey(comment->substr(0, kMidiComment.size()), kMidiComment))
            return comment->substr(kMidiComment.size());
    }
    return std::nullopt;
}

} // namespace

std::filesystem::path RenderingOf(const std::filesystem::path& midiFile) {
    return std::filesystem::path(midiFile).replace_extension(".ogg");
}

bool RenderedFrom(std::string_view rendering, std::string_view midi) {
    Reader reader(rendering);
    // The first page holds the identification header alone; the comment header opens the second.
    auto first = NextPage(reader, rendering);
    auto second = first ? NextPage(reader, rendering) : std::nullopt;
    if (!second || !second->firstPacket) return false;
    auto recorded = RecordedMidi(second->body.substr(0, *second->firstPacket));
    return recorded && *recorded == Sha256Hex(midi);
}

} // namespace platform
