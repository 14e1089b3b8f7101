/*
 * Walks the node tree and outlines the bounding boxes attached to two named slots of each visible
 * skeleton. For each box the vertices are computed into a shared buffer, tested for size, moved to
 * world coordinates and drawn.
 */
#include "frontends/desktop/DebugBoxes.h"

#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonNode.h"

namespace desktop {

namespace {

struct BoxStyle {
    const char* slot;
    engine::ColorRGBA color;
};

constexpr BoxStyle _boxes[] = {
    {"body_box", engine::ColorRGBA(40, 255, 80, 255)},
    {"attack_box", engine::ColorRGBA(255, 50, 50, 255)},
};

// Shoelace formula, with the last corner joined to the first; a 2 by 3 rectangle sums to 12 and
// gives 6. The absolute value makes the winding direction irrelevant.
float area(const std::vector<engine::Vector2>& polygon)
{
    float twice = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const engine::Vector2& a = polygon[i];
        const engine::Vector2& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

void outline(engine::SkeletonNode& node, engine::Renderer& renderer, std::vector<engine::Vector2>& polygon)
{
    const engine::AffineTransform world = node.getNodeToWorldTransform();
    for (const BoxStyle& style : _boxes) {
        const engine::Slot* slot = node.findSlot(style.slot);
        if (!slot) continue;
        const engine::Attachment* attachment = slot->getAttachment();
        if (!attachment || attachment->type != engine::AttachmentType::BoundingBox) continue;
        polygon.resize(attachment->vertices.size());
        const std::size_t count = node.computeWorldVertices(*slot, polygon.data(), polygon.size());
        // Trims the buffer to the vertices actually written, so none left from an earlier box are
        // drawn.
        polygon.resize(count);
        // Measured before the node's world transform, so scaling the node does not change which
        // boxes are skipped.
        if (count < 3 || area(polygon) < 1.0f) continue;
        for (auto& p : polygon) p = world.apply(p);
        renderer.drawPolygonOutline(polygon, style.color);
    }
}

void walk(engine::Node& node, engine::Renderer& renderer, std::vector<engine::Vector2>& polygon)
{
    // Returning here skips the whole subtree, so children of a hidden node are not outlined
    // either.
    if (!node.isVisible()) return;
    if (auto* skeleton = dynamic_cast<engine::SkeletonNode*>(&node)) outline(*skeleton, renderer, polygon);
    for (const auto& child : node.getChildren()) walk(*child, renderer, polygon);
}

}  // namespace

void drawSkeletonBoxes(engine::Node& root, engine::Renderer& renderer)
{
    std::vector<engine::Vector2> polygon;
    walk(root, renderer, polygon);
}

}  // namespace desktop
