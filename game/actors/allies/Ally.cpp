/*
 * Builds an ally from its saved level and its configuration file, then keeps its health bar, mana
 * and targets up to date. Enemies are filed by distance into near, mid and far lists. These last
 * one frame: update empties them after the base step, so they must be filled again before the next
 * step reads them.
 */
#include "game/actors/allies/Ally.h"

#include <cmath>
#include <cstdio>

#include "engine/io/FileUtils.h"
#include "engine/sprites/Sprite.h"
#include "game/actors/allies/AllyAI.h"
#include "game/actors/allies/AllyStates.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/field/HealthBar.h"
#include "game/actors/player/Player.h"
#include "game/common/Commons.h"
#include "game/common/StatsManager.h"
#include "game/progression/SaveManager.h"
#include "game/services/StrictReader.h"
#include "game/services/Utils.h"

namespace vellmoor {

engine::RefPtr<Ally> Ally::createWithType(AllyType t)
{
    if (static_cast<int>(t) < 0 || static_cast<int>(t) >= AllyTypeCount) return nullptr;
    engine::RefPtr<Ally> ally(new Ally(t));
    if (!ally->init()) return nullptr;
    return ally;
}

std::string Ally::getSkeletonName() const { return Commons::getAllyName(_type); }

bool Ally::initialize()
{
    SaveManager& save = SaveManager::getInstance();
    const std::vector<int> levels =
        save.getIntVec(SaveKey::AllyLevels, SaveManager::getDefaultText(SaveKey::AllyLevels));
    const auto index = static_cast<std::size_t>(_type);
    // A saved list too short for this type gives level 1: with two levels stored, index 2 starts
    // at 1.
    _level = index < levels.size() ? levels[index] : 1;

    char file[128];
    std::snprintf(file, sizeof file, _configFormat, getSkeletonName().c_str());
    // Set before loadConfigs, which passes it to the StrictReader.
    _configFile = file;
    loadStats(StatsManager::getInstance().getAllyStats(_type, _level));
    loadConfigs(engine::FileUtils::shared().readPropertyMap(_configFile));
    // Comes after the stats and boxes are loaded, because the state's enter runs inside this call.
    changeState(AllyAppear::getInstance());
    schedule(
        [this](float) {
            if (_mana < _maxMana) ++_mana;
        },
        1.0f, _manaTimer);
    // A bar that cannot be created does not fail the ally; update checks the pointer before using
    // it.
    engine::RefPtr<HealthBar> bar = HealthBar::create(HealthBar::_frameImage, HealthBar::_barGreen);
    if (bar) {
        _healthBar = bar.get();
        addChild(bar.get());
    }
    return true;
}

void Ally::loadConfigs(const engine::PropertyMap& config)
{
    Fighter::loadConfigs(config);
    Utils::getRectFromString(nearBox, Utils::getString(config, "nearBox", ""));
    Utils::getRectFromString(midBox, Utils::getString(config, "midBox", ""));
    Utils::getRectFromString(farBox, Utils::getString(config, "farBox", ""));
    _sounds.clear();
    for (const auto& [animation, sound] : StrictReader(config, _configFile).getMap("sounds")) {
        // Entries that are not strings are skipped, so getSfx answers them with the empty string.
        if (sound.getType() == engine::PropertyValue::Type::String) _sounds[animation] = sound.asString();
    }
}

void Ally::update(float dt)
{
    Fighter::update(dt);
    const float top = _bodyBox.getMaxY();
    if (_healthBar != nullptr) {
        _healthBar->setPositionY(top);
        _healthBar->updateHp(getHpPercent());
    }
    if (engine::Node* icon = getChildByTag(_armorIconTag)) icon->setPositionY(top);
    target = nullptr;
    nearTargets.clear();
    midTargets.clear();
    farTargets.clear();
}

void Ally::clearAttack()
{
    // -1 is the lowest value setCurrentAttack accepts; passing true announces the hit being left,
    // so its holders forget it.
    setCurrentAttack(-1, true);
    target = nullptr;
    nearTargets.clear();
    midTargets.clear();
    farTargets.clear();
}

// Tests the centre of the enemy's body, and the first box holding it wins: a centre in both
// nearBox and midBox gives 0. The mirror image counts too, so an enemy behind the ally is found. 3
// means out of reach or no enemy.
int Ally::getTargetDistance(const BaseGameObject* enemy) const
{
    if (enemy == nullptr) return 3;
    const engine::BoxRect body = enemy->getBodyBox();
    const engine::Vector2 centre(body.getMidX(), body.getMidY());
    if (isPointInBox(centre, nearBox)) return 0;
    if (isPointInBox(centre, midBox)) return 1;
    if (isPointInBox(centre, farBox)) return 2;
    return 3;
}

void Ally::fileTarget(Enemy* enemy)
{
    switch (getTargetDistance(enemy)) {
        case 0: nearTargets.push_back(enemy); break;
        case 1: midTargets.push_back(enemy); break;
        case 2: farTargets.push_back(enemy); break;
        // Distance 3 lands here, so a null enemy is never stored.
        default: break;
    }
}

float Ally::getDistanceToPlayer() const
{
    return player == nullptr ? 0.0f : std::fabs(player->getPositionX() - getPositionX());
}

const std::string& Ally::getSfx(const std::string& animation) const
{
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    const auto found = _sounds.find(animation);
    return found == _sounds.end() ? none : found->second;
}

AllyAI& Ally::getBehavior() const
{
    switch (_type) {
        case AllyType::Archer: return ArcherAI::getInstance();
        case AllyType::Mage: return MageAI::getInstance();
        case AllyType::Tanker: break;
    }
    return TankerAI::getInstance();
}

void Ally::startRoar()
{
    // A second roar while the icon is up reuses it instead of stacking another.
    if (getChildByTag(_armorIconTag) == nullptr) {
        engine::RefPtr<engine::Node> icon = engine::Sprite::create(_armorIcon);
        // An empty node takes the place of a missing image, so the tag lookups work the same.
        if (!icon) icon = engine::Node::create();
        icon->setAnchorPoint(engine::Vector2(0.5f, 0.0f));
        icon->setPositionY(_bodyBox.getMaxY());
        addChild(icon.get(), 0, _armorIconTag);
    }
    hurtRatio = 0.5f;
    scheduleOnce(
        [this](float) {
            hurtRatio = 1.0f;
            removeChildByTag(_armorIconTag);
        },
        _roarTime, _roarTimer);
}

}  // namespace vellmoor
