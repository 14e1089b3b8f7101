#include "engine/audio/AudioFileInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TestEngine.h"

using engine::audioDataDuration;
using engine::audioFileDuration;

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}
void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + std::strlen(tag)); }

// A 16-bit mono WAV of 8000 Hz: an optional odd-sized chunk before "data",
// and the data size it declares next to the bytes it really holds.
std::vector<std::uint8_t> wav(std::uint32_t declaredData, std::uint32_t heldData, bool oddChunk)
{
    std::vector<std::uint8_t> out;
    putTag(out, "RIFF");
    put32(out, 0);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, 8000);
    put32(out, 16000);
    put16(out, 2);
    put16(out, 16);
    if (oddChunk) {
        putTag(out, "LIST");
        put32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c', 0});  // padded to even
    }
    putTag(out, "data");
    put32(out, declaredData);
    out.resize(out.size() + heldData, 0);
    return out;
}

}  // namespace

TEST(AudioFileInfoTest, DurationsOfRealFiles)
{
    struct Case {
        const char* file;
        float seconds;
    };
    // Made with sox and lame (see tests/fixtures/audio/README.md).
    const Case cases[] = {
        {"tone.wav", 0.5f},                          // 4000 bytes of 8 kHz 8-bit mono
        {"tone.ogg", 1.0f},                          // Vorbis, 8000 samples
        {"tone.mp3", 1.152f},                        // Info header: 16 frames of 576 samples at 8 kHz
        {"tone-notag.mp3", 1.152f},                  // no header: 16 frames counted
        {"tone-id3.mp3", 1.152f},                    // the same behind an ID3v2 tag
        {"tone-mpeg1.mp3", 9 * 1152.0f / 44100.0f},  // MPEG-1 layer III, 9 frames
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(audioFileDuration(vtest::fixturesDir("audio/") + c.file), c.seconds, 1e-4) << c.file;
    }
}

TEST(AudioFileInfoTest, WavChunks)
{
    EXPECT_FLOAT_EQ(audioDataDuration(wav(16000, 16000, false)), 1.0f);
    EXPECT_FLOAT_EQ(audioDataDuration(wav(8000, 8000, true)), 0.5f);
    // Streamed (size unknown) or cut short: what the file holds counts.
    EXPECT_FLOAT_EQ(audioDataDuration(wav(0xFFFFFFFFu, 4000, false)), 0.25f);
    EXPECT_FLOAT_EQ(audioDataDuration(wav(16000, 0, false)), 0.0f);
}

TEST(AudioFileInfoTest, UnreadableDataIsUnknown)
{
    std::vector<std::uint8_t> noFormat = wav(16000, 100, false);
    std::memcpy(noFormat.data() + 12, "junk", 4);  // the fmt chunk renamed
    const std::string text = "just some text, no sound here";
    std::vector<std::uint8_t> oggHeaderOnly = {'O', 'g', 'g', 'S', 0, 2};
    const std::vector<std::vector<std::uint8_t>> cases = {
        {}, std::vector<std::uint8_t>(text.begin(), text.end()), noFormat, oggHeaderOnly, {0xFF, 0xFB},
    };
    for (const auto& data : cases) {
        EXPECT_EQ(audioDataDuration(data), -1.0f) << data.size() << " bytes";
    }
    EXPECT_EQ(audioFileDuration(vtest::fixturesDir("audio/missing.mp3")), -1.0f);
}

// Every prefix of every fixture, and the fixtures with bytes flipped: the
// readers stay inside the data (the sanitizers watch) and give a length or -1.
TEST(AudioFileInfoTest, DamagedFilesNeverReadOutside)
{
    for (const char* file : {"tone.wav", "tone.ogg", "tone.mp3", "tone-id3.mp3", "tone-mpeg1.mp3"}) {
        std::ifstream in(vtest::fixturesDir("audio/") + file, std::ios::binary);
        const std::vector<std::uint8_t> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(whole.empty()) << file;
        for (std::size_t size = 0; size < whole.size(); size += 7) {
            const std::vector<std::uint8_t> prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            const float seconds = audioDataDuration(prefix);
            EXPECT_TRUE(seconds == -1.0f || (seconds >= 0.0f && seconds < 10.0f)) << file << " cut at " << size;
        }
        for (std::size_t at = 0; at < std::min<std::size_t>(whole.size(), 300); ++at) {
            std::vector<std::uint8_t> flipped = whole;
            flipped[at] ^= 0xFF;
            const float seconds = audioDataDuration(flipped);
            EXPECT_TRUE(seconds == -1.0f || seconds >= 0.0f) << file << " flipped at " << at;
        }
    }
}
