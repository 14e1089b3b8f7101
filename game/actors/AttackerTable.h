#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

namespace vellmoor {

class Character;

// Who has hit an actor with which hits, oldest attacker first. Records are
// keyed by the attacker's serial, a number no other actor of the process ever
// carries, so a record can never match a later actor that happens to live at
// the same address.
class AttackerTable {
public:
    struct Record {
        std::uint64_t serial = 0;
        Character* attacker = nullptr;
        // attack number -> hit numbers already taken
        std::unordered_map<int, std::set<int>> hits;
    };

    // Appends a record for a new attacker.
    void add(std::uint64_t serial, Character* attacker, int attack, int hit);
    bool contains(std::uint64_t serial, int attack, int hit) const;
    // Forgets one hit; empty sets and records go.
    void remove(std::uint64_t serial, int attack, int hit);
    // Forgets the attacker.
    void remove(std::uint64_t serial);
    // The attacker of the newest record, or nullptr.
    Character* last() const { return _records.empty() ? nullptr : _records.back().attacker; }

    const std::vector<Record>& records() const { return _records; }
    const Record* find(std::uint64_t serial) const;
    bool empty() const { return _records.empty(); }
    std::size_t size() const { return _records.size(); }
    void clear() { _records.clear(); }

private:
    std::vector<Record>::iterator findRecord(std::uint64_t serial);

    std::vector<Record> _records;
};

}  // namespace vellmoor
