#include "game/ui/UIManager.h"

#include <algorithm>

#include "engine/base/ContentError.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Node.h"
#include "game/services/StrictReader.h"
#include "game/services/Utils.h"
#include "game/ui/ScreenArea.h"
#include "game/ui/UIEButton.h"
#include "game/ui/UIEImage.h"
#include "game/ui/UIEText.h"
#include "game/ui/UILimits.h"

namespace vellmoor {

// Made by the first getInstance call and destroyed by reset, after which references obtained
// earlier dangle.
std::unique_ptr<UIManager> UIManager::_instance;

namespace {

std::unique_ptr<UIElement> makeElement(int type)
{
    switch (type) {
        case UIElement::FullScreenImage:
        case UIElement::Image: return std::make_unique<UIEImage>();
        case UIElement::Button: return std::make_unique<UIEButton>();
        case UIElement::Text: return std::make_unique<UIEText>();
        default: return nullptr;
    }
}

// Lengthens a node by dx, dy design units (its scale grows; its anchor stays put).
void growBy(engine::Node& node, float dx, float dy)
{
    const engine::Size own = node.getContentSize();
    if (own.width > 0.0f && dx != 0.0f) {
        const float width = own.width * node.getScaleX();
        // Works on the drawn width: 200 at scale 0.5 is 100, and dx 50 gives scale 0.5 * 150 / 100
        // = 0.75. A negative dx beyond the width stops at zero instead of mirroring the node.
        node.setScaleX(node.getScaleX() * std::max(0.0f, width + dx) / width);
    }
    if (own.height > 0.0f && dy != 0.0f) {
        const float height = own.height * node.getScaleY();
        node.setScaleY(node.getScaleY() * std::max(0.0f, height + dy) / height);
    }
}

// Stretches a node whose box reaches an edge of the window's design area
// (within a unit) on to the shown window's edge on that side; offset is
// where its parent group stands.
void bleedTo(engine::Node& node, const engine::Vector2& offset, const engine::Size& window,
             const engine::BoxRect& shown)
{
    const engine::Size own = node.getContentSize();
    if (own.width <= 0.0f || own.height <= 0.0f) return;
    const engine::BoxRect box = node.getBoundingBox();
    // The box is in the parent's coordinates; adding offset makes it comparable with the window's
    // edges.
    const float x0 = box.x + offset.x, x1 = box.getMaxX() + offset.x;
    const float y0 = box.y + offset.y, y1 = box.getMaxY() + offset.y;
    auto stretch = [](float from, float to, float low, float high, float wantLow, float wantHigh, float& scale,
                      float& position, float anchor) {
        // A side moves only if it reaches the design edge; min and max keep a node that already
        // extends past the shown edge from being shortened.
        const float newLow = from <= low + 1.0f ? std::min(from, wantLow) : from;
        const float newHigh = to >= high - 1.0f ? std::max(to, wantHigh) : to;
        if (newLow == from && newHigh == to) return;
        const float length = to - from;
        if (length <= 0.0f) return;
        scale *= (newHigh - newLow) / length;
        // Shifts the anchor point so that the ends land on newLow and newHigh. A node from 0 to
        // 400 with scale 1 and anchor 0, and a shown edge at -100, gets scale 1.25 and position
        // -100, so its right end stays at 400.
        position += (newLow - from) + anchor * ((newHigh - newLow) - length);
    };
    float scaleX = node.getScaleX(), scaleY = node.getScaleY();
    float x = node.getPositionX(), y = node.getPositionY();
    const engine::Vector2 anchor = node.getAnchorPoint();
    stretch(x0, x1, 0.0f, window.width, shown.x, shown.getMaxX(), scaleX, x, anchor.x);
    stretch(y0, y1, 0.0f, window.height, shown.y, shown.getMaxY(), scaleY, y, anchor.y);
    node.setScaleX(scaleX);
    node.setScaleY(scaleY);
    node.setPosition(x, y);
}

// Moves a node kept to a window side on to that side of the shown window, or
// widens a "wide" one to the shown width about its middle (nothing moves
// when the window shows no more than the design width). A nine-slice
// picture (one with a size) widens its content, keeping its corners; any
// other is stretched.
void keepToEdge(engine::Node& node, const UIElement& element, const engine::Size& window, const engine::BoxRect& shown)
{
    const float more = shown.width - window.width;
    if (more <= 0.0f) return;
    switch (element.edge) {
        case UIElement::Edge::Left: node.setPositionX(node.getPositionX() + shown.x); break;
        case UIElement::Edge::Right: node.setPositionX(node.getPositionX() + shown.getMaxX() - window.width); break;
        case UIElement::Edge::Wide:
            if (element.size.width > 0.0f && element.size.height > 0.0f && node.getScaleX() > 0.0f) {
                const engine::Size own = node.getContentSize();
                node.setContentSize(engine::Size(own.width + more / node.getScaleX(), own.height));
            } else {
                growBy(node, more, 0.0f);
            }
            node.setPositionX(node.getPositionX() + (node.getAnchorPoint().x - 0.5f) * more);
            break;
        case UIElement::Edge::None: break;
    }
}

// How a scene's screen-fit rule meets the window: the window in design
// units, what of it is shown, and how much a fixed-height (horizontal) or
// fixed-width (vertical) rule stretches the scene.
struct SceneFit {
    engine::Size window;
    engine::BoxRect shown;
    float ratio = 1.0f;
    float extra = 0.0f;
    bool horizontal = false;
    bool vertical = false;
};

SceneFit fitScene(const UIScene& scene)
{
    engine::Director& director = engine::Director::getInstance();
    if (static_cast<int>(director.getResolutionPolicy()) != scene.policy) {
        director.setDesignResolutionSize(UIElement::_designWidth, UIElement::_designHeight,
                                         static_cast<engine::ResolutionPolicy>(scene.policy));
    }
    SceneFit fit;
    fit.window = director.getWinSize();
    fit.horizontal = scene.policy == static_cast<int>(engine::ResolutionPolicy::FixedHeight);
    fit.vertical = scene.policy == static_cast<int>(engine::ResolutionPolicy::FixedWidth);
    if (fit.horizontal) {
        fit.ratio = fit.window.width / UIElement::_designWidth;
        fit.extra = fit.window.width - UIElement::_designWidth;
    } else if (fit.vertical) {
        fit.ratio = fit.window.height / UIElement::_designHeight;
        fit.extra = fit.window.height - UIElement::_designHeight;
    }
    // The whole window in design units: more than the window's design size
    // when the screen-fit rule letterboxes it.
    fit.shown = ScreenArea::shown();
    return fit;
}

// Anchor, place, scale and turn a node as its scene describes it; a
// full-screen picture covers the whole shown window, keeping its shape.
void placeAsDesigned(engine::Node& node, const UIElement& element, const SceneFit& fit)
{
    node.setAnchorPoint(element.anchor);
    float cover = 1.0f;
    if (element.type == UIElement::FullScreenImage) {
        node.setPosition(fit.window.width * 0.5f, fit.window.height * 0.5f);
        const engine::Size own = node.getContentSize();
        if (own.width > 0.0f && own.height > 0.0f && element.scaleX > 0.0f && element.scaleY > 0.0f) {
            cover = std::max(1.0f, std::max(fit.shown.width / (own.width * element.scaleX),
                                            fit.shown.height / (own.height * element.scaleY)));
        }
    } else {
        node.setPosition(element.position);
    }
    node.setScaleX(element.scaleX * cover);
    node.setScaleY(element.scaleY * cover);
    if (element.flip) node.setRotation(180.0f);
}

// Adds the node below its named group (made when missing) or the scene's
// root; returns what it was added to. A node in a placed group is given in
// the group's frame.
engine::Node* attach(engine::Node& parent, engine::Node& node, const UIElement& element)
{
    engine::Node* target = &parent;
    if (!element.parentName.empty()) {
        target = parent.getChildByName(element.parentName);
        if (!target) {
            engine::RefPtr<engine::Node> group = engine::Node::create();
            parent.addChild(group.get(), element.zOrder, element.parentName);
            target = group.get();
        }
    }
    target->addChild(&node, element.zOrder, element.name);
    const engine::Vector2& targetPosition = target->getPosition();
    if (targetPosition.x != 0.0f || targetPosition.y != 0.0f) {
        node.setPositionY(node.getPositionY() - UIElement::_designHeight);
    }
    return target;
}

// What the element asks of a stretching screen-fit rule: scaled, moved by
// all or half the extra length, or grown by it.
void followPolicy(engine::Node& node, const UIElement& element, const SceneFit& fit)
{
    if (fit.horizontal) {
        if (element.scaleSize) node.setScaleX(node.getScale() * fit.ratio);
        if (element.addPosition) {
            node.setPositionX(node.getPositionX() + fit.extra);
        } else if (element.halfAddPosition) {
            node.setPositionX(node.getPositionX() + fit.extra * 0.5f);
        } else if (element.scalePosition) {
            node.setPositionX(node.getPositionX() * fit.ratio);
        }
        if (element.addSize) growBy(node, fit.extra, 0.0f);
    } else if (fit.vertical) {
        if (element.addSize) growBy(node, 0.0f, fit.extra);
        if (element.scaleSize) node.setScaleY(node.getScale() * fit.ratio);
        if (element.addPosition) {
            node.setPositionY(node.getPositionY() + fit.extra);
        } else if (element.halfAddPosition) {
            node.setPositionY(node.getPositionY() + fit.extra * 0.5f);
        } else if (element.scalePosition) {
            const float h = node.getContentSize().height;
            const float sy = node.getScaleY();
            node.setPositionY(node.getPositionY() * fit.ratio - (h * fit.ratio * sy - h));
        }
    }
}

}  // namespace

UIManager& UIManager::getInstance()
{
    if (!_instance) _instance.reset(new UIManager());
    return *_instance;
}

void UIManager::reset() { _instance.reset(); }

void UIManager::load()
{
    if (!_scenes.empty()) return;

    const engine::PropertyValue root = engine::FileUtils::shared().readPropertyList(_fileName);
    if (root.getType() != engine::PropertyValue::Type::Vector) {
        throw engine::ContentError(_fileName, "", "the root is not an array of scenes");
    }
    // Scenes without a "policy" get the one in force now, at load time, not the one in force when
    // they are shown.
    const int currentPolicy = static_cast<int>(engine::Director::getInstance().getResolutionPolicy());

    // Collected in a local list and moved into _scenes at the end, so an exception on the way
    // leaves nothing half loaded.
    std::vector<std::unique_ptr<UIScene>> scenes;
    const engine::PropertyVector& entries = root.asVector();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string where = std::string(_fileName) + " [" + std::to_string(i) + "]";
        if (entries[i].getType() != engine::PropertyValue::Type::Map) {
            throw engine::ContentError(where, "", "a scene is not a dictionary");
        }
        const engine::PropertyMap& map = entries[i].asMap();
        const StrictReader reader(map, where);
        auto scene = std::make_unique<UIScene>();
        scene->name = reader.getString("name");
        scene->plistName = Utils::getString(map, "plistName", "");
        scene->policy = Utils::getInt(map, "policy", currentPolicy);

        const engine::PropertyVector& elements = reader.getVector("elements");
        for (std::size_t j = 0; j < elements.size(); ++j) {
            const std::string elementWhere = where + " " + scene->name + ".elements[" + std::to_string(j) + "]";
            if (elements[j].getType() != engine::PropertyValue::Type::Map) {
                throw engine::ContentError(elementWhere, "", "an element is not a dictionary");
            }
            const engine::PropertyMap& elementMap = elements[j].asMap();
            const int type = StrictReader(elementMap, elementWhere).getInt("type");
            // Comes before makeElement, so values out of range are refused even in an element of
            // unknown type.
            if (const std::optional<UILimits::Problem> problem = UILimits::check(elementMap)) {
                throw engine::ContentError(elementWhere, problem->key, problem->reason);
            }
            std::unique_ptr<UIElement> element = makeElement(type);
            if (!element) continue;
            element->type = type;
            element->load(elementMap);
            scene->elements.push_back(std::move(element));
        }
        scenes.push_back(std::move(scene));
    }
    _scenes = std::move(scenes);
}

// Pointers handed out by getScene become invalid here.
void UIManager::unload() { _scenes.clear(); }

const UIScene* UIManager::getScene(const std::string& name) const
{
    // With duplicate names the first in the file wins.
    for (const auto& scene : _scenes) {
        if (scene->name == name) return scene.get();
    }
    return nullptr;
}

void UIManager::loadScene(const std::string& name, engine::Node* parent)
{
    if (!parent) return;
    const UIScene* scene = getScene(name);
    if (!scene) return;
    const SceneFit fit = fitScene(*scene);
    for (const auto& element : scene->elements) {
        engine::RefPtr<engine::Node> node = element->getNode();
        if (!node) continue;
        placeAsDesigned(*node, *element, fit);
        engine::Node* target = attach(*parent, *node, *element);
        followPolicy(*node, *element, fit);
        if (element->edge != UIElement::Edge::None) keepToEdge(*node, *element, fit.window, fit.shown);
        if (element->bleed)
            bleedTo(*node, target == parent ? engine::Vector2() : target->getPosition(), fit.window, fit.shown);
    }
}

}  // namespace vellmoor
