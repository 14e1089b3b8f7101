/*
 * Carries an enemy from its configuration to its death: stats, attack parameters, range boxes,
 * targets, movement and feedback on hits. Configurations and sound names are read once and shared
 * by all enemies, indexed by EnemyType. initialize loads the stats and then the configuration
 * while the enemy is hidden; update waits out the appear delay, then activates it once, which
 * places it and enters its first state. From there the states drive it, asking getTargetDistance
 * for a target and reading the current attack's parameters for movement and damage.
 */
#include "game/actors/enemies/Enemy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/ContentError.h"
#include "engine/core/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "game/actors/BattleField.h"
#include "game/actors/enemies/EnemyAI.h"
#include "game/actors/enemies/EnemyBattleContext.h"
#include "game/actors/enemies/EnemyStates.h"
#include "game/actors/field/HealthBar.h"
#include "game/common/Commons.h"
#include "game/common/Difficulty.h"
#include "game/common/GameEvents.h"
#include "game/common/Stats.h"
#include "game/common/StatsManager.h"
#include "game/services/HitSpark.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"
#include "game/services/Utils.h"

namespace vellmoor {

bool g_canDynamicBorn = true;

namespace {

struct SharedTables {
    bool loaded = false;
    engine::PropertyVector configs;
    std::vector<std::array<std::string, EnemySfxCount>> sounds;
};

SharedTables& sharedTables()
{
    static SharedTables tables;
    return tables;
}

// Fills both tables on first use. The sound names are built in a local vector and loaded is set
// last, so a malformed file throws before the tables change and the next call reads it again.
void loadSharedTables()
{
    SharedTables& tables = sharedTables();
    if (tables.loaded) return;
    const engine::PropertyValue root = engine::FileUtils::shared().readPropertyList(Enemy::_configFile);
    if (root.getType() != engine::PropertyValue::Type::Vector) {
        throw engine::ContentError(Enemy::_configFile, "", "expected an array of enemy configurations");
    }
    std::vector<std::array<std::string, EnemySfxCount>> sounds;
    for (const engine::PropertyValue& entry : root.asVector()) {
        if (entry.getType() != engine::PropertyValue::Type::Map) {
            throw engine::ContentError(Enemy::_configFile, "", "an enemy configuration is not a dictionary");
        }
        std::array<std::string, EnemySfxCount> names;
        const std::string alias = Utils::getString(entry.asMap(), "sfxAlias", "");
        // An alias such as "rat" gives "rat01", "rat02" and so on, numbered from 1 while the slots
        // count from 0. Without an alias the names stay empty, which playSfx treats as no sound.
        if (!alias.empty()) {
            for (int j = 0; j < EnemySfxCount; ++j) {
                char buffer[128];
                std::snprintf(buffer, sizeof buffer, "%s%02d", alias.c_str(), j + 1);
                names[static_cast<std::size_t>(j)] = buffer;
            }
        }
        // Added even when there is no alias, so that both tables keep the same index for a kind.
        sounds.push_back(std::move(names));
    }
    tables.configs = root.asVector();
    tables.sounds = std::move(sounds);
    tables.loaded = true;
}

// A box without area means that the range is not in use for this enemy.
bool isEmptyBox(const engine::BoxRect& box) { return box.width <= 0.0f || box.height <= 0.0f; }

// Reflects the box about x = 0: one that spans 20 to 120 becomes -120 to -20, with its width still
// positive.
engine::BoxRect mirrored(const engine::BoxRect& box) { return {-(box.x + box.width), box.y, box.width, box.height}; }

}  // namespace

// ---- shared tables

const engine::PropertyVector& Enemy::getConfigs()
{
    loadSharedTables();
    return sharedTables().configs;
}

const std::vector<std::array<std::string, EnemySfxCount>>& Enemy::getSoundTable()
{
    loadSharedTables();
    return sharedTables().sounds;
}

// References handed out by getConfigs, getSoundTable and getSfx lead into these tables, so
// elements and names obtained earlier must not be used after a reset.
void Enemy::resetSharedTables() { sharedTables() = SharedTables(); }

// ---- creation

Enemy::Enemy(EnemyType enemyType, int skin, int stats, bool boss)
    : _behavior(&EnemyAI::forKind(enemyType)), _type(enemyType), _skinIndex(skin), _statsIndex(stats), _isBoss(boss)
{
}

std::string Enemy::getSkeletonName() const { return getEnemyName(_type); }

// Prepares a hidden enemy; activate shows it later. Throws ContentError when the configuration
// array has no entry for its kind.
bool Enemy::initialize()
{
    setVisible(false);
    // A negative stats index is raised to 0 before the cast, which would otherwise turn it into a
    // huge unsigned number.
    loadStats(StatsManager::getInstance().getEnemyStats(_type, static_cast<unsigned>(std::max(0, _statsIndex))));
    const engine::PropertyVector& configs = getConfigs();
    const std::size_t index = static_cast<std::size_t>(_type);
    if (index >= configs.size()) {
        throw engine::ContentError(_configFile, getEnemyName(_type), "no configuration for this kind");
    }
    loadConfigs(configs[index].asMap());
    // Mana grows by one point each second until it has passed the timer's limit.
    schedule(
        [this](float) {
            if (_mana <= _manaTimerLimit) ++_mana;
        },
        1.0f, _manaTimer);
    engine::RefPtr<engine::SkeletonNode> splash = SkeletonManager::getInstance().newSkeleton(_bloodSplashName, 0);
    if (splash) {
        // It plays only on a hit: between hits it costs the frame nothing.
        splash->setSleepsWhenDone(true);
        addChild(splash.get());
        _bloodSplash = splash.get();
    }
    // The event carries a pointer to a float factor; an event without data is ignored.
    getEventDispatcher().addCustomEventListener(
        GameEvents::SpeedChanged,
        [this](engine::EventCustom* event) {
            if (const auto* factor = static_cast<const float*>(event->getUserData())) onSpeedChanged(*factor);
        },
        this);
    return true;
}

// Worked out from getSpd each time and not from the previous bonus, so repeated events replace
// each other instead of adding up. Speed 90 with factor 0.5 gives a bonus of 45, which move adds
// to the speed.
void Enemy::onSpeedChanged(float factor) { _speedBonus = static_cast<int>(static_cast<float>(getSpd()) * factor); }

void Enemy::loadStats(const Stats& stats)
{
    Character::loadStats(stats);
    _point = stats.getInt("point", 0);
    setIdleBeforeAttack(stats.getFloat("idleBeforeAttack", 0.0f));
    // Difficulty is applied to the values just loaded; defence and speed pass through unchanged.
    const int difficulty = BattleField::current().getCurrentDiffIndex();
    setStats(Difficulty::applyHp(getHp(), difficulty), Difficulty::applyAtk(getAtk(), difficulty), getDef(), getSpd());
    _point = Difficulty::applyPoint(_point, difficulty);
    const double points = static_cast<double>(_point);
    // Experience and gold come from the points after difficulty has scaled them, so this must
    // follow applyPoint. With 100 points, an exponent of 0.5 and a factor of 2, the result is 10 *
    // 2 = 20. Adding 0.5 before the cast rounds to the nearest whole number.
    _exp = static_cast<int>(0.5 + std::pow(points, static_cast<double>(Commons::tuning().EnemyExpParam1)) *
                                      static_cast<double>(Commons::tuning().EnemyExpParam2));
    _gold = static_cast<int>(0.5 + std::pow(points, static_cast<double>(Commons::tuning().EnemyGoldParam1)) *
                                       static_cast<double>(Commons::tuning().EnemyGoldParam2));
}

void Enemy::loadConfigs(const engine::PropertyMap& config)
{
    Character::loadConfigs(config);
    _isBig = Utils::getBool(config, "isBig", false);
    _isFlier = Utils::getBool(config, "isFlier", false);
    setBlockRates(Utils::getInt(config, "blockRate", 0), Utils::getInt(config, "counterAttackRate", 0));
    // The rectangles start as the boxes the enemy already has, and all four are set together once
    // they have been read.
    engine::BoxRect tooNear = _tooNearBox, near = _nearBox, medium = _mediumBox, far = _farBox;
    Utils::getRectFromString(tooNear, Utils::getString(config, "tooNearBox", ""));
    Utils::getRectFromString(near, Utils::getString(config, "nearBox", ""));
    Utils::getRectFromString(medium, Utils::getString(config, "mediumBox", ""));
    Utils::getRectFromString(far, Utils::getString(config, "farBox", ""));
    setRangeBoxes(tooNear, near, medium, far);
    // Every id below EnemyAttackTypeCount must have an attack info, because its key is read
    // without a null check.
    for (int attack = 0; attack < EnemyAttackTypeCount; ++attack) {
        getAttackParam(attack, config, getEnemyAttackInfo(attack)->configKey);
    }
    const int addedPos = Utils::getInt(config, "addedPos", 0);
    // The offset is added to the present height, so loading the same configuration twice would
    // shift the enemy twice.
    if (addedPos != 0) setPositionY(getPositionY() + static_cast<float>(addedPos));
}

// Reads the entry under key into the attack's slot. An id outside the slots or a missing key
// leaves the slot as it was, and a filled slot is never overwritten: the first entry read for an
// attack wins, which matters when a subclass loads its own keys after the common ones.
void Enemy::getAttackParam(int attack, const engine::PropertyMap& config, const std::string& key)
{
    if (attack < 0 || attack >= _attackParamSlots) return;
    const auto found = config.find(key);
    const std::size_t slot = static_cast<std::size_t>(attack);
    if (found == config.end() || _hasAttackParam[slot]) return;
    const engine::PropertyMap& entry = found->second.asMap();
    AttackParam param;
    param.move = Utils::getInt(entry, "move", 0);
    param.back = Utils::getInt(entry, "back", 0);
    param.startMove = Utils::getFloat(entry, "startMove", 0.0f);
    param.endMove = Utils::getFloat(entry, "endMove", 10.0f);
    param.startBack = Utils::getFloat(entry, "startBack", 0.0f);
    param.endBack = Utils::getFloat(entry, "endBack", 10.0f);
    param.fallId = Utils::getInt(entry, "fallId", 0);
    param.manaCharge = Utils::getInt(entry, "manaCharge", 0);
    param.atkFactor = Utils::getFloat(entry, "atkFactor", 1.0f);
    // Falls back to the attack's own factor and not to 1: an entry with only atkFactor 1.5 also
    // uses 1.5 for the knock-down hit.
    param.fallAtkFactor = Utils::getFloat(entry, "fallAtkFactor", param.atkFactor);
    param.isSpecial = Utils::getBool(entry, "isSpecial", false);
    _attackParams[slot] = param;
    _hasAttackParam[slot] = true;
}

// Gives nullptr for an id out of range, including the -1 of no attack, and for an attack that was
// not configured. Callers then use their defaults.
const AttackParam* Enemy::findAttackParam(int attack) const
{
    if (attack < 0 || attack >= _attackParamSlots) return nullptr;
    const std::size_t slot = static_cast<std::size_t>(attack);
    return _hasAttackParam[slot] ? &_attackParams[slot] : nullptr;
}

// Moves the enemy for one frame of its attack. Both windows include their ends and are measured in
// state time, so the attack state must reset that time when it starts and advance it before
// calling this. With move 200 and a window from 0.2 to 0.5, a frame of 0.1 s at 0.3 asks for 20
// units forward. Where the windows overlap, both moves are made.
void Enemy::moveInAttackWindows(float dt)
{
    const float t = getStateTime();
    const int forward = getAtkMove();
    if (forward > 0 && getAtkMoveStart() <= t && t <= getAtkMoveEnd()) moveForward(static_cast<float>(forward) * dt);
    const int backward = getAtkBack();
    if (backward > 0 && getAtkBackStart() <= t && t <= getAtkBackEnd()) moveBackward(static_cast<float>(backward) * dt);
}

// Without parameters these getters return the defaults of AttackParam, and a speed of 0 keeps
// moveInAttackWindows still.
int Enemy::getAtkMove() const { return currentParam() ? currentParam()->move : 0; }
int Enemy::getAtkBack() const { return currentParam() ? currentParam()->back : 0; }
float Enemy::getAtkMoveStart() const { return currentParam() ? currentParam()->startMove : 0.0f; }
float Enemy::getAtkMoveEnd() const { return currentParam() ? currentParam()->endMove : 10.0f; }
float Enemy::getAtkBackStart() const { return currentParam() ? currentParam()->startBack : 0.0f; }
float Enemy::getAtkBackEnd() const { return currentParam() ? currentParam()->endBack : 10.0f; }
int Enemy::getManaCharge() const { return currentParam() ? currentParam()->manaCharge : 0; }

// ---- combat

int Enemy::getDamage(int attack, int hit)
{
    const AttackParam* param = findAttackParam(attack);
    if (param == nullptr) return static_cast<int>(static_cast<float>(getAtk()) * _damageMultiplier);
    // The knock-down hit has its own factor. With attack 40, factor 1.5 and multiplier 1 the
    // damage is 60; the cast drops any fraction.
    const float factor = hit == param->fallId ? param->fallAtkFactor : param->atkFactor;
    return static_cast<int>(static_cast<float>(getAtk()) * factor * _damageMultiplier);
}

bool Enemy::isFallAttacking() const
{
    const AttackParam* param = currentParam();
    // A fallId of 0 means that no hit knocks down, so it is ruled out before the comparison with
    // the current hit. A special attack counts as a knock-down for all its hits.
    if (param != nullptr && param->fallId > 0 && param->fallId == _currentHit) return true;
    return isSpecialAttacking();
}

bool Enemy::isSpecialAttacking() const
{
    const AttackParam* param = currentParam();
    return param != nullptr && param->isSpecial;
}

// Drops the pending attack as well as the current one, so that a choice made before the
// interruption is not carried out later.
void Enemy::clearAttack()
{
    Character::clearAttack();
    setCurrentAttack(-1, true);
    _pendingAttack = -1;
}

void Enemy::attacked(Character* attacker, int attack, int hit, float factor)
{
    // The base class decides what the hit costs, so the loss is measured as the difference in
    // health. A hit that takes nothing shows no number, spark or blood.
    const int before = getHp();
    Character::attacked(attacker, attack, hit, factor);
    const int lost = before - getHp();
    if (lost < 1) return;
    engine::Node* parent = getParent();
    // Numbers and sparks go to the grandparent node, so they do not move with the enemy. It is
    // null when the enemy has no parent or the parent has none.
    engine::Node* battleLayer = parent != nullptr ? parent->getParent() : nullptr;
    showBloodText(battleLayer, "-" + std::to_string(lost), engine::ColorRGB(255, 246, 214));
    if (hasBody()) {
        const engine::BoxRect body = getBodyBox();
        HitSpark::burst(battleLayer, engine::Vector2(body.getMidX(), body.getMidY()),
                        HitSpark::sizeFor(lost, getMaxHp(), getHp()), getLocalZOrder());
    }
    if (_bloodSplash != nullptr) {
        // One of two skins at even odds. The slots return to their setup pose after the skin
        // changes and before the animation starts, so no pose from the last splash is left over.
        const bool first = Utils::isPercentRate(50, 100);
        _bloodSplash->setSkin(first ? "blood-splash-1" : "blood-splash-2");
        _bloodSplash->setSlotsToSetupPose();
        _bloodSplash->setAnimation(0, _splashAnim, false);
        // The splash is a child of the enemy, so it takes its height from _bodyBox, in the enemy's
        // own coordinates.
        _bloodSplash->setPositionY(_bodyBox.getMidY());
    }
}

void Enemy::die()
{
    // An enemy already without health is left alone, so a second call does not start the death
    // state again.
    if (getHp() < 1) return;
    clearAttack();
    kill();
    changeState(EnemyDie::getInstance());
}

void Enemy::setBlockRates(int block, int counter)
{
    _blockRate = block;
    _counterAttackRate = counter;
}

void Enemy::setRangeBoxes(const engine::BoxRect& tooNear, const engine::BoxRect& near, const engine::BoxRect& medium,
                          const engine::BoxRect& far)
{
    _tooNearBox = tooNear;
    _nearBox = near;
    _mediumBox = medium;
    _farBox = far;
}

// ---- kind queries

bool Enemy::canBeAttacked() const
{
    return _type == EnemyType::BoneFlier || _type == EnemyType::Bee || _type == EnemyType::Lich;
}

bool Enemy::canRoar() const
{
    return _type == EnemyType::Berserker || _type == EnemyType::Beetle || _type == EnemyType::SkeletonHorse;
}

const std::string& Enemy::getSfx(EnemySfx sfx) const
{
    // A static empty string lets the function return a reference even when the kind or the slot is
    // out of range.
    static const std::string none;
    const auto& table = getSoundTable();
    const std::size_t index = static_cast<std::size_t>(_type);
    const int slot = static_cast<int>(sfx);
    if (index >= table.size() || slot < 0 || slot >= EnemySfxCount) return none;
    return table[index][static_cast<std::size_t>(slot)];
}

int Enemy::playSfx(EnemySfx sfx) const
{
    const std::string& name = getSfx(sfx);
    if (name.empty()) return -1;
    return SoundUtils::playSound(name);
}

State<Character>* Enemy::getFirstState() const
{
    // These kinds start in idle. The choice also affects activate, which offers the places beside
    // the main target only to kinds that start with EnemyAppear.
    switch (_type) {
        case EnemyType::Demon:
        case EnemyType::Rat:
        case EnemyType::SkeletonBoom:
        case EnemyType::Berserker:
        case EnemyType::Beetle:
        case EnemyType::SkeletonHorse:
        case EnemyType::Lamia:
        case EnemyType::HarpyMinion: return EnemyIdle::getInstance();
        default: return EnemyAppear::getInstance();
    }
}

// ---- targets and movement

TargetDistance Enemy::getTargetDistance()
{
    // Finds the first target in the list that lies in any range, and not the nearest one: a far
    // target listed first wins over a near one listed later. Targets are judged by the centre of
    // their body box, and those without a body are skipped. The result also sets _currentTarget,
    // or clears it when nobody is in reach, so calling this is more than a query.
    const engine::AffineTransform& toParent = getNodeToParentTransform();
    const bool tooNear = !isEmptyBox(_tooNearBox);
    const bool near = !isEmptyBox(_nearBox);
    const bool medium = !isEmptyBox(_mediumBox);
    const bool far = !isEmptyBox(_farBox);
    // The boxes in the battlefield's coordinates, each with its mirror behind.
    const engine::BoxRect tooNearArea = toParent.apply(_tooNearBox);
    const engine::BoxRect nearArea = toParent.apply(_nearBox);
    const engine::BoxRect nearBehind = toParent.apply(mirrored(_nearBox));
    const engine::BoxRect mediumArea = toParent.apply(_mediumBox);
    const engine::BoxRect mediumBehind = toParent.apply(mirrored(_mediumBox));
    const engine::BoxRect farArea = toParent.apply(_farBox);
    const engine::BoxRect farBehind = toParent.apply(mirrored(_farBox));
    for (BaseGameObject* target : _targets) {
        if (target == nullptr || !target->hasBody()) continue;
        const engine::BoxRect body = target->getBodyBox();
        const engine::Vector2 centre(body.getMidX(), body.getMidY());
        TargetDistance result = TargetDistance::OutOfRange;
        // Ranges are tried from the closest outwards, so a point inside overlapping boxes gets the
        // closer one. Too near counts only on the box's own side, while the other ranges also
        // count behind.
        if (tooNear && tooNearArea.containsPoint(centre)) {
            result = TargetDistance::TooNear;
        } else if (near && (nearArea.containsPoint(centre) || nearBehind.containsPoint(centre))) {
            result = TargetDistance::NearRange;
        } else if (medium && (mediumArea.containsPoint(centre) || mediumBehind.containsPoint(centre))) {
            result = TargetDistance::MediumRange;
        } else if (far && (farArea.containsPoint(centre) || farBehind.containsPoint(centre))) {
            result = TargetDistance::FarRange;
        }
        if (result != TargetDistance::OutOfRange) {
            _currentTarget = target;
            return result;
        }
    }
    _currentTarget = nullptr;
    return TargetDistance::OutOfRange;
}

void Enemy::removeTarget(BaseGameObject* target)
{
    const auto found = std::find(_targets.begin(), _targets.end(), target);
    if (found != _targets.end()) _targets.erase(found);
    // Both pointers are cleared even if the target was not in the list, since nothing may refer to
    // it after its removal.
    if (_currentTarget == target) _currentTarget = nullptr;
    if (_mainTarget == target) _mainTarget = nullptr;
}

bool Enemy::moveTo(float dx)
{
    const float x = getPositionX() + dx;
    const float halfWidth = getBodyBox().width * 0.5f;
    // A step past the edge is refused whole instead of being shortened. In an area from 0 to 1000,
    // a body 80 wide may stand from 40 to 960; a step from 955 by 10 leaves it at 955.
    if (x < getFightAreaLeft() + halfWidth || x > getFightAreaRight() - halfWidth) return false;
    setPositionX(x);
    return true;
}

bool Enemy::move(float dt)
{
    float dx = static_cast<float>(getSpd() + _speedBonus) * dt;
    if (isFacingLeft()) dx = -dx;
    if (moveTo(dx)) return true;
    // A refused step turns the enemy round, so it walks the other way on the next call.
    setFacing(getFacing() == 180.0f ? 0.0f : 180.0f);
    return false;
}

// Moves against the facing without turning, even when the edge refuses the step. It uses the
// separate back speed plus the same bonus as move.
bool Enemy::back(float dt)
{
    float dx = (static_cast<float>(_speedBonus) + _backSpeed) * dt;
    if (!isFacingLeft()) dx = -dx;
    return moveTo(dx);
}

// ---- summoning

Enemy* Enemy::summonRider(float x)
{
    engine::RefPtr<Enemy> rider = Enemy::create(EnemyType::SkeletonHorse1, 0, 0, false);
    if (!rider) return nullptr;
    // Any value other than 0 stops activate from choosing a side, and -1 matches none of its
    // cases, so the rider keeps the x set below.
    rider->_spawnSide = -1;
    rider->_mainTarget = _mainTarget;
    rider->_isSummoned = true;
    rider->setBattleContext(_context);
    // The rider gets its own copy of the target list; later removals from this enemy's list do not
    // reach it.
    rider->_targets.insert(rider->_targets.end(), _targets.begin(), _targets.end());
    rider->setPositionX(x);
    getBattleContext().addSummonedEnemy(rider.get(), this);
    return rider.get();
}

// ---- the battle

EnemyBattleContext& Enemy::getBattleContext() const
{
    // An enemy with no context set uses the shared fallback, so callers always get a valid
    // reference.
    return _context != nullptr ? *_context : EnemyBattleContext::fallback();
}

float Enemy::getFightAreaLeft() const { return getBattleContext().getFightAreaLeft(); }
float Enemy::getFightAreaRight() const { return getBattleContext().getFightAreaRight(); }

void Enemy::setRoarIcon(engine::Sprite* icon, bool counterFlip)
{
    // The old icon leaves the node before the new one takes its place; passing nullptr just
    // removes it.
    if (_roarIcon != nullptr) _roarIcon->removeFromParent();
    _roarIcon = icon;
    _roarIconCounterFlip = counterFlip;
    if (icon != nullptr) addChild(icon);
}

// Brings the enemy into the fight. update calls it while there is no current state, and the
// changeState below ends that condition.
void Enemy::activate()
{
    _activated = true;
    setVisible(true);
    State<Character>* first = getFirstState();
    if (_spawnSide == 0) {
        const bool appears = first == EnemyAppear::getInstance();
        // Zero means that no side was set beforehand. Sides 1 and 2 lie beyond the right and left
        // edges of the area, 3 and 4 to the right and left of the main target. Kinds that do not
        // start with EnemyAppear are kept to the edges.
        _spawnSide = engine::Random::shared().nextInt(1, appears ? 4 : 2);
    }
    switch (_spawnSide) {
        case 1: setPositionX(getFightAreaRight() + _spawnDistance); break;
        case 2: setPositionX(getFightAreaLeft() - _spawnDistance); break;
        case 3:
            // Without a main target the enemy stays at the x it already has.
            if (_mainTarget != nullptr) setPositionX(_mainTarget->getBodyBox().getMidX() + _spawnDistance);
            break;
        case 4:
            if (_mainTarget != nullptr) setPositionX(_mainTarget->getBodyBox().getMidX() - _spawnDistance);
            break;
        default: break;
    }
    // The position is set first because a starting state may depend on it, for instance to face
    // the target.
    changeState(first);
    if (_isBoss && _healthBar == nullptr) {
        engine::RefPtr<HealthBar> bar = HealthBar::create(HealthBar::_frameImage, HealthBar::_barPink);
        if (bar) {
            addChild(bar.get());
            _healthBar = bar.get();
        }
    }
}

void Enemy::update(float dt)
{
    _elapsed += dt;
    // Until the delay has passed nothing else runs, neither the base update nor activate, so the
    // enemy stays hidden and has no state.
    if (_elapsed < _appearDelay) return;
    Character::update(dt);
    if (_stateMachine.getCurrentState() == nullptr) activate();
    if (_healthBar != nullptr) {
        const float y = _bodyBox.getMaxY();
        _healthBar->setPositionY(y);
        // The bar takes a share of health: 30 of 120 gives 0.25. A maximum of 0 shows an empty bar
        // instead of dividing by zero.
        _healthBar->updateHp(getMaxHp() > 0 ? static_cast<float>(getHp()) / static_cast<float>(getMaxHp()) : 0.0f);
        _healthBar->setVisible(y >= _healthBarMinY);
    }
    if (_roarIcon != nullptr) {
        _roarIcon->setPositionY(_bodyBox.getMaxY());
        // With the counter flip the icon's skew is set opposite to the enemy's on every frame: 0
        // while the enemy's is 180, otherwise 180. It therefore follows each turn.
        if (_roarIconCounterFlip) _roarIcon->setSkewY(getSkewY() != 180.0f ? 180.0f : 0.0f);
    }
}

}  // namespace vellmoor
