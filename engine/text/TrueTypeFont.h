#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One TrueType font file, read once, measured and rasterised with stb_truetype.
// Sizes are in pixels per em.
class TrueTypeFont {
public:
    struct VerticalMetrics {
        float ascent = 0.0f;   // above the baseline
        float descent = 0.0f;  // below the baseline (positive)
        float lineGap = 0.0f;
    };
    struct GlyphBitmap {
        int width = 0;
        int height = 0;
        int left = 0;                        // x of the bitmap's left edge from the pen
        int top = 0;                         // y of the bitmap's top edge above the baseline
        std::vector<std::uint8_t> coverage;  // width x height, row 0 at the top
    };

    // nullptr when the file is missing or not a font. Fonts are shared per path.
    static std::shared_ptr<TrueTypeFont> open(const std::string& path);
    ~TrueTypeFont();

    const std::string& path() const { return _path; }
    VerticalMetrics verticalMetrics(float size) const;
    bool hasGlyph(char32_t codepoint) const;
    float advance(char32_t codepoint, float size) const;
    float kerning(char32_t first, char32_t second, float size) const;
    GlyphBitmap rasterise(char32_t codepoint, float size) const;
    // The bitmap's place and size rasterise would give, without its coverage.
    GlyphBitmap measure(char32_t codepoint, float size) const;

private:
    struct Impl;
    TrueTypeFont(std::string path, std::unique_ptr<Impl> impl);

    std::string _path;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
