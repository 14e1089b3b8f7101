/*
 * Reports where chosen things appear in the output and in which colour, so that a screenshot can
 * be checked against the scene. walk() goes through the visible tree: skeletons are reported
 * wherever they are found, other nodes by name and sprites by the file name of their texture. Each
 * probe collects world points in an Extent, and entryFor() turns that into a pixel box. Colours
 * are estimated from the textures' pixels and multiplied by tints; with colours off that reading
 * is skipped and only the boxes are useful. writeProbe() prints the result as text.
 */
#include "frontends/desktop/ScreenProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/ui/NodeFinder.h"

namespace desktop {

namespace {

// A box grown point by point. It starts inside out, so the first point sets all sides, and it
// counts as empty until it has both width and height.
struct Extent {
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    void add(const engine::Vector2& p)
    {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    bool empty() const { return !(maxX > minX && maxY > minY); }
};

// Maps two opposite corners of the box. Since the mapping may turn the y axis over, the smaller
// coordinate becomes the origin and the absolute difference the size.
ProbeEntry entryFor(const std::string& kind, const std::string& name, const Extent& design, const FrameMapping& mapping,
                    engine::ColorRGB color)
{
    const engine::Vector2 a = mapping.toPixel(engine::Vector2(design.minX, design.maxY));
    const engine::Vector2 b = mapping.toPixel(engine::Vector2(design.maxX, design.minY));
    ProbeEntry entry;
    entry.kind = kind;
    // A missing name becomes a dash and blanks become underscores, so that a written line keeps
    // its number of columns.
    entry.name = name.empty() ? "-" : name;
    std::replace(entry.name.begin(), entry.name.end(), ' ', '_');
    // The origin is rounded down and the size up: 10.4 to 20.6 gives x 10 and width 11.
    entry.x = static_cast<int>(std::floor(std::min(a.x, b.x)));
    entry.y = static_cast<int>(std::floor(std::min(a.y, b.y)));
    entry.width = static_cast<int>(std::ceil(std::fabs(b.x - a.x)));
    entry.height = static_cast<int>(std::ceil(std::fabs(b.y - a.y)));
    entry.color = color;
    return entry;
}

// Multiplies two channels where 255 stands for one, rounded to the nearest: 255 leaves the other
// value unchanged, and 128 times 128 gives 64.
std::uint8_t mul(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

// The commonest colour of the opaque texels of a texture's rectangle (shaded
// pictures are told by their main fill, not by the average with their
// outline), and the share of the rectangle that is opaque.
engine::ColorRGB mainColour(const engine::Texture2D& texture, const engine::BoxRect& rect, float& opaque)
{
    const auto& pixels = texture.pixels();
    // The rectangle is cut to the texture, so one that lies partly or wholly outside reads no
    // pixels beyond the edge.
    const int x0 = std::clamp(static_cast<int>(rect.x), 0, texture.width());
    const int y0 = std::clamp(static_cast<int>(rect.y), 0, texture.height());
    const int x1 = std::clamp(static_cast<int>(rect.x + rect.width), 0, texture.width());
    const int y1 = std::clamp(static_cast<int>(rect.y + rect.height), 0, texture.height());
    // Coarse bins (32 levels a channel); the dark outline does not count as the fill.
    std::vector<long> bins(512, 0);
    long count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * texture.width() + x) * 4;
            // Texels below alpha 200 count neither as opaque nor towards the colour.
            if (pixels[i + 3] < 200) continue;
            ++count;
            // Dark texels still count in the opaque share, since they do cover the region; they
            // are only kept out of the vote for the fill.
            if (pixels[i] + pixels[i + 1] + pixels[i + 2] < 180) continue;
            // The top three bits of each channel form a nine-bit index, eight levels a channel.
            // The colour 200, 100, 40 has levels 6, 3 and 1 and falls into bin 409, which is read
            // back below as the bin's middle: 208, 112, 48.
            ++bins[static_cast<std::size_t>((pixels[i] >> 5) << 6 | (pixels[i + 1] >> 5) << 3 | (pixels[i + 2] >> 5))];
        }
    }
    // At least 1, so an empty rectangle gives a share of 0 instead of a division by zero.
    const long area = std::max(1L, static_cast<long>(x1 - x0) * (y1 - y0));
    opaque = static_cast<float>(count) / static_cast<float>(area);
    if (count == 0) return engine::ColorRGB();
    const auto top = static_cast<std::size_t>(std::max_element(bins.begin(), bins.end()) - bins.begin());
    // Texels were found but all of them were dark, so there is no fill to name and the default
    // colour is returned, with the opaque share still set.
    if (bins[top] == 0) return engine::ColorRGB();
    auto channel = [](std::size_t bits) { return static_cast<std::uint8_t>(bits * 32 + 16); };
    return engine::ColorRGB(channel(top >> 6), channel((top >> 3) & 7), channel(top & 7));
}

// The colour a region draws with: its own, times its atlas picture's main
// colour when it has one; weight is the share of the region that shows.
engine::ColorRGB regionColour(const engine::SkeletonNode& node, const engine::Slot& slot, float& weight)
{
    // Set first, so that the early returns below, which have no picture to measure, count the
    // region as fully covered.
    weight = 1.0f;
    // The slot must have an attachment; probeSkeleton() has checked that before calling.
    const engine::Attachment& a = *slot.getAttachment();
    engine::ColorRGB own(mul(slot.color.r, a.color.r), mul(slot.color.g, a.color.g), mul(slot.color.b, a.color.b));
    const engine::Atlas* atlas = node.getData().atlas.get();
    if (atlas == nullptr || slot.regionIndex() < 0) return own;
    const auto& region = atlas->regions()[static_cast<std::size_t>(slot.regionIndex())];
    if (region.page < 0 || static_cast<std::size_t>(region.page) >= atlas->pages().size()) return own;
    // The page is asked for through the shared texture cache under the atlas folder plus the file
    // name. Without a texture the region's own colour has to do.
    const engine::Texture2D* page = engine::TextureCache::shared().addImage(
        atlas->folder() + atlas->pages()[static_cast<std::size_t>(region.page)].file);
    if (page == nullptr) return own;
    const engine::ColorRGB picture =
        mainColour(*page,
                   engine::BoxRect(static_cast<float>(region.x), static_cast<float>(region.y),
                                   static_cast<float>(region.width), static_cast<float>(region.height)),
                   weight);
    return engine::ColorRGB(mul(own.r, picture.r), mul(own.g, picture.g), mul(own.b, picture.b));
}

// Adds up to two entries for a skeleton: its main box, and the extent of all drawn regions when a
// body box supplied the first. Both carry the colour of the region that covers the most.
void probeSkeleton(engine::SkeletonNode& node, const FrameMapping& mapping, std::vector<ProbeEntry>& out, bool colours)
{
    const engine::AffineTransform world = node.getNodeToWorldTransform();
    engine::Skeleton& skeleton = node.getSkeleton();
    // Corners and vertices below are computed from the bones' world transforms, which must match
    // the current pose first.
    skeleton.updateWorldTransform();

    Extent parts;
    Extent body;
    float largest = 0.0f;
    engine::ColorRGB color;
    for (const engine::Slot& slot : skeleton.slots()) {
        const engine::Attachment* a = slot.getAttachment();
        if (!a) continue;
        if (a->type == engine::AttachmentType::Region) {
            // Regions whose combined alpha rounds to zero are not seen and must not widen the box.
            if (mul(slot.color.a, a->color.a) == 0) continue;
            engine::Vector2 corners[4];
            skeleton.computeRegionCorners(slot, *a, corners);
            for (auto& c : corners) parts.add(world.apply(c));
            float weight = 1.0f;
            const engine::ColorRGB own = colours ? regionColour(node, slot, weight) : engine::ColorRGB();
            // The area that really shows decides whose colour is taken. Unscaled, a 100 by 50
            // region that is a quarter opaque counts 1250 and loses to a solid 40 by 40 one with
            // 1600. With colours off the weight stays 1.
            const float size = std::fabs(a->width * a->scaleX * a->height * a->scaleY) * weight;
            if (size > largest) {
                largest = size;
                color = own;
            }
        } else if (a->type == engine::AttachmentType::BoundingBox && slot.getName() == "body_box") {
            std::vector<engine::Vector2> polygon(a->vertices.size());
            // Cut to the number of vertices actually computed, so that unfilled points at the
            // origin do not stretch the box.
            polygon.resize(skeleton.computeWorldVertices(slot, polygon.data(), polygon.size()));
            for (auto& p : polygon) body.add(world.apply(p));
        }
    }
    // Without a region that shows there is nothing to see, and even a valid body box yields no
    // entry.
    if (largest <= 0.0f) return;
    // The node's displayed colour tints the whole skeleton, so it is applied once, after the
    // region has been chosen.
    const engine::ColorRGB tint = node.getDisplayedColor();
    color = engine::ColorRGB(mul(color.r, tint.r), mul(color.g, tint.g), mul(color.b, tint.b));
    // The body box is preferred because it leaves out weapons and other parts that reach far from
    // the figure.
    const Extent& where = body.empty() ? parts : body;
    const std::string& name = node.getName().empty() ? node.getData().name : node.getName();
    if (!where.empty()) out.push_back(entryFor("skeleton", name, where, mapping, color));
    // The whole picture too, weapon and all, when the box above is the body's.
    if (!body.empty() && !parts.empty()) out.push_back(entryFor("figure", name, parts, mapping, color));
}

// What a node shows first: a sprite, or the frame of a nine-slice image (the
// pictures of buttons and image widgets); hidden ones (a button's pressed and
// disabled looks) are passed over.
struct Picture {
    const engine::Node* node = nullptr;
    const engine::Texture2D* texture = nullptr;
    engine::BoxRect rect;
};

// Searches depth first in the children's stored order, testing a node before its children. On
// false, out is left as it was. The pointers it fills in belong to the scene and hold only while
// that is unchanged.
bool firstPicture(const engine::Node& node, Picture& out)
{
    if (!node.isVisible()) return false;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->getTexture()) {
        out = Picture{sprite, sprite->getTexture(), sprite->getTextureRect()};
        return true;
    }
    if (const auto* nine = dynamic_cast<const engine::Scale9Sprite*>(&node);
        nine && nine->getSpriteFrame() && nine->getSpriteFrame()->getTexture()) {
        out = Picture{nine, nine->getSpriteFrame()->getTexture(), nine->getSpriteFrame()->getRect()};
        return true;
    }
    for (const auto& child : node.getChildren()) {
        if (firstPicture(*child, out)) return true;
    }
    return false;
}

// The part of the texture's path after the last slash, or all of it when there is none. The sprite
// must have a texture, which walk() checks.
std::string fileName(const engine::Sprite& sprite)
{
    const std::string& path = sprite.getTexture()->path();
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// With only set, that sprite itself is reported as an image under its file name. Otherwise the
// node is reported under its own name, but with the box of the first picture inside it.
void probeNode(const engine::Node& node, const FrameMapping& mapping, std::vector<ProbeEntry>& out, bool colours,
               const engine::Sprite* only = nullptr)
{
    Picture picture;
    const bool found = only ? (picture = Picture{only, only->getTexture(), only->getTextureRect()}, true)
                            : firstPicture(node, picture);
    // A node without any picture, such as a plain container, is measured by its own content size
    // and gets the default colour.
    const engine::Node& shape = found ? *picture.node : node;
    const engine::AffineTransform world = shape.getNodeToWorldTransform();
    const engine::Size size = shape.getContentSize();
    Extent extent;
    for (const auto& corner : {engine::Vector2(0, 0), engine::Vector2(size.width, 0),
                               engine::Vector2(size.width, size.height), engine::Vector2(0, size.height)}) {
        extent.add(world.apply(corner));
    }
    if (extent.empty()) return;
    // A shaded picture (a gradient face, a lip, a gloss) is told by its main
    // fill: its average colour may be drawn nowhere.
    float opaque = 0.0f;
    out.push_back(entryFor(only ? "image" : "node", only ? fileName(*only) : node.getName(), extent, mapping,
                           found && colours ? mainColour(*picture.texture, picture.rect, opaque) : engine::ColorRGB()));
}

// A button's title, where it has one to show: its own box, so that the title
// can be read against the face right behind it rather than against the whole
// button (its outline and lip among it).
void probeTitle(const engine::Node& node, const FrameMapping& mapping, std::vector<ProbeEntry>& out)
{
    const auto* button = dynamic_cast<const engine::Button*>(&node);
    if (button == nullptr || !button->hasTitle()) return;
    const engine::Label* title = nullptr;
    for (const auto& child : node.getChildren()) {
        // There is no break, so with several labels among the direct children the last one is
        // taken as the title.
        if (const auto* label = dynamic_cast<const engine::Label*>(child.get())) title = label;
    }
    if (title == nullptr || !title->isVisible() || title->getString().empty()) return;
    const engine::AffineTransform world = title->getNodeToWorldTransform();
    const engine::Size size = title->getContentSize();
    Extent extent;
    for (const auto& corner : {engine::Vector2(0, 0), engine::Vector2(size.width, 0),
                               engine::Vector2(size.width, size.height), engine::Vector2(0, size.height)}) {
        extent.add(world.apply(corner));
    }
    if (extent.empty()) return;
    // The entry carries the button's name, which pairs it with the node entry, and the colour set
    // for the title rather than one read from pixels.
    out.push_back(entryFor("title", node.getName(), extent, mapping, button->getTitleColor()));
}

// An item of a list scrolled out of the list's view (its middle outside a
// clipping ancestor's box) is not on the picture.
bool scrolledAway(const engine::Node& node)
{
    const engine::Size size = node.getContentSize();
    // Only the middle is tested, in world coordinates, so an item half cut off by the edge still
    // counts as shown while its middle is inside.
    const engine::Vector2 middle =
        node.getNodeToWorldTransform().apply(engine::Vector2(size.width / 2.0f, size.height / 2.0f));
    // Goes up to the root because lists can be nested, and being outside one of them is enough to
    // be hidden.
    for (const engine::Node* p = node.getParent(); p != nullptr; p = p->getParent()) {
        const auto* widget = dynamic_cast<const engine::Widget*>(p);
        if (widget != nullptr && widget->isClippingChildren() && !widget->hitTest(middle)) return true;
    }
    return false;
}

void walk(engine::Node& node, const FrameMapping& mapping, const std::vector<std::string>& names,
          const std::vector<std::string>& images, std::vector<ProbeEntry>& out, bool colours)
{
    if (!node.isVisible()) return;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        sprite && sprite->getTexture() && !images.empty()) {
        // Independent of the name test below: a sprite that matches by file and by name gets an
        // entry from each.
        if (std::find(images.begin(), images.end(), fileName(*sprite)) != images.end()) {
            probeNode(node, mapping, out, colours, sprite);
        }
    }
    if (auto* skeleton = dynamic_cast<engine::SkeletonNode*>(&node)) probeSkeleton(*skeleton, mapping, out, colours);
    // The scroll test holds back only this node's own entries. Its children are still visited and
    // judged by themselves.
    if (!node.getName().empty() && std::find(names.begin(), names.end(), node.getName()) != names.end() &&
        vellmoor::NodeFinder::isShown(&node) && !scrolledAway(node)) {
        probeNode(node, mapping, out, colours);
        probeTitle(node, mapping, out);
    }
    for (const auto& child : node.getChildren()) walk(*child, mapping, names, images, out, colours);
}

}  // namespace

// With both lists empty, only skeletons are reported; the layout probe uses it that way to measure
// a single one.
std::vector<ProbeEntry> probeScene(engine::Node& root, const FrameMapping& mapping,
                                   const std::vector<std::string>& nodeNames,
                                   const std::vector<std::string>& imageNames, bool colours)
{
    std::vector<ProbeEntry> entries;
    walk(root, mapping, nodeNames, imageNames, entries, colours);
    return entries;
}

bool writeProbe(const std::string& path, const std::vector<ProbeEntry>& entries, int frame)
{
    // A negative frame replaces the file and writes no heading. From 0 on, the entries are
    // appended below a line such as "frame 12", so successive frames collect in one file.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), frame < 0 ? "w" : "a"), &std::fclose);
    if (!file) return false;
    if (frame >= 0) std::fprintf(file.get(), "frame %d\n", frame);
    for (const ProbeEntry& e : entries) {
        std::fprintf(file.get(), "%s %s %d %d %d %d %d %d %d\n", e.kind.c_str(), e.name.c_str(), e.x, e.y, e.width,
                     e.height, e.color.r, e.color.g, e.color.b);
    }
    // Output is buffered, so a full disk may show only at the flush, and its result decides the
    // return value.
    return std::fflush(file.get()) == 0;
}

}  // namespace desktop
