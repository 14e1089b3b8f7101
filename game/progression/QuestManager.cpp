/*
 * Counts reported game events towards the quests of two books, stores the progress and pays the
 * bonus of each finished level. A quest lives in two parallel lists, items for the screens and
 * data for the save, matched by position, so a change to one has to reach the other. load comes
 * first: without it updateQuest and claimQuest do nothing. The daily book starts over when the
 * date kept in the key-value store differs from today, which is checked when an event is reported
 * or the claimable quests are counted.
 */
#include "game/progression/QuestManager.h"

#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/io/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "game/progression/SaveManager.h"
#include "game/progression/TableReader.h"
#include "game/progression/Wallet.h"
#include "game/services/TextFormat.h"
#include "game/ui/LanguageManager.h"

namespace vellmoor {

std::unique_ptr<QuestManager> QuestManager::_instance;

namespace {

SaveKey progressKey(QuestType book)
{
    return book == QuestType::Achievement ? SaveKey::MainQuest : SaveKey::DailyQuest;
}

// Appends four bytes, lowest first, whatever the platform's byte order: 300 becomes 2C 01 00 00.
// getInt reads the same order.
void putInt(SaveManager::Bytes& bytes, std::int32_t value)
{
    const auto raw = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>((raw >> shift) & 0xFFu));
}

// Does not check the size; the caller makes sure that four bytes exist from position at.
std::int32_t getInt(const SaveManager::Bytes& bytes, std::size_t at)
{
    std::uint32_t raw = 0;
    for (int i = 0; i < 4; ++i) raw |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
    return static_cast<std::int32_t>(raw);
}

// Accepts 0 to 17, including 1 to 8, which have no name in QuestItemType.
bool isKnownKind(int type) { return type == 0 || (type >= 1 && type <= 8) || (type >= 9 && type <= 17); }

}  // namespace

QuestManager& QuestManager::getInstance()
{
    if (!_instance) _instance.reset(new QuestManager());
    return *_instance;
}

void QuestManager::reset() { _instance.reset(); }

std::vector<QuestItem> QuestManager::readBook(const std::string& file)
{
    const engine::PropertyValue root = engine::FileUtils::shared().readPropertyList(file);
    const engine::PropertyVector& entries = TableReader::rootArray(root, file);
    std::vector<QuestItem> items;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string path = "[" + std::to_string(i) + "]";
        const TableReader read(TableReader::entryMap(entries, i, file, ""), file, path);
        QuestItem quest;
        quest.title = read.getString("title");
        quest.desc = read.getString("desc");
        const int type = read.getInt("type");
        if (!isKnownKind(type)) read.fail("type", "unknown quest kind " + std::to_string(type));
        quest.type = static_cast<QuestItemType>(type);
        const engine::PropertyVector& levels = read.getVector("items");
        if (levels.empty()) read.fail("items", "a quest needs at least one level");
        for (std::size_t l = 0; l < levels.size(); ++l) {
            const std::string levelPath = path + ".items[" + std::to_string(l) + "]";
            const TableReader level(TableReader::entryMap(levels, l, file, path + ".items"), file, levelPath);
            const int bonusType = level.getInt("type");
            if (bonusType != 0 && bonusType != 1) level.fail("type", "expected 0 (gold) or 1 (gems)");
            quest.addLevel(level.getString("icon"), level.getInt("target"), level.getInt("bonus"),
                           static_cast<QuestBonusType>(bonusType));
        }
        // The position in the file ties a quest to its saved record, so inserting or reordering
        // entries would hand existing progress to other quests.
        items.push_back(std::move(quest));
    }
    return items;
}

void QuestManager::load()
{
    if (_loaded) return;
    // Both tables are read before _books is replaced, so an exception from either one leaves the
    // manager unloaded.
    std::array<Book, 2> books;
    books[index(QuestType::Achievement)].items = readBook(_achievementFile);
    books[index(QuestType::Daily)].items = readBook(_dailyFile);
    _books = std::move(books);
    _loaded = true;
    readProgress(QuestType::Achievement);
    readProgress(QuestType::Daily);
}

void QuestManager::readProgress(QuestType book)
{
    SaveManager& save = SaveManager::getInstance();
    Book& b = _books[index(book)];
    const SaveManager::Bytes bytes = save.getData(progressKey(book));
    const bool stored = !bytes.empty();
    b.data.assign(b.items.size(), QuestData{});
    for (std::size_t i = 0; i < b.items.size(); ++i) {
        QuestItem& quest = b.items[i];
        // A record takes eight bytes, progress and then level: quest 2 reads from bytes 16 and 20
        // and needs at least 24 stored. Quests beyond the end of a shorter save keep the default
        // record.
        if (bytes.size() >= (i + 1) * 8) b.data[i] = {getInt(bytes, i * 8), getInt(bytes, i * 8 + 4)};
        quest.progress = b.data[i].progress;
        quest.setCurrentLevel(b.data[i].level);
        // Taken from the saved level, because setCurrentLevel ignores a level equal to the level
        // count.
        quest.done = b.data[i].level >= quest.getLevelCount();
    }
    if (!stored) saveData(book);
}

void QuestManager::saveData(QuestType book)
{
    SaveManager::Bytes bytes;
    // Writes the whole book in item order, the layout readProgress expects.
    for (const QuestData& record : _books[index(book)].data) {
        putInt(bytes, record.progress);
        putInt(bytes, record.level);
    }
    SaveManager::getInstance().setData(progressKey(book), bytes);
}

void QuestManager::updateQuest(QuestItemType type, int amount)
{
    if (!_loaded) return;
    // Runs before counting, so an event on a new day goes to the fresh daily book instead of being
    // wiped with the old one.
    checkResetDailyQuest();
    for (QuestType book : {QuestType::Achievement, QuestType::Daily}) {
        Book& b = _books[index(book)];
        bool changed = false;
        for (std::size_t i = 0; i < b.items.size(); ++i) {
            QuestItem& quest = b.items[i];
            // Counting stops once the current target is reached, but the last step may overshoot:
            // progress 9 of 10 plus 5 is stored as 14.
            if (quest.type != type || quest.done || quest.progress >= quest.getCurrentTarget()) continue;
            quest.progress += amount;
            b.data[i].progress = quest.progress;
            changed = true;
        }
        if (changed) saveData(book);
    }
}

bool QuestManager::claimQuest(int questIndex, QuestType book)
{
    if (!_loaded) return false;
    Book& b = _books[index(book)];
    if (questIndex < 0 || static_cast<std::size_t>(questIndex) >= b.items.size()) return false;
    const auto i = static_cast<std::size_t>(questIndex);
    QuestItem& quest = b.items[i];
    QuestData& record = b.data[i];
    if (record.level >= quest.getLevelCount() || record.level < 0) return false;
    // Only a finished level pays.
    if (!isClaimable(quest)) return false;

    const int bonus = quest.getCurrentBonus();
    const QuestBonusType bonusType = quest.getCurrentBonusType();
    // Kept to undo the record if the transaction fails, since saveData writes from the record and
    // it must change first.
    const QuestData before = record;
    // Surplus is dropped, yet progress is not set back to 0. With targets 10 and 25, a claim at 14
    // stores 10, leaving 15 to go for the next level.
    record.progress = quest.getTarget(record.level);
    record.level += 1;
    // The claimed level and its bonus are stored together: never paid twice,
    // never marked without paying.
    const bool stored = SaveManager::getInstance().transaction([&] {
        saveData(book);
        if (bonusType == QuestBonusType::Gold) {
            Wallet::addGold(bonus);
        } else {
            Wallet::addGems(bonus);
        }
    });
    if (!stored) {
        record = before;
        return false;
    }
    // The displayed quest follows only after the commit, so a failed claim leaves it untouched.
    quest.progress = record.progress;
    quest.setCurrentLevel(record.level);
    quest.done = record.level >= quest.getLevelCount();
    // Advances the quests in both books that count daily claims, after the claim itself is stored.
    if (book == QuestType::Daily) updateQuest(QuestItemType::DailyClaims, 1);
    return true;
}

void QuestManager::checkResetDailyQuest()
{
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    const engine::CalendarDate today = engine::Clock::shared().localDate();
    // Any difference counts as a new day, also a clock that was set back.
    if (store.getIntegerForKey(_dayKey, 0) == today.day && store.getIntegerForKey(_monthKey, 0) == today.month &&
        store.getIntegerForKey(_yearKey, 0) == today.year) {
        return;
    }
    if (_loaded) {
        Book& daily = _books[index(QuestType::Daily)];
        for (std::size_t i = 0; i < daily.items.size(); ++i) {
            daily.items[i].progress = 0;
            daily.items[i].currentLevel = 0;
            daily.items[i].done = false;
            daily.data[i] = QuestData{};
        }
        saveData(QuestType::Daily);
    }
    store.setIntegerForKey(_dayKey, today.day);
    store.setIntegerForKey(_monthKey, today.month);
    store.setIntegerForKey(_yearKey, today.year);
}

// Splits a stage number into zones of 30 with three difficulties of 10 stages, all counted from 0:
// 47 is zone 1, difficulty 1, stage 7.
QuestManager::StageTarget QuestManager::decodeStageTarget(int target)
{
    StageTarget stage;
    stage.zone = target / 30;
    const int rest = target - stage.zone * 30;
    stage.difficulty = rest / 10;
    stage.stage = rest % 10;
    return stage;
}

// Answers the finished share of the current level, where 1 or more means finished; the value is
// not capped.
float QuestManager::getCompletion(const QuestItem& quest) const
{
    const int target = quest.getCurrentTarget();
    SaveManager& save = SaveManager::getInstance();
    if (quest.type == QuestItemType::StageCleared) {
        const StageTarget stage = decodeStageTarget(target);
        if (stage.zone < 0 || stage.zone > 3) return 0.0f;
        const std::vector<int> stars = save.getZoneStars(static_cast<unsigned>(stage.zone));
        // The position within the zone's star list, difficulty included: target 47 looks at slot
        // 17, and one star is enough.
        const auto slot = static_cast<std::size_t>(target - stage.zone * 30);
        return slot < stars.size() && stars[slot] >= 1 ? 1.0f : 0.0f;
    }
    // Avoids a division by zero; such a level counts as finished.
    if (target <= 0) return 1.0f;
    // The hero's level comes straight from the save, so the progress counted by updateQuest plays
    // no part for this kind.
    const int value = quest.type == QuestItemType::HeroLevel ? save.getInt(SaveKey::Level, 0) : quest.progress;
    return static_cast<float>(value) / static_cast<float>(target);
}

bool QuestManager::isClaimable(const QuestItem& quest) const { return !quest.done && getCompletion(quest) >= 1.0f; }

int QuestManager::countClaimable()
{
    // Clears yesterday's daily progress first, so that it is not counted as claimable today.
    checkResetDailyQuest();
    int count = 0;
    for (const Book& b : _books) {
        for (const QuestItem& quest : b.items) count += isClaimable(quest) ? 1 : 0;
    }
    return count;
}

std::string QuestManager::getProgressText(const QuestItem& quest) const
{
    // Uses the same value as getCompletion and can show more than the target, such as 14/10.
    const int value =
        quest.type == QuestItemType::HeroLevel ? SaveManager::getInstance().getInt(SaveKey::Level, 0) : quest.progress;
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d", value, quest.getCurrentTarget());
    return text;
}

std::string QuestManager::getDescription(const QuestItem& quest) const
{
    LanguageManager& language = LanguageManager::getInstance();
    const std::string text = language.getString(quest.desc);
    if (quest.type == QuestItemType::StageCleared) {
        static const char* const difficulties[] = {"key_button_easy", "key_button_hard", "key_button_insane"};
        const StageTarget stage = decodeStageTarget(quest.getCurrentTarget());
        const std::string difficulty =
            stage.difficulty >= 0 && stage.difficulty <= 2 ? language.getString(difficulties[stage.difficulty]) : "";
        // Zone and stage are shown counting from 1, so target 47 reads as zone 2, stage 8.
        return TextFormat::format(text, {stage.zone + 1LL, stage.stage + 1LL, difficulty});
    }
    // A text without a placeholder is returned as it is, without passing through the formatter.
    if (text.find('%') == std::string::npos) return text;
    return TextFormat::format(text, {static_cast<long long>(quest.getCurrentTarget())});
}

}  // namespace vellmoor
