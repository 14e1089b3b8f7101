/*
 * Holds the combat tuning values as plain globals and fills them from one property list, and maps
 * player and ally types to name stems. load() has to succeed before combat code reads the values;
 * until then they hold the initial ones set here. The name lookups do not depend on load().
 */
#include "game/common/Commons.h"

#include <array>

#include "engine/io/FileUtils.h"
#include "game/services/StrictReader.h"

namespace vellmoor {

namespace Commons {

int AttackedMove = 0;
int BlockMove = 0;
int FallMove = 0;
int EvadeMove = 0;
float AttackJumpStart = 0.0f;
float AttackJumpEnd = 0.0f;
float WaitForNextAttack = 0.0f;
int CollectibleDropRate = 0;
float EnemyExpParam1 = 0.0f;
float EnemyExpParam2 = 0.0f;
float EnemyGoldParam1 = 0.0f;
float EnemyGoldParam2 = 0.0f;
int AttackMove = 0;
float TimeScaleNormalAtk = 1.0f;
float TimeScaleSkill = 1.0f;
float TimeScaleDash = 1.0f;

void load()
{
    const engine::PropertyMap map = engine::FileUtils::shared().readPropertyMap(_file);
    const StrictReader read(map, _file);

    // Everything is read before anything is set, so a bad file changes nothing.
    const int attackedMove = read.getInt("AttackedMove");
    const int blockMove = read.getInt("BlockMove");
    const int fallMove = read.getInt("FallMove");
    const int evadeMove = read.getInt("EvadeMove");
    const float attackJumpStart = read.getFloat("AttackJumpStart");
    const float attackJumpEnd = read.getFloat("AttackJumpEnd");
    const float waitForNextAttack = read.getFloat("WaitForNextAttack");
    const int collectibleDropRate = read.getInt("CollectibleDropRate");
    const float enemyExpParam1 = read.getFloat("EnemyExpParam1");
    const float enemyExpParam2 = read.getFloat("EnemyExpParam2");
    const float enemyGoldParam1 = read.getFloat("EnemyGoldParam1");
    const float enemyGoldParam2 = read.getFloat("EnemyGoldParam2");
    const int attackMove = read.getInt("AttackMove");
    const float timeScaleNormalAtk = read.getFloat("TimeScaleNormalAtk");
    const float timeScaleSkill = read.getFloat("TimeScaleSkill");
    const float timeScaleDash = read.getFloat("TimeScaleDash");

    // Only int and float assignments from here on, so nothing can throw between the first and the
    // last. A new value needs its read above this point and its assignment below it.
    AttackedMove = attackedMove;
    BlockMove = blockMove;
    FallMove = fallMove;
    EvadeMove = evadeMove;
    AttackJumpStart = attackJumpStart;
    AttackJumpEnd = attackJumpEnd;
    WaitForNextAttack = waitForNextAttack;
    CollectibleDropRate = collectibleDropRate;
    EnemyExpParam1 = enemyExpParam1;
    EnemyExpParam2 = enemyExpParam2;
    EnemyGoldParam1 = enemyGoldParam1;
    EnemyGoldParam2 = enemyGoldParam2;
    AttackMove = attackMove;
    TimeScaleNormalAtk = timeScaleNormalAtk;
    TimeScaleSkill = timeScaleSkill;
    TimeScaleDash = timeScaleDash;
}

namespace {

// Function-local, so that tables of other files may be built from them at start-up.
const std::array<std::string, PlayerTypeCount>& playerNames()
{
    // Indexed by the PlayerType value, so the order must follow the enum. A name left out would
    // leave an empty string at the end of the array.
    static const std::array<std::string, PlayerTypeCount> names = {"swordman", "warrius", "mage", "blade-dancer",
                                                                   "archer"};
    return names;
}

const std::array<std::string, AllyTypeCount>& allyNames()
{
    static const std::array<std::string, AllyTypeCount> names = {"ally-archer", "ally-mage", "ally-tanker"};
    return names;
}

const std::string& noName()
{
    // The lookups return references, so the empty result must be an object that outlives the call.
    static const std::string name;
    return name;
}

}  // namespace

const std::string& getPlayerName(PlayerType type)
{
    // Compared as an int so that a value cast from bad data, negative or too large, gives the
    // empty name instead of reading outside the table. Value 2 gives "mage"; PlayerTypeCount gives
    // the empty name.
    const int index = static_cast<int>(type);
    return index >= 0 && index < PlayerTypeCount ? playerNames()[static_cast<std::size_t>(index)] : noName();
}

const std::string& getAllyName(AllyType type)
{
    // Same bounds rule as getPlayerName, but over the ally table: value 1 gives "ally-mage".
    const int index = static_cast<int>(type);
    return index >= 0 && index < AllyTypeCount ? allyNames()[static_cast<std::size_t>(index)] : noName();
}

}  // namespace Commons

}  // namespace vellmoor
