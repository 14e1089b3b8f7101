// Skeleton checks: every skeleton the game asks for exists in both encodings
// (loading identically) with the animations, skins and slots the code uses;
// "body_box" is up through every animation of the skeletons that can be hit;
// "attack_box" rises exactly as often as the attack tables say.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/ContentError.h"
#include "engine/io/PropertyList.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonJson.h"
#include "game/services/SkeletonManager.h"
#include "tools/content/checker/Check.h"
#include "tools/content/checker/ClassNames.h"

namespace {

using content::CheckContext;
using content::Report;
using engine::SkeletonData;

// Bit flags, combined with | in Required::needs, so Param | BodyBox is 3; a new flag needs the
// next free power of two.
enum Need : unsigned {
    Param = 1,      // made by name through skel-param.plist
    BodyBox = 2,    // can be hit or picked up: "body_box" up in every animation
    AttackBox = 4,  // hits with its own "attack_box" slot
};

// One group of skeletons that share the same demands. Every name in names must have all the listed
// animations and skins, and must meet every flag set in needs.
struct Required {
    std::vector<std::string> names;
    std::vector<std::string> animations;
    std::vector<std::string> skins;
    unsigned needs = 0;
};

// Order matters here: checkEnemyTable pairs entry k of the enemy table with element k of this
// list, so index 0 is "skeleton-melee" and index 17 is "worm". A kind inserted or moved here
// without the same change in the table would be checked against another kind's attacks.
const std::vector<std::string> _enemies = {"skeleton-melee",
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
                                           "harpy-minion"};
const std::vector<std::string> _skins3 = {"skin_1", "skin_2", "skin_3"};
// Hero attack number -> animations (the air attacks play two parts).
const std::vector<std::vector<std::string>> _heroAttacks = {{"attack1"},
                                                            {"attack2"},
                                                            {"attack3"},
                                                            {"attack4"},
                                                            {"attack5"},
                                                            {"charge_attack"},
                                                            {"dash_attack"},
                                                            {"jump_attack1_1", "jump_attack1_2"},
                                                            {"jump_attack2_1", "jump_attack2_2"},
                                                            {"skill1"},
                                                            {"skill2"},
                                                            {"skill3"},
                                                            {"skill4"},
                                                            {"special"}};
// The index is the attack's position in the "attacks" array of an ally file, so attacks[2] is
// checked against "attack_range".
const std::vector<std::string> _allyAttacks = {"attack",        "attack1",       "attack_range",
                                               "attack_range1", "attack_charge", "attack_counter"};
// Enemy configuration keys -> the attack animation they describe.
const std::vector<std::pair<std::string, std::string>> _enemyAttackKeys = {{"attackNear", "attack"},
                                                                           {"attackNear1", "attack1"},
                                                                           {"attackFar", "attack_range"},
                                                                           {"attackCharge", "attack_charge"},
                                                                           {"attackCounter", "attack_counter"}};

// Attacks some kinds play through another animation: the worm's charge is its
// emergence, the harpy minion's second near attack is its transformation.
std::string enemyAttackAnimation(const std::string& kind, const std::string& key, const std::string& anim)
{
    // The replaced names also have to be asked for in requiredSkeletons, where "appear" of the
    // worm and "transform" of the harpy minion are listed; this function only matters for kinds
    // whose configuration has the key.
    if (kind == "worm" && key == "attackCharge") return "appear";
    if (kind == "harpy-minion" && key == "attackNear1") return "transform";
    return anim;
}

// Hero attacks that hit with the hero's own attack box, by class.
std::set<int> ownBoxAttacks(const std::string& hero)
{
    // The numbers are indexes into _heroAttacks. An empty set makes checkFighterTable skip every
    // attack of that hero, while {5, 6, 9, 10} keeps "charge_attack", "dash_attack", "skill1" and
    // "skill2".
    if (hero == "archer") return {};
    if (hero == "mage") return {5, 6, 9, 10};
    std::set<int> all;
    // The bound 14 is the number of rows in _heroAttacks and has to grow with it, or a new attack
    // would go unchecked for the heroes that start from the full set.
    for (int i = 0; i < 14; ++i) all.insert(i);
    // Index 13 is "special"; a separate "swordman-special" skeleton with an attack box of its own
    // is required below.
    if (hero == "swordman") all.erase(13);
    return all;
}

// Builds the whole list of demands. A name may appear in several entries and then has to meet all
// of them: "worm" gets the common enemy animations from the _enemies entry and its extra ones from
// an entry of its own.
std::vector<Required> requiredSkeletons()
{
    std::vector<Required> r;
    std::vector<std::string> heroAnims = {"idle",   "move",     "idle_to_move", "move_to_idle", "jump",
                                          "charge", "charging", "fall",         "die"};
    for (const auto& parts : _heroAttacks) heroAnims.insert(heroAnims.end(), parts.begin(), parts.end());
    for (const auto& hero : content::heroNames()) {
        // A copy for each hero, so that the extra "dash" is asked of the mage alone.
        auto anims = heroAnims;
        if (hero == "mage") anims.push_back("dash");
        r.push_back({{hero}, anims, _skins3, Param | BodyBox | AttackBox});
    }
    r.push_back({content::allyNames(),
                 {"appear", "idle", "move", "back", "evade", "roar", "protect", "fall", "die"},
                 {},
                 Param | BodyBox | AttackBox});
    r.push_back({_enemies,
                 {"idle", "move", "back", "attacked", "attacked1", "fall", "die"},
                 _skins3,
                 Param | BodyBox | AttackBox});
    r.push_back({{"bone-flier", "bee", "lich"}, {"attacked", "attacked1"}, {}, 0});
    // With needs at 0 an entry only adds animations. It does not withdraw the flags that the
    // _enemies entry already set for the same names.
    r.push_back({{"berserker", "beetle", "skeleton-horse"}, {"roar"}, {}, 0});
    r.push_back({{"worm"}, {"appear", "disappear", "sand_storm"}, {}, 0});
    r.push_back({{"harpy-minion"}, {"transform", "fly"}, {}, 0});
    r.push_back({{"harpy"},
                 {"appear", "idle", "idle_to_move", "idle_to_back", "move", "move_to_idle", "back", "back_to_idle",
                  "fall", "land", "spell_charge", "die", "attack", "attack_far_1", "attack_far_2", "attack_spell",
                  "invulnerable", "flying"},
                 {},
                 Param | BodyBox | AttackBox});
    r.push_back({{"fenrir"},
                 {"appear", "idle", "move", "fall", "special_charge", "die", "attack_near", "attack_near1",
                  "attack_medium", "attack_far", "attack_far1", "attack_far1_1", "attack_spin", "attack_ice",
                  "attack_special", "attack_special_1"},
                 {},
                 Param | BodyBox | AttackBox});
    r.push_back({{"necromancer"},
                 {"first_appear", "appear", "idle", "move", "stun", "fall", "summon", "disappear", "die", "attack",
                  "attack1", "attack_range", "attack_charge", "attack_special", "attack_special1", "attack_special2"},
                 {},
                 Param | BodyBox | AttackBox});
    r.push_back({{"spider-queen"},
                 {"appear", "idle", "move", "fall", "die", "attack_near", "attack_near1", "attack_near2", "attack_far",
                  "attack_special1", "attack_special2", "attack_special3", "attack_special4"},
                 {},
                 Param | BodyBox | AttackBox});
    // Separate attack skeletons have an attack box but no BodyBox flag, so their hits are counted
    // while nothing is asked of a body slot.
    r.push_back({{"swordman-special"}, {"animation"}, {}, Param | AttackBox});
    r.push_back({{"mage-skill-3"}, {"animate"}, {}, Param | AttackBox});
    r.push_back({{"mage-skill-4"}, {"skill4"}, {}, Param | AttackBox});
    r.push_back({{"mage-special"}, {"animate_01", "animate_02", "animate_03", "animate_04"}, {}, Param | AttackBox});
    r.push_back({{"fenrir-special"}, {"special_attack"}, {}, Param | AttackBox});
    r.push_back({{"harpy-special"}, {"lighting"}, {}, Param | AttackBox});
    r.push_back({{"spider-special-3"}, {"animate"}, {}, Param | AttackBox});
    r.push_back({{"spider-special-1"}, {"appear", "disappear"}, {}, Param});
    r.push_back({{"defense-tower-1", "defense-tower-2", "defense-tower-3"}, {"idle", "explode"}, {}, Param | BodyBox});
    r.push_back({{"collectible"},
                 {"appear", "idle", "collected", "disappear"},
                 {"food-item01", "food-item02", "food-item03"},
                 Param | BodyBox});
    r.push_back({{"blood-splash"}, {"splash"}, {"blood-splash-1", "blood-splash-2"}, 0});
    r.push_back({{"portal"}, {"portal_appear", "portal_idle", "portal_disappear"}, {}, Param});
    r.push_back({{"coin"}, {"appear_up", "appear_bot", "disappear"}, {"coins-1", "coins-2"}, Param});
    r.push_back({{"kill"}, {"doublekill", "triplekill", "quadakill", "pentakill", "hexakill"}, {}, Param});
    r.push_back({{"hit"}, {"hit"}, {}, Param});
    r.push_back({{"go"}, {"go"}, {}, Param});
    r.push_back({{"warning"}, {"boss-coming", "be-careful"}, {}, Param});
    r.push_back({{"victory"}, {"game_win"}, {}, Param});
    r.push_back({{"defeated"}, {"game_over"}, {}, Param});
    // Without Param these skeletons may be absent from the parameter table. They must still load
    // in both encodings and have their animations, but their boxes are simulated only if the table
    // does list them.
    r.push_back({{"start-screen", "logo"}, {"idle"}, {}, 0});
    r.push_back({{"star-result", "effect-daily"}, {"animation"}, {}, 0});
    r.push_back({{"effect-btn-stage", "button-play"}, {"idle"}, {}, 0});
    r.push_back({{"button-watch", "button-fb", "button-rate"}, {"rate"}, {}, 0});
    return r;
}

std::optional<std::string> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the parameter table says about one skeleton, gathered by readParams under the skeleton's
// name.
struct SkelParam {
    std::string atlasName;
    // The entry names its atlas ("atlasName") rather than sharing the skeleton's name.
    bool atlasNamed = false;
    // Skins are numbered from 1, so a value of 3 promises "skin_1", "skin_2" and "skin_3", and 0
    // promises none.
    int numSkin = 0;
    // Animation name to the number of times "attack_box" must rise in one playing. An animation
    // that is not listed is expected to have none.
    std::map<std::string, int> attackBoxes;
};

// Result of one simulated playing: how often the attack box went from down to up, and whether the
// body box was up at every sample.
struct Edges {
    int rising = 0;
    bool bodyAlwaysUp = true;
};

// Plays one animation once at a fixed frame rate the way an actor reads its
// boxes: a slot without a bounding box keeps the last rectangle.
Edges simulate(const std::shared_ptr<const SkeletonData>& data, const std::string& animation, float dt)
{
    // The skeleton and its animation state are new for each call, so no pose or box is carried
    // over from one animation to the next.
    Edges out;
    engine::Skeleton skeleton(data);
    engine::AnimationState state(skeleton);
    engine::TrackEntry* entry = state.setAnimation(0, animation, false);
    const engine::Slot* attack = skeleton.findSlot("attack_box");
    const engine::Slot* body = skeleton.findSlot("body_box");
    engine::BoxRect attackBox, bodyBox;
    float w0 = 0.0f;
    const float duration = entry->getDuration();
    // Samples first and tests the end afterwards, so the first pose and one at or just past the
    // end are both read. An animation of 0.04 s at 1/60 s steps is sampled at about 0, 0.017,
    // 0.033 and 0.05. A duration of zero still gives one sample.
    for (float t = 0.0f;; t += dt) {
        if (t > 0.0f) state.update(dt);
        // A slot with no box, or one narrower than 1, counts as down, and a single such sample is
        // enough. When the slot itself is missing the flag stays true, because checkRequired
        // reports that once instead of here for each animation.
        if (body && (!skeleton.getBoundingRect(*body, bodyBox) || bodyBox.width < 1.0f)) out.bodyAlwaysUp = false;
        if (attack) {
            // The return value is left unused on purpose of the rule above: with no box the old
            // width stays, so taking the box away does not count as lowering it. Only a box that
            // shrinks below 1 can rise again.
            skeleton.getBoundingRect(*attack, attackBox);
            const float w1 = attackBox.width;
            // Truncation makes any width below 1 count as down. Widths of 0, 0.9, 1, 30, 0, 12
            // give two rises, at 1 and at 12. As w0 starts at 0, a box already up in the first
            // frame counts as a rise too.
            if (std::trunc(w0) <= 0.0f && std::trunc(w1) >= 1.0f) ++out.rising;
            w0 = w1;
        }
        if (t >= duration) break;
    }
    return out;
}

// Holds the state of one run. The maps are filled step by step and later steps read what earlier
// ones stored, so the order in run() is part of how the checks work.
class SkeletonCheck {
public:
    SkeletonCheck(const CheckContext& context, Report& report) : _root(context.root), _report(report) {}

    void run()
    {
        // Has to come first: load() takes the atlas name from _params, and checkRequired looks
        // there for skeletons that need an entry.
        readParams();
        // Must finish before the loop over _params, because checkRequired fills _hittable and
        // checkEdges reads it to decide whether the body box matters.
        for (const auto& req : requiredSkeletons())
            for (const auto& name : req.names) checkRequired(name, req);
        // Every skeleton in the parameter table loads and keeps its edge promises.
        for (const auto& [name, param] : _params) {
            auto data = load(name);
            if (!data) continue;
            if (param.numSkin < 0 || param.numSkin > vellmoor::SkeletonManager::_maxSkins) {
                problem(name, "numSkin",
                        std::to_string(param.numSkin) + " is outside 0.." +
                            std::to_string(vellmoor::SkeletonManager::_maxSkins));
                // Skipping the skeleton also leaves it without an entry in _edges, so
                // checkFighterTable passes over it as well.
                continue;
            }
            for (int k = 1; k <= param.numSkin; ++k)
                if (data->findSkin("skin_" + std::to_string(k)) < 0)
                    problem(name, "skin_" + std::to_string(k),
                            "skin missing (numSkin " + std::to_string(param.numSkin) + ")");
            checkEdges(name, *data, param);
        }
        // Needs the counts that checkEdges has just stored in _edges.
        checkFighterTables();
        checkEnemyTable();
        checkZoneSpawners();
        _report.note("skeletons: " + std::to_string(_loaded.size()) + " loaded in both encodings");
    }

private:
    std::string anims(const std::string& file) const { return "anims/" + file; }

    // Files the problem under the .skel file, although the model being checked was read from the
    // JSON encoding.
    void problem(const std::string& skeleton, const std::string& key, const std::string& what)
    {
        _report.problem(anims(skeleton + ".skel"), key, what);
    }

    void readParams()
    {
        const std::string file = "configs/skel-param.plist";
        auto text = readFile(_root / file);
        if (!text) {
            _report.problem(file, "", "file not found");
            return;
        }
        try {
            engine::PropertyValue root = engine::parsePropertyList(*text, file);
            if (root.getType() != engine::PropertyValue::Type::Vector) {
                _report.problem(file, "", "the root must be an array");
                return;
            }
            const auto& list = root.asVector();
            // The index is kept for the message, since an entry without a name can only be pointed
            // to by its position, counted from 0.
            for (std::size_t i = 0; i < list.size(); ++i) {
                const auto& entry = list[i].asMap();
                auto name = entry.find("name");
                if (name == entry.end()) {
                    _report.problem(file, "[" + std::to_string(i) + "]", "entry without \"name\"");
                    continue;
                }
                // Entries with the same name share one SkelParam, so a second entry updates the
                // first instead of replacing it as a whole.
                SkelParam& p = _params[name->second.asString()];
                auto atlas = entry.find("atlasName");
                p.atlasName = atlas == entry.end() ? name->second.asString() : atlas->second.asString();
                p.atlasNamed = atlas != entry.end();
                // Adds rather than assigns: two entries of one name with numSkin 1 and 2 give 3,
                // and the checks then expect skins 1 to 3. The atlas name, in contrast, comes from
                // the last entry.
                if (auto n = entry.find("numSkin"); n != entry.end()) p.numSkin += n->second.asInt();
                // Counts are merged by animation. A later entry of the same name overrides the
                // animations it lists and leaves the others as they were.
                if (auto boxes = entry.find("attackBoxes"); boxes != entry.end())
                    for (const auto& [anim, count] : boxes->second.asMap()) p.attackBoxes[anim] = count.asInt();
            }
        } catch (const engine::ContentError& e) {
            // An error ends the reading of the table, but the entries stored before it stay in
            // _params and are still checked.
            _report.problem(file, e.key(), e.what());
        }
    }

    // Both encodings of a skeleton, compared; null (with a problem) when either fails.
    std::shared_ptr<const SkeletonData> load(const std::string& name)
    {
        // Failures are remembered as null too, so a skeleton asked for by several checks is read
        // once and its load problems are reported once.
        if (auto it = _loaded.find(name); it != _loaded.end()) return it->second;
        std::shared_ptr<const SkeletonData> result;
        auto param = _params.find(name);
        // Outside the parameter table a skeleton is expected to have an atlas of its own name.
        const std::string atlasName = param == _params.end() ? name : param->second.atlasName;
        auto json = readFile(_root / anims(name + ".json"));
        auto binary = readFile(_root / anims(name + ".skel"));
        auto atlas = readFile(_root / anims(atlasName + ".atlas"));
        // Each missing file is reported separately, so one run shows all that are absent; parsing
        // starts only when all three are there.
        if (!binary) problem(name, "", "skeleton file missing");
        if (!json) _report.problem(anims(name + ".json"), "", "skeleton file missing");
        if (!atlas && param != _params.end() && param->second.atlasNamed) {
            // The broken reference is the table's: name it there.
            _report.problem("configs/skel-param.plist", name + ".atlasName",
                            "names the atlas " + anims(atlasName + ".atlas") + ", which is missing");
        } else if (!atlas) {
            _report.problem(anims(atlasName + ".atlas"), "", "atlas file missing");
        }
        if (json && binary && atlas) {
            try {
                // The parsed atlas is not kept. The call is here for the ContentError that a
                // malformed atlas raises, which the handler below turns into a problem.
                engine::Atlas::parse(*atlas, anims(atlasName + ".atlas"));
                auto fromJson = std::make_shared<SkeletonData>(engine::readSkeletonJson(*json, anims(name + ".json")));
                std::vector<std::uint8_t> bytes(binary->begin(), binary->end());
                SkeletonData fromBinary = engine::readSkeletonBinary(bytes, anims(name + ".skel"));
                if (!fromJson->sameModel(fromBinary))
                    problem(name, "", "the binary and JSON encodings differ (convert the JSON again)");
                // The JSON model is returned even when the encodings differ, so the animation,
                // skin and box checks still run after that problem.
                result = fromJson;
            } catch (const engine::ContentError& e) {
                _report.problem(e.file(), e.key(), e.what());
            }
        }
        _loaded[name] = result;
        return result;
    }

    // Checks one name against one entry of requiredSkeletons. A missing table entry does not stop
    // the rest, but a skeleton that fails to load does, since load() has already reported why.
    void checkRequired(const std::string& name, const Required& req)
    {
        if ((req.needs & Param) && !_params.count(name))
            _report.problem("configs/skel-param.plist", name, "skeleton missing from the parameter table");
        auto data = load(name);
        if (!data) return;
        for (const auto& anim : req.animations)
            if (!data->findAnimation(anim)) problem(name, anim, "animation missing");
        for (const auto& skin : req.skins)
            if (data->findSkin(skin) < 0) problem(name, skin, "skin missing");
        if ((req.needs & BodyBox) && data->findSlot("body_box") < 0) problem(name, "body_box", "slot missing");
        if ((req.needs & AttackBox) && data->findSlot("attack_box") < 0) problem(name, "attack_box", "slot missing");
        // Marked even if the slot is missing. Marks are only ever added, so a later entry for the
        // same name without BodyBox does not clear one.
        if (req.needs & BodyBox) _hittable.insert(name);
    }

    // Plays every animation of a loaded skeleton and compares its rises with the parameter table.
    // It must be called after load(name) has succeeded, as run() does.
    void checkEdges(const std::string& name, const SkeletonData& dataRef, const SkelParam& param)
    {
        // The same model as dataRef, taken from the cache because simulate() needs the shared
        // pointer.
        auto data = _loaded[name];
        const bool hittable = _hittable.count(name) != 0;
        for (const auto& anim : dataRef.animations) {
            const Edges at60 = simulate(data, anim.name, 1.0f / 60.0f);
            // Stored before the comparison, so the fighter files are checked against what the
            // skeleton really does, even if the parameter table disagrees.
            _edges[name][anim.name] = at60.rising;
            if (hittable && !at60.bodyAlwaysUp)
                problem(name, anim.name, "\"body_box\" is not up through the animation");
            auto it = param.attackBoxes.find(anim.name);
            // An animation the table leaves out must never raise the attack box, so a stray box is
            // reported as rising once where 0 was expected.
            const int expected = it == param.attackBoxes.end() ? 0 : it->second;
            if (at60.rising != expected) {
                problem(name, anim.name,
                        "\"attack_box\" rises " + std::to_string(at60.rising) + " time(s), the attack table says " +
                            std::to_string(expected));
                // The faster pass is worth running only once the normal count is right; otherwise
                // one wrong count would be reported twice.
                continue;
            }
            // Faster playback (hero attacks run sped up) must not merge or lose hits.
            const Edges fast = simulate(data, anim.name, 1.5f / 60.0f);
            if (fast.rising != at60.rising)
                problem(name, anim.name, "\"attack_box\" hits merge at time scale 1.5 (keep boxes up and down longer)");
        }
        // The loop above walks the skeleton's animations, so a table entry naming one that does
        // not exist would go unnoticed without this second pass.
        for (const auto& [anim, count] : param.attackBoxes)
            if (!dataRef.findAnimation(anim))
                problem(name, anim,
                        "the attack table lists " + std::to_string(count) + " hit(s) of a missing animation");
    }

    // Gives -1 when the skeleton or animation has no count, which keeps "not there" apart from 0,
    // an animation that exists but never raises its box.
    int edges(const std::string& skeleton, const std::string& anim)
    {
        auto s = _edges.find(skeleton);
        if (s == _edges.end()) return -1;
        auto a = s->second.find(anim);
        return a == s->second.end() ? -1 : a->second;
    }

    // The fighter files' attack tables agree with the skeletons' rising edges
    // for the attacks that hit with the fighter's own box.
    void checkFighterTable(const std::string& file, const std::string& skeleton,
                           const std::vector<std::vector<std::string>>& attackAnims, const std::set<int>& ownBox)
    {
        auto text = readFile(_root / file);
        // A skeleton can lack counts because it failed to load, is not in the parameter table or
        // has a numSkin out of range; those were reported earlier and are not repeated for each
        // attack.
        if (!text || !_edges.count(skeleton)) return;
        engine::PropertyMap config;
        try {
            config = engine::parsePropertyList(*text, file).asMap();
        } catch (const engine::ContentError& e) {
            _report.problem(file, e.key(), e.what());
            return;
        }
        const auto& attacks = config["attacks"].asVector();
        // Attack i of the file belongs to row i of attackAnims. The shorter of the two sets the
        // limit, so extra attacks in the file are left alone.
        for (std::size_t i = 0; i < attacks.size() && i < attackAnims.size(); ++i) {
            const auto& a = attacks[i].asMap();
            auto damage = a.find("damage");
            // Attacks without damage, and those that hit by other means than the fighter's own
            // box, have no rises to compare.
            if (damage == a.end() || damage->second.asInt() == 0 || !ownBox.count(static_cast<int>(i))) continue;
            auto n = a.find("numHits");
            // An attack that does not give numHits is taken to hit once.
            const int numHits = n == a.end() ? 1 : n->second.asInt();
            // For an attack in several parts the highest count decides, not the sum: parts with 0
            // and 1 rises match numHits 1. The start value of -1 survives only if no part has a
            // count.
            int most = -1;
            for (const auto& anim : attackAnims[i]) most = std::max(most, edges(skeleton, anim));
            // Names both position and first animation, for example "attacks[7] jump_attack1_1", so
            // the entry can be found without counting.
            const std::string key = "attacks[" + std::to_string(i) + "] " + attackAnims[i][0];
            if (most < 0)
                _report.problem(file, key, "no animation " + attackAnims[i][0] + " in skeleton " + skeleton);
            else if (most != numHits)
                _report.problem(file, key,
                                "numHits " + std::to_string(numHits) + " but \"attack_box\" of " + skeleton +
                                    " rises " + std::to_string(most) + " time(s)");
        }
    }

    void checkFighterTables()
    {
        for (const auto& hero : content::heroNames())
            checkFighterTable("configs/players/" + hero + ".plist", hero, _heroAttacks, ownBoxAttacks(hero));
        // Allies play one animation for each attack, so every name is wrapped in a list of its own
        // to fit the shape the hero attacks use, and every index counts as an own-box attack.
        std::vector<std::vector<std::string>> allyAnims;
        std::set<int> all;
        for (std::size_t i = 0; i < _allyAttacks.size(); ++i) {
            allyAnims.push_back({_allyAttacks[i]});
            all.insert(static_cast<int>(i));
        }
        for (const auto& ally : content::allyNames())
            checkFighterTable("configs/allies/" + ally + ".plist", ally, allyAnims, all);
    }

    // An ordinary enemy kind configured with an attack must have its animation.
    void checkEnemyTable()
    {
        // The first of the two paths that can be read is the one checked. The return at the end of
        // the loop body keeps the other from being checked as well, even when the first fails to
        // parse.
        for (const char* file : {"configs/enemies.plist", "enemies.plist"}) {
            auto text = readFile(_root / file);
            if (!text) continue;
            try {
                auto kinds = engine::parsePropertyList(*text, file).asVector();
                // Pairs by position, up to the shorter of the two lists.
                for (std::size_t k = 0; k < kinds.size() && k < _enemies.size(); ++k) {
                    auto data = load(_enemies[k]);
                    if (!data) continue;
                    const auto& entry = kinds[k].asMap();
                    for (const auto& [key, generic] : _enemyAttackKeys) {
                        const std::string anim = enemyAttackAnimation(_enemies[k], key, generic);
                        // Only a configured key asks for its animation. A "bee" without
                        // "attackFar" may lack "attack_range", but once the key is there the
                        // animation must exist, whatever the key's value.
                        if (entry.count(key) && !data->findAnimation(anim))
                            problem(_enemies[k], anim, std::string("animation missing (") + file + " has " + key + ")");
                    }
                }
            } catch (const engine::ContentError& e) {
                _report.problem(file, e.key(), e.what());
            }
            return;
        }
    }

    // Scenery spawners of the zones name a skeleton and the animation it loops.
    void collectSpawners(const engine::PropertyValue& v, std::vector<std::pair<std::string, std::string>>& out)
    {
        // Walks the whole tree, so spawners are found at any depth of maps and arrays, and values
        // of other types end the descent.
        if (v.getType() == engine::PropertyValue::Type::Map) {
            const auto& m = v.asMap();
            auto anim = m.find("anim");
            auto name = m.find("name");
            auto type = m.find("type");
            // A map counts as a spawner if it has both "name" and "anim" and its "type" is absent
            // or false.
            if (anim != m.end() && name != m.end() && (type == m.end() || !type->second.asBool()))
                out.emplace_back(name->second.asString(), anim->second.asString());
            // The children are searched even when the map itself was taken, so spawners nested
            // inside another are collected too.
            for (const auto& [k, child] : m) collectSpawners(child, out);
        } else if (v.getType() == engine::PropertyValue::Type::Vector) {
            for (const auto& child : v.asVector()) collectSpawners(child, out);
        }
    }

    // Collects all spawners first and checks them afterwards. If the file raises an error, nothing
    // collected so far is checked.
    void checkZoneSpawners()
    {
        const std::string file = "configs/zones/zones.plist";
        auto text = readFile(_root / file);
        if (!text) return;
        std::vector<std::pair<std::string, std::string>> spawners;
        try {
            collectSpawners(engine::parsePropertyList(*text, file), spawners);
        } catch (const engine::ContentError& e) {
            _report.problem(file, e.key(), e.what());
            return;
        }
        for (const auto& [name, anim] : spawners) {
            // This may be the first request for a skeleton that is neither required nor in the
            // parameter table, in which case load() also reports its missing or broken files.
            auto data = load(name);
            if (data && !data->findAnimation(anim)) problem(name, anim, "animation missing (" + file + " spawns it)");
        }
    }

    std::filesystem::path _root;
    // Held by reference, so the report must outlive this object.
    Report& _report;
    std::map<std::string, SkelParam> _params;
    // Cache of load(): the JSON model by skeleton name, or null for one that could not be loaded.
    std::map<std::string, std::shared_ptr<const SkeletonData>> _loaded;
    // Skeleton name, then animation name, to the rises counted at 60 frames per second; written by
    // checkEdges and read through edges().
    std::map<std::string, std::map<std::string, int>> _edges;
    // Names that some entry with BodyBox asks for and that loaded; only for these must the body
    // box stay up.
    std::set<std::string> _hittable;
};

}  // namespace

// Each call builds a new SkeletonCheck, so no cached skeletons or counts pass from one run to the
// next.
VELLMOOR_CONTENT_CHECK("skeletons",
                       [](const CheckContext& context, Report& report) { SkeletonCheck(context, report).run(); });
