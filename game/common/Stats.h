#pragma once

#include <map>
#include <string>

namespace vellmoor {

// The numbers of one fighter at one level: keys to decimal texts, converted
// when read.
class Stats {
public:
    // Inserts or overwrites.
    void addValue(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    // The leading decimal integer of the value (0 without digits), or def
    // when the key is absent.
    int getInt(const std::string& key, int def) const;
    float getFloat(const std::string& key, float def) const;
    // "" when absent.
    std::string getString(const std::string& key) const;

    const std::map<std::string, std::string>& getValues() const { return _values; }
    bool empty() const { return _values.empty(); }

private:
    std::map<std::string, std::string> _values;
};

}  // namespace vellmoor
