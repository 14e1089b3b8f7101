// Kill -9 durability of the save data: a child process launches the game's
// save data on fresh stores (first launch included) and saves progress,
// reporting each launch and each commit on a pipe; the parent kills it with
// SIGKILL at a random moment, then opens every store it left: each must open
// undamaged, every reported commit must be there, and the first-launch values
// must be all there or (before the first commit) none.
//
// Rounds alternate between two children: one saves progress in transactions
// of its own; the other boots the game on the shipped content and clears
// stage after stage through the result screen (unlocks, experience, levels,
// skill points and gold). Each store the second leaves must hold exactly the
// progress after a whole number of clears, never part of one.
//
//   store_kill_test [--rounds N] [--seed S] [--max-delay-ms D] [--work DIR]
//   store_kill_test child|result-child DIR        (what the parent runs)

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/ui/Widget.h"
#include "game/app/HeadlessBoot.h"
#include "game/battle/StageManager.h"
#include "game/progression/SaveManager.h"
#include "game/screens/BattleRewards.h"
#include "game/screens/MainLayer.h"
#include "game/screens/ResultLayer.h"
#include "game/screens/ScreenNodes.h"
#include "game/screens/SelectStageLayer.h"
#include "game/ui/DialogLayer.h"
#include "game/ui/LayerManager.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using vellmoor::PlayerType;
using vellmoor::SaveKey;
using vellmoor::SaveManager;

constexpr int _storesPerChild = 400;
constexpr int _launchesPerStore = 2;
constexpr int _commitsPerLaunch = 3;
// Clears per store of the result-screen child: past the end of zone 1, which
// opens zone 2 and the hard difficulty.
constexpr int _clearsPerStore = 12;
constexpr int _battleExp = 40;
constexpr int _battleGold = 25;
constexpr double _fixedTime = 1767268800.0;

// Child and parent both build paths here. The child fills the indexes upwards from 0 without gaps,
// so the parent can end its scan at the first path that does not exist.
std::string storePath(const std::string& dir, int index) { return dir + "/store-" + std::to_string(index) + ".sqlite"; }

void report(const std::string& line)
{
    const std::string text = line + "\n";
    // One write per line: a line is on the pipe whole or not at all.
    if (::write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        std::_Exit(2);
    }
}

int runChild(const std::string& dir)
{
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    report("R");
    for (int index = 0; index < _storesPerChild; ++index) {
        for (int launch = 0; launch < _launchesPerStore; ++launch) {
            store.open(storePath(dir, index));
            SaveManager::reset();
            SaveManager& save = SaveManager::getInstance();
            report("L " + std::to_string(index));
            save.loadData(PlayerType::Swordman);
            for (int i = 1; i <= _commitsPerLaunch; ++i) {
                const int seq = launch * _commitsPerLaunch + i;
                const bool committed = save.transaction([&] {
                    save.setInt(SaveKey::PlayerGold, seq * 10);
                    save.setInt(SaveKey::PlayerGem, seq);
                    save.setInt(SaveKey::Level, seq);
                });
                if (committed) {
                    report("C " + std::to_string(index) + " " + std::to_string(seq));
                }
            }
        }
    }
    SaveManager::reset();
    store.close();
    return 0;
}

// --- the result screen's path ---

// The progress the child's screens store, as one line.
std::string progressState()
{
    SaveManager& save = SaveManager::getInstance();
    return "zones " + save.getString(SaveKey::UnlockedZones, "?") + " stages " +
           save.getString(SaveKey::UnlockedStages, "?") + " level " + save.getString(SaveKey::Level, "?") + " exp " +
           save.getString(SaveKey::Exp, "?") + " points " + save.getString(SaveKey::SkillPoints, "?") + " gold " +
           std::to_string(save.getInt(SaveKey::PlayerGold, 0)) + " stars " + save.getString(SaveKey::Zone1Stars, "?") +
           " chests " + save.getString(SaveKey::Zone1StarRewards, "?") + " gems " +
           std::to_string(save.getInt(SaveKey::PlayerGem, 0)) + " gift " +
           (engine::KeyValueStore::shared().getBoolForKey(vellmoor::MainLayer::_socialGiftKey, false) ? "1" : "0");
}

// Answers yes to the dialog on top, if there is one, and closes what it opened.
void confirmDialog()
{
    vellmoor::LayerManager& layers = vellmoor::LayerManager::getInstance();
    if (auto* dialog = dynamic_cast<vellmoor::DialogLayer*>(layers.getTopLayer())) {
        if (dialog->getYesButton() && dialog->getYesButton()->isVisible()) dialog->getYesButton()->releaseUpEvent();
    }
    while (layers.getLayerCount() > 1) layers.popLayer(nullptr);
}

// The first star chest of zone 1 claimed on the stage select (four stages
// won with three stars each give the 10 stars it needs).
void winStarsForAChest() { SaveManager::getInstance().setZoneStars(0, {3, 3, 3, 3}); }

void claimFirstChest()
{
    vellmoor::StageManager::getInstance().setCurrentZoneIndex(0);
    engine::RefPtr<vellmoor::SelectStageLayer> select = vellmoor::SelectStageLayer::create();
    vellmoor::LayerManager::getInstance().setLayer(select.get(), nullptr);
    select->openChest(0);
    confirmDialog();
}

// The social page's gift taken on the home page.
void takeSocialGift()
{
    engine::RefPtr<vellmoor::MainLayer> main = vellmoor::MainLayer::create();
    vellmoor::LayerManager::getInstance().setLayer(main.get(), nullptr);
    if (auto* button = vellmoor::ScreenNodes::find<engine::Widget>(main.get(), "fbButton")) button->releaseUpEvent();
    confirmDialog();
}

// What the child does on each store, one step after another: stage clears
// through the result screen, the star chest after the fourth, the social
// gift after the eighth.
std::vector<std::function<void()>> steps();

// One won battle on the furthest open stage of the easy difficulty, paid by
// the result screen.
void clearNextStage()
{
    SaveManager& save = SaveManager::getInstance();
    const std::vector<int> zones = save.getIntVec(SaveKey::UnlockedZones, "");
    const std::vector<int> stages = save.getIntVec(SaveKey::UnlockedStages, "");
    vellmoor::StageManager& stageManager = vellmoor::StageManager::getInstance();
    stageManager.setCurrentDiffIndex(0);
    stageManager.setCurrentZoneIndex(zones.empty() ? 0 : zones[0]);
    stageManager.setCurrentStageIndex(stages.empty() ? 0 : stages[0]);
    vellmoor::ResultLayer::create(vellmoor::BattleRewards::settle(_battleExp, _battleGold, 3));
}

std::vector<std::function<void()>> steps()
{
    std::vector<std::function<void()>> list;
    for (int clear = 1; clear <= _clearsPerStore; ++clear) {
        list.emplace_back(clearNextStage);
        if (clear == 4) {
            list.emplace_back(winStarsForAChest);
            list.emplace_back(claimFirstChest);
        }
        if (clear == 8) list.emplace_back(takeSocialGift);
    }
    return list;
}

// The game booted on the shipped content, its own store in dir.
vellmoor::HeadlessBootResult bootGame(const std::string& dir)
{
    vellmoor::HeadlessOptions options;
    options.storePath = dir + "/boot.sqlite";
    options.writablePath = dir + "/";
    options.fixedTime = _fixedTime;
    return vellmoor::bootHeadless(VELLMOOR_SOURCE_DIR "/content", options);
}

// Opens a store as a new launch of the game does, with the swordman chosen.
void launchOn(const std::string& path)
{
    engine::KeyValueStore::shared().open(path);
    SaveManager::reset();
    SaveManager::getInstance().loadData(PlayerType::Swordman);
}

int runResultChild(const std::string& dir)
{
    vellmoor::HeadlessBootResult boot = bootGame(dir);
    if (!boot) {
        std::fprintf(stderr, "%s\n", boot.error.c_str());
        return 2;
    }
    report("R");
    for (int index = 0; index < _storesPerChild; ++index) {
        launchOn(storePath(dir, index));
        report("L " + std::to_string(index));
        int done = 0;
        for (const std::function<void()>& step : steps()) {
            step();
            report("C " + std::to_string(index) + " " + std::to_string(++done));
        }
    }
    SaveManager::reset();
    engine::KeyValueStore::shared().close();
    return 0;
}

// The progress after 0, 1, 2 ... steps on a fresh store.
std::vector<std::string> referenceStates(const std::string& dir)
{
    std::vector<std::string> states;
    launchOn(dir + "/reference.sqlite");
    states.push_back(progressState());
    for (const std::function<void()>& step : steps()) {
        step();
        states.push_back(progressState());
    }
    SaveManager::reset();
    engine::KeyValueStore::shared().close();
    return states;
}

struct Reports {
    std::map<int, bool> launched;
    std::map<int, int> committed;
    bool ready = false;
};

void parseReports(const std::string& text, Reports& reports)
{
    std::istringstream lines(text);
    std::string kind;
    while (lines >> kind) {
        if (kind == "R") {
            reports.ready = true;
        } else if (kind == "L") {
            int index = 0;
            lines >> index;
            reports.launched[index] = true;
        } else if (kind == "C") {
            int index = 0;
            int seq = 0;
            lines >> index >> seq;
            reports.committed[index] = std::max(reports.committed[index], seq);
        }
    }
}

struct Stats {
    int kills = 0;
    int killedInFirstLaunch = 0;
    int storesChecked = 0;
    long commitsChecked = 0;
};

// The first-launch values: store name and the text the store holds.
const std::pair<const char*, const char*> _firstLaunchValues[] = {
    {"unlocked_players", "0"}, {"player_costumes", "0,0,0,0,0"}, {"daily_reward_received", "0"}, {"sound_on", "true"},
    {"music_on", "true"},      {"shop_sale_percent", "0"},       {"online_reward", "0"},
};

// The next launch on a store of the result-screen child: its progress must
// be that after a whole number of clears, at least the reported ones.
template <typename Fail>
void checkClears(const std::vector<std::string>& reference, int reported, const Fail& fail)
{
    SaveManager::reset();
    SaveManager::getInstance().loadData(PlayerType::Swordman);
    const std::string state = progressState();
    const auto found = std::find(reference.begin(), reference.end(), state);
    if (found == reference.end()) {
        fail("part of a step stored: " + state);
    } else if (found - reference.begin() < reported) {
        fail("step " + std::to_string(reported) + " was reported, the store holds step " +
             std::to_string(found - reference.begin()));
    }
}

// Problems with one store the child left, each as one line.
// `reference` holds the progress after each number of clears for a store of
// the result-screen child, and is null for the other child's stores.
std::vector<std::string> checkStore(const std::string& path, int index, const Reports& reports,
                                    const std::vector<std::string>* reference, Stats& stats)
{
    std::vector<std::string> problems;
    const auto fail = [&](const std::string& what) { problems.push_back(path + ": " + what); };
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.open(path);
    if (fs::exists(path + ".corrupt")) {
        fail("damaged: moved aside on open");
        return problems;
    }
    const bool marker = store.getBoolForKey("first_launch", false);
    const auto launched = reports.launched.find(index);
    if (launched != reports.launched.end() && !marker) {
        fail("launch reported but no first_launch marker");
    }
    int present = 0;
    for (const auto& [name, text] : _firstLaunchValues) {
        if (store.hasKey(name)) {
            ++present;
            if (store.getStringForKey(name) != text) {
                fail(std::string(name) + " is \"" + store.getStringForKey(name) + "\", not \"" + text + "\"");
            }
        }
    }
    const int expected = marker ? static_cast<int>(std::size(_firstLaunchValues)) : 0;
    if (present != expected) {
        fail(std::to_string(present) + " of the first-launch values present with the marker " +
             (marker ? "set" : "absent"));
    }
    if (!marker) {
        ++stats.killedInFirstLaunch;
    }
    const auto committed = reports.committed.find(index);
    const int reported = committed == reports.committed.end() ? 0 : committed->second;
    if (reference != nullptr) {
        checkClears(*reference, reported, fail);
        stats.commitsChecked += reported;
        for (const auto& [name, text] : _firstLaunchValues) {
            if (store.getStringForKey(name, "(absent)") != text) {
                fail(std::string("after the next launch ") + name + " is " + store.getStringForKey(name, "(absent)"));
            }
        }
        SaveManager::reset();
        store.close();
        ++stats.storesChecked;
        return problems;
    }
    const int gem = store.getIntegerForKey("player_gem", 0);
    const int gold = store.getIntegerForKey("player_gold", 0);
    if (gem < reported) {
        fail("commit " + std::to_string(reported) + " was reported, the store holds " + std::to_string(gem));
    }
    if (gold != gem * 10) {
        fail("half a commit: gems " + std::to_string(gem) + ", gold " + std::to_string(gold));
    }
    stats.commitsChecked += reported;
    // The next launch on this store: it must find (or complete) its defaults,
    // and the hero record must belong to the same commit as the balances.
    SaveManager::reset();
    SaveManager& save = SaveManager::getInstance();
    save.loadData(PlayerType::Swordman);
    const int level = save.getInt(SaveKey::Level, 0);
    if (level != (gem == 0 ? 1 : gem)) {
        fail("half a commit: gems " + std::to_string(gem) + ", hero level " + std::to_string(level));
    }
    for (const auto& [name, text] : _firstLaunchValues) {
        if (store.getStringForKey(name, "(absent)") != text) {
            fail(std::string("after the next launch ") + name + " is " + store.getStringForKey(name, "(absent)"));
        }
    }
    SaveManager::reset();
    store.close();
    ++stats.storesChecked;
    return problems;
}

// Runs one child, kills it after `delay` from its first report, and returns
// everything it reported.
bool killOneChild(const std::string& self, const std::string& kind, const std::string& dir,
                  std::chrono::microseconds delay, std::string& output)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::string childWord = kind;
    std::vector<char*> argv = {const_cast<char*>(self.c_str()), childWord.data(), const_cast<char*>(dir.c_str()),
                               nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return false;
    }
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> deadline;
    bool killed = false;
    char buffer[4096];
    for (;;) {
        int timeoutMs = -1;
        if (deadline && !killed) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(*deadline - Clock::now());
            if (left.count() <= 0) {
                ::kill(pid, SIGKILL);
                killed = true;
            } else {
                // poll counts in milliseconds; short waits spin on zero.
                timeoutMs = static_cast<int>(left.count() / 1000);
            }
        }
        pollfd fd{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&fd, 1, timeoutMs);
        if (ready > 0) {
            const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            output.append(buffer, static_cast<std::size_t>(got));
            if (!deadline) {
                deadline = Clock::now() + delay;
            }
        }
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return true;
}

int runParent(int rounds, unsigned seed, int maxDelayMs, const std::string& work)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delays(0, maxDelayMs * 1000);
    const std::string self = fs::canonical("/proc/self/exe").string();
    Stats stats;
    int failures = 0;
    // The parent boots the game too: it checks the result-screen child's
    // stores against the progress of whole clears, made here once.
    fs::create_directories(work + "/game");
    vellmoor::HeadlessBootResult boot = bootGame(work + "/game");
    if (!boot) {
        std::fprintf(stderr, "the game did not boot: %s\n", boot.error.c_str());
        return 1;
    }
    const std::vector<std::string> reference = referenceStates(work + "/game");
    for (int round = 0; round < rounds; ++round) {
        const bool results = round % 2 == 1;
        const std::string dir = work + "/round";
        std::error_code error;
        fs::remove_all(dir, error);
        fs::create_directories(dir);
        const std::chrono::microseconds delay(delays(random));
        std::string output;
        if (!killOneChild(self, results ? "result-child" : "child", dir, delay, output)) {
            std::fprintf(stderr, "round %d: the child could not be started\n", round);
            return 1;
        }
        ++stats.kills;
        Reports reports;
        parseReports(output, reports);
        if (!reports.ready) {
            std::fprintf(stderr, "round %d: the child did not start\n", round);
            ++failures;
        }
        for (int index = 0; fs::exists(storePath(dir, index)); ++index) {
            for (const std::string& problem :
                 checkStore(storePath(dir, index), index, reports, results ? &reference : nullptr, stats)) {
                std::fprintf(stderr, "round %d (kill after %lld us): %s\n", round,
                             static_cast<long long>(delay.count()), problem.c_str());
                ++failures;
            }
        }
    }
    std::printf(
        "kills %d, stores checked %d (%d killed before their first launch committed), "
        "reported commits checked %ld, problems %d\n",
        stats.kills, stats.storesChecked, stats.killedInFirstLaunch, stats.commitsChecked, failures);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "child") == 0) {
        return runChild(argv[2]);
    }
    if (argc == 3 && std::strcmp(argv[1], "result-child") == 0) {
        return runResultChild(argv[2]);
    }
    int rounds = 40;
    unsigned seed = 1;
    int maxDelayMs = 60;
    std::string work = fs::temp_directory_path().string() + "/store-kill-" + std::to_string(::getpid());
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--rounds") {
            rounds = std::atoi(value.c_str());
        } else if (option == "--seed") {
            seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (option == "--max-delay-ms") {
            maxDelayMs = std::atoi(value.c_str());
        } else if (option == "--work") {
            work = value;
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr, "usage: store_kill_test [--rounds N] [--seed S] [--max-delay-ms D] [--work DIR]\n");
        return 2;
    }
    const int status = runParent(rounds, seed, maxDelayMs, work);
    std::error_code error;
    fs::remove_all(work, error);
    return status;
}
