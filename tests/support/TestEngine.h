#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace vtest {

// The shipped content folder and the test fixture folder of the repository.
std::string contentRoot();
std::string fixturesDir(const std::string& sub = "");

// Boots the engine headless for one test and puts everything back afterwards:
// - the resource root (the shipped content by default), no search paths;
// - the key-value store on a fresh file in a temporary folder, which is also
//   the writable path; the folder is deleted afterwards;
// - the shared Random seeded, the Clock fixed, the local time zone UTC.
// Teardown resets the director, ends the audio engine, closes the store,
// resets FileUtils and returns the clock to system time.
class HeadlessEngine {
public:
    static constexpr std::uint32_t _defaultSeed = 1;
    // 2026-01-01 12:00:00 UTC, a Thursday.
    static constexpr double _defaultTime = 1767268800.0;

    explicit HeadlessEngine(const std::string& resourceRoot = contentRoot(), std::uint32_t seed = _defaultSeed,
                            double fixedTime = _defaultTime);
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    // The nine search paths the game adds at start-up.
    void useGameSearchPaths();
    // Closes and reopens the store on the same file (persistence checks).
    void reopenStore();

    const std::string& tempDir() const { return _tempDir; }
    const std::string& storePath() const { return _storePath; }

private:
    std::string _tempDir;
    std::string _storePath;
    std::optional<std::string> _previousTimeZone;
};

// A fixture base: override resourceRoot() to boot on a fixture folder.
class HeadlessEngineTest : public ::testing::Test {
protected:
    virtual std::string resourceRoot() const { return contentRoot(); }
    void SetUp() override { _engine.emplace(resourceRoot()); }
    void TearDown() override { _engine.reset(); }
    HeadlessEngine& engine() { return *_engine; }

private:
    std::optional<HeadlessEngine> _engine;
};

}  // namespace vtest
