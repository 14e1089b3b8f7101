/*
 * Sets up a hero from save data, stats and configuration, and runs what the hero states call on:
 * the combo queue, damage by skill level, timed buffs and delayed shots. Attack presses raise a
 * count that the combo index then follows through the chain, until starting the attack None resets
 * both. A buff lives as a tagged icon child plus named timers, so the child's presence is the
 * record that it is active. Delayed shots wait as numbered orders, and each takes the next hit
 * number when its timer fires.
 */
#include "game/actors/player/Player.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/io/FileUtils.h"
#include "engine/sprites/Sprite.h"
#include "game/actors/player/Archer.h"
#include "game/actors/player/Mage.h"
#include "game/actors/player/PlayerIdle.h"
#include "game/actors/player/PlayerState.h"
#include "game/actors/player/Swordman.h"
#include "game/common/Commons.h"
#include "game/common/Stats.h"
#include "game/common/StatsManager.h"
#include "game/progression/CostumeManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/SkillManager.h"
#include "game/services/SoundUtils.h"
#include "game/services/StrictReader.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

const engine::ColorRGB _red(255, 0, 0);
const engine::ColorRGB _green(0, 255, 0);

// The enum value doubles as the child tag of the icon. The loop in update runs from 0 to Burn, so
// a buff numbered after Burn would not have its icon moved.
constexpr int buffTag(PlayerBuff b) { return static_cast<int>(b); }

// The number keeps the timers of different buffs apart. Starting and stopping a timer must build
// the same name from the same stem.
std::string buffTimerName(const char* stem, PlayerBuff b) { return stem + std::to_string(static_cast<int>(b)); }

bool isPercent(float pct) { return pct > 0.0f && pct <= 100.0f; }

// Truncates: 15 percent of 33 is 4.95 and gives 4.
int percentOf(float pct, int value) { return static_cast<int>(pct / 100.0f * static_cast<float>(value)); }

}  // namespace

engine::RefPtr<Player> Player::createWithType(PlayerType t)
{
    // The one place that picks the class of a hero: the warrior and the
    // blade dancer hit with their skeleton's attack box only.
    engine::RefPtr<Player> hero;
    // A type outside these cases leaves hero empty and ends in nullptr below.
    switch (t) {
        case PlayerType::Swordman: hero = engine::RefPtr<Player>(new Swordman()); break;
        case PlayerType::Mage: hero = engine::RefPtr<Player>(new Mage()); break;
        case PlayerType::Archer: hero = engine::RefPtr<Player>(new Archer()); break;
        case PlayerType::Warrius:
        case PlayerType::BladeDancer: hero = engine::RefPtr<Player>(new Player(t)); break;
    }
    if (!hero || !hero->init()) return nullptr;
    return hero;
}

std::string Player::configFile(PlayerType type)
{
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), _configFormat, Commons::getPlayerName(type).c_str());
    return buffer;
}

std::string Player::getSkeletonName() const { return Commons::getPlayerName(_type); }

// The list is indexed by the current player of the save. With "0,2,0,0,0" and current player 1 the
// result is 2; a list too short or a negative entry gives costume 0.
int Player::getSkeletonIndex() const
{
    SaveManager& save = SaveManager::getInstance();
    const std::vector<int> costumes = save.getIntVec(SaveKey::PlayerCostumes, "0,0,0,0,0");
    const auto hero = static_cast<std::size_t>(save.getCurrentPlayer());
    if (hero >= costumes.size()) return 0;
    return std::max(0, costumes[hero]);
}

// A skill missing from the list counts as unlocked at level 1. With unlock levels 5 for index 3
// and 10 for index 4, level 4 allows 3 attacks, level 7 allows 4 and level 10 allows 5. The longer
// combo must be tested first.
int Player::computeMaxCombo(int level, const std::vector<Skill>& skills)
{
    const auto unlock = [&skills](std::size_t i) { return i < skills.size() ? skills[i].lvlUnlock : 1; };
    if (level >= unlock(4)) return 5;
    if (level >= unlock(3)) return 4;
    return 3;
}

// The configuration name is set before loadConfigs, which uses it in its errors, and the skill
// percents are filled before the hero goes idle and can fight.
bool Player::initialize()
{
    SaveManager& save = SaveManager::getInstance();
    _level = save.getInt(SaveKey::Level, 0);
    _configFile = configFile(_type);

    const std::vector<Skill>& skills = SkillManager::getInstance().getSkills();
    const std::vector<int> levels =
        save.getIntVec(SaveKey::SkillLevels, SaveManager::getDefaultText(SaveKey::SkillLevels));
    for (int i = 0; i < PlayerAttackTypeCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (k >= skills.size() || !skills[k].isUpgradable()) {
            // Marks an attack that no upgradable skill scales; getDamage then returns the table's
            // damage unchanged.
            _skillPercent[k] = -1;
        } else {
            // A save with fewer levels than skills counts the missing ones as level 1.
            _skillPercent[k] = skills[k].getDamage(k < levels.size() ? levels[k] : 1);
        }
    }

    loadStats(StatsManager::getInstance().getPlayerStats(_type, _level));
    loadConfigs(engine::FileUtils::shared().readPropertyMap(_configFile));
    setMoveInput(0, 0);
    changeState(PlayerIdle::getInstance());
    _maxCombo = computeMaxCombo(_level, skills);
    return true;
}

// Truncation happens twice, in the table's damage and again after the skill. At atk 55, a hit of
// 90 percent gives 49, and a skill of 150 percent makes that 73, where a single cut at the end
// would give 74. The range check keeps foreign attack numbers out of the array.
int Player::getDamage(int attack, int hit)
{
    const int d = Fighter::getDamage(attack, hit);
    if (attack < 0 || attack >= PlayerAttackTypeCount) return d;
    const int percent = _skillPercent[static_cast<std::size_t>(attack)];
    if (percent == -1) return d;
    return skillDamage(d, percent);
}

int Player::skillDamage(int base, int percent)
{
    // The product first, then the hundredth: 90 at 130 % is 117, not 116.
    return static_cast<int>(static_cast<float>(base) * static_cast<float>(percent) / 100.0f);
}

void Player::loadStats(const Stats& stats)
{
    Fighter::loadStats(stats);
    // The worn costume's bonus, costume 0's included.
    if (const Costume* costume = CostumeManager::getInstance().findCostume(_type, getSkeletonIndex())) {
        setStats(getMaxHp() + costume->hp, getBaseAtk() + costume->atk, getBaseDef() + costume->def,
                 getSpd() + costume->spd);
    }
    // The damage window measures from the full health, costume included.
    resetDamageWindow();
}

void Player::loadConfigs(const engine::PropertyMap& config)
{
    Fighter::loadConfigs(config);
    const std::string stem = StrictReader(config, _configFile).getString("sfxAlias");
    // The sound at index k is the stem plus k + 1 in two digits: the stem "hero" gives "hero01" at
    // index 0.
    for (int k = 0; k < PlayerSfxCount; ++k) {
        char buffer[96];
        std::snprintf(buffer, sizeof(buffer), "%s%02d", stem.c_str(), k + 1);
        _sounds[static_cast<std::size_t>(k)] = buffer;
    }
    _jumpAttack1End = Utils::getFloat(config, "jumpAttack1End", 0.0f);
    _jumpAttack2End = Utils::getFloat(config, "jumpAttack2End", 0.0f);
}

// The loss is measured around the base call, so the text shows what was really taken from hp and
// stays away when the hit cost nothing.
void Player::attacked(Character* attacker, int attack, int hit, float ratio)
{
    const int before = getHp();
    Fighter::attacked(attacker, attack, hit, ratio);
    const int loss = before - getHp();
    if (loss >= 1) showBloodText("-" + std::to_string(loss), _red);
}

void Player::clearAttack()
{
    Fighter::clearAttack();
    // A virtual call: a class that starts its own attacks runs its override here too, with None.
    setCurrentAttack(PlayerAttackType::None);
}

void Player::setCurrentAttack(PlayerAttackType t)
{
    const int attack = static_cast<int>(t);
    // Ending the attack also empties the combo, so the next press starts the chain from its first
    // attack.
    if (t == PlayerAttackType::None) {
        if (_skeleton) _skeleton->setTimeScale(1.0f);
        _queuedAttacks = 0;
        _comboIndex = -1;
        // An attack without an info entry keeps the time scale that was set before it.
        _attackInputLocked = false;
    } else if (const PlayerAttackInfo* info = getPlayerAttackInfo(attack)) {
        float scale = Commons::tuning().TimeScaleNormalAtk;
        if (info->timeScale == AttackTimeScale::Dash) scale = Commons::tuning().TimeScaleDash;
        if (info->timeScale == AttackTimeScale::Skill) scale = Commons::tuning().TimeScaleSkill;
        if (_skeleton) _skeleton->setTimeScale(scale);
    }
    // A class that starts its own attacks has done this step before calling here; doing it again
    // would start the attack twice.
    if (!_startsOwnAttack) Character::setCurrentAttack(attack, true);
}

void Player::update(float dt)
{
    Fighter::update(dt);
    for (int b = 0; b <= buffTag(PlayerBuff::Burn); ++b) {
        if (engine::Node* icon = getChildByTag(b)) {
            icon->setPositionY(_bodyBox.getMaxY());
            icon->setSkewY(isFacingLeft() ? 0.0f : 180.0f);
        }
    }
}

// A delay of 0.2 s at time scale 1.6 waits 0.125 s, which keeps the shot in step with the
// animation. The scale is read once, so a later change does not move a waiting shot. A scale of 0
// uses the plain delay instead of dividing by it.
void Player::scheduleShotOrder(const char* stem, float delay, int order)
{
    const float scale = _skeleton ? _skeleton->getTimeScale() : 1.0f;
    const float wait = scale > 0.0f ? delay / scale : delay;
    // A fresh number for each timer lets several shots with the same stem wait at once under
    // different names.
    ++_timerCount;
    char number[16];
    const std::to_chars_result written = std::to_chars(number, number + sizeof number, _timerCount);
    _shotTimer.assign(stem);  // keeps its storage
    // to_chars writes no closing zero, so the end pointer marks how much to append.
    _shotTimer.append(number, written.ptr);
    scheduleOnce(
        [this, order](float) {
            // Counted when the shot fires, not when it is ordered: three bolts ordered together
            // from hit 0 become hits 1, 2 and 3.
            ++_currentHit;
            _shotOrders.run(order, _currentHit);
        },
        wait, _shotTimer);
}

void Player::cleanup()
{
    Fighter::cleanup();
    _shotOrders.clear();  // their timers are gone with the rest
}

// ---------------------------------------------------------------- combo

void Player::addAttack()
{
    if (_attackInputLocked) return;
    if (_queuedAttacks >= _maxCombo) return;
    if (_currentAttack != -1 && !isComboAttack(_currentAttack)) return;
    ++_queuedAttacks;
    _attackInputLocked = true;
    // Presses within this wait are ignored, so quick tapping cannot fill the queue at once. Ending
    // the attack lifts the lock earlier.
    scheduleOnce([this](float) { _attackInputLocked = false; }, Commons::tuning().WaitForNextAttack, _comboTimer);
}

// A successful call uses up the attack it returns. With two presses and index -1, the calls give
// the first and second of the chain, then -1. That failed call leaves the index alone, so a
// further press can still carry the combo on.
int Player::getNextAttack()
{
    const int n = _comboIndex + 1;
    if (n >= _queuedAttacks || n >= ComboChainLength) return -1;
    _comboIndex = n;
    return ComboChain[n];
}

float Player::getJumpAttackEnd() const
{
    if (_currentAttack == static_cast<int>(PlayerAttackType::JumpAttack1)) return _jumpAttack1End;
    if (_currentAttack == static_cast<int>(PlayerAttackType::JumpAttack2)) return _jumpAttack2End;
    return 0.0f;
}

bool Player::isMoveAttacking() const
{
    const PlayerAttackInfo* info = getPlayerAttackInfo(_currentAttack);
    return info != nullptr && info->canMove;
}

// ---------------------------------------------------------------- percentages

void Player::increaseHpPercent(float pct, bool showText)
{
    if (!isPercent(pct)) return;
    // Rounds to the nearest point: 2 percent of 330 is 6.6 and gives 7. The text shows this
    // amount, not the measured change of hp.
    const int amount = static_cast<int>(0.5f + pct / 100.0f * static_cast<float>(getMaxHp()));
    heal(amount);
    if (showText) showBloodText(std::to_string(amount), _green);
}

void Player::decreaseHpPercent(float pct, bool showText)
{
    if (!isPercent(pct)) return;
    const int amount = static_cast<int>(0.5f + pct / 100.0f * static_cast<float>(getMaxHp()));
    // Goes straight to takeDamage, as there is no attacker. Its text carries no minus sign, unlike
    // the one in attacked.
    takeDamage(amount);
    if (showText) showBloodText(std::to_string(amount), _red);
}

// Taken from the base value, so repeated raises add up and do not compound.
void Player::increaseAtkPercent(float pct)
{
    if (isPercent(pct)) raiseAtk(percentOf(pct, getBaseAtk()));
}

void Player::increaseDefPercent(float pct)
{
    if (isPercent(pct)) raiseDef(percentOf(pct, getBaseDef()));
}

// Uses the same base and truncation as increaseDefPercent, so the two cancel out while the base
// stays the same: 50 percent of 31 is 15 both ways.
void Player::decreaseDefPercent(float pct)
{
    if (isPercent(pct)) lowerDef(percentOf(pct, getBaseDef()));
}

// ---------------------------------------------------------------- revival and buffs

void Player::saveMe()
{
    resume();
    markAlive();
    // Clears the combo and restores time scale 1 before idle begins, so nothing of the attack cut
    // short by death is carried over.
    clearAttack();
    changeState(PlayerIdle::getInstance());
}

const char* Player::getBuffIcon(PlayerBuff b)
{
    switch (b) {
        case PlayerBuff::Protect: return "buff-protect.png";
        case PlayerBuff::Slow: return "buff-slow.png";
        case PlayerBuff::Burn: return "buff-burn.png";
    }
    return "";
}

bool Player::hasBuff(PlayerBuff b) const { return getChildByTag(buffTag(b)) != nullptr; }

void Player::setBuff(PlayerBuff b, BuffCallback onEnd)
{
    if (hasBuff(b)) {
        // Active: the 5 seconds start again, the effect is not applied twice.
        unschedule(buffTimerName("buffEffect_", b));
        unschedule(buffTimerName("removeBuff_", b));
        // The earlier callback is dropped with its timer and never called; only the newest onEnd
        // runs.
        scheduleBuffTimers(b, std::move(onEnd));
        return;
    }
    engine::RefPtr<engine::Node> icon = engine::Sprite::create(getBuffIcon(b));
    if (!icon) icon = engine::Node::create();  // the buff works without its picture
    icon->setAnchorPoint(engine::Vector2(0.5f, 0.0f));
    icon->setPositionY(_bodyBox.getMaxY());
    icon->setSkewY(isFacingLeft() ? 0.0f : 180.0f);
    // The tag makes the buff active for hasBuff, which is why even an empty node must be added.
    addChild(icon.get(), 0, buffTag(b));
    switch (b) {
        case PlayerBuff::Protect: increaseDefPercent(50.0f); break;
        case PlayerBuff::Slow:
            // What is taken is what the end gives back: a hero too slow to
            // lose 200 keeps its speed and gets nothing added later.
            _slowTaken = getSpd() - _slowAmount >= 0 ? _slowAmount : 0;
            changeSpeed(-_slowTaken);
            break;
        case PlayerBuff::Burn: break;
    }
    scheduleBuffTimers(b, std::move(onEnd));
}

// Protect heals 2 percent of maxHp a tick and Burn takes 3 percent. Slow needs no tick, as its
// whole effect is the speed taken in setBuff. The removal timer owns onEnd until it fires.
void Player::scheduleBuffTimers(PlayerBuff b, BuffCallback onEnd)
{
    const std::string effect = buffTimerName("buffEffect_", b);
    const std::string removal = buffTimerName("removeBuff_", b);
    switch (b) {
        case PlayerBuff::Protect:
            schedule([this](float) { increaseHpPercent(2.0f, true); }, 1.0f, 4, 0.0f, effect);
            break;
        case PlayerBuff::Burn: schedule([this](float) { decreaseHpPercent(3.0f, true); }, 1.0f, 4, 1.0f, effect); break;
        case PlayerBuff::Slow: break;
    }
    scheduleOnce([this, b, onEnd = std::move(onEnd)](float) { endBuff(b, onEnd); }, _buffDuration, removal);
}

// Gives back what setBuff changed, so each case here must mirror the one there. The icon goes
// before onEnd runs, so the callback finds the buff no longer active.
void Player::endBuff(PlayerBuff b, const BuffCallback& onEnd)
{
    switch (b) {
        case PlayerBuff::Protect: decreaseDefPercent(50.0f); break;
        case PlayerBuff::Slow:
            changeSpeed(_slowTaken);
            _slowTaken = 0;
            break;
        case PlayerBuff::Burn: break;
    }
    unschedule(buffTimerName("buffEffect_", b));
    removeChildByTag(buffTag(b));
    if (onEnd) onEnd();
}

// ---------------------------------------------------------------- sounds

const std::string& Player::getSound(PlayerSfx sfx) const
{
    // Static, so the reference returned for an unknown sound stays valid after the call.
    static const std::string none;
    const auto k = static_cast<std::size_t>(sfx);
    return k < _sounds.size() ? _sounds[k] : none;
}

void Player::playSound(PlayerSfx sfx) const
{
    const std::string& name = getSound(sfx);
    // An unknown sound has an empty name and plays nothing.
    if (!name.empty()) SoundUtils::playSound(name);
}

}  // namespace vellmoor
