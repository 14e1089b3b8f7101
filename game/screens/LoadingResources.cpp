/*
 * Supplies the name lists that decide what is loaded before a menu or a battle. The sheet and zone
 * tables are fixed function-local statics, while the image and sound lists live in one shared
 * instance and stay empty until fill() has run, so fill() must come before reading them. Image
 * names come from a property file, sound names from folder listings.
 */
#include "game/screens/LoadingResources.h"

#include "engine/base/ContentError.h"
#include "engine/io/FileUtils.h"
#include "game/services/StrictReader.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

// The stems of one key, resolved to existing files; stems without a file are left out.
void appendResolved(std::vector<std::string>& out, const StrictReader& reader, const char* key)
{
    // getFileName rewrites the stem in place, and an empty result marks a stem without a file.
    // Names keep the order of the file, and duplicates are not removed.
    for (const engine::PropertyValue& value : reader.getVector(key)) {
        std::string name = value.asString();
        Utils::getFileName(name);
        if (!name.empty()) out.push_back(name);
    }
}

std::vector<std::string> folderSounds(const char* folder)
{
    std::vector<std::string> names;
    for (const std::string& file : engine::FileUtils::shared().listFiles(folder)) {
        // The empty test has to come first because file[0] is read next. Names that begin with a
        // dot are skipped.
        if (file.empty() || file[0] == '.') continue;
        names.push_back(file);
    }
    return names;
}

}  // namespace

LoadingResources& LoadingResources::getInstance()
{
    static LoadingResources instance;
    return instance;
}

// Assigning over the instance keeps references to it valid but empties its lists and returns the
// fill count to 0, so the next fill() reads again.
void LoadingResources::reset() { getInstance() = LoadingResources(); }

const std::vector<std::string>& LoadingResources::sharedSheets()
{
    static const std::vector<std::string> sheets = {"common.plist"};
    return sheets;
}

const std::vector<std::string>& LoadingResources::battleSheets()
{
    static const std::vector<std::string> sheets = {"game.plist", "special-skill.plist"};
    return sheets;
}

const std::vector<std::string>& LoadingResources::menuSheets()
{
    static const std::vector<std::string> sheets = {"menu.plist", "costume.plist", "shop.plist", "quest.plist"};
    return sheets;
}

const std::vector<std::string>& LoadingResources::zoneImages(int zone)
{
    static const std::vector<std::vector<std::string>> zones = {
        {"zone-1", "monsters-1", "harpy"},
        {"zone-2", "monsters-2", "fenrir", "rat"},
        {"zone-3", "monsters-3", "necromaner", "magic-orb"},
        {"zone-4", "monsters-4", "lamia"},
    };
    static const std::vector<std::string> none;
    // Zones count from 0: zone 0 gives the "zone-1" row and zone 3 the "zone-4" row, while -1 or 4
    // gives the empty list. That list is static so the returned reference stays valid.
    if (zone < 0 || zone >= static_cast<int>(zones.size())) return none;
    return zones[static_cast<std::size_t>(zone)];
}

void LoadingResources::fill()
{
    if (isFilled()) return;
    const engine::PropertyMap map = engine::FileUtils::shared().readPropertyMap(_imagesFile);
    const StrictReader reader(map, _imagesFile);
    // Collected in locals first, so a missing key throws before a member has changed and a later
    // call can still fill the lists.
    std::vector<std::string> menu;
    std::vector<std::string> battle;
    appendResolved(menu, reader, "common");
    appendResolved(menu, reader, "menu");
    appendResolved(battle, reader, "common");
    appendResolved(battle, reader, "game");
    _menuImages = std::move(menu);
    _battleImages = std::move(battle);
    _menuSounds = folderSounds(_menuSoundFolder);
    _battleSounds = folderSounds(_battleSoundFolder);
    ++_fillCount;
}

}  // namespace vellmoor
