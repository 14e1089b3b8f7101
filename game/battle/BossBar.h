#pragma once

#include <span>
#include <string>

#include "engine/base/BoxRect.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace vellmoor {

class Enemy;

// The boss's health across the top of the battle while it is on the field:
// a wide bar with its name above it (in the player's language). The part
// just lost drains after the hit, so a heavy blow reads as one. Hidden while
// the boss is not shown (before it appears, after it fell).
class BossBar : public engine::Node {
public:
    // A boss's name: its enemy kind (skeleton name) and language key.
    struct Title {
        const char* enemy;
        const char* key;
    };
    static constexpr const char* _font = "Arial";
    static constexpr float _nameSize = 26.0f;   // the name over the bar
    static constexpr float _nameRoom = 420.0f;  // design units the name has (the checker lays it out)
    static constexpr const char* _frameImage = "boss-hp-bar.png";
    static constexpr const char* _fillImage = "boss-hp-status.png";
    static constexpr float _below = 124.0f;      // the bar's centre under the window's top
    static constexpr float _drainSpeed = 0.35f;  // of the whole bar per second

    static std::span<const Title> titles();
    // The language key of that enemy kind's name; nullptr for a kind that is no boss.
    static const char* titleKey(const std::string& enemy);
    // The boss's name in the player's language ("" for a kind without one).
    static std::string nameOf(const std::string& enemy);

    // A bar following the boss (kept alive by the bar while it lasts).
    static engine::RefPtr<BossBar> create(Enemy* boss);
    void update(float dt) override;

    float getShownFraction() const { return _shown; }
    float getDrainFraction() const { return _drain; }
    engine::Label* getNameLabel() const { return _name.get(); }

private:
    explicit BossBar(Enemy* boss);
    bool build();
    void showFraction(engine::Sprite* fill, float fraction);

    engine::RefPtr<Enemy> _boss;
    engine::RefPtr<engine::Sprite> _frame;
    engine::RefPtr<engine::Sprite> _drainFill;
    engine::RefPtr<engine::Sprite> _fill;
    engine::RefPtr<engine::Label> _name;
    engine::BoxRect _fullRect;
    float _shown = 1.0f;
    float _drain = 1.0f;
};

}  // namespace vellmoor
