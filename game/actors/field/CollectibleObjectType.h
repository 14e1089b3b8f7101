#pragma once

namespace vellmoor {

// The food a killed enemy drops; 0 is not a valid kind.
enum class CollectibleObjectType : int {
    None = 0,
    Small = 1,   // skin "food-item01", heals 5 % of max hp
    Medium = 2,  // "food-item02", 10 %
    Large = 3,   // "food-item03", 20 %
};

}  // namespace vellmoor
