/*
 * Turns the command line into a SimOptions, or into a one-line reason why it cannot. parseOptions
 * walks the arguments once: flags go to readFlag, while an option with a value is offered to
 * readBattleValue and then to readRunValue, whose Read result says whether to go on or stop. An
 * option's name stands both in isFlag or takesValue and in the reader that stores it, so a new
 * option has to be added in both places. The usage text and the error messages take the names of
 * difficulties from SelectionNames, which also looks them up.
 */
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
    // Parsing stops at the first character that does not fit, so "12x" ends before the x and fails
    // the last test. By then out may already hold 12, so callers read it only after true.
    return !text.empty() && ec == std::errc() && at == end;
}

// A finite decimal number: digits with an optional minus, point and
// exponent (no space, no plus, no hexadecimal, no inf or nan).
bool toFloat(const std::string& text, float& out)
{
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
    // from_chars accepts "inf" and "nan" in this format. A nan would also pass a caller's range
    // test, since it is neither below the minimum nor above the maximum.
    return !text.empty() && ec == std::errc() && at == end && std::isfinite(out);
}

std::string formatNumber(float value)
{
    char text[32];
    // Six significant digits at most, without trailing zeros: the limits come out as 0.0001, 0.1
    // and 86400.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

bool isFlag(const std::string& arg)
{
    return arg == "--json" || arg == "--trace" || arg == "--help" || arg == "-h" || arg == "--campaign";
}

// A name listed here that neither reader handles would be passed over with its value and without
// an error.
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

namespace {

// What an option reader made of an option and its value.
enum class Read { NotMine, Taken, Failed };

// Lets a reader set the reason and stop in a single return statement.
Read failed(std::string& error, const std::string& message)
{
    error = message;
    return Read::Failed;
}

// The battle's choices: where, at which difficulty, with whom, the seed.
Read readBattleValue(const std::string& arg, const std::string& value, BattleSelection& battle, std::string& error)
{
    long number = 0;
    if (arg == "--zone" || arg == "--stage") {
        if (!toInt(value, number) || number < 1 || number > 99) {
            return failed(error, arg + ": " + value + " is not a number from 1 to 99");
        }
        (arg == "--zone" ? battle.zone : battle.stage) = static_cast<int>(number);
    } else if (arg == "--difficulty") {
        battle.difficulty = SelectionNames::findDifficulty(value);
        // Asks whether a value was found, not whether it is zero, so difficulty 0 is accepted.
        if (!battle.difficulty) {
            return failed(error, "--difficulty: " + value + " is not " + SelectionNames::listDifficulties(", "));
        }
    } else if (arg == "--hero") {
        battle.hero = SelectionNames::findHero(value);
        if (!battle.hero) return failed(error, "--hero: no hero " + value);
    } else if (arg == "--ally") {
        battle.ally = SelectionNames::findAlly(value);
        if (!battle.ally) return failed(error, "--ally: no ally " + value);
    } else if (arg == "--level") {
        if (!toInt(value, number) || number < 1 || number > BattleSelection::_maxLevel) {
            return failed(error, "--level: " + value + " is not a hero level from 1 to " +
                                     std::to_string(BattleSelection::_maxLevel));
        }
        battle.level = static_cast<int>(number);
    } else if (arg == "--seed") {
        // The range is that of 32 bits without a sign, so the cast below keeps the number as
        // typed.
        if (!toInt(value, number) || number < 0 || number > 0xffffffffL) {
            return failed(error, "--seed: " + value + " is not a number from 0 to 4294967295");
        }
        battle.seed = static_cast<std::uint32_t>(number);
    } else {
        return Read::NotMine;
    }
    return Read::Taken;
}

// How the run plays: the frame time, the limits, the campaign's reach, the
// files and what to expect.
Read readRunValue(const std::string& arg, const std::string& value, SimOptions& o, std::string& error)
{
    long number = 0;
    if (arg == "--content") {
        o.content = value;
    } else if (arg == "--dt") {
        // Tells a typed frame time from the default, even when both are equal: a campaign uses its
        // own 0.05 unless this is set.
        o.dtGiven = true;
        // The number is parsed straight into o.dt, so a refused one may stay there; parseOptions
        // then drops the whole SimOptions. Both bounds are themselves allowed.
        if (!toFloat(value, o.dt) || o.dt < SimOptions::_minDt || o.dt > SimOptions::_maxDt) {
            return failed(error, "--dt: " + value + " is not a frame time from " + formatNumber(SimOptions::_minDt) +
                                     " to " + formatNumber(SimOptions::_maxDt) + " seconds");
        }
    } else if (arg == "--max-seconds") {
        if (!toFloat(value, o.maxSeconds) || o.maxSeconds <= 0.0f || o.maxSeconds > SimOptions::_maxSecondsLimit) {
            return failed(error, "--max-seconds: " + value + " is not a time above 0 and up to " +
                                     formatNumber(SimOptions::_maxSecondsLimit) + " seconds");
        }
    } else if (arg == "--expect") {
        if (value != "won" && value != "lost" && value != "any") {
            return failed(error, "--expect: " + value + " is not won, lost or any");
        }
        o.expect = value;
    } else if (arg == "--zones" || arg == "--attempts" || arg == "--stages") {
        // The 0 that stands for all zones or all stages is the default and cannot be typed.
        if (!toInt(value, number) || number < 1 || number > 99) {
            return failed(error, arg + ": " + value + " is not a number from 1 to 99");
        }
        (arg == "--zones" ? o.zones : arg == "--stages" ? o.stages : o.attempts) = static_cast<int>(number);
    } else if (arg == "--record") {
        // The path is only stored here. An empty one counts as the option not being given, because
        // later tests ask whether the string is empty.
        o.record = value;
    } else if (arg == "--replay") {
        o.replayPath = value;
    } else {
        return Read::NotMine;
    }
    return Read::Taken;
}

void readFlag(const std::string& arg, SimOptions& o)
{
    if (arg == "--json") o.json = true;
    if (arg == "--campaign") o.campaign = true;
    if (arg == "--trace") o.trace = true;
    if (arg == "--help" || arg == "-h") o.help = true;
}

}  // namespace

std::optional<SimOptions> parseOptions(const std::vector<std::string>& args, std::string& error)
{
    SimOptions o;
    // An option given twice keeps its last value. Help does not end the loop, so a mistake after
    // it is still reported.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (isFlag(arg)) {
            readFlag(arg, o);
            continue;
        }
        if (!takesValue(arg)) {
            // Only an argument that begins with a dash is called an option; a stray word or an
            // empty argument is called unexpected.
            error = (arg.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + arg;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = arg + ": value missing";
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like: "--hero --json" looks for a hero
        // named --json, and "--seed -5" gets as far as the range test.
        const std::string& value = args[++i];
        Read read = readBattleValue(arg, value, o.battle, error);
        // Only NotMine passes the option on, so a failure in the first reader keeps its reason.
        if (read == Read::NotMine) read = readRunValue(arg, value, o, error);
        if (read == Read::Failed) return std::nullopt;
    }
    // Tested after the loop because the two options may come in either order.
    if (!o.record.empty() && !o.replayPath.empty()) {
        error = "--record and --replay cannot be used together";
        return std::nullopt;
    }
    return o;
}

}  // namespace vellmoor::sim
