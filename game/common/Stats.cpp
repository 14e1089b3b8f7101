/*
 * Keeps each stat as the text it was given and converts it at every typed read, so the same record
 * serves integer, float and text readers. A default replaces an absent key, not a text without
 * digits.
 */
#include "game/common/Stats.h"

#include "game/services/DecimalText.h"

namespace vellmoor {

void Stats::addValue(const std::string& key, const std::string& value) { _values[key] = value; }

bool Stats::hasKey(const std::string& key) const { return _values.find(key) != _values.end(); }

int Stats::getInt(const std::string& key, int def) const
{
    const auto found = _values.find(key);
    return found == _values.end() ? def : leadingInt(found->second);
}

float Stats::getFloat(const std::string& key, float def) const
{
    const auto found = _values.find(key);
    return found == _values.end() ? def : static_cast<float>(leadingNumber(found->second));
}

std::string Stats::getString(const std::string& key) const
{
    const auto found = _values.find(key);
    // An empty stored text looks the same as an absent key here; hasKey tells them apart.
    return found == _values.end() ? std::string() : found->second;
}

}  // namespace vellmoor
