/*
 * Draws a boss's health as two overlaid copies of one picture, each cut to a fraction of its
 * width. create builds the nodes and fails if a bar picture is missing, while a missing name label
 * is tolerated. After that the bar runs itself: each update reads the boss's health, sets the
 * front fill to it and lets the paler one behind catch up. The bar holds a reference to the boss,
 * so reading it stays valid after the boss leaves the field.
 */
#include "game/battle/BossBar.h"

#include <algorithm>
#include <array>

#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/enemies/EnemyTypes.h"
#include "game/ui/LanguageManager.h"

namespace vellmoor {

namespace {

constexpr std::array<BossBar::Title, 4> _titles = {{
    {"fenrir", "key_boss_fenrir"},
    {"harpy", "key_boss_harpy"},
    {"necromancer", "key_boss_necromancer"},
    {"spider-queen", "key_boss_spider_queen"},
}};

constexpr engine::ColorRGBA _nameFill(255, 236, 200, 255);
constexpr engine::ColorRGBA _nameEdge(40, 8, 12, 255);
constexpr engine::ColorRGB _drainColour(255, 240, 200);

}  // namespace

std::span<const BossBar::Title> BossBar::titles() { return _titles; }

// The comparison is exact, and a kind missing from the table gives nullptr, which nameOf turns
// into an empty string.
const char* BossBar::titleKey(const std::string& enemy)
{
    for (const Title& title : _titles) {
        if (enemy == title.enemy) return title.key;
    }
    return nullptr;
}

std::string BossBar::nameOf(const std::string& enemy)
{
    const char* key = titleKey(enemy);
    return key != nullptr ? LanguageManager::getInstance().getString(key) : std::string();
}

BossBar::BossBar(Enemy* boss) : _boss(boss) {}

engine::RefPtr<BossBar> BossBar::create(Enemy* boss)
{
    if (boss == nullptr) return nullptr;
    engine::RefPtr<BossBar> bar(new BossBar(boss));
    if (!bar->init() || !bar->build()) return nullptr;
    return bar;
}

bool BossBar::build()
{
    const engine::Size win = engine::Director::getInstance().getWinSize();
    setPosition(win.width / 2, win.height - _below);
    _frame = engine::Sprite::create(_frameImage);
    _fill = engine::Sprite::create(_fillImage);
    _drainFill = engine::Sprite::create(_fillImage);
    if (!_frame || !_fill || !_drainFill) return false;
    addChild(_frame.get(), 0);
    // The uncut rectangle is kept because showFraction computes each width from it; cutting the
    // current one would shrink the fill further every frame.
    _fullRect = _fill->getTextureRect();
    const float width = _fullRect.width;
    for (engine::Sprite* fill : {_drainFill.get(), _fill.get()}) {
        // Anchored at the left edge, the fills lose width from the right and their left end stays
        // put.
        fill->setAnchorPoint(engine::Vector2(0.0f, 0.5f));
        fill->setPosition(-width / 2, 0.0f);
    }
    _drainFill->setColor(_drainColour);
    addChild(_drainFill.get(), 1);
    addChild(_fill.get(), 2);
    _name = engine::Label::createWithSystemFont(nameOf(getEnemyName(_boss->getType())), _font, _nameSize);
    if (_name) {
        _name->setTextColor(_nameFill);
        _name->enableOutline(_nameEdge, 3);
        const float across = _name->getContentSize().width;
        // A name too wide is shrunk to fit: 525 units across gives 420 / 525 = 0.8. Shorter names
        // keep their size.
        if (across > _nameRoom) _name->setScale(_nameRoom / across);
        _name->setPosition(0.0f, _frame->getContentSize().height / 2 + _nameSize * 0.6f);
        addChild(_name.get(), 3);
    }
    // Both start at the current health, so the first frame shows no false drain.
    _shown = _drain = _boss->getHpPercent();
    showFraction(_fill.get(), _shown);
    showFraction(_drainFill.get(), _drain);
    setVisible(false);
    scheduleUpdate();
    return true;
}

void BossBar::showFraction(engine::Sprite* fill, float fraction)
{
    engine::BoxRect rect = _fullRect;
    rect.width = _fullRect.width * std::clamp(fraction, 0.0f, 1.0f);
    fill->setTextureRect(rect);
}

void BossBar::update(float dt)
{
    Node::update(dt);
    const bool onField = _boss->getParent() != nullptr && _boss->isVisible() && _boss->getHp() > 0;
    setVisible(onField);
    _shown = _boss->getHpPercent();
    // The drain never falls below the real health. From 1.0 with health at 0.6, a 0.1 s frame
    // gives 0.965. When health rises above it, it jumps up to match.
    _drain = _drain > _shown ? std::max(_shown, _drain - _drainSpeed * dt) : _shown;
    showFraction(_fill.get(), _shown);
    showFraction(_drainFill.get(), _drain);
}

}  // namespace vellmoor
