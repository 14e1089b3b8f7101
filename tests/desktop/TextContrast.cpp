#include "tests/desktop/TextContrast.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <vector>

namespace textcontrast {

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The pixels that differ from what is behind past this ratio are the text's
// (a panel's soft gradient stays below it; a text below it reads as none),
// its anti-aliased edges among them; the text's colour is read a quarter of the
// way down from the one that stands out most, past the edges and stray pixels.
constexpr double _differs = 1.5;
constexpr double _textRank = 0.25;
// Fewer differing pixels than this are specks, not letters.
constexpr std::size_t _fewest = 8;

}  // namespace

double luminance(const Rgb& colour)
{
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double ratio(const Rgb& a, const Rgb& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Reading measure(const unsigned char* rgb, int width, int height, int x, int y, int w, int h)
{
    Reading reading;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    if (x1 <= x0 || y1 <= y0) return reading;
    const auto pixel = [&](int px, int py) {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + px) * 3];
        return Rgb{p[0], p[1], p[2]};
    };
    // The commonest colour (to 3 bits a channel less), as the mean of its pixels.
    std::map<int, std::vector<Rgb>> buckets;
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const Rgb c = pixel(px, py);
            buckets[((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3)].push_back(c);
        }
    }
    const std::vector<Rgb>* common = nullptr;
    for (const auto& [key, list] : buckets) {
        if (common == nullptr || list.size() > common->size()) common = &list;
    }
    long r = 0, g = 0, b = 0;
    for (const Rgb& c : *common) r += c.r, g += c.g, b += c.b;
    const auto n = static_cast<long>(common->size());
    reading.behind = Rgb{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
    // The pixels that differ from that, by how far they stand out.
    std::vector<std::pair<double, Rgb>> standing;
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const Rgb c = pixel(px, py);
            const double r = ratio(c, reading.behind);
            if (r > _differs) standing.emplace_back(r, c);
        }
    }
    if (standing.size() < _fewest) return reading;
    const auto rank = static_cast<std::size_t>(static_cast<double>(standing.size()) * _textRank);
    std::nth_element(standing.begin(), standing.begin() + static_cast<std::ptrdiff_t>(rank), standing.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    reading.ratio = standing[rank].first;
    reading.text = standing[rank].second;
    return reading;
}

}  // namespace textcontrast
