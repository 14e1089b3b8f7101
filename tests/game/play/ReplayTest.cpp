/*
 * Tests the replay text format: writing, reading, key names, refusals and file access. A filled
 * sample goes through writeReplay and readReplay and must come back equal. The refusal cases are
 * mostly built by hand from header and event lines, then sealed with a valid checksum so that the
 * reader gets past it to the fault under test. Failures are judged by the error text, which names
 * the offending line where there is one.
 */
#include "game/play/Replay.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellmoor {
namespace {

using Kind = engine::EventDispatcher::Input::Kind;

// Fills the header fields, three events and the summary with values other than the simplest ones,
// so a field that is dropped or mixed up shows in the round trip.
Replay sample()
{
    Replay r;
    r.selection.zone = 2;
    r.selection.stage = 10;
    r.selection.difficulty = 1;
    r.selection.hero = PlayerType::Mage;
    r.selection.ally = static_cast<int>(AllyType::Tanker);
    r.selection.level = 18;
    // Above 2147483647, so a seed read through a signed int would not survive.
    r.selection.seed = 4000000000u;
    // Has no exact decimal form, so the writer must give enough digits to restore the same float.
    r.dt = 1.0f / 60.0f;
    r.debugKeys = true;
    ReplayEvent key;
    key.frame = 2;
    key.input.kind = Kind::KeyPressed;
    key.input.key = engine::KeyCode::Digit3;
    ReplayEvent touch;
    touch.frame = 2;
    touch.input.kind = Kind::TouchMoved;
    touch.input.id = 1;
    // 1180.125 is exact in binary, which lets the test compare with plain equality. The negative y
    // covers a touch outside the window.
    touch.input.position = engine::Vector2(1180.125f, -3.0f);
    // Copies the key press, so the release names the same key, 88 frames later.
    ReplayEvent up = key;
    up.frame = 90;
    up.input.kind = Kind::KeyReleased;
    r.events = {key, touch, up};
    r.summary = "outcome won, 1.50 s, 90 frames, 1 kills, 2 exp, 3 gold, 3 stars, hero hp 9/9";
    return r;
}

// The header's lines of a replay with the given lines after them, sealed.
std::string withBody(const std::string& header, const std::string& body) { return sealReplay(header + body); }

const std::string _header =
    "vellmoor-replay 1\nzone 1\nstage 1\ndifficulty easy\nhero archer\nally none\nlevel saved\nseed 3\n"
    "dt 0.05\ndebug-keys 0\n";

TEST(Replay, ReadsWhatItWrites)
{
    const Replay in = sample();
    std::string error;
    const std::optional<Replay> out = readReplay(writeReplay(in), error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ(out->selection.zone, 2);
    EXPECT_EQ(out->selection.stage, 10);
    EXPECT_EQ(out->selection.difficulty, 1);
    EXPECT_EQ(out->selection.hero, PlayerType::Mage);
    EXPECT_EQ(out->selection.ally, static_cast<int>(AllyType::Tanker));
    EXPECT_EQ(out->selection.level, 18);
    EXPECT_EQ(out->selection.seed, 4000000000u);
    EXPECT_EQ(out->dt, in.dt);  // exactly: the frame time decides the battle
    EXPECT_TRUE(out->debugKeys);
    ASSERT_EQ(out->events.size(), 3u);
    EXPECT_EQ(out->events[0].input.key, engine::KeyCode::Digit3);
    EXPECT_EQ(out->events[1].input.kind, Kind::TouchMoved);
    EXPECT_EQ(out->events[1].input.id, 1);
    EXPECT_EQ(out->events[1].input.position.x, 1180.125f);
    EXPECT_EQ(out->events[1].input.position.y, -3.0f);
    EXPECT_EQ(out->events[2].frame, 90u);
    EXPECT_EQ(out->events[2].input.kind, Kind::KeyReleased);
    EXPECT_EQ(out->summary, in.summary);
    // Writing the result again must give the same text, which also covers fields not compared one
    // by one above.
    EXPECT_EQ(writeReplay(*out), writeReplay(in));
}

TEST(Replay, ASavedLevelAndNoEventsReadBack)
{
    std::string error;
    const std::optional<Replay> out = readReplay(withBody(_header, ""), error);
    ASSERT_TRUE(out) << error;
    // "level saved" reads as no level at all, and "ally none" as the no-ally value rather than an
    // empty one.
    EXPECT_FALSE(out->selection.level);
    EXPECT_EQ(out->selection.ally, BattleSelection::_noAlly);
    EXPECT_TRUE(out->events.empty());
    EXPECT_TRUE(out->summary.empty());
}

TEST(Replay, EveryKeyNameReadsBack)
{
    // Walks the enum by number from Back to F12, so a key added between them without a name fails
    // here.
    for (int k = static_cast<int>(engine::KeyCode::Back); k <= static_cast<int>(engine::KeyCode::F12); ++k) {
        const auto key = static_cast<engine::KeyCode>(k);
        ASSERT_FALSE(keyName(key).empty()) << k;
        EXPECT_EQ(findKey(keyName(key)), key);
    }
    EXPECT_TRUE(keyName(engine::KeyCode::None).empty());
    EXPECT_FALSE(findKey("Escape"));
}

TEST(Replay, RefusesDamagedAndForeignFiles)
{
    const std::string good = writeReplay(sample());
    std::string crowded;
    // The <= makes one line more than the bound, 1025 in all.
    for (std::size_t i = 0; i <= Replay::_maxInputsPerFrame; ++i) crowded += "frame 7 key-down Back\n";
    std::string changed = good;
    // Changes one letter's case and leaves the length and the old checksum line alone. The sample
    // must keep its Digit3 key, or find has no position to give.
    changed[changed.find("Digit3")] = 'd';
    const struct {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"empty", "", "not a Vellmoor replay"},
        {"foreign", "\x89PNG\r\n\x1a\n", "not a Vellmoor replay"},
        {"newer version", "vellmoor-replay 2\nzone 1\n", "replay format version 2 (this build reads version 1)"},
        {"no version", "vellmoor-replay x\n", "line 1: no format version"},
        {"one byte changed", changed, "damaged: the checksum does not match its contents"},
        {"cut short", good.substr(0, good.size() / 2), "damaged: no checksum line at the end"},
        {"last newline missing", good.substr(0, good.size() - 1), "damaged: no checksum line at the end"},
        {"lines after the checksum", good + "frame 99 key-up S\n", "damaged: the checksum does not match"},
        {"header line missing", withBody("vellmoor-replay 1\nzone 1\ndifficulty easy\n", ""),
         "line 3: expected \"stage VALUE\""},
        {"zone out of range", withBody("vellmoor-replay 1\nzone 0\n", ""), "line 2: zone is not a number"},
        {"unknown hero", withBody("vellmoor-replay 1\nzone 1\nstage 1\ndifficulty easy\nhero knight\n", ""),
         "line 5: no hero knight"},
        {"frame time out of range",
         withBody("vellmoor-replay 1\nzone 1\nstage 1\ndifficulty easy\nhero archer\nally none\nlevel saved\n"
                  "seed 3\ndt 1\ndebug-keys 0\n",
                  ""),
         "line 9: dt is not a number"},
        {"frames going back", withBody(_header, "frame 5 key-down S\nframe 4 key-up S\n"), "line 12: frames go back"},
        {"frame zero", withBody(_header, "frame 0 key-down S\n"), "line 11: expected \"frame N KIND"},
        {"unknown key", withBody(_header, "frame 5 key-down Hyper\n"), "line 11: expected \"key-down KEY\""},
        {"unknown kind", withBody(_header, "frame 5 wiggle S\n"), "line 11: no input kind wiggle"},
        {"touch without place", withBody(_header, "frame 5 touch-began 0 12\n"), "expected \"touch-began ID X Y\""},
        {"touch not finite", withBody(_header, "frame 5 touch-began 0 nan 1\n"), "expected \"touch-began ID X Y\""},
        {"event after summary", withBody(_header, "summary outcome won\nframe 5 key-up S\n"), "line 12: unexpected"},
        {"stray line", withBody(_header, "hello\n"), "line 11: unexpected line"},
        {"too many inputs on one frame", withBody(_header, "frame 6 key-up S\n" + crowded),
         "line 1036: more than 1024 inputs on frame 7"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(readReplay(c.text, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        // A message has to stay on one line, even when the damaged input holds line breaks.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
}

TEST(Replay, AFrameMayHoldAsManyInputsAsTheBound)
{
    std::string full;
    // With < the frame holds exactly 1024 inputs, the most allowed. The event on frame 8 shows
    // that the count starts again with each frame, giving 1025 events in total.
    for (std::size_t i = 0; i < Replay::_maxInputsPerFrame; ++i) full += "frame 7 key-down Back\n";
    std::string error;
    const std::optional<Replay> replay = readReplay(withBody(_header, full + "frame 8 key-up Back\n"), error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->events.size(), Replay::_maxInputsPerFrame + 1);
}

TEST(Replay, FileErrorsNameTheFile)
{
    const std::string path = (std::filesystem::temp_directory_path() / "vellmoor-replay-test.replay").string();
    std::string error;
    ASSERT_TRUE(saveReplay(path, sample(), error)) << error;
    EXPECT_TRUE(loadReplay(path, error));
    // Removing the file cleans up and also sets up the next check, where the same path can no
    // longer be read.
    std::filesystem::remove(path);
    EXPECT_FALSE(loadReplay(path, error));
    EXPECT_EQ(error, path + ": cannot be read");
    // The parent folder does not exist, so the file cannot be created.
    EXPECT_FALSE(saveReplay("/nonexistent-folder/x.replay", sample(), error));
    EXPECT_EQ(error, "/nonexistent-folder/x.replay: cannot be written");
}

}  // namespace
}  // namespace vellmoor
