/*
 * Polls the key-value store on a repeating timer and turns its notices into dialogs. Each look
 * first retries a refused save when due, then moves the store's notices into a queue, and last
 * shows the queue if a suitable screen is on top. The queue and the retry clock are function
 * statics that outlive a run, so install resets both before scheduling.
 */
#include "game/ui/SaveNotices.h"

#include <vector>

#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/store/KeyValueStore.h"
#include "game/services/TextFormat.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/DialogLayer.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

namespace {

// Notices taken from the store and not shown yet (no screen to show them on).
std::vector<engine::StoreNotice>& waiting()
{
    static std::vector<engine::StoreNotice> notices;
    return notices;
}

float& sinceRetry()
{
    static float seconds = 0.0f;
    return seconds;
}

}  // namespace

void SaveNotices::install(engine::Node* owner)
{
    waiting().clear();
    sinceRetry() = 0.0f;
    engine::Director::getInstance().getScheduler().schedule([](float dt) { check(dt); }, owner, _checkSeconds,
                                                            engine::Scheduler::RepeatForever, 0.0f, false, _timerName);
}

void SaveNotices::check(float dt)
{
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    sinceRetry() += dt;
    // The clock also runs while nothing is unsaved, so a save refused after a quiet spell is
    // retried at the next look; later retries are at least 5 s apart.
    if (store.hasUnsaved() && sinceRetry() >= _retrySeconds) {
        sinceRetry() = 0.0f;
        store.retryUnsaved();
    }
    for (engine::StoreNotice& notice : store.takeNotices()) waiting().push_back(std::move(notice));
    // A dialog over the loading screen would wait under the next screen.
    BaseLayer* top = LayerManager::getInstance().getTopLayer();
    if (waiting().empty() || top == nullptr || top->getSceneName() == "Loading") return;
    std::vector<engine::StoreNotice> shown;
    // Emptied before the first dialog opens, so no later look shows these notices again.
    shown.swap(waiting());
    for (const engine::StoreNotice& notice : shown) DialogLayer::show(textFor(notice));
}

std::string SaveNotices::textFor(const engine::StoreNotice& notice)
{
    const LanguageManager& language = LanguageManager::getInstance();
    using Kind = engine::StoreNotice::Kind;
    if (notice.kind == Kind::DamagedSetAside) {
        // Without a detail there is no place to name, so the text without an argument is used.
        if (notice.detail.empty()) return language.getString("key_notice_save_reset");
        return TextFormat::format(language.getString("key_notice_save_set_aside"), {notice.detail});
    }
    return language.getString("key_notice_cannot_save");
}

}  // namespace vellmoor
