#pragma once

namespace vellmoor {

// What the hard and insane difficulties change, read once at start-up from
// "configs/difficulty.plist" (item 0: hard, item 1: insane).
namespace Difficulty {

inline constexpr const char* _file = "configs/difficulty.plist";

// Difficulty indices as the stage manager keeps them.
inline constexpr int _easyIndex = 0;
inline constexpr int _hardIndex = 1;
inline constexpr int _insaneIndex = 2;

// What one difficulty changes, named as in the file.
struct Group {
    int Exp = 1;              // stage experience: multiplied
    int Gold = 1;             // stage gold: multiplied
    int MaxEnemy = 0;         // a wave's enemies alive at once: added
    float TotalPoint = 1.0f;  // a wave's enemy points: multiplied, rounded
    float DefenseHp = 1.0f;   // the tower's hit points: multiplied, rounded
    float Hp = 1.0f;          // each enemy's hit points: multiplied, rounded
    float Atk = 1.0f;         // each enemy's attack: multiplied, rounded
    float Point = 1.0f;       // each enemy's point value: multiplied, rounded
};

// The groups the last load read (no change at all before one). They change
// only through load, which start-up calls once.
const Group& hard();
const Group& insane();
// The group of a difficulty index; nullptr where nothing changes (easy).
const Group* groupOf(int difficulty);

// Reads both groups. A missing file, item or key throws engine::ContentError
// naming the file and key; nothing is changed then.
void load();

// The arithmetic of each value at a difficulty index. At easy, and at any
// index other than hard (1) or insane (2), the value comes back unchanged.
int applyExp(int exp, int difficulty);            // exp x Exp
int applyGold(int gold, int difficulty);          // gold x Gold
int applyDefenseHp(int hp, int difficulty);       // trunc(0.5 + hp x DefenseHp)
int applyMaxEnemy(int maxEnemy, int difficulty);  // maxEnemy + MaxEnemy
int applyTotalPoint(int points, int difficulty);  // trunc(0.5 + points x TotalPoint)
int applyHp(int hp, int difficulty);              // trunc(0.5 + hp x Hp)
int applyAtk(int atk, int difficulty);            // trunc(0.5 + atk x Atk)
int applyPoint(int point, int difficulty);        // trunc(0.5 + point x Point)

}  // namespace Difficulty

}  // namespace vellmoor
