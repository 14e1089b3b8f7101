/*
 * Collects stateless helpers for reading optional dictionary values, splitting text, finding image
 * files, naming animation frames, drawing chances and detecting a new day. The dictionary getters
 * share findValue, and getRectFromString builds on parseString. getAnimation asks formatFrameName
 * for each name and looks it up in the sprite-frame cache. isNewDay is the one helper here that
 * writes to the store.
 */
#include "game/services/Utils.h"

#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/store/KeyValueStore.h"
#include "game/services/DecimalText.h"

namespace vellmoor {

namespace {

// Null means the key is absent. Otherwise the pointer leads into the map and must not be kept
// longer than the map.
const engine::PropertyValue* findValue(const engine::PropertyMap& map, const std::string& key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

const std::vector<std::string>& Utils::getFileExtensions()
{
    static const std::vector<std::string> extensions = {".pvr.ccz", ".png", ".jpg"};
    return extensions;
}

bool Utils::getBool(const engine::PropertyMap& map, const std::string& key, bool def)
{
    const engine::PropertyValue* value = findValue(map, key);
    return value == nullptr ? def : value->asBool();
}

int Utils::getInt(const engine::PropertyMap& map, const std::string& key, int def)
{
    const engine::PropertyValue* value = findValue(map, key);
    return value == nullptr ? def : value->asInt();
}

float Utils::getFloat(const engine::PropertyMap& map, const std::string& key, float def)
{
    const engine::PropertyValue* value = findValue(map, key);
    return value == nullptr ? def : value->asFloat();
}

std::string Utils::getString(const engine::PropertyMap& map, const std::string& key, const std::string& def)
{
    const engine::PropertyValue* value = findValue(map, key);
    return value == nullptr ? def : value->asString();
}

// "a,,b," gives "a", "" and "b": after the last comma start equals the text size and the loop
// ends.
std::vector<std::string> Utils::parseString(const std::string& text, char delimiter)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(delimiter, start);
        if (end == std::string::npos) {
            end = text.size();
        }
        pieces.push_back(text.substr(start, end - start));
        // When no delimiter was left, end is the text size, so start passes it and the loop stops.
        start = end + 1;
    }
    return pieces;
}

void Utils::getRectFromString(engine::BoxRect& rect, const std::string& text)
{
    if (text.empty()) {
        return;
    }
    const std::vector<std::string> pieces = parseString(text, ',');
    // Only the number of pieces is checked, so "1,2,3,4," passes as well, since a trailing comma
    // adds no piece.
    if (pieces.size() != 4) {
        return;
    }
    rect = engine::BoxRect(static_cast<float>(leadingNumber(pieces[0])), static_cast<float>(leadingNumber(pieces[1])),
                           static_cast<float>(leadingNumber(pieces[2])), static_cast<float>(leadingNumber(pieces[3])));
}

// Expects a name without its extension: "hero.png" would be tried as "hero.png.pvr.ccz" and so on.
// The order of the list decides which file wins when several exist.
void Utils::getFileName(std::string& name)
{
    const engine::FileUtils& files = engine::FileUtils::shared();
    for (const std::string& extension : getFileExtensions()) {
        if (files.isFileExist(name + extension)) {
            name += extension;
            return;
        }
    }
    name.clear();
}

// "hero_%03d.png" with 7 gives "hero_007.png": the width is 3, one character is used and two zeros
// fill the rest.
std::string Utils::formatFrameName(const std::string& format, int index)
{
    // Only integer conversions are honoured, so a content format can never
    // make the formatter read an argument that is not there.
    std::string name;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            name += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            name += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        const bool zeroPad = j < format.size() && format[j] == '0';
        int width = 0;
        // The bound stops the loop once the width reaches 100, so it can't exceed 999 or overflow.
        // A fourth significant digit is then no 'd' or 'i', and the conversion stays as text.
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && width < 100) {
            width = width * 10 + (format[j] - '0');
            ++j;
        }
        if (j < format.size() && (format[j] == 'd' || format[j] == 'i')) {
            // Negating as long long keeps the lowest int valid, whose positive value doesn't fit
            // an int.
            std::string digits = std::to_string(index < 0 ? -static_cast<long long>(index) : index);
            const std::string sign = index < 0 ? "-" : "";
            const auto used = static_cast<int>(sign.size() + digits.size());
            if (used < width) {
                const std::string pad(static_cast<std::size_t>(width - used), zeroPad ? '0' : ' ');
                // Zeros go between sign and digits, spaces before the sign: -7 at width 3 gives
                // "-07" or " -7".
                digits = zeroPad ? sign + pad + digits : pad + sign + digits;
            } else {
                digits = sign + digits;
            }
            name += digits;
            i = j;
            continue;
        }
        // Only the '%' is written and i stays put, so the characters after it are copied by the
        // next rounds.
        name += '%';
    }
    return name;
}

std::vector<engine::RefPtr<engine::SpriteFrame>> Utils::getAnimation(const std::string& format, int last, int first)
{
    std::vector<engine::RefPtr<engine::SpriteFrame>> frames;
    const engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    // The counter is wider than int so that the loop also ends when last is the largest int. A
    // last below first gives an empty result.
    for (long long i = first; i <= last; ++i) {
        if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(formatFrameName(format, static_cast<int>(i)))) {
            frames.emplace_back(frame);
        }
    }
    return frames;
}

bool Utils::isPercentRate(int rate, int max)
{
    // Passing this test means max is at least 1, so the draw gets a proper range. Rejected rates
    // use up no random number.
    if (rate < 1 || rate > max) {
        return false;
    }
    return engine::Random::shared().nextInt(1, max) <= rate;
}

// Answering true also stores today, so a second caller on the same day gets false. A date earlier
// than the stored one counts as new too, because only equality is tested.
bool Utils::isNewDay()
{
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    const engine::CalendarDate today = engine::Clock::shared().localDate();
    const std::string stored = store.getStringForKey(_loginDayKey, "");
    if (!stored.empty()) {
        const std::size_t first = stored.find('/');
        const std::size_t second = first == std::string::npos ? std::string::npos : stored.find('/', first + 1);
        const std::string_view text(stored);
        const int day = leadingInt(text.substr(0, first));
        // Missing parts become 0, which matches no real month or year, so damaged text counts as a
        // new day. With no second slash the length is huge, and substr cuts it at the end of the
        // text.
        const int month = first == std::string::npos ? 0 : leadingInt(text.substr(first + 1, second - first - 1));
        const int year = second == std::string::npos ? 0 : leadingInt(text.substr(second + 1));
        if (day == today.day && month == today.month && year == today.year) {
            return false;
        }
    }
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%d/%d/%d", today.day, today.month, today.year);
    store.setStringForKey(_loginDayKey, buffer);
    return true;
}

}  // namespace vellmoor
