/*
 * Keeps an on/off switch of two buttons and a label in step with a stored flag. toggleSfx picks
 * the flag, shows its state through checkSfxStatus and installs the click handlers. Each handler
 * stores the new value, redraws the switch through the same function and, for music only, stops or
 * restarts playback.
 */
#include "game/progression/CommonsSfx.h"

#include "engine/text/Label.h"
#include "game/progression/SaveManager.h"
#include "game/services/SoundUtils.h"
#include "game/ui/BaseButton.h"
#include "game/ui/LanguageManager.h"

namespace vellmoor {

namespace Commons {

void checkSfxStatus(bool on, BaseButton* onButton, BaseButton* offButton, engine::Label* label)
{
    if (onButton) onButton->setVisible(on);
    if (offButton) offButton->setVisible(!on);
    if (!label) return;
    label->setTextColor(on ? SwitchOnColor : SwitchOffColor);
    label->setString(LanguageManager::getInstance().getString(on ? "key_button_on" : "key_button_off"));
}

void toggleSfx(BaseButton* onButton, BaseButton* offButton, engine::Label* label, bool music)
{
    const SaveKey flag = music ? SaveKey::MusicOn : SaveKey::SoundOn;
    checkSfxStatus(SaveManager::getInstance().getBool(flag, false), onButton, offButton, label);
    // Raw pointers: the switch's nodes live in the same screen, and the
    // buttons own these handlers.
    if (onButton) {
        // The captures are copies because the parameters are gone by the time of a click. Each
        // handler redraws both buttons and the label, so all three must live as long as either
        // button can be clicked.
        onButton->addClickEventListener([onButton, offButton, label, flag, music](engine::Ref*) {
            SaveManager::getInstance().setBool(flag, false);
            checkSfxStatus(false, onButton, offButton, label);
            if (music && SoundUtils::isMusicPlaying()) SoundUtils::stopMusic();
        });
    }
    if (offButton) {
        offButton->addClickEventListener([onButton, offButton, label, flag, music](engine::Ref*) {
            SaveManager::getInstance().setBool(flag, true);
            checkSfxStatus(true, onButton, offButton, label);
            if (music && !SoundUtils::isMusicPlaying() && !SoundUtils::getLastMusic().empty()) {
                SoundUtils::playMusic(SoundUtils::getLastMusic(), true);
            }
        });
    }
}

}  // namespace Commons

}  // namespace vellmoor
