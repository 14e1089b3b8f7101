/*
 * Looks up texts by key in two parsed JSON files, the chosen language first and English second.
 * load() takes the language from the store or guesses it from the device, and setLanguage()
 * replaces the chosen file and has UIManager load again. Until one of them has read a file,
 * getString() gives back the key. _language is what this object works with, while
 * getCurrentLanguage() reads the store, so the two can differ before load() has run.
 */
#include "game/ui/LanguageManager.h"

#include "engine/io/FileUtils.h"
#include "engine/io/JsonDocument.h"
#include "engine/store/KeyValueStore.h"
#include "game/services/AppUtils.h"
#include "game/ui/UIManager.h"
#include "platform/log/Log.h"

namespace vellmoor {

std::unique_ptr<LanguageManager> LanguageManager::_instance;

const std::map<GameLanguage, std::pair<std::string, std::string>>& LanguageManager::getLanguageTable()
{
    // Built once, on the first call. The map sorts by enum value, and the guess in load() relies
    // on that order to define which match is first.
    static const std::map<GameLanguage, std::pair<std::string, std::string>> table = [] {
        std::map<GameLanguage, std::pair<std::string, std::string>> built;
        for (const GameLanguageEntry& entry : _languageTable) built[entry.language] = {entry.file, entry.nameKey};
        return built;
    }();
    return table;
}

LanguageManager& LanguageManager::getInstance()
{
    if (!_instance) _instance.reset(new LanguageManager());
    return *_instance;
}

// The next getInstance() makes an object with nothing loaded, so load() has to run again.
// References obtained earlier are no longer valid.
void LanguageManager::reset() { _instance.reset(); }

bool LanguageManager::isInTable(int value)
{
    // Tested as an int before it is used as a language: 13 passes, 14 and -1 do not.
    return value >= 0 && getLanguageTable().count(static_cast<GameLanguage>(value)) != 0;
}

bool LanguageManager::parseFile(const std::string& file, engine::JsonValue& document)
{
    const std::string text = engine::FileUtils::shared().getStringFromFile(file);
    engine::JsonParseError error;
    // Only an object of texts is a language file.
    return engine::parseJson(text, document, error) && document.IsObject();
}

const char* LanguageManager::findString(const engine::JsonValue& document, const std::string& key)
{
    const auto member = document.FindMember(key);
    // A member that is not a string counts as missing, so getString() goes on to its next source.
    if (member == document.MemberEnd() || !member->value.IsString()) return nullptr;
    return member->value.GetString();
}

void LanguageManager::load()
{
    if (_loaded) return;
    // Set before any file is read, so a failed parse is not repeated by later calls.
    _loaded = true;

    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    const int stored = store.getIntegerForKey(_storeKey, -1);
    if (stored < 0) {
        // First start: the first language whose file name holds the device's
        // code. A device that gives no code keeps English and guesses again
        // at the next start.
        const std::string code = AppUtils::getDeviceLanguage();
        if (!code.empty()) {
            for (const auto& [language, entry] : getLanguageTable()) {
                // For the code "ru" the first eight file names do not match and language_ru.json
                // does, so 8 is stored. A code that matches no file name stores nothing and leaves
                // English in use.
                if (entry.first.find(code) == std::string::npos) continue;
                _language = language;
                store.setIntegerForKey(_storeKey, static_cast<int>(language));
                break;
            }
        }
    } else if (isInTable(stored)) {
        _language = static_cast<GameLanguage>(stored);
    }

    _baseParsed = parseFile(getLanguageTable().at(LanguageEn).first, _baseDocument);
    if (!_baseParsed) {
        // The chosen language's file is not read either in this case, so getString() returns keys
        // until a later call loads one.
        platform::log(_parseErrorLine);
        return;
    }
    loadOtherLang();
}

void LanguageManager::loadOtherLang()
{
    // Cleared first, so that after a switch to English or a failed parse no text of the previous
    // language is used.
    _languageParsed = false;
    _languageDocument = engine::JsonValue::object();
    if (_language == LanguageEn) return;
    const auto entry = getLanguageTable().find(_language);
    if (entry == getLanguageTable().end()) return;
    _languageParsed = parseFile(entry->second.first, _languageDocument);
}

std::string LanguageManager::getString(const std::string& key) const
{
    if (key.empty()) return "";
    // The fallback works key by key: a text missing here comes from English while the others stay
    // translated.
    if (_language != LanguageEn && _languageParsed) {
        if (const char* text = findString(_languageDocument, key)) return text;
    }
    if (_baseParsed) {
        if (const char* text = findString(_baseDocument, key)) return text;
    }
    return key;
}

void LanguageManager::setLanguage(GameLanguage language)
{
    if (!isInTable(static_cast<int>(language))) return;
    engine::KeyValueStore::shared().setIntegerForKey(_storeKey, static_cast<int>(language));
    _language = language;
    // Read before the descriptions are rebuilt, so that the new texts are already in place by
    // then.
    loadOtherLang();
    UIManager::getInstance().unload();
    UIManager::getInstance().load();
}

GameLanguage LanguageManager::getCurrentLanguage() const
{
    const int stored = engine::KeyValueStore::shared().getIntegerForKey(_storeKey, LanguageEn);
    return isInTable(stored) ? static_cast<GameLanguage>(stored) : LanguageEn;
}

int LanguageManager::getLanguageCount() const { return static_cast<int>(getLanguageTable().size()); }

std::string LanguageManager::getLanguageName(GameLanguage language) const
{
    // The key has to come from the table and cannot be built from the file name: Korean has
    // language_ko.json but key_lang_kr.
    const auto entry = getLanguageTable().find(language);
    return entry == getLanguageTable().end() ? "" : entry->second.second;
}

}  // namespace vellmoor
