#pragma once

#include <string>

namespace vellmoor {

// The tips of the loading screen: each loading screen shows the next one,
// from the first again after the last, so that a player meets them all.
// The room is the tip's on the screen; the content checker lays every
// language's tips out in it.
class LoadingTips {
public:
    static constexpr int _count = 6;
    static constexpr float _fontSize = 26.0f;
    static constexpr float _roomWidth = 1000.0f;
    static constexpr int _lines = 2;

    // "key_tip_1" ... "key_tip_6" for tip 0 ... 5 (wrapping round).
    static std::string key(int tip);
    // The key of the tip the next loading screen shows.
    static std::string next();
    // Back to the first tip (a new run).
    static void reset() { _next = 0; }

private:
    static inline int _next = 0;
};

}  // namespace vellmoor
