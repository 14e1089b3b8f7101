// Asset checks: every picture, sprite sheet, font, particle file and sound the
// game asks for by name resolves through the resource search paths and loads.
// Pictures decode as PNG with a sane header, sheet frames lie inside their
// page, the bitmap font parses and has the signs the battle prints, particle
// files have every key, and sounds have a valid audio header.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioFileInfo.h"
#include "engine/base/ContentError.h"
#include "engine/base/PropertyValue.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/sprites/SheetStrings.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/text/BMFont.h"
#include "engine/text/FontAliases.h"
#include "engine/textures/Image.h"
#include "engine/textures/TextureCache.h"
#include "tools/content/checker/Check.h"
#include "tools/content/checker/ClassNames.h"

namespace {

namespace fs = std::filesystem;
using content::CheckContext;
using content::Report;
using engine::PropertyMap;
using engine::PropertyValue;
using Type = engine::PropertyValue::Type;

// The order counts, because the first folder that holds a name wins. Assets::resolve walks this
// list itself and EngineRoot hands the same list to the engine, so both find the same file for a
// bare name.
const std::vector<std::string> _searchPaths = {"anims",       "configs",     "fonts",    "images",  "sounds",
                                               "sounds/menu", "sounds/game", "particle", "language"};
// Tried in this order for a stem without an extension, and each one over all the search folders
// before the next.
const std::vector<std::string> _imageExtensions = {".pvr.ccz", ".png", ".jpg"};
// checkImages joins these shared sheets with the battle or the menu list. A picture is accepted
// only as a frame of the sheets joined for the place where it is shown.
const std::vector<std::string> _sharedSheets = {"common.plist"};
const std::vector<std::string> _battleSheets = {"game.plist", "special-skill.plist"};
const std::vector<std::string> _menuSheets = {"menu.plist", "costume.plist", "shop.plist", "quest.plist"};
// Texture stems grouped by zone. checkImages only asks that each one resolves to a picture file.
const std::vector<std::vector<std::string>> _zoneImages = {{"zone-1", "monsters-1", "harpy"},
                                                           {"zone-2", "monsters-2", "fenrir", "rat"},
                                                           {"zone-3", "monsters-3", "necromaner", "magic-orb"},
                                                           {"zone-4", "monsters-4", "lamia"}};
// Each character here must have a glyph in digit.fnt; checkFonts reports the missing ones one by
// one.
const std::string _digitSigns = "0123456789+-x/%,.:";
// Where a problem with a name written in the game's code is reported.
const std::string _code = "(game code)";

// Pictures the code opens as files.
const std::vector<std::string> _fileImages = {
    "hp-bar-frame.png", "hp-bar-green.png",   "hp-bar-pink.png",      "buff-armor.png",     "buff-damage.png",
    "buff-protect.png", "buff-slow.png",      "buff-burn.png",        "archer-arrow.png",   "mage-bullet.png",
    "magic-orb.png",    "char-hp-status.png", "progress-status.png",  "cooldown.png",       "arrow.png",
    "loading.png",      "lvl-status.png",     "popup-bg.png",         "title-bg.png",       "tab.png",
    "tab-active.png",   "dark-bg.png",        "stats-status-bar.png", "stats-more-bar.png", "stats-less-bar.png",
    "waiting.png",      "bg-zone-1.png",      "bg-zone-2.png",        "bg-zone-3.png",      "bg-zone-4.png"};

// Pictures the menus show by name (a file, or a frame of a sheet the menus load).
const std::vector<std::string> _menuPictures = {"ally-frame-selected",
                                                "stage-normal",
                                                "stage-defense",
                                                "stage-boss-mini",
                                                "stage-boss",
                                                "locked-stage-line",
                                                "unlocked-stage-line",
                                                "diff-off",
                                                "diff-off-mid",
                                                "diff-on",
                                                "ic-star-gift",
                                                "ic-gem",
                                                "ic-gold",
                                                "ic-star",
                                                "ic-locked",
                                                "ic-used",
                                                "ic-check",
                                                "ic-fb",
                                                "blue-circle",
                                                "btn-blue",
                                                "gift-border",
                                                "char-frame",
                                                "char-selected-frame",
                                                "ic-reward-gold",
                                                "ic-reward-gem"};

// Pictures the battle shows by name (a file, or a frame of a sheet the battle loads).
const std::vector<std::string> _battlePictures = {"ic-reward-def", "ic-reward-atk", "ic-reward-hp", "ic-reward-xp",
                                                  "ic-reward-gold"};

// Sounds the code plays by name.
const std::vector<std::string> _fixedSounds = {
    "mns01.mp3",    "mns02.mp3",  "mns03.mp3",  "mns04.mp3",  "mns05.mp3",  "mn-0.mp3",   "bgm01.mp3",  "bgm02.mp3",
    "bgm03.mp3",    "csm20.mp3",  "tw01.mp3",   "tw02.mp3",   "chp.mp3",    "ufx1.mp3",   "ufx2.mp3",   "ufx12.mp3",
    "start-fp.mp3", "hit01.mp3",  "hit02.mp3",  "hit03.mp3",  "hit04.mp3",  "hit05.mp3",  "bb1.mp3",    "bb2.mp3",
    "bb3.mp3",      "bb4.mp3",    "bb5.mp3",    "bb6.mp3",    "bb7.mp3",    "bb8.mp3",    "bb9.mp3",    "bb10.mp3",
    "bb11.mp3",     "bb12.mp3",   "bb13.mp3",   "bb14.mp3",   "bb15.mp3",   "bb16.mp3",   "bb17.mp3",   "bb18.mp3",
    "bb19.mp3",     "bb20.mp3",   "bb21.mp3",   "bb22.mp3",   "bb24.mp3",   "bb25.mp3",   "bb26.mp3",   "bb27.mp3",
    "bb28.mp3",     "bb29.mp3",   "bb30.mp3",   "nec01.mp3",  "nec02.mp3",  "nec03.mp3",  "nec04.mp3",  "nec05.mp3",
    "nec06.mp3",    "nec07.mp3",  "nec09.mp3",  "nec10.mp3",  "nec11.mp3",  "nec12.mp3",  "spdq01.mp3", "spdq02.mp3",
    "spdq03.mp3",   "spdq04.mp3", "spdq05.mp3", "spdq06.mp3", "spdq07.mp3", "spdq08.mp3", "spdq10.mp3", "spdq11.mp3"};

// Pads to at least two digits: stem "ab" with 7 gives "ab07", with 12 gives "ab12". The buffer has
// room for the numbers the callers pass, 1 to 19.
std::string fmt2(const std::string& stem, int n)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return stem + buf;
}

// Finds and reads content files for one check and remembers the outcome by content-relative path,
// so a file named many times is read and complained about once. It keeps a reference to the
// report, which must outlive it.
class Assets {
public:
    Assets(const CheckContext& context, Report& report) : _root(context.root), _report(report) {}

    // The content-relative path a bare name resolves to, or nullopt.
    std::optional<std::string> resolve(const std::string& name) const
    {
        if (name.empty()) return std::nullopt;
        // The first folder with a regular file of that name decides, so "arrow.png" present in
        // both "fonts" and "images" resolves to the one in "fonts". Folders of the same name do
        // not count.
        for (const auto& sp : _searchPaths) {
            std::string rel = sp + "/" + name;
            if (fs::is_regular_file(_root / rel)) return rel;
        }
        // The content root itself comes last, which also lets a path already relative to the root
        // resolve.
        if (fs::is_regular_file(_root / name)) return name;
        return std::nullopt;
    }

    // A picture stem turned into a file by the image extensions, as the game does.
    std::optional<std::string> resolveImageStem(const std::string& stem) const
    {
        // Extension outside, folders inside: a .png in the last folder is preferred to a .jpg in
        // the first.
        for (const auto& ext : _imageExtensions)
            if (auto rel = resolve(stem + ext)) return rel;
        return std::nullopt;
    }

    // Parses a property list by its content-relative path, without a search. Null stands for two
    // cases: a file that does not open, which is not reported here, and one that does not parse,
    // which is. The pointer stays good for the life of this object, since map nodes do not move
    // and nothing is erased, so callers may hold pointers into the tree while loading other lists.
    const PropertyValue* plist(const std::string& rel)
    {
        auto found = _plists.find(rel);
        // An entry holding nullopt is an earlier failure; answering from it keeps the parse error
        // from being reported again.
        if (found != _plists.end()) return found->second ? &*found->second : nullptr;
        std::optional<PropertyValue> value;
        std::ifstream in(_root / rel, std::ios::binary);
        if (in) {
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            try {
                value = engine::parsePropertyList(text, rel);
            } catch (const engine::ContentError& e) {
                _report.problem(rel, e.key(), std::string("not a readable property list: ") + e.what());
            }
        }
        // Failures are stored as well as successes, for the test at the top of the method.
        auto& slot = _plists[rel] = std::move(value);
        return slot ? &*slot : nullptr;
    }

    // Decodes a picture once; its size, or nullopt (reported) when it is not a sane PNG.
    std::optional<std::pair<int, int>> picture(const std::string& rel)
    {
        // A hit may be a remembered failure. The problem was reported when the file was first
        // read, so callers get nullopt and need not say more.
        auto found = _pictures.find(rel);
        if (found != _pictures.end()) return found->second;
        std::optional<std::pair<int, int>> size;
        std::ifstream in(_root / rel, std::ios::binary);
        // A file that does not open gives no bytes and ends up in the "not a PNG" branch through
        // the length test.
        std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        // Reads a big-endian 32-bit number, as PNG stores them: bytes 00 00 01 00 give 256. Each
        // byte is widened to unsigned before the shift, because shifting a plain int by 24 could
        // reach the sign bit. The caller must have checked the length.
        auto be32 = [&](std::size_t at) {
            return (std::uint32_t(data[at]) << 24) | (std::uint32_t(data[at + 1]) << 16) |
                   (std::uint32_t(data[at + 2]) << 8) | std::uint32_t(data[at + 3]);
        };
        // 33 bytes are the 8-byte signature plus a whole IHDR chunk: 4 of length, 4 of type, 13 of
        // data and 4 of checksum. With the length tested first, the type at 12 and the sizes at 16
        // and 20 can be read without running past the end.
        if (data.size() < 33 || !std::equal(signature, signature + 8, data.begin()) ||
            std::string(data.begin() + 12, data.begin() + 16) != "IHDR") {
            _report.problem(rel, "", "not a PNG file (bad signature or no IHDR chunk first)");
        } else {
            const std::uint32_t w = be32(16), h = be32(20);
            engine::Image image;
            // The size limits are tested before decoding, so a header that claims an enormous
            // picture is turned down without decoding it. 4096 still passes, 4097 does not.
            if (w == 0 || h == 0 || w > 4096 || h > 4096) {
                _report.problem(
                    rel, "IHDR",
                    "picture size " + std::to_string(w) + " x " + std::to_string(h) + " is empty or above 4096");
            } else if (!image.initWithImageData(data.data(), data.size())) {
                _report.problem(rel, "", "PNG does not decode: " + image.error());
            } else if (image.width() != int(w) || image.height() != int(h)) {
                // The size handed out is used to judge sheet frames and glyphs, so header and
                // decoded pixels have to agree on it.
                _report.problem(rel, "IHDR", "header size differs from the decoded picture");
            } else {
                size = std::make_pair(int(w), int(h));
            }
        }
        // Stored even when size is empty, so that one bad picture named in ten places gives one
        // report.
        return _pictures[rel] = size;
    }

    // True the first time a file is asked about (so each file is reported once).
    bool firstLook(const std::string& rel) { return _looked.insert(rel).second; }
    std::size_t pictureCount() const { return _pictures.size(); }
    std::size_t lookedCount() const { return _looked.size(); }

    Report& report() { return _report; }
    const fs::path& root() const { return _root; }

private:
    fs::path _root;
    Report& _report;
    // nullopt marks a list that was tried and could not be opened or parsed.
    std::map<std::string, std::optional<PropertyValue>> _plists;
    // Width and height by content-relative path; nullopt marks a picture already found bad.
    std::map<std::string, std::optional<std::pair<int, int>>> _pictures;
    // Paths already passed to firstLook. The sound checks use it so that each file's header is
    // read once.
    std::set<std::string> _looked;
};

// Accepts null and values that are not dictionaries, so lookups can be chained: in
// member(member(root, "metadata"), "textureFileName") a missing "metadata" simply gives null at
// the end. The result points into the map of v and lives no longer than it.
const PropertyValue* member(const PropertyValue* v, const std::string& key)
{
    if (!v || v->getType() != Type::Map) return nullptr;
    auto it = v->asMap().find(key);
    return it == v->asMap().end() ? nullptr : &it->second;
}

// The reason of a content error, without the file and key it starts with.
std::string reason(const engine::ContentError& e)
{
    const std::string what = e.what();
    // With file "a.plist", key "frames" and the text "a.plist: frames: bad size", the result is
    // "bad size". Text that does not start this way is returned whole, so nothing is lost.
    const std::string prefix = e.file() + ": " + e.key() + ": ";
    return what.compare(0, prefix.size(), prefix) == 0 ? what.substr(prefix.size()) : what;
}

// Null, a missing key and a value of another type all become an empty string, which callers treat
// as "not given".
std::string text(const PropertyValue* v) { return v && v->getType() == Type::String ? v->asString() : ""; }

// Points the engine's file lookup at the content folder with the game's search
// paths for as long as it lives, so that sheets, fonts and particles load
// through the engine's own loaders; leaves the caches empty afterwards.
class EngineRoot {
public:
    // FileUtils is shared by the whole process, so anything set earlier is dropped before the new
    // root and paths go in. Only one EngineRoot should live at a time: the end of an inner one
    // would reset the lookup that the outer one still needs.
    explicit EngineRoot(const fs::path& root)
    {
        engine::FileUtils& files = engine::FileUtils::shared();
        files.reset();
        files.setResourceRoot(fs::absolute(root).string());
        files.setSearchPaths(_searchPaths);
    }
    ~EngineRoot()
    {
        // The caches are keyed to content loaded under this root. Emptying them keeps one check
        // from being answered with what another has loaded.
        engine::SpriteFrameCache::shared().removeAll();
        engine::TextureCache::shared().removeAllTextures();
        engine::BMFont::purgeCache();
        engine::FileUtils::shared().reset();
    }
    // A copy would run the destructor twice and reset the shared lookup while the other object is
    // still in use.
    EngineRoot(const EngineRoot&) = delete;
    EngineRoot& operator=(const EngineRoot&) = delete;
};

// Frames by sheet file name.
using SheetFrames = std::map<std::string, std::set<std::string>>;

// Loads one sheet as the frame cache would: its page resolves and decodes,
// and every frame is upright and inside the page.
void checkSheet(Assets& assets, const std::string& sheet, SheetFrames& frames)
{
    // Fills the sheet's entry in frames, which inSheets reads, so a sheet has to pass through here
    // before pictures are looked up in it. Each early return leaves the sheet without an entry,
    // and its frames then count as missing. An EngineRoot must be alive for the last step.
    auto rel = assets.resolve(sheet);
    Report& r = assets.report();
    // Remembered so that the end of the function can tell whether this sheet added any problem.
    const std::size_t before = r.problems().size();
    if (!rel) {
        r.problem(_code, sheet, "sprite sheet not found through the search paths");
        return;
    }
    const PropertyValue* root = assets.plist(*rel);
    if (!root) {
        if (!assets.plist(*rel)) r.problem(*rel, "", "sprite sheet is not a readable property list");
        return;
    }
    const PropertyValue* meta = member(root, "metadata");
    std::string page = text(member(meta, "textureFileName"));
    if (page.empty()) {
        r.problem(*rel, "metadata/textureFileName", "required key missing");
        return;
    }
    // The page is looked for beside the sheet first: "images/game.plist" naming "game.png" gives
    // "images/game.png". Only when that is no file do the search paths decide.
    std::string pageRel = (fs::path(*rel).parent_path() / page).generic_string();
    if (!fs::is_regular_file(assets.root() / pageRel)) {
        auto viaSearch = assets.resolve(page);
        if (!viaSearch) {
            r.problem(*rel, "metadata/textureFileName", "page image " + page + " not found");
            return;
        }
        pageRel = *viaSearch;
    }
    auto size = assets.picture(pageRel);
    // picture() has already reported why there is no size, and without one no frame can be
    // measured.
    if (!size) return;
    const PropertyValue* list = member(root, "frames");
    if (!list || list->getType() != Type::Map) {
        r.problem(*rel, "frames", "required dictionary missing");
        return;
    }
    // Keyed by the name as passed in, not by the resolved path, because the sheet lists used for
    // lookups hold these bare names. The entry is created even if no frame turns out valid.
    auto& names = frames[sheet];
    for (const auto& [name, entry] : list->asMap()) {
        const std::string key = "frames/" + name;
        // A well-formed value looks like {{2,2},{30,40}}. A missing entry reaches the parser as an
        // empty string. A frame that fails here is not added to the names, as there is no region
        // to speak of.
        auto rect = engine::detail::parseRectString(text(member(&entry, "frame")));
        if (!rect) {
            r.problem(*rel, key + "/frame", "missing or not {{x,y},{w,h}}");
            continue;
        }
        const PropertyValue* rotated = member(&entry, "rotated");
        // Reported without leaving the loop, so the region of the same frame is still checked and
        // its name still recorded.
        if (rotated && rotated->getType() == Type::Boolean && rotated->asBool())
            r.problem(*rel, key + "/rotated", "frames must be stored upright");
        // A frame may touch the page edge: on a page 128 wide, x 100 with width 28 fits and width
        // 29 does not. Zero width or height is refused.
        if (rect->x < 0 || rect->y < 0 || rect->width <= 0 || rect->height <= 0 ||
            rect->x + rect->width > float(size->first) || rect->y + rect->height > float(size->second))
            r.problem(*rel, key + "/frame", "region lies outside the page " + page);
        // Recorded even when the region was just found wrong; otherwise each picture using this
        // frame would also be reported as missing.
        names.insert(name);
    }
    if (r.problems().size() != before) return;  // already said what is wrong
    try {
        // The sheet is passed by its bare name, so the engine finds it through its own search
        // paths. This catches what the engine's loader refuses although the tests above accept it.
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
    } catch (const engine::ContentError& e) {
        r.problem(*rel, e.key(), "the sprite-frame cache refuses the sheet: " + reason(e));
    }
}

bool inSheets(const SheetFrames& frames, const std::vector<std::string>& sheets, const std::string& name)
{
    // A sheet without an entry, because it was not loaded or was given up early, counts as having
    // no frames.
    for (const auto& s : sheets) {
        auto it = frames.find(s);
        if (it != frames.end() && it->second.count(name)) return true;
    }
    return false;
}

// A picture named by the code or the data: a file by its stem, or a frame of
// one of the sheets loaded where it is shown.
void checkPicture(Assets& assets, const SheetFrames& frames, const std::vector<std::string>& sheets,
                  const std::string& where, const std::string& file, const std::string& key, const std::string& name)
{
    // An empty name means that the data names no picture, which is no problem here. The sheets
    // list limits which frames count, file and key say where a problem is filed, and the where
    // text only completes the message.
    if (name.empty()) return;
    // A file comes before a sheet frame of the same name. Only the lookup is settled here; a file
    // that does not decode is reported by picture().
    if (auto rel = assets.resolveImageStem(name)) {
        assets.picture(*rel);
        return;
    }
    // Handles names that carry their extension: for "arrow.png" the stem lookup above tries
    // "arrow.png.png" and so on and fails, then the name resolves as it stands. The length test
    // asks for something before ".png".
    if (assets.resolve(name) && name.size() > 4 && name.substr(name.size() - 4) == ".png") {
        assets.picture(*assets.resolve(name));
        return;
    }
    if (inSheets(frames, sheets, name)) return;
    assets.report().problem(file, key,
                            "picture \"" + name + "\" is neither a file nor a frame of the sheets loaded " + where);
}

// Walks the whole tree and appends the non-empty strings found under the wanted keys. Order and
// duplicates are kept, so callers who want each name once must sort and remove repeats.
void collectStrings(const PropertyValue& v, const std::set<std::string>& keys, std::vector<std::string>& out)
{
    if (v.getType() == Type::Map) {
        for (const auto& [k, x] : v.asMap()) {
            // A wanted key whose value is not a string is searched like any other branch. Strings
            // lying directly in an array are not collected, as they have no key.
            if (keys.count(k) && x.getType() == Type::String) {
                if (!x.asString().empty()) out.push_back(x.asString());
            } else {
                collectStrings(x, keys, out);
            }
        }
    } else if (v.getType() == Type::Vector) {
        for (const auto& x : v.asVector()) collectStrings(x, keys, out);
    }
}

// Returns copies of the zone dictionaries. A missing or unparsed list gives no zones, and entries
// that are not dictionaries are dropped, so positions here may differ from those in the file;
// callers name zones by "name" instead.
std::vector<PropertyMap> zoneList(Assets& assets)
{
    std::vector<PropertyMap> out;
    const PropertyValue* zones = assets.plist("configs/zones/zones.plist");
    if (zones && zones->getType() == Type::Vector)
        for (const auto& z : zones->asVector())
            if (z.getType() == Type::Map) out.push_back(z.asMap());
    return out;
}

// Does for a bare map what text and member do together for a value: an absent key or another type
// gives an empty string.
std::string mapString(const PropertyMap& m, const std::string& key)
{
    auto it = m.find(key);
    return it != m.end() && it->second.getType() == Type::String ? it->second.asString() : "";
}

void checkImages(const CheckContext& context, Report& report)
{
    // Declared before everything else so that it is destroyed last and the engine can find files
    // for the whole check.
    EngineRoot engineRoot(context.root);
    Assets assets(context, report);
    SheetFrames frames;
    // Loaded with the others but left out of the menu, battle and any lists below, so a picture
    // elsewhere cannot be satisfied by a loading frame.
    std::vector<std::string> all = {"loading.plist"};
    for (const auto* list : {&_sharedSheets, &_battleSheets, &_menuSheets})
        all.insert(all.end(), list->begin(), list->end());
    // All these sheets must be in frames before the first picture is looked up.
    for (const auto& s : all) checkSheet(assets, s, frames);

    // Each place gets the shared sheets plus its own, so an icon that exists only in a battle
    // sheet is still reported when the menus ask for it.
    std::vector<std::string> menu = _sharedSheets, battle = _sharedSheets;
    menu.insert(menu.end(), _menuSheets.begin(), _menuSheets.end());
    battle.insert(battle.end(), _battleSheets.begin(), _battleSheets.end());
    // Starts from the menu list, which already has the shared sheets, so only the battle sheets
    // are added. It serves names from scenes.plist, where the place of use is not known.
    std::vector<std::string> any = menu;
    any.insert(any.end(), _battleSheets.begin(), _battleSheets.end());

    // The loading animation and its caption.
    for (int i = 0; i < 24; ++i)
        if (!inSheets(frames, {"loading.plist"}, "loading_" + std::to_string(i)))
            report.problem("images/loading.plist", "frames/loading_" + std::to_string(i), "loading frame missing");

    // These names include their extension and must be files, so they go through resolve() alone
    // and a sheet frame of the same name does not help.
    for (const auto& name : _fileImages) {
        if (auto rel = assets.resolve(name))
            assets.picture(*rel);
        else
            report.problem(_code, name, "picture file not found through the search paths");
    }
    for (const auto& name : _menuPictures) checkPicture(assets, frames, menu, "in the menus", _code, name, name);
    for (const auto& name : _battlePictures) checkPicture(assets, frames, battle, "in battle", _code, name, name);
    // The names are built from the hero's name: a hero "x" needs "ava-x" and "ic-x-special" in
    // battle, "char-x" and "cos-x-1" to "cos-x-3" in the menus.
    for (const auto& hero : content::heroNames()) {
        for (const std::string& name : {"ava-" + hero, "ic-" + hero + "-special"})
            checkPicture(assets, frames, battle, "in battle", _code, name, name);
        checkPicture(assets, frames, menu, "in the menus", _code, "char-" + hero, "char-" + hero);
        for (int i = 1; i <= 3; ++i) {
            const std::string cos = "cos-" + hero + "-" + std::to_string(i);
            checkPicture(assets, frames, menu, "in the menus", _code, cos, cos);
        }
    }
    // Only this one sheet is given, so frames of the other battle sheets do not count for these
    // five.
    for (int i = 1; i <= 5; ++i)
        checkPicture(assets, frames, {"special-skill.plist"}, "in battle", "special-skill.plist",
                     "frames/special-skill-" + std::to_string(i), "special-skill-" + std::to_string(i));
    for (const auto& ally : content::allyNames())
        checkPicture(assets, frames, menu, "in the menus", _code, "ic-" + ally, "ic-" + ally);

    // What the loading screen preloads: the stems of "images.plist", the zone
    // textures, the heroes' and allies' textures.
    const PropertyValue* lists = assets.plist("configs/images.plist");
    // Reported once here. In the loop below a null list makes each lookup null, and the condition
    // on lists keeps the three arrays from being reported as missing too.
    if (!lists) report.problem("configs/images.plist", "", "file missing or unreadable");
    for (const char* key : {"common", "menu", "game"}) {
        const PropertyValue* stems = member(lists, key);
        if (lists && (!stems || stems->getType() != Type::Vector)) {
            report.problem("configs/images.plist", key, "required array missing");
            continue;
        }
        if (!stems) continue;
        for (std::size_t i = 0; i < stems->asVector().size(); ++i) {
            // An entry that is not a string becomes an empty stem, which finds no file and is
            // reported with its index.
            const std::string stem = text(&stems->asVector()[i]);
            if (auto rel = assets.resolveImageStem(stem))
                assets.picture(*rel);
            else
                report.problem("configs/images.plist", std::string(key) + "[" + std::to_string(i) + "]",
                               "\"" + stem + "\" is not a picture file");
        }
    }
    for (const auto& zone : _zoneImages)
        for (const auto& stem : zone)
            if (!assets.resolveImageStem(stem)) report.problem(_code, stem, "zone texture not found");
    for (const auto* list : {&content::heroNames(), &content::allyNames()})
        for (const auto& stem : *list)
            if (!assets.resolveImageStem(stem)) report.problem(_code, stem, "fighter texture not found");

    // Pictures the scenes and data files name.
    if (const PropertyValue* scenes = assets.plist("configs/scenes.plist")) {
        std::vector<std::string> names;
        collectStrings(*scenes, {"fileName", "iconName"}, names);
        // unique only removes neighbours, hence the sort. A picture used by many nodes then gives
        // one report, filed under its own name because collectStrings does not keep where it was
        // found.
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        for (const auto& n : names) checkPicture(assets, frames, any, "anywhere", "configs/scenes.plist", n, n);
    }
    for (const char* rel : {"configs/achievement.plist", "configs/daily-quests.plist", "configs/daily-reward.plist",
                            "configs/slot-reward.plist", "configs/shop-items.plist"}) {
        const PropertyValue* v = assets.plist(rel);
        // A list that does not open is passed over here; one that does not parse was reported by
        // plist().
        if (!v) continue;
        std::vector<std::string> names;
        collectStrings(*v, {"icon"}, names);
        for (const auto& n : names) checkPicture(assets, frames, menu, "in the menus", rel, "icon", n);
    }
    if (const PropertyValue* v = assets.plist("configs/powerup-items.plist")) {
        std::vector<std::string> names;
        collectStrings(*v, {"icon"}, names);
        // These icons have to be available with both sets of sheets, so one missing from both
        // gives two reports, one for each place.
        for (const auto& n : names) {
            checkPicture(assets, frames, menu, "in the menus", "configs/powerup-items.plist", "icon", n);
            checkPicture(assets, frames, battle, "in battle", "configs/powerup-items.plist", "icon", n);
        }
    }
    // Skill icons: per-hero icons of the special skills (menus and battle),
    // the combo pictures (menus).
    if (const PropertyValue* skills = assets.plist("configs/skills.plist");
        skills && skills->getType() == Type::Vector) {
        for (std::size_t i = 0; i < skills->asVector().size(); ++i) {
            const PropertyValue& s = skills->asVector()[i];
            const PropertyValue* type = member(&s, "type");
            // A missing or non-numeric type becomes -1, which matches neither branch, so the skill
            // is skipped.
            const int kind = type && type->isNumber() ? type->asInt() : -1;
            const std::string key = "[" + std::to_string(i) + "].icon";
            if (kind == 1) {
                for (const auto& hero : content::heroNames()) {
                    // The icon name is put together from hero and skill: hero "x" and skill "fire"
                    // need "ic-x-fire". Every hero is tried with every skill of this kind.
                    const std::string icon = "ic-" + hero + "-" + text(member(&s, "name"));
                    checkPicture(assets, frames, menu, "in the menus", "configs/skills.plist", key, icon);
                    checkPicture(assets, frames, battle, "in battle", "configs/skills.plist", key, icon);
                }
            } else if (kind == 0) {
                std::string icons = text(member(&s, "icon"));
                // Splits a comma-separated list. For "a,b" the first round finds the comma at 1,
                // checks "a" and moves start to 2; the second finds no comma, checks "b" and
                // leaves. Empty pieces reach checkPicture, which ignores them.
                std::size_t start = 0;
                while (start <= icons.size() && !icons.empty()) {
                    std::size_t comma = icons.find(',', start);
                    std::string part =
                        icons.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                    checkPicture(assets, frames, menu, "in the menus", "configs/skills.plist", key, part);
                    if (comma == std::string::npos) break;
                    start = comma + 1;
                }
            }
        }
    }

    // Each zone's sheet, named by the zone, holds the frames of its parallax layers.
    for (const auto& zone : zoneList(assets)) {
        const std::string name = mapString(zone, "name");
        // The sheet, the texts of the problems and the lookups are all built from the name, so a
        // zone without one cannot be checked here.
        if (name.empty()) continue;
        const std::string sheet = name + ".plist";
        // Must come before the layers are read, since their frames are looked up in this sheet
        // only.
        checkSheet(assets, sheet, frames);
        auto layers = zone.find("layers");
        if (layers == zone.end() || layers->second.getType() != Type::Vector) continue;
        for (const auto& set : layers->second.asVector()) {
            if (set.getType() != Type::Vector) continue;
            for (const auto& layer : set.asVector()) {
                // A layer that is not a string becomes an empty line and is skipped by the loop
                // below.
                const std::string line = layer.getType() == Type::String ? layer.asString() : "";
                std::size_t start = 0;
                // Unlike the skill icons above, an empty piece in the middle is reported as a bad
                // token. One after a trailing comma is not, because start then equals the size and
                // the loop ends.
                while (start < line.size()) {
                    std::size_t comma = line.find(',', start);
                    std::string token =
                        line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                    // A token is an optional minus, digits, one separating character and the frame
                    // name up to the first space. For "-3:hill far" i stops at 2, the rest from 3
                    // is "hill far" and the frame is "hill". The separator itself is not checked.
                    std::size_t i = 0;
                    if (i < token.size() && token[i] == '-') ++i;
                    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i;
                    // The comparison keeps substr in range when nothing follows the number: "12"
                    // leaves i at 2, gives an empty frame and is reported.
                    std::string frame = i + 1 < token.size() ? token.substr(i + 1) : "";
                    // Without a space find returns npos, and substr then keeps the whole name.
                    frame = frame.substr(0, frame.find(' '));
                    if (frame.empty())
                        report.problem("configs/zones/zones.plist", name + ".layers",
                                       "bad layer token \"" + token + "\"");
                    else if (!inSheets(frames, {sheet}, frame))
                        report.problem(assets.resolve(sheet).value_or(sheet), "frames/" + frame,
                                       "parallax frame of zone " + name + " missing");
                    if (comma == std::string::npos) break;
                    start = comma + 1;
                }
            }
        }
    }

    // Every picture file shipped decodes.
    if (fs::is_directory(context.root / "images"))
        for (const auto& e : fs::recursive_directory_iterator(context.root / "images"))
            if (e.is_regular_file() && e.path().extension() == ".png")
                assets.picture(fs::relative(e.path(), context.root).generic_string());
    // Adds up the frame names of all sheets that got an entry, the zone sheets included, for the
    // closing note.
    std::size_t frameCount = 0;
    for (const auto& [sheet, names] : frames) frameCount += names.size();
    report.note("assets: " + std::to_string(assets.pictureCount()) + " pictures decoded, " +
                std::to_string(frames.size()) + " sprite sheets with " + std::to_string(frameCount) + " frames");
}

void checkFonts(const CheckContext& context, Report& report)
{
    // BMFont::load near the end takes a bare name, so the engine's search paths must be set up.
    EngineRoot engineRoot(context.root);
    Assets assets(context, report);
    auto rel = assets.resolve("digit.fnt");
    if (!rel) {
        report.problem(_code, "digit.fnt", "bitmap font not found through the search paths");
        return;
    }
    std::ifstream in(context.root / *rel, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        // The font gets its path under the content root, and its pages are then used as paths that
        // can be opened directly; they are made relative again for picture() and the report.
        engine::BMFont font = engine::BMFont::parse(body, (context.root / *rel).string());
        if (font.pages.empty()) report.problem(*rel, "page", "no page");
        // Indexed by page number, so exactly one entry is pushed for every page, with 0 x 0
        // standing for a page that is missing or did not decode.
        std::vector<std::pair<int, int>> sizes;
        for (const auto& page : font.pages) {
            std::string pageRel = fs::relative(fs::path(page), context.root).generic_string();
            if (!fs::is_regular_file(page)) {
                report.problem(*rel, "page", "page image " + pageRel + " not found");
                // Keeps the later pages at their own index; leaving this out would measure their
                // glyphs against the wrong picture.
                sizes.emplace_back(0, 0);
                continue;
            }
            auto size = assets.picture(pageRel);
            // A page that does not decode was reported by picture(), so it only gets the
            // placeholder.
            sizes.push_back(size.value_or(std::make_pair(0, 0)));
        }
        for (char c : _digitSigns)
            if (!font.findChar(char32_t(c))) report.problem(*rel, std::string("char '") + c + "'", "sign missing");
        for (const auto& [id, ch] : font.chars) {
            // Guards the index below: a glyph that names a page the font does not have is not
            // measured.
            if (ch.page < 0 || std::size_t(ch.page) >= sizes.size()) continue;
            auto [w, h] = sizes[std::size_t(ch.page)];
            // The page was reported already, and without this test each of its glyphs would be
            // reported as well.
            if (w == 0) continue;
            // Touching the edge is allowed: on a page 64 wide, x 60 with width 4 fits and width 5
            // does not.
            if (ch.x < 0 || ch.y < 0 || ch.x + ch.width > w || ch.y + ch.height > h)
                report.problem(*rel, "char " + std::to_string(id), "glyph lies outside its page");
        }
        // Repeats the load the way the engine does it, by name through the search paths, where the
        // steps above read the file directly.
        if (!engine::BMFont::load("digit.fnt")) report.problem(*rel, "", "the engine cannot load the font");
    } catch (const engine::ContentError& e) {
        report.problem(*rel, e.key(), reason(e));
    }
    // The fonts the screens name stand for shipped faces through the engine's alias table.
    for (const char* name : {"Arial", "VNI-Lithos.TTF"}) {
        // A face that is not in the content gives a note and not a problem, since the labels still
        // have a system font to use.
        const std::string face = engine::FontAliases::shared().fileFor(name);
        if (!assets.resolve(face))
            report.note(std::string("font \"") + name + "\" stands for " + face +
                        ", which is not in the content; labels use the system copy");
    }
}

void checkParticle(Assets& assets, const std::string& name, const std::string& from)
{
    // Takes a file name with its extension; the from text only says in the message who asked for
    // it. It needs a live EngineRoot for the load at the end.
    auto rel = assets.resolve(name);
    if (!rel) {
        assets.report().problem(name, "", "particle file not found through the search paths (named by " + from + ")");
        return;
    }
    const PropertyValue* v = assets.plist(*rel);
    // The file exists, so the likely cause of null is a parse error, and plist() has reported
    // that.
    if (!v) return;
    if (v->getType() != Type::Map) {
        assets.report().problem(*rel, "", "the root must be a dictionary");
        return;
    }
    try {
        // Only the exceptions matter here, so both results are dropped. The first call checks the
        // parsed dictionary under its content path, the second has the engine find and read the
        // file by name. If the first throws, the second is not tried, so a file gives at most one
        // problem here.
        engine::ParticleConfig::fromPropertyMap(v->asMap(), *rel);
        engine::ParticleConfig::load(name);
    } catch (const engine::ContentError& e) {
        assets.report().problem(*rel, e.key(), reason(e));
    }
}

void checkParticles(const CheckContext& context, Report& report)
{
    EngineRoot engineRoot(context.root);
    Assets assets(context, report);
    for (const auto& zone : zoneList(assets)) {
        const std::string name = mapString(zone, "name");
        // The particle file's name is made from the zone's: a zone "z" needs "particle-z.plist".
        if (name.empty()) continue;
        checkParticle(assets, "particle-" + name + ".plist", "zone " + name);
        auto objects = zone.find("animObject");
        if (objects == zone.end() || objects->second.getType() != Type::Vector) continue;
        for (const auto& o : objects->second.asVector()) {
            const PropertyValue* type = member(&o, "type");
            // Only objects whose type is the boolean true are backed by a particle file; a missing
            // type, false or a number is passed over.
            if (type && type->getType() == Type::Boolean && type->asBool())
                checkParticle(assets, text(member(&o, "name")) + ".plist", "the ambient objects of zone " + name);
        }
    }
}

void checkSound(Assets& assets, const std::string& name, const std::string& file, const std::string& key)
{
    // Names may come with or without an extension: "nec01" becomes "nec01.mp3", while any name
    // with a dot is kept as it is.
    const std::string full = name.find('.') == std::string::npos ? name + ".mp3" : name;
    auto rel = assets.resolve(full);
    if (!rel) {
        assets.report().problem(file, key, "sound \"" + full + "\" not found through the search paths");
        return;
    }
    // Asked only after the name has resolved. A missing sound is therefore reported for every
    // place that names it, while an existing file is opened once, however many names lead to it.
    if (!assets.firstLook(*rel)) return;
    // A duration of zero or less is taken as the sign that no audio header could be read.
    if (engine::audioFileDuration((assets.root() / *rel).string()) <= 0.0f)
        assets.report().problem(*rel, "", "not a readable sound file (no valid audio header)");
}

void checkSounds(const CheckContext& context, Report& report)
{
    // Without the folder every sound below would be reported as missing, so the check ends with a
    // single note instead.
    if (!fs::is_directory(context.root / "sounds")) {
        report.note("no sounds folder: the game runs silent");
        return;
    }
    // No EngineRoot is needed here: sound files are opened by full path and nothing is loaded by
    // bare name through the engine.
    Assets assets(context, report);
    for (const auto& s : _fixedSounds) checkSound(assets, s, _code, s);
    for (const auto& hero : content::heroNames()) {
        const std::string rel = "configs/players/" + hero + ".plist";
        // A missing player file gives null, which passes through member and text as an empty
        // alias, and the hero is skipped.
        const std::string alias = text(member(assets.plist(rel), "sfxAlias"));
        if (alias.empty()) continue;
        // Seventeen numbered sounds are expected for each alias, 1 to 19 without 15 and 17: alias
        // "ab" needs "ab01.mp3" up to "ab19.mp3".
        for (int k = 1; k <= 19; ++k)
            if (k != 15 && k != 17) checkSound(assets, fmt2(alias, k), rel, "sfxAlias");
    }
    // plist() does not search, so this file is read from the content root itself, unlike the lists
    // under "configs".
    if (const PropertyValue* enemies = assets.plist("enemies.plist"); enemies && enemies->getType() == Type::Vector) {
        for (std::size_t i = 0; i < enemies->asVector().size(); ++i) {
            // An entry that is not a dictionary or has no alias gives an empty string and is
            // skipped; the others need sounds 01 to 11.
            const std::string alias = text(member(&enemies->asVector()[i], "sfxAlias"));
            if (alias.empty()) continue;
            for (int k = 1; k <= 11; ++k)
                checkSound(assets, fmt2(alias, k), "enemies.plist", "[" + std::to_string(i) + "].sfxAlias");
        }
    }
    for (const auto& ally : content::allyNames()) {
        const std::string rel = "configs/allies/" + ally + ".plist";
        const PropertyValue* sounds = member(assets.plist(rel), "sounds");
        // An ally without a sounds dictionary has nothing to check. Inside it, values that are
        // empty or not strings are left out too.
        if (!sounds || sounds->getType() != Type::Map) continue;
        for (const auto& [anim, v] : sounds->asMap())
            if (v.getType() == Type::String && !v.asString().empty())
                checkSound(assets, v.asString(), rel, "sounds." + anim);
    }
    for (const auto& zone : zoneList(assets)) {
        auto it = zone.find("sounds");
        if (it == zone.end() || it->second.getType() != Type::Vector) continue;
        // Zone sounds are stored without an extension, so it is added here. A value that is not a
        // string becomes just ".mp3" and shows up as a sound not found.
        for (const auto& v : it->second.asVector())
            checkSound(assets, text(&v) + ".mp3", "configs/zones/zones.plist", mapString(zone, "name") + ".sounds");
    }
    if (const PropertyValue* scenes = assets.plist("configs/scenes.plist")) {
        std::vector<std::string> names;
        collectStrings(*scenes, {"sfx"}, names);
        // Sorted so that unique can drop the repeats; a sound shared by many buttons is then
        // reported once.
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        for (const auto& n : names) checkSound(assets, n + ".mp3", "configs/scenes.plist", "sfx");
    }
    // The loading screen preloads every file of these folders.
    for (const char* folder : {"sounds/menu", "sounds/game"}) {
        if (!fs::is_directory(context.root / folder)) {
            report.problem(folder, "", "sound folder missing");
            continue;
        }
        // Looks only at the folder's own files, not at folders inside it. firstLook shares its
        // memory with checkSound, so a file already examined above is not read again, and the rest
        // are examined whatever their extension.
        for (const auto& e : fs::directory_iterator(context.root / folder))
            if (e.is_regular_file() && assets.firstLook(fs::relative(e.path(), context.root).generic_string()) &&
                engine::audioFileDuration(e.path().string()) <= 0.0f)
                report.problem(fs::relative(e.path(), context.root).generic_string(), "",
                               "not a readable sound file (no valid audio header)");
    }
    // Counts distinct files that were found and examined; names that did not resolve are not in
    // it.
    report.note("assets: " + std::to_string(assets.lookedCount()) + " sound files checked");
}

}  // namespace

// Each of these functions makes its own Assets, so nothing read by one is reused by another. An
// unparsable zones.plist is therefore reported by the image, particle and sound checks alike.
VELLMOOR_CONTENT_CHECK("assets: images and sprite sheets", checkImages);
VELLMOOR_CONTENT_CHECK("assets: fonts", checkFonts);
VELLMOOR_CONTENT_CHECK("assets: particles", checkParticles);
VELLMOOR_CONTENT_CHECK("assets: sounds", checkSounds);
