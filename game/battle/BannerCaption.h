#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace engine {
class SkeletonNode;
}  // namespace engine

namespace vellmoor {

// The word of a battle banner. The banner skeletons ("kill", "hit", "go",
// "warning", "victory", "defeated") are wordless plates; this node, a child
// of one, writes the localised word of the animation it plays over its slot
// "plate", centred on the plate, scaled and faded with it, and hidden while
// the slot is empty.
class BannerCaption : public engine::Node {
public:
    // One banner animation's word: its language key, the font size and the
    // width it has on the plate (design units; the content checker lays every
    // language out in that room), its colours.
    struct Word {
        const char* skeleton;
        const char* animation;
        const char* key;
        float size;
        float room;
        engine::ColorRGB fill;
        engine::ColorRGB outline;
    };
    static constexpr const char* _plateSlot = "plate";
    static constexpr const char* _font = "Arial";
    static constexpr int _outlineWidth = 3;

    // Every banner word the battle shows.
    static std::span<const Word> words();
    // The word of that skeleton's animation, or nullptr.
    static const Word* find(const std::string& skeleton, const std::string& animation);

    // Adds a caption to the banner; nullptr when the skeleton has no words.
    static engine::RefPtr<BannerCaption> attach(engine::SkeletonNode* banner);

    void update(float dt) override;
    // The label as it is now (tests).
    engine::Label* getLabel() const { return _label.get(); }

private:
    explicit BannerCaption(engine::SkeletonNode* banner) : _banner(banner) {}
    // Shows the word of the animation playing now (none: keeps the last).
    void refreshWord();
    // Puts the label on the plate as the skeleton poses it now.
    void followPlate();

    engine::SkeletonNode* _banner;  // the parent: it owns this node
    // Each word's label is made the first time its animation plays and shown
    // again after (a combo's "hit" and "hits" take turns all battle long).
    struct Made {
        const Word* word;
        engine::RefPtr<engine::Label> label;
        float fit;  // the label's scale that fits its room
    };
    std::vector<Made> _made;
    engine::RefPtr<engine::Label> _label;
    std::string _skeletonName;
    const Word* _word = nullptr;
    float _fit = 1.0f;
};

}  // namespace vellmoor
