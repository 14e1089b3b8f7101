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

}  // namespace vellmoor
