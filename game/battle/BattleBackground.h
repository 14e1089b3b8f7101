#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/PropertyValue.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"

namespace engine {
class Node;
class ParallaxNode;
}  // namespace engine

namespace vellmoor {

class Zone;

// The scenery of a battle: the zone's parallax layers with its particle
// emitter, and the layer of ambient objects (flying or standing skeletons
// that come and go, and particle emitters).
class BattleBackground {
public:
    // How far past the last fight point's end the battle's view may look
    // (the width of the button cluster at the view's right): the layers that
    // scroll cover that far too.
    static constexpr float _viewMargin = 450.0f;
    // How far before a fight area's left end the view may look, so that a
    // fighter pressed against that end is seen whole (its weapon, its hit
    // numbers). Before the first fight point that is left of the world's 0.
    static constexpr float _viewBehind = 160.0f;
    // How much more than the design width a window wider than 16:9 shows on
    // either side (a 19.5:9 phone shows 140): the layers reach that far too.
    static constexpr float _sideBleed = 160.0f;
    // Where the layers that scroll begin: far enough left of 0 for the view
    // at the first fight point's left end, in the widest window.
    static constexpr float _otherLayersStart = -50.0f - _viewBehind - _sideBleed;

    // One token of a layer string: "x<any one character>frame-name".
    struct LayerToken {
        int x = 0;
        std::string frame;
    };

    // Layer set by stage index: 0-3 use set 0, 9 set 2, the others set 1.
    static int layerSetFor(int stageIndex);
    // The tokens of one comma-separated layer string. Throws
    // engine::ContentError for a malformed token.
    static std::vector<LayerToken> parseLayer(const std::string& text);
    // "RRGGBB"; white for an empty or malformed text.
    static engine::ColorRGB parseColor(const std::string& text);
    // Whether an ambient object with this "fromStage" text is used at the
    // 0-based stage index ("" = every stage; "from<c>to", to 0 = no end).
    static bool isUsedAtStage(const std::string& fromStage, int stageIndex);

    // The parallax background of a stage of fightPointCount fight points.
    // Throws engine::ContentError when the zone lacks the layer set, a frame
    // or the particle file.
    static engine::RefPtr<engine::ParallaxNode> createBackground(const Zone& zone, int stageIndex, int diffIndex,
                                                                 int fightPointCount);
    // A node holding a parallax node, with the zone's ambient objects for the
    // stage index. Skeleton spawners run as actions on the returned node (only
    // while it is in the running scene) and read the stage manager's fight
    // area when they spawn.
    static engine::RefPtr<engine::Node> createAnimObjectLayer(const Zone& zone, int stageIndex, int fightPointCount);

    // The names under which the returned nodes keep their parts.
    static constexpr const char* _parallaxName = "parallax";
    static constexpr const char* _particleName = "particle";
};

}  // namespace vellmoor
