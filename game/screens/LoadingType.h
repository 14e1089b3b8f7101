#pragma once

#include <cstdint>

namespace vellmoor {

// What a loading screen brings into memory.
enum class LoadingType : std::int32_t {
    Menu = 0,
    Battle = 1,
};

}  // namespace vellmoor
