// Replays the fuzz corpus and a few thousand seeded mutations of it through the
// binary reader: each input loads or raises ContentError, never anything else,
// and whatever loads plays safely (the sanitizers watch the reads).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/base/ContentError.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonBinary.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

using namespace engine;

namespace {

// Mutated inputs per run, shared out over the seeds in turn.
constexpr int _mutations = 3000;

std::vector<std::vector<std::uint8_t>> corpus()
{
    std::vector<std::vector<std::uint8_t>> out;
    const std::filesystem::path dir = std::filesystem::path(VELLMOOR_SOURCE_DIR) / "fuzz/corpus/skeleton-binary";
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path());
    // Directory order is unspecified. Sorting ties each seed to a fixed index, so mutation i
    // starts from the same file on each run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) out.push_back(skeltest::readBytes(f.string()));
    // A freshly written binary joins the files, so the corpus follows the current writer and is
    // never empty.
    out.push_back(writeSkeletonBinary(*skeltest::tiny()));
    return out;
}

// true when the input loaded.
bool exercise(const std::vector<std::uint8_t>& bytes)
{
    // Only ContentError counts as a rejection; any other exception passes through and fails the
    // test.
    try {
        auto data = std::make_shared<const SkeletonData>(readSkeletonBinary(bytes, "mutant.skel"));
        Skeleton pose(data);
        AnimationState state(pose);
        for (const auto& anim : data->animations) {
            state.setAnimation(0, anim.name, true);
            // Three steps cover 0.39 s of a looping animation, after which the box of each slot is
            // computed from the pose just reached.
            for (int i = 0; i < 3; ++i) state.update(0.13f);
            BoxRect box;
            for (const auto& slot : pose.slots()) pose.getBoundingRect(slot, box);
        }
        for (const auto& skin : data->skins) pose.setSkin(skin.name);
        return true;
    } catch (const ContentError&) {
        return false;
    }
}

std::vector<std::uint8_t> mutate(std::vector<std::uint8_t> b, std::mt19937& rng)
{
    // Gives 0 to n - 1. n must not be 0, since n - 1 would wrap to a huge bound, which is why the
    // loop below stops once the bytes are gone.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const int edits = 1 + static_cast<int>(pick(4));
    for (int e = 0; e < edits && !b.empty(); ++e) {
        switch (pick(5)) {
            case 0: b[pick(b.size())] ^= static_cast<std::uint8_t>(1u << pick(8)); break;
            case 1: b[pick(b.size())] = static_cast<std::uint8_t>(pick(256)); break;
            // The new length is below the old one and may be 0, which ends the edits.
            case 2: b.resize(pick(b.size())); break;
            case 3:
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size())), static_cast<std::uint8_t>(pick(256)));
                break;
            default: {
                // an extreme 32-bit value somewhere (counts, indices, floats)
                static const std::uint32_t extremes[] = {0xffffffffu, 0x7fffffffu, 0x80000000u,
                                                         0x7f800000u, 0x7fc00000u, 0};
                if (b.size() < 4) break;
                // The last start leaves room for four bytes: with 10 bytes, at is 0 to 6 and the
                // write ends at index 9 at most.
                std::size_t at = pick(b.size() - 3);
                std::uint32_t v = extremes[pick(6)];
                // Written low byte first: 0x80000000 becomes 00 00 00 80.
                for (int i = 0; i < 4; ++i)
                    b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
            }
        }
    }
    return b;
}

}  // namespace

TEST(SkeletonBinaryFuzzReplay, CorpusLoadsAndMutationsNeverCrash)
{
    const auto seeds = corpus();
    ASSERT_FALSE(seeds.empty());
    // Unmutated seeds must all load; otherwise the mutations would start from input that is
    // already rejected.
    for (const auto& s : seeds) EXPECT_TRUE(exercise(s));
    // A fixed seed makes a failure repeatable with the same standard library. The distributions in
    // mutate() are not specified bit for bit, so another library may produce other mutants.
    std::mt19937 rng(20261223);
    int loaded = 0;
    for (int i = 0; i < _mutations; ++i)
        loaded += exercise(mutate(seeds[static_cast<std::size_t>(i) % seeds.size()], rng));
    // Most mutations are caught; some (a changed colour, say) stay valid.
    EXPECT_LT(loaded, _mutations);
}
