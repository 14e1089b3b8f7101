#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/BoxRect.h"
#include "engine/base/Ref.h"
#include "engine/text/TrueTypeFont.h"
#include "engine/textures/Texture2D.h"

namespace engine {

// The rasterised glyphs of one font at one size (and outline width), packed
// into one in-memory texture: white texels whose alpha is the coverage.
// Glyphs are added on demand; adding glyphs makes a new texture (a new id)
// so that renderers upload the new pixels. Printable ASCII is prepared up front.
class FontAtlas : public Ref {
public:
    struct Glyph {
        BoxRect textureRect;  // texels, top-left origin; empty for blank glyphs
        float left = 0.0f;    // bitmap left edge from the pen
        float top = 0.0f;     // bitmap top edge above the baseline
        float width = 0.0f;
        float height = 0.0f;
        float advance = 0.0f;
    };

    // Shared per (font file, size, outline); nullptr when the font cannot be opened.
    static RefPtr<FontAtlas> get(const std::string& fontPath, float size, int outline);
    // Forgets the shared atlases (labels keep theirs).
    static void purgeCache();

    // Makes sure every code point of the text has its glyphs (and outline glyphs).
    void prepare(std::u32string_view text);
    // nullptr for code points the atlas has not prepared.
    const Glyph* glyph(char32_t codepoint) const;
    const Glyph* outlineGlyph(char32_t codepoint) const;
    float kerning(char32_t first, char32_t second) const;

    float ascent() const { return _ascent; }
    float descent() const { return _descent; }
    float lineHeight() const { return _lineHeight; }
    float size() const { return _size; }
    int outline() const { return _outline; }
    Texture2D* texture() const { return _texture.get(); }
    const std::string& fontPath() const { return _font->path(); }

private:
    FontAtlas(std::shared_ptr<TrueTypeFont> font, float size, int outline);
    bool addGlyph(char32_t codepoint);
    BoxRect place(int width, int height, const std::vector<std::uint8_t>& coverage);
    void rebuildTexture();

    std::shared_ptr<TrueTypeFont> _font;
    float _size = 0.0f;
    int _outline = 0;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineHeight = 0.0f;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<char32_t, Glyph> _outlineGlyphs;

    int _atlasWidth = 512;
    int _atlasHeight = 64;
    std::vector<std::uint8_t> _coverage;  // _atlasWidth x _atlasHeight
    int _penX = 1;
    int _penY = 1;
    int _rowHeight = 0;
    RefPtr<Texture2D> _texture;
};

}  // namespace engine
