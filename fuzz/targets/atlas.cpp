// Texture atlases of the skeletons: parsed or refused with ContentError.
#include <string_view>

#include "engine/base/ContentError.h"
#include "engine/skeleton/Atlas.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const engine::Atlas atlas =
            engine::Atlas::parse(std::string_view(reinterpret_cast<const char*>(data), size), "anims/fuzz.atlas");
        // Each region listed must be found again by its own name, or the trap reports a crash.
        // Regions sharing a name pass, since any index from 0 up will do.
        for (const auto& region : atlas.regions()) {
            if (atlas.findRegion(region.name) < 0) __builtin_trap();
        }
    } catch (const engine::ContentError&) {
    }
    return 0;
}
