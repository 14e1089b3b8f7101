#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/BattleObserver.h"

namespace engine {
class Node;
}  // namespace engine

namespace vellmoor {

// The battle's banners in the UI layer: the kill streak, the "go" sign while
// the way to the next fight point is open, the warnings (a defence stage's
// "be careful", the mini-boss coming) and the victory and defeat banners.
class BattleBanners : public BattleObserver {
public:
    explicit BattleBanners(engine::Node* ui) : _ui(ui) {}

    void buildStreak();
    void buildGoSign();
    void warnDefence();
    // The victory or defeat banner at the window's centre, named after its
    // skeleton; nullptr when it cannot play.
    engine::RefPtr<engine::SkeletonNode> showOutcome(const std::string& skeleton, const std::string& animation);

    void fightPointEntered(float left) override;
    void fightPointCleared(float clearedRight) override;
    void killStreak(const char* animation) override;
    void bossComing() override;

    engine::SkeletonNode* getGoSign() const { return _goSign.get(); }

private:
    engine::Node* _ui;
    engine::RefPtr<engine::SkeletonNode> _goSign, _streakSkeleton;
};

}  // namespace vellmoor
