#pragma once

// The stb headers are built into our code with their implementation; they do
// not follow our warnings (which are errors). Put VELLMOOR_STB_WARNINGS_OFF
// before the stb include (and its configuration defines) and
// VELLMOOR_STB_WARNINGS_ON after it: our own code stays under every warning.
// clang-format off
#if defined(__GNUC__)
#define VELLMOOR_STB_WARNINGS_OFF                                       \
    _Pragma("GCC diagnostic push")                                      \
    _Pragma("GCC diagnostic ignored \"-Wall\"")                         \
    _Pragma("GCC diagnostic ignored \"-Wextra\"")                       \
    _Pragma("GCC diagnostic ignored \"-Wpedantic\"")                    \
    _Pragma("GCC diagnostic ignored \"-Wsign-compare\"")                \
    _Pragma("GCC diagnostic ignored \"-Wunused-parameter\"")            \
    _Pragma("GCC diagnostic ignored \"-Wunused-function\"")             \
    _Pragma("GCC diagnostic ignored \"-Wimplicit-fallthrough\"")        \
    _Pragma("GCC diagnostic ignored \"-Wmissing-field-initializers\"")  \
    _Pragma("GCC diagnostic ignored \"-Wdouble-promotion\"")
#define VELLMOOR_STB_WARNINGS_ON _Pragma("GCC diagnostic pop")
#else
#define VELLMOOR_STB_WARNINGS_OFF
#define VELLMOOR_STB_WARNINGS_ON
#endif
// clang-format on
