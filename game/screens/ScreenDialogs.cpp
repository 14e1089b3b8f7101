/*
 * Forwards each call to the layer class that shows the dialog, moving the two actions on instead
 * of copying them.
 */
#include "game/screens/ScreenDialogs.h"

#include "game/ui/DialogLayer.h"
#include "game/ui/RateDialogLayer.h"

namespace vellmoor {

namespace ScreenDialogs {

void show(const std::string& text, Action yes, Action no) { DialogLayer::show(text, std::move(yes), std::move(no)); }

void showRating() { RateDialogLayer::show(); }

}  // namespace ScreenDialogs

}  // namespace vellmoor
