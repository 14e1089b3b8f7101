/*
 * Keeps the combat tuning and the names of the player and ally classes. load replaces the contents
 * of the one stored Tuning, and tuning returns a reference to that same object, so a reference
 * taken earlier shows the new values afterwards. Names are found by using the enum's value as an
 * index into a table.
 */
#include "game/common/Commons.h"

#include <array>

#include "engine/io/FileUtils.h"
#include "game/services/StrictReader.h"

namespace vellmoor {

namespace Commons {

namespace {

Tuning& stored()
{
    // Built on the first call, so it can be used during static initialisation. Later writes take
    // no lock, so load must not run while another thread reads.
    static Tuning values;
    return values;
}

Tuning readTuning(const StrictReader& read)
{
    Tuning t;
    t.AttackedMove = read.getInt("AttackedMove");
    t.BlockMove = read.getInt("BlockMove");
    t.FallMove = read.getInt("FallMove");
    t.EvadeMove = read.getInt("EvadeMove");
    t.AttackJumpStart = read.getFloat("AttackJumpStart");
    t.AttackJumpEnd = read.getFloat("AttackJumpEnd");
    t.WaitForNextAttack = read.getFloat("WaitForNextAttack");
    t.CollectibleDropRate = read.getInt("CollectibleDropRate");
    t.EnemyExpParam1 = read.getFloat("EnemyExpParam1");
    t.EnemyExpParam2 = read.getFloat("EnemyExpParam2");
    t.EnemyGoldParam1 = read.getFloat("EnemyGoldParam1");
    t.EnemyGoldParam2 = read.getFloat("EnemyGoldParam2");
    t.AttackMove = read.getInt("AttackMove");
    t.TimeScaleNormalAtk = read.getFloat("TimeScaleNormalAtk");
    t.TimeScaleSkill = read.getFloat("TimeScaleSkill");
    t.TimeScaleDash = read.getFloat("TimeScaleDash");
    return t;
}

}  // namespace

const Tuning& tuning() { return stored(); }

void load()
{
    const engine::PropertyMap map = engine::FileUtils::shared().readPropertyMap(_file);
    // Everything is read before anything is set, so a bad file changes nothing.
    stored() = readTuning(StrictReader(map, _file));
}

namespace {

// Function-local, so that tables of other files may be built from them at start-up.
const std::array<std::string, PlayerTypeCount>& playerNames()
{
    // The order must follow the values of PlayerType, as the value is the index. A missing name at
    // the end would still compile and leave an empty string.
    static const std::array<std::string, PlayerTypeCount> names = {"swordman", "warrius", "mage", "blade-dancer",
                                                                   "archer"};
    return names;
}

const std::array<std::string, AllyTypeCount>& allyNames()
{
    // Indexed by the value of AllyType, so a new kind needs its name at the matching place.
    static const std::array<std::string, AllyTypeCount> names = {"ally-archer", "ally-mage", "ally-tanker"};
    return names;
}

const std::string& noName()
{
    // Static because callers receive a reference, which a local string would leave dangling.
    static const std::string name;
    return name;
}

}  // namespace

const std::string& getPlayerName(PlayerType type)
{
    const int index = static_cast<int>(type);
    // An index outside the table, such as -1 or PlayerTypeCount, gives the empty name instead of
    // reading beyond the array.
    return index >= 0 && index < PlayerTypeCount ? playerNames()[static_cast<std::size_t>(index)] : noName();
}

const std::string& getAllyName(AllyType type)
{
    const int index = static_cast<int>(type);
    return index >= 0 && index < AllyTypeCount ? allyNames()[static_cast<std::size_t>(index)] : noName();
}

}  // namespace Commons

}  // namespace vellmoor
