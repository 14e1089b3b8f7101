/*
 * Packs the glyphs of one font at one size, with optional outlines, into texture pages, and caches
 * a finished atlas for each combination of font, size, outline and fallback list. Work is split in
 * two: preparing text measures new characters and reserves their places, while drawing the pixels
 * waits until a texture is asked for. At that point the waiting glyphs are rasterised into the
 * pages' coverage buffers and the changed pages become new textures. Each glyph records which font
 * supplied it, so measuring, rasterising and kerning all use the same one. Characters must be
 * prepared before their glyphs can be looked up.
 */
#include "engine/text/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>

#include "engine/text/FontFallbacks.h"

namespace engine {

namespace {

using AtlasKey = std::tuple<std::string, float, int, std::vector<std::string>>;

// The fallback list is part of the key, so a change to the fallbacks leads to a new atlas instead
// of one whose glyphs came from the old list.
std::map<AtlasKey, RefPtr<FontAtlas>>& atlasCache()
{
    static std::map<AtlasKey, RefPtr<FontAtlas>> cache;
    return cache;
}

// Grows a coverage bitmap by radius texels in every direction (a round pen).
std::vector<std::uint8_t> dilate(const TrueTypeFont::GlyphBitmap& g, int radius, int& outW, int& outH)
{
    // These sizes must match the outline box that addGlyph() reserves, since fill() copies by that
    // box.
    outW = g.width + 2 * radius;
    outH = g.height + 2 * radius;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH), 0);
    const float r = static_cast<float>(radius);
    // The pen's weight at each offset, worked out once.
    const int span = 2 * radius + 3;
    // Weight is radius + 0.5 - distance, clamped to 0..1, which softens the rim. With radius 2, an
    // offset of (1, 0) weighs 1, (2, 0) weighs 0.5 and (1, 2), at distance 2.24, about 0.26.
    std::vector<float> weights(static_cast<std::size_t>(span) * static_cast<std::size_t>(span));
    for (int dy = -radius - 1; dy <= radius + 1; ++dy) {
        for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            weights[static_cast<std::size_t>(dy + radius + 1) * static_cast<std::size_t>(span) +
                    static_cast<std::size_t>(dx + radius + 1)] = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
        }
    }
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            float best = 0.0f;
            for (int dy = -radius - 1; dy <= radius + 1; ++dy) {
                // Output is shifted by radius against the source: with radius 2, output row 0 lies
                // two rows above the glyph and reaches source row 0 only at dy = 2.
                const int sy = y - radius + dy;
                if (sy < 0 || sy >= g.height) continue;
                const float* weightRow =
                    weights.data() + static_cast<std::size_t>(dy + radius + 1) * static_cast<std::size_t>(span);
                const std::uint8_t* sourceRow =
                    g.coverage.data() + static_cast<std::size_t>(sy) * static_cast<std::size_t>(g.width);
                for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
                    const int sx = x - radius + dx;
                    if (sx < 0 || sx >= g.width) continue;
                    const float weight = weightRow[dx + radius + 1];
                    if (weight <= 0.0f) continue;
                    const float v = weight * sourceRow[sx];
                    // The strongest contribution is taken, not the sum, so overlapping pen marks
                    // never exceed the source's own coverage and the result fits a byte.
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
    // Written as a negated range so that a NaN size, for which both comparisons are false, is
    // refused too.
    if (!(size > 0.0f && size <= _maxSize) || outline > _maxOutline) return nullptr;
    outline = std::max(0, outline);
    const std::string own = std::filesystem::path(fontPath).lexically_normal().string();
    std::vector<std::string> fallbacks = FontFallbacks::shared().paths();
    // The font is always tried first, so listing it again among its fallbacks would only repeat
    // the search.
    fallbacks.erase(std::remove(fallbacks.begin(), fallbacks.end(), own), fallbacks.end());
    AtlasKey key{fontPath, size, outline, fallbacks};
    auto& cache = atlasCache();
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    std::shared_ptr<TrueTypeFont> font = TrueTypeFont::open(fontPath);
    // A failed open is not cached, so a later call tries the file again.
    if (!font) return nullptr;
    RefPtr<FontAtlas> atlas(new FontAtlas(std::move(font), size, outline, std::move(fallbacks)));
    // The 95 printable ASCII characters are laid out up front; they are only measured and placed
    // here, not yet drawn.
    std::u32string ascii;
    for (char32_t c = 32; c < 127; ++c) ascii.push_back(c);
    atlas->prepare(ascii);
    cache[key] = atlas;
    return atlas;
}

void FontAtlas::purgeCache() { atlasCache().clear(); }

FontAtlas::FontAtlas(std::shared_ptr<TrueTypeFont> font, float size, int outline, std::vector<std::string> fallbacks)
    : _font(std::move(font)), _fallbackPaths(std::move(fallbacks)), _size(size), _outline(outline)
{
    const TrueTypeFont::VerticalMetrics m = _font->verticalMetrics(size);
    _ascent = m.ascent;
    _descent = m.descent;
    _lineHeight = std::ceil(m.ascent + m.descent + m.lineGap);
    _pageWidth = size > 48.0f ? 1024 : 512;
    _maxPageHeight = size > 48.0f ? 2048 : 1024;
    _fallbacks.resize(_fallbackPaths.size());
    _fallbackTried.assign(_fallbackPaths.size(), false);
    // place() works on the last page, so one has to exist before the first glyph.
    newPage();
}

void FontAtlas::prepare(std::u32string_view text)
{
    // A repeated character is skipped because addGlyph() has already recorded it, even a blank one
    // such as a space that takes no room in a page.
    for (char32_t c : text) {
        if (c == U'\n' || _glyphs.count(c) > 0) continue;
        addGlyph(c);
    }
}

// Sets index to 0 for the own font and i + 1 for fallback i, the numbering fontAt() reverses.
// Fallbacks are opened only when a character gets as far as them, and at most once per atlas.
const TrueTypeFont& FontAtlas::fontFor(char32_t codepoint, int& index)
{
    index = 0;
    if (_font->hasGlyph(codepoint)) return *_font;
    for (std::size_t i = 0; i < _fallbackPaths.size(); ++i) {
        if (!_fallbackTried[i]) {
            _fallbackTried[i] = true;
            _fallbacks[i] = TrueTypeFont::open(_fallbackPaths[i]);  // a bad file is skipped from now on
        }
        if (_fallbacks[i] && _fallbacks[i]->hasGlyph(codepoint)) {
            index = static_cast<int>(i) + 1;
            return *_fallbacks[i];
        }
    }
    // No font has it: the own font's missing-glyph box, as most text views show.
    return *_font;
}

const TrueTypeFont& FontAtlas::fontAt(int index) const
{
    if (index > 0 && static_cast<std::size_t>(index) <= _fallbacks.size() &&
        _fallbacks[static_cast<std::size_t>(index) - 1])
        return *_fallbacks[static_cast<std::size_t>(index) - 1];
    return *_font;
}

// Records the metrics at once, so text can be laid out before any pixel exists. The font index
// goes into both the glyph and the pending entry, because flush() must rasterise from the font
// that was measured here.
bool FontAtlas::addGlyph(char32_t codepoint)
{
    int index = 0;
    const TrueTypeFont& font = fontFor(codepoint, index);
    const TrueTypeFont::GlyphBitmap box = font.measure(codepoint, _size);
    Glyph glyph;
    glyph.font = index;
    glyph.advance = font.advance(codepoint, _size);
    glyph.left = static_cast<float>(box.left);
    glyph.top = static_cast<float>(box.top);
    glyph.width = static_cast<float>(box.width);
    glyph.height = static_cast<float>(box.height);
    Pending pending;
    pending.codepoint = codepoint;
    pending.font = index;
    // An empty box, as for a space, keeps its advance but gets no place and no pending entry.
    const bool drawn = box.width > 0 && box.height > 0;
    if (drawn) {
        pending.hasGlyph = true;
        pending.glyph = place(box.width, box.height);
        glyph.textureRect = pending.glyph.rect;
        glyph.page = pending.glyph.page;
    }
    _glyphs[codepoint] = glyph;

    if (_outline > 0) {
        Glyph outline = glyph;
        if (drawn) {
            const int w = box.width + 2 * _outline;
            const int h = box.height + 2 * _outline;
            // The outline box grows on all sides: left moves back and top, which counts upwards,
            // moves up. An 8 by 10 glyph with outline 2 becomes 12 by 14. The advance stays the
            // same, so outlined text keeps its spacing.
            outline.left -= static_cast<float>(_outline);
            outline.top += static_cast<float>(_outline);
            outline.width = static_cast<float>(w);
            outline.height = static_cast<float>(h);
            pending.hasOutline = true;
            pending.outline = place(w, h);
            outline.textureRect = pending.outline.rect;
            outline.page = pending.outline.page;
        }
        _outlineGlyphs[codepoint] = outline;
    }
    if (drawn) _pending.push_back(pending);
    return true;
}

FontAtlas::Page& FontAtlas::newPage() { return _pages.emplace_back(); }

// Fills a page in rows from left to right, with a texel between neighbours so one glyph's edge
// does not touch the next. Only the last page is filled; earlier ones are not revisited.
FontAtlas::Placement FontAtlas::place(int width, int height)
{
    // A glyph bigger than a whole page is cut to it (only absurd sizes get there).
    width = std::min(width, _pageWidth - 2);
    height = std::min(height, _maxPageHeight - 2);

    Page* page = &_pages.back();
    // On a 512 wide page, a pen at 500 and a width of 20 would need 521, so a new row starts. With
    // penY 1 and a tallest glyph of 30 in the old row, the new row begins at 32.
    if (page->penX + width + 1 > _pageWidth) {
        page->penX = 1;
        page->penY += page->rowHeight + 1;
        page->rowHeight = 0;
    }
    // Height is tested after the row change, against the final penY. Only when the page's full
    // limit is reached is another started; below that, the page doubles in height as needed.
    if (page->penY + height + 1 > _maxPageHeight) page = &newPage();
    while (page->penY + height + 1 > page->height) page->height = std::min(page->height * 2, _maxPageHeight);
    const Placement at{BoxRect(static_cast<float>(page->penX), static_cast<float>(page->penY),
                               static_cast<float>(width), static_cast<float>(height)),
                       static_cast<int>(_pages.size()) - 1};
    page->penX += width + 1;
    page->rowHeight = std::max(page->rowHeight, height);
    page->dirty = true;
    return at;
}

void FontAtlas::fill(const Placement& at, const std::vector<std::uint8_t>& coverage, int sourceWidth) const
{
    Page& page = _pages[static_cast<std::size_t>(at.page)];
    // The page may have grown since the last fill. Its width is fixed, so added rows go at the end
    // and earlier texels keep their index.
    page.coverage.resize(static_cast<std::size_t>(_pageWidth) * static_cast<std::size_t>(page.height), 0);
    const auto width = static_cast<std::size_t>(at.rect.width);
    const auto height = static_cast<int>(at.rect.height);
    const auto x = static_cast<std::size_t>(at.rect.x);
    const auto y0 = static_cast<std::size_t>(at.rect.y);
    // Rows are stepped by the source width, not the placed one: a 600 wide glyph cut to 510 copies
    // the first 510 texels of each 600.
    const std::size_t stride = static_cast<std::size_t>(std::max(sourceWidth, 1));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = coverage.data() + static_cast<std::size_t>(y) * stride;
        std::copy(
            row, row + width,
            page.coverage.begin() + static_cast<std::ptrdiff_t>(
                                        (y0 + static_cast<std::size_t>(y)) * static_cast<std::size_t>(_pageWidth) + x));
    }
    page.dirty = true;
}

void FontAtlas::flush() const
{
    // Draws what addGlyph() reserved. The outline is grown from the same bitmap as the glyph, so
    // the two line up, and rebuildTextures() must come last to pick up the pages that fill()
    // marked dirty.
    for (const Pending& pending : _pending) {
        const TrueTypeFont::GlyphBitmap bitmap = fontAt(pending.font).rasterise(pending.codepoint, _size);
        if (pending.hasGlyph) fill(pending.glyph, bitmap.coverage, bitmap.width);
        if (pending.hasOutline) {
            int w = 0, h = 0;
            const std::vector<std::uint8_t> grown = dilate(bitmap, _outline, w, h);
            fill(pending.outline, grown, w);
        }
    }
    _pending.clear();
    rebuildTextures();
}

void FontAtlas::rebuildTextures() const
{
    for (Page& page : _pages) {
        // A clean page keeps its texture; a changed one is built again in full.
        if (!page.dirty && page.texture) continue;
        page.coverage.resize(static_cast<std::size_t>(_pageWidth) * static_cast<std::size_t>(page.height), 0);
        std::vector<std::uint8_t> rgba(page.coverage.size() * 4u);
        for (std::size_t i = 0; i < page.coverage.size(); ++i) {
            // Texels are white with the coverage in alpha, not premultiplied.
            rgba[i * 4 + 0] = 255;
            rgba[i * 4 + 1] = 255;
            rgba[i * 4 + 2] = 255;
            rgba[i * 4 + 3] = page.coverage[i];
        }
        page.texture = Texture2D::createWithPixels(_pageWidth, page.height, std::move(rgba));
        page.dirty = false;
    }
}

// Draws all pending glyphs first, whichever page they are on. A later rebuild replaces the page's
// texture, so fetch the pointer again after preparing more text instead of keeping it.
Texture2D* FontAtlas::texture(int page) const
{
    if (page < 0 || static_cast<std::size_t>(page) >= _pages.size()) return nullptr;
    if (!_pending.empty() || _pages[static_cast<std::size_t>(page)].dirty) flush();
    return _pages[static_cast<std::size_t>(page)].texture.get();
}

const FontAtlas::Glyph* FontAtlas::glyph(char32_t codepoint) const
{
    auto found = _glyphs.find(codepoint);
    return found != _glyphs.end() ? &found->second : nullptr;
}

// Null for every character when the atlas has no outline, as addGlyph() then records none.
const FontAtlas::Glyph* FontAtlas::outlineGlyph(char32_t codepoint) const
{
    auto found = _outlineGlyphs.find(codepoint);
    return found != _outlineGlyphs.end() ? &found->second : nullptr;
}

// Kerning is defined within one font, so a pair from two different fonts gets 0. A character not
// yet prepared counts as the own font's.
float FontAtlas::kerning(char32_t first, char32_t second) const
{
    const Glyph* a = glyph(first);
    const Glyph* b = glyph(second);
    const int fa = a ? a->font : 0;
    const int fb = b ? b->font : 0;
    if (fa != fb) return 0.0f;
    return fontAt(fa).kerning(first, second, _size);
}

}  // namespace engine
