// PNG decoding through libpng's simplified API; any picture becomes a plain RGB canvas.
#include "platform/picture.h"

#include <cerrno>
#include <png.h>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"

namespace platform {

PictureRef LoadPicture(const std::string& name) {
    auto path = PictureFolder() / name;
    if (!PathExists(path)) throw FileError(ENOENT, path.string());

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        throw GameError(kBadFileFormat, kAppName, "Invalid picture: " + path.string());
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        throw GameError(kBadFileFormat, kAppName, "Invalid picture: " + path.string());
    }

    std::vector<Color> pixels(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = Rgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return std::make_shared<const Canvas>(static_cast<int>(image.width), static_cast<int>(image.height),
                                          std::move(pixels));
}

} // namespace platform
