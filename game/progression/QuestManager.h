#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/progression/QuestItem.h"

namespace vellmoor {

// The achievement and daily-quest books: definitions from "achievement.plist"
// and "daily-quests.plist", progress stored in "main_quest" / "daily_quest"
// (8 bytes per quest: progress and next level, little-endian).
class QuestManager {
public:
    static constexpr const char* _achievementFile = "achievement.plist";
    static constexpr const char* _dailyFile = "daily-quests.plist";
    static constexpr const char* _dayKey = "QuestDay";
    static constexpr const char* _monthKey = "QuestMonth";
    static constexpr const char* _yearKey = "QuestYear";

    struct QuestData {
        std::int32_t progress = 0;
        std::int32_t level = 0;
    };

    static QuestManager& getInstance();
    static void reset();

    // Reads both books and their progress unless loaded; ContentError on a
    // packaging error (nothing is kept then).
    void load();
    bool isLoaded() const { return _loaded; }

    // Reports an event of the game: every quest of that kind, not done and
    // below its target, counts amount (daily quests reset first on a new day).
    void updateQuest(QuestItemType type, int amount);
    // Claims the current level of quest index and pays its bonus; false when
    // every level is claimed already (nothing paid).
    bool claimQuest(int index, QuestType book);
    // Starts a new day's daily quests when the local date has changed.
    void checkResetDailyQuest();
    // Stores the book's progress.
    void saveData(QuestType book);

    const std::vector<QuestItem>& getQuests(QuestType book) const { return _books[index(book)].items; }
    const std::vector<QuestData>& getQuestData(QuestType book) const { return _books[index(book)].data; }
    // The completion ratio of a quest (level / target for hero levels, the
    // stage's stars for stage quests, progress / target otherwise).
    float getCompletion(const QuestItem& quest) const;
    bool isClaimable(const QuestItem& quest) const;
    // The number of claimable quests in both books (the menu's badge).
    int countClaimable();
    // The "%d/%d" progress text of a quest.
    std::string getProgressText(const QuestItem& quest) const;
    // The localised description, filled in (stage quests name zone, stage
    // and difficulty; others their current target).
    std::string getDescription(const QuestItem& quest) const;

    // Stage quests encode zone * 30 + difficulty * 10 + stage.
    struct StageTarget {
        int zone = 0;
        int difficulty = 0;
        int stage = 0;
    };
    static StageTarget decodeStageTarget(int target);

    QuestManager(const QuestManager&) = delete;
    QuestManager& operator=(const QuestManager&) = delete;

private:
    struct Book {
        std::vector<QuestItem> items;
        std::vector<QuestData> data;
    };

    QuestManager() = default;
    static std::size_t index(QuestType book) { return static_cast<std::size_t>(book); }
    static std::vector<QuestItem> readBook(const std::string& file);
    void readProgress(QuestType book);

    std::array<Book, 2> _books;
    bool _loaded = false;
    static std::unique_ptr<QuestManager> _instance;
};

}  // namespace vellmoor
