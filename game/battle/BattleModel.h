#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/actors/Character.h"
#include "game/actors/enemies/EnemyBattleContext.h"
#include "game/battle/BattleObserver.h"
#include "game/battle/BattleTutorial.h"
#include "game/battle/HitCounter.h"
#include "game/battle/KillStreak.h"
#include "game/battle/Spawner.h"

namespace engine {
class Node;
}  // namespace engine

namespace vellmoor {

class Ally;
class Wave;
class DefenseTower;
class Enemy;
class Player;

// The battle itself, as the rules see it: the world of the current stage
// (background, hero, ally, tower, portals), its waves, every actor's frame,
// the hits between them, the kills and what they pay, the outcome and the
// tutorial's progress. It knows no display, camera or touch: the views read
// it, send the hero the player's commands, and hear of its changes through
// BattleObserver.
//
// Its timers ("newWave", the spawner's "randomEnemy") run on the screen node
// it is built on, and its world layer is a child of that node.
class BattleModel : public EnemyBattleContext {
public:
    using Outcome = BattleOutcome;
    static constexpr const char* _worldName = "layerGame";
    static constexpr float _heroStartX = 400.0f;
    static constexpr float _fightPointEntry = 1000.0f;
    static constexpr float _bossWaveDelay = 5.0f;

    // A kill: the enemy's kind, the hit that felled it, and whether the ally
    // landed it (for traces).
    struct Kill {
        int kind = -1;
        Character::HitTaken hit;
        bool byAlly = false;
    };

    BattleModel() = default;
    ~BattleModel() override;
    BattleModel(const BattleModel&) = delete;
    BattleModel& operator=(const BattleModel&) = delete;

    // ---- building, in this order (the camera is made between the two)
    // The world layer on screen, the stage's music, the hero and the
    // scenery; false when the hero cannot be made.
    bool buildWorld(engine::Node* screen);
    // The ally, the enemy layer, and the tower (a defence stage, whose first
    // wave starts at once) or the two portals.
    void buildCast();
    void addObserver(BattleObserver* observer) { _observers.push_back(observer); }
    // The power-ups chosen before a normal battle raise the hero now; the
    // indices of every power-up chosen (the rest act on the result).
    std::vector<int> takePowerUps();

    // ---- what the enemies ask of the battle
    float getFightAreaLeft() const override;
    float getFightAreaRight() const override;
    void addSummonedEnemy(Enemy* summoned, Enemy* summoner) override;

    // ---- the frame
    // The streak and hit-count windows.
    void stepWindows(float dt);
    void updateCharacters(float dt);
    void updateCollectibles();
    // Keeps an actor inside the fight area.
    void checkPos(Character* actor) const;

    // ---- waves and fight points
    void newWave();
    // The view stands at the fight point entered: its waves begin.
    void fightPointInView();
    engine::RefPtr<engine::SkeletonNode> createPortal();
    static void showPortal(engine::SkeletonNode* portal, bool show);

    // ---- hits and kills
    // A hit the hero landed on enemy, whose hit-point fraction was before:
    // the hit sound, the special charge, the hit count, in a boss stage the
    // next wave when a boss lost a quarter, and the kill when it fell.
    void onEnemyHurt(Enemy* enemy, float fractionBefore);
    // The rewards of a hero's killing hit (experience, gold, the alive count,
    // coins, a drop and the streak; a boss ends every other enemy).
    void payHeroKill(Enemy* enemy);
    // One line for a trace: the enemy, whose attack (number and animation)
    // and what carried it, e.g. "bat by the hero's attack 0 (attack1) with an arrow".
    std::string describeKill(const Kill& kill) const;

    // ---- outcome
    // Each is ignored once the battle has ended.
    void win();
    void lose();
    // The save-me offer was taken: half the hero's (and the tower's) hit
    // points back and the battle goes on.
    void revive(bool paidWithGems);
    // The stars of a win with the hero's hit-point fraction.
    static int computeStars(float hpFraction);

    // ---- the tutorial's hold on the battle
    // The hero stops what it does and, with the enemies, holds still.
    void holdForLesson(bool alreadyHeld);
    void resumeFromLesson();
    // Begins a lesson (each wave of the tutorial stage begins the next).
    void setTutorialPhase(BattleTutorial::Phase phase);
    BattleTutorial& getTutorial() { return _tutorial; }
    const BattleTutorial& getTutorial() const { return _tutorial; }
    // The first living enemy nearer than within (by x) to the hero: of that kind
    // (or of any other when notKind; any kind for -1), or a boss when bossOnly.
    Enemy* nearestEnemy(float within, int kind, bool bossOnly, bool notKind) const;

    // ---- what the views, the simulator and the tests read
    Player* getHero() const { return _hero; }
    // The ally in battle; nullptr without one or once it has died.
    Ally* getAlly() const { return _ally; }
    DefenseTower* getTower() const { return _tower; }
    engine::Node* getWorldLayer() const { return _worldLayer.get(); }
    engine::Node* getEnemyLayer() const { return _enemyLayer.get(); }
    engine::Node* getCollectibleLayer() const { return _collectibleLayer.get(); }
    engine::SkeletonNode* getLeftPortal() const { return _leftPortal.get(); }
    engine::SkeletonNode* getRightPortal() const { return _rightPortal.get(); }
    const std::string& getBattleMusic() const { return _battleMusic; }
    bool isDefence() const { return _defence; }
    const KillStreak& getKillStreak() const { return _streak; }
    const HitCounter& getHitCounter() const { return _hits; }
    const Spawner& getSpawner() const { return _spawner; }
    Outcome getOutcome() const { return _outcome; }
    bool isGameEnded() const { return _gameEnded; }
    bool isBossKilled() const { return _bossKilled; }
    int getAliveEnemies() const { return _spawner.getAliveEnemies(); }
    int getRemainingWaves() const { return _remainingWaves; }
    int getKillCount() const { return _killCount; }
    int getExpEarned() const { return _expEarned; }
    int getGoldEarned() const { return _goldEarned; }
    int getSpecialCharge() const { return _specialCharge; }
    void setSpecialCharge(int charge) { _specialCharge = charge; }
    bool isSpecialReady() const { return _specialCharge > 99; }
    int getStars() const { return _stars; }
    bool isSavedByGem() const { return _savedByGem; }
    bool isSavedByVideo() const { return _savedByVideo; }
    // The hero's latest kill.
    const Kill& getLastKill() const { return _lastKill; }
    // Kills by the ally (they earn nothing) and the latest of them.
    int getAllyKills() const { return _allyKills; }
    const Kill& getLastAllyKill() const { return _lastAllyKill; }
    // Every kill of the battle so far, the hero's and the ally's, in order.
    const std::vector<Kill>& getKills() const { return _kills; }
    // Waves started so far (fight point, wave), for traces.
    int getWavesStarted() const { return _wavesStarted; }

private:
    template <class F>
    void tell(F&& f)
    {
        for (BattleObserver* observer : _observers) f(*observer);
    }
    void addAlly();
    void addTowerOrPortals();
    void enterFightPoint();
    // The last wave of a fight point is over; false when nothing was to do.
    bool clearFightPoint();
    bool spawnStageBoss();
    void spawnMiniBoss();
    void startWave(const Wave& wave);
    engine::RefPtr<Enemy> spawnEnemy(int kind, int skin, int statsIndex, bool boss);
    void addEnemy(Enemy* enemy, bool bossTargets);
    // The ally's frame; once its death is over it leaves the battle.
    void updateAlly(float dt);
    // The enemies' frame; true when one was removed.
    bool updateEnemies(float dt);
    // One enemy's frame; false once its death is over.
    bool updateEnemy(Enemy* enemy, int& summoned);
    void fightHero(Enemy* enemy);
    // The ally files enemy among its targets, then they test their attacks
    // on each other; the ally's kills count for the wave and earn nothing.
    void fightAlly(Enemy* enemy);
    void checkWaveOver(bool removedAny);
    void addCoin(Enemy* enemy);
    void dropCollectible(const engine::Vector2& at);

    std::vector<BattleObserver*> _observers;
    engine::Node* _screen = nullptr;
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
    engine::RefPtr<engine::SkeletonNode> _leftPortal, _rightPortal;
    std::string _battleMusic;
    std::string _hitSound;
    bool _gameEnded = false;
    bool _bossKilled = false;
    bool _savedByGem = false;
    bool _savedByVideo = false;
    bool _enteringFightPoint = false;
    bool _defence = false;  // the stage defends a tower: one screen, no portals
    Outcome _outcome = Outcome::None;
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
    BattleTutorial _tutorial;
};

}  // namespace vellmoor
