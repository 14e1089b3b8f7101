#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ui/UIScene.h"

namespace engine {
class Node;
}

namespace vellmoor {

// The screen descriptions of "scenes.plist", read once, and the building of a
// screen's nodes from them.
class UIManager {
public:
    static constexpr const char* _fileName = "scenes.plist";

    static UIManager& getInstance();
    // Drops the singleton (a fresh boot in the same process, tests).
    static void reset();

    // Reads "scenes.plist" unless scenes are loaded. A scene without "name"
    // or "elements", or an element without "type", throws
    // engine::ContentError naming the file and the key (nothing is kept then).
    void load();
    // Drops every scene and element.
    void unload();
    // Builds the named scene's nodes under parent; nothing without a parent
    // or for a name the file does not have.
    void loadScene(const std::string& name, engine::Node* parent);

    // The scene of that name, or nullptr.
    const UIScene* getScene(const std::string& name) const;
    const std::vector<std::unique_ptr<UIScene>>& getScenes() const { return _scenes; }

private:
    UIManager() = default;

    std::vector<std::unique_ptr<UIScene>> _scenes;

    static std::unique_ptr<UIManager> _instance;
};

}  // namespace vellmoor
