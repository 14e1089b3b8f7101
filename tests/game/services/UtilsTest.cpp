/*
 * Checks a set of small helpers: reading typed values with defaults, splitting text, parsing and
 * printing numbers, building frame names and lists, finding files, drawing chances and noticing a
 * new day. Most tests walk a table of inputs and expected results. Those that need files, save
 * data, the clock or the random generator run on a headless engine with its own fixture root.
 * Sprite cache, clock, generator and saves are shared objects, so the tests put them into a known
 * state before relying on them.
 */
#include "game/services/Utils.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/store/KeyValueStore.h"
#include "engine/textures/Texture2D.h"
#include "game/progression/SaveManager.h"
#include "game/services/DecimalText.h"
#include "tests/support/TestEngine.h"

namespace vellmoor {
namespace {

using engine::PropertyMap;
using engine::PropertyValue;

TEST(UtilsTest, DefaultingGetters)
{
    const PropertyMap map = {{"int", PropertyValue(7)},
                             {"real", PropertyValue(2.75)},
                             {"text", PropertyValue("12")},
                             {"flag", PropertyValue(true)},
                             {"word", PropertyValue("yes")}};
    EXPECT_EQ(Utils::getInt(map, "int", -1), 7);
    EXPECT_EQ(Utils::getInt(map, "text", -1), 12);
    // A real number is cut, not rounded: 2.75 gives 2.
    EXPECT_EQ(Utils::getInt(map, "real", -1), 2);
    EXPECT_EQ(Utils::getInt(map, "absent", -1), -1);
    EXPECT_FLOAT_EQ(Utils::getFloat(map, "real", 0.0f), 2.75f);
    EXPECT_FLOAT_EQ(Utils::getFloat(map, "text", 0.0f), 12.0f);
    EXPECT_FLOAT_EQ(Utils::getFloat(map, "absent", 1.5f), 1.5f);
    EXPECT_TRUE(Utils::getBool(map, "flag", false));
    // The default is false here, so the true result must come from the stored word and not from
    // the fallback. The integer 7 below works the same way.
    EXPECT_TRUE(Utils::getBool(map, "word", false));
    EXPECT_TRUE(Utils::getBool(map, "int", false));
    EXPECT_TRUE(Utils::getBool(map, "absent", true));
    EXPECT_EQ(Utils::getString(map, "int", ""), "7");
    EXPECT_EQ(Utils::getString(map, "text", ""), "12");
    EXPECT_EQ(Utils::getString(map, "absent", "none"), "none");
}

TEST(UtilsTest, ParseString)
{
    struct Case {
        std::string text;
        char delimiter;
        std::vector<std::string> pieces;
    };
    // A delimiter closes the piece before it, and nothing after the last delimiter means no
    // further piece. So "a,,b," gives three pieces, a lone "," gives one empty piece and an empty
    // text gives none.
    const Case cases[] = {
        {"a,,b,", ',', {"a", "", "b"}},
        {"", ',', {}},
        {",", ',', {""}},
        {",x", ',', {"", "x"}},
        {"abc", ',', {"abc"}},
        {"1;2;3", ';', {"1", "2", "3"}},
        {"a,,", ',', {"a", ""}},
        {"1,2;3", ';', {"1,2", "3"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::parseString(c.text, c.delimiter), c.pieces) << c.text;
    }
}

TEST(UtilsTest, RectFromString)
{
    // The start value is not zero, so a rectangle left alone can be told from one filled with
    // zeros.
    const engine::BoxRect start(9, 9, 9, 9);
    struct Case {
        std::string text;
        engine::BoxRect rect;
    };
    // Exactly four pieces are needed, or the rectangle stays untouched. Since a trailing empty
    // piece is dropped, ",,," counts as three and changes nothing, while ",,,," counts as four and
    // gives zeros. A piece that is no number, like "x", reads as 0.
    const Case cases[] = {
        {"1,2,3,4", {1, 2, 3, 4}},           {"1,2,3", start},           {"", start},    {"1,2,3,4,5", start},
        {"-1.5,x,3e1,4", {-1.5f, 0, 30, 4}}, {"1,2,3,4,", {1, 2, 3, 4}}, {",,,", start}, {",,,,", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        engine::BoxRect rect = start;
        Utils::getRectFromString(rect, c.text);
        EXPECT_EQ(rect, c.rect) << c.text;
    }
}

TEST(UtilsTest, DecimalText)
{
    EXPECT_EQ(leadingInt("12abc"), 12);
    EXPECT_EQ(leadingInt("  -8"), -8);
    EXPECT_EQ(leadingInt("+3"), 3);
    EXPECT_EQ(leadingInt("x1"), 0);
    EXPECT_EQ(leadingInt("-"), 0);
    // A value out of range stops at the smallest int. It is written as a subtraction because
    // 2147483648 does not fit an int literal.
    EXPECT_EQ(leadingInt("-99999999999"), -2147483647 - 1);
    EXPECT_DOUBLE_EQ(leadingNumber("2.5kg"), 2.5);
    EXPECT_DOUBLE_EQ(leadingNumber(".5"), 0.5);
    EXPECT_DOUBLE_EQ(leadingNumber("1e3x"), 1000.0);
    // An exponent without digits is ignored, so the 4 before it still counts.
    EXPECT_DOUBLE_EQ(leadingNumber("4e"), 4.0);
    EXPECT_DOUBLE_EQ(leadingNumber("inf"), 0.0);
    EXPECT_DOUBLE_EQ(leadingNumber("nan"), 0.0);
    // Only decimal text is read: parsing stops at the x, leaving the leading 0. The words inf and
    // nan give 0 too, and so does 1e999, which is too large for a double.
    EXPECT_DOUBLE_EQ(leadingNumber("0x10"), 0.0);
    EXPECT_DOUBLE_EQ(leadingNumber("1e999"), 0.0);
    EXPECT_EQ(formatFloat(0.5f), "0.5");
    EXPECT_EQ(formatFloat(3.0f), "3");
    // Six significant digits are kept, so larger numbers are rounded and switch to an exponent.
    EXPECT_EQ(formatFloat(12345678.0f), "1.23457e+07");
}

TEST(UtilsTest, FrameNames)
{
    struct Case {
        std::string format;
        int index;
        std::string name;
    };
    // The width includes the minus sign, so -2 in "%04d" becomes "-002". Each %d receives the same
    // index, "%%" becomes one percent sign, and an unsupported "%s" or a lone "%" at the end stays
    // as written.
    const Case cases[] = {
        {"coin-%d.png", 3, "coin-3.png"},
        {"fx_%03d.png", 7, "fx_007.png"},
        {"fx_%3d", 7, "fx_  7"},
        {"n%d", -2, "n-2"},
        {"n%04d", -2, "n-002"},
        {"100%%-%d", 1, "100%-1"},
        {"bad-%s-%d", 4, "bad-%s-4"},
        {"end%", 1, "end%"},
        {"plain", 5, "plain"},
        {"%d-%d", 9, "9-9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::formatFrameName(c.format, c.index), c.name) << c.format;
    }
}

TEST(UtilsTest, AnimationFramesInOrderFromTheCache)
{
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    // Four by four pixels at four bytes each make the 64 bytes passed in.
    const auto texture = engine::Texture2D::createWithPixels(4, 4, std::vector<std::uint8_t>(64, 255));
    ASSERT_TRUE(texture);
    // These raw pointers own nothing. They stay valid after the loop only because the cache holds
    // the frames, and are used for comparing addresses.
    std::vector<engine::SpriteFrame*> made;
    for (int i = 1; i <= 4; ++i) {
        if (i == 3) continue;  // a gap in the sheet
        const auto frame = engine::SpriteFrame::create(texture.get(), engine::BoxRect(0, 0, 2, 2));
        cache.addSpriteFrame(frame.get(), "spark-" + std::to_string(i) + ".png");
        made.push_back(frame.get());
    }
    {
        // The arguments 4 and 1 cover the indices 1 to 4. Index 3 has no frame and is skipped, so
        // the list has three entries and no empty one in the gap.
        const auto frames = Utils::getAnimation("spark-%d.png", 4, 1);
        ASSERT_EQ(frames.size(), 3u);
        EXPECT_EQ(frames[0].get(), made[0]);
        EXPECT_EQ(frames[1].get(), made[1]);
        EXPECT_EQ(frames[2].get(), made[2]);
        const int held = frames[0]->referenceCount();
        // Clearing the cache gives up exactly one reference, and the frame can still be read
        // afterwards because the list holds another.
        cache.removeAll();
        EXPECT_EQ(frames[0]->referenceCount(), held - 1);  // the list keeps its own reference
    }
    EXPECT_TRUE(Utils::getAnimation("spark-%d.png", 4, 1).empty());
    EXPECT_TRUE(Utils::getAnimation("spark-%d.png", 1, 4).empty());
}

class UtilsEngineTest : public vtest::HeadlessEngineTest {
protected:
    std::string resourceRoot() const override { return vtest::fixturesDir("game-services/root"); }
    void SetUp() override
    {
        vtest::HeadlessEngineTest::SetUp();
        SaveManager::reset();
    }
    void TearDown() override
    {
        // Saves are reset before the base class takes the engine down, the reverse of the order in
        // SetUp.
        SaveManager::reset();
        vtest::HeadlessEngineTest::TearDown();
    }
};

TEST_F(UtilsEngineTest, FileNameTakesTheFirstExistingExtension)
{
    engine::FileUtils::shared().setSearchPaths({"images"});
    struct Case {
        std::string name;
        std::string resolved;
    };
    // Extensions are tried in the order checked below, and the first file that exists wins. The
    // name is changed in place, and it is emptied when nothing matches.
    const Case cases[] = {{"sheet", "sheet.pvr.ccz"}, {"icon", "icon.png"}, {"button", "button.png"}, {"missing", ""}};
    for (const Case& c : cases) {
        std::string name = c.name;
        Utils::getFileName(name);
        EXPECT_EQ(name, c.resolved) << c.name;
    }
    EXPECT_EQ(Utils::getFileExtensions(), (std::vector<std::string>{".pvr.ccz", ".png", ".jpg"}));
}

TEST_F(UtilsEngineTest, PercentRateEdges)
{
    // The result depends on a random draw, so one call would prove little; 500 rounds make a wrong
    // bound likely to show. A rate of 0 lies below the lowest draw, 1, and a rate above the
    // maximum is refused instead of being treated as certain.
    for (int i = 0; i < 500; ++i) {
        EXPECT_FALSE(Utils::isPercentRate(0, 100));
        EXPECT_FALSE(Utils::isPercentRate(101, 100));
        EXPECT_FALSE(Utils::isPercentRate(-5, 100));
        EXPECT_FALSE(Utils::isPercentRate(1, 0));
        EXPECT_TRUE(Utils::isPercentRate(100, 100));
        EXPECT_TRUE(Utils::isPercentRate(1, 1));
    }
}

TEST_F(UtilsEngineTest, PercentRateDrawsOneToMaxFromTheSharedGenerator)
{
    // The test replays the same seed: true exactly when the draw in 1..75 is at most 40.
    engine::Random::shared().seed(1234);
    // Recording the draws first and seeding again replays the same sequence. This matches only if
    // isPercentRate takes exactly one draw from 1 to 75 per call; an extra draw would shift all
    // later comparisons.
    std::vector<int> draws;
    for (int i = 0; i < 3000; ++i) {
        draws.push_back(engine::Random::shared().nextInt(1, 75));
    }
    engine::Random::shared().seed(1234);
    // The standard deviation of this count is about 27, so the band of 150 on either side is more
    // than five times as wide.
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const bool hit = Utils::isPercentRate(40, 75);
        EXPECT_EQ(hit, draws[static_cast<std::size_t>(i)] <= 40) << i;
        hits += hit ? 1 : 0;
    }
    // 40/75 of 3000 is 1600; a fair generator stays well inside this band.
    EXPECT_GT(hits, 1450);
    EXPECT_LT(hits, 1750);
}

TEST_F(UtilsEngineTest, NewDayOncePerCalendarDay)
{
    SaveManager& save = SaveManager::getInstance();
    EXPECT_TRUE(Utils::isNewDay());  // first call ever
    // The day comes first, then the month, both without padding, so 2/1/2026 further down is the
    // second of January.
    EXPECT_EQ(save.getString(SaveKey::LoginDay, ""), "1/1/2026");
    EXPECT_FALSE(Utils::isNewDay());
    engine::Clock::shared().advance(11 * 3600.0);  // 23:00 the same day
    EXPECT_FALSE(Utils::isNewDay());
    // Only twelve hours have passed since the first call, yet the date has changed. The calendar
    // day decides, not a span of 24 hours.
    engine::Clock::shared().advance(3600.0);  // the next day
    EXPECT_TRUE(Utils::isNewDay());
    EXPECT_EQ(save.getString(SaveKey::LoginDay, ""), "2/1/2026");
    EXPECT_FALSE(Utils::isNewDay());
}

TEST_F(UtilsEngineTest, NewDayComparesDayMonthAndYear)
{
    // 2018-03-07 12:00 UTC
    engine::Clock::shared().setFixedTime(1520424000.0);
    SaveManager& save = SaveManager::getInstance();
    struct Case {
        std::string stored;
        bool isNew;
    };
    // The parts are compared as numbers, so "07/03/2018" is the same day as "7/3/2018". Text
    // without three usable parts counts as another day.
    const Case cases[] = {{"7/3/2018", false}, {"07/03/2018", false}, {"7/3/2017", true}, {"7/4/2018", true},
                          {"8/3/2018", true},  {"7/3", true},         {"garbage", true},  {"", true}};
    for (const Case& c : cases) {
        save.setString(SaveKey::LoginDay, c.stored);
        EXPECT_EQ(Utils::isNewDay(), c.isNew) << c.stored;
        // The stored text is rewritten only on a new day, so the padded form of the same date
        // stays as it was.
        EXPECT_EQ(save.getString(SaveKey::LoginDay, ""), c.isNew ? "7/3/2018" : c.stored) << c.stored;
    }
}

}  // namespace
}  // namespace vellmoor
