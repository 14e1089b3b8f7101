/*
 * Builds one scene that exercises sprites, skeletons, labels, a button, a timer, clipping and
 * particles together. createShowcaseScene takes the window size from the director and hands it to
 * one helper per group of nodes, each of which places its nodes and adds them to the scene with a
 * fixed z order. The hero's node travels back out of addActors, because the attack function shared
 * by the button and the S key restarts its animation cycle. The callbacks hold plain node
 * pointers, so they rely on the scene keeping those nodes alive.
 */
#include "frontends/desktop/Showcase.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace desktop {

namespace {

using engine::RefPtr;
using engine::Vector2;

// Plays the skeleton's animations one after the other, each once (or for two
// seconds when it loops), starting again after the last.
void cycleAnimations(engine::SkeletonNode* node, std::vector<std::string> names, std::size_t index = 0)
{
    // An empty list would also make the modulo below divide by zero.
    if (names.empty()) return;
    // The index keeps growing and is wrapped only here: with eight names, index 8 plays the first
    // one again.
    const std::string& name = names[index % names.size()];
    engine::TrackEntry* entry = node->setAnimation(0, name, false);
    // Without an entry there is no completion to wait for, so the cycle ends at this name.
    if (!entry) return;
    // The names are captured by value because the parameter is gone by the time the animation
    // completes.
    entry->setCompleteListener([node, names, index](engine::TrackEntry*) {
        // Started from the listener's own completion: wait for the next frame.
        node->scheduleOnce([node, names, index](float) { cycleAnimations(node, names, index + 1); }, 0.0f,
                           "nextAnimation");
    });
}

// Facing left is done by skew and not by a negative scale, so both actors keep the same scale of
// 1.6.
RefPtr<engine::SkeletonNode> makeActor(const std::string& name, float x, float y, bool facingLeft)
{
    RefPtr<engine::SkeletonNode> node = engine::SkeletonNode::createWithFile(name + ".skel", name + ".atlas");
    node->setPosition(x, y);
    node->setScale(1.6f);
    if (facingLeft) node->setSkewY(180.0f);
    return node;
}

void addBackdrop(engine::Scene& scene, const engine::Size& win)
{
    // Lies behind the picture and fills the window even when the picture cannot be loaded.
    scene.addChild(engine::LayerColor::create(engine::ColorRGBA(24, 28, 48, 255), win.width, win.height).get(), -10);
    if (RefPtr<engine::Sprite> bg = engine::Sprite::create("bg-zone-1.png")) {
        bg->setPosition(win.width * 0.5f, win.height * 0.5f);
        const engine::Size size = bg->getContentSize();
        // The larger ratio makes the picture cover the window: a 960x640 picture in a 1280x720
        // window has ratios 1.33 and 1.125, so it is drawn 1280 wide and about 853 high, the
        // excess falling outside. The size test avoids a division by zero.
        if (size.width > 0 && size.height > 0) bg->setScale(std::max(win.width / size.width, win.height / size.height));
        bg->setOpacity(160);
        scene.addChild(bg.get(), -5);
    }
    // The ground.
    RefPtr<engine::LayerColor> ground = engine::LayerColor::create(engine::ColorRGBA(60, 48, 36, 255), win.width, 150);
    // Its height of 150 matches the y at which addActors places both figures; change them
    // together.
    scene.addChild(ground.get(), -4);
}

// The hero and an enemy cycling through their animations; the hero's node.
engine::SkeletonNode* addActors(engine::Scene& scene, const engine::Size& win)
{
    RefPtr<engine::SkeletonNode> hero = makeActor("swordman", win.width * 0.33f, 150, false);
    cycleAnimations(hero.get(), {"idle", "move", "attack1", "attack2", "attack3", "jump", "skill1", "special"});
    scene.addChild(hero.get(), 1, "hero");

    RefPtr<engine::SkeletonNode> enemy = makeActor("skeleton-melee", win.width * 0.66f, 150, true);
    // "appear" fades in: it comes last, so early screenshots show the enemy whole.
    cycleAnimations(enemy.get(), {"idle", "move", "attack", "block", "attacked", "roar", "appear"});
    scene.addChild(enemy.get(), 1, "enemy");
    // The local reference ends here, so the pointer is good only while the scene holds the node.
    return hero.get();
}

void addTexts(engine::Scene& scene, const engine::Size& win)
{
    RefPtr<engine::Label> title = engine::Label::createWithSystemFont("Vellmoor renderer showcase", "Arial", 40);
    title->setPosition(win.width * 0.5f, win.height - 50);
    title->enableOutline(engine::ColorRGBA(0, 0, 0, 255), 2);
    scene.addChild(title.get(), 5);

    if (RefPtr<engine::Label> digits = engine::Label::createWithBMFont("digit.fnt", "1234567890")) {
        digits->setPosition(win.width - 200, win.height - 120);
        digits->setColor(engine::ColorRGB(255, 220, 0));
        scene.addChild(digits.get(), 5);
    }
}

void addAttackButton(engine::Scene& scene, const engine::Size& win, const std::function<void()>& attack)
{
    RefPtr<engine::Button> button = engine::Button::create("btn-green.png", "btn-green-active.png");
    button->setTitleText("Attack");
    button->setTitleFontSize(28);
    button->setPosition(win.width - 160, 80);
    // The function is copied into the listener, since the reference belongs to the caller's local
    // variable.
    button->addClickEventListener([attack](engine::Ref*) { attack(); });
    scene.addChild(button.get(), 6);
}

// A radial cooldown sweeping round and round.
void addCooldown(engine::Scene& scene, const engine::Size& win)
{
    RefPtr<engine::Sprite> cooldown = engine::Sprite::create("cooldown.png");
    if (!cooldown) return;
    RefPtr<engine::ProgressTimer> timer = engine::ProgressTimer::create(cooldown.get());
    timer->setType(engine::ProgressTimer::Type::Radial);
    timer->setReverseDirection(true);
    timer->setPosition(120, win.height - 120);
    timer->setPercentage(100);
    engine::ProgressTimer* timerNode = timer.get();
    // Drops 40 percent a second, so a sweep takes about 2.5 seconds; at zero or below it restarts
    // at 100. The callback holds a plain pointer, not a counted reference to the timer it is
    // scheduled on.
    timer->schedule(
        [timerNode](float dt) {
            float p = timerNode->getPercentage() - dt * 40.0f;
            timerNode->setPercentage(p <= 0.0f ? 100.0f : p);
        },
        "sweep");
    scene.addChild(timer.get(), 5);
}

// A sprite sliding inside a clipped window.
void addClippedSlider(engine::Scene& scene, const engine::Size& win)
{
    RefPtr<engine::Node> stencil = engine::Node::create();
    stencil->setContentSize(engine::Size(220, 60));
    stencil->setPosition(40, win.height - 260);
    RefPtr<engine::ClippingNode> clip = engine::ClippingNode::create(stencil.get());
    RefPtr<engine::LayerColor> frame = engine::LayerColor::create(engine::ColorRGBA(200, 60, 60, 255), 220, 60);
    // Same place and size as the stencil, so the frame shows where the bar should be cut off. The
    // bar's y of height - 230 is the middle of this 60-high strip.
    frame->setPosition(40, win.height - 260);
    scene.addChild(frame.get(), 4);
    if (RefPtr<engine::Sprite> bar = engine::Sprite::create("char-hp-status.png")) {
        bar->setAnchorPoint(Vector2(0, 0.5f));
        bar->setPosition(-200, win.height - 230);
        // Slides from x -200 to 280, past the strip's right edge at 260, then jumps back in no
        // time. The two moves must cancel out or the bar would drift with every round.
        bar->runAction(engine::RepeatForever::create(
                           engine::Sequence::create({engine::MoveBy::create(2.0f, Vector2(480, 0)).get(),
                                                     engine::MoveBy::create(0.0f, Vector2(-480, 0)).get()})
                               .get())
                           .get());
        clip->addChild(bar.get());
    }
    scene.addChild(clip.get(), 5);
}

}  // namespace

RefPtr<engine::Scene> createShowcaseScene()
{
    const engine::Size win = engine::Director::getInstance().getWinSize();
    RefPtr<engine::Scene> scene = engine::Scene::create();
    addBackdrop(*scene, win);
    engine::SkeletonNode* heroNode = addActors(*scene, win);
    addTexts(*scene, win);
    const std::function<void()> attack = [heroNode]() {
        // A step of the old cycle may already be waiting for the next frame; left scheduled, it
        // would replace the attack at once. The key must match the one used in cycleAnimations.
        heroNode->unschedule("nextAnimation");
        cycleAnimations(heroNode, {"attack1", "attack2", "attack3", "idle", "move", "jump", "skill1", "special"});
    };
    addAttackButton(*scene, win, attack);
    addCooldown(*scene, win);
    addClippedSlider(*scene, win);
    if (RefPtr<engine::ParticleSystem> snow = engine::ParticleSystem::create("ambient-snow.plist")) {
        snow->setPosition(win.width * 0.5f, win.height);
        scene->addChild(snow.get(), 8);
    }
    RefPtr<engine::EventListenerKeyboard> keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [attack](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::S) attack();
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys.get(),
                                                                                                scene.get());
    return scene;
}

}  // namespace desktop
