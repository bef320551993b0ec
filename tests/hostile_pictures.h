// Pictures whose header claims a size their few bytes do not hold: a shipped picture with the width
// and height of its header changed, everything else left as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace hostile {

inline std::string ShippedPicture(const std::string& name) {
    std::ifstream in(std::filesystem::path(BRX_SOURCE_DIR) / "assets" / "pictures" / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void PutBigEndian(std::string& bytes, size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (width - 1 - i)));
}

// A PNG's header is checked against its CRC, which is made anew.
inline std::uint32_t Crc32(const std::string& bytes, size_t from, size_t to) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (size_t i = from; i < to; ++i) {
        crc ^= static_cast<unsigned char>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// The signature, then IHDR: length, type, width at 16, height at 20, five more bytes, its CRC at 29.
inline std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string bytes = ShippedPicture("check.png");
    PutBigEndian(bytes, 16, width, 4);
    PutBigEndian(bytes, 20, height, 4);
    PutBigEndian(bytes, 29, Crc32(bytes, 12, 29), 4);
    return bytes;
}

// The segments after the start marker are walked to the frame header (SOF0, 1 or 2): marker, length,
// precision, then height and width of 16 bits each.
inline std::string JpegClaiming(std::uint16_t width, std::uint16_t height) {
    std::string bytes = ShippedPicture("splash.jpg");
    auto byte = [&](size_t at) { return static_cast<unsigned char>(bytes[at]); };
    for (size_t at = 2; at + 9 < bytes.size() && byte(at) == 0xFF;) {
        if (byte(at + 1) >= 0xC0 && byte(at + 1) <= 0xC2) {
            PutBigEndian(bytes, at + 5, height, 2);
            PutBigEndian(bytes, at + 7, width, 2);
            return bytes;
        }
        at += 2 + (static_cast<size_t>(byte(at + 2)) << 8 | byte(at + 3));
    }
    return {};
}

} // namespace hostile
