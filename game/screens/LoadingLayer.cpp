/*
 * Shows the loading picture and moves through the loading work as a small state machine. update()
 * takes the pending phase, sets it back to Waiting and runs its step; the callbacks of the image
 * and sound loads set the next phase when they finish. The order is images, sprite sheets, sounds,
 * then the completion, with _progress rising to _imageShare over the images and on to 1 over the
 * sounds. init() must have filled the shared resource lists before the first step reads them.
 */
#include "game/screens/LoadingLayer.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/textures/TextureCache.h"
#include "game/battle/StageManager.h"
#include "game/common/Commons.h"
#include "game/progression/SaveManager.h"
#include "game/screens/LoadingResources.h"
#include "game/screens/LoadingTips.h"
#include "game/screens/MenuWidgets.h"
#include "game/services/SoundUtils.h"
#include "game/services/Utils.h"
#include "game/ui/LanguageManager.h"

namespace vellmoor {

namespace {

// Takes the name by value because getFileName() rewrites it in place. A name that comes back empty
// is left out of the list.
void appendResolved(std::vector<std::string>& list, std::string name)
{
    Utils::getFileName(name);
    if (!name.empty()) list.push_back(std::move(name));
}

}  // namespace

engine::RefPtr<LoadingLayer> LoadingLayer::create(LoadingType type, Completion completion)
{
    return BaseLayer::create<LoadingLayer>(type, std::move(completion));
}

bool LoadingLayer::init()
{
    const engine::Size window = engine::Director::getInstance().getWinSize();
    // The layer sets itself up from a plain colour instead of a scene description, so its name and
    // its update are set here. Without scheduleUpdate() the first phase would not start.
    if (!initWithColor(engine::ColorRGBA(21, 95, 120, 255), window.width, window.height)) return false;
    setName(_sceneName);
    scheduleUpdate();

    showPicture(window);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // The sheet has to be in the cache before getAnimation() looks its frames up.
    frames.addSpriteFramesWithFile(_animationSheet);
    std::vector<engine::RefPtr<engine::SpriteFrame>> animation = Utils::getAnimation(_frameFormat, _frameCount - 1, 0);
    if (!animation.empty()) {
        engine::RefPtr<engine::Sprite> spinner = engine::Sprite::createWithSpriteFrame(animation.front().get());
        spinner->setPosition(window.width / 2, window.height / 2);
        addChild(spinner.get());
        // The index lives behind a shared pointer because a lambda that is not mutable can't
        // change a captured value. The sprite is captured as a raw pointer: a counted one in the
        // sprite's own schedule would keep the sprite alive through itself. The frames are held by
        // the captured vector, so they outlast the clearing of the cache in startImages().
        auto index = std::make_shared<std::size_t>(0);
        engine::Sprite* sprite = spinner.get();
        sprite->schedule(
            [sprite, animation, index](float) {
                *index = (*index + 1) % animation.size();
                sprite->setSpriteFrame(animation[*index].get());
            },
            _frameTime, "animate");
    }
    if (engine::RefPtr<engine::Sprite> title = engine::Sprite::create("loading.png")) {
        title->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
        title->setPosition(window.width / 2, 170.0f);
        addChild(title.get());
        // The caption in the player's language, on the wordless plate.
        const engine::Size plate = title->getContentSize();
        if (engine::RefPtr<engine::Label> caption = MenuWidgets::label(
                LanguageManager::getInstance().getString("key_label_loading"), 36.0f, engine::ColorRGB(244, 208, 63))) {
            // Leaves 20 units free on either side of the caption within the plate.
            MenuWidgets::fitWidth(caption.get(), plate.width - 40.0f);
            caption->setPosition(window.width / 2, 170.0f);
            addChild(caption.get(), 1);
        }
    }
    showTip(window);
    // The running animation keeps its own frames.
    frames.removeSpriteFramesFromFile(_animationSheet);

    // startImages() and startSounds() rely on these lists, and update() can't run either before
    // init() has returned.
    LoadingResources::getInstance().fill();
    return true;
}

void LoadingLayer::showPicture(const engine::Size& window)
{
    // The picture covers the window whatever its shape, centred (its sky
    // holds the spinner, its foot the plate and the tip).
    engine::RefPtr<engine::Sprite> picture = engine::Sprite::create(_pictureFile);
    if (!picture) return;
    const engine::Size size = picture->getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) return;
    // The larger ratio wins so that no edge stays bare: a 1000 x 1000 picture in a 1280 x 720
    // window gets max(1.28, 0.72) = 1.28 and runs over at the top and bottom. The size test above
    // keeps the divisions valid.
    picture->setScale(std::max(window.width / size.width, window.height / size.height));
    picture->setPosition(window.width / 2, window.height / 2);
    // Before everything else at the same depth (a negative one would lie under the layer's own colour).
    addChild(picture.get(), 0, "picture");
}

void LoadingLayer::showTip(const engine::Size& window)
{
    engine::RefPtr<engine::Label> tip =
        MenuWidgets::label(LanguageManager::getInstance().getString(LoadingTips::next()), LoadingTips::_fontSize,
                           engine::ColorRGB::white());
    if (!tip) return;
    tip->setDimensions(LoadingTips::_roomWidth, 0.0f);
    tip->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    tip->setPosition(window.width / 2, _tipY);
    // A dark band under the tip keeps it readable on any part of the picture.
    engine::RefPtr<engine::LayerColor> band = engine::LayerColor::create(_tipBand, window.width, _tipBandHeight);
    // The band is placed by its lower edge: 250 - 80 / 2 = 210, so it reaches from 210 to 290 with
    // the tip at its middle.
    band->setPosition(0.0f, _tipY - _tipBandHeight / 2);
    addChild(band.get(), 0, "tipBand");
    addChild(tip.get(), 1, "tip");
}

void LoadingLayer::update(float)
{
    const int phase = _phase;
    if (phase == Waiting) return;
    // Cleared before the step runs, because a step may set the next phase itself: startImages()
    // with an empty list goes straight to StartSounds. Clearing afterwards would wipe that out and
    // the screen would wait for ever.
    _phase = Waiting;
    switch (phase) {
        case StartImages: startImages(); break;
        case StartSounds: startSounds(); break;
        case Done:
            if (_completion) {
                // The completion usually replaces the stack, which releases this screen.
                engine::RefPtr<LoadingLayer> self(this);
                // Moved out and cleared before the call, so the completion can't run a second
                // time, even if it leads back into update().
                Completion completion = std::move(_completion);
                _completion = nullptr;
                completion();
            }
            break;
        default: break;
    }
}

void LoadingLayer::startImages()
{
    // The caches are emptied before the new loads begin; doing it later would throw away images
    // just loaded.
    engine::TextureCache::shared().removeAllTextures();
    engine::SpriteFrameCache::shared().removeAll();

    const LoadingResources& resources = LoadingResources::getInstance();
    // A copy, since the names of the zone, hero and ally are appended to it and the shared list
    // must stay unchanged for the next loading screen.
    _imageList = _type == LoadingType::Battle ? resources.battleImages() : resources.menuImages();
    for (const std::string& stem : LoadingResources::zoneImages(StageManager::getInstance().getCurrentZoneIndex())) {
        appendResolved(_imageList, stem);
    }
    SaveManager& save = SaveManager::getInstance();
    appendResolved(_imageList, Commons::getPlayerName(save.getCurrentPlayer()));
    const int ally = save.getInt(SaveKey::SelectedAlly, -1);
    // The default of -1 means no ally, and the range test comes before the cast to the enum.
    if (ally >= 0 && ally < AllyTypeCount)
        appendResolved(_imageList, Commons::getAllyName(static_cast<AllyType>(ally)));
    _loadedCount = 0;
    if (_imageList.empty()) {
        // With nothing to load no callback would arrive, so one is made by hand: the count becomes
        // 1, which is >= 0, and the sounds follow.
        onImageLoaded(nullptr);
        return;
    }
    loadNextImage();
}

void LoadingLayer::loadNextImage()
{
    // The layer stays alive until its load completes; a load that completes
    // after the screen has gone does nothing.
    engine::RefPtr<LoadingLayer> self(this);
    engine::TextureCache::shared().addImageAsync(_imageList[static_cast<std::size_t>(_loadedCount)],
                                                 [self](engine::Texture2D* texture) {
                                                     // Without a parent the layer is off the screen, and
                                                     // the chain of loads ends here because the next one
                                                     // is started from onImageLoaded().
                                                     if (self->getParent() == nullptr) return;
                                                     self->onImageLoaded(texture);
                                                 });
}

// The texture itself is not looked at, so a null one counts as well and the loading still moves
// on.
void LoadingLayer::onImageLoaded(engine::Texture2D*)
{
    ++_loadedCount;
    const auto count = static_cast<int>(_imageList.size());
    if (_loadedCount >= count) {
        _phase = StartSounds;
        engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
        // The sheets are added once the last image is in. StartSounds is already set, but update()
        // acts on it only after this method has returned.
        for (const std::string& sheet : LoadingResources::sharedSheets()) frames.addSpriteFramesWithFile(sheet);
        const std::vector<std::string>& own =
            _type == LoadingType::Battle ? LoadingResources::battleSheets() : LoadingResources::menuSheets();
        for (const std::string& sheet : own) frames.addSpriteFramesWithFile(sheet);
    } else {
        loadNextImage();
    }
    // Each image adds an equal part of the image share: 5 of 20 images give 1 / 20 * 0.6 * 5 =
    // 0.15. An empty list gives the whole 0.6 at once.
    _progress =
        count == 0 ? _imageShare : (1.0f / static_cast<float>(count)) * _imageShare * static_cast<float>(_loadedCount);
}

void LoadingLayer::startSounds()
{
    const LoadingResources& resources = LoadingResources::getInstance();
    // Only the way to the menus unloads the other side's sounds; on the way to a battle no menu
    // sound is unloaded here.
    if (_type == LoadingType::Menu) SoundUtils::unloadList(resources.battleSounds());
    const std::vector<std::string>& sounds =
        _type == LoadingType::Battle ? resources.battleSounds() : resources.menuSounds();
    engine::RefPtr<LoadingLayer> self(this);
    SoundUtils::loadList(
        sounds,
        [self](float fraction) {
            // The sounds fill what the images left: a fraction of 0.5 gives 0.6 + 0.5 * 0.4 = 0.8.
            // At 1 the completion is left to a following update() instead of running inside this
            // callback.
            self->_progress = _imageShare + fraction * (1.0f - _imageShare);
            if (fraction >= 1.0f) self->_phase = Done;
        },
        true);
}

}  // namespace vellmoor
