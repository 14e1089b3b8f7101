// desktop_layout_check: holes, overlaps and cut labels in a screen's layout.
//   desktop_layout_check --size W H [--max-band PERCENT] [--no-bands NAME]... LAYOUT...
// Reads the FILE.layout of pictures taken with --probe-layout (every shown
// label, button and picture in drawing order: kind id container layer popup
// x y w h clipX clipY clipW clipH name text) and looks at the screens a
// player sees: the top screen when it is a pop-up, else every screen of the
// stack (a tab screen and the common bar around it). Reports, one line each,
// and fails (exit 1) when any:
// - a label or button lies partly off the window ("off screen");
// - a label, button or picture is cut by the edge of the list it scrolls in
//   (wholly scrolled out of view is fine);
// - a label is wider or taller than the button or picture it lies on;
// - two labels, or two buttons, overlap (one inside the other is layering);
// - in a pop-up, a label or an item of a list reaches out of the pop-up's
//   panel (its largest picture short of the whole window);
// - a picture drawn after a label covers part of it (a badge over a title;
//   a label a panel covers whole is hidden under it, and not looked at);
// - with no pop-up open, a band across the window (top to bottom or side to
//   side) of more than --max-band percent of it holds nothing at all (not
//   looked for in the pictures named by --no-bands, such as the battle's,
//   whose sky is open on purpose).
// What lies in a list is taken as far as the list shows it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string kind;
    int id = 0, container = -1, layer = -1, popup = 0;
    int x = 0, y = 0, w = 0, h = 0;
    int cx = 0, cy = 0, cw = 0, ch = 0;
    std::string name, text;
    int x1() const { return x + w; }
    int y1() const { return y + h; }
};

// How far two boxes share in each direction (negative: apart).
struct Shared {
    int w, h;
};

Shared shared(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh)
{
    return Shared{std::min(ax + aw, bx + bw) - std::max(ax, bx), std::min(ay + ah, by + bh) - std::max(ay, by)};
}

Shared shared(const Entry& a, const Entry& b) { return shared(a.x, a.y, a.w, a.h, b.x, b.y, b.w, b.h); }

// The slack a box may stick out by (antialiased edges, rounding to pixels).
constexpr int _slack = 2;

bool inside(const Entry& e, int x, int y, int w, int h)
{
    return e.x >= x - _slack && e.y >= y - _slack && e.x1() <= x + w + _slack && e.y1() <= y + h + _slack;
}

bool readLayout(const std::string& path, std::vector<Entry>& out)
{
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Entry e;
        if (!(fields >> e.kind >> e.id >> e.container >> e.layer >> e.popup >> e.x >> e.y >> e.w >> e.h >> e.cx >>
              e.cy >> e.cw >> e.ch >> e.name)) {
            continue;
        }
        std::getline(fields, e.text);
        if (!e.text.empty() && e.text.front() == ' ') e.text.erase(0, 1);
        out.push_back(e);
    }
    return true;
}

std::string describe(const Entry& e)
{
    std::string s = e.kind + " " + e.name;
    if (!e.text.empty()) s += " \"" + e.text + "\"";
    char where[64];
    std::snprintf(where, sizeof where, " at %d,%d %dx%d", e.x, e.y, e.w, e.h);
    return s + where;
}

class Checker {
public:
    Checker(std::string file, std::vector<Entry> all, int width, int height, double maxBand, bool bands)
        : _file(std::move(file)), _all(std::move(all)), _width(width), _height(height), _maxBand(maxBand), _bands(bands)
    {
        int top = -1;
        for (const Entry& e : _all) top = std::max(top, e.layer);
        _popupTop = false;
        for (const Entry& e : _all) {
            if (e.layer == top && e.popup) _popupTop = true;
        }
        for (const Entry& e : _all) {
            if (e.layer < 0 || (_popupTop && e.layer != top)) continue;
            // Scrolled wholly out of its list's view: not shown.
            const Shared seen = shared(e.x, e.y, e.w, e.h, e.cx, e.cy, e.cw, e.ch);
            if (seen.w <= 0 || seen.h <= 0) continue;
            _shown.push_back(e);
        }
        // A label or button a picture drawn after it covers whole is hidden
        // (a panel over the screen's own rows).
        std::erase_if(_shown, [this](const Entry& under) {
            if (under.kind != "label" && under.kind != "button") return false;
            return std::any_of(_shown.begin(), _shown.end(), [&under, this](const Entry& over) {
                return over.id > under.id && over.kind == "image" && over.layer >= under.layer &&
                       !isAbove(under, over) && visibleInside(under, over);
            });
        });
    }

    int run()
    {
        if (_popupTop) checkInPanel();
        for (const Entry& e : _shown) checkOne(e);
        for (std::size_t i = 0; i < _shown.size(); ++i) {
            for (std::size_t j = i + 1; j < _shown.size(); ++j) checkPair(_shown[i], _shown[j]);
        }
        if (!_popupTop && _bands) checkBands();
        return _problems;
    }

private:
    // The part of a box its list shows.
    static Entry visible(const Entry& e)
    {
        Entry v = e;
        v.x = std::max(e.x, e.cx);
        v.y = std::max(e.y, e.cy);
        v.w = std::max(0, std::min(e.x1(), e.cx + e.cw) - v.x);
        v.h = std::max(0, std::min(e.y1(), e.cy + e.ch) - v.y);
        return v;
    }

    static bool visibleInside(const Entry& inner, const Entry& outer)
    {
        const Entry a = visible(inner), b = visible(outer);
        return inside(a, b.x, b.y, b.w, b.h);
    }

    const Entry* byId(int id) const
    {
        for (const Entry& e : _all) {
            if (e.id == id) return &e;
        }
        return nullptr;
    }

    bool isAbove(const Entry& outer, const Entry& inner) const
    {
        for (const Entry* e = byId(inner.container); e != nullptr; e = byId(e->container)) {
            if (e->id == outer.id) return true;
        }
        return false;
    }

    void problem(const std::string& what)
    {
        std::printf("%s: %s\n", _file.c_str(), what.c_str());
        ++_problems;
    }

    void checkOne(const Entry& e)
    {
        if (e.kind == "skeleton") return;
        // A picture in a list is an item's face: cut by the list's edge, it
        // reads as broken (what is not in a list may reach past the window).
        const bool inList = e.cx > 0 || e.cy > 0 || e.cw < _width || e.ch < _height;
        if (inList && !inside(e, e.cx, e.cy, e.cw, e.ch)) problem(describe(e) + " is cut by the edge of its list");
        if (e.kind == "image") return;
        if (!inside(e, 0, 0, _width, _height)) problem(describe(e) + " is partly off screen");
        if (e.kind != "label") return;
        if (const Entry* on = byId(e.container); on != nullptr && !inside(e, on->x, on->y, on->w, on->h)) {
            problem(describe(e) + " does not fit the " + on->kind + " " + on->name + " it lies on");
        }
    }

    void checkPair(const Entry& a, const Entry& b)
    {
        const Shared s = shared(visible(a), visible(b));
        if (s.w <= _slack || s.h <= _slack) return;
        if (isAbove(a, b) || isAbove(b, a)) return;
        if (a.kind == b.kind && (a.kind == "label" || a.kind == "button")) {
            if (inside(a, b.x, b.y, b.w, b.h) || inside(b, a.x, a.y, a.w, a.h)) return;
            problem(describe(a) + " overlaps " + describe(b));
            return;
        }
        // b is drawn after a: a picture over a label.
        if (a.kind == "label" && (b.kind == "image" || b.kind == "button") && b.layer >= a.layer) {
            problem(describe(a) + " is covered by " + describe(b));
        }
    }

    void checkInPanel()
    {
        const long window = static_cast<long>(_width) * _height;
        const Entry* panel = nullptr;
        for (const Entry& e : _shown) {
            const long area = static_cast<long>(e.w) * e.h;
            if (e.kind != "image" || area * 10 > window * 9) continue;
            if (panel == nullptr || area > static_cast<long>(panel->w) * panel->h) panel = &e;
        }
        if (panel == nullptr) return;
        for (const Entry& e : _shown) {
            if (&e == panel) continue;
            const bool inList = e.cx > 0 || e.cy > 0 || e.cw < _width || e.ch < _height;
            if (e.kind != "label" && !(inList && e.kind == "image")) continue;
            const Entry v = visible(e);
            if (!inside(v, panel->x, panel->y, panel->w, panel->h)) {
                problem(describe(e) + " reaches out of the pop-up's panel " + describe(*panel));
            }
        }
    }

    // The widest stretch of the window, across or down, that nothing shown
    // (but the backdrops) reaches into.
    void checkBands()
    {
        const long window = static_cast<long>(_width) * _height;
        std::vector<std::pair<int, int>> across, down;
        for (const Entry& e : _shown) {
            if (e.kind == "image" && static_cast<long>(e.w) * e.h * 2 > window) continue;
            down.emplace_back(std::max(0, e.y), std::min(_height, e.y1()));
            across.emplace_back(std::max(0, e.x), std::min(_width, e.x1()));
        }
        const auto widestGap = [](std::vector<std::pair<int, int>> spans, int length, int& from) {
            std::sort(spans.begin(), spans.end());
            int reached = 0, widest = 0;
            from = 0;
            for (const auto& [start, end] : spans) {
                if (start - reached > widest) {
                    widest = start - reached;
                    from = reached;
                }
                reached = std::max(reached, end);
            }
            if (length - reached > widest) {
                widest = length - reached;
                from = reached;
            }
            return widest;
        };
        int from = 0;
        const int high = widestGap(down, _height, from);
        if (high > _height * _maxBand / 100.0) {
            problem("nothing is shown from y " + std::to_string(from) + " to " + std::to_string(from + high) + " (" +
                    std::to_string(high * 100 / _height) + " % of the height)");
        }
        const int wide = widestGap(across, _width, from);
        if (wide > _width * _maxBand / 100.0) {
            problem("nothing is shown from x " + std::to_string(from) + " to " + std::to_string(from + wide) + " (" +
                    std::to_string(wide * 100 / _width) + " % of the width)");
        }
    }

    std::string _file;
    std::vector<Entry> _all;
    std::vector<Entry> _shown;
    int _width, _height;
    double _maxBand;
    bool _bands;
    bool _popupTop = false;
    int _problems = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    int width = 0, height = 0;
    double maxBand = 25.0;
    std::vector<std::string> files, noBands;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 2 < argc) {
            width = std::atoi(argv[++i]);
            height = std::atoi(argv[++i]);
        } else if (arg == "--no-bands" && i + 1 < argc) {
            noBands.push_back(argv[++i]);
        } else if (arg == "--max-band" && i + 1 < argc) {
            maxBand = std::atof(argv[++i]);
        } else {
            files.push_back(arg);
        }
    }
    if (width <= 0 || height <= 0 || files.empty()) {
        std::fprintf(stderr,
                     "usage: desktop_layout_check --size W H [--max-band PERCENT] [--no-bands NAME]... LAYOUT...\n");
        return 2;
    }
    int problems = 0;
    for (const std::string& file : files) {
        std::vector<Entry> entries;
        if (!readLayout(file, entries) || entries.empty()) {
            std::printf("%s: cannot be read or holds nothing\n", file.c_str());
            ++problems;
            continue;
        }
        const std::string base = file.substr(file.find_last_of('/') + 1);
        const bool bands = std::none_of(noBands.begin(), noBands.end(), [&base](const std::string& name) {
            return base == name || base == name + ".layout";
        });
        problems += Checker(file, std::move(entries), width, height, maxBand, bands).run();
    }
    std::printf("%zu screens at %d x %d: %d problems\n", files.size(), width, height, problems);
    return problems == 0 ? 0 : 1;
}
