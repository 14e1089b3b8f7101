// Screen and progression content checks: every screen's scene description exists
// with the elements its code looks up, element keys have the loader's types,
// every language file parses, English has every text the code and the content
// ask for, translations keep the format conversions of English, and the quest,
// reward, shop, power-up and info tables hold their required keys. Every image
// the screens and tables name must be a file or a sprite frame of a sheet.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/ContentError.h"
#include "engine/base/PropertyValue.h"
#include "engine/io/JsonDocument.h"
#include "engine/io/PropertyList.h"
#include "game/battle/BannerCaption.h"
#include "game/ui/GameLanguage.h"
#include "game/ui/UILimits.h"
#include "tools/content/checker/Check.h"
#include "tools/content/checker/ContentFacts.h"

namespace {

namespace fs = std::filesystem;
using content::CheckContext;
using content::Report;
using engine::PropertyMap;
using engine::PropertyValue;
using engine::PropertyVector;
using Type = engine::PropertyValue::Type;

// The order matters: resolve() takes the first folder that holds the name, so a file present in
// both "images" and "info" is found in "images". Subfolders are searched only when listed here, as
// "sounds/menu" is.
const std::vector<std::string> _searchPaths = {"anims",       "configs",  "fonts",    "images", "sounds", "sounds/menu",
                                               "sounds/game", "particle", "language", "stats",  "info"};
// The codes of the game's language table ("language_de.json" -> "de").
std::vector<std::string> languageCodes()
{
    // Every entry must have the form language_XX.json, as 9 characters of prefix and 5 of ending
    // are cut off. "language_de.json" has 16 characters, so 16 - 9 - 5 leaves the 2 of "de".
    // readLanguage() puts the same two parts back to find the file.
    std::vector<std::string> codes;
    for (const vellmoor::GameLanguageEntry& entry : vellmoor::_languageTable) {
        const std::string file = entry.file;
        codes.push_back(file.substr(9, file.size() - 9 - 5));
    }
    return codes;
}

// What the code needs of an element: a button, a text, an image, or any node.
enum class Kind { Button, Text, Image, Node };

// One element that a screen looks up. checkScenes() wants an element whose name and parent both
// equal these and whose type suits the kind; one of the right name in another group does not
// count.
struct Wanted {
    std::string parent;  // "" = a direct child of the screen
    std::string name;
    Kind kind;
};

// Element names each screen's code looks up, with the group they must be in.
std::map<std::string, std::vector<Wanted>> requiredElements()
{
    using K = Kind;
    // Makes one entry for each name, all with the same group and kind; join() below strings such
    // lists together. in("popupNode", K::Button, {"yesButton", "noButton"}) gives two entries
    // whose parent is "popupNode".
    auto in = [](const std::string& parent, K kind, std::initializer_list<const char*> names) {
        std::vector<Wanted> out;
        for (const char* n : names) out.push_back({parent, n, kind});
        return out;
    };
    auto join = [](std::initializer_list<std::vector<Wanted>> parts) {
        std::vector<Wanted> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    // The keys are scene names as scenes.plist writes them. checkScenes() walks this table and
    // looks each scene up in the file, so a scene listed here must exist, while one that stands
    // only in the file gets the general element checks and nothing more.
    std::map<std::string, std::vector<Wanted>> r;
    r["Start"] =
        join({in("", K::Image, {"loading-bar", "loading-bar-border", "loading-status"}), in("", K::Button, {"start"})});
    // An empty list still has an effect: the scene must exist, but no element of it is asked for
    // by name.
    r["Loading"] = {};
    r["Waiting"] = {};
    r["Dialog"] =
        join({in("", K::Node, {"popupNode"}), in("popupNode", K::Button, {"yesButton", "noButton", "okButton"}),
              in("popupNode", K::Text, {"msgText"})});
    r["RateDialog"] = join({in("", K::Node, {"popupNode"}), in("popupNode", K::Button, {"dislike", "later", "rate"}),
                            in("popupNode", K::Text, {"msg"})});
    r["Reward"] = join({in("", K::Node, {"popupNode"}), in("popupNode", K::Text, {"stageText", "goldText", "expText"}),
                        in("popupNode", K::Button, {"playButton"})});
    r["Result"] =
        join({in("", K::Node, {"resultNode"}), in("resultNode", K::Image, {"avatar", "blue-circle", "lvl-bar"}),
              in("resultNode", K::Text, {"lvlText", "curExpText", "expText", "goldText"}),
              in("resultNode", K::Button, {"mapButton", "nextButton", "retryButton", "rewardButton"})});
    r["LevelUp"] = join({in("", K::Node, {"popupNode"}), in("popupNode", K::Image, {"lvl-up-effect", "lvl-up-bg"}),
                         in("popupNode", K::Button, {"buttonUpgrade", "buttonOk"}),
                         in("popupNode", K::Text, {"textLevel", "textSkillPoint", "textUnlockSkill"})});
    r["SaveMe"] = join({in("", K::Node, {"popupNode"}), in("popupNode", K::Text, {"gemText"}),
                        in("popupNode", K::Button, {"watchButton", "gemButton"})});
    // The pause and settings screens hold the same sound switches, so both take them from here
    // under their own parent group. A change here alters what both scenes must contain.
    auto sound = [&](const std::string& parent) {
        return join({in(parent, K::Button, {"musicOn", "musicOff", "soundOn", "soundOff"}),
                     in(parent, K::Text, {"textMusicOn", "textSoundOn"})});
    };
    r["Pause"] = join({in("", K::Node, {"parentNode"}), sound("parentNode"),
                       in("parentNode", K::Button, {"mapButton", "retryButton", "back", "quitButton"})});
    r["Settings"] = join({in("", K::Node, {"parentNode", "languageNode"}), sound("parentNode"),
                          in("parentNode", K::Button, {"languageButton"})});
    // The status images are called hpStatus and so on here, but hpBar and so on in Ally and
    // Costume. Names are compared exactly, so these lists cannot be shared the way the sound
    // switches are.
    r["SelectCharacter"] = join({in("", K::Node, {"parentNode", "statsNode", "unlockNode"}),
                                 in("parentNode", K::Text, {"playerName", "playerStory"}),
                                 in("parentNode", K::Button, {"infoButton", "selectButton"}),
                                 in("statsNode", K::Text, {"hpText", "atkText", "defText", "spdText"}),
                                 in("statsNode", K::Image, {"hpStatus", "atkStatus", "defStatus", "spdStatus"}),
                                 in("unlockNode", K::Button, {"unlockGoldButton", "unlockGemButton", "tryButton"}),
                                 in("unlockNode", K::Text, {"unlockGoldText", "unlockGemText"})});
    r["Ally"] =
        join({in("", K::Node, {"parentNode", "statsNode", "unlockNode", "upgradeNode"}),
              in("parentNode", K::Node, {"allyTable"}), in("parentNode", K::Text, {"allyName", "allyStory"}),
              in("parentNode", K::Button, {"infoButton", "equipButton", "unequipButton"}),
              in("statsNode", K::Image, {"hpBar", "atkBar", "defBar", "spdBar"}),
              in("statsNode", K::Text, {"hpText", "atkText", "defText", "spdText", "allyLevel", "requireText"}),
              in("unlockNode", K::Button, {"goldUnlockButton"}), in("unlockNode", K::Text, {"goldUnlockText"}),
              in("upgradeNode", K::Button, {"goldUpgradeButton"}), in("upgradeNode", K::Text, {"goldUpgradeText"})});
    r["Costume"] =
        join({in("", K::Node, {"parentNode", "unlockNode"}), in("parentNode", K::Button, {"changeButton"}),
              in("parentNode", K::Text, {"trialCount", "hpText", "atkText", "defText", "spdText"}),
              in("parentNode", K::Image, {"hpBar", "atkBar", "defBar", "spdBar"}),
              in("unlockNode", K::Button, {"gemUnlockButton"}), in("unlockNode", K::Text, {"gemUnlockText"})});
    // The "-selected" marks are asked for as Node, so an element of any type from 0 to 3 will do,
    // while the "go-" entries themselves must be buttons of type 2.
    r["Common"] = join({in("", K::Image, {"background-layer"}),
                        in("", K::Node, {"infoNode", "topBarNode", "skillNotice", "questNotice"}),
                        in("infoNode", K::Image, {"lvl-bar"}), in("infoNode", K::Text, {"lvlText", "nameText"}),
                        in("topBarNode", K::Button, {"back", "settings", "buyGem", "buyGold"}),
                        in("topBarNode", K::Text, {"gemText", "goldText"}),
                        in("", K::Button, {"go-costume", "go-upgrade", "go-ally", "go-shop", "go-quest"}),
                        in("", K::Node,
                           {"go-costume-selected", "go-upgrade-selected", "go-ally-selected", "go-shop-selected",
                            "go-quest-selected"}),
                        in("skillNotice", K::Text, {"count"}), in("questNotice", K::Text, {"count"})});
    r["Main"] = join({in("", K::Text, {"hpText", "atkText", "defText", "spdText"}),
                      in("", K::Button, {"playButton", "changeChar", "watchButton", "fbButton", "rateButton"}),
                      in("", K::Node, {"sideBarNode"}),
                      in("sideBarNode", K::Button, {"btnSale", "btnDailyReward", "btnOnlineReward", "btnSpinReward"}),
                      in("sideBarNode", K::Node, {"spinNotice", "saleNotice", "dailyNotice", "onlineNotice"})});
    r["SelectStage"] =
        join({in("", K::Image, {"ic-star", "progress-bar", "zoneBG", "starStatus"}),
              in("", K::Button, {"previousButton", "nextButton", "back"}), in("", K::Text, {"starText"})});
    r["Skill"] = join({in("", K::Node, {"skillUpgradeNode", "upgradeNode"}),
                       in("skillUpgradeNode", K::Text,
                          {"noticeText", "skillDescText", "skillCurentDmg", "skillCurentCd", "skillPointText"}),
                       in("upgradeNode", K::Button, {"goldButton", "gemButton"}),
                       in("upgradeNode", K::Text, {"upgradeGold", "upgradeGem"}),
                       in("", K::Button, {"buttonTabSkill", "buttonTabCombo"})});
    r["Quest"] =
        join({in("", K::Node, {"tableNode"}), in("tableNode", K::Button, {"buttonTabAchiv", "buttonTabDaily"})});
    r["Shop"] = join({in("", K::Node, {"shopTableNode"}),
                      in("shopTableNode", K::Button, {"buttonTabDiamond", "buttonTabGold", "buttonTabPackage"})});
    // The touch controls come in pairs: "jump" must be an image and "jumpButton" a button. Each
    // needs an entry of its own, since an entry tests one name against one kind.
    r["Game"] = join({in("", K::Image,
                         {"char-hp-bar", "avatar", "avatar-frame", "special", "attack", "jump", "dash", "skill-1",
                          "skill-2", "skill-3", "skill-4", "progress-bar", "progressPoint", "analog"}),
                      in("", K::Text, {"levelText"}),
                      in("", K::Button, {"btn-pause", "specialButton", "attackButton", "jumpButton", "dashButton"}),
                      in("", K::Node, {"progressNode"})});
    r["DailyReward"] =
        join({in("", K::Node, {"popupNode"}), in("popupNode", K::Image, {"divider"}),
              in("popupNode", K::Button, {"close", "btnClaim"}), in("popupNode", K::Text, {"textDesc", "textTime"})});
    r["OnlineReward"] = in("", K::Node, {"popupNode"});
    r["LuckyReward"] =
        join({in("", K::Node, {"popupNode"}), in("popupNode", K::Button, {"btnFree", "btnWatch", "btnUseGem"})});
    return r;
}

// Every text key the game's code asks for by name.
const std::vector<std::string> _codeTextKeys = {"key_ally_level",
                                                "key_ally_upgrade_notice",
                                                "key_button_buynow",
                                                "key_button_claimed",
                                                "key_button_easy",
                                                "key_button_hard",
                                                "key_button_info",
                                                "key_button_insane",
                                                "key_button_off",
                                                "key_button_on",
                                                "key_button_owned",
                                                "key_button_stats",
                                                "key_button_use",
                                                "key_button_used",
                                                "key_button_watch_ads",
                                                "key_change_difficulty_error",
                                                "key_complete_trial",
                                                "key_costume",
                                                "key_gem",
                                                "key_gold",
                                                "key_lang_cn",
                                                "key_lang_de",
                                                "key_lang_en",
                                                "key_lang_es",
                                                "key_lang_fr",
                                                "key_lang_id",
                                                "key_lang_it",
                                                "key_lang_jp",
                                                "key_lang_kr",
                                                "key_lang_pt",
                                                "key_lang_ru",
                                                "key_lang_th",
                                                "key_lang_tw",
                                                "key_lang_vn",
                                                "key_money_unlock",
                                                "key_money_upgrade",
                                                "key_no_ads",
                                                "key_no_cooldown",
                                                "key_notice_ads_loading",
                                                "key_notice_ads_not_init",
                                                "key_notice_buy_confirm",
                                                "key_notice_buy_player_error1",
                                                "key_notice_buy_player_error2",
                                                "key_notice_defeated",
                                                "key_notice_earn_gold",
                                                "key_notice_get_daily_reward",
                                                "key_notice_get_star_reward",
                                                "key_notice_level_up",
                                                "key_notice_limit_time",
                                                "key_notice_max_level",
                                                "key_notice_purchase",
                                                "key_notice_quit",
                                                "key_notice_recived",
                                                "key_notice_cannot_save",
                                                "key_notice_save_set_aside",
                                                "key_notice_save_reset",
                                                "key_notice_require_level",
                                                "key_notice_tutorial",
                                                "key_notice_unlock_skill",
                                                "key_notice_visit_fb",
                                                "key_notice_watch_ad",
                                                "key_player_level2",
                                                "key_power_up_1",
                                                "key_power_up_2",
                                                "key_power_up_3",
                                                "key_power_up_4",
                                                "key_power_up_5",
                                                "key_purchase_failed",
                                                "key_purchase_powerup",
                                                "key_purchase_success",
                                                "key_skill_cooldown",
                                                "key_skill_cooldown_maxed",
                                                "key_skill_damage",
                                                "key_skill_damage_maxed",
                                                "key_skill_point",
                                                "key_time_fomat",
                                                "key_title_level_up",
                                                "key_title_special_offer",
                                                "key_title_zone_stage",
                                                "key_touch_start",
                                                "key_trial_costume_time_left_1",
                                                "key_trial_costume_time_left_2",
                                                "key_trial_costume_total_time",
                                                "key_tutorial_phase_1",
                                                "key_unlock_ally_error",
                                                "key_unlock_costume_error",
                                                "key_upgrade_ally_error",
                                                "key_upgrade_skill_error_1",
                                                "key_upgrade_skill_error_2",
                                                "key_upgrade_skill_error_3"};

// Texts used as strftime patterns rather than printf formats.

std::optional<std::string> readFile(const fs::path& path)
{
    // Binary mode hands the bytes to the parsers and text searches without any line end
    // conversion. A file that cannot be opened gives nullopt and an empty file gives an empty
    // string, so the two can be told apart.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A bare name resolved the way the game resolves it: through the search paths, then the root.
std::optional<std::string> resolve(const fs::path& root, const std::string& name)
{
    // The result is relative to root, such as "images/coin.png", and serves both to open the file
    // and to name it in reports. Only regular files count, so a folder of that name is passed
    // over. A name that already carries its folder, such as "info/info-player.plist", is left to
    // the test against the root below.
    for (const auto& sp : _searchPaths)
        if (fs::is_regular_file(root / sp / name)) return sp + "/" + name;
    if (fs::is_regular_file(root / name)) return name;
    return std::nullopt;
}

// Runs the ui checks over one content root. Two loaders fill the stores the other checks read: the
// names of the sprite frames and the English texts. Structural problems go to the report at once,
// while images and sounds that scenes and tables name in vain are gathered by name and written out
// at the end.
class UiChecker {
public:
    UiChecker(const CheckContext& context, Report& report) : _root(context.root), _report(report) {}

    // The order matters. loadFrames() and loadEnglish() come first because wantImage() reads
    // _frames and wantText() reads _english: run later, sprite frames would look missing and text
    // keys would go untested. reportMissing() must follow the last check that gathers images or
    // sounds, or what that check finds would be lost.
    void run()
    {
        loadFrames();
        loadEnglish();
        checkScenes();
        checkLanguages();
        checkQuests("achievement.plist");
        checkQuests("daily-quests.plist");
        // The flag tells the two reward files apart: false is the daily calendar, true the slot
        // machine. It changes the number of items expected and which reward types count as paying
        // nothing.
        checkRewards("configs/daily-reward.plist", false);
        checkRewards("configs/slot-reward.plist", true);
        checkShop();
        checkPowerUps();
        checkInfo("info/info-player.plist", 5);
        checkInfo("info/info-ally.plist", 3);
        checkImageLists();
        checkContentTextKeys();
        reportMissing();
        _report.note("ui: " + std::to_string(_scenesChecked) + " scenes checked, " + std::to_string(_imagesChecked) +
                     " image names checked against " + std::to_string(_frames.size()) + " sprite frames");
    }

private:
    fs::path _root;
    Report& _report;
    std::set<std::string> _frames;
    std::map<std::string, std::string> _english;
    // Tells "English lacks this key" from "English could not be read". In the second case the text
    // checks stay silent, so one broken file gives its own problem and not a further one for every
    // key.
    bool _englishLoaded = false;
    int _scenesChecked = 0;
    int _imagesChecked = 0;

    void problem(const std::string& file, const std::string& key, const std::string& what)
    {
        _report.problem(file, key, what);
    }

    // A property list by bare name or relative path; reported when missing or unreadable.
    std::optional<std::pair<std::string, PropertyValue>> plist(const std::string& name)
    {
        // On success the pair holds the resolved path, which the later reports use as the file
        // name, and the parsed tree. A nullopt comes with its problem already reported, so callers
        // simply return.
        auto rel = resolve(_root, name);
        if (!rel) {
            problem(name, "", "file not found");
            return std::nullopt;
        }
        auto text = readFile(_root / *rel);
        try {
            return std::make_pair(*rel, engine::parsePropertyList(*text, *rel));
        } catch (const engine::ContentError& e) {
            // Catching the parse error here confines it to this one file: the check that asked for
            // it ends, and the others still run.
            problem(*rel, e.key(), std::string("not a readable property list: ") + e.what());
        }
        return std::nullopt;
    }

    // Sprite frames of every sheet ("frames" dictionary of a property list) in the image folders.
    void loadFrames()
    {
        // Sheets are found at any depth of these three folders. All frame names go into one set,
        // so an image passes when any sheet holds it; whether that sheet is loaded on the screen
        // that names the image is not tested.
        for (const auto& dir : {"images", "anims", "particle"}) {
            if (!fs::is_directory(_root / dir)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(_root / dir)) {
                if (!entry.is_regular_file() || entry.path().extension() != ".plist") continue;
                auto text = readFile(entry.path());
                // A plain text search drops property lists without a frames key before the
                // costlier parse. The type tests after the parse are still needed, because the key
                // may stand deeper in the tree or hold something other than a dictionary.
                if (!text || text->find("<key>frames</key>") == std::string::npos) continue;
                try {
                    PropertyValue v = engine::parsePropertyList(*text, entry.path().string());
                    if (v.getType() != Type::Map) continue;
                    auto frames = v.asMap().find("frames");
                    if (frames == v.asMap().end() || frames->second.getType() != Type::Map) continue;
                    // Names are kept as the sheet writes them, with or without an ending;
                    // imageExists() tries both forms.
                    for (const auto& [name, _] : frames->second.asMap()) _frames.insert(name);
                } catch (const engine::ContentError&) {
                    // Not a sheet; the sheet's own check reports it.
                }
            }
        }
    }

    bool imageExists(const std::string& name)
    {
        // The name is expected without an ending. For "coin" the files coin.pvr.ccz, coin.png and
        // coin.jpg are looked for first, then the frames "coin" and "coin.png". A name written as
        // "coin.png" can match a frame, but as a file it would be sought as coin.png.png.
        for (const char* ext : {".pvr.ccz", ".png", ".jpg"})
            if (resolve(_root, name + ext)) return true;
        return _frames.count(name) > 0 || _frames.count(name + ".png") > 0;
    }

    // Missing images and sounds are listed once per name, under "images" and
    // "sounds", so that they read apart from structural problems.
    struct Missing {
        int count = 0;
        std::string first;
    };
    std::map<std::string, Missing> _missingImages;
    std::map<std::string, Missing> _missingSounds;

    static void remember(std::map<std::string, Missing>& missing, const std::string& name, const std::string& where)
    {
        // A new name gets a record with count 0. The test reads count before raising it, so first
        // is set at the first mention and then kept: three mentions give a count of 3 and the
        // place of the first.
        Missing& m = missing[name];
        if (m.count++ == 0) m.first = where;
    }

    void wantImage(const std::string& file, const std::string& key, const std::string& name)
    {
        // Counts mentions, found or not, so the total in the closing note is higher than the
        // number of different images when a name is used more than once.
        ++_imagesChecked;
        if (!imageExists(name)) remember(_missingImages, name, file + " " + key);
    }

    void reportMissing()
    {
        // Both maps are sorted by name, so the same content gives the list in the same order on
        // each run.
        for (const auto& [name, m] : _missingImages)
            problem("images", name,
                    "neither an image file nor a sprite frame (named " + std::to_string(m.count) +
                        " time(s), first by " + m.first + ")");
        for (const auto& [name, m] : _missingSounds)
            problem("sounds", name,
                    "not found (named " + std::to_string(m.count) + " time(s), first by " + m.first + ")");
    }

    void wantText(const std::string& file, const std::string& key, const std::string& textKey)
    {
        if (_englishLoaded && !_english.count(textKey))
            problem(file, key, "text key \"" + textKey + "\" is missing from language_en.json");
    }

    // ---------------------------------------------------------------- scenes
    struct ElementInfo {
        // -1 means that no usable type was read. checkElement() then leaves the name empty too, so
        // the element satisfies no entry of requiredElements() and defines no group.
        int type = -1;
        std::string name;
        std::string parent;
    };

    // The length must be exact: with n at 6, "FFCC00" passes, "#FFCC00" fails with 7 characters
    // and "FFCC0" with 5. The lambda takes an unsigned char because isxdigit() is undefined for
    // negative values, which bytes above 127 become where char is signed.
    static bool isHex(const std::string& s, std::size_t n)
    {
        return s.size() == n && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c); });
    }

    static bool isPair(const std::string& s)
    {
        // Two numbers separated by one character, as the loader splits them.
        std::size_t i = 0;
        // Reads one number at i and moves i past it: an optional sign, then digits and points. At
        // least one digit must be among them, so "-" and "." alone are not numbers.
        auto number = [&]() {
            std::size_t start = i;
            if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
            bool digits = false;
            while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) {
                digits = digits || std::isdigit(static_cast<unsigned char>(s[i]));
                ++i;
            }
            return digits && i > start;
        };
        // "10,20" is read as 10, one separator, 20 and then the end. "10" fails because nothing
        // follows the first number, "10, 20" because the blank after the comma does not start a
        // number, and "10,20,30" because text is left over.
        if (!number() || i >= s.size()) return false;
        ++i;
        return number() && i == s.size();
    }

    // Checks one element and fills info with its type, name and parent for the checks across
    // elements in checkScenes(). It goes from types to formats to files: a value of the wrong type
    // is reported once and then treated as empty, so the later steps do not report it again.
    void checkElement(const std::string& file, const std::string& path, const PropertyMap& e, ElementInfo& info)
    {
        // Tests a key only when it is present, so a missing one passes. A value of the wrong type
        // gives one problem that names both the wanted and the found type.
        auto typed = [&](const char* key, std::function<bool(const PropertyValue&)> ok, const char* want) {
            auto it = e.find(key);
            if (it == e.end()) return static_cast<const PropertyValue*>(nullptr);
            if (!ok(it->second)) {
                problem(file, path + "." + key,
                        std::string("must be ") + want + ", is " + engine::propertyTypeName(it->second.getType()));
                return static_cast<const PropertyValue*>(nullptr);
            }
            return &it->second;
        };
        auto isString = [](const PropertyValue& v) { return v.getType() == Type::String; };
        auto isInt = [](const PropertyValue& v) { return v.getType() == Type::Integer; };
        auto isBool = [](const PropertyValue& v) { return v.getType() == Type::Boolean; };
        auto isNumber = [](const PropertyValue& v) { return v.isNumber(); };

        auto type = e.find("type");
        // The type decides which images, texts and sounds an element uses. Without a usable one
        // the method stops here, and the element's other keys stay unchecked.
        if (type == e.end()) {
            problem(file, path + ".type", "required key missing");
            return;
        }
        if (type->second.getType() != Type::Integer) {
            problem(file, path + ".type", "must be an integer");
            return;
        }
        info.type = type->second.asInt();
        for (const char* k :
             {"name", "parentName", "pos", "size", "color", "anchor", "fileName", "iconName", "text", "textFont", "sfx",
              "textColor", "textOutlineColor", "fontName", "bmpFont", "fontColor", "outlineColor", "plistName"})
            typed(k, isString, "a string");
        for (const char* k : {"addPos", "halfAddPos", "scaleSize", "scalePos", "flip"}) typed(k, isBool, "a boolean");
        for (const char* k : {"zorder", "textSize", "fontSize"}) typed(k, isInt, "an integer");
        for (const char* k : {"scale", "scaleX", "scaleY", "zoomScale"}) typed(k, isNumber, "a number");
        // The limits on values are kept in UILimits, outside this checker. At most one breach is
        // reported per element, with the key and the reason that UILimits gives.
        if (const auto limit = vellmoor::UILimits::check(e)) problem(file, path + "." + limit->key, limit->reason);

        // Gives an empty text for a missing key and for a value that is not a string. The typed()
        // calls above have reported the latter, so the tests below can skip empty values without
        // losing a problem.
        auto str = [&](const char* key) {
            auto it = e.find(key);
            return it != e.end() && it->second.getType() == Type::String ? it->second.asString() : std::string();
        };
        info.name = str("name");
        info.parent = str("parentName");
        std::string pos = str("pos"), size = str("size"), color = str("color"), anchor = str("anchor");
        if (!pos.empty() && !isPair(pos)) problem(file, path + ".pos", "\"" + pos + "\" is not two numbers");
        if (!size.empty() && !isPair(size)) problem(file, path + ".size", "\"" + size + "\" is not two numbers");
        if (!color.empty() && !isHex(color, 6)) problem(file, path + ".color", "\"" + color + "\" is not RRGGBB");
        if (!anchor.empty() && anchor != "middle" && anchor != "left" && anchor != "right")
            problem(file, path + ".anchor", "\"" + anchor + "\" is not middle, left or right");
        for (const char* k : {"textColor", "textOutlineColor"}) {
            std::string c = str(k);
            if (!c.empty() && !isHex(c, 6)) problem(file, path + "." + k, "\"" + c + "\" is not RRGGBB");
        }
        // These two colours may carry alpha, so eight hex digits pass as well as six. textColor
        // and textOutlineColor above take six only.
        for (const char* k : {"fontColor", "outlineColor"}) {
            std::string c = str(k);
            if (!c.empty() && !isHex(c, 8) && !isHex(c, 6))
                problem(file, path + "." + k, "\"" + c + "\" is not RRGGBBAA");
        }

        std::string where = path + (info.name.empty() ? "" : " (" + info.name + ")");
        // Types 0, 1 and 2 draw an image. Without a fileName key the element's own name is taken
        // as the image name, so an element named "ic-star" needs an image "ic-star".
        if (info.type == 0 || info.type == 1 || info.type == 2) {
            // An explicit empty file name makes a positioning node: it draws nothing.
            std::string image = e.count("fileName") ? str("fileName") : info.name;
            if (!image.empty()) wantImage(file, where, image);
            std::string icon = str("iconName");
            if (!icon.empty()) wantImage(file, where + ".iconName", icon);
        }
        if (info.type == 2 || info.type == 3) {
            // The value is a key of the language files, not the words shown, so it is looked up in
            // English.
            std::string text = str("text");
            if (!text.empty()) wantText(file, where + ".text", text);
        }
        if (info.type == 3) {
            // A bitmap font is named with its ending, unlike images and sounds, so the name goes
            // to resolve() unchanged.
            std::string bmp = str("bmpFont");
            if (!bmp.empty() && !resolve(_root, bmp))
                problem(file, where + ".bmpFont", "bitmap font \"" + bmp + "\" not found");
        }
        if (info.type == 2) {
            // A sound is named without its ending: "click" is sought as click.mp3 in the search
            // folders, "sounds/menu" and "sounds/game" among them. A missing one is gathered for
            // reportMissing() and not reported here.
            std::string sfx = str("sfx");
            if (!sfx.empty() && !resolve(_root, sfx + ".mp3"))
                remember(_missingSounds, sfx + ".mp3", file + " " + where + ".sfx");
        }
    }

    // Works in two passes. The first checks each scene's elements one by one and then the order of
    // its groups, and keeps type, name and parent of each element under the scene's name. The
    // second holds these lists against requiredElements(). It starts only after the whole file is
    // read, since scenes may stand in any order.
    void checkScenes()
    {
        auto file = plist("scenes.plist");
        if (!file) return;
        const auto& [rel, root] = *file;
        if (root.getType() != Type::Vector) {
            problem(rel, "", "the root must be an array of scenes");
            return;
        }
        std::map<std::string, std::vector<ElementInfo>> scenes;
        const auto& list = root.asVector();
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string path = "[" + std::to_string(i) + "]";
            if (list[i].getType() != Type::Map) {
                problem(rel, path, "a scene must be a dictionary");
                continue;
            }
            const auto& scene = list[i].asMap();
            auto name = scene.find("name");
            if (name == scene.end() || name->second.getType() != Type::String) {
                problem(rel, path + ".name", "required string missing");
                continue;
            }
            // From here on reports name the scene instead of its index, which served only while no
            // name was known.
            path = name->second.asString();
            // The second scene is reported but not skipped: its elements are still checked and are
            // appended to those of the first under the same name.
            if (scenes.count(path)) problem(rel, path, "scene defined twice");
            auto policy = scene.find("policy");
            if (policy != scene.end() && policy->second.getType() != Type::Integer)
                problem(rel, path + ".policy", "must be an integer");
            auto elements = scene.find("elements");
            if (elements == scene.end() || elements->second.getType() != Type::Vector) {
                problem(rel, path + ".elements", "required array missing");
                continue;
            }
            auto& infos = scenes[path];
            const auto& items = elements->second.asVector();
            for (std::size_t j = 0; j < items.size(); ++j) {
                std::string epath = path + ".elements[" + std::to_string(j) + "]";
                if (items[j].getType() != Type::Map) {
                    problem(rel, epath, "an element must be a dictionary");
                    continue;
                }
                ElementInfo info;
                checkElement(rel, epath, items[j].asMap(), info);
                infos.push_back(info);
            }
            // A group element must come before the elements put into it: the loader
            // would otherwise make an empty group of that name first, and the screen
            // would find two nodes of one name.
            std::set<std::string> defined;
            for (std::size_t j = 0; j < infos.size(); ++j) {
                const auto& info = infos[j];
                // A parent that no element defines is accepted, as the loader makes that group
                // itself. Only a group element further down is a problem: "okButton" with parent
                // "popupNode" at place 0 and "popupNode" at place 1 is reported, the other order
                // is not. The search may start at j because everything before it is already in
                // defined.
                if (!info.parent.empty() && !defined.count(info.parent)) {
                    bool definedLater =
                        std::any_of(infos.begin() + static_cast<std::ptrdiff_t>(j), infos.end(),
                                    [&](const ElementInfo& i) { return i.name == info.parent && i.parent.empty(); });
                    if (definedLater)
                        problem(rel, path + "." + info.parent,
                                "group element comes after an element put into it (" + info.name + ")");
                }
                // Only an element without a parent defines a group, so a nested element that
                // happens to share the name does not count.
                if (info.parent.empty() && !info.name.empty()) defined.insert(info.name);
            }
            ++_scenesChecked;
        }

        for (const auto& [sceneName, wanted] : requiredElements()) {
            auto found = scenes.find(sceneName);
            if (found == scenes.end()) {
                problem(rel, sceneName, "scene missing");
                continue;
            }
            const auto& infos = found->second;
            for (const auto& w : wanted) {
                // Name and parent must both match. The loop does not stop at the first match, so
                // of several the last one counts and its type is the one tested.
                const ElementInfo* match = nullptr;
                for (const auto& info : infos)
                    if (info.name == w.name && info.parent == w.parent) match = &info;
                // True when an element names this one as its parent, which is enough for the
                // loader to make the group. A wanted top-level node without an element of its own
                // is therefore accepted below when others are put into it; a wanted button, text
                // or image is not.
                bool isGroupOfOthers =
                    std::any_of(infos.begin(), infos.end(), [&](const ElementInfo& i) { return i.parent == w.name; });
                std::string where = w.parent.empty() ? w.name : w.parent + "/" + w.name;
                if (!match) {
                    if (w.kind == Kind::Node && w.parent.empty() && isGroupOfOthers) continue;
                    problem(rel, sceneName + "." + where, "element missing");
                    continue;
                }
                bool ok = true;
                switch (w.kind) {
                    case Kind::Button: ok = match->type == 2; break;
                    case Kind::Text: ok = match->type == 3; break;
                    case Kind::Image: ok = match->type == 0 || match->type == 1; break;
                    case Kind::Node: ok = match->type >= 0 && match->type <= 3; break;
                }
                if (!ok) {
                    // Indexed by the value of Kind, so these texts must stay in the order Button,
                    // Text, Image, Node, and a new kind needs an entry here as well.
                    static const char* kinds[] = {"a button (type 2)", "a text (type 3)", "an image (type 0 or 1)",
                                                  "an element"};
                    problem(rel, sceneName + "." + where,
                            std::string("must be ") + kinds[static_cast<int>(w.kind)] + ", is type " +
                                std::to_string(match->type));
                }
            }
        }
    }

    // ---------------------------------------------------------------- languages
    static std::vector<std::string> conversions(const std::string& text)
    {
        // Collects the printf conversions of a text in their order, each with its flags and width:
        // "%d/%d: %5.1f" gives "%d", "%d" and "%5.1f". checkLanguages() compares two such lists,
        // so a changed order or precision counts as a difference just as a missing conversion
        // does.
        std::vector<std::string> out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '%') continue;
            std::size_t j = i + 1;
            // A doubled sign prints a percent sign and takes no argument. i is set to the second
            // sign and the loop's own ++i moves past it, so that sign cannot start a conversion.
            if (j < text.size() && text[j] == '%') {
                i = j;
                continue;
            }
            while (j < text.size() && std::string("-+ #0").find(text[j]) != std::string::npos) ++j;
            while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) ++j;
            if (j < text.size() && std::string("dsifxXc").find(text[j]) != std::string::npos) {
                out.push_back(text.substr(i, j - i + 1));
                i = j;
            } else {
                // A percent sign followed by anything else is kept with a mark, so that a stray
                // sign in one language alone shows up as a difference. "50%" ends right after the
                // sign and gives "% (unknown)"; "%q" gives "%q (unknown)".
                out.push_back(text.substr(i, j - i + (j < text.size() ? 1 : 0)) + " (unknown)");
                i = j;
            }
        }
        return out;
    }

    std::optional<std::map<std::string, std::string>> readLanguage(const std::string& code)
    {
        // Reads one language file; code "de" means language_de.json. A missing file, broken JSON
        // or a root that is not an object gives one problem and nullopt. A single value that is
        // not a string is reported and left out, and the other texts are kept.
        std::string name = "language_" + code + ".json";
        auto rel = resolve(_root, name);
        if (!rel) {
            problem("language/" + name, "", "file not found");
            return std::nullopt;
        }
        auto text = readFile(_root / *rel);
        engine::JsonValue doc;
        engine::JsonParseError error;
        if (!engine::parseJson(*text, doc, error)) {
            problem(*rel, "", "not valid JSON (at byte " + std::to_string(error.offset) + ": " + error.reason + ")");
            return std::nullopt;
        }
        if (!doc.IsObject()) {
            problem(*rel, "", "the root must be an object of texts");
            return std::nullopt;
        }
        std::map<std::string, std::string> out;
        const engine::JsonValue& texts = doc;
        for (auto it = texts.MemberBegin(); it != texts.MemberEnd(); ++it) {
            std::string key(it->name.GetString(), it->name.GetStringLength());
            if (!it->value.IsString()) {
                problem(*rel, key, "the text must be a string");
                continue;
            }
            out[key] = std::string(it->value.GetString(), it->value.GetStringLength());
        }
        return out;
    }

    // Fills _english and sets _englishLoaded. If the file cannot be read, readLanguage() has
    // reported it and both keep their empty state. The keys the game asks for are tested against
    // English alone, because the other languages fall back to it.
    void loadEnglish()
    {
        auto en = readLanguage("en");
        if (!en) return;
        _english = std::move(*en);
        _englishLoaded = true;
        for (const auto& key : _codeTextKeys)
            if (!_english.count(key)) problem("language/language_en.json", key, "text the game asks for is missing");
        // These words come from the game's own table, so one added there is demanded here at once.
        // A key that other code asks for by name has to be added to _codeTextKeys by hand.
        for (const vellmoor::BannerCaption::Word& word : vellmoor::BannerCaption::words())
            if (!_english.count(word.key))
                problem("language/language_en.json", word.key, "text the game asks for is missing");
    }

    // Looks from both sides: first for files in the language folder that the game's table does not
    // know, then through the table's languages, each of which is read and held against English.
    void checkLanguages()
    {
        std::set<std::string> tableFiles;
        for (const vellmoor::GameLanguageEntry& entry : vellmoor::_languageTable) tableFiles.insert(entry.file);
        std::error_code listError;
        // With an error code a folder that cannot be opened gives an empty walk instead of an
        // exception. The loop over the table's languages still runs and reports the files it
        // cannot find.
        for (const auto& entry : std::filesystem::directory_iterator(_root / "language", listError)) {
            const std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for the prefix. Other files in the folder are ignored.
            if (name.rfind("language_", 0) == 0 && !tableFiles.count(name))
                problem("language/" + name, "", "a language the game's language table does not have");
        }
        for (const auto& code : languageCodes()) {
            // loadEnglish() has read this file already; reading it again would repeat its
            // problems.
            if (code == "en") continue;
            auto texts = readLanguage(code);
            // The file is read before this test, so its own faults are reported even when English
            // could not be loaded. Only the comparison needs English.
            if (!texts || !_englishLoaded) continue;
            std::string file = "language/language_" + code + ".json";
            int fallback = 0;
            for (const auto& [key, english] : _english) {
                auto it = texts->find(key);
                // A missing translation is no problem, since English takes its place. It is only
                // counted for the note.
                if (it == texts->end()) {
                    ++fallback;
                    continue;
                }
                // In these texts percent signs do not stand for printf arguments. A date pattern,
                // for one, may put day and month in another order without harm, so comparing
                // conversions would report good translations.
                if (content::ContentFacts::shared().notPrintf.count(key)) continue;
                // The order counts because printf arguments are passed by position. English "%d of
                // %s" against a translation "%s: %d" gives "%d %s" and "%s %d", a difference: the
                // number would be read as a pointer to text.
                auto want = conversions(english), got = conversions(it->second);
                if (want != got) {
                    std::string w, g;
                    for (const auto& c : want) w += (w.empty() ? "" : " ") + c;
                    for (const auto& c : got) g += (g.empty() ? "" : " ") + c;
                    problem(file, key, "format conversions \"" + g + "\" differ from English \"" + w + "\"");
                }
            }
            // The same comparison from the other side. A misspelt key shows up twice: here as one
            // that English does not have, and in the count above as one more text that falls back.
            for (const auto& [key, _] : *texts)
                if (!_english.count(key)) problem(file, key, "text key English does not have");
            _report.note(file + ": " + std::to_string(fallback) + " of " + std::to_string(_english.size()) +
                         " texts fall back to English");
        }
    }

    // Every "key_..." string in the content's property lists is a text English must have.
    void checkContentTextKeys()
    {
        // Without English texts every key in the content would look missing, so nothing is
        // searched.
        if (!_englishLoaded) return;
        for (const auto& dir : {"configs", "info", "stats", "."}) {
            fs::path base = _root / dir;
            if (!fs::is_directory(base)) continue;
            // Searches the raw text and not a parsed tree, so a key is found at any depth and
            // under any property name, even in a file that does not parse.
            auto visit = [&](const fs::path& p) {
                if (p.extension() != ".plist") return;
                auto text = readFile(p);
                if (!text) return;
                std::string rel = fs::relative(p, _root).generic_string();
                std::set<std::string> seen;
                for (std::size_t i = text->find("<string>key_"); i != std::string::npos;
                     i = text->find("<string>key_", i + 1)) {
                    // start skips the 8 characters of "<string>" and end is the next tag.
                    // "<string>key_gold</string>" at i = 0 gives start 8, end 16 and the key
                    // "key_gold".
                    std::size_t start = i + 8, end = text->find('<', start);
                    if (end == std::string::npos) break;
                    std::string key = text->substr(start, end - start);
                    // A key with a percent sign in it is a pattern and not a finished key, so it
                    // cannot be looked up as it stands. seen is new for each file, so a missing
                    // key is reported once per file however often the file uses it.
                    if (key.find('%') != std::string::npos || !seen.insert(key).second) continue;
                    if (!_english.count(key)) problem(rel, key, "text key is missing from language_en.json");
                }
            };
            // The root is walked without its subfolders. A recursive walk from there would visit
            // configs, info and stats a second time and repeat their problems.
            if (std::string(dir) == ".") {
                for (const auto& entry : fs::directory_iterator(base))
                    if (entry.is_regular_file()) visit(entry.path());
            } else {
                for (const auto& entry : fs::recursive_directory_iterator(base))
                    if (entry.is_regular_file()) visit(entry.path());
            }
        }
    }

    // ---------------------------------------------------------------- tables
    // Looks a key up in a dictionary; reports a missing required key or a wrong type.
    const PropertyValue* field(const std::string& file, const std::string& path, const PropertyMap& map,
                               const std::string& key, Type want, bool required = true)
    {
        // Gives the value, or nullptr when it is missing or of the wrong type. Callers must test
        // the pointer before use but need not report anything, as that is done here. An optional
        // key may be absent without a problem, yet its type is still checked when it is present.
        auto it = map.find(key);
        if (it == map.end()) {
            if (required) problem(file, path + "." + key, "required key missing");
            return nullptr;
        }
        bool ok = want == Type::Double ? it->second.isNumber() : it->second.getType() == want;
        if (!ok) {
            problem(file, path + "." + key,
                    std::string("must be ") + engine::propertyTypeName(want) + ", is " +
                        engine::propertyTypeName(it->second.getType()));
            return nullptr;
        }
        return &it->second;
    }

    // The root array of a table file, each item a dictionary.
    std::optional<std::pair<std::string, std::vector<const PropertyMap*>>> rows(const std::string& name,
                                                                                PropertyValue& keep)
    {
        auto file = plist(name);
        if (!file) return std::nullopt;
        // The tree is handed to the caller's keep because the rows returned are pointers into it.
        // keep must live, unchanged, as long as the rows are used; file ends with this call, and
        // pointers into it would dangle.
        keep = file->second;
        if (keep.getType() != Type::Vector) {
            problem(file->first, "", "the root must be an array");
            return std::nullopt;
        }
        // An array without a single dictionary gives an empty list and not nullopt, so each caller
        // decides whether an empty table is a problem.
        std::vector<const PropertyMap*> out;
        const auto& list = keep.asVector();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].getType() != Type::Map)
                problem(file->first, "[" + std::to_string(i) + "]", "must be a dictionary");
            else
                out.push_back(&list[i].asMap());
        }
        return std::make_pair(file->first, out);
    }

    // Checks the quests of one file and the levels of each. A quest without a usable items array
    // is left after its own fields. One without a usable type still has its levels checked, except
    // for their targets, whose rule depends on the type.
    void checkQuests(const std::string& name)
    {
        PropertyValue keep;
        auto table = rows(name, keep);
        if (!table) return;
        const auto& [rel, quests] = *table;
        if (quests.empty()) problem(rel, "", "no quests");
        for (std::size_t i = 0; i < quests.size(); ++i) {
            std::string path = "[" + std::to_string(i) + "]";
            const auto& q = *quests[i];
            field(rel, path, q, "title", Type::String);
            field(rel, path, q, "desc", Type::String);
            const PropertyValue* type = field(rel, path, q, "type", Type::Integer);
            const PropertyValue* items = field(rel, path, q, "items", Type::Vector);
            if (!items) continue;
            if (items->asVector().empty()) problem(rel, path + ".items", "a quest needs at least one level");
            // Starts below zero so that a first target of 0 is allowed, and starts anew for each
            // quest.
            int previous = -1;
            for (std::size_t j = 0; j < items->asVector().size(); ++j) {
                std::string lpath = path + ".items[" + std::to_string(j) + "]";
                const auto& levelValue = items->asVector()[j];
                if (levelValue.getType() != Type::Map) {
                    problem(rel, lpath, "must be a dictionary");
                    continue;
                }
                const auto& level = levelValue.asMap();
                const PropertyValue* target = field(rel, lpath, level, "target", Type::Integer);
                field(rel, lpath, level, "bonus", Type::Integer);
                const PropertyValue* bonusType = field(rel, lpath, level, "type", Type::Integer);
                const PropertyValue* icon = field(rel, lpath, level, "icon", Type::String);
                if (bonusType && bonusType->asInt() != 0 && bonusType->asInt() != 1)
                    problem(rel, lpath + ".type", "bonus type must be 0 (gold) or 1 (gems)");
                if (icon) wantImage(rel, lpath + ".icon", icon->asString());
                // For type 12 the target names a stage and is not an amount to reach, so it need
                // not rise from level to level. Zone 2, difficulty 1 and stage 5 give 2 x 30 + 1 x
                // 10 + 5 = 75. Four zones of 30 make 119 the highest target.
                if (target && type && type->asInt() == 12) {
                    int t = target->asInt();
                    if (t < 0 || t >= 120)
                        problem(rel, lpath + ".target", "stage target must be zone x 30 + difficulty x 10 + stage");
                } else if (target && type && type->asInt() != 12) {
                    // Progress is kept between levels, so targets must rise.
                    if (target->asInt() <= previous)
                        problem(rel, lpath + ".target", "targets must rise from level to level");
                    // Moved on even after a problem, so one level out of order is not held against
                    // those after it: targets of 10, 5 and 8 give a single problem, at the 5.
                    previous = target->asInt();
                }
            }
        }
    }

    // Checks the calendar or the slot machine. The reward type picks the amount that must be above
    // 0: gold for type 0, quantity for 1 to 5, gem for 8.
    void checkRewards(const std::string& name, bool slot)
    {
        PropertyValue keep;
        auto table = rows(name, keep);
        if (!table) return;
        const auto& [rel, items] = *table;
        if (slot && items.size() != 10)
            problem(rel, "", "the slot machine's odds expect 10 items, the file has " + std::to_string(items.size()));
        if (!slot && items.empty()) problem(rel, "", "the calendar has no days");
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::string path = "[" + std::to_string(i) + "]";
            const auto& item = *items[i];
            const PropertyValue* type = field(rel, path, item, "type", Type::Integer);
            const PropertyValue* icon = field(rel, path, item, "icon", Type::String);
            // At this point the amounts are optional and only their type is checked. Which of them
            // the reward needs depends on its type and is tested further down.
            for (const char* k : {"gold", "gem", "quantity"}) field(rel, path, item, k, Type::Integer, false);
            if (icon) wantImage(rel, path + ".icon", icon->asString());
            if (!type) continue;
            int t = type->asInt();
            if (t < 0 || t > 8) {
                problem(rel, path + ".type", "reward type must be 0 to 8");
                continue;
            }
            // A missing or wrongly typed amount counts as 0, so it fails the tests below just as a
            // written 0 does.
            auto amount = [&](const char* k) {
                auto it = item.find(k);
                return it != item.end() && it->second.getType() == Type::Integer ? it->second.asInt() : 0;
            };
            // The two places pay different types: the slot machine nothing for 6 and 7, the
            // calendar nothing for 7 and 8. So 6 is good in the calendar alone, 8 in the slot
            // machine alone and 7 in neither, and the gem rule below is reached only for the slot
            // machine.
            bool paysNothing = slot ? (t == 6 || t == 7) : (t == 7 || t == 8);
            if (paysNothing)
                problem(rel, path + ".type", "type " + std::to_string(t) + " pays nothing here");
            else if (t == 0 && amount("gold") <= 0)
                problem(rel, path + ".gold", "a gold reward needs gold above 0");
            else if (t == 8 && amount("gem") <= 0)
                problem(rel, path + ".gem", "a gem reward needs gem above 0");
            else if (t >= 1 && t <= 5 && amount("quantity") <= 0)
                problem(rel, path + ".quantity", "a power-up reward needs a quantity above 0");
        }
    }

    void checkShop()
    {
        PropertyValue keep;
        auto table = rows("configs/shop-items.plist", keep);
        if (!table) return;
        const auto& [rel, items] = *table;
        // UnlockCharacter holds a text of hero numbers, the other five an integer. A new effect
        // has to be added here, and then gets the integer rule unless it is given a branch of its
        // own below.
        static const std::set<std::string> effects = {"AddGold",         "AddGem",        "RemoveAds",
                                                      "UnlockCharacter", "UnlockCostume", "AddPowerUp"};
        // The tabs that items name, gathered so that a tab without any item can be reported after
        // the loop. A number out of range is stored too, but has no effect, as that last loop asks
        // for 0 to 3 only.
        std::set<int> tabs;
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::string path = "[" + std::to_string(i) + "] (id " + std::to_string(i + 1) + ")";
            const auto& item = *items[i];
            field(rel, path, item, "name", Type::String);
            const PropertyValue* kind = field(rel, path, item, "type", Type::Integer);
            const PropertyValue* tab = field(rel, path, item, "tab", Type::Integer);
            const PropertyValue* icon = field(rel, path, item, "icon", Type::String, false);
            field(rel, path, item, "info", Type::String, false);
            field(rel, path, item, "gem", Type::Integer, false);
            const PropertyValue* forPlayer = field(rel, path, item, "forPlayer", Type::Integer, false);
            const PropertyValue* fx = field(rel, path, item, "effects", Type::Map);
            if (kind && (kind->asInt() < 0 || kind->asInt() > 2))
                problem(rel, path + ".type", "item kind must be 0 to 2");
            if (tab && (tab->asInt() < 0 || tab->asInt() > 3)) problem(rel, path + ".tab", "tab must be 0 to 3");
            if (tab) tabs.insert(tab->asInt());
            if (forPlayer && (forPlayer->asInt() < -1 || forPlayer->asInt() > 4))
                problem(rel, path + ".forPlayer", "must be -1 or a hero 0 to 4");
            if (icon && !icon->asString().empty()) wantImage(rel, path + ".icon", icon->asString());
            // Without a usable effects dictionary the rest of the item cannot be checked. The tab
            // is stored before this point, so the item still counts for its tab.
            if (!fx) continue;
            if (fx->asMap().empty()) problem(rel, path + ".effects", "an item needs at least one effect");
            for (const auto& [effect, value] : fx->asMap()) {
                std::string epath = path + ".effects." + effect;
                if (!effects.count(effect)) {
                    problem(rel, epath, "unknown effect");
                } else if (effect == "UnlockCharacter") {
                    if (value.getType() != Type::String) {
                        problem(rel, epath, "must be a text of hero numbers");
                        continue;
                    }
                    std::string list = value.asString(), piece;
                    // The loop runs one step past the end so that the last piece, which no comma
                    // closes, is tested too. For "0,2" the comma at 1 tests "0" and the end at 3
                    // tests "2". An empty text or a comma at the end leaves an empty piece, which
                    // is refused; so is " 2", since a blank is not a digit.
                    for (std::size_t k = 0; k <= list.size(); ++k) {
                        if (k == list.size() || list[k] == ',') {
                            bool digits =
                                !piece.empty() && std::all_of(piece.begin(), piece.end(),
                                                              [](unsigned char c) { return std::isdigit(c); });
                            if (!digits || std::stoi(piece) > 4)
                                problem(rel, epath, "\"" + piece + "\" is not a hero number 0 to 4");
                            piece.clear();
                        } else {
                            piece += list[k];
                        }
                    }
                } else if (value.getType() != Type::Integer) {
                    problem(rel, epath, "must be an integer");
                }
            }
        }
        for (int t = 0; t <= 3; ++t)
            if (!tabs.count(t)) problem(rel, "", "no item on tab " + std::to_string(t));
    }

    void checkPowerUps()
    {
        PropertyValue keep;
        auto table = rows("configs/powerup-items.plist", keep);
        if (!table) return;
        const auto& [rel, items] = *table;
        // A wrong count is reported, but the items that are there are still checked one by one.
        if (items.size() != 5) problem(rel, "", "five power-ups expected (defence, attack, health, experience, gold)");
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::string path = "[" + std::to_string(i) + "]";
            field(rel, path, *items[i], "name", Type::String);
            const PropertyValue* icon = field(rel, path, *items[i], "icon", Type::String);
            const PropertyValue* p = field(rel, path, *items[i], "powerUp", Type::Integer);
            if (icon) wantImage(rel, path + ".icon", icon->asString());
            if (p && p->asInt() <= 0) problem(rel, path + ".powerUp", "must be above 0");
        }
    }

    // Checks the name and story of each player or ally. count is the number of entries the file
    // must hold. Both values are text keys, so after the type check they go on to wantText(),
    // which looks them up in English.
    void checkInfo(const std::string& name, std::size_t count)
    {
        PropertyValue keep;
        auto table = rows(name, keep);
        if (!table) return;
        const auto& [rel, items] = *table;
        if (items.size() != count)
            problem(rel, "", std::to_string(count) + " entries expected, the file has " + std::to_string(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::string path = "[" + std::to_string(i) + "]";
            for (const char* k : {"name", "story"}) {
                const PropertyValue* v = field(rel, path, *items[i], k, Type::String);
                if (v) wantText(rel, path + "." + k, v->asString());
            }
        }
    }

    // The root here is a dictionary and not an array, so the file is read through plist() and not
    // through rows(). All three lists are required; a missing one is reported and the others are
    // still checked.
    void checkImageLists()
    {
        auto file = plist("images.plist");
        if (!file) return;
        const auto& [rel, root] = *file;
        if (root.getType() != Type::Map) {
            problem(rel, "", "the root must be a dictionary");
            return;
        }
        for (const char* key : {"common", "menu", "game"}) {
            const PropertyValue* list = field(rel, "", root.asMap(), key, Type::Vector);
            if (!list) continue;
            const auto& v = list->asVector();
            for (std::size_t i = 0; i < v.size(); ++i) {
                std::string path = std::string(key) + "[" + std::to_string(i) + "]";
                if (v[i].getType() != Type::String) {
                    problem(rel, path, "must be a string");
                    continue;
                }
                // These names share the image counter but do not go through wantImage(), which
                // would also accept a sprite frame. A missing one is therefore reported here, once
                // for each listing, with its place in the list.
                ++_imagesChecked;
                bool found = false;
                for (const char* ext : {".pvr.ccz", ".png", ".jpg"})
                    found = found || resolve(_root, v[i].asString() + ext);
                // The loading screen loads these as textures: a sprite frame will not do.
                if (!found)
                    problem("images", v[i].asString(), "not an image file (listed by " + rel + " " + path + ")");
            }
        }
    }
};

}  // namespace

// Each run makes a new UiChecker, so frames, texts, counters and gathered names start empty. It
// keeps only a reference to the report, which belongs to the caller and outlives this temporary
// object.
VELLMOOR_CONTENT_CHECK("ui", [](const CheckContext& context, Report& report) { UiChecker(context, report).run(); });
