#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/common/GameTypes.h"
#include "game/progression/Costume.h"

namespace vellmoor {

// The costume table of "configs/costumes.plist" (one list per hero, costume 0
// first), and ownership, wearing, gem unlocks and five-battle trials of the
// current hero's costumes (stored by SaveManager).
class CostumeManager {
public:
    static constexpr const char* _fileName = "configs/costumes.plist";
    static constexpr int _trialBattles = 5;

    static CostumeManager& getInstance();
    static void reset();

    // Reads the table unless it is loaded; ContentError on a packaging error.
    void load();
    bool isLoaded() const { return _loaded; }

    // The current hero's costumes (SaveManager's current hero).
    std::size_t getCostumeSize() const;
    // Callers pass only indices below getCostumeSize().
    const Costume& getCostume(unsigned index) const;
    // Any hero's costume; nullptr outside the table.
    const Costume* findCostume(PlayerType type, int index) const;
    std::size_t getCostumeSize(PlayerType type) const;

    // The skeleton skin "skin_<index + 1>" and thumbnail "cos-<hero>-<index + 1>".
    static std::string getSkinName(int index);
    static std::string getThumbnailName(PlayerType type, int index);
    // The localised name of a costume of the current hero ("" outside the table).
    std::string getLocalizedName(int index) const;

    // Current hero: owned (costume 0 always), the one worn, battles left on a trial.
    bool isOwned(int index) const;
    int getWornCostume() const;
    int getTrialBattles(int index) const;
    // Wears an owned costume; false (nothing written) otherwise.
    bool wear(int index);
    // Buys a costume of the current hero with gems. Too few gems: the error
    // sound and the "key_unlock_costume_error" dialog, whose confirm posts
    // "EVENT_OPEN_COMMON_TAB" with shopTab; nothing changes. A costume owned
    // for good is not sold again (false, nothing spent). A running trial
    // becomes a purchase.
    bool unlockWithGems(int index, int shopTab);
    // Lends a costume of the current hero for five battles (the weekly gift).
    void startTrial(int index);
    // Counts the worn costume's trial down by battles; at the end the hero
    // wears costume 0 again and the costume is no longer owned.
    void reduceTrialTime(int battles);

    CostumeManager(const CostumeManager&) = delete;
    CostumeManager& operator=(const CostumeManager&) = delete;

private:
    CostumeManager() = default;

    std::array<std::vector<Costume>, PlayerTypeCount> _costumes;
    bool _loaded = false;
    static std::unique_ptr<CostumeManager> _instance;
};

}  // namespace vellmoor
