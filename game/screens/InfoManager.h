#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/common/GameTypes.h"

namespace vellmoor {

// The localisation keys of the heroes' and allies' names and stories, read
// from "info/info-player.plist" and "info/info-ally.plist" (entry i belongs
// to hero or ally i).
class InfoManager {
public:
    static constexpr const char* _playerFile = "info/info-player.plist";
    static constexpr const char* _allyFile = "info/info-ally.plist";

    static InfoManager& getInstance();
    static void reset();

    // Reads both lists unless loaded; ContentError naming file and key on a
    // packaging error (nothing is kept then).
    void load();
    bool isLoaded() const { return !_playerNames.empty(); }

    // The localised texts; an index past the list throws std::out_of_range.
    std::string getPlayerName(PlayerType type) const;
    std::string getPlayerStory(PlayerType type) const;
    std::string getAllyName(AllyType type) const;
    std::string getAllyStory(AllyType type) const;

    InfoManager(const InfoManager&) = delete;
    InfoManager& operator=(const InfoManager&) = delete;

private:
    InfoManager() = default;
    static void read(const std::string& file, std::vector<std::string>& names, std::vector<std::string>& stories);

    std::vector<std::string> _playerNames;
    std::vector<std::string> _playerStories;
    std::vector<std::string> _allyNames;
    std::vector<std::string> _allyStories;
    static std::unique_ptr<InfoManager> _instance;
};

}  // namespace vellmoor
