/*
 * Plays effects and music through the sound helpers on a headless engine and checks the outcome by
 * the ids and states of the audio engine. Time passes only when a test runs frames, so sounds end
 * and preloads complete during frame or runUntilSilent. Two switches in the save data decide
 * whether effects and music may play. The fixture resets saves and sound state around each test
 * and starts with both switches on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "game/progression/SaveManager.h"
#include "game/services/SoundUtils.h"
#include "tests/support/TestEngine.h"

namespace {

using vellmoor::SaveKey;
using vellmoor::SaveManager;
using vellmoor::SoundUtils;

// Runs on the shipped sounds: "mns01" is a short menu effect, "bgm01.mp3" a track.
class SoundUtilsTest : public vtest::HeadlessEngineTest {
protected:
    // The switches are written last because they live in the save manager, which is reset just
    // before.
    void SetUp() override
    {
        vtest::HeadlessEngineTest::SetUp();
        engine().useGameSearchPaths();
        SaveManager::reset();
        SoundUtils::reset();
        setSwitches(true, true);
    }
    // The sound state and the saves are reset while the engine still exists, so the base TearDown
    // has to come last.
    void TearDown() override
    {
        SoundUtils::reset();
        SaveManager::reset();
        vtest::HeadlessEngineTest::TearDown();
    }

    static void setSwitches(bool sound, bool music)
    {
        SaveManager::getInstance().setBool(SaveKey::SoundOn, sound);
        SaveManager::getInstance().setBool(SaveKey::MusicOn, music);
    }
    static engine::AudioEngine& audio() { return engine::AudioEngine::shared(); }
    // Frames until no sound plays (bounded).
    static void runUntilSilent()
    {
        // At most 200 frames of a quarter second pass, which is 50 simulated seconds. Without the
        // bound a looping track would keep this loop running forever.
        for (int i = 0; i < 200 && !audio().playingIds().empty(); ++i) {
            engine::Director::getInstance().mainLoop(0.25f);
        }
    }
    static void frame() { engine::Director::getInstance().mainLoop(1.0f / 60.0f); }
};

TEST(SoundUtilsPathTest, NameWithoutDotGetsMp3)
{
    struct Case {
        const char* name;
        const char* path;
    };
    // A dot anywhere in the name stops the suffix, even one in a folder: "v1.2/hit" stays as it
    // is. An empty name still gets the suffix.
    const Case cases[] = {{"hit", "hit.mp3"},
                          {"bgm01.mp3", "bgm01.mp3"},
                          {"click.wav", "click.wav"},
                          {"v1.2/hit", "v1.2/hit"},
                          {"", ".mp3"}};
    for (const Case& c : cases) EXPECT_EQ(SoundUtils::getFullPath(c.name), c.path) << c.name;
}

TEST_F(SoundUtilsTest, EffectsSwitchedOffPlayNothingAndNeverFinish)
{
    setSwitches(false, true);
    int finished = 0;
    EXPECT_EQ(SoundUtils::playSound("mns01", [&finished]() { ++finished; }), -1);
    EXPECT_TRUE(audio().playingIds().empty());
    // Nothing is playing, so runUntilSilent returns without running a frame. The explicit frame()
    // is what gives a late callback its chance to appear.
    runUntilSilent();
    frame();
    EXPECT_EQ(finished, 0);
}

TEST_F(SoundUtilsTest, EffectFinishesOnceAndARefusedOneFinishesAtOnce)
{
    int finished = 0;
    const int id = SoundUtils::playSound("mns01", [&finished]() { ++finished; });
    ASSERT_NE(id, -1);
    EXPECT_EQ(audio().playingIds(), std::vector<int>{id});
    EXPECT_FALSE(audio().isLoop(id));
    EXPECT_EQ(finished, 0);
    runUntilSilent();
    EXPECT_EQ(finished, 1);

    int refused = 0;
    // A sound that cannot be played returns -1, just as a switched-off one does, but here the
    // callback has run before playSound returns. No frame passes between the call and the check.
    EXPECT_EQ(SoundUtils::playSound("no-such-sound", [&refused]() { ++refused; }), -1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(SoundUtils::playSound("no-such-sound"), -1);  // no callback: fine
}

TEST_F(SoundUtilsTest, MusicSwitchedOffRemembersTheTrackForLater)
{
    SoundUtils::playMusic("bgm02.mp3", true);
    const int first = SoundUtils::getMusicId();
    ASSERT_NE(first, -1);
    EXPECT_TRUE(SoundUtils::isMusicPlaying());

    setSwitches(true, false);
    // With music switched off the call still does two things: it stops the track that was playing
    // and stores the new name. The id falls back to -1.
    SoundUtils::playMusic("bgm01.mp3", true);
    EXPECT_EQ(SoundUtils::getLastMusic(), "bgm01.mp3");
    EXPECT_EQ(SoundUtils::getMusicId(), -1);
    EXPECT_FALSE(SoundUtils::isMusicPlaying());
    EXPECT_TRUE(audio().playingIds().empty()) << "the previous track is stopped";

    setSwitches(true, true);
    SoundUtils::playMusic(SoundUtils::getLastMusic(), true);
    ASSERT_NE(SoundUtils::getMusicId(), -1);
    EXPECT_TRUE(audio().isLoop(SoundUtils::getMusicId()));
    EXPECT_TRUE(SoundUtils::isMusicPlaying());
}

TEST_F(SoundUtilsTest, OneTrackAtATimeAndAFinishedTrackIsNoMusic)
{
    SoundUtils::playMusic("bgm01.mp3", true);
    // The second call replaces the first track, so one id remains. This track does not loop, which
    // lets runUntilSilent reach its end further down.
    SoundUtils::playMusic("bgm02", false);
    ASSERT_EQ(audio().playingIds().size(), 1u);
    EXPECT_EQ(audio().playingIds()[0], SoundUtils::getMusicId());

    SoundUtils::pauseMusic();
    EXPECT_TRUE(SoundUtils::isMusicPaused());
    EXPECT_FALSE(SoundUtils::isMusicPlaying());
    SoundUtils::resumeMusic();
    EXPECT_TRUE(SoundUtils::isMusicPlaying());

    runUntilSilent();
    EXPECT_EQ(SoundUtils::getMusicId(), -1);
    EXPECT_FALSE(SoundUtils::isMusicPlaying());
    // The name is kept as it was passed in, without the suffix, and survives the end of the track.
    EXPECT_EQ(SoundUtils::getLastMusic(), "bgm02");

    // Nothing to stop, pause or resume: nothing happens.
    SoundUtils::stopMusic();
    SoundUtils::pauseMusic();
    SoundUtils::resumeMusic();
    EXPECT_EQ(SoundUtils::getMusicId(), -1);
}

TEST_F(SoundUtilsTest, AllSoundsMeansEverySoundButTheMusic)
{
    SoundUtils::playMusic("bgm01.mp3", true);
    const int music = SoundUtils::getMusicId();
    // Two effects run beside the music, so that pausing, resuming and stopping can be seen to
    // reach effects while leaving the track alone.
    const int a = SoundUtils::playSound("mns01");
    const int b = SoundUtils::playSound("mns02");
    ASSERT_TRUE(music != -1 && a != -1 && b != -1);

    SoundUtils::pauseAllSounds();
    EXPECT_EQ(audio().getState(a), engine::AudioState::Paused);
    EXPECT_EQ(audio().getState(b), engine::AudioState::Paused);
    EXPECT_EQ(audio().getState(music), engine::AudioState::Playing);
    SoundUtils::resumeAllSounds();
    EXPECT_EQ(audio().getState(a), engine::AudioState::Playing);
    SoundUtils::stopAllSounds();
    EXPECT_EQ(audio().playingIds(), std::vector<int>{music});
}

TEST_F(SoundUtilsTest, LoadListOfThreeReportsTwoStepsThenOne)
{
    std::vector<float> reports;
    SoundUtils::loadList(
        {"mns01.mp3", "mns02.mp3", "mns03.mp3"}, [&reports](float f) { reports.push_back(f); }, true);
    EXPECT_TRUE(reports.empty()) << "completions arrive on a later frame";
    frame();
    ASSERT_EQ(reports.size(), 3u);
    // Step k of three reports k/3 - 0.01, so 0.3233 and 0.6567. The last completion reports 1.0
    // directly, with no 0.99 before it.
    EXPECT_NEAR(reports[0], 0.3233f, 1e-3f);
    EXPECT_NEAR(reports[1], 0.6567f, 1e-3f);
    EXPECT_EQ(reports[2], 1.0f);
    EXPECT_EQ(SoundUtils::getLoadedSounds().size(), 3u);

    SoundUtils::unload("mns02.mp3");
    EXPECT_EQ(SoundUtils::getLoadedSounds().count("mns02.mp3"), 0u);
    // A name that was never loaded is ignored, and the rest of the list is still unloaded.
    SoundUtils::unloadList({"mns01.mp3", "never-loaded.mp3"});
    EXPECT_EQ(SoundUtils::getLoadedSounds(), std::set<std::string>{"mns03.mp3"});
    SoundUtils::unloadAll();
    EXPECT_TRUE(SoundUtils::getLoadedSounds().empty());
}

TEST_F(SoundUtilsTest, LoadListEdges)
{
    // An empty list reports 1.0 at once.
    std::vector<float> reports;
    SoundUtils::loadList(
        {}, [&reports](float f) { reports.push_back(f); }, true);
    // No frame has run yet, so an empty list must report within the call itself.
    EXPECT_EQ(reports, std::vector<float>{1.0f});

    // A failed preload still counts but is not remembered; without remember
    // nothing is kept, so unload leaves those alone.
    reports.clear();
    SoundUtils::loadList(
        {"mns01.mp3", "missing.mp3"}, [&reports](float f) { reports.push_back(f); }, true);
    SoundUtils::loadList({"mns04.mp3"}, nullptr, false);
    // One frame completes both lists. Of the first, one step of two gives 1/2 - 0.01 = 0.49, and
    // the missing file still brings the count to 1.0.
    frame();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NEAR(reports[0], 0.49f, 1e-4f);
    EXPECT_EQ(reports[1], 1.0f);
    EXPECT_EQ(SoundUtils::getLoadedSounds(), std::set<std::string>{"mns01.mp3"});
    SoundUtils::unload("mns04.mp3");
    EXPECT_EQ(SoundUtils::getLoadedSounds(), std::set<std::string>{"mns01.mp3"});
}

}  // namespace
