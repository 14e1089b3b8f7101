#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/progression/Skill.h"

namespace vellmoor {

enum class Currency { Gold, Gem };

// The skill table of "configs/skills.plist", read once, and the upgrade of a
// skill of the current hero with one skill point plus gold or gems.
class SkillManager {
public:
    static constexpr const char* _fileName = "configs/skills.plist";

    enum class UpgradeResult { Upgraded, NoSkillPoint, NotEnoughGold, NotEnoughGems, NotAllowed };
    // Opens the shop on a tab (0 gems, 1 gold); the skill screen passes it.
    using ShopOpener = std::function<void(int tab)>;

    static SkillManager& getInstance();
    static void reset();

    // Reads the table unless it is loaded; ContentError on a packaging error
    // (nothing is kept then).
    void load();
    bool isLoaded() const { return !_skills.empty(); }
    std::size_t getSkillCount() const { return _skills.size(); }
    // Callers pass only indices below getSkillCount().
    const Skill& getSkill(unsigned index) const { return _skills.at(index); }
    const std::vector<Skill>& getSkills() const { return _skills; }

    // The current hero's stored level of a skill and unspent points.
    int getSkillLevel(unsigned index) const;
    int getSkillPoints() const;

    // Upgrades skill index of the current hero by one level. Refusals play
    // the error sound and show their dialog (no skill point: "key_upgrade_skill_error_3";
    // too little gold or gems: "key_upgrade_skill_error_2" / "_1", whose
    // confirm calls openShop) and change nothing. An upgrade plays the
    // upgrade sound, spends, reports the quests, posts the balance event and
    // logs "upgrade_<hero>_skill".
    UpgradeResult upgrade(unsigned index, Currency currency, const ShopOpener& openShop = nullptr);

    SkillManager(const SkillManager&) = delete;
    SkillManager& operator=(const SkillManager&) = delete;

private:
    SkillManager() = default;

    std::vector<Skill> _skills;
    static std::unique_ptr<SkillManager> _instance;
};

}  // namespace vellmoor
