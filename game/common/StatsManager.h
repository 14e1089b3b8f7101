#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/PropertyValue.h"
#include "game/common/GameTypes.h"
#include "game/common/Stats.h"

namespace vellmoor {

// The stat tables of every fighter: heroes and allies for levels 1 to 100,
// built from base values and growth parameters, and the enemy variants as
// they stand in "stats/enemies.plist".
class StatsManager {
public:
    static constexpr int _maxLevel = 100;

    static StatsManager& getInstance();
    // Drops the tables so the next load reads the files again. For tests and
    // tools.
    static void reset();

    // Builds all tables once; later calls do nothing. A missing file, key or
    // malformed entry throws engine::ContentError and leaves the tables empty.
    void load();
    bool isLoaded() const { return _loaded; }

    // A level outside 1 to 100 gives the level-100 record.
    const Stats& getPlayerStats(PlayerType type, int level) const;
    // Levels are clamped to 1 to 100.
    const Stats& getAllyStats(AllyType type, int level) const;
    // Variant index of that kind; an index past the last variant gives
    // variant 0, a kind without variants an empty record.
    const Stats& getEnemyStats(EnemyType type, unsigned index) const;
    std::size_t getEnemyVariantCount(EnemyType type) const;

    // One class's table from its base dictionary and the level-up dictionary.
    // Files name the source in errors.
    static std::vector<Stats> buildLevelTable(const engine::PropertyMap& base, const std::string& baseFile,
                                              const engine::PropertyMap& levelUp, const std::string& levelUpFile);

private:
    StatsManager() = default;

    static std::vector<std::vector<Stats>> loadClassTables(const std::string& baseFile, const std::string& levelUpFile,
                                                           int classCount);
    static std::vector<std::vector<Stats>> loadEnemyTable(const std::string& file);

    static std::unique_ptr<StatsManager> _instance;

    bool _loaded = false;
    std::vector<std::vector<Stats>> _playerStats;
    std::vector<std::vector<Stats>> _allyStats;
    std::vector<std::vector<Stats>> _enemyStats;
};

}  // namespace vellmoor
