/*
 * Turns the text given for a hero, ally or difficulty into its index, and indices back into names.
 * The three lookups share findIn, which tries the names first and then a plain number. The list
 * functions draw on the same name functions as the lookups, so a listed name is also one that can
 * be found.
 */
#include "game/play/SelectionNames.h"

#include <array>
#include <charconv>

#include "game/common/Commons.h"
#include "game/common/Difficulty.h"
#include "game/play/BattleSelection.h"

namespace vellmoor {

namespace SelectionNames {

namespace {

const std::array<std::string, DifficultyCount> _difficultyNames = {"easy", "hard", "insane"};
const std::string _noName;

// A whole number 0 <= n < count written alone, or -1.
int numberBelow(const std::string& text, int count)
{
    // from_chars skips no spaces, takes no plus sign and may stop early, so ptr must reach the
    // end: with count 3, "2" gives 2, while "2x", "+2", "3" and "" all give -1.
    int value = -1;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0 || value >= count) return -1;
    return value;
}

// Names are compared exactly, case included, and win over numbers; of two equal names the lower
// index is returned.
template <typename NameOf>
int findIn(const std::string& text, int count, NameOf nameOf)
{
    for (int i = 0; i < count; ++i) {
        if (nameOf(i) == text) return i;
    }
    return numberBelow(text, count);
}

template <typename NameOf>
std::string join(int count, const std::string& separator, NameOf nameOf)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += separator;
        out += nameOf(i);
    }
    return out;
}

const std::string& heroName(int i) { return Commons::getPlayerName(static_cast<PlayerType>(i)); }
const std::string& allyName(int i) { return Commons::getAllyName(static_cast<AllyType>(i)); }

}  // namespace

std::optional<PlayerType> findHero(const std::string& text)
{
    const int found = findIn(text, PlayerTypeCount, heroName);
    if (found < 0) return std::nullopt;
    return static_cast<PlayerType>(found);
}

std::optional<int> findAlly(const std::string& text)
{
    if (text == "none") return BattleSelection::_noAlly;
    const int found = findIn(text, AllyTypeCount, allyName);
    if (found < 0) return std::nullopt;
    return found;
}

std::optional<int> findDifficulty(const std::string& text)
{
    // The name table is indexed by difficulty, so the build stops if the insane index is no longer
    // the last one.
    static_assert(Difficulty::_insaneIndex + 1 == DifficultyCount);
    const int found = findIn(text, DifficultyCount, getDifficultyName);
    if (found < 0) return std::nullopt;
    return found;
}

const std::string& getDifficultyName(int difficulty)
{
    return difficulty >= 0 && difficulty < DifficultyCount ? _difficultyNames[static_cast<std::size_t>(difficulty)]
                                                           : _noName;
}

std::string listHeroes(const std::string& separator) { return join(PlayerTypeCount, separator, heroName); }
std::string listAllies(const std::string& separator) { return join(AllyTypeCount, separator, allyName); }
std::string listDifficulties(const std::string& separator)
{
    return join(DifficultyCount, separator, getDifficultyName);
}

}  // namespace SelectionNames

}  // namespace vellmoor
