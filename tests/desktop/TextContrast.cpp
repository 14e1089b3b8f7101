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
// How many pixels round a title's box are read as the face it stands on.
constexpr int _ring = 2;

// A rectangle clipped to the picture.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Box clipped(int x, int y, int w, int h, int width, int height)
{
    return Box{std::max(x, 0), std::max(y, 0), std::min(x + w, width), std::min(y + h, height)};
}

Rgb pixelAt(const unsigned char* rgb, int width, int x, int y)
{
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 3];
    return Rgb{p[0], p[1], p[2]};
}

// Colours are told apart to 3 bits a channel less.
int bucket(const Rgb& c) { return ((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3); }

Rgb mean(const std::vector<Rgb>& colours)
{
    long r = 0, g = 0, b = 0;
    for (const Rgb& c : colours) r += c.r, g += c.g, b += c.b;
    const auto n = static_cast<long>(colours.size());
    return Rgb{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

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
    const Box box = clipped(x, y, w, h, width, height);
    if (box.empty()) return reading;
    const auto pixel = [&](int px, int py) { return pixelAt(rgb, width, px, py); };
    // The commonest colour (to 3 bits a channel less), as the mean of its pixels.
    std::map<int, std::vector<Rgb>> buckets;
    for (int py = box.y0; py < box.y1; ++py) {
        for (int px = box.x0; px < box.x1; ++px) {
            const Rgb c = pixel(px, py);
            buckets[bucket(c)].push_back(c);
        }
    }
    const std::vector<Rgb>* common = nullptr;
    for (const auto& [key, list] : buckets) {
        if (common == nullptr || list.size() > common->size()) common = &list;
    }
    reading.behind = mean(*common);
    // The pixels that differ from that, by how far they stand out.
    std::vector<std::pair<double, Rgb>> standing;
    for (int py = box.y0; py < box.y1; ++py) {
        for (int px = box.x0; px < box.x1; ++px) {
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

Reading measureOnFace(const unsigned char* rgb, int width, int height, int x, int y, int w, int h)
{
    Reading reading;
    const Box box = clipped(x, y, w, h, width, height);
    if (box.empty()) return reading;
    const auto pixel = [&](int px, int py) { return pixelAt(rgb, width, px, py); };
    // The face round the box: its colours (to 3 bits a channel less), each the
    // mean of its pixels; those of a tenth of the ring or more are what the
    // text stands on (a gloss above, the shade below).
    std::map<int, std::vector<Rgb>> buckets;
    std::size_t ringSize = 0;
    const Box around = clipped(x - _ring, y - _ring, w + 2 * _ring, h + 2 * _ring, width, height);
    for (int py = around.y0; py < around.y1; ++py) {
        for (int px = around.x0; px < around.x1; ++px) {
            if (px >= x && px < x + w && py >= y && py < y + h) continue;
            const Rgb c = pixel(px, py);
            buckets[bucket(c)].push_back(c);
            ++ringSize;
        }
    }
    std::vector<Rgb> faces;
    for (const auto& [key, list] : buckets) {
        if (list.size() * 10 < ringSize) continue;
        faces.push_back(mean(list));
    }
    if (faces.empty()) return reading;
    // The text: the pixels in the box that differ from every colour of the
    // face; it is read against the face colour it stands out from least.
    std::vector<Rgb> standing;
    for (int py = box.y0; py < box.y1; ++py) {
        for (int px = box.x0; px < box.x1; ++px) {
            const Rgb c = pixel(px, py);
            const bool text =
                std::all_of(faces.begin(), faces.end(), [&](const Rgb& f) { return ratio(c, f) > _differs; });
            if (text) standing.push_back(c);
        }
    }
    if (standing.size() < _fewest) {
        reading.behind = faces.front();
        return reading;
    }
    const auto worst = [&](const Rgb& c, Rgb* against) {
        double least = 21.0;
        for (const Rgb& f : faces) {
            if (const double r = ratio(c, f); r < least) {
                least = r;
                if (against) *against = f;
            }
        }
        return least;
    };
    std::vector<std::pair<double, Rgb>> ranked;
    ranked.reserve(standing.size());
    for (const Rgb& c : standing) ranked.emplace_back(worst(c, nullptr), c);
    const auto rank = static_cast<std::size_t>(static_cast<double>(ranked.size()) * _textRank);
    std::nth_element(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(rank), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    reading.text = ranked[rank].second;
    reading.ratio = worst(reading.text, &reading.behind);
    return reading;
}

}  // namespace textcontrast
