/*
 * Stages a boss's arrival from the single call announce, which GameLayer makes when the model
 * reports a boss. The warning, name and health bar are added to the display layer, while the shake
 * runs on the battle screen. Each piece stands alone: if its skeleton, text or bar can't be made,
 * the others still appear. The warning and the name remove themselves when their animation or
 * actions end, so no caller has to clean up.
 */
#include "game/battle/BossEntrance.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/enemies/EnemyTypes.h"
#include "game/battle/BannerCaption.h"
#include "game/battle/BossBar.h"
#include "game/battle/StageManager.h"
#include "game/battle/ViewShake.h"
#include "game/services/SkeletonManager.h"

namespace vellmoor {

namespace {

constexpr engine::ColorRGBA _nameFill(255, 226, 90, 255);
constexpr engine::ColorRGBA _nameEdge(70, 8, 8, 255);

void showWarning(engine::Node* ui, const engine::Size& win)
{
    engine::RefPtr<engine::SkeletonNode> warning = SkeletonManager::getInstance().newSkeleton("warning", 0);
    if (!warning) return;
    warning->setPosition(win.width / 2, win.height - BossEntrance::_plateBelow);
    ui->addChild(warning.get());
    engine::TrackEntry* entry = warning->setAnimation(0, "boss-coming", false);
    if (entry == nullptr) {
        // With no entry there is no completion to remove the banner, so it would stay on screen.
        warning->removeFromParent();
        return;
    }
    BannerCaption::attach(warning.get());
    // A raw pointer, because the listener belongs to an entry inside the node: a counted reference
    // there would make the node keep itself alive.
    engine::Node* node = warning.get();
    entry->setCompleteListener([node](engine::TrackEntry*) { node->removeFromParent(); });
}

void showName(engine::Node* ui, const engine::Size& win, const std::string& name)
{
    if (name.empty()) return;
    engine::RefPtr<engine::Label> label =
        engine::Label::createWithSystemFont(name, BossBar::_font, BossEntrance::_nameSize);
    if (!label) return;
    label->setTextColor(_nameFill);
    label->enableOutline(_nameEdge, 4);
    const float across = label->getContentSize().width;
    // The scale the name settles at. A 750 unit name gives 600 / 750 = 0.8 and starts at 0.8 * 2.2
    // = 1.76 before shrinking to it; a name that fits settles at 1.
    const float fit = across > BossEntrance::_nameRoom ? BossEntrance::_nameRoom / across : 1.0f;
    label->setPosition(win.width / 2, win.height - BossEntrance::_nameBelow);
    label->setScale(fit * 2.2f);
    label->setOpacity(0);
    ui->addChild(label.get(), 5);
    // Fade and shrink run together, so the longer one, 0.3 s, counts: 0.3 + 2.6 + 0.5 = 3.4 s
    // until the label removes itself.
    label->runAction(
        engine::Sequence::create(
            {
                engine::Spawn::create({
                                          engine::FadeIn::create(0.25f).get(),
                                          engine::EaseOut::create(engine::ScaleTo::create(0.3f, fit).get(), 2.0f).get(),
                                      })
                    .get(),
                engine::DelayTime::create(BossEntrance::_nameShown).get(),
                engine::FadeOut::create(0.5f).get(),
                engine::RemoveSelf::create().get(),
            })
            .get());
}

}  // namespace

void BossEntrance::announce(engine::Node* screen, engine::Node* ui, Enemy* boss)
{
    if (ui == nullptr || boss == nullptr) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // A mini-boss stage raises its own warning as its last wave comes.
    if (StageManager::getInstance().getCurrentStage().getType() == StageType::Boss) showWarning(ui, win);
    showName(ui, win, BossBar::nameOf(getEnemyName(boss->getType())));
    // Order 4 keeps the bar under the name, which is added at 5.
    if (engine::RefPtr<BossBar> bar = BossBar::create(boss)) ui->addChild(bar.get(), 4);
    ViewShake::run(screen, _shakeTime, _shakeSize);
}

}  // namespace vellmoor
