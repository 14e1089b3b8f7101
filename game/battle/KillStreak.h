#pragma once

namespace vellmoor {

// The kill-streak window of the battle: kills are counted in fixed 3-second
// periods of battle time (a kill does not restart the period). The second kill
// of a period plays "doublekill", the third "triplekill" and so on up to
// "hexakill", which every later kill of the period plays again.
class KillStreak {
public:
    static constexpr float _window = 3.0f;
    static constexpr int _nameCount = 5;

    // "doublekill", "triplekill", "quadakill", "pentakill", "hexakill".
    static const char* getName(int index);

    // Ages the period; at 3 s a new period starts with no kills.
    void step(float dt);
    // Counts a kill. The banner animation to play, or nullptr for the first
    // kill of a period.
    const char* addKill();

    int getKills() const { return _kills; }
    float getTime() const { return _time; }

private:
    int _kills = 0;
    float _time = 0.0f;
};

}  // namespace vellmoor
