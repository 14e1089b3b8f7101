#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A text atlas: image pages and named rectangles on them (see
// docs/skeleton-format.md). Pages are only named here; the renderer side
// loads their images when it first draws a region.
class Atlas {
public:
    struct Page {
        std::string file;  // image file, relative to the atlas file's folder
        int width = 0;
        int height = 0;
        bool operator==(const Page&) const = default;
    };
    struct Region {
        std::string name;
        int page = 0;
        int x = 0, y = 0, width = 0, height = 0;  // pixels, origin top-left of the page
        bool rotated = false;                     // stored turned 90 degrees clockwise
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;     // texture coordinates
        bool operator==(const Region&) const = default;
    };

    // Throws ContentError(file, "line N", reason) on a malformed atlas.
    static Atlas parse(std::string_view text, const std::string& file);

    const std::vector<Page>& pages() const { return _pages; }
    const std::vector<Region>& regions() const { return _regions; }
    int findRegion(const std::string& name) const;
    // Folder of the atlas file (ends with '/' or is empty); page files are relative to it.
    const std::string& folder() const { return _folder; }

private:
    std::vector<Page> _pages;
    std::vector<Region> _regions;
    std::string _folder;
};

}  // namespace engine
