// Scenery coverage: the sky and the far layer of every zone's backdrop cover
// the whole view wherever the camera can go in every stage of the zone, so
// that no unpainted strip ever opens behind the fight.
//
// The backdrop is built as the battle builds it (BattleBackground): layer j of
// L scrolls with the ratio j / (L - 1); the sky (layer 0) is one chunk centred
// on the view when it is wider than the view, the
// other layers repeat chunks from BattleBackground::_otherLayersStart while x
// is below the stage length. In a stage of n fight points the camera's left
// edge goes from the view's look before the first fight point (-160) to
// n x 1600 plus the view's margin past the last fight point (the button
// cluster's width) minus the view's width, so a layer of ratio r shows its
// own coordinates [r c, r c + view width] for c in that range.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ContentError.h"
#include "engine/base/PropertyValue.h"
#include "engine/io/PropertyList.h"
#include "engine/sprites/SheetStrings.h"
#include "game/battle/BattleBackground.h"
#include "game/battle/StageManager.h"
#include "tools/content/checker/Check.h"

namespace {

namespace fs = std::filesystem;
using content::CheckContext;
using content::Report;
using engine::PropertyValue;
using Type = engine::PropertyValue::Type;

// The design view every screen fits (the battle's window size).
constexpr float _viewWidth = 1280.0f;
constexpr float _viewHeight = 720.0f;
constexpr float _chunkScale = 2.0f;
const char* const _zonesFile = "configs/zones/zones.plist";

std::optional<PropertyValue> readPlist(const fs::path& root, const std::string& rel)
{
    std::ifstream in(root / rel, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return engine::parsePropertyList(text, rel);
    } catch (const engine::ContentError&) {
        return std::nullopt;  // the asset and battle-data checks report unreadable files
    }
}

const PropertyValue* member(const PropertyValue& v, const std::string& key)
{
    if (v.getType() != Type::Map) return nullptr;
    auto it = v.asMap().find(key);
    return it == v.asMap().end() ? nullptr : &it->second;
}

// Frame sizes (width, height in texels) of a zone's sheet.
std::map<std::string, std::pair<float, float>> frameSizes(const PropertyValue& sheet)
{
    std::map<std::string, std::pair<float, float>> out;
    const PropertyValue* frames = member(sheet, "frames");
    if (!frames || frames->getType() != Type::Map) return out;
    for (const auto& [name, entry] : frames->asMap()) {
        const PropertyValue* frame = member(entry, "frame");
        if (!frame || frame->getType() != Type::String) continue;
        if (auto rect = engine::detail::parseRectString(frame->asString())) out[name] = {rect->width, rect->height};
    }
    return out;
}

struct Span {
    float left = 0.0f;
    float right = 0.0f;
    float height = 0.0f;  // smallest sprite height of the layer, in view units
};

// The stretch of one layer the chunks cover without a gap, or nullopt when a
// frame is unknown (reported by the asset checks).
std::optional<Span> layerSpan(const std::string& layer, int j, float length,
                              const std::map<std::string, std::pair<float, float>>& sizes)
{
    std::vector<vellmoor::BattleBackground::LayerToken> tokens;
    try {
        tokens = vellmoor::BattleBackground::parseLayer(layer);
    } catch (const engine::ContentError&) {
        return std::nullopt;
    }
    if (tokens.empty()) return std::nullopt;
    // One chunk: the union of its sprites from the chunk's origin; a gap between them breaks it.
    std::vector<std::pair<float, float>> pieces;
    float lowest = 1e9f;
    for (const auto& token : tokens) {
        auto it = sizes.find(token.frame);
        if (it == sizes.end()) return std::nullopt;
        const float x = tokens.size() == 1 ? 0.0f : static_cast<float>(token.x);
        pieces.push_back({x * _chunkScale, (x + it->second.first) * _chunkScale});
        lowest = std::min(lowest, it->second.second * _chunkScale);
    }
    std::sort(pieces.begin(), pieces.end());
    float solid = pieces.front().first > 0.0f ? 0.0f : pieces.front().second;
    for (const auto& p : pieces)
        if (p.first <= solid) solid = std::max(solid, p.second);
    float advance = 0.0f;
    for (const auto& p : pieces) advance = std::max(advance, static_cast<float>(static_cast<int>(p.second)));
    if (advance <= 0.0f) return std::nullopt;
    Span span;
    span.height = lowest;
    // The sky is centred on the view when it is wider than it.
    span.left = j == 0 ? std::min(0.0f, (_viewWidth - advance) * 0.5f) : vellmoor::BattleBackground::_otherLayersStart;
    if (pieces.front().first > 0.0f || solid + 0.5f < advance) {
        // A chunk with a hole covers only up to its hole, once.
        span.right = span.left + (pieces.front().first > 0.0f ? 0.0f : solid);
        return span;
    }
    float x = span.left;
    do {
        x += advance;
    } while (j != 0 && x < length);
    span.right = x;
    return span;
}

void checkScenery(const CheckContext& context, Report& report)
{
    const auto zones = readPlist(context.root, _zonesFile);
    if (!zones || zones->getType() != Type::Vector) return;
    int checked = 0;
    for (std::size_t z = 0; z < zones->asVector().size(); ++z) {
        const PropertyValue& zone = zones->asVector()[z];
        const PropertyValue* name = member(zone, "name");
        const PropertyValue* layers = member(zone, "layers");
        const PropertyValue* numStage = member(zone, "numStage");
        if (!name || name->getType() != Type::String || !layers || layers->getType() != Type::Vector) continue;
        const std::string zoneName = name->asString();
        const auto sheet = readPlist(context.root, "images/" + zoneName + ".plist");
        if (!sheet) continue;
        const auto sizes = frameSizes(*sheet);
        const int stages = numStage && numStage->getType() == Type::Integer ? numStage->asInt() : 0;
        for (int s = 0; s < stages; ++s) {
            char rel[256];
            std::snprintf(rel, sizeof rel, vellmoor::StageManager::_stageFileFormat, zoneName.c_str(), s + 1);
            const auto stage = readPlist(context.root, rel);
            if (!stage) continue;
            const PropertyValue* fps = member(*stage, "fightPoints");
            if (!fps || fps->getType() != Type::Vector) continue;
            const int n = static_cast<int>(fps->asVector().size());
            const std::size_t set = static_cast<std::size_t>(vellmoor::BattleBackground::layerSetFor(s));
            if (set >= layers->asVector().size() || layers->asVector()[set].getType() != Type::Vector) continue;
            const auto& list = layers->asVector()[set].asVector();
            const float length = static_cast<float>(n) * vellmoor::StageManager::_fightPointLength +
                                 vellmoor::BattleBackground::_viewMargin;
            const float cameraMin = -vellmoor::BattleBackground::_viewBehind;
            const float cameraMax = std::max(0.0f, length - _viewWidth);
            const std::size_t count = list.size();
            // The sky and the far layer must cover everything; nearer layers may leave the sky showing.
            for (std::size_t j = 0; j < std::min<std::size_t>(count, 2); ++j) {
                if (list[j].getType() != Type::String) continue;
                const auto span = layerSpan(list[j].asString(), static_cast<int>(j), length, sizes);
                if (!span) continue;
                ++checked;
                const float ratio = count > 1 ? static_cast<float>(j) / static_cast<float>(count - 1) : 0.0f;
                const float from = ratio * cameraMin;
                const float need = ratio * cameraMax + _viewWidth;
                const std::string where = zoneName + ".layers[" + std::to_string(set) + "][" + std::to_string(j) + "]";
                const std::string what = std::string(j == 0 ? "sky" : "far layer") + " \"" + list[j].asString() +
                                         "\" in stage " + std::to_string(s + 1) + " (" + std::to_string(n) +
                                         " fight point(s))";
                if (span->left > from || span->right < need)
                    report.problem(_zonesFile, where,
                                   what + " covers " + std::to_string(static_cast<int>(span->left)) + " to " +
                                       std::to_string(static_cast<int>(span->right)) + " but the view reaches " +
                                       std::to_string(static_cast<int>(from)) + " to " +
                                       std::to_string(static_cast<int>(need)));
                if (j == 0 && span->height < _viewHeight)
                    report.problem(_zonesFile, where,
                                   what + " is " + std::to_string(static_cast<int>(span->height)) + " high, the view " +
                                       std::to_string(static_cast<int>(_viewHeight)));
            }
        }
    }
    report.note("scenery: " + std::to_string(checked) + " sky and far layers cover their camera range");
}

}  // namespace

VELLMOOR_CONTENT_CHECK("scenery coverage", checkScenery);
