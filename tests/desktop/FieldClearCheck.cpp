// desktop_field_check: how often a fighter stands behind a battle control.
//   desktop_field_check IMAGE --probe FILE --controls NAME,NAME... --fighters NAME,NAME...
//                       [--max-share PERCENT] [--min-fighter-frames N]
// Reads a probe written with --probe-every (blocks of entries, each after a
// line "frame K") and counts, over every block, the fighter-frames (one
// fighter's body box in one frame) and those of them whose body box is covered
// by the controls' pictures for more than a quarter of its area. Prints the
// count and share, the controls and fighters most often involved, and fails
// (exit 1) when the share is above --max-share or there were fewer fighter-
// frames than --min-fighter-frames (the battle did not run). IMAGE is the
// last picture; only its existence is checked here.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Box {
    std::string name;
    long x = 0, y = 0, w = 0, h = 0;
};

std::vector<std::string> splitNames(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

long overlap(const Box& a, const Box& b)
{
    const long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

struct Tally {
    long fighterFrames = 0;
    long covered = 0;
    std::map<std::string, long> byControl;
    std::map<std::string, long> byFighter;
};

void countFrame(const std::vector<Box>& controls, const std::vector<Box>& fighters, Tally& tally)
{
    for (const Box& f : fighters) {
        const long area = f.w * f.h;
        if (area <= 0) continue;
        ++tally.fighterFrames;
        long hidden = 0;
        const Box* worst = nullptr;
        long worstArea = 0;
        for (const Box& c : controls) {
            const long o = overlap(f, c);
            hidden += o;
            if (o > worstArea) {
                worstArea = o;
                worst = &c;
            }
        }
        if (worst != nullptr && hidden * 4 > area) {
            ++tally.covered;
            ++tally.byControl[worst->name];
            ++tally.byFighter[f.name];
        }
    }
}

void printTop(const char* what, const std::map<std::string, long>& counts)
{
    std::vector<std::pair<long, std::string>> sorted;
    for (const auto& [name, n] : counts) sorted.emplace_back(n, name);
    std::sort(sorted.rbegin(), sorted.rend());
    std::printf("  %s:", what);
    for (std::size_t i = 0; i < sorted.size() && i < 6; ++i)
        std::printf(" %s %ld", sorted[i].second.c_str(), sorted[i].first);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: desktop_field_check IMAGE --probe FILE --controls A,B --fighters X,Y\n");
        return 2;
    }
    const std::string image = argv[1];
    std::string probePath;
    std::vector<std::string> controlNames, fighterNames;
    double maxShare = 100.0;
    long minFighterFrames = 1;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--probe" && i + 1 < argc) {
            probePath = argv[++i];
        } else if (arg == "--controls" && i + 1 < argc) {
            controlNames = splitNames(argv[++i]);
        } else if (arg == "--fighters" && i + 1 < argc) {
            fighterNames = splitNames(argv[++i]);
        } else if (arg == "--max-share" && i + 1 < argc) {
            maxShare = std::atof(argv[++i]);
        } else if (arg == "--min-fighter-frames" && i + 1 < argc) {
            minFighterFrames = std::atol(argv[++i]);
        } else {
            std::fprintf(stderr, "desktop_field_check: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    if (!std::ifstream(image)) {
        std::printf("problem: %s was not written\n", image.c_str());
        return 1;
    }
    std::ifstream probe(probePath);
    if (!probe) {
        std::printf("problem: cannot read the probe %s\n", probePath.c_str());
        return 1;
    }
    Tally tally;
    std::vector<Box> controls, fighters;
    long frames = 0;
    bool inFrame = false;
    std::string line;
    auto closeFrame = [&] {
        if (inFrame) countFrame(controls, fighters, tally);
        controls.clear();
        fighters.clear();
    };
    while (std::getline(probe, line)) {
        std::istringstream in(line);
        std::string kind, name;
        Box box;
        in >> kind;
        if (kind == "frame") {
            closeFrame();
            inFrame = true;
            ++frames;
            continue;
        }
        if (!(in >> name >> box.x >> box.y >> box.w >> box.h)) continue;
        box.name = name;
        if (kind == "node" && contains(controlNames, name)) controls.push_back(box);
        if (kind == "skeleton" && contains(fighterNames, name)) fighters.push_back(box);
    }
    closeFrame();
    const double share = tally.fighterFrames > 0
                             ? 100.0 * static_cast<double>(tally.covered) / static_cast<double>(tally.fighterFrames)
                             : 0.0;
    std::printf("frames %ld, fighter-frames %ld, behind a control %ld (%.2f %%)\n", frames, tally.fighterFrames,
                tally.covered, share);
    if (tally.covered > 0) {
        printTop("by control", tally.byControl);
        printTop("by fighter", tally.byFighter);
    }
    int status = 0;
    if (tally.fighterFrames < minFighterFrames) {
        std::printf("problem: only %ld fighter-frames (the battle did not run?)\n", tally.fighterFrames);
        status = 1;
    }
    if (share > maxShare) {
        std::printf("problem: %.2f %% of fighter-frames behind a control, more than %.2f %%\n", share, maxShare);
        status = 1;
    }
    return status;
}
