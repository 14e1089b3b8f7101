/*
 * Keeps a localised word on the plate of a battle banner. A caption is attached only to a skeleton
 * that has rows in the word table, and it runs one update at once, so the word is in place without
 * waiting for the next frame. Each update first chooses the label for the animation on track 0,
 * then copies the plate's position, size and opacity to it; the second step works on the label the
 * first one chose. Labels are made on demand and kept for reuse.
 */
#include "game/battle/BannerCaption.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "game/ui/LanguageManager.h"

namespace vellmoor {

namespace {

using engine::ColorRGB;

// The rooms are the plates' inner widths (tools/content/skeletons/catalog.py
// draws the plates).
constexpr ColorRGB _streakFill(255, 236, 160), _streakEdge(90, 16, 8);
constexpr ColorRGB _hitFill(255, 226, 70), _hitEdge(30, 20, 10);
constexpr ColorRGB _warnFill(255, 214, 60), _warnEdge(60, 10, 10);
// After the two names and the language key come the font size and then the room. The rows have
// static storage, so a pointer to one stays valid and can stand for the word's identity.
constexpr std::array<BannerCaption::Word, 12> _words = {{
    {"kill", "doublekill", "key_banner_double_kill", 34.0f, 470.0f, _streakFill, _streakEdge},
    {"kill", "triplekill", "key_banner_triple_kill", 34.0f, 470.0f, _streakFill, _streakEdge},
    {"kill", "quadakill", "key_banner_quadra_kill", 34.0f, 470.0f, _streakFill, _streakEdge},
    {"kill", "pentakill", "key_banner_penta_kill", 34.0f, 470.0f, _streakFill, _streakEdge},
    {"kill", "hexakill", "key_banner_hexa_kill", 34.0f, 470.0f, _streakFill, _streakEdge},
    {"hit", "hit", "key_banner_hit", 25.0f, 126.0f, _hitFill, _hitEdge},
    {"hit", "hits", "key_banner_hits", 25.0f, 126.0f, _hitFill, _hitEdge},
    {"go", "go", "key_banner_go", 34.0f, 176.0f, ColorRGB(255, 255, 255), ColorRGB(20, 70, 24)},
    {"warning", "boss-coming", "key_banner_boss_coming", 38.0f, 500.0f, _warnFill, _warnEdge},
    {"warning", "be-careful", "key_banner_be_careful", 38.0f, 500.0f, _warnFill, _warnEdge},
    {"victory", "game_win", "key_banner_victory", 64.0f, 520.0f, ColorRGB(255, 246, 200), ColorRGB(110, 60, 0)},
    {"defeated", "game_over", "key_banner_defeated", 64.0f, 520.0f, ColorRGB(235, 232, 240), ColorRGB(70, 14, 20)},
}};

}  // namespace

std::span<const BannerCaption::Word> BannerCaption::words() { return _words; }

const BannerCaption::Word* BannerCaption::find(const std::string& skeleton, const std::string& animation)
{
    for (const Word& word : _words) {
        if (skeleton == word.skeleton && animation == word.animation) return &word;
    }
    return nullptr;
}

engine::RefPtr<BannerCaption> BannerCaption::attach(engine::SkeletonNode* banner)
{
    if (banner == nullptr) return nullptr;
    const std::string& name = banner->getData().name;
    bool known = false;
    // Only the skeleton's name counts here; an animation without a row is dealt with later by
    // refreshWord().
    for (const Word& word : _words) known = known || name == word.skeleton;
    if (!known) return nullptr;
    engine::RefPtr<BannerCaption> caption(new BannerCaption(banner));
    if (!caption->init()) return nullptr;
    // Must be set before the first update, because refreshWord() looks words up by this name.
    caption->_skeletonName = name;
    banner->addChild(caption.get(), 1);
    caption->scheduleUpdate();
    caption->update(0.0f);
    return caption;
}

void BannerCaption::update(float dt)
{
    Node::update(dt);
    refreshWord();
    followPlate();
}

void BannerCaption::refreshWord()
{
    const engine::TrackEntry* entry = _banner->getCurrent(0);
    if (entry == nullptr) return;
    // The usual case on every frame: the same animation is still playing, so the table is not
    // searched.
    if (_word != nullptr && entry->getAnimationName() == _word->animation) return;
    const Word* word = find(_skeletonName, entry->getAnimationName());
    if (word == nullptr || word == _word) return;
    auto made = std::find_if(_made.begin(), _made.end(), [word](const Made& m) { return m.word == word; });
    if (made == _made.end()) {
        engine::RefPtr<engine::Label> label =
            engine::Label::createWithSystemFont(LanguageManager::getInstance().getString(word->key), _font, word->size);
        // _word is still the old one here, so the next update tries again.
        if (!label) return;
        label->setTextColor(engine::ColorRGBA(word->fill.r, word->fill.g, word->fill.b, 255));
        label->enableOutline(engine::ColorRGBA(word->outline.r, word->outline.g, word->outline.b, 255), _outlineWidth);
        const float width = label->getContentSize().width;
        // A word is shrunk to its room but never enlarged: 252 wide in a room of 126 gives 0.5,
        // while 100 wide stays at 1.
        _made.push_back(Made{word, label, width > word->room ? word->room / width : 1.0f});
        // The push may have moved the vector's storage, so the iterator is taken anew.
        made = _made.end() - 1;
    }
    // The entry in _made still holds a reference, so the label outlives its removal and can be
    // added again.
    if (_label) _label->removeFromParent();
    _word = word;
    _label = made->label;
    _fit = made->fit;
    addChild(_label.get());
}

void BannerCaption::followPlate()
{
    if (!_label) return;
    engine::Skeleton& skeleton = _banner->getSkeleton();
    engine::Slot* slot = skeleton.findSlot(_plateSlot);
    const engine::Attachment* plate = slot != nullptr ? slot->getAttachment() : nullptr;
    const float setupWidth = plate != nullptr ? plate->width * std::fabs(plate->scaleX) : 0.0f;
    // Besides hiding the word without a plate, this keeps a zero width out of the division below.
    if (plate == nullptr || plate->type != engine::AttachmentType::Region || setupWidth <= 0.0f) {
        _label->setVisible(false);
        return;
    }
    engine::Vector2 corners[4];
    skeleton.computeRegionCorners(*slot, *plate, corners);
    // The length of the posed edge, not its x extent, so a turned plate keeps its full width. An
    // edge of 150 against a setup width of 100 gives scale 1.5.
    const float shown = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
    const float scale = shown / setupWidth;
    _label->setVisible(scale > 0.01f);
    _label->setPosition((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    _label->setScale(_fit * scale);
    // Both alphas run from 0 to 255, so the product is brought back to that range: 128 and 128
    // give 64.
    _label->setOpacity(static_cast<std::uint8_t>(slot->color.a * plate->color.a / 255));
}

}  // namespace vellmoor
