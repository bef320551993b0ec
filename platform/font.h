// Text in a window: a font found by family and style through fontconfig, drawn with FreeType so that
// every backend, the test one included, puts the same pixels on screen.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace platform {

class Font {
  public:
    // family and style as fontconfig names them ("Liberation Serif", "Bold"); size in pixels.
    Font(std::string family, std::string style, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int PixelSize() const { return pixelSize_; }
    int TextWidth(std::string_view utf8) const;
    // From the top of one line box to the top of the next, in pixels.
    int LineHeight() const;
    // Draws text with the top of its line box at y; pixels outside clip are left alone.
    void Draw(Canvas& target, std::string_view utf8, int x, int y, Color color, const Rect& clip) const;

  private:
    struct Glyph;
    const Glyph& GlyphFor(char32_t code) const;
    // Finds and opens the font on first use. Without it no text of the game could be shown or
    // measured (the counters would stay blank, a name could grow without end): raises GameError.
    void Resolve() const;
    // The main face, or the face that can draw a character the main one lacks.
    void* FaceFor(char32_t code) const;

    std::string family_;
    std::string style_;
    int pixelSize_;
    mutable std::string file_; // the main face's file, once found
    mutable void* face_ = nullptr;
    mutable int ascent_ = 0;
    mutable int lineHeight_ = 0;
    mutable std::map<char32_t, std::unique_ptr<Glyph>> glyphs_;
    mutable std::map<std::string, void*> fallbackFaces_; // by font file, opened once
};

} // namespace platform
