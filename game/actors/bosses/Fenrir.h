#pragma once

#include <array>
#include <string>

#include "engine/base/Ref.h"
#include "game/actors/bosses/FenrirAttackType.h"
#include "game/actors/enemies/Enemy.h"

namespace vellmoor {

// The wolf boss. Its own states (FenrirState) choose its seven attacks from
// the distance class; each quarter of its hit points knocks it down, after
// which it charges and raises three waves of ground spikes around its target
// (nine "fenrir-special" skeletons it carries, three per wave).
class Fenrir : public Enemy {
public:
    static constexpr const char* _spikeSkeleton = "fenrir-special";
    static constexpr const char* _spikeAnim = "special_attack";
    static constexpr const char* _waveTimerFormat = "setSpecialAttack%d";
    static constexpr const char* _waveSound = "bb27.mp3";
    static constexpr int _spikeCount = 9;
    static constexpr int _spikesPerWave = 3;
    static constexpr float _spikeSpacing = 300.0f;
    static constexpr float _leapLanding = 400.0f;
    // The eight spike patterns: three of the five slots around the target
    // (slot k stands (k - 3) x 300 from it).
    static const std::array<std::array<int, 3>, 8> _spikePatterns;

    // Enemy::create makes it for EnemyType::Fenrir.
    static engine::RefPtr<Fenrir> create(int skinIndex, int statsIndex, bool isBoss);

    bool initialize() override;
    void loadConfigs(const engine::PropertyMap& config) override;
    // The combat core's test; during the spikes, the spikes' boxes.
    void checkTargetHit(Character* target) override;
    State<Character>* getFirstState() const override;

    // Sets the current attack (announced); the spikes also number hit 1 and
    // schedule their three waves at 0, 0.8 and 1.6 s.
    void setCurrentAttack(FenrirAttackType attack);
    using Character::setCurrentAttack;
    // Raises wave (0-2) of spikes after delay seconds (timer "setSpecialAttack%d").
    void setSpecialAttack(int wave, float delay);
    // Raises a wave now: three spikes of a random pattern around the main target.
    void raiseSpikes(int wave);
    // Begins an ordinary attack; the four with a distance need start only
    // when the current target stands at that distance (false otherwise).
    bool startFenrirAttack(FenrirAttackType attack, bool keepFacing);
    // The leap's landing: 400 units past the main target, facing it.
    void landBehindTarget();

    engine::SkeletonNode* getSpike(int i) const { return spikes[static_cast<std::size_t>(i)]; }

    // ---- per-boss data the states use
    std::array<engine::SkeletonNode*, _spikeCount> spikes{};  // children, hidden unless raised
    bool walkBriefly = false;
    std::string attackAnim;  // the animation of the attack being started
    std::string attackSfx;   // and its sound

protected:
    Fenrir(int skinIndex, int statsIndex, bool isBoss);
};

}  // namespace vellmoor
