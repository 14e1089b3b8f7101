#include "game/battle/GameLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/actions/FollowAction.h"
#include "engine/director/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/Widget.h"
#include "game/battle/BattleActors.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/StageManager.h"
#include "game/common/Commons.h"
#include "game/common/GameEvents.h"
#include "game/progression/SaveManager.h"
#include "game/services/ActionShake.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"

namespace vellmoor {

namespace {

engine::Size winSize() { return engine::Director::getInstance().getWinSize(); }

// The sprite sheets the battle's pictures come from: the shared one (avatars,
// skill icons) and the battle's own (controls, special animation). Their frames
// must be in the cache before the scene "Game" is built, or its images stay
// empty; a sheet already loaded is left as it is.
constexpr const char* _battleSheets[] = {"common.plist", "game.plist", "special-skill.plist"};

void loadBattleSheets()
{
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    for (const char* sheet : _battleSheets) {
        if (!frames.isSpriteFramesWithFileLoaded(sheet)) frames.addSpriteFramesWithFile(sheet);
    }
}

}  // namespace

engine::RefPtr<GameLayer> GameLayer::create()
{
    engine::RefPtr<GameLayer> layer(new GameLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

GameLayer::~GameLayer()
{
    _spawner.stop();
    _controls.setHero(nullptr);
}

bool GameLayer::init()
{
    const engine::Size win = winSize();
    // The screen's own creation builds the scene "Game"; its nodes belong to
    // the UI layer made below.
    loadBattleSheets();
    if (!BaseLayer::init()) return false;
    std::vector<engine::RefPtr<engine::Node>> sceneNodes(getChildren().begin(), getChildren().end());
    for (const engine::RefPtr<engine::Node>& node : sceneNodes) node->removeFromParentAndCleanup(false);
    g_canDynamicBorn = true;
    scheduleUpdate();

    StageManager& stages = StageManager::getInstance();
    const Zone& zone = stages.getCurrentZone();
    const Stage& stage = stages.getCurrentStage();
    stages.reset();
    _battleMusic = zone.getSound();
    _remainingWaves = stage.getTotalWave();

    _worldLayer = engine::Node::create();
    addChild(_worldLayer.get(), 0, _worldName);
    _heroRef = Player::createWithType(SaveManager::getInstance().getCurrentPlayer());
    if (!_heroRef) return false;
    _hero = _heroRef.get();
    _hero->setPositionX(_heroStartX);
    char sound[32];
    std::snprintf(sound, sizeof sound, "hit%02d.mp3", static_cast<int>(_hero->getType()) + 1);
    _hitSound = sound;
    _cameraTarget = engine::Node::create();
    _cameraTarget->setPosition(_hero->getPosition());
    addChild(_cameraTarget.get());
    _collectibleLayer = engine::Node::create();
    _worldLayer->addChild(_hero, 3);
    const int fightPoints = stage.getFightPointCount();
    if (engine::RefPtr<engine::Node> background = zone.getBackground(fightPoints)) {
        _worldLayer->addChild(background.get(), 0);
    }
    if (engine::RefPtr<engine::Node> ambient = zone.getAnimObjectLayer(fightPoints)) {
        _worldLayer->addChild(ambient.get(), 0);
    }
    _worldLayer->addChild(_collectibleLayer.get(), 3);

    // A defence stage is fought on one screen: its view has no slack at all.
    _defence = stage.getType() == StageType::Defense;
    // The opening view does not look before the world's start: the first
    // fight point is entered where the view stands then.
    followView(0.0f, _defence ? win.width : win.width + 10.0f, 0.0f);

    const int allyType = SaveManager::getInstance().getInt(SaveKey::SelectedAlly, -1);
    if (allyType >= 0 && allyType < AllyTypeCount) {
        _allyRef = Ally::createWithType(static_cast<AllyType>(allyType));
        if (_allyRef) {
            _ally = _allyRef.get();
            _ally->setPosition(_hero->getPositionX() - 200.0f, _hero->getPositionY());
            _ally->player = _hero;
            _worldLayer->addChild(_ally, 2);
        }
    }

    _enemyLayer = engine::Node::create();
    _worldLayer->addChild(_enemyLayer.get(), 1);

    if (_defence) {
        engine::RefPtr<DefenseTower> tower = DefenseTower::create();
        if (tower) {
            _tower = tower.get();
            _tower->setAnchorPoint(engine::Vector2(0.5f, 0.0f));
            _tower->setPosition(win.width / 2, _hero->getPositionY());
            _worldLayer->addChild(_tower);
        }
        stages.setFightArea(0.0f, win.width);
        stages.setNextFightPoint();
        newWave();
    } else {
        _leftPortal = createPortal();
        _rightPortal = createPortal();
        if (_leftPortal) {
            _leftPortal->setSkewY(180.0f);
            _worldLayer->addChild(_leftPortal.get(), 0);
        }
        if (_rightPortal) _worldLayer->addChild(_rightPortal.get(), 0);
    }

    _uiLayer = engine::Node::create();
    addChild(_uiLayer.get(), 1, _uiName);
    buildUiScene(std::move(sceneNodes));
    initUIs();
    initKeyListeners();
    listenToEvents();

    if (stages.isTutorialMode() && BattleScreens::current().logEvent) {
        BattleScreens::current().logEvent("tutorial_begin");
    }
    return true;
}

void GameLayer::onBackPressed()
{
    if (auto* pause = dynamic_cast<engine::Widget*>(_uiLayer->getChildByName("btn-pause"))) {
        if (pause->isEnabled() && pause->isVisible()) pause->releaseUpEvent();
    }
}

float GameLayer::getFightAreaLeft() const { return _defence ? 0.0f : StageManager::getInstance().getFightAreaLeft(); }

float GameLayer::getFightAreaRight() const
{
    return _defence ? winSize().width : StageManager::getInstance().getFightAreaRight();
}

void GameLayer::addSummonedEnemy(Enemy* summoned, Enemy*)
{
    if (summoned == nullptr) return;
    summoned->setBattleContext(this);
    _enemyLayer->addChild(summoned, 1);
}

void GameLayer::onEnter()
{
    BaseLayer::onEnter();
    if (!_battleMusic.empty() && _battleMusic != SoundUtils::getLastMusic()) SoundUtils::playMusic(_battleMusic, true);
}

void GameLayer::listenToEvents()
{
    engine::EventDispatcher& events = getEventDispatcher();
    events.addCustomEventListener(
        GameEvents::CharacterSaved,
        [this](engine::EventCustom* event) {
            const bool* paidWithGems = static_cast<const bool*>(event->getUserData());
            if (paidWithGems != nullptr && *paidWithGems) {
                _savedByGem = true;
            } else {
                _savedByVideo = true;
            }
            saveMe();
        },
        this);
    events.addCustomEventListener(
        GameEvents::ShakeScreen,
        [this](engine::EventCustom* event) {
            const float* values = static_cast<const float*>(event->getUserData());
            if (values == nullptr) return;
            _worldLayer->runAction(ActionShake::create(values[0], values[1]).get());
        },
        this);
    events.addCustomEventListener(
        GameEvents::PlayerFrozen,
        [this](engine::EventCustom*) {
            if (_hero != nullptr && !_hero->invincible) _controls.freeze();
        },
        this);
    events.addCustomEventListener(
        GameEvents::PlayerUnfrozen, [this](engine::EventCustom*) { _controls.unfreeze(); }, this);
}

// ---- the frame

void GameLayer::update(float dt)
{
    if (_hero == nullptr || _controls.isFocusPaused()) return;

    _cameraTarget->setPositionX(_hero->getPositionX() + _cameraOffset);
    const float back = _cameraSpeed * dt;
    _cameraOffset = _cameraOffset > 0.0f ? std::max(0.0f, _cameraOffset - back) : std::min(0.0f, _cameraOffset + back);

    _streak.step(dt);
    if (_hits.step(dt) && _hitSkeleton) _hitSkeleton->setVisible(false);

    _controls.step(dt);
    updateCharacters(dt);
    updateCollectibles();
    if (StageManager::getInstance().isTutorialMode()) updateTutorial();
    refreshDisplay();
}

// ---- camera and fight points

void GameLayer::newFollowAction(float left, float width) { followView(left, width, _defence ? 0.0f : _viewBehind); }

void GameLayer::followView(float left, float width, float behind)
{
    _worldLayer->stopAllActionsByTag(_followTag);
    // Past the fight area's right end the view goes on by the width of the
    // button cluster, so a hero at that end still stands left of the buttons;
    // before its left end by a little, so a hero there is seen whole.
    const float reach = _defence ? width : width + _controlsMargin + behind;
    engine::RefPtr<engine::Follow> follow =
        engine::Follow::create(_cameraTarget.get(), engine::BoxRect(left - behind, 0.0f, reach, winSize().height));
    follow->setTag(_followTag);
    _worldLayer->runAction(follow.get());
}

void GameLayer::holdView()
{
    // The view's centre now; a camera target left of it would make the new
    // follow jump there. The offset returns to 0 at the camera's speed.
    const float centre = winSize().width / 2 - _worldLayer->getPositionX();
    const float target = _hero->getPositionX() + _cameraOffset;
    if (target >= centre) return;
    _cameraOffset = centre - _hero->getPositionX();
    _cameraTarget->setPositionX(centre);
}

engine::RefPtr<engine::SkeletonNode> GameLayer::createPortal()
{
    engine::RefPtr<engine::SkeletonNode> portal = SkeletonManager::getInstance().newSkeleton("portal", 0);
    if (!portal) return nullptr;
    portal->setPositionY(_hero->getPositionY() + 50.0f);
    portal->setVisible(false);
    return portal;
}

void GameLayer::showPortal(engine::SkeletonNode* portal, bool show)
{
    if (portal == nullptr) return;
    if (show) {
        portal->setVisible(true);
        portal->setAnimation(0, "portal_appear", false);
        portal->addAnimation(0, "portal_idle", true);
        return;
    }
    engine::TrackEntry* entry = portal->setAnimation(0, "portal_disappear", false);
    if (entry == nullptr) {
        portal->setVisible(false);
        return;
    }
    // The entry lives inside the portal: the listener never outlives it.
    entry->setCompleteListener([portal](engine::TrackEntry*) { portal->setVisible(false); });
}

void GameLayer::checkPos(Character* actor) const
{
    if (actor == nullptr) return;
    const float left = getFightAreaLeft();
    const float right = getFightAreaRight();
    const float half = actor->getBodyBox().width / 2;
    actor->setPositionX(std::clamp(actor->getPositionX(), left + half, std::max(left + half, right - half)));
}

void GameLayer::enterFightPoint()
{
    StageManager& stages = StageManager::getInstance();
    if (_leftPortal == nullptr || _leftPortal->isVisible() || _scrolling) return;
    if (_hero->getPositionX() < stages.getFightAreaRight() - _fightPointEntry) return;
    if (!stages.setNextFightPoint()) return;
    const int f = stages.getFightPointIndex();
    const float left = static_cast<float>(f) * StageManager::_fightPointLength;
    const float right = static_cast<float>(f + 1) * StageManager::_fightPointLength;
    stages.setFightArea(left, right);
    _leftPortal->setPositionX(left + 50.0f);
    _rightPortal->setPositionX(right - 60.0f);
    showPortal(_leftPortal.get(), true);
    showPortal(_rightPortal.get(), true);
    if (_goSign) _goSign->setVisible(false);

    const float distance = _worldLayer->getPositionX() + left;
    if (distance == 0.0f) {
        holdView();
        newFollowAction(left, StageManager::_fightPointLength);
        newWave();
        return;
    }
    // Scroll the view to the fight point, then hold it there.
    _worldLayer->stopAllActionsByTag(_followTag);
    _scrolling = true;
    auto moved = std::make_shared<float>(0.0f);
    engine::Node* world = _worldLayer.get();
    world->schedule(
        [this, world, moved, distance, left](float dt) {
            const float step = std::min(_scrollSpeed * dt, std::fabs(distance) - *moved);
            world->setPositionX(world->getPositionX() - (distance > 0.0f ? step : -step));
            *moved += step;
            if (*moved < std::fabs(distance)) return;
            _scrolling = false;
            holdView();
            newFollowAction(left, StageManager::_fightPointLength);
            world->unschedule("move");
            newWave();
        },
        "move");
}

}  // namespace vellmoor
