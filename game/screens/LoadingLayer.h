#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "game/screens/LoadingType.h"
#include "game/ui/BaseLayer.h"

namespace engine {
class Texture2D;
}

namespace vellmoor {

// The passage between the menus and a battle: drops every cached texture and
// sprite frame, loads the destination's images one after the other, its
// sprite sheets and its sounds, then runs the completion once. It shows a
// picture, a spinner and the next of the game's tips. It builds no scene
// description and ignores the back key.
class LoadingLayer : public BaseLayer {
public:
    using Completion = std::function<void()>;

    static constexpr const char* _sceneName = "Loading";
    static constexpr const char* _animationSheet = "loading.plist";
    static constexpr const char* _frameFormat = "loading_%d";
    static constexpr int _frameCount = 24;
    static constexpr float _frameTime = 0.05f;
    static constexpr float _imageShare = 0.6f;
    // The picture behind (covering the window), and the tip between the
    // plate and the spinner, clear of the advert banner at the foot.
    static constexpr const char* _pictureFile = "loading-art.png";
    static constexpr float _tipY = 250.0f;
    static constexpr float _tipBandHeight = 80.0f;
    static constexpr engine::ColorRGBA _tipBand{8, 20, 30, 170};

    enum Phase { Waiting = 0, StartImages = 1, StartSounds = 2, Done = 3 };

    static engine::RefPtr<LoadingLayer> create(LoadingType type, Completion completion);

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return false; }
    bool isBannerEnabled() const override { return true; }
    void onBackPressed() override {}
    bool init() override;
    void update(float dt) override;

    // One image of the list has been loaded (on the main thread).
    void onImageLoaded(engine::Texture2D* texture);

    LoadingType getType() const { return _type; }
    float getProgress() const { return _progress; }
    int getPhase() const { return _phase; }
    const std::vector<std::string>& getImageList() const { return _imageList; }

private:
    friend class BaseLayer;
    LoadingLayer(LoadingType type, Completion completion) : _type(type), _completion(std::move(completion)) {}

    void showPicture(const engine::Size& window);
    void showTip(const engine::Size& window);
    void startImages();
    void loadNextImage();
    void startSounds();

    int _loadedCount = 0;
    LoadingType _type;
    int _phase = StartImages;
    float _progress = 0.0f;
    Completion _completion;
    std::vector<std::string> _imageList;
};

}  // namespace vellmoor
