/*
 * Each list is filled once, on the first call, by walking the enum values from 0 up to the count,
 * so a position in it equals the enum value, and later calls return the same vector without asking
 * Commons again.
 */
#include "tools/content/checker/ClassNames.h"

#include "game/common/Commons.h"
#include "game/common/GameTypes.h"

namespace content {

const std::vector<std::string>& heroNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int i = 0; i < vellmoor::PlayerTypeCount; ++i) {
            out.push_back(vellmoor::Commons::getPlayerName(static_cast<vellmoor::PlayerType>(i)));
        }
        return out;
    }();
    return names;
}

const std::vector<std::string>& allyNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int i = 0; i < vellmoor::AllyTypeCount; ++i) {
            out.push_back(vellmoor::Commons::getAllyName(static_cast<vellmoor::AllyType>(i)));
        }
        return out;
    }();
    return names;
}

}  // namespace content
