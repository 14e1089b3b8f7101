/*
 * Prepares the engine's shared services for one test and undoes it in the destructor. The
 * constructor fixes the time zone, makes a temporary folder, then points file lookup, store,
 * random numbers and clock at known values. All of this is process-wide state, so two
 * HeadlessEngine objects must not be alive at once: the first to end would reset the services
 * under the other.
 */
#include "tests/support/TestEngine.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/store/KeyValueStore.h"

namespace vtest {

namespace fs = std::filesystem;

namespace {

std::string makeTempDir()
{
    std::string pattern = (fs::temp_directory_path() / "vellmoor-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer ending in a
    // nul.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder for the test store");
    }
    return std::string(buffer.data());
}

}  // namespace

std::string contentRoot() { return std::string(VELLMOOR_SOURCE_DIR) + "/content"; }

std::string fixturesDir(const std::string& sub)
{
    const std::string base = VELLMOOR_FIXTURES_DIR;
    return sub.empty() ? base : base + "/" + sub;
}

HeadlessEngine::HeadlessEngine(const std::string& resourceRoot, std::uint32_t seed, double fixedTime)
{
    if (const char* zone = std::getenv("TZ")) {
        // Copied now, because the setenv below may invalidate the pointer. The optional stays
        // empty when TZ was not set.
        _previousTimeZone = zone;
    }
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the new TZ value for local time conversions.
    tzset();

    _tempDir = makeTempDir();
    _storePath = _tempDir + "/UserDefault.sqlite";

    engine::FileUtils& files = engine::FileUtils::shared();
    files.reset();
    files.setResourceRoot(resourceRoot);
    files.setWritablePath(_tempDir);
    engine::KeyValueStore::shared().open(_storePath);
    engine::Random::shared().seed(seed);
    engine::Clock::shared().setFixedTime(fixedTime);
}

HeadlessEngine::~HeadlessEngine()
{
    // Drops the scenes, timers, actions and listeners a test left behind,
    // before the services they might still call go away.
    engine::Director::getInstance().reset();
    engine::AudioEngine::shared().end();
    engine::AudioEngine::shared().setBackend(nullptr);
    // The store is closed before the folder that holds its file is deleted.
    engine::KeyValueStore::shared().close();
    engine::FileUtils::shared().reset();
    engine::Clock::shared().useSystemTime();

    // The error_code form reports failure without throwing, which matters in a destructor; a
    // folder that cannot be removed is left behind.
    std::error_code error;
    fs::remove_all(_tempDir, error);

    if (_previousTimeZone) {
        setenv("TZ", _previousTimeZone->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

void HeadlessEngine::useGameSearchPaths()
{
    engine::FileUtils::shared().setSearchPaths(
        {"anims", "configs", "fonts", "images", "sounds", "sounds/menu", "sounds/game", "particle", "language"});
}

void HeadlessEngine::reopenStore()
{
    engine::KeyValueStore::shared().close();
    engine::KeyValueStore::shared().open(_storePath);
}

}  // namespace vtest
