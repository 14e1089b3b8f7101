#pragma once

#include <string>

#include "game/play/BattleSelection.h"

namespace web {

// The page's options, from its address's query ("?bot=1&seed=5"):
//   bot=1                the game's bot plays the battle of the battle options
//                        (zone 1, stage 1 on a fresh save) and the summary
//                        line is printed at its outcome, as `vellmoor --bot`
//   zone, stage, difficulty, hero, ally, level, seed
//                        the battle options of the desktop build: a battle
//                        opens straight away (on the player's save, unless bot=1)
//   dt=S                 the bot's fixed frame time (default 1/60)
//   speed=N              frames run per animation frame with bot=1 (default 1)
//   bench=N              the frame benchmark: the first stage's battle with N
//                        enemies on the field, the bot playing; the median
//                        and 99th percentile of 600 frames are printed (WebBench)
//   debug-keys=1         Space wins and Enter loses a battle at once (tests;
//                        off for a player, as the desktop's --debug-keys)
// Unknown names are ignored; a wrong value is refused with one line.
struct WebOptions {
    vellmoor::BattleSelection battle;
    bool bot = false;
    float dt = 1.0f / 60.0f;
    int speed = 1;
    bool debugKeys = false;
    int bench = 0;  // enemies of the frame benchmark; 0: no benchmark

    bool wantsBattle() const { return bot || bench > 0 || battle.choosesBattle(); }

    // False with the reason for a value that cannot be read.
    static bool parse(const std::string& query, WebOptions& out, std::string& error);
};

}  // namespace web
