#pragma once

#include <string>
#include <variant>
#include <vector>

namespace vellmoor {

// Fills a localised pattern the printf way without handing content to
// printf: each "%d" or "%s" takes the next argument (a number or a text,
// whichever it is), "%%" is a percent sign; conversions without an argument
// left, and any other '%', stay as they are.
class TextFormat {
public:
    using Arg = std::variant<long long, std::string>;

    static std::string format(const std::string& pattern, const std::vector<Arg>& args);
};

}  // namespace vellmoor
