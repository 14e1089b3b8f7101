// Battle data checks: the constants, fighter, enemy, stat, zone, stage, skill and
// costume files are present with their required keys of the right type, the
// names and numbers they use resolve (enemy kinds, stat variants, bosses, the 14
// skills of the 14 attacks), the fall hits of enemy attacks exist in their
// skeletons, the distance boxes of enemies do not send them into attacks their
// attack boxes cannot reach, and every stage can be won on paper: each wave can
// spend its points with the enemies it draws from.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/ContentError.h"
#include "engine/base/PropertyValue.h"
#include "engine/io/PropertyList.h"
#include "engine/skeleton/SkeletonJson.h"
#include "game/actors/player/Fighter.h"
#include "game/battle/StageManager.h"
#include "game/battle/StageNumbers.h"
#include "tools/content/checker/Check.h"
#include "tools/content/checker/ClassNames.h"

namespace {

using content::CheckContext;
using content::Report;
using engine::PropertyMap;
using engine::PropertyValue;
using engine::PropertyVector;
using Type = engine::PropertyValue::Type;

// The position in this list is the kind number: entry i of enemies.plist, "type" in
// stats/enemies.plist, the first number of a wave's "kind:variant" entry and bossIndex all count
// into it. In "3:0" the 3 is bone-crawler. The text itself doubles as the skeleton name in the
// reach checks, so inserting, reordering or renaming an entry changes what the content files are
// checked against.
const std::vector<std::string> _enemyKinds = {"skeleton-melee",
                                              "skeleton-archer",
                                              "bone-flier",
                                              "bone-crawler",
                                              "ghost",
                                              "demon",
                                              "rat",
                                              "bee",
                                              "lich",
                                              "fiend",
                                              "dragon",
                                              "skeleton-boom",
                                              "berserker",
                                              "beetle",
                                              "skeleton-horse",
                                              "skeleton-horse-1",
                                              "lamia",
                                              "worm",
                                              "harpy-minion",
                                              "harpy",
                                              "fenrir",
                                              "necromancer",
                                              "spider-queen"};
// Kinds from this number to the end of the list (19 harpy to 22 spider-queen) are refused in wave
// pools. The bosses must therefore stay together at the end of _enemyKinds, and a new ordinary
// kind placed before them moves this number.
constexpr int _firstBoss = 19;
// Index into _enemyKinds. The tutorial check looks for this kind in the third wave, so it has to
// follow the list if the order changes.
constexpr int _boneFlier = 2;
// The order is the attack number: entry i of a hero's "attacks" array and entry i of
// configs/skills.plist both belong to name i. checkSkills also relies on fixed places, 6 for
// dash_attack and 9 for skill1.
const std::vector<std::string> _attackNames = {
    "attack1",      "attack2",      "attack3", "attack4", "attack5", "charge_attack", "dash_attack",
    "jump_attack1", "jump_attack2", "skill1",  "skill2",  "skill3",  "skill4",        "special"};
// The order matches the "attacks" array of an ally's file. Allies may leave entries without
// damage, so the array must still hold all six places for the later ones to keep their numbers.
const std::vector<std::string> _allyAttacks = {"attack",        "attack1",       "attack_range",
                                               "attack_range1", "attack_charge", "attack_counter"};

// The kinds of value a check can ask for. Number is wider than one stored type, which is why this
// is separate from the property type; a new kind needs a case in both wantName and isA.
enum class Want { Int, Number, Bool, String, Map, Vector };

// The phrases carry their article because they are put straight after "must be" in the messages of
// Files::root and Reader::get.
const char* wantName(Want w)
{
    switch (w) {
        case Want::Int: return "an integer";
        case Want::Number: return "a number";
        case Want::Bool: return "a boolean";
        case Want::String: return "a string";
        case Want::Map: return "a dictionary";
        case Want::Vector: return "an array";
    }
    // Only a value outside the enumeration gets here, since each enumerator returns from the
    // switch.
    return "?";
}

// Compares the stored type without converting, so a text that spells a number is not an Int here.
// Reader::get uses this for the non-numeric kinds only and leaves Int and Number to the stage
// loader's rules.
bool isA(const PropertyValue& v, Want w)
{
    switch (w) {
        case Want::Int: return v.getType() == Type::Integer;
        case Want::Number: return v.isNumber();
        case Want::Bool: return v.getType() == Type::Boolean;
        case Want::String: return v.getType() == Type::String;
        case Want::Map: return v.getType() == Type::Map;
        case Want::Vector: return v.getType() == Type::Vector;
    }
    return false;
}

// Builds the index part of a key path: at("attacks", 3) gives "attacks[3]", and an empty path
// gives "[3]" for files whose root is an array.
std::string at(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }
// An empty path means the root dictionary, where the key stands alone without a leading dot.
std::string dot(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

// Reads the content folder's property lists once each; missing and unreadable
// files are reported where they are first asked for.
class Files {
public:
    // Keeps a reference to the report, which must outlive this object, but its own copy of the
    // root folder.
    Files(const CheckContext& context, Report& report) : _root(context.root), _report(report) {}

    // Asks without reporting. Callers use it before load when a file is optional for them, or is
    // already reported by another check, because load itself would report the absence.
    bool exists(const std::string& rel) const { return std::filesystem::is_regular_file(_root / rel); }

    // Returns the parsed root or null. The value lives on the heap and is owned by the cache, so
    // the pointer stays good while this object lives, even as further files are loaded.
    const PropertyValue* load(const std::string& rel)
    {
        auto found = _cache.find(rel);
        // A null found here is a file that failed earlier. It is returned as it is, so the same
        // file is not read or reported a second time.
        if (found != _cache.end()) return found->second.get();
        std::unique_ptr<PropertyValue> value;
        // Binary mode hands the parser the bytes of the file unchanged, with no newline
        // translation.
        std::ifstream in(_root / rel, std::ios::binary);
        if (!in) {
            _report.problem(rel, "", "file not found");
        } else {
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            try {
                value = std::make_unique<PropertyValue>(engine::parsePropertyList(text, rel));
            } catch (const engine::ContentError& e) {
                // The parser's own key goes into the report so that the problem points at the
                // place inside the file; value stays null and the check continues with other
                // files.
                _report.problem(rel, e.key(), std::string("not a readable property list: ") + e.what());
            }
        }
        // Failures are stored too. Without the null entry, each later request would open the file
        // again and repeat its problem.
        return (_cache[rel] = std::move(value)).get();
    }

    // The file's root when it has the wanted kind; reported otherwise.
    const PropertyValue* root(const std::string& rel, Want want)
    {
        // A null from load has already been reported, so only the wrong kind of root is reported
        // here. That report is not remembered: asking again for the same wrong root repeats it.
        const PropertyValue* v = load(rel);
        if (v && !isA(*v, want)) {
            _report.problem(rel, "", std::string("the root must be ") + wantName(want));
            return nullptr;
        }
        return v;
    }

    Report& report() { return _report; }
    const std::filesystem::path& rootFolder() const { return _root; }

private:
    // Content folder that the relative names given to exists and load are appended to.
    std::filesystem::path _root;
    Report& _report;
    // Keyed by the relative name as the caller wrote it. A null value means "tried and failed",
    // which differs from a name that is not in the map.
    std::map<std::string, std::unique_ptr<PropertyValue>> _cache;
};

// Typed lookups that report what is wrong and return nothing.
class Reader {
public:
    // Binds one file name to the report so that callers pass only key paths. The report is held by
    // reference and must outlive the reader.
    Reader(Report& report, std::string file) : _report(report), _file(std::move(file)) {}

    // The returned pointer refers into the given map, so it lasts as long as the loaded file. Many
    // callers drop the result and call this for its reports alone. With required set to false only
    // absence is accepted: a key that is present with an unsuitable value is still reported.
    const PropertyValue* get(const PropertyMap& map, const std::string& path, const std::string& key, Want want,
                             bool required = true)
    {
        auto it = map.find(key);
        if (it == map.end()) {
            // The key path is joined only for the message; the lookup itself uses the bare key in
            // the given dictionary.
            if (required) problem(dot(path, key), "required key missing");
            return nullptr;
        }
        // Integers and numbers by the rule the game's stage loader holds them to.
        if (want == Want::Int || want == Want::Number) {
            // An empty text means the value is accepted; otherwise the text is the reason and goes
            // into the report unchanged. Sharing the loader's functions keeps this check from
            // accepting numbers the game would refuse.
            const std::string refused = want == Want::Int ? vellmoor::StageNumbers::integerProblem(it->second)
                                                          : vellmoor::StageNumbers::numberProblem(it->second);
            if (!refused.empty()) {
                problem(dot(path, key), refused);
                return nullptr;
            }
            return &it->second;
        }
        if (!isA(it->second, want)) {
            // Names both the wanted and the found type, so that a number written as text, for
            // example, can be told apart from a missing key.
            problem(dot(path, key), std::string("must be ") + wantName(want) + ", is " +
                                        engine::propertyTypeName(it->second.getType()));
            return nullptr;
        }
        return &it->second;
    }

    // Adds this reader's file to a problem the caller found itself, so rules beyond simple type
    // checks report in the same form as get.
    void problem(const std::string& key, const std::string& what) { _report.problem(_file, key, what); }
    const std::string& file() const { return _file; }

private:
    Report& _report;
    std::string _file;
};

// "x,y,w,h": four numbers (an empty text is allowed and means no box).
bool isRect(const std::string& text)
{
    // Empty counts as well-formed here, so code that needs actual numbers must test for emptiness
    // separately, as boxEnd does.
    if (text.empty()) return true;
    std::stringstream in(text);
    std::string part;
    int count = 0;
    while (std::getline(in, part, ',')) {
        char* end = nullptr;
        // strtod skips blanks before a number and leaves end at the first character it did not
        // use. If end has not moved the part held no number, as in the third part of "0,0,,80".
        std::strtod(part.c_str(), &end);
        if (end == part.c_str()) return false;
        while (*end == ' ') ++end;
        // Blanks after the number were skipped; anything else left over, such as the "px" in
        // "80px", makes the text invalid.
        if (*end) return false;
        ++count;
    }
    // "0,0,120,80" counts four parts and passes, while "0,0,120" counts three and fails.
    return count == 4;
}

// One entry of a wave's "enemies" text. The kind is an index into _enemyKinds, the variant an
// index into the stat entries of that kind in their file order. Parsing allows negative values, so
// both need a range check before they are used as indexes.
struct EnemyParam {
    int kind;
    int variant;
};

// "3:0,5:1": each entry two integers joined by any one character.
std::optional<std::vector<EnemyParam>> parseEnemies(const std::string& text)
{
    // An empty text yields an empty list and not a failure, so the caller has to test for both.
    // One malformed entry rejects the whole text.
    std::vector<EnemyParam> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        std::size_t i = 0;
        // Reads an optional minus and digits from position i and leaves i behind them. It captures
        // i by reference, so two calls in a row walk through the same part.
        auto number = [&](int& value) {
            std::size_t start = i;
            if (i < part.size() && part[i] == '-') ++i;
            while (i < part.size() && std::isdigit(static_cast<unsigned char>(part[i]))) ++i;
            // Refuses an empty run of digits and a minus with no digit after it.
            if (i == start || (i == start + 1 && part[start] == '-')) return false;
            // Beyond int is no number the game reads (it refuses the entry).
            const char* first = part.data() + start;
            const char* last = part.data() + i;
            // from_chars reports a value outside int as an error instead of wrapping or clamping
            // it. The digits were delimited above, so end must also be the last character of the
            // run.
            const auto [end, error] = std::from_chars(first, last, value);
            return error == std::errc() && end == last;
        };
        EnemyParam p{};
        // The kind must be followed by at least one more character, the joiner. "3" alone is
        // therefore refused.
        if (!number(p.kind) || i >= part.size()) return std::nullopt;
        // Steps over the joiner without looking at it. For "3:0" the kind ends with i at 1, the
        // variant is read from 2, and i finishes at 3, the length of the part.
        ++i;
        // The variant has to use up the part, so "3:0x" is refused.
        if (!number(p.variant) || i != part.size()) return std::nullopt;
        out.push_back(p);
    }
    return out;
}

// ---------------------------------------------------------------------------
void checkCommons(Files& files)
{
    // Checks the shared battle constants in two passes: first presence and type for each key in
    // the table, then the relations between values. The second pass looks the keys up again and
    // skips absent ones, since the first pass has reported those.
    const std::string file = "configs/commons.plist";
    const PropertyValue* root = files.root(file, Want::Map);
    if (!root) return;
    Reader r(files.report(), file);
    // Keys marked Int must satisfy the integer rule, while Number keys go through the wider number
    // rule. A new constant of the same simple sort needs only a line here.
    const std::vector<std::pair<const char*, Want>> keys = {{"AttackedMove", Want::Int},
                                                            {"BlockMove", Want::Int},
                                                            {"FallMove", Want::Int},
                                                            {"EvadeMove", Want::Int},
                                                            {"AttackJumpStart", Want::Number},
                                                            {"AttackJumpEnd", Want::Number},
                                                            {"WaitForNextAttack", Want::Number},
                                                            {"CollectibleDropRate", Want::Int},
                                                            {"EnemyExpParam1", Want::Number},
                                                            {"EnemyExpParam2", Want::Number},
                                                            {"EnemyGoldParam1", Want::Number},
                                                            {"EnemyGoldParam2", Want::Number},
                                                            {"AttackMove", Want::Int},
                                                            {"TimeScaleNormalAtk", Want::Number},
                                                            {"TimeScaleSkill", Want::Number},
                                                            {"TimeScaleDash", Want::Number}};
    for (const auto& [key, want] : keys) r.get(root->asMap(), "", key, want);
    const auto& m = root->asMap();
    auto start = m.find("AttackJumpStart"), end = m.find("AttackJumpEnd");
    // Equal start and end are accepted; only a window whose start lies after its end is reported.
    if (start != m.end() && end != m.end() && start->second.asFloat() > end->second.asFloat())
        r.problem("AttackJumpEnd", "the air-attack window closes before it opens");
    for (const char* key : {"TimeScaleNormalAtk", "TimeScaleSkill", "TimeScaleDash"}) {
        // Zero is refused along with negative values. The isNumber test leaves values of another
        // type to the report already made by the table pass.
        auto it = m.find(key);
        if (it != m.end() && it->second.isNumber() && it->second.asFloat() <= 0) r.problem(key, "must be above 0");
    }
}

// The multipliers, or nothing when the file is broken: {hard, insane}.
struct Multipliers {
    // Added to a wave's own "maxEnemy", unlike the two factors beside it, so its neutral default
    // is 0. It may be negative, which is why checkStage tests the sum for still allowing one
    // living enemy.
    int maxEnemy = 0;
    float totalPoint = 1;
    // Factor on what a single enemy is worth. checkStage multiplies each variant's points by it
    // and rounds to see whether a spawn still counts; 1 leaves the points as they are.
    float point = 1;
};

// Returns one entry per usable dictionary among the first two items. A broken item is left out, so
// the result can be shorter than two and its positions need not mean hard and insane; checkStage
// only loops over it and never picks by place.
std::vector<Multipliers> checkDifficulty(Files& files)
{
    const std::string file = "configs/difficulty.plist";
    std::vector<Multipliers> out;
    const PropertyValue* root = files.root(file, Want::Vector);
    if (!root) return out;
    Reader r(files.report(), file);
    const auto& items = root->asVector();
    if (items.size() < 2) r.problem("", "needs two items (hard, insane)");
    // Items after the second are not looked at.
    for (std::size_t i = 0; i < items.size() && i < 2; ++i) {
        const std::string path = at("", i);
        if (!isA(items[i], Want::Map)) {
            r.problem(path, "must be a dictionary");
            continue;
        }
        const auto& m = items[i].asMap();
        for (const char* key : {"Exp", "Gold", "MaxEnemy"}) r.get(m, path, key, Want::Int);
        for (const char* key : {"TotalPoint", "DefenseHp", "Hp", "Atk", "Point"}) r.get(m, path, key, Want::Number);
        Multipliers mul;
        // Asked for as optional because the loops above have already reported a missing key. If
        // the lookup gives nothing the neutral default stays, and the stage checks go on as if the
        // difficulty did not change this value.
        if (auto v = r.get(m, path, "MaxEnemy", Want::Int, false)) mul.maxEnemy = v->asInt();
        if (auto v = r.get(m, path, "TotalPoint", Want::Number, false)) mul.totalPoint = v->asFloat();
        if (auto v = r.get(m, path, "Point", Want::Number, false)) mul.point = v->asFloat();
        out.push_back(mul);
    }
    return out;
}

// ---------------------------------------------------------------------------
// The attack table shared by heroes and allies; returns the number of entries.
void checkAttacks(Reader& r, const PropertyMap& config, std::size_t expected, const std::vector<std::string>& names,
                  bool allowGaps)
{
    // Without a usable array there are no entries to check, and get has reported why.
    const PropertyValue* attacks = r.get(config, "", "attacks", Want::Vector);
    if (!attacks) return;
    const auto& list = attacks->asVector();
    // A wrong count does not stop the check: the entries that are there are still examined one by
    // one.
    if (list.size() != expected)
        r.problem("attacks",
                  "has " + std::to_string(list.size()) + " entries, the fighter plays " + std::to_string(expected));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = at("attacks", i);
        if (!isA(list[i], Want::Map)) {
            r.problem(path, "must be a dictionary");
            continue;
        }
        const auto& a = list[i].asMap();
        // Looked up as optional because an absent damage and a damage of 0 mean the same here, an
        // entry with no attack in it. Whether that is a problem is decided by allowGaps: heroes
        // pass false, allies pass true.
        const PropertyValue* damage = r.get(a, path, "damage", Want::Int, false);
        if (!damage || damage->asInt() == 0) {
            // The index is tested against names because the array may be longer than the table;
            // the surplus entries are reported with "?" for a name.
            if (!allowGaps)
                r.problem(path, "no damage: attack " + (i < names.size() ? names[i] : "?") +
                                    " would be missing from the table");
            continue;
        }
        // An entry without "numHits" counts as a single hit, so its "hits" may then refer only to
        // id 1.
        int numHits = 1;
        if (auto n = r.get(a, path, "numHits", Want::Int, false)) numHits = n->asInt();
        // The upper limit is the fighter's own constant, so this check follows the game when that
        // changes.
        if (numHits < 1 || numHits > vellmoor::Fighter::_maxHits) {
            r.problem(dot(path, "numHits"), "must be from 1 to " + std::to_string(vellmoor::Fighter::_maxHits));
        }
        // These keys may be left out, but when present they must have the right type; the values
        // themselves are not judged.
        for (const char* key : {"startMove", "move", "endMove", "startVibrate", "startShake", "shakeDuration"})
            r.get(a, path, key, Want::Number, false);
        for (const char* key : {"shakeRange", "manaCharge"}) r.get(a, path, key, Want::Int, false);
        for (const char* key : {"isBlockable", "isSpecial", "isHurt", "isFall"}) r.get(a, path, key, Want::Bool, false);
        if (auto hits = r.get(a, path, "hits", Want::Vector, false)) {
            const auto& hl = hits->asVector();
            for (std::size_t h = 0; h < hl.size(); ++h) {
                const std::string hp = at(dot(path, "hits"), h);
                if (!isA(hl[h], Want::Map)) {
                    r.problem(hp, "must be a dictionary");
                    continue;
                }
                const auto& hm = hl[h].asMap();
                if (auto id = r.get(hm, hp, "id", Want::Int)) {
                    // Hit ids count from 1, not from 0. With numHits 3 the ids 1, 2 and 3 pass and
                    // 4 is reported as outside 1..3.
                    if (id->asInt() < 1 || id->asInt() > numHits)
                        r.problem(dot(hp, "id"),
                                  "hit " + std::to_string(id->asInt()) + " is outside 1.." + std::to_string(numHits));
                }
                r.get(hm, hp, "damage", Want::Int, false);
                r.get(hm, hp, "isFall", Want::Bool, false);
            }
        }
    }
}

void checkHeroes(Files& files)
{
    // The name list decides which files must exist, one per hero; a missing or unreadable one is
    // reported by the loader and the loop goes on to the next hero.
    for (const auto& hero : content::heroNames()) {
        const std::string file = "configs/players/" + hero + ".plist";
        const PropertyValue* root = files.root(file, Want::Map);
        if (!root) continue;
        Reader r(files.report(), file);
        const auto& m = root->asMap();
        // The key is required, and a text that is present but empty is a separate problem, since
        // get looks at the type only.
        if (auto alias = r.get(m, "", "sfxAlias", Want::String); alias && alias->asString().empty())
            r.problem("sfxAlias", "empty: the hero would have no sounds");
        for (const char* key : {"startFallTime", "endFallTime", "jumpAttack1End", "jumpAttack2End"})
            r.get(m, "", key, Want::Number, false);
        // Only these two heroes must have the bullet position. checkEnemies later reads "bulletY"
        // from the same files to test whether straight shots meet raised bodies.
        if (hero == "archer" || hero == "mage")
            for (const char* key : {"bulletX", "bulletY", "bulletJumpY"}) r.get(m, "", key, Want::Number);
        if (hero == "mage") r.get(m, "", "specialAttackDelta", Want::Number);
        // False for gaps: each hero entry must deal damage, because its place in the array is the
        // number of the attack.
        checkAttacks(r, m, _attackNames.size(), _attackNames, false);
    }
}

void checkAllies(Files& files)
{
    for (const auto& ally : content::allyNames()) {
        const std::string file = "configs/allies/" + ally + ".plist";
        const PropertyValue* root = files.root(file, Want::Map);
        if (!root) continue;
        Reader r(files.report(), file);
        const auto& m = root->asMap();
        // The distance boxes may be absent or empty; a text that is present must hold four
        // numbers.
        for (const char* key : {"nearBox", "midBox", "farBox"})
            if (auto box = r.get(m, "", key, Want::String, false); box && !isRect(box->asString()))
                r.problem(key, "\"" + box->asString() + "\" is not x,y,width,height");
        // Maps an animation to a sound name. Only the type of the name is tested, not whether such
        // a sound exists.
        if (auto sounds = r.get(m, "", "sounds", Want::Map))
            for (const auto& [anim, name] : sounds->asMap())
                if (!isA(name, Want::String)) r.problem(dot("sounds", anim), "must be a string");
        // True for gaps: an ally may lack some of the six attacks, and their entries then have no
        // damage.
        checkAttacks(r, m, _allyAttacks.size(), _allyAttacks, true);
    }
}

// ---------------------------------------------------------------------------
// Rising edges of "attack_box" per skeleton and animation, as the skeleton
// table records them (configs/skel-param.plist "attackBoxes").
std::map<std::string, std::map<std::string, int>> attackEdges(Files& files)
{
    // Skeleton name, then animation name, then the number of hits. checkEnemies compares each
    // "fallId" against that number.
    std::map<std::string, std::map<std::string, int>> out;
    const std::string file = "configs/skel-param.plist";
    // The table is optional for this check, so its absence is tested first; load would report it.
    // An empty result makes the fall hit test skip each kind.
    if (!files.exists(file)) return out;
    const PropertyValue* root = files.load(file);
    if (!root) return out;
    for (const auto& entry : root->asVector()) {
        const auto& m = entry.asMap();
        auto name = m.find("name");
        auto boxes = m.find("attackBoxes");
        if (name == m.end()) continue;
        // Creates the skeleton's entry even when it has no "attackBoxes". The difference matters
        // later: a known skeleton with no boxes counts as zero hits, while an unknown one is
        // skipped.
        auto& edges = out[name->second.asString()];
        if (boxes != m.end())
            for (const auto& [anim, n] : boxes->second.asMap()) edges[anim] = n.asInt();
    }
    return out;
}

// Configuration key of an enemy attack -> the animation that plays it.
std::string attackAnimation(const std::string& kind, const std::string& key)
{
    // Bosses have their own tables because their animation names differ from the ordinary ones. An
    // empty result means that no animation is known for the key, and the caller then leaves its
    // "fallId" unchecked.
    static const std::map<std::string, std::map<std::string, std::string>> bosses = {
        {"harpy",
         {{"attackNear", "attack"},
          {"attackFar", "attack_far_1"},
          {"attackSpell", "attack_spell"},
          {"invulnerable", "invulnerable"}}},
        {"fenrir",
         {{"attackNear", "attack_near"},
          {"attackNear1", "attack_near1"},
          {"AttackMedium", "attack_medium"},
          {"attackCharge", "attack_far"},
          {"attackFar1", "attack_far1_1"},
          {"attackSpin", "attack_spin"},
          {"attackIce", "attack_ice"}}},
        {"necromancer",
         {{"attackNear", "attack"},
          {"attackNear1", "attack1"},
          {"attackCharge", "attack_charge"},
          {"attackSpecial", "attack_special"},
          {"attackSpecial2", "attack_special2"}}},
        {"spider-queen",
         {{"attackNear", "attack_near"},
          {"attackNear1", "attack_near1"},
          {"attackNear2", "attack_near2"},
          {"attackSpecial2", "attack_special2"},
          {"attackSpecial4", "attack_special4"}}},
    };
    auto boss = bosses.find(kind);
    if (boss != bosses.end()) {
        auto it = boss->second.find(key);
        // A boss never falls through to the ordinary table. A key missing from its own table gives
        // an empty text even if ordinary kinds have an animation for it.
        return it == boss->second.end() ? "" : it->second;
    }
    // These two kinds differ from the ordinary table in a single key each; they must be tested
    // before it, or the ordinary animation would be returned.
    if (kind == "worm" && key == "attackCharge") return "appear";
    if (kind == "harpy-minion" && key == "attackNear1") return "transform";
    static const std::map<std::string, std::string> ordinary = {{"attackNear", "attack"},
                                                                {"attackNear1", "attack1"},
                                                                {"attackFar", "attack_range"},
                                                                {"attackCharge", "attack_charge"},
                                                                {"attackCounter", "attack_counter"}};
    auto it = ordinary.find(key);
    return it == ordinary.end() ? "" : it->second;
}

// Where the "attack_box" of an animation reaches (from the smallest to the
// largest x of the boxes it keys), or nothing when the skeleton or animation
// is not there (the skeleton checks report those); and the heights of a
// skeleton's "body_box".
class Reach {
public:
    // Keeps its own cache of parsed skeletons, so asking for several animations and the body of
    // one kind reads its file once.
    explicit Reach(std::filesystem::path root) : _root(std::move(root)) {}

    // A closed range along one axis, with from not above to when filled by extent or body.
    struct Span {
        float from = 0.0f;
        float to = 0.0f;
    };

    // How far forward the attack box reaches.
    std::optional<float> of(const std::string& skeleton, const std::string& animation)
    {
        // Gives up the near end of the span and keeps only the far one. An attack box spanning 20
        // to 140 gives 140.
        auto span = extent(skeleton, animation);
        return span ? std::optional<float>(span->to) : std::nullopt;
    }

    // Joins the x ranges of the boxes that the animation's timelines put into the "attack_box"
    // slot. It gives nothing when the skeleton, animation or slot is absent, or when no usable box
    // is keyed, so callers must not read that as a reach of zero.
    std::optional<Span> extent(const std::string& skeleton, const std::string& animation)
    {
        const engine::SkeletonData* data = load(skeleton);
        if (!data) return std::nullopt;
        const engine::Animation* anim = data->findAnimation(animation);
        const int slot = data->findSlot("attack_box");
        if (!anim || slot < 0) return std::nullopt;
        std::optional<Span> span;
        for (const auto& timeline : anim->attachments) {
            if (timeline.slot != slot) continue;
            for (int name : timeline.names) {
                // A negative name stands for no attachment in that key and adds nothing to the
                // reach.
                if (name < 0) continue;
                const engine::Attachment* a = attachment(*data, slot, name);
                if (!a) continue;
                // Starts from the first vertex and not from 0, so a box lying wholly in front of
                // or behind the origin is not stretched to include it. The vertices are known to
                // be non-empty because attachment() refuses empty ones.
                float x0 = a->vertices[0].x, x1 = x0;
                for (const auto& v : a->vertices) {
                    x0 = std::min(x0, v.x);
                    x1 = std::max(x1, v.x);
                }
                // Boxes less than one unit wide are left out; otherwise a degenerate box could
                // stretch the reach to a place where nothing is struck.
                if (x1 - x0 < 1.0f) continue;
                // The first box sets the span and later ones widen it: 20 to 80 followed by 50 to
                // 140 gives 20 to 140.
                span = span ? Span{std::min(span->from, x0), std::max(span->to, x1)} : Span{x0, x1};
            }
        }
        return span;
    }

    // The body box of the setup pose (x across, y up).
    struct Box {
        // Both ranges come from the same vertices. checkEnemies uses x for the narrowest target
        // and y for the heights that shots must meet.
        Span x;
        Span y;
    };
    // Reads the attachment the slot holds in the setup pose, so changes made by animations are not
    // considered. A slot that starts without an attachment gives no box.
    std::optional<Box> body(const std::string& skeleton)
    {
        const engine::SkeletonData* data = load(skeleton);
        if (!data) return std::nullopt;
        const int slot = data->findSlot("body_box");
        if (slot < 0 || data->slots[static_cast<std::size_t>(slot)].attachment < 0) return std::nullopt;
        const engine::Attachment* a = attachment(*data, slot, data->slots[static_cast<std::size_t>(slot)].attachment);
        if (!a) return std::nullopt;
        // Begins as a single point at the first vertex and grows with each one, which keeps the
        // origin out of the box unless the shape covers it.
        Box box{{a->vertices[0].x, a->vertices[0].x}, {a->vertices[0].y, a->vertices[0].y}};
        for (const auto& v : a->vertices) {
            box.x = Span{std::min(box.x.from, v.x), std::max(box.x.to, v.x)};
            box.y = Span{std::min(box.y.from, v.y), std::max(box.y.to, v.y)};
        }
        return box;
    }

private:
    // A bounding box of any skin for (slot, name), or nothing.
    static const engine::Attachment* attachment(const engine::SkeletonData& data, int slot, int name)
    {
        // Takes the first skin that has something under this slot and name. If that is not a
        // bounding box, later skins are not tried.
        const engine::Attachment* a = nullptr;
        for (int skin = 0; skin < static_cast<int>(data.skins.size()) && !a; ++skin)
            a = data.skinAttachment(skin, slot, name);
        // Callers read vertices[0] without a test, so an empty shape has to be turned into
        // "nothing" here.
        if (!a || a->type != engine::AttachmentType::BoundingBox || a->vertices.empty()) return nullptr;
        return a;
    }

    const engine::SkeletonData* load(const std::string& name)
    {
        // A null entry is a skeleton that could not be read. It is kept like a good one, so a
        // missing file is tried only once.
        auto found = _cache.find(name);
        if (found != _cache.end()) return found->second.get();
        std::unique_ptr<engine::SkeletonData> data;
        const std::string rel = "anims/" + name + ".json";
        std::ifstream in(_root / rel, std::ios::binary);
        if (in) {
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            try {
                data = std::make_unique<engine::SkeletonData>(engine::readSkeletonJson(text, rel));
            } catch (const engine::ContentError&) {
                // the skeleton checks report unreadable skeletons
            }
        }
        return (_cache[name] = std::move(data)).get();
    }

    std::filesystem::path _root;
    std::map<std::string, std::unique_ptr<engine::SkeletonData>> _cache;
};

// The far end of a distance box text, or nothing for an empty or broken one.
std::optional<float> boxEnd(const PropertyMap& m, const std::string& key)
{
    auto it = m.find(key);
    // isRect accepts an empty text, so emptiness is refused on its own. Past this line the text
    // has four numeric parts, which the indexing below depends on.
    if (it == m.end() || !isRect(it->second.asString()) || it->second.asString().empty()) return std::nullopt;
    std::stringstream in(it->second.asString());
    std::string part;
    std::vector<float> v;
    while (std::getline(in, part, ',')) v.push_back(std::strtof(part.c_str(), nullptr));
    // Start plus width: "10,0,120,80" ends at 130.
    return v[0] + v[2];
}

// A target whose body centre is inside a distance box may still be this far
// beyond the attack box (half a body) and be hit.
constexpr float _bodyAllowance = 60.0f;

// The from and to of a distance box text along x, or nothing for an empty or broken one.
std::optional<Reach::Span> boxSpan(const PropertyMap& m, const std::string& key)
{
    // Relies on boxEnd for all the validation. Once that has a value the key exists and its text
    // starts with a number.
    auto end = boxEnd(m, key);
    if (!end) return std::nullopt;
    // strtof stops at the first comma, so reading the whole text gives x alone. "10,0,120,80"
    // becomes the span 10 to 130.
    const float from = std::strtof(m.find(key)->second.asString().c_str(), nullptr);
    return Reach::Span{from, *end};
}

// Where a target stops counting as too near and starts to count for a
// distance box (tested after the too-near box, which has no mirror): the
// nearer of the box's own start in front and, mirrored, behind.
float rangeStart(const Reach::Span& box, const std::optional<Reach::Span>& tooNear)
{
    // Worked example: a box from 0 and a too-near box from -20 to 40. In front, 0 lies inside the
    // too-near box and moves to 40. Behind, the mirrored box covers -40 to 20, so 0 moves to 20.
    // The result is 20, the smaller of the two.
    float front = box.from;
    float behind = box.from;
    // The far end is exclusive, so a box that begins exactly where the too-near box ends keeps its
    // start.
    if (tooNear && tooNear->from <= front && front < tooNear->to) front = tooNear->to;
    // Mirroring swaps and negates the ends of the too-near box. If that box begins at 0 it covers
    // nothing behind the fighter, and this side stays at the box's own start.
    if (tooNear && -tooNear->to <= behind && behind < -tooNear->from) behind = -tooNear->from;
    return std::min(front, behind);
}

// The fighters enemies attack (heroes and allies), for the narrowest body.
std::vector<std::string> enemyTargets()
{
    // Copies the hero list before adding to it, so the shared list stays unchanged.
    std::vector<std::string> out = content::heroNames();
    out.insert(out.end(), content::allyNames().begin(), content::allyNames().end());
    return out;
}

// Distance box -> the attack it sends the kind into, by kind.
std::vector<std::pair<std::string, std::string>> distanceAttacks(const std::string& kind)
{
    // Pairs a box key with a skeleton animation, not with a configuration key. Kinds with their
    // own line differ from the default at the end; a kind that has no far box can still use the
    // default, because the callers skip a box that is absent or empty.
    if (kind == "harpy") return {{"nearBox", "attack"}, {"farBox", "attack_far_1"}};
    if (kind == "fenrir") return {{"nearBox", "attack_near"}};
    if (kind == "necromancer") return {{"nearBox", "attack"}};
    if (kind == "spider-queen") return {{"nearBox", "attack_near"}, {"farBox", "attack_far"}};
    if (kind == "dragon") return {{"nearBox", "attack_charge"}, {"farBox", "attack_range"}};
    return {{"nearBox", "attack"}, {"farBox", "attack_range"}};
}

// Keys of an enemy entry that hold an attack's dictionary. checkEnemies passes over keys outside
// this set, so a new attack key is not checked until it is added here.
const std::set<std::string> _attackParamKeys = {
    "attackNear",     "attackNear1",    "attackNear2",    "attackFar",   "attackFar1",    "attackCharge",
    "attackCounter",  "AttackMedium",   "attackSpin",     "attackIce",   "attackSpecial", "attackSpecial1",
    "attackSpecial2", "attackSpecial3", "attackSpecial4", "attackSpell", "invulnerable",  "flying"};

void checkEnemies(Files& files)
{
    // Entry i belongs to _enemyKinds[i]. The measures that serve all kinds (fall hits, narrowest
    // target, shot heights) are gathered first, then each entry is held against them and against
    // its own skeleton.
    const std::string file = "enemies.plist";
    const PropertyValue* root = files.root(file, Want::Vector);
    if (!root) return;
    Reader r(files.report(), file);
    const auto& list = root->asVector();
    if (list.size() < _enemyKinds.size())
        r.problem("", "has " + std::to_string(list.size()) + " entries, the game has " +
                          std::to_string(_enemyKinds.size()) + " enemy kinds");
    const auto edges = attackEdges(files);
    Reach reach(files.rootFolder());
    // Half the narrowest body an enemy attacks: a target this far in front
    // of where an attack box begins is still touched by it.
    float bodyHalf = 20.0f;
    // The start value of 20 is also the upper limit: a body 30 wide lowers it to 15, one 60 wide
    // would give 30 and changes nothing. Fighters whose skeleton or body box cannot be read leave
    // it alone.
    for (const auto& fighter : enemyTargets())
        if (auto box = reach.body(fighter)) bodyHalf = std::min(bodyHalf, (box->x.to - box->x.from) * 0.5f);
    // The heights the shooters' straight shots fly at ("bulletY" of the heroes and allies).
    std::vector<std::pair<std::string, float>> shots;
    for (const auto& [folder, names] : {std::pair{std::string("configs/players/"), &content::heroNames()},
                                        std::pair{std::string("configs/allies/"), &content::allyNames()}}) {
        for (const auto& name : *names) {
            // Silent on purpose: checkHeroes and checkAllies run earlier and report a missing or
            // broken file, so this loop only has to step over it.
            if (!files.exists(folder + name + ".plist")) continue;
            const PropertyValue* config = files.load(folder + name + ".plist");
            if (!config || !isA(*config, Want::Map)) continue;
            auto y = config->asMap().find("bulletY");
            // Fighters without a numeric "bulletY" are taken as not shooting straight and put no
            // condition on raised enemies.
            if (y != config->asMap().end() && y->second.isNumber()) shots.emplace_back(name, y->second.asFloat());
        }
    }
    // Stops at the shorter of the two lists, so surplus entries in the file are ignored and
    // missing ones have been reported by the count above.
    for (std::size_t i = 0; i < list.size() && i < _enemyKinds.size(); ++i) {
        const std::string& kind = _enemyKinds[i];
        // Gives paths such as "[3] bone-crawler", because an index alone would not tell which kind
        // is meant.
        const std::string path = at("", i) + " " + kind;
        if (!isA(list[i], Want::Map)) {
            r.problem(path, "must be a dictionary");
            continue;
        }
        const auto& m = list[i].asMap();
        for (const char* key : {"isBig", "isFlier"}) r.get(m, path, key, Want::Bool, false);
        for (const char* key : {"blockRate", "counterAttackRate", "addedPos"}) r.get(m, path, key, Want::Int, false);
        for (const char* key : {"startFallTime", "endFallTime"}) r.get(m, path, key, Want::Number, false);
        r.get(m, path, "sfxAlias", Want::String, false);
        for (const char* key : {"tooNearBox", "nearBox", "mediumBox", "farBox"})
            if (auto box = r.get(m, path, key, Want::String, false); box && !isRect(box->asString()))
                r.problem(dot(path, key), "\"" + box->asString() + "\" is not x,y,width,height");
        if (!m.count("nearBox")) r.problem(dot(path, "nearBox"), "missing: the kind could never attack up close");
        if (kind == "necromancer")
            for (const char* key : {"bulletX", "bulletY"}) r.get(m, path, key, Want::Number);
        for (const auto& [boxKey, anim] : distanceAttacks(kind)) {
            auto end = boxEnd(m, boxKey);
            // Nothing when the box is absent or empty, or when the skeleton has no such attack;
            // neither case is reported here.
            auto boxReach = end ? reach.of(kind, anim) : std::nullopt;
            // The far side of the box is compared with the far side of the strike. A strike that
            // reaches 130 allows a box end up to 190 with the allowance of 60, so an end of 200 is
            // reported.
            if (end && boxReach && *end > *boxReach + _bodyAllowance)
                r.problem(dot(path, boxKey), "reaches " + std::to_string(static_cast<int>(*end)) + " but \"" + anim +
                                                 "\" of the skeleton strikes only to " +
                                                 std::to_string(static_cast<int>(*boxReach)) +
                                                 ": the kind would attack what it cannot hit");
        }
        // Each distance box begins where the attack it starts can land.
        const auto tooNear = boxSpan(m, "tooNearBox");
        auto startAttacks = distanceAttacks(kind);
        // "attack1" is started from the near box as well, but only some skeletons have it with an
        // attack box, so it joins the list only when its extent is found.
        if (reach.extent(kind, "attack1")) startAttacks.emplace_back("nearBox", "attack1");
        for (const auto& [boxKey, anim] : startAttacks) {
            auto box = boxSpan(m, boxKey);
            auto strike = box ? reach.extent(kind, anim) : std::nullopt;
            // Covers both an unusable distance box and an animation without an attack box, since
            // strike stays empty in either case. Past this line box has a value too.
            if (!strike) continue;
            const float start = rangeStart(*box, tooNear);
            // A target at start still touches the strike if half its body covers the gap; the 0.5
            // absorbs small differences. With start 20 and bodyHalf 20, a strike from 40 passes
            // (40 is not below 39.5) and one from 50 is reported (40 is below 49.5).
            if (start + bodyHalf < strike->from - 0.5f)
                r.problem(dot(path, boxKey), "counts targets from " + std::to_string(static_cast<int>(start)) +
                                                 " but \"" + anim + "\" of the skeleton strikes only from " +
                                                 std::to_string(static_cast<int>(strike->from)) +
                                                 ": a nearer target would be attacked where it cannot be hit (begin "
                                                 "the box there, or step back with a tooNearBox)");
        }
        // A flier's body meets every shooter's straight shots.
        auto flier = m.find("isFlier");
        auto lifted = m.find("addedPos");
        // The types are tested again because a wrong one was only reported above, not removed;
        // such a value counts as not flying.
        const bool flies = flier != m.end() && flier->second.getType() == Type::Boolean && flier->second.asBool();
        const float lift =
            lifted != m.end() && lifted->second.getType() == Type::Integer ? lifted->second.asFloat() : 0.0f;
        // Kinds that neither fly nor have a positive "addedPos" skip the shot test. The body box
        // comes from the setup pose and is raised by lift in the comparison below.
        if (auto body = (flies || lift > 0.0f) ? reach.body(kind) : std::nullopt) {
            for (const auto& [shooter, y] : shots) {
                // Both ends count as a hit. A body from 0 to 60 lifted by 80 spans 80 to 140, so a
                // shot at 80 meets it and one at 70 is reported. Each shooter is judged
                // separately.
                if (y >= body->y.from + lift && y <= body->y.to + lift) continue;
                r.problem(dot(path, flies ? "isFlier" : "addedPos"),
                          "the body box spans heights " + std::to_string(static_cast<int>(body->y.from + lift)) +
                              " to " + std::to_string(static_cast<int>(body->y.to + lift)) + " but the " + shooter +
                              "'s straight shots fly at " + std::to_string(static_cast<int>(y)) + ": they miss it");
            }
        }
        auto kindEdges = edges.find(kind);
        for (const auto& [key, value] : m) {
            // The loop runs over all keys of the entry, so plain settings and distance boxes have
            // to be passed over here.
            if (!_attackParamKeys.count(key)) continue;
            const std::string ap = dot(path, key);
            if (!isA(value, Want::Map)) {
                r.problem(ap, "must be a dictionary");
                continue;
            }
            const auto& p = value.asMap();
            for (const char* k : {"move", "back", "fallId", "manaCharge"}) r.get(p, ap, k, Want::Int, false);
            for (const char* k : {"startMove", "endMove", "startBack", "endBack", "atkFactor", "fallAtkFactor"})
                r.get(p, ap, k, Want::Number, false);
            r.get(p, ap, "isSpecial", Want::Bool, false);
            auto fall = p.find("fallId");
            const std::string anim = attackAnimation(kind, key);
            // The fall hit can be judged only when one is asked for, its animation is known and
            // the skeleton table has this kind. A missing or non-positive "fallId" is not a
            // problem.
            if (fall == p.end() || fall->second.asInt() <= 0 || anim.empty() || kindEdges == edges.end()) continue;
            auto n = kindEdges->second.find(anim);
            // The skeleton is known at this point, so an animation absent from its table really
            // has no hits, and a positive "fallId" on it is reported.
            const int hits = n == kindEdges->second.end() ? 0 : n->second;
            // "fallId" counts hits from 1: with two hits, 1 and 2 pass and 3 is reported.
            if (fall->second.asInt() > hits)
                r.problem(dot(ap, "fallId"), "hit " + std::to_string(fall->second.asInt()) + " never comes: \"" + anim +
                                                 "\" of " + kind + " has " + std::to_string(hits) + " hit(s)");
        }
    }
}

// ---------------------------------------------------------------------------
// Points of every stat variant, per enemy kind (empty when the file is broken).
std::vector<std::vector<int>> checkStats(Files& files)
{
    // The game takes a class's stats by their place; a "name" that says
    // another class is a mistake it would never notice.
    // A variant of a kind may carry its label after the kind ("bee-elite1").
    const auto checkName = [](Reader& r, const PropertyMap& m, const std::string& path, const std::string& expected) {
        auto name = r.get(m, path, "name", Want::String, false);
        if (!name) return;
        const std::string& given = name->asString();
        // Accepts the expected name alone or followed by a dash. For "bee", "bee-elite1" passes
        // while "beetle" fails because a "t" follows the prefix. The character after the prefix is
        // read only when the sizes differ and the prefix matched, so it exists.
        const bool matches = given.compare(0, expected.size(), expected) == 0 &&
                             (given.size() == expected.size() || given[expected.size()] == '-');
        if (!matches) r.problem(dot(path, "name"), "\"" + given + "\" stands where the game reads " + expected);
    };
    for (const auto& [bases, names] :
         {std::pair<std::string, const std::vector<std::string>*>{"stats/character-bases.plist", &content::heroNames()},
          std::pair<std::string, const std::vector<std::string>*>{"stats/ally-bases.plist", &content::allyNames()}}) {
        const std::size_t count = names->size();
        const PropertyValue* root = files.root(bases, Want::Vector);
        if (!root) continue;
        Reader r(files.report(), bases);
        // Only too few classes are a problem. Additional ones are allowed and have their numbers
        // checked below, but there is no name to hold them against.
        if (root->asVector().size() < count)
            r.problem("",
                      "has " + std::to_string(root->asVector().size()) + " classes, needs " + std::to_string(count));
        for (std::size_t i = 0; i < root->asVector().size(); ++i) {
            const auto& v = root->asVector()[i];
            if (!isA(v, Want::Map)) {
                r.problem(at("", i), "must be a dictionary");
                continue;
            }
            for (const char* key : {"hp", "atk", "def"}) r.get(v.asMap(), at("", i), key, Want::Int);
            if (i < count) checkName(r, v.asMap(), at("", i), (*names)[i]);
        }
    }
    for (const std::string levelUps : {"stats/character-level-ups.plist", "stats/ally-level-ups.plist"}) {
        const PropertyValue* root = files.root(levelUps, Want::Map);
        if (!root) continue;
        Reader r(files.report(), levelUps);
        for (const char* key : {"hp", "atk", "def", "addParam", "mulParam"}) r.get(root->asMap(), "", key, Want::Int);
        r.get(root->asMap(), "", "powParam", Want::Number);
    }
    // One list per kind, always as long as _enemyKinds, so a valid kind number can index it
    // whenever the result is not empty.
    std::vector<std::vector<int>> points(_enemyKinds.size());
    const std::string file = "stats/enemies.plist";
    const PropertyValue* root = files.root(file, Want::Vector);
    // The empty result is a signal to checkStage to skip the variant tests. Returning the prepared
    // lists would make each wave entry look like a missing variant.
    if (!root) return {};
    Reader r(files.report(), file);
    for (std::size_t i = 0; i < root->asVector().size(); ++i) {
        const auto& v = root->asVector()[i];
        const std::string path = at("", i);
        if (!isA(v, Want::Map)) {
            r.problem(path, "must be a dictionary");
            continue;
        }
        const auto& m = v.asMap();
        const PropertyValue* type = r.get(m, path, "type", Want::Int);
        for (const char* key : {"hp", "atk", "def", "spd", "point"}) r.get(m, path, key, Want::Int);
        r.get(m, path, "idleBeforeAttack", Want::Number, false);
        // Without a type the entry belongs to no kind, so it cannot be given a variant number.
        if (!type) continue;
        const int t = type->asInt();
        // Must come before the two uses of t as an index below.
        if (t < 0 || t >= static_cast<int>(_enemyKinds.size())) {
            r.problem(dot(path, "type"), std::to_string(t) + " is not an enemy kind (0-22)");
            continue;
        }
        checkName(r, m, path, _enemyKinds[static_cast<std::size_t>(t)]);
        auto hp = m.find("hp");
        if (hp != m.end() && hp->second.asInt() < 1) r.problem(dot(path, "hp"), "must be at least 1");
        auto pt = m.find("point");
        // The order of pushing defines the variant number: entries of type 0, 2, 0 give kind 0 the
        // variants 0 and 1 and kind 2 the variant 0. A missing "point" is stored as 0, because
        // skipping it would shift the numbers of the variants after it.
        points[t].push_back(pt == m.end() ? 0 : pt->second.asInt());
    }
    for (std::size_t k = 0; k < points.size(); ++k)
        if (points[k].empty()) r.problem("", "no stats for enemy kind " + std::to_string(k) + " " + _enemyKinds[k]);
    return points;
}

// ---------------------------------------------------------------------------
struct StageInfo {
    // Stays -1 when the stage has no usable type, and none of the rules for particular stage types
    // then apply.
    int type = -1;
    // Has an entry for each fight point and wave reached by the check, even broken ones, whose
    // pool is empty. Positions therefore agree with the file.
    std::vector<std::vector<std::vector<EnemyParam>>> pools;  // [fight point][wave]
    // Same shape as pools, so the tutorial check can use one pair of indexes for both; an empty
    // text means the wave has no usable notice.
    std::vector<std::vector<std::string>> notices;
    int bossIndex = -1;
};

std::optional<StageInfo> checkStage(Files& files, const std::string& file, const std::vector<std::vector<int>>& points,
                                    const std::vector<Multipliers>& difficulty)
{
    // Checks one stage and returns what checkZones needs for the tutorial rules. No result means a
    // missing file, a wrong root or an empty dictionary; other problems are reported and the
    // information gathered so far is still returned.
    const PropertyValue* root = files.root(file, Want::Map);
    if (!root) return std::nullopt;
    Reader r(files.report(), file);
    const auto& m = root->asMap();
    if (m.empty()) return std::nullopt;  // the game's default stage
    StageInfo info;
    if (auto t = r.get(m, "", "type", Want::Int)) {
        info.type = t->asInt();
        // The type is kept even when it is refused, so the rules below see the number the file
        // really gives.
        if (const std::string refused = vellmoor::StageNumbers::typeProblem(info.type); !refused.empty())
            r.problem("type", refused);
    }
    for (const char* key :
         {"exp", "gold", "nextExp", "nextGold", "defenseHp", "bossIndex", "bossSkinIndex", "bossStatsIndex"})
        r.get(m, "", key, Want::Int, false);
    r.get(m, "", "bossScale", Want::Number, false);
    // Reads without reporting, since the optional lookups above have judged these keys. It exists
    // to supply a fallback for keys that are absent.
    auto intOf = [&](const char* key, int fallback) {
        auto it = m.find(key);
        return it == m.end() ? fallback : it->second.asInt();
    };
    info.bossIndex = intOf("bossIndex", -1);
    // An absent "defenseHp" falls back to 0 and is reported like a tower without hit points.
    if (info.type == 1 && intOf("defenseHp", 0) < 1)
        r.problem("defenseHp", "a defence stage needs a tower with hit points");
    if (info.type == 2 || info.type == 3) {
        const int boss = info.bossIndex;
        // Guards the indexing of points and _enemyKinds by boss in the branch below. An absent
        // bossIndex arrives here as -1.
        if (boss < 0 || boss >= static_cast<int>(_enemyKinds.size())) {
            r.problem("bossIndex", "a boss stage needs the enemy kind of its boss (0-22), has " + std::to_string(boss));
        } else if (info.type == 2 && !points.empty()) {
            // An absent "bossStatsIndex" means variant 0, which still needs at least one stat
            // entry for that kind. Only type 2 is held to this; type 3 is checked for its boss
            // kind alone.
            const int variant = intOf("bossStatsIndex", 0);
            if (variant < 0 || variant >= static_cast<int>(points[boss].size()))
                r.problem("bossStatsIndex", "variant " + std::to_string(variant) + " of " + _enemyKinds[boss] +
                                                " does not exist (it has " + std::to_string(points[boss].size()) + ")");
        }
    }
    const PropertyValue* fps = r.get(m, "", "fightPoints", Want::Vector);
    if (!fps) return info;
    if (fps->asVector().empty()) r.problem("fightPoints", "a stage needs at least one fight point");
    for (std::size_t f = 0; f < fps->asVector().size(); ++f) {
        const std::string fp = at("fightPoints", f);
        const auto& fv = fps->asVector()[f];
        // The entries are added before the fight point is examined, so that a broken one keeps its
        // place and later indexes still match the file.
        info.pools.emplace_back();
        info.notices.emplace_back();
        if (!isA(fv, Want::Vector) || fv.asVector().empty()) {
            r.problem(fp, "a fight point must be a non-empty array of waves");
            continue;
        }
        for (std::size_t w = 0; w < fv.asVector().size(); ++w) {
            // The path comes from the game's own helper, so a wave is named here just as the stage
            // numbers' code names it.
            const std::string wp = vellmoor::StageNumbers::wavePath(f, w);
            const auto& wave = fv.asVector()[w];
            info.pools.back().emplace_back();
            info.notices.back().emplace_back();
            if (!isA(wave, Want::Map)) {
                r.problem(wp, "must be a dictionary");
                continue;
            }
            const auto& wm = wave.asMap();
            // Looked up as optional because an absent number is judged as 0 by the StageNumbers
            // rules below, which supply the message.
            const PropertyValue* maxEnemy = r.get(wm, wp, "maxEnemy", Want::Int, false);
            const PropertyValue* total = r.get(wm, wp, "totalPoint", Want::Int, false);
            if (auto n = r.get(wm, wp, "notice", Want::String, false)) info.notices.back().back() = n->asString();
            const PropertyValue* enemies = r.get(wm, wp, "enemies", Want::String, false);
            const int maxN = maxEnemy ? maxEnemy->asInt() : 0;
            const int totalN = total ? total->asInt() : 0;
            // A number given but refused above is not reported again.
            if (maxEnemy || !wm.count("maxEnemy"))
                if (const std::string refused = vellmoor::StageNumbers::maxEnemyProblem(maxN); !refused.empty())
                    r.problem(dot(wp, "maxEnemy"), refused);
            if (total || !wm.count("totalPoint"))
                if (const std::string refused = vellmoor::StageNumbers::totalPointProblem(totalN); !refused.empty())
                    r.problem(dot(wp, "totalPoint"), refused);
            if (!enemies) {
                r.problem(dot(wp, "enemies"), "the wave has nothing to draw from");
                continue;
            }
            auto pool = parseEnemies(enemies->asString());
            // Catches a malformed text and an empty one alike; parseEnemies treats only the first
            // as a failure.
            if (!pool || pool->empty()) {
                r.problem(dot(wp, "enemies"), "\"" + enemies->asString() + "\" is not a list of kind:variant");
                continue;
            }
            info.pools.back().back() = *pool;
            for (const auto& e : *pool) {
                const std::string entry = std::to_string(e.kind) + ":" + std::to_string(e.variant);
                // The variant tests below index points by kind, so an unknown kind has to leave
                // the loop here.
                if (e.kind < 0 || e.kind >= static_cast<int>(_enemyKinds.size())) {
                    r.problem(dot(wp, "enemies"), entry + ": no enemy kind " + std::to_string(e.kind));
                    continue;
                }
                // No continue follows, so a boss in a pool is reported and its variant is examined
                // as well.
                if (e.kind >= _firstBoss)
                    r.problem(dot(wp, "enemies"), entry + ": the boss " + _enemyKinds[e.kind] +
                                                      " cannot join a wave (name it as the stage's boss)");
                if (points.empty()) continue;
                const auto& variants = points[e.kind];
                if (e.variant < 0 || e.variant >= static_cast<int>(variants.size())) {
                    r.problem(dot(wp, "enemies"), entry + ": " + _enemyKinds[e.kind] + " has no stat variant " +
                                                      std::to_string(e.variant) + " (it has " +
                                                      std::to_string(variants.size()) + ")");
                    continue;
                }
                // Each spawn must bring the wave closer to its total, at every difficulty.
                int worst = variants[e.variant];
                // Takes the lowest worth over the base value and each difficulty, rounded to the
                // nearest whole point. One point at a factor of 0.5 still gives 1, but at 0.4 it
                // becomes 0.9 and is cut to 0, so the entry is reported.
                for (const auto& d : difficulty)
                    worst = std::min(worst, static_cast<int>(0.5f + static_cast<float>(variants[e.variant]) * d.point));
                if (worst < 1)
                    r.problem(dot(wp, "enemies"),
                              entry + ": worth no points, the wave could never reach " + std::to_string(totalN));
            }
            for (const auto& d : difficulty)
                if (maxN >= 1 && maxN + d.maxEnemy < 1)
                    r.problem(dot(wp, "maxEnemy"), "no enemy may be alive at a higher difficulty");
        }
    }
    if (info.type == 3) {
        // the boss comes at fight point 1; a wave starts with it and at each
        // quarter of its hit points, all within that last fight point
        if (info.pools.size() != 2)
            r.problem("fightPoints",
                      "a boss stage needs exactly two fight points (the boss fights at the second), has " +
                          std::to_string(info.pools.size()));
        else if (info.pools[1].size() < 4)
            r.problem("fightPoints[1]", "the boss fight needs four waves (at its start and at 75, 50, 25 % hp), has " +
                                            std::to_string(info.pools[1].size()));
    }
    return info;
}

// Skeleton names the parameter table offers (empty when there is no table).
std::set<std::string> skeletonNames(Files& files)
{
    // An empty set also tells checkZones to skip the test of object names, since there is nothing
    // to compare them with.
    std::set<std::string> out;
    const std::string file = "configs/skel-param.plist";
    // Tested first so that a missing table is not reported from here.
    if (!files.exists(file)) return out;
    if (const PropertyValue* root = files.load(file))
        for (const auto& entry : root->asVector()) {
            auto name = entry.asMap().find("name");
            if (name != entry.asMap().end()) out.insert(name->second.asString());
        }
    return out;
}

void checkZones(Files& files, const std::vector<std::vector<int>>& points, const std::vector<Multipliers>& difficulty)
{
    const std::set<std::string> skeletons = skeletonNames(files);
    const std::string file = "configs/zones/zones.plist";
    const PropertyValue* root = files.root(file, Want::Vector);
    // A broken zone list does not end the function: the try stage and the tutorial are separate
    // files and are checked in any case.
    if (root) {
        Reader r(files.report(), file);
        if (root->asVector().empty()) r.problem("", "the campaign has no zone");
        for (std::size_t z = 0; z < root->asVector().size(); ++z) {
            const std::string path = at("", z);
            const auto& zv = root->asVector()[z];
            if (!isA(zv, Want::Map)) {
                r.problem(path, "must be a dictionary");
                continue;
            }
            const auto& m = zv.asMap();
            const PropertyValue* name = r.get(m, path, "name", Want::String);
            const PropertyValue* numStage = r.get(m, path, "numStage", Want::Int);
            // The upper limit is the stage manager's constant for the stages of one zone. Zero is
            // allowed and leads to no stage files being read.
            if (numStage && (numStage->asInt() < 0 || numStage->asInt() > vellmoor::StageManager::_maxStagesPerZone)) {
                r.problem(dot(path, "numStage"), std::to_string(numStage->asInt()) + " is outside 0.." +
                                                     std::to_string(vellmoor::StageManager::_maxStagesPerZone) +
                                                     " (the stages a zone keeps stars for)");
                // A refused count is dropped so that it neither raises the number of layer sets
                // asked for nor sends the loop below after stage files that were never meant to
                // exist.
                numStage = nullptr;
            }
            if (auto sounds = r.get(m, path, "sounds", Want::Vector); sounds && sounds->asVector().empty())
                r.problem(dot(path, "sounds"), "a zone needs at least one music");
            if (auto layers = r.get(m, path, "layers", Want::Vector)) {
                const auto& sets = layers->asVector();
                const int stages = numStage ? numStage->asInt() : 0;
                // Up to 4 stages need one layer set, 5 to 9 need two and 10 or more need three. An
                // unusable count is taken as 0 and needs one.
                const std::size_t needed = stages >= 10 ? 3 : (stages > 4 ? 2 : 1);
                if (sets.size() < needed)
                    r.problem(dot(path, "layers"), "stages up to " + std::to_string(stages) + " need " +
                                                       std::to_string(needed) + " layer sets, has " +
                                                       std::to_string(sets.size()));
                for (std::size_t s = 0; s < sets.size(); ++s) {
                    if (!isA(sets[s], Want::Vector) || sets[s].asVector().empty()) {
                        r.problem(at(dot(path, "layers"), s), "must be a non-empty array of layer texts");
                        continue;
                    }
                    for (const auto& layer : sets[s].asVector())
                        if (!isA(layer, Want::String) || layer.asString().find(':') == std::string::npos)
                            r.problem(at(dot(path, "layers"), s),
                                      "layer \"" + layer.asString() + "\" is not a list of x:frame");
                }
            }
            if (auto colors = r.get(m, path, "colors", Want::Vector)) {
                for (std::size_t c = 0; c < colors->asVector().size(); ++c) {
                    const std::string text = colors->asVector()[c].asString();
                    // An empty color is accepted. Otherwise exactly six hexadecimal digits are
                    // needed: "1a2B3c" passes, "#1a2b3" has six characters but fails on the first.
                    bool hex = text.size() == 6;
                    // The cast matters because isxdigit is undefined for negative values, which a
                    // plain char can hold.
                    for (char ch : text) hex = hex && std::isxdigit(static_cast<unsigned char>(ch));
                    if (!text.empty() && !hex) r.problem(at(dot(path, "colors"), c), "\"" + text + "\" is not RRGGBB");
                }
            }
            if (auto objects = r.get(m, path, "animObject", Want::Vector)) {
                for (std::size_t o = 0; o < objects->asVector().size(); ++o) {
                    const std::string op = at(dot(path, "animObject"), o);
                    const auto& ov = objects->asVector()[o];
                    if (!isA(ov, Want::Map)) {
                        r.problem(op, "must be a dictionary");
                        continue;
                    }
                    const auto& om = ov.asMap();
                    r.get(om, op, "name", Want::String);
                    r.get(om, op, "scale", Want::Number);
                    auto type = om.find("type");
                    // A true "type" needs only a position text in addition to the common keys. An
                    // absent or false one is an animated object, which needs a delay, an animation
                    // and a skeleton listed in the table.
                    if (type != om.end() && type->second.asBool()) {
                        r.get(om, op, "pos", Want::String);
                    } else {
                        r.get(om, op, "delay", Want::Number);
                        r.get(om, op, "anim", Want::String);
                        auto name = om.find("name");
                        if (name != om.end() && !skeletons.empty() && !skeletons.count(name->second.asString()))
                            r.problem(dot(op, "name"),
                                      "no skeleton \"" + name->second.asString() +
                                          "\" in configs/skel-param.plist: the object could not be made");
                        auto speed = om.find("speed");
                        auto isMove = om.find("isMove");
                        // Speed matters only for objects that move; an absent speed is treated
                        // like 0.
                        if (isMove != om.end() && isMove->second.asBool() &&
                            (speed == om.end() || speed->second.asInt() <= 0))
                            r.problem(dot(op, "speed"), "a moving object needs a speed above 0");
                    }
                }
            }
            // Both values are needed to build the stage file names, and numStage is also null when
            // its count was refused above.
            if (!name || !numStage) continue;
            // Stage files are numbered from 1, so the last number is numStage itself.
            for (int s = 1; s <= numStage->asInt(); ++s) {
                const std::string stageFile =
                    "configs/zones/" + name->asString() + "/stage-" + std::to_string(s) + ".plist";
                // The returned information is not needed for ordinary stages; the call is made for
                // its reports.
                checkStage(files, stageFile, points, difficulty);
            }
        }
    }
    checkStage(files, "configs/zones/try-stage.plist", points, difficulty);
    const std::string tutorialFile = "configs/zones/tutorial.plist";
    auto tutorial = checkStage(files, tutorialFile, points, difficulty);
    // The rules below need the waves. A missing or broken file has been reported, and an empty
    // dictionary gives nothing to examine.
    if (!tutorial) return;
    // One wave per tutorial phase 1-6 (each new wave advances the phase), each
    // with its notice; phase 3 waits for a bone flier and phase 6 for a boss.
    Reader r(files.report(), tutorialFile);
    // Lays the waves of all fight points out in one row, because the phases count waves across
    // fight points. The pointers refer into tutorial's pools, which must not be changed while this
    // list is in use.
    std::vector<std::pair<std::string, const std::vector<EnemyParam>*>> waves;
    std::vector<std::string> notices;
    for (std::size_t f = 0; f < tutorial->pools.size(); ++f)
        for (std::size_t w = 0; w < tutorial->pools[f].size(); ++w) {
            waves.emplace_back(at(at("fightPoints", f), w), &tutorial->pools[f][w]);
            notices.push_back(tutorial->notices[f][w]);
        }
    if (waves.size() < 6) {
        r.problem("fightPoints", "the tutorial's six phases need six waves, has " + std::to_string(waves.size()));
        // Leaving here is what makes waves[2] below valid.
        return;
    }
    for (std::size_t i = 0; i < waves.size(); ++i)
        if (notices[i].empty()) r.problem(dot(waves[i].first, "notice"), "a tutorial wave needs its notice");
    bool flier = false;
    // Index 2 is the third wave of the whole tutorial, whichever fight point it lies in.
    for (const auto& e : *waves[2].second) flier = flier || e.kind == _boneFlier;
    if (!flier)
        r.problem(dot(waves[2].first, "enemies"), "phase 3 waits for a bone flier (kind 2) the wave never sends");
    if (tutorial->type != 2 || tutorial->bossIndex < 0)
        r.problem("type", "phase 6 waits for a boss: the tutorial must be a mini-boss stage (type 2) with a bossIndex");
}

// ---------------------------------------------------------------------------
void checkSkills(Files& files)
{
    // Entry i describes attack i of _attackNames. The name is checked for each dictionary, while
    // texts, costs and levels are checked only for entries that have a skill type of 0 or above.
    const std::string file = "configs/skills.plist";
    const PropertyValue* root = files.root(file, Want::Vector);
    if (!root) return;
    Reader r(files.report(), file);
    const auto& list = root->asVector();
    if (list.size() != _attackNames.size())
        r.problem("", "has " + std::to_string(list.size()) + " skills, the heroes have " +
                          std::to_string(_attackNames.size()) + " attacks");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = at("", i);
        if (!isA(list[i], Want::Map)) {
            r.problem(path, "must be a dictionary");
            continue;
        }
        const auto& m = list[i].asMap();
        if (auto name = r.get(m, path, "name", Want::String);
            name && i < _attackNames.size() && name->asString() != _attackNames[i])
            r.problem(dot(path, "name"), "\"" + name->asString() + "\" stands where attack " + std::to_string(i) +
                                             " \"" + _attackNames[i] + "\" is");
        const PropertyValue* type = r.get(m, path, "type", Want::Int, false);
        // An absent type means -1, the same as writing it out.
        const int t = type ? type->asInt() : -1;
        if (t < -1 || t > 1) r.problem(dot(path, "type"), std::to_string(t) + " is not a skill type (-1, 0, 1)");
        // Entries of type -1 need no title, price or unlock level, so only their name and type
        // have been checked.
        if (t < 0) continue;
        for (const char* key : {"title", "desc"})
            if (auto v = r.get(m, path, key, Want::Vector)) {
                if (v->asVector().empty()) r.problem(dot(path, key), "needs at least one language key");
                // rfind with start position 0 can match only at the beginning, so this tests for
                // the "key_" prefix.
                for (const auto& k : v->asVector())
                    if (!isA(k, Want::String) || k.asString().rfind("key_", 0) != 0)
                        r.problem(dot(path, key), "\"" + k.asString() + "\" is not a language key");
            }
        for (const char* key : {"lvlUnlock", "damage", "damageUp", "goldUp"}) r.get(m, path, key, Want::Int);
        for (const char* key : {"cooldown", "cooldownUp"}) r.get(m, path, key, Want::Number, false);
        r.get(m, path, "icon", Want::String, false);
        // The value is read directly for the range tests; a missing key was reported by the loop
        // above and is passed over here.
        auto unlock = m.find("lvlUnlock");
        if (unlock != m.end() && (unlock->second.asInt() < 1 || unlock->second.asInt() > 100))
            r.problem(dot(path, "lvlUnlock"), "must be a hero level (1-100)");
        // the tutorial points at the first skill button of a level-1 hero
        if (i == 9 && unlock != m.end() && unlock->second.asInt() > 1)
            r.problem(dot(path, "lvlUnlock"), "skill1 must be open at level 1: the tutorial asks for it");
        auto damage = m.find("damage");
        if (damage != m.end() && damage->second.asInt() < 1)
            r.problem(dot(path, "damage"), "a skill at level 1 must deal damage (percent of the attack)");
    }
    // Place 6 is dash_attack. This stands outside the loop because the loop leaves entries of type
    // -1 early, and the dash needs its cooldown whatever its type is.
    if (list.size() > 6 && isA(list[6], Want::Map)) {
        auto cd = list[6].asMap().find("cooldown");
        // An absent cooldown and one below 1 are the same problem; exactly 1 passes.
        if (cd == list[6].asMap().end() || cd->second.asFloat() < 1)
            r.problem("[6].cooldown", "the dash button cools down by the dash_attack skill: it needs a cooldown");
    }
}

void checkCostumes(Files& files)
{
    // The root holds one array per hero, each with that hero's costumes. Too few heroes are
    // reported; additional ones are accepted, but their costumes are checked like the rest.
    const std::string file = "configs/costumes.plist";
    const PropertyValue* root = files.root(file, Want::Vector);
    if (!root) return;
    Reader r(files.report(), file);
    const auto& heroes = root->asVector();
    if (heroes.size() < content::heroNames().size())
        r.problem("", "has costumes for " + std::to_string(heroes.size()) + " heroes, needs " +
                          std::to_string(content::heroNames().size()));
    for (std::size_t h = 0; h < heroes.size(); ++h) {
        const std::string hp = at("", h);
        if (!isA(heroes[h], Want::Vector)) {
            r.problem(hp, "must be an array of costumes");
            continue;
        }
        // A wrong number of costumes does not keep the ones present from being checked.
        if (heroes[h].asVector().size() != 3)
            r.problem(hp, "a hero has three costumes, this one " + std::to_string(heroes[h].asVector().size()));
        for (std::size_t c = 0; c < heroes[h].asVector().size(); ++c) {
            const std::string cp = at(hp, c);
            const auto& cv = heroes[h].asVector()[c];
            if (!isA(cv, Want::Map)) {
                r.problem(cp, "must be a dictionary");
                continue;
            }
            r.get(cv.asMap(), cp, "name", Want::String);
            // The bonuses and the price may be left out, so only their type is checked when they
            // are given.
            for (const char* key : {"hp", "atk", "def", "spd", "gemUnlock"})
                r.get(cv.asMap(), cp, key, Want::Int, false);
        }
    }
}

// The order matters: checkZones needs the results of checkDifficulty and checkStats, and
// checkEnemies passes silently over fighter files that checkHeroes and checkAllies have reported.
// One Files object serves all steps, so a file used by several of them is parsed once and its
// absence reported once.
VELLMOOR_CONTENT_CHECK("battle-data", [](const CheckContext& context, Report& report) {
    Files files(context, report);
    checkCommons(files);
    const auto difficulty = checkDifficulty(files);
    checkHeroes(files);
    checkAllies(files);
    checkEnemies(files);
    const auto points = checkStats(files);
    checkZones(files, points, difficulty);
    checkSkills(files);
    checkCostumes(files);
});

}  // namespace
