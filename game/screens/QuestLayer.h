#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/progression/QuestItem.h"
#include "game/ui/BaseLayer.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

namespace vellmoor {

// The quest tab of the common bar: the achievements and the daily quests on
// two tabs, one row per quest with its icon, title, description, progress,
// bonus and claim button. It opens on the daily quests.
class QuestLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "Quest";
    static constexpr float _rowWidth = 1260.0f;
    // The lists' height in a 720-high window.
    static constexpr float _listHeight = 450.0f;
    static constexpr float _rowHeight = 140.0f;
    static constexpr float _buttonScale = 0.95f;

    static engine::RefPtr<QuestLayer> create();

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return false; }
    bool init() override;
    void onBackPressed() override;

    void initMainQuest(engine::ListView* list);
    void initDailyQuest(engine::ListView* list);
    engine::RefPtr<engine::Widget> addItem(int index, const QuestItem& quest, QuestType book);
    void onTabSelected(QuestType book, engine::ListView* list);
    std::string getQuestDescription(const QuestItem& quest) const;
    // The claim button of a row: true when the bonus was paid.
    bool claim(int index, QuestType book);

    engine::ListView* getList(QuestType book) const;
    engine::ListView* getShownList() const { return _shown; }

private:
    friend class BaseLayer;
    QuestLayer() = default;
    void fill(engine::ListView* list, QuestType book);
    // Draws the row's state for the quest's current level.
    void drawRow(engine::Widget* row, int index, const QuestItem& quest, QuestType book);

    engine::ListView* _lists[2] = {nullptr, nullptr};
    engine::ListView* _shown = nullptr;
};

}  // namespace vellmoor
