#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace engine {
class Node;
class Sprite;
class Widget;
}  // namespace engine

namespace vellmoor {

// The costume tab of the common bar: the current hero in the costume under
// the cursor, a strip of its three costumes, stat bars comparing that
// costume with the one worn, and the buttons to wear an owned costume or buy
// a locked one with gems.
class CostumeLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "Costume";
    // Three slots fill the strip: the chosen costume in the middle, whole neighbours at its sides.
    static constexpr float _itemWidth = 143.0f;
    // An item's frame, picture and name are drawn at this scale: the frame
    // then fills its slot, and stays inside the strip.
    static constexpr float _pictureScale = 0.64f;
    static constexpr int _costumeCount = 3;

    static engine::RefPtr<CostumeLayer> create();

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return false; }
    bool init() override;
    void onBackPressed() override;

    engine::RefPtr<engine::Widget> addItem(int index, const std::string& image, bool owned, bool worn);
    void onItemSelected(int index);
    void showMoreLess(int diff, engine::Sprite* moreBar, engine::Sprite* lessBar, engine::Node* text, float moreX,
                      float lessX, float width);
    // The buttons: true when the costume was worn or bought.
    bool wearSelected();
    bool buySelected();

    int getSelectedIndex() const { return _selected; }

private:
    friend class BaseLayer;
    CostumeLayer() = default;
    void onListEvent(int type);
    void refreshMarks();

    int _selected = -1;
};

}  // namespace vellmoor
