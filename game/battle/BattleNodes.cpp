/*
 * Stateless helpers that measure, repaint and briefly add scene nodes for the battle's views.
 */
#include "game/battle/BattleNodes.h"

#include "engine/director/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "game/battle/BannerCaption.h"
#include "game/services/SkeletonManager.h"

namespace vellmoor {

namespace BattleNodes {

engine::Size winSize() { return engine::Director::getInstance().getWinSize(); }

engine::Size scaledSize(const engine::Node* node)
{
    if (node == nullptr) return engine::Size();
    return engine::Size(node->getContentSize().width * node->getScaleX(),
                        node->getContentSize().height * node->getScaleY());
}

void showFrame(engine::Node* node, const std::string& frame)
{
    // The cast yields null for a null node or another widget type, so both are left untouched.
    if (auto* image = dynamic_cast<engine::ImageView*>(node)) image->loadTexture(frame, engine::TextureResType::Plist);
}

void playOnce(engine::Node* parent, const char* skeleton, const char* animation, const engine::Vector2& at)
{
    engine::RefPtr<engine::SkeletonNode> banner = SkeletonManager::getInstance().newSkeleton(skeleton, 0);
    if (!banner) return;
    banner->setPosition(at);
    parent->addChild(banner.get());
    if (engine::TrackEntry* entry = banner->setAnimation(0, animation, false)) {
        BannerCaption::attach(banner.get());
        // The listener captures a plain pointer, since a RefPtr held by the banner's own track
        // entry could keep the banner alive.
        engine::Node* node = banner.get();
        entry->setCompleteListener([node](engine::TrackEntry*) { node->removeFromParent(); });
    }
}

}  // namespace BattleNodes

}  // namespace vellmoor
