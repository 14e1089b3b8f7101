#pragma once

#include <functional>
#include <string>

namespace vellmoor {

// The dialogs the screens push over themselves.
namespace ScreenDialogs {

using Action = std::function<void()>;

// A message over the current screens: one OK button without an action, or a
// yes/no pair when there is a yes action (each button closes the dialog,
// then runs its action).
void show(const std::string& text, Action yes = nullptr, Action no = nullptr);
// The prompt asking the player to rate the game (never again once rated).
void showRating();

}  // namespace ScreenDialogs

}  // namespace vellmoor
