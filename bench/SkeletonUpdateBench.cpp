// Cost of advancing skeletons the way a battle does: up to ~160 skeletons
// each updated once per frame and their boxes read.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonBinary.h"

namespace {

// Reads the whole file into memory, then parses it. The result is shared and const, so that many
// actors can pose from a single copy.
std::shared_ptr<const engine::SkeletonData> shipped(const char* name)
{
    std::ifstream in(std::string(VELLMOOR_SOURCE_DIR) + "/content/anims/" + name + ".skel", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::make_shared<const engine::SkeletonData>(engine::readSkeletonBinary(bytes, name));
}

struct Actor {
    explicit Actor(const std::shared_ptr<const engine::SkeletonData>& data) : pose(data), state(pose)
    {
        body = pose.findSlot("body_box");
        attack = pose.findSlot("attack_box");
    }
    // Must stay declared before state, which is constructed from it.
    engine::Skeleton pose;
    engine::AnimationState state;
    // Looked up once, so the frame loop does no search by name; frame() skips a slot that is null.
    const engine::Slot* body;
    const engine::Slot* attack;
    engine::BoxRect bodyBox, attackBox;
};

// The fixed step of 1/60 s keeps the animation time per iteration independent of how fast the
// machine runs.
void frame(std::vector<std::unique_ptr<Actor>>& actors)
{
    for (auto& a : actors) {
        a->state.update(1.0f / 60.0f);
        if (a->body) a->pose.getBoundingRect(*a->body, a->bodyBox);
        if (a->attack) a->pose.getBoundingRect(*a->attack, a->attackBox);
    }
}

void BM_SkeletonUpdate(benchmark::State& state)
{
    const char* kinds[] = {"swordman", "skeleton-melee", "rat", "bee", "demon", "fenrir"};
    std::vector<std::shared_ptr<const engine::SkeletonData>> data;
    for (const char* k : kinds) data.push_back(shipped(k));
    std::vector<std::unique_ptr<Actor>> actors;
    const auto count = static_cast<std::size_t>(state.range(0));
    for (std::size_t i = 0; i < count; ++i) {
        // Actors take the kinds in turn: with six kinds, actor 7 gets data[1]. Its animation is
        // picked by i as well, so actors of one kind can play different ones; each skeleton needs
        // at least one animation, or the modulus divides by zero.
        actors.push_back(std::make_unique<Actor>(data[i % data.size()]));
        const auto& anims = data[i % data.size()]->animations;
        actors.back()->state.setAnimation(0, anims[i % anims.size()].name, true);
    }
    for (auto _ : state) {
        frame(actors);
        // Makes the compiler treat the boxes as read, so that it cannot drop the writes to them.
        benchmark::ClobberMemory();
    }
    // An item is one skeleton advanced by one frame: 1,000 iterations with 160 actors count
    // 160,000 items, which makes the rates of the three sizes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SkeletonUpdate)->Arg(1)->Arg(40)->Arg(160);

void BM_SkeletonLoadBinary(benchmark::State& state)
{
    std::ifstream in(std::string(VELLMOOR_SOURCE_DIR) + "/content/anims/swordman.skel", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The bytes were read before the loop, so only the parsing is timed, not the disk.
    for (auto _ : state) benchmark::DoNotOptimize(engine::readSkeletonBinary(bytes, "swordman.skel"));
}
BENCHMARK(BM_SkeletonLoadBinary);

}  // namespace
