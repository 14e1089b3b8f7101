#include "game/common/StatsManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/ContentError.h"
#include "engine/io/FileUtils.h"
#include "game/services/StrictReader.h"

namespace vellmoor {

namespace {

const char* const _characterBasesFile = "stats/character-bases.plist";
const char* const _characterLevelUpsFile = "stats/character-level-ups.plist";
const char* const _allyBasesFile = "stats/ally-bases.plist";
const char* const _allyLevelUpsFile = "stats/ally-level-ups.plist";
const char* const _enemiesFile = "stats/enemies.plist";

// Lets the getters return a reference even when there is no record. The object is static, so it
// outlives reset().
const Stats& emptyStats()
{
    static const Stats empty;
    return empty;
}

// Truncation towards zero that stays defined for any double.
int truncToInt(double value)
{
    // NaN fails both range tests below, so it has to be caught before the cast.
    if (std::isnan(value)) return 0;
    // A double holds both int limits exactly, so these bounds are not rounded.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// base + growth% per level step, rounded half up, in single precision.
int grown(float base, float growth, float step)
{
    // Growth is linear on the base, not compounded: base 200, growth 5 and step 3 give 200 + 30 +
    // 0.5, so 230. A half goes up: base 50, growth 5 and step 1 give 52.5 + 0.5 = 53. Regrouping
    // the float operations can shift results that lie near a whole number.
    const float value = base + (growth * step * base) / 100.0f + 0.5f;
    return truncToInt(static_cast<double>(value));
}

const engine::PropertyVector& requireArray(const engine::PropertyValue& root, const std::string& file)
{
    if (root.getType() != engine::PropertyValue::Type::Vector) {
        throw engine::ContentError(
            file, "", std::string("root is ") + engine::propertyTypeName(root.getType()) + ", not an array");
    }
    return root.asVector();
}

const engine::PropertyMap& requireItem(const engine::PropertyVector& items, std::size_t index, const std::string& file)
{
    const engine::PropertyValue& item = items[index];
    if (item.getType() != engine::PropertyValue::Type::Map) {
        throw engine::ContentError(file, "[" + std::to_string(index) + "]", "expected dict");
    }
    return item.asMap();
}

}  // namespace

std::unique_ptr<StatsManager> StatsManager::_instance;

StatsManager& StatsManager::getInstance()
{
    if (!_instance) {
        // The constructor is private, so std::make_unique could not call it.
        _instance.reset(new StatsManager());
    }
    return *_instance;
}

// Destroys the instance, so references from getInstance() and the getters dangle afterwards. The
// next getInstance() makes an unloaded one that needs load() again.
void StatsManager::reset() { _instance.reset(); }

std::vector<Stats> StatsManager::buildLevelTable(const engine::PropertyMap& base, const std::string& baseFile,
                                                 const engine::PropertyMap& levelUp, const std::string& levelUpFile)
{
    const StrictReader growth(levelUp, levelUpFile);
    const auto gHp = static_cast<float>(growth.getInt("hp"));
    const auto gAtk = static_cast<float>(growth.getInt("atk"));
    const auto gDef = static_cast<float>(growth.getInt("def"));
    const auto addParam = static_cast<float>(growth.getInt("addParam"));
    const auto mulParam = static_cast<float>(growth.getInt("mulParam"));
    const float powParam = growth.getFloat("powParam");

    const StrictReader bases(base, baseFile);
    const auto bHp = static_cast<float>(bases.getInt("hp"));
    const auto bAtk = static_cast<float>(bases.getInt("atk"));
    const auto bDef = static_cast<float>(bases.getInt("def"));

    std::vector<Stats> table;
    table.reserve(_maxLevel);
    for (int i = 0; i < _maxLevel; ++i) {
        const auto step = static_cast<float>(i);
        const float m = step * mulParam;
        const double exp = static_cast<double>(addParam) +
                           static_cast<double>(m) * std::pow(static_cast<double>(i), static_cast<double>(powParam)) +
                           0.5;
        Stats stats;
        // A level-1 record never depends on the exponent (0 x pow(0, p)).
        stats.addValue("exp",
                       std::to_string(i == 0 ? truncToInt(static_cast<double>(addParam) + 0.5) : truncToInt(exp)));
        stats.addValue("hp", std::to_string(grown(bHp, gHp, step)));
        stats.addValue("atk", std::to_string(grown(bAtk, gAtk, step)));
        stats.addValue("def", std::to_string(grown(bDef, gDef, step)));
        stats.addValue("spd", "350");
        table.push_back(std::move(stats));
    }
    return table;
}

std::vector<std::vector<Stats>> StatsManager::loadClassTables(const std::string& baseFile,
                                                              const std::string& levelUpFile, int classCount)
{
    const engine::FileUtils& files = engine::FileUtils::shared();
    const engine::PropertyMap levelUp = files.readPropertyMap(levelUpFile);
    const engine::PropertyValue root = files.readPropertyList(baseFile);
    const engine::PropertyVector& items = requireArray(root, baseFile);
    if (items.size() < static_cast<std::size_t>(classCount)) {
        throw engine::ContentError(
            baseFile, "", "expected " + std::to_string(classCount) + " classes, found " + std::to_string(items.size()));
    }
    std::vector<std::vector<Stats>> tables;
    for (std::size_t i = 0; i < static_cast<std::size_t>(classCount); ++i) {
        tables.push_back(buildLevelTable(requireItem(items, i, baseFile), baseFile, levelUp, levelUpFile));
    }
    return tables;
}

std::vector<std::vector<Stats>> StatsManager::loadEnemyTable(const std::string& file)
{
    const engine::PropertyValue root = engine::FileUtils::shared().readPropertyList(file);
    const engine::PropertyVector& items = requireArray(root, file);
    std::vector<std::vector<Stats>> table(EnemyTypeCount);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const engine::PropertyMap& item = requireItem(items, i, file);
        const int type = StrictReader(item, file).getInt("type");
        if (type < 0 || type >= EnemyTypeCount) {
            throw engine::ContentError(
                file, "type",
                "enemy kind " + std::to_string(type) + " of entry " + std::to_string(i) + " is not 0 to 22");
        }
        Stats stats;
        for (const auto& [key, value] : item) {
            if (key != "name" && key != "type") {
                stats.addValue(key, value.asString());
            }
        }
        table[static_cast<std::size_t>(type)].push_back(std::move(stats));
    }
    return table;
}

void StatsManager::load()
{
    if (_loaded) {
        return;
    }
    // Everything is read into locals first. If the enemy file throws, the members stay empty and
    // _loaded stays false, so a later load() tries again.
    auto players = loadClassTables(_characterBasesFile, _characterLevelUpsFile, PlayerTypeCount);
    auto allies = loadClassTables(_allyBasesFile, _allyLevelUpsFile, AllyTypeCount);
    auto enemies = loadEnemyTable(_enemiesFile);
    _playerStats = std::move(players);
    _allyStats = std::move(allies);
    _enemyStats = std::move(enemies);
    _loaded = true;
}

const Stats& StatsManager::getPlayerStats(PlayerType type, int level) const
{
    const auto index = static_cast<std::size_t>(static_cast<int>(type));
    // Before load() the table has size 0, so each type ends here.
    if (static_cast<int>(type) < 0 || index >= _playerStats.size()) {
        return emptyStats();
    }
    // Differs from the allies: level 0 gives index 99 here, not index 0.
    if (level < 1 || level > _maxLevel) {
        level = _maxLevel;
    }
    return _playerStats[index][static_cast<std::size_t>(level - 1)];
}

const Stats& StatsManager::getAllyStats(AllyType type, int level) const
{
    const auto index = static_cast<std::size_t>(static_cast<int>(type));
    if (static_cast<int>(type) < 0 || index >= _allyStats.size()) {
        return emptyStats();
    }
    // Level 0 gives index 0 and level 250 gives index 99.
    level = std::clamp(level, 1, _maxLevel);
    return _allyStats[index][static_cast<std::size_t>(level - 1)];
}

const Stats& StatsManager::getEnemyStats(EnemyType type, unsigned index) const
{
    const auto kind = static_cast<std::size_t>(static_cast<int>(type));
    // The emptiness test also guards front() below, which needs at least one variant.
    if (static_cast<int>(type) < 0 || kind >= _enemyStats.size() || _enemyStats[kind].empty()) {
        return emptyStats();
    }
    const std::vector<Stats>& variants = _enemyStats[kind];
    return index < variants.size() ? variants[index] : variants.front();
}

// Indices below this count name distinct entries for getEnemyStats: with 3 variants, 0 to 2 are
// distinct and 3 gives variant 0 again.
std::size_t StatsManager::getEnemyVariantCount(EnemyType type) const
{
    const auto kind = static_cast<std::size_t>(static_cast<int>(type));
    if (static_cast<int>(type) < 0 || kind >= _enemyStats.size()) {
        return 0;
    }
    return _enemyStats[kind].size();
}

}  // namespace vellmoor
