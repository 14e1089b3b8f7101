#pragma once

#include <functional>
#include <vector>

#include "game/app/GameTypes.h"

namespace vellmoor {

// What a costume adds to the hero's stats.
struct CostumeBonus {
    int hp = 0;
    int atk = 0;
    int def = 0;
    int spd = 0;
};

// The parts of one skill-table entry the battle uses.
struct SkillEntry {
    int type = -1;  // -1: not upgradable, no level affects its attack
    int lvlUnlock = 1;
    int damage = 0;
    int damageUp = 0;
    // Damage percent at a level (1 = first level).
    int getDamage(int level) const { return damage + damageUp * (level - 1); }
};

// The hero's view of the costume and skill tables and of the device's
// vibration. Each source reads the shipped files by default
// ("configs/costumes.plist", "configs/skills.plist"); the costume and skill
// managers, the platform bridge and tests replace them through the setters.
class PlayerContent {
public:
    using CostumeSource = std::function<CostumeBonus(PlayerType type, int costume)>;
    using SkillSource = std::function<std::vector<SkillEntry>()>;
    using Vibrator = std::function<void(float seconds)>;

    static constexpr const char* _costumeFile = "configs/costumes.plist";
    static constexpr const char* _skillFile = "configs/skills.plist";

    // The bonus of a hero's costume; costume 0 and unknown costumes add nothing.
    static CostumeBonus getCostumeBonus(PlayerType type, int costume);
    // The skill table in file order.
    static std::vector<SkillEntry> getSkillTable();
    static void vibrate(float seconds);

    static void setCostumeSource(CostumeSource source);
    static void setSkillSource(SkillSource source);
    static void setVibrator(Vibrator vibrator);
    // Back to the file readers and no vibration.
    static void reset();

    // The readers of the shipped files (ContentError on a packaging error).
    static CostumeBonus readCostumeBonus(PlayerType type, int costume);
    static std::vector<SkillEntry> readSkillTable();
};

}  // namespace vellmoor
