#pragma once

namespace vellmoor {

// Watches a battle for a stall: a stretch with enemies on the field in which
// nobody loses a hit point (neither side can reach the other). Fed once a
// frame with the hit points of every fighter added up.
class StallWatch {
public:
    // Quiet seconds that make a stall.
    static constexpr double _stallSeconds = 60.0;

    // One frame of dt seconds: the fighters' hit points together and the
    // living enemies. A change of the total (a hit, a heal, a fighter that
    // came or went) or an empty field ends the quiet stretch.
    void frame(long long hpTotal, int enemies, double dt);
    // The longest quiet stretch so far when it reached _stallSeconds, else 0.
    double getStalledSeconds() const { return _longest >= _stallSeconds ? _longest : 0.0; }

private:
    long long _total = -1;
    double _quiet = 0.0;
    double _longest = 0.0;
};

}  // namespace vellmoor
