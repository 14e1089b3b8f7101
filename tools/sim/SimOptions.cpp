#include "tools/sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "game/play/SelectionNames.h"

namespace vellmoor::sim {

namespace {

// A decimal integer as a person types it: an optional minus and digits,
// nothing else (no space, no plus, no other base).
bool toInt(const std::string& text, long& out)
{
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out, 10);
    return !text.empty() && ec == std::errc() && at == end;
}

// A finite decimal number: digits with an optional minus, point and
// exponent (no space, no plus, no hexadecimal, no inf or nan).
bool toFloat(const std::string& text, float& out)
{
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
    return !text.empty() && ec == std::errc() && at == end && std::isfinite(out);
}

std::string formatNumber(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

bool isFlag(const std::string& arg)
{
    return arg == "--json" || arg == "--trace" || arg == "--help" || arg == "-h" || arg == "--campaign";
}

bool takesValue(const std::string& arg)
{
    static const char* const names[] = {"--content", "--zone",  "--stage",       "--difficulty", "--hero",   "--ally",
                                        "--level",   "--seed",  "--max-seconds", "--dt",         "--expect", "--record",
                                        "--replay",  "--zones", "--attempts",    "--stages"};
    for (const char* name : names) {
        if (arg == name) return true;
    }
    return false;
}

}  // namespace

BattleSelection SimOptions::defaultBattle()
{
    BattleSelection battle;
    battle.zone = 1;
    battle.stage = 1;
    battle.difficulty = 0;
    battle.hero = PlayerType::Swordman;
    battle.ally = BattleSelection::_noAlly;
    battle.seed = 1;
    return battle;
}

unsigned long long SimOptions::maxFrames() const
{
    // Both values are within their bounds, so the quotient is at most 8.64e8.
    return static_cast<unsigned long long>(maxSeconds / dt) + 1;
}

std::string usageText()
{
    return "usage: vellmoor-sim [--content DIR] [--zone N] [--stage N] [--difficulty " +
           SelectionNames::listDifficulties("|") + "]\n" + "                    [--hero " +
           SelectionNames::listHeroes("|") + "]\n" + "                    [--ally " + SelectionNames::listAllies("|") +
           "|none]\n" + "                    [--level 1-" + std::to_string(BattleSelection::_maxLevel) + "]\n" +
           "                    [--seed N] [--dt SECONDS] [--max-seconds SECONDS] [--json] [--trace]\n"
           "                    [--expect won|lost|any] [--record FILE | --replay FILE] [--help]\n"
           "       vellmoor-sim --campaign [--difficulty D] [--hero NAME] [--seed N] [--dt SECONDS]\n"
           "                    [--zones N] [--stages N] [--attempts N] [--max-seconds SECONDS] [--trace]\n"
           "                    [--content DIR]\n";
}

std::optional<SimOptions> parseOptions(const std::vector<std::string>& args, std::string& error)
{
    SimOptions o;
    BattleSelection& battle = o.battle;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (isFlag(arg)) {
            if (arg == "--json") o.json = true;
            if (arg == "--campaign") o.campaign = true;
            if (arg == "--trace") o.trace = true;
            if (arg == "--help" || arg == "-h") o.help = true;
            continue;
        }
        if (!takesValue(arg)) {
            error = (arg.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + arg;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = arg + ": value missing";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        long number = 0;
        if (arg == "--content") {
            o.content = value;
        } else if (arg == "--zone" || arg == "--stage") {
            if (!toInt(value, number) || number < 1 || number > 99) {
                error = arg + ": " + value + " is not a number from 1 to 99";
                return std::nullopt;
            }
            (arg == "--zone" ? battle.zone : battle.stage) = static_cast<int>(number);
        } else if (arg == "--difficulty") {
            battle.difficulty = SelectionNames::findDifficulty(value);
            if (!battle.difficulty) {
                error = "--difficulty: " + value + " is not " + SelectionNames::listDifficulties(", ");
                return std::nullopt;
            }
        } else if (arg == "--hero") {
            battle.hero = SelectionNames::findHero(value);
            if (!battle.hero) {
                error = "--hero: no hero " + value;
                return std::nullopt;
            }
        } else if (arg == "--ally") {
            battle.ally = SelectionNames::findAlly(value);
            if (!battle.ally) {
                error = "--ally: no ally " + value;
                return std::nullopt;
            }
        } else if (arg == "--level") {
            if (!toInt(value, number) || number < 1 || number > BattleSelection::_maxLevel) {
                error = "--level: " + value + " is not a hero level from 1 to " +
                        std::to_string(BattleSelection::_maxLevel);
                return std::nullopt;
            }
            battle.level = static_cast<int>(number);
        } else if (arg == "--seed") {
            if (!toInt(value, number) || number < 0 || number > 0xffffffffL) {
                error = "--seed: " + value + " is not a number from 0 to 4294967295";
                return std::nullopt;
            }
            battle.seed = static_cast<std::uint32_t>(number);
        } else if (arg == "--dt") {
            o.dtGiven = true;
            if (!toFloat(value, o.dt) || o.dt < SimOptions::_minDt || o.dt > SimOptions::_maxDt) {
                error = "--dt: " + value + " is not a frame time from " + formatNumber(SimOptions::_minDt) + " to " +
                        formatNumber(SimOptions::_maxDt) + " seconds";
                return std::nullopt;
            }
        } else if (arg == "--max-seconds") {
            if (!toFloat(value, o.maxSeconds) || o.maxSeconds <= 0.0f || o.maxSeconds > SimOptions::_maxSecondsLimit) {
                error = "--max-seconds: " + value + " is not a time above 0 and up to " +
                        formatNumber(SimOptions::_maxSecondsLimit) + " seconds";
                return std::nullopt;
            }
        } else if (arg == "--expect") {
            if (value != "won" && value != "lost" && value != "any") {
                error = "--expect: " + value + " is not won, lost or any";
                return std::nullopt;
            }
            o.expect = value;
        } else if (arg == "--zones" || arg == "--attempts" || arg == "--stages") {
            if (!toInt(value, number) || number < 1 || number > 99) {
                error = arg + ": " + value + " is not a number from 1 to 99";
                return std::nullopt;
            }
            (arg == "--zones" ? o.zones : arg == "--stages" ? o.stages : o.attempts) = static_cast<int>(number);
        } else if (arg == "--record") {
            o.record = value;
        } else if (arg == "--replay") {
            o.replayPath = value;
        }
    }
    if (!o.record.empty() && !o.replayPath.empty()) {
        error = "--record and --replay cannot be used together";
        return std::nullopt;
    }
    return o;
}

}  // namespace vellmoor::sim
