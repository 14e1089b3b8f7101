/*
 * Reads TrueType files through stb_truetype, whose implementation is compiled here. open() shares
 * one object per path for as long as someone holds it, and that object owns the file's bytes. The
 * other methods turn a code point and size into pixel values with the same em-to-pixel scale, so
 * that metrics and bitmaps agree.
 */
#include "engine/text/TrueTypeFont.h"

#include <cmath>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/base/StbWarnings.h"

// STBTT_STATIC keeps the library's functions local to this source file, so another copy in the
// program cannot clash when linking.
VELLMOOR_STB_WARNINGS_OFF
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
VELLMOOR_STB_WARNINGS_ON

namespace engine {

struct TrueTypeFont::Impl {
    // info points into these bytes, so they must not be resized after stbtt_InitFont().
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

TrueTypeFont::TrueTypeFont(std::string path, std::unique_ptr<Impl> impl)
    : _path(std::move(path)), _impl(std::move(impl))
{
}

// Defined here because unique_ptr needs the complete Impl to delete it.
TrueTypeFont::~TrueTypeFont() = default;

std::shared_ptr<TrueTypeFont> TrueTypeFont::open(const std::string& path)
{
    static std::mutex mutex;
    // Weak pointers let a font go with its last user. The lock is held while loading, so two
    // threads asking for one path do not read it twice.
    static std::map<std::string, std::weak_ptr<TrueTypeFont>> fonts;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto found = fonts.find(path); found != fonts.end()) {
        if (auto font = found->second.lock()) return font;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto impl = std::make_unique<Impl>();
    // One read of the whole file: CJK collections are several megabytes.
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    // tellg() gives -1 on failure; an empty file gives 0.
    if (length <= 0) return nullptr;
    in.seekg(0, std::ios::beg);
    impl->bytes.resize(static_cast<std::size_t>(length));
    if (!in.read(reinterpret_cast<char*>(impl->bytes.data()), length)) return nullptr;
    if (impl->bytes.size() < 12) return nullptr;
    // Index 0 takes the first font of a collection; the offset is negative when the data is no
    // font.
    const int offset = stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes.data(), offset)) return nullptr;
    std::shared_ptr<TrueTypeFont> font(new TrueTypeFont(path, std::move(impl)));
    fonts[path] = font;
    return font;
}

TrueTypeFont::VerticalMetrics TrueTypeFont::verticalMetrics(float size) const
{
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&_impl->info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForMappingEmToPixels(&_impl->info, size);
    // The font's descent is negative below the baseline and is returned positive: -512 units of
    // 2048 per em at size 16 become 4.
    return {static_cast<float>(ascent) * scale, static_cast<float>(-descent) * scale, static_cast<float>(gap) * scale};
}

bool TrueTypeFont::hasGlyph(char32_t codepoint) const
{
    // Index 0 is the missing-glyph box.
    return stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(codepoint)) != 0;
}

float TrueTypeFont::advance(char32_t codepoint, float size) const
{
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&_impl->info, static_cast<int>(codepoint), &advance, &lsb);
    return static_cast<float>(advance) * stbtt_ScaleForMappingEmToPixels(&_impl->info, size);
}

float TrueTypeFont::kerning(char32_t first, char32_t second, float size) const
{
    const int k = stbtt_GetCodepointKernAdvance(&_impl->info, static_cast<int>(first), static_cast<int>(second));
    return static_cast<float>(k) * stbtt_ScaleForMappingEmToPixels(&_impl->info, size);
}

TrueTypeFont::GlyphBitmap TrueTypeFont::measure(char32_t codepoint, float size) const
{
    GlyphBitmap glyph;
    const float scale = stbtt_ScaleForMappingEmToPixels(&_impl->info, size);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&_impl->info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    // Blank glyphs such as the space return with zero width and height.
    if (x1 <= x0 || y1 <= y0) return glyph;
    glyph.width = x1 - x0;
    glyph.height = y1 - y0;
    glyph.left = x0;
    // The box has y downwards from the baseline: y0 = -14 and y1 = 4 give top 14 and height 18.
    glyph.top = -y0;
    return glyph;
}

TrueTypeFont::GlyphBitmap TrueTypeFont::rasterise(char32_t codepoint, float size) const
{
    // Uses the box from measure(), so the bitmap fits the room reserved from it.
    GlyphBitmap glyph = measure(codepoint, size);
    if (glyph.width <= 0 || glyph.height <= 0) return glyph;
    const float scale = stbtt_ScaleForMappingEmToPixels(&_impl->info, size);
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height), 0);
    stbtt_MakeCodepointBitmap(&_impl->info, glyph.coverage.data(), glyph.width, glyph.height, glyph.width, scale, scale,
                              static_cast<int>(codepoint));
    return glyph;
}

}  // namespace engine
