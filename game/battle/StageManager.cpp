/*
 * Loads the campaign from property lists and steps a battle through it. load() reads the zones,
 * readZone() their stages and getStage() the waves, with a ContentError stopping at the first bad
 * value. The selection (zone, stage, difficulty) and the two mode flags decide what
 * getCurrentStage() returns, and all the stepping works on that stage. A battle calls reset(),
 * then setNextFightPoint(), then getNextWave() until it gives nullptr, and so on with the next
 * fight point.
 */
#include "game/battle/StageManager.h"

#include <cstdio>

#include "engine/base/ContentError.h"
#include "engine/io/FileUtils.h"
#include "game/battle/StageNumbers.h"
#include "game/services/StrictReader.h"
#include "game/services/Utils.h"
#include "platform/log/Log.h"

namespace vellmoor {

namespace {

constexpr int _defaultPoolKind = 3;
constexpr int _defaultPoolSize = 10;
constexpr int _defaultMaxEnemy = 5;
constexpr int _defaultTotalPoint = 10;
constexpr int _difficultyCount = 3;

std::string stageFile(const std::string& zone, int n)
{
    char buffer[256];
    // Zone "forest" and number 3 give "configs/zones/forest/stage-3.plist". A longer result is cut
    // to 255 characters.
    std::snprintf(buffer, sizeof buffer, StageManager::_stageFileFormat, zone.c_str(), n);
    return buffer;
}

std::vector<std::string> readStrings(const StrictReader& reader, const std::string& key)
{
    std::vector<std::string> out;
    for (const engine::PropertyValue& value : reader.getVector(key)) {
        // One entry of another type rejects the whole list, rather than being skipped.
        if (value.getType() != engine::PropertyValue::Type::String) {
            throw engine::ContentError(reader.file(), key, "expected an array of strings");
        }
        out.push_back(value.asString());
    }
    return out;
}

}  // namespace

StageManager& StageManager::getInstance()
{
    // Made on the first call. The static after it registers the manager as the battle field: its
    // comma expression makes the call and yields true, so registration happens once, however often
    // this is called.
    static StageManager instance;
    // The stage manager is the battle field every actor reads. Until it is
    // made, the field is an empty one with the same values as a fresh manager.
    static const bool isBattleField = (BattleField::setCurrent(&instance), true);
    (void)isBattleField;
    return instance;
}

int StageManager::getCurrentDefenseHp() const { return getCurrentStage().getDefenseHp(); }

void StageManager::getDefaultStage(Stage& stage)
{
    stage = Stage();
    Wave wave;
    wave.maxEnemy = _defaultMaxEnemy;
    wave.totalPoint = _defaultTotalPoint;
    // Ten equal entries, each of kind 3 with variant 0.
    wave.enemies.assign(_defaultPoolSize, EnemyParam{static_cast<EnemyType>(_defaultPoolKind), 0});
    // The fight point must exist before the wave is added, or addWave() would ignore it.
    stage.setFightPointSize(1);
    stage.addWave(0, wave);
}

void StageManager::getStage(Stage& stage, const engine::PropertyMap& map, const std::string& file)
{
    const StrictReader reader(map, file);
    // Every number is held to the stage files' rule (the checker's too):
    // text, a real or a value beyond 32 bits stops start-up on its key.
    auto integer = [&](const char* key, int fallback) {
        const auto found = map.find(key);
        // An absent key is no error here and gives the fallback, so a required key needs its own
        // check.
        if (found == map.end()) return fallback;
        const std::string problem = StageNumbers::integerProblem(found->second);
        if (!problem.empty()) throw engine::ContentError(file, key, problem);
        return static_cast<int>(found->second.asInt64());
    };
    // Filled on the side and moved into stage at the very end, so a throw on the way leaves the
    // caller's stage as it was.
    Stage out;
    // Needed because integer() would quietly turn a missing type into 0.
    reader.require("type");
    out.type = integer("type", 0);
    if (const std::string problem = StageNumbers::typeProblem(out.type); !problem.empty()) {
        throw engine::ContentError(file, "type", problem);
    }
    out.exp = integer("exp", 0);
    out.gold = integer("gold", 0);
    out.nextExp = integer("nextExp", 0);
    out.nextGold = integer("nextGold", 0);
    out.defenseHp = integer("defenseHp", 0);
    out.bossIndex = integer("bossIndex", -1);
    (void)integer("bossSkinIndex", 0);  // read and ignored: bosses take their skin from the stage type
    out.bossStatsIndex = integer("bossStatsIndex", 0);
    // Checks the raw value first; the read below then takes it, or 1.0 when the key is absent.
    if (const auto scale = map.find("bossScale"); scale != map.end()) {
        const std::string problem = StageNumbers::numberProblem(scale->second);
        if (!problem.empty()) throw engine::ContentError(file, "bossScale", problem);
    }
    out.bossScale = Utils::getFloat(map, "bossScale", 1.0f);
    // Minus one is let through because it is what a stage without the key gets.
    if (out.bossIndex >= EnemyTypeCount || out.bossIndex < -1) {
        throw engine::ContentError(file, "bossIndex", "unknown enemy kind");
    }
    const engine::PropertyVector& fightPoints = reader.getVector("fightPoints");
    // Makes room for all fight points first, since addWave() drops a wave whose fight point is not
    // there. A fight point with no waves stays in the list as an empty one.
    out.setFightPointSize(static_cast<int>(fightPoints.size()));
    for (std::size_t f = 0; f < fightPoints.size(); ++f) {
        if (fightPoints[f].getType() != engine::PropertyValue::Type::Vector) {
            throw engine::ContentError(file, "fightPoints", "a fight point is not an array of waves");
        }
        const engine::PropertyVector& waves = fightPoints[f].asVector();
        for (std::size_t w = 0; w < waves.size(); ++w) {
            if (waves[w].getType() != engine::PropertyValue::Type::Map) {
                throw engine::ContentError(file, "fightPoints", "a wave is not a dictionary");
            }
            // The path built from both indices goes along with the file name to tell which wave is
            // being read.
            out.addWave(static_cast<int>(f), Wave::fromMap(waves[w].asMap(), file, StageNumbers::wavePath(f, w)));
        }
    }
    stage = std::move(out);
}

Zone StageManager::readZone(const engine::PropertyMap& map, const std::string& file)
{
    const StrictReader reader(map, file);
    Zone zone;
    zone.name = reader.getString("name");
    // The list holds bare names: "town" becomes "town.mp3".
    for (const std::string& sound : readStrings(reader, "sounds")) zone.sounds.push_back(sound + ".mp3");
    if (zone.sounds.empty()) throw engine::ContentError(file, "sounds", "a zone needs at least one music");
    const int numStage = reader.getInt("numStage");
    // Checked before any stage is read, so a wrong number cannot start a long run of file lookups.
    if (numStage < 0 || numStage > _maxStagesPerZone) {
        throw engine::ContentError(file, "numStage",
                                   std::to_string(numStage) + " is outside 0.." + std::to_string(_maxStagesPerZone));
    }
    for (const engine::PropertyValue& set : reader.getVector("layers")) {
        if (set.getType() != engine::PropertyValue::Type::Vector) {
            throw engine::ContentError(file, "layers", "a layer set is not an array");
        }
        zone.layerSets.push_back(set.asVector());
    }
    zone.colors = readStrings(reader, "colors");
    for (const engine::PropertyValue& object : reader.getVector("animObject")) {
        if (object.getType() != engine::PropertyValue::Type::Map) {
            throw engine::ContentError(file, "animObject", "an ambient object is not a dictionary");
        }
        zone.animObjects.push_back(object.asMap());
    }
    const engine::FileUtils& files = engine::FileUtils::shared();
    // Files count from 1 and indices from 0: stage-1 ends up at index 0.
    for (int n = 1; n <= numStage; ++n) {
        const std::string name = stageFile(zone.name, n);
        Stage stage;
        // A missing file becomes an empty map, so both cases meet in the one check below.
        const engine::PropertyMap content =
            files.isFileExist(name) ? files.readPropertyMap(name) : engine::PropertyMap();
        if (content.empty()) {
            // As designed, a zone may leave a stage to the default one; the log says which.
            platform::log(name + (files.isFileExist(name) ? ": empty" : ": not found") +
                          ": the default stage is played");
            getDefaultStage(stage);
        } else {
            getStage(stage, content, name);
        }
        // Added in either case, so a stage without a file does not shift the ones after it.
        zone.stages.push_back(std::move(stage));
    }
    return zone;
}

void StageManager::load()
{
    // Loaded means having at least one zone. A zones file with an empty list therefore leaves the
    // manager unloaded, and the next call reads everything again.
    if (!_zones.empty()) return;
    const engine::FileUtils& files = engine::FileUtils::shared();
    const engine::PropertyValue root = files.readPropertyList(_zonesFile);
    if (root.getType() != engine::PropertyValue::Type::Vector) {
        throw engine::ContentError(_zonesFile, "", "expected an array of zones");
    }
    // Everything is read into locals and moved into the members after the last file has passed.
    // Storing zones earlier would make a failed load look like a finished one to the check above.
    std::vector<Zone> zones;
    for (const engine::PropertyValue& zone : root.asVector()) {
        if (zone.getType() != engine::PropertyValue::Type::Map) {
            throw engine::ContentError(_zonesFile, "", "a zone is not a dictionary");
        }
        zones.push_back(readZone(zone.asMap(), _zonesFile));
    }
    Stage tryStage;
    // Read directly, without the fallback to the default stage that a zone's own stages have.
    getStage(tryStage, files.readPropertyMap(_tryStageFile), _tryStageFile);
    Stage tutorial;
    getStage(tutorial, files.readPropertyMap(_tutorialFile), _tutorialFile);
    _zones = std::move(zones);
    _tryStage = std::move(tryStage);
    _tutorialStage = std::move(tutorial);
}

// Assigns over the same object, so the address registered as the battle field stays good.
// References to zones, stages or waves handed out before do not.
void StageManager::clear() { *this = StageManager(); }

bool StageManager::setCurrentZoneIndex(int index)
{
    if (index < 0 || index >= getZoneCount()) return false;
    // The stage index is kept. If the new zone has fewer stages it may point past the end, and
    // getCurrentStage() throws until a valid one is chosen.
    _zoneIndex = index;
    return true;
}

bool StageManager::setCurrentStageIndex(int index)
{
    if (_zoneIndex < 0 || _zoneIndex >= getZoneCount()) return false;
    // Measured against the zone selected now, so the zone has to be set first.
    if (index < 0 || index >= _zones[static_cast<std::size_t>(_zoneIndex)].getStageCount()) return false;
    _stageIndex = index;
    return true;
}

bool StageManager::setCurrentDiffIndex(int index)
{
    // Accepts 0, 1 and 2.
    if (index < 0 || index >= _difficultyCount) return false;
    _diffIndex = index;
    return true;
}

// From the last zone the index plus one equals the count, which the setter refuses, so the
// selection stays.
bool StageManager::setNextZone() { return setCurrentZoneIndex(_zoneIndex + 1); }

bool StageManager::setNextStage() { return setCurrentStageIndex(_stageIndex + 1); }

const Zone& StageManager::getCurrentZone() const
{
    if (_zoneIndex < 0 || _zoneIndex >= getZoneCount()) {
        throw engine::ContentError(_zonesFile, "", "no zone at index " + std::to_string(_zoneIndex));
    }
    return _zones[static_cast<std::size_t>(_zoneIndex)];
}

const Stage& StageManager::getCurrentStage() const
{
    // Both modes return before the zone is looked at, so they work with no valid zone or stage
    // selected. Try mode wins if both are on.
    if (_tryMode) return _tryStage;
    if (_tutorialMode) return _tutorialStage;
    const Zone& zone = getCurrentZone();
    if (_stageIndex < 0 || _stageIndex >= zone.getStageCount()) {
        throw engine::ContentError(_zonesFile, "numStage",
                                   "zone " + zone.name + " has no stage at index " + std::to_string(_stageIndex));
    }
    return zone.stages[static_cast<std::size_t>(_stageIndex)];
}

void StageManager::reset()
{
    // Minus one means before the first, so the first step lands on index 0. Selection and modes
    // are left alone.
    _fightPointIndex = -1;
    _waveIndex = -1;
    _fightAreaLeft = 0.0f;
    _fightAreaRight = _fightPointLength;
}

bool StageManager::setNextFightPoint()
{
    // With three fight points the index goes -1, 0, 1, 2 and the next call returns false. A stage
    // with none returns false at once.
    if (_fightPointIndex < getCurrentStage().getFightPointCount() - 1) {
        ++_fightPointIndex;
        // Without this the new fight point would start at the wave number the previous one ended
        // on.
        _waveIndex = -1;
        return true;
    }
    return false;
}

const Wave* StageManager::getNextWave()
{
    if (_fightPointIndex < 0) return nullptr;
    const Stage& stage = getCurrentStage();
    // With two waves the index goes -1, 0, 1 and then stays at 1, so repeated calls after the last
    // wave keep giving nullptr.
    if (_waveIndex >= stage.getWaveCount(_fightPointIndex) - 1) return nullptr;
    ++_waveIndex;
    return stage.getWave(_fightPointIndex, _waveIndex);
}

bool StageManager::isLastWaveOfFp() const
{
    if (_fightPointIndex < 0) return false;
    // True once the last wave has been handed out, not once it is beaten. In a fight point without
    // waves it is true on entry, as -1 equals 0 - 1.
    return _waveIndex == getCurrentStage().getWaveCount(_fightPointIndex) - 1;
}

bool StageManager::isLastWave() const
{
    const Stage& stage = getCurrentStage();
    if (stage.getFightPointCount() == 0) return false;
    return _fightPointIndex == stage.getFightPointCount() - 1 && isLastWaveOfFp();
}

const std::string& StageManager::getCurrentNotice() const
{
    // Static because a reference is returned, which has to outlive the call.
    static const std::string none;
    // Before the first fight point or wave an index is -1, getWave() gives nullptr and the notice
    // is the empty one.
    const Wave* wave = getCurrentStage().getWave(_fightPointIndex, _waveIndex);
    return wave != nullptr ? wave->notice : none;
}

}  // namespace vellmoor
