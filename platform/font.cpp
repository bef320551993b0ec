// Font lookup (fontconfig) and glyph rendering (FreeType), resolved on first use so that start-up
// does not pay for fonts before a window with text is shown. Glyphs are cached per font, so FreeType
// renders only a glyph not drawn before. fontconfig, needed only for a face outside Debian's usual
// paths or for a character the game's faces lack, starts at its first use.
#include "platform/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/error.h"

namespace platform {

struct Font::Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    int advance = 0;
    std::vector<unsigned char> coverage;
};

namespace {

// The renderer, started when first wanted and kept: a face stays open as long as its font, and
// fontconfig holds FreeType's faces of its own. Null when it cannot start.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library started = nullptr;
        return FT_Init_FreeType(&started) == 0 ? started : nullptr;
    }();
    return library;
}

// A face of `file` at the size, or null.
void* OpenFace(const std::string& file, int pixelSize) {
    FT_Face face = nullptr;
    if (file.empty() || !Library() || FT_New_Face(Library(), file.c_str(), 0, &face) != 0) return nullptr;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    return face;
}

void CloseFace(void*& face) {
    if (face) FT_Done_Face(static_cast<FT_Face>(face));
    face = nullptr;
}

// The faces the game draws with, where Debian's font packages put them. Starting fontconfig reads
// its whole configuration and font cache, which costs more than everything else before the main
// window's first picture; a face found here is the one fontconfig would pick for the same name.
// A fontconfig configuration of the player's own (FONTCONFIG_FILE) is left to choose for itself.
std::string KnownFontFile(const std::string& family, const std::string& style) {
    if (std::getenv("FONTCONFIG_FILE") != nullptr) return {};
    struct Known {
        const char* family;
        const char* style;
        const char* file;
    };
    static constexpr Known kKnown[] = {
        {"Liberation Sans", "Regular", "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"},
        {"Liberation Sans", "Bold", "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"},
        {"Liberation Serif", "Bold", "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf"},
        {"URW Bookman", "Demi", "/usr/share/fonts/opentype/urw-base35/URWBookman-Demi.otf"},
    };
    for (const Known& k : kKnown) {
        std::error_code error;
        if (family == k.family && style == k.style && std::filesystem::is_regular_file(k.file, error))
            return k.file;
    }
    return {};
}

// Started at its first use and kept: fontconfig's caches last as long as the process.
FcConfig* FontConfig() {
    static FcConfig* config = FcInitLoadConfigAndFonts();
    return config;
}

// The pattern fontconfig matches a family and style with, its defaults filled in; null if unparsable.
FcPattern* FontPattern(FcConfig* config, const std::string& family, const std::string& style) {
    std::string name = family + ":style=" + style;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (!pattern) return nullptr;
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// Any other face, or a known one that is not installed where expected, is looked up by fontconfig.
std::string FindFontFile(const std::string& family, const std::string& style) {
    if (std::string known = KnownFontFile(family, style); !known.empty()) return known;
    FcConfig* config = FontConfig();
    if (!config) return {};
    FcPattern* pattern = FontPattern(config, family, style);
    if (!pattern) return {};
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// A character the main face lacks (a name typed in another script) is drawn with the first face of
// fontconfig's list, sorted by closeness to the main one, that has it; "" when no installed face has.
std::string FallbackFontFile(const std::string& family, const std::string& style, char32_t code) {
    FcConfig* config = FontConfig();
    if (!config) return {};
    FcPattern* pattern = FontPattern(config, family, style);
    if (!pattern) return {};
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    std::string file;
    for (int i = 0; sorted && i < sorted->nfont && file.empty(); ++i) {
        FcCharSet* chars = nullptr;
        FcChar8* path = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch &&
            FcCharSetHasChar(chars, code) &&
            FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
    }
    if (sorted) FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    return file;
}

// Decodes one code point; a malformed byte stands for itself so that no input can stall the loop.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (i + static_cast<size_t>(extra) >= text.size()) extra = 0;
    char32_t code = extra == 0 ? lead : (lead & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) code = (code << 6) | (byte(i + static_cast<size_t>(k)) & 0x3F);
    i += static_cast<size_t>(extra) + 1;
    return code;
}

} // namespace

Font::Font(std::string family, std::string style, int pixelSize)
    : family_(std::move(family)), style_(std::move(style)), pixelSize_(pixelSize) {}

Font::~Font() {
    for (auto& [file, face] : fallbackFaces_) CloseFace(face);
    CloseFace(face_);
}

void Font::Resolve() const {
    if (!file_.empty()) return;
    std::string file = FindFontFile(family_, style_);
    auto face = static_cast<FT_Face>(OpenFace(file, pixelSize_));
    if (!face) throw GameError(kFileNotFound, kAppName, "No font found for " + family_ + " " + style_);
    file_ = file;
    face_ = face;
    ascent_ = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    lineHeight_ = ascent_ + static_cast<int>((-face->size->metrics.descender + 63) >> 6);
}

void* Font::FaceFor(char32_t code) const {
    void* main = face_;
    if (FT_Get_Char_Index(static_cast<FT_Face>(main), code) != 0) return main;
    std::string file = FallbackFontFile(family_, style_, code);
    if (file.empty()) return main;
    void*& face = fallbackFaces_[file];
    if (!face) face = OpenFace(file, pixelSize_);
    return face ? face : main;
}

const Font::Glyph& Font::GlyphFor(char32_t code) const {
    auto& slot = glyphs_[code];
    if (slot) return *slot;
    slot = std::make_unique<Glyph>();
    auto face = static_cast<FT_Face>(FaceFor(code));
    if (!face || FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) return *slot;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    slot->left = face->glyph->bitmap_left;
    slot->top = face->glyph->bitmap_top;
    slot->width = static_cast<int>(bitmap.width);
    slot->rows = static_cast<int>(bitmap.rows);
    slot->advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    slot->coverage.resize(static_cast<size_t>(slot->width) * static_cast<size_t>(slot->rows));
    for (int r = 0; r < slot->rows; ++r)
        for (int c = 0; c < slot->width; ++c)
            slot->coverage[static_cast<size_t>(r) * static_cast<size_t>(slot->width) +
                           static_cast<size_t>(c)] = bitmap.buffer[r * bitmap.pitch + c];
    return *slot;
}

int Font::TextWidth(std::string_view utf8) const {
    Resolve();
    int width = 0;
    for (size_t i = 0; i < utf8.size();) width += GlyphFor(NextCodePoint(utf8, i)).advance;
    return width;
}

int Font::LineHeight() const {
    Resolve();
    return lineHeight_;
}

void Font::Draw(Canvas& target, std::string_view utf8, int x, int y, Color color, const Rect& clip) const {
    Resolve();
    Rect area = clip.Intersect(Rect{0, 0, target.Width(), target.Height()});
    int baseline = y + ascent_;
    for (size_t i = 0; i < utf8.size();) {
        const Glyph& g = GlyphFor(NextCodePoint(utf8, i));
        for (int r = 0; r < g.rows; ++r) {
            for (int c = 0; c < g.width; ++c) {
                int px = x + g.left + c, py = baseline - g.top + r;
                unsigned alpha = g.coverage[static_cast<size_t>(r) * static_cast<size_t>(g.width) +
                                            static_cast<size_t>(c)];
                if (alpha == 0 || !area.Contains(px, py)) continue;
                target.SetPixel(px, py, Blend(target.Pixel(px, py), color, alpha));
            }
        }
        x += g.advance;
    }
}

} // namespace platform
