#pragma once

#include <string>
#include <vector>

namespace engine {

// The fonts a TrueType label borrows glyphs from when its own font lacks a
// code point, tried in order. By default: every font file in the resource
// root's "fonts" folder (sorted by name), then the system fonts below for
// CJK, kana, hangul and Thai. Files that do not exist are left out.
class FontFallbacks {
public:
    static constexpr const char* _systemFonts[] = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",  // Chinese, Japanese, Korean
        "/usr/share/fonts/truetype/tlwg/Loma.ttf",         // Thai
    };

    static FontFallbacks& shared();

    // Replaces the list with these files (absolute paths, or names resolved
    // through FontAliases).
    void setFiles(std::vector<std::string> files);
    // Back to the default list.
    void reset();

    // Full paths of the fallback fonts that exist, in order, without repeats.
    std::vector<std::string> paths() const;

private:
    FontFallbacks() = default;

    bool _custom = false;
    std::vector<std::string> _files;
};

}  // namespace engine
