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
// into in-memory texture pages: white texels whose alpha is the coverage.
// Glyphs are added on demand; a page grows in height up to a limit, then a new
// page starts, so texts with thousands of distinct glyphs (CJK) stay within
// texture sizes every GPU takes. Adding glyphs to a page makes a new texture
// for that page (a new id) so that renderers upload the new pixels. Printable
// ASCII is prepared up front.
//
// Code points the font lacks come from the first fallback font that has them
// (FontFallbacks), rasterised at the same pixel size on the same baseline;
// line metrics stay those of the atlas's own font. Code points no font has show
// the own font's missing-glyph box.
//
// A glyph gets its metrics and its place on a page when it is added; its
// pixels are drawn into the page only when a page's texture is asked for, so
// runs that never draw (headless ones) rasterise nothing. The pages come out
// the same either way.
class FontAtlas : public Ref {
public:
    struct Glyph {
        BoxRect textureRect;  // texels of its page, top-left origin; empty for blank glyphs
        float left = 0.0f;    // bitmap left edge from the pen
        float top = 0.0f;     // bitmap top edge above the baseline
        float width = 0.0f;
        float height = 0.0f;
        float advance = 0.0f;
        int page = 0;
        int font = 0;  // 0: the atlas's own font; n: fallback n - 1
    };

    static constexpr int _initialPageHeight = 64;
    // The largest pixel size and outline width we rasterise: beyond them a
    // single glyph would not fit a texture page.
    static constexpr float _maxSize = 1024.0f;
    static constexpr int _maxOutline = 64;

    // Shared per (font file, size, outline, fallback list); nullptr when the
    // font cannot be opened or the size or outline is beyond the limits. The fallback list is
    // FontFallbacks::shared()'s.
    static RefPtr<FontAtlas> get(const std::string& fontPath, float size, int outline);
    // Forgets the shared atlases (labels keep theirs).
    static void purgeCache();

    // Makes sure every code point of the text has its glyphs (and outline glyphs).
    void prepare(std::u32string_view text);
    // nullptr for code points the atlas has not prepared.
    const Glyph* glyph(char32_t codepoint) const;
    const Glyph* outlineGlyph(char32_t codepoint) const;
    // 0 between glyphs of different fonts.
    float kerning(char32_t first, char32_t second) const;

    float ascent() const { return _ascent; }
    float descent() const { return _descent; }
    float lineHeight() const { return _lineHeight; }
    float size() const { return _size; }
    int outline() const { return _outline; }
    // The first page.
    Texture2D* texture() const { return texture(0); }
    // nullptr for a page that does not exist.
    Texture2D* texture(int page) const;
    int pageCount() const { return static_cast<int>(_pages.size()); }
    int pageWidth() const { return _pageWidth; }
    int maxPageHeight() const { return _maxPageHeight; }
    const std::string& fontPath() const { return _font->path(); }
    const std::vector<std::string>& fallbackPaths() const { return _fallbackPaths; }

private:
    struct Page {
        int height = _initialPageHeight;
        std::vector<std::uint8_t> coverage;  // width x height once drawn into (empty before)
        int penX = 1;
        int penY = 1;
        int rowHeight = 0;
        bool dirty = true;
        RefPtr<Texture2D> texture;
    };
    struct Placement {
        BoxRect rect;
        int page = 0;
    };
    // A glyph placed but not drawn yet: its bitmap and outline go to their places.
    struct Pending {
        char32_t codepoint = 0;
        int font = 0;
        bool hasGlyph = false;
        Placement glyph;
        bool hasOutline = false;
        Placement outline;
    };

    FontAtlas(std::shared_ptr<TrueTypeFont> font, float size, int outline, std::vector<std::string> fallbacks);
    bool addGlyph(char32_t codepoint);
    // The font the glyph comes from and its index (see Glyph::font).
    const TrueTypeFont& fontFor(char32_t codepoint, int& index);
    const TrueTypeFont& fontAt(int index) const;
    Page& newPage();
    // Reserves room for a width x height bitmap.
    Placement place(int width, int height);
    // Draws the bitmap (rows of sourceWidth texels) into its place.
    void fill(const Placement& at, const std::vector<std::uint8_t>& coverage, int sourceWidth) const;
    // The pending glyphs drawn, then the textures of changed pages made anew.
    void flush() const;
    void rebuildTextures() const;

    std::shared_ptr<TrueTypeFont> _font;
    std::vector<std::string> _fallbackPaths;
    std::vector<std::shared_ptr<TrueTypeFont>> _fallbacks;  // opened on first need
    std::vector<bool> _fallbackTried;
    float _size = 0.0f;
    int _outline = 0;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineHeight = 0.0f;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<char32_t, Glyph> _outlineGlyphs;

    int _pageWidth = 512;
    int _maxPageHeight = 1024;
    // Drawn into lazily by the const texture queries.
    mutable std::vector<Page> _pages;
    mutable std::vector<Pending> _pending;
};

}  // namespace engine
