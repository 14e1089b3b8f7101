#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/common/GameTypes.h"

namespace engine {
class Node;
}

namespace vellmoor {

class BattleModel;
class GameLayer;

// The game played from a fresh save through its screens, as a player goes:
// touches on the named buttons of the start screen, the character select,
// the tutorial offer, the home page and its tabs, the stage select
// (difficulty tab, zone arrows, stage), the pre-battle screen, the battle
// (the bot, through BattleRun) and the result (with its advert, level-up and
// rating pop-ups), stage after stage in order, a lost stage retried.
//
// A fresh save owns only the swordman. For another hero the campaign plays
// the swordman's campaign, saving its gold, until the hero's gold price is in
// hand, buys the hero at the character select, selects it and plays that
// hero's campaign from its first stage (levels and stages are per hero; gold,
// gems and bought allies are shared).
//
// Between battles it spends by a fixed strategy (docs/content.md, "The
// campaign bot's run"), all by touches and swipes on the screens: claim the
// daily reward and the online gift in their pop-ups when due; upgrade skills
// with gold on the skill tab, the lowest level first, while skill points and
// gold last; unless it is saving for a hero, on the ally tab buy the next
// ally it can afford (archer, mage, tanker), equip the strongest owned and
// level it up to the hero's level; on the costume tab buy and wear the next
// costume once its gems are in hand. On the pre-battle screen it uses the
// owned experience and gold boosts on every stage, and the owned attack,
// defence and health boosts on mini-boss and boss stages and on retries,
// buying those three for a gem each from the third attempt. A lost stage
// sends it, before each further attempt (at most four times a stage), to the
// first open stage not yet won of the next difficulty, for experience and
// gold, as the game opens hard in a zone once easy has finished it. The
// difficulties are played in the order the game opens them, each to its end,
// up to the one asked for. The clock is the game's fixed clock, moved by
// every frame's time.
class Campaign {
public:
    struct Options {
        int difficulty = 0;
        PlayerType hero = PlayerType::Swordman;
        std::uint32_t seed = 1;
        float dt = 1.0f / 20.0f;
        int zones = 0;        // zones to play from the first; 0: all
        int stages = 0;       // stages of the last of those zones; 0: all
        int maxAttempts = 5;  // per stage; the campaign stops at the limit
        float maxBattleSeconds = 900.0f;
        bool trace = false;  // a line per battle; a battle out of time shows who is left
    };

    struct StageRecord {
        PlayerType hero = PlayerType::Swordman;
        int difficulty = 0;
        bool sideTrip = false;  // played for experience while a stage of the difficulty below held out
        int zone = 0;           // from 1
        int stage = 0;          // from 1
        int attempts = 0;
        int levelOnEntry = 0;
        int goldOnEntry = 0;
        int gemsOnEntry = 0;
        int stars = 0;
        double gameSeconds = 0.0;  // battle time of every attempt
        bool won = false;
    };

    struct Report {
        std::vector<StageRecord> stages;
        bool finished = false;  // every stage asked for was won
        std::string stopped;    // why it stopped otherwise
        int finalLevel = 0;
        int finalGold = 0;
        int finalGems = 0;
        double gameSeconds = 0.0;  // every frame played, menus included
        int skillUpgrades = 0;
        int rewardsClaimed = 0;
        int alliesBought = 0;
        int allyUpgrades = 0;
        int powerUpsUsed = 0;
        int powerUpsBought = 0;
        int costumesBought = 0;
        int heroBoughtAt = 0;  // stages the swordman played before the hero was bought
    };

    explicit Campaign(Options options) : _options(options) {}

    // Plays from the start screen of a freshly booted game.
    Report play();

    static std::string formatTable(const Report& report);
    static std::string formatJson(const Report& report, const Options& options);

private:
    void frame();
    bool waitFor(const std::string& name, int frames);
    bool tap(const std::string& name);
    bool tapNode(engine::Node* node);
    enum class Run { Finished, Switched, Stopped };
    Run playHero(PlayerType hero, Report& report);
    bool sideTrip(PlayerType hero, int difficulty, Report& report);
    static bool isWon(int difficulty, int zone, int stage);
    bool playStage(int zone, int stage, StageRecord& record, Report& report, std::string& why);
    // The steps of a stage: the stage select to the pre-battle screen, its
    // play button to the battle, the battle (false if it ran out of time), and
    // the result back to the stage select.
    bool openStage(int zone, int stage, int difficulty, std::string& why);
    GameLayer* startBattle(int zone, int stage, std::string& why);
    bool fight(GameLayer& battle, int zone, int stage, StageRecord& record);
    static void traceWhoIsLeft(const BattleModel& model);
    bool leaveResult(std::string& why);
    bool toStageSelect(std::string& why);
    bool toHome();
    void closePopUps();
    void betweenBattles(Report& report, bool saving);
    void spendOnAllies(Report& report);
    void choosePowerUps(const StageRecord& record, Report& report);
    void buyCostume(Report& report);
    void swipe(const std::string& name, float dx, float dy);
    void upgradeSkills(Report& report);
    void claimRewards(Report& report);
    static int nextSkill();
    bool buyHero(PlayerType hero, std::string& why);
    bool selectHero(PlayerType hero);

    Options _options;
    double _seconds = 0.0;
    std::uint32_t _battles = 0;
};

}  // namespace vellmoor
