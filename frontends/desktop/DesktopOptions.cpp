#include "frontends/desktop/DesktopOptions.h"

#include <charconv>
#include <limits>

#include "game/play/SelectionNames.h"

namespace desktop {

namespace SelectionNames = vellmoor::SelectionNames;

namespace {

bool parseInt(const std::string& text, long long low, long long high, long long& out)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return false;
    if (value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

ParsedOptions parseDesktopOptions(const std::vector<std::string>& args)
{
    ParsedOptions result;
    DesktopOptions& o = result.options;
    auto fail = [&result](const std::string& message) {
        result.error = message;
        return result;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasInlineValue = false;
        if (name.rfind("--", 0) == 0) {
            const auto eq = name.find('=');
            if (eq != std::string::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
                hasInlineValue = true;
            }
        }
        auto takeValue = [&](std::string& out) {
            if (hasInlineValue) {
                out = value;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        auto takeInt = [&](long long low, long long high, long long& out) {
            std::string text;
            if (!takeValue(text)) return false;
            return parseInt(text, low, high, out);
        };
        auto flag = [&]() { return !hasInlineValue; };

        long long number = 0;
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--content") {
            if (!takeValue(o.contentDir) || o.contentDir.empty()) return fail("--content needs a folder");
        } else if (name == "--data") {
            if (!takeValue(o.dataDir) || o.dataDir.empty()) return fail("--data needs a folder");
        } else if (name == "--width") {
            if (!takeInt(160, 16384, number)) return fail("--width needs a number of pixels (160 to 16384)");
            o.width = static_cast<int>(number);
        } else if (name == "--height") {
            if (!takeInt(90, 16384, number)) return fail("--height needs a number of pixels (90 to 16384)");
            o.height = static_cast<int>(number);
        } else if (name == "--fullscreen" && flag()) {
            o.fullscreen = true;
        } else if (name == "--zone") {
            if (!takeInt(1, 1000, number)) return fail("--zone needs a zone number (from 1)");
            o.battle.zone = static_cast<int>(number);
        } else if (name == "--stage") {
            if (!takeInt(1, 1000, number)) return fail("--stage needs a stage number (from 1)");
            o.battle.stage = static_cast<int>(number);
        } else if (name == "--difficulty") {
            std::string text;
            if (!takeValue(text) || !(o.battle.difficulty = SelectionNames::findDifficulty(text))) {
                return fail("--difficulty needs " + SelectionNames::listDifficulties(", ") + " (or 0, 1, 2)");
            }
        } else if (name == "--hero") {
            std::string text;
            if (!takeValue(text) || !(o.battle.hero = SelectionNames::findHero(text))) {
                return fail("--hero needs a hero class: " + SelectionNames::listHeroes(", ") + " (or 0 to 4)");
            }
        } else if (name == "--ally") {
            std::string text;
            if (!takeValue(text) || !(o.battle.ally = SelectionNames::findAlly(text))) {
                return fail("--ally needs an ally: " + SelectionNames::listAllies(", ") + " or none");
            }
        } else if (name == "--level") {
            if (!takeInt(1, vellmoor::BattleSelection::_maxLevel, number)) {
                return fail("--level needs a hero level from 1 to " +
                            std::to_string(vellmoor::BattleSelection::_maxLevel));
            }
            o.battle.level = static_cast<int>(number);
        } else if (name == "--seed") {
            if (!takeInt(0, std::numeric_limits<std::uint32_t>::max(), number)) {
                return fail("--seed needs a whole number from 0 to 4294967295");
            }
            o.battle.seed = static_cast<std::uint32_t>(number);
        } else if (name == "--debug-boxes" && flag()) {
            o.debugBoxes = true;
        } else if (name == "--debug-keys" && flag()) {
            o.debugKeys = true;
        } else if (name == "--script") {
            if (!takeValue(o.script) || o.script.empty()) return fail("--script needs a file name");
        } else if (name == "--showcase" && flag()) {
            o.showcase = true;
        } else if (name == "--screenshot") {
            if (!takeValue(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file name");
        } else if (name == "--frames") {
            if (!takeInt(1, 1000000, number)) return fail("--frames needs a number of frames (1 to 1000000)");
            o.frames = static_cast<int>(number);
        } else if (name == "--probe") {
            if (!takeValue(o.probe) || o.probe.empty()) return fail("--probe needs a file name");
        } else if (name == "--probe-every") {
            if (!takeInt(1, 1000000, number)) return fail("--probe-every needs a number of frames (1 to 1000000)");
            o.probeEvery = static_cast<int>(number);
        } else if (name == "--probe-node") {
            std::string node;
            if (!takeValue(node) || node.empty()) return fail("--probe-node needs a node name");
            o.probeNodes.push_back(node);
        } else if (name == "--probe-image") {
            std::string image;
            if (!takeValue(image) || image.empty()) return fail("--probe-image needs an image file name");
            o.probeImages.push_back(image);
        } else if (name == "--bot" && flag()) {
            o.bot = true;
        } else if (name == "--record") {
            if (!takeValue(o.record) || o.record.empty()) return fail("--record needs a file name");
        } else if (name == "--replay") {
            if (!takeValue(o.replay) || o.replay.empty()) return fail("--replay needs a file name");
        } else if (name == "--until-outcome" && flag()) {
            o.untilOutcome = true;
        } else if (name == "--dt") {
            std::string text;
            float dt = 0.0f;
            const bool read =
                takeValue(text) && !text.empty() &&
                std::from_chars(text.data(), text.data() + text.size(), dt).ptr == text.data() + text.size();
            if (!read || !(dt >= 1e-4f && dt <= 0.1f))
                return fail("--dt needs a frame time from 0.0001 to 0.1 seconds");
            o.dt = dt;
        } else {
            return fail("unknown option " + args[i] + " (see --help)");
        }
    }
    if (!o.script.empty() && o.screenshot.empty()) return fail("--script needs --screenshot");
    if (o.probeEvery > 0 && o.probe.empty()) return fail("--probe-every needs --probe");
    if (!o.record.empty() && !o.replay.empty()) return fail("--record and --replay cannot be used together");
    if (!o.replay.empty() && (o.bot || o.wantsBattle())) {
        return fail("--replay takes its battle from the file (no --bot or battle options)");
    }
    if (o.untilOutcome && (o.screenshot.empty() || !o.wantsBattleRun())) {
        return fail("--until-outcome needs --screenshot and --bot, --record or --replay");
    }
    return result;
}

std::string desktopUsage()
{
    return std::string(
               "usage: vellmoor [options]\n"
               "\n"
               "Opens the game in a window. Without battle options it starts on the start screen.\n"
               "\n"
               "  --content DIR        the game's content folder (default: content/ next to the program)\n"
               "  --data DIR           where the save data lives (default: the user's data folder)\n"
               "  --width N            window width in pixels (default 1280)\n"
               "  --height N           window height in pixels (default 720)\n"
               "  --fullscreen         full screen on the desktop's resolution (F11 toggles)\n"
               "  --zone N             open straight into a battle of zone N (from 1)\n"
               "  --stage N            ... stage N of the zone (from 1)\n"
               "  --difficulty D       ... at ") +
           SelectionNames::listDifficulties(", ") +
           "\n"
           "  --hero NAME          ... with this hero (" +
           SelectionNames::listHeroes(", ") +
           ", or 0-4)\n"
           "  --ally NAME          ... with this ally (" +
           SelectionNames::listAllies(", ") + ", or none)\n" +
           "  --level N            ... with the hero at level N (1-100; stored as the hero's level)\n"
           "  --seed N             seed of the game's random numbers\n"
           "  --debug-boxes        outline body and attack boxes (F1 toggles)\n"
           "  --debug-keys         in battle, Space wins and Enter loses the stage at once (for testing)\n"
           "  --showcase           a renderer test scene instead of the game\n"
           "  --screenshot FILE    run --frames frames at a fixed 1/60 s, write FILE (PNG), exit\n"
           "  --frames N           frames to run before the screenshot (default 120)\n"
           "  --bot                open the battle and let the game's bot play the hero\n"
           "  --record FILE        open the battle and write its inputs (the bot's or yours) to FILE\n"
           "  --replay FILE        play the battle of a replay file with its inputs\n"
           "  --dt SECONDS         fixed frame time of --bot, --record and --replay battles (default 1/60)\n"
           "                       (these print the battle's summary at its outcome, as vellmoor-sim does,\n"
           "                       and keep the save in a temporary folder unless --data is given)\n"
           "  --until-outcome      with --screenshot: stop at the battle's outcome, --frames is the limit\n"
           "  --probe FILE         with --screenshot: write where each skeleton (and each node named by\n"
           "                       --probe-node NAME, each sprite of --probe-image FILE) lands on the\n"
           "                       picture, one line each, for tests\n"
           "  --probe-every N      with --probe: probe every N-th frame too (each block after a line\n"
           "                       \"frame K\"; the frames between are run without being drawn)\n"
           "  --script FILE        with --screenshot: first play the touches, keys, waits and extra\n"
           "                       screenshots listed in FILE (one command a line, see the README)\n"
           "  --help               this text\n";
}

}  // namespace desktop
