#include "engine/skeleton/Atlas.h"

#include <charconv>

#include "engine/base/ContentError.h"

namespace engine {

namespace {

// The views point into the caller's text and are valid only as long as it is.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word has to be a number: "12px" is rejected, as are an empty word and a value too
// large for int.
bool toInt(std::string_view s, int& out)
{
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

Atlas Atlas::parse(std::string_view text, const std::string& file)
{
    Atlas atlas;
    auto slash = file.find_last_of('/');
    atlas._folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    bool header = false;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto w = words(line);
        if (w.empty() || w[0].front() == '#') continue;
        const std::string where = "line " + std::to_string(lineNumber);
        auto fail = [&](const std::string& reason) { throw ContentError(file, where, reason); };
        if (!header) {
            int version = 0;
            if (w.size() != 2 || w[0] != "atlas" || !toInt(w[1], version)) fail("expected the header \"atlas 1\"");
            if (version != 1) fail("unsupported atlas version " + std::string(w[1]));
            header = true;
            continue;
        }
        if (w[0] == "page") {
            Page page;
            if (w.size() != 4 || !toInt(w[2], page.width) || !toInt(w[3], page.height) || page.width <= 0 ||
                page.height <= 0)
                fail("expected \"page <file> <width> <height>\" with positive sizes");
            page.file = std::string(w[1]);
            atlas._pages.push_back(std::move(page));
        } else if (w[0] == "region") {
            if (atlas._pages.empty()) fail("region before any page");
            Region r;
            r.page = static_cast<int>(atlas._pages.size()) - 1;
            if ((w.size() != 6 && w.size() != 7) || !toInt(w[2], r.x) || !toInt(w[3], r.y) || !toInt(w[4], r.width) ||
                !toInt(w[5], r.height))
                fail("expected \"region <name> <x> <y> <width> <height> [rotated]\"");
            if (w.size() == 7) {
                if (w[6] != "rotated") fail("unknown region flag " + std::string(w[6]));
                r.rotated = true;
            }
            const Page& page = atlas._pages.back();
            int w2 = r.rotated ? r.height : r.width;
            int h2 = r.rotated ? r.width : r.height;
            if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x > page.width - w2 || r.y > page.height - h2)
                fail("region " + std::string(w[1]) + " lies outside its page");
            r.name = std::string(w[1]);
            if (atlas.findRegion(r.name) >= 0) fail("duplicate region " + r.name);
            r.u0 = static_cast<float>(r.x) / static_cast<float>(page.width);
            r.v0 = static_cast<float>(r.y) / static_cast<float>(page.height);
            r.u1 = static_cast<float>(r.x + w2) / static_cast<float>(page.width);
            r.v1 = static_cast<float>(r.y + h2) / static_cast<float>(page.height);
            atlas._regions.push_back(std::move(r));
        } else {
            fail("unknown entry " + std::string(w[0]));
        }
    }
    if (!header) throw ContentError(file, "line 1", "missing the header \"atlas 1\"");
    return atlas;
}

// Linear search that returns the index in file order, or -1 when the name is unknown.
int Atlas::findRegion(const std::string& name) const
{
    for (std::size_t i = 0; i < _regions.size(); ++i)
        if (_regions[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
