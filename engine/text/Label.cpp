/*
 * Turns text and a font into textured quads and draws them. Changes to the text, font, alignment
 * or dimensions lead to layout(), which rebuilds the quads, line count and content size from the
 * decoded code points; draw() only transforms and colours the quads. The font is either a glyph
 * atlas or a bitmap font with its page textures, and useTrueType() and setBMFontFilePath() each
 * drop the other kind when they succeed. The factories store text, alignment and dimensions before
 * calling one of these two, because it lays the label out at once.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/ContentError.h"
#include "engine/render/Renderer.h"
#include "engine/text/BMFont.h"
#include "engine/text/FontAliases.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/Utf8.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// Multiplies two channels as fractions of 255, rounding to the nearest value: 128 and 128 give
// (16384 + 127) / 255 = 64, and 255 leaves the other channel unchanged.
std::uint8_t mul(std::uint8_t a, std::uint8_t b)
{
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

ColorRGBA mul(const ColorRGBA& a, const ColorRGBA& b)
{
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

}  // namespace

RefPtr<Label> Label::create()
{
    RefPtr<Label> label(new Label());
    if (!label->init()) return nullptr;
    return label;
}

bool Label::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vector2(0.5f, 0.5f));
    return true;
}

RefPtr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                          const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    RefPtr<Label> label = create();
    if (!label) return nullptr;
    // The fields are written directly, not through the setters, so that layout() runs just once,
    // from useTrueType().
    label->_fontName = font;
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    label->_dimensions = dimensions;
    label->_text = text;
    label->_codepoints = utf8ToCodepoints(text);
    if (!label->useTrueType(FontAliases::shared().resolveOrDefault(font), size)) return nullptr;
    return label;
}

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    // No default font here: a name that resolves to nothing fails the creation.
    const std::string path = FontAliases::shared().resolve(fontFile);
    if (path.empty()) return nullptr;
    RefPtr<Label> label = create();
    if (!label) return nullptr;
    label->_fontName = fontFile;
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    label->_dimensions = dimensions;
    label->_text = text;
    label->_codepoints = utf8ToCodepoints(text);
    if (!label->useTrueType(path, size)) return nullptr;
    return label;
}

RefPtr<Label> Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                                      float maxLineWidth)
{
    RefPtr<Label> label = create();
    if (!label) return nullptr;
    label->_hAlignment = hAlignment;
    // A negative width becomes 0, which means no wrapping; the height of 0 follows the text.
    label->_dimensions = Size(std::max(0.0f, maxLineWidth), 0.0f);
    label->_text = text;
    // Room for a short number or word from the start: a bitmap-font label
    // reused for another text (a damage number) then needs no more.
    label->_codepoints.reserve(_reuseCodepoints);
    utf8ToCodepoints(text, label->_codepoints);
    if (!label->setBMFontFilePath(fntFile)) return nullptr;
    return label;
}

bool Label::reuseWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                            float maxLineWidth)
{
    if (getParent() != nullptr) return false;
    // From here on the label is reset, so a false from the font loading below no longer leaves the
    // former text in place.
    restoreDefaults();
    setAnchorPoint(Vector2(0.5f, 0.5f));
    _fontName.assign("Arial");
    _fontPath.clear();
    _fontSize = 12.0f;
    _textColor = ColorRGBA();
    _outlineColor = ColorRGBA(0, 0, 0, 255);
    _outlineSize = 0;
    _hAlignment = hAlignment;
    _vAlignment = TextVAlignment::Top;
    _dimensions = Size(std::max(0.0f, maxLineWidth), 0.0f);
    _text.assign(text);
    utf8ToCodepoints(text, _codepoints);
    return setBMFontFilePath(fntFile);
}

bool Label::useTrueType(const std::string& fontPath, float size)
{
    if (fontPath.empty() || size <= 0.0f) return false;
    // The atlas depends on _outlineSize, so that must be set before. Nothing in the label changes
    // until the atlas is there, so a failure keeps the former font.
    RefPtr<FontAtlas> atlas = FontAtlas::get(fontPath, size, _outlineSize);
    if (!atlas) return false;
    _atlas = atlas;
    _fontPath = fontPath;
    _fontSize = size;
    _bmFont.reset();
    _pages.clear();
    _bmFontName.clear();
    layout();
    return true;
}

bool Label::setBMFontFilePath(const std::string& fntFile)
{
    std::shared_ptr<const BMFont> font = BMFont::load(fntFile);  // throws on a malformed file
    if (!font) return false;
    TextureCache& textures = TextureCache::shared();
    // A label given its own font again keeps its pages while the cache still
    // hands out the same textures.
    bool held = font == _bmFont && _pages.size() == font->pages.size();
    for (std::size_t i = 0; held && i < _pages.size(); ++i) held = textures.addImage(font->pages[i]) == _pages[i].get();
    if (!held) {
        // The pages are gathered in a local list so that a ContentError leaves the label's former
        // font and pages untouched.
        std::vector<RefPtr<Texture2D>> pages;
        for (const std::string& page : font->pages) {
            Texture2D* texture = textures.addImage(page);
            if (texture == nullptr) throw ContentError(fntFile, "page", "image cannot be decoded: " + page);
            pages.emplace_back(texture);
        }
        _bmFont = std::move(font);
        _pages = std::move(pages);
    }
    _bmFontName.assign(fntFile);
    // layout() and draw() choose the TrueType path whenever _atlas is set, so it has to go before
    // the layout.
    _atlas.reset();
    layout();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == _text) return;
    _text.assign(text);
    utf8ToCodepoints(text, _codepoints);
    layout();
}

void Label::enableOutline(const ColorRGBA& color, int width)
{
    _outlineColor = color;
    width = std::max(0, width);
    // The colour is read at draw time and needs no layout. A new width needs another atlas, as the
    // outline glyphs are made for one width; a bitmap-font label just stores it.
    if (width == _outlineSize) return;
    _outlineSize = width;
    if (_atlas) useTrueType(_fontPath, _fontSize);
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    layout();
}

void Label::setDimensions(float width, float height)
{
    _dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    layout();
}

void Label::setSystemFontSize(float size)
{
    // A bitmap-font label, a size of 0 or less and the size already in use all leave the label as
    // it is.
    if (size <= 0.0f || size == _fontSize || _bmFont) {
        if (!_bmFont && size > 0.0f) _fontSize = size;
        return;
    }
    useTrueType(_fontPath.empty() ? FontAliases::shared().resolveOrDefault(_fontName) : _fontPath, size);
}

void Label::setSystemFontName(const std::string& font)
{
    _fontName = font;
    // This also turns a bitmap-font label into a TrueType one.
    useTrueType(FontAliases::shared().resolveOrDefault(font), _fontSize);
}

// Works in three steps: cuts the code points into line ranges, measures these for the content
// size, then places a quad per visible glyph. Coordinates are in node space with y upwards, so
// lines go down from the top.
void Label::layout()
{
    _quads.clear();
    const bool trueType = static_cast<bool>(_atlas);
    if (!trueType && !_bmFont) {
        _lineCount = 0;
        setContentSize(_dimensions);
        return;
    }
    // Has to come before any lookup, since glyph() returns nullptr for code points not prepared.
    if (trueType) _atlas->prepare(_codepoints);
    _lineHeight = trueType ? _atlas->lineHeight() : static_cast<float>(_bmFont->lineHeight);
    // The outline reaches this far beyond the text on each side, so wrapping loses it twice: width
    // 100 with outline 3 leaves 94. The wrapping width stays at least 1, as 0 would turn wrapping
    // off.
    const float pad = trueType ? static_cast<float>(_outlineSize) : 0.0f;

    auto advance = [&](char32_t c) -> float {
        if (trueType) {
            const FontAtlas::Glyph* g = _atlas->glyph(c);
            return g ? g->advance : 0.0f;
        }
        const BMFont::Char* ch = _bmFont->findChar(c);
        return ch ? static_cast<float>(ch->xAdvance) : 0.0f;
    };
    auto kerning = [&](char32_t a, char32_t b) -> float {
        return trueType ? _atlas->kerning(a, b) : static_cast<float>(_bmFont->kerning(a, b));
    };
    // Pen distance over the half-open range [b, e). Only pairs inside the range are kerned, so a
    // line's first glyph is not shifted by the end of the line before.
    auto measure = [&](std::size_t b, std::size_t e) {
        while (e > b && _codepoints[e - 1] == U' ') --e;  // trailing blanks take no room
        float pen = 0.0f;
        for (std::size_t i = b; i < e; ++i) {
            if (i > b) pen += kerning(_codepoints[i - 1], _codepoints[i]);
            pen += advance(_codepoints[i]);
        }
        return pen;
    };

    // Lines: paragraphs split at '\n', wrapped at blanks when a width is set.
    const float maxWidth = _dimensions.width > 0.0f ? std::max(1.0f, _dimensions.width - 2.0f * pad) : 0.0f;
    std::vector<LineRange>& lines = _lines;
    lines.clear();
    const std::size_t n = _codepoints.size();
    std::size_t paragraph = 0;
    // Empty text gives no lines at all, while a lone line break gives two empty ones.
    while (n > 0 && paragraph <= n) {
        std::size_t pe = paragraph;
        while (pe < n && _codepoints[pe] != U'\n') ++pe;
        if (maxWidth <= 0.0f) {
            lines.push_back({paragraph, pe, 0.0f});
        } else {
            // Greedy wrapping: [lineBegin, lineEnd) holds the words accepted so far and i is where
            // the next search starts. With one unit per character and a limit of 6, "aaa bb c"
            // first accepts [0, 6); adding "c" would measure 8, so that line is closed and "c"
            // becomes [7, 8). The blank at 6 belongs to neither line.
            std::size_t lineBegin = paragraph;
            std::size_t lineEnd = paragraph;
            bool lineEmpty = true;
            std::size_t i = paragraph;
            while (i < pe) {
                std::size_t ws = i;
                while (ws < pe && _codepoints[ws] == U' ') ++ws;
                std::size_t we = ws;
                while (we < pe && _codepoints[we] != U' ') ++we;
                if (we == ws) break;  // only blanks left
                // An empty line is measured from the word itself, which drops the blanks before
                // it; a started line counts the blanks between its words.
                if (measure(lineEmpty ? ws : lineBegin, we) <= maxWidth) {
                    if (lineEmpty) lineBegin = ws;
                    lineEnd = we;
                    lineEmpty = false;
                    i = we;
                } else if (lineEmpty) {
                    // A word wider than the line: split it where it overflows.
                    std::size_t k = ws + 1;
                    while (k < we && measure(ws, k + 1) <= maxWidth) ++k;
                    // k is at least ws + 1, so each line takes one code point even when that is
                    // too wide, and the loop always moves on. The rest is handled as a new word:
                    // with a limit of 3, "abcdefg" gives "abc" and "def", then "g", which later
                    // words may join.
                    lines.push_back({ws, k, 0.0f});
                    i = k;
                } else {
                    lines.push_back({lineBegin, lineEnd, 0.0f});
                    lineEmpty = true;
                    // The word is not consumed: it is tried again on the new, empty line.
                    i = ws;
                }
            }
            // Stores the line still open. An empty paragraph gets an empty range, so a blank line
            // in the text keeps its height.
            if (!lineEmpty || lines.empty() || paragraph == pe) {
                if (lineEmpty) lineBegin = lineEnd = paragraph;
                lines.push_back({lineBegin, lineEnd, 0.0f});
            }
        }
        if (pe >= n) break;
        paragraph = pe + 1;
        if (paragraph == n) {
            lines.push_back({n, n, 0.0f});  // text ending in a line break
            // Another round from here would add a second empty line.
            break;
        }
    }

    float widest = 0.0f;
    for (LineRange& line : lines) {
        line.width = measure(line.begin, line.end);
        widest = std::max(widest, line.width);
    }
    _lineCount = static_cast<int>(lines.size());
    const float textHeight = static_cast<float>(lines.size()) * _lineHeight;
    Size content;
    // Rounded up to whole units before the outline is added: a widest line of 40.2 and two lines
    // of 15.5 with outline 2 give 45 by 35.
    if (!lines.empty()) content = Size(std::ceil(widest) + 2.0f * pad, std::ceil(textHeight) + 2.0f * pad);
    // A set dimension wins even when the text is larger, so the text may then reach outside the
    // content box.
    if (_dimensions.width > 0.0f) content.width = _dimensions.width;
    if (_dimensions.height > 0.0f) content.height = _dimensions.height;
    setContentSize(content);

    // Upper edge of the first line. When centred, a height of 100 and text of 40 put it at 70,
    // which leaves 30 above and 30 below.
    float top = content.height - pad;
    if (_vAlignment == TextVAlignment::Center) top = (content.height + textHeight) * 0.5f;
    if (_vAlignment == TextVAlignment::Bottom) top = textHeight + pad;

    std::vector<GlyphQuad>& outlines = _outlineQuads;
    outlines.clear();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const LineRange& line = lines[k];
        const float lineTop = top - static_cast<float>(k) * _lineHeight;
        float x = pad;
        if (_hAlignment == TextHAlignment::Center) x = (content.width - line.width) * 0.5f;
        if (_hAlignment == TextHAlignment::Right) x = content.width - pad - line.width;
        float pen = 0.0f;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const char32_t c = _codepoints[i];
            if (i > line.begin) pen += kerning(_codepoints[i - 1], c);
            if (trueType) {
                // The baseline lies one ascent below the line's top, and a rect starts at its
                // lower edge. With lineTop 100 and ascent 20 the baseline is 80; a glyph with top
                // 14 and height 18 then starts at 76, reaching 4 below the baseline.
                const float baseline = lineTop - _atlas->ascent();
                const FontAtlas::Glyph* g = _atlas->glyph(c);
                if (g == nullptr) continue;
                // Blank glyphs add no quad but still move the pen below.
                if (g->width > 0.0f) {
                    _quads.push_back({BoxRect(x + pen + g->left, baseline + g->top - g->height, g->width, g->height),
                                      g->textureRect, g->page, false});
                }
                const FontAtlas::Glyph* o = _atlas->outlineGlyph(c);
                if (o != nullptr && o->width > 0.0f) {
                    outlines.push_back({BoxRect(x + pen + o->left, baseline + o->top - o->height, o->width, o->height),
                                        o->textureRect, o->page, true});
                }
                pen += g->advance;
            } else {
                const BMFont::Char* ch = _bmFont->findChar(c);
                if (ch == nullptr) continue;
                if (ch->width > 0 && ch->height > 0) {
                    const float w = static_cast<float>(ch->width);
                    const float h = static_cast<float>(ch->height);
                    // yOffset counts down from the line's top: lineTop 100, offset 5 and height 20
                    // put the lower edge at 75.
                    _quads.push_back({BoxRect(x + pen + static_cast<float>(ch->xOffset),
                                              lineTop - static_cast<float>(ch->yOffset) - h, w, h),
                                      BoxRect(static_cast<float>(ch->x), static_cast<float>(ch->y), w, h), ch->page,
                                      false});
                }
                pen += static_cast<float>(ch->xAdvance);
            }
        }
    }
    // Quads are drawn in list order. With all outlines in front, none of them covers the fill of a
    // neighbouring glyph.
    if (!outlines.empty()) _quads.insert(_quads.begin(), outlines.begin(), outlines.end());
}

void Label::draw(Renderer& renderer, const AffineTransform& world)
{
    if (_quads.empty()) return;
    const ColorRGBA node = getDrawColor();
    const ColorRGBA fill = mul(node, _textColor);
    const ColorRGBA outline = mul(node, _outlineColor);
    QuadCommand quad;
    for (const GlyphQuad& g : _quads) {
        if (_atlas) {
            // Asked for on each draw, not stored, because the atlas replaces a page's texture when
            // glyphs are added to it. The call also has the atlas draw its pending glyphs. Texture
            // rects are in texels, so they still hold after a page has grown.
            quad.texture = _atlas->texture(g.page);
            if (quad.texture == nullptr) continue;
        } else {
            // A glyph naming a page the font does not have is skipped.
            if (g.page < 0 || static_cast<std::size_t>(g.page) >= _pages.size()) continue;
            quad.texture = _pages[static_cast<std::size_t>(g.page)].get();
        }
        quad.textureRect = g.textureRect;
        quad.color = g.outline ? outline : fill;
        transformRect(world, g.rect, quad.corners);
        renderer.drawQuad(quad);
    }
}

}  // namespace engine
