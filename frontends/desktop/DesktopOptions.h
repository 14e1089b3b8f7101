#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/desktop/RendererChoice.h"
#include "game/play/BattleSelection.h"

namespace desktop {

// The command line of the desktop build.
struct DesktopOptions {
    static constexpr int _defaultWidth = 1280;
    static constexpr int _defaultHeight = 720;
    static constexpr int _defaultScreenshotFrames = 120;

    std::string contentDir;  // empty: the content/ folder found next to the program
    std::string dataDir;     // empty: the user's data folder (a temporary one in screenshot mode)
    int width = _defaultWidth;
    int height = _defaultHeight;
    bool fullscreen = false;
    RendererChoice renderer = RendererChoice::Automatic;

    // A battle to open straight into, and the seed of the game's random numbers.
    vellmoor::BattleSelection battle;

    bool debugBoxes = false;
    bool debugKeys = false;  // Space wins and Enter loses the battle at once
    bool showcase = false;

    std::string screenshot;  // non-empty: run frames, write this PNG, exit
    int frames = _defaultScreenshotFrames;
    bool bot = false;
    std::string record;                    // write the battle's inputs to this replay file at its outcome (or exit)
    std::string replay;                    // play this replay file's battle and inputs
    float dt = 1.0f / 60.0f;               // the fixed frame time of --bot, --record and --replay battles
    bool untilOutcome = false;             // screenshot mode: stop at the battle's outcome (--frames is then a limit)
    std::string probe;                     // screenshot mode: where the scene put things (for tests)
    std::vector<std::string> probeNodes;   // named nodes to add to the probe
    std::vector<std::string> probeImages;  // sprites of these image files to add to the probe
    bool probeLayout = false;              // screenshot mode: each picture's layout too (FILE.layout)
    int probeEvery = 0;                    // screenshot mode: also probe every N-th frame (frames between not drawn)
    std::string script;                    // screenshot mode: touches and keys to play first (ScreenScript)

    bool help = false;

    bool wantsBattle() const { return battle.choosesBattle(); }
    // A battle played at a fixed frame time, frame for frame as vellmoor-sim plays it.
    bool wantsBattleRun() const { return bot || !record.empty() || !replay.empty(); }
};

struct ParsedOptions {
    DesktopOptions options;
    std::string error;  // empty when the command line is fine
};

// args without the program name.
ParsedOptions parseDesktopOptions(const std::vector<std::string>& args);
std::string desktopUsage();

}  // namespace desktop
