// Particle configurations: a property list read as an emitter, refused with
// ContentError or run for a second of frames.
#include <string_view>

#include "engine/base/ContentError.h"
#include "engine/io/PropertyList.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const engine::PropertyValue value =
            engine::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist");
        if (value.getType() != engine::PropertyValue::Type::Map) return 0;
        const engine::ParticleConfig config = engine::ParticleConfig::fromPropertyMap(value.asMap(), "fuzz.plist");
        // The shipped texture names resolve against nothing here: the dot.
        engine::ParticleConfig untextured = config;
        untextured.texture.clear();
        engine::RefPtr<engine::ParticleSystem> system = engine::ParticleSystem::createWithConfig(untextured);
        for (int i = 0; i < 30; ++i) system->update(1.0f / 30.0f);
    } catch (const engine::ContentError&) {
    }
    return 0;
}
