// Comparing with, and rewriting, the expected files committed beside the tests.
#include "tests/committed_fixtures.h"

#include <cstdlib>
#include <fstream>
#include <png.h>
#include <sstream>
#include <vector>

namespace {

// At most 40 differing lines are reported; the loop stops once that many are shown.
constexpr size_t kMostLinesShown = 40;

// getline splits on '\n', so a final newline adds no empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Differing pixels are painted in this red in the .diff.png picture.
constexpr platform::Color kDifferenceRed = 0xFF0000;

// An empty canvas when the file is missing or not a readable PNG.
platform::Canvas ReadPng(const std::filesystem::path& file) {
    // A canvas of width 0 is returned on any failure, and the callers read that as a missing file.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
    // Asking for RGB makes libpng convert any stored format to three bytes per pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    platform::Canvas canvas(static_cast<int>(image.width), static_cast<int>(image.height));
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            // Rows are packed with stride 0, so pixel (x, y) starts at byte 3 × (y × width + x).
            const png_byte* p = &rgb[3 * (static_cast<size_t>(y) * image.width + static_cast<size_t>(x))];
            canvas.SetPixel(x, y, platform::Rgb(p[0], p[1], p[2]));
        }
    return canvas;
}

platform::Color Faded(platform::Color c) {
    // Matching pixels are blended toward white so the red differences stand out.
    return platform::Blend(c, 0xFFFFFF, 192);
}

// The stem drops the extension: "dir/board.png" with ".actual.png" gives "dir/board.actual.png".
std::filesystem::path Beside(const std::filesystem::path& file, const std::string& suffix) {
    return file.parent_path() / (file.stem().string() + suffix);
}

} // namespace

void WritePng(const std::filesystem::path& file, const platform::Canvas& canvas) {
    std::vector<png_byte> rgb;
    rgb.reserve(canvas.Pixels().size() * 3);
    // Each 0xRRGGBB colour becomes the bytes R, G, B; each cast keeps the low 8 bits after the
    // shift.
    for (platform::Color c : canvas.Pixels()) {
        rgb.push_back(static_cast<png_byte>(c >> 16));
        rgb.push_back(static_cast<png_byte>(c >> 8));
        rgb.push_back(static_cast<png_byte>(c));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.Width());
    image.height = static_cast<png_uint_32>(canvas.Height());
    image.format = PNG_FORMAT_RGB;
    png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), 0, nullptr);
}

bool UpdatingFixtures() {
    // Only the exact value "1" turns on rewriting; "true", "yes" or unset leave comparing on.
    const char* update = std::getenv("BRX_UPDATE_FIXTURES");
    return update && std::string(update) == "1";
}

std::filesystem::path SourcePath(const std::string& relative) {
    // BRX_SOURCE_DIR comes from the build, so fixtures resolve inside the source tree, where they
    // are committed.
    return std::filesystem::path(BRX_SOURCE_DIR) / relative;
}

// An empty string means a match. In update mode the file is overwritten with this run's text and
// always counts as a match.
std::string CompareWithCommittedText(const std::filesystem::path& file, const std::string& actual) {
    if (UpdatingFixtures()) {
        // Binary mode keeps newlines untranslated, so the byte comparison below is exact.
        std::ofstream(file, std::ios::binary) << actual;
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return file.string() + " is missing: run `make fixtures` to write it\n";
    std::stringstream committed;
    committed << in.rdbuf();
    if (committed.str() == actual) return {};

    // Lines are compared by index and not aligned, so one inserted line makes every later line
    // differ.
    auto expected = Lines(committed.str()), got = Lines(actual);
    std::ostringstream report;
    report << file.filename().string() << " differs (- committed, + this run):\n";
    std::string heading, shownHeading;
    size_t shown = 0;
    for (size_t i = 0; i < std::max(expected.size(), got.size()) && shown < kMostLinesShown; ++i) {
        const std::string* e = i < expected.size() ? &expected[i] : nullptr;
        const std::string* g = i < got.size() ? &got[i] : nullptr;
        // Lines starting "== " in the committed text are section headings. Each differing line is
        // printed under its current heading, and a heading is printed only when it changes.
        if (e && e->rfind("== ", 0) == 0) heading = *e;
        // When one side is shorter, only its "-" or "+" line is printed.
        if (e && g && *e == *g) continue;
        if (heading != shownHeading) report << heading << "\n", shownHeading = heading;
        report << "  line " << i + 1 << "\n";
        if (e) report << "  - " << *e << "\n";
        if (g) report << "  + " << *g << "\n";
        ++shown;
    }
    if (expected.size() != got.size())
        report << "(" << expected.size() << " lines committed, " << got.size() << " this run)\n";
    return report.str();
}

std::string CompareWithCommittedPicture(const std::filesystem::path& file, const platform::Canvas& actual) {
    if (UpdatingFixtures()) {
        WritePng(file, actual);
        return {};
    }
    platform::Canvas committed = ReadPng(file);
    // An unreadable PNG also reads as width 0, so it is reported as missing too.
    if (committed.Width() == 0) return file.string() + " is missing: run `make fixtures` to write it\n";
    // Sizes are checked before the pixel loop, which indexes both canvases with the actual size.
    if (committed.Width() != actual.Width() || committed.Height() != actual.Height())
        return file.filename().string() + ": the window is " + std::to_string(actual.Width()) + " x " +
               std::to_string(actual.Height()) + ", the reference " + std::to_string(committed.Width()) +
               " x " + std::to_string(committed.Height()) + "\n";
    platform::Canvas difference(actual.Width(), actual.Height());
    int differing = 0;
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x) {
            bool same = actual.Pixel(x, y) == committed.Pixel(x, y);
            differing += !same;
            difference.SetPixel(x, y, same ? Faded(committed.Pixel(x, y)) : kDifferenceRed);
        }
    auto actualFile = Beside(file, ".actual.png"), differenceFile = Beside(file, ".diff.png");
    // A match deletes any .actual.png and .diff.png left by an earlier failing run. The error_code
    // overload makes an absent file no error.
    if (differing == 0) {
        std::error_code ignored;
        std::filesystem::remove(actualFile, ignored);
        std::filesystem::remove(differenceFile, ignored);
        return {};
    }
    // On a mismatch, the actual picture and the red difference map are written beside the
    // committed file.
    WritePng(actualFile, actual);
    WritePng(differenceFile, difference);
    return file.filename().string() + ": " + std::to_string(differing) + " pixels differ; see " +
           actualFile.string() + " and " + differenceFile.string() + "\n";
}
