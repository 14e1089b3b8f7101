/*
 * Checks how a typed choice becomes a hero, ally or difficulty, and how the names are listed back
 * in number order. A choice can be given by its name or by its number, and anything else yields no
 * value. The last test covers a different question: when a BattleSelection counts as choosing a
 * battle.
 */
#include "game/play/SelectionNames.h"

#include <gtest/gtest.h>

#include "game/play/BattleSelection.h"

namespace vellmoor {
namespace {

TEST(SelectionNames, FindsEachChoiceByNameOrNumber)
{
    EXPECT_EQ(SelectionNames::findHero("swordman"), PlayerType::Swordman);
    EXPECT_EQ(SelectionNames::findHero("blade-dancer"), PlayerType::BladeDancer);
    EXPECT_EQ(SelectionNames::findHero("4"), PlayerType::Archer);
    EXPECT_EQ(SelectionNames::findAlly("ally-tanker"), static_cast<int>(AllyType::Tanker));
    EXPECT_EQ(SelectionNames::findAlly("1"), static_cast<int>(AllyType::Mage));
    EXPECT_EQ(SelectionNames::findAlly("none"), BattleSelection::_noAlly);
    EXPECT_EQ(SelectionNames::findDifficulty("insane"), 2);
    EXPECT_EQ(SelectionNames::findDifficulty("0"), 0);
}

TEST(SelectionNames, RefusesWhatNamesNoChoice)
{
    // Numbers start at 0, so with five heroes "4" is the last one accepted and "5" is refused. The
    // sign, trailing letter, leading blank and capital show that the whole text has to match
    // exactly.
    for (const std::string text : {"", "knight", "5", "-1", "1x", " 1", "Swordman"}) {
        EXPECT_FALSE(SelectionNames::findHero(text)) << text;
    }
    for (const std::string text : {"", "ally-knight", "3", "archer"}) {
        EXPECT_FALSE(SelectionNames::findAlly(text)) << text;
    }
    for (const std::string text : {"", "medium", "3", "Easy"}) {
        EXPECT_FALSE(SelectionNames::findDifficulty(text)) << text;
    }
    EXPECT_EQ(SelectionNames::getDifficultyName(3), "");
}

TEST(SelectionNames, ListsTheNamesInOrder)
{
    EXPECT_EQ(SelectionNames::listHeroes("|"), "swordman|warrius|mage|blade-dancer|archer");
    EXPECT_EQ(SelectionNames::listAllies(", "), "ally-archer, ally-mage, ally-tanker");
    EXPECT_EQ(SelectionNames::listDifficulties("|"), "easy|hard|insane");
}

TEST(BattleSelection, TheSeedAloneChoosesNoBattle)
{
    BattleSelection selection;
    selection.seed = 3;
    EXPECT_FALSE(selection.choosesBattle());
    // Asking for no ally is itself a choice, unlike leaving the ally field untouched.
    selection.ally = BattleSelection::_noAlly;
    EXPECT_TRUE(selection.choosesBattle());
}

}  // namespace
}  // namespace vellmoor
