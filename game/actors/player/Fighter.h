#pragma once

#include <string>
#include <unordered_map>

#include "game/actors/Character.h"

namespace vellmoor {

// A Character whose attacks come from the array "attacks" of its
// configuration file (heroes and allies). The position of an entry is its
// attack number; an entry with "damage" 0 leaves a gap. Fighter also decides
// when damage taken within 2 seconds knocks it down.
class Fighter : public Character {
public:
    // The most hits one attack of a fighter's table may count.
    static constexpr int _maxHits = 100;
    struct AttackHit {
        int damage = 0;  // percent of the attacker's atk
        bool isFall = false;
    };
    struct Attack {
        std::unordered_map<int, AttackHit> hits;
        int damage = 0;  // the entry's "damage", for hits the table lacks
        float startMove = 0.0f;
        float move = 0.0f;
        float endMove = 10.0f;
        float startVibrate = -1.0f;
        float startShake = -1.0f;
        float shakeDuration = 0.5f;
        int shakeRange = 10;
        int manaCharge = 0;
        bool isBlockable = false;
        bool isSpecial = false;
        bool isHurt = false;
    };
    using AttackTable = std::unordered_map<int, Attack>;

    static constexpr float _damageWindow = 2.0f;

    // The attack table of a configuration ("attacks" is required; an entry
    // that is not a dictionary, or a "hits" element without "id", is a
    // packaging error naming file).
    static AttackTable readAttackTable(const engine::PropertyMap& config, const std::string& file);

    void loadStats(const Stats& stats) override;
    void loadConfigs(const engine::PropertyMap& config) override;
    // atk when the table has no such attack; else truncate(p / 100 x atk),
    // p the damage of that hit, or of hit 1 when the attack lacks it.
    int getDamage(int attack, int hit) override;
    bool isFallAttacking() const override;
    bool isBlockableAttacking() const override;
    bool isSpecialAttacking() const override;
    bool isHurtAttacking() const override;
    // Character's frame step, then the damage window.
    void update(float dt) override;

    // The attack being performed, or nullptr.
    const Attack* getCurAttack() const;
    const Attack* getAttack(int attack) const;
    const AttackTable& getAttacks() const { return _attacks; }
    // At least a tenth of maxHp lost in the current damage window.
    bool isFalling() const;

    int getReferenceHp() const { return _referenceHp; }
    float getDamageWindowTime() const { return _damageWindowTime; }
    // Starts a fresh window at the present hp.
    void resetDamageWindow();

protected:
    Fighter() = default;
    // Named in packaging errors of the configuration.
    std::string _configFile = "fighter configuration";

    AttackTable _attacks;
    int _referenceHp = 0;
    float _damageWindowTime = 0.0f;
};

}  // namespace vellmoor
