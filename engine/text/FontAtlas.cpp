#include "engine/text/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {

namespace {

using AtlasKey = std::tuple<std::string, float, int>;

std::map<AtlasKey, RefPtr<FontAtlas>>& atlasCache()
{
    static std::map<AtlasKey, RefPtr<FontAtlas>> cache;
    return cache;
}

// Grows a coverage bitmap by radius texels in every direction (a round pen).
std::vector<std::uint8_t> dilate(const TrueTypeFont::GlyphBitmap& g, int radius, int& outW, int& outH)
{
    outW = g.width + 2 * radius;
    outH = g.height + 2 * radius;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH), 0);
    const float r = static_cast<float>(radius);
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            float best = 0.0f;
            for (int dy = -radius - 1; dy <= radius + 1; ++dy) {
                const int sy = y - radius + dy;
                if (sy < 0 || sy >= g.height) continue;
                for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
                    const int sx = x - radius + dx;
                    if (sx < 0 || sx >= g.width) continue;
                    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    const float weight = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
                    if (weight <= 0.0f) continue;
                    const float v = weight * g.coverage[static_cast<std::size_t>(sy) * static_cast<std::size_t>(g.width) +
                                                        static_cast<std::size_t>(sx)];
                    best = std::max(best, v);
                }
            }
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(outW) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(std::lround(best));
        }
    }
    return out;
}

}  // namespace

RefPtr<FontAtlas> FontAtlas::get(const std::string& fontPath, float size, int outline)
{
    if (size <= 0.0f) return nullptr;
    outline = std::max(0, outline);
    AtlasKey key{fontPath, size, outline};
    auto& cache = atlasCache();
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    std::shared_ptr<TrueTypeFont> font = TrueTypeFont::open(fontPath);
    if (!font) return nullptr;
    RefPtr<FontAtlas> atlas(new FontAtlas(std::move(font), size, outline));
    std::u32string ascii;
    for (char32_t c = 32; c < 127; ++c) ascii.push_back(c);
    atlas->prepare(ascii);
    cache[key] = atlas;
    return atlas;
}

void FontAtlas::purgeCache() { atlasCache().clear(); }

FontAtlas::FontAtlas(std::shared_ptr<TrueTypeFont> font, float size, int outline)
    : _font(std::move(font)), _size(size), _outline(outline)
{
    const TrueTypeFont::VerticalMetrics m = _font->verticalMetrics(size);
    _ascent = m.ascent;
    _descent = m.descent;
    _lineHeight = std::ceil(m.ascent + m.descent + m.lineGap);
    _atlasWidth = size > 48.0f ? 1024 : 512;
    _coverage.assign(static_cast<std::size_t>(_atlasWidth) * static_cast<std::size_t>(_atlasHeight), 0);
}

void FontAtlas::prepare(std::u32string_view text)
{
    bool added = false;
    for (char32_t c : text) {
        if (c == U'\n' || _glyphs.count(c) > 0) continue;
        added = addGlyph(c) || added;
    }
    if (added || !_texture) rebuildTexture();
}

bool FontAtlas::addGlyph(char32_t codepoint)
{
    // Code points the font lacks show its missing-glyph box, as most text views do.
    const TrueTypeFont::GlyphBitmap bitmap = _font->rasterise(codepoint, _size);
    Glyph glyph;
    glyph.advance = _font->advance(codepoint, _size);
    glyph.left = static_cast<float>(bitmap.left);
    glyph.top = static_cast<float>(bitmap.top);
    glyph.width = static_cast<float>(bitmap.width);
    glyph.height = static_cast<float>(bitmap.height);
    if (bitmap.width > 0 && bitmap.height > 0) glyph.textureRect = place(bitmap.width, bitmap.height, bitmap.coverage);
    _glyphs[codepoint] = glyph;

    if (_outline > 0) {
        Glyph outline = glyph;
        if (bitmap.width > 0 && bitmap.height > 0) {
            int w = 0, h = 0;
            const std::vector<std::uint8_t> grown = dilate(bitmap, _outline, w, h);
            outline.left -= static_cast<float>(_outline);
            outline.top += static_cast<float>(_outline);
            outline.width = static_cast<float>(w);
            outline.height = static_cast<float>(h);
            outline.textureRect = place(w, h, grown);
        }
        _outlineGlyphs[codepoint] = outline;
    }
    return true;
}

BoxRect FontAtlas::place(int width, int height, const std::vector<std::uint8_t>& coverage)
{
    width = std::min(width, _atlasWidth - 2);
    if (_penX + width + 1 > _atlasWidth) {
        _penX = 1;
        _penY += _rowHeight + 1;
        _rowHeight = 0;
    }
    while (_penY + height + 1 > _atlasHeight) {
        _atlasHeight *= 2;
        _coverage.resize(static_cast<std::size_t>(_atlasWidth) * static_cast<std::size_t>(_atlasHeight), 0);
    }
    const std::size_t sourceWidth = coverage.size() / static_cast<std::size_t>(std::max(height, 1));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = coverage.data() + static_cast<std::size_t>(y) * sourceWidth;
        std::copy(row, row + width,
                  _coverage.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(_penY + y) *
                                                                      static_cast<std::size_t>(_atlasWidth) +
                                                                  static_cast<std::size_t>(_penX)));
    }
    const BoxRect rect(static_cast<float>(_penX), static_cast<float>(_penY), static_cast<float>(width),
                       static_cast<float>(height));
    _penX += width + 1;
    _rowHeight = std::max(_rowHeight, height);
    return rect;
}

void FontAtlas::rebuildTexture()
{
    std::vector<std::uint8_t> rgba(_coverage.size() * 4u);
    for (std::size_t i = 0; i < _coverage.size(); ++i) {
        rgba[i * 4 + 0] = 255;
        rgba[i * 4 + 1] = 255;
        rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = _coverage[i];
    }
    _texture = Texture2D::createWithPixels(_atlasWidth, _atlasHeight, std::move(rgba));
}

const FontAtlas::Glyph* FontAtlas::glyph(char32_t codepoint) const
{
    auto found = _glyphs.find(codepoint);
    return found != _glyphs.end() ? &found->second : nullptr;
}

const FontAtlas::Glyph* FontAtlas::outlineGlyph(char32_t codepoint) const
{
    auto found = _outlineGlyphs.find(codepoint);
    return found != _outlineGlyphs.end() ? &found->second : nullptr;
}

float FontAtlas::kerning(char32_t first, char32_t second) const { return _font->kerning(first, second, _size); }

}  // namespace engine
