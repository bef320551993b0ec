// Picture decoding: JPEG through libjpeg-turbo for the opaque artwork, PNG through libpng's
// simplified API for pictures that need exact pixels or transparency. Any picture becomes a plain
// RGB canvas, with coverage when the PNG has an alpha channel.
#include "platform/picture.h"

#include <csetjmp>
#include <jpeglib.h>
#include <png.h>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"

namespace platform {

namespace {
// The largest window picture is 800 x 600; this leaves room for any way of storing it.
constexpr std::size_t kMaxPictureBytes = 16 << 20;
// Nothing the game draws is larger than its window. A few bytes of header can claim any size, and
// the pixels are allocated from that claim: a larger picture is refused before anything is.
constexpr unsigned kMaxPictureWidth = 800;
constexpr unsigned kMaxPictureHeight = 600;

bool DrawableSize(unsigned width, unsigned height) {
    return width <= kMaxPictureWidth && height <= kMaxPictureHeight;
}

[[noreturn]] void Invalid(const std::filesystem::path& path) {
    throw GameError(kBadFileFormat, kAppName, "Invalid picture: " + path.string());
}

PictureRef DecodePng(const std::string& bytes, const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) Invalid(path);
    if (!DrawableSize(image.width, image.height)) {
        png_image_free(&image);
        Invalid(path);
    }
    bool coverage = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = coverage ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const size_t channels = coverage ? 4 : 3;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        Invalid(path);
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

// libjpeg reports a fatal error by calling error_exit, which must not return.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
};

void LeaveDecoding(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->failed, 1);
}

// Decodes straight into the canvas's pixel layout (0x00RRGGBB in memory order B, G, R, X), so the
// picture needs no second buffer. Returns false for a damaged file or one larger than the game draws;
// `pixels` is sized before the decoder starts, so the jump out of it leaves nothing half-built.
bool DecodeJpegInto(const std::string& bytes, std::vector<Color>& pixels, int& width, int& height) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = LeaveDecoding;
    if (setjmp(errors.failed)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_calc_output_dimensions(&info);
    if (!DrawableSize(info.output_width, info.output_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        Color* first = &pixels[static_cast<size_t>(info.output_scanline) * info.output_width];
        JSAMPROW row = reinterpret_cast<JSAMPROW>(first);
        jpeg_read_scanlines(&info, &row, 1);
        // The decoder fills the fourth byte; a colour keeps it clear.
        for (Color* p = first; p != first + width; ++p) *p &= 0xFFFFFF;
    }
    jpeg_finish_decompress(&info);
    // A truncated or corrupt file is only a warning to libjpeg, which fills in grey: for the game it
    // is as unreadable as a broken PNG.
    bool whole = errors.manager.num_warnings == 0;
    jpeg_destroy_decompress(&info);
    return whole;
}

PictureRef DecodeJpeg(const std::string& bytes, const std::filesystem::path& path) {
    std::vector<Color> pixels;
    int width = 0, height = 0;
    if (!DecodeJpegInto(bytes, pixels, width, height)) Invalid(path);
    return std::make_shared<const Canvas>(width, height, std::move(pixels));
}

} // namespace

PictureRef LoadPicture(const std::string& name) {
    return LoadPictureFile(PictureFolder() / name);
}

PictureRef LoadPictureFile(const std::filesystem::path& path) {
    std::string bytes = ReadRegularFile(path, kMaxPictureBytes);
    if (path.extension() == ".jpg") return DecodeJpeg(bytes, path);
    return DecodePng(bytes, path);
}

} // namespace platform
