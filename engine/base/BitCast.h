#pragma once

#include <bit>
#include <type_traits>

namespace engine {

// std::bit_cast where the standard library has it; the compiler's own
// builtin (which std::bit_cast is made of) where it does not (the web
// build's library).
template <typename To, typename From>
constexpr To bitCast(const From& from) noexcept
{
    static_assert(sizeof(To) == sizeof(From), "bitCast needs two types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace engine
