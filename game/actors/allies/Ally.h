#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/BoxRect.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "game/actors/allies/AllyTypes.h"
#include "game/actors/player/Fighter.h"
#include "game/common/GameTypes.h"

namespace vellmoor {

class AllyAI;
class Enemy;
class HealthBar;
class Player;

// A computer-controlled fighter beside the hero: an archer, a mage or a
// tanker. It follows the hero, sorts the enemies around it into near, middle
// and far zones (the battle files them each frame), and lets its behaviour
// choose between waiting, walking, backing off, six attacks, evading, roaring
// (half damage for 5 seconds) and, for the mage, shielding the hero. It gains
// a mana point a second up to 20 and spends or earns mana with its attacks.
class Ally : public Fighter {
public:
    static constexpr const char* _configFormat = "configs/allies/%s.plist";
    static constexpr const char* _manaTimer = "updateMana";
    static constexpr const char* _roarTimer = "resetHurtRatio";
    static constexpr const char* _armorIcon = "buff-armor.png";
    static constexpr int _maxMana = 20;
    static constexpr float _roarTime = 5.0f;
    static constexpr int _armorIconTag = 0x41524d;

    // The ally of type t, or nullptr when its skeleton is missing. A
    // configuration without "sounds" or "attacks" throws ContentError.
    static engine::RefPtr<Ally> createWithType(AllyType t);

    std::string getSkeletonName() const override;
    // Level from the save data, stats, configuration, AllyAppear, the mana
    // timer and the health bar.
    bool initialize() override;
    // Fighter's, plus the zones and "sounds" (required).
    void loadConfigs(const engine::PropertyMap& config) override;
    // Fighter's frame step, the health bar, then the target and the three
    // target lists are cleared (the battle fills them again).
    void update(float dt) override;
    // The attack ends with its hit announced; target and lists are cleared.
    void clearAttack() override;

    // 0 near, 1 middle, 2 far, 3 out of every zone (by the centre of the
    // enemy's body; each zone also covers its mirror image behind the ally).
    int getTargetDistance(const BaseGameObject* enemy) const;
    float getDistanceToPlayer() const;
    // The sound played when a state with that animation starts ("" for none).
    const std::string& getSfx(const std::string& animation) const;
    // The behaviour of the ally's type.
    AllyAI& getBehavior() const;
    // The roar: half damage for 5 seconds with the armour icon.
    void startRoar();
    // Files enemy by its distance (0 to 2); nothing for 3.
    void fileTarget(Enemy* enemy);

    AllyType getType() const { return _type; }
    int getLevel() const { return _level; }
    // Grows by 1 a second up to _maxMana; attacks add their charge and the
    // strong ones spend it, without bound.
    int getMana() const { return _mana; }
    void addMana(int amount) { _mana += amount; }
    void setMana(int mana) { _mana = mana; }

    Player* player = nullptr;
    Character* target = nullptr;
    std::vector<Enemy*> nearTargets, midTargets, farTargets;
    engine::BoxRect nearBox, midBox, farBox;
    float hurtRatio = 1.0f;
    engine::Vector2 moveTarget;
    HealthBar* getHealthBar() const { return _healthBar; }

protected:
    explicit Ally(AllyType type) : _type(type) {}

    AllyType _type;
    int _level = 1;
    HealthBar* _healthBar = nullptr;
    std::unordered_map<std::string, std::string> _sounds;

private:
    int _mana = 0;
};

}  // namespace vellmoor
