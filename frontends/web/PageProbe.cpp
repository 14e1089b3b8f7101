/*
 * Answers questions from JavaScript about the running game with small JSON strings. describe
 * gathers the state from the game's singletons, while locate finds a shown node by name and
 * converts its middle from design coordinates to buffer pixels and then to CSS pixels. Both read
 * the shared Frame, whose mapping and pixel ratio must come from the latest drawn frame for
 * positions to be right. The two exported C functions wrap them and keep the returned text alive.
 */
#include "frontends/web/PageProbe.h"

#include <emscripten.h>

#include <cstdio>
#include <typeinfo>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/actors/player/Player.h"
#include "game/battle/GameLayer.h"
#include "game/progression/SaveManager.h"
#include "game/progression/Wallet.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/LayerManager.h"

namespace web {

namespace {

// A node counts as shown when it and all its ancestors are visible; one hidden parent is enough to
// hide it.
bool shownInTree(const engine::Node* node)
{
    for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// Looks at the direct children before going deeper, so a direct child wins over a deeper node of
// the same name. The root's own name is not compared, and a hidden root ends the search of its
// whole subtree.
engine::Node* findIn(engine::Node* root, const std::string& name)
{
    if (root == nullptr || !root->isVisible()) return nullptr;
    for (const auto& child : root->getChildren()) {
        if (child->getName() == name && shownInTree(child.get())) return child.get();
    }
    for (const auto& child : root->getChildren()) {
        if (engine::Node* found = findIn(child.get(), name)) return found;
    }
    return nullptr;
}

// Quotes and backslashes are escaped, control characters are dropped. The unsigned cast keeps the
// bytes of UTF-8 text, which would be negative where char is signed.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

std::string number(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

}  // namespace

namespace PageProbe {

Frame& frame()
{
    static Frame shared;
    return shared;
}

// The path is split at its first slash: for "A/B", A is found by the same rules as a plain name,
// and B is then searched below it.
engine::Node* findShown(const std::string& path)
{
    const auto slash = path.find('/');
    if (slash != std::string::npos) {
        engine::Node* outer = findShown(path.substr(0, slash));
        return outer ? findIn(outer, path.substr(slash + 1)) : nullptr;
    }
    const std::vector<vellmoor::BaseLayer*> layers = vellmoor::LayerManager::getInstance().getLayers();
    // Walks the layer list from its back, so the last match in the list is the one returned.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if ((*it)->getName() == path && shownInTree(*it)) return *it;
        if (engine::Node* found = findIn(*it, path)) return found;
    }
    if (engine::Scene* scene = engine::Director::getInstance().getRunningScene()) {
        for (const auto& child : scene->getChildren()) {
            // Base layers are left to the loop above; this one covers the scene's other children.
            if (dynamic_cast<vellmoor::BaseLayer*>(child.get()) != nullptr) continue;
            if (child->getName() == path && shownInTree(child.get())) return child.get();
            if (engine::Node* found = findIn(child.get(), path)) return found;
        }
    }
    return nullptr;
}

std::string describe()
{
    const Frame& f = frame();
    std::string out = "{\"frames\":" + std::to_string(f.frames) + ",\"running\":" + (f.running ? "true" : "false");
    vellmoor::BaseLayer* top = vellmoor::LayerManager::getInstance().getTopLayer();
    out += ",\"top\":" + quoted(top ? top->getName() : "");
    out += ",\"gold\":" + std::to_string(vellmoor::Wallet::gold());
    int stars = 0;
    // Every zone the save knows of (the stage manager loads its zones later than the start screen).
    // (zones past the last give no stars).
    for (unsigned zone = 0; zone < 64; ++zone) {
        for (int s : vellmoor::SaveManager::getInstance().getZoneStars(zone)) stars += s;
    }
    out += ",\"stars\":" + std::to_string(stars);
    // The cast gives null both for another kind of screen and for no screen, so "hero" is missing
    // from the answer then.
    if (auto* battle = dynamic_cast<vellmoor::GameLayer*>(top)) {
        if (vellmoor::Player* hero = battle->getModel().getHero()) {
            const auto* state = hero->getStateMachine().getCurrentState();
            // The state is the type name as the compiler spells it, not a display name.
            out += ",\"hero\":{\"x\":" + number(hero->getPosition().x) + ",\"y\":" + number(hero->getPosition().y) +
                   ",\"state\":" + quoted(state ? typeid(*state).name() : "") + "}";
        }
    }
    return out + "}";
}

std::string locate(const std::string& path)
{
    engine::Node* node = findShown(path);
    if (node == nullptr) return "{\"found\":false}";
    const engine::Size size = node->getContentSize();
    const engine::Vector2 middle = node->convertToWorldSpace(engine::Vector2(size.width / 2, size.height / 2));
    const Frame& f = frame();
    const engine::Vector2 pixel = f.mapping.toPixel(middle);
    // With 2 buffer pixels per CSS pixel, a middle at pixel 600 is reported as 300.
    return "{\"found\":true,\"x\":" + number(pixel.x / f.pixelsPerCssPixel) +
           ",\"y\":" + number(pixel.y / f.pixelsPerCssPixel) + "}";
}

}  // namespace PageProbe

}  // namespace web

extern "C" {

// The text is static because the pointer must outlive the call; it stays valid until the next call
// of this function.
EMSCRIPTEN_KEEPALIVE const char* vellmoor_probe()
{
    static std::string text;
    text = web::PageProbe::describe();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* vellmoor_find(const char* path)
{
    static std::string text;
    text = web::PageProbe::locate(path ? path : "");
    return text.c_str();
}
}
