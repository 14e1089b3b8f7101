#include "game/screens/ScreenDialogs.h"

#include "game/ui/LayerManager.h"
#include "game/ui/PopupFactory.h"

namespace vellmoor {

namespace ScreenDialogs {

void show(const std::string& text, Action, Action)
{
    engine::RefPtr<BaseLayer> dialog = PopupFactory::createMessageDialog(text);
    if (dialog) LayerManager::getInstance().pushLayer(dialog.get(), true, nullptr);
}

void showRating() {}

}  // namespace ScreenDialogs

}  // namespace vellmoor
