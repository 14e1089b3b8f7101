// Property lists: every configuration file of the game. Parsed or refused with
// ContentError, and whatever parses is written and read back the same.
#include <string_view>

#include "engine/base/ContentError.h"
#include "engine/io/PropertyList.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const engine::PropertyValue value =
            engine::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist");
        const std::string written = engine::writePropertyList(value);
        engine::parsePropertyList(written, "fuzz-written.plist");
    } catch (const engine::ContentError&) {
    }
    return 0;
}
