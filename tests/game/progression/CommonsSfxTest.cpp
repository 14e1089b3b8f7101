/*
 * Exercises the on/off switch that is built from two buttons and a label and backed by a stored
 * setting. Each test stores a state, hands the three widgets to toggleSfx, and then either checks
 * the display at once or releases a button and checks the setting, the music and the display
 * together. The last argument of toggleSfx picks the setting: true for MusicOn, false for SoundOn.
 */
#include <gtest/gtest.h>

#include "engine/text/Label.h"
#include "game/progression/CommonsSfx.h"
#include "game/progression/SaveManager.h"
#include "game/services/SoundUtils.h"
#include "game/ui/BaseButton.h"
#include "tests/game/ui/UiTestSupport.h"

namespace {

using vellmoor::BaseButton;
using vellmoor::SaveKey;
using vellmoor::SaveManager;
using vellmoor::SoundUtils;

class CommonsSfxTest : public vtest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        loadTexts();
        onButton = BaseButton::create("btn-file.png", "", "", engine::TextureResType::Local);
        offButton = BaseButton::create("btn-file.png", "", "", engine::TextureResType::Local);
        label = engine::Label::createWithSystemFont("", "Arial", 20.0f);
    }

    void expectShows(bool on)
    {
        // Exactly one button is visible at a time: the one showing the current state, which is
        // also the one to press to leave it.
        EXPECT_EQ(onButton->isVisible(), on);
        EXPECT_EQ(offButton->isVisible(), !on);
        EXPECT_EQ(label->getString(), on ? "On" : "Off");
        EXPECT_EQ(label->getTextColor(), on ? vellmoor::Commons::SwitchOnColor : vellmoor::Commons::SwitchOffColor);
    }

    // The fixture holds references for the whole test because toggleSfx is handed raw pointers.
    engine::RefPtr<BaseButton> onButton;
    engine::RefPtr<BaseButton> offButton;
    engine::RefPtr<engine::Label> label;
};

TEST_F(CommonsSfxTest, SwitchShowsTheStoredStateAtOnce)
{
    SaveManager::getInstance().setBool(SaveKey::SoundOn, true);
    vellmoor::Commons::toggleSfx(onButton.get(), offButton.get(), label.get(), false);
    expectShows(true);
    SaveManager::getInstance().setBool(SaveKey::MusicOn, false);
    vellmoor::Commons::toggleSfx(onButton.get(), offButton.get(), label.get(), true);
    expectShows(false);
}

TEST_F(CommonsSfxTest, MusicOffStopsTheTrackAndOnRestartsTheLastOneLooping)
{
    SaveManager::getInstance().setBool(SaveKey::MusicOn, true);
    SoundUtils::playMusic("click", true);
    ASSERT_TRUE(SoundUtils::isMusicPlaying());
    vellmoor::Commons::toggleSfx(onButton.get(), offButton.get(), label.get(), true);
    onButton->releaseUpEvent();
    // The default passed here is the opposite of the expected value, so a setting that was not
    // stored would fail the check.
    EXPECT_FALSE(SaveManager::getInstance().getBool(SaveKey::MusicOn, true));
    EXPECT_FALSE(SoundUtils::isMusicPlaying());
    expectShows(false);
    offButton->releaseUpEvent();
    EXPECT_TRUE(SaveManager::getInstance().getBool(SaveKey::MusicOn, false));
    EXPECT_TRUE(SoundUtils::isMusicPlaying());
    // The restart is given no track name by the test, so the track stopped earlier has to be
    // remembered.
    EXPECT_EQ(SoundUtils::getLastMusic(), "click");
    expectShows(true);
}

TEST_F(CommonsSfxTest, SoundSwitchLeavesTheMusicAlone)
{
    SaveManager::getInstance().setBool(SaveKey::MusicOn, true);
    SaveManager::getInstance().setBool(SaveKey::SoundOn, true);
    SoundUtils::playMusic("click", true);
    vellmoor::Commons::toggleSfx(onButton.get(), offButton.get(), label.get(), false);
    onButton->releaseUpEvent();
    EXPECT_FALSE(SaveManager::getInstance().getBool(SaveKey::SoundOn, true));
    // Both settings started as on, so a switch that acted on the wrong one would stop the track
    // here.
    EXPECT_TRUE(SoundUtils::isMusicPlaying());
    expectShows(false);
}

}  // namespace
