#pragma once

#include "engine/io/JsonValue.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "game/ui/GameLanguage.h"

namespace vellmoor {

// Texts of the current language by key ("key_button_on"). English is always
// loaded underneath; the chosen language is layered over it. The choice is
// kept in the store under "KEY_CURRENT_LANGUAGE"; on the first start it is
// guessed from the device's language.
class LanguageManager {
public:
    static constexpr const char* _storeKey = "KEY_CURRENT_LANGUAGE";
    static constexpr const char* _parseErrorLine = "Language file parsing error!";

    // Language -> (file, key of its display name), in table order.
    static const std::map<GameLanguage, std::pair<std::string, std::string>>& getLanguageTable();

    static LanguageManager& getInstance();
    // Drops the singleton (a fresh boot in the same process, tests).
    static void reset();

    // Picks the language and reads its files; does nothing when called again.
    void load();
    // The text of key in the current language, else in English, else the key
    // itself; "" for an empty key.
    std::string getString(const std::string& key) const;
    // Stores and loads the language, then rebuilds the scene descriptions so
    // that screens made afterwards show its texts. Values outside the table
    // are ignored.
    void setLanguage(GameLanguage language);
    // The stored choice; English when none is stored or the stored value is
    // not a language of the table.
    GameLanguage getCurrentLanguage() const;
    int getLanguageCount() const;
    // The key of the language's display name ("" for a value outside the table).
    std::string getLanguageName(GameLanguage language) const;
    // Parses the current language's file (nothing for English).
    void loadOtherLang();

    // The language whose texts are shown.
    GameLanguage getLanguage() const { return _language; }

private:
    LanguageManager() = default;
    static bool isInTable(int value);
    static bool parseFile(const std::string& file, engine::JsonValue& document);
    static const char* findString(const engine::JsonValue& document, const std::string& key);

    engine::JsonValue _baseDocument;
    engine::JsonValue _languageDocument;
    GameLanguage _language = LanguageEn;
    bool _baseParsed = false;
    bool _languageParsed = false;
    bool _loaded = false;

    static std::unique_ptr<LanguageManager> _instance;
};

}  // namespace vellmoor
