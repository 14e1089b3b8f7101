#pragma once

#include <string>
#include <vector>

#include "engine/base/PropertyValue.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParallaxNode.h"
#include "game/battle/Stage.h"

namespace vellmoor {

// One zone of the campaign: its stages and its scenery.
class Zone {
public:
    std::string name;  // also the stem of its sprite sheet, stage folder and particle file
    std::vector<Stage> stages;
    std::vector<std::string> sounds;  // battle music file names, ".mp3" included
    std::vector<engine::PropertyMap> animObjects;
    std::vector<engine::PropertyVector> layerSets;
    std::vector<std::string> colors;  // RRGGBB per difficulty index

    int getStageCount() const { return static_cast<int>(stages.size()); }

    // The parallax background of a stage of fightPointCount fight points, for
    // the current stage and difficulty of the stage manager.
    engine::RefPtr<engine::ParallaxNode> getBackground(int fightPointCount) const;
    // The ambient-object layer for the current stage.
    engine::RefPtr<engine::Node> getAnimObjectLayer(int fightPointCount) const;
    // One of the zone's music names, uniformly at random ("" without any).
    std::string getSound() const;
};

}  // namespace vellmoor
