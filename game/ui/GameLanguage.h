#pragma once

namespace vellmoor {

// The languages of the game, in the order of the language table.
enum GameLanguage : int {
    LanguageDe = 0,
    LanguageEn = 1,
    LanguageEs = 2,
    LanguageId = 3,
    LanguageIt = 4,
    LanguageJp = 5,
    LanguageKo = 6,
    LanguagePt = 7,
    LanguageRu = 8,
    LanguageTh = 9,
    LanguageVi = 10,
    LanguageFr = 11,
    LanguageCn = 12,
    LanguageTw = 13,
};

// The language table: every language's file under "language/" and the text
// key of its own name, in GameLanguage order. The only list of the game's
// languages; the content checker holds the shipped files to it.
struct GameLanguageEntry {
    GameLanguage language;
    const char* file;
    const char* nameKey;
};

inline constexpr GameLanguageEntry _languageTable[] = {
    {LanguageDe, "language_de.json", "key_lang_de"}, {LanguageEn, "language_en.json", "key_lang_en"},
    {LanguageEs, "language_es.json", "key_lang_es"}, {LanguageId, "language_id.json", "key_lang_id"},
    {LanguageIt, "language_it.json", "key_lang_it"}, {LanguageJp, "language_jp.json", "key_lang_jp"},
    {LanguageKo, "language_ko.json", "key_lang_kr"}, {LanguagePt, "language_pt.json", "key_lang_pt"},
    {LanguageRu, "language_ru.json", "key_lang_ru"}, {LanguageTh, "language_th.json", "key_lang_th"},
    {LanguageVi, "language_vi.json", "key_lang_vn"}, {LanguageFr, "language_fr.json", "key_lang_fr"},
    {LanguageCn, "language_cn.json", "key_lang_cn"}, {LanguageTw, "language_tw.json", "key_lang_tw"},
};

inline constexpr bool languageTableIsInOrder()
{
    int i = 0;
    for (const GameLanguageEntry& entry : _languageTable) {
        if (entry.language != i++) return false;
    }
    return true;
}
static_assert(languageTableIsInOrder(), "the language table lists the languages in GameLanguage order");

}  // namespace vellmoor
