#include "game/battle/GameLayer.h"

#include "engine/director/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/Widget.h"
#include "game/battle/BattleActors.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/BossEntrance.h"
#include "game/battle/HeroMarker.h"
#include "game/battle/SpecialSignature.h"
#include "game/battle/StageManager.h"
#include "game/common/GameEvents.h"
#include "game/services/SoundUtils.h"

namespace vellmoor {

namespace {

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

GameLayer::GameLayer()
    : _uiLayer(engine::Node::create()),
      _hud(_model, _uiLayer.get()),
      _banners(_uiLayer.get()),
      _controlsView(_model, _controls, _uiLayer.get()),
      _tutorialPanel(_model, _controls, _hud, this, _uiLayer.get()),
      _impact(_model, this)
{
}

GameLayer::~GameLayer() { _controls.setHero(nullptr); }

bool GameLayer::init()
{
    // The screen's own creation builds the scene "Game"; its nodes belong to
    // the UI layer made below.
    loadBattleSheets();
    if (!BaseLayer::init()) return false;
    std::vector<engine::RefPtr<engine::Node>> sceneNodes(getChildren().begin(), getChildren().end());
    for (const engine::RefPtr<engine::Node>& node : sceneNodes) node->removeFromParentAndCleanup(false);
    scheduleUpdate();

    // The views hear of the model's changes in this order: the banners and
    // the display before the camera, whose arrival starts the next wave.
    for (BattleObserver* view :
         std::initializer_list<BattleObserver*>{&_banners, &_hud, &_impact, &_camera, &_tutorialPanel, this})
        _model.addObserver(view);
    if (!_model.buildWorld(this)) return false;
    _camera.build(this, _model);
    _model.buildCast();

    addChild(_uiLayer.get(), 1, _uiName);
    buildUi(std::move(sceneNodes));
    wireControls();
    listenToEvents();

    if (StageManager::getInstance().isTutorialMode() && BattleScreens::current().logEvent) {
        BattleScreens::current().logEvent("tutorial_begin");
    }
    return true;
}

void GameLayer::buildUi(std::vector<engine::RefPtr<engine::Node>> sceneNodes)
{
    for (const engine::RefPtr<engine::Node>& node : sceneNodes) _uiLayer->addChild(node.get(), node->getLocalZOrder());
    buildViews();
}

void GameLayer::buildViews()
{
    // The views' nodes go into the UI layer in this order, which is their
    // drawing order where they overlap.
    HeroMarker::attach(_model.getHero());
    _hud.buildHitPoints();
    _hud.buildLevel();
    _hud.buildPauseButton();
    _hud.buildAvatar();
    _hud.buildSpecial();
    _controlsView.buildTouchAreas();
    _controlsView.buildDash();
    _controlsView.buildSkills();
    _banners.buildStreak();
    _hud.buildHitCounter();
    _hud.buildWaveProgress();
    _controlsView.buildPad();
    _banners.buildGoSign();
    if (_model.isDefence()) _banners.warnDefence();
    _hud.buildPowerUps();
    _tutorialPanel.build();
}

void GameLayer::wireControls()
{
    BattleControls::Host host;
    host.isGameEnded = [this] { return _model.isGameEnded(); };
    host.onFocusReleased = [this](const std::string&) { _tutorialPanel.resume(); };
    host.isSpecialReady = [this] { return _model.isSpecialReady(); };
    host.onSpecialFired = [this] {
        _hud.specialFired();
        _model.setSpecialCharge(0);
        SpecialSignature::play(this, _uiLayer.get(), _model.getHero());
    };
    host.onWinKey = [this] { winGame(); };
    host.onLoseKey = [this] { failGame(); };
    // R, N and Z leave for a new battle of this stage, the next stage or the
    // next zone; the screens decide whether that stage is open.
    host.onReplayKey = [this] { leaveBattle(BattleExit::NewBattle); };
    host.onNextStageKey = [this] { leaveBattle(BattleExit::NextStage); };
    host.onNextZoneKey = [this] { leaveBattle(BattleExit::NextZone); };
    _controls.setHost(std::move(host));
    _controls.setDebugKeysEnabled(BattleScreens::current().debugKeys);
    _controlsView.listen(this);
}

void GameLayer::listenToEvents()
{
    getEventDispatcher().addCustomEventListener(
        GameEvents::CharacterSaved,
        [this](engine::EventCustom* event) {
            const bool* paidWithGems = static_cast<const bool*>(event->getUserData());
            saveMe(paidWithGems != nullptr && *paidWithGems);
        },
        this);
    _camera.listenToShakes(this);
}

void GameLayer::bossEntered(Enemy* boss) { BossEntrance::announce(this, _uiLayer.get(), boss); }

void GameLayer::onBackPressed()
{
    // The key goes through the button's own release, so a disabled or hidden pause button also
    // blocks the back key.
    if (auto* pause = dynamic_cast<engine::Widget*>(_uiLayer->getChildByName("btn-pause"))) {
        if (pause->isEnabled() && pause->isVisible()) pause->releaseUpEvent();
    }
}

void GameLayer::onEnter()
{
    BaseLayer::onEnter();
    const std::string& music = _model.getBattleMusic();
    if (!music.empty() && music != SoundUtils::getLastMusic()) SoundUtils::playMusic(music, true);
}

void GameLayer::update(float dt)
{
    if (_model.getHero() == nullptr || _controls.isFocusPaused()) return;
    _camera.step(dt);
    _model.stepWindows(dt);
    _controls.step(dt);
    _model.updateCharacters(dt);
    _impact.step();
    _crowd.step(_model.getEnemyLayer(), dt);
    _model.updateCollectibles();
    if (StageManager::getInstance().isTutorialMode()) _tutorialPanel.step();
    _hud.refresh();
}

}  // namespace vellmoor
