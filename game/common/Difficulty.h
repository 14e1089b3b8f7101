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

namespace Hard {
extern int Exp;
extern int Gold;
extern int MaxEnemy;
extern float TotalPoint;
extern float DefenseHp;
extern float Hp;
extern float Atk;
extern float Point;
}  // namespace Hard

namespace Insane {
extern int Exp;
extern int Gold;
extern int MaxEnemy;
extern float TotalPoint;
extern float DefenseHp;
extern float Hp;
extern float Atk;
extern float Point;
}  // namespace Insane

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
