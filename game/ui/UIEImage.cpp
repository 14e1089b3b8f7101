/*
 * Builds an image widget in two steps: load settles the file name, falling back on the element's
 * name, and getNode resolves it and applies size and tint, starting from an empty widget when no
 * image is found.
 */
#include "game/ui/UIEImage.h"

#include "engine/ui/ImageView.h"
#include "game/services/Utils.h"
#include "game/ui/UIImageSource.h"

namespace vellmoor {

void UIEImage::load(const engine::PropertyMap& map)
{
    UIElement::load(map);
    fileName = Utils::getString(map, "fileName", name);
}

engine::RefPtr<engine::Node> UIEImage::getNode()
{
    const UIImageSource source = UIImageSource::resolve(fileName);
    engine::RefPtr<engine::ImageView> image =
        source.exists() ? engine::ImageView::create(source.name, source.type) : engine::ImageView::create();
    if (!image) return nullptr;
    if (size.width > 0.0f && size.height > 0.0f) {
        image->setScale9Enabled(true);
        image->setContentSize(size);
    }
    image->setColor(color);
    return image;
}

}  // namespace vellmoor
