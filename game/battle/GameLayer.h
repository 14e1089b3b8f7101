#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/BoxRect.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/WidgetTypes.h"
#include "game/actors/Character.h"
#include "game/actors/enemies/EnemyBattleContext.h"
#include "game/battle/BattleBackground.h"
#include "game/battle/BattleControls.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/HitCounter.h"
#include "game/battle/KillStreak.h"
#include "game/battle/Spawner.h"
#include "game/ui/BaseLayer.h"

namespace engine {
class Label;
class Widget;
}  // namespace engine

namespace vellmoor {

class Ally;
class Character;
class CooldownTimer;
class Enemy;
class Player;
class DefenseTower;

// The battle screen: builds the world of the current stage (background, hero,
// tower, portals), runs its waves, drives every actor once per frame, settles
// the hits between them, moves the camera from fight point to fight point,
// pays the kills and decides when the stage is won or lost. Its controls,
// display and tutorial are in GameLayerControls.cpp, GameLayerHud.cpp and
// GameLayerTutorial.cpp; the screens it leads to are reached through
// BattleScreens.
class GameLayer : public BaseLayer, public EnemyBattleContext {
public:
    static constexpr const char* _sceneName = "Game";
    static constexpr const char* _worldName = "layerGame";
    static constexpr const char* _uiName = "layerUI";
    static constexpr int _followTag = 1987;
    // The hit counter's banner plays "hit" at the first hit and this from the second.
    static constexpr const char* _hitPluralAnimation = "hits";
    static constexpr float _heroStartX = 400.0f;
    static constexpr float _fightPointEntry = 1000.0f;
    static constexpr float _cameraSpeed = 400.0f;
    static constexpr float _scrollSpeed = 400.0f;
    // The attack, skill, dash and special buttons take the view's right 450
    // units: the camera may look that far past a fight area's right end
    // (stages with portals), so the fight there stays in the open.
    static constexpr float _controlsMargin = BattleBackground::_viewMargin;
    // ... and a little before a fight area's left end, so a fighter pressed
    // against it is not cut by the window's edge.
    static constexpr float _viewBehind = BattleBackground::_viewBehind;
    static constexpr float _slowMotionScale = 0.2f;
    static constexpr float _slowMotionTime = 1.5f;
    static constexpr float _bannerDelay = 2.0f;
    static constexpr float _bossWaveDelay = 5.0f;

    enum class Outcome { None, Won, Lost };
    using TutorialPhase = int;

    // The battle of the stage the stage manager has selected, with the hero
    // the save data names; nullptr when the hero cannot be made.
    static engine::RefPtr<GameLayer> create();
    bool init() override;
    void onEnter() override;
    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return false; }
    // The back key works the pause button.
    void onBackPressed() override;

    // ---- what the enemies ask of the battle
    float getFightAreaLeft() const override;
    float getFightAreaRight() const override;
    void addSummonedEnemy(Enemy* summoned, Enemy* summoner) override;
    void update(float dt) override;

    // ---- world
    void newWave();
    void newFollowAction(float left, float width);
    engine::RefPtr<engine::SkeletonNode> createPortal();
    static void showPortal(engine::SkeletonNode* portal, bool show);
    void checkPos(Character* actor) const;
    void updateCharacters(float dt);
    void updateCollectibles();
    // The rewards of a hero's killing hit (experience, gold, the alive count,
    // coins, a drop and the streak; a boss ends every other enemy).
    void payHeroKill(Enemy* enemy);
    // A hit the hero landed on enemy, whose hit-point fraction was before:
    // the hit sound, the special charge, the hit counter, in a boss stage the
    // next wave when a boss lost a quarter, and the kill when it fell.
    void onEnemyHurt(Enemy* enemy, float fractionBefore);

    // ---- outcome
    void winGame();
    void failGame();
    void saveMe();

    // ---- controls, display, tutorial
    void initUIs();
    void initButton(engine::Widget* button, const engine::Size& size, const engine::Vector2& position);
    void initKeyListeners();
    void processControls(engine::Ref* sender, engine::TouchEventType type);
    engine::RefPtr<CooldownTimer> newCooldown(int seconds);
    void setFocusButton(engine::Node* node);
    void setTutorialPhase(TutorialPhase phase);
    void updateTutorial();
    void refreshDisplay();

    // ---- inspection (tests, the simulator)
    Player* getHero() const { return _hero; }
    // The ally in battle; nullptr without one or once it has died.
    Ally* getAlly() const { return _ally; }

    DefenseTower* getTower() const { return _tower; }
    engine::Node* getWorldLayer() const { return _worldLayer.get(); }
    engine::Node* getEnemyLayer() const { return _enemyLayer.get(); }
    engine::Node* getCollectibleLayer() const { return _collectibleLayer.get(); }
    engine::Node* getUiLayer() const { return _uiLayer.get(); }
    engine::Node* getCameraTarget() const { return _cameraTarget.get(); }
    engine::SkeletonNode* getLeftPortal() const { return _leftPortal.get(); }
    engine::SkeletonNode* getRightPortal() const { return _rightPortal.get(); }
    BattleControls& getControls() { return _controls; }
    const KillStreak& getKillStreak() const { return _streak; }
    const HitCounter& getHitCounter() const { return _hits; }
    engine::SkeletonNode* getHitSign() const { return _hitSkeleton.get(); }
    engine::Label* getHitLabel() const { return _hitLabel; }
    const Spawner& getSpawner() const { return _spawner; }
    Outcome getOutcome() const { return _outcome; }
    bool isGameEnded() const { return _gameEnded; }
    bool isBossKilled() const { return _bossKilled; }
    bool isFocusPaused() const { return _controls.isFocusPaused(); }
    int getAliveEnemies() const { return _spawner.getAliveEnemies(); }
    int getRemainingWaves() const { return _remainingWaves; }
    int getKillCount() const { return _killCount; }
    int getExpEarned() const { return _expEarned; }
    int getGoldEarned() const { return _goldEarned; }
    int getSpecialCharge() const { return _specialCharge; }
    void setSpecialCharge(int charge) { _specialCharge = charge; }
    int getStars() const { return _stars; }
    float getCameraOffset() const { return _cameraOffset; }
    bool isSavedByGem() const { return _savedByGem; }
    bool isSavedByVideo() const { return _savedByVideo; }
    TutorialPhase getTutorialPhase() const { return _tutorialPhase; }
    float getTutorialTimer() const { return _tutorialTimer; }
    // A kill: the enemy's kind, the hit that felled it, and whether the ally
    // landed it (for traces).
    struct Kill {
        int kind = -1;
        Character::HitTaken hit;
        bool byAlly = false;
    };
    // The hero's latest kill.
    const Kill& getLastKill() const { return _lastKill; }
    // Kills by the ally (they earn nothing) and the latest of them.
    int getAllyKills() const { return _allyKills; }
    const Kill& getLastAllyKill() const { return _lastAllyKill; }
    // Every kill of the battle so far, the hero's and the ally's, in order.
    const std::vector<Kill>& getKills() const { return _kills; }
    // One line for a trace: the enemy, whose attack (number and animation)
    // and what carried it, e.g. "bat by the hero's attack 0 (attack1) with an arrow".
    std::string describeKill(const Kill& kill) const;
    // Waves started so far (fight point, wave), for traces.
    int getWavesStarted() const { return _wavesStarted; }
    // The stars of a win with the hero's hit-point fraction.
    static int computeStars(float hpFraction);

protected:
    GameLayer() = default;
    ~GameLayer() override;

private:
    // creation
    void buildUiScene(std::vector<engine::RefPtr<engine::Node>> sceneNodes);
    void listenToEvents();
    // world
    void enterFightPoint();
    // The camera kept inside (left - behind, 0, width + margins, window height).
    void followView(float left, float width, float behind);
    // A follow that may look further left than the view stands: the camera
    // target is held where the view is and slides there (cameraOffset).
    void holdView();
    engine::RefPtr<Enemy> spawnEnemy(int kind, int skin, int statsIndex, bool boss);
    void addEnemy(Enemy* enemy, bool bossTargets);
    // The ally's frame; once its death is over it leaves the battle.
    void updateAlly(float dt);
    // The ally files enemy among its targets, then they test their attacks
    // on each other; the ally's kills count for the wave and earn nothing.
    void fightAlly(Enemy* enemy);
    void addCoin(Enemy* enemy);
    void dropCollectible(const engine::Vector2& at);
    void playStreak(const char* name);
    void showHitCount();
    // outcome
    void afterSlowMotion();
    void showDefeat();
    // The quest reports and the costume trial count of a finished battle.
    void reportBattleEnd();
    void finishVictory();
    void finishDefeat();
    // R, N and Z: leave at once while the battle runs; once it is won or
    // lost, wait until its outcome is stored, then leave.
    void leaveBattle(BattleExit exit);
    void leavePending();
    void setPauseEnabled(bool enabled);
    engine::RefPtr<engine::SkeletonNode> showBanner(const std::string& skeleton, const std::string& animation,
                                                    const engine::Vector2& at, int z);
    // tutorial
    void focusLater(const std::string& name, float delay);
    void resumeFromFocus();
    // The first living enemy nearer than within (by x) to the hero: of that kind
    // (or of any other when notKind; any kind for -1), or a boss when bossOnly.
    engine::Node* nearestEnemy(float within, int kind, bool bossOnly, bool notKind) const;

    Ally* _ally = nullptr;
    engine::RefPtr<Ally> _allyRef;
    Player* _hero = nullptr;
    engine::RefPtr<Player> _heroRef;
    DefenseTower* _tower = nullptr;
    engine::RefPtr<engine::Node> _worldLayer;
    engine::RefPtr<engine::Node> _enemyLayer;
    // Lists updateCharacters reuses every frame.
    std::vector<engine::RefPtr<engine::Node>> _enemiesScratch;
    std::vector<engine::RefPtr<Enemy>> _finishedScratch;
    engine::RefPtr<engine::Node> _collectibleLayer;
    engine::RefPtr<engine::Node> _cameraTarget;
    engine::RefPtr<engine::Node> _uiLayer;
    engine::RefPtr<engine::SkeletonNode> _leftPortal, _rightPortal;
    engine::RefPtr<engine::SkeletonNode> _goSign, _streakSkeleton, _hitSkeleton;
    engine::Label* _hitLabel = nullptr;
    std::string _battleMusic;
    std::string _hitSound;
    float _cameraOffset = 0.0f;
    bool _gameEnded = false;
    bool _bossKilled = false;
    bool _savedByGem = false;
    bool _endReported = false;
    bool _savedByVideo = false;
    Outcome _outcome = Outcome::None;
    std::optional<BattleExit> _pendingExit;
    int _remainingWaves = 0;
    int _killCount = 0;
    int _expEarned = 0;
    int _goldEarned = 0;
    int _specialCharge = 0;
    int _stars = 0;
    int _wavesStarted = 0;
    Kill _lastKill;
    Kill _lastAllyKill;
    std::vector<Kill> _kills;
    int _allyKills = 0;
    KillStreak _streak;
    HitCounter _hits;
    Spawner _spawner;
    BattleControls _controls;
    // display
    engine::RefPtr<engine::Sprite> _hpFill, _waveFill, _specialReady;
    engine::BoxRect _hpFullRect, _waveFullRect;
    engine::Node* _hpFrame = nullptr;
    engine::Node* _waveFrame = nullptr;
    engine::Node* _waveMarker = nullptr;
    engine::RefPtr<engine::Node> _specialPercent;
    // The special gauge: a ring around the button, swept to the charge.
    engine::RefPtr<engine::ProgressTimer> _specialRing;
    static constexpr const char* _specialRingImage = "special-ring.png";
    static constexpr float _specialRingReach = 1.22f;         // ring width over the button's
    static constexpr float _specialBadgeScale = 0.42f;        // the percentage badge over "cooldown.png"
    static constexpr std::uint8_t _fieldButtonOpacity = 190;  // buttons standing over the field
    static constexpr float _skillIconGrowth = 1.1f;           // a usable skill's icon over the lock's size
    engine::Label* _specialLabel = nullptr;
    engine::RefPtr<engine::Node> _tutorialPanel;
    engine::Label* _tutorialText = nullptr;
    TutorialPhase _tutorialPhase = 0;
    float _tutorialTimer = 0.0f;
    bool _scrolling = false;
    bool _defence = false;  // the stage defends a tower: one screen, no portals
};

}  // namespace vellmoor
