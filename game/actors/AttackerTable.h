#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vellmoor {

class Character;

// Who has hit an actor with which hits, oldest attacker first. Records are
// keyed by the attacker's serial, a number no other actor of the process ever
// carries, so a record can never match a later actor that happens to live at
// the same address.
//
// A record that empties keeps its storage for the next attacker, so once an
// actor has been in the fight a while, taking hits allocates nothing.
class AttackerTable {
public:
    struct Hit {
        int attack = -1;
        int hit = 0;
    };
    struct Record {
        std::uint64_t serial = 0;
        Character* attacker = nullptr;
        // The hits already taken (each attack and hit once, in no set order).
        std::vector<Hit> hits;
    };

    // Appends a record for a new attacker.
    void add(std::uint64_t serial, Character* attacker, int attack, int hit);
    bool contains(std::uint64_t serial, int attack, int hit) const;
    // Forgets one hit; a record without hits goes.
    void remove(std::uint64_t serial, int attack, int hit);
    // Forgets the attacker.
    void remove(std::uint64_t serial);
    // The attacker of the newest record, or nullptr.
    Character* last() const { return _live == 0 ? nullptr : _records[_live - 1].attacker; }

    // The records, oldest first.
    std::span<const Record> records() const { return {_records.data(), _live}; }
    const Record* find(std::uint64_t serial) const;
    bool empty() const { return _live == 0; }
    std::size_t size() const { return _live; }
    void clear();

private:
    Record* findRecord(std::uint64_t serial);
    // Takes the record out of the order; its slot waits past the live ones.
    void retire(Record* record);

    // The live records first, then the spare slots.
    std::vector<Record> _records;
    std::size_t _live = 0;
};

}  // namespace vellmoor
