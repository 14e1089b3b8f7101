/*
 * Works out how long a sound lasts from the raw bytes of its file, without decoding audio. The
 * whole file is read into memory, its leading tags choose the WAV or Ogg parser, and anything else
 * is tried as MPEG audio. The parsers walk chunks, pages or frames by offset. The integer readers
 * they share do not check bounds, so a parser must compare an offset with the data size before
 * reading; tagAt() makes that check itself. A negative result means no length was found, while 0
 * is a valid length.
 */
#include "engine/audio/AudioFileInfo.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t le16(const Bytes& d, std::size_t at) { return d[at] | (d[at + 1] << 8); }
std::uint32_t le32(const Bytes& d, std::size_t at)
{
    // The top byte is widened to unsigned before the shift; as a plain int, a value of 0x80 or
    // more would be shifted into the sign bit.
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}
std::uint64_t le64(const Bytes& d, std::size_t at)
{
    return le32(d, at) | (static_cast<std::uint64_t>(le32(d, at + 4)) << 32);
}
std::uint32_t be32(const Bytes& d, std::size_t at)
{
    return (static_cast<std::uint32_t>(d[at]) << 24) | (d[at + 1] << 16) | (d[at + 2] << 8) | d[at + 3];
}
bool tagAt(const Bytes& d, std::size_t at, const char* tag)
{
    const std::size_t n = std::strlen(tag);
    return at + n <= d.size() && std::memcmp(d.data() + at, tag, n) == 0;
}

// RIFF/WAVE: the data chunk's size over the byte rate of the fmt chunk.
float wavDuration(const Bytes& d)
{
    std::uint32_t byteRate = 0;
    // The chunks start after the 12 bytes of RIFF tag, size and WAVE tag.
    std::size_t at = 12;
    while (at + 8 <= d.size()) {
        const std::uint32_t size = le32(d, at + 4);
        const std::size_t body = at + 8;
        if (tagAt(d, at, "fmt ")) {
            if (body + 16 > d.size()) {
                return -1.0f;
            }
            byteRate = le32(d, body + 8);
            if (byteRate == 0) {
                // For example, 44100 Hz with 4-byte blocks gives 176400 bytes per second.
                byteRate = le32(d, body + 4) * le16(d, body + 12);  // sample rate x block align
            }
        } else if (tagAt(d, at, "data")) {
            // The data chunk cannot be timed unless a usable fmt chunk came before it.
            if (byteRate == 0) {
                return -1.0f;
            }
            // A streamed or truncated file declares more than it holds.
            const std::size_t held = std::min<std::size_t>(size, d.size() - body);
            return static_cast<float>(static_cast<double>(held) / byteRate);
        }
        // Chunks are padded to an even length, so one that declares 5 bytes takes up 6.
        at = body + size + (size & 1u);
    }
    return -1.0f;
}

// Ogg: the granule position of the last page of the first logical stream,
// over the Vorbis sample rate (Opus always counts at 48 kHz after pre-skip).
float oggDuration(const Bytes& d)
{
    std::size_t at = 0;
    bool first = true;
    std::uint32_t serial = 0;
    double rate = 0.0;
    std::uint64_t preSkip = 0;
    std::int64_t lastGranule = -1;
    while (at + 27 <= d.size() && tagAt(d, at, "OggS")) {
        const std::size_t segments = d[at + 26];
        if (at + 27 + segments > d.size()) {
            break;
        }
        // The body length is the sum of the segment table: entries 255, 255 and 10 make 520 bytes.
        std::size_t bodySize = 0;
        for (std::size_t i = 0; i < segments; ++i) {
            bodySize += d[at + 27 + i];
        }
        const std::size_t body = at + 27 + segments;
        const std::uint32_t pageSerial = le32(d, at + 14);
        // The first page fixes the stream to follow and must open with a Vorbis or Opus header,
        // since the sample rate comes from there.
        if (first) {
            first = false;
            serial = pageSerial;
            if (tagAt(d, body, "\x01vorbis") && body + 16 <= d.size()) {
                rate = le32(d, body + 12);
            } else if (tagAt(d, body, "OpusHead") && body + 16 <= d.size()) {
                rate = 48000.0;
                preSkip = le16(d, body + 10);
            } else {
                return -1.0f;
            }
        }
        if (pageSerial == serial) {
            const std::uint64_t granule = le64(d, at + 6);
            // A granule of all ones marks a page on which no packet ends, so the earlier position
            // stands. A page cut off by the end of the data is not counted either.
            if (granule != ~std::uint64_t{0} && body + bodySize <= d.size()) {
                lastGranule = static_cast<std::int64_t>(granule);
            }
        }
        at = body + bodySize;
    }
    if (rate <= 0.0 || lastGranule < 0) {
        return -1.0f;
    }
    // An Opus stream ending at 96312 with a pre-skip of 312 has 96000 samples, which is 2 seconds
    // at 48 kHz.
    const double samples = static_cast<double>(lastGranule) - static_cast<double>(preSkip);
    return samples <= 0.0 ? 0.0f : static_cast<float>(samples / rate);
}

struct Mp3Frame {
    std::size_t length = 0;
    int samples = 0;
    int sampleRate = 0;
    int version = 0;  // 3 = MPEG 1, 2 = MPEG 2, 0 = MPEG 2.5
    bool mono = false;
};

bool mp3FrameAt(const Bytes& d, std::size_t at, Mp3Frame& frame)
{
    if (at + 4 > d.size() || d[at] != 0xFF || (d[at + 1] & 0xE0) != 0xE0) {
        return false;
    }
    const int version = (d[at + 1] >> 3) & 3;
    const int layer = (d[at + 1] >> 1) & 3;  // 3 = layer I, 2 = II, 1 = III
    const int bitrateIndex = d[at + 2] >> 4;
    const int rateIndex = (d[at + 2] >> 2) & 3;
    const int padding = (d[at + 2] >> 1) & 1;
    // Reserved values are rejected, and so is bitrate index 0 (free format), because the frame
    // length could not be computed from it.
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return false;
    }
    // Kilobits per second, by MPEG 1 or the lower versions, then layer, then the index from the
    // header.
    static const int bitrates[2][3][16] = {{{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
                                            {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
                                            {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
                                           {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
                                            {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
                                            {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}};
    static const int rates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int layerNumber = 4 - layer;  // 1, 2 or 3
    const int bitrate = bitrates[mpeg1 ? 0 : 1][layerNumber - 1][bitrateIndex] * 1000;
    // The lower versions halve or quarter the rate: 44100 becomes 22050 for MPEG 2 and 11025 for
    // MPEG 2.5.
    const int sampleRate = rates[rateIndex] / (version == 3 ? 1 : version == 2 ? 2 : 4);
    if (layerNumber == 1) {
        frame.samples = 384;
        frame.length = static_cast<std::size_t>((12 * bitrate / sampleRate + padding) * 4);
    } else if (layerNumber == 2 || mpeg1) {
        frame.samples = 1152;
        // 144 is 1152 samples over 8 bits. At 128 kbit/s and 44100 Hz this gives 417 bytes, or 418
        // with padding.
        frame.length = static_cast<std::size_t>(144 * bitrate / sampleRate + padding);
    } else {
        frame.samples = 576;
        frame.length = static_cast<std::size_t>(72 * bitrate / sampleRate + padding);
    }
    frame.sampleRate = sampleRate;
    frame.version = version;
    frame.mono = (d[at + 3] >> 6) == 3;
    return frame.length >= 4;
}

// A frame header that the next frame confirms (or that ends the data).
bool mp3FrameConfirmed(const Bytes& d, std::size_t at, Mp3Frame& frame)
{
    // The sync bits can turn up by chance in other data, so a single matching header is not
    // enough.
    if (!mp3FrameAt(d, at, frame)) {
        return false;
    }
    Mp3Frame next;
    const std::size_t after = at + frame.length;
    return after >= d.size() || mp3FrameAt(d, after, next) || tagAt(d, after, "TAG");
}

// MPEG audio: the frame count of a Xing/Info or VBRI header when the first
// frame carries one, else the sum of all frame durations.
float mp3Duration(const Bytes& d)
{
    std::size_t at = 0;
    // ID3v2 tags, possibly several.
    while (tagAt(d, at, "ID3") && at + 10 <= d.size()) {
        // Each size byte carries only 7 bits: 0, 0, 2, 1 means 2 x 128 + 1 = 257. The 10-byte
        // header is not included, nor is the 10-byte footer that a flag announces.
        const std::size_t size = (static_cast<std::size_t>(d[at + 6] & 0x7F) << 21) | ((d[at + 7] & 0x7F) << 14) |
                                 ((d[at + 8] & 0x7F) << 7) | (d[at + 9] & 0x7F);
        at += 10 + size + ((d[at + 5] & 0x10) != 0 ? 10 : 0);
    }
    Mp3Frame frame;
    const std::size_t searchLimit = std::min(d.size(), at + 64 * 1024);
    while (at < searchLimit && !mp3FrameConfirmed(d, at, frame)) {
        ++at;
    }
    // This also catches empty data and a tag that claims to reach past the end.
    if (at >= searchLimit) {
        return -1.0f;
    }
    // The Xing/Info header follows the side information, whose size depends on version and
    // channels; in MPEG 1 stereo it starts 36 bytes into the frame.
    const std::size_t sideInfo = frame.version == 3 ? (frame.mono ? 17 : 32) : (frame.mono ? 9 : 17);
    const std::size_t xing = at + 4 + sideInfo;
    // The lowest flag bit says that a frame count is present. Without it the frames are summed
    // below.
    if ((tagAt(d, xing, "Xing") || tagAt(d, xing, "Info")) && xing + 12 <= d.size() && (be32(d, xing + 4) & 1u)) {
        const std::uint32_t frames = be32(d, xing + 8);
        return static_cast<float>(static_cast<double>(frames) * frame.samples / frame.sampleRate);
    }
    // Unlike Xing, VBRI sits at a fixed offset, whatever the version and channel mode.
    if (tagAt(d, at + 36, "VBRI") && at + 36 + 18 <= d.size()) {
        const std::uint32_t frames = be32(d, at + 36 + 14);
        return static_cast<float>(static_cast<double>(frames) * frame.samples / frame.sampleRate);
    }
    double seconds = 0.0;
    while (at < d.size()) {
        // Each frame adds its own duration, so a changing bitrate needs no special care. A header
        // whose frame would run past the end is stepped over like junk.
        if (mp3FrameAt(d, at, frame) && at + frame.length <= d.size()) {
            seconds += static_cast<double>(frame.samples) / frame.sampleRate;
            at += frame.length;
        } else if (tagAt(d, at, "TAG")) {
            break;
        } else {
            ++at;  // junk between frames: find the next header
        }
    }
    return static_cast<float>(seconds);
}

}  // namespace

float audioDataDuration(const std::vector<std::uint8_t>& data)
{
    if (tagAt(data, 0, "RIFF") && tagAt(data, 8, "WAVE")) {
        return wavDuration(data);
    }
    if (tagAt(data, 0, "OggS")) {
        return oggDuration(data);
    }
    // This parser comes last because it searches for a header instead of testing a fixed
    // signature.
    return mp3Duration(data);
}

float audioFileDuration(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return -1.0f;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return audioDataDuration(data);
}

}  // namespace engine
