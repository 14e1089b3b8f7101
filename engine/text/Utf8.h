#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points; a malformed or truncated sequence becomes U+FFFD and
// decoding goes on with the next byte.
std::u32string utf8ToCodepoints(std::string_view text);
// The same into out, reusing its storage.
void utf8ToCodepoints(std::string_view text, std::u32string& out);
std::string codepointsToUtf8(std::u32string_view codepoints);

}  // namespace engine
