#pragma once

namespace vellmoor {

// Which stages the player has opened, from the save data's unlocked zone and
// stage of each difficulty.
namespace StageUnlocks {

// The last open stage of zone at difficulty (of stageCount stages): the
// stored stage in the stored zone, every stage in earlier zones, none (-1)
// in later ones.
int lastOpenStage(int zone, int difficulty, int stageCount);
bool isOpen(int zone, int stage, int difficulty, int stageCount);

}  // namespace StageUnlocks

}  // namespace vellmoor
