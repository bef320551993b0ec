// Picture decoding: JPEG through libjpeg-turbo for the opaque artwork, PNG through libpng's
// simplified API for pictures that need exact pixels or transparency. Any picture becomes a plain
// RGB canvas, with coverage when the PNG has an alpha channel. Pictures are decoded in bursts (the
// windows load theirs as they are made), so each decoder's library is opened at a burst's first
// picture of its kind and closed once the program waits again: an idle game keeps none of its pages.
#include "platform/picture.h"

#include <csetjmp>
#include <jpeglib.h>
#include <png.h>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/library.h"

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

struct JpegLibrary {
    void* handle = nullptr;
    decltype(&jpeg_std_error) StdError = nullptr;
    decltype(&jpeg_CreateDecompress) CreateDecompress = nullptr;
    decltype(&jpeg_mem_src) MemSrc = nullptr;
    decltype(&jpeg_read_header) ReadHeader = nullptr;
    decltype(&jpeg_calc_output_dimensions) CalcOutputDimensions = nullptr;
    decltype(&jpeg_start_decompress) StartDecompress = nullptr;
    decltype(&jpeg_read_scanlines) ReadScanlines = nullptr;
    decltype(&jpeg_finish_decompress) FinishDecompress = nullptr;
    decltype(&jpeg_destroy_decompress) DestroyDecompress = nullptr;
};
JpegLibrary jpeg;

bool FindJpeg(JpegLibrary& l) {
    void* h = l.handle;
    return Find(h, l.StdError, "jpeg_std_error") && Find(h, l.CreateDecompress, "jpeg_CreateDecompress") &&
           Find(h, l.MemSrc, "jpeg_mem_src") && Find(h, l.ReadHeader, "jpeg_read_header") &&
           Find(h, l.CalcOutputDimensions, "jpeg_calc_output_dimensions") &&
           Find(h, l.StartDecompress, "jpeg_start_decompress") &&
           Find(h, l.ReadScanlines, "jpeg_read_scanlines") &&
           Find(h, l.FinishDecompress, "jpeg_finish_decompress") &&
           Find(h, l.DestroyDecompress, "jpeg_destroy_decompress");
}

bool OpenJpeg() {
    return OpenLibrary(jpeg, "libjpeg.so.62", FindJpeg);
}

struct PngLibrary {
    void* handle = nullptr;
    decltype(&png_image_begin_read_from_memory) BeginReadFromMemory = nullptr;
    decltype(&png_image_finish_read) FinishRead = nullptr;
    decltype(&png_image_free) Free = nullptr;
};
PngLibrary png;

bool FindPng(PngLibrary& l) {
    return Find(l.handle, l.BeginReadFromMemory, "png_image_begin_read_from_memory") &&
           Find(l.handle, l.FinishRead, "png_image_finish_read") && Find(l.handle, l.Free, "png_image_free");
}

bool OpenPng() {
    return OpenLibrary(png, "libpng16.so.16", FindPng);
}

PictureRef DecodePng(const std::string& bytes, const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!OpenPng() || !png.BeginReadFromMemory(&image, bytes.data(), bytes.size())) Invalid(path);
    if (!DrawableSize(image.width, image.height)) {
        png.Free(&image);
        Invalid(path);
    }
    bool coverage = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = coverage ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const size_t channels = coverage ? 4 : 3;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png.FinishRead(&image, nullptr, rgb.data(), 0, nullptr)) {
        png.Free(&image);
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
    info.err = jpeg.StdError(&errors.manager);
    errors.manager.error_exit = LeaveDecoding;
    if (setjmp(errors.failed)) {
        jpeg.DestroyDecompress(&info);
        return false;
    }
    jpeg.CreateDecompress(&info, JPEG_LIB_VERSION, sizeof info);
    jpeg.MemSrc(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg.ReadHeader(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg.CalcOutputDimensions(&info);
    if (!DrawableSize(info.output_width, info.output_height)) {
        jpeg.DestroyDecompress(&info);
        return false;
    }
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    jpeg.StartDecompress(&info);
    while (info.output_scanline < info.output_height) {
        Color* first = &pixels[static_cast<size_t>(info.output_scanline) * info.output_width];
        JSAMPROW row = reinterpret_cast<JSAMPROW>(first);
        jpeg.ReadScanlines(&info, &row, 1);
        // The decoder fills the fourth byte; a colour keeps it clear.
        for (Color* p = first; p != first + width; ++p) *p &= 0xFFFFFF;
    }
    jpeg.FinishDecompress(&info);
    // A truncated or corrupt file is only a warning to libjpeg, which fills in grey: for the game it
    // is as unreadable as a broken PNG.
    bool whole = errors.manager.num_warnings == 0;
    jpeg.DestroyDecompress(&info);
    return whole;
}

PictureRef DecodeJpeg(const std::string& bytes, const std::filesystem::path& path) {
    std::vector<Color> pixels;
    int width = 0, height = 0;
    if (!OpenJpeg() || !DecodeJpegInto(bytes, pixels, width, height)) Invalid(path);
    return std::make_shared<const Canvas>(width, height, std::move(pixels));
}

} // namespace

void ClosePictureLibraries() {
    CloseLibrary(jpeg);
    CloseLibrary(png);
}

PictureRef LoadPicture(const std::string& name) {
    return LoadPictureFile(PictureFolder() / name);
}

PictureRef LoadPictureFile(const std::filesystem::path& path) {
    std::string bytes = ReadRegularFile(path, kMaxPictureBytes);
    if (path.extension() == ".jpg") return DecodeJpeg(bytes, path);
    return DecodePng(bytes, path);
}

} // namespace platform
