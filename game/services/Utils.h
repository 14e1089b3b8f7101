#pragma once

#include <string>
#include <vector>

#include "engine/base/BoxRect.h"
#include "engine/base/PropertyValue.h"
#include "engine/base/Ref.h"

namespace engine {
class SpriteFrame;
}

namespace vellmoor {

// Small helpers used across the game.
class Utils {
public:
    // The store entry of the last login day (the save data's global key LoginDay).
    static constexpr const char* _loginDayKey = "login_day";

    // Optional values of a content dictionary: the default when the key is
    // absent, otherwise the value converted the property-list way.
    static bool getBool(const engine::PropertyMap& map, const std::string& key, bool def);
    static int getInt(const engine::PropertyMap& map, const std::string& key, int def);
    static float getFloat(const engine::PropertyMap& map, const std::string& key, float def);
    static std::string getString(const engine::PropertyMap& map, const std::string& key, const std::string& def);

    // The pieces between delimiters, empty ones kept; a delimiter at the very
    // end adds no empty piece and an empty text gives no pieces.
    static std::vector<std::string> parseString(const std::string& text, char delimiter);
    // "x,y,width,height" into rect; any other text leaves rect unchanged.
    static void getRectFromString(engine::BoxRect& rect, const std::string& text);
    // Appends the first of ".pvr.ccz", ".png", ".jpg" under which the file
    // exists; name becomes empty when none does.
    static void getFileName(std::string& name);

    // The sprite frames named by format with i = first .. last, from the
    // sprite-frame cache. The number goes where the format has "%d" (or a
    // padded "%03d"); "%%" is a percent sign and any other conversion is kept
    // as text. Names the cache lacks are left out.
    static std::vector<engine::RefPtr<engine::SpriteFrame>> getAnimation(const std::string& format, int last,
                                                                         int first);
    // The text of one frame name of getAnimation.
    static std::string formatFrameName(const std::string& format, int index);

    // True with chance rate / max; always false when rate < 1 or rate > max.
    static bool isPercentRate(int rate, int max);
    // True on the first call of each local calendar day; stores the day.
    static bool isNewDay();

    // The candidate extensions tried by getFileName, in order.
    static const std::vector<std::string>& getFileExtensions();
};

}  // namespace vellmoor
