#pragma once

#include <string>

#include "engine/base/BoxRect.h"
#include "engine/scene/Node.h"
#include "engine/sprites/SpriteFrame.h"

namespace engine {

// A nine-slice image: the corners keep their size, the edges stretch along
// one axis and the centre along both, to fill the preferred (content) size.
// Cap insets give the centre piece in texels of the frame, from its top-left
// corner; an empty rect means the middle third each way. When the preferred
// size is smaller than the corners, the corners shrink to fit.
class Scale9Sprite : public Node {
public:
    static RefPtr<Scale9Sprite> create();
    // nullptr when the image or frame is missing.
    static RefPtr<Scale9Sprite> create(const std::string& file, const BoxRect& capInsets = BoxRect());
    static RefPtr<Scale9Sprite> createWithSpriteFrameName(const std::string& name,
                                                          const BoxRect& capInsets = BoxRect());
    static RefPtr<Scale9Sprite> createWithSpriteFrame(SpriteFrame* frame, const BoxRect& capInsets = BoxRect());

    bool init() override;

    // Keeps the preferred size when one was set, else takes the frame's size.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    void setCapInsets(const BoxRect& insets) { _capInsets = insets; }
    const BoxRect& getCapInsets() const { return _capInsets; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    // The frame's own size.
    Size getOriginalSize() const;
    // Off: the whole picture stretched as one quad.
    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    Scale9Sprite() = default;

private:
    RefPtr<SpriteFrame> _frame;
    BoxRect _capInsets;
    bool _scale9Enabled = true;
};

}  // namespace engine
