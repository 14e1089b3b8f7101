// Bitmap fonts (.fnt text): parsed or refused with ContentError; what parses
// answers glyph and kerning queries.
#include <string_view>

#include "engine/base/ContentError.h"
#include "engine/text/BMFont.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const engine::BMFont font =
            engine::BMFont::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fonts/fuzz.fnt");
        for (char32_t c : {U'0', U'1', U'9', U' ', U'A'}) {
            font.findChar(c);
            font.kerning(c, U'1');
        }
    } catch (const engine::ContentError&) {
    }
    return 0;
}
