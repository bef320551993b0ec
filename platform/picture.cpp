// PNG decoding through libpng's simplified API; any picture becomes a plain RGB canvas.
#include "platform/picture.h"

#include <png.h>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"

namespace platform {

namespace {
// The largest window picture is 800 x 600; this leaves room for any way of storing it.
constexpr std::size_t kMaxPictureBytes = 16 << 20;
} // namespace

PictureRef LoadPicture(const std::string& name) {
    return LoadPictureFile(PictureFolder() / name);
}

PictureRef LoadPictureFile(const std::filesystem::path& path) {
    std::string bytes = ReadRegularFile(path, kMaxPictureBytes);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw GameError(kBadFileFormat, kAppName, "Invalid picture: " + path.string());
    bool coverage = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = coverage ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const size_t channels = coverage ? 4 : 3;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        throw GameError(kBadFileFormat, kAppName, "Invalid picture: " + path.string());
    }

    std::vector<Color> pixels(static_cast<size_t>(image.width) * image.height);
    std::vector<std::uint8_t> cover;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const png_byte* p = &rgb[channels * i];
        pixels[i] = Rgb(p[0], p[1], p[2]);
        if (coverage) cover.push_back(p[3]);
    }
    int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    if (!coverage) return std::make_shared<const Canvas>(width, height, std::move(pixels));
    return std::make_shared<const Canvas>(width, height, std::move(pixels), std::move(cover));
}

} // namespace platform
