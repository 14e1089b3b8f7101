/*
 * Works out a sideways drawing offset for crowded enemies and eases each picture towards it. A
 * step lists the layer's enemies with their previous shifts, sorts them by place, gives each run
 * of close neighbours evenly spaced targets, then moves the shifts. The list becomes _last, which
 * the next step and shiftOf read.
 */
#include "game/battle/CrowdSpread.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/SkeletonNode.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/field/HealthBar.h"

namespace vellmoor {

namespace {

// Slides a picture drawn by the enemy's node: x in the node's own space is
// mirrored when the enemy faces left.
void place(Enemy& enemy, float shift)
{
    const float local = enemy.isFacingLeft() ? -shift : shift;
    if (engine::SkeletonNode* skeleton = enemy.getSkeleton()) skeleton->setPositionX(local);
    if (engine::Node* bar = enemy.getHealthBar()) bar->setPositionX(local);
}

}  // namespace

void CrowdSpread::step(engine::Node* layer, float dt)
{
    _crowd.clear();
    if (layer == nullptr) return;
    for (const engine::RefPtr<engine::Node>& node : layer->getChildren()) {
        auto* enemy = dynamic_cast<Enemy*>(node.get());
        if (enemy == nullptr) continue;
        float shift = 0.0f;
        for (const Drawn& d : _last) {
            // Matched by serial, not pointer, since an enemy in _last may be gone by now. A
            // newcomer starts at 0.
            if (d.serial == enemy->getSerial()) shift = d.shift;
        }
        _crowd.push_back(Drawn{enemy, enemy->getSerial(), enemy->getPositionX(), 0.0f, shift});
    }
    // The serial breaks ties, so enemies on the same x keep their order and don't swap sides
    // between frames.
    std::sort(_crowd.begin(), _crowd.end(),
              [](const Drawn& a, const Drawn& b) { return a.x != b.x ? a.x < b.x : a.serial < b.serial; });
    // Runs of neighbours closer than _near are spread evenly around their middle.
    for (std::size_t first = 0; first < _crowd.size();) {
        std::size_t last = first;
        while (last + 1 < _crowd.size() && _crowd[last + 1].x - _crowd[last].x < _near) ++last;
        const std::size_t n = last - first + 1;
        if (n > 1) {
            const float middle = (_crowd[first].x + _crowd[last].x) * 0.5f;
            for (std::size_t k = first; k <= last; ++k) {
                // Enemies at 100 and 110 have middle 105 and spots 85 and 125, so shifts of -15
                // and 15. Three at 100 would need -40, 0 and 40, which the clamp cuts to -24, 0
                // and 24.
                const float spot =
                    middle + (static_cast<float>(k - first) - static_cast<float>(n - 1) * 0.5f) * _spacing;
                _crowd[k].target = std::clamp(spot - _crowd[k].x, -_maxShift, _maxShift);
            }
        }
        first = last + 1;
    }
    const float stepLength = _speed * std::max(0.0f, dt);
    for (Drawn& d : _crowd) {
        const float gap = d.target - d.shift;
        // Landing on the target when it is within one step prevents overshoot and jitter.
        d.shift = std::fabs(gap) <= stepLength ? d.target : d.shift + std::copysign(stepLength, gap);
        place(*d.enemy, d.shift);
    }
    _last.swap(_crowd);
}

float CrowdSpread::shiftOf(const Enemy& enemy) const
{
    for (const Drawn& d : _last) {
        if (d.serial == enemy.getSerial()) return d.shift;
    }
    return 0.0f;
}

}  // namespace vellmoor
