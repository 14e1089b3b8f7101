/*
 * Silences the game while the pause pop-up is open and wires its buttons to the ways out of it.
 * Building the layer pauses all sounds, and resume() is the counterpart that closes the pop-up and
 * brings them back. The other exits go through ScreenFlow to the stage map, a new battle or the
 * menus. The quit button starts hidden, and enableQuitButton() swaps it in for the map and retry
 * buttons.
 */
#include "game/screens/PauseLayer.h"

#include "engine/text/Label.h"
#include "engine/ui/Widget.h"
#include "game/progression/CommonsSfx.h"
#include "game/progression/SaveManager.h"
#include "game/screens/ProgressLinks.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenNodes.h"
#include "game/services/SoundUtils.h"
#include "game/ui/BaseButton.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

engine::RefPtr<PauseLayer> PauseLayer::create() { return BaseLayer::create<PauseLayer>(); }

bool PauseLayer::init()
{
    if (!BaseLayer::init()) return false;
    SoundUtils::pauseAllSounds();
    Commons::toggleSfx(ScreenNodes::find<BaseButton>(this, "musicOn"), ScreenNodes::find<BaseButton>(this, "musicOff"),
                       ScreenNodes::find<engine::Label>(this, "textMusicOn"), true);
    Commons::toggleSfx(ScreenNodes::find<BaseButton>(this, "soundOn"), ScreenNodes::find<BaseButton>(this, "soundOff"),
                       ScreenNodes::find<engine::Label>(this, "textSoundOn"), false);
    if (auto* map = ScreenNodes::find<engine::Widget>(this, "mapButton")) {
        map->addClickEventListener([](engine::Ref*) { ScreenFlow::openStageSelect(); });
    }
    if (auto* retry = ScreenNodes::find<engine::Widget>(this, "retryButton")) {
        retry->addClickEventListener([](engine::Ref*) {
            // The selection is emptied first, so the new battle does not start with the power-ups
            // picked for the last one.
            ProgressLinks::resetPowerUpSelection();
            ScreenFlow::newBattle();
        });
    }
    // Resume takes the place of the back navigation; the back key leads here too.
    if (engine::Widget* back = getBackButton()) back->addClickEventListener([this](engine::Ref*) { resume(); });
    if (auto* quit = ScreenNodes::find<engine::Widget>(this, "quitButton")) {
        quit->setVisible(false);
        quit->addClickEventListener([](engine::Ref*) { ScreenFlow::leaveBattleToMenus(); });
    }
    return true;
}

void PauseLayer::resume()
{
    // Keeps this object alive to the end of the method, even if popLayer() lets go of it.
    engine::RefPtr<PauseLayer> self(this);
    LayerManager& layers = LayerManager::getInstance();
    if (layers.getTopLayer() == this) layers.popLayer(nullptr);
    SoundUtils::resumeAllSounds();
    // Resuming also brings back sounds the player has switched off, so they are stopped again
    // here. A missing setting counts as on.
    if (!SaveManager::getInstance().getBool(SaveKey::SoundOn, true)) SoundUtils::stopAllSounds();
}

void PauseLayer::enableQuitButton()
{
    ScreenNodes::setVisible(this, "mapButton", false);
    ScreenNodes::setVisible(this, "retryButton", false);
    ScreenNodes::setVisible(this, "quitButton", true);
}

}  // namespace vellmoor
