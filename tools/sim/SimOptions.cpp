#include "tools/sim/SimOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace vellmoor::sim {

namespace {

bool toInt(const std::string& text, long& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end != nullptr && *end == '\0';
}

bool toFloat(const std::string& text, float& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtof(text.c_str(), &end);
    return errno == 0 && end != nullptr && *end == '\0' && std::isfinite(out);
}

int indexOf(const std::string& text, std::initializer_list<const char*> names)
{
    int i = 0;
    for (const char* name : names) {
        if (text == name) return i;
        ++i;
    }
    long number = 0;
    if (toInt(text, number) && number >= 0 && number < static_cast<long>(names.size())) return static_cast<int>(number);
    return -1;
}

}  // namespace

const char* usageText()
{
    return "usage: vellmoor-sim [--content DIR] [--zone N] [--stage N] [--difficulty easy|hard|insane]\n"
           "                    [--hero swordman|warrius|mage|blade-dancer|archer] [--ally none]\n"
           "                    [--seed N] [--dt SECONDS] [--max-seconds SECONDS] [--json] [--trace]\n"
           "                    [--expect won|lost|any]\n";
}

std::optional<SimOptions> parseOptions(const std::vector<std::string>& args, std::string& error)
{
    SimOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            o.json = true;
            continue;
        }
        if (arg == "--trace") {
            o.trace = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = arg.rfind("--", 0) == 0 ? arg + ": value missing" : "unknown argument " + arg;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        long number = 0;
        if (arg == "--content") {
            o.content = value;
        } else if (arg == "--zone" || arg == "--stage") {
            if (!toInt(value, number) || number < 1 || number > 99) {
                error = arg + ": " + value + " is not a number from 1";
                return std::nullopt;
            }
            (arg == "--zone" ? o.zone : o.stage) = static_cast<int>(number);
        } else if (arg == "--difficulty") {
            o.difficulty = indexOf(value, {"easy", "hard", "insane"});
            if (o.difficulty < 0) {
                error = "--difficulty: " + value + " is not easy, hard or insane";
                return std::nullopt;
            }
        } else if (arg == "--hero") {
            o.hero = indexOf(value, {"swordman", "warrius", "mage", "blade-dancer", "archer"});
            if (o.hero < 0) {
                error = "--hero: no hero " + value;
                return std::nullopt;
            }
        } else if (arg == "--ally") {
            if (value == "none") {
                o.ally = -1;
            } else {
                o.ally = indexOf(value, {"ally-archer", "ally-mage", "ally-tanker"});
                if (o.ally < 0) {
                    error = "--ally: no ally " + value;
                    return std::nullopt;
                }
            }
        } else if (arg == "--seed") {
            if (!toInt(value, number) || number < 0 || number > 0xffffffffL) {
                error = "--seed: " + value + " is not a number from 0 to 4294967295";
                return std::nullopt;
            }
            o.seed = static_cast<std::uint32_t>(number);
        } else if (arg == "--dt") {
            if (!toFloat(value, o.dt) || o.dt <= 0.0f || o.dt > 0.1f) {
                error = "--dt: " + value + " is not a frame time in (0, 0.1]";
                return std::nullopt;
            }
        } else if (arg == "--max-seconds") {
            if (!toFloat(value, o.maxSeconds) || o.maxSeconds <= 0.0f) {
                error = "--max-seconds: " + value + " is not a positive number";
                return std::nullopt;
            }
        } else if (arg == "--expect") {
            if (value != "won" && value != "lost" && value != "any") {
                error = "--expect: " + value + " is not won, lost or any";
                return std::nullopt;
            }
            o.expect = value;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace vellmoor::sim
