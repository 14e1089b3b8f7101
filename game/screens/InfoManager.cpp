/*
 * Keeps localisation keys for names and stories in parallel lists, and turns a key into text at
 * the moment a getter is called. load() has to run before the getters, because the lists start out
 * empty and the indexed access then throws.
 */
#include "game/screens/InfoManager.h"

#include "engine/io/FileUtils.h"
#include "game/progression/TableReader.h"
#include "game/ui/LanguageManager.h"

namespace vellmoor {

std::unique_ptr<InfoManager> InfoManager::_instance;

InfoManager& InfoManager::getInstance()
{
    if (!_instance) _instance.reset(new InfoManager());
    return *_instance;
}

// References from an earlier getInstance() are dangling after this, and the next instance starts
// empty and needs load() again.
void InfoManager::reset() { _instance.reset(); }

// Appends one name and one story per entry, so both lists keep the same index. The path, such as
// "[3]", identifies the entry to the table reader.
void InfoManager::read(const std::string& file, std::vector<std::string>& names, std::vector<std::string>& stories)
{
    const engine::PropertyValue root = engine::FileUtils::shared().readPropertyList(file);
    const engine::PropertyVector& list = TableReader::rootArray(root, file);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = "[" + std::to_string(i) + "]";
        const TableReader entry(TableReader::entryMap(list, i, file, ""), file, path);
        names.push_back(entry.getString("name"));
        stories.push_back(entry.getString("story"));
    }
}

void InfoManager::load()
{
    if (isLoaded()) return;
    // Both files are read into locals first: if either read throws, the members keep their old
    // contents and isLoaded() stays false.
    std::vector<std::string> playerNames, playerStories, allyNames, allyStories;
    read(_playerFile, playerNames, playerStories);
    read(_allyFile, allyNames, allyStories);
    _playerNames = std::move(playerNames);
    _playerStories = std::move(playerStories);
    _allyNames = std::move(allyNames);
    _allyStories = std::move(allyStories);
}

namespace {

std::string localisedAt(const std::vector<std::string>& keys, int index)
{
    // A negative index turns into a huge unsigned value in the cast, so at() throws for it too.
    return LanguageManager::getInstance().getString(keys.at(static_cast<std::size_t>(index)));
}

}  // namespace

std::string InfoManager::getPlayerName(PlayerType type) const
{
    return localisedAt(_playerNames, static_cast<int>(type));
}
std::string InfoManager::getPlayerStory(PlayerType type) const
{
    return localisedAt(_playerStories, static_cast<int>(type));
}
std::string InfoManager::getAllyName(AllyType type) const { return localisedAt(_allyNames, static_cast<int>(type)); }
std::string InfoManager::getAllyStory(AllyType type) const { return localisedAt(_allyStories, static_cast<int>(type)); }

}  // namespace vellmoor
