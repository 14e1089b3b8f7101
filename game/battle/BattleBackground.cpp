/*
 * Turns a zone's record into two node trees for a battle: a parallax background of tiled layers
 * with one particle emitter, and a holder of ambient objects. Each layer's text is parsed into
 * frame names with offsets, built as a double-sized chunk and, except for the sky, repeated until
 * it covers the field. Ambient objects become either emitters in a parallax node of their own or
 * endless actions that keep spawning skeletons, which later remove themselves. Malformed layers
 * and ranges and missing frames throw ContentError while the trees are built, whereas an
 * unreadable colour falls back to white.
 */
#include "game/battle/BattleBackground.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/ContentError.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "game/battle/NumberPair.h"
#include "game/battle/StageManager.h"
#include "game/battle/Zone.h"
#include "game/services/SkeletonManager.h"
#include "game/services/StrictReader.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

// Applied to the chunk nodes, so widths measured on sprites must be multiplied by it before they
// are compared with window or field lengths.
constexpr float _chunkScale = 2.0f;
constexpr float _emitterLowY = -50.0f;
constexpr float _ambientMargin = 100.0f;
constexpr float _mirroredTravel = 2400.0f;
// How far below mid-height a moving object without a yRange travels: in a window 720 high, 360 -
// 160 = 200.
constexpr float _groundOffset = 160.0f;

// What one skeleton spawner needs when it fires.
struct AmbientSpawner {
    std::string name;
    std::string anim;
    float scale = 1.0f;
    bool isMove = false;
    // Design units per second; must be above zero when isMove is set, since the travel time is a
    // division by it.
    int speed = 0;
    // Read for moving objects only: 0 travels from right to left, any other value from left to
    // right with the skeleton mirrored.
    int direction = 0;
    // The x range places objects that stay put, as an offset from the fight area's left edge;
    // moving ones ignore it.
    bool hasXRange = false;
    int xFrom = 0;
    int xTo = 0;
    // The y range is the height of moving objects; those that stay put hang from the window's top
    // and ignore it.
    bool hasYRange = false;
    int yFrom = 0;
    int yTo = 0;
};

// A "from<c>to" range of numbers truncated to integers; false when text is empty.
bool readRange(const std::string& text, const std::string& key, int& from, int& to)
{
    // An absent range is no error: from and to keep their values, and the false result ends up in
    // hasXRange or hasYRange.
    if (text.empty()) return false;
    const auto pair = NumberPair::parse(text, false);
    if (!pair) throw engine::ContentError(StageManager::_zonesFile, key, "malformed range \"" + text + "\"");
    from = static_cast<int>(pair->first);
    to = static_cast<int>(pair->second);
    return true;
}

// Runs each time a spawner's delay is over, long after the layer was built. The fight area is read
// here and not captured, so objects appear around the part of the field being fought over at that
// moment.
void spawnAmbient(engine::Node* holder, const AmbientSpawner& spawner)
{
    engine::RefPtr<engine::SkeletonNode> skeleton = SkeletonManager::getInstance().newSkeleton(spawner.name, 0);
    if (!skeleton) return;
    // Looped so that a moving object stays animated for its whole trip; one that stays put is
    // removed by its listener at the end of the first round.
    engine::TrackEntry* entry = skeleton->setAnimation(0, spawner.anim, true);
    skeleton->setScale(spawner.scale);
    holder->addChild(skeleton.get());
    const StageManager& stages = StageManager::getInstance();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    engine::Random& random = engine::Random::shared();
    if (spawner.isMove) {
        float start = 0.0f;
        float end = 0.0f;
        if (spawner.direction == 0) {
            // Both ends lie a margin outside the fight area, so the object enters and leaves
            // beyond its edges.
            start = stages.getFightAreaRight() + _ambientMargin;
            end = stages.getFightAreaRight() - StageManager::_fightPointLength - _ambientMargin;
        } else {
            skeleton->setSkewY(180.0f);
            start = stages.getFightAreaLeft() - _ambientMargin;
            end = stages.getFightAreaLeft() + _mirroredTravel;
        }
        const float y = spawner.hasYRange ? static_cast<float>(random.nextInt(spawner.yFrom, spawner.yTo))
                                          : static_cast<float>(static_cast<int>(win.height * 0.5f - _groundOffset));
        skeleton->setPosition(start, y);
        // Time from distance keeps the speed equal in both directions: the mirrored trip is 100 +
        // 2400 = 2500 units, which at speed 100 takes 25 seconds.
        const float duration = std::fabs(start - end) / static_cast<float>(spawner.speed);
        skeleton->runAction(engine::Sequence::create(
            {engine::MoveTo::create(duration, {end, y}).get(), engine::RemoveSelf::create().get()}));
        return;
    }
    const float offset = spawner.hasXRange ? static_cast<float>(random.nextInt(spawner.xFrom, spawner.xTo)) : 0.0f;
    skeleton->setPosition(stages.getFightAreaLeft() + offset, win.height);
    // Without a track entry no completion would ever be reported and the skeleton would stay for
    // good, so it goes at once.
    if (entry == nullptr) {
        skeleton->removeFromParent();
        return;
    }
    engine::SkeletonNode* raw = skeleton.get();
    entry->setCompleteListener([raw](engine::TrackEntry*) {
        // The animation loops, so completion may be reported again; the parent check keeps a
        // skeleton already taken out from being removed twice.
        if (raw->getParent() != nullptr) raw->removeFromParent();
    });
}

}  // namespace

// Stages 0 to 3 use set 0 and stage 9 uses set 2; everything else, negative indices included, uses
// set 1. The zone must have the chosen set, which createBackground checks.
int BattleBackground::layerSetFor(int stageIndex)
{
    if (stageIndex >= 0 && stageIndex <= 3) return 0;
    if (stageIndex == 9) return 2;
    return 1;
}

// Reads comma-separated tokens made of a number, one joining character of any kind and a frame
// name: "512_hill" gives x 512 and frame "hill". The name ends at the first whitespace, and
// whatever follows it is dropped.
std::vector<BattleBackground::LayerToken> BattleBackground::parseLayer(const std::string& text)
{
    std::vector<LayerToken> tokens;
    for (const std::string& piece : Utils::parseString(text, ',')) {
        LayerToken token;
        const char* begin = piece.data();
        const char* end = begin + piece.size();
        const auto result = std::from_chars(begin, end, token.x);
        // A number that reaches the end of the piece has no joining character after it; refusing
        // it here also keeps the step over that character inside the text.
        if (result.ec != std::errc() || result.ptr == end) {
            throw engine::ContentError(StageManager::_zonesFile, "layers", "malformed layer token \"" + piece + "\"");
        }
        const char* name = result.ptr + 1;  // skip the joining character
        const char* stop = std::find_if(name, end, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
        token.frame.assign(name, stop);
        if (token.frame.empty()) {
            throw engine::ContentError(StageManager::_zonesFile, "layers",
                                       "layer token without a frame \"" + piece + "\"");
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Takes exactly six hex digits without a prefix: "FF8000" gives 255, 128, 0. Anything else gives
// white, which leaves a sprite's own colours unchanged, instead of stopping the battle from
// loading.
engine::ColorRGB BattleBackground::parseColor(const std::string& text)
{
    const engine::ColorRGB white(255, 255, 255);
    if (text.size() != 6) return white;
    unsigned value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Parsing must use up all six characters; otherwise "12345G" would pass as 0x12345.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return white;
    return engine::ColorRGB(static_cast<std::uint8_t>((value >> 16) & 0xFF),
                            static_cast<std::uint8_t>((value >> 8) & 0xFF), static_cast<std::uint8_t>(value & 0xFF));
}

// Both bounds are inclusive, and an upper bound of 0 means no upper bound: 2 and 5 match stages 2
// to 5, while 4 and 0 match stage 4 and all later ones. Empty text matches every stage.
bool BattleBackground::isUsedAtStage(const std::string& fromStage, int stageIndex)
{
    if (fromStage.empty()) return true;
    const auto pair = NumberPair::parse(fromStage, true);
    if (!pair) throw engine::ContentError(StageManager::_zonesFile, "fromStage", "malformed \"" + fromStage + "\"");
    const int from = static_cast<int>(pair->first);
    const int to = static_cast<int>(pair->second);
    return from <= stageIndex && (to == 0 || stageIndex <= to);
}

namespace {

// A zone may list fewer colours than there are difficulties, or leave one empty; both give white,
// so the sprites stay untinted.
engine::ColorRGB tintFor(const Zone& zone, int diffIndex)
{
    if (diffIndex < 0 || static_cast<std::size_t>(diffIndex) >= zone.colors.size())
        return engine::ColorRGB(255, 255, 255);
    const std::string& colour = zone.colors[static_cast<std::size_t>(diffIndex)];
    return colour.empty() ? engine::ColorRGB(255, 255, 255) : BattleBackground::parseColor(colour);
}

// The zone's particle emitter, fixed on screen, before the nearest layer j.
void addEmitter(engine::ParallaxNode& parallax, const Zone& zone, int j, const engine::Size& win)
{
    engine::RefPtr<engine::ParticleSystem> emitter = engine::ParticleSystem::create("particle-" + zone.name + ".plist");
    emitter->setDuration(-1.0f);
    emitter->setName(BattleBackground::_particleName);
    engine::Vector2 position;
    // Emitters with a positive angle sit at the bottom centre, below the edge unless the zone has
    // a single layer. The others are centred in the window and spread their particles over its
    // size.
    if (emitter->getAngle() > 0.0f) {
        position = {win.width * 0.5f, j == 0 ? 0.0f : _emitterLowY};
    } else {
        emitter->setPosVar({win.width, win.height});
        position = {win.width * 0.5f, static_cast<float>(static_cast<int>(win.height * 0.5f))};
    }
    parallax.addChild(emitter.get(), j, {0.0f, 0.0f}, position);
}

// Builds the chunks of the layers from the zone's sheet, every sprite tinted.
struct LayerBuilder {
    engine::ParallaxNode& parallax;
    const std::string& sheet;
    engine::ColorRGB tint;
    engine::Size win;

    engine::RefPtr<engine::Sprite> sprite(const std::string& frame) const
    {
        engine::RefPtr<engine::Sprite> made = engine::Sprite::createWithSpriteFrameName(frame);
        if (!made) throw engine::ContentError(sheet, frame, "no such sprite frame");
        // Anchored at the left edge and vertical middle, so a token's x is the sprite's left side
        // and all parts of a chunk share one centre line.
        made->setAnchorPoint({0.0f, 0.5f});
        made->setColor(tint);
        return made;
    }

    // The sky stays on screen, centred on it (it is wider than the window's
    // design width, for wider windows).
    float skyStart(const std::vector<BattleBackground::LayerToken>& tokens) const
    {
        float width = 0.0f;
        for (const BattleBackground::LayerToken& token : tokens) {
            // A lone token's x is ignored, as addChunk places it at 0 too; the two must agree or
            // the sky would be centred wrongly.
            const float at = tokens.size() == 1 ? 0.0f : static_cast<float>(token.x);
            width = std::max(width, (at + sprite(token.frame)->getContentSize().width) * _chunkScale);
        }
        // A sky 1600 wide in a window of 1280 starts at -160, hiding the same amount on each side.
        // One narrower than the window starts at 0, never further right.
        return std::min(0.0f, (win.width - width) * 0.5f);
    }

    // One chunk of layer j at x; how far the next one starts after it.
    float addChunk(const std::vector<BattleBackground::LayerToken>& tokens, int j, float ratio, float x) const
    {
        auto chunk = engine::Node::create();
        chunk->setScale(_chunkScale);
        parallax.addChild(chunk.get(), j, {ratio, ratio}, {x, win.height * 0.5f});
        if (tokens.size() == 1) {
            auto only = sprite(tokens.front().frame);
            only->setPosition(0.0f, 0.0f);
            chunk->addChild(only.get());
            // The caller adds this to x for the next chunk, so it has to be the scaled width.
            return only->getContentSize().width * _chunkScale;
        }
        int widest = 0;
        for (const BattleBackground::LayerToken& token : tokens) {
            auto part = sprite(token.frame);
            part->setPosition(static_cast<float>(token.x), 0.0f);
            chunk->addChild(part.get());
            // The chunk ends at the rightmost edge, whatever the order of the tokens: frames 500
            // wide at 0 and 600 give (600 + 500) * 2 = 2200. Gaps between tokens are part of the
            // chunk and repeat with it.
            const float right = (static_cast<float>(token.x) + part->getContentSize().width) * _chunkScale;
            widest = std::max(widest, static_cast<int>(right));
        }
        return static_cast<float>(widest);
    }

    // Layer j of count: the sky once, the others repeated up to length.
    void addLayer(const std::string& text, int j, int count, float length) const
    {
        // Spreads the ratios evenly from 0 for the sky to 1 for the nearest layer: four layers get
        // 0, 1/3, 2/3 and 1. A single layer gets 0, which also avoids dividing by zero.
        const float ratio = count > 1 ? static_cast<float>(j) / static_cast<float>(count - 1) : 0.0f;
        const std::vector<BattleBackground::LayerToken> tokens = BattleBackground::parseLayer(text);
        if (tokens.empty()) throw engine::ContentError(StageManager::_zonesFile, "layers", "an empty layer");
        float x = j == 0 ? skyStart(tokens) : BattleBackground::_otherLayersStart;
        // The test comes last so that every layer gets at least one chunk; the sky stops after
        // that one.
        do {
            const float advance = addChunk(tokens, j, ratio, x);
            if (advance <= 0.0f) break;  // a zero-width layer would never reach the end
            x += advance;
        } while (j != 0 && x < length);
    }
};

}  // namespace

engine::RefPtr<engine::ParallaxNode> BattleBackground::createBackground(const Zone& zone, int stageIndex, int diffIndex,
                                                                        int fightPointCount)
{
    const std::size_t set = static_cast<std::size_t>(layerSetFor(stageIndex));
    if (set >= zone.layerSets.size()) {
        throw engine::ContentError(StageManager::_zonesFile, "layers",
                                   "zone " + zone.name + " has no layer set " + std::to_string(set));
    }
    // Ordered from the farthest layer, the sky at index 0, to the nearest.
    const engine::PropertyVector& layers = zone.layerSets[set];
    const std::string sheet = zone.name + ".plist";
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // Must come before the first layer is built, because the builder finds its sprites by frame
    // name in this cache.
    frames.addSpriteFramesWithFile(sheet);
    // The sheet's frame list goes again however the building ends (the
    // sprites keep their textures).
    struct SheetGuard {
        engine::SpriteFrameCache& frames;
        const std::string& sheet;
        ~SheetGuard() { frames.removeSpriteFramesFromFile(sheet); }
    } guard{frames, sheet};

    const engine::Size win = engine::Director::getInstance().getWinSize();
    // The view looks up to _viewMargin past the last fight point's end (and a
    // wide window _sideBleed further).
    const float length =
        static_cast<float>(fightPointCount) * StageManager::_fightPointLength + _viewMargin + _sideBleed;
    auto parallax = engine::ParallaxNode::create();
    const LayerBuilder builder{*parallax, sheet, tintFor(zone, diffIndex), win};
    // With an empty list the loop never runs, and the result is a parallax node without chunks or
    // emitter.
    const int count = static_cast<int>(layers.size());
    for (int j = 0; j < count; ++j) {
        if (j == count - 1) addEmitter(*parallax, zone, j, win);
        builder.addLayer(layers[static_cast<std::size_t>(j)].asString(), j, count, length);
    }
    return parallax;
}

// The holder owns everything: emitters hang in its parallax child, while spawned skeletons become
// direct children and so take no parallax ratio.
engine::RefPtr<engine::Node> BattleBackground::createAnimObjectLayer(const Zone& zone, int stageIndex,
                                                                     int fightPointCount)
{
    auto holder = engine::Node::create();
    auto parallax = engine::ParallaxNode::create();
    parallax->setName(_parallaxName);
    holder->addChild(parallax.get());
    for (const engine::PropertyMap& object : zone.animObjects) {
        const StrictReader reader(object, StageManager::_zonesFile);
        const bool isParticle = Utils::getBool(object, "type", false);
        // Name and scale are read before the stage check, so they are read even from objects this
        // stage skips; the remaining keys are read only for objects in use.
        const std::string name = reader.getString("name");
        const float scale = reader.getFloat("scale");
        if (!isUsedAtStage(Utils::getString(object, "fromStage", ""), stageIndex)) continue;
        if (isParticle) {
            const std::string posText = reader.getString("pos");
            const auto pos = NumberPair::parse(posText, false);
            if (!pos) throw engine::ContentError(StageManager::_zonesFile, "pos", "malformed \"" + posText + "\"");
            const int loopX = Utils::getInt(object, "loopX", 0);
            const float ratio = Utils::getFloat(object, "parallaxRatio", 0.0f);
            const float x = static_cast<float>(pos->first);
            const float y = static_cast<float>(pos->second);
            auto addEmitter = [&](float at) {
                engine::RefPtr<engine::ParticleSystem> emitter = engine::ParticleSystem::create(name + ".plist");
                emitter->setDuration(-1.0f);
                emitter->setScale(scale);
                parallax->addChild(emitter.get(), 0, {ratio, ratio}, {at, y});
            };
            addEmitter(x);
            // The first emitter is already in place, so the copies start at k = 1, each loopX
            // further along. x has to be positive because it is a divisor below.
            if (loopX > 0 && x > 0.0f) {
                const int copies = fightPointCount * static_cast<int>(std::ceil(StageManager::_fightPointLength / x));
                for (int k = 1; k < copies; ++k) addEmitter(x + static_cast<float>(k * loopX));
            }
            continue;
        }
        AmbientSpawner spawner;
        spawner.name = name;
        spawner.scale = scale;
        spawner.anim = reader.getString("anim");
        const float delay = reader.getFloat("delay");
        spawner.isMove = Utils::getBool(object, "isMove", false);
        spawner.speed = Utils::getInt(object, "speed", 0);
        spawner.direction = Utils::getInt(object, "direction", 0);
        spawner.hasXRange = readRange(Utils::getString(object, "xRange", ""), "xRange", spawner.xFrom, spawner.xTo);
        spawner.hasYRange = readRange(Utils::getString(object, "yRange", ""), "yRange", spawner.yFrom, spawner.yTo);
        // Checked while building, because the division by speed happens only later, inside the
        // spawn callback.
        if (spawner.isMove && spawner.speed <= 0) {
            throw engine::ContentError(StageManager::_zonesFile, "speed", "a moving ambient object needs a speed");
        }
        // Looked up now so that a wrong name stops the loading; at spawn time a missing skeleton
        // is just skipped without a word.
        if (SkeletonManager::getInstance().findParam(name) == nullptr) {
            throw engine::ContentError(StageManager::_zonesFile, "name", "unknown ambient skeleton " + name);
        }
        engine::Node* raw = holder.get();
        // The delay comes first, so nothing appears at the very start. The next spawn does not
        // wait for the last object to go, so several may be out at once. The spawner is captured
        // by value because the local ends with this loop pass.
        holder->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::DelayTime::create(delay).get(),
                                      engine::CallFunc::create([raw, spawner] { spawnAmbient(raw, spawner); }).get()})
                .get()));
    }
    return holder;
}

}  // namespace vellmoor
