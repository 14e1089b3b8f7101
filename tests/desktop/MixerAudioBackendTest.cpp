/*
 * Plays generated WAV files through desktop::MixerAudioBackend and checks the lengths, endings and
 * refusals it reports. The fixture writes a 0.1 s and a 4 s tone into a folder of its own and
 * opens the backend on a silent device. Tests start sounds under ids they choose and learn of
 * endings only from the lists that update() returns, so they have to keep calling it while real
 * time passes.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontends/desktop/MixerAudioBackend.h"

namespace {

namespace fs = std::filesystem;

// Appends the lowest byte first, as RIFF requires, whatever the host's byte order: 22050 (0x5622)
// becomes 22 56 00 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A mono 16-bit PCM tone of the given length.
void writeWav(const std::string& path, float seconds, int rate = 22050)
{
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::uint8_t> wav;
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of header remain, plus 2 per frame.
    // The 0.1 s tone has 2205 frames, so this is 36 + 4410 = 4446.
    put32(wav, 36 + frames * 2);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(wav, 16);
    // Format 1 is PCM and the second 1 is the channel count. A mono 16-bit frame takes 2 bytes,
    // which gives the byte rate and the block size below.
    put16(wav, 1);
    put16(wav, 1);
    put32(wav, static_cast<std::uint32_t>(rate));
    put32(wav, static_cast<std::uint32_t>(rate) * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put32(wav, frames * 2);
    // A square wave with a period of 50 frames, 441 Hz at the default rate.
    for (std::uint32_t i = 0; i < frames; ++i) put16(wav, static_cast<std::uint16_t>((i % 50) < 25 ? 8000 : -8000));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(wav.data(), 1, wav.size(), file);
    std::fclose(file);
}

// The mixer on SDL's silent "dummy" device, which plays in real time.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before open(), because SDL reads this variable when its audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test programs running at the same time out of each other's files.
        _dir = fs::temp_directory_path() / ("vellmoor-mixer-" + std::to_string(::getpid()));
        fs::create_directories(_dir);
        _short = (_dir / "short.wav").string();
        _long = (_dir / "long.wav").string();
        writeWav(_short, 0.1f);
        writeWav(_long, 4.0f);
        _backend = desktop::MixerAudioBackend::open();
        ASSERT_NE(_backend, nullptr) << SDL_GetError();
    }
    void TearDown() override
    {
        // Released before the folder is deleted, so that no file is removed while the backend may
        // still be streaming it.
        _backend.reset();
        std::error_code error;
        fs::remove_all(_dir, error);
    }

    // Polls until the sound is reported finished (at most ~5 s of real time).
    bool waitForEnd(int id)
    {
        for (int i = 0; i < 500; ++i) {
            // Other ids in the list are dropped here, so a test waiting for several sounds must
            // collect them itself.
            for (int done : _backend->update(0.01f)) {
                if (done == id) return true;
            }
            SDL_Delay(10);
        }
        return false;
    }

    fs::path _dir;
    std::string _short;
    std::string _long;
    std::unique_ptr<desktop::MixerAudioBackend> _backend;
};

TEST_F(MixerAudioBackendTest, RefusesMissingFiles)
{
    EXPECT_FALSE(_backend->play(1, (_dir / "missing.wav").string(), false, 1.0f));
    EXPECT_FALSE(_backend->play(2, "", false, 1.0f));
    EXPECT_FALSE(_backend->preload((_dir / "missing.wav").string()));
    // A refused play leaves nothing behind: id 1 has the -1 length of an unknown sound, and no end
    // is reported for it.
    EXPECT_FLOAT_EQ(_backend->duration(1), -1.0f);
    EXPECT_TRUE(_backend->update(0.0f).empty());
}

TEST_F(MixerAudioBackendTest, AnEffectReportsItsLengthAndItsEnd)
{
    ASSERT_TRUE(_backend->preload(_short));
    ASSERT_TRUE(_backend->play(7, _short, false, 0.5f));
    EXPECT_NEAR(_backend->duration(7), 0.1f, 0.01f);
    EXPECT_GE(_backend->currentTime(7), 0.0f);
    EXPECT_TRUE(waitForEnd(7));
    // Reported once, then forgotten.
    EXPECT_TRUE(_backend->update(0.0f).empty());
    EXPECT_FLOAT_EQ(_backend->duration(7), -1.0f);
}

TEST_F(MixerAudioBackendTest, ManyEffectsAtOnceEachEndOnce)
{
    // More sounds than the initial channels, so the backend cannot serve them all from those.
    const int count = desktop::MixerAudioBackend::_initialChannels + 8;
    for (int id = 1; id <= count; ++id) ASSERT_TRUE(_backend->play(id, _short, false, 1.0f)) << id;
    std::vector<int> ended;
    for (int i = 0; i < 500 && static_cast<int>(ended.size()) < count; ++i) {
        for (int id : _backend->update(0.01f)) ended.push_back(id);
        SDL_Delay(10);
    }
    // Sounds may end in any order, so the ids are sorted; a missing or repeated id still makes the
    // lists differ.
    std::sort(ended.begin(), ended.end());
    std::vector<int> all(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) all[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(ended, all);
}

TEST_F(MixerAudioBackendTest, StoppedAndPausedSoundsDoNotEnd)
{
    ASSERT_TRUE(_backend->play(1, _long, false, 1.0f));
    ASSERT_TRUE(_backend->play(2, _short, false, 1.0f));
    _backend->pause(2);
    _backend->stop(1);
    // At least 0.3 s passes, three times the short sound's length, so it would have ended had the
    // pause not held it. For the long sound this shows that stop() is not reported as an end.
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(_backend->update(0.01f).empty());
        SDL_Delay(10);
    }
    _backend->resume(2);
    EXPECT_TRUE(waitForEnd(2));
}

TEST_F(MixerAudioBackendTest, ALoopingSoundStreamsAsMusicAndStops)
{
    ASSERT_TRUE(_backend->play(3, _long, true, 0.8f));
    EXPECT_NEAR(_backend->duration(3), 4.0f, 0.05f);
    _backend->setVolume(3, 0.2f);
    _backend->setSuspended(true);
    _backend->setSuspended(false);
    EXPECT_TRUE(_backend->update(0.01f).empty());
    // A second looping sound plays as an effect while the music track is taken.
    ASSERT_TRUE(_backend->play(4, _short, true, 1.0f));
    _backend->stop(3);
    _backend->stop(4);
    EXPECT_TRUE(_backend->update(0.01f).empty());
}

TEST_F(MixerAudioBackendTest, UncachingStopsTheSoundsOfThatFile)
{
    ASSERT_TRUE(_backend->preload(_short));
    ASSERT_TRUE(_backend->play(5, _short, true, 1.0f));
    _backend->uncache(_short);
    // A looping sound does not end by itself, so the unknown length shows that uncache() stopped
    // it.
    EXPECT_FLOAT_EQ(_backend->duration(5), -1.0f);
    EXPECT_TRUE(_backend->update(0.0f).empty());
    _backend->uncacheAll();
}

}  // namespace
