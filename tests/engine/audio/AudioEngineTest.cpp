/*
 * Plays short fixture sounds through the shared audio engine and moves its clock by hand with
 * update, so no test waits for real time. A sound is known by the id that play2d returns. Once it
 * finishes, is stopped or is uncached, that id reports the Error state. Finish and preload
 * callbacks arrive during update, so each test registers them first and then advances. Two tests
 * install their own headless backend to see what reaches it.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/io/FileUtils.h"
#include "tests/support/TestEngine.h"

using engine::AudioEngine;
using engine::AudioState;

class AudioEngineTest : public vtest::HeadlessEngineTest {
protected:
    std::string resourceRoot() const override { return vtest::fixturesDir(); }
    void SetUp() override
    {
        HeadlessEngineTest::SetUp();
        // Lets the tests name a sound by its bare file name.
        engine::FileUtils::shared().setSearchPaths({"audio"});
    }
    AudioEngine& audio() { return AudioEngine::shared(); }
    // Advances the engine in frames of dt.
    void run(float seconds, float dt = 0.05f)
    {
        // The small margin absorbs rounding in the summed steps, which could otherwise add one
        // frame too many.
        for (float t = 0.0f; t < seconds - 1e-6f; t += dt) {
            audio().update(dt);
        }
    }
};

TEST_F(AudioEngineTest, RefusesMissingAndUnreadableFiles)
{
    EXPECT_EQ(audio().play2d("missing.mp3"), AudioEngine::InvalidId);
    EXPECT_EQ(audio().play2d("io/root/shared.txt"), AudioEngine::InvalidId);
    // An id that was never valid reports the same state as a sound that has ended, so callers
    // cannot tell the two apart by state.
    EXPECT_EQ(audio().getState(AudioEngine::InvalidId), AudioState::Error);
    EXPECT_TRUE(audio().playingIds().empty());
}

TEST_F(AudioEngineTest, FinishesAfterTheRealDuration)
{
    std::vector<std::pair<int, std::string>> finished;
    const int id = audio().play2d("tone.wav");
    ASSERT_NE(id, AudioEngine::InvalidId);
    audio().setFinishCallback(id, [&](int done, const std::string& file) { finished.emplace_back(done, file); });
    EXPECT_EQ(audio().getState(id), AudioState::Playing);
    EXPECT_FLOAT_EQ(audio().getDuration(id), 0.5f);

    // Two steps reach 0.4 s of a 0.5 s sound and the third passes its end. The callback is due in
    // that update, once, and the further second must not repeat it.
    audio().update(0.2f);
    audio().update(0.2f);
    EXPECT_NEAR(audio().getCurrentTime(id), 0.4f, 1e-5);
    EXPECT_TRUE(finished.empty());
    audio().update(0.2f);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].first, id);
    EXPECT_EQ(finished[0].second, "tone.wav");
    EXPECT_EQ(audio().getState(id), AudioState::Error);
    run(1.0f);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(AudioEngineTest, EachFormatPlaysForItsLength)
{
    for (const char* file : {"tone.wav", "tone.ogg", "tone.mp3"}) {
        const int id = audio().play2d(file);
        ASSERT_NE(id, AudioEngine::InvalidId) << file;
        const float length = audio().getDuration(id);
        bool done = false;
        audio().setFinishCallback(id, [&](int, const std::string&) { done = true; });
        // The steps scale with the length the engine reports, so each format is checked just
        // before its end, at 99 percent, and just after it, at 101 percent.
        audio().update(length * 0.99f);
        EXPECT_FALSE(done) << file;
        audio().update(length * 0.02f);
        EXPECT_TRUE(done) << file;
    }
}

TEST_F(AudioEngineTest, LoopNeverFinishesUntilLoopIsCleared)
{
    int finished = 0;
    const int id = audio().play2d("tone.wav", true, 0.5f);
    audio().setFinishCallback(id, [&](int, const std::string&) { ++finished; });
    EXPECT_TRUE(audio().isLoop(id));
    EXPECT_FLOAT_EQ(audio().getVolume(id), 0.5f);
    run(10.0f);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(audio().getState(id), AudioState::Playing);
    // After twenty rounds the time must still lie within the file, so it wraps around instead of
    // adding up to 10 s.
    EXPECT_LT(audio().getCurrentTime(id), 0.5f);
    audio().setLoop(id, false);
    // Clearing the loop lets the current round play out. At most 0.5 s of it is left, so 0.6 s is
    // enough to finish.
    run(0.6f);
    EXPECT_EQ(finished, 1);
}

TEST_F(AudioEngineTest, PausedSoundsDoNotAdvance)
{
    bool done = false;
    const int id = audio().play2d("tone.wav");
    audio().setFinishCallback(id, [&](int, const std::string&) { done = true; });
    audio().update(0.25f);
    audio().pause(id);
    EXPECT_EQ(audio().getState(id), AudioState::Paused);
    run(5.0f);
    EXPECT_FALSE(done);
    // Five paused seconds leave the position at 0.25 s. The 0.3 s after resuming then takes it
    // past the end at 0.5 s.
    EXPECT_FLOAT_EQ(audio().getCurrentTime(id), 0.25f);
    audio().resume(id);
    EXPECT_EQ(audio().getState(id), AudioState::Playing);
    audio().update(0.3f);
    EXPECT_TRUE(done);

    const int a = audio().play2d("tone.wav");
    const int b = audio().play2d("tone.ogg");
    audio().pauseAll();
    EXPECT_EQ(audio().getState(a), AudioState::Paused);
    EXPECT_EQ(audio().getState(b), AudioState::Paused);
    audio().resumeAll();
    EXPECT_EQ(audio().getState(b), AudioState::Playing);
}

TEST_F(AudioEngineTest, StoppedSoundsNeverCallBack)
{
    int calls = 0;
    const int a = audio().play2d("tone.wav");
    const int b = audio().play2d("tone.wav");
    const int c = audio().play2d("tone.ogg");
    EXPECT_NE(a, b);
    for (int id : {a, b, c}) {
        audio().setFinishCallback(id, [&](int, const std::string&) { ++calls; });
    }
    audio().stop(a);
    EXPECT_EQ(audio().getState(a), AudioState::Error);
    // The remaining ids are expected in the order in which they were started.
    EXPECT_EQ(audio().playingIds(), (std::vector<int>{b, c}));
    audio().stopAll();
    // Longer than the half second file would have needed, so a callback that survived the stop
    // would show up here.
    run(2.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(audio().playingIds().empty());
}

TEST_F(AudioEngineTest, FinishCallbackMayPlayTheNextSound)
{
    std::vector<int> order;
    const int first = audio().play2d("tone.wav");
    audio().setFinishCallback(first, [&](int id, const std::string&) {
        order.push_back(id);
        // This starts a sound from inside update, while the engine is dealing with the one that
        // just ended, so the engine must allow its set of sounds to grow at that point.
        const int next = audio().play2d("tone.wav");
        audio().setFinishCallback(next, [&](int done, const std::string&) { order.push_back(done); });
    });
    // Two sounds of 0.5 s in a row need about 1.0 s, and the rest allows for ends that fall inside
    // a 0.05 s frame. The second callback starts nothing, so exactly two entries are expected.
    run(1.2f);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], first);
    EXPECT_GT(order[1], first);
}

TEST_F(AudioEngineTest, PreloadCompletesOnALaterUpdate)
{
    std::vector<std::pair<std::string, bool>> results;
    audio().preload("tone.mp3", [&](bool ok) { results.emplace_back("tone.mp3", ok); });
    audio().preload("missing.mp3", [&](bool ok) { results.emplace_back("missing.mp3", ok); });
    audio().preload("tone.ogg");
    // No callback may run inside preload itself, not even for a missing file. The next update
    // delivers both results in the order of the requests, and a step of zero is enough.
    EXPECT_TRUE(results.empty());
    audio().update(0.0f);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], (std::pair<std::string, bool>{"tone.mp3", true}));
    EXPECT_EQ(results[1], (std::pair<std::string, bool>{"missing.mp3", false}));
    audio().update(0.1f);
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(AudioEngineTest, UncacheStopsTheFileAndEndDropsPendingWork)
{
    auto backend = std::make_unique<engine::HeadlessAudioBackend>();
    // The engine takes ownership of the backend, so this plain pointer is kept for looking inside.
    // It is used again after end(), which means the test relies on the engine keeping the same
    // backend.
    engine::HeadlessAudioBackend* headless = backend.get();
    audio().setBackend(std::move(backend));
    // The backend's cache is asked by full path, while the engine's own calls take the short name.
    const std::string path = engine::FileUtils::shared().fullPathForFilename("tone.wav");

    audio().preload("tone.wav");
    EXPECT_TRUE(headless->isCached(path));
    const int wav = audio().play2d("tone.wav");
    const int ogg = audio().play2d("tone.ogg");
    // Dropping a file from the cache also stops the sounds playing from it, but leaves those of
    // other files alone.
    audio().uncache("tone.wav");
    EXPECT_FALSE(headless->isCached(path));
    EXPECT_EQ(audio().getState(wav), AudioState::Error);
    EXPECT_EQ(audio().getState(ogg), AudioState::Playing);

    bool called = false;
    audio().preload("tone.wav", [&](bool) { called = true; });
    // Comes before the update that would deliver the preload result, so the pending callback must
    // be dropped. The engine can still play afterwards, without being set up again.
    audio().end();
    audio().update(0.1f);
    EXPECT_FALSE(called);
    EXPECT_EQ(audio().getState(ogg), AudioState::Error);
    const int again = audio().play2d("tone.wav");
    EXPECT_NE(again, AudioEngine::InvalidId);

    // Uncaching everything stops whatever plays.
    audio().preload("tone.ogg");
    audio().uncacheAll();
    EXPECT_FALSE(headless->isCached(path));
    EXPECT_FALSE(headless->isCached(engine::FileUtils::shared().fullPathForFilename("tone.ogg")));
    EXPECT_EQ(audio().getState(again), AudioState::Error);
    EXPECT_TRUE(audio().playingIds().empty());
}

TEST_F(AudioEngineTest, VolumeIsClampedAndReachesTheBackend)
{
    auto backend = std::make_unique<engine::HeadlessAudioBackend>();
    engine::HeadlessAudioBackend* headless = backend.get();
    audio().setBackend(std::move(backend));
    // Values outside 0 to 1 are pulled to the nearer limit: 3 becomes 1 and -1 becomes 0. The
    // backend is asked with the same id, which shows that the clamped value was passed on.
    const int id = audio().play2d("tone.wav", false, 3.0f);
    EXPECT_FLOAT_EQ(audio().getVolume(id), 1.0f);
    audio().setVolume(id, -1.0f);
    EXPECT_FLOAT_EQ(headless->volume(id), 0.0f);
    audio().setVolume(id, 0.4f);
    EXPECT_FLOAT_EQ(headless->volume(id), 0.4f);
}

TEST_F(AudioEngineTest, ThousandsOfSoundsEndingInOneFrameEachCallBackOnce)
{
    constexpr int count = 3000;
    std::vector<int> ids;
    std::vector<int> called;
    for (int i = 0; i < count; ++i) {
        const int id = audio().play2d("tone.wav");
        ASSERT_NE(id, AudioEngine::InvalidId);
        ids.push_back(id);
        audio().setFinishCallback(id, [&](int done, const std::string& file) {
            called.push_back(done);
            EXPECT_EQ(file, "tone.wav");
            // The sound is gone when its callback runs.
            EXPECT_EQ(audio().getState(done), AudioState::Error);
        });
    }
    // One long frame ends every one of them.
    audio().update(5.0f);
    // Comparing the whole lists checks order as well as count: a missing, repeated or reordered
    // callback among the 3000 would make them differ.
    EXPECT_EQ(called, ids);
    EXPECT_TRUE(audio().playingIds().empty());
    audio().update(5.0f);
    EXPECT_EQ(called.size(), ids.size());
}
