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

// The game played from a fresh save through its screens, as a player goes:
// touches on the named buttons of the start screen, the tutorial offer, the
// home page, the stage select (difficulty tab, zone arrows, stage), the
// pre-battle screen, the battle (the bot, through BattleRun) and the result
// (with its advert, level-up and rating pop-ups), stage after stage in
// order, a lost stage retried. Between battles it spends and collects by a
// fixed strategy through the managers' public calls (see the README):
// claim the daily reward when the calendar offers it and the online gift when
// its timer has run out; then upgrade skills with gold, always the
// lowest-level skill the hero's level allows, while skill points and gold
// last. The clock is the game's fixed clock, moved by every frame's time.
class Campaign {
public:
    struct Options {
        int difficulty = 0;
        PlayerType hero = PlayerType::Swordman;
        std::uint32_t seed = 1;
        float dt = 1.0f / 20.0f;
        int zones = 0;              // zones to play from the first; 0: all
        int maxAttempts = 5;        // per stage; the campaign stops at the limit
        float maxBattleSeconds = 900.0f;
    };

    struct StageRecord {
        int zone = 0;   // from 1
        int stage = 0;  // from 1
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
        bool finished = false;   // every stage asked for was won
        std::string stopped;     // why it stopped otherwise
        int finalLevel = 0;
        int finalGold = 0;
        int finalGems = 0;
        double gameSeconds = 0.0;  // every frame played, menus included
        int skillUpgrades = 0;
        int rewardsClaimed = 0;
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
    bool playStage(int zone, int stage, StageRecord& record, std::string& why);
    bool toStageSelect(std::string& why);
    void closePopUps();
    void betweenBattles(Report& report);

    Options _options;
    double _seconds = 0.0;
    std::uint32_t _battles = 0;
};

}  // namespace vellmoor
