/*
 * Presents a settled battle and offers the ways on from it. The settlement's amounts are copied in
 * at construction; init notes the current zone, stage and difficulty, then fills the layout and
 * wires the buttons. init itself pays nothing: a payment goes through reward, which a fully
 * watched video calls and which redraws the level afterwards. goNext works out the next selection
 * from the values noted in init and writes it to StageManager before ScreenFlow changes the
 * screen. Layout nodes are looked up by name, and a missing one leaves its part out.
 */
#include "game/screens/ResultLayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "game/battle/StageManager.h"
#include "game/common/Commons.h"
#include "game/common/StatsManager.h"
#include "game/progression/SaveManager.h"
#include "game/screens/LevelUpLayer.h"
#include "game/screens/ProgressLinks.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenNodes.h"
#include "game/services/AppUtils.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

namespace {

constexpr int _difficulties = 3;

// A list shorter than three entries is padded with zeros, so {4} becomes {4, 0, 0}. goNext indexes
// the result by difficulty and relies on that length; a longer list is returned whole.
std::vector<int> readList(SaveKey key)
{
    std::vector<int> values = SaveManager::getInstance().getIntVec(key, SaveManager::getDefaultText(key));
    if (values.size() < _difficulties) values.resize(_difficulties, 0);
    return values;
}

// A layout without the named widget is skipped silently. The action is moved into the listener, so
// whatever it captures must stay valid for as long as the widget can be clicked.
void onClick(engine::Node* root, const char* name, std::function<void()> action)
{
    if (auto* widget = ScreenNodes::find<engine::Widget>(root, name)) {
        widget->addClickEventListener([action = std::move(action)](engine::Ref*) { action(); });
    }
}

}  // namespace

engine::RefPtr<ResultLayer> ResultLayer::create(const BattleSettlement& settled)
{
    return BaseLayer::create<ResultLayer>(settled);
}

bool ResultLayer::init()
{
    if (!BaseLayer::init()) return false;
    StageManager& stages = StageManager::getInstance();
    // Noted here because goNext counts from these three values, not from what StageManager may
    // have selected by then.
    _zone = stages.getCurrentZoneIndex();
    _stage = stages.getCurrentStageIndex();
    _difficulty = stages.getCurrentDiffIndex();

    if (_levelledUp) showLevelUp();
    // 3. avatar; 4. stars; 5. experience bar
    showAvatarAndStars();
    showOutcome();
    engine::Node* node = ScreenNodes::find(this, "resultNode");
    engine::Node* bar = ScreenNodes::find(this, "lvl-bar");
    if (node && bar) {
        // showLevel finds this fill by the name "expStatus", so it has to be in the tree before
        // showLevel runs below; otherwise the bar would keep the sprite's full width at first. It
        // copies the anchor and position of lvl-bar to line up with it.
        if (engine::RefPtr<engine::Sprite> status = engine::Sprite::create("lvl-status.png")) {
            status->setAnchorPoint(bar->getAnchorPoint());
            status->setPosition(bar->getPosition());
            node->addChild(status.get(), 0, "expStatus");
        }
    }
    // 6. amounts and the hero's level
    ScreenNodes::setText(this, "expText", std::to_string(_exp));
    ScreenNodes::setText(this, "goldText", std::to_string(_gold));
    showLevel();

    // 8 to 10. buttons
    onClick(this, "mapButton", [] { ScreenFlow::openStageSelect(); });
    ScreenNodes::setVisible(this, "nextButton", _stars > 0);
    ScreenNodes::setVisible(this, "retryButton", _stars == 0);
    onClick(this, "nextButton", [this] { goNext(); });
    onClick(this, "retryButton", [this] { retry(); });
    if (auto* video = ScreenNodes::find<engine::Widget>(this, "rewardButton")) {
        video->setEnabled(AppUtils::isVideoLoaded());
        video->addClickEventListener([this](engine::Ref*) { watchVideo(); });
    }
    return true;
}

// The portrait, its circle and resultNode are needed together: when one is missing, the stars are
// left out as well.
void ResultLayer::showAvatarAndStars()
{
    auto* avatar = ScreenNodes::find<engine::ImageView>(this, "avatar");
    engine::Node* circle = ScreenNodes::find(this, "blue-circle");
    engine::Node* node = ScreenNodes::find(this, "resultNode");
    if (avatar == nullptr || circle == nullptr || node == nullptr) return;
    const std::string hero = Commons::getPlayerName(SaveManager::getInstance().getCurrentPlayer());
    avatar->loadTexture("ava-" + hero, engine::TextureResType::Plist);
    const engine::BoxRect box = circle->getBoundingBox();
    // Fits the portrait to the circle's width: a picture 240 wide in a box 120 wide is scaled by
    // 0.5. A zero width is skipped, as it would be the divisor.
    if (avatar->getContentSize().width > 0.0f) avatar->setScale(box.width / avatar->getContentSize().width);
    avatar->setAnchorPoint(engine::Vector2(0.5f, 0.0f));
    // Anchored at its bottom middle, the portrait stands on the circle's lower edge. Taking half
    // the box height off the position finds that edge only while the circle is anchored at its
    // centre.
    avatar->setPosition(engine::Vector2(circle->getPositionX(), circle->getPositionY() - box.height / 2));

    // Three grey stars at once; each earned one pops in gold over its grey place, a second apart.
    // In a row under the pay, clear of the portrait.
    const auto starPosition = [](int k) {
        // The x values are 130, 200 and 270 for k = 0, 1 and 2.
        return engine::Vector2(_starsX + _starStep * static_cast<float>(k), _starsY);
    };
    for (int k = 0; k < 3; ++k) {
        engine::RefPtr<engine::SkeletonNode> place =
            SkeletonManager::getInstance().newSkeleton("star-result", "star-result", 1.0f, false);
        if (!place) continue;
        place->setSkin("dim");
        place->setSlotsToSetupPose();
        place->setPosition(starPosition(k));
        node->addChild(place.get(), 1, "star-place");
    }
    // Star k is added hidden above its grey place and shown after k seconds, so three stars appear
    // at 0, 1 and 2 seconds. The cap at 3 matches the number of places.
    for (int k = 0; k < std::min(_stars, 3); ++k) {
        engine::RefPtr<engine::SkeletonNode> star =
            SkeletonManager::getInstance().newSkeleton("star-result", "star-result", 1.0f, false);
        if (!star) continue;
        star->setPosition(starPosition(k));
        star->setVisible(false);
        node->addChild(star.get(), 2, "star-result");
        // The timer holds a plain pointer, which counts on resultNode keeping the star as its
        // child until the timer fires.
        engine::SkeletonNode* shown = star.get();
        // The index in the key gives each star's timer a name of its own.
        const std::string key = "aniamteStar_" + std::to_string(k);
        scheduleOnce(
            [shown](float) {
                shown->setVisible(true);
                shown->setAnimation(0, "animation", false);
                SoundUtils::playSound("mns05.mp3");
            },
            static_cast<float>(k), key);
    }
}

// init calls this before the layer has been filled, so the push is handed to the scheduler instead
// of being made inside the call.
void ResultLayer::showLevelUp()
{
    engine::Director::getInstance().getScheduler().performFunctionInMainThread([] {
        if (engine::RefPtr<LevelUpLayer> up = LevelUpLayer::create()) {
            LayerManager::getInstance().pushLayer(up.get(), true, nullptr);
        }
    });
}

// Reads the level and experience back from the save, so a payment must be stored before this is
// called.
void ResultLayer::showLevel()
{
    SaveManager& save = SaveManager::getInstance();
    const int level = save.getInt(SaveKey::Level, 1);
    const int have = save.getInt(SaveKey::Exp, 0);
    const int need = StatsManager::getInstance().getPlayerStats(save.getCurrentPlayer(), level).getInt("exp", 0);
    ScreenNodes::setText(this, "lvlText",
                         level >= _maxLevel ? std::string("Max level")
                                            : ScreenNodes::format(ScreenNodes::localised("key_player_level2"), level));
    ScreenNodes::setText(this, "curExpText",
                         level >= _maxLevel ? std::string("Max") : ScreenNodes::format("%d/%d", have, need));
    if (auto* status = ScreenNodes::find<engine::Sprite>(this, "expStatus")) {
        const engine::BoxRect full = status->getTextureRect();
        // The share is capped at a full bar, and a need of zero also counts as full, which avoids
        // the division. With 30 of 120 the ratio is 0.25 and the fill is 39.75 wide.
        const float ratio = need > 0 ? std::min(1.0f, static_cast<float>(have) / static_cast<float>(need)) : 1.0f;
        // The width is worked out from _barWidth and not from the current rectangle, so repeated
        // calls do not shrink an already shortened bar further.
        status->setTextureRect(engine::BoxRect(full.x, full.y, ratio * _barWidth, full.height));
    }
}

// A true result from pay brings up the level-up pop-up. The level is redrawn in both cases, since
// experience can change without a new level.
void ResultLayer::reward(int exp, int gold)
{
    if (BattleRewards::pay(exp, gold)) showLevelUp();
    showLevel();
}

void ResultLayer::goToMap() { ScreenFlow::openStageSelect(); }

void ResultLayer::retry()
{
    ProgressLinks::resetPowerUpSelection();
    ScreenFlow::newBattle();
}

void ResultLayer::goNext()
{
    ProgressLinks::resetPowerUpSelection();
    StageManager& stages = StageManager::getInstance();
    // Without zones the last stage is -1, so the test below fails and getCurrentZone is not asked
    // for. In a zone of 10 stages it is 9, and stage 3 leads straight into a battle on stage 4.
    const int last = stages.getZones().empty() ? -1 : stages.getCurrentZone().getStageCount() - 1;
    if (_stage < last) {
        stages.setCurrentStageIndex(_stage + 1);
        ScreenFlow::newBattle();
        return;
    }
    // The zone's last stage: on to the next zone's map.
    stages.setCurrentZoneIndex(_zone + 1);
    const std::vector<int> z = readList(SaveKey::UnlockedZones);
    const int lastZone = stages.getZoneCount() - 1;
    const auto d = static_cast<std::size_t>(_difficulty);
    // On a harder difficulty, a next zone that reaches the easier one's entry moves the selection
    // down a difficulty: difficulty 1, zone 2 of last zone 4 and z[0] = 3 give difficulty 0 at
    // zone 3. The first test also keeps d - 1 from going below the list.
    if (_difficulty > 0 && _zone < lastZone && _zone + 1 >= z[d - 1]) {
        stages.setCurrentDiffIndex(_difficulty - 1);
    } else if (_difficulty < 2 && _zone == lastZone) {
        stages.setCurrentDiffIndex(_difficulty + 1);
        // After the last zone the next difficulty opens at its own entry, capped at the last zone:
        // with z[1] = 2, difficulty 0 leads to difficulty 1 at zone 2. This replaces the zone
        // index set above.
        stages.setCurrentZoneIndex(std::min(z[d + 1], lastZone));
    }
    ScreenFlow::openStageSelect();
}

void ResultLayer::watchVideo()
{
    // The callback holds a reference, so the layer still exists when the video ends even if it has
    // left the screen.
    engine::RefPtr<ResultLayer> self(this);
    AppUtils::showVideo([self](float amount) { self->onVideoWatched(amount); });
}

void ResultLayer::onVideoWatched(float amount)
{
    // Switched off before the amount is checked, so a video broken off early uses up the offer
    // too, and the base pay is given at most once per button press.
    if (auto* video = ScreenNodes::find<engine::Widget>(this, "rewardButton")) video->setEnabled(false);
    if (amount < 1.0f) return;
    reward(_baseExp, _baseGold);
    // Only the texts show the sum: 120 earned with a base of 80 reads 200, while _exp keeps 120.
    ScreenNodes::setText(this, "expText", std::to_string(_exp + _baseExp));
    ScreenNodes::setText(this, "goldText", std::to_string(_gold + _baseGold));
}

}  // namespace vellmoor

namespace vellmoor {

void ResultLayer::showOutcome()
{
    // A win and a loss do not look alike: the title says which, in gold or
    // in a dull red, and a lost battle greys the hero's portrait.
    const bool won = _stars > 0;
    if (auto* title = ScreenNodes::find<engine::Label>(this, "titleText")) {
        title->setString(ScreenNodes::localised(won ? "key_banner_victory" : "key_banner_defeated"));
        title->setTextColor(won ? _wonColour : _lostColour);
    }
    // Only a loss touches the portrait's colour; a win leaves it as the layout set it.
    if (!won) {
        if (engine::Node* avatar = ScreenNodes::find(this, "avatar")) avatar->setColor(_lostTint);
    }
}

}  // namespace vellmoor
