/*
 * Turns the "attacks" array of a configuration into a table keyed by attack number, and answers
 * from it how hard the present hit strikes and what it does to its target. The answers depend on
 * the attack and hit numbers kept by the base class, so they change as an attack moves from hit to
 * hit. Beside this runs a damage window: loading stats sets a reference hp, the frame step times
 * how long hp has differed from it, and the fall test compares the two.
 */
#include "game/actors/player/Fighter.h"

#include "engine/base/ContentError.h"
#include "game/services/StrictReader.h"
#include "game/services/Utils.h"

namespace vellmoor {

Fighter::AttackTable Fighter::readAttackTable(const engine::PropertyMap& config, const std::string& file)
{
    AttackTable table;
    const engine::PropertyVector& entries = StrictReader(config, file).getVector("attacks");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string where = "attacks[" + std::to_string(i) + "]";
        if (entries[i].getType() != engine::PropertyValue::Type::Map) {
            throw engine::ContentError(file, where, "the entry is not a dictionary");
        }
        const engine::PropertyMap& entry = entries[i].asMap();
        const int damage = Utils::getInt(entry, "damage", 0);
        // The index still moves on, so attacks after the gap keep their numbers: damages 30, 0, 50
        // give attacks 0 and 2.
        if (damage == 0) continue;  // a gap: this number defines no attack

        Attack& attack = table[static_cast<int>(i)];
        attack.damage = damage;
        attack.startMove = Utils::getFloat(entry, "startMove", 0.0f);
        attack.move = Utils::getFloat(entry, "move", 0.0f);
        attack.endMove = Utils::getFloat(entry, "endMove", 10.0f);
        attack.startVibrate = Utils::getFloat(entry, "startVibrate", -1.0f);
        attack.startShake = Utils::getFloat(entry, "startShake", -1.0f);
        attack.shakeDuration = Utils::getFloat(entry, "shakeDuration", 0.5f);
        attack.shakeRange = Utils::getInt(entry, "shakeRange", 10);
        attack.manaCharge = Utils::getInt(entry, "manaCharge", 0);
        attack.isBlockable = Utils::getBool(entry, "isBlockable", false);
        attack.isSpecial = Utils::getBool(entry, "isSpecial", false);
        attack.isHurt = Utils::getBool(entry, "isHurt", false);
        const bool isFall = Utils::getBool(entry, "isFall", false);
        const int numHits = Utils::getInt(entry, "numHits", 1);
        // 0: the attack has only the hits listed under "hits".
        if (numHits < 0 || numHits > _maxHits) {
            throw engine::ContentError(file, where + ".numHits", "must be from 0 to " + std::to_string(_maxHits));
        }
        attack.hits.clear();
        // Hits are numbered from 1, and each starts with the damage and fall flag of the entry.
        // The list under "hits" then changes single ones.
        for (int k = 1; k <= numHits; ++k) attack.hits[k] = AttackHit{damage, isFall};

        const auto hits = entry.find("hits");
        if (hits == entry.end()) continue;
        if (hits->second.getType() != engine::PropertyValue::Type::Vector) {
            throw engine::ContentError(file, where + ".hits", "expected an array");
        }
        const engine::PropertyVector& overrides = hits->second.asVector();
        for (std::size_t h = 0; h < overrides.size(); ++h) {
            const std::string hitWhere = where + ".hits[" + std::to_string(h) + "]";
            if (overrides[h].getType() != engine::PropertyValue::Type::Map) {
                throw engine::ContentError(file, hitWhere, "the element is not a dictionary");
            }
            const engine::PropertyMap& element = overrides[h].asMap();
            const int id = StrictReader(element, file).getInt("id");
            // Replaces the whole hit; what the element leaves out comes from the entry. An id
            // above numHits adds a hit, and for a repeated id the last element wins. With damage
            // 40, numHits 3 and an element of id 3 and damage 80, the hits deal 40, 40 and 80
            // percent.
            attack.hits[id] =
                AttackHit{Utils::getInt(element, "damage", damage), Utils::getBool(element, "isFall", isFall)};
        }
    }
    return table;
}

void Fighter::loadStats(const Stats& stats)
{
    Character::loadStats(stats);
    resetDamageWindow();
}

void Fighter::loadConfigs(const engine::PropertyMap& config)
{
    Character::loadConfigs(config);
    _attacks = readAttackTable(config, _configFile);
}

// The pointer leads into the table itself, so it must not be kept across loadConfigs, which
// replaces the table.
const Fighter::Attack* Fighter::getAttack(int attack) const
{
    const auto found = _attacks.find(attack);
    return found == _attacks.end() ? nullptr : &found->second;
}

const Fighter::Attack* Fighter::getCurAttack() const { return getAttack(_currentAttack); }

// Later finds overrule earlier ones: the entry's damage, then hit 1, then the hit itself. At atk
// 25, a hit of 50 percent gives 12.5, cut to 12.
int Fighter::getDamage(int attack, int hit)
{
    const Attack* entry = getAttack(attack);
    if (entry == nullptr) return getAtk();
    int percent = entry->damage;
    const auto first = entry->hits.find(1);
    if (first != entry->hits.end()) percent = first->second.damage;
    const auto own = entry->hits.find(hit);
    if (own != entry->hits.end()) percent = own->second.damage;
    return static_cast<int>(static_cast<float>(percent) / 100.0f * static_cast<float>(getAtk()));
}

// Unlike getDamage, this does not fall back to hit 1: a hit number the table lacks never knocks
// down.
bool Fighter::isFallAttacking() const
{
    const Attack* entry = getCurAttack();
    if (entry == nullptr) return false;
    const auto hit = entry->hits.find(_currentHit);
    return hit != entry->hits.end() && hit->second.isFall;
}

bool Fighter::isBlockableAttacking() const
{
    const Attack* entry = getCurAttack();
    return entry != nullptr && entry->isBlockable;
}

bool Fighter::isSpecialAttacking() const
{
    const Attack* entry = getCurAttack();
    return entry != nullptr && entry->isSpecial;
}

bool Fighter::isHurtAttacking() const
{
    const Attack* entry = getCurAttack();
    return entry != nullptr && entry->isHurt;
}

// With maxHp 500 and a reference of 480, hp 425 is a loss of 55 and counts as a fall, while hp 440
// is a loss of 40 and does not.
bool Fighter::isFalling() const
{
    return static_cast<float>(_referenceHp - getHp()) >= static_cast<float>(getMaxHp()) * 0.1f;
}

void Fighter::resetDamageWindow()
{
    _referenceHp = getHp();
    _damageWindowTime = 0.0f;
}

// Time runs only while hp differs from the reference, so a window opens with the first change of
// hp and not on a fixed beat. The limit is tested before dt is added: at 0.5 s a frame, four
// frames fill the window and the fifth moves the reference to the present hp.
void Fighter::update(float dt)
{
    Character::update(dt);
    if (getHp() == _referenceHp) return;
    if (_damageWindowTime >= _damageWindow) {
        resetDamageWindow();
    } else {
        _damageWindowTime += dt;
    }
}

}  // namespace vellmoor
