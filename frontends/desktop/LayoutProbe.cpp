/*
 * Walks the visible scene tree and turns labels, buttons, pictures and skeletons into flat records
 * with pixel boxes, for a layout check to read. Walker carries the clip area, the nearest
 * enclosing entry and the screen index down by value, so siblings do not disturb each other, while
 * entries grow in one shared list. An entry's id is its position in that list, so a container's id
 * is smaller than the ids of what it holds. Skeletons are measured by probeScene, and writeLayout
 * prints the finished list one line per entry.
 */
#include "frontends/desktop/LayoutProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/skeleton/SkeletonNode.h"

#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "frontends/desktop/ScreenProbe.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/LayerManager.h"

namespace desktop {

namespace {

struct PixelBox {
    float x0, y0, x1, y1;
};

// The axis-aligned pixel box around the node's content rectangle. All four corners are mapped
// because a rotated or mirrored node can have any of them outermost.
PixelBox boxOf(const engine::Node& node, const FrameMapping& mapping)
{
    const engine::AffineTransform world = node.getNodeToWorldTransform();
    const engine::Size size = node.getContentSize();
    // The box starts inside out, so the first corner replaces all four sides.
    PixelBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const auto& corner : {engine::Vector2(0, 0), engine::Vector2(size.width, 0),
                               engine::Vector2(size.width, size.height), engine::Vector2(0, size.height)}) {
        const engine::Vector2 p = mapping.toPixel(world.apply(corner));
        box.x0 = std::min(box.x0, p.x);
        box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x);
        box.y1 = std::max(box.y1, p.y);
    }
    return box;
}

// The overlap of two boxes. Boxes that do not meet give zero width or height rather than a
// negative one: x ranges 0 to 10 and 20 to 30 first give x0 20, x1 10, and x1 is then raised to
// 20.
PixelBox intersect(const PixelBox& a, const PixelBox& b)
{
    PixelBox r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    if (r.x1 < r.x0) r.x1 = r.x0;
    if (r.y1 < r.y0) r.y1 = r.y0;
    return r;
}

struct Walker {
    const FrameMapping& mapping;
    std::vector<LayoutEntry> entries;
    std::vector<vellmoor::BaseLayer*> layers;

    // The new entry's id, or -1 for a thing of no size (a group node).
    int add(const char* kind, const engine::Node& node, const PixelBox& clip, int container, int layer,
            std::string text = {})
    {
        return addBox(kind, node, boxOf(node, mapping), clip, container, layer, std::move(text));
    }

    // Takes a ready-made box, for things whose content size is not their extent on screen, such as
    // skeletons. Coordinates are rounded, and the box is stored unclipped beside the clip area, so
    // a reader can tell a hidden part from a small thing.
    int addBox(const char* kind, const engine::Node& node, const PixelBox& box, const PixelBox& clip, int container,
               int layer, std::string text = {})
    {
        if (!(box.x1 > box.x0 && box.y1 > box.y0)) return -1;
        LayoutEntry e;
        e.kind = kind;
        e.id = static_cast<int>(entries.size());
        e.container = container;
        e.layer = layer;
        // layer must be -1 or a valid index into layers. Things outside the screen stack are not
        // popups.
        e.popup = layer >= 0 && layers[static_cast<std::size_t>(layer)]->isPopup();
        e.x = static_cast<int>(std::lround(box.x0));
        e.y = static_cast<int>(std::lround(box.y0));
        // The size is rounded from the exact difference, not from the rounded edges: 10.4 to 20.6
        // gives x 10 and width 10, though the right edge alone would round to 21.
        e.width = static_cast<int>(std::lround(box.x1 - box.x0));
        e.height = static_cast<int>(std::lround(box.y1 - box.y0));
        e.clipX = static_cast<int>(std::lround(clip.x0));
        e.clipY = static_cast<int>(std::lround(clip.y0));
        e.clipWidth = static_cast<int>(std::lround(clip.x1 - clip.x0));
        e.clipHeight = static_cast<int>(std::lround(clip.y1 - clip.y0));
        e.name = node.getName().empty() ? "-" : node.getName();
        // The name is a single column in the written line, so a blank would shift those after it.
        // The text comes last and needs only its line breaks removed.
        std::replace(e.name.begin(), e.name.end(), ' ', '_');
        std::replace(text.begin(), text.end(), '\n', ' ');
        e.text = std::move(text);
        entries.push_back(std::move(e));
        return entries.back().id;
    }

    // In drawing order, each thing before its children (a button's pictures
    // and title are its children, some below it).
    void walk(engine::Node& node, PixelBox clip, int container, int layer, bool inPicture)
    {
        // A hidden node hides its whole subtree, so nothing below it is visited.
        if (!node.isVisible()) return;
        // A layer that is not in the manager's stack keeps the index inherited from its parent.
        if (auto* screen = dynamic_cast<vellmoor::BaseLayer*>(&node)) {
            const auto found = std::find(layers.begin(), layers.end(), screen);
            if (found != layers.end()) layer = static_cast<int>(found - layers.begin());
        }
        // Children lie in this node if it gets an entry as a button or picture, otherwise in
        // whatever holds this node. Labels and skeletons do not become containers.
        int own = container;
        if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
            add("label", node, clip, container, layer, label->getString());
        } else if (dynamic_cast<const engine::Button*>(&node) != nullptr) {
            if (const int id = add("button", node, clip, container, layer); id >= 0) own = id;
            // Sprites below a button are parts of its look and get no entries of their own. Image
            // views and labels inside it still do.
            inPicture = true;
        } else if (dynamic_cast<const engine::ImageView*>(&node) != nullptr ||
                   (!inPicture && dynamic_cast<const engine::Sprite*>(&node) != nullptr)) {
            if (const int id = add("image", node, clip, container, layer); id >= 0) {
                own = id;
                inPicture = true;
            }
        } else if (dynamic_cast<const engine::SkeletonNode*>(&node) != nullptr) {
            // Its body (or the extent of its parts), as the screenshot probe has it.
            for (const ProbeEntry& part : probeScene(node, mapping, {}, {}, false)) {
                // Only the first skeleton entry counts. The probe may also return a figure entry
                // for the full extent, which is skipped here. Colours are switched off since a
                // layout has no use for them.
                if (part.kind != "skeleton") continue;
                addBox("skeleton", node,
                       PixelBox{static_cast<float>(part.x), static_cast<float>(part.y),
                                static_cast<float>(part.x + part.width), static_cast<float>(part.y + part.height)},
                       clip, container, layer);
                break;
            }
        }
        // A list shows its items only inside its own box.
        if (const auto* widget = dynamic_cast<const engine::Widget*>(&node); widget && widget->isClippingChildren()) {
            // Narrowed only after the node's own entry was added, so a list is recorded with its
            // ancestors' clip and its children with the list's as well.
            clip = intersect(clip, boxOf(node, mapping));
        }
        std::vector<engine::Node*> children;
        for (const auto& child : node.getChildren()) children.push_back(child.get());
        // The sort must be stable: children of equal z-order keep their order in the tree, and ids
        // follow the result.
        std::stable_sort(children.begin(), children.end(), [](const engine::Node* a, const engine::Node* b) {
            return a->getLocalZOrder() < b->getLocalZOrder();
        });
        for (engine::Node* child : children) walk(*child, clip, own, layer, inPicture);
    }
};

}  // namespace

std::vector<LayoutEntry> probeLayout(engine::Node& root, const FrameMapping& mapping, int outputWidth, int outputHeight)
{
    // The layer stack is copied once, so the indices keep their meaning for the whole walk.
    Walker walker{mapping, {}, vellmoor::LayerManager::getInstance().getLayers()};
    walker.walk(root, PixelBox{0.0f, 0.0f, static_cast<float>(outputWidth), static_cast<float>(outputHeight)}, -1, -1,
                false);
    // A member of a local object is not moved implicitly on return, so without std::move the list
    // would be copied.
    return std::move(walker.entries);
}

bool writeLayout(const std::string& path, const std::vector<LayoutEntry>& entries)
{
    // The handle closes the file on every return path; a null handle is not passed to fclose.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "w"), &std::fclose);
    if (!file) return false;
    for (const LayoutEntry& e : entries) {
        std::fprintf(file.get(), "%s %d %d %d %d %d %d %d %d %d %d %d %d %s %s\n", e.kind.c_str(), e.id, e.container,
                     e.layer, e.popup ? 1 : 0, e.x, e.y, e.width, e.height, e.clipX, e.clipY, e.clipWidth, e.clipHeight,
                     e.name.c_str(), e.text.c_str());
    }
    return std::fflush(file.get()) == 0;
}

}  // namespace desktop
