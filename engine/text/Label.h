#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/BoxRect.h"
#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "engine/text/TextAlignment.h"
#include "engine/textures/Texture2D.h"

namespace engine {

class FontAtlas;
struct BMFont;

// Text drawn from a TrueType font (system-font and TTF labels) or a bitmap
// font (BMFont ".fnt"). The content size comes from the real glyph metrics:
// the widest line by the line count times the line height (plus the outline
// on both sides), or the dimensions when set. With a width set, lines wrap at
// blanks (a word longer than the width is split). Anchor starts at the centre.
// Each glyph is one textured quad; outline quads are drawn before the glyphs.
// TrueType labels take glyphs their font lacks from FontFallbacks (CJK, Thai).
class Label : public Node {
public:
    // System fonts go through FontAliases and fall back to DejaVu Sans.
    static RefPtr<Label> create();
    static RefPtr<Label> createWithSystemFont(const std::string& text, const std::string& font, float size,
                                              const Size& dimensions = Size(),
                                              TextHAlignment hAlignment = TextHAlignment::Left,
                                              TextVAlignment vAlignment = TextVAlignment::Top);
    // nullptr when the font file cannot be found or read.
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);
    // nullptr when the .fnt file is missing; ContentError when it is malformed.
    static RefPtr<Label> createWithBMFont(const std::string& fntFile, const std::string& text,
                                          TextHAlignment hAlignment = TextHAlignment::Left, float maxLineWidth = 0.0f);

    bool init() override;

    // Makes this label what createWithBMFont(fntFile, text, hAlignment,
    // maxLineWidth) would make, keeping its storage: for a label taken out of
    // the tree to be shown again (its actions, timers and the rest of its
    // node state go back to a new node's, see Node::restoreDefaults). False
    // when the label still has a parent (nothing changes) or the .fnt file
    // is missing; ContentError when it is malformed.
    bool reuseWithBMFont(const std::string& fntFile, const std::string& text,
                         TextHAlignment hAlignment = TextHAlignment::Left, float maxLineWidth = 0.0f);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Code points in the text.
    std::size_t getStringLength() const { return _codepoints.size(); }
    int getStringNumLines() const { return _lineCount; }
    float getLineHeight() const { return _lineHeight; }

    void setTextColor(const ColorRGBA& color) { _textColor = color; }
    const ColorRGBA& getTextColor() const { return _textColor; }
    // TrueType labels only; width in texels (0 turns it off).
    void enableOutline(const ColorRGBA& color, int width);
    void disableOutline() { enableOutline(_outlineColor, 0); }
    int getOutlineSize() const { return _outlineSize; }
    const ColorRGBA& getOutlineColor() const { return _outlineColor; }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment alignment) { setAlignment(alignment, _vAlignment); }
    void setVerticalAlignment(TextVAlignment alignment) { setAlignment(_hAlignment, alignment); }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    // 0 in a dimension: that dimension follows the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    void setMaxLineWidth(float width) { setDimensions(width, _dimensions.height); }

    // TrueType labels.
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _fontSize; }
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return _fontName; }
    // Turns the label into a bitmap-font label; false (label unchanged) when the file is missing.
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return _bmFontName; }
    bool isBitmapFont() const { return _bmFont != nullptr; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

    struct GlyphQuad {
        BoxRect rect;         // node space
        BoxRect textureRect;  // texels
        int page = 0;         // bitmap-font page, or glyph-atlas page
        bool outline = false;
    };
    const std::vector<GlyphQuad>& glyphQuads() const { return _quads; }

protected:
    Label() = default;

private:
    struct LineRange {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0.0f;
    };

    bool useTrueType(const std::string& fontPath, float size);
    void layout();

    std::string _text;
    std::u32string _codepoints;
    static constexpr std::size_t _reuseCodepoints = 8;
    std::string _fontName = "Arial";
    std::string _fontPath;
    float _fontSize = 12.0f;
    std::string _bmFontName;
    std::shared_ptr<const BMFont> _bmFont;
    std::vector<RefPtr<Texture2D>> _pages;  // bitmap font pages
    RefPtr<FontAtlas> _atlas;               // TrueType glyphs

    ColorRGBA _textColor;
    ColorRGBA _outlineColor{0, 0, 0, 255};
    int _outlineSize = 0;
    TextHAlignment _hAlignment = TextHAlignment::Left;
    TextVAlignment _vAlignment = TextVAlignment::Top;
    Size _dimensions;

    std::vector<GlyphQuad> _quads;
    // Scratch of layout(), kept so that a new text allocates nothing.
    std::vector<LineRange> _lines;
    std::vector<GlyphQuad> _outlineQuads;
    float _lineHeight = 0.0f;
    int _lineCount = 0;
};

}  // namespace engine
