/*
 * Builds the text in one pass over the pattern, so a '%' inside an argument is never read as a
 * conversion. With the single argument 50, "%d%% %s" gives "50% %s".
 */
#include "game/services/TextFormat.h"

namespace vellmoor {

std::string TextFormat::format(const std::string& pattern, const std::vector<Arg>& args)
{
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // The '\0' stands for the end of the pattern and lets a final lone '%' be copied as text.
        const char conversion = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c == '%' && conversion == '%') {
            out += '%';
            ++i;
        } else if (c == '%' && (conversion == 'd' || conversion == 's') && next < args.size()) {
            const Arg& arg = args[next++];
            if (const auto* number = std::get_if<long long>(&arg)) {
                out += std::to_string(*number);
            } else {
                out += std::get<std::string>(arg);
            }
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace vellmoor
