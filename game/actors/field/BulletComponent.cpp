/*
 * Launches straight-flying pictures for an owner and hands them to its projectile list, which
 * moves them and retires those out of bounds. A launch turns the angle into a velocity, then
 * restarts an idle bullet of the same image or builds a new one. Either way the node is placed,
 * rotated and added to the parent at the end.
 */
#include "game/actors/field/BulletComponent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/base/Trig.h"
#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "game/actors/BattleField.h"
#include "game/actors/Character.h"

namespace vellmoor {

namespace {

// A sprite flying straight on.
class Bullet : public Projectile {
public:
    // sprite: whether node is a sprite showing image (else a bare node,
    // which is not kept for reuse).
    Bullet(Character& owner, int attack, int hit, engine::RefPtr<engine::Node> node, std::string image, bool sprite,
           float vx, float vy)
        : Projectile(owner, attack, hit, std::move(node)), _image(std::move(image)), _sprite(sprite), _vx(vx), _vy(vy)
    {
    }

    // Starts a retired bullet over, its sprite made what a new one of its
    // image is (texture: that image's).
    void relaunch(int attack, int hit, engine::Texture2D* texture, float vx, float vy)
    {
        restart(attack, hit);
        // The cast holds because isReusable lets only bullets with a real sprite be launched
        // again.
        static_cast<engine::Sprite*>(_node.get())->reuseWithTexture(texture);
        _vx = vx;
        _vy = vy;
        _from = engine::BoxRect();
        // Until the first new step the hit box is the sprite's box alone; otherwise it would
        // stretch from the end of the previous flight to the new starting point.
        _stepped = false;
    }

    const std::string& getImage() const { return _image; }
    bool isReusable() const override { return _sprite; }

    void step(float dt) override
    {
        // Has to be taken before the move, since it is the starting end of the sweep in getHitBox.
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
        // The smallest box around both ends of the step. A sprite covering x 100 to 120 that moves
        // 100 units in a 0.1 s frame gets a box from 100 to 220, so a body at 150 to 180 is still
        // hit.
        const float minX = std::min(box.getMinX(), _from.getMinX());
        const float minY = std::min(box.getMinY(), _from.getMinY());
        const float maxX = std::max(box.getMaxX(), _from.getMaxX());
        const float maxY = std::max(box.getMaxY(), _from.getMaxY());
        box = engine::BoxRect(minX, minY, maxX - minX, maxY - minY);
        return true;
    }

private:
    std::string _image;
    bool _sprite;
    float _vx, _vy;
    engine::BoxRect _from;
    bool _stepped = false;
};

}  // namespace

float BulletComponent::mirroredAngle(float angle, bool facingLeft)
{
    if (!facingLeft) return angle;
    // Mirrors left and right but keeps up and down: 30 becomes 150 and -30 becomes -150. The two
    // forms keep the result between -180 and 180 for angles in that range.
    return angle >= 0.0f ? 180.0f - angle : -180.0f - angle;
}

engine::Node* BulletComponent::addBullet(engine::Node* parent, std::string_view image, float angle,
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
    const float vx = engine::cosOf(r) * _speed;
    const float vy = engine::sinOf(r) * _speed;
    engine::Texture2D* texture = nullptr;
    // The test also loads the texture, so a spare that is found comes with a usable one. If the
    // picture cannot be loaded, the spare is refused and the launch goes on to build a new bullet.
    Projectile* spare = _shots.reuse([&](Projectile& p) {
        const std::string& shown = static_cast<Bullet&>(p).getImage();
        if (shown != image) return false;
        texture = engine::TextureCache::shared().addImage(shown);
        return texture != nullptr;
    });
    engine::Node* node = nullptr;
    if (spare != nullptr) {
        static_cast<Bullet*>(spare)->relaunch(attack, hit, texture, vx, vy);
        node = spare->getNode();
    } else {
        std::string file(image);
        engine::RefPtr<engine::Node> sprite = engine::Sprite::create(file);
        // Noted before the fallback below, after which the pointer is set in either case and no
        // longer tells a sprite from a bare node.
        const bool isSprite = static_cast<bool>(sprite);
        if (!sprite) sprite = engine::Node::create();
        // The plain pointer is taken first because the reference is moved into the bullet on the
        // next line.
        node = sprite.get();
        _shots.add(std::make_unique<Bullet>(owner, attack, hit, std::move(sprite), std::move(file), isSprite, vx, vy));
    }
    node->setPosition(at);
    node->setRotation(-a);
    parent->addChild(node, owner.getLocalZOrder());
    return node;
}

}  // namespace vellmoor
