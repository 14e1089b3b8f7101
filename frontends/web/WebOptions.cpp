/*
 * Turns the page's query into options in one left-to-right pass. The text is cut at each '&', a
 * pair at its first '=', and both halves are unescaped before the name picks a branch. Numbers go
 * through a range-checked reader, hero, ally and difficulty through name lookups, and the first
 * refused value ends the pass with an error line. The result is filled in as the pairs are read,
 * so it may be half set after a failure, and an option given twice keeps its last value.
 */
#include "frontends/web/WebOptions.h"

#include <charconv>
#include <cstdlib>

#include "game/play/SelectionNames.h"

namespace web {

namespace {

// "%41" and "+" as a browser writes them.
std::string decoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size()) {
            int value = 0;
            const auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
            // Both digits must be used up: "%2B" gives 43, a literal '+', while "%4G" stops after
            // one digit and keeps its '%' as plain text.
            if (ec == std::errc() && end == text.data() + i + 3) {
                out += static_cast<char>(value);
                i += 2;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

bool readInt(const std::string& text, int low, int high, int& out)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "12a", and a number too big for int comes back
    // as an error code; `out` is written only on success.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

bool WebOptions::parse(const std::string& query, WebOptions& out, std::string& error)
{
    std::string rest = query;
    if (!rest.empty() && rest.front() == '?') rest.erase(0, 1);
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const std::string pair = rest.substr(0, amp);
        rest = amp == std::string::npos ? std::string() : rest.substr(amp + 1);
        if (pair.empty()) continue;
        const auto eq = pair.find('=');
        // Decoding waits until the pair is cut, so an escaped "%26" or "%3D" stays inside its
        // value. A bare "bot" has an empty value, which is not "0" and so switches it on.
        const std::string name = decoded(pair.substr(0, eq));
        const std::string value = eq == std::string::npos ? std::string() : decoded(pair.substr(eq + 1));
        int number = 0;
        bool fine = true;
        if (name == "bot") {
            out.bot = value != "0";
        } else if (name == "debug-keys") {
            out.debugKeys = value != "0";
        } else if (name == "zone" || name == "stage") {
            fine = readInt(value, 1, 1000, number);
            (name == "zone" ? out.battle.zone : out.battle.stage) = number;
        } else if (name == "level") {
            fine = readInt(value, 1, vellmoor::BattleSelection::_maxLevel, number);
            out.battle.level = number;
        } else if (name == "seed") {
            fine = readInt(value, 0, 2147483647, number);
            out.battle.seed = static_cast<std::uint32_t>(number);
        } else if (name == "bench") {
            fine = readInt(value, 1, 1000, number);
            out.bench = number;
        } else if (name == "speed") {
            fine = readInt(value, 1, 1000, number);
            out.speed = number;
        } else if (name == "dt") {
            const double dt = std::atof(value.c_str());
            // Text that is no number reads as 0 and falls below the range; "1/60" reads as 1 and
            // is above it.
            fine = dt >= 0.0001 && dt <= 0.1;
            out.dt = static_cast<float>(dt);
        } else if (name == "hero") {
            const auto hero = vellmoor::SelectionNames::findHero(value);
            fine = hero.has_value();
            if (fine) out.battle.hero = *hero;
        } else if (name == "ally") {
            const auto ally = vellmoor::SelectionNames::findAlly(value);
            fine = ally.has_value();
            if (fine) out.battle.ally = *ally;
        } else if (name == "difficulty") {
            const auto difficulty = vellmoor::SelectionNames::findDifficulty(value);
            fine = difficulty.has_value();
            if (fine) out.battle.difficulty = *difficulty;
        }
        if (!fine) {
            error = "the page option " + name + "=" + value + " cannot be read";
            return false;
        }
    }
    return true;
}

}  // namespace web
