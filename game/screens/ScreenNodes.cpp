/*
 * Fills named nodes of a layout with text and builds that text from patterns. The format overloads
 * first have conversions list what a pattern expects and print only when that matches their
 * arguments exactly; otherwise the pattern comes back unchanged. This matters because localised
 * patterns are known only at run time, and snprintf with mismatched arguments is undefined.
 */
#include "game/screens/ScreenNodes.h"

#include <cstdio>
#include <vector>

#include "engine/text/Label.h"
#include "engine/ui/Text.h"
#include "game/ui/LanguageManager.h"

namespace vellmoor {

namespace ScreenNodes {

namespace {

// The printf conversions of a pattern, in order ('d' or 's'); other
// conversions make the pattern unusable.
bool conversions(const std::string& pattern, std::string& out)
{
    // After a failure the kinds found so far stay in out, so callers test the result before they
    // look at it.
    out.clear();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        std::size_t j = i + 1;
        if (j < pattern.size() && pattern[j] == '%') {
            // A doubled percent sign prints one and takes no argument, so "%d%%" yields just "d".
            i = j;
            continue;
        }
        while (j < pattern.size() && (pattern[j] == '-' || (pattern[j] >= '0' && pattern[j] <= '9'))) ++j;
        // A percent sign with nothing to convert, at the end of the pattern, is refused.
        if (j >= pattern.size()) return false;
        const char c = pattern[j];
        if (c == 'd' || c == 'i') {
            out.push_back('d');
        } else if (c == 's') {
            out.push_back('s');
        } else {
            // Precision and length marks end up here too: "%.2f" and "%ld" are refused, while
            // "%-3d" passes.
            return false;
        }
        i = j;
    }
    return true;
}

std::string printed(const char* pattern, int a, int b)
{
    // The extra 64 leaves room for two ints of up to 11 characters each; a wide field that needs
    // more is cut by snprintf at the buffer's size.
    std::vector<char> buffer(pattern ? std::char_traits<char>::length(pattern) + 64 : 1);
    std::snprintf(buffer.data(), buffer.size(), pattern, a, b);
    return std::string(buffer.data());
}

}  // namespace

// Labels and text widgets are separate types, so both are tried. A missing node fails both casts
// and gives false, as does a node of another type.
bool setText(engine::Node* root, const std::string& name, const std::string& text)
{
    engine::Node* node = find(root, name);
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        label->setString(text);
        return true;
    }
    if (auto* widget = dynamic_cast<engine::Text*>(node)) {
        widget->setString(text);
        return true;
    }
    return false;
}

void setVisible(engine::Node* root, const std::string& name, bool visible)
{
    if (engine::Node* node = find(root, name)) node->setVisible(visible);
}

std::string format(const std::string& pattern, int value)
{
    std::string kinds;
    if (!conversions(pattern, kinds) || kinds != "d") return pattern;
    // The pattern holds one conversion, so the extra 0 is ignored by snprintf.
    return printed(pattern.c_str(), value, 0);
}

std::string format(const std::string& pattern, int first, int second)
{
    std::string kinds;
    // "%d/%d" gives "dd" and prints 30 and 120 as "30/120"; a pattern with a single %d is returned
    // as it stands.
    if (!conversions(pattern, kinds) || kinds != "dd") return pattern;
    return printed(pattern.c_str(), first, second);
}

std::string format(const std::string& pattern, const std::string& value)
{
    std::string kinds;
    if (!conversions(pattern, kinds) || kinds != "s") return pattern;
    std::vector<char> buffer(pattern.size() + value.size() + 8);
    std::snprintf(buffer.data(), buffer.size(), pattern.c_str(), value.c_str());
    return std::string(buffer.data());
}

std::string localised(const std::string& key) { return LanguageManager::getInstance().getString(key); }

}  // namespace ScreenNodes

}  // namespace vellmoor
