/*
 * Draws one zone's map at one difficulty: stage buttons joined by a zigzag path, three star chests
 * and the difficulty buttons. init builds the nodes once, and later changes only restyle them.
 * setZone ends in setDifficulty, which reads the save again, recomputes _lastOpenStage and
 * _starTotal and passes them on to the stage and chest helpers. Taps on stages and chests are then
 * judged by these two values, so they hold for the zone and difficulty last drawn. Claiming a
 * chest writes the save and runs setDifficulty again to show the result.
 */
#include "game/screens/SelectStageLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "game/battle/StageManager.h"
#include "game/common/GameEvents.h"
#include "game/progression/SaveManager.h"
#include "game/screens/CommonLayer.h"
#include "game/screens/RewardLayer.h"
#include "game/screens/ScreenDialogs.h"
#include "game/screens/ScreenNodes.h"
#include "game/screens/StageUnlocks.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"
#include "game/ui/BaseButton.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

namespace {

// Indexed by a stage's type as a number, so the order must follow that enumeration; showStagePath
// ignores a type outside 0 to 3.
constexpr const char* _kindImages[] = {"stage-normal", "stage-defense", "stage-boss-mini", "stage-boss"};
// Gems paid by each chest, from the nearest to the farthest; openChest announces the figure that
// claimChest adds.
constexpr int _chestRewards[] = {2, 5, 10};
// The resting sizes. The pulse grows from them and returns to them, so whatever stops a pulse must
// set them again.
constexpr float _chestScales[] = {0.8f, 0.9f, 1.0f};
constexpr const char* _difficultyKeys[] = {"key_button_easy", "key_button_hard", "key_button_insane"};
// Lets showChests and claimChest stop the pulse without touching other actions on the chest.
constexpr int _pulseTag = 77;

// Stars keep their own yellow when lit; unearned ones are tinted black.
const engine::ColorRGB _starLit(255, 255, 255);
const engine::ColorRGB _black(0, 0, 0);
// A chest shows its own colours once its stars are reached, dimmed before.
const engine::ColorRGB _giftLit(255, 255, 255);
const engine::ColorRGB _giftDim(90, 90, 90);
const engine::ColorRGB _difficultyOff(7, 21, 34);
const engine::ColorRGB _arrowClosed(110, 110, 110);
const engine::ColorRGB _difficultyLit(176, 247, 249);
// Texts written on the map read on every zone's ground with this outline.
const engine::ColorRGBA _mapOutline(19, 41, 62, 255);

engine::Size winSize() { return engine::Director::getInstance().getWinSize(); }

// The path zigzags through columns of two: 0 up, 1 and 2 down, 3 and 4 up, 5 and 6 down, 7 and 8
// up, 9 down. Steps within a column are therefore vertical and steps between columns level.
bool lowerRow(int stage) { return stage == 1 || stage == 2 || stage == 5 || stage == 6 || stage == 9; }

engine::RefPtr<engine::ImageView> frameImage(const std::string& name)
{
    return engine::ImageView::create(name, engine::TextureResType::Plist);
}

// Reads a saved list that may be shorter than expected; a slot not yet written yields def, so
// callers choose what a missing value means.
int entry(const std::vector<int>& values, std::size_t index, int def)
{
    return index < values.size() ? values[index] : def;
}

}  // namespace

int SelectStageLayer::chestReward(int chest) { return chest >= 0 && chest < _chestCount ? _chestRewards[chest] : 0; }

const char* SelectStageLayer::difficultyKey(int difficulty)
{
    return difficulty >= 0 && difficulty < _difficultyCount ? _difficultyKeys[difficulty] : "";
}

// Zones count from 0 in code and from 1 in the text keys: zone 0 gives key_zone_name_1.
std::string SelectStageLayer::zoneNameKey(int zone) { return "key_zone_name_" + std::to_string(zone + 1); }

engine::RefPtr<SelectStageLayer> SelectStageLayer::create() { return BaseLayer::create<SelectStageLayer>(); }

engine::RefPtr<BaseLayer> SelectStageLayer::getBackLayer() { return CommonLayer::create(); }

bool SelectStageLayer::init()
{
    if (!BaseLayer::init()) return false;
    StageManager& stages = StageManager::getInstance();
    // SelectCharacterLayer::tryHero leaves try mode on, so it is cleared here before a stage can
    // be picked.
    stages.setTryMode(false);
    stages.setTutorialMode(false);
    buildChests();
    // The star count stands on the map itself, pale snow in the tundra: outlined dark.
    if (auto* count = ScreenNodes::find<engine::Label>(this, "starText")) count->enableOutline(_mapOutline, 3);
    if (engine::RefPtr<engine::SkeletonNode> highlight =
            SkeletonManager::getInstance().newSkeleton("effect-btn-stage", 0)) {
        highlight->setAnimation(0, "idle", true);
        highlight->setVisible(false);
        // Behind the stage buttons, so that it frames the newest stage without covering it.
        addChild(highlight.get(), 0, "effect-btn-stage");
        _highlight = highlight.get();
    }
    // The order matters from here: stages, arrows and difficulty buttons must all exist before
    // setZone, which fills and colours them in one pass.
    buildStages();
    _previousButton = ScreenNodes::find<engine::Widget>(this, "previousButton");
    _nextButton = ScreenNodes::find<engine::Widget>(this, "nextButton");
    if (_previousButton) {
        _previousButton->addClickEventListener(
            [this](engine::Ref*) { setZone(StageManager::getInstance().getCurrentZoneIndex() - 1); });
    }
    if (_nextButton) {
        _nextButton->addClickEventListener(
            [this](engine::Ref*) { setZone(StageManager::getInstance().getCurrentZoneIndex() + 1); });
    }
    buildDifficulties();
    // Shows the zone StageManager already holds, so a return to this screen keeps the player's
    // place.
    setZone(stages.getCurrentZoneIndex());
    SoundUtils::playMusic("bgm03.mp3", true);
    return true;
}

void SelectStageLayer::buildChests()
{
    engine::Node* star = ScreenNodes::find(this, "ic-star");
    engine::Node* bar = ScreenNodes::find(this, "progress-bar");
    // Without the star and the bar there is nothing to align to, and _chests stays empty;
    // showChests and getChestNode go by its size and cope with that.
    if (star == nullptr || bar == nullptr) return;
    // The width as drawn, since the bar may be scaled in the scene.
    const float barWidth = bar->getContentSize().width * bar->getScaleX();
    for (int n = 0; n < _chestCount; ++n) {
        engine::RefPtr<engine::Node> node = engine::Node::create();
        // Chests stand at one, two and three thirds of the bar. With the star at x = 100 and a
        // drawn width of 300 they are at 200, 300 and 400.
        node->setPosition(star->getPositionX() + barWidth / 3.0f * static_cast<float>(n + 1), star->getPositionY());
        node->setScale(_chestScales[n]);
        addChild(node.get(), 1, "giftNode_" + std::to_string(n));
        if (engine::RefPtr<BaseButton> button =
                BaseButton::create("blue-circle", "", "", engine::TextureResType::Plist)) {
            button->setZoomScale(0.0f);
            button->setScale(0.25f);
            button->addClickEventListener([this, n](engine::Ref*) { openChest(n); });
            node->addChild(button.get(), 0, "button");
        }
        if (engine::RefPtr<engine::ImageView> gift = frameImage("ic-star-gift")) node->addChild(gift.get(), 1, "gift");
        if (engine::RefPtr<engine::ImageView> used = frameImage("ic-used")) {
            used->setColor(engine::ColorRGB(0, 200, 60));
            node->addChild(used.get(), 2, "used");
        }
        const int need = (n + 1) * _starsPerChest;
        if (engine::RefPtr<engine::Label> text =
                engine::Label::createWithSystemFont(std::to_string(need), "Arial", 22)) {
            text->setPosition(node->getPositionX() - 10.0f, node->getPositionY() - 40.0f);
            text->setColor(star->getColor());
            text->enableOutline(_mapOutline, 3);
            // The number and its small star are children of the layer, not of the chest node, so
            // they keep still while the chest pulses.
            addChild(text.get(), 1, "chestNeed");
            if (engine::RefPtr<engine::ImageView> small = frameImage("ic-star")) {
                small->setScale(0.3f);
                small->setPosition(engine::Vector2(text->getPositionX() + 30.0f, text->getPositionY()));
                addChild(small.get(), 1);
            }
        }
        // Added even when a picture failed to load, so that the position in _chests remains the
        // chest number.
        _chests.push_back(node.get());
    }
}

void SelectStageLayer::buildStages()
{
    // The two rows about the window's middle; a window taller than the design
    // spreads them apart by half its extra height, so no wide band stays empty.
    const float extra = std::max(0.0f, winSize().height - 720.0f);
    const float apart = 180.0f + extra * 0.5f;
    // Despite its name this is the height of the upper row; the lower one lies apart below it. At
    // a window height of 720 the rows are at 450 and 270, at 920 they are at 600 and 320.
    const float middle = winSize().height * 0.5f + apart * 0.5f;
    for (int i = 0; i < _maxStages; ++i) {
        engine::RefPtr<engine::Node> node = engine::Node::create();
        // Two stages share a column, 230 apart: stages 0 and 1 at x = 175, stages 8 and 9 at 1095.
        node->setPosition(175.0f + static_cast<float>(i / 2) * 230.0f, middle + (lowerRow(i) ? -apart : 0.0f));
        const std::string name = "stage-" + std::to_string(i);
        // The connectors belong to the odd stages: even ones are drawn above
        // them, so that no line crosses a stage button.
        addChild(node.get(), i % 2 == 0 ? 2 : 1, name);
        if (i % 2 == 1) {
            // The line starts at the odd stage and runs to the even one before it in the same
            // column: upwards from the lower row, downwards from the upper.
            const float rotation = lowerRow(i) ? -90.0f : 90.0f;
            // The locked line is added first and the unlocked one over it at the same depth.
            // Showing or hiding the unlocked line is then enough to switch the look.
            for (const auto& [file, lineName] :
                 {std::pair{"locked-stage-line", "lockedLine"}, std::pair{"unlocked-stage-line", "unlockedLine"}}) {
                if (engine::RefPtr<engine::ImageView> line = frameImage(file)) {
                    line->setAnchorPoint(engine::Vector2(0.0f, 0.5f));
                    line->setRotation(rotation);
                    // From row to row, however far apart the window sets them.
                    const float length = line->getContentSize().width;
                    if (length > 0.0f) line->setScaleX(apart / length);
                    node->addChild(line.get(), -1, lineName);
                }
            }
            // The level line to the next column. The columns keep a fixed distance, so unlike the
            // vertical line it is not stretched, and the last stage has nothing to lead to.
            if (i != _maxStages - 1) {
                for (const auto& [file, lineName] : {std::pair{"locked-stage-line", "nextLockedLine"},
                                                     std::pair{"unlocked-stage-line", "nextUnlockedLine"}}) {
                    if (engine::RefPtr<engine::ImageView> line = frameImage(file)) {
                        line->setAnchorPoint(engine::Vector2(0.0f, 0.5f));
                        node->addChild(line.get(), -1, lineName);
                    }
                }
            }
        }
        if (engine::RefPtr<BaseButton> button =
                BaseButton::create(_kindImages[0], "", "", engine::TextureResType::Plist)) {
            button->addClickEventListener([this, i](engine::Ref*) { onStageTapped(i); });
            node->addChild(button.get(), 0, "stageButton");
        }
        if (engine::RefPtr<engine::ImageView> lock = frameImage("ic-locked")) {
            lock->setPosition(engine::Vector2(-2.0f, 5.0f));
            lock->setVisible(false);
            node->addChild(lock.get(), 1, "lockIcon");
        }
        if (engine::RefPtr<engine::Label> label = engine::Label::createWithSystemFont("", "VNI-Lithos.TTF", 38)) {
            label->setColor(engine::ColorRGB(255, 180, 0));
            // Outlined dark: the gold number reads on every kind's colour.
            label->enableOutline(_mapOutline, 3);
            label->setPosition(-2.0f, 5.0f);
            node->addChild(label.get(), 1, "label");
        }
        engine::RefPtr<engine::Node> stars = engine::Node::create();
        for (int j = -1; j <= 1; ++j) {
            if (engine::RefPtr<engine::ImageView> star = frameImage("ic-star")) {
                star->setScale(0.25f);
                // Three stars in a shallow arc below the number, at (-22, -27), (-2, -35) and (18,
                // -27). They are added from left to right, the order in which showOpenStage lights
                // them.
                star->setPosition(engine::Vector2(20.0f * static_cast<float>(j) - 2.0f,
                                                  8.0f * static_cast<float>(std::abs(j)) - 35.0f));
                stars->addChild(star.get());
            }
        }
        node->addChild(stars.get(), 2, "starNode");
        _stages.push_back(node.get());
    }
}

void SelectStageLayer::buildDifficulties()
{
    engine::RefPtr<engine::Node> onNode = engine::Node::create();
    // Lit buttons and texts have nodes of their own at 3 and 4, above the unlit buttons at 1 and
    // 2, so a lit button covers its neighbours' edges but not the words.
    addChild(onNode.get(), 3, "onButtonNode");
    engine::RefPtr<engine::Node> textNode = engine::Node::create();
    addChild(textNode.get(), 4, "textNode");
    for (int k = 0; k < _difficultyCount; ++k) {
        const engine::Vector2 at(270.0f + 370.0f * static_cast<float>(k), 50.0f);
        if (engine::RefPtr<BaseButton> off =
                BaseButton::create(k == 1 ? "diff-off-mid" : "diff-off", "", "", engine::TextureResType::Plist)) {
            off->setZoomScale(0.0f);
            off->setPosition(at);
            if (k == 0) off->setSkewY(180.0f);
            off->addClickEventListener([this, k](engine::Ref*) { onDifficultyTapped(k); });
            addChild(off.get(), k == 1 ? 2 : 1, "difficulty-" + std::to_string(k));
        }
        engine::RefPtr<BaseButton> on = BaseButton::create("diff-on", "", "", engine::TextureResType::Plist);
        if (on) {
            on->setZoomScale(0.0f);
            on->setPosition(at);
            if (k == 0) on->setSkewY(180.0f);
            on->setVisible(false);
            // The lit button lies over the unlit one and must let taps through to it, as only that
            // one has a listener.
            on->setTouchEnabled(false);
            onNode->addChild(on.get());
        }
        // Stored even when null, so that the index stays the difficulty; lightDifficulty tests for
        // null before use.
        _difficultyOn.push_back(on.get());
        engine::RefPtr<engine::Label> text =
            engine::Label::createWithSystemFont(ScreenNodes::localised(_difficultyKeys[k]), "Arial", 40);
        if (text) {
            text->setPosition(at.x, at.y);
            text->setColor(_difficultyOff);
            textNode->addChild(text.get());
        }
        _difficultyText.push_back(text.get());
    }
}

void SelectStageLayer::onDifficultyTapped(int k)
{
    SoundUtils::playSound("mns01.mp3");
    SaveManager& save = SaveManager::getInstance();
    // The lowest difficulty needs no check.
    if (k > 0) {
        const std::vector<int> zones =
            save.getIntVec(SaveKey::UnlockedZones, SaveManager::getDefaultText(SaveKey::UnlockedZones));
        const std::vector<int> stages =
            save.getIntVec(SaveKey::UnlockedStages, SaveManager::getDefaultText(SaveKey::UnlockedStages));
        const auto slot = static_cast<std::size_t>(k);
        // A difficulty is closed only when its zone is 0 and its stage is -1. Zone 0 alone would
        // not tell, since a difficulty just opened also starts there. A list too short for the
        // slot gives the same two values and counts as closed.
        if (entry(zones, slot, 0) == 0 && entry(stages, slot, -1) == -1) {
            // The refusal names the difficulty one step below the tapped one: a tap on 2 names
            // difficulty 1.
            const std::string below = ScreenNodes::localised(_difficultyKeys[k - 1]);
            ScreenDialogs::show(ScreenNodes::format(ScreenNodes::localised("key_change_difficulty_error"), below));
            return;
        }
    }
    setDifficulty(k);
}

bool SelectStageLayer::setZone(int zone)
{
    StageManager& stages = StageManager::getInstance();
    // A zone that StageManager refuses leaves the screen as it was, so the arrow listeners can
    // pass the current index plus or minus one unchecked.
    if (!stages.setCurrentZoneIndex(zone)) return false;
    // An arrow with no zone beyond it is greyed as well as disabled.
    const auto arrow = [](engine::Widget* button, bool open) {
        if (button == nullptr) return;
        button->setEnabled(open);
        button->setCascadeColorEnabled(true);
        button->setColor(open ? engine::ColorRGB(255, 255, 255) : _arrowClosed);
    };
    arrow(_previousButton, zone > 0);
    arrow(_nextButton, zone < stages.getZoneCount() - 1);
    if (auto* background = ScreenNodes::find<engine::ImageView>(this, "zoneBG")) {
        background->loadTexture("bg-zone-" + std::to_string(zone + 1) + ".png");
    }
    ScreenNodes::setText(this, "zoneName", ScreenNodes::localised(zoneNameKey(zone)));
    // Keeps the difficulty but redraws stages, stars and chests, which all depend on the zone.
    setDifficulty(stages.getCurrentDiffIndex());
    return true;
}

// The one place where the map is brought in line with the save. Stages are handled before chests,
// because showChests compares against the star total summed up here.
bool SelectStageLayer::setDifficulty(int d)
{
    StageManager& stages = StageManager::getInstance();
    if (!stages.setCurrentDiffIndex(d)) return false;
    lightDifficulty(d);
    SaveManager& save = SaveManager::getInstance();
    const int z = stages.getCurrentZoneIndex();
    const auto chosen = static_cast<std::size_t>(d);
    // uz and us are the zone and stage the save records as reached at this difficulty; below they
    // only decide where the highlight goes.
    const int uz =
        entry(save.getIntVec(SaveKey::UnlockedZones, SaveManager::getDefaultText(SaveKey::UnlockedZones)), chosen, 0);
    const int us =
        entry(save.getIntVec(SaveKey::UnlockedStages, SaveManager::getDefaultText(SaveKey::UnlockedStages)), chosen, 0);
    // A zone may have fewer stages than there are nodes, and the surplus nodes are hidden; a
    // larger zone is cut to the nodes that were built.
    const int n = std::min(stages.getCurrentZone().getStageCount(), _maxStages);
    // Must be set before the loop, since showOpenStage reads it, and so does isStageOpen on later
    // taps.
    _lastOpenStage = StageUnlocks::lastOpenStage(z, d, n);
    const std::vector<int> stars = save.getZoneStars(static_cast<unsigned>(z));
    if (_highlight) _highlight->setVisible(false);
    _starTotal = 0;
    for (int i = 0; i < static_cast<int>(_stages.size()); ++i) {
        engine::Node* node = _stages[static_cast<std::size_t>(i)];
        node->setVisible(i < n);
        if (i >= n) continue;
        // Puts the path into its open state first; the locked or open branch then takes away what
        // does not apply.
        showStagePath(i, n);
        if (i > _lastOpenStage) {
            showLockedStage(i);
            continue;
        }
        // The zone's stars form one flat list with ten slots per difficulty: stage 3 at difficulty
        // 1 is slot 13. A missing slot means no stars.
        const int s = entry(stars, static_cast<std::size_t>(d * 10 + i), 0);
        showOpenStage(i, z, s);
        // Marks the newest stage, and only while its own zone is shown; in any other zone the
        // highlight stays hidden as set above.
        if (i == us && z == uz && _highlight) {
            _highlight->setPosition(node->getPosition() + engine::Vector2(-2.0f, 2.0f));
            _highlight->setVisible(true);
        }
        _starTotal += s;
    }
    ScreenNodes::setText(this, "starText", std::to_string(_starTotal));
    if (engine::Node* status = ScreenNodes::find(this, "starStatus")) {
        // The bar is full at the star count the last chest needs and does not grow beyond it.
        status->setScaleX(
            std::min(1.0f, static_cast<float>(_starTotal) / static_cast<float>(_chestCount * _starsPerChest)));
    }
    showChests(save.getStarRewards(static_cast<unsigned>(z)), d);
    return true;
}

void SelectStageLayer::lightDifficulty(int d)
{
    // A negative index turns into a very large one here and fails the size checks, so nothing is
    // switched off for it.
    const auto shown = static_cast<std::size_t>(_shownDifficulty);
    const auto chosen = static_cast<std::size_t>(d);
    // The old button goes off before the new one comes on, so choosing the same difficulty again
    // still ends with it lit.
    if (shown < _difficultyOn.size() && _difficultyOn[shown]) _difficultyOn[shown]->setVisible(false);
    if (chosen < _difficultyOn.size() && _difficultyOn[chosen]) _difficultyOn[chosen]->setVisible(true);
    if (shown < _difficultyText.size() && _difficultyText[shown]) _difficultyText[shown]->setColor(_difficultyOff);
    if (chosen < _difficultyText.size() && _difficultyText[chosen]) _difficultyText[chosen]->setColor(_difficultyLit);
    _shownDifficulty = d;
}

void SelectStageLayer::showStagePath(int i, int n)
{
    engine::Node* node = _stages[static_cast<std::size_t>(i)];
    const StageManager& stages = StageManager::getInstance();
    auto* button = ScreenNodes::find<engine::Button>(node, "stageButton");
    const int kind = static_cast<int>(stages.getCurrentZone().stages[static_cast<std::size_t>(i)].getType());
    if (button && kind >= 0 && kind < 4) button->loadTextureNormal(_kindImages[kind], engine::TextureResType::Plist);
    const bool last = i + 1 >= n;
    // Even stages have no lines of their own; for them these calls find no node and do nothing.
    ScreenNodes::setVisible(node, "unlockedLine", true);
    ScreenNodes::setVisible(node, "nextUnlockedLine", !last);
    ScreenNodes::setVisible(node, "nextLockedLine", !last);
}

void SelectStageLayer::showLockedStage(int i)
{
    engine::Node* node = _stages[static_cast<std::size_t>(i)];
    ScreenNodes::setVisible(node, "unlockedLine", false);
    ScreenNodes::setVisible(node, "nextUnlockedLine", false);
    // A zoom of zero also serves as the locked mark that onStageTapped checks.
    if (auto* button = ScreenNodes::find<engine::Button>(node, "stageButton")) button->setZoomScale(0.0f);
    ScreenNodes::setVisible(node, "lockIcon", true);
    ScreenNodes::setVisible(node, "label", false);
    ScreenNodes::setVisible(node, "starNode", false);
}

void SelectStageLayer::showOpenStage(int i, int zone, int stars)
{
    engine::Node* node = _stages[static_cast<std::size_t>(i)];
    // At the last open stage the next one is still locked, so the locked line beneath shows
    // instead.
    if (i >= _lastOpenStage) ScreenNodes::setVisible(node, "nextUnlockedLine", false);
    if (auto* button = ScreenNodes::find<engine::Button>(node, "stageButton")) button->setZoomScale(_openZoom);
    ScreenNodes::setVisible(node, "lockIcon", false);
    ScreenNodes::setVisible(node, "label", true);
    // Both numbers count from 1: stage 4 of zone 1 reads 2-5.
    ScreenNodes::setText(node, "label", std::to_string(zone + 1) + "-" + std::to_string(i + 1));
    if (engine::Node* starNode = ScreenNodes::find(node, "starNode")) {
        starNode->setVisible(true);
        int k = 0;
        // Lights the first stars from the left: with stars at 2 the third turns black. Every star
        // is coloured again, so nothing remains from the zone shown before.
        for (const auto& star : starNode->getChildren()) star->setColor(k++ < stars ? _starLit : _black);
    }
}

void SelectStageLayer::showChests(const std::vector<int>& rewards, int d)
{
    for (int c = 0; c < static_cast<int>(_chests.size()); ++c) {
        engine::Node* chest = _chests[static_cast<std::size_t>(c)];
        auto* button = ScreenNodes::find<engine::Widget>(chest, "button");
        engine::Node* gift = ScreenNodes::find(chest, "gift");
        engine::Node* used = ScreenNodes::find(chest, "used");
        if (!button || !gift || !used) continue;
        // The redraw may come in mid pulse. Without stopping it and restoring the size, the chest
        // would keep an odd scale and gather a second pulse.
        chest->stopAllActionsByTag(_pulseTag);
        chest->setScale(_chestScales[c]);
        // Chest c needs c + 1 times _starsPerChest, out of the stars of this zone and difficulty
        // alone.
        const bool reached = _starTotal >= (c + 1) * _starsPerChest;
        button->setEnabled(reached);
        gift->setColor(reached ? _giftLit : _giftDim);
        // Three slots per difficulty in a flat list: chest 1 at difficulty 2 is slot 7. Only the
        // value 1 means claimed.
        const bool claimed = entry(rewards, static_cast<std::size_t>(d * 3 + c), 0) == 1;
        used->setVisible(claimed);
        button->setTouchEnabled(!claimed);
        // Only a chest that can be claimed now pulses, for the first one from 0.8 to 0.96 and back
        // in a second.
        if (reached && !claimed) {
            engine::RefPtr<engine::RepeatForever> pulse = engine::RepeatForever::create(
                engine::Sequence::create({engine::ScaleTo::create(0.5f, _chestScales[c] * 1.2f).get(),
                                          engine::ScaleTo::create(0.5f, _chestScales[c]).get()})
                    .get());
            pulse->setTag(_pulseTag);
            chest->runAction(pulse.get());
        }
    }
}

bool SelectStageLayer::isStageOpen(int stage) const { return stage >= 0 && stage <= _lastOpenStage; }

engine::Node* SelectStageLayer::getStageNode(int stage) const
{
    return stage >= 0 && stage < static_cast<int>(_stages.size()) ? _stages[static_cast<std::size_t>(stage)] : nullptr;
}

engine::Node* SelectStageLayer::getChestNode(int chest) const
{
    return chest >= 0 && chest < static_cast<int>(_chests.size()) ? _chests[static_cast<std::size_t>(chest)] : nullptr;
}

void SelectStageLayer::onStageTapped(int stage)
{
    engine::Node* node = getStageNode(stage);
    auto* button = node ? ScreenNodes::find<engine::Button>(node, "stageButton") : nullptr;
    // Locked stages have no press zoom and do not react.
    if (button == nullptr || button->getZoomScale() == 0.0f || !isStageOpen(stage)) return;
    SoundUtils::playSound("mns01.mp3");
    // The stage must be recorded before RewardLayer is pushed, and a refused index opens nothing.
    if (!StageManager::getInstance().setCurrentStageIndex(stage)) return;
    if (engine::RefPtr<RewardLayer> reward = RewardLayer::create()) {
        LayerManager::getInstance().pushLayer(reward.get(), true, nullptr);
    }
}

void SelectStageLayer::openChest(int chest)
{
    if (chest < 0 || chest >= _chestCount) return;
    SoundUtils::playSound("mns02.mp3");
    // The dialog's callback holds this reference, so the layer stays alive until the dialog lets
    // go of it.
    engine::RefPtr<SelectStageLayer> self(this);
    ScreenDialogs::show(ScreenNodes::format(ScreenNodes::localised("key_notice_get_star_reward"), _chestRewards[chest]),
                        [self, chest] { self->claimChest(chest); });
}

void SelectStageLayer::claimChest(int chest)
{
    SaveManager& save = SaveManager::getInstance();
    const int z = StageManager::getInstance().getCurrentZoneIndex();
    const int d = _shownDifficulty;
    // Read again from the save at confirmation time, since the dialog may have been open for a
    // while or confirmed before.
    std::vector<int> rewards = save.getStarRewards(static_cast<unsigned>(z));
    const auto slot = static_cast<std::size_t>(d * 3 + chest);
    // A chest pays once, however often its dialog is confirmed.
    if (entry(rewards, slot, 0) == 1) return;
    if (_starTotal < (chest + 1) * _starsPerChest) return;
    // Grows a short list with zeros, which mean unclaimed: two entries and slot 5 give six, of
    // which only the last is then set to 1.
    if (rewards.size() <= slot) rewards.resize(slot + 1, 0);
    rewards[slot] = 1;
    // The claimed mark and the gems in one commit: never marked unpaid.
    save.transaction([&] {
        save.setStarRewards(static_cast<unsigned>(z), rewards);
        save.setInt(SaveKey::PlayerGem, save.getInt(SaveKey::PlayerGem, 0) + _chestRewards[chest]);
    });
    // Sent after the gems are written, so that listeners read the new balance.
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(GameEvents::UpdateCommonText);
    // Redraws the chests from the save, which shows the claimed mark and blocks further taps on
    // this one.
    setDifficulty(d);
    if (engine::Node* node = getChestNode(chest)) {
        node->stopAllActionsByTag(_pulseTag);
        node->setScale(_chestScales[chest]);
    }
}

}  // namespace vellmoor
