#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vellmoor {

// One power-up of "configs/powerup-items.plist"; its index is its effect.
struct PowerUpItem {
    std::string name;
    std::string icon;
    int powerUp = 0;  // strength in percent
};

// The five consumable battle boosts and the selection for the coming battle.
// A selection is paid when it is made (the owned counts drop) and serves one
// battle: the battle takes it at its start, the result screen applies the
// experience and gold boosts of that battle.
class PowerUpManager {
public:
    static constexpr const char* _fileName = "configs/powerup-items.plist";
    static constexpr int _count = 5;
    static constexpr int _gemPrice = 1;
    static constexpr const char* _noGemText = "Not enough gem to buy this item! Would you like to visit shop?";
    enum Index { Defence = 0, Attack = 1, Health = 2, Experience = 3, Gold = 4 };

    static PowerUpManager& getInstance();
    static void reset();

    // Reads the table unless loaded; ContentError on a packaging error
    // (the file must hold five entries).
    void load();
    bool isLoaded() const { return !_items.empty(); }
    std::size_t getPowerUpCount() const { return _items.size(); }
    const PowerUpItem& getPowerUpItem(unsigned index) const { return _items.at(index); }
    static const char* getBattleIcon(int index);

    // The current hero's owned counts.
    std::vector<int> getOwnedCounts() const;
    // Buys one power-up for 1 gem (the pre-battle screen). With no gem: the
    // error sound and a dialog whose confirm calls openShop; false, nothing changes.
    bool buyWithGem(int index, const std::function<void()>& openShop = nullptr);

    // The pre-battle start: selects every flagged power-up the hero owns,
    // takes one of each from the owned counts and reports the kinds used.
    // Answers the kinds selected.
    int startBattle(const std::vector<int>& flags);
    void setSelectedItems(const std::vector<int>& selected);
    void resetSelectedItems();
    const std::vector<int>& getSelectedItems() const { return _selected; }
    bool isSelected(int index) const;

    // How the battle raises its hero by a percentage.
    struct HeroRaises {
        std::function<void(float percent)> defence;
        std::function<void(float percent)> attack;
        std::function<void(float percent)> health;
    };
    // The battle's start: applies defence, attack and health boosts to the
    // hero and answers the indices whose icons show. A selection serves one
    // battle: a second battle without a new selection gets nothing.
    std::vector<int> applyBattleStart(const HeroRaises& hero);
    // The result screen's boosts of the battle that took the selection.
    int applyExp(int exp) const;
    int applyGold(int gold) const;

    PowerUpManager(const PowerUpManager&) = delete;
    PowerUpManager& operator=(const PowerUpManager&) = delete;

private:
    PowerUpManager() = default;
    int boosted(int index, int amount) const;

    std::vector<PowerUpItem> _items;
    std::vector<int> _selected;
    // The selection the running (or last) battle took.
    std::vector<int> _battle;
    static std::unique_ptr<PowerUpManager> _instance;
};

}  // namespace vellmoor
