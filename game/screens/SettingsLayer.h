#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

// The settings pop-up: the music and sound switches and the language list.
// Choosing another language switches every text and brings the menus back
// through a loading screen in the new language.
class SettingsLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "Settings";
    static constexpr float _itemWidth = 300.0f;
    static constexpr float _itemHeight = 90.0f;

    static engine::RefPtr<SettingsLayer> create();

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return true; }
    bool isBannerEnabled() const override { return true; }
    bool init() override;

    // Opens the language list with the current language marked.
    void chooseLanguage();
    // Closes the list; another language than the current one is taken at once.
    void onLanguageChosen(int language);

private:
    friend class BaseLayer;
    SettingsLayer() = default;
    void buildLanguageList();
    engine::Node* languageItemText(int language) const;
};

}  // namespace vellmoor
