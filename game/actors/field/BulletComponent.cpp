#include "game/actors/field/BulletComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"
#include "game/actors/Character.h"
#include "game/actors/BattleField.h"

namespace vellmoor {

namespace {

// A sprite flying straight on.
class Bullet : public Projectile {
public:
    Bullet(Character& owner, int attack, int hit, engine::RefPtr<engine::Node> node, float vx, float vy)
        : Projectile(owner, attack, hit, std::move(node)), _vx(vx), _vy(vy)
    {
    }

    void step(float dt) override
    {
        _from = _node->getBoundingBox();
        _node->setPosition(_node->getPositionX() + _vx * dt, _node->getPositionY() + _vy * dt);
        _stepped = true;
    }

    bool isOver() const override
    {
        const BattleField& stages = BattleField::current();
        const float x = _node->getPositionX();
        const float y = _node->getPositionY();
        const float height = engine::Director::getInstance().getWinSize().height;
        return x < stages.getFightAreaLeft() || x > stages.getFightAreaRight() || y < 0.0f || y > height;
    }

    HitSource getSource() const override { return HitSource::Bullet; }

    // The sprite's box swept over its last step, so that a long frame (the
    // simulator's coarse frame times) cannot carry it through a thin body.
    bool getHitBox(engine::BoxRect& box) const override
    {
        box = _node->getBoundingBox();
        if (!_stepped) return true;
        const float minX = std::min(box.getMinX(), _from.getMinX());
        const float minY = std::min(box.getMinY(), _from.getMinY());
        const float maxX = std::max(box.getMaxX(), _from.getMaxX());
        const float maxY = std::max(box.getMaxY(), _from.getMaxY());
        box = engine::BoxRect(minX, minY, maxX - minX, maxY - minY);
        return true;
    }

private:
    float _vx, _vy;
    engine::BoxRect _from;
    bool _stepped = false;
};

}  // namespace

float BulletComponent::mirroredAngle(float angle, bool facingLeft)
{
    if (!facingLeft) return angle;
    return angle >= 0.0f ? 180.0f - angle : -180.0f - angle;
}

engine::Node* BulletComponent::addBullet(engine::Node* parent, const std::string& image, float angle,
                                         const engine::Vector2& position, int attack, int hit, bool relative)
{
    if (parent == nullptr) return nullptr;
    Character& owner = _shots.getOwner();
    const bool left = owner.isFacingLeft();
    const float a = mirroredAngle(angle, left);
    engine::Vector2 at = position;
    if (relative) {
        if (left) at.x = -at.x;
        at = engine::Vector2(owner.getPositionX() + at.x, owner.getPositionY() + at.y);
    }
    const float r = a * 3.1415927f / 180.0f;
    engine::RefPtr<engine::Node> sprite = engine::Sprite::create(image);
    if (!sprite) sprite = engine::Node::create();
    sprite->setPosition(at);
    sprite->setRotation(-a);
    parent->addChild(sprite.get(), owner.getLocalZOrder());
    engine::Node* node = sprite.get();
    _shots.add(std::make_unique<Bullet>(owner, attack, hit, std::move(sprite), std::cos(r) * _speed,
                                        std::sin(r) * _speed));
    return node;
}

}  // namespace vellmoor
