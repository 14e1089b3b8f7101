// Skeleton JSON: loaded or refused with ContentError; what loads plays safely.
#include <memory>
#include <string_view>

#include "engine/base/ContentError.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonJson.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        auto skeleton = std::make_shared<const engine::SkeletonData>(
            engine::readSkeletonJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json"));
        engine::Skeleton pose(skeleton);
        engine::AnimationState state(pose);
        // Each animation loops on track 0 for four steps of 0.11, 0.44 seconds in all, before the
        // boxes are asked for, so they are computed after the animation has advanced.
        for (const auto& animation : skeleton->animations) {
            state.setAnimation(0, animation.name, true);
            for (int i = 0; i < 4; ++i) state.update(0.11f);
            engine::BoxRect box;
            for (const auto& slot : pose.slots()) pose.getBoundingRect(slot, box);
        }
        // Skins are switched last, on the pose the animations have left behind, and each name
        // comes from the loaded data itself.
        for (const auto& skin : skeleton->skins) pose.setSkin(skin.name);
    } catch (const engine::ContentError&) {
    }
    return 0;
}
