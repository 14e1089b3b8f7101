#pragma once

namespace vellmoor::GameEvents {

// Named broadcasts of the engine's event dispatcher (payload in brackets).

// [AttackInfo*] an attack hit, a projectile or an effect is over.
inline constexpr const char* AttackerRemoved = "EVENT_ATTACKER_REMOVED";
// [float[2]: duration in seconds, magnitude] shake the battle layer.
inline constexpr const char* ShakeScreen = "EVENT_SHAKE_SCREEN";
// [none] the Spider Queen's web holds the hero.
inline constexpr const char* PlayerFrozen = "EVENT_PLAYER_FROZEN";
// [none] the web has struck; movement input works again.
inline constexpr const char* PlayerUnfrozen = "EVENT_PLAYER_UNFROZEN";
// [float*: speed factor] an enemy roar changes every enemy's speed bonus.
inline constexpr const char* SpeedChanged = "EVENT_SPD_CHANGED";
// [bool*: paid with gems (true) or by a rewarded video (false)] the hero is saved.
inline constexpr const char* CharacterSaved = "EVENT_CHARACTER_SAVED";
// [none] gold, gems or skill points changed.
inline constexpr const char* UpdateCommonText = "EVENT_UPDATE_COMMON_TEXT";
// [int*: a tab of the common top bar] open that tab.
inline constexpr const char* OpenCommonTab = "EVENT_OPEN_COMMON_TAB";

}  // namespace vellmoor::GameEvents
