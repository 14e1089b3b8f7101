#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// A bitmap font in the BMFont text format (".fnt": info, common, page, chars,
// char and kerning lines of key=value pairs).
struct BMFont {
    struct Char {
        int x = 0, y = 0, width = 0, height = 0;  // texels in the page, top-left origin
        int xOffset = 0, yOffset = 0;             // from the pen and from the line top (down)
        int xAdvance = 0;
        int page = 0;
    };

    std::string file;  // full path of the .fnt
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    std::vector<std::string> pages;  // full paths of the page images, by id
    std::unordered_map<char32_t, Char> chars;
    std::unordered_map<std::uint64_t, int> kernings;  // (first << 32 | second) -> amount

    const Char* findChar(char32_t id) const;
    int kerning(char32_t first, char32_t second) const;

    // Throws ContentError naming the file and the line when the text is malformed:
    // a missing common line or page, a char without its fields, a bad number, a
    // char on a page that does not exist. Page file names are kept as written,
    // joined to the folder of fileForErrors.
    static BMFont parse(std::string_view text, const std::string& fileForErrors);
    // Through FileUtils, parsed once per full path. nullptr when the file is
    // missing; ContentError when it is malformed or a page image is missing.
    static std::shared_ptr<const BMFont> load(const std::string& name);
    static void purgeCache();
};

}  // namespace engine
