#pragma once

#include <string>

namespace vellmoor {

// One costume of a hero: its look and what it adds to the hero's stats.
struct Costume {
    std::string name;  // localisation key
    int hp = 0;
    int atk = 0;
    int def = 0;
    int spd = 0;
    int gemUnlock = 0;
};

}  // namespace vellmoor
