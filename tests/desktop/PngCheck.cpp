// desktop_png_check: looks at a screenshot of the desktop build.
//   desktop_png_check IMAGE [--size W H] [--allow-blank] [--probe FILE]
//                     [--require NAME]... [--require-one-of NAME,NAME...]...
//                     [--min-skeletons N] [--painted X Y W H]... [--inside NAME X Y W H]...
//                     [--whole NAME X Y W H]... [--places-only]
//                     [--contrast NAME]... [--min-contrast RATIO]
// Fails (exit 1, one line per problem) when the image is unreadable, has the
// wrong size, is blank or one colour, or when a thing the probe file says is
// on screen is not drawn there: its rectangle must hold its colour, and more
// densely than the picture as a whole. --painted: no pixel of the rectangle
// keeps the window's clear colour (black), so the world has no hole there;
// --inside: every thing of that name the probe lists lies within the rectangle
// (a skeleton by its body box); --whole: the same for a skeleton's whole
// picture (the probe's "figure" entries);
// --places-only: the probe's things are not checked for their colours;
// --contrast: every thing of that name (a label; a button by its title, in
// the title's own box) must read against what is drawn behind it at --min-contrast (default 3) or
// more (TextContrast).
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/desktop/TextContrast.h"

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

struct Probe {
    std::string kind, name;
    int x = 0, y = 0, w = 0, h = 0;
    int r = 0, g = 0, b = 0;
};

constexpr int _tolerance = 40;

bool near(const unsigned char* p, const Probe& probe)
{
    return std::abs(p[0] - probe.r) <= _tolerance && std::abs(p[1] - probe.g) <= _tolerance &&
           std::abs(p[2] - probe.b) <= _tolerance;
}

int fail(std::vector<std::string>& problems)
{
    for (const auto& p : problems) std::printf("problem: %s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: desktop_png_check IMAGE [options]\n");
        return 2;
    }
    const std::string imagePath = argv[1];
    int wantWidth = 0, wantHeight = 0, minSkeletons = 0;
    bool allowBlank = false;
    bool checkColours = true;
    std::string probePath;
    std::vector<std::string> required;
    std::vector<std::string> contrasted;
    double minContrast = 3.0;
    std::vector<std::vector<std::string>> oneOf;
    struct Area {
        std::string name;
        int x, y, w, h;
    };
    std::vector<Area> painted, inside, whole;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 2 < argc) {
            wantWidth = std::atoi(argv[++i]);
            wantHeight = std::atoi(argv[++i]);
        } else if (arg == "--allow-blank") {
            allowBlank = true;
        } else if (arg == "--probe" && i + 1 < argc) {
            probePath = argv[++i];
        } else if (arg == "--require" && i + 1 < argc) {
            required.push_back(argv[++i]);
        } else if (arg == "--require-one-of" && i + 1 < argc) {
            std::vector<std::string> names;
            std::stringstream list(argv[++i]);
            for (std::string name; std::getline(list, name, ',');) names.push_back(name);
            oneOf.push_back(names);
        } else if (arg == "--places-only") {
            checkColours = false;
        } else if (arg == "--painted" && i + 4 < argc) {
            painted.push_back(
                {"", std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3]), std::atoi(argv[i + 4])});
            i += 4;
        } else if ((arg == "--inside" || arg == "--whole") && i + 5 < argc) {
            (arg == "--inside" ? inside : whole)
                .push_back({argv[i + 1], std::atoi(argv[i + 2]), std::atoi(argv[i + 3]), std::atoi(argv[i + 4]),
                            std::atoi(argv[i + 5])});
            i += 5;
        } else if (arg == "--contrast" && i + 1 < argc) {
            contrasted.push_back(argv[++i]);
        } else if (arg == "--min-contrast" && i + 1 < argc) {
            minContrast = std::atof(argv[++i]);
        } else if (arg == "--min-skeletons" && i + 1 < argc) {
            minSkeletons = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "desktop_png_check: unknown option %s\n", arg.c_str());
            return 2;
        }
    }

    std::vector<std::string> problems;
    Image image;
    int channels = 0;
    unsigned char* data = stbi_load(imagePath.c_str(), &image.width, &image.height, &channels, 3);
    if (!data) {
        problems.push_back(imagePath + ": not a readable PNG (" + stbi_failure_reason() + ")");
        return fail(problems);
    }
    image.rgb.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 3);
    stbi_image_free(data);
    std::printf("image: %d x %d\n", image.width, image.height);
    if (wantWidth > 0 && (image.width != wantWidth || image.height != wantHeight)) {
        problems.push_back("size is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                           ", expected " + std::to_string(wantWidth) + " x " + std::to_string(wantHeight));
    }

    // Blank or one colour: too few colours, or one colour nearly everywhere.
    std::map<unsigned, long> histogram;
    for (std::size_t i = 0; i < image.rgb.size(); i += 3) {
        ++histogram[(image.rgb[i] << 16) | (image.rgb[i + 1] << 8) | image.rgb[i + 2]];
    }
    long top = 0;
    for (const auto& [colour, count] : histogram) top = std::max(top, count);
    const long total = static_cast<long>(image.width) * image.height;
    std::printf("colours: %zu, the commonest covers %.1f%%\n", histogram.size(), 100.0 * top / total);
    if (!allowBlank) {
        if (histogram.size() < 16) problems.push_back("only " + std::to_string(histogram.size()) + " colours");
        if (top * 10 > total * 9) problems.push_back("one colour covers more than 90% of the picture");
    }

    std::vector<Probe> probes;
    if (!probePath.empty()) {
        std::ifstream in(probePath);
        if (!in) problems.push_back(probePath + ": cannot be read");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            Probe p;
            if (fields >> p.kind >> p.name >> p.x >> p.y >> p.w >> p.h >> p.r >> p.g >> p.b) probes.push_back(p);
        }
    }
    int skeletons = 0;
    std::vector<std::string> onScreen;
    for (const Probe& p : probes) {
        if (p.kind == "skeleton") ++skeletons;
        // A figure's box is mostly its parts' margins, and a button's title is
        // read by --contrast: only their places are checked.
        if (p.kind == "figure" || p.kind == "title") continue;
        const int x0 = std::max(p.x, 0), y0 = std::max(p.y, 0);
        const int x1 = std::min(p.x + p.w, image.width), y1 = std::min(p.y + p.h, image.height);
        if (x1 <= x0 || y1 <= y0) continue;  // off screen: nothing to see
        onScreen.push_back(p.name);
        long inside = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) inside += near(image.at(x, y), p) ? 1 : 0;
        }
        long everywhere = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) everywhere += near(image.at(x, y), p) ? 1 : 0;
        }
        const long area = static_cast<long>(x1 - x0) * (y1 - y0);
        const double densityInside = static_cast<double>(inside) / area;
        const double densityAll = static_cast<double>(everywhere) / total;
        std::printf("%s %s at %d,%d %dx%d colour %d,%d,%d: %.1f%% inside, %.1f%% overall\n", p.kind.c_str(),
                    p.name.c_str(), p.x, p.y, p.w, p.h, p.r, p.g, p.b, 100.0 * densityInside, 100.0 * densityAll);
        const long needed = std::max(12L, area / 100);
        // A thing covering most of the picture (a title backdrop) cannot be
        // denser inside than overall: it only has to be there.
        const bool covers = area * 2 > total;
        if (checkColours && (inside < needed || (!covers && densityInside < 2.0 * densityAll))) {
            problems.push_back(p.kind + " " + p.name + ": its colour is not drawn where the scene puts it");
        }
    }
    for (const std::string& name : required) {
        const bool found = std::any_of(probes.begin(), probes.end(), [&](const Probe& p) { return p.name == name; });
        if (!found) problems.push_back(name + ": not on screen");
    }
    for (const auto& names : oneOf) {
        const bool found = std::any_of(onScreen.begin(), onScreen.end(), [&](const std::string& n) {
            return std::find(names.begin(), names.end(), n) != names.end();
        });
        if (!found) problems.push_back("none of " + std::to_string(names.size()) + " names given is on screen");
    }
    for (const Area& a : painted) {
        long holes = 0;
        int firstX = -1, firstY = -1;
        for (int y = std::max(a.y, 0); y < std::min(a.y + a.h, image.height); ++y) {
            for (int x = std::max(a.x, 0); x < std::min(a.x + a.w, image.width); ++x) {
                const unsigned char* px = image.at(x, y);
                if (px[0] != 0 || px[1] != 0 || px[2] != 0) continue;
                if (holes++ == 0) firstX = x, firstY = y;
            }
        }
        std::printf("painted %d,%d %dx%d: %ld unpainted pixel(s)\n", a.x, a.y, a.w, a.h, holes);
        if (holes > 0) {
            problems.push_back(std::to_string(holes) + " unpainted pixel(s) in " + std::to_string(a.x) + "," +
                               std::to_string(a.y) + " " + std::to_string(a.w) + "x" + std::to_string(a.h) +
                               ", the first at " + std::to_string(firstX) + "," + std::to_string(firstY));
        }
    }
    auto within = [&](const std::vector<Area>& areas, bool figures) {
        for (const Area& a : areas) {
            bool seen = false;
            for (const Probe& p : probes) {
                if (p.name != a.name || (p.kind == "figure") != figures) continue;
                seen = true;
                std::printf("%s at %d,%d %dx%d, allowed %d,%d %dx%d\n", p.name.c_str(), p.x, p.y, p.w, p.h, a.x, a.y,
                            a.w, a.h);
                if (p.x < a.x || p.y < a.y || p.x + p.w > a.x + a.w || p.y + p.h > a.y + a.h) {
                    problems.push_back((figures ? "the whole of " : "") + a.name + " at " + std::to_string(p.x) + "," +
                                       std::to_string(p.y) + " " + std::to_string(p.w) + "x" + std::to_string(p.h) +
                                       " leaves " + std::to_string(a.x) + "," + std::to_string(a.y) + " " +
                                       std::to_string(a.w) + "x" + std::to_string(a.h));
                }
            }
            if (!seen) problems.push_back(a.name + ": not on screen");
        }
    };
    within(inside, false);
    within(whole, true);
    for (const std::string& name : contrasted) {
        bool seen = false;
        for (std::size_t i = 0; i < probes.size(); ++i) {
            if (probes[i].name != name || probes[i].kind != "node") continue;
            seen = true;
            // A button with a title is read in the title's own box (the entry
            // right after the button's): title against face, not face against lip.
            const bool titled = i + 1 < probes.size() && probes[i + 1].kind == "title" && probes[i + 1].name == name;
            const Probe& p = titled ? probes[i + 1] : probes[i];
            const textcontrast::Reading reading =
                titled ? textcontrast::measureOnFace(image.rgb.data(), image.width, image.height, p.x, p.y, p.w, p.h)
                       : textcontrast::measure(image.rgb.data(), image.width, image.height, p.x, p.y, p.w, p.h);
            std::printf("contrast %s%s at %d,%d %dx%d: %.2f (text %d,%d,%d on %d,%d,%d)\n", name.c_str(),
                        titled ? " (its title)" : "", p.x, p.y, p.w, p.h, reading.ratio, reading.text.r, reading.text.g,
                        reading.text.b, reading.behind.r, reading.behind.g, reading.behind.b);
            if (reading.ratio < minContrast) {
                char ratio[32];
                std::snprintf(ratio, sizeof ratio, "%.2f", reading.ratio);
                problems.push_back(name + " at " + std::to_string(p.x) + "," + std::to_string(p.y) +
                                   ": its text reads at " + ratio + ":1 against what is behind it");
            }
        }
        if (!seen) problems.push_back(name + ": not on screen");
    }
    if (skeletons < minSkeletons) {
        problems.push_back(std::to_string(skeletons) + " skeletons on screen, expected at least " +
                           std::to_string(minSkeletons));
    }
    if (problems.empty()) std::printf("screenshot ok\n");
    return fail(problems);
}
